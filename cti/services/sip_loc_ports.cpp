// The SIP local port range of the CtiSip block and the users' SIP-LOCPORT:
// checks of a range change, the move of the users' ports when one is
// applied, free ports for SERVER users and the set-up after loading.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>

#include "common/result_codes.h"
#include "confdb/ports/port_classes.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "cti/services/cti_service.h"
#include "cti/services/gateway_blocks.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

constexpr uint32_t kUserTable = 4104;
constexpr uint8_t kSipServer = 2;
// The first byte of a user's sipLocport is one of these kinds; bytes 1 and 2 hold the port, read
// and written by PortOf and SetPort.
constexpr uint8_t kLocPortSys = 0;
constexpr uint8_t kLocPortUnset = 1;
constexpr uint8_t kLocPortFixed = 2;
constexpr uint32_t kPortMax = 65535;
// Used by CtiSipAssignLocPorts: a local port below kFirstLocPort is replaced by kDefaultLocPort,
// and the range starts at kDefaultLocRange.
constexpr uint16_t kFirstLocPort = 1024;
constexpr uint16_t kDefaultLocPort = 5060;
constexpr uint16_t kDefaultLocRange = 100;
// kSetCapacity bounds cPortSet's count. kFlagRows sizes g_changed, so rows from 10000 on are never
// flagged.
constexpr uint32_t kSetCapacity = 10001;
constexpr uint32_t kFlagRows = 10000;

constexpr int kConflicting = 18;
constexpr int kNotPresent = 51;
constexpr int kNoFreePort = 384;
constexpr int kNoCtiSipFree = 385;
constexpr int kRangeUnknown = 386;
constexpr int kLocPortHeld = 387;
constexpr int kLocPortOutside = 388;
constexpr int kRangeConflict = 389;
constexpr int kRangeTooSmall = 392;
constexpr int kUsersMove = 393;
constexpr int kBusy = 394;
constexpr int kApplyFailed = 395;

// The ports taken while an operation runs; at most kSetCapacity.
struct cPortSet {
    // One bit per port from 0 to 65535. Add skips a port already present, so count is the number
    // of distinct ports. Once count reaches kSetCapacity, further ports are not recorded and Has
    // stays false for them.
    std::bitset<kPortMax + 1> bits;
    uint32_t count = 0;
    void Clear() {
        bits.reset();
        count = 0;
    }
    void Add(uint16_t port) {
        if (bits.test(port) || count >= kSetCapacity) return;
        bits.set(port);
        ++count;
    }
    bool Has(uint16_t port) const { return bits.test(port); }
};

// Shared by ApplyRange, FirstFree and CtiSipAssignLocPorts, and cleared at the start of each run
// that fills it.
cPortSet g_used;
// Not on the heap: a global's memory is asked for before main sets up the
// handling of memory that runs out.
std::array<uint8_t, kFlagRows> g_changed{};
// Set only while CtiSipApplyLocPortRange is running ApplyRange.
bool g_busy = false;

CConfBlockCTISIP* SipBlockAt(uint16_t index) {
    // Returns null unless the slot exists and holds a block whose id is the CTI SIP port type;
    // that check is what makes the static_cast below valid.
    if (index >= kPortSlotCount) return nullptr;
    CConfBlock* block = PortGetBlock(index);
    if (!block || block->GetBlockId() != kCtiSipPortType) return nullptr;
    return static_cast<CConfBlockCTISIP*>(block);
}

CConfBlockCTISIP* FirstSipBlock() {
    uint16_t index = 0;
    // Functions that take no port index read the range from the slot PortFindByType reports for
    // the CTI SIP type.
    return PortFindByType(kCtiSipPortType, &index) ? SipBlockAt(index) : nullptr;
}

// Returns 0 when the user table doesn't exist, so every loop over users does nothing.
uint32_t UserRows() { return TabExists(kUserTable) ? TabCapacity(kUserTable) : 0; }
cUserRecord* UserAt(uint32_t row) { return reinterpret_cast<cUserRecord*>(TabGetRow(kUserTable, row)); }
// A null row counts as unused.
bool IsUsed(const cUserRecord* u) { return u && u->used == 1; }
bool IsServer(const cUserRecord& u) { return u.sipType == kSipServer; }
bool HasFixedPort(const cUserRecord& u) { return u.sipLocport[0] == kLocPortFixed; }
uint16_t PortOf(const cUserRecord& u) {
    uint16_t port = 0;
    // The port sits at byte 1, so it is copied out rather than read through a possibly misaligned
    // pointer. The bytes are in host order.
    std::memcpy(&port, u.sipLocport + 1, sizeof port);
    return port;
}
void SetPort(cUserRecord& u, uint8_t kind, uint16_t port) {
    u.sipLocport[0] = kind;
    std::memcpy(u.sipLocport + 1, &port, sizeof port);
}
// [base, base + range], the end not wrapped.
bool Inside(uint32_t port, uint32_t base, uint32_t range) { return port >= base && port <= base + range; }

