// D TREE: the active resources by class, each with what it runs over,
// indented level by level. The whole configuration is validated first; the
// tree is written one item a pass.
#include "cmd/system/resource_tree.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "cli/session.h"
#include "common/text/formatting.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "convert/save_commands.h"
#include "convert/validator.h"
#include "hardware/hw_service.h"

namespace {

constexpr CliMessageCode kMsgBusy = 27;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr uint32_t kHelpTree = 3;
constexpr uint32_t kKindExt = 18;

constexpr uint16_t kResIprtr = 641;
constexpr uint16_t kResPoeAc = 705;
constexpr uint16_t kResPoeCli = 706;
constexpr uint16_t kResIpoE = 707;

// Marks an empty port entry in child lists and an unset CTI link port.
constexpr uint16_t kNoPort = 0xFFFE;
// Room for the lower ports of one resource; child lists hold at most 301 entries and larger counts
// are cut.
constexpr uint32_t kChildRoom = 301;
constexpr uint32_t kLineWidth = 79;
// In EXT mode, descriptions are cut so that ". " and the text end at column 79.
constexpr uint32_t kDescrEnd = 77;
constexpr uint32_t kNameWidth = 15;
// The number of sections; ShowTree runs steps 1 to 8 and finishes at step 9.
constexpr uint32_t kLastSection = 8;
// Io and Vs list their Rio or Rvs rows 1 to 16.
constexpr uint32_t kRowsPerTableKept = 16;
constexpr uint32_t kMaxIpNumber = 999;
constexpr uint32_t kFirstDeviceType = 5;
constexpr uint32_t kLastDeviceType = 54;
constexpr uint32_t kCtiLinkTable = 4150;
constexpr uint16_t kCtiLinkPortField = 2;
constexpr uint32_t kMaxCtiLink = 1000;
// The 4-column connector drawn before each child name.
constexpr char kConnector[] = "\\---";
constexpr char kNotExecuted[] = "TREE COMMAND NOT EXECUTED";

// Returns true as soon as one type from kResNone to kResLastType is in the class and
// ResTypeActive, asked with number 0, reports it.
bool AnyActiveOf(bool (*member)(uint32_t))
{
    for (uint32_t type = kResNone; type <= kResLastType; ++type) {
        if (member(type) && ResTypeActive(static_cast<uint16_t>(type), 0))
            return true;
    }
    return false;
}

// Ip and IpoE are kept out of the IP section's margin, because Ip is drawn under Iprtr by
// TreeIpList and IpoE is a member of the unconnected section.
bool IsIpSectionType(uint32_t type) { return ResIsIpType(type) && type != kResIpoE && type != kResIp; }
bool IsPoeAcType(uint32_t type) { return type == kResPoeAc; }
bool IsUnconnectedLinkType(uint32_t type)
{
    return type == kResPv || type == kResDUd || type == kResPoeCli || type == kResIpoE;
}

// The resources a section shows at the left margin.
bool SystemMember(uint16_t type, uint16_t) { return ResIsSystemType(type); }
bool ManagementMember(uint16_t type, uint16_t) { return ResIsManagementType(type); }
bool CoRouterMember(uint16_t type, uint16_t) { return ResIsCoRouterType(type); }
bool IpMember(uint16_t type, uint16_t) { return IsIpSectionType(type); }
bool PoeAcMember(uint16_t type, uint16_t) { return IsPoeAcType(type); }
bool CtiMember(uint16_t type, uint16_t) { return ResIsCtiType(type); }
// Only the physical resources that ResIsReferencedWhenActive reports as unreferenced stand at the
// margin.
bool PhysicalMember(uint16_t type, uint16_t number)
{
    return ResIsPhysicalCommType(type) && !ResIsReferencedWhenActive(type, number);
}
bool AlwaysShown() { return true; }

// A section of the tree: the banner title, the line shown when nothing matched, has() to skip the
// section without a banner, member() to pick the margin resources, and printer, the handler
// re-entered on each pass.
struct TreeSection {
    const char* title;
    const char* none;
    bool (*has)();
    bool (*member)(uint16_t type, uint16_t number);
    CCliSession::Handler printer;
};

// The order is ShowTree's step order and matches the index each Tree* handler passes;
// kSectionSystem, kSectionIp and kSectionCti below index into it. AlwaysShown gives the
// unconnected-links section its banner even when it turns out empty, and its none line then
// appears.
const TreeSection kSections[kLastSection] = {
    {" System Resource(s) ", "*** NO ACTIVE SYSTEM RESOURCEs PRESENT ***", CliTreeHasSystem, SystemMember,
     &CCliSession::TreeSystem},
    {" Management Resource(s) ", "*** NO ACTIVE MANAGEMENT RESOURCEs PRESENT ***", CliTreeHasManagement,
     ManagementMember, &CCliSession::TreeManagement},
    {" Connection Oriented Router Resource(s) ", "*** NO ACTIVE CONNECTION ORIENTED ROUTER RESOURCEs PRESENT ***",
     CliTreeHasCoRouter, CoRouterMember, &CCliSession::TreeCoRouter},
    {" IP Resource(s) ", "*** NO ACTIVE IP RESOURCEs PRESENT ***", CliTreeHasIp, IpMember, &CCliSession::TreeIp},
    {" PPPoE Access Concentrator Resource(s) ", "*** NO ACTIVE PPPoE ACCESS CONCENTRATOR RESOURCEs PRESENT ***",
     CliTreeHasPoeAc, PoeAcMember, &CCliSession::TreePoeAc},
    {" CTI Resource(s) ", "*** NO ACTIVE CTI RESOURCEs PRESENT ***", CliTreeHasCti, CtiMember, &CCliSession::TreeCti},
    {" Unconnected PoeCli, IpoE and Pv Resource(s) ",
     "*** NO ACTIVE UNCONNECTED PoeCli, IpoE and Pv RESOURCEs PRESENT ***", AlwaysShown, CliTreeIsUnconnectedLink,
     &CCliSession::TreeUnconnectedLinks},
    {" Unconnected Physical Communication Resource(s) ", "*** NO ACTIVE UNCONNECTED PHYSICAL RESOURCEs PRESENT ***",
     CliTreeHasPhysical, PhysicalMember, &CCliSession::TreeUnconnectedPhysical},
};

enum : uint32_t { kSectionSystem = 0, kSectionIp = 3, kSectionCti = 5 };

// A device type counts only when it has CTI ports and a nonzero first CTI port.
bool HasNumberedCtiPorts(uint32_t deviceType)
{
    return HwTypeHasCtiPorts(deviceType) && HwTypeFirstCtiPort(deviceType) != 0;
}

// The port of a CTI link row; false without the row or without a port.
bool CtiLinkPort(uint32_t row, uint16_t* port)
{
    if (!TabRowExists(kCtiLinkTable, row))
        return false;
    // value starts as kNoPort, and port is written only on success.
    uint16_t value = kNoPort;
    uint32_t length = sizeof(value);
    if (TabGetParam(kCtiLinkTable, row, kCtiLinkPortField, &value, &length) != 0 || value == kNoPort)
        return false;
    *port = value;
    return true;
}

}  // namespace

