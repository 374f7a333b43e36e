// The VRRP router table (4114): row defaults, the set-time checks of its
// fields, its list references, the searches other code uses and the text
// forms of the tracked resources.
#include "ip/routing/vrrp_routers.h"

#include <cstring>

#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/validators.h"
#include "confdb/cfg_error.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Type of an empty reference or range slot: IpVrrpRefEmpty and IpVrrpRangeEmpty treat a slot as
// empty only when it has this type and zero numbers.
constexpr uint16_t kNoType = 512;
constexpr uint16_t kIpType = 721;
// IPRES value for "no resource set". CheckRouterId accepts it beside 1 to 999, and
// IpVrrpClearRouter gives it as the default.
constexpr uint16_t kNoIpRes = 0xFFFE;
constexpr CfgError kUnsupportedSubtype = 378;
constexpr CfgError kControlOverlap = 380;

// Field numbers as Validate receives them. The four address fields are 11, 13, 15 and 17, so
// CheckAddress turns a field number into an address index by halving.
enum : uint16_t {
    kFieldUsed = 1,
    kFieldName = 2,
    kFieldIpRes = 3,
    kFieldVrid = 4,
    kFieldState = 5,
    kFieldPrio = 6,
    kFieldPreempt = 7,
    kFieldAdv = 8,
    kFieldAuth = 9,
    kFieldAuthData = 10,
    kFieldIp1 = 11,
    kFieldDepRes = 19,
    kFieldCtrlRes = 20,
};

// Codes 0 to 2 with their names, the table that TxtCodeFromName and TxtCodeShortName look codes up
// in.
constexpr cCodeTableRow kAuthRows[] = {{0, "NO", "NO"}, {1, "PASSWORD", "PASSWORD"}, {2, "AH", "AH"}};
constexpr uint32_t kAuthRowCount = static_cast<uint32_t>(std::size(kAuthRows));

// Returns null for a row past the table or when the table's record size differs from cVrrpRouter.
// This keeps the reinterpret_cast from reading a record laid out another way.
cVrrpRouter* RowOf(CTabConfClass& table, uint32_t row) {
    if (row >= kVrrpRouterCount || table.GetRecordSize() != sizeof(cVrrpRouter))
        return nullptr;
    return reinterpret_cast<cVrrpRouter*>(table.GetRow(row));
}

CTabConfClass* Table() { return dynamic_cast<CTabConfClass*>(TabGet(kVrrpRouterTable)); }

// A row whose used byte is 0 is treated as absent by every search and conflict check in this file.
cVrrpRouter* UsedRow(CTabConfClass& table, uint32_t row) {
    cVrrpRouter* r = RowOf(table, row);
    return r && r->used ? r : nullptr;
}

// depRes is a packed byte array, so the set is copied out rather than cast. Changing the copy
// leaves the row as it was, which is why ReleaseLists writes the list byte straight into depRes.
cVrrpTrackRefs RefsOf(const cVrrpRouter& r) {
    cVrrpTrackRefs set;
    std::memcpy(&set, r.depRes, sizeof set);
    return set;
}

cVrrpTrackRanges RangesOf(const cVrrpRouter& r) {
    cVrrpTrackRanges set;
    std::memcpy(&set, r.ctrlRes, sizeof set);
    return set;
}

// Only these four subtypes may be put under a router's control. CheckControls rejects any other
// subtype with kUnsupportedSubtype.
bool SubtypeControllable(uint8_t subtype) { return subtype == 3 || subtype == 12 || subtype == 10 || subtype == 13; }

// The first used router (skip left out) whose set the test accepts.
template <class Test>
bool FindRouter(uint32_t skip, uint32_t* id, Test test) {
    CTabConfClass* table = Table();
    if (!table)
        return false;
    for (uint32_t i = 0; i < kVrrpRouterCount; ++i) {
        // Passing kVrrpRouterCount or more as skip leaves no row out, because i never reaches it.
        const cVrrpRouter* r = i == skip ? nullptr : UsedRow(*table, i);
        if (r && test(*r)) {
            if (id)
                *id = i;
            return true;
        }
    }
    return false;
}

