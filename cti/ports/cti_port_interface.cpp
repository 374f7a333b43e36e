// The functions through which the rest of the program reaches the CTI ports.
// Each call looks the table up by its id.
#include <cstdio>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "confdb/tab_conf_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/cti_port_table.h"
#include "hardware/hw_service.h"

namespace {

// Parameter ids of the port table that this file passes to GetParam and SetParam: the activity
// flag, the port mode, the side and the party number.
constexpr uint16_t kParamAct = 7;
constexpr uint16_t kParamMode = 11;
constexpr uint16_t kParamSide = 12;
constexpr uint16_t kParamNum = 17;
// The only side value on which CtiPortCheckClockSource accepts a Bri port.
constexpr uint8_t kSideTe = 1;
// Callers of CtiPortGetDescription must pass at least this many bytes; the last one is always
// overwritten with a terminator, so at most 70 characters come back.
constexpr uint32_t kDescrSize = 71;
// Longest accepted party number text; strnlen is bounded one past it so an overlong text is
// detected without scanning all of it.
constexpr size_t kNumTextMax = 24;
// Hardware parameter ids read through HwValue: the port of a cell key, the first port and port
// count of a cell box, and the device number of any slot.
constexpr uint16_t kCellKeyPortParam = 6;
constexpr uint16_t kCellBoxFirstParam = 10;
constexpr uint16_t kCellBoxCountParam = 11;
constexpr uint16_t kDeviceNumberParam = 1;

// The used record of a port number and its row; null when absent.
cCtiPortRecord* PortOf(CTabConfBlock& table, uint16_t ctiPort, uint32_t* row = nullptr) {
    uint32_t r = 0;
    if (!CtiPortTableFind(table, ctiPort, &r)) return nullptr;
    // The row is written only when the port is found, so a caller's row keeps its old value on a
    // miss.
    if (row) *row = r;
    return CtiPortRecordOf(table, r);
}

// Any failure, such as no table or an unknown port, yields 0, the NONE code in the mode keyword
// table.
uint8_t ModeOf(uint16_t ctiPort) {
    uint8_t mode = 0;
    uint32_t length = sizeof mode;
    return CtiPortGetParamByNumber(ctiPort, kParamMode, &mode, &length) == CFG_SUCCESS ? mode : 0;
}

// The row must hold a used record; an empty row gives kCtiPortMissing instead of being written.
CfgError SetAct(uint32_t row, uint8_t act) {
    CTabConfBlock* table = CtiPortTableGet();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!CtiPortUsedRecord(*table, row)) return kCtiPortMissing;
    uint32_t length = sizeof act;
    return table->SetParam(row, kParamAct, &act, &length);
}

// Resolves the port number to its row, then leaves the write to SetAct, which fetches the table
// again.
CfgError SetActByNumber(uint16_t ctiPort, uint8_t act) {
    uint32_t row = 0;
    if (!CtiPortTableGet()) return CFG_TABLE_NOT_PRESENT;
    if (!CtiPortFind(ctiPort, &row)) return kCtiPortMissing;
    return SetAct(row, act);
}

// Sets the flag on every used row whose card type and number both match. SetAct results are
// discarded, so CFG_SUCCESS comes back even when no row matches.
CfgError SetActByDevice(uint32_t type, uint32_t number, uint8_t act) {
    CTabConfBlock* table = CtiPortTableGet();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    for (uint32_t row = 0; row < kCtiPortRows; ++row) {
        const cCtiPortRecord* port = CtiPortUsedRecord(*table, row);
        if (port && port->cardType == type && port->cardNumber == number) SetAct(row, act);
    }
    return CFG_SUCCESS;
}

