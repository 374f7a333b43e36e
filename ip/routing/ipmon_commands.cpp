// The IP address monitor commands: S P and D P on IpMon, and A, C, S and D
// IPMON over the monitored addresses.
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/route_services.h"

namespace {

constexpr uint16_t kIpMonType = 666;
constexpr uint16_t kIpMonBlock = 238;
// The field ids of kIpMonTable rows that SetIpMonRowFields writes.
constexpr uint16_t kFieldAlarm = 3;
constexpr uint16_t kFieldDescr = 4;
// The number of spaces before each parameter line of D P.
constexpr uint32_t kIndent = 7;
// In wider ranges C and S walk only the used rows, and A stops at its first
// refused address.
constexpr uint64_t kPerAddressRange = 65536;

constexpr uint32_t kHelpAdd = 437;
constexpr uint32_t kHelpClear = 438;
constexpr uint32_t kHelpSet = 439;
constexpr uint32_t kHelpShow = 440;

// This order indexes the kHelp and kNext arrays of the range functions.
enum : uint32_t { kIpMonAdd, kIpMonClear, kIpMonSet };

constexpr CliMessageCode kMsgFull = 233;
constexpr CliMessageCode kMsgEmpty = 234;
constexpr CliMessageCode kMsgNotPresent = 236;

using K = CliResSetKind;

// Adapts IpMonAlarmParse to the custom setter signature used for ALARM:.
int SetAlarm(uint16_t port, uint16_t paramId, const char* value) {
    return CliSetResParamByteParser(port, paramId, value, IpMonAlarmParse);
}

// Parameter ids 6 to 11 match the IpMon block rows of CliIpMonParamTable. The kind chooses how
// each value is parsed, and ALARM: goes through SetAlarm.
constexpr CliResParamSetter kSetters[] = {
    {6, K::Log}, {7, K::NoYes}, {8, K::Custom, 0, 0, 0, SetAlarm}, {9, K::U16}, {10, K::U8}, {11, K::U8},
};

// The template row of A and S lives in the session's third scratch area.
static_assert(sizeof(cIpMonAddress) <= 512);

// The padded form keeps the address column the same width on every line.
void AppendPadded(cTextStream& out, uint32_t address) {
    char text[16] = {};
    FmtIPv4Padded(address, text);
    out.AppendText(text);
}

void IpMonAppendRow(cTextStream& out, const cIpMonAddress& r) {
    AppendPadded(out, r.ip);
    char descr[sizeof r.descr + 1] = {};
    std::memcpy(descr, r.descr, strnlen(r.descr, sizeof r.descr));
    // Each line holds the padded address, two spaces, the alarm name in seven columns and then the
    // description, which is copied as in AppendEntry because it may lack a terminator.
    out.AppendSpaces(2).AppendTextWidth(IpMonRowAlarmName(r.alarm), -7).AppendText(descr).AppendNewline();
}

// The first used address at or above an address and not above the last.
bool NextUsedAddress(uint32_t from, uint32_t last, uint32_t* address) {
    // Positions are scanned in table order, and rows not in use or unreadable are skipped. The
    // result is the first in-range row by position.
    const uint32_t count = IpMonCount();
    for (uint32_t position = 0; position < count; ++position) {
        cIpMonAddress r{};
        if (TabGetRecord(kIpMonTable, position, &r, sizeof r) != CFG_SUCCESS || r.used != 1)
            continue;
        if (r.ip >= from && r.ip <= last) {
            *address = r.ip;
            return true;
        }
    }
    return false;
}

}  // namespace

// DESCR: belongs to the IpMon resource type, and the other parameters belong to its block.
constexpr CliParamDesc CliIpMonParamTable[] = {
    {"DESCR:", kResDescrHelp, kIpMonType, 6, 0},
    {"LOG:", kResLogHelp, kIpMonBlock, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kIpMonBlock, 7, 0},
    {"ALARM:", "Alarm on IP address state change [NO, TRAP]", kIpMonBlock, 8, 0},
    {"POLL-INTERVAL:", "Poll interval [60..600 s]", kIpMonBlock, 9, 0},
    {"RETRY-COUNTER:", "Maximal retries on missing answer [0..30]", kIpMonBlock, 10, 0},
    {"RETRY-INTERVAL:", "Retry interval [2..10 s]", kIpMonBlock, 11, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ------------------------------------------------------------ S P, D P

int CCliSession::SetIpMonParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliIpMonParamTable, kSetters, std::size(kSetters));
}