// Releases the dependency list first, then the control list. The first failure is returned at
// once, which leaves the later list still held. A list byte is zeroed only after its release
// succeeds.
CfgError ReleaseLists(cVrrpRouter& r) {
    cVrrpTrackRefs refs = RefsOf(r);
    if (refs.list != 0) {
        const int result = ListRelease(refs.list);
        if (result != 0)
            return result;
        r.depRes[offsetof(cVrrpTrackRefs, list)] = 0;
    }
    cVrrpTrackRanges ranges = RangesOf(r);
    if (ranges.list != 0) {
        const int result = ListRelease(ranges.list);
        if (result != 0)
            return result;
        r.ctrlRes[offsetof(cVrrpTrackRanges, list)] = 0;
    }
    return CFG_SUCCESS;
}

// Checks that the pair (IPRES, VRID) stays unique among used rows. The new value of one field is
// combined with the row's current value of the other. On a clash, the other router's ID is written
// back into data.
CfgError CheckRouterId(CTabConfClass& table, uint32_t row, const cVrrpRouter& r, uint16_t field, void* data,
                       uint32_t length) {
    // IPRES comes in as two little-endian bytes when two are given, so {0x2A, 0x00} reads as 42.
    // VRID is the first byte only.
    const uint32_t value = length >= 2 && field == kFieldIpRes ? static_cast<const uint8_t*>(data)[0] |
                                                                     static_cast<const uint8_t*>(data)[1] << 8
                                                               : static_cast<const uint8_t*>(data)[0];
    if (field == kFieldIpRes && value != kNoIpRes && (value < 1 || value > 999))
        return CFG_INVALID_VALUE;
    // Setting a field to its current value, or clearing it, cannot create a new clash, so both
    // succeed without a scan.
    if (field == kFieldIpRes ? value == r.ipRes : value == r.vrid)
        return CFG_SUCCESS;
    if (field == kFieldIpRes ? value == kNoIpRes : value == 0)
        return CFG_SUCCESS;
    const uint16_t ipRes = field == kFieldIpRes ? static_cast<uint16_t>(value) : r.ipRes;
    const uint8_t vrid = field == kFieldVrid ? static_cast<uint8_t>(value) : r.vrid;
    // The pair is only unique once both halves are set. For example, if row 3 has ipRes 7 and VRID
    // 0, setting VRID 0 passes without a scan.
    if (ipRes == kNoIpRes || vrid == 0)
        return CFG_SUCCESS;
    for (uint32_t i = 0; i < kVrrpRouterCount; ++i) {
        const cVrrpRouter* other = i == row ? nullptr : UsedRow(table, i);
        if (!other || other->ipRes != ipRes || other->vrid != vrid)
            continue;
        // Example: row 5 holds ipRes 7 and VRID 3, and row 2, with ipRes 7, is given VRID 3. The
        // scan finds row 5, writes 5 into data[0] and reports the conflict.
        if (field == kFieldIpRes) {
            const uint16_t id = static_cast<uint16_t>(i);
            std::memcpy(data, &id, length < sizeof id ? length : sizeof id);
        } else {
            static_cast<uint8_t*>(data)[0] = static_cast<uint8_t>(i);
        }
        return CFG_CONFLICTING_VALUE;
    }
    return CFG_SUCCESS;
}

uint32_t AddressOf(const cVrrpRouter& r, uint32_t index) {
    const uint32_t v[] = {r.ip1, r.ip2, r.ip3, r.ip4};
    return v[index];
}

// A zero address always passes. Any other value must be unicast and must differ from the row's
// other three addresses.
CfgError CheckAddress(const cVrrpRouter& r, uint16_t field, void* data, uint32_t length) {
    uint32_t address = 0;
    std::memcpy(&address, data, length < sizeof address ? length : sizeof address);
    if (address == 0)
        return CFG_SUCCESS;
    if (!ValIsUnicastIPv4(address))
        return CFG_OUT_OF_RANGE;
    // For field 15, (15 - 11) / 2 = 2, so the row's own ip3 is left out of the comparison.
    const uint32_t own = (field - kFieldIp1) / 2;
    for (uint32_t i = 0; i < 4; ++i) {
        if (i == own || AddressOf(r, i) != address)
            continue;
        const uint32_t other = kFieldIp1 + 2 * i;
        // On a match, the field number of the other address is returned in data. If ip1 already
        // holds the address, the caller gets 11.
        std::memcpy(data, &other, length < sizeof other ? length : sizeof other);
        return CFG_CONFLICTING_VALUE;
    }
    return CFG_SUCCESS;
}

