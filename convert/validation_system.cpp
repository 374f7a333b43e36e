// The shared helpers of the checks and the CTI system checks, run once at
// the start of a validation.
#include <cstring>

#include "common/values/party_number.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "convert/validation_checks.h"
#include "convert/validation_phases.h"
#include "cti/ports/cti_port_service.h"
#include "cti/sys/cti_sys_service.h"
#include "hardware/hw_service.h"

namespace chk {

// Resource type name and number of a port; a failed lookup gives "Unknown" and 0, so messages can
// still be printed.
Res ResOf(uint16_t port)
{
    uint16_t type = 0;
    uint16_t number = 0;
    if (PortGetResource(port, &type, &number) != CFG_SUCCESS)
        return {"Unknown", 0};
    return {ResTypeName(type), number};
}

// A nonzero work count marks a port as visited; ports outside the table are never visited.
bool Visited(uint16_t port)
{
    return port < kChkPortCount && ChkGetValidator().work[port].count != 0;
}

// Sets the count to 1 rather than incrementing it and records the claimant; ports outside the
// table are ignored.
void Claim(uint16_t port, uint16_t upper)
{
    if (port >= kChkPortCount)
        return;
    cChkPortWork& w = ChkGetValidator().work[port];
    w.count = 1;
    w.claimant = upper;
}

// Returns a reference so callers can increment it in place; every out-of-range port shares one
// dummy, which each such call resets to 0.
uint8_t& CountOf(uint16_t port)
{
    static uint8_t none = 0;
    if (port >= kChkPortCount)
        return none = 0;
    return ChkGetValidator().work[port].count;
}

namespace {

// Zero-extends 1- and 2-byte values and copies 4-byte ones in host byte order; called only after
// FitsWidth has passed.
uint32_t FromBytes(const uint8_t* bytes, uint32_t length)
{
    if (length == 1)
        return bytes[0];
    if (length == 2) {
        uint16_t v = 0;
        std::memcpy(&v, bytes, 2);
        return v;
    }
    uint32_t v = 0;
    std::memcpy(&v, bytes, 4);
    return v;
}

bool FitsWidth(uint32_t length)
{
    return length == 1 || length == 2 || length == 4;
}

}  // namespace

// Only parameters stored in 1, 2 or 4 bytes read as numbers; a failed or wider read returns false
// and leaves *value unchanged.
bool Read(uint16_t port, uint16_t id, uint32_t* value)
{
    uint8_t bytes[64] = {};
    uint32_t length = sizeof(bytes);
    if (PortGetParam(port, id, bytes, &length) != CFG_SUCCESS || !FitsWidth(length))
        return false;
    *value = FromBytes(bytes, length);
    return true;
}

// Reads the parameter first to learn its stored width, then overwrites that many leading bytes of
// the value, so the parameter keeps its width.
bool Write(uint16_t port, uint16_t id, uint32_t value)
{
    uint8_t bytes[64] = {};
    uint32_t length = sizeof(bytes);
    if (PortGetParam(port, id, bytes, &length) != CFG_SUCCESS || !FitsWidth(length))
        return false;
    std::memcpy(bytes, &value, length);
    return PortSetParam(port, id, bytes, &length) == CFG_SUCCESS;
}

// Table-row counterpart of Read, with the same width rule.
bool TabRead(uint32_t table, uint32_t row, uint16_t id, uint32_t* value)
{
    uint8_t bytes[64] = {};
    uint32_t length = sizeof(bytes);
    if (TabGetParam(table, row, id, bytes, &length) != CFG_SUCCESS || !FitsWidth(length))
        return false;
    *value = FromBytes(bytes, length);
    return true;
}

// Table-row counterpart of Write, keeping the stored width.
bool TabWrite(uint32_t table, uint32_t row, uint16_t id, uint32_t value)
{
    uint8_t bytes[64] = {};
    uint32_t length = sizeof(bytes);
    if (TabGetParam(table, row, id, bytes, &length) != CFG_SUCCESS || !FitsWidth(length))
        return false;
    std::memcpy(bytes, &value, length);
    return TabSetParam(table, row, id, bytes, &length) == CFG_SUCCESS;
}

// Ports outside the table report type 0.
uint16_t TypeOf(uint16_t port)
{
    return port < kChkPortCount ? PortGetType(port) : 0;
}

bool ActiveOfType(uint16_t port, uint16_t type)
{
    return port < kChkPortCount && PortIsActiveOfType(port, type);
}

// First active port of the type, or kChkNone when there is none.
uint16_t FirstActive(uint16_t type)
{
    uint16_t index = kChkNone;
    return PortFindActiveByType(type, &index) ? index : kChkNone;
}

// First port of the type whether active or not, or kChkNone.
uint16_t FirstOfType(uint16_t type)
{
    uint16_t index = kChkNone;
    return PortFindByType(type, &index) ? index : kChkNone;
}

// Reads a LOWPO-style parameter: a failed read is error 1, a port naming itself is error 0, and
// values at or above kChkPortCount become kChkNone; the caller only needs to return on false.
bool ReadLower(uint16_t port, uint16_t id, const char* name, uint16_t* lower, char* buffer, uint32_t* count)
{
    uint32_t value = 0;
    if (!Read(port, id, &value)) {
        ChkResError(port, buffer, count, 1, name);
        return false;
    }
    if (value == port) {
        ChkResError(port, buffer, count, 0);
        return false;
    }
    *lower = static_cast<uint16_t>(value >= kChkPortCount ? kChkNone : value);
    return true;
}

}  // namespace chk