// Centres title in 79 columns filled with dashes, between two line ends, and returns the stream
// length.
uint32_t CliTreeBanner(const char* title, cTextStream& stream)
{
    stream.AppendNewline();
    TxtAppendCentered(stream, title, kLineWidth, '-');
    stream.AppendNewline();
    return stream.GetLength();
}

bool CliTreeHasSystem() { return AnyActiveOf(ResIsSystemType); }
bool CliTreeHasManagement() { return AnyActiveOf(ResIsManagementType); }
bool CliTreeHasCoRouter() { return AnyActiveOf(ResIsCoRouterType); }
bool CliTreeHasIp() { return AnyActiveOf(ResIsIpType); }
bool CliTreeHasPoeAc() { return AnyActiveOf(IsPoeAcType); }
bool CliTreeHasCti() { return AnyActiveOf(ResIsCtiType); }
bool CliTreeHasPhysical() { return AnyActiveOf(ResIsPhysicalCommType); }

bool CliTreeHasCtiPorts()
{
    // Scans device types kFirstDeviceType to kLastDeviceType and returns true on the first with
    // numbered CTI ports that HwTypeHasActive reports.
    for (uint32_t type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
        if (HasNumberedCtiPorts(type) && HwTypeHasActive(type))
            return true;
    }
    return false;
}

bool CliTreeHasCtiLinks()
{
    uint16_t port = kNoPort;
    // Checks rows 1 to 1000; the port found is not used, only whether one exists.
    for (uint32_t row = 1; row <= kMaxCtiLink; ++row) {
        if (CtiLinkPort(row, &port))
            return true;
    }
    return false;
}

