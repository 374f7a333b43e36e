// The NAT alias table (4115): row defaults, the value checks that also keep
// the list references, and the ordered insert, remove and move.
#include <cstring>
#include <initializer_list>

#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"
#include "common/text/validators.h"
#include "ip/routing/nat_alias.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// The ADD values written by NatParseAddKind: 0 for SRC, 1 for DST.
constexpr uint8_t kAddSrc = 0;
constexpr uint8_t kAddDst = 1;
// List item type codes compared with ListGetItemType's result; the checks below choose which of
// these codes each field admits.
constexpr uint8_t kItemRu = 1;
constexpr uint8_t kItemMr = 2;
constexpr uint8_t kItemIp = 8;
constexpr uint8_t kItemIr = 9;
constexpr uint8_t kItemTup = 12;
constexpr uint8_t kItemTupr = 25;

// The row may be null, so callers test the pointer before use.
cNatAlias* Row(CTabConfClass& table, uint32_t row) { return reinterpret_cast<cNatAlias*>(table.GetRow(row)); }

// Field and Put copy packed values in and out of a row's raw byte arrays; the array size must
// equal sizeof(T), so a mismatched field does not compile.
template <typename T>
T Field(const uint8_t (&bytes)[sizeof(T)]) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
template <typename T>
void Put(uint8_t (&bytes)[sizeof(T)], const T& value) { std::memcpy(bytes, &value, sizeof value); }

