// The HELP topics: fixed reference texts and listings drawn from the code
// tables of other subsystems, one page a pass.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "cmd/system/help_topics.h"

#include "cli/session.h"
#include "common/text/formatting.h"
#include "confdb/general/time_zones.h"
#include "confdb/resources/resource_types.h"
#include "diag/code_texts.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Each kUsage array is the usage text of one HELP topic. HelpTopicUsage prints it in place of the
// topic only when the command carries a help token, and only on the first pass.
constexpr const char* kUsageKeycodes[] = {
    "HELP [SS] KEYCODES         Show Supplementary service keycodes and descriptions",
};

constexpr const char* kUsageIcmp[] = {
    "HELP INTERNET ICMP       Show the list of ICMP message types",
};

constexpr const char* kUsagePorts[] = {
    "HELP INTERNET PORTS      Show the list of assigned TCP/UDP ports",
};

constexpr const char* kUsageProtocols[] = {
    "HELP INTERNET PROTOCOLS  Show the list of assigned Internet protocols",
};

constexpr const char* kUsageTimezones[] = {
    "HELP TIMEZONES           Show the list of supported time zones",
};

constexpr const char* kUsageIsdnValues[] = {
    "HELP ISDN VALUES         Show details on meaning of special values used in",
    "                         ISDN CDI/CGI/SGI/SDI/RGI/CDO/CGO/SGO/SDO/RGO fields",
};

constexpr const char* kUsageIsdnAttributes[] = {
    "HELP ISDN ATTRIBUTES     Show details on meaning of ISDN number attributes",
};

constexpr const char* kUsageIsdnCode[] = {
    "HELP ISDN CODE           Show ISDN clear location and reason codes descriptions",
};

constexpr const char* kUsageIsdnMacro[] = {
    "HELP ISDN MACRO          Show ISDN macro description",
};

constexpr const char* kUsageSubtype[] = {
    "HELP SUBTYPE [type]     Show the list of allowed subtypes for X25, Pv and",
    "                        Ip resources.",
};

constexpr const char* kUsageSyslog[] = {
    "HELP SYSLOG          Show the list of System Log events",
    "HELP SYSLOG ddddd    Show help on the specified System Log event, where",
    "                     'ddddd' is the decimal event code that appears between",
    "                     square brackets in Morvek ZVK System Log file ZVK.LOG",
    "                     E.g. \"12/05/2023 10:15:32 [00123] ...\" in ZVK.LOG",
    "                     is explained by HELP SYSLOG 123",
};

// The first keycode page is marked as opening in kKeycodesPages, so it is preceded by two line
// ends. The second page carries on the same table without a gap.
constexpr const char* kKeycodesPage1[] = {
    "Supplementary service keycodes:",
    "-----------+-------------------------------------------------------------------",
    "Code       | Service description",
    "-----------+-------------------------------------------------------------------",
    "*0         | Picks up a call which is alerting, if allowed by configured",
    "           | permissions.",
    "*1<num>    | Picks up a call which is alerting on CTIP whose NUM is <num>, if",
    "           | allowed by configured permissions.",
    "*8         | Entered after call failure it repeats the call using the",
    "           | precedence.",
    "*9         | Entered after call failure it activates the CALLTRY procedure,",
    "           | entered in place of a call it clears the CALLTRY procedure.",
    "           | ",
    "*48        | Enable Voice Mail.",
    "*49        | Disable Voice Mail, enabled with *48*.",
    "           | ",
    "*50        | Enable Advanced rules of the user which are set as ENABLED but",
    "           | NOT USED.",
    "*51        | Disable Advanced rules of the user which are set as ENABLED and",
    "           | IN USE.",
    "           | ",
    "*52        | Enable Advanced rules of groups which are set as ENABLED but NOT",
    "           | USED.",
    "*53        | Disable Advanced rules of groups which are set as ENABLED and IN",
    "           | USE.",
    "           | ",
    "*54        | Disable the user unconditional CF/DND, those enabled with *55*",
    "           | *56*, *57*, *58*.",
    "           | ",
    "*55**      | Enable do-not-disturb.",
    "*56**      | Enable do-not-disturb.",
    "           | ",
};

