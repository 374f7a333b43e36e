// The parameter commands of the Tcp, Udp, UPnPC and UPnPS resources: their
// rows, setters and displays.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/srv_params.h"

// Each resource pairs a keyword-and-help table with setter rows keyed by parameter number. Its Set
// method hands both to SetResParamsByRows, so a keyword's number and its setter kind must agree
// across the two arrays. Tcp and Udp are shown through ShowResParamRows, with rows that fix label
// order and widths. The two UPnP displays instead copy the whole port record through ReadRecord,
// lay out its pN fields by hand and share AppendUpnpFirstLine for their first line. Every Show
// method returns false, whether or not anything was printed.
constexpr CliParamDesc CliTcpParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     642, 6, 0},
    {"LOG:",
     kResLogHelp,
     152, 6, 0},
    {"TCP-MSS:",
     "Maximum buffer size [536..1460 bytes]",
     152, 7, 0},
    {"reas-dg-num:",
     "Maximum number of incomplete datagrams buffered in reassembler\r\n"
     "           [0..50]",
     152, 8, 0},
    {"sesnum:",
     "Maximum number of TCP sessions [0..1024]               <Read Only>",
     152, 9, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc CliUdpParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     643, 6, 0},
    {"LOG:",
     kResLogHelp,
     153, 6, 0},
    {"CHK:",
     "UDP checksum checking [NO, YES]",
     153, 9, 0},
    {"reas-dg-num:",
     "Maximum number of incomplete datagrams buffered in reassembler\r\n"
     "              [20..100] ",
     153, 8, 0},
    {"reas-dg-size:",
     "Maximum size of a reassembled datagram [3000..65535 byte]",
     153, 7, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The second number of each row is the parameter number that the setter rows and the record fields
// pN refer to, e.g. udp-locport: is 13 and is shown from rec.p13.
constexpr CliParamDesc CliUPnPCParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     739, 6, 0},
    {"LOG:",
     kResLogHelp,
     201, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     201, 7, 0},
    {"udp-locport:",
     "Local UDP port of UPNP client [1900]                   <Read Only>",
     201, 13, 0},
    {"tcp-rwin:",
     "TCP receive window size [16384..2048000]",
     201, 14, 0},
    {"tcp-swin:",
     "TCP send window size [16384..2048000]",
     201, 15, 0},
    {"TOS:",
     kResTosHelp,
     201, 11, 0},
    {"sesnum:",
     "Number of sessions that the UPNP client module can support\r\n"
     "           at once [1..255]",
     201, 10, 0},
    {"max-dev:",
     "Number of UPNP devices which can be discovered by the client\r\n"
     "           [1..20]",
     201, 12, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The same keywords carry other numbers than for UPnPC, e.g. tcp-rwin: is 18 here and 14 there.
constexpr CliParamDesc CliUPnPSParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     740, 6, 0},
    {"LOG:",
     kResLogHelp,
     202, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     202, 7, 0},
    {"tcp-rwin:",
     "TCP receive window size [16384..2048000]",
     202, 18, 0},
    {"tcp-swin:",
     "TCP send window size [16384..2048000]",
     202, 19, 0},
    {"sesnum:",
     "Number of sessions that the UPNP server module can support\r\n"
     "           at once [1..255]",
     202, 10, 0},
    {"udp-locport:",
     "Local UDP port of UPNP server [1900]                   <Read Only>",
     202, 12, 0},
    {"tcp-locport:",
     "Local TCP port of UPNP server [1900]                   <Read Only>",
     202, 13, 0},
    {"MAX-AGE:",
     "Number of seconds the server' advertisement is valid [60..36000 sec]",
     202, 14, 0},
    {"TOS:",
     kResTosHelp,
     202, 11, 0},
    {"IPSRC:",
     "Incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     202, 16, 0},
    {"IPSRCLIST:",
     "Incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     202, 17, 0},
    {"WDIR:",
     "UPNP server working directory.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     202, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

constexpr CliResParamSetter kTcpSetters[] = {
    {6, K::Log},
    {7, K::U16},
    {8, K::U8},
    {9, K::ReadOnly},
};

constexpr CliResParamSetter kUdpSetters[] = {
    {6, K::Log},
    {7, K::U16},
    {8, K::U8},
    {9, K::NoYes},
};

constexpr CliResParamSetter kUpnpcSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {10, K::U8},
    {11, K::Qos},
    {12, K::U8},
    {13, K::ReadOnly},
    {14, K::U32},
    {15, K::U32},
};

// WDIR: (15) is the only text setter and is limited to 128, as its help states; 12 and 13, the
// local ports, are read-only.
constexpr CliResParamSetter kUpnpsSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {10, K::U8},
    {11, K::Qos},
    {12, K::ReadOnly},
    {13, K::ReadOnly},
    {14, K::U16},
    {15, K::Text, 128},
    {16, K::Ipv4Any},
    {17, K::ListRef},
    {18, K::U32},
    {19, K::U32},
};

constexpr uint32_t kIndent = 7;
// Indent given to CliWrapText when the WDIR: path is wrapped.
constexpr uint32_t kWdirIndent = 12;

// Fits KwNoYesName to the display-row formatter shape, ignoring the buffer and its size, so
// kUdpRows can show CHK: by its keyword.
const char* NoYesText(uint32_t value, char*, uint32_t) { return KwNoYesName(static_cast<int32_t>(value)); }

constexpr CliParamDisplayRow kTcpRows[] = {
    {6, 1, "LOG:", -8, nullptr, 0},
    {7, 2, "TCP-MSS:", -7, nullptr, 0},
    {8, 1, "reas-dg-num:", -5, nullptr, 0},
    {9, 2, "sesnum:", -7, nullptr, 1},
};

// Rows follow display order, not parameter number: CHK: (9) comes second and reas-dg-size: (7)
// last.
constexpr CliParamDisplayRow kUdpRows[] = {
    {6, 1, "LOG:", -8, nullptr, 0},
    {9, 1, "CHK:", -8, NoYesText, 0},
    {8, 1, "reas-dg-num:", -5, nullptr, 0},
    {7, 2, "reas-dg-size:", -7, nullptr, 1},
};

template <class Rec>
bool ReadRecord(uint32_t type, uint32_t number, uint16_t* port, Rec* record)
{
    // Values above 16 bits are refused before the casts, so e.g. number 65537 cannot be truncated
    // to 1 and look up another resource.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port) != CFG_SUCCESS)
        return false;
    // sizeof *record bounds the copy, so each caller's record type decides how much is read.
    return PortGetRecord(*port, record, sizeof *record) == CFG_SUCCESS;
}

// The first line of both UPnP displays; the widths of LOG: and ACT: differ.
void AppendUpnpFirstLine(cTextStream& out, const CPortRecordHead& head, uint8_t act, uint16_t udpPort,
                         uint32_t receiveWindow, uint16_t qosField, int32_t logWidth, int32_t actWidth)
{
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(head.logMask, log);
    cIpQos qos{};
    // TOS is stored as a 16-bit field; it is byte-copied into a cIpQos for FmtQos instead of being
    // read through a cast pointer.
    std::memcpy(&qos, &qosField, sizeof qos);
    char qosText[8] = {};
    FmtQos(&qos, qosText);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, logWidth)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(act), actWidth)
        .AppendText("udp-locport:").AppendUIntWidth(udpPort, -6)
        .AppendText("tcp-rwin:").AppendUIntWidth(receiveWindow, -8)
        .AppendText("TOS:").AppendText(qosText)
        .AppendNewline();
}

}  // namespace