// The lowest port of [first, first + range] not in the set; 0 when none.
uint16_t FirstFree(uint32_t first, uint32_t range) {
    // Inclusive like Inside and capped at 65535, so first 65500 with range 100 searches 65500 to
    // 65535.
    for (uint32_t p = first; p <= first + range && p <= kPortMax; ++p)
        if (!g_used.Has(static_cast<uint16_t>(p))) return static_cast<uint16_t>(p);
    return 0;
}

bool Flagged(uint32_t row) { return row < kFlagRows && g_changed[row]; }
void Flag(uint32_t row) {
    if (row < kFlagRows) g_changed[row] = 1;
}

// The apply step once the busy flag is set.
int ApplyRange(CConfBlockCTISIP& block, uint16_t base, uint16_t range, uint16_t locport) {
    // A locport outside the new range is moved to base. The first pass reserves locport and each
    // SERVER fixed port inside the range other than locport, and counts fixed SERVER users. change
    // is set if any SERVER is outside or on locport, or any other fixed user is outside; users
    // move only when change is set.
    if (!Inside(locport, base, range)) locport = base;
    g_used.Clear();
    g_used.Add(locport);
    const uint32_t rows = UserRows();
    uint32_t servers = 0;
    bool change = false;
    for (uint32_t i = 0; i < rows; ++i) {
        const cUserRecord* u = UserAt(i);
        if (!IsUsed(u) || !HasFixedPort(*u)) continue;
        const uint16_t port = PortOf(*u);
        const bool inside = Inside(port, base, range);
        if (IsServer(*u)) {
            ++servers;
            if (!inside || port == locport)
                change = true;
            else
                g_used.Add(port);
        } else if (!inside) {
            change = true;
        }
    }
    if (change) {
        // The range holds range + 1 ports, one of them locport, so it fits range SERVER users.
        // With base 5060, range 2 and locport 5060, only 5061 and 5062 are left, and a third
        // SERVER gives kRangeTooSmall. This is checked before any user is touched.
        if (servers > range) return kRangeTooSmall;
        std::fill(g_changed.begin(), g_changed.end(), 0);
        // SERVER users are moved first, so they get free ports before the others. Each new port is
        // reserved before the next search.
        for (uint32_t i = 0; i < rows; ++i) {
            cUserRecord* u = UserAt(i);
            if (!IsUsed(u) || !HasFixedPort(*u) || !IsServer(*u)) continue;
            const uint16_t port = PortOf(*u);
            if (Inside(port, base, range) && port != locport) continue;
            const uint16_t free = FirstFree(base, range);
            // Returns here before the record gets the new range.
            if (free == 0) return kApplyFailed;
            SetPort(*u, kLocPortFixed, free);
            g_used.Add(free);
            Flag(i);
        }
        for (uint32_t i = 0; i < rows; ++i) {
            cUserRecord* u = UserAt(i);
            if (!IsUsed(u) || !HasFixedPort(*u) || IsServer(*u)) continue;
            const uint16_t port = PortOf(*u);
            // Other fixed users move when they are outside or on a reserved port, i.e. locport or
            // a SERVER's port.
            if (Inside(port, base, range) && !g_used.Has(port)) continue;
            const uint16_t free = FirstFree(base, range);
            // With no port free, the user is given locport.
            const uint16_t given = free != 0 ? free : locport;
            SetPort(*u, kLocPortFixed, given);
            g_used.Add(given);
            Flag(i);
        }
    }
    // The block record gets base, range and locport only after the users are settled, whether or
    // not any moved.
    CPortRecordCTISIP& rec = block.Rec0();
    rec.p71 = base;
    rec.p72 = range;
    rec.p11 = locport;
    block.MarkModified();
    if (change) {
        CTabConfBlock* users = TabGet(kUserTable);
        // Rows changed above are reported to the user table after the block is marked modified.
        for (uint32_t i = 0; users && i < rows; ++i)
            if (Flagged(i)) users->OnRowChanged(i);
    }
    return kOk;
}

}  // namespace