namespace {

using namespace chk;

constexpr uint32_t kCtiPortTable = 4152, kClockTable = 4142, kLinkTable = 4150;
constexpr uint32_t kCtiPortRows = 600, kClockRows = 50, kLinkRows = 1000;
constexpr uint16_t kVpotsUdpLocPort = 236, kClockMode = 60;
constexpr uint16_t kRowNumber = 2, kRowMode = 11, kRowTe = 12, kRowNum = 17;
constexpr uint8_t kModePots = 9, kModeVpots = 12, kModeBri = 8;
// Clock-source modes read from kClockMode: ANYTE rebuilds the list from the ports, LIST only
// removes invalid entries.
constexpr uint32_t kClkAnyTe = 2, kClkList = 3;

// A CTI port row counts only when it exists and its port is active.
bool RowUsedActive(uint32_t row)
{
    return TabRowExists(kCtiPortTable, row) && CtiPortIsActive(row);
}

// An unreadable value yields 0, so a row whose mode cannot be read matches no mode tested here.
uint32_t RowValue(uint32_t row, uint16_t id)
{
    uint32_t v = 0;
    TabRead(kCtiPortTable, row, id, &v);
    return v;
}

// The number is cleared first, so a short read still leaves the digits terminated by zeros.
bool ReadNum(uint32_t row, cPartyNumberFull* num)
{
    uint32_t length = sizeof(*num);
    std::memset(num, 0, sizeof(*num));
    return TabGetParam(kCtiPortTable, row, kRowNum, num, &length) == CFG_SUCCESS;
}

bool IsPotsRow(uint32_t row)
{
    const uint32_t mode = RowValue(row, kRowMode);
    return RowUsedActive(row) && (mode == kModePots || mode == kModeVpots);
}

// NUM of the POTS and VPOTS ports: unassigned ones warned, equal ones
// reported on both rows.
void CheckNumbers(uint16_t sys, char* buffer, uint32_t* count)
{
    // No devices is error 51, but the number checks still run.
    if (CtiPortCheckDevices() == 0)
        ChkResError(sys, buffer, count, 51);
    // Ticks once per outer row; the inner comparison loop does not tick.
    cYieldCounter yield(1);
    for (uint32_t row = 0; row < kCtiPortRows; ++row) {
        yield.Tick();
        cPartyNumberFull num;
        if (!IsPotsRow(row) || !ReadNum(row, &num))
            continue;
        const uint32_t ctiPort = RowValue(row, kRowNumber);
        int type = 0;
        int number = 0;
        CtiPortGetDevice(row, &type, &number);
        // An empty NUM is warning 16 naming the port number and device; a lone '#' is left out of
        // the duplicate test.
        const size_t digits = strnlen(num.digits, sizeof(num.digits));
        if (digits == 0) {
            ChkResWarning(sys, buffer, count, 16, ctiPort, HwTypeName(type), number);
            continue;
        }
        if (digits == 1 && num.digits[0] == '#')
            continue;
        // Compares against every other POTS or VPOTS row, so an equal pair gives error 41 twice,
        // once from each row's pass, each naming the outer row.
        for (uint32_t other = 0; other < kCtiPortRows; ++other) {
            cPartyNumberFull held;
            if (other == row || !IsPotsRow(other) || !ReadNum(other, &held))
                continue;
            if (held.Compare(num, false) == 0)
                ChkResError(sys, buffer, count, 41, ctiPort, HwTypeName(type), number);
        }
    }
}

// The H100 clock-source list: rebuilt (ANYTE), cleaned of invalid sources
// (LIST), then of repeated ports. False when the phase ends on an error.
bool CheckClockList(uint16_t sys, char* buffer, uint32_t* count)
{
    uint8_t mode = 0;
    uint32_t length = sizeof(mode);
    // The effective mode is needed; without it the phase ends with error 1.
    if (CtiSysGetParamEffective(kClockMode, &mode, &length) != CFG_SUCCESS) {
        ChkResError(sys, buffer, count, 1, "Clock sources management");
        return false;
    }
    // ANYTE builds the candidate list in two passes over active rows with TE set: modes 1 to 4
    // first, then BRI, up to kClockRows - 1 = 49 port numbers.
    if (mode == kClkAnyTe) {
        uint16_t candidates[kClockRows + 1] = {};
        uint32_t taken = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (uint32_t row = 0; row < kCtiPortRows && taken < kClockRows - 1; ++row) {
                const uint32_t m = RowValue(row, kRowMode);
                const bool fits = pass == 0 ? m >= 1 && m <= 4 : m == kModeBri;
                uint16_t number = 0;
                if (!RowUsedActive(row) || !fits || RowValue(row, kRowTe) != 1 ||
                    CtiPortGetNumber(row, &number) != CFG_SUCCESS)
                    continue;
                candidates[taken++] = number;
            }
        }
        bool replaced = false;
        uint32_t next = 0;
        // Positions 1 to 49 receive the candidates in order (0 past the last one), and position 50
        // is always 0; a failed read skips the position without consuming a candidate, so the next
        // position takes it.
        for (uint32_t pos = 1; pos <= kClockRows; ++pos) {
            const uint16_t want = pos == kClockRows ? 0 : candidates[next];
            uint32_t held = 0;
            if (!TabRead(kClockTable, pos, 1, &held)) {
                ChkResError(sys, buffer, count, 21);
                continue;
            }
            if (pos != kClockRows)
                ++next;
            if (held == want)
                continue;
            if (!TabWrite(kClockTable, pos, 1, want))
                ChkResError(sys, buffer, count, 22);
            else
                replaced = true;
        }
        // One warning 12 covers all replacements.
        if (replaced)
            ChkResWarning(sys, buffer, count, 12);
    } else if (mode == kClkList) {
        // LIST keeps zeros and ports CtiPortIsClockSource accepts; any other entry is zeroed with
        // warning 8 naming its position and old value.
        for (uint32_t pos = 1; pos <= kClockRows; ++pos) {
            uint32_t held = 0;
            if (!TabRead(kClockTable, pos, 1, &held)) {
                ChkResError(sys, buffer, count, 21);
                continue;
            }
            if (held == 0 || CtiPortIsClockSource(held))
                continue;
            if (!TabWrite(kClockTable, pos, 1, 0))
                ChkResError(sys, buffer, count, 22);
            else
                ChkResWarning(sys, buffer, count, 8, pos, held);
        }
    }
    // The first occurrence of each port is kept and later repeats are zeroed with warning 9; e.g.
    // positions 3 and 7 both holding 12 clears position 7. A read failure here ends the phase.
    for (uint32_t a = 1; a <= kClockRows; ++a) {
        uint32_t first = 0;
        if (!TabRead(kClockTable, a, 1, &first)) {
            ChkResError(sys, buffer, count, 21);
            return false;
        }
        if (first == 0)
            continue;
        for (uint32_t b = a + 1; b <= kClockRows; ++b) {
            uint32_t held = 0;
            if (!TabRead(kClockTable, b, 1, &held)) {
                ChkResError(sys, buffer, count, 21);
                return false;
            }
            if (held != first)
                continue;
            if (!TabWrite(kClockTable, b, 1, 0))
                ChkResError(sys, buffer, count, 22);
            else
                ChkResWarning(sys, buffer, count, 9, b, held);
        }
    }
    return true;
}