constexpr const char* kKeycodesPage2[] = {
    "*55*<num>* | Set an unconditional call forwarding to <num>, using as calling",
    "           | number the own one.",
    "*56*<num>* | Set an unconditional call forwarding to <num>, using as calling",
    "           | number the one of the incoming call.",
    "*57*<num>* | Set a FORK call forwarding to <num>, using as calling number",
    "           | the own one.",
    "*58*<num>* | Set a FORK call forwarding to <num>, using as calling number",
    "           | the one of the incoming call.",
    "*59        | Disable all user unconditional CF/DND, those enabled with *50*,",
    "           | *55*, *56*, *57*, *58*.",
    "           | ",
    "*60*<num>  | Make a call to <num> hiding the calling number.",
    "*61*<num>  | Make a call to <num> presenting the calling number.",
    "           | ",
    "*62        | Hide calling number by default.",
    "*63        | Present calling number by default.",
    "*64        | Restore the system setting for calling number presentation.",
    "           | ",
    "*65*<num>  | Make a precedence call.",
    "*66*<num>  | Make a precedence call to <num> hiding the calling number.",
    "*67*<num>  | Make a precedence call to <num> presenting the calling number.",
    "           | ",
    "*68        | Enable Call Waiting.",
    "*69        | Disable Call Waiting.",
};

// The three ISDN value tables are separate opening pages. Each is preceded by two line ends and
// each is sent in its own pass.
constexpr const char* kIsdnValuesPage1[] = {
    "Generalized meaning of wildcards used for matching and filtering values:",
    "-----------+-------------------------------------------------------------------",
    " Symbol    | Meaning",
    "-----------+-------------------------------------------------------------------",
    " ?         | Match a single ASCII character",
    " ^         | Match a single ASCII digit [0..9]",
    " *         | Match any number of ASCII characters",
    " _         | Match any number of ASCII digits [0..9]",
    "-----------+-------------------------------------------------------------------",
};

constexpr const char* kIsdnValuesPage2[] = {
    "Meaning of special values used in ISDN CDI/CGI/SGI/SDI/RGI fields:",
    "-----------+-------------------------------------------------------------------",
    " Symbol    | Meaning",
    "-----------+-------------------------------------------------------------------",
    " *         | Don't care.",
    " #         | Missing or Empty information element",
    " ##        | Missing information element",
    " $         | Empty or Non-empty information element",
    " ?*        | Non-empty information element",
    "-----------+-------------------------------------------------------------------",
};

constexpr const char* kIsdnValuesPage3[] = {
    "Meaning of special values used in ISDN CDO/CGO/SGO/SDO/RGO fields:",
    "-----------+-------------------------------------------------------------------",
    " Symbol    | Meaning",
    "-----------+-------------------------------------------------------------------",
    " *         | Pass correspondent input field untouched.",
    " #         | Set an empty information element. An empty information element in",
    "           | most cases is removed.",
    "-----------+-------------------------------------------------------------------",
};

// The attribute pages after this one are not opening pages, so the six pages read as one
// continuous text split over six passes.
constexpr const char* kIsdnAttributesPage1[] = {
    "ISDN number attributes are represented with TWO bytes: TON/NP byte and",
    "PI/SI byte. TON/NP byte is always present.",
    "PI/SI byte is optional, i.e. it can be absent.",
    "",
};

constexpr const char* kIsdnAttributesPage2[] = {
    "-------------------------------------------------------------------------------",
    "TON - Type Of Number",
    "",
    "Symbol    Meaning",
    "u         Unknown",
    "i         International number",
    "n         National number",
    "o         (Operator network) Network specific number",
    "s         Subscriber number",
    "k         (Coded) Abbreviated number",
    "h         Alphanumeric (GSM/UMTS only)",
    "<missing> Input: any. Output: unchanged; if TON/NP byte must be added the value",
    "          \"unknown\" is forced.",
};

constexpr const char* kIsdnAttributesPage3[] = {
    "-------------------------------------------------------------------------------",
    "NP - Numbering Plan",
    "",
    "Symbol    Meaning",
    "x         Unknown",
    "e         ISDN/telephony numbering plan (Recommendation E.164)",
    "d         Data numbering plan (Recommendation X.121)",
    "t         Telex numbering plan (Recommendation F.69)",
    "l         (local) National standard numbering plan",
    "p         Private numbering plan",
    "<missing> Input: any. Output: unchanged; if TON/NP byte must be added the value",
    "          \"unknown\" is forced.",
};

constexpr const char* kIsdnAttributesPage4[] = {
    "-------------------------------------------------------------------------------",
    "PI - Presentation Indicator",
    "",
    "Symbol    Meaning",
    "a         Presentation allowed",
    "r         Presentation restricted",
    "m         (Missing) Number not available due to interworking",
    "q         Input: PI/SI byte missing. Output: remove PI/SI byte.",
    "<missing> Input: any, even PI/SI byte missing. Output: unchanged.",
    "",
    "NOTE - Output: if there's not PI/SI to pass, the values \"a\", \"r\", \"m\" causes",
    "       the automatic addition of PI/SI byte and the value \"User-provided, not",
    "       screened\" is assumed for SI.",
};

