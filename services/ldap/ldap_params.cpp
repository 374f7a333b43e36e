// The parameter commands of the Ldap resource: its rows, setters and display.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/ldap/ldap_tables.h"
#include "services/srv_params.h"
#include "services/srv_service.h"

// Each row gives a keyword, its help text and numbers. The fourth number matches the parameter id
// used in kLdapSetters and the record field shown by ShowLdapParams; for example, "mxps:" has 7
// and is displayed from rec.p7. Separator rows only carry a section heading, and the all-null row
// ends the table.
constexpr CliParamDesc CliLdapParamTable[] = {
    {"DESCR:", kResDescrHelp, 665, 6, 0},
    {"LOG:", kResLogHelp, 217, 6, 0},
    {"mxps:", "Maximum size of LDAP message [2048..4096]", 217, 7, 0},
    {"TOS:", kResTosHelp, 217, 8, 0},
    {kCliParamSeparator, "LDAP Server --------------------------------------------------------", 0, 0, 0},
    {"SRV-ACT:", "Server activation [NO, YES]", 217, 10, 0},
    {"tcp-locport:", "LDAP server local TCP port [389]                       <Read Only>", 217, 12, 0},
    {"srv-sesnum:", "Number of LDAP server sessions [1..255]", 217, 11, 0},
    {"srv-tcp-rwin:", "TCP receive window size [16384..2048000]", 217, 31, 0},
    {"srv-tcp-swin:", "TCP send window size [16384..2048000]", 217, 32, 0},
    {"max-entries:", "Maximum number of entries (Address books and contacts), in the\r\n           LDAP data base [100..10000]", 217, 17, 0},
    {"SRV-SIZE-LIMIT:", "Maximum number of entries to be returned as a result of the\r\n           search operation on the local LDAP server [NO, 1..65535]", 217, 15, 0},
    {"SRV-TIME-LIMIT:", "Maximal time allowed for a search operation on the local\r\n           LDAP server. If set, the result can fail or can be partial\r\n           [NO, 1..65535 sec]", 217, 16, 0},
    {"SRV-DT:", "Inactivity timeout for server [30..3600 sec]", 217, 9, 0},
    {"DN-FIRST-ATTR:", "Determine the first attribute to be used in the distinguished\r\n           name (DN) of contacts [cn, uid]", 217, 18, 0},
    {"root:", "Specifies distinguished name (DN) for the root entry.\r\n           Max 128 ASCII characters.\r\n           Spaces require double quotes (E.g. \"dc=my book,dc=my root\").", 217, 19, 0},
    {"wdir:", "Working directory where the LDAP files are stored.\r\n           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").", 217, 20, 0},
    {"IPSRC:", "Incoming requests: accepted source IP address\r\n           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 217, 13, 0},
    {"IPSRCLIST:", "Incoming requests: list of further accepted source IP addresses\r\n           [#, IP/IR/RU/MR listname]", 217, 14, 0},
    {kCliParamSeparator, "LDAP Client --------------------------------------------------------", 0, 0, 0},
    {"CLI-ACT:", "Client activation [NO, YES]", 217, 22, 0},
    {"cli-sesnum:", "Number of LDAP client sessions [1..255]", 217, 23, 0},
    {"cli-tcp-rwin:", "TCP receive window size [16384..2048000]", 217, 34, 0},
    {"cli-tcp-swin:", "TCP send window size [16384..2048000]", 217, 35, 0},
    {"MAX-REFERRALS:", "Maximum number of allowed acceptable referral messages [0..255]", 217, 24, 0},
    {"CLI-SIZE-LIMIT:", "Maximum number of entries to be returned as a result of the\r\n           search operation on remote LDAP servers [NO, 1..65535]", 217, 25, 0},
    {"CLI-TIME-LIMIT:", "Maximal time allowed for a search operation on the remote\r\n           LDAP servers. If set, the result can fail or can be partial\r\n           [NO, 1..65535 sec]", 217, 26, 0},
    {"CLI-DT:", "Inactivity timeout for client [30..3600 sec]", 217, 27, 0},
    {"CLI-MAX-TOUT:", "Maximal time permitted for completion of a request. Actual\r\n           value may be shorter depending on requester driver [1..3600 sec]", 217, 28, 0},
    {"CLI-REM-ACCOUNT-PERMANENT:", "Keeps ONE permanent TCP connection with CTISYS\r\n           'LDAP-REM-ACCOUNT' and uses only it for all request to\r\n           'LDAP-REM-ACCOUNT' [NO, YES]", 217, 29, 0},
    {"CLI-PERMANENT-RETRY-DELAY:", "Retry delay if permanent session setting up fails\r\n           [30..3600 sec]", 217, 30, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// The search limits: "NO" stores 0, else a number 1..65535.
int SetLimit(uint16_t port, uint16_t id, const char* value) {
    uint16_t limit = 0;
    // "NO" in any case stores 0. Any other text must parse as a 16-bit number, and an explicit 0
    // gives CFG_OUT_OF_RANGE, so 0 can only come from "NO". For example, "300" stores 300.
    if (!TxtEqualNoCase(value, "NO")) {
        if (!ValParseU16(value, &limit)) return CFG_INVALID_VALUE;
        if (limit == 0) return CFG_OUT_OF_RANGE;
    }
    // The stored size is passed by pointer as the byte length of the 16-bit limit.
    uint32_t length = sizeof limit;
    return PortSetParam(port, id, &limit, &length);
}

int SetDnFirstAttr(uint16_t port, uint16_t id, const char* value) {
    // The one-byte value is decoded by LdapParseDnFirstAttr, and ShowLdapParams shows it again
    // through LdapDnFirstAttrName.
    return CliSetResParamByteParser(port, id, value, LdapParseDnFirstAttr);
}

// Binds each parameter id to how its value is parsed and stored, in the same order as the table
// rows. Custom entries carry their function in the last slot. Text entries carry a maximum length
// of 128 plus flags, and root may not be empty. Id 12 is ReadOnly, in line with the help text of
// tcp-locport.
constexpr CliResParamSetter kLdapSetters[] = {
    {6, K::Log},
    {7, K::U16},
    {8, K::Qos},
    {10, K::NoYes},
    {12, K::ReadOnly},
    {11, K::U8},
    {31, K::U32},
    {32, K::U32},
    {17, K::U16},
    {15, K::Custom, 0, 0, 0, SetLimit},
    {16, K::Custom, 0, 0, 0, SetLimit},
    {9, K::U16},
    {18, K::Custom, 0, 0, 0, SetDnFirstAttr},
    {19, K::Text, 128, kCliResSetLengthUnquoted | kCliResSetNotEmpty},
    {20, K::Text, 128, kCliResSetLengthUnquoted},
    {13, K::Ipv4Any},
    {14, K::ListRef},
    {22, K::NoYes},
    {23, K::U8},
    {34, K::U32},
    {35, K::U32},
    {24, K::U8},
    {25, K::Custom, 0, 0, 0, SetLimit},
    {26, K::Custom, 0, 0, 0, SetLimit},
    {27, K::U16},
    {28, K::U16},
    {29, K::NoYes},
    {30, K::U16},
};

// kIndent spaces start each display line. kWrapIndent is the indent for continuation lines of
// wrapped root and wdir text.
constexpr uint32_t kIndent = 7;
constexpr uint32_t kWrapIndent = 12;

// The display form of a search limit: 0 shows "NO", anything else shows decimal. Six bytes hold
// "65535" plus a NUL. The result may point into buffer, so buffer must outlive its use.
const char* LimitText(uint16_t value, char (&buffer)[6]) {
    if (value == 0) return "NO";
    std::snprintf(buffer, sizeof buffer, "%u", value);
    return buffer;
}

// Record text fields need not end with a NUL. strnlen stops the copy at N, and the N + 1 byte text
// always gets one.
template <size_t N>
void FieldText(const uint8_t (&field)[N], char (&text)[N + 1]) {
    const size_t n = strnlen(reinterpret_cast<const char*>(field), N);
    std::memcpy(text, field, n);
    text[n] = '\0';
}

}  // namespace

// Parsing is left to the shared row loop. The table supplies keywords and ids, and kLdapSetters
// says how each value is checked and stored.
int CCliSession::SetLdapParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliLdapParamTable, kLdapSetters, std::size(kLdapSetters));
}