bool CCliSession::ShowIpMonParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordIPMON r{};
    // A type or number above 16 bits is refused before the narrowing casts. Any lookup failure
    // returns false with nothing appended.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    // Prints two lines of three parameters each, and a nonzero p7 shows as YES.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -17)
        .AppendText("ACT:").AppendTextWidth(r.p7 ? "YES" : "NO", -15)
        .AppendText("ALARM:").AppendText(IpMonAlarmName(r.p8))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("POLL-INTERVAL:").AppendUIntWidth(r.p9, -7)
        .AppendText("RETRY-COUNTER:").AppendUIntWidth(r.p10, -5)
        .AppendText("RETRY-INTERVAL:").AppendUInt(r.p11)
        .AppendNewline();
    return false;
}

// ------------------------------------------------------------ A, C, S IPMON

CliResult CCliSession::ParseIpMonFields()
{
    // The blank lines are committed first, so a parse error appears below them.
    out.Clear();
    out.AppendText("\r\n\r\n");
    CommitOutput();
    cIpMonAddress row{};
    // The template starts from IpMonClearRow's values, and the words override them.
    IpMonClearRow(row);
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* word = Token(i);
        int code = CFG_SUCCESS;
        if (CliTokenHasKeyword(word, "ALARM:")) {
            code = IpMonRowAlarmParse(word + 6, &row.alarm);
        } else if (CliTokenHasKeyword(word, "DESCR:")) {
            // The value is unquoted into scratchB. Length is checked before content, so a value
            // that is both too long and invalid is reported as a length error.
            TxtUnquote(word + 6, scratchB, sizeof scratchB);
            if (std::strlen(scratchB) > kIpMonDescrMax)
                code = CFG_INVALID_LENGTH;
            else if (!IpMonDescrIsValid(scratchB))
                code = CFG_OUT_OF_RANGE;
            else
                std::memcpy(row.descr, scratchB, std::strlen(scratchB) + 1);
        } else {
            code = CFG_INVALID_PARAM_ID;
        }
        if (code != CFG_SUCCESS)
            return AppendResultText(static_cast<uint32_t>(code), word);
    }
    // scratchC keeps the template row for the later passes, and IpMonRangeStep copies it back for
    // each address.
    std::memcpy(scratchC, &row, sizeof row);
    return 0;
}

int CCliSession::SetIpMonRowFields(uint32_t position, const char** failedWord)
{
    // The table position is narrowed to the 16-bit row id.
    const uint16_t row = static_cast<uint16_t>(position);
    // Starts at work10, the first word after the address, so the same words are re-read for each
    // address of the range.
    for (uint32_t i = state.work10; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* word = Token(i);
        int code = CFG_INVALID_PARAM_ID;
        if (CliTokenHasKeyword(word, "ALARM:"))
            code = CliSetFieldByteByParser(kIpMonTable, row, kFieldAlarm, word + 6, IpMonRowAlarmParse);
        else if (CliTokenHasKeyword(word, "DESCR:"))
            code = CliSetFieldText(kIpMonTable, row, kFieldDescr, word + 6, kIpMonDescrMax);
        // failedWord lets the caller name the word that was refused.
        if (code != CFG_SUCCESS) {
            *failedWord = word;
            return code;
        }
    }
    return CFG_SUCCESS;
}