constexpr const char* kIsdnAttributesPage5[] = {
    "-------------------------------------------------------------------------------",
    "SI - Screening Indicator",
    "",
    "Symbol    Meaning",
    "y         User-provided, not screened",
    "v         User-provided, verified and passed",
    "w         User-provided, verified and failed",
    "z         Network provided",
    "j         User-provided, any variant ( y | v | w ) - Valid only for input",
    "          fields.",
    "<missing> Input: any, even missing. Output: unchanged; if PI/SI byte must be",
    "          added the value \"User-provided, not screened\" is forced.",
    "",
    "NOTE - Output: if there's not PI/SI to pass, the PI/SI byte will not be added",
    "       even if a SI value is specified.",
};

// The macro text is a single opening page, so HELP ISDN MACRO ends after one pass.
constexpr const char* kIsdnMacro[] = {
    "ISDN macros permit the manipulation of ISDN numbers and subaddresses in the",
    "call being processed.",
    "",
    "Macro must be written between single quotes and can be present only in",
    "output fields CDO/CGO/SDO/SGO (xxO).",
    "A macro may refer a INR list and it's fields, in this case a sort of sub-macro",
    "occurs and a couple of single quotes is required.",
    "",
    "In following explanation xx is used to indicate any of CD/CG/SD/SG.",
    "",
    "--- Simple macros in CDO/CGO/SDO/SGO (xxO) ------------------------------------",
    "xxO: 'xxI'       Copy xxI in xxO",
    "xxO: 'xxI.Sy'    Copy xxI in xxO starting from left position y",
    "xxO: 'xxI.Ly'    Copy xxI in xxO leftmost y characters",
    "xxO: 'xxI.Ry'    Copy xxI in xxO rightmost y characters",
    "",
    "--- Macros with INR list sub-macro in CDO/CGO/SDO/SGO (xxO) -------------------",
    "The INR list fields are: Number, CHK, CD, CG.",
    "When a INR list is used in xxO fields macros it works as follow:",
    "if a match is found between Number and field indicated by CHK (CGI or CDI),",
    "the CD or CG field will be used in the preparation of the xxO field,",
    "as specified by the sub-macro.",
    "",
    "CDO: ''listname''         Copy list CD field into CDO",
    "CGO: ''listname''         Copy list CG field into CGO",
    "xxO: ''listname.CD''      Copy list CD field into xxO",
    "xxO: ''listname.CD'.Sy'   Copy list CD field from position y into xxO",
    "xxO: ''listname.CD'.Ly'   Copy list CD field leftmost y characters into xxO",
    "xxO: ''listname.CD'.Ry'   Copy list CD field rightmost y characters into xxO",
    "xxO: ''listname.CG''      Copy list CG field into xxO",
    "xxO: ''listname.CG'.Sy'   Copy list CG field from position y into xxO",
    "xxO: ''listname.CG'.Ly'   Copy list CG field leftmost y characters into xxO",
    "xxO: ''listname.CG'.Ry'   Copy list CG field rightmost y characters into xxO",
    "",
    "--- Examples ------------------------------------------------------------------",
    "More macros can be written at the same time, the limit is only the 24",
    "characters available in the xxO fields",
    "Here is an example of possible combinations.",
    "If in some circumstance a combination is not allowed you will get an",
    "appropriate message.",
    "",
    "'cdi'",
    "123'cdi'",
    "'cdi'123'cgi.s5'",
    "''listname''",
    "''listname.cd''",
    "''listname'.s5'",
    "''listname.cg'.s2'",
    "123''listname.cg'.s2'",
    "'cdi'123''listname.cg'.s2'",
};


// Serves as the rule under the ICMP, port, protocol and time zone headings, and as the sole line
// of the last ISDN attribute page.
constexpr char kDashLine[] = "-------------------------------------------------------------------------------";

// A page of fixed lines; an opening page starts with two line ends.
struct TextPage {
    // Points at the first of count C strings, each written as one line by AppendPage.
    const char* const* lines;
    uint32_t count;
    // When true, AppendPage writes "\r\n\r\n" before the lines, which separates a new table from
    // what the terminal already shows.
    bool opening;
};

// Takes the line count N from the array type at compile time, so a page's count always matches the
// lines it was built from.
template <size_t N>
constexpr TextPage Page(const char* const (&lines)[N], bool opening)
{
    return {lines, static_cast<uint32_t>(N), opening};
}

// Wrapped in an array so that Page can build a TextPage from the single closing rule.
constexpr const char* kIsdnAttributesPage6[] = {kDashLine};

// ShowTextPages indexes these arrays with state.listPos, one page per pass, so the order here is
// the order shown.
constexpr TextPage kKeycodesPages[] = {Page(kKeycodesPage1, true), Page(kKeycodesPage2, false)};
constexpr TextPage kIsdnValuesPages[] = {Page(kIsdnValuesPage1, true), Page(kIsdnValuesPage2, true),
                                         Page(kIsdnValuesPage3, true)};