bool CliTreeIsUnconnectedLink(uint16_t type, uint16_t number)
{
    // Member test of the unconnected section: a Pv, DUd, PoeCli or IpoE that is active and not
    // referenced.
    return IsUnconnectedLinkType(type) && ResIsActive(type, number) && !ResIsReferencedWhenActive(type, number);
}

// ---------------------------------------------------------------- the command

CliResult CCliSession::ShowTree(const CliNode*)
{
    // The first call (subPos 0) checks for help and the optional EXT argument, which alone turns
    // descriptions on, then runs validation; later calls are steps 1 to 8, each starting one
    // section.
    if (state.subPos == 0) {
        uint32_t help = 0;
        if (HasHelpToken(&help))
            return ShowHelp(kHelpTree, help);
        const char* arg = Token(cursor);
        if (*arg) {
            if (strcasecmp(arg, "EXT") != 0)
                return ReportMessage(kMsgUnexpected, arg);
            if (*Token(cursor + 1))
                return ReportMessage(kMsgUnexpected, Token(cursor + 1));
            state.selectKind = kKindExt;
        }
        // A run still open here was left by a listing the user quit.
        if (ChkIsRunning())
            ChkValidateAbort();
        out.Clear();
        return TreeValidate(nullptr);
    }
    // The step dispatcher: the next section, or the end after the last.
    const uint32_t step = state.subPos;
    // For example, subPos 1 sets 2 and runs TreeSystem, and subPos 9 ends the output.
    if (step > kLastSection)
        return FinishOutput(out);
    state.subPos = step + 1;
    // flag1 0 makes the section start with its banner.
    state.flag1 = 0;
    return (this->*kSections[step - 1].printer)(nullptr);
}