// A u16 or byte parameter of a hardware slot.
bool HwValue(uint32_t slot, uint16_t paramId, uint32_t* value) {
    // The zeroed 4-byte buffer takes either a u16 or a byte answer; length goes in as the buffer
    // size and comes back as the bytes written.
    uint8_t buffer[4] = {};
    uint32_t length = sizeof buffer;
    if (HwGetParam(slot, paramId, buffer, &length) != CFG_SUCCESS) return false;
    *value = 0;
    // Copies no more than the reply length; *value was zeroed first, so its remaining bytes stay
    // zero.
    std::memcpy(value, buffer, length < sizeof *value ? length : sizeof *value);
    return true;
}

}  // namespace

// ---- Lookup and identity ----

int CtiPortFind(uint16_t ctiPort, uint32_t* row) {
    // Returns 0 both when the table is absent and when the port is not found.
    CTabConfBlock* table = CtiPortTableGet();
    return table ? CtiPortTableFind(*table, ctiPort, row) : 0;
}

CfgError CtiPortFindCode(uint16_t ctiPort, uint32_t* row) {
    return CtiPortFind(ctiPort, row) ? CFG_SUCCESS : kCtiPortMissing;
}

// A port that exists but is inactive counts as not found; the row is written only on success.
int CtiPortFindActive(uint16_t ctiPort, uint32_t* row) {
    uint32_t r = 0;
    if (!CtiPortFind(ctiPort, &r) || !CtiPortIsActive(r)) return 0;
    if (row) *row = r;
    return 1;
}

// A used record whose port number is 0 is reported as missing, although the 0 is still written to
// *ctiPort.
CfgError CtiPortGetNumber(uint32_t row, uint16_t* ctiPort) {
    if (!ctiPort) return CFG_INVALID_POINTER;
    CTabConfBlock* table = CtiPortTableGet();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const cCtiPortRecord* port = CtiPortUsedRecord(*table, row);
    if (!port) return kCtiPortMissing;
    *ctiPort = port->ctip;
    return port->ctip != 0 ? CFG_SUCCESS : kCtiPortMissing;
}

// Only an activity byte of exactly 1 counts as active; any other value reads as inactive.
bool CtiPortIsActive(uint32_t row) {
    CTabConfBlock* table = CtiPortTableGet();
    const cCtiPortRecord* port = table ? CtiPortUsedRecord(*table, row) : nullptr;
    return port && port->act == 1;
}

CfgError CtiPortGetDevice(uint32_t row, int* type, int* number) {
    if (!type || !number) return CFG_INVALID_POINTER;
    CTabConfBlock* table = CtiPortTableGet();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const cCtiPortRecord* port = CtiPortUsedRecord(*table, row);
    if (!port) return kCtiPortMissing;
    *type = port->cardType;
    *number = port->cardNumber;
    return CFG_SUCCESS;
}

// Maps the row's card type and number to a hardware slot through HwFind; kHwDeviceMissing when no
// slot holds that card.
CfgError CtiPortGetDeviceSlot(uint32_t row, uint32_t* slot) {
    if (!slot) return CFG_INVALID_POINTER;
    int type = 0, number = 0;
    const CfgError r = CtiPortGetDevice(row, &type, &number);
    if (r != CFG_SUCCESS) return r;
    return HwFind(static_cast<uint32_t>(type), static_cast<uint32_t>(number), slot) ? CFG_SUCCESS
                                                                                    : kHwDeviceMissing;
}

CfgError CtiPortGetDeviceByNumber(uint16_t ctiPort, int* type, int* number) {
    if (!type || !number) return CFG_INVALID_POINTER;
    if (!CtiPortTableGet()) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    if (!CtiPortFind(ctiPort, &row)) return kCtiPortMissing;
    return CtiPortGetDevice(row, type, number);
}

// A missing table and an unknown port both give kCtiPortMissing.
CfgError CtiPortGetPosition(uint16_t ctiPort, uint8_t* position) {
    if (!position) return CFG_INVALID_POINTER;
    CTabConfBlock* table = CtiPortTableGet();
    const cCtiPortRecord* port = table ? PortOf(*table, ctiPort) : nullptr;
    if (!port) return kCtiPortMissing;
    *position = port->position;
    return CFG_SUCCESS;
}