template <typename T>
T ValueFrom(const void* data, uint32_t length) {
    // Copies at most sizeof(T) bytes, so short data leaves the remaining members zero.
    T value{};
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// Reads up to 4 bytes as little endian, e.g. the bytes 3C 00 give 60; longer data gives 0.
uint32_t LittleEndian(const void* data, uint32_t length) {
    if (length > 4)
        return 0;
    uint32_t value = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = length; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

// Insert and Move treat this count as the end of the used rows, so the row at index n is taken to
// be the first free row.
uint32_t UsedCount(CTabConfClass& table) {
    uint32_t n = 0;
    for (uint32_t row = 0; row < kNatAliasRows; ++row)
        if (const cNatAlias* r = Row(table, row); r && r->used == 1)
            ++n;
    return n;
}

// *failure holds ListGetItemType's result: false with a nonzero failure means the lookup failed,
// and false with zero means the type is not in the set.
bool HasItemType(uint8_t list, std::initializer_list<uint8_t> types, int* failure) {
    uint8_t itemType = 0;
    *failure = ListGetItemType(list, &itemType);
    if (*failure != 0)
        return false;
    for (uint8_t t : types)
        if (t == itemType)
            return true;
    return false;
}

// ---- Release of the list references of one field ----

int ReleaseNet(uint8_t (&field)[11]) {
    // A field with no list is left as it is and returns 0; otherwise its reference is released and
    // the field reset to Clear's values.
    cNatNet net = Field<cNatNet>(field);
    if (net.list == 0)
        return 0;
    const int r = ListRelease(net.list);
    net.Clear();
    Put(field, net);
    return r;
}

int ReleasePorts(uint8_t (&field)[5]) {
    cNatPorts ports = Field<cNatPorts>(field);
    if (ports.list == 0)
        return 0;
    // The released ports field is reset to any, 1..65535 with no list.
    const int r = ListRelease(ports.list);
    ports.SetAny();
    Put(field, ports);
    return r;
}

// Releases all five list fields; their individual results are ignored and 0 is returned.
int ReleaseRowLists(cNatAlias& row) {
    ReleaseNet(row.srcNet);
    ReleaseNet(row.dstNet);
    ReleaseNet(row.aliasNet);
    ReleasePorts(row.srcPorts);
    ReleasePorts(row.dstPorts);
    return 0;
}

// ---- Value checks ----

// The form checks of SNET and DNET shared by the check and the apply.
CfgError CheckNetForm(const cNatNet& net) {
    if (!ValIsUnicastIPv4(net.address) || !ValIsNetmask(net.mask))
        return CFG_OUT_OF_RANGE;
    if (net.list > 250)
        return CFG_OUT_OF_RANGE;
    if (net.ipRes != kNatResNone && (net.ipRes < 1 || net.ipRes > 999))
        return CFG_OUT_OF_RANGE;
    if (net.list == 0 && net.ipRes == kNatResNone)
        return (net.address & ~net.mask) == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    if (net.ipRes != kNatResNone)
        return net.address == 0 && net.mask == 0xFFFFFFFF && net.list == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    return net.address == 0 && net.mask == 0xFFFFFFFF ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
}

// ANET's all-ones address (OUT-IP) is allowed only on SRC rows, lists are never allowed, and a
// resource needs address 0 with an all-ones mask.
CfgError CheckAnetForm(const cNatNet& net, uint8_t add) {
    if (net.IsAny())
        return add == kAddSrc ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    if (!ValIsUnicastIPv4(net.address) || !ValIsNetmask(net.mask))
        return CFG_OUT_OF_RANGE;
    if (net.ipRes != kNatResNone && (net.ipRes < 1 || net.ipRes > 999))
        return CFG_OUT_OF_RANGE;
    if (net.list != 0)
        return CFG_INVALID_VALUE;
    if (net.ipRes == kNatResNone)
        return (net.address & ~net.mask) == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    return net.address == 0 && net.mask == 0xFFFFFFFF ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
}

CfgError CheckPortsForm(const cNatPorts& ports) {
    if (ports.first == 0 || ports.last == 0 || ports.list > 250)
        return CFG_OUT_OF_RANGE;
    // A reversed range such as 80..20 is refused only when no list is set.
    if (ports.list == 0 && ports.last < ports.first)
        return CFG_CONFLICTING_VALUE;
    return CFG_SUCCESS;
}

CfgError CheckDescr(const void* data, uint32_t length) {
    const auto* text = static_cast<const char*>(data);
    // strnlen stops at the first zero byte or at length, so padding after the text is not checked;
    // every byte before it must be printable ASCII, 32..126.
    const size_t n = strnlen(text, length);
    if (n > 70)
        return 28;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<uint8_t>(text[i]) < 32 || static_cast<uint8_t>(text[i]) > 126)
            return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The checks of one value; apply also keeps the list references and the
// fields that follow ADD and DPO.
CfgError CheckOrApply(cNatAlias& row, uint16_t id, const void* data, uint32_t length, bool apply) {
    // With apply false only the checks run; with apply true the side effects below change row.
    // value is only meaningful for fields of up to four bytes.
    const uint8_t add = row.addKind;
    const uint32_t value = LittleEndian(data, length);
    switch (id) {
    case kNatUsed:
        if (value > 1)
            return CFG_INVALID_VALUE;
        // Switching a used row to unused releases its list references.
        if (apply && value == 0 && row.used == 1)
            ReleaseRowLists(row);
        return CFG_SUCCESS;
    case kNatDescr: return CheckDescr(data, length);
    case kNatInZones:
    case kNatOutZones: return NatIsValidZones(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kNatAddKind: {
        if (value > 1)
            return CFG_OUT_OF_RANGE;
        // Changing ADD prepares the row for the new kind: for SRC an any SNET is cleared and a
        // kItemTupr DPO list released; for DST any DNET and ANET are cleared. In both cases APO is
        // reset, AUTO for SRC and any for DST.
        if (!apply || value == add)
            return CFG_SUCCESS;
        if (value == kAddSrc) {
            cNatNet snet = Field<cNatNet>(row.srcNet);
            if (snet.IsAny()) {
                snet.Clear();
                Put(row.srcNet, snet);
            }
            if (Field<cNatPorts>(row.dstPorts).IsTuprList())
                ReleasePorts(row.dstPorts);
        } else {
            cNatNet dnet = Field<cNatNet>(row.dstNet);
            if (dnet.IsAny()) {
                dnet.Clear();
                Put(row.dstNet, dnet);
            }
            cNatNet anet = Field<cNatNet>(row.aliasNet);
            if (anet.IsAny()) {
                anet.Clear();
                Put(row.aliasNet, anet);
            }
        }
        cNatAliasPort apo{};
        apo.SetForAddKind(static_cast<uint8_t>(value));
        Put(row.aliasPort, apo);
        return CFG_SUCCESS;
    }
    case kNatSnet:
    case kNatDnet: {
        uint8_t(&field)[11] = id == kNatSnet ? row.srcNet : row.dstNet;
        // A value equal to the stored one is accepted without any list reference work; a wrong
        // length returns CFG_INVALID_LENGTH.
        if (length != sizeof(cNatNet) || std::memcmp(field, data, sizeof field) == 0)
            return length == sizeof(cNatNet) ? CFG_SUCCESS : CFG_INVALID_LENGTH;
        const cNatNet net = ValueFrom<cNatNet>(data, length);
        const cNatNet old = Field<cNatNet>(field);
        if (net.IsAny()) {
            // SNET may be any only on DST rows and DNET only on SRC rows, matching
            // NatAliasSetDefaults.
            const bool allowed = id == kNatSnet ? add == kAddDst : add != kAddDst;
            if (!allowed)
                return CFG_CONFLICTING_VALUE;
        } else {
            const CfgError form = CheckNetForm(net);
            if (form != CFG_SUCCESS)
                return form;
        }
        // A new list must have item type kItemIp, kItemIr, kItemRu or kItemMr; the new reference
        // is taken before the old one is released, and if that release fails the new reference is
        // dropped so the counts stay balanced.
        if (net.list != 0 && net.list != old.list) {
            int failure = 0;
            if (!HasItemType(net.list, {kItemIp, kItemIr, kItemRu, kItemMr}, &failure))
                return failure != 0 ? failure : CFG_INVALID_LIST_TYPE;
            if (apply) {
                const int added = ListAddRef(net.list);
                if (added != 0)
                    return added;
            }
        }
        if (apply && old.list != 0 && old.list != net.list) {
            const int released = ListRelease(old.list);
            if (released != 0) {
                if (net.list != 0)
                    ListRelease(net.list);
                return released;
            }
        }
        return CFG_SUCCESS;
    }
    case kNatAnet: {
        if (length != sizeof(cNatNet))
            return CFG_INVALID_LENGTH;
        // ANET keeps no list references because CheckAnetForm refuses lists, so only the form is
        // checked.
        if (std::memcmp(row.aliasNet, data, sizeof row.aliasNet) == 0)
            return CFG_SUCCESS;
        return CheckAnetForm(ValueFrom<cNatNet>(data, length), add);
    }
    case kNatSres:
    // Resources are read as little-endian numbers and must be 1..999 or a marker.
    case kNatDres: return NatAliasIsValidRes(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kNatPat: return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kNatProt: return value < 8 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // TOUT is 0 (SYS) or at least 60, so 30 is out of range.
    case kNatTout: return value == 0 || value >= 60 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kNatSpo:
    case kNatDpo: {
        uint8_t(&field)[5] = id == kNatSpo ? row.srcPorts : row.dstPorts;
        if (length != sizeof(cNatPorts))
            return CFG_INVALID_LENGTH;
        if (std::memcmp(field, data, sizeof field) == 0)
            return CFG_SUCCESS;
        const cNatPorts ports = ValueFrom<cNatPorts>(data, length);
        const CfgError form = CheckPortsForm(ports);
        if (form != CFG_SUCCESS)
            return form;
        const cNatPorts old = Field<cNatPorts>(field);
        // Keeping the same list needs no reference change.
        if (ports.list != 0 && ports.list == old.list)
            return CFG_SUCCESS;
        bool tupr = false;
        if (ports.list != 0) {
            int failure = 0;
            // SPO admits kItemTup, kItemRu and kItemMr lists, and DPO also admits kItemTupr; the
            // kItemTupr list's need for a DST row is tested only when applying.
            const bool ok = id == kNatSpo ? HasItemType(ports.list, {kItemTup, kItemRu, kItemMr}, &failure)
                                          : HasItemType(ports.list, {kItemTup, kItemTupr, kItemRu, kItemMr}, &failure);
            if (!ok)
                return failure != 0 ? failure : CFG_INVALID_LIST_TYPE;
            tupr = ports.IsTuprList();
            if (tupr && apply && add != kAddDst)
                return CFG_INVALID_LIST_TYPE;
            if (apply) {
                const int added = ListAddRef(ports.list);
                if (added != 0)
                    return added;
            }
        }
        if (!apply)
            return CFG_SUCCESS;
        // A kItemTupr DPO resets APO for the row's ADD; then the old reference is released, and if
        // that fails the new reference is dropped and the failure returned.
        if (tupr) {
            cNatAliasPort apo{};
            apo.SetForAddKind(add);
            Put(row.aliasPort, apo);
        }
        const int released = ReleasePorts(field);
        if (released != 0 && ports.list != 0)
            ListRelease(ports.list);
        return released;
    }
    case kNatApo: {
        if (length != sizeof(cNatAliasPort))
            return CFG_INVALID_LENGTH;
        if (std::memcmp(row.aliasPort, data, sizeof row.aliasPort) == 0)
            return CFG_SUCCESS;
        const cNatAliasPort apo = ValueFrom<cNatAliasPort>(data, length);
        // Kind 2 needs a nonzero port and kinds above 2 are invalid; when applied under a
        // kItemTupr DPO, APO must be kind 1 on SRC rows and kind 0 on DST rows.
        if (apo.kind == 2 && apo.port == 0)
            return CFG_OUT_OF_RANGE;
        if (apo.kind > 2)
            return CFG_INVALID_VALUE;
        if (apply && Field<cNatPorts>(row.dstPorts).IsTuprList()) {
            const uint8_t wanted = add == kAddSrc ? 1 : 0;
            if (apo.kind != wanted)
                return CFG_INVALID_VALUE;
        }
        return CFG_SUCCESS;
    }
    default: return CFG_SUCCESS;
    }
}

CfgError ValidateHook(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    // Works on the stored row, so its side effects are kept; only a null row is refused.
    cNatAlias* r = Row(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    return CheckOrApply(*r, id, data, *length, true);
}

CfgError CheckHook(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    // Bounds the row to 0..254 and the length to the field width, then checks a copy of the row so
    // nothing stored changes.
    if (!data || !length)
        return CFG_INVALID_POINTER;
    if (row > 254)
        return CFG_INVALID_INDEX;
    const uint32_t width = NatAliasParamLength(id);
    if (width == 0)
        return CFG_INVALID_PARAM_ID;
    if (*length > width)
        return CFG_INVALID_LENGTH;
    cNatAlias* r = Row(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    cNatAlias copy = *r;
    return CheckOrApply(copy, id, data, *length, false);
}

// Resets a row to SRC defaults; a null row is still reported as success.
CfgError DefaultsHook(CTabConfClass& table, uint32_t row) {
    if (row >= kNatAliasRows)
        return CFG_INVALID_INDEX;
    if (cNatAlias* r = Row(table, row))
        NatAliasSetDefaults(*r, kAddSrc);
    return CFG_SUCCESS;
}

// Deleting a row is handled as resetting it to defaults.
CfgError DeleteRowHook(CTabConfClass& table, uint32_t row) { return DefaultsHook(table, row); }

// Releases the list references of used rows without resetting them.
CfgError DeleteAllHook(CTabConfClass& table) {
    for (uint32_t row = 0; row < kNatAliasRows; ++row)
        if (cNatAlias* r = Row(table, row); r && r->used == 1)
            ReleaseRowLists(*r);
    return CFG_SUCCESS;
}

// True when any of the five list fields of a used row names listId; listId 0 never matches because
// 0 means no list.
bool UsesListHook(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cNatAlias* r = Row(table, row);
    if (listId == 0 || row >= kNatAliasRows || !r || r->used != 1)
        return false;
    return Field<cNatNet>(r->srcNet).list == listId || Field<cNatNet>(r->dstNet).list == listId ||
           Field<cNatNet>(r->aliasNet).list == listId || Field<cNatPorts>(r->srcPorts).list == listId ||
           Field<cNatPorts>(r->dstPorts).list == listId;
}

CfgError AfterLoadHook(CTabConfClass&) { return CFG_SUCCESS; }

// The position is clamped to the used count n, so inserting at 200 with 3 used rows lands at 3;
// the first free row is moved there, set to SRC defaults and marked used.
CfgError InsertHook(CTabConfClass& table, uint32_t position) {
    if (position >= kNatAliasRows)
        return CFG_INVALID_INDEX;
    const uint32_t n = UsedCount(table);
    if (n >= kNatAliasRows)
        return CFG_TABLE_FULL;
    if (position > n)
        position = n;
    table.MoveRowPointer(n, position);
    cNatAlias* r = Row(table, position);
    NatAliasSetDefaults(*r, kAddSrc);
    r->used = 1;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The removed row is reset and moved to the last slot, 254, so the rows after it shift up one
// place.
CfgError RemoveHook(CTabConfClass& table, uint32_t position) {
    if (position >= kNatAliasRows || UsedCount(table) == 0)
        return CFG_INVALID_INDEX;
    cNatAlias* r = Row(table, position);
    ReleaseRowLists(*r);
    NatAliasSetDefaults(*r, kAddSrc);
    table.MoveRowPointer(position, kNatAliasRows - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// Rows move only among the used rows, with the target clamped to the last one: with 5 used rows,
// moving 1 to 200 moves it to 4.
CfgError MoveHook(CTabConfClass& table, uint32_t from, uint32_t to) {
    const uint32_t n = UsedCount(table);
    if (from >= kNatAliasRows || to >= kNatAliasRows || from >= n)
        return CFG_INVALID_INDEX;
    if (to > n - 1)
        to = n - 1;
    if (from == to)
        return CFG_SUCCESS;
    table.MoveRowPointer(from, to);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// Built once at compile time; hooks not set here stay value-initialized.
constexpr CTabClassHooks kNatAliasHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateHook;
    hooks.setRowDefaults = DefaultsHook;
    hooks.checkParam = CheckHook;
    hooks.deleteRow = DeleteRowHook;
    hooks.deleteAllRows = DeleteAllHook;
    hooks.rowUsesList = UsesListHook;
    hooks.afterLoad = AfterLoadHook;
    hooks.insertRow = InsertHook;
    hooks.removeRow = RemoveHook;
    hooks.moveRow = MoveHook;
    return hooks;
}();

// Returns CFG_TABLE_NOT_PRESENT when the table is absent or is not a CTabConfClass, otherwise the
// member's result.
int RunOrdered(CfgError (CTabConfClass::*op)(uint32_t, uint32_t), uint32_t a, uint32_t b) {
    auto* table = dynamic_cast<CTabConfClass*>(TabGet(kNatAliasTable));
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    return (table->*op)(a, b);
}

}  // namespace

// Looks up the item type on every call; a failed lookup counts as not a kItemTupr list.
bool cNatPorts::IsTuprList() const {
    if (list == 0)
        return false;
    uint8_t itemType = 0;
    return ListGetItemType(list, &itemType) == 0 && itemType == kItemTupr;
}

// The row is zeroed first, so used is 0. A SRC row gets a cleared SNET and an any DNET, and DST
// swaps them; ANET is cleared, both resources are any, the protocols are 7, both ports are any,
// and APO is AUTO for SRC and any for DST.
void NatAliasSetDefaults(cNatAlias& row, uint8_t type) {
    std::memset(&row, 0, sizeof row);
    row.addKind = type;
    cNatNet net{};
    net.Clear();
    cNatNet any{};
    any.SetAny();
    Put(row.srcNet, type == kAddDst ? any : net);
    Put(row.dstNet, type == kAddDst ? net : any);
    Put(row.aliasNet, net);
    row.srcRes = kNatResAny;
    row.dstRes = kNatResAny;
    row.protocols = 7;
    cNatPorts ports{};
    ports.SetAny();
    Put(row.srcPorts, ports);
    Put(row.dstPorts, ports);
    cNatAliasPort apo{};
    apo.SetForAddKind(type);
    Put(row.aliasPort, apo);
}

void NatAliasRegisterHooks() { TabRegisterClassHooks(kNatAliasTable, &kNatAliasHooks); }

// Insert and Remove call the table members directly, while Move goes through RunOrdered.
int NatAliasInsert(uint32_t position) {
    auto* table = dynamic_cast<CTabConfClass*>(TabGet(kNatAliasTable));
    return table ? table->InsertRow(position) : CFG_TABLE_NOT_PRESENT;
}

int NatAliasRemove(uint32_t position) {
    auto* table = dynamic_cast<CTabConfClass*>(TabGet(kNatAliasTable));
    return table ? table->RemoveRow(position) : CFG_TABLE_NOT_PRESENT;
}

int NatAliasMove(uint32_t from, uint32_t to) { return RunOrdered(&CTabConfClass::MoveRow, from, to); }