// Applies only when the new set has the exact cVrrpTrackRefs size and differs from the stored
// bytes. A list cannot be set here, only direct references.
CfgError CheckDependencies(CTabConfClass& table, const cVrrpRouter& r, void* data, uint32_t length) {
    if (length != sizeof(cVrrpTrackRefs) || std::memcmp(data, r.depRes, length) == 0)
        return CFG_SUCCESS;
    cVrrpTrackRefs set;
    std::memcpy(&set, data, sizeof set);
    if (set.list != 0)
        return CFG_INVALID_VALUE;
    if (IpVrrpTrackRefsNone(set))
        return CFG_SUCCESS;
    for (const cResourceRef& ref : set.refs) {
        if (IpVrrpRefEmpty(ref))
            continue;
        if (!ResIsValidNumber(ref.type, ref.number))
            return CFG_INVALID_RESOURCE_INDEX;
        if (ref.type != kIpType)
            return CFG_INVALID_RESOURCE_TYPE;
    }
    // The scan includes the row being set, so a router cannot depend on a resource that it or any
    // other router controls. The controlling router's ID goes into data[0].
    for (uint32_t i = 0; i < kVrrpRouterCount; ++i) {
        const cVrrpRouter* other = UsedRow(table, i);
        if (!other)
            continue;
        const cVrrpTrackRanges ranges = RangesOf(*other);
        for (const cResourceRef& ref : set.refs) {
            if (!IpVrrpRefEmpty(ref) && IpVrrpTrackRangesHas(ranges, ref.type, ref.number)) {
                static_cast<uint8_t*>(data)[0] = static_cast<uint8_t>(i);
                return CFG_CONFLICTING_VALUE;
            }
        }
    }
    return CFG_SUCCESS;
}

// Each range must be valid, in order (first not above last) and of the Ip type. Every resource in
// it must have a controllable subtype. A range 4 to 6 therefore queries the subtypes of 4, 5 and
// 6.
CfgError CheckControls(CTabConfClass& table, uint32_t row, const cVrrpRouter& r, void* data, uint32_t length) {
    if (length != sizeof(cVrrpTrackRanges) || std::memcmp(data, r.ctrlRes, length) == 0)
        return CFG_SUCCESS;
    cVrrpTrackRanges set;
    std::memcpy(&set, data, sizeof set);
    if (set.list != 0)
        return CFG_INVALID_VALUE;
    if (IpVrrpTrackRangesNone(set))
        return CFG_SUCCESS;
    for (const cResourceRange& range : set.ranges) {
        if (IpVrrpRangeEmpty(range))
            continue;
        if (!ResIsValidNumber(range.type, range.first) || !ResIsValidNumber(range.type, range.last))
            return CFG_INVALID_RESOURCE_INDEX;
        if (range.last < range.first)
            return CFG_INVALID_VALUE;
        if (range.type != kIpType)
            return CFG_INVALID_RESOURCE_TYPE;
        // n is 32-bit, so the loop still ends when range.last is the largest 16-bit number.
        for (uint32_t n = range.first; n <= range.last; ++n) {
            uint8_t subtype = 0;
            const int got = ResGetSubtype(range.type, static_cast<uint16_t>(n), &subtype);
            if (got != CFG_SUCCESS)
                return got;
            if (!SubtypeControllable(subtype))
                return kUnsupportedSubtype;
        }
    }
    // Rejects the set if any used router, this one included, depends on a resource in it. Routers
    // whose dependencies come from a list are not examined.
    for (uint32_t i = 0; i < kVrrpRouterCount; ++i) {
        const cVrrpRouter* other = UsedRow(table, i);
        if (!other)
            continue;
        const cVrrpTrackRefs refs = RefsOf(*other);
        if (refs.list != 0)
            continue;
        for (const cResourceRef& ref : refs.refs) {
            if (!IpVrrpRefEmpty(ref) && IpVrrpTrackRangesHas(set, ref.type, ref.number)) {
                static_cast<uint8_t*>(data)[0] = static_cast<uint8_t>(i);
                return CFG_CONFLICTING_VALUE;
            }
        }
    }
    // Two routers may not control overlapping ranges. This row's stored ranges are skipped, so a
    // router can replace its own ranges with ones that overlap the old ones.
    for (uint32_t i = 0; i < kVrrpRouterCount; ++i) {
        const cVrrpRouter* other = i == row ? nullptr : UsedRow(table, i);
        if (!other)
            continue;
        const cVrrpTrackRanges ranges = RangesOf(*other);
        if (!IpVrrpTrackRangesNone(ranges) && IpVrrpTrackRangesOverlap(ranges, set)) {
            static_cast<uint8_t*>(data)[0] = static_cast<uint8_t>(i);
            return kControlOverlap;
        }
    }
    return CFG_SUCCESS;
}

