// The IP access-list table (4111): row defaults, the load conversion, the
// rules in position order (insert, delete, move) and the runtime state.
#include <cstring>
#include <iterator>

#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip_ports.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ipacl_rules.h"

namespace {

// Table number used both to register the hooks and to look the table up, so the two always refer
// to the same table.
constexpr uint32_t kIpAclTable = 4111;
// Capacity of the table: RuleAt refuses any row at or past it, and an insert is refused once the
// rule count reaches it.
constexpr uint32_t kRows = 256;
// Interface words that older files stored directly in a rule; a word of 0 means there is nothing
// to convert.
constexpr uint16_t kOldInternal = 253, kOldAny = 254;
// Length of the state record: the stamp written at offset 46 takes 4 bytes, so the record ends at
// 50.
constexpr uint32_t kStateSize = 50;

// Null when the look-up fails or the block is not a CTabConfClass, so every caller checks the
// result before use.
CTabConfClass* Table() { return dynamic_cast<CTabConfClass*>(IpAclGetTable()); }

// Returns null for a row past capacity or when the record size differs from cIpAclRule, which
// keeps the reinterpret_cast from reading a foreign layout.
cIpAclRule* RuleAt(CTabConfClass& table, uint32_t row) {
    if (row >= kRows || table.GetRecordSize() != sizeof(cIpAclRule)) return nullptr;
    return reinterpret_cast<cIpAclRule*>(table.GetRow(row));
}

// Interface words of older files: 253 internal, 254 any, else an Ip port.
cIpIfSel ConvertOldInterface(uint16_t word, const cIpIfSel& current) {
    // Starts from the current selection, so a word of 0 leaves it unchanged.
    cIpIfSel sel = current;
    if (word == kOldInternal)
        sel.InitInternal();
    else if (word == kOldAny)
        sel.InitAny();
    else if (word != 0) {
        // For example, word 7 becomes an Ip-port selection with number 7.
        sel.InitKind(cIpIfSel::kIpPort);
        sel.number = word;
    }
    return sel;
}

// True only for a used row ahead of a free one. With a stable sort, used flags [0,1,0,1] become
// [1,1,0,0], and the two used rows keep their relative order.
bool UsedBeforeFree(const uint8_t* a, const uint8_t* b) { return a[0] == 1 && b[0] != 1; }

// Recompile: no compiled form is built here; the state is cleared and the
// table stamped.
void Recompile(CTabConfClass& table) {
    // Clears the runtime state and then stamps the table, so a reader of the stamp sees that the
    // table has changed.
    std::memset(table.RuntimeState(), 0, CTabConfBlock::kRuntimeStateSize);
    table.Touch();
}

// Clears the same runtime state on every change, but unlike Recompile it does not stamp the table.
void OnTableChangedHook(CTabConfClass& table) { std::memset(table.RuntimeState(), 0, CTabConfBlock::kRuntimeStateSize); }

// Resets the row to the rule defaults that cIpAclRule::Clear sets.
CfgError DefaultsHook(CTabConfClass& table, uint32_t row) {
    cIpAclRule* rule = RuleAt(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    cIpAclRule::Clear(*rule);
    return CFG_SUCCESS;
}

// Passes the caller's length by value, so the check cannot change the stored length.
CfgError ValidateHook(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cIpAclRule* rule = RuleAt(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    return IpAclCheckField(*rule, paramId, data, *length);
}

// List references are given back only for a row in use, so clearing an already free row releases
// nothing.
CfgError DeleteRowHook(CTabConfClass& table, uint32_t row) {
    cIpAclRule* rule = RuleAt(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    if (rule->used == 1) cIpAclRule::ReleaseAllLists(*rule);
    cIpAclRule::Clear(*rule);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// An empty table counts as success here, while IpAclDeleteAllRules passes CFG_TABLE_EMPTY on to
// its caller.
CfgError DeleteAllHook(CTabConfClass& table) {
    const CfgError code = IpAclDeleteAllRulesOf(table);
    return code == CFG_TABLE_EMPTY ? CFG_SUCCESS : code;
}

// Returns false when the row is invalid.
bool UsesListHook(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cIpAclRule* rule = RuleAt(table, row);
    return rule && IpAclRuleUsesList(*rule, listId);
}

// Rules stored out of order are compacted, keeping their order, and the
// interface words of older files converted; the count is the rules in use.
CfgError AfterLoadHook(CTabConfClass& table) {
    // Visits every row, free ones too. The old words are zeroed afterwards, so a second pass
    // leaves the selections as they are.
    for (uint32_t row = 0; row < kRows; ++row) {
        if (cIpAclRule* rule = RuleAt(table, row)) {
            rule->sres = ConvertOldInterface(rule->srcIfOld, rule->sres);
            rule->dres = ConvertOldInterface(rule->dstIfOld, rule->dres);
            rule->srcIfOld = 0;
            rule->dstIfOld = 0;
        }
    }
    // Moves the used rows to the front so that the row positions match the rule positions that
    // insert, delete and move rely on.
    table.StableSortRows(0, kRows, UsedBeforeFree);
    // Flags are recomputed only after the conversion, because the converted interfaces decide bits
    // 0x020 and 0x040.
    for (uint32_t row = 0; row < kRows; ++row)
        if (cIpAclRule* rule = RuleAt(table, row)) rule->anyFlags = IpAclAnyFlagsOf(*rule);
    return CFG_SUCCESS;
}

// Built at compile time. Hooks not assigned here stay null, and the table manager keeps a pointer
// to this static object.
constexpr CTabClassHooks kIpAclHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateHook;
    hooks.setRowDefaults = DefaultsHook;
    hooks.deleteRow = DeleteRowHook;
    hooks.deleteAllRows = DeleteAllHook;
    hooks.rowUsesList = UsesListHook;
    hooks.afterLoad = AfterLoadHook;
    hooks.onTableChanged = OnTableChangedHook;
    hooks.rebuild = Recompile;
    return hooks;
}();

}  // namespace

// Value-initialises the rule, then sets the defaults that are not zero: protocol list 0, all ports
// in both directions and an always time range.
void cIpAclRule::Clear(cIpAclRule& rule) {
    rule = cIpAclRule{};
    rule.prot.InitListZero();
    rule.spo.InitAll();
    rule.dpo.InitAll();
    rule.ti.InitAlways();
}

// Looked up at every use: the router's tables come and go with its
// resource, and a kept pointer could outlive its table.
CTabConfBlock* IpAclGetTable() { return TabGet(kIpAclTable); }

// Nothing is kept between look-ups.
void IpAclResetTableCache() {}

// Passes a pointer to the static hook set, which stays valid for the life of the program.
void IpAclRegisterTableHooks() { TabRegisterClassHooks(kIpAclTable, &kIpAclHooks); }

// Sets one bit for each field that matches everything, and 0 means every field restricts the
// match.
uint16_t IpAclAnyFlagsOf(const cIpAclRule& rule) {
    uint16_t flags = 0;
    if (rule.sa.IsAny()) flags |= 0x001;
    if (rule.da.IsAny()) flags |= 0x002;
    if (rule.prot.code == cIpProtocolSel::kAny) flags |= 0x004;
    // With po 1 only the source ports count; with po 0 both ranges must cover all ports. For
    // example, po 0 with destination port 22 leaves the bit clear. Any other po value never sets
    // it.
    if ((rule.po == 1 && IpAclAllPorts(rule.spo)) || (rule.po == 0 && IpAclAllPorts(rule.spo) && IpAclAllPorts(rule.dpo)))
        flags |= 0x008;
    if (rule.icmpType.kind == cIcmpTypeSel::kAny) flags |= 0x010;
    if (rule.sres.kind == cIpIfSel::kAny) flags |= 0x020;
    if (rule.dres.kind == cIpIfSel::kAny) flags |= 0x040;
    if (rule.tosIn[0] == 0) flags |= 0x080;
    // Set only for all days from minute 0 through the last minute.
    if (rule.ti.days == cDayTimeRange::kAllDays && rule.ti.from == 0 && rule.ti.to == cDayTimeRange::kLastMinute)
        flags |= 0x100;
    return flags;
}

// Does nothing when there is no table or the row is invalid.
void IpAclComputeAnyFlags(uint32_t row) {
    CTabConfClass* table = Table();
    if (!table) return;
    if (cIpAclRule* rule = RuleAt(*table, row)) rule->anyFlags = IpAclAnyFlagsOf(*rule);
}

uint32_t IpAclRuleCount() {
    CTabConfClass* table = Table();
    return table ? table->GetRowCount() : 0;
}

// The rule is checked before any references are taken, and the references are taken before any row
// moves, so a rejected rule leaves both the lists and the row order unchanged.
int IpAclInsertRule(uint32_t position, const cIpAclRule* rule) {
    CTabConfClass* table = Table();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!rule) return CFG_INVALID_POINTER;
    if (position >= kRows) return CFG_INVALID_INDEX;
    const uint32_t count = table->GetRowCount();
    if (count >= kRows) return CFG_TABLE_FULL;
    if (const int checked = IpAclCheckRule(rule); checked != CFG_SUCCESS) return checked;
    if (const int taken = IpAclTakeRuleRefs(*rule); taken != CFG_SUCCESS) return taken;
    // A position past the end appends. For example, with 3 rules, position 10 becomes 3.
    if (position > count) position = count;
    // Brings the free row at index count to position. With count 3 and position 1, the old rows 1
    // and 2 become rows 2 and 3.
    table->MoveRowPointer(count, position);
    cIpAclRule* row = RuleAt(*table, position);
    if (!row) return CFG_INVALID_INDEX;
    *row = *rule;
    // Marks the row as used, which the delete paths test.
    row->used = 1;
    row->anyFlags = IpAclAnyFlagsOf(*row);
    table->OnTableChanged();
    return CFG_SUCCESS;
}

int IpAclDeleteRule(uint32_t position) {
    CTabConfClass* table = Table();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const uint32_t count = table->GetRowCount();
    if (count == 0) return CFG_TABLE_EMPTY;
    if (position >= count || position >= kRows) return CFG_INVALID_INDEX;
    cIpAclRule* rule = RuleAt(*table, position);
    if (!rule) return CFG_INVALID_INDEX;
    cIpAclRule::ReleaseAllLists(*rule);
    cIpAclRule::Clear(*rule);
    // Moves the cleared row to the last used index to keep the rules compact. Deleting 1 of 4
    // shifts the old rows 2 and 3 up to 1 and 2.
    table->MoveRowPointer(position, count - 1);
    table->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError IpAclDeleteAllRulesOf(CTabConfClass& table) {
    const uint32_t count = table.GetRowCount();
    if (count == 0) return CFG_TABLE_EMPTY;
    // Scans all rows and clears only the used ones. No rows are moved, since all of them end up
    // free.
    for (uint32_t row = 0; row < kRows; ++row) {
        cIpAclRule* rule = RuleAt(table, row);
        if (!rule || rule->used != 1) continue;
        cIpAclRule::ReleaseAllLists(*rule);
        cIpAclRule::Clear(*rule);
    }
    table.OnTableChanged();
    return CFG_SUCCESS;
}

int IpAclDeleteAllRules() {
    CTabConfClass* table = Table();
    return table ? IpAclDeleteAllRulesOf(*table) : CFG_TABLE_NOT_PRESENT;
}

int IpAclGetRule(uint32_t position, cIpAclRule* rule) {
    CTabConfClass* table = Table();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!rule) return CFG_INVALID_POINTER;
    if (position >= table->GetRowCount()) return CFG_INVALID_INDEX;
    const cIpAclRule* row = RuleAt(*table, position);
    if (!row) return CFG_INVALID_INDEX;
    *rule = *row;
    return CFG_SUCCESS;
}

int IpAclMoveRule(uint32_t from, uint32_t to) {
    CTabConfClass* table = Table();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const uint32_t count = table->GetRowCount();
    // from must name an existing rule, and to must lie below capacity, so 300 is refused.
    if (from >= count || to >= kRows) return CFG_INVALID_INDEX;
    // A target past the last rule is clamped. With 5 rules, moving 1 to 200 places it at 4.
    if (to >= count) to = count - 1;
    if (from == to) return CFG_SUCCESS;
    table->MoveRowPointer(from, to);
    table->OnTableChanged();
    return CFG_SUCCESS;
}

int IpAclGetParam(uint32_t position, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfBlock* table = IpAclGetTable();
    return table ? table->GetParam(position, paramId, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

int IpAclSetParam(uint32_t position, uint16_t paramId, void* data, uint32_t* length) {
    CTabConfBlock* table = IpAclGetTable();
    return table ? table->SetParam(position, paramId, data, length) : CFG_TABLE_NOT_PRESENT;
}

// The state record: modified flag, 1, the runtime state, the compile area
// and the compile stamp.
int IpAclGetState(uint8_t* state, uint32_t length) {
    CTabConfClass* table = Table();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!state) return CFG_INVALID_POINTER;
    if (length < kStateSize) return CFG_INVALID_LENGTH;
    state[0] = table->IsModified() ? 1 : 0;
    // Byte 1 is always written as 1 and is not checked when the state is restored.
    state[1] = 1;
    std::memcpy(state + 2, table->RuntimeState(), CTabConfBlock::kRuntimeStateSize);
    std::memcpy(state + 18, table->CompiledState(), CTabConfClass::kCompiledStateSize);
    const uint32_t stamp = table->GetStamp();
    std::memcpy(state + 46, &stamp, sizeof stamp);
    return CFG_SUCCESS;
}

int IpAclSetState(const uint8_t* state, uint32_t length) {
    CTabConfClass* table = Table();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!state) return CFG_INVALID_POINTER;
    if (length < kStateSize) return CFG_INVALID_LENGTH;
    // Any nonzero first byte marks every row as modified.
    if (state[0])
        table->MarkAllModified();
    else
        table->ClearModified();
    table->SetRuntimeState(state + 2);
    std::memcpy(table->CompiledState(), state + 18, CTabConfClass::kCompiledStateSize);
    uint32_t stamp = 0;
    std::memcpy(&stamp, state + 46, sizeof stamp);
    table->SetClassStamp(stamp);
    return CFG_SUCCESS;
}

// ---- Fields by text ----

uint32_t IpAclParamWidth(uint16_t paramId) {
    // Linear search of the parameter descriptors; an unknown id yields width 0.
    for (const CConfParamDesc& d : kIpAclParams)
        if (d.id == paramId) return d.length;
    return 0;
}

const char* IpAclParamKeywordOf(uint16_t paramId) {
    return TabParamKeyword(kIpAclParams, std::size(kIpAclParams), paramId);
}

uint16_t IpAclParamIdOf(const char* keyword) {
    return TabParamIdByKeyword(kIpAclParams, std::size(kIpAclParams), keyword);
}

namespace {

// Null text is refused. Otherwise the text is parsed into a value-initialised T, any parser error
// is returned unchanged, and the value is stored with length sizeof T.
template <typename T>
int StoreParsed(uint32_t position, uint16_t paramId, const char* text, int (*parse)(const char*, T*)) {
    if (!text) return CFG_INVALID_VALUE;
    T value{};
    if (const int code = parse(text, &value); code != CFG_SUCCESS) return code;
    uint32_t length = sizeof value;
    return IpAclSetParam(position, paramId, &value, &length);
}

}  // namespace

int IpAclSetRangeOrList(uint32_t position, uint16_t paramId, const char* text) {
    // Only parameter ids 2 and 3 take a range or a list.
    if (paramId != 2 && paramId != 3) return CFG_INVALID_PARAM_ID;
    return StoreParsed<cIpRangeOrList>(position, paramId, text, IpParseRangeOrList);
}

int IpAclSetProtocol(uint32_t position, const char* text) {
    // Stores the protocol under parameter id 4.
    return StoreParsed<cIpProtocolSel>(position, 4, text, IpParseProtocolSel);
}

int IpAclSetPortRange(uint32_t position, uint16_t paramId, const char* text) {
    // Only parameter ids 5 and 6 take a port range.
    if (paramId != 5 && paramId != 6) return CFG_INVALID_PARAM_ID;
    return StoreParsed<cPortRange>(position, paramId, text, IpParsePortRange);
}

int IpAclSetTimeRange(uint32_t position, const char* text) {
    // Stores the day and time range under parameter id 14.
    return StoreParsed<cDayTimeRange>(position, 14, text, IpParseDayTimeRange);
}
