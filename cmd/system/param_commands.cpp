// D P, D PE, S P and S PE: the parameters of a resource, a range, a list, a
// whole type or every resource, shown and set through the resource-type
// table; and the parameter help of a type or of a resource's subtype.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/session.h"
#include "cli/tree/object_tables.h"
#include "cli/tree/res_type_table.h"
#include "cmd/system/resource_args.h"
#include "cli/resource_params.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"

namespace {

// Target modes kept in the command state.
enum : uint32_t {
    // Values of state.selectKind. They decide how the walkers step through numbers and whether
    // inactive resources are reported or passed over quietly.
    kModeSingle = 2,
    kModeAll = 3,
    kModeType = 6,
    kModeRange = 7,
};

// While state.work6 holds this value, a walker is on its first call and parses the command.
// Afterwards work6 holds the current number, or 0 for the list walkers.
constexpr uint32_t kFirstPass = 0xFFFFFFFFu;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgResourceMissing = 49;
constexpr CliMessageCode kMsgInactive = 52;
constexpr CliMessageCode kMsgNumberInactive = 53;
constexpr CliMessageCode kMsgTypeInactive = 56;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgHelpMissing = 151;

// Help codes for ShowHelpAll and ShowHelp. The plain forms are for a lone "?", and the Target
// forms are for "?" after a target; the Ext forms serve D PE.
constexpr uint32_t kHelpShow = 97;
constexpr uint32_t kHelpShowExt = 98;
constexpr uint32_t kHelpSet = 99;
constexpr uint32_t kHelpShowTarget = 102;
constexpr uint32_t kHelpShowTargetExt = 103;
constexpr uint32_t kHelpSetTarget = 104;

// Keyword column width given to ListParamTable for every parameter help listing.
constexpr uint32_t kParamKeywordWidth = 10;
// The four-character prefix that the resource parsers skip with token + 4.
constexpr const char kResPrefix[] = "RES:";

// Targets that are not resources, handled by the commands of their own
// subsystems; a null handler is a target not available in this build.
struct ParamTarget {
    const char* keyword;
    bool prefix;       // the token begins with the keyword
    CliHandler show;   // D P
    CliHandler showExt;  // D PE
    bool showExtFlag;  // D PE sets the extended-format flag
    CliHandler set;    // S P and S PE
    bool forSet;       // S P knows the target
    const CliNode* setTable = nullptr;  // what the set handler is given
};

// FindTarget returns the first match in this order, so the exact keywords come before their prefix
// forms. DEV alone lists devices, while DEV:<x> shows one device. DEV has forSet false, so S P DEV
// goes on to the resource parser. Only the NPVL rows hand a node table to their set handler.
constexpr ParamTarget kTargets[] = {
    {"USB", false, &CCliSession::ShowUsbServerParams, &CCliSession::ShowUsbServerParams, false,
     &CCliSession::SetUsbServerParams, true},
    {"NPVL", false, &CCliSession::ShowNpvLinks, &CCliSession::ShowNpvLinksExt, false, &CCliSession::Dispatch, true,
     CliTableSNpvl},
    {"NPVLE", false, &CCliSession::ShowNpvLinksExt, &CCliSession::ShowNpvLinksExt, false, &CCliSession::Dispatch,
     true, CliTableSNpvl},
    {"CTIP", false, &CCliSession::CmdShowCtip, &CCliSession::CmdShowCtipExt, true, &CCliSession::CmdSetCtip, true},
    {"CTIP:", true, &CCliSession::CmdShowCtip, &CCliSession::CmdShowCtipExt, true, &CCliSession::CmdSetCtip, true},
    {"CTIPE", false, &CCliSession::CmdShowCtipExt, &CCliSession::CmdShowCtipExt, true, &CCliSession::CmdSetCtip,
     true},
    {"CTIPE:", true, &CCliSession::CmdShowCtipExt, &CCliSession::CmdShowCtipExt, true, &CCliSession::CmdSetCtip,
     true},
    {"DEV", false, &CCliSession::CmdShowDevices, &CCliSession::CmdShowDevices, true, nullptr, false},
    {"DEV:", true, &CCliSession::CmdShowDev, &CCliSession::CmdShowDev, true, &CCliSession::CmdSetDev, true},
};

// Readers of what follows a CtiSys or Rvs target of D P (the section or the
// camera); a type without one refuses the token.
struct TargetSuffix {
    uint16_t type;
    CliResult (CCliSession::*parse)();
};

// Every row is scanned, so with two rows for one type the later row wins.
constexpr TargetSuffix kSuffixParsers[] = {
    {kResCtiSys, &CCliSession::ParseCtiSysSection},
    {kResRvs, &CCliSession::ParseRvsCamera},
};

// Compares without case and stops false as soon as text ends before prefix. An empty prefix always
// matches. Example: "res:ip:5" starts with "RES:".
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix) {
        if (*text == '\0' || TxtToUpper(*text) != TxtToUpper(*prefix))
            return false;
    }
    return true;
}

bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

// A null result means the token is treated as a resource, range, type or list.
const ParamTarget* FindTarget(const char* token)
{
    for (const ParamTarget& t : kTargets) {
        if (t.prefix ? StartsWithNoCase(token, t.keyword) : TxtEqualNoCase(token, t.keyword))
            return &t;
    }
    return nullptr;
}

void CopyText(char* destination, size_t size, const char* text)
{
    // size must be at least 1, and at most size - 1 characters are kept.
    const size_t n = strnlen(text, size - 1);
    std::memcpy(destination, text, n);
    destination[n] = '\0';
}

// The element of a comma list at pos, copied; pos moves past it.
bool NextElement(const char* list, uint32_t* pos, char* element, size_t size)
{
    // Returns false only once pos reaches the end. An empty element between two commas still
    // returns true with an empty string. Example: in "IP:1,IP:2", pos 0 yields "IP:1" with pos 5,
    // then "IP:2" with pos 9, then false.
    const size_t length = std::strlen(list);
    if (*pos >= length)
        return false;
    const char* start = list + *pos;
    const char* comma = std::strchr(start, ',');
    const size_t n = comma ? static_cast<size_t>(comma - start) : std::strlen(start);
    // Copying n + 1 bytes through CopyText keeps exactly the n characters before the comma. An
    // element longer than size - 1 is cut.
    CopyText(element, n + 1 < size ? n + 1 : size, start);
    *pos += static_cast<uint32_t>(n + (comma ? 1 : 0));
    return true;
}

enum class ListStep { End, Inactive, Found };

// The next resource of a comma list from position: elements that name no
// resource are passed over; an inactive one gets its line and is passed over
// too. For a found one, next is the position after it.
ListStep NextListResource(const char* list, uint32_t& position, uint32_t* next, uint16_t* type, uint16_t* number,
                          cTextStream& out)
{
    // position advances past skipped and inactive elements but not past a found one, so the caller
    // can show or set it over several calls and advance it with next when done.
    char element[CLI_TOKEN_SIZE] = {};
    for (;;) {
        uint32_t pos = position;
        if (!NextElement(list, &pos, element, sizeof element))
            return ListStep::End;
        int32_t value = 0;
        // Names that fail to parse, and type-only names whose number is 0 or less, are skipped
        // without a line.
        if (ResParseName(element, type, &value, false) != CFG_SUCCESS || value <= 0) {
            position = pos;
            continue;
        }
        *number = static_cast<uint16_t>(value);
        if (!ResIsActive(*type, *number)) {
            position = pos;
            char name[kResNameSize] = {};
            out.AppendText("\r\nRES:")
                .AppendText(ResNameToBuffer(*type, *number, name, sizeof name))
                .AppendText(" NOT PRESENT OR INACTIVE")
                .AppendNewline();
            // Returning here lets the caller emit the line and page before looking further.
            return ListStep::Inactive;
        }
        *next = pos;
        return ListStep::Found;
    }
}

}  // namespace

// ------------------------------------------------------------ dispatching

bool CCliSession::ShowParamsByType(uint32_t step, uint8_t lowerLayers, uint32_t type, uint32_t number)
{
    // Step 0 writes the resource heading before the type's own display. Rio and Rvs use a table
    // heading, and the others use their stored record, where a failed read ends this resource with
    // false.
    if (step == 0) {
        if (type == kResRio || type == kResRvs) {
            out.AppendNewline();
            ShowTableResourceHeader(type, number);
        } else {
            CResourceImage record{};
            // Values above 16 bits are refused before they are narrowed for the store.
            if (type > UINT16_MAX || number > UINT16_MAX ||
                ResGetRecord(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &record, sizeof record) !=
                    CFG_SUCCESS)
                return false;
            out.AppendNewline();
            ShowRecordHeader(record);
        }
    }
    const CliResTypeRow* row = CliResTypeFindRow(type);
    if (!row || !row->display)
        return false;
    // The display returns true to be called again with the next step for the same resource. False
    // moves the walkers on to the next resource.
    return (this->*row->display)(step, lowerLayers, type, number);
}

