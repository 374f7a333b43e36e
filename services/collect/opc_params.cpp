// The parameter commands of the Opc resource: the block parameters and the
// REM: sections that select remote collector rows, and the paged display.
#include <cstdio>
#include <cstring>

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
#include "common/values/ip_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "ip/routing/ip_routing_service.h"
#include "services/collect/collect.h"
#include "services/common/port_checks.h"
#include "services/srv_params.h"

// Each entry gives keyword, help text, owner, parameter id and a zero. The owner is 551 (the
// resource type, handled by SetDescrParam), 203 (the port block) or 4163 (the remote collector
// table). MORVEKID: appears once for the block and once for the rows. The null entry ends the
// table.
constexpr CliParamDesc CliOpcParamTable[] = {
    {"DESCR:", kResDescrHelp, 551, 6, 0},
    {"LOG:", kResLogHelp, 203, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 203, 7, 0},
    {"maxusers:", "Number of users kept in the OPC table [1..1000]", 203, 8, 0},
    {"maxclients:", "Number of monitors served [1..250]", 203, 11, 0},
    {"maxcalls:", "Number of calls kept in the OPC table [1..1000]", 203, 9, 0},
    {"maxremotes:", "Number of remote collectors kept locally [0..50]", 203, 10, 0},
    {"XML-TOUT:", "Longest time to build the XML file of updates [30..90 sec]", 203, 13, 0},
    {"XML-MIN-DELAY:",
     "Minimal delay between submission of a request and its\r\n"
     "           completion [10..1000 ms]",
     203, 14, 0},
    {"rem-tcp-rwin:", "TCP receive window to remote collectors [16384..2048000]", 203, 15, 0},
    {"rem-tcp-swin:", "TCP send window to remote collectors [16384..2048000]", 203, 16, 0},
    {"MORVEKID:",
     "Identifier of this appliance in the exported information.\r\n"
     "           Max 32 chars ['a'..'z', 'A'..'Z', '0'..'9']",
     203, 12, 0},
    {kCliParamSeparator, "OPC Remote collectors ----------------------------------------------", 4163, 0, 0},
    {"REM:", "Remote collector(s) to set [0..maxremotes-1, A, ALL]", 4163, 1, 0},
    {"MORVEKID:",
     "Identifier of the remote appliance.\r\n"
     "           Max 32 chars ['a'..'z', 'A'..'Z', '0'..'9']",
     4163, 3, 0},
    {"ENABLED:", "Connection to the remote collector [NO, YES]", 4163, 2, 0},
    {"SRCADD:", "Source IP address of the connections [R-ID, OUT-IP, x.x.x.x]", 4163, 10, 0},
    {"TOS:", kResTosHelp, 4163, 11, 0},
    {"SERVER:", "Host name or IP address of the remote appliance. Max 64 chars", 4163, 4, 0},
    {"PROT:", "Transport protocol [PLAIN, SSL]", 4163, 5, 0},
    {"PORT:", "TCP port [AUTO, 1..65535] (AUTO: 80 for PLAIN, 443 for SSL)", 4163, 6, 0},
    {"RETRY-DELAY:", "Delay between reconnections [30..3600 sec]", 4163, 7, 0},
    {"LOGIN:", "Login at the remote appliance. Max 32 chars", 4163, 8, 0},
    {"PASSWORD:", "Password at the remote appliance. Max 32 chars", 4163, 9, 0},
    {"NUM-PREFIX:", "Digits put in front of the numbers of the remote users. Max 6", 4163, 12, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// The table number as a 16-bit value, for comparison with the owner field of the descriptors and
// for the CLI setters.
constexpr uint16_t kRemTable = static_cast<uint16_t>(kOpcRemTable);
// Display layout: block lines start at column 7 and row detail lines at column 14.
constexpr uint32_t kIndent = 7;
constexpr uint32_t kRowIndent = 14;
constexpr uint32_t kIdMax = 32;
constexpr uint32_t kPrefixMax = 6;
// A host name longer than 58 characters continues on a new line indented by 21 spaces. Each row
// ends with a ruler of 65 dashes.
constexpr uint32_t kServerBreak = 58;
constexpr uint32_t kServerIndent = 21;
constexpr uint32_t kRowRuler = 65;

// These ids must match the block and row ids that opc_block.cpp checks.
enum : uint16_t {
    kParamMaxRemotes = 10,
    kParamId = 12,
    kRemAvailable = 1,
    kRemEnabled = 2,
    kRemId = 3,
    kRemServer = 4,
    kRemProt = 5,
    kRemPort = 6,
    kRemRetryDelay = 7,
    kRemLogin = 8,
    kRemPassword = 9,
    kRemSrcAddr = 10,
    kRemTos = 11,
    kRemNumPrefix = 12,
};

// The row that MORVEKID: stands for while a REM: selection is open.
const CliParamDesc* RemIdRow()
{
    // The scan stops at the terminating entry with a null keyword.
    for (const CliParamDesc* row = CliOpcParamTable; row->keyword; ++row)
        if (row->owner == kRemTable && row->paramId == kRemId)
            return row;
    return nullptr;
}

// A text field of fieldSize bytes from the value as typed: 16 when longer
// than limit.
CfgError TextField(const char* value, uint32_t limit, uint8_t* field, uint32_t fieldSize)
{
    // The value is read no further than limit + 1 characters. With limit 32, a 33-character value
    // gives CFG_INVALID_LENGTH. A 32-character value fills the 33-byte field and leaves its last
    // byte zero.
    const size_t n = strnlen(value, limit + 1);
    if (n > limit)
        return CFG_INVALID_LENGTH;
    std::memset(field, 0, fieldSize);
    std::memcpy(field, value, n);
    return CFG_SUCCESS;
}

// A parsed row value, stored the same way into every selected row.
struct RemValue {
    // Sized for a cHostOrAddr. length is the byte count passed to TabSetParam.
    uint8_t bytes[sizeof(cHostOrAddr)] = {};
    uint32_t length = 0;
};

// Parses the value of a row parameter stored as plain bytes; 0 and the
// bytes, or a store code.
CfgError ParseRemValue(uint16_t id, const char* value, RemValue& v)
{
    switch (id) {
    case kRemServer: {
        cHostOrAddr host{};
        if (const CfgError r = SrvParseHostOrAddr(value, false, &host))
            return r;
        std::memcpy(v.bytes, &host, sizeof host);
        v.length = sizeof host;
        return CFG_SUCCESS;
    }
    case kRemProt:
        // PROT is matched without regard to case: PLAIN is stored as 0 and SSL as 1.
        if (TxtEqualNoCase(value, "PLAIN"))
            v.bytes[0] = 0;
        else if (TxtEqualNoCase(value, "SSL"))
            v.bytes[0] = 1;
        else
            return CFG_INVALID_VALUE;
        v.length = 1;
        return CFG_SUCCESS;
    case kRemPort: {
        uint16_t port = 0;
        // AUTO is stored as 0. Because a typed 0 is out of range, a stored 0 can only mean AUTO,
        // and the display shows it that way.
        if (TxtEqualNoCase(value, "AUTO"))
            port = 0;
        else if (!ValParseU16(value, &port))
            return CFG_INVALID_VALUE;
        else if (port == 0)
            return CFG_OUT_OF_RANGE;
        std::memcpy(v.bytes, &port, sizeof port);
        v.length = sizeof port;
        return CFG_SUCCESS;
    }
    case kRemTos: {
        cIpQos qos{};
        // The QoS starts from its default before the text is parsed into it.
        qos.SetDefault();
        if (const int r = ValParseQos(value, &qos))
            return static_cast<CfgError>(r);
        std::memcpy(v.bytes, &qos, sizeof qos);
        v.length = sizeof qos;
        return CFG_SUCCESS;
    }
    case kRemId:
    case kRemLogin:
        // Identifier and login fields are 33 bytes, and the prefix field is 7. Each ends in at
        // least one zero byte.
        v.length = kIdMax + 1;
        return TextField(value, kIdMax, v.bytes, v.length);
    case kRemNumPrefix:
        v.length = kPrefixMax + 1;
        return TextField(value, kPrefixMax, v.bytes, v.length);
    // ENABLED, RETRY-DELAY, SRCADD and PASSWORD are not parsed here. SetRemValue converts them
    // from the text for each row.
    default:
        return CFG_SUCCESS;
    }
}

// Stores the value into one row; holder receives the row named by a
// conflict.
CfgError SetRemValue(uint32_t row, uint16_t id, const char* value, const RemValue& parsed, uint32_t* holder)
{
    // Row indexes stay below 50, so the narrowing to 16 bits keeps their value.
    const uint16_t r16 = static_cast<uint16_t>(row);
    switch (id) {
    case kRemEnabled:
        // Any failure of the NO/YES setter is reported as an invalid value.
        return CliSetFieldNoYes(kRemTable, r16, id, value) == CFG_SUCCESS ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kRemRetryDelay:
        return CliSetFieldU16(kRemTable, r16, id, value);
    case kRemSrcAddr:
        return IpTabSetRouterIdAddr(kOpcRemTable, row, id, value) == CFG_SUCCESS ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kRemPassword:
        if (strnlen(value, kIdMax + 1) > kIdMax)
            return CFG_INVALID_LENGTH;
        // The password goes through TabSetSecretText with the 32-character limit already checked.
        return TabSetSecretText(kRemTable, row, id, kIdMax, value);
    default: {
        // The store works on a copy because the validator may lower the host name or overwrite the
        // bytes with a conflicting row index. parsed must stay intact for the next selected row.
        RemValue copy = parsed;
        uint32_t length = copy.length;
        const CfgError r = TabSetParam(kOpcRemTable, row, id, copy.bytes, &length);
        if (r == CFG_CONFLICTING_VALUE && holder)
            std::memcpy(holder, copy.bytes, sizeof *holder);
        return r;
    }
    }
}

// Sets a block parameter from its value text.
CfgError SetBlockValue(uint16_t port, uint16_t id, const char* value, uint32_t* holder)
{
    // By id: 6 is LOG, 7 is ACT, 15 and 16 are 32-bit windows, and 12 is the identifier text.
    // Every other id, maxremotes (10) included, is set as a 16-bit number.
    switch (id) {
    case 6: return CliSetResParamLog(port, id, value);
    case 7: return CliSetResParamNoYes(port, id, value);
    case 15:
    case 16: return CliSetResParamU32(port, id, value);
    case kParamId: {
        uint8_t field[kIdMax + 1];
        if (const CfgError r = TextField(value, kIdMax, field, sizeof field))
            return r;
        uint32_t length = sizeof field;
        const CfgError r = PortSetParam(port, id, field, &length);
        // On a conflict, the holding row index is read back from the field, where the block
        // validator wrote it.
        if (r == CFG_CONFLICTING_VALUE && holder)
            std::memcpy(holder, field, sizeof *holder);
        return r;
    }
    default: return CliSetResParamU16(port, id, value);
    }
}

// "SERVER:" value: a host name broken after 58 characters, or the address.
void AppendServer(cTextStream& out, const cHostOrAddr& server)
{
    // A stored address is printed through FmtIPv4Padded into a 16-byte buffer.
    if (server.kind == cHostOrAddr::kAddress) {
        char address[16] = {};
        FmtIPv4Padded(server.address, address);
        out.AppendText(address);
        return;
    }
    const uint32_t n = static_cast<uint32_t>(strnlen(server.name, sizeof server.name));
    if (n <= kServerBreak) {
        out.AppendBytes(server.name, n);
        return;
    }
    // For example, a 70-character name prints 58 characters, then a newline and 21 spaces, then
    // the last 12 characters.
    out.AppendBytes(server.name, kServerBreak).AppendNewline().AppendSpaces(kServerIndent);
    out.AppendBytes(server.name + kServerBreak, n - kServerBreak);
}

// All N bytes of the field are copied and a NUL is added after them, so a field filled to the end
// still prints whole.
template <size_t N>
void FieldText(const char (&field)[N], char (&text)[N + 1])
{
    std::memcpy(text, field, N);
    text[N] = '\0';
}

}  // namespace

// Tokens are walked from cursor. Block parameters are stored at once. REM: opens a selection of
// rows first..last, and each following row parameter is applied to every selected row until a
// block keyword closes the selection. The walk stops at the first error and keeps the changes made
// before it. It returns 0 after the last token and CLI_RESULT_DONE after a message.
int CCliSession::SetOpcParams(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    // When the resource has no port, port stays kPortNone and is still passed to the setters and
    // reports.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    const char* typeName = ResTypeName(type);
    char line[sizeof scratchA + 160];
    // The message is written only when there is an output length to advance. Either way the walk
    // ends with CLI_RESULT_DONE.
    auto append = [&](const char* text) {
        if (outLength)
            *outLength += WriteOutputAt(*outLength, "%s", text, 0);
        return CLI_RESULT_DONE;
    };

    // selection tells whether a REM: range is open, and rowSeen whether a row parameter has
    // followed it. first and last bound the range inclusively.
    bool selection = false;
    bool rowSeen = false;
    uint32_t first = 0;
    uint32_t last = 0;
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // A token longer than scratchA is cut to fit before the keyword lookup.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';

        const CliParamDesc* row = CliFindParamRow(CliOpcParamTable, scratchA);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return CLI_RESULT_DONE;
        }
        // While a selection is open, MORVEKID: sets the rows' identifier instead of the block's.
        if (selection && row->owner == kOpcPortType && row->paramId == kParamId)
            row = RemIdRow();
        // The value is the text right after the matched keyword.
        const char* value = scratchA + std::strlen(row->keyword);

        if (row->owner != kRemTable) {
            // A block keyword that directly follows REM:, with no row parameter between them, is
            // rejected.
            if (selection && !rowSeen) {
                std::snprintf(line, sizeof line, "\r\nRES:%s REM:%-u PARAMETER EXPECTED\r\n", typeName, first);
                return append(line);
            }
            selection = false;
            if (row->owner == type) {
                // SetDescrParam receives the token index and may advance it.
                const CfgError r = SetDescrParam(type, number, &i);
                if (r != CFG_SUCCESS) {
                    ReportResResult(static_cast<uint32_t>(r), port, scratchA);
                    return CLI_RESULT_DONE;
                }
                continue;
            }
            uint32_t holder = 0;
            const CfgError r = SetBlockValue(port, row->paramId, value, &holder);
            // A conflict on the block identifier names the REM row that holds it.
            if (r == CFG_CONFLICTING_VALUE && row->paramId == kParamId) {
                std::snprintf(line, sizeof line, "\r\nRES:Opc CONFLICTING VALUE, %s ALREADY SET IN REM:%u\r\n",
                              scratchA, holder);
                return append(line);
            }
            if (r != CFG_SUCCESS) {
                ReportResResult(static_cast<uint32_t>(r), port, scratchA);
                return CLI_RESULT_DONE;
            }
            continue;
        }

        if (row->paramId == kRemAvailable) {
            // maxremotes is read each time REM: appears. For example, with maxremotes 5, REM:ALL
            // selects rows 0..4 and REM:5 is refused with a message.
            uint16_t count = 0;
            uint32_t size = sizeof count;
            if (PortGetParam(port, kParamMaxRemotes, &count, &size) != CFG_SUCCESS)
                count = 0;
            if (count == 0) {
                std::snprintf(line, sizeof line,
                              "\r\nRES:%s NO REMOTE COLLECTORs AVAILABLE BECAUSE maxremotes:%u\r\n", typeName, count);
                return append(line);
            }
            uint32_t selected = 0;
            if (TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL")) {
                first = 0;
                last = count - 1u;
            } else if (ValParseU32(value, &selected)) {
                if (selected >= count) {
                    std::snprintf(line, sizeof line, "\r\nRES:%s INVALID VALUE 'REM:%u' BECAUSE maxremotes:%u\r\n",
                                  typeName, selected, count);
                    return append(line);
                }
                first = last = selected;
            } else {
                ReportResResult(CFG_INVALID_VALUE, port, scratchA);
                return CLI_RESULT_DONE;
            }
            // REM: as the last token is an error, since no row parameter follows it.
            if (i + 1 >= tokenCount) {
                std::snprintf(line, sizeof line, "\r\nRES:%s REMOTE OPC PARAMETER EXPECTED\r\n", typeName);
                return append(line);
            }
            selection = true;
            rowSeen = false;
            continue;
        }

        // A row parameter without an open REM: selection is refused, and the quoted token is
        // echoed.
        if (!selection) {
            char shown[CLI_TOKEN_SIZE];
            std::snprintf(line, sizeof line, "\r\nRES:%s MISSING 'REM:xx'. CANNOT SET '%s'\r\n", typeName,
                          QuoteOf(scratchA, shown, sizeof shown));
            return append(line);
        }
        rowSeen = true;
        const bool secret = row->paramId == kRemPassword;
        RemValue parsed;
        CfgError r = ParseRemValue(row->paramId, value, parsed);
        uint32_t failed = first;
        uint32_t holder = 0;
        // The loop stops at the first row that fails, and failed names that row. Rows before it
        // keep the new value.
        for (uint32_t at = first; r == CFG_SUCCESS && at <= last; ++at) {
            failed = at;
            r = SetRemValue(at, row->paramId, value, parsed, &holder);
        }
        // A holder of kOpcLocalHolder (50) means the block's own identifier holds the value, not a
        // row.
        if (r == CFG_CONFLICTING_VALUE && row->paramId == kRemId) {
            char where[32];
            if (holder == kOpcLocalHolder)
                std::snprintf(where, sizeof where, "LOCAL 'MORVEKID'");
            else
                std::snprintf(where, sizeof where, "REM:%u", holder);
            std::snprintf(line, sizeof line, "\r\nRES:Opc REM:%u CONFLICTING VALUE, %s ALREADY SET IN %s\r\n",
                          failed, scratchA, where);
            return append(line);
        }
        if (r != CFG_SUCCESS) {
            ReportResRemoteResult(static_cast<uint32_t>(r), port, static_cast<uint16_t>(failed),
                                  secret ? row->keyword : scratchA);
            return CLI_RESULT_DONE;
        }
    }
    return 0;
}

