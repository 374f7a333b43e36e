// D PSTACK and D DESCR: the port chains and the descriptions of resources,
// and the descriptions of CTI ports, one row a pass.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "cli/session.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_types.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_service.h"

namespace {

// Values of state.selectKind for these displays: kKindSingle lists one named resource, kKindAll
// every used slot, kKindType every number of one type, kKindPort and kKindAllPorts one or all CTI
// ports, and kKindEverything lets D DESCR go on from the resource rows to the CTI port rows.
enum : uint32_t { kKindSingle = 2, kKindAll = 3, kKindType = 6, kKindPort = 8, kKindAllPorts = 9, kKindEverything = 27 };

constexpr CliMessageCode kMsgNoService = 30;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgMissing = 49;
constexpr CliMessageCode kMsgNotActive = 53;
constexpr CliMessageCode kMsgNoneOfType = 55;
constexpr CliMessageCode kMsgNoneActiveOfType = 56;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgPortMissing = 244;
constexpr CliMessageCode kMsgPortTableEmpty = 245;

constexpr uint32_t kHelpStack = 115;
constexpr uint32_t kHelpDescr = 224;
constexpr uint32_t kHelpDescrRes = 225;
constexpr uint32_t kHelpDescrPort = 226;

// The rule and heading set the D PSTACK columns at 12, 15 and 48 characters between the bars, and
// the row code pads each cell to match them.
constexpr char kStackRule[] = "+------------+---------------+------------------------------------------------+";
constexpr char kStackHeading[] = "|  Resource  |    Act/Run    | Port(s)                                        |";
// Room for the port chain of one resource; ResGetPortChain takes this as the in/out count, and
// entries equal to kEmptyChainEntry are left out of the row.
constexpr uint32_t kChainMax = 20;
constexpr uint16_t kEmptyChainEntry = 0xFFFE;
constexpr uint32_t kPortTextWidth = 47;
// Last number tried when one type is listed, so a type scan runs over numbers 1 to 999.
constexpr uint32_t kMaxNumber = 999;
// CTI ports are numbered 1 to 600; D DESCR CTIP: refuses any other number and scans this range for
// A.
constexpr uint32_t kMaxCtiPort = 600;
constexpr uint16_t kCtiSysPortType = 174;
constexpr uint32_t kCtiPortTable = 4152;
constexpr uint16_t kCtiPortDescrField = 6;
constexpr uint32_t kCtiPortDescrSize = 71;
// Description wrap points: 55 for resources, after the 15 + 9 columns of name and subtype, and 64
// for CTI ports, after 15 columns, so each first line ends at column 79.
constexpr size_t kResDescrWrap = 55;
constexpr size_t kPortDescrWrap = 64;

// Case-insensitive test over the prefix's length only, so "res:a" matches "RES:" and the rest is
// left for the caller to parse.
bool StartsNoCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

}  // namespace

// Fills the Act/Run cell with 14 columns after the "| ", which with the leading blank gives the 15
// columns of the heading.
void CliFormatActState(uint16_t type, uint16_t number, cTextStream& s)
{
    s.AppendTextWidth(ResIsActive(type, number) ? "Act" : "NotAct", -14);
}

// Writes two blank lines, the column titles at 15 and 9 columns and a 79-dash rule, and returns
// the stream length after them.
uint32_t CliDescrResourceHeading(cTextStream& s)
{
    s.AppendNewline().AppendNewline().AppendTextWidth("Resource", -15).AppendTextWidth("SubType", -9);
    s.AppendText("Description").AppendNewline().AppendRepeat('-', 79).AppendNewline();
    return s.GetLength();
}

// Same layout as the resource heading, without the SubType column.
uint32_t CliDescrCtiPortHeading(cTextStream& s)
{
    s.AppendNewline().AppendNewline().AppendTextWidth("CTI Port", -15);
    s.AppendText("Description").AppendNewline().AppendRepeat('-', 79).AppendNewline();
    return s.GetLength();
}