constexpr TextPage kIsdnAttributesPages[] = {
    Page(kIsdnAttributesPage1, true),  Page(kIsdnAttributesPage2, false), Page(kIsdnAttributesPage3, false),
    Page(kIsdnAttributesPage4, false), Page(kIsdnAttributesPage5, false), Page(kIsdnAttributesPage6, false),
};
constexpr TextPage kIsdnMacroPages[] = {Page(kIsdnMacro, true)};

// Listings of the code tables: their ranges and first values.
constexpr uint32_t kLastIcmpType = 32;
// Port 0 is written as a fixed "Reserved" row in the heading pass, and the scan then starts at 7
// and stops after 4500. Ports 1 to 6 are never tested.
constexpr uint32_t kFirstListedPort = 7;
constexpr uint32_t kLastListedPort = 4500;
// Reaching protocol 55 writes the single "55-60 Unassigned" row and jumps to 61, so 56 to 60 are
// never looked up.
constexpr uint32_t kUnassignedFrom = 55;
constexpr uint32_t kUnassignedResume = 61;
// From 101 the protocol listing stops fetching names. It writes the fixed "101-254" and "255" rows
// and ends in the same pass.
constexpr uint32_t kLastListedProtocol = 101;
// The ITU reason code list starts scanning at 129, while the location list and the CTIR list start
// at 0. All three stop after kLastCode.
constexpr uint32_t kFirstItuCause = 129;
constexpr uint32_t kLastCode = 255;
// This is the location argument given to Q850IsCause and Q850CauseText for the CTIR list (list 2).
// The ITU list (list 1) passes 0.
constexpr uint8_t kCtirLocation = 255;
// Cause texts longer than 67 characters wrap once in HelpAppendCauseText.
constexpr uint32_t kCauseLineWidth = 67;
// A full syslog listing starts at 19, but an explicit code argument must lie in 20..680 or the
// command reports an invalid value.
constexpr int32_t kFirstSyslogCode = 19;
constexpr int32_t kFirstSyslogArgument = 20;
constexpr int32_t kLastSyslogCode = 680;
// This is the largest piece of event description written on one row by HelpAppendEventText.
constexpr uint32_t kSyslogPieceWidth = 59;
// Stored in state.selectKind. CmdHelpSyslog compares it only with kModeAll, to decide whether to
// print the "System Log events:" title.
constexpr uint32_t kModeAll = 1;
constexpr uint32_t kModeOne = 5;
// Size of each buffer that IpProtocolName and IpProtocolDescription write into.
constexpr uint32_t kProtocolText = 64;

// The "HEX | DEC | " prefix is 12 characters wide. This is the indent HelpAppendCauseText uses for
// a wrapped second line, so it sits under the description column.
constexpr char kCodeHeading[] = "HEX | DEC | Decription";
constexpr char kCodeRule[] = "----+-----+--------------------------------------------------------------------";
// The same column widths as the " Code | Severity  | " heading. Continuation rows of
// HelpAppendEventText repeat them with empty cells.
constexpr char kSyslogRule[] = "------+-----------+------------------------------------------------------------";

// The three lists of HELP ISDN CODE, in order.
struct CauseList {
    // Printed as the heading of the list in the even step of CmdHelpIsdnCode.
    const char* title;
    // The first code tested for the list. state.index is reset to it when the heading is written.
    uint32_t first;
};
// The position of each entry is the list number that InList and CmdHelpIsdnCode switch on: 0 for
// locations, 1 for ITU causes with location 0, and 2 for CTIR causes with kCtirLocation.
constexpr CauseList kCauseLists[] = {
    {"ISDN location codes defined by ITU for Q931 or CTIR specific:", 0},
    {"ISDN reason codes defined by ITU for Q931:", kFirstItuCause},
    {"CTIR specific reason codes:", 0},
};

// The resource types whose subtypes HELP SUBTYPE lists, in order.
constexpr uint16_t kSubtypeTypes[] = {kResX25, kResPv, kResIp};

// Every line written by these topics goes through here, so each ends with the stream's newline.
void AppendLine(cTextStream& s, const char* text)
{
    s.AppendText(text).AppendNewline();
}

void AppendPage(cTextStream& s, const TextPage& page)
{
    // An opening page starts a new block with two line ends; a continuation page follows the
    // previous pass directly.
    if (page.opening)
        s.AppendText("\r\n\r\n");
    for (uint32_t i = 0; i < page.count; ++i)
        AppendLine(s, page.lines[i]);
}