int CCliSession::SetParamsByType(uint32_t type, uint32_t number)
{
    const CliResTypeRow* row = CliResTypeFindRow(type);
    // A type without a set row returns 0, which the walkers count as a successful set.
    if (!row || !row->set)
        return 0;
    return (this->*row->set)(type, number);
}

CliResult CCliSession::ShowParamHelpByType(uint32_t type, uint32_t helpIndex)
{
    // Token(0) is the command word, so the CtiSys section syntax is printed only for D, not for S.
    if (type == kResCtiSys && TxtEqualNoCase(Token(0), "D")) {
        out.AppendText("\r\n\r\nD P [RES:]CTISYS [<section>]      Display parameter(s) of the CtiSys resource")
            .AppendText("\r\n\r\n<section>      Display only parameters of the specified section      <Optional>")
            .AppendText("\r\n               [ROUTER, LCS, CALLTRY, ADDRBOOK, EEC, DSP, SWAC, AUDIO,")
            .AppendText("\r\n               ISDN, POTS, VPOTS, CELL, TONES, CLOCK]");
    }
    out.AppendText("\r\n\r\n").AppendText(ResTypeName(type)).AppendText(" resource ").AppendText("parameters:");
    out.AppendText("\r\n\r\n");
    // The length is recorded right after the heading, before the parameter rows are listed.
    if (outLength)
        *outLength = out.GetLength();
    const CliResTypeRow* row = CliResTypeFindRow(type);
    if (!row || !row->params)
        return ReportMessage(kMsgHelpMissing);
    return ListParamTable(row->params, helpIndex, kParamKeywordWidth);
}

CliResult CCliSession::ShowResourceParams(uint32_t helpCode, uint32_t helpIndex, uint32_t type, uint32_t number,
                                          uint8_t subtype)
{
    const CliSubtypeRow* table = nullptr;
    uint32_t count = 0;
    // Only X25, Pv and Ip have per-subtype tables; every other type gets the whole type's help.
    switch (type) {
    case kResX25: table = CliX25SubtypeTable; count = kCliX25SubtypeCount; break;
    case kResPv: table = CliPvSubtypeTable; count = kCliPvSubtypeCount; break;
    case kResIp: table = CliIpSubtypeTable; count = kCliIpSubtypeCount; break;
    default: return ShowParamHelpByType(type, helpIndex);
    }
    // For a given resource, its stored subtype replaces the subtype argument. A missing resource
    // ends with the resource-missing message.
    if (number != 0) {
        uint32_t slot = 0;
        if (number > UINT16_MAX || !ResFindSlot(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &slot))
            return ReportMessage(kMsgResourceMissing);
        const int r = ResGetSubtype(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &subtype);
        if (r != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(r));
    } else if (subtype == 0) {
        // With neither a number nor a subtype, the generic help for helpCode is shown instead of a
        // subtype table.
        return ShowHelp(helpCode, helpIndex);
    }
    out.AppendText("\r\n\r\n");
    if (number != 0)
        ResFormatName(out, type, number);
    else
        out.AppendText(ResTypeName(type));
    out.AppendText(" (").AppendText(ResSubtypeDescription(type, subtype)).AppendText(") resource ");
    out.AppendText("parameters:").AppendText("\r\n\r\n");
    if (outLength)
        *outLength = out.GetLength();
    // Pv rows come from their own help routine rather than from the subtype tables.
    if (type == kResPv)
        return ShowPvParamHelp(subtype, helpIndex);
    const CliParamDesc* params = CliSubtypeParamTable(subtype, table, count);
    if (!params)
        return ReportMessage(kMsgHelpMissing);
    return ListParamTable(params, helpIndex, kParamKeywordWidth);
}

// ------------------------------------------------------------- D P, D PE

CliResult CCliSession::CmdShowParams(const CliNode*)
{
    // Plain D P always clears the extended flag, whatever an earlier D PE left.
    state.flag1 = 0;
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const char* token = Token(cursor);
    if (IsHelp(token))
        return ShowHelpAll(kHelpShow);
    // RES:A and the non-resource targets consume their token here. The resource path gets the
    // cursor still on the target token.
    if (TxtEqualNoCase(token, "RES:A")) {
        ++cursor;
        return ShowAllResourcesParams(nullptr);
    }
    if (const ParamTarget* t = FindTarget(token)) {
        ++cursor;
        return t->show ? (this->*t->show)(nullptr) : ReportMessage(CLI_MSG_NOT_AVAILABLE);
    }
    return ShowResourcesParams(nullptr);
}