CliResult CCliSession::TreeValidate(const CliNode*)
{
    char text[kValidationTextSize];
    // length goes in as the room for text, capped by outCapacity, and comes back as the bytes
    // written.
    uint32_t length = std::min(kValidationTextSize, outCapacity);
    const int r = ChkValidateStep(text, &length, state.subPos, true);
    // subPos counts validation steps from 0, and each CHK_CONTINUE takes the next step after the
    // user's answer.
    if (r == CHK_BUSY)
        return ReportMessage(kMsgBusy);
    out.AppendBytes(text, length);
    if (r == CHK_CONTINUE) {
        ++state.subPos;
        CommitOutput();
        return WaitAnswer(&CCliSession::TreeValidate);
    }
    // Success resets subPos to 1, the first tree step.
    if (r == CHK_SUCCESS) {
        state.subPos = 1;
        return ShowTree(nullptr);
    }
    // For CHK_FAILED only the step's text appears; other codes add UNEXPECTED ERROR and their
    // message. In both cases the tree is not drawn.
    if (r != CHK_FAILED)
        out.AppendText("UNEXPECTED ERROR: ").AppendText(ChkMsgText(r)).AppendNewline();
    out.AppendText(kNotExecuted).AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::TreeSystem(const CliNode*) { return TreeSectionPass(0); }
CliResult CCliSession::TreeManagement(const CliNode*) { return TreeSectionPass(1); }
CliResult CCliSession::TreeCoRouter(const CliNode*) { return TreeSectionPass(2); }
CliResult CCliSession::TreeIp(const CliNode*) { return TreeSectionPass(3); }
CliResult CCliSession::TreePoeAc(const CliNode*) { return TreeSectionPass(4); }
CliResult CCliSession::TreeCti(const CliNode*) { return TreeSectionPass(5); }
CliResult CCliSession::TreeUnconnectedLinks(const CliNode*) { return TreeSectionPass(6); }
CliResult CCliSession::TreeUnconnectedPhysical(const CliNode*) { return TreeSectionPass(7); }

// One item of a section a pass: its banner first, then the sub-trees below
// the resource just written, then the next resource of the class.
CliResult CCliSession::TreeSectionPass(uint32_t index)
{
    const TreeSection& section = kSections[index];
    if (state.flag1 == 0) {
        state.flag1 = 1;
        // A class with no active member writes neither banner nor none line and passes straight to
        // the next step.
        if (!section.has())
            return ShowTree(nullptr);
        state.found = 0;
        state.first = 0;
        // Scans slots 0 to kResourceSlotCount - 1; setting work17 to 0 empties any child list left
        // by the previous section.
        state.last = kResourceSlotCount;
        state.work17 = 0;
        CliTreeBanner(section.title, out);
        CommitOutput();
        return MoreOutput(section.printer);
    }
    out.Clear();
    // The children of the last margin resource are drawn one sub-tree per pass before the scan
    // moves on.
    if (TreeChildPass()) {
        CommitOutput();
        return MoreOutput(section.printer);
    }
    for (; state.first < state.last; ++state.first) {
        uint16_t type = kResNone;
        uint16_t number = 0;
        if (ResGetAt(state.first, &type, &number) != 0 || !section.member(type, number) ||
            !ResIsActive(type, number))
            continue;
        // Stepped by hand, because the return skips the loop increment.
        ++state.first;
        state.found = 1;
        // work19 is the indentation of the next connector; TreeLine sets it to 2 after the margin
        // line.
        state.work19 = 0;
        state.work17 = 0;
        TreeLine(type, number, 0);
        Handler next = section.printer;
        // Iprtr goes on to list Ip 1 to 999, with no child list of its own. CtiSys goes on to the
        // CTI port groups over hardware slots, or straight to the links when no device has
        // numbered ports.
        if (index == kSectionIp && type == kResIprtr) {
            state.work14 = 1;
            next = &CCliSession::TreeIpList;
        } else if (index == kSectionCti && type == kResCtiSys) {
            state.work14 = 0;
            state.work15 = kHwSlotCount;
            next = CliTreeHasCtiPorts() ? &CCliSession::TreeCtiPorts : &CCliSession::TreeCtiLinks;
        } else {
            TreeLoadChildren(type, number);
            // Io and Vs load their child list first but show their Rio or Rvs rows 1 to 16 before
            // it; TreeTableKeptRows then hands back to TreeSystem, which draws the list.
            if (index == kSectionSystem && (type == kResIo || type == kResVs)) {
                state.work14 = 1;
                state.work15 = kRowsPerTableKept;
                next = type == kResIo ? &CCliSession::TreeRioRows : &CCliSession::TreeRvsRows;
            }
        }
        CommitOutput();
        return MoreOutput(next);
    }
    // found stays 0 when no member was active, and the centred none line is written in place of
    // rows.
    if (!state.found) {
        TxtAppendCentered(out, section.none, kLineWidth, ' ');
        out.AppendNewline();
    }
    return ShowTree(nullptr);
}

// The lower ports of a resource become the child list; none on a failure.
void CCliSession::TreeLoadChildren(uint16_t type, uint16_t number)
{
    // count goes in as the room in state.values and comes back as the entries found; a failure
    // leaves an empty list, and more than 301 entries are cut to 301.
    uint32_t count = kChildRoom;
    if (ResGetLowerPorts(type, number, state.values, &count) != 0)
        count = 0;
    // work16 is the next entry, work17 the end of the list and work18 the parent type.
    state.work16 = 0;
    state.work17 = std::min(count, kChildRoom);
    state.work18 = type;
}

// The next sub-tree of the child list at the saved indentation; false when
// the list has nothing more to write.
bool CCliSession::TreeChildPass()
{
    while (state.work16 < state.work17) {
        const uint16_t port = state.values[state.work16++];
        uint16_t type = kResNone;
        uint16_t number = 0;
        // Empty entries, ports without a resource and inactive resources are all skipped within
        // the same pass.
        if (port == kNoPort || PortGetResource(port, &type, &number) != 0 || !ResIsActive(type, number))
            continue;
        // TreeSubtree moves work19 while drawing; restoring it makes every sibling start at the
        // same indentation.
        const uint32_t saved = state.work19;
        TreeSubtree(static_cast<uint16_t>(state.work18), type, number);
        state.work19 = saved;
        return true;
    }
    return false;
}

void CCliSession::TreeLine(uint16_t type, uint16_t number, uint32_t column)
{
    char name[kResNameSize] = {};
    ResNameToBuffer(type, number, name, sizeof(name));
    // The name is padded to 15 columns, and the description, if any, starts after it.
    out.AppendTextWidth(name, -static_cast<int32_t>(kNameWidth));
    TreeDescription(type, number, column + kNameWidth);
    out.AppendNewline();
    // Children of this line start 2 columns further in; for example, a margin line leaves work19
    // at 2.
    state.work19 += 2;
}

void CCliSession::TreeDescription(uint16_t type, uint16_t number, uint32_t column)
{
    // Only EXT shows descriptions, and only when column + 2 is below 77.
    if (state.selectKind != kKindExt || column + 2 >= kDescrEnd)
        return;
    char text[512] = {};
    if (ResGetDescription(type, number, text, sizeof(text)) != 0 || text[0] == '\0')
        return;
    text[sizeof(text) - 1] = '\0';
    // For example, at column 15 room is 62, and a 70-character text keeps 60 characters plus two
    // dots, so ". " and the text end at column 79.
    const size_t room = kDescrEnd - column;
    if (strlen(text) > room) {
        text[room - 2] = '.';
        text[room - 1] = '.';
        text[room] = '\0';
    }
    out.AppendText(". ").AppendText(text);
}

// The parent's type is not needed to draw the line.
bool CCliSession::TreeSubtree(uint16_t, uint16_t type, uint16_t number)
{
    // Stops when less than 79 characters of room remain in the output and writes an error line; a
    // false result makes every caller up the recursion stop drawing siblings.
    if (outCapacity <= out.GetLength() + kLineWidth) {
        out.AppendNewline().AppendText("ERROR: reached maximal sub-tree dimension.").AppendNewline().AppendNewline();
        return false;
    }
    const uint32_t k = state.work19;
    // For example, k = 2 draws "  \---" with the name at column 6; work19 is set back to 6 after
    // TreeLine, so this node's children connect under its name.
    out.AppendSpaces(k).AppendText(kConnector);
    state.work19 = k + 4;
    TreeLine(type, number, k + 4);
    state.work19 = k + 4;
    uint16_t ports[kChildRoom];
    uint32_t count = kChildRoom;
    if (ResGetLowerPorts(type, number, ports, &count) != 0)
        return false;
    // Each level has its own ports array, so the recursion leaves the caller's list and
    // state.values untouched.
    count = std::min(count, kChildRoom);
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t ownerType = kResNone;
        uint16_t ownerNumber = 0;
        if (ports[i] == kNoPort || PortGetResource(ports[i], &ownerType, &ownerNumber) != 0 ||
            !ResIsActive(ownerType, ownerNumber))
            continue;
        const uint32_t saved = state.work19;
        const bool whole = TreeSubtree(type, ownerType, ownerNumber);
        state.work19 = saved;
        if (!whole)
            return false;
    }
    return true;
}