// Hook called before a field is stored. data holds the proposed value, and on a conflict some
// checks overwrite it with the ID or field number that clashes.
CfgError Validate(CTabConfClass& table, uint32_t row, uint16_t field, void* data, uint32_t* length) {
    cVrrpRouter* r = RowOf(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    if (!data || !length || *length == 0)
        return CFG_INVALID_VALUE;
    // Most fields are a single byte, so only the first byte is judged.
    const uint8_t byte = static_cast<const uint8_t*>(data)[0];
    switch (field) {
    case kFieldUsed:
        if (byte > 1)
            return CFG_INVALID_VALUE;
        // Clearing a row releases its lists before the defaults are applied. If a release fails,
        // the row keeps its values. A row switched on also starts from the defaults.
        if (byte != r->used) {
            if (byte == 0) {
                const CfgError released = ReleaseLists(*r);
                if (released != CFG_SUCCESS)
                    return released;
            }
            IpVrrpClearRouter(*r);
        }
        return CFG_SUCCESS;
    case kFieldName:
        // The name stops at the first zero byte or at the given length. Every character before
        // that must lie in 33 to 126, which excludes the space. An empty name passes.
        for (uint32_t i = 0; i < *length && static_cast<const uint8_t*>(data)[i] != 0; ++i) {
            const uint8_t c = static_cast<const uint8_t*>(data)[i];
            if (c < 33 || c > 126)
                return CFG_INVALID_VALUE;
        }
        return CFG_SUCCESS;
    case kFieldIpRes:
    case kFieldVrid: return CheckRouterId(table, row, *r, field, data, *length);
    case kFieldState: return byte <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kFieldPrio: return byte >= 1 && byte <= 254 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kFieldPreempt: return byte <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kFieldAdv: return byte >= 1 && byte <= 100 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kFieldAuth: return byte <= 3 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kFieldAuthData: return byte <= 8 ? CFG_SUCCESS : CFG_INVALID_LENGTH;
    // The address fields share kFieldIp1's numbering, stepping by 2.
    case 11:
    case 13:
    case 15:
    case 17: return CheckAddress(*r, field, data, *length);
    case 12:
    case 14:
    case 16:
    case 18: return byte <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kFieldDepRes: return CheckDependencies(table, *r, data, *length);
    case kFieldCtrlRes: return CheckControls(table, row, *r, data, *length);
    default: return CFG_SUCCESS;
    }
}

// The row is reset whether or not it is used. An out-of-range row or a mismatched record size
// gives CFG_INVALID_INDEX.
CfgError RowDefaults(CTabConfClass& table, uint32_t row) {
    cVrrpRouter* r = RowOf(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    IpVrrpClearRouter(*r);
    return CFG_SUCCESS;
}

// Lists are released before the bytes are cleared. Clearing first would zero the list IDs and lose
// track of what to release.
CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cVrrpRouter* r = RowOf(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    ReleaseLists(*r);
    IpVrrpClearRouter(*r);
    return CFG_SUCCESS;
}

// Only the list references are released here. The rows themselves are not reset.
CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t i = 0; i < kVrrpRouterCount; ++i)
        if (cVrrpRouter* r = RowOf(table, i))
            ReleaseLists(*r);
    return CFG_SUCCESS;
}

// List ID 0 means "no list", so it never counts as in use, even though unused slots hold 0.
bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cVrrpRouter* r = listId == 0 ? nullptr : UsedRow(table, row);
    return r && (RefsOf(*r).list == listId || RangesOf(*r).list == listId);
}

// Built at compile time. Hooks not set here stay null from the value initialisation.
constexpr CTabClassHooks kVrrpRouterHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = Validate;
    hooks.setRowDefaults = RowDefaults;
    hooks.deleteRow = DeleteRow;
    hooks.deleteAllRows = DeleteAllRows;
    hooks.rowUsesList = RowUsesList;
    return hooks;
}();

}  // namespace