// Writes the page of the step, and ends the command after the last page.
template <size_t P, size_t U>
CliResult ShowTextPages(CCliSession& session, const TextPage (&pages)[P], const char* const (&usage)[U],
                        CCliSession::Handler self)
{
    // Usage is checked only on the first pass (listPos 0). A help token then prints the usage text
    // and ends the command without any page.
    if (session.state.listPos == 0 && session.HelpTopicUsage(usage, U))
        return session.FinishOutput(session.out);
    // Cleared on each pass so that only the current page is committed.
    session.out.Clear();
    AppendPage(session.out, pages[session.state.listPos]);
    // For example, keycodes has P = 2. Pass 0 writes page 1, sets listPos to 1 and asks for
    // another pass. Pass 1 writes page 2, sets listPos to 2 and finishes with that page in out.
    if (++session.state.listPos >= P)
        return session.FinishOutput(session.out);
    // self is the command handler itself, so the next pass re-enters here and continues from
    // state.listPos.
    return session.HelpTopicPage(self);
}

bool InList(uint32_t list, uint32_t code)
{
    // List 0 holds location codes, tested with LogIsCauseLocation. The two cause lists use the
    // same Q850 check and differ only in the location passed.
    if (list == 0)
        return LogIsCauseLocation(code);
    return Q850IsCause(list == 2 ? kCtirLocation : 0, code);
}

// The code in hexadecimal and in decimal, as the code listings show them.
void AppendCodeColumns(cTextStream& s, uint32_t code)
{
    // The hex and decimal cells match the HEX and DEC columns of kCodeHeading.
    s.AppendHexFormat(code, 3, 2).AppendText(" | ").AppendUIntFormat(code, 3, 3).AppendText(" | ");
}

// The decimal value of the leading digits of a token; 0 without digits.
int32_t LeadingNumber(const char* text)
{
    int32_t value = 0;
    // Parsing stops at the first non-digit, so "123x" gives 123. A token with no leading digit
    // gives 0, which CmdHelpSyslog rejects as below 20.
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Stopping once the value passes 100000 keeps it within int32_t. The largest result,
        // 1000009, comes from 100000 * 10 + 9, and any value that large fails the caller's 680
        // limit.
        if (value > 100000)
            break;
    }
    return value;
}

}  // namespace

void HelpAppendCauseText(cTextStream& s, const char* text)
{
    const size_t length = std::strlen(text);
    // Text of up to 67 characters fits on the row beside the code columns.
    if (length <= kCauseLineWidth) {
        AppendLine(s, text);
        return;
    }
    // For example, a 100-character text becomes 67 characters, a line end, 12 spaces, and the
    // remaining 33 characters. A remainder longer than one line is not split again.
    s.AppendBytes(text, kCauseLineWidth).AppendNewline().AppendSpaces(12);
    AppendLine(s, text + kCauseLineWidth);
}

void HelpAppendEventText(cTextStream& s, const char* text)
{
    const size_t length = std::strlen(text);
    size_t pos = 0;
    bool first = true;
    do {
        // Each piece takes at most 59 characters, or whatever remains of the text.
        size_t n = length - pos < kSyslogPieceWidth ? length - pos : kSyslogPieceWidth;
        // The piece is moved only when it would end inside a word, meaning more text follows and
        // the next character is not a space.
        if (pos + n < length && text[pos + n] != ' ') {
            size_t blank = n;
            while (blank > 0 && text[pos + blank - 1] != ' ')
                --blank;
            // The cut falls just before the last space in the piece, provided that space sits at
            // offset 2 or beyond; otherwise the piece is cut hard at 59. For example, a
            // 70-character text with its last space before 59 at index 50 is written as 50
            // characters, then a piece starting with that space.
            if (blank > 0 && blank - 1 >= 2)
                n = blank - 1;
        }
        // Continuation rows keep the Code and Severity cells empty. The space carried at the start
        // of the piece separates the text from the last bar.
        if (!first)
            s.AppendNewline().AppendText("      |           |");
        s.AppendBytes(text + pos, static_cast<uint32_t>(n));
        pos += n;
        first = false;
    } while (pos < length);
    s.AppendNewline();
}

bool CCliSession::HelpTopicUsage(const char* const* lines, uint32_t count)
{
    // Without a help token, out is left untouched and the caller goes on with its listing.
    if (!HasHelpToken())
        return false;
    // The usage text replaces anything already in out. The caller then finishes the command with
    // it.
    out.Clear();
    out.AppendText("\r\n\r\n");
    for (uint32_t i = 0; i < count; ++i)
        AppendLine(out, lines[i]);
    return true;
}

CliResult CCliSession::HelpTopicPage(Handler next)
{
    // The text of this pass is committed before the handler for the next pass is handed to
    // MoreOutput. Every caller passes its own handler, so it resumes from the counters it left in
    // state.
    CommitOutput();
    return MoreOutput(next);
}

CliResult CCliSession::CmdHelpKeycodes(const CliNode*)
{
    // Each fixed-text topic passes its own page table, its usage text and itself as the handler
    // for later passes.
    return ShowTextPages(*this, kKeycodesPages, kUsageKeycodes, &CCliSession::CmdHelpKeycodes);
}