int CCliSession::SetTcpParams(uint32_t type, uint32_t number)
{
    // std::size keeps the count in step when a setter row is added or removed.
    return SetResParamsByRows(type, number, CliTcpParamTable, kTcpSetters, std::size(kTcpSetters));
}

bool CCliSession::ShowTcpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // The first two arguments are unused, and the result is false in every case.
    ShowResParamRows(type, number, kTcpRows, std::size(kTcpRows));
    return false;
}

int CCliSession::SetUdpParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliUdpParamTable, kUdpSetters, std::size(kUdpSetters));
}

bool CCliSession::ShowUdpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    ShowResParamRows(type, number, kUdpRows, std::size(kUdpRows));
    return false;
}

int CCliSession::SetUPnPCParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliUPnPCParamTable, kUpnpcSetters, std::size(kUpnpcSetters));
}

bool CCliSession::ShowUPnPCParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordUPNPC rec{};
    // A record that cannot be read prints nothing and returns false, exactly as a shown one does.
    if (!ReadRecord(type, number, &port, &rec))
        return false;
    // Fields are named by parameter number: p7 ACT:, p13 udp-locport:, p14 tcp-rwin:, p11 TOS:.
    // UPnPC passes -10 as the LOG: width and -9 as the ACT: width.
    AppendUpnpFirstLine(out, rec.head, rec.p7, rec.p13, rec.p14, rec.p11, -10, -9);
    out.AppendSpaces(kIndent)
        .AppendText("sesnum:").AppendUIntWidth(rec.p10, -7)
        .AppendText("max-dev:").AppendUIntWidth(rec.p12, -23)
        .AppendText("tcp-swin:").AppendUInt(rec.p15)
        .AppendNewline();
    return false;
}

int CCliSession::SetUPnPSParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliUPnPSParamTable, kUpnpsSetters, std::size(kUpnpsSetters));
}

bool CCliSession::ShowUPnPSParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordUPNPS rec{};
    if (!ReadRecord(type, number, &port, &rec))
        return false;
    // UPnPS keeps udp-locport: in p12 and tcp-rwin: in p18, and swaps the LOG:/ACT: widths to -9
    // and -10.
    AppendUpnpFirstLine(out, rec.head, rec.p7, rec.p12, rec.p18, rec.p11, -9, -10);
    out.AppendSpaces(kIndent)
        .AppendText("sesnum:").AppendUIntWidth(rec.p10, -6)
        .AppendText("MAX-AGE:").AppendUIntWidth(rec.p14, -6)
        .AppendText("tcp-locport:").AppendUIntWidth(rec.p13, -6)
        .AppendText("tcp-swin:").AppendUInt(rec.p19)
        .AppendNewline();

    // Zero is shown as '*', the any-address form in the IPSRC: help; 16 bytes fit the longest
    // dotted address, 15 characters, plus its terminator.
    char address[16] = "*";
    if (rec.p16 != 0)
        FmtIPv4Padded(rec.p16, address);
    char list[32] = {};
    // Parameter 17 is IPSRCLIST:; on failure the column is blanked rather than showing whatever
    // the call may have written.
    if (ListGetResParamRef(port, 17, true, list, sizeof list) != CFG_SUCCESS)
        list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -21)
        .AppendText("IPSRCLIST:").AppendTextWidth(list, -22)
        .AppendNewline();

    // p15 may fill its array with no terminator, so it is copied into a zeroed buffer one byte
    // longer whose last byte stays zero.
    char wdir[sizeof rec.p15 + 1] = {};
    std::memcpy(wdir, rec.p15, sizeof rec.p15);
    CliWrapText(wdir, kWdirIndent, scratchB, sizeof scratchB);
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(scratchB).AppendNewline();
    return false;
}