namespace {

// The range of a command: from work9 (the next address) to addrHigh; flag1
// once the last address is done, so that the range never wraps.
void StartRange(CliCommandState& s) {
    // work9 holds the next address, and work8 counts the addresses done. flag2 is set for a wide
    // range.
    s.work9 = s.addrLow;
    s.flag1 = 0;
    s.work8 = 0;
    s.flag2 = static_cast<uint64_t>(s.addrHigh) - s.addrLow >= kPerAddressRange ? 1 : 0;
}

// The next address of the range; false after the last.
bool NextAddress(CliCommandState& s, bool usedOnly, uint32_t* address) {
    if (s.flag1)
        return false;
    uint32_t next = s.work9;
    // In used-only mode the walk jumps straight to the next used address in range. When there is
    // none, the range ends.
    if (usedOnly && !NextUsedAddress(s.work9, s.addrHigh, &next)) {
        s.flag1 = 1;
        return false;
    }
    *address = next;
    // The walk stops at addrHigh instead of storing next+1, which would wrap to 0 when addrHigh is
    // 255.255.255.255.
    if (next >= s.addrHigh)
        s.flag1 = 1;
    else
        s.work9 = next + 1;
    return true;
}

void AppendAddressLine(cTextStream& out, uint32_t address, const char* text) {
    out.AppendNewline().AppendText("IP:");
    AppendPadded(out, address);
    out.AppendText(text).AppendNewline();
}

}  // namespace