CliResult CCliSession::CmdHelpIsdnValues(const CliNode*)
{
    return ShowTextPages(*this, kIsdnValuesPages, kUsageIsdnValues, &CCliSession::CmdHelpIsdnValues);
}

CliResult CCliSession::CmdHelpIsdnAttributes(const CliNode*)
{
    return ShowTextPages(*this, kIsdnAttributesPages, kUsageIsdnAttributes, &CCliSession::CmdHelpIsdnAttributes);
}

CliResult CCliSession::CmdHelpIsdnMacro(const CliNode*)
{
    return ShowTextPages(*this, kIsdnMacroPages, kUsageIsdnMacro, &CCliSession::CmdHelpIsdnMacro);
}

CliResult CCliSession::CmdHelpIcmp(const CliNode*)
{
    // Each pass clears out. The last pass, which finds no more types, therefore finishes with an
    // empty output.
    out.Clear();
    if (state.listPos == 0) {
        if (HelpTopicUsage(kUsageIcmp, std::size(kUsageIcmp)))
            return FinishOutput(out);
        out.AppendText("\r\n\r\n");
        AppendLine(out, "ICMP message type numbers and names:");
        out.AppendNewline().AppendTextWidth("Decimal", -10).AppendTextWidth("Name", -20);
        AppendLine(out, "Description");
        AppendLine(out, kDashLine);
        // listPos 1 marks the heading as written. From then on, index holds the next ICMP type to
        // test.
        state.listPos = 1;
        state.index = 0;
        return HelpTopicPage(&CCliSession::CmdHelpIcmp);
    }
    // Types rejected by IpIsIcmpType are skipped, and one row is written per pass. For example, if
    // 0 and 3 are the first valid types, one pass writes 0 and stores 1; the next skips 1 and 2,
    // writes 3 and stores 4.
    for (uint32_t type = state.index; type <= kLastIcmpType; ++type) {
        if (!IpIsIcmpType(type))
            continue;
        out.AppendUIntWidth(type, 5).AppendSpaces(5).AppendTextWidth(IpIcmpTypeName(type), -20);
        AppendLine(out, IpIcmpTypeDescription(type));
        state.index = type + 1;
        return HelpTopicPage(&CCliSession::CmdHelpIcmp);
    }
    return FinishOutput(out);
}

CliResult CCliSession::CmdHelpPorts(const CliNode*)
{
    out.Clear();
    if (state.listPos == 0) {
        if (HelpTopicUsage(kUsagePorts, std::size(kUsagePorts)))
            return FinishOutput(out);
        out.AppendText("\r\n\r\n");
        AppendLine(out, "Assigned TCP/UDP Ports Numbers:");
        out.AppendNewline().AppendTextWidth("Decimal", -10);
        AppendLine(out, "Protocol");
        AppendLine(out, kDashLine);
        out.AppendUIntWidth(0, 5).AppendSpaces(5);
        AppendLine(out, "Reserved");
        state.listPos = 1;
        state.index = kFirstListedPort;
        return HelpTopicPage(&CCliSession::CmdHelpPorts);
    }
    // Scans from the stored port to 4500 inclusive, writing one row per pass for each port that
    // IpIsServicePort accepts.
    for (uint32_t port = state.index; port <= kLastListedPort; ++port) {
        if (!IpIsServicePort(port))
            continue;
        out.AppendUIntWidth(port, 5).AppendSpaces(5);
        AppendLine(out, IpServicePortName(port));
        state.index = port + 1;
        return HelpTopicPage(&CCliSession::CmdHelpPorts);
    }
    return FinishOutput(out);
}

CliResult CCliSession::CmdHelpProtocols(const CliNode*)
{
    out.Clear();
    if (state.listPos == 0) {
        if (HelpTopicUsage(kUsageProtocols, std::size(kUsageProtocols)))
            return FinishOutput(out);
        out.AppendText("\r\n\r\n");
        AppendLine(out, "Assigned Internet Protocol Numbers:");
        out.AppendNewline();
        AppendLine(out, "Decimal   Keyword               Protocol");
        AppendLine(out, kDashLine);
        // Protocol 0 is written as a fixed row in the heading pass, which is why numbering
        // continues from 1.
        AppendLine(out, "       0                        Reserved");
        state.listPos = 1;
        state.index = 1;
        return HelpTopicPage(&CCliSession::CmdHelpProtocols);
    }
    const uint32_t number = state.index;
    if (number == kUnassignedFrom) {
        AppendLine(out, "   55-60                        Unassigned");
        state.index = kUnassignedResume;
        return HelpTopicPage(&CCliSession::CmdHelpProtocols);
    }
    // Numbers 1 to 54 and 61 to 100 each get a row with no validity check. Whatever IpProtocolName
    // and IpProtocolDescription write is shown.
    if (number >= kLastListedProtocol) {
        AppendLine(out, " 101-254                        Unassigned");
        AppendLine(out, "     255                        Reserved");
        return FinishOutput(out);
    }
    // Zero-filled, so a buffer the lookup leaves untouched prints as an empty string.
    char keyword[kProtocolText] = {};
    char description[kProtocolText] = {};
    IpProtocolName(static_cast<uint16_t>(number), keyword);
    IpProtocolDescription(static_cast<uint16_t>(number), description);
    out.AppendUIntWidth(number, 8).AppendSpaces(2).AppendTextWidth(keyword, -22);
    AppendLine(out, description);
    state.index = number + 1;
    return HelpTopicPage(&CCliSession::CmdHelpProtocols);
}