// Returns false when type or number does not fit in 16 bits, or when the port or its record cannot
// be read. Otherwise it prints the record in the same groups as the table. The width arguments pad
// each value so that the next keyword starts in a fixed column.
bool CCliSession::ShowLdapParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordLDAP rec{};
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    cIpQos qos{};
    // The TOS setting is held as raw bytes in p8 and copied into a cIpQos for FmtQos.
    std::memcpy(&qos, &rec.p8, sizeof qos);
    char qosText[8] = {};
    FmtQos(&qos, qosText);
    char n1[6], n2[6];
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -19)
        .AppendText("mxps:").AppendUIntWidth(rec.p7, -18)
        .AppendText("TOS:").AppendText(qosText)
        .AppendNewline();
    CliAppendSectionRuler(out, "LDAP Server");
    out.AppendSpaces(kIndent)
        .AppendText("SRV-ACT:").AppendTextWidth(KwNoYesName(rec.p10), -15)
        .AppendText("tcp-locport:").AppendUIntWidth(rec.p12, -11)
        .AppendText("SRV-SIZE-LIMIT:").AppendText(LimitText(rec.p15, n1))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("srv-sesnum:").AppendUIntWidth(rec.p11, -12)
        .AppendText("srv-tcp-rwin:").AppendUIntWidth(rec.p31, -10)
        .AppendText("SRV-TIME-LIMIT:").AppendText(LimitText(rec.p16, n2))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("max-entries:").AppendUIntWidth(rec.p17, -11)
        .AppendText("srv-tcp-swin:").AppendUIntWidth(rec.p32, -10)
        .AppendText("SRV-DT:").AppendUInt(rec.p9)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("DN-FIRST-ATTR:").AppendText(LdapDnFirstAttrName(rec.p18)).AppendNewline();

    // The same text buffer is used for p20. FieldText's template needs exactly sizeof rec.p19 + 1
    // bytes, so this compiles only while p19 and p20 have the same size.
    char text[sizeof rec.p19 + 1];
    FieldText(rec.p19, text);
    out.AppendSpaces(kIndent).AppendText("root:").AppendText(CliWrapText(text, kWrapIndent, scratchB, sizeof scratchB));
    out.AppendNewline();
    FieldText(rec.p20, text);
    out.AppendSpaces(kIndent).AppendText("wdir:").AppendText(CliWrapText(text, kWrapIndent, scratchB, sizeof scratchB));
    out.AppendNewline();

    // A stored 0 shows "*", the any-address form from the help text. Sixteen bytes fit a dotted
    // IPv4 address plus a NUL.
    char address[16] = "*";
    if (rec.p13 != 0) FmtIPv4Padded(rec.p13, address);
    char list[32] = {};
    // When the list reference cannot be read, the name is shown empty and the line still prints.
    if (ListGetResParamRef(port, 14, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -17)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();

    CliAppendSectionRuler(out, "LDAP Client");
    // The wide pad after CLI-ACT keeps CLI-SIZE-LIMIT in the same column as the limits on the
    // lines below.
    out.AppendSpaces(kIndent)
        .AppendText("CLI-ACT:").AppendTextWidth(KwNoYesName(rec.p22), -38)
        .AppendText("CLI-SIZE-LIMIT:").AppendText(LimitText(rec.p25, n1))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("cli-sesnum:").AppendUIntWidth(rec.p23, -12)
        .AppendText("cli-tcp-rwin:").AppendUIntWidth(rec.p34, -10)
        .AppendText("CLI-TIME-LIMIT:").AppendText(LimitText(rec.p26, n2))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("MAX-REFERRALS:").AppendUIntWidth(rec.p24, -9)
        .AppendText("cli-tcp-swin:").AppendUIntWidth(rec.p35, -10)
        .AppendText("CLI-DT:").AppendUInt(rec.p27)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("CLI-REM-ACCOUNT-PERMANENT:").AppendTextWidth(KwNoYesName(rec.p29), -20)
        .AppendText("CLI-MAX-TOUT:").AppendUInt(rec.p28)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("CLI-PERMANENT-RETRY-DELAY:").AppendUInt(rec.p30).AppendNewline();
    return false;
}