// Runs once per output pass. The first pass (subPos 0) parses the optional RES: argument into
// selectKind, first and last, writes the table heading and asks for another pass; each later pass
// writes at most one row, and the pass that runs past last writes the closing rule.
CliResult CCliSession::ShowProtocolStack(const CliNode*)
{
    const Handler self = &CCliSession::ShowProtocolStack;
    out.Clear();
    if (state.subPos == 0) {
        state.subPos = 1;
        // Without an argument, or with RES:A, every resource slot from 0 to kResourceSlotCount - 1
        // is scanned.
        state.selectKind = kKindAll;
        state.first = 0;
        state.last = kResourceSlotCount - 1;
        const char* arg = Token(cursor);
        if (*arg) {
            if (HasHelpToken())
                return ShowHelp(kHelpStack, cursor);
            // Anything other than RES: followed by at least one character is refused; "RES:" alone
            // fails on the check of arg[4].
            if (!StartsNoCase(arg, "RES:") || arg[4] == '\0')
                return ReportMessage(kMsgBadParameter, arg);
            if (strcasecmp(arg + 4, "A") != 0) {
                uint16_t type = 0;
                int32_t number = 0;
                // Number 0 selects every number of the type, which must have at least one
                // resource; a nonzero number selects just that resource, which must exist.
                if (ResParseName(arg + 4, &type, &number, false) != 0)
                    return ReportMessage(kMsgBadParameter, arg);
                state.work8 = type;
                if (number == 0) {
                    if (!ResTypePresent(type))
                        return ReportMessage(kMsgNoneOfType, ResTypeName(type));
                    state.selectKind = kKindType;
                    state.first = 1;
                    state.last = kMaxNumber;
                } else {
                    if (!ResExists(type, static_cast<uint16_t>(number))) {
                        ResNameToString(type, static_cast<uint32_t>(number), scratchB);
                        return ReportMessage(kMsgMissing, scratchB);
                    }
                    state.selectKind = kKindSingle;
                    state.first = state.last = static_cast<uint32_t>(number);
                }
            }
            // Only one argument is accepted; a second token is reported as unexpected.
            if (*Token(cursor + 1))
                return ReportMessage(kMsgUnexpected, Token(cursor + 1));
        }
        out.AppendNewline().AppendNewline().AppendText(kStackRule).AppendNewline();
        out.AppendText(kStackHeading).AppendNewline().AppendText(kStackRule).AppendNewline();
        FinishOutput(out);
        return MoreOutput(self);
    }
    // Resumes at state.first, so each pass continues where the last row left off.
    for (; state.first <= state.last; ++state.first) {
        uint16_t type = static_cast<uint16_t>(state.work8);
        uint16_t number = static_cast<uint16_t>(state.first);
        // For All, first is a slot index and ResGetAt supplies the real type and number; for Type
        // and Single, first is the resource number and the type comes from work8.
        if (state.selectKind == kKindAll) {
            if (!ResSlotUsed(state.first) || ResGetAt(state.first, &type, &number) != 0)
                continue;
        } else if (!ResExists(type, number)) {
            // A missing number is skipped while scanning a type, but for Single it ends the
            // display with a message.
            if (state.selectKind == kKindType)
                continue;
            ResNameToString(type, number, scratchB);
            return ReportMessage(kMsgMissing, scratchB);
        }
        // Advanced here because the return below skips the loop's own increment; without it the
        // next pass would print the same row again.
        ++state.first;
        uint16_t chain[kChainMax] = {};
        // In: the room in chain; out: the entries filled. A failed read leaves an empty Port(s)
        // cell instead of ending the display.
        uint32_t count = kChainMax;
        if (ResGetPortChain(type, number, chain, &count) != 0)
            count = 0;
        char name[kResNameSize] = {};
        ResNameToString(type, number, name);
        out.AppendText("| ").AppendTextWidth(name, -11).AppendText("| ");
        CliFormatActState(type, number, out);
        out.AppendText("| ");
        const uint32_t portsFrom = out.GetLength();
        // Ip chains start at index 1, so their entry 0 is not shown; the kChainMax bound keeps a
        // reported count larger than the buffer from reading past it.
        for (uint32_t i = type == kResIp ? 1 : 0; i < count && i < kChainMax; ++i) {
            if (chain[i] == kEmptyChainEntry)
                continue;
            char index[8];
            snprintf(index, sizeof(index), "%u", static_cast<unsigned>(chain[i]));
            out.AppendText(index).AppendChar('(').AppendText(PortTypeName(PortGetType(chain[i])));
            out.AppendText(") ");
        }
        // Pads the ports to 47 columns so the closing bar lines up; for example, 12 characters
        // written gives 35 spaces. Longer text is not padded and pushes the bar right.
        const uint32_t written = out.GetLength() - portsFrom;
        if (written < kPortTextWidth)
            out.AppendSpaces(kPortTextWidth - written);
        out.AppendChar('|').AppendNewline();
        FinishOutput(out);
        return MoreOutput(self);
    }
    // Reached only when the scan passes last; the closing rule ends the table.
    out.AppendText(kStackRule).AppendNewline();
    return FinishOutput(out);
}