CliResult CCliSession::CmdShowParamsExt(const CliNode*)
{
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const char* token = Token(cursor);
    if (IsHelp(token))
        return ShowHelpAll(kHelpShowExt);
    // The flag is set only after the help check, so "D PE ?" leaves it unchanged.
    state.flag1 = 1;
    if (TxtEqualNoCase(token, "RES:A")) {
        ++cursor;
        return ShowAllResourcesParams(nullptr);
    }
    if (const ParamTarget* t = FindTarget(token)) {
        // A target's own flag decides the format, so USB and NPVL run in the plain format even
        // under D PE.
        state.flag1 = t->showExtFlag ? 1 : 0;
        ++cursor;
        return t->showExt ? (this->*t->showExt)(nullptr) : ReportMessage(CLI_MSG_NOT_AVAILABLE);
    }
    return ShowResourcesParams(nullptr);
}

// The subtype filter and "?" after a range or a type; 0 to go on.
static CliResult ParseShowFilter(CCliSession& s, uint16_t type, uint32_t helpCode)
{
    // Looks only at the token after the target; no more tokens means no filter and 0. Example:
    // "<type> <subtype> ?" stores the subtype in flag3 and lists that subtype's help. A third
    // token other than "?" is refused.
    uint32_t next = s.cursor + 1;
    if (next >= s.tokenCount)
        return 0;
    const char* token = s.Token(next);
    if (IsHelp(token))
        return s.ShowResourceParams(helpCode, next, type, 0, 0);
    uint8_t subtype = 0;
    if (ResSubtypeByName(token, type, &subtype) != CFG_SUCCESS || subtype == 0)
        return s.ReportMessage(kMsgUnexpected, token);
    s.state.flag3 = subtype;
    ++next;
    if (next >= s.tokenCount)
        return 0;
    if (IsHelp(s.Token(next)))
        return s.ShowResourceParams(helpCode, next, type, 0, subtype);
    return s.ReportMessage(kMsgUnexpected, s.Token(next));
}

// No active resource of the type (and of the filter's subtype); with a
// range, none among its numbers, after what the walk has written.
static CliResult ReportNoneOfType(CCliSession& s, uint16_t type, bool inRange)
{
    // Without a filter this is the plain type-inactive message.
    if (s.state.flag3 == 0)
        return s.ReportMessage(kMsgTypeInactive, ResTypeName(type));
    // Outside a walk, the output is restarted; after a range walk, the lines already written stay
    // before the summary.
    if (!inRange) {
        s.out.Clear();
        s.out.AppendNewline();
    }
    s.out.AppendText("\r\nNO ")
        .AppendText(ResTypeName(type))
        .AppendText(" RESOURCEs OF SUBTYPE '")
        .AppendText(ResSubtypeName(type, s.state.flag3))
        .AppendText(inRange ? "' ARE PRESENT OR ACTIVE IN THE GIVEN RANGE" : "' ARE PRESENT OR ACTIVE")
        .AppendNewline();
    return s.FinishOutput(s.out);
}