CliResult CCliSession::CmdHelpTimezones(const CliNode*)
{
    out.Clear();
    if (state.listPos == 0) {
        if (HelpTopicUsage(kUsageTimezones, std::size(kUsageTimezones)))
            return FinishOutput(out);
        out.AppendText("\r\n\r\n");
        AppendLine(out, "Time Zones:");
        out.AppendNewline();
        AppendLine(out, "Zone TzOffset   Description");
        AppendLine(out, kDashLine);
        state.listPos = 1;
        state.index = 0;
        return HelpTopicPage(&CCliSession::CmdHelpTimezones);
    }
    const uint32_t key = state.index;
    // The listing runs from index 0 and ends at the first index that TzIsValidIndex rejects, so
    // any valid zones after a gap are never shown.
    if (!TzIsValidIndex(key))
        return FinishOutput(out);
    uint8_t offset[4] = {};
    if (key == 0) {
        // The user-defined zone shows the offset stored in the general record.
        cTzSettings settings{};
        TzReadSettings(&settings);
        // Copies the first four bytes of the stored utcOffset into the same four-byte form that
        // TzGetUtcOffset fills for the other zones.
        std::memcpy(offset, &settings.utcOffset, sizeof offset);
    } else {
        TzGetUtcOffset(key, offset);
    }
    // Each row is the zone name in a 5-wide cell, its offset, two spaces, then the description.
    out.AppendTextWidth(TzName(key), -5);
    TxtAppendTzOffset(out, offset);
    out.AppendSpaces(2);
    AppendLine(out, TzDescription(key));
    state.index = key + 1;
    return HelpTopicPage(&CCliSession::CmdHelpTimezones);
}

CliResult CCliSession::CmdHelpIsdnCode(const CliNode*)
{
    out.Clear();
    // The usage text is checked only on the first pass, and out is already cleared. Without a help
    // token, the first pass goes straight on to the heading of list 0.
    if (state.listPos == 0 && HelpTopicUsage(kUsageIsdnCode, std::size(kUsageIsdnCode)))
        return FinishOutput(out);
    // Step 2 * list + 1 writes the heading of a list, the next step its rows.
    for (;;) {
        // listPos encodes both list and step. Even values 0, 2 and 4 write the heading of list 0,
        // 1 or 2; the odd value that follows writes that list's rows one pass at a time.
        const uint32_t list = state.listPos / 2;
        // Once listPos reaches 6, all three lists are done. Nothing has been appended to out in
        // this pass, so only the earlier output is committed before Done.
        if (list >= std::size(kCauseLists)) {
            CommitOutput();
            return Done();
        }
        if (state.listPos % 2 == 0) {
            out.AppendText("\r\n\r\n");
            AppendLine(out, kCauseLists[list].title);
            out.AppendNewline();
            AppendLine(out, kCodeHeading);
            AppendLine(out, kCodeRule);
            state.index = kCauseLists[list].first;
            ++state.listPos;
            return HelpTopicPage(&CCliSession::CmdHelpIsdnCode);
        }
        // Scans from the stored code up to 255, skipping codes InList rejects, and writes one row
        // per pass.
        for (uint32_t code = state.index; code <= kLastCode; ++code) {
            if (!InList(list, code))
                continue;
            AppendCodeColumns(out, code);
            // Location rows show a 5-wide name and its text. Cause rows show the Q850 text,
            // wrapped after 67 characters.
            if (list == 0) {
                out.AppendTextWidth(LogCauseLocationName(code), -5).AppendText(" - ");
                AppendLine(out, LogCauseLocationText(code));
            } else {
                HelpAppendCauseText(out, Q850CauseText(list == 2 ? kCtirLocation : 0, code));
            }
            state.index = code + 1;
            return HelpTopicPage(&CCliSession::CmdHelpIsdnCode);
        }
        // With no codes left in this list, the loop moves to the next even step and writes the
        // next heading in this same pass.
        ++state.listPos;
    }
}