// The first pass of A, C or S IPMON: the address argument, the table and
// the further words, then the walk over the range.
CliResult CCliSession::IpMonRangeStart(uint32_t action)
{
    static constexpr uint32_t kHelp[] = {kHelpAdd, kHelpClear, kHelpSet};
    // Steps back one word before ParseIpv4Arg reads the address argument.
    if (cursor > 0)
        --cursor;
    const CliResult r = ParseIpv4Arg("IP:", kHelp[action], nullptr, nullptr, action != kIpMonClear);
    if (r != 0)
        return r;
    if (!TabExists(kIpMonTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // A is refused at the start when the table is full, and C and S when it is empty.
    if (action == kIpMonAdd && IpMonCount() >= kIpMonRows)
        return ReportMessage(kMsgFull);
    if (action != kIpMonAdd && IpMonCount() == 0)
        return ReportMessage(kMsgEmpty);
    if (action == kIpMonSet && cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Saves the position of the first word after the address for SetIpMonRowFields.
    state.work10 = cursor;
    // C takes no further words. A and S check their words here, so a bad word is reported before
    // any row changes.
    if (action != kIpMonClear) {
        const CliResult fields = ParseIpMonFields();
        if (fields != 0)
            return fields;
    }
    StartRange(state);
    out.Clear();
    out.AppendNewline();
    state.flag3 = 1;  // the first pass keeps its line break
    return IpMonRangeStep(action);
}

CliResult CCliSession::AddIpMonAddress(const CliNode*) { return IpMonRangeStart(kIpMonAdd); }
CliResult CCliSession::ClearIpMonAddress(const CliNode*) { return IpMonRangeStart(kIpMonClear); }
CliResult CCliSession::SetIpMonAddress(const CliNode*) { return IpMonRangeStart(kIpMonSet); }

// One pass over the range of A, C or S IPMON: an address that needs a line of
// its own ends the pass; the last address ends the command.
CliResult CCliSession::IpMonRangeStep(uint32_t action)
{
    // The continuation handler for each action, in the order of the action enum.
    static constexpr Handler kNext[] = {&CCliSession::AddIpMonAddressNext, &CCliSession::ClearIpMonAddressNext,
                                        &CCliSession::SetIpMonAddressNext};
    const Handler next = kNext[action];
    const bool adding = action == kIpMonAdd;
    // Later passes start with empty output.
    if (!state.flag3)
        out.Clear();
    state.flag3 = 0;
    uint32_t address = 0;
    // C and S skip straight to used addresses only in a wide range. A always steps address by
    // address, because it needs addresses that are not yet in the table.
    while (NextAddress(state, !adding && state.flag2 != 0, &address)) {
        const uint32_t count = IpMonCount();
        // The table can fill or empty partway through a range. The message says ABORTED when some
        // addresses were already done, and NOT EXECUTED otherwise.
        if ((adding && count >= kIpMonRows) || (action == kIpMonClear && count == 0)) {
            AppendAddressLine(out, address, adding ? ", IP ADDRESSES TABLE IS FULL" : ", IP ADDRESSES TABLE IS EMPTY");
            out.AppendNewline().AppendText("COMMAND ").AppendText(state.work8 ? "ABORTED" : "NOT EXECUTED");
            out.AppendNewline();
            return FinishOutput(out);
        }
        uint32_t position = 0;
        // The lookup is true when the address is present, so an existing address refuses A and a
        // missing one refuses C and S. Each refusal ends the pass with its own line.
        if (IpMonFind(address, &position) == adding) {
            AppendAddressLine(out, address, adding ? " ALREADY EXISTS" : " NOT PRESENT");
            CommitOutput();
            return MoreOutput(next);
        }
        // S writes the words straight into the found row, and the first refused word ends the
        // whole command.
        if (action == kIpMonSet) {
            const char* word = nullptr;
            const int code = SetIpMonRowFields(position, &word);
            if (code != CFG_SUCCESS) {
                CommitOutput();
                AppendResultText(static_cast<uint32_t>(code), word);
                return Done();
            }
        } else {
            // A and C start from the template row with the current address filled in.
            cIpMonAddress row{};
            std::memcpy(&row, scratchC, sizeof row);
            row.ip = address;
            const int code = adding ? IpMonAddRow(row, nullptr) : IpMonDelete(address);
            if (code != CFG_SUCCESS) {
                char word[24] = "IP:";
                FmtIPv4(address, word + 3, sizeof word - 3, 0);
                ReportStoreResult(static_cast<uint32_t>(code), word);
                // A wide range stops at its first refused address, not after
                // millions of rounds.
                return state.flag2 ? Done() : MoreOutput(next);
            }
        }
        // Counts each address done, for the final message and the ABORTED wording.
        ++state.work8;
    }
    // If any address was done, the command reports it executed. Otherwise only the notice lines
    // are printed.
    if (state.work8 != 0) {
        ReportMessage(CLI_MSG_COMMAND_EXECUTED);
        return Done();
    }
    return FinishOutput(out);
}

CliResult CCliSession::AddIpMonAddressNext(const CliNode*) { return IpMonRangeStep(kIpMonAdd); }
CliResult CCliSession::ClearIpMonAddressNext(const CliNode*) { return IpMonRangeStep(kIpMonClear); }
CliResult CCliSession::SetIpMonAddressNext(const CliNode*) { return IpMonRangeStep(kIpMonSet); }



// ------------------------------------------------------------ D IPMON

CliResult CCliSession::ShowIpMon(const CliNode*)
{
    // With no argument, the whole address space is shown.
    state.addrLow = 0;
    state.addrHigh = 0xFFFFFFFF;
    if (cursor < tokenCount) {
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(kHelpShow, cursor);
        const CliResult r = ParseIpv4Arg("IP:", kHelpShow, nullptr, nullptr, false);
        if (r != 0)
            return r;
        // For a single missing address, the not-present message appears only when the table
        // exists. Otherwise the service check below answers.
        if (state.addrLow == state.addrHigh) {
            if (TabExists(kIpMonTable) && !IpMonFind(state.addrLow, nullptr))
                return ReportMessage(kMsgNotPresent);
        } else if (state.addrLow == 0) {
            // A range that starts at 0 is widened to the top of the address space.
            state.addrHigh = 0xFFFFFFFF;
        }
    }
    if (!TabExists(kIpMonTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kIpMonTable, out, 2);
    out.AppendText("IP:              ALARM: DESCR:").AppendNewline();
    out.AppendRepeat('-', 79).AppendNewline();
    if (IpMonCount() == 0)
        return FinishCentred(out, "*** NO IP ADDRESS DEFINED ***");
    // Starts from position 0, and work8 counts the rows shown.
    state.index = 0;
    state.work8 = 0;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowIpMonNext);
}

CliResult CCliSession::ShowIpMonNext(const CliNode*)
{
    out.Clear();
    // Rows come out in table order, not address order. The row count is read again on each step.
    for (; state.index < IpMonCount(); ++state.index) {
        cIpMonAddress r{};
        if (TabGetRecord(kIpMonTable, state.index, &r, sizeof r) != CFG_SUCCESS || r.used != 1 ||
            r.ip < state.addrLow || r.ip > state.addrHigh)
            continue;
        IpMonAppendRow(out, r);
        ++state.work8;
        // The index is advanced before returning, so the next pass starts after this row.
        ++state.index;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowIpMonNext);
    }
    // When no row matched the range, the centred not-present message is printed.
    if (state.work8 != 0)
        return FinishOutput(out);
    return FinishCentred(out, "*** IP ADDRESS NOT PRESENT ***");
}
