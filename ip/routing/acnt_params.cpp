// S P and D P of the accounting resource Acnt.
#include <cstring>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_service.h"

namespace {

// kAcntType is the owner of the DESCR row alone; every other stored row of CliAcntParamTable names
// kAcntBlock, and the separators and the closing row carry 0.
constexpr uint16_t kAcntType = 548;
constexpr uint16_t kAcntBlock = 189;
constexpr uint16_t kDescrId = 6;
// Every shown line starts with kIndent spaces; a wrapped directory continues at kDirWrapIndent,
// which is the indent plus the six characters of "WDIR1:" (7 + 6 = 13).
constexpr uint32_t kIndent = 7;
// kDirMax bounds a working directory: the stored field is kDirMax + 1 bytes, so a path of at most
// 128 characters always keeps a terminating zero.
constexpr uint32_t kDirMax = 128;
constexpr uint32_t kDirWrapIndent = 13;

// Parameter ids of the block, used both as the paramId of the table rows and as the cases
// AcntSetToken switches on, so a new row needs an id here and a case there.
enum : uint16_t {
    kLog = 6,
    kCollAct = 7,
    kTcpLocPort = 8,
    kSesNum = 9,
    kTos = 10,
    kFilter = 11,
    kIpSrc = 12,
    kCr = 14,
    kCrKey = 15,
    kSrcList = 16,
    kCdrAct = 23,
    kMaxAge = 24,
    kFileSize = 25,
    kInterval = 26,
    kWdir1 = 27,
    kWdir2 = 28,
    kTcpRwin = 29,
    kTcpSwin = 30,
};

// Writes one directory line. The field is copied into a zeroed buffer of kDirMax + 1 bytes, so the
// text ends even when all 128 characters are used. It is then wrapped for the continuation indent
// and written after the label.
void AppendDirectory(cTextStream& out, const char* label, const uint8_t (&field)[129]) {
    char text[kDirMax + 1] = {};
    std::memcpy(text, field, strnlen(reinterpret_cast<const char*>(field), kDirMax));
    char wrapped[512] = {};
    CliWrapText(text, kDirWrapIndent, wrapped, sizeof wrapped);
    out.AppendSpaces(kIndent).AppendText(label).AppendText(wrapped).AppendNewline();
}

}  // namespace

