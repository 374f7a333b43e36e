// The administrative distance commands: A, C, S and D IPAD, and their help.
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/route_tables.h"
#include "ip/routing/route_services.h"

namespace {

constexpr uint16_t kTable = 4110;
constexpr uint16_t kRouterBlock = 180;
constexpr uint16_t kFieldDistance = 4;
constexpr uint16_t kFieldIp = 5;
// Upper bound of a numeric IP: value. Together with the refusal of 0 it gives the 1..999 range
// shown in the help text.
constexpr uint16_t kIpMax = 999;
// Width of the listing, equal to the length of kRule (1+20+1+9+1+11+1+9+1 = 54), so the centred
// banners line up with the table frame.
constexpr uint32_t kWidth = 54;

// Keyword column of the parameter listings of the help.
constexpr uint32_t kHelpListingWidth = 10;
// Help codes passed to ShowIpadHelp and ParseIpadArgs. Besides picking the help text, they tell
// ParseIpadArgs which command it parses: show needs no arguments, and set accepts a second
// DISTANCE: and IP:.
constexpr uint32_t kHelpAdd = 173;
constexpr uint32_t kHelpClear = 174;
constexpr uint32_t kHelpShow = 175;
constexpr uint32_t kHelpSet = 176;

constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgParamExpected = 77;
constexpr CliMessageCode kMsgFull = 363;
constexpr CliMessageCode kMsgEmpty = 364;
constexpr CliMessageCode kMsgNotPresent = 366;

constexpr char kRule[] = "+--------------------+---------+-----------+---------+";

// Keywords listed by the help of every IPAD command. The null row ends each walk over the table.
constexpr CliParamDesc kIpadParams[] = {
    {"NET:", "Network address and mask in Slash Notation [x.x.x.x/yy]", 0, 0, 0},
    {"PROT:", "Routing protocol [LOCAL, STATIC, OSPF, RIP]", 0, 0, 0},
    {"DISTANCE:", "Distance used for route priority into IP Routing table [0..255]", 0, 0, 0},
    {"IP:", "IP resource [1..999, NONE, *]                 <Only for PROT:STATIC>", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The parameters that S IPAD can change, listed only in its help.
constexpr CliParamDesc kIpadModifiable[] = {
    {"DISTANCE:", "Distance used for route priority into IP Routing table [0..255]", 0, 0, 0},
    {"IP:", "IP resource [1..999, NONE, *]                 <Only for PROT:STATIC>", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The order matches kKeys in ParseIpadArgs, and 1u << key gives the kHas* bit of each key (NET 1,
// PROT 2, DISTANCE 4, IP 8).
enum IpadKey : uint32_t { kKeyNet, kKeyProt, kKeyDistance, kKeyIp, kKeyCount };

// Filters of D IPAD, bits of the state.
enum : uint32_t { kHasNet = 1, kHasProt = 2, kHasDistance = 4, kHasIp = 8 };

// Appends one row in the column layout of the header that ShowIpad prints, for ShowIpadNext.
void AppendRow(cTextStream& out, const cIpRouterAd& r) {
    uint32_t address = 0;
    uint32_t mask = 0;
    // The network field holds the address followed by the mask, and memcpy reads both without
    // relying on the alignment of the byte array.
    std::memcpy(&address, r.network, sizeof address);
    std::memcpy(&mask, r.network + sizeof address, sizeof mask);
    char text[16] = {};
    FmtIPv4Padded(address, text);
    out.AppendText("| ").AppendText(text).AppendChar('/').AppendUIntFormat(ValMaskPrefixLen(mask), 2, 2);
    const char* name = KwRouteOriginName(r.origin);
    // A negative width left-aligns the name in a 7-character column. An origin without a name
    // prints as blanks rather than passing a null to the stream.
    out.AppendText(" | ").AppendTextWidth(name ? name : "", -7).AppendText(" | ");
    // The blank of the separator, six digits, three spaces and the blank of the next separator
    // fill the 11-character DISTANCE column.
    out.AppendUIntWidth(r.distance, 6).AppendSpaces(3).AppendText(" | ");
    // Only STATIC rows show an IP resource, and the two special values print as * and NONE.
    if (r.origin == kRouteOriginStatic) {
        if (r.ipRes == kIpRtrAdIpAny)
            out.AppendTextWidth("*", 5);
        else if (r.ipRes == kIpRtrAdIpNone)
            out.AppendTextWidth("NONE", 5);
        else
            out.AppendUIntWidth(r.ipRes, 5);
        // The blank of the separator, five characters and three spaces make the 9-character IP
        // column. The 8 spaces of the other branch keep the same width.
        out.AppendSpaces(3);
    } else {
        out.AppendSpaces(8);
    }
    out.AppendChar('|').AppendNewline();
}

}  // namespace

// What the arguments of an IPAD command give.
struct CCliSession::IpadArgs {
    // Bits are set as each keyword is seen. They drive both the required-parameter checks and the
    // D IPAD filters.
    uint32_t given = 0;  // kHas* bits
    uint32_t network = 0;
    uint32_t mask = 0;
    uint8_t protocol = 0;
    // Defaults are only read where the matching kHas* bit is set, so on their own they never
    // filter a listing.
    uint8_t distance = 255;
    uint16_t ip = kIpRtrAdIpAny;
    // Token index of the first IP:, kept to name it when IP: is given for a protocol other than
    // STATIC.
    uint32_t ipToken = 0;
    // Set only by a second DISTANCE: of S IPAD. It holds the new value while the first one
    // identifies the existing row.
    bool newDistanceGiven = false;
    uint8_t newDistance = 0;
    uint32_t newDistanceToken = 0;
    // Set only by a second IP: of S IPAD, in the same way as the new distance.
    bool newIpGiven = false;
    uint16_t newIp = 0;
    uint32_t newIpToken = 0;
};

// Prints the syntax lines that match helpCode, then the parameter table through ListParamTable at
// helpIndex. Set also lists kIpadModifiable.
CliResult CCliSession::ShowIpadHelp(uint32_t helpCode, uint32_t helpIndex)
{
    out.AppendText("\r\n\r\n");
    if (helpCode == kHelpShow) {
        out.AppendText("D IPAD                            Display all IP routing administrative distances\r\n"
                       "D IPAD filter:val [filter:val]    Display any IP routing administrative distances\r\n"
                       "                                  matching the specified filters\r\n\r\n"
                       "Allowed filters:\r\n\r\n");
        for (const CliParamDesc* row = kIpadParams; row->keyword; ++row)
            out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
        out.AppendText("\r\nIP Routing Administrative Distance parameters:\r\n\r\n");
        return ListParamTable(kIpadParams, helpIndex, kHelpListingWidth);
    }
    if (helpCode == kHelpSet) {
        out.AppendText("S IPAD NET:x.x.x.x/yy PROT:LOCAL|OSPF|RIP     Set an IP routing administrative\r\n"
                       "       DISTANCE:x DISTANCE:y                  distance for LOCAL, OSPF, RIP\r\n"
                       "S IPAD NET:x.x.x.x/yy PROT:STATIC             Set an IP routing administrative\r\n"
                       "       DISTANCE:x IP:m [DISTANCE:y] [IP:n]    distance for STATIC\r\n\r\n");
        for (const CliParamDesc* row = kIpadParams; row->keyword; ++row)
            out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
        out.AppendText("\r\nIP Routing Administrative Distance modifyiable parameters:\r\n\r\n");
        return ListParamTable(kIpadModifiable, helpIndex, kHelpListingWidth);
    }
    // Any code other than show, set or kHelpAdd, here kHelpClear, gets the C verb and the Clear
    // wording.
    const char* verb = helpCode == kHelpAdd ? "A" : "C";
    const char* action = helpCode == kHelpAdd ? "Add" : "Clear";
    out.AppendText(verb).AppendText(" IPAD NET:x.x.x.x/yy PROT:LOCAL|OSPF|RIP      ").AppendText(action)
        .AppendText(" an IP routing administrative\r\n")
        .AppendText("       DISTANCE:val                            distance\r\n")
        .AppendText(verb).AppendText(" IPAD NET:x.x.x.x/yy PROT:STATIC              ").AppendText(action)
        .AppendText(" an IP routing administrative\r\n")
        .AppendText("       DISTANCE:val IP:val                     distance\r\n\r\n");
    return ListParamTable(kIpadParams, helpIndex, kHelpListingWidth);
}

// Parses all remaining tokens as keyword:value pairs into args and reports the first error. It
// returns 0 when args is complete for the command given by helpCode, with the cursor at the end of
// the tokens.
CliResult CCliSession::ParseIpadArgs(uint32_t helpCode, IpadArgs& args)
{
    // A help token anywhere ends parsing with the help text instead of an error.
    if (uint32_t help = 0; HasHelpToken(&help))
        return ShowIpadHelp(helpCode, help);
    // Checked before any argument, so a missing service is reported even when the input is also
    // wrong.
    if (PortFindByType(kRouterBlock, nullptr) != 1 || !TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const bool isShow = helpCode == kHelpShow;
    const bool isSet = helpCode == kHelpSet;
    // D IPAD alone lists every row, while the other commands need at least one argument.
    if (!isShow && cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);

    static constexpr const char* kKeys[kKeyCount] = {"NET:", "PROT:", "DISTANCE:", "IP:"};
    // Also bounded by CLI_MAX_TOKENS, so a token count above the token array is never read past.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        uint32_t key = 0;
        // The keyword index found here is also the IpadKey and the bit position of the parameter.
        while (key < kKeyCount && !CliTokenHasKeyword(token, kKeys[key]))
            ++key;
        if (key == kKeyCount)
            return ReportMessage(kMsgUnexpected, token);
        const char* value = token + std::strlen(kKeys[key]);
        const uint32_t bit = 1u << key;
        const bool again = (args.given & bit) != 0;
        // A repeated keyword is refused, except that S IPAD accepts one repeat of DISTANCE: and
        // one of IP:, which become the new values. A third occurrence is refused because the
        // new*Given flag is set by then; for example, DISTANCE:1 DISTANCE:2 DISTANCE:3 fails on
        // the third token.
        if (again && !(isSet && key == kKeyDistance && !args.newDistanceGiven) &&
            !(isSet && key == kKeyIp && !args.newIpGiven))
            return ReportMessage(kMsgUnexpected, token);
        switch (key) {
        case kKeyNet:
            // Only a return of 2 from ValParseIPv4Prefix is taken as a complete address and mask.
            if (ValParseIPv4Prefix(value, &args.network, &args.mask) != 2)
                return ReportStoreResult(CFG_INVALID_VALUE, token);
            break;
        case kKeyProt:
            // A protocol of 0 is refused even when the keyword itself parses.
            if (KwParseRouteOrigin(value, &args.protocol) != 0 || args.protocol == 0)
                return ReportStoreResult(CFG_INVALID_VALUE, token);
            break;
        case kKeyDistance: {
            uint8_t distance = 0;
            // The 8-bit parser limits the distance to 0..255.
            if (!ValParseU8(value, &distance))
                return ReportStoreResult(CFG_INVALID_VALUE, token);
            if (again) {
                args.newDistanceGiven = true;
                args.newDistance = distance;
                args.newDistanceToken = i;
            } else {
                args.distance = distance;
            }
            break;
        }
        case kKeyIp: {
            uint16_t ip = 0;
            // NONE and * map to the special resource values. A number must lie in 1..kIpMax, so
            // IP:0 and IP:1000 are refused.
            if (TxtEqualNoCase(value, "NONE")) {
                ip = kIpRtrAdIpNone;
            } else if (std::strcmp(value, "*") == 0) {
                ip = kIpRtrAdIpAny;
            } else if (!ValParseU16(value, &ip) || ip == 0 || ip > kIpMax) {
                return ReportStoreResult(CFG_INVALID_VALUE, token);
            }
            if (again) {
                args.newIpGiven = true;
                args.newIp = ip;
                args.newIpToken = i;
            } else {
                args.ip = ip;
                args.ipToken = i;
            }
            break;
        }
        default: break;
        }
        args.given |= bit;
    }
    // All tokens are consumed here, so no caller has trailing tokens to check.
    cursor = tokenCount;
    if (isShow)
        return 0;
    // Missing parameters are reported in the order NET:, PROT:, DISTANCE:, then IP: for STATIC.
    if (!(args.given & kHasNet))
        return ReportMessage(kMsgParamExpected, "NET:");
    if (!(args.given & kHasProt))
        return ReportMessage(kMsgParamExpected, "PROT:");
    if (!(args.given & kHasDistance))
        return ReportMessage(kMsgParamExpected, "DISTANCE:");
    const bool isStatic = args.protocol == kRouteOriginStatic;
    if (isStatic && !(args.given & kHasIp))
        return ReportMessage(kMsgParamExpected, "IP:");
    // IP: belongs only to STATIC, and the report names the first IP: token.
    if (!isStatic && (args.given & kHasIp))
        return ReportMessage(kMsgUnexpected, Token(args.ipToken));
    if (isSet) {
        // S IPAD must give a second DISTANCE: or a second IP:, or nothing would change.
        if (!args.newDistanceGiven && !args.newIpGiven)
            return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
        if (!isStatic && args.newIpGiven)
            return ReportMessage(kMsgUnexpected, Token(args.newIpToken));
    }
    return 0;
}

// Adds one row with the parsed values, and refuses once IpadCount has reached kIpadRows.
CliResult CCliSession::AddIpad(const CliNode*)
{
    IpadArgs args;
    // Saved before parsing moves the cursor to the end, so the NET: token can be found again for
    // an error report.
    const uint32_t netToken = cursor;
    const CliResult r = ParseIpadArgs(kHelpAdd, args);
    if (r != 0)
        return r;
    if (IpadCount() >= kIpadRows)
        return ReportMessage(kMsgFull);
    const int code = IpadAdd(args.network, args.mask, args.protocol, args.distance, args.ip, nullptr);
    if (code != CFG_SUCCESS) {
        // A bad value is the network's (the parser has checked the rest).
        uint32_t at = netToken;
        // Searches forward from the first argument for the token carrying NET:, which
        // ParseIpadArgs has required.
        while (at < tokenCount && !CliTokenHasKeyword(Token(at), "NET:"))
            ++at;
        return ReportStoreResult(static_cast<uint32_t>(code), Token(at));
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Deletes the row that matches all five parsed values. A failure of IpadDelete is reported without
// naming a token.
CliResult CCliSession::ClearIpad(const CliNode*)
{
    IpadArgs args;
    const CliResult r = ParseIpadArgs(kHelpClear, args);
    if (r != 0)
        return r;
    if (IpadCount() == 0)
        return ReportMessage(kMsgEmpty);
    const int code = IpadDelete(args.network, args.mask, args.protocol, args.distance, args.ip);
    if (code != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(code));
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetIpad(const CliNode*)
{
    IpadArgs args;
    const CliResult r = ParseIpadArgs(kHelpSet, args);
    if (r != 0)
        return r;
    if (IpadCount() == 0)
        return ReportMessage(kMsgEmpty);
    uint32_t position = 0;
    // The first DISTANCE: and IP: identify the row together with NET: and PROT:. position is the
    // row index that TabSetParam then writes.
    if (IpadFind(args.network, args.mask, args.protocol, args.distance, args.ip, &position) != CFG_SUCCESS)
        return ReportMessage(kMsgNotPresent);
    // A field is written only when its new value differs. For example, DISTANCE:1 … DISTANCE:1
    // writes nothing and still reports the command as executed.
    if (args.newDistanceGiven && args.newDistance != args.distance) {
        uint8_t distance = args.newDistance;
        uint32_t length = sizeof distance;
        const int code = TabSetParam(kTable, position, kFieldDistance, &distance, &length);
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), Token(args.newDistanceToken));
    }
    // Written after the distance, so if this write fails the new distance is already in the table.
    if (args.newIpGiven && args.newIp != args.ip) {
        uint16_t ip = args.newIp;
        uint32_t length = sizeof ip;
        const int code = TabSetParam(kTable, position, kFieldIp, &ip, &length);
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), Token(args.newIpToken));
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Starts the D IPAD listing. It stores the filters in session state, prints the frame header, then
// hands off to ShowIpadNext.
CliResult CCliSession::ShowIpad(const CliNode*)
{
    IpadArgs args;
    const CliResult r = ParseIpadArgs(kHelpShow, args);
    if (r != 0)
        return r;
    // args is local, so the filters are copied into session state fields that last into the
    // ShowIpadNext continuations. work8 counts the rows shown, and index is the next row to read.
    state.work7 = args.given;
    state.work5 = args.network;
    state.work6 = args.mask;
    state.work11 = args.protocol;
    state.work12 = args.distance;
    state.work13 = args.ip;
    state.work8 = 0;
    state.index = 0;
    CliAppendTableStatusLine(kTable, out, 2);
    out.AppendText(kRule).AppendNewline();
    out.AppendText("|        NET:        |  PROT:  | DISTANCE: |   IP:   |").AppendNewline();
    out.AppendText(kRule).AppendNewline();
    // With no row at all, the empty banner ends the output and no continuation is started.
    if (IpadCount() == 0) {
        TxtAppendCentered(out, "*** NO IP ROUTING ADMINISTRATIVE DISTANCE DEFINED ***", kWidth, ' ');
        out.AppendNewline();
        return FinishOutput(out);
    }
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpadNext);
}

// Emits at most one matching row per call and schedules itself again. After the last row it closes
// the frame with the rule, or prints the no-match banner if no row passed the filters.
CliResult CCliSession::ShowIpadNext(const CliNode*)
{
    out.Clear();
    const uint32_t count = IpadCount();
    // Also bounded by kIpadRows, so a larger count cannot read past the table.
    for (; state.index < count && state.index < kIpadRows; ++state.index) {
        cIpRouterAd r{};
        // Unreadable rows and rows whose used flag is not 1 are skipped.
        if (TabGetRecord(kTable, state.index, &r, sizeof r) != CFG_SUCCESS || r.used != 1)
            continue;
        uint32_t address = 0;
        uint32_t mask = 0;
        std::memcpy(&address, r.network, sizeof address);
        std::memcpy(&mask, r.network + sizeof address, sizeof mask);
        const uint32_t filters = state.work7;
        // A row is skipped when any given filter differs. The NET: filter compares both the
        // address and the mask.
        if (((filters & kHasNet) && (address != state.work5 || mask != state.work6)) ||
            ((filters & kHasProt) && r.origin != state.work11) ||
            ((filters & kHasDistance) && r.distance != state.work12) ||
            ((filters & kHasIp) && r.ipRes != state.work13))
            continue;
        AppendRow(out, r);
        ++state.work8;
        // Advanced here because the return skips the loop increment.
        ++state.index;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowIpadNext);
    }
    if (state.work8 != 0)
        return FinishWithLine(out, kRule);
    TxtAppendCentered(out, "*** NO IP ROUTING ADMINISTRATIVE DISTANCE ***", kWidth, ' ');
    out.AppendNewline();
    return FinishOutput(out);
}