CliResult CCliSession::ShowResourcesParams(const CliNode*)
{
    // All parsing runs only on the first call. Later calls resume the walk from the state alone.
    if (state.work6 == kFirstPass) {
        const uint32_t help = state.flag1 ? kHelpShowTargetExt : kHelpShowTarget;
        const char* token = Token(cursor);
        const char* value = token;
        if (StartsWithNoCase(token, kResPrefix)) {
            value = token + 4;
            // A bare "RES:" accepts only "?" after it, for the target help.
            if (*value == '\0') {
                if (cursor + 1 >= tokenCount)
                    return ReportMessage(kMsgBadParameter, kResPrefix);
                if (IsHelp(Token(cursor + 1)))
                    return ShowHelp(help, cursor + 1);
                return ReportMessage(kMsgUnexpected, Token(cursor + 1));
            }
        }
        const uint32_t next = cursor + 1;
        uint16_t type = kResNone;
        int32_t number = 0;
        // A value that is no resource name is tried as a type range first and then as a comma list
        // of resources.
        if (ResParseName(value, &type, &number, false) != CFG_SUCCESS) {
            CopyText(scratchB, sizeof scratchB, value);
            uint16_t first = 0;
            uint16_t last = 0;
            // The range from first to last is kept in work6 and work7, and an optional subtype
            // filter may follow.
            if (ResCmdParseTypeRange(scratchB, true, true, &type, &first, &last)) {
                state.selectKind = kModeRange;
                state.work8 = type;
                state.work6 = first;
                state.work7 = last;
                if (CliResult r = ParseShowFilter(*this, type, kHelpShowTarget); r != 0)
                    return r;
                if (!ResTypeActive(type, state.flag3))
                    return ReportNoneOfType(*this, type, false);
            } else {
                // scratchB is refilled from the token, because ShowResourceListParams later reads
                // its elements from this buffer.
                CopyText(scratchB, sizeof scratchB, value);
                if (!DevIsResourceList(scratchB))
                    return ReportMessage(CLI_MSG_INVALID_VALUE, value);
                // Nothing may follow a list but "?".
                if (next < tokenCount)
                    return IsHelp(Token(next)) ? ShowHelp(kHelpShowTarget, next)
                                               : ReportMessage(kMsgUnexpected, Token(next));
                return ShowResourceListParams(nullptr);
            }
        } else if (number != 0) {
            const uint16_t n = static_cast<uint16_t>(number);
            // For an inactive resource, the help can still be reached with a following "?".
            if (!ResIsActive(type, n)) {
                if (next >= tokenCount)
                    return ReportMessage(kMsgInactive);
                if (IsHelp(Token(next)))
                    return ShowResourceParams(kHelpShowTarget, next, type, n, 0);
                return ReportMessage(kMsgUnexpected, Token(next));
            }
            state.selectKind = kModeSingle;
            state.work8 = type;
            state.work6 = n;
            // A single resource is a one-number range, so the same walk below serves it.
            state.work7 = n;
            if (next < tokenCount) {
                const char* t = Token(next);
                if (IsHelp(t))
                    return ShowResourceParams(kHelpShowTarget, next, type, n, 0);
                // A lone trailing "." clears flag2, the lower-layers value passed to the display
                // of this resource only.
                if (std::strcmp(t, ".") == 0 && next + 1 == tokenCount) {
                    state.flag2 = 0;
                } else {
                    CliResult (CCliSession::*parse)() = nullptr;
                    bool known = false;
                    for (const TargetSuffix& suffix : kSuffixParsers) {
                        if (suffix.type == type) {
                            parse = suffix.parse;
                            known = true;
                        }
                    }
                    // Types without a row in kSuffixParsers refuse any further token. Otherwise
                    // the cursor moves to the token and the type's parser reads it.
                    if (!known || !parse)
                        return ReportMessage(kMsgUnexpected, t);
                    cursor = next;
                    if (CliResult r = (this->*parse)(); r != 0)
                        return r;
                }
            }
        } else {
            state.selectKind = kModeType;
            state.work8 = type;
            // The whole type spans numbers 1 to kResMaxNumber, and the walk stops at the first
            // number that is not valid.
            state.work6 = 1;
            state.work7 = kResMaxNumber;
            if (CliResult r = ParseShowFilter(*this, type, kHelpShowTarget); r != 0)
                return r;
            if (!ResTypeActive(type, state.flag3))
                return ReportNoneOfType(*this, type, false);
        }
        state.subPos = 0;
        state.found = 0;
        out.AppendNewline();
    }

    const uint16_t type = static_cast<uint16_t>(state.work8);
    const bool single = state.selectKind == kModeSingle;
    const bool byType = state.selectKind == kModeType;
    // Type walks and filtered range walks pass over inactive numbers quietly. Single and
    // unfiltered range walks report each one and wait for an answer.
    const bool silent = byType || (state.selectKind == kModeRange && state.flag3 != 0);
    char name[kResNameSize] = {};
    while (state.work6 <= state.work7) {
        const uint16_t number = static_cast<uint16_t>(state.work6);
        // A type walk ends at the first invalid number. A range or single walk reports it and
        // resumes with the next number after the answer.
        if (!ResIsValidNumber(type, number)) {
            if (byType)
                break;
            ++state.work6;
            ReportMessage(kMsgNumberInactive, ResNameToBuffer(type, number, name, sizeof name));
            return WaitAnswer(&CCliSession::ShowResourcesParams);
        }
        uint8_t subtype = 0;
        ResGetSubtype(type, number, &subtype);
        // With a filter in flag3, only resources of that subtype are shown.
        if (ResIsActive(type, number) && (state.flag3 == 0 || (subtype == state.flag3 && subtype != 0))) {
            state.found = 1;
            const uint8_t lower = single ? state.flag2 : 0;
            // Each call shows one display step of one resource and returns through MoreOutput,
            // keeping its place in subPos and work6.
            if (ShowParamsByType(state.subPos, lower, type, number)) {
                ++state.subPos;
            } else {
                state.subPos = 0;
                ++state.work6;
            }
            FinishOutput(out);
            return MoreOutput(&CCliSession::ShowResourcesParams);
        }
        ++state.work6;
        if (!silent) {
            ReportMessage(kMsgNumberInactive, ResNameToBuffer(type, number, name, sizeof name));
            return WaitAnswer(&CCliSession::ShowResourcesParams);
        }
    }
    // found is set once any resource was shown. Otherwise a filtered range gets the summary line,
    // and the rest get the generic line.
    if (state.found)
        return FinishOutput(out);
    if (state.selectKind == kModeRange && state.flag3 != 0)
        return ReportNoneOfType(*this, type, true);
    return FinishWithLine(out, "\r\nRESOURCEs NOT PRESENT OR INACTIVE");
}