// Rows are read in order until the all-null row: keyword, help text, owner, parameter id and a
// trailing 0. Separator rows carry only a heading, with zero owner and id. Help texts of several
// lines continue after CR LF with eleven spaces.
constexpr CliParamDesc CliAcntParamTable[] = {
    {"DESCR:", kResDescrHelp, kAcntType, kDescrId, 0},
    {"LOG:", kResLogHelp, kAcntBlock, kLog, 0},
    {kCliParamSeparator, "Collectors -------------------------------------------------------------", 0, 0, 0},
    {"COLL-ACT:", "Enable/Disable collectors access [NO, YES]", kAcntBlock, kCollAct, 0},
    {"tcp-locport:", "Local TCP port for incoming connections [1..65535]", kAcntBlock, kTcpLocPort, 0},
    {"TOS:", kResTosHelp, kAcntBlock, kTos, 0},
    {"sesnum:", "Number of TCP sessions [2..128]", kAcntBlock, kSesNum, 0},
    {"tcp-rwin:", "TCP receive window size [16384..2048000]", kAcntBlock, kTcpRwin, 0},
    {"tcp-swin:", "TCP send window size [16384..2048000]", kAcntBlock, kTcpSwin, 0},
    {"FILTER:", "Call records filtering at origin [ALL, CONNECTED, FAILED]", kAcntBlock, kFilter, 0},
    {"CR:", "Collectors data encryption [AUTO, YES]", kAcntBlock, kCr, 0},
    {"CRKEY:", "Collector data encryption key index [DFT, 1..63]", kAcntBlock, kCrKey, 0},
    {"IPSRC:",
     "Accepted Collector IP address\r\n"
     "           [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     kAcntBlock, kIpSrc, 0},
    {"IPSRCLIST:",
     "List of further accepted Collecotors IP addresses\r\n"
     "           [#, *, IP/IR/RU/MR list name]",
     kAcntBlock, kSrcList, 0},
    {kCliParamSeparator, "Local storage of CDRs --------------------------------------------------", 0, 0, 0},
    {"CDR-ACT:", "Enable/Disable local storage of CDRs [NO, YES]", kAcntBlock, kCdrAct, 0},
    {"MAX-AGE:",
     "Maximum number of days for CDRs history [1..365 day]\r\n"
     "           The CDRs files that have expired MAX-AGE are wiped with Ctrl-Z and\r\n"
     "           renamed to *.FRE",
     kAcntBlock, kMaxAge, 0},
    {"FILE-SIZE:",
     "Size of preallocated files [1..100 MiB]\r\n"
     "           On creation and on wipe they are filled with Ctrl-Z.\r\n"
     "           The number of preallocated files is computed automatically and\r\n"
     "           can be automatically increased if needed.",
     kAcntBlock, kFileSize, 0},
    {"INTERVAL:",
     "Time interval for collecting CDR prior to make them available for\r\n"
     "           retrieval [1..60 min]",
     kAcntBlock, kInterval, 0},
    {"WDIR1:", "Working directory for disk 1.\r\n"
               "           Full path with drive letter ['E'..'Y'] terminated by '\\'.\r\n"
               "           Max 128 chars. Root path (e.g. E:\\) is not allowed.\r\n"
               "           Spaces require double quotes (E.g. \"E:\\My dir\\\").",
     kAcntBlock, kWdir1, 0},
    {"WDIR2:", "Working directory for disk 2.\r\n"
               "           Full path with drive letter ['E'..'Y'] terminated by '\\'.\r\n"
               "           Max 128 chars. Root path (e.g. E:\\) is not allowed.\r\n"
               "           Spaces require double quotes (E.g. \"E:\\My dir\\\").",
     kAcntBlock, kWdir2, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Stores one token's value for the already resolved port, choosing the setter by the row's id. A
// value whose help gives a range gets a setter wide enough for it, e.g. sesnum [2..128] in a byte
// and tcp-rwin up to 2048000 in 32 bits. Ids with no case return CFG_SUCCESS and store nothing
// here.
int CCliSession::AcntSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value,
                              uint32_t*)
{
    switch (row.paramId) {
    case kLog: return CliSetResParamLog(port, kLog, value);
    case kCollAct:
    // Both NO/YES switches share one setter; row.paramId tells it which one to store.
    case kCdrAct: return CliSetResParamNoYes(port, row.paramId, value);
    case kTcpLocPort:
    case kMaxAge:
    case kFileSize: return CliSetResParamU16(port, row.paramId, value);
    case kSesNum:
    case kInterval: return CliSetResParamU8(port, row.paramId, value);
    case kTcpRwin:
    case kTcpSwin: return CliSetResParamU32(port, row.paramId, value);
    case kFilter: return CliSetResParamByteParser(port, kFilter, value, AcntFilterParse);
    case kCr: return CliSetResParamByteParser(port, kCr, value, AcntCrParse);
    case kCrKey: return CliSetResParamDftOrU8(port, kCrKey, value);
    case kSrcList: return ListSetResParamRef(port, kSrcList, value);
    case kTos: return IpSetResParamQos(port, kTos, value);
    // "#" leaves the address at 0; any other text must parse as IPv4, or the value is refused
    // before anything is stored.
    case kIpSrc: {
        uint32_t address = 0;
        if (std::strcmp(value, "#") != 0 && !ValParseIPv4(value, &address))
            return CFG_INVALID_VALUE;
        uint32_t length = sizeof address;
        return PortSetParam(port, kIpSrc, &address, &length);
    }
    case kWdir1:
    case kWdir2: {
        char text[512] = {};
        // A quoted value is unquoted, so a path with spaces arrives without its double quotes;
        // when unquoting fails, the raw text is copied, at most 511 characters, into the zeroed
        // buffer.
        if (!TxtUnquote(value, text, sizeof text))
            std::strncpy(text, value, sizeof text - 1);
        // An over-long path is reported here with CFG_INVALID_LENGTH, and kIpParamReported is
        // returned instead of an error code.
        if (std::strlen(text) > kDirMax) {
            ReportStoreResult(CFG_INVALID_LENGTH, scratchA);
            return kIpParamReported;
        }
        // The whole 129-byte field is stored with its unused tail zeroed, so a shorter path is
        // terminated and keeps nothing of an earlier, longer one.
        uint8_t field[kDirMax + 1] = {};
        std::memcpy(field, text, std::strlen(text));
        uint32_t length = sizeof field;
        return PortSetParam(port, row.paramId, field, &length);
    }
    default: return CFG_SUCCESS;
    }
}

int CCliSession::SetAcntParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliAcntParamTable, &CCliSession::AcntSetToken);
}