// The parts of an argument RES: or CTIP: with nothing after the colon.
CliResult CCliSession::DescrEmptyTarget(uint32_t helpCode)
{
    // The value may be in the next token. An empty token is a bad parameter naming the RES: or
    // CTIP: token itself, "?" opens the given help page, and anything else is unexpected.
    const char* next = Token(cursor + 1);
    if (*next == '\0')
        return ReportMessage(kMsgBadParameter, Token(cursor));
    return strcmp(next, "?") == 0 ? ShowHelp(helpCode, cursor + 1) : ReportMessage(kMsgUnexpected, next);
}

// Moves cursor to the token after the argument and returns 0 when there is none, which callers
// read as "go on"; a help token shows helpCode and anything else is unexpected. cursor stays
// advanced in every case.
CliResult CCliSession::DescrFurtherToken(uint32_t helpCode)
{
    ++cursor;
    if (*Token(cursor) == '\0')
        return 0;
    return IsHelpToken() ? ShowHelp(helpCode, cursor) : ReportMessage(kMsgUnexpected, Token(cursor));
}

CliResult CCliSession::ShowDescriptions(const CliNode*)
{
    const char* arg = Token(cursor);
    // Defaults before parsing are the whole slot range for resources and CTI ports 1 to 600; the
    // branches below narrow them.
    state.first = 0;
    state.last = kResourceSlotCount - 1;
    state.work14 = 1;
    state.work15 = kMaxCtiPort;
    // With no argument, resource rows and then CTI port rows are written, starting from the
    // resource heading (subPos 0).
    if (*arg == '\0') {
        state.selectKind = kKindEverything;
        state.subPos = 0;
        return DescrNextPart(nullptr);
    }
    if (StartsNoCase(arg, "RES:")) {
        const char* value = arg + 4;
        if (*value == '\0')
            return DescrEmptyTarget(kHelpDescrRes);
        // RES:A keeps kKindAll over every slot.
        state.selectKind = kKindAll;
        if (strcasecmp(value, "A") != 0) {
            uint16_t type = 0;
            int32_t number = 0;
            if (ResParseName(value, &type, &number, false) != 0)
                return ReportMessage(kMsgBadParameter, arg);
            state.work8 = type;
            if (number != 0) {
                // Descriptions are shown only for active resources, so a named resource must be
                // active, not just exist as in D PSTACK.
                if (!ResIsActive(type, static_cast<uint16_t>(number))) {
                    ResNameToString(type, static_cast<uint32_t>(number), scratchB);
                    return ReportMessage(kMsgNotActive, scratchB);
                }
                state.selectKind = kKindSingle;
                state.first = state.last = static_cast<uint32_t>(number);
            } else {
                // A bare type needs at least one active resource. Its rows are found by scanning
                // all slots and matching work8, so first and last keep the full slot range.
                if (!ResTypeActive(type, 0))
                    return ReportMessage(kMsgNoneActiveOfType, ResTypeName(type));
                state.selectKind = kKindType;
            }
        }
        if (const CliResult r = DescrFurtherToken(kHelpDescrRes); r != 0)
            return r;
        state.subPos = 0;
        return DescrNextPart(nullptr);
    }
    if (StartsNoCase(arg, "CTIP:")) {
        const char* value = arg + 5;
        if (*value == '\0')
            return DescrEmptyTarget(kHelpDescrPort);
        // CTIP: is refused when no port of the CTI system port type is present.
        if (!PortTypePresent(kCtiSysPortType))
            return ReportMessage(kMsgNoService);
        if (strcasecmp(value, "A") == 0) {
            if (TabRowCount(kCtiPortTable) == 0)
                return ReportMessage(kMsgPortTableEmpty);
            state.selectKind = kKindAllPorts;
        } else {
            uint16_t port = 0;
            uint32_t row = 0;
            // The port must parse as a 16-bit number from 1 to 600 and have a row in the CTI port
            // table; for example, 0 and 601 both give kMsgBadParameter.
            if (!ValParseU16(value, &port) || port < 1 || port > kMaxCtiPort)
                return ReportMessage(kMsgBadParameter, arg);
            if (!CtiPortFind(port, &row))
                return ReportMessage(kMsgPortMissing);
            state.selectKind = kKindPort;
            // A single port makes the row range exactly one port wide.
            state.work14 = state.work15 = port;
        }
        if (const CliResult r = DescrFurtherToken(kHelpDescrPort); r != 0)
            return r;
        // CTIP: starts at the CTI port heading (subPos 1) and skips the resource part.
        state.subPos = 1;
        return DescrNextPart(nullptr);
    }
    return IsHelpToken() ? ShowHelp(kHelpDescr, cursor) : ReportMessage(kMsgUnexpected, arg);
}