// Page 0 prints the block parameters and stores the row cursor in state.work23 and the count in
// state.work24. Each later page prints one row and advances the cursor. false ends the paging and
// resets the cursor.
bool CCliSession::ShowOpcParams(uint32_t page, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        return false;
    if (page == 0) {
        CPortRecordOPC rec{};
        if (PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
            return false;
        char log[kLogMaskTextSize] = {};
        KwLogMaskText(rec.head.logMask, log);
        out.AppendSpaces(kIndent)
            .AppendText("LOG:").AppendTextWidth(log, -12)
            .AppendText("ACT:").AppendText(KwNoYesName(rec.p7))
            .AppendNewline();
        out.AppendSpaces(kIndent)
            .AppendText("maxusers:").AppendUIntWidth(rec.p8, -7)
            .AppendText("maxclients:").AppendUIntWidth(rec.p11, -5)
            .AppendText("XML-TOUT:").AppendUIntWidth(rec.p13, -11)
            .AppendText("rem-tcp-rwin:").AppendUInt(rec.p15)
            .AppendNewline();
        out.AppendSpaces(kIndent)
            .AppendText("maxcalls:").AppendUIntWidth(rec.p9, -7)
            .AppendText("maxremotes:").AppendUIntWidth(rec.p10, -5)
            .AppendText("XML-MIN-DELAY:").AppendUIntWidth(rec.p14, -6)
            .AppendText("rem-tcp-swin:").AppendUInt(rec.p16)
            .AppendNewline();
        char id[sizeof rec.p12 + 1] = {};
        std::memcpy(id, rec.p12, sizeof rec.p12);
        out.AppendSpaces(kIndent).AppendText("MORVEKID:").AppendText(id).AppendNewline();
        CliAppendSectionRuler(out, "OPC Remote collectors");
        state.work23 = 0;
        // The row count shown is maxremotes as read for page 0. Later changes do not alter it
        // during the paging.
        state.work24 = rec.p10;
        return true;
    }
    const uint32_t row = state.work23;
    // The cursor is also bounded by the table's row count, whatever state.work24 holds.
    if (row >= state.work24 || row >= kOpcRemRows) {
        state.work23 = 0;
        return false;
    }
    ++state.work23;
    cOpcRemote rec{};
    // The cursor has already advanced, so an unreadable row is skipped while the paging goes on.
    if (TabGetRecord(kOpcRemTable, row, &rec, sizeof rec) != CFG_SUCCESS)
        return true;
    char id[sizeof rec.morvekId + 1];
    FieldText(rec.morvekId, id);
    out.AppendSpaces(kIndent)
        .AppendText("REM:").AppendUIntWidth(row, -3)
        .AppendText("MORVEKID:").AppendTextWidth(id, -34)
        .AppendText("ENABLED:").AppendText(KwNoYesName(rec.enabled))
        .AppendNewline();
    char address[32] = {};
    // The address field is left empty when the source address cannot be formatted.
    if (IpFormatRouterIdAddr(rec.srcAddress, address, sizeof address, false) != CFG_SUCCESS)
        address[0] = '\0';
    char qosText[8] = {};
    FmtQos(&rec.tos, qosText);
    out.AppendSpaces(kRowIndent).AppendText("SRCADD:").AppendTextWidth(address, -36).AppendText("TOS:").AppendText(qosText);
    out.AppendNewline();
    out.AppendSpaces(kRowIndent).AppendText("SERVER:");
    AppendServer(out, rec.server);
    out.AppendNewline();
    // A port of 0 is shown as AUTO, matching how the PORT: setter stores it.
    char portText[8] = "AUTO";
    if (rec.port != 0)
        std::snprintf(portText, sizeof portText, "%u", static_cast<unsigned>(rec.port));
    out.AppendSpaces(kRowIndent)
        .AppendText("PROT:").AppendTextWidth(rec.protocol == 1 ? "SSL" : "PLAIN", -8)
        .AppendText("PORT:").AppendTextWidth(portText, -8)
        .AppendText("RETRY-DELAY:").AppendUInt(rec.retryDelay)
        .AppendNewline();
    char login[sizeof rec.login + 1];
    FieldText(rec.login, login);
    out.AppendSpaces(kRowIndent).AppendText("LOGIN:").AppendText(login).AppendNewline();
    // The password is never shown. Eight asterisks mark a non-empty one, and an empty one shows
    // nothing.
    out.AppendSpaces(kRowIndent).AppendText("PASSWORD:").AppendText(rec.password[0] != 0 ? "********" : "");
    out.AppendNewline();
    char prefix[sizeof rec.numPrefix + 1];
    FieldText(rec.numPrefix, prefix);
    out.AppendSpaces(kRowIndent).AppendText("NUM-PREFIX:").AppendText(prefix).AppendNewline();
    // A dashed ruler closes each row's block of lines.
    out.AppendSpaces(kIndent).AppendRepeat('-', kRowRuler).AppendNewline();
    return true;
}