// Writes the accounting block as aligned columns under the two section headings. Each value that
// is not a plain number is first turned into text (log mask, QoS, key index, address, list name),
// so the output chain only appends strings and numbers. Returns false, with nothing written, when
// the port index or the record cannot be read.
bool CCliSession::ShowAcntParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordACNT r{};
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    cIpQos qos;
    // The QoS value is copied out of the record into a cIpQos byte by byte before it is formatted.
    std::memcpy(&qos, &r.p10, sizeof qos);
    char tos[16] = {};
    FmtQos(&qos, tos);
    char key[16] = {};
    FmtCryptKeyIndex(r.p15, key);
    // A zero address is shown as "#", and any other address through FmtIPv4Padded.
    char address[16] = "#";
    if (r.p12 != 0)
        FmtIPv4Padded(r.p12, address);
    // The list name is looked up only when the record's value is not 255; otherwise "*" is shown.
    char list[64] = "*";
    if (r.p16 != 255)
        ListGetResParamRef(port, kSrcList, false, list, sizeof list);

    out.AppendSpaces(kIndent).AppendText("LOG:").AppendText(mask).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("- Collectors -----------------------------------------------------------")
        .AppendNewline();
    // Each first keyword's length plus the size of its width is 23, e.g. COLL-ACT: is 9 plus 14
    // and sesnum: is 7 plus 16. The second keywords total 23 as well (tcp-locport: 12 plus 11,
    // tcp-rwin: 9 plus 14), so the columns line up on every row.
    out.AppendSpaces(kIndent)
        .AppendText("COLL-ACT:").AppendTextWidth(r.p7 ? "YES" : "NO", -14)
        .AppendText("tcp-locport:").AppendUIntWidth(r.p8, -11)
        .AppendText("TOS:").AppendText(tos)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("sesnum:").AppendUIntWidth(r.p9, -16)
        .AppendText("tcp-rwin:").AppendUIntWidth(r.p29, -14)
        .AppendText("CR:").AppendText(AcntCrName(r.p14))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("FILTER:").AppendTextWidth(AcntFilterName(r.p11), -16)
        .AppendText("tcp-swin:").AppendUIntWidth(r.p30, -14)
        .AppendText("CRKEY:").AppendText(key)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -17)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("- Local storage of CDRs ------------------------------------------------")
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("CDR-ACT:").AppendText(r.p23 ? "YES" : "NO").AppendNewline();
    // The storage row keeps the same 23-character columns: MAX-AGE: is 8 plus 15 and FILE-SIZE: is
    // 10 plus 13.
    out.AppendSpaces(kIndent)
        .AppendText("MAX-AGE:").AppendUIntWidth(r.p24, -15)
        .AppendText("FILE-SIZE:").AppendUIntWidth(r.p25, -13)
        .AppendText("INTERVAL:").AppendUInt(r.p26)
        .AppendNewline();
    // Each directory line wraps on its own, so a long WDIR1 path does not shift WDIR2.
    AppendDirectory(out, "WDIR1:", r.p27);
    AppendDirectory(out, "WDIR2:", r.p28);
    return false;
}
