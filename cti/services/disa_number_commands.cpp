// D DISA CGI and D DISA CDI list the DISA numbers in the orders used for
// identification; F DISA SERVICE, SUB-SERVICE, USER and CGI: run the
// identification on typed numbers, without a call.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/disa_command_values.h"
#include "cti/services/disa_service.h"

namespace {

// Message codes passed to ReportMessage; kMsgCommandFailed covers every identification result that
// no command below handles by name.
constexpr CliMessageCode kMsgCommandFailed = 44;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgParameterNamed = 77;
constexpr CliMessageCode kMsgTableEmpty = 483;
constexpr CliMessageCode kMsgNotPresent = 484;

// Help ids that ShowHelp, ReportTrailingTokens and ParseStringArg receive. The first four are for
// the F commands and the last two for the D listings.
constexpr uint32_t kHelpFindService = 330;
constexpr uint32_t kHelpFindSubService = 331;
constexpr uint32_t kHelpFindUser = 337;
constexpr uint32_t kHelpFindCgi = 338;
constexpr uint32_t kHelpCgi = 339;
constexpr uint32_t kHelpCdi = 340;

// Inclusive bounds on the PIN length that F DISA USER accepts. They match the "4..12 digits" in
// its help text.
constexpr uint32_t kPinMin = 4, kPinMax = 12;

// Identification results.
constexpr CfgError kIdentified = static_cast<CfgError>(165);
// Together with kIdentified, these are the only results of CtiDisaIdentify that F DISA USER
// prints. It reports any other code, such as 164 for an absent table, as kMsgCommandFailed.
constexpr CfgError kCallingNotAllowed = static_cast<CfgError>(166);
constexpr CfgError kPinNoMatch = static_cast<CfgError>(167);

// The order must match the rows of CliDisaCgiFilterTable. CmdShowDisaCgis stores the index of the
// matched row as the range.
enum : uint8_t { kRangeAll, kRangeService, kRangeUser, kRangeNoPin };

// Returns true for an empty string, so callers that need a non-empty value check it themselves, as
// F DISA SUB-SERVICE does.
bool AllDigits(const char* text) {
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// The entries of a calling-number range: row indexes of table 4157.
uint32_t RangeCount(uint8_t range) {
    switch (range) {
    case kRangeService: return CtiDisaServiceCgiViewCount();
    case kRangeUser: return CtiDisaUserCgiViewCount();
    case kRangeNoPin: return CtiDisaNoPinCgiViewCount();
    default: return CtiDisaCgiCount();
    }
}
// Maps a position in the range to a row of table 4157. For ALL the position itself is the row. For
// the other ranges it is read from the view, and i must be below RangeCount(range), because
// nothing here checks it.
uint32_t RangeRow(uint8_t range, uint32_t i) {
    switch (range) {
    case kRangeService: return CtiDisaServiceCgiViewEntries()[i];
    case kRangeUser: return CtiDisaUserCgiViewEntries()[i];
    case kRangeNoPin: return CtiDisaNoPinCgiViewEntries()[i];
    default: return i;
    }
}

// A service whose called number is "any" is shown as DISABLED instead of the number's text.
const char* CdiText(const cNumberOrList& cdi, char* buffer, uint32_t size) {
    return cdi.IsAny() ? "DISABLED" : DisaNumberText(cdi, buffer, size);
}

// A number of the F commands: "#" is no number where allowed; digits only.
int ParseFindNumber(const char* value, bool hashAllowed, cPartyNumber* number) {
    number->InitAny();
    if (hashAllowed && std::strcmp(value, "#") == 0) return 0;
    const int r = number->Parse(value, false, 20, nullptr);
    if (r != 0) return r;
    return AllDigits(number->digits) ? 0 : CFG_INVALID_VALUE;
}

}  // namespace

// The ranges of D DISA CGI, in the order of the ranges above.
extern const CliParamDesc CliDisaCgiFilterTable[] = {
    {"ALL", "All calling numbers in table order (default)", 0, 0, 0},
    {"SERVICE", "Calling numbers of DISA services", 0, 0, 0},
    {"USER", "Calling numbers of DISA users", 0, 0, 0},
    {"NOPIN", "Calling numbers of DISA users without PIN", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The numbers of F DISA SERVICE: called first, then calling.
extern const CliParamDesc CliDisaServiceFindParamTable[] = {
    {"CDI:", "Called number of the incoming call [#, max 20 digits]", 0, 0, 0},
    {"CGI:", "Calling number of the incoming call [#, max 20 digits]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// F DISA SUB-SERVICE: the service, then the numbers of the outgoing call.
extern const CliParamDesc CliDisaSubServiceFindParamTable[] = {
    {"SERVICE:", "DISA Service name. Max 16 ASCII characters.", 0, 0, 0},
    {"CG:", "Calling number of the outgoing call [max 20 digits]", 0, 0, 0},
    {"CD:", "Called number of the outgoing call [max 20 digits]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// F DISA USER: the PIN, then the calling number.
extern const CliParamDesc CliDisaUserFindParamTable[] = {
    {"PIN:", "Personal Identification Number [#, 4..12 digits]", 0, 0, 0},
    {"CGI:", "Calling number of the incoming call [#, max 20 digits]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// F DISA CGI takes exactly this one keyword and no "#".
extern const CliParamDesc CliDisaCgiFindParamTable[] = {
    {"CGI:", "Calling number to search [max 20 digits]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ---- D DISA CGI and D DISA CDI

CliResult CCliSession::CmdShowDisaCgis(const CliNode*) {
    // A "?" in any remaining token shows help at that position before any filter is parsed. It
    // still comes after the table check.
    if (!DisaTablesPresent({kDisaServiceTable, kDisaUserTable, kDisaCgiTable}))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    // Resets the paging state so the listing starts at position 0.
    disaList = {};
    for (uint32_t i = cursor; i < tokenCount; ++i)
        if (std::strcmp(Token(i), "?") == 0) return ShowHelp(kHelpCgi, i);
    // Every token must be a filter keyword. A later filter replaces an earlier one, so "SERVICE
    // USER" lists the USER range.
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        const char* rest = nullptr;
        const CliParamDesc* filter = DisaMatchParam(CliDisaCgiFilterTable, token, &rest);
        if (!filter) return ReportMessage(kMsgUnexpected, token);
        // The pointer difference is the row index, and by the shared order that index is the range
        // value.
        disaList.range = static_cast<uint8_t>(filter - CliDisaCgiFilterTable);
    }
    CliAppendTableStatusLine(kDisaCgiTable, out, 2);
    // The total counts the whole table 4157 whatever range was chosen.
    out.AppendText("Total number of calling numbers:").AppendUInt(TabRowCount(kDisaCgiTable)).AppendNewline();
    out.AppendNewline();
    DisaAppendDashes(out);
    out.AppendTextWidth("CGI:", -23).AppendTextWidth("TYPE:", -12).AppendTextWidth("NAME:", -17);
    out.AppendText("CDI:/PIN:").AppendNewline();
    DisaAppendDashes(out);
    // An empty range ends with a centred note and never enters the paging function.
    if (RangeCount(disaList.range) == 0) return FinishCentred(out, "*** NO DISA CGI DEFINED ***");
    return DisaCgiListNext(nullptr);
}

// Emits one page of calling-number rows. The position is kept in disaList.next across calls, and
// MoreOutput registers this method to continue the listing. A row that cannot be read, or whose
// used flag is not 1, is skipped and printed as nothing.
CliResult CCliSession::DisaCgiListNext(const CliNode*) {
    cDisaListing& l = disaList;
    // A new row is started only while the output holds less than half of outCapacity. The rest
    // leaves room for the last row begun.
    const uint32_t page = outCapacity / 2;
    while (out.GetLength() < page) {
        if (l.next >= RangeCount(l.range)) return FinishOutput(out);
        cDisaCallingNumber c{};
        // The position advances inside the call, so a skipped row still moves the listing forward.
        if (CtiDisaCgiGetRecord(RangeRow(l.range, l.next++), &c, sizeof c) != CFG_SUCCESS || c.used != 1) continue;
        char text[48] = {}, name[kDisaNameMax + 8] = {};
        out.AppendTextWidth(c.number.FormatBounded(text, sizeof text), -23);
        uint32_t row = 0;
        // The owner's name is looked up by id, then the service row by that name, to reach its
        // called number. If either lookup fails, the CDI/PIN column stays empty. For example,
        // owner id 7 with no such service prints "N/A [07]" and no CDI.
        if (c.ownerKind == kDisaOwnerService) {
            out.AppendTextWidth("Service", -12);
            CtiDisaServiceNameById(c.ownerId, name, sizeof name);
            out.AppendTextWidth(name, -17);
            cDisaService s{};
            if (CtiDisaFindService(name, &row) == CFG_SUCCESS &&
                CtiDisaServiceGetRecord(row, &s, sizeof s) == CFG_SUCCESS)
                out.AppendTextWidth(CdiText(s.calledNumber, text, sizeof text), -23);
        } else if (c.ownerKind == kDisaOwnerUser) {
            out.AppendTextWidth("User", -12);
            CtiDisaUserNameById(c.ownerId, name, sizeof name);
            out.AppendTextWidth(name, -17);
            cDisaUser u{};
            if (CtiDisaFindUser(name, &row) == CFG_SUCCESS && CtiDisaUserGetRecord(row, &u, sizeof u) == CFG_SUCCESS) {
                // One byte larger than the stored PIN field, so the text always ends with a NUL.
                char pin[sizeof u.pin + 1] = {};
                AppendDisaPin(out, DisaFieldText(u.pin, pin), 13);
            }
        } else {
            // An unknown owner kind gets neither a name nor a CDI/PIN column.
            out.AppendTextWidth("Unknown", -12);
        }
        out.AppendNewline();
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::DisaCgiListNext);
}

CliResult CCliSession::CmdShowDisaCdis(const CliNode*) {
    if (!DisaTablesPresent({kDisaServiceTable, kDisaCgiTable}, false))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (const CliResult r = ReportTrailingTokens(kHelpCdi)) return r;
    // An empty service table is reported as a message before any heading is written.
    if (TabRowCount(kDisaServiceTable) == 0) return ReportMessage(kMsgTableEmpty);
    CliAppendTableStatusLine(kDisaServiceTable, out, 2);
    DisaAppendDashes(out);
    out.AppendTextWidth("CDI:", -23).AppendTextWidth("SERVICE:", -17).AppendText("CGI-NUMBER:").AppendNewline();
    DisaAppendDashes(out);
    if (CtiDisaCdiViewCount() == 0) return FinishCentred(out, "*** NO DISA CDI DEFINED ***");
    // Only next matters for this listing; range is not read here.
    disaList = {};
    return DisaCdiListNext(nullptr);
}

// Pages through the CDI view, whose entries are service rows in the view's order. It uses the same
// half-capacity paging and disaList.next as the calling-number listing.
CliResult CCliSession::DisaCdiListNext(const CliNode*) {
    cDisaListing& l = disaList;
    const uint32_t page = outCapacity / 2;
    while (out.GetLength() < page) {
        if (l.next >= CtiDisaCdiViewCount()) return FinishOutput(out);
        cDisaService s{};
        if (CtiDisaServiceGetRecord(CtiDisaCdiViewEntries()[l.next++], &s, sizeof s) != CFG_SUCCESS || s.used != 1)
            continue;
        char text[48] = {}, name[kDisaNameMax + 2] = {};
        out.AppendTextWidth(CdiText(s.calledNumber, text, sizeof text), -23);
        out.AppendTextWidth(DisaFieldText(s.name, name), -17);
        // The calling-number count of the service; zero is printed as "#".
        if (s.callingCount == 0)
            out.AppendText("#");
        else
            out.AppendUInt(s.callingCount);
        out.AppendNewline();
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::DisaCdiListNext);
}

// ---- F DISA

CliResult CCliSession::CmdFindDisaService(const CliNode*) {
    if (!DisaTablesPresent({kDisaServiceTable, kDisaUserTable, kDisaCgiTable}))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    // At least one parameter is needed, though either may be omitted. An omitted one, or one given
    // as "#", stays "any".
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    for (uint32_t i = cursor; i < tokenCount; ++i)
        if (std::strcmp(Token(i), "?") == 0) return ShowHelp(kHelpFindService, i);
    cPartyNumber called{}, calling{};
    called.InitAny();
    calling.InitAny();
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        const char* value = nullptr;
        const CliParamDesc* param = DisaMatchParam(CliDisaServiceFindParamTable, token, &value);
        if (!param) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        // The first row of the table is CDI:, which fills called; the other row fills calling. A
        // repeated keyword overwrites its earlier value.
        cPartyNumber* number = param == CliDisaServiceFindParamTable ? &called : &calling;
        if (const int r = ParseFindNumber(value, true, number)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    cDisaService s{};
    // Any result other than success is reported as kMsgCommandFailed. Only the service name of the
    // returned row is printed.
    if (CtiDisaPreIdentify(&called, &calling, &s) != CFG_SUCCESS) return ReportMessage(kMsgCommandFailed);
    char name[kDisaNameMax + 2] = {};
    out.AppendText("\r\n\r\nPRE-IDENIFICATION SUCCESS: SERVICE:").AppendText(DisaFieldText(s.name, name)).AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::CmdFindDisaSubService(const CliNode*) {
    // Steps back one token (unless already at 0). The token then under the cursor is what errors
    // about the service name quote.
    if (cursor > 0) --cursor;
    const char* word = Token(cursor);
    char service[kDisaNameMax + 1] = {};
    // The loop below matches only CG: and CD:. Since numbers points at CG:, a match at numbers
    // fills calling and the other fills called.
    const CliParamDesc* numbers = CliDisaSubServiceFindParamTable + 1;  // CG: and CD:, after SERVICE:
    if (const CliResult r = ParseStringArg(CliDisaSubServiceFindParamTable[0].keyword, service, sizeof service,
                                           kHelpFindSubService, true, true))
        return r;
    // An empty service name is refused as out of range, quoting word.
    if (service[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, word);
    if (!DisaTablesPresent({kDisaServiceTable, kDisaSubServiceTable}, false))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (TabRowCount(kDisaServiceTable) == 0) return ReportMessage(kMsgTableEmpty);
    uint32_t id = 0;
    const int found = CtiDisaGetServiceId(service, &id);
    // Code 59 from the id lookup is reported as the service not being present. Other failures are
    // reported as store results.
    if (found == 59) return ReportMessage(kMsgNotPresent, service);
    if (found != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(found), word);
    // A service with no following number is answered by naming CD as the missing parameter. CG:
    // alone is accepted.
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterNamed, "CD");
    cPartyNumber called{}, calling{};
    called.InitAny();
    calling.InitAny();
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        const char* value = nullptr;
        const CliParamDesc* param = DisaMatchParam(numbers, token, &value);
        if (!param) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        cPartyNumber* number = param == numbers ? &calling : &called;
        // Values must be non-empty and all digits before parsing. So "#" or "" is refused here as
        // out of range, quoting the token.
        if (value[0] == '\0' || !AllDigits(value)) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
        if (const int r = ParseFindNumber(value, false, number)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    char name[kDisaNameMax + 1] = {};
    cNumberOrList matched{};
    // Any failure of the match is printed as a result, not reported as an error.
    if (CtiDisaMatchSubServiceByName(service, &calling, &called, name, sizeof name, &matched) != CFG_SUCCESS) {
        out.AppendText("\r\n\r\nNO MATCH FOUND").AppendNewline();
        return FinishOutput(out);
    }
    char calledText[48] = {}, matchText[48] = {};
    out.AppendText("\r\n\r\nCALLED NUMBER '").AppendText(called.FormatBounded(calledText, sizeof calledText));
    out.AppendText("' MATCHES SUB-SERVICE '").AppendText(name).AppendText("'").AppendNewline();
    // Shows the sub-service entry that matched, as a quoted list name or a number.
    out.AppendText("(Match with '").AppendText(DisaNumberText(matched, matchText, sizeof matchText));
    out.AppendText("')").AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::CmdFindDisaUser(const CliNode*) {
    if (!DisaTablesPresent({kDisaServiceTable, kDisaUserTable, kDisaCgiTable}))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    for (uint32_t i = cursor; i < tokenCount; ++i)
        if (std::strcmp(Token(i), "?") == 0) return ShowHelp(kHelpFindUser, i);
    // An all-zero buffer means "no PIN". It stays that way when PIN: is omitted or given as "#".
    // Twelve digits and a NUL fit.
    char pin[18] = {};
    cPartyNumber calling{};
    calling.InitAny();
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        const char* value = nullptr;
        const CliParamDesc* param = DisaMatchParam(CliDisaUserFindParamTable, token, &value);
        if (!param) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        if (param == CliDisaUserFindParamTable) {
            // A refused PIN is quoted by its keyword only.
            std::memset(pin, 0, sizeof pin);
            if (std::strcmp(value, "#") == 0) continue;
            const size_t n = std::strlen(value);
            // Length is checked before content, so "12a" fails as invalid length and "12a4" as
            // invalid value.
            if (n < kPinMin || n > kPinMax) return ReportStoreResult(CFG_INVALID_LENGTH, param->keyword);
            if (!AllDigits(value)) return ReportStoreResult(CFG_INVALID_VALUE, param->keyword);
            std::memcpy(pin, value, n);
        } else if (const int r = ParseFindNumber(value, true, &calling)) {
            return ReportStoreResult(static_cast<uint32_t>(r), token);
        }
    }
    cDisaUser u{};
    cDisaService s{};
    const CfgError r = CtiDisaIdentify(pin, &calling, &u, &s);
    out.AppendText("\r\n\r\n");
    if (r == kIdentified) {
        char user[kDisaNameMax + 2] = {}, service[kDisaNameMax + 2] = {};
        out.AppendText("IDENIFICATION SUCCESS: USER:").AppendText(DisaFieldText(u.name, user));
        out.AppendText(", SERVICE:").AppendText(DisaFieldText(s.name, service));
    } else if (r == kCallingNotAllowed) {
        out.AppendText("IDENIFICATION FAILURE: CALLING NUMBER NOT ALLOWED");
    } else if (r == kPinNoMatch) {
        out.AppendText("IDENIFICATION FAILURE: PIN NOMATCH");
    } else {
        // Drops the blank lines already appended, so only the failure message is shown.
        out.Clear();
        return ReportMessage(kMsgCommandFailed);
    }
    out.AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::CmdFindDisaCgi(const CliNode*) {
    // Steps back one token so that the token under the cursor is the one checked against CGI:.
    if (cursor > 0) --cursor;
    if (!DisaTablesPresent({kDisaUserTable, kDisaCgiTable})) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    for (uint32_t i = cursor; i < tokenCount; ++i)
        if (std::strcmp(Token(i), "?") == 0) return ShowHelp(kHelpFindCgi, i);
    const char* token = Token(cursor);
    const char* value = nullptr;
    if (!DisaMatchParam(CliDisaCgiFindParamTable, token, &value))
        return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
    // Any token after CGI: is reported as unexpected, naming that token.
    if (cursor + 1 < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor + 1));
    cPartyNumber calling{};
    // "#" is not accepted here, because hashAllowed is false.
    if (const int r = ParseFindNumber(value, false, &calling)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    char text[48] = {};
    out.AppendText("\r\n\r\nCALLING NUMBER '").AppendText(calling.FormatBounded(text, sizeof text));
    out.AppendText(CtiDisaIsCallingNumberPresent(&calling) ? "' IS PRESENT" : "' IS NOT PRESENT").AppendNewline();
    return FinishOutput(out);
}