CliResult CCliSession::ShowResourceListParams(const CliNode*)
{
    if (state.work6 == kFirstPass) {
        // work6 only drops the first-pass marker here. The list position lives in work5, and
        // subPos is the display step.
        state.work6 = 0;
        state.work5 = 0;
        state.subPos = 0;
        out.AppendNewline();
    }
    for (;;) {
        uint16_t type = kResNone;
        uint16_t n = 0;
        uint32_t pos = 0;
        const ListStep step = NextListResource(scratchB, state.work5, &pos, &type, &n, out);
        if (step == ListStep::End)
            return FinishOutput(out);
        if (step == ListStep::Inactive) {
            // The inactive resource's line is already in out, and work5 has moved past it.
            FinishOutput(out);
            return MoreOutput(&CCliSession::ShowResourceListParams);
        }
        // True keeps work5 on the same element for the next step. False moves work5 past it to
        // pos.
        if (ShowParamsByType(state.subPos, 0, type, n)) {
            ++state.subPos;
        } else {
            state.subPos = 0;
            state.work5 = pos;
        }
        FinishOutput(out);
        return MoreOutput(&CCliSession::ShowResourceListParams);
    }
}

CliResult CCliSession::ShowAllResourcesParams(const CliNode*)
{
    if (state.work6 == kFirstPass) {
        // Nothing may follow RES:A except "?".
        if (cursor < tokenCount) {
            if (IsHelp(Token(cursor)))
                return ShowHelp(state.flag1 ? kHelpShowTargetExt : kHelpShowTarget, cursor);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        state.selectKind = kModeAll;
        state.work8 = kResFirstType;
        state.work6 = 1;
        state.subPos = 0;
        out.AppendNewline();
    }
    // Each type is walked from number 1 until its first invalid number. The outer loop resets
    // work6 when it moves to the next type, and types without a name are skipped.
    for (; state.work8 <= kResLastType; ++state.work8, state.work6 = 1) {
        const uint16_t type = static_cast<uint16_t>(state.work8);
        if (!ResTypeHasName(type))
            continue;
        for (; ResIsValidNumber(type, static_cast<uint16_t>(state.work6)); ++state.work6) {
            const uint16_t number = static_cast<uint16_t>(state.work6);
            if (!ResIsActive(type, number))
                continue;
            // One display step per call. subPos and work6 hold the place between calls.
            if (ShowParamsByType(state.subPos, 0, type, number)) {
                ++state.subPos;
            } else {
                state.subPos = 0;
                ++state.work6;
            }
            FinishOutput(out);
            return MoreOutput(&CCliSession::ShowAllResourcesParams);
        }
    }
    return FinishOutput(out);
}

// ------------------------------------------------------------- S P, S PE

CliResult CCliSession::CmdSetParams(const CliNode*)
{
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const char* token = Token(cursor);
    if (IsHelp(token))
        return ShowHelpAll(kHelpSet);
    const ParamTarget* t = FindTarget(token);
    // Only targets marked forSet are taken here; others, such as the bare DEV keyword, fall
    // through to the resource parser.
    if (t && t->forSet) {
        ++cursor;
        return t->set ? (this->*t->set)(t->setTable) : ReportMessage(CLI_MSG_NOT_AVAILABLE);
    }
    return SetResourcesParams(nullptr);
}

CliResult CCliSession::CmdSetParamsExt(const CliNode* table)
{
    // S PE only sets the extended flag and otherwise runs exactly like S P.
    state.flag1 = 1;
    return CmdSetParams(table);
}

CliResult CCliSession::SetResourcesParams(const CliNode*)
{
    if (state.work6 == kFirstPass) {
        const char* token = Token(cursor);
        const uint32_t next = cursor + 1;
        uint32_t helpAt = 0;
        if (TxtEqualNoCase(token, "RES:A")) {
            // The help of every type: no type in the command state yet.
            if (next >= tokenCount)
                return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
            if (HasHelpToken(&helpAt))
                return ShowHelp(kHelpSetTarget, helpAt);
            state.selectKind = kModeAll;
            state.work9 = kResNone;
            // The types from kResNone up to kResLastType + 1 are walked, and nameless types are
            // skipped in the loop.
            state.work10 = kResLastType + 1;
            state.work8 = state.work9;
            state.work6 = 1;
            state.work7 = kResMaxNumber;
        } else {
            const char* value = token;
            if (StartsWithNoCase(token, kResPrefix)) {
                value = token + 4;
                if (*value == '\0') {
                    if (next >= tokenCount)
                        return ReportMessage(kMsgBadParameter, kResPrefix);
                    if (IsHelp(Token(next)))
                        return ShowHelp(kHelpSetTarget, next);
                    return ReportMessage(kMsgUnexpected, Token(next));
                }
            }
            uint16_t type = kResNone;
            int32_t number = 0;
            // Only a "?" at or after the token following the target counts as a request for help.
            const bool help = HasHelpToken(&helpAt) && helpAt >= next;
            if (ResParseName(value, &type, &number, false) != CFG_SUCCESS) {
                CopyText(workText, sizeof workText, value);
                uint16_t first = 0;
                uint16_t last = 0;
                if (ResCmdParseTypeRange(workText, true, true, &type, &first, &last)) {
                    state.work8 = type;  // the help of a type's target names that type
                    // Each target needs at least one parameter token after it.
                    if (next >= tokenCount)
                        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
                    if (help)
                        return ShowResourceParams(kHelpSetTarget, helpAt, type, 0, 0);
                    state.selectKind = kModeRange;
                    state.work8 = state.work9 = state.work10 = type;
                    state.work6 = first;
                    state.work7 = last;
                } else {
                    CopyText(workText, sizeof workText, value);
                    if (!DevIsResourceList(workText))
                        return ReportMessage(CLI_MSG_INVALID_VALUE, value);
                    if (next >= tokenCount)
                        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
                    if (help)
                        return ShowHelp(kHelpSetTarget, helpAt);
                    // The cursor is moved onto the parameters before the list walker saves it.
                    cursor = next;
                    return SetResourceListParams(nullptr);
                }
            } else if (number != 0) {
                state.work8 = type;
                const uint16_t n = static_cast<uint16_t>(number);
                // An inactive resource still allows its help through a "?".
                if (!ResIsActive(type, n))
                    return help ? ShowResourceParams(kHelpSetTarget, helpAt, type, n, 0) : ReportMessage(kMsgInactive);
                if (next >= tokenCount)
                    return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
                if (help) {
                    // A camera name or a CtiSys section in front of the help limits
                    // it to the rows of that camera or section.
                    if (type == kResRvs || type == kResCtiSys) {
                        // The peek reads the camera or section at next for the help. The cursor is
                        // put back afterwards, so later parsing starts from the target again.
                        const uint32_t saved = cursor;
                        cursor = next;
                        if (type == kResRvs)
                            PeekRvsCamera();
                        else
                            PeekCtiSysSection();
                        cursor = saved;
                    }
                    return ShowResourceParams(kHelpSetTarget, helpAt, type, n, 0);
                }
                state.selectKind = kModeSingle;
                state.work8 = state.work9 = state.work10 = type;
                state.work6 = state.work7 = n;
            } else {
                state.work8 = type;
                // The type must have an active resource of any subtype before its parameters can
                // be set.
                if (!ResTypeActive(type, 0))
                    return help ? ShowResourceParams(kHelpSetTarget, helpAt, type, 0, 0)
                                : ReportMessage(kMsgTypeInactive, ResTypeName(type));
                if (next >= tokenCount)
                    return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
                if (help)
                    return ShowResourceParams(kHelpSetTarget, helpAt, type, 0, 0);
                state.selectKind = kModeType;
                state.work8 = state.work9 = state.work10 = type;
                state.work6 = 1;
                state.work7 = kResMaxNumber;
            }
        }
        // work11 saves where the parameter tokens begin. Each resource's set handler reparses them
        // from there.
        cursor = next;
        state.work11 = static_cast<uint16_t>(cursor);
        // work2 counts the successful sets that decide the final COMMAND EXECUTED. Here found
        // marks a resource that is waiting for an answer.
        state.work2 = 0;
        state.found = 0;
        out.AppendNewline();
    }

    // All-type and whole-type walks skip inactive numbers quietly. Range and single walks report
    // each one and wait.
    const bool quiet = state.selectKind == kModeAll || state.selectKind == kModeType;
    char name[kResNameSize] = {};
    for (; state.work8 <= state.work10; ++state.work8, state.work6 = 1) {
        const uint16_t type = static_cast<uint16_t>(state.work8);
        if (state.selectKind == kModeAll && !ResTypeHasName(type))
            continue;
        for (; state.work6 <= state.work7; ++state.work6) {
            const uint16_t number = static_cast<uint16_t>(state.work6);
            // An invalid number ends the current type, and the outer loop goes on with the next
            // type.
            if (!ResIsValidNumber(type, number))
                break;
            if (!ResIsActive(type, number)) {
                if (quiet)
                    continue;
                ++state.work6;
                ReportMessage(kMsgNumberInactive, ResNameToBuffer(type, number, name, sizeof name));
                return WaitAnswer(&CCliSession::SetResourcesParams);
            }
            // The cursor is rewound to the parameters unless the last call left a resource waiting
            // for an answer, in which case its handler continues where the cursor stands.
            if (!state.found)
                cursor = state.work11;
            state.found = 0;
            if (outLength)
                *outLength = out.GetLength();
            const int r = SetParamsByType(type, number);
            if (r == 0) {
                ++state.work2;
                continue;
            }
            // While an answer is pending, the handler's own result is passed back and work6 stays
            // on this resource.
            if (request == CLI_REQ_ANSWER_PENDING) {
                request = CLI_REQ_NONE;
                return r;
            }
            // found = 1 makes the next call keep the cursor and retry this same resource after the
            // answer.
            if (r == CLI_RESULT_WAIT_ANSWER) {
                state.found = 1;
                return WaitAnswer(&CCliSession::SetResourcesParams);
            }
            // On any other failure, the walk resumes with the next number after the answer.
            ++state.work6;
            return WaitAnswer(&CCliSession::SetResourcesParams);
        }
    }
    // The confirmation appears only when at least one resource was set.
    if (state.work2 > 0)
        out.AppendText("\r\nCOMMAND EXECUTED\r\n");
    return FinishOutput(out);
}

CliResult CCliSession::SetResourceListParams(const CliNode*)
{
    if (state.work6 == kFirstPass) {
        state.work6 = 0;
        // The list walker keeps its own copy of the parameter start and its position in workText
        // in work5.
        state.work11 = static_cast<uint16_t>(cursor);
        state.work2 = 0;
        state.work5 = 0;
        state.found = 0;
        out.AppendNewline();
    }
    for (;;) {
        uint16_t type = kResNone;
        uint16_t n = 0;
        uint32_t pos = 0;
        const ListStep step = NextListResource(workText, state.work5, &pos, &type, &n, out);
        if (step == ListStep::End)
            break;
        // NextListResource has already written the inactive line and moved work5 past it.
        if (step == ListStep::Inactive) {
            FinishOutput(out);
            return WaitAnswer(&CCliSession::SetResourceListParams);
        }
        if (!state.found)
            cursor = state.work11;
        state.found = 0;
        if (outLength)
            *outLength = out.GetLength();
        const int r = SetParamsByType(type, n);
        if (r == 0) {
            ++state.work2;
            // The position advances only after a success or a final failure, so a resource waiting
            // for an answer is retried.
            state.work5 = pos;
            continue;
        }
        if (request == CLI_REQ_ANSWER_PENDING) {
            request = CLI_REQ_NONE;
            return r;
        }
        if (r == CLI_RESULT_WAIT_ANSWER) {
            state.found = 1;
            return WaitAnswer(&CCliSession::SetResourceListParams);
        }
        // A failed resource is passed over once the answer arrives.
        state.work5 = pos;
        return WaitAnswer(&CCliSession::SetResourceListParams);
    }
    // As for the other targets, COMMAND EXECUTED needs at least one successful set.
    if (state.work2 > 0)
        out.AppendText("\r\nCOMMAND EXECUTED\r\n");
    return FinishOutput(out);
}