// A buffer shorter than kDescrSize is rejected as CFG_INVALID_POINTER. Exactly kDescrSize bytes
// are copied, then the last is cleared, so the result is terminated even when the stored text
// fills the field.
CfgError CtiPortGetDescription(uint16_t ctiPort, char* buffer, uint32_t length) {
    if (!buffer || length < kDescrSize) return CFG_INVALID_POINTER;
    CTabConfBlock* table = CtiPortTableGet();
    const cCtiPortRecord* port = table ? PortOf(*table, ctiPort) : nullptr;
    if (!port) return kCtiPortMissing;
    std::memcpy(buffer, port->descr, kDescrSize);
    buffer[kDescrSize - 1] = 0;
    return CFG_SUCCESS;
}

// A port with no row or no readable mode reads as mode 0, so all four checks return false for it.
bool CtiPortIsPots(uint16_t ctiPort) { return ModeOf(ctiPort) == kCtiModePots; }
bool CtiPortIsVpots(uint16_t ctiPort) { return ModeOf(ctiPort) == kCtiModeVpots; }
bool CtiPortIsBri(uint16_t ctiPort) { return ModeOf(ctiPort) == kCtiModeBri; }
bool CtiPortIsCell(uint16_t ctiPort) { return ModeOf(ctiPort) == kCtiModeCell; }

// Scans the hardware slots in order and takes the first cell key whose port parameter equals this
// port. Position is always 1, and device is the low byte of the slot's device number, or 0 if that
// read fails.
bool CtiPortFindCellKey(uint16_t ctiPort, uint32_t* device, uint32_t* position) {
    if (!CtiPortIsCell(ctiPort)) return false;
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot) {
        uint32_t port = 0;
        if (HwGetType(slot) != kHwTypeCellKey || !HwValue(slot, kCellKeyPortParam, &port) || port != ctiPort)
            continue;
        uint32_t number = 0;
        HwValue(slot, kDeviceNumberParam, &number);
        if (device) *device = number & 0xFF;
        if (position) *position = 1;
        return true;
    }
    return false;
}

// Takes the first cell box whose range of count ports starting at first holds this port; the
// position is the 1-based offset within that range.
bool CtiPortFindCellBox(uint16_t ctiPort, uint32_t* device, uint32_t* position) {
    if (!CtiPortIsCell(ctiPort)) return false;
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot) {
        uint32_t first = 0, count = 0;
        if (HwGetType(slot) != kHwTypeCellBox || !HwValue(slot, kCellBoxFirstParam, &first) ||
            !HwValue(slot, kCellBoxCountParam, &count))
            continue;
        // Masked to the widths the box parameters carry: first to 16 bits, count to 8.
        first &= 0xFFFF;
        count &= 0xFF;
        // Example: first 40 and count 8 cover ports 40 to 47, so port 43 passes and gets position
        // 43 - 40 + 1 = 4, while port 48 is skipped.
        if (ctiPort < first || ctiPort >= first + count) continue;
        uint32_t number = 0;
        HwValue(slot, kDeviceNumberParam, &number);
        if (device) *device = number & 0xFF;
        if (position) *position = ctiPort - first + 1;
        return true;
    }
    return false;
}

// ---- Creation, deletion, activation ----

CfgError CtiPortAdd(uint16_t ctiPort, uint16_t cardType, uint8_t cardNumber, uint8_t position, uint8_t mode,
                    uint32_t* row) {
    CTabConfBlock* table = CtiPortTableGet();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    return CtiPortTableAdd(*table, ctiPort, cardType, cardNumber, position, mode, row);
}

CfgError CtiPortDelete(uint32_t row) {
    CTabConfBlock* table = CtiPortTableGet();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    return CtiPortTableDelete(*table, row);
}