// The CTI links name multilink or DUd ports.
void CheckLinks(char* buffer, uint32_t* count)
{
    cYieldCounter yield(1);
    for (uint32_t row = 1; row <= kLinkRows; ++row) {
        yield.Tick();
        uint32_t port = 0;
        // Rows 1 to 1000; missing rows, unreadable port fields and out-of-range port numbers are
        // skipped without a message.
        if (!TabRowExists(kLinkTable, row) || !TabRead(kLinkTable, row, 2, &port) || port >= kChkPortCount)
            continue;
        const uint16_t index = static_cast<uint16_t>(port);
        uint16_t resType = 0;
        uint16_t resNumber = 0;
        // A port whose resource cannot be resolved is error 2 on the link row.
        if (PortGetResource(index, &resType, &resNumber) != CFG_SUCCESS) {
            ChkTabError(kLinkTable, "ID", row, buffer, count, 2);
            continue;
        }
        const uint16_t type = TypeOf(index);
        // The port must be Mlm or DUd (error 3); an inactive Mlm port is error 4, while a DUd port
        // may be inactive.
        if (type != kMlm && type != kDUd)
            ChkTabError(kLinkTable, "ID", row, buffer, count, 3, ResTypeName(resType), resNumber);
        else if (!PortIsActive(index) && type != kDUd)
            ChkTabError(kLinkTable, "ID", row, buffer, count, 4, ResTypeName(resType), resNumber);
    }
}

}  // namespace