CliResult CCliSession::TreeRioRows(const CliNode*) { return TreeTableKeptRows(kResRio); }
CliResult CCliSession::TreeRvsRows(const CliNode*) { return TreeTableKeptRows(kResRvs); }

// The active Rio or Rvs rows under their Io or Vs, one a pass; then the
// System section goes on with the parent's own child list.
CliResult CCliSession::TreeTableKeptRows(uint16_t type)
{
    out.Clear();
    if (ResTypeActive(type, 0)) {
        // work14 runs from 1 to 16; each active row takes one pass, with the connector at column 2
        // and the name at column 6.
        for (; state.work14 <= state.work15; ++state.work14) {
            const uint16_t number = static_cast<uint16_t>(state.work14);
            if (!ResIsActive(type, number))
                continue;
            ++state.work14;
            out.AppendSpaces(2).AppendText(kConnector);
            TreeLine(type, number, 6);
            CommitOutput();
            return MoreOutput(type == kResRio ? &CCliSession::TreeRioRows : &CCliSession::TreeRvsRows);
        }
    }
    // work19 of 2 puts the parent's child list at the first level; TreeSystem draws that list next
    // and then resumes the slot scan.
    state.work19 = 2;
    return TreeSystem(nullptr);
}

// Every active Ip under the Iprtr, each followed by its sub-trees.
CliResult CCliSession::TreeIpList(const CliNode*)
{
    out.Clear();
    // The children of the last Ip are drawn before the next Ip.
    if (TreeChildPass()) {
        CommitOutput();
        return MoreOutput(&CCliSession::TreeIpList);
    }
    for (; state.work14 <= kMaxIpNumber; ++state.work14) {
        const uint16_t number = static_cast<uint16_t>(state.work14);
        if (!ResIsActive(kResIp, number))
            continue;
        ++state.work14;
        out.AppendSpaces(2).AppendText(kConnector);
        // work19 of 4 becomes 6 after TreeLine, so the Ip's children connect under its name at
        // column 6.
        state.work19 = 4;
        TreeLine(kResIp, number, 6);
        TreeLoadChildren(kResIp, number);
        CommitOutput();
        return MoreOutput(&CCliSession::TreeIpList);
    }
    // Empties the child list before TreeIp resumes the slot scan after Iprtr.
    state.work17 = 0;
    return TreeIp(nullptr);
}