// Each wrapper writes activity byte 1 or 0 through SetAct, looked up by row, by port number, or
// across every port of a card.
CfgError CtiPortActivate(uint32_t row) { return SetAct(row, 1); }
CfgError CtiPortDeactivate(uint32_t row) { return SetAct(row, 0); }
CfgError CtiPortActivateByNumber(uint16_t ctiPort) { return SetActByNumber(ctiPort, 1); }
CfgError CtiPortDeactivateByNumber(uint16_t ctiPort) { return SetActByNumber(ctiPort, 0); }
CfgError CtiPortActivateByDevice(uint32_t type, uint32_t number) { return SetActByDevice(type, number, 1); }
CfgError CtiPortDeactivateByDevice(uint32_t type, uint32_t number) { return SetActByDevice(type, number, 0); }

// ---- Parameters by port number ----

CfgError CtiPortGetParamByNumber(uint16_t ctiPort, uint16_t paramId, void* buffer, uint32_t* length) {
    // Unlike most functions here, a missing table is reported as kCtiPortMissing. length is
    // in/out, as the table's GetParam uses it.
    CTabConfBlock* table = CtiPortTableGet();
    uint32_t row = 0;
    if (!table || !PortOf(*table, ctiPort, &row)) return kCtiPortMissing;
    return table->GetParam(row, paramId, buffer, length);
}

CfgError CtiPortSetParamByNumber(uint16_t ctiPort, uint16_t paramId, void* data, uint32_t* length) {
    CTabConfBlock* table = CtiPortTableGet();
    uint32_t row = 0;
    if (!table || !PortOf(*table, ctiPort, &row)) return kCtiPortMissing;
    return table->SetParam(row, paramId, data, length);
}

// The buffer is emptied first, so it holds an empty string on any failure. Every read failure is
// reported as kCtiPortMissing.
CfgError CtiPortGetNumText(uint16_t ctiPort, char* buffer) {
    if (!buffer) return CFG_INVALID_POINTER;
    buffer[0] = 0;
    cPartyNumberFull num;
    uint32_t length = sizeof num;
    if (CtiPortGetParamByNumber(ctiPort, kParamNum, &num, &length) != CFG_SUCCESS) return kCtiPortMissing;
    num.ToText(buffer);
    return CFG_SUCCESS;
}

// An address book number that IsAny accepts prints as "NUM". Otherwise its text goes through
// TxtReplace, which puts "NUM" in place of "N" and writes into buffer within length.
CfgError CtiPortGetAddrBookNumText(uint16_t ctiPort, char* buffer, uint32_t length) {
    if (!buffer || length == 0) return CFG_INVALID_POINTER;
    buffer[0] = 0;
    CTabConfBlock* table = CtiPortTableGet();
    const cCtiPortRecord* port = table ? PortOf(*table, ctiPort) : nullptr;
    if (!port) return kCtiPortMissing;
    cPartyNumber number;
    std::memcpy(&number, &port->addrbookNum, sizeof number);
    if (number.IsAny()) {
        std::snprintf(buffer, length, "%s", "NUM");
        return CFG_SUCCESS;
    }
    // Sized one byte larger than the number object, and zeroed, to leave room for a terminator
    // after the text.
    char text[sizeof number + 1] = {};
    number.ToText(text);
    TxtReplace(text, "N", "NUM", buffer, length);
    return CFG_SUCCESS;
}

// "#" or "NONE", in any case, selects no port (0). A decimal number must lie in 1..kCtiMaxPort; a
// typed 0 is rejected, so 0 comes only from the words.
CfgError CtiPortParseNumberRef(const char* text, uint16_t* ctiPort) {
    if (!text || !ctiPort) return CFG_INVALID_POINTER;
    if (TxtEqualNoCase(text, "#") || TxtEqualNoCase(text, "NONE")) {
        *ctiPort = 0;
        return CFG_SUCCESS;
    }
    uint16_t value = 0;
    if (!ValParseU16(text, &value) || value == 0 || value > kCtiMaxPort) return CFG_OUT_OF_RANGE;
    *ctiPort = value;
    return CFG_SUCCESS;
}