void IpVrrpRegisterTableHooks() { TabRegisterClassHooks(kVrrpRouterTable, &kVrrpRouterHooks); }

// Type 0 with number 0 is not empty. A zero-filled slot is a real reference under this rule.
bool IpVrrpRefEmpty(const cResourceRef& ref) { return ref.type == kNoType && ref.number == 0; }

bool IpVrrpRangeEmpty(const cResourceRange& range) {
    return range.type == kNoType && range.first == 0 && range.last == 0;
}

void IpVrrpClearTrackRefs(cVrrpTrackRefs& set) {
    for (cResourceRef& ref : set.refs)
        ref.Clear();
    set.list = 0;
}

void IpVrrpClearTrackRanges(cVrrpTrackRanges& set) {
    for (cResourceRange& range : set.ranges)
        range.Clear();
    set.list = 0;
}

// A set that names a list is never "none", even if all its slots are empty.
bool IpVrrpTrackRefsNone(const cVrrpTrackRefs& set) {
    if (set.list != 0)
        return false;
    for (const cResourceRef& ref : set.refs)
        if (!IpVrrpRefEmpty(ref))
            return false;
    return true;
}

bool IpVrrpTrackRangesNone(const cVrrpTrackRanges& set) {
    if (set.list != 0)
        return false;
    for (const cResourceRange& range : set.ranges)
        if (!IpVrrpRangeEmpty(range))
            return false;
    return true;
}

// Slots are ignored while a list is named, so a list-based set answers false for every resource.
bool IpVrrpTrackRefsHas(const cVrrpTrackRefs& set, uint16_t type, uint16_t number) {
    if (set.list != 0)
        return false;
    for (const cResourceRef& ref : set.refs)
        if (!IpVrrpRefEmpty(ref) && ref.type == type && ref.number == number)
            return true;
    return false;
}

bool IpVrrpTrackRangesHas(const cVrrpTrackRanges& set, uint16_t type, uint16_t number) {
    if (set.list != 0)
        return false;
    for (const cResourceRange& range : set.ranges)
        if (!IpVrrpRangeEmpty(range) && range.type == type && range.first <= number && number <= range.last)
            return true;
    return false;
}

// The ranges are closed. 5 to 9 and 9 to 12 overlap on 9, while 5 to 8 and 9 to 12 do not.
bool IpVrrpRangeOverlaps(const cResourceRange& a, const cResourceRange& b) {
    return a.type == b.type && a.first <= b.last && b.first <= a.last;
}

bool IpVrrpTrackRangesOverlap(const cVrrpTrackRanges& a, const cVrrpTrackRanges& b) {
    // Two sets naming the same nonzero list overlap regardless of their slots. Otherwise each
    // nonempty slot of a is compared with each nonempty slot of b.
    if (a.list != 0 && a.list == b.list)
        return true;
    for (const cResourceRange& x : a.ranges) {
        if (IpVrrpRangeEmpty(x))
            continue;
        for (const cResourceRange& y : b.ranges)
            if (!IpVrrpRangeEmpty(y) && IpVrrpRangeOverlaps(x, y))
                return true;
    }
    return false;
}

bool IpVrrpTrackRefsHasList(const cVrrpTrackRefs& set) { return set.list != 0; }
bool IpVrrpTrackRangesHasList(const cVrrpTrackRanges& set) { return set.list != 0; }

void IpVrrpTrackRefsText(const cVrrpTrackRefs& set, char* buffer, uint32_t size) {
    if (!buffer || size == 0)
        return;
    cTextStream out;
    out.Bind(buffer, size);
    // The "none" test comes first, so an empty set prints "#" rather than an empty string.
    if (IpVrrpTrackRefsNone(set)) {
        out.AppendText("#");
    } else if (set.list != 0) {
        char name[kListNameTextSize] = {};
        ListFormatName(set.list, name, false);
        out.AppendText(name);
    } else {
        bool first = true;
        for (const cResourceRef& ref : set.refs) {
            if (IpVrrpRefEmpty(ref))
                continue;
            if (!first)
                out.AppendChar(',');
            first = false;
            ResFormatName(out, ref.type, ref.number);
        }
    }
    out.Finish();
}