int CtiSipGetLocPort(uint16_t* port) {
    uint16_t index = 0;
    // Reads param 11 of the first CTI SIP slot, or returns kNotPresent when there is none.
    if (!PortFindByType(kCtiSipPortType, &index)) return kNotPresent;
    uint32_t length = sizeof *port;
    return PortGetParam(index, 11, port, &length);
}

int CtiSipGetLocPortSettings(uint16_t portIndex, uint16_t* base, uint16_t* range, uint16_t* locport) {
    if (portIndex >= kPortSlotCount || !SipBlockAt(portIndex)) return kNotPresent;
    uint32_t length = sizeof *base;
    // A failed base read is returned as kNotPresent; the range and locport reads return their own
    // codes.
    if (PortGetParam(portIndex, 71, base, &length) != kOk) return kNotPresent;
    length = sizeof *range;
    if (const int r = PortGetParam(portIndex, 72, range, &length); r != kOk) return r;
    length = sizeof *locport;
    return PortGetParam(portIndex, 11, locport, &length);
}

int CtiSipGetLocPortRange(uint16_t* first, uint16_t* last) {
    const CConfBlockCTISIP* block = FirstSipBlock();
    if (!block) return kRangeUnknown;
    const CPortRecordCTISIP& rec = block->Rec0();
    // The sum is taken in 32 bits and capped, so base 65500 with range 100 gives last 65535.
    const uint32_t end = uint32_t{rec.p71} + rec.p72;
    if (first) *first = rec.p71;
    if (last) *last = static_cast<uint16_t>(end > kPortMax ? kPortMax : end);
    return kOk;
}

int CtiSipFindFreeLocPort(uint16_t* port, bool) {
    const CConfBlockCTISIP* block = FirstSipBlock();
    if (!block) return kNoCtiSipFree;
    if (!TabExists(kUserTable)) return kNoFreePort;
    const CPortRecordCTISIP& rec = block->Rec0();
    const uint32_t rows = UserRows();
    // Returns the first port from base that is neither locport nor the fixed port of a used user.
    // It reads the user table rather than g_used, checking every user for each port.
    for (uint32_t p = rec.p71; p <= uint32_t{rec.p71} + rec.p72 && p <= kPortMax; ++p) {
        if (p == rec.p11) continue;
        bool taken = false;
        for (uint32_t i = 0; i < rows && !taken; ++i) {
            const cUserRecord* u = UserAt(i);
            taken = IsUsed(u) && HasFixedPort(*u) && PortOf(*u) == p;
        }
        if (taken) continue;
        if (port) *port = static_cast<uint16_t>(p);
        return kOk;
    }
    return kNoFreePort;
}

bool CtiSipLocPortInUse(uint16_t port, uint32_t userRow) {
    const uint32_t rows = UserRows();
    // The user at userRow is skipped so its own port doesn't count against it. The block's locport
    // also counts as in use.
    for (uint32_t i = 0; i < rows; ++i) {
        if (i == userRow) continue;
        const cUserRecord* u = UserAt(i);
        if (IsUsed(u) && HasFixedPort(*u) && PortOf(*u) == port) return true;
    }
    uint16_t locport = 0;
    return CtiSipGetLocPort(&locport) == kOk && locport == port;
}

