// The IP load-balancing groups and the IP flow filters.
#include "confdb/tables/lb_flow_tables.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/keyword_sets.h"
#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/list_services.h"

namespace {

// Table numbers under which IpLbFlowRegisterHooks installs the two hook sets, and which
// IpFlowCreate and IpFlowDelete address.
constexpr uint32_t kIpLbTable = 4112;
constexpr uint32_t kIpFlowTable = 4113;

// Returned by IpLbCheckDescr when a description is longer than the description field can hold.
constexpr CfgError kTextTooLong = static_cast<CfgError>(28);

// Numbers of a value check: up to four bytes little-endian, else 0.
uint32_t NumberOf(const void* data, uint32_t length) {
    // Data longer than four bytes, such as a text value, reads as 0. Shorter data is zero-padded,
    // so bytes {0x34, 0x12} with length 2 give 0x1234.
    if (length > 4) return 0;
    uint8_t bytes[4] = {};
    std::memcpy(bytes, data, length);
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Rebuild step of the compiled tables; the working form is not built here.
void RebuildStep(CTabConfClass& table) {
    // The runtime state is dropped before Touch. Both tables use this one step for onTableChanged
    // and for rebuild.
    table.SetRuntimeState(nullptr);
    table.Touch();
}

// ---- load-balancing groups ----

constexpr uint16_t kLbUsed = 1;
// Parameter ids of a load-balancing row. Ids 4..115 form blocks of 16: the first 8 ids of a block
// are member resources and the other 8 are addresses. The last block starts at 100 and ends at
// 115, which gives seven blocks.
constexpr uint16_t kLbDescr = 2;
constexpr uint16_t kLbRule = 3;
constexpr uint16_t kLbFirstMember = 4;
constexpr uint16_t kLbLastMember = 115;
constexpr uint16_t kLbBlockParams = 16;
constexpr uint16_t kLbMembersPerBlock = 8;
// Valid rows are 1..96; row 0 is rejected by the validate hook.
constexpr uint32_t kLbLastGroup = 96;
// Marks an empty member slot. IpLbCheckMember accepts it before any range check.
constexpr uint16_t kResNone = 0xFFFE;
// One byte of the description field is kept for the terminator.
constexpr size_t kLbDescrMax = sizeof(cIpLbGroup::descr) - 1;

// A row without a record is left as it is and still reports success. Otherwise the whole record is
// overwritten: unused, empty description, rule 1, and every member slot empty.
CfgError IpLbSetRowDefaults(CTabConfClass& table, uint32_t row) {
    uint8_t* record = table.GetRow(row);
    if (!record) return CFG_SUCCESS;
    cIpLbGroup group;
    std::memset(&group, 0, sizeof group);
    group.rule = 1;
    for (size_t k = 0; k < std::size(group.block); ++k)
        for (size_t j = 0; j < kLbMembersPerBlock; ++j) group.block[k].res[j] = kResNone;
    std::memcpy(record, &group, sizeof group);
    return CFG_SUCCESS;
}

// strnlen is bounded by the caller's length, so unterminated data is not read past its end. An
// empty description passes.
CfgError IpLbCheckDescr(const void* data, uint32_t length) {
    const char* text = static_cast<const char*>(data);
    const size_t count = strnlen(text, length);
    if (count > kLbDescrMax) return kTextTooLong;
    for (size_t i = 0; i < count; ++i)
        if (!ValIsPrintable(static_cast<unsigned char>(text[i]))) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Member slots may be kept empty. A resource is rejected when its number is above 16 bits, invalid
// or absent. It is also rejected when some group already holds it. In that case the holder's group
// number is written into the caller's data, cut to the data's length, and 'conflicting value' is
// returned.
CfgError IpLbCheckMember(uint32_t number, void* data, uint32_t length) {
    if (number == kResNone) return CFG_SUCCESS;
    if (number > 0xFFFF || !ResIsValidNumber(kResIp, static_cast<uint16_t>(number))) return CFG_OUT_OF_RANGE;
    if (!ResExists(kResIp, static_cast<uint16_t>(number))) return CFG_RESOURCE_NOT_PRESENT;
    uint32_t group = 0;
    if (IpLbFindIpMember(static_cast<uint16_t>(number), false, &group)) {
        // The holding group goes back to the caller, within its data.
        const uint16_t holder = static_cast<uint16_t>(group);
        std::memcpy(data, &holder, std::min<uint32_t>(sizeof holder, length));
        return CFG_CONFLICTING_VALUE;
    }
    return CFG_SUCCESS;
}

// Ids outside 4..115 that are not one of the three named parameters pass unchecked. Example: id 7
// gives (7-4)%16 = 3, a member slot; id 13 gives 9, so its value must be 0 or a unicast IPv4
// address.
CfgError IpLbValidateParam(CTabConfClass&, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row == 0 || row > kLbLastGroup) return CFG_INVALID_INDEX;
    const uint32_t value = NumberOf(data, *length);
    switch (paramId) {
    case kLbUsed:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case kLbDescr:
        return IpLbCheckDescr(data, *length);
    case kLbRule:
        return KwIsValidRrWq(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default:
        break;
    }
    if (paramId < kLbFirstMember || paramId > kLbLastMember) return CFG_SUCCESS;
    if ((paramId - kLbFirstMember) % kLbBlockParams < kLbMembersPerBlock)
        return IpLbCheckMember(value, data, *length);
    return value == 0 || ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// The load-balancing table installs no delete or list-use hooks, only validation, row defaults and
// the rebuild step.
constexpr CTabClassHooks kIpLbHooks = [] {
    CTabClassHooks h{};
    h.validateParam = IpLbValidateParam;
    h.setRowDefaults = IpLbSetRowDefaults;
    h.onTableChanged = RebuildStep;
    h.rebuild = RebuildStep;
    return h;
}();

// ---- flow filters ----

constexpr uint16_t kFlowUsed = 1;
constexpr uint16_t kFlowNetEither = 2;
constexpr uint16_t kFlowSrcNet = 3;
constexpr uint16_t kFlowDstNet = 4;
constexpr uint16_t kFlowProtocol = 5;
constexpr uint16_t kFlowPortEither = 6;
constexpr uint16_t kFlowSrcPorts = 7;
constexpr uint16_t kFlowDstPorts = 8;
constexpr uint16_t kFlowSrcRes = 9;
constexpr uint32_t kFlowRows = 32;
constexpr uint32_t kMaxListId = 250;
constexpr uint32_t kMaskAll = 0xFFFFFFFFu;
constexpr uint16_t kProtoTcp = 6;
constexpr uint16_t kProtoUdp = 17;
constexpr uint16_t kResInternal = 0xFFFC;
constexpr uint16_t kResAny = 0xFFFD;

// Network selector: an address range or list followed by a mask.
using NetSel = cIpShAddr;
// The selector is copied into and out of srcNet and dstNet with memcpy, so its size must match
// those fields exactly.
static_assert(sizeof(NetSel) == sizeof(cIpFlowFilter::srcNet));

// 'Any network' is encoded as a cleared range with an all-ones mask; NetIsAny tests for this same
// pattern.
void NetSetAny(uint8_t* field) {
    NetSel sel;
    sel.range.Clear();
    sel.mask = kMaskAll;
    std::memcpy(field, &sel, sizeof sel);
}

NetSel NetOf(const uint8_t* field) {
    NetSel sel;
    std::memcpy(&sel, field, sizeof sel);
    return sel;
}

// All leading range bytes must be zero and the mask must be all ones.
bool NetIsAny(const uint8_t* field) {
    static constexpr uint8_t kZero[sizeof(cIpRangeOrList)] = {};
    return std::memcmp(field, kZero, sizeof kZero) == 0 && NetOf(field).mask == kMaskAll;
}

// Ports apply only to a protocol list, to any protocol, to TCP/UDP together, or to TCP (6) or UDP
// (17) alone.
bool CarriesPorts(const cIpProtocolSel& p) {
    return p.list != 0 || p.code == cIpProtocolSel::kAny || p.code == cIpProtocolSel::kTcpUdp ||
           p.code == kProtoTcp || p.code == kProtoUdp;
}

template <typename T>
T Read(const uint8_t* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// A list reference in a new value: a known list of one of the item types,
// which gains a reference.
CfgError AcceptList(uint32_t listId, std::initializer_list<uint8_t> types) {
    // The reference is taken only after the id, the list's existence and its item type have all
    // passed. A failed check therefore adds no reference. Lookup and add-ref errors are passed
    // back as the caller's code.
    if (listId > kMaxListId) return CFG_OUT_OF_RANGE;
    uint8_t type = 0;
    if (const int r = StoreLists().ListGetItemType(listId, &type)) return static_cast<CfgError>(r);
    if (std::find(types.begin(), types.end(), type) == types.end()) return CFG_INVALID_LIST_TYPE;
    return static_cast<CfgError>(StoreLists().ListAddRef(listId));
}

// Selector fields keep their list id in the first byte, and 0 means no list, so nothing is
// released for 0.
void ReleaseList(uint32_t listId) {
    if (listId != 0) StoreLists().ListRelease(listId);
}

// Releases the field's list before the default overwrites its id; otherwise the reference would be
// lost.
void ResetPorts(uint8_t* field) {
    ReleaseList(field[0]);
    cPortRange all;
    all.InitAll();
    std::memcpy(field, &all, sizeof all);
}

// The field as the caller's bytes would leave it over a given image.
template <size_t N>
void Overlay(uint8_t (&out)[N], const uint8_t* under, const void* data, uint32_t length) {
    std::memcpy(out, under, N);
    std::memcpy(out, data, std::min<size_t>(N, length));
}

CfgError CheckNet(const uint8_t* next) {
    if (NetIsAny(next)) return CFG_SUCCESS;
    const NetSel sel = NetOf(next);
    if (sel.range.list == 0 && sel.mask != kMaskAll) {
        const uint32_t net = sel.range.first;
        if (!ValIsUnicastIPv4(net) || !ValIsNetmask(sel.mask) || !ValIsContiguousMask(sel.mask))
            return CFG_OUT_OF_RANGE;
        return (net & sel.mask) == net ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    }
    if (sel.range.list != 0) return AcceptList(sel.range.list, {8, 9, 1, 2});
    return sel.range.first != 0 && sel.range.last != 0 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// A protocol list gets its own allowed item types. A plain code must not be above the combined
// TCP/UDP code.
CfgError CheckProtocol(const uint8_t* next) {
    const cIpProtocolSel p = Read<cIpProtocolSel>(next);
    if (p.list != 0) return AcceptList(p.list, {13, 1, 2});
    return p.code <= cIpProtocolSel::kTcpUdp ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Port fields without a list pass without further checks.
CfgError CheckPorts(const uint8_t* next) {
    const uint8_t list = next[0];
    return list != 0 ? AcceptList(list, {12, 1, 2}) : CFG_SUCCESS;
}

// A selector field: unchanged bytes pass unchecked; a new value is checked
// (gaining its list's reference last), then the stored field gives back its
// reference and returns to its default before the frame stores the value.
template <size_t N>
CfgError CheckSelector(CTabConfClass& table, uint32_t row, uint16_t paramId, uint8_t* field, const void* data,
                       uint32_t length, CfgError (*check)(const uint8_t*), void (*defaults)(uint8_t*),
                       void (*reset)(uint8_t*)) {
    // The new value is compared against the stored field. When it is unchanged, no check runs and
    // no list reference moves.
    uint8_t next[N];
    Overlay(next, field, data, length);
    if (std::memcmp(next, field, N) == 0) return CFG_SUCCESS;
    // What the frame leaves stored: the caller's bytes over the default.
    uint8_t base[N];
    std::memcpy(base, field, N);
    defaults(base);
    Overlay(next, base, data, length);
    // The check runs before the reset, so a rejected value leaves the stored field and its
    // reference as they were. Because the new list's reference is taken before the old one is
    // released, a value that keeps the same list leaves its count where it was.
    if (const CfgError r = check(next)) return r;
    reset(field);
    // A value equal to the default would not be seen as a change by the frame.
    if (std::memcmp(field, data, std::min<size_t>(N, length)) == 0) table.OnParamChanged(row, paramId);
    return CFG_SUCCESS;
}

// Releases the stored list and then writes 'any network'.
void ResetNet(uint8_t* field) {
    ReleaseList(field[0]);
    NetSetAny(field);
}

void ResetProtocol(uint8_t* field) {
    ReleaseList(field[0]);
    cIpProtocolSel any;
    any.InitAny();
    std::memcpy(field, &any, sizeof any);
}

// Defaults without releasing: the image used to rebuild the stored value.
void DefaultNet(uint8_t* field) { NetSetAny(field); }
void DefaultProtocol(uint8_t* field) {
    cIpProtocolSel any;
    any.InitAny();
    std::memcpy(field, &any, sizeof any);
}
void DefaultPorts(uint8_t* field) {
    cPortRange all;
    all.InitAll();
    std::memcpy(field, &all, sizeof all);
}

// Zeroing first leaves 'used' and both 'either' flags at 0. List references in the old contents
// are not released here, which is why IpFlowDeleteRow releases them before calling this.
CfgError IpFlowSetRowDefaults(CTabConfClass& table, uint32_t row) {
    uint8_t* record = table.GetRow(row);
    if (!record) return CFG_SUCCESS;
    std::memset(record, 0, sizeof(cIpFlowFilter));
    NetSetAny(record + offsetof(cIpFlowFilter, srcNet));
    NetSetAny(record + offsetof(cIpFlowFilter, dstNet));
    DefaultProtocol(record + offsetof(cIpFlowFilter, protocol));
    DefaultPorts(record + offsetof(cIpFlowFilter, srcPorts));
    DefaultPorts(record + offsetof(cIpFlowFilter, dstPorts));
    const uint16_t res = kResAny;
    std::memcpy(record + offsetof(cIpFlowFilter, srcRes), &res, sizeof res);
    return CFG_SUCCESS;
}

// Offsets of the five selector fields whose first byte holds a list id.
constexpr size_t kListFields[] = {
    offsetof(cIpFlowFilter, srcNet), offsetof(cIpFlowFilter, dstNet), offsetof(cIpFlowFilter, protocol),
    offsetof(cIpFlowFilter, srcPorts), offsetof(cIpFlowFilter, dstPorts)};

// Rows at or above 32 are rejected. Each list id in the row is released before the defaults
// overwrite it.
CfgError IpFlowDeleteRow(CTabConfClass& table, uint32_t row) {
    if (row >= kFlowRows) return CFG_INVALID_INDEX;
    if (const uint8_t* record = table.GetRow(row))
        for (size_t at : kListFields) ReleaseList(record[at]);
    return IpFlowSetRowDefaults(table, row);
}

// Goes through the table's DeleteRow for each row and stops at the first error, leaving the later
// rows as they are.
CfgError IpFlowDeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kFlowRows; ++row)
        if (const CfgError r = table.DeleteRow(row)) return r;
    return CFG_SUCCESS;
}

// Only rows in use count, and list 0 never matches.
bool IpFlowRowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    if (listId == 0 || row >= kFlowRows) return false;
    const uint8_t* record = table.GetRow(row);
    if (!record || record[0] != 1) return false;
    for (size_t at : kListFields)
        if (record[at] == listId) return true;
    return false;
}

CfgError IpFlowValidateParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data,
                             uint32_t* length) {
    // Rows past the last flow row, or rows without a record, are rejected before any value is
    // read.
    if (row >= kFlowRows) return CFG_INVALID_INDEX;
    uint8_t* record = table.GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    const uint32_t value = NumberOf(data, *length);
    uint8_t* const protocol = record + offsetof(cIpFlowFilter, protocol);
    switch (paramId) {
    case kFlowUsed:
        if (value > 1) return CFG_INVALID_VALUE;
        // Clearing 'used' on a row in use deletes the row during validation, releasing its lists
        // and resetting it to defaults. Clearing an unused row only passes.
        if (value == 0 && record[0] != 0) {
            if (const CfgError r = table.DeleteRow(row)) return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case kFlowNetEither:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case kFlowSrcNet:
    case kFlowDstNet: {
        uint8_t* field = record + (paramId == kFlowSrcNet ? offsetof(cIpFlowFilter, srcNet)
                                                          : offsetof(cIpFlowFilter, dstNet));
        return CheckSelector<sizeof(NetSel)>(table, row, paramId, field, data, *length, CheckNet,
                                             DefaultNet, ResetNet);
    }
    case kFlowProtocol: {
        uint8_t next[sizeof(cIpProtocolSel)];
        Overlay(next, protocol, data, *length);
        // This must be taken before CheckSelector, because afterwards the field holds the default
        // and no longer shows the old value.
        const bool unchanged = std::memcmp(next, protocol, sizeof next) == 0;
        const CfgError r = CheckSelector<sizeof(cIpProtocolSel)>(table, row, paramId, protocol, data, *length,
                                                                 CheckProtocol, DefaultProtocol, ResetProtocol);
        if (r != CFG_SUCCESS || unchanged) return r;
        // protocol now holds the default; what will be stored decides the ports.
        uint8_t stored[sizeof(cIpProtocolSel)];
        Overlay(stored, protocol, data, *length);
        // When the new protocol carries no ports, both port fields give up their lists and return
        // to 'all ports'.
        if (!CarriesPorts(Read<cIpProtocolSel>(stored))) {
            ResetPorts(record + offsetof(cIpFlowFilter, srcPorts));
            ResetPorts(record + offsetof(cIpFlowFilter, dstPorts));
        }
        return CFG_SUCCESS;
    }
    case kFlowPortEither:
        return KwIsValidBoolB(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kFlowSrcPorts:
    case kFlowDstPorts: {
        // This tests the protocol already stored, so the ports can only be set once a
        // port-carrying protocol is stored.
        if (!CarriesPorts(Read<cIpProtocolSel>(protocol))) return CFG_CONFLICTING_VALUE;
        uint8_t* field = record + (paramId == kFlowSrcPorts ? offsetof(cIpFlowFilter, srcPorts)
                                                            : offsetof(cIpFlowFilter, dstPorts));
        return CheckSelector<sizeof(cPortRange)>(table, row, paramId, field, data, *length, CheckPorts,
                                                 DefaultPorts, ResetPorts);
    }
    case kFlowSrcRes:
        // A source resource is either a resource number from 1 up to kResMaxNumber, or one of the
        // internal and any markers.
        return (value >= 1 && value <= kResMaxNumber) || value == kResInternal || value == kResAny
                   ? CFG_SUCCESS
                   : CFG_INVALID_VALUE;
    default:
        return CFG_SUCCESS;
    }
}

constexpr CTabClassHooks kIpFlowHooks = [] {
    CTabClassHooks h{};
    h.validateParam = IpFlowValidateParam;
    h.setRowDefaults = IpFlowSetRowDefaults;
    h.deleteRow = IpFlowDeleteRow;
    h.deleteAllRows = IpFlowDeleteAllRows;
    h.rowUsesList = IpFlowRowUsesList;
    h.onTableChanged = RebuildStep;
    h.rebuild = RebuildStep;
    return h;
}();

// Layout of the compiled-state record: a modified flag, a mark byte, the runtime state, the
// compiled state, then a 4-byte stamp. The assert ties the total to the record size.
constexpr size_t kStateModified = 0;
constexpr size_t kStateMark = 1;
constexpr size_t kStateRuntime = 2;
constexpr size_t kStateCompiled = kStateRuntime + CTabConfBlock::kRuntimeStateSize;
constexpr size_t kStateStamp = kStateCompiled + CTabConfClass::kCompiledStateSize;
static_assert(kStateStamp + sizeof(uint32_t) == kIpCompiledStateRecordSize);

}  // namespace

// Must run before the tables are built, or their class hooks are missing.
void IpLbFlowRegisterHooks() {
    TabRegisterClassHooks(kIpLbTable, &kIpLbHooks);
    TabRegisterClassHooks(kIpFlowTable, &kIpFlowHooks);
}

CfgError IpFlowCreate(uint32_t row) {
    if (!TabExists(kIpFlowTable)) return CFG_TABLE_NOT_PRESENT;
    if (row >= kFlowRows) return CFG_INVALID_INDEX;
    // The row is reset first and 'used' is set afterwards through TabSetParam, so the value goes
    // through IpFlowValidateParam.
    if (const CfgError r = TabResetRow(kIpFlowTable, row)) return r;
    uint8_t used = 1;
    uint32_t length = sizeof used;
    return TabSetParam(kIpFlowTable, row, kFlowUsed, &used, &length);
}

CfgError IpFlowDelete(uint32_t row) {
    if (!TabExists(kIpFlowTable)) return CFG_TABLE_NOT_PRESENT;
    if (row >= kFlowRows) return CFG_INVALID_INDEX;
    uint8_t used = 0;
    uint32_t length = sizeof used;
    // Through the validate hook, a row in use is deleted with its list references; a free row
    // stays as it is.
    return TabSetParam(kIpFlowTable, row, kFlowUsed, &used, &length);
}

CfgError IpCompiledGetState(CTabConfClass& table, uint8_t* state) {
    if (!state) return CFG_INVALID_POINTER;
    state[kStateModified] = table.IsModified() ? 1 : 0;
    // The mark byte is always written as 1; IpCompiledSetState does not read it.
    state[kStateMark] = 1;
    std::memcpy(state + kStateRuntime, table.RuntimeState(), CTabConfBlock::kRuntimeStateSize);
    std::memcpy(state + kStateCompiled, table.CompiledState(), CTabConfClass::kCompiledStateSize);
    const uint32_t stamp = table.GetStamp();
    std::memcpy(state + kStateStamp, &stamp, sizeof stamp);
    return CFG_SUCCESS;
}

CfgError IpCompiledSetState(CTabConfClass& table, const uint8_t* state) {
    if (!state) return CFG_INVALID_POINTER;
    // Any non-zero modified byte marks the whole table modified; only 0 clears it.
    if (state[kStateModified] != 0)
        table.MarkAllModified();
    else
        table.ClearModified();
    std::memcpy(table.RuntimeState(), state + kStateRuntime, CTabConfBlock::kRuntimeStateSize);
    std::memcpy(table.CompiledState(), state + kStateCompiled, CTabConfClass::kCompiledStateSize);
    uint32_t stamp = 0;
    std::memcpy(&stamp, state + kStateStamp, sizeof stamp);
    // The stamp is restored last, after both state blocks.
    table.SetClassStamp(stamp);
    return CFG_SUCCESS;
}