void IpVrrpTrackRangesText(const cVrrpTrackRanges& set, char* buffer, uint32_t size) {
    if (!buffer || size == 0)
        return;
    cTextStream out;
    out.Bind(buffer, size);
    if (IpVrrpTrackRangesNone(set)) {
        out.AppendText("#");
    } else if (set.list != 0) {
        char name[kListNameTextSize] = {};
        ListFormatName(set.list, name, false);
        out.AppendText(name);
    } else {
        bool first = true;
        for (const cResourceRange& range : set.ranges) {
            if (IpVrrpRangeEmpty(range))
                continue;
            if (!first)
                out.AppendChar(',');
            first = false;
            ResFormatName(out, range.type, range.first);
            // A one-item range prints only its resource's name. Range 4 to 7 prints the name of
            // resource 4 followed by ":7".
            if (range.last != range.first)
                out.AppendChar(':').AppendUInt(range.last);
        }
    }
    out.Finish();
}

// Zeroes the row, then sets the non-zero defaults. Priority 100 lies inside the 1 to 254 that
// Validate accepts, and the advertisement interval 1 inside 1 to 100.
void IpVrrpClearRouter(cVrrpRouter& row) {
    std::memset(&row, 0, sizeof row);
    row.ipRes = kNoIpRes;
    row.priority = 100;
    row.preempt = 1;
    row.advInterval = 1;
    // The track sets are built with the clear helpers and copied in. Leaving them as memset zeros
    // would give type 0, which IpVrrpRefEmpty does not count as empty.
    cVrrpTrackRefs refs;
    IpVrrpClearTrackRefs(refs);
    std::memcpy(row.depRes, &refs, sizeof refs);
    cVrrpTrackRanges ranges;
    IpVrrpClearTrackRanges(ranges);
    std::memcpy(row.ctrlRes, &ranges, sizeof ranges);
}

bool IpVrrpFindDependent(uint16_t type, uint16_t number, uint32_t skip, uint32_t* id) {
    return FindRouter(skip, id, [&](const cVrrpRouter& r) { return IpVrrpTrackRefsHas(RefsOf(r), type, number); });
}

bool IpVrrpFindController(uint16_t type, uint16_t number, uint32_t skip, uint32_t* id) {
    return FindRouter(skip, id,
                      [&](const cVrrpRouter& r) { return IpVrrpTrackRangesHas(RangesOf(r), type, number); });
}

// Matches only true ranges (first differs from last), never single items. Named lists are not
// searched, and no router is skipped.
bool IpVrrpFindRangeController(uint16_t type, uint16_t number, uint32_t* routerId) {
    return FindRouter(kVrrpRouterCount, routerId, [&](const cVrrpRouter& r) {
        const cVrrpTrackRanges set = RangesOf(r);
        if (set.list != 0)
            return false;
        for (const cResourceRange& range : set.ranges)
            if (!IpVrrpRangeEmpty(range) && range.first != range.last && range.type == type &&
                range.first <= number && number <= range.last)
                return true;
        return false;
    });
}

// The router being checked is read with RowOf, so it need not be used. Only used routers are
// searched as rivals.
int IpVrrpCheckRouterIdUnique(uint32_t id, uint32_t* other) {
    if (id >= kVrrpRouterCount)
        return CFG_INVALID_INDEX;
    CTabConfClass* table = Table();
    const cVrrpRouter* r = table ? RowOf(*table, id) : nullptr;
    if (!r || r->ipRes == kNoIpRes || r->vrid == 0)
        return CFG_SUCCESS;
    const uint16_t ipRes = r->ipRes;
    const uint8_t vrid = r->vrid;
    return FindRouter(id, other, [&](const cVrrpRouter& o) { return o.ipRes == ipRes && o.vrid == vrid; })
               ? CFG_CONFLICTING_VALUE
               : CFG_SUCCESS;
}

bool IpVrrpAuthIsValid(uint32_t code) { return code <= 3; }

// Succeeds only when the text matches an entry in kAuthRows.
int IpVrrpAuthParse(const char* text, uint8_t* code) {
    if (!text || !code)
        return CFG_INVALID_POINTER;
    return TxtCodeFromName(text, code, kAuthRows, kAuthRowCount) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

const char* IpVrrpAuthName(uint8_t code) { return TxtCodeShortName(code, kAuthRows, kAuthRowCount); }

bool IpVrrpStateIsValid(uint32_t code) { return code <= 1; }