CfgError CtiPortParseNumText(uint16_t ctiPort, const char* text, cPartyNumberFull* num) {
    if (!text || !num) return CFG_INVALID_POINTER;
    // Example: a 30-character text gives strnlen 25, which is over 24 and returns
    // CFG_INVALID_LENGTH; an empty text gives CFG_INVALID_VALUE.
    const size_t length = strnlen(text, kNumTextMax + 1);
    if (length == 0) return CFG_INVALID_VALUE;
    if (length > kNumTextMax) return CFG_INVALID_LENGTH;
    cPartyNumberFull parsed;
    parsed.Init();
    int r = parsed.ParseDigits20(text);
    if (r != CFG_SUCCESS) return r;
    // Each number field must be a valid keyword code. A presentation of kNumCodeMissing is
    // accepted only together with screening kNumCodeAny.
    if (!KwIsValidTon(parsed.ton) || !KwIsValidNpi(parsed.npi) || !KwIsValidPresentation(parsed.presentation) ||
        !KwIsValidScreening(parsed.screening) ||
        (parsed.presentation == kNumCodeMissing && parsed.screening != kNumCodeAny))
        return CFG_INVALID_VALUE;
    CTabConfBlock* table = CtiPortTableGet();
    const cCtiPortRecord* port = table ? PortOf(*table, ctiPort) : nullptr;
    if (!port) return kCtiPortMissing;
    // The port-specific check runs only after the syntax passes; *num is written only when every
    // check succeeds.
    r = CtiPortCheckNumText(*port, parsed);
    if (r != CFG_SUCCESS) return r;
    *num = parsed;
    return CFG_SUCCESS;
}

// A lone "#" never conflicts, and empty digits are out of range. Only POTS and VPOTS ports are
// compared, and only with other used POTS or VPOTS rows. The first equal number reports its
// holder's port number with CFG_CONFLICTING_VALUE.
CfgError CtiPortCheckNumConflict(uint16_t ctiPort, const cPartyNumberFull* num, uint16_t* holder) {
    if (!num) return CFG_INVALID_POINTER;
    const size_t length = strnlen(num->digits, sizeof num->digits);
    if (length == 0) return CFG_OUT_OF_RANGE;
    if (length == 1 && num->digits[0] == '#') return CFG_SUCCESS;
    CTabConfBlock* table = CtiPortTableGet();
    uint32_t row = 0;
    const cCtiPortRecord* port = table ? PortOf(*table, ctiPort, &row) : nullptr;
    if (!port) return kCtiPortMissing;
    if (port->mode != kCtiModePots && port->mode != kCtiModeVpots) return CFG_SUCCESS;
    for (uint32_t other = 0; other < kCtiPortRows; ++other) {
        // The port's own row is skipped, so keeping its current number is not a conflict.
        const cCtiPortRecord* p = other == row ? nullptr : CtiPortUsedRecord(*table, other);
        if (!p || (p->mode != kCtiModePots && p->mode != kCtiModeVpots)) continue;
        cPartyNumberFull held;
        std::memcpy(&held, &p->num, sizeof held);
        if (held.Compare(*num, false) != 0) continue;
        if (holder) *holder = p->ctip;
        return CFG_CONFLICTING_VALUE;
    }
    return CFG_SUCCESS;
}

// ---- Clock source, automatic numbers, lists, housekeeping ----

