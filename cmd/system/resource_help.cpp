// The help pages of A RES: and C RES:; the page of A RES: lists the types a
// user can add, by class, one type a pass.
#include <cstdint>
#include <iterator>

#include "cli/help_catalogue.h"
#include "cli/session.h"
#include "confdb/resources/resource_types.h"

namespace {

using Op = CliHelpOp;

constexpr CliHelpElement kAddResourceLines[] = {
    {.op = Op::Columns, .width = 31, .text = "A RES:val [SUBTYPE:val]", .text2 = "Add the specified ZVK resource(s)"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 55, .text = "RES:", .text2 = "One ore more resource values in the format 'type-n'", .text3 = "  <Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "separated by ':' (colon) or a range of resources"},
    {.op = Op::Indented, .width = 11, .text = "in the format 'type-n:m'."},
    {.op = Op::Indented, .width = 11, .text = "See below for available resource's types."},
    {.op = Op::Indented, .width = 11, .text = "Resource's identifier range is [1..999]."},
    {.op = Op::Columns, .width = 11, .text = "SUBTYPE:", .text2 = "Resource's subtype. The specified subtype value is used"},
    {.op = Op::Indented, .width = 11, .text = "for all the listed resources."},
    {.op = Op::Indented, .width = 11, .text = "Mandatory for X25, Pv and Ip resource types only."},
    {.op = Op::Indented, .width = 11, .text = "See also HELP SUBTYPE."},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "Available resource's types:"},
    {.op = Op::End},
};

constexpr CliHelpElement kClearResourceLines[] = {
    {.op = Op::Columns, .width = 31, .text = "C RES:val", .text2 = "Clear the specified ZVK resource(s)"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 55, .text = "RES:", .text2 = "One ore more resource values in the format 'type-n'", .text3 = "  <Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "separated by ':' (colon) or a range of resources"},
    {.op = Op::Indented, .width = 11, .text = "in the format 'type-n:m'."},
    {.op = Op::Indented, .width = 11, .text = "Resource's type must homogeneous."},
    {.op = Op::Indented, .width = 11, .text = "Resource's identifier range is [1..999]."},
    {.op = Op::End},
};

// The types A RES: can add, in the order its help lists them.
constexpr uint16_t ResCmdAddableTypes[] = {
    737, 741, 742, 743, 736, 738, 739, 740, 751, 747, 744, 752, 753, 545, 546, 547, 548, 549, 550,
    551, 552, 553, 555, 577, 580, 581, 583, 584, 585, 721, 641, 642, 643, 644, 645, 646, 647, 648,
    649, 650, 651, 660, 652, 653, 654, 655, 656, 657, 658, 661, 663, 664, 665, 707, 666, 667, 705,
    706, 612, 610, 616, 617, 618, 619, 620, 621, 622, 623, 624, 689, 691, 723,
};
// Pins the list length, because kGroupSpan and kListEnd are derived from it and the pass counter
// layout changes with it.
static_assert(std::size(ResCmdAddableTypes) == 72);

constexpr uint16_t kResVEth = 723;

// Only kResVEth is placed in the Physical group.
bool IsPhysicalGroupType(uint32_t type) { return type == kResVEth; }

// The groups of the list, each with its heading and the test of its types.
struct AddableGroup {
    const char* heading;
    bool (*member)(uint32_t type);
};

// The group order sets the order of the help list; each group walks the whole type list and keeps
// the types its test accepts.
constexpr AddableGroup kAddableGroups[] = {
    {"- System resources:", ResIsSystemRangeType},
    {"- Management resources:", ResIsManagementType},
    {"- Connection Oriented Router resources:", ResIsCoRouterType},
    {"- IP resources:", ResIsIpType},
    {"- PPP over Ethernet resources:", ResIsPppoeType},
    {"- CTI resources:", ResIsCtiType},
    {"- Pv resources:", ResIsPvType},
    {"- Physical resources:", IsPhysicalGroupType},
};

// Positions of the line counter after the first pass: a group's heading,
// then one position for each entry of the type list.
constexpr uint32_t kGroupSpan = std::size(ResCmdAddableTypes) + 1;
// With 8 groups of 73 positions each, listPos runs from 1 to 584 and stops at 585.
constexpr uint32_t kListEnd = 1 + std::size(kAddableGroups) * kGroupSpan;

}  // namespace

// Pass 0 writes the fixed lines. Later passes map listPos to a group, (listPos - 1) / 73, and a
// position, (listPos - 1) % 73; position 0 writes the group heading and position p tests type p -
// 1. For example, listPos 74 gives the Management heading and 75 its test of the first listed
// type.
CliResult CCliSession::ShowAddResourceHelp(const CliNode*)
{
    if (state.listPos == 0) {
        AppendHelpLines(kAddResourceLines);
        state.listPos = 1;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowAddResourceHelp);
    }
    out.Clear();
    for (; state.listPos < kListEnd; ++state.listPos) {
        const AddableGroup& group = kAddableGroups[(state.listPos - 1) / kGroupSpan];
        const uint32_t position = (state.listPos - 1) % kGroupSpan;
        if (position == 0) {
            // Stepped before returning, because the return skips the loop increment.
            ++state.listPos;
            out.AppendText(group.heading).AppendNewline();
            CommitOutput();
            return MoreOutput(&CCliSession::ShowAddResourceHelp);
        }
        const uint16_t type = ResCmdAddableTypes[position - 1];
        // Types outside the group take no pass of their own; the loop goes straight on to the next
        // position.
        if (!group.member(type))
            continue;
        ++state.listPos;
        out.AppendSpaces(2).AppendTextWidth(ResTypeName(type), -9).AppendText(ResTypeDescription(type));
        out.AppendNewline();
        CommitOutput();
        return MoreOutput(&CCliSession::ShowAddResourceHelp);
    }
    return FinishOutput(out);
}

CliResult CCliSession::ShowClearResourceHelp(const CliNode*)
{
    // The clear page is short and is written in a single pass.
    AppendHelpLines(kClearResourceLines);
    return FinishOutput(out);
}