int CtiSipCheckLocPortChange(uint16_t portIndex, uint16_t base, uint16_t range, uint16_t locport, uint16_t* userId) {
    // Checks a change without making it, in this order: with no block the change passes, and an
    // end past 65535 gives kConflicting. The new range must lie wholly below p12 or wholly above
    // p12 + p13 of the same record, else kRangeConflict. locport must lie inside the range; then
    // the users are checked.
    const CConfBlockCTISIP* block = SipBlockAt(portIndex);
    if (!block) return kOk;
    const CPortRecordCTISIP& rec = block->Rec0();
    const uint32_t end = uint32_t{base} + range;
    if (end > kPortMax) return kConflicting;
    const uint32_t rtpEnd = uint32_t{rec.p12} + rec.p13;
    // E.g. with p12 6000 and p13 100, the range 5060 to 5160 is apart, while 5990 to 6010
    // overlaps.
    const bool apart = (base < rec.p12 && end < rec.p12) || (base > rtpEnd && end > rtpEnd);
    if (!apart) return kRangeConflict;
    if (!Inside(locport, base, range)) return kLocPortOutside;
    // Only when base and range stay the same and locport moves off base is a user already fixed on
    // the new locport refused, with its id returned through userId.
    if (base == rec.p71 && range == rec.p72 && locport != base) {
        uint16_t id = 0;
        if (UserIdBySipLocPort(locport, &id)) {
            if (userId) *userId = id;
            return kLocPortHeld;
        }
    }
    if (!TabExists(kUserTable)) return kOk;
    // Uses the same conditions as ApplyRange's first pass: kUsersMove warns that the apply will
    // move users, and kRangeTooSmall that it would fail.
    uint32_t servers = 0;
    bool change = false;
    for (uint32_t i = 0; i < UserRows(); ++i) {
        const cUserRecord* u = UserAt(i);
        if (!IsUsed(u) || !HasFixedPort(*u)) continue;
        const uint16_t port = PortOf(*u);
        if (IsServer(*u)) ++servers;
        if (!Inside(port, base, range) || (IsServer(*u) && port == locport)) change = true;
    }
    if (!change) return kOk;
    return servers > range ? kRangeTooSmall : kUsersMove;
}

int CtiSipApplyLocPortRange(uint16_t portIndex, uint16_t base, uint16_t range, uint16_t locport) {
    CConfBlockCTISIP* block = SipBlockAt(portIndex);
    if (!block) return kNotPresent;
    // A call made while another is running gets kBusy instead of entering ApplyRange.
    if (g_busy) return kBusy;
    g_busy = true;
    const int r = ApplyRange(*block, base, range, locport);
    g_busy = false;
    return r;
}

void CtiSipAssignLocPorts() {
    CConfBlockCTISIP* block = FirstSipBlock();
    if (!block) return;
    CPortRecordCTISIP& rec = block->Rec0();
    // Runs only while base and range are both 0; once they are set, this does nothing.
    if (rec.p71 != 0 || rec.p72 != 0) return;
    g_used.Clear();
    // Base becomes locport, raised to 5060 when below 1024, and the range is kDefaultLocRange,
    // e.g. 5060 to 5160.
    if (rec.p11 < kFirstLocPort) rec.p11 = kDefaultLocPort;
    rec.p71 = rec.p11;
    rec.p72 = kDefaultLocRange;
    g_used.Add(rec.p11);
    std::fill(g_changed.begin(), g_changed.end(), 0);
    const uint32_t rows = UserRows();
    uint32_t needing = 0;
    for (uint32_t i = 0; i < rows; ++i) {
        cUserRecord* u = UserAt(i);
        if (!IsUsed(u)) continue;
        const uint8_t kind = u->sipLocport[0];
        const uint16_t port = PortOf(*u);
        // Any kind other than SYS and unset is treated as fixed.
        const bool fixed = kind != kLocPortSys && kind != kLocPortUnset;
        const bool inside = fixed && Inside(port, rec.p71, rec.p72);
        // SERVERs inside the range and off locport, and other users inside it, keep and reserve
        // their ports. Other users with no fixed port are set to SYS. The rest are counted and
        // flagged for a new port.
        if (IsServer(*u) && inside && port != rec.p11) {
            SetPort(*u, kLocPortFixed, port);
            g_used.Add(port);
        } else if (!IsServer(*u) && !fixed) {
            u->sipLocport[0] = kLocPortSys;
        } else if (!IsServer(*u) && inside) {
            SetPort(*u, kLocPortFixed, port);
            g_used.Add(port);
        } else {
            ++needing;
            Flag(i);
        }
    }
    if (needing == 0) return;
    // The range is widened so the needing users plus the reserved ports fit: 120 needing with 4
    // reserved widens 100 to 124.
    if (rec.p72 < needing + g_used.count) rec.p72 = static_cast<uint16_t>(needing + g_used.count);
    for (uint32_t i = 0; i < rows; ++i) {
        cUserRecord* u = UserAt(i);
        if (!IsUsed(u) || !Flagged(i)) continue;
        // Flagged rows take the lowest free ports in row order; a row finding none free keeps its
        // value.
        const uint16_t free = FirstFree(rec.p71, rec.p72);
        if (free == 0) continue;
        SetPort(*u, kLocPortFixed, free);
        g_used.Add(free);
    }
}