CliResult CCliSession::CmdHelpSyslog(const CliNode*)
{
    out.Clear();
    if (state.listPos == 0) {
        if (HelpTopicUsage(kUsageSyslog, std::size(kUsageSyslog)))
            return FinishOutput(out);
        // By default every code from 19 to 680 is considered.
        state.selectKind = kModeAll;
        state.first = kFirstSyslogCode;
        state.last = kLastSyslogCode;
        // An optional token after the topic selects a single code. For example, "HELP SYSLOG 123"
        // sets first and last to 123, and "HELP SYSLOG 5" is rejected because 5 is below 20.
        if (cursor < tokenCount) {
            const char* token = Token(cursor);
            const int32_t code = LeadingNumber(token);
            if (code < kFirstSyslogArgument || code > kLastSyslogCode)
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            state.selectKind = kModeOne;
            state.first = static_cast<uint32_t>(code);
            state.last = static_cast<uint32_t>(code);
        }
        out.AppendText("\r\n\r\n");
        // A single-code query shows only the column heading, without the "System Log events:"
        // title.
        if (state.selectKind == kModeAll) {
            AppendLine(out, "System Log events:");
            out.AppendNewline();
        }
        AppendLine(out, kSyslogRule);
        AppendLine(out, " Code | Severity  | Description");
        AppendLine(out, kSyslogRule);
        state.listPos = 1;
        state.index = state.first;
        return HelpTopicPage(&CCliSession::CmdHelpSyslog);
    }
    // Codes whose LogCatClass is below 2, or which have no description, are skipped. A single
    // selected code that is skipped ends the command after the heading alone.
    for (uint32_t code = state.index; code <= state.last; ++code) {
        const int32_t number = static_cast<int32_t>(code);
        const char* description = LogCatDescription(number);
        if (LogCatClass(number) < 2 || !description)
            continue;
        // The code and the severity fill the columns of the heading. HelpAppendEventText wraps the
        // description into the rest of the row.
        out.AppendUIntFormat(code, 5, 5).AppendText(" | ");
        out.AppendTextWidth(LogSeverityName(LogCatSeverity(number)), -9).AppendText(" | ");
        HelpAppendEventText(out, description);
        state.index = code + 1;
        return HelpTopicPage(&CCliSession::CmdHelpSyslog);
    }
    return FinishOutput(out);
}

CliResult CCliSession::CmdHelpSubtype(const CliNode*)
{
    out.Clear();
    if (state.listPos == 0) {
        if (HelpTopicUsage(kUsageSubtype, std::size(kUsageSubtype)))
            return FinishOutput(out);
        // index: the first list shown; last: one past the last.
        state.index = 0;
        // By default, all three entries of kSubtypeTypes are shown, one per pass.
        state.last = static_cast<uint32_t>(std::size(kSubtypeTypes));
        if (cursor < tokenCount) {
            const char* token = Token(cursor);
            const uint16_t type = ResTypeByName(token);
            // An unknown name reports an invalid value and shows nothing.
            if (type == kResNone)
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            // A type known to ResTypeByName but absent from kSubtypeTypes falls back to slot 2. If
            // a later entry matches, the loop replaces the fallback with that slot.
            uint32_t list = 2;
            for (uint32_t i = 0; i < std::size(kSubtypeTypes); ++i) {
                if (kSubtypeTypes[i] == type)
                    list = i;
            }
            // For example, a name resolving to kResPv gives index 1 and last 2, so exactly one
            // pass lists Pv subtypes.
            state.index = list;
            state.last = list + 1;
        }
        out.AppendNewline();
        state.listPos = 1;
        return HelpTopicPage(&CCliSession::CmdHelpSubtype);
    }
    // index names the slot shown in this pass. Each pass writes one resource type's title and its
    // subtypes.
    const uint16_t type = kSubtypeTypes[state.index];
    out.AppendNewline().AppendText(ResTypeName(type)).AppendText(" resource subtypes:").AppendText("\r\n\r\n");
    uint32_t count = 0;
    const cKeywordRow* rows = ResSubtypeTable(type, &count);
    // For each letter from A to Z, only the first row whose letter string starts with it is
    // written. The output is therefore in letter order, with at most one row per letter. Rows with
    // a null letter or another first character never appear, and a null table leaves just the
    // title.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (uint32_t i = 0; rows && i < count; ++i) {
            if (rows[i].letter && rows[i].letter[0] == letter) {
                out.AppendTextWidth(rows[i].shortKeyword, -15).AppendChar(' ');
                AppendLine(out, rows[i].longKeyword);
                break;
            }
        }
    }
    // The command finishes after the pass that shows slot last - 1, with that pass's text still in
    // out.
    if (++state.index >= state.last)
        return FinishOutput(out);
    return HelpTopicPage(&CCliSession::CmdHelpSubtype);
}