CfgError CtiPortCheckClockSource(uint32_t ctiPort) {
    // The port must be in 1..kCtiMaxPort, exist and be active. Modes 1 to 4 qualify at once. A Bri
    // port qualifies only with side TE; any other mode gives CFG_INVALID_PORT_TYPE.
    if (!CtiPortTableGet()) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    if (ctiPort == 0 || ctiPort > kCtiMaxPort || !CtiPortFind(static_cast<uint16_t>(ctiPort), &row) ||
        !CtiPortIsActive(row))
        return CFG_INVALID_PORT;
    const uint16_t number = static_cast<uint16_t>(ctiPort);
    uint8_t mode = 0, side = 0;
    uint32_t length = sizeof mode;
    CfgError r = CtiPortGetParamByNumber(number, kParamMode, &mode, &length);
    if (r != CFG_SUCCESS) return r;
    if (mode >= 1 && mode <= 4) return CFG_SUCCESS;
    if (mode != kCtiModeBri) return CFG_INVALID_PORT_TYPE;
    length = sizeof side;
    r = CtiPortGetParamByNumber(number, kParamSide, &side, &length);
    if (r != CFG_SUCCESS) return r;
    return side == kSideTe ? CFG_SUCCESS : CFG_INVALID_PORT_TYPE;
}

bool CtiPortIsClockSource(uint32_t ctiPort) { return CtiPortCheckClockSource(ctiPort) == CFG_SUCCESS; }

// Ports 100 and above get the number ctiPort - 100, zero-padded to numLength digits. Lengths 3 to
// 20 qualify, and length 2 only for ports below 200; every other case gets "#". Example: port 105
// with length 3 gives "005", while port 250 with length 2 gives "#".
CfgError CtiPortSetAutoNum(uint16_t ctiPort, uint32_t row, uint8_t numLength) {
    cPartyNumberFull num;
    num.Init();
    const bool numbered = ctiPort >= 100 && ((numLength >= 3 && numLength <= 20) || (numLength == 2 && ctiPort < 200));
    if (numbered) {
        // Clamps the width so the padded digits and the terminator fit the digits field.
        const int width = numLength < sizeof num.digits ? numLength : static_cast<int>(sizeof num.digits) - 1;
        std::snprintf(num.digits, sizeof num.digits, "%0*u", width, ctiPort - 100u);
    } else {
        num.digits[0] = '#';
    }
    uint32_t length = sizeof num;
    const CfgError r = TabSetParam(kCtiPortTable, row, kParamNum, &num, &length);
    // If the number is already held, the port falls back to "#"; every other result, including
    // success, is returned as is.
    if (r != CFG_CONFLICTING_VALUE) return r;
    num.Init();
    num.digits[0] = '#';
    length = sizeof num;
    return TabSetParam(kCtiPortTable, row, kParamNum, &num, &length);
}

// Visits port numbers upward and renumbers only POTS and VPOTS ports. The first error stops the
// loop, leaving the ports before it already renumbered.
CfgError CtiPortResetAutoNums(uint8_t numLength) {
    for (uint16_t number = 1; number <= kCtiMaxPort; ++number) {
        uint32_t row = 0;
        if (!CtiPortFind(number, &row)) continue;
        uint8_t mode = 0;
        uint32_t length = sizeof mode;
        CfgError r = CtiPortGetParamByNumber(number, kParamMode, &mode, &length);
        if (r != CFG_SUCCESS) return r;
        if (mode != kCtiModePots && mode != kCtiModeVpots) continue;
        r = CtiPortSetAutoNum(number, row, numLength);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

bool CtiPortUsesList(uint16_t ctiPort, uint32_t listId) {
    CTabConfBlock* table = CtiPortTableGet();
    uint32_t row = 0;
    // List id 0 never counts as used.
    return listId != 0 && table && PortOf(*table, ctiPort, &row) && table->RowUsesList(row, listId);
}

CfgError CtiPortPurgeOrphans(uint32_t* flag) {
    CTabConfBlock* table = CtiPortTableGet();
    return table ? CtiPortTablePurgeOrphans(*table, flag) : CFG_TABLE_NOT_PRESENT;
}

int CtiPortCheckDevices() {
    CTabConfBlock* table = CtiPortTableGet();
    // Returns 1 when the table is absent, otherwise the result of the table check.
    return table ? CtiPortTableCheckDevices(*table) : 1;
}