// Step selector for both D DESCR parts: subPos 0 writes the resource heading and passes on to
// DescrResourceRows, 1 writes the CTI port heading and passes on to DescrCtiPortRows, and any
// other value (2 after the last CTI row) ends the output.
CliResult CCliSession::DescrNextPart(const CliNode*)
{
    out.Clear();
    if (state.subPos == 0) {
        CliDescrResourceHeading(out);
        FinishOutput(out);
        return MoreOutput(&CCliSession::DescrResourceRows);
    }
    if (state.subPos == 1) {
        CliDescrCtiPortHeading(out);
        FinishOutput(out);
        return MoreOutput(&CCliSession::DescrCtiPortRows);
    }
    return FinishOutput(out);
}

// One resource row per pass. For Single, first is the number and an inactive resource ends with
// kMsgNotActive; otherwise first is a slot, and slots that are inactive, unreadable or, for Type,
// of another type are skipped.
CliResult CCliSession::DescrResourceRows(const CliNode*)
{
    out.Clear();
    for (; state.first <= state.last; ++state.first) {
        uint16_t type = static_cast<uint16_t>(state.work8);
        uint16_t number = static_cast<uint16_t>(state.first);
        if (state.selectKind == kKindSingle) {
            if (!ResIsActive(type, number)) {
                ResNameToString(type, number, scratchB);
                return ReportMessage(kMsgNotActive, scratchB);
            }
        } else if (!ResSlotIsActive(state.first) || ResGetAt(state.first, &type, &number) != 0 ||
                   (state.selectKind == kKindType && type != state.work8)) {
            continue;
        }
        // Advanced before returning, because the return skips the loop's own increment.
        ++state.first;
        char name[kResNameSize] = {};
        ResNameToString(type, number, name);
        uint8_t subtype = 0;
        // No subtype, or an empty subtype name, leaves a blank in the 9-column SubType cell.
        const char* subtypeName = ResGetSubtype(type, number, &subtype) == 0 ? ResSubtypeName(type, subtype) : "";
        out.AppendTextWidth(name, -15).AppendTextWidth(subtypeName && *subtypeName ? subtypeName : " ", -9);
        char text[512] = {};
        // Up to 511 characters are read. Past 55 the rest goes on a second line indented 24
        // columns, under the Description title; for example, 70 characters gives 55 on the first
        // line and 15 on the next.
        if (ResGetDescription(type, number, text, sizeof(text)) == 0 && text[0]) {
            if (strlen(text) > kResDescrWrap) {
                out.AppendBytes(text, kResDescrWrap).AppendNewline().AppendSpaces(24).AppendText(text + kResDescrWrap);
            } else {
                out.AppendText(text);
            }
        }
        out.AppendNewline();
        FinishOutput(out);
        return MoreOutput(&CCliSession::DescrResourceRows);
    }
    // After the last resource, Everything goes on to the CTI port part; the other kinds end here.
    if (state.selectKind == kKindEverything) {
        state.subPos = 1;
        return DescrNextPart(nullptr);
    }
    return FinishOutput(out);
}

// One CTI port row per pass over work14 to work15. Numbers without a table row, or whose
// description field cannot be read, are skipped.
CliResult CCliSession::DescrCtiPortRows(const CliNode*)
{
    out.Clear();
    for (; state.work14 <= state.work15; ++state.work14) {
        uint32_t row = 0;
        char text[kCtiPortDescrSize + 1] = {};
        // In: the room for the description; out: the bytes read. The terminator goes at the lesser
        // of length and 71, because the field need not be terminated.
        uint32_t length = kCtiPortDescrSize;
        if (!CtiPortFind(static_cast<uint16_t>(state.work14), &row) ||
            TabGetParam(kCtiPortTable, row, kCtiPortDescrField, text, &length) != 0)
            continue;
        text[length < kCtiPortDescrSize ? length : kCtiPortDescrSize] = '\0';
        char number[12];
        // The post-increment moves work14 past this port, because the return below skips the loop
        // increment.
        snprintf(number, sizeof(number), "%u", static_cast<unsigned>(state.work14++));
        out.AppendTextWidth(number, -15);
        // Past 64 characters the rest continues on a line indented 15 columns, under Description.
        if (strlen(text) > kPortDescrWrap)
            out.AppendBytes(text, kPortDescrWrap).AppendNewline().AppendSpaces(15).AppendText(text + kPortDescrWrap);
        else
            out.AppendText(text);
        out.AppendNewline();
        FinishOutput(out);
        return MoreOutput(&CCliSession::DescrCtiPortRows);
    }
    // subPos 2 makes DescrNextPart end the output.
    if (state.selectKind == kKindEverything) {
        state.subPos = 2;
        return DescrNextPart(nullptr);
    }
    return FinishOutput(out);
}