// The CTI port groups of the active devices with numbered CTI ports.
CliResult CCliSession::TreeCtiPorts(const CliNode*)
{
    out.Clear();
    // work14 runs over hardware slots 0 to kHwSlotCount - 1, with one device line per pass.
    for (; state.work14 < state.work15; ++state.work14) {
        const uint32_t slot = state.work14;
        uint32_t type = 0;
        if (!HwIsActive(slot) || HwGetTypeChecked(slot, &type) != 0 || !HasNumberedCtiPorts(type))
            continue;
        ++state.work14;
        char ports[64] = {};
        HwFormatCtiPorts(slot, type, ports, sizeof(ports));
        ports[sizeof(ports) - 1] = '\0';
        const uint32_t number = HwGetNumber(slot);
        char name[32] = {};
        HwFormatName(type, number, name, sizeof(name));
        name[sizeof(name) - 1] = '\0';
        // The port text fills 8 columns and is never cut.
        const uint32_t length = static_cast<uint32_t>(strlen(ports));
        out.AppendSpaces(2).AppendText(kConnector).AppendText("CTIP:").AppendText(ports);
        // Pads the port text to 8 columns; longer text is kept whole and shifts the name right.
        out.AppendSpaces(length < 8 ? 8 - length : 0).AppendChar(' ');
        out.AppendChar('[').AppendText(name);
        if (type == kHwTypePotsBox)
            out.AppendText(" (POTSHUB-").AppendUInt((number + 3) / 4).AppendChar(')');
        out.AppendChar(']').AppendNewline();
        CommitOutput();
        return MoreOutput(&CCliSession::TreeCtiPorts);
    }
    // After the last slot, the links follow within the same pass.
    return TreeCtiLinks(nullptr);
}

// The CTI links with the resource each uses, and what that resource runs
// over.
CliResult CCliSession::TreeCtiLinks(const CliNode*)
{
    // work1 0 marks the first entry. It starts the rows at 1 with an empty child list, and returns
    // to TreeCti when no link row has a port.
    if (state.work1 == 0) {
        // First call: after the port groups.
        state.work1 = 1;
        state.work14 = 1;
        state.work17 = 0;
        if (!CliTreeHasCtiLinks())
            return TreeCti(nullptr);
    }
    out.Clear();
    if (TreeChildPass()) {
        CommitOutput();
        return MoreOutput(&CCliSession::TreeCtiLinks);
    }
    for (; state.work14 <= kMaxCtiLink; ++state.work14) {
        const uint32_t row = state.work14;
        uint16_t port = kNoPort;
        uint16_t type = kResNone;
        uint16_t number = 0;
        if (!CtiLinkPort(row, &port) || PortGetResource(port, &type, &number) != 0)
            continue;
        ++state.work14;
        const uint32_t lineStart = out.GetLength();
        // "  \---(CTIL:", the row in 4 columns and ") " take 2 + 4 + 6 + 4 + 2 = 18 columns before
        // the name.
        out.AppendSpaces(2).AppendText(kConnector).AppendText("(CTIL:").AppendUIntWidth(row, 4).AppendText(") ");
        char name[48] = {};
        char owner[kResNameSize] = {};
        ResNameToBuffer(type, number, owner, sizeof(owner));
        cTextStream text;
        // name is filled through a stream bound to its 48 bytes; a DUd owner also gets the row as
        // its NPVL number.
        text.Bind(name, sizeof(name));
        text.AppendText(owner);
        if (type == kResDUd)
            text.AppendText(" (NPVL:").AppendUIntWidth(row, 4).AppendChar(')');
        text.Finish();
        out.AppendTextWidth(name, -16);
        // The description column is the line length so far, 18 plus the 16-column name, so 34 for
        // short names.
        TreeDescription(type, number, out.GetLength() - lineStart);
        out.AppendNewline();
        // The children connect at column 18, under the resource name.
        state.work19 = 18;
        TreeLoadChildren(type, number);
        CommitOutput();
        return MoreOutput(&CCliSession::TreeCtiLinks);
    }
    // Empties the child list before TreeCti resumes its slot scan after CtiSys.
    state.work17 = 0;
    return TreeCti(nullptr);
}