// Runs the CTI system checks on the first CtiSys port, once per validation: the increment returns
// 1 only on the first call.
uint32_t ChkPhaseCtiSystem(char* buffer, uint32_t* count)
{
    const uint16_t sys = FirstOfType(kCtiSys);
    if (sys == kChkNone || ++CountOf(sys) != 1)
        return 0;
    const uint32_t before = *count;
    uint32_t locPort = 0;
    if (!Read(sys, kVpotsUdpLocPort, &locPort)) {
        ChkResError(sys, buffer, count, 1, "vpots-udp-locport");
        return 1;
    }
    // The duplicate-scan result is not used directly; its messages are caught by the Grew test at
    // the end.
    ChkUdpLocalPort(sys, kVpotsUdpLocPort, "vpots-udp-locport", locPort, buffer, count);
    // The number and clock checks need the CTI port table; a clock-list failure ends the phase
    // with 1 and skips the link check.
    const bool ports = TabExists(kCtiPortTable);
    if (ports)
        CheckNumbers(sys, buffer, count);
    if (ports && TabExists(kClockTable) && !CheckClockList(sys, buffer, count))
        return 1;
    if (TabExists(kLinkTable))
        CheckLinks(buffer, count);
    // The phase fails when any check added a message, warnings included.
    return Grew(count, before) ? 1 : 0;
}
