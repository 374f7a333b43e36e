// The alarm rule table (4171): row defaults, value checks with the automatic
// fitting of IO and TRIGGER to the watched resource, list references, and the
// TRIGGER and ACTION code tables.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/tab_conf_class.h"
#include "diag/alarm_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Number of rules. Rows 0..49 are the only indexes RowOf and SetUsed accept.
constexpr uint32_t kRules = 50;
constexpr CfgError kRowNotInUse = 59;
constexpr CfgError kRowInUse = 60;
// Resource type codes that carry I/O lines. IsIoType accepts exactly these four, and LineFits
// gives each its own line limits.
constexpr uint16_t kGpio = 524, kMfIo = 741, kRio = 748, kRvs = 749;
// List id that AlarmRuleRowDefaults stores in mailToList. DeleteRow releases mailToList only for
// ids 1..250, so this value is never released as a list.
constexpr uint8_t kListSys = 254;
// List item types for ListOfType: a RES list may hold kItemRes, kItemRu or kItemMr items, and an
// SMS-CDO list only kItemIn items.
constexpr uint8_t kItemIn = 3, kItemRu = 1, kItemMr = 2, kItemRes = 11;
// TRIGGER codes as numbered in kTriggerRows. kTrigAny is also the highest valid code, which Check
// and AlarmTriggerIsValid use as the upper bound.
constexpr uint8_t kTrigNone = 0, kTrigTrap = 1, kTrigOn = 5, kTrigOff = 6, kTrigNormal = 7, kTrigLow = 8,
                  kTrigHigh = 9, kTrigAny = 10;
// ACTION bit of the "D" (DISA-CB) row of kActionRows. Check refuses it together with the TRAP
// trigger, whichever of the two is set first.
constexpr uint16_t kActionDisa = 2;

// TRIGGER code, short name and description. AlarmTriggerParse looks text up here and
// AlarmTriggerName returns the description.
constexpr cCodeTableRow kTriggerRows[] = {
    {0, "-", "NONE"},   {1, "TRAP", "TRAP"}, {2, "ALM-ON", "ALARM-ON"}, {3, "ALM-OFF", "ALARM-OFF"},
    {4, "ALM-*", "ALARM-*"}, {5, "ON", "ON"}, {6, "OFF", "OFF"},        {7, "NORMAL", "NORMAL"},
    {8, "LOW", "LOW"},  {9, "HIGH", "HIGH"}, {10, "*", "*"},
};
// ACTION keywords, one bit each, so any combination is at most 31. The zero row only serves
// parsing and is skipped when writing text.
constexpr cKeywordRow kActionRows[] = {
    {0, "#", "NONE", "NONE"},          {1, "M", "MAIL", "MAIL"},   {2, "D", "DISA-CB", "DISA-CB"},
    {4, "S", "SMS", "SMS"},             {8, "T", "TURN-ON-D-OUT", "TURN-ON-D-OUT"},
    {16, "A", "ALERT", "ALERT"},
};

// Yields a row as cAlarmRule only when the index is below kRules and the table's record size
// equals the struct, so the cast never covers a differently sized record. Otherwise it returns
// null.
cAlarmRule* RowOf(CTabConfClass& table, uint32_t row) {
    if (row >= kRules || table.GetRecordSize() != sizeof(cAlarmRule)) return nullptr;
    return reinterpret_cast<cAlarmRule*>(table.GetRow(row));
}

bool IsIoType(uint16_t type) { return type == kGpio || type == kMfIo || type == kRio || type == kRvs; }

bool IsAnalogTrigger(uint8_t t) { return t == kTrigNormal || t == kTrigLow || t == kTrigHigh; }
bool IsDigitalTrigger(uint8_t t) { return t == kTrigOn || t == kTrigOff; }

void ClearIo(cAlarmRule& rule) {
    std::memset(&rule.io, 0, sizeof rule.io);
    rule.trigger = kTrigNone;
}

// Whether a line fits the limits of an I/O resource type; analog lines of a
// type without them and an empty line fit nowhere.
bool LineFits(uint16_t type, const cIoLineSel& io, bool anyAllowed) {
    const bool analog = io.kind == cIoLineSel::kAnalog;
    // With the any-line value, MfIo and Rvs refuse analog lines; every other case depends only on
    // whether the caller allows "any".
    if (io.line == cIoLineSel::kAnyLine) return anyAllowed && !(analog && (type == kMfIo || type == kRvs));
    switch (type) {
    case kGpio:
    case kRio: return analog ? io.line <= 8 : io.line <= 16;
    case kMfIo: return !analog && io.line <= 7;
    case kRvs: return !analog && io.line <= 4;
    default: return true;
    }
}

// After RES changed: an IO the new resource cannot have goes, with TRIGGER.
void FitIo(cAlarmRule& rule) {
    // Nothing to fit without an IO. An any or list RES can stand for any resource, so its IO is
    // kept.
    if (rule.io.IsNone()) return;
    if (rule.res.IsAny() || rule.res.IsList()) return;
    if (!IsIoType(rule.res.type)) {
        ClearIo(rule);
        return;
    }
    if (!LineFits(rule.res.type, rule.io, true)) ClearIo(rule);
}

CfgError ListOfType(uint8_t id, std::initializer_list<uint8_t> types) {
    // Ids above 250 are refused before the list service is asked.
    if (id > 250) return CFG_OUT_OF_RANGE;
    uint8_t type = 0;
    // A lookup failure passes on the list service's own code as the result.
    if (const int found = ListGetItemType(id, &type); found != 0) return static_cast<CfgError>(found);
    for (uint8_t t : types)
        if (t == type) return CFG_SUCCESS;
    return CFG_INVALID_LIST_TYPE;
}

CfgError CheckRes(CTabConfClass& table, cAlarmRule& rule, const cResPortRef& value) {
    // An unchanged value returns at once, so setting the same list again does not take a second
    // reference.
    if (std::memcmp(&value, &rule.res, sizeof value) == 0) return CFG_SUCCESS;
    // The old list is noted before anything changes; 0 means there is nothing to release.
    const uint8_t oldList = rule.res.IsList() ? rule.res.list : 0;
    if (value.IsList()) {
        // The new reference is taken before the old one is released. If that release fails, the
        // new reference is given back and the row is left as it was.
        if (const CfgError r = ListOfType(value.list, {kItemRes, kItemRu, kItemMr}); r != CFG_SUCCESS) return r;
        if (const int r = ListAddRef(value.list); r != 0) return static_cast<CfgError>(r);
    } else if (value.IsCtiPort()) {
        // A CTI port is either the any-port value or a number from 1 to kMaxCtiPort.
        if (!value.IsAnyCtiPort() && (value.port == 0 || value.port > cResPortRef::kMaxCtiPort))
            return CFG_OUT_OF_RANGE;
    } else if (!value.IsNone() && !value.IsAny()) {
        if (!ResIsValidType(value.type)) return CFG_INVALID_VALUE;
        // A type-any reference is refused for single-instance types. A numbered reference must
        // name a valid number of its type.
        if (value.IsTypeAny() ? ResIsSingleInstanceType(value.type) : !ResIsValidNumber(value.type, value.number))
            return CFG_INVALID_VALUE;
    }
    if (oldList != 0) {
        if (const int r = ListRelease(oldList); r != 0) {
            if (value.IsList()) ListRelease(value.list);
            return static_cast<CfgError>(r);
        }
    }
    // RES is stored only after all checks and list moves. FitIo then drops an IO and TRIGGER the
    // new resource cannot carry, and the table is marked modified.
    rule.res = value;
    FitIo(rule);
    table.MarkAllModified();
    return CFG_SUCCESS;
}

CfgError CheckIo(cAlarmRule& rule, const cIoLineSel& io) {
    // An empty IO is always accepted and leaves TRIGGER untouched.
    if (io.IsNone()) return CFG_SUCCESS;
    if (!io.IsValidKind() || !io.IsValidDirection() || !io.IsValidLine(true)) return CFG_INVALID_VALUE;
    // Under an any or list RES the IO is not checked against a resource type.
    const bool free = rule.res.IsAny() || rule.res.IsList();
    if (!free) {
        if (!IsIoType(rule.res.type)) return CFG_CONFLICTING_VALUE;
        const bool analog = io.kind == cIoLineSel::kAnalog;
        if (analog && (rule.res.type == kMfIo || rule.res.type == kRvs)) return CFG_CONFLICTING_VALUE;
        // These are the same limits FitIo applies after a RES change, so IO and RES agree
        // whichever of them is set first.
        if (!LineFits(rule.res.type, io, true)) return CFG_OUT_OF_RANGE;
    }
    // A TRIGGER of the other signal kind is widened to "*" instead of being refused. Example: an
    // analog IO with TRIGGER ON leaves TRIGGER at 10.
    if (io.kind == cIoLineSel::kAnalog && IsDigitalTrigger(rule.trigger)) rule.trigger = kTrigAny;
    if (io.kind == cIoLineSel::kDigital && IsAnalogTrigger(rule.trigger)) rule.trigger = kTrigAny;
    return CFG_SUCCESS;
}

CfgError CheckSmsCdo(cAlarmRule& rule, const cNumberOrList& value) {
    if (std::memcmp(&value, &rule.smsCdo, sizeof value) == 0) return CFG_SUCCESS;
    if (value.IsStar()) return CFG_INVALID_VALUE;
    if (value.IsList()) {
        if (const CfgError r = ListOfType(value.list, {kItemIn}); r != CFG_SUCCESS) return r;
        if (const int r = ListAddRef(value.list); r != 0) return static_cast<CfgError>(r);
    } else if (!value.IsHash() && !value.IsAny()) {
        // A plain number needs valid codes and one or more digits, each '0'..'9'.
        if (value.number.CheckCodes() != 0) return CFG_INVALID_VALUE;
        const size_t n = strnlen(value.number.digits, sizeof value.number.digits);
        if (n == 0) return CFG_OUT_OF_RANGE;
        for (size_t i = 0; i < n; ++i)
            if (value.number.digits[i] < '0' || value.number.digits[i] > '9') return CFG_OUT_OF_RANGE;
    }
    // The old list's reference is released only after the new one was taken; on failure the new
    // one is given back. Only references move here, and smsCdo itself is not written.
    if (rule.smsCdo.IsList()) {
        if (const int r = ListRelease(rule.smsCdo.list); r != 0) {
            if (value.IsList()) ListRelease(value.list);
            return static_cast<CfgError>(r);
        }
    }
    return CFG_SUCCESS;
}

CfgError CheckName(const cDftName16& name) {
    // Default names pass. Any other name may have at most kMaxText characters, each printable
    // ASCII without space (33..126).
    if (name.IsDefault()) return CFG_SUCCESS;
    const size_t n = strnlen(name.text, sizeof name.text);
    if (n > cDftName16::kMaxText) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(name.text[i]);
        if (c < 33 || c > 126) return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

bool AllDigits(const char* digits, size_t size) {
    // An empty string counts as all digits, so callers test digits[0] separately.
    const size_t n = strnlen(digits, size);
    for (size_t i = 0; i < n; ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    return true;
}

CfgError CheckTurnOnRes(CTabConfClass& table, cAlarmRule& rule, const cResPortRef& value) {
    if (std::memcmp(&value, &rule.turnOnRes, sizeof value) == 0) return CFG_SUCCESS;
    // None clears TURN-ON-RES. Any other value must be a valid resource number of one of the four
    // I/O types.
    if (!value.IsNone()) {
        if (!ResIsValidType(value.type)) return CFG_INVALID_VALUE;
        if (!IsIoType(value.type)) return CFG_INVALID_RESOURCE_TYPE;
        if (!ResIsValidNumber(value.type, value.number)) return CFG_INVALID_RESOURCE_INDEX;
    }
    rule.turnOnRes = value;
    table.MarkAllModified();
    const cIoLineSel& io = rule.turnOnIo;
    // TURN-ON-IO is zeroed when the new RES is none, when the IO is not a digital output, or when
    // its line exceeds the new type's limit. The any-line value never fits here because "any" is
    // not allowed.
    if (value.IsNone() || !io.IsDigitalOut() || !LineFits(value.type, io, false)) std::memset(&rule.turnOnIo, 0, sizeof io);
    return CFG_SUCCESS;
}

CfgError CheckTurnOnIo(const cAlarmRule& rule, const cIoLineSel& io) {
    // An unchanged or empty TURN-ON-IO is accepted without looking at TURN-ON-RES.
    if (std::memcmp(&io, &rule.turnOnIo, sizeof io) == 0 || io.IsNone()) return CFG_SUCCESS;
    if (!io.IsDigitalOut()) return CFG_OUT_OF_RANGE;
    // A digital output needs a TURN-ON-RES to be fitted to.
    if (rule.turnOnRes.IsNone()) return CFG_CONFLICTING_VALUE;
    return LineFits(rule.turnOnRes.type, io, false) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

CfgError Check(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // Validates one parameter value of a row before the store writes it. Some cases also change
    // the row or move list references here.
    cAlarmRule* rule = RowOf(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    // Values of up to four bytes are read as an integer into v. Longer values leave v at 0 and are
    // read from data by their own case.
    uint32_t v = 0;
    if (*length <= sizeof v) std::memcpy(&v, data, *length);
    auto* bytes = static_cast<uint8_t*>(data);
    switch (paramId) {
    case 1:
        if (v > 1) return CFG_INVALID_VALUE;
        if (v == rule->used) return CFG_SUCCESS;
        // The used flag adds the row with defaults or deletes it through the table. Setting the
        // flag to its current value does nothing.
        return v == 1 ? table.SetRowDefaults(row) : table.DeleteRow(row);
    case 2: {
        // Text is terminated at its last byte. DESCR allows at most 70 printable ASCII characters,
        // space included.
        bytes[*length - 1] = 0;
        const size_t n = std::strlen(reinterpret_cast<char*>(bytes));
        if (n > 70) return CFG_INVALID_LENGTH;
        for (size_t i = 0; i < n; ++i)
            if (bytes[i] < 32 || bytes[i] > 126) return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    }
    case 3: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 4: {
        cResPortRef value{};
        std::memcpy(&value, data, sizeof value);
        return CheckRes(table, *rule, value);
    }
    case 5: {
        cIoLineSel io{};
        std::memcpy(&io, data, sizeof io);
        return CheckIo(*rule, io);
    }
    case 6:
        if (v > kTrigAny) return CFG_INVALID_VALUE;
        // TRAP cannot go with the DISA-CB action bit; case 7 checks the same pair from the ACTION
        // side.
        if (v == kTrigTrap && (rule->action & kActionDisa)) return CFG_CONFLICTING_VALUE;
        // ON/OFF need a non-analog IO and NORMAL/LOW/HIGH a non-digital one. Unlike CheckIo, a
        // clash is refused here rather than widened.
        if (IsDigitalTrigger(static_cast<uint8_t>(v)) && rule->io.kind == cIoLineSel::kAnalog) return CFG_CONFLICTING_VALUE;
        if (IsAnalogTrigger(static_cast<uint8_t>(v)) && rule->io.kind == cIoLineSel::kDigital) return CFG_CONFLICTING_VALUE;
        return CFG_SUCCESS;
    case 7:
        // 31 is the sum of the five ACTION bits 1, 2, 4, 8 and 16.
        if (v > 31) return CFG_INVALID_VALUE;
        return (v & kActionDisa) && rule->trigger == kTrigTrap ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 8: {
        bytes[*length - 1] = 0;
        const char* text = reinterpret_cast<char*>(bytes);
        const size_t n = std::strlen(text);
        // Empty text and "SYS" in any case are accepted as they are. Other text, up to 128
        // characters, needs at least one address counted by ValCountMailAddresses.
        if (n == 0 || TxtEqualNoCase(text, "SYS")) return CFG_SUCCESS;
        if (n > 128) return CFG_INVALID_LENGTH;
        return ValCountMailAddresses(text) != 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // The MAIL-TO-LIST reference moves from the row's current list to the new id.
    case 9: return static_cast<CfgError>(AlarmListRefSwap(rule->mailToList, static_cast<uint8_t>(v)));
    case 10: return AlarmMailBodyIsValid(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 11: {
        cNumberOrList value{};
        std::memcpy(&value, data, sizeof value);
        return CheckSmsCdo(*rule, value);
    }
    case 12:
    case 13: {
        cDftName16 name{};
        std::memcpy(&name, data, sizeof name);
        return CheckName(name);
    }
    case 14: {
        cPartyNumber n{};
        std::memcpy(&n, data, sizeof n);
        // Any and hash numbers pass. Otherwise TON and NPI must be valid and the digits non-empty
        // and decimal.
        if (n.IsAny() || n.IsHash()) return CFG_SUCCESS;
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi)) return CFG_INVALID_VALUE;
        return n.digits[0] != 0 && AllDigits(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case 15: {
        cPartyNumberFull n{};
        std::memcpy(&n, data, sizeof n);
        // DISA-CGO passes when all its codes are any and it has no digits, or when it is hash.
        // Otherwise presentation and screening are checked as well.
        if ((n.IsAnyCodes() && n.digits[0] == 0) || n.IsHash()) return CFG_SUCCESS;
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation) ||
            !KwIsValidScreening(n.screening))
            return CFG_INVALID_VALUE;
        return n.digits[0] != 0 && AllDigits(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case 16: {
        cResPortRef value{};
        std::memcpy(&value, data, sizeof value);
        return CheckTurnOnRes(table, *rule, value);
    }
    case 17: {
        cIoLineSel io{};
        std::memcpy(&io, data, sizeof io);
        return CheckTurnOnIo(*rule, io);
    }
    // The five day-time ranges share one check.
    case 18: case 19: case 20: case 21: case 22: {
        cDayTimeRange range{};
        std::memcpy(&range, data, sizeof range);
        return range.IsValid() ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 23: {
        uint16_t alerts[20] = {};
        // At most 20 values are read; shorter data leaves the rest at 0. Each value must lie in
        // 0..255.
        std::memcpy(alerts, data, *length < sizeof alerts ? *length : sizeof alerts);
        for (uint16_t a : alerts)
            if (a > 255) return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    }
    default: return CFG_SUCCESS;
    }
}

CfgError RowDefaults(CTabConfClass& table, uint32_t row) {
    cAlarmRule* rule = RowOf(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    AlarmRuleRowDefaults(*rule);
    return CFG_SUCCESS;
}

CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cAlarmRule* rule = RowOf(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    // These four fields can hold list references. mailToList counts only for ids 1..250, so SYS
    // (254) and none (0) are skipped.
    const uint8_t lists[] = {
        rule->res.IsList() ? rule->res.list : uint8_t(0),
        rule->turnOnRes.IsList() ? rule->turnOnRes.list : uint8_t(0),
        rule->mailToList >= 1 && rule->mailToList <= 250 ? rule->mailToList : uint8_t(0),
        rule->smsCdo.IsList() ? rule->smsCdo.list : uint8_t(0),
    };
    // Lists are released in this order, and the first failure stops the delete before the row is
    // reset.
    for (uint8_t id : lists) {
        if (id == 0) continue;
        if (const int r = ListRelease(id); r != 0) return static_cast<CfgError>(r);
    }
    AlarmRuleRowDefaults(*rule);
    return CFG_SUCCESS;
}

CfgError DeleteAllRows(CTabConfClass& table) {
    // Deletes every row in order and stops at the first failure.
    for (uint32_t row = 0; row < kRules; ++row)
        if (const CfgError r = DeleteRow(table, row); r != CFG_SUCCESS) return r;
    return CFG_SUCCESS;
}

bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cAlarmRule* rule = RowOf(table, row);
    // Only rows in use can hold a list, and listId 0 never matches.
    if (!rule || listId == 0 || rule->used != 1) return false;
    return (rule->res.IsList() && rule->res.list == listId) ||
           (rule->turnOnRes.IsList() && rule->turnOnRes.list == listId) || rule->mailToList == listId ||
           (rule->smsCdo.IsList() && rule->smsCdo.list == listId);
}

// The hook set is built at compile time; AlarmRegisterTableHooks hands it to the table manager for
// kAlarmRuleTable.
constexpr CTabClassHooks kRuleHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = Check;
    hooks.setRowDefaults = RowDefaults;
    hooks.deleteRow = DeleteRow;
    hooks.deleteAllRows = DeleteAllRows;
    hooks.rowUsesList = RowUsesList;
    return hooks;
}();

int SetUsed(uint32_t row, uint8_t used) {
    if (row >= kRules) return CFG_INVALID_INDEX;
    CTabConfBlock* table = TabGet(kAlarmRuleTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    // The first byte of the record is read as the in-use flag.
    uint8_t* record = table->GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    // Adding a used row or removing an unused one is refused before the table is touched.
    if (used == 1 && record[0] == 1) return kRowInUse;
    if (used == 0 && record[0] != 1) return kRowNotInUse;
    const CfgError r = used == 1 ? table->SetRowDefaults(row) : table->DeleteRow(row);
    if (r != CFG_SUCCESS) return r;
    // The flag is written only after the table's own defaults or delete step succeeded.
    record[0] = used;
    table->MarkAllModified();
    return CFG_SUCCESS;
}

}  // namespace

void AlarmRuleRowDefaults(cAlarmRule& rule) {
    // The whole row starts at zero, then each field whose default is not zero is set.
    std::memset(&rule, 0, sizeof rule);
    rule.res.Clear();
    // "SYS" is copied with its terminator (4 bytes), next to the SYS list id. A mailBody of 255 is
    // the SYS body kind.
    std::memcpy(rule.mailTo, "SYS", 4);
    rule.mailToList = kListSys;
    rule.mailBody = 255;
    rule.smsCdo.InitAny();
    rule.disaUser.SetDefault();
    rule.disaService.SetDefault();
    rule.disaCdo.InitAny();
    rule.disaCgo.SetAny();
    rule.turnOnRes.Clear();
    // Time range 0 allows always and the others never, so a new rule applies at all times.
    rule.time[0].InitAlways();
    for (size_t i = 1; i < std::size(rule.time); ++i) rule.time[i].InitNever();
}

void AlarmRegisterTableHooks() { TabRegisterClassHooks(kAlarmRuleTable, &kRuleHooks); }

int AlarmRuleAdd(uint32_t row) { return SetUsed(row, 1); }
int AlarmRuleRemove(uint32_t row) { return SetUsed(row, 0); }

bool AlarmTriggerIsValid(uint32_t code) { return code <= kTrigAny; }
int AlarmTriggerParse(const char* text, uint8_t* value) {
    if (!text || !value) return CFG_INVALID_POINTER;
    return TxtCodeFromName(text, value, kTriggerRows, std::size(kTriggerRows)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
const char* AlarmTriggerName(uint8_t code) { return TxtCodeDescription(code, kTriggerRows, std::size(kTriggerRows)); }

bool AlarmActionIsValid(uint32_t value) { return value <= 31; }
int AlarmActionParse(const char* text, uint16_t* value) {
    if (!text || !value) return CFG_INVALID_POINTER;
    // The 80-character cap keeps every piece within word, which holds 80 characters plus the
    // terminator.
    const size_t n = std::strlen(text);
    if (n == 0 || n > 80) return CFG_INVALID_LENGTH;
    uint16_t keys = 0;
    const char* piece = text;
    while (true) {
        // Each comma ends a piece; the last piece runs to the end of the text.
        const char* comma = std::strchr(piece, ',');
        const size_t len = comma ? static_cast<size_t>(comma - piece) : std::strlen(piece);
        char word[81] = {};
        std::memcpy(word, piece, len);
        int32_t key = 0;
        // Each piece must match a letter or keyword of kActionRows, and the bits are ORed.
        // Example: "M,SMS" gives 1|4 = 5, and a repeated piece adds nothing.
        if (KwParse(word, &key, kActionRows, std::size(kActionRows)) != 0) return CFG_INVALID_VALUE;
        keys = static_cast<uint16_t>(keys | key);
        if (!comma) break;
        piece = comma + 1;
    }
    *value = keys;
    return CFG_SUCCESS;
}
char* AlarmActionText(uint16_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    buffer[0] = 0;
    if (value == 0) {
        std::snprintf(buffer, size, "NONE");
        return buffer;
    }
    for (const cKeywordRow& row : kActionRows) {
        // Letters are written in table order. Example: 5 gives "M,S". Bits without a row are not
        // written, and snprintf cuts the text at size.
        if (row.key == 0 || (value & row.key) == 0) continue;
        const size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, size - used, "%s%s", used ? "," : "", row.shortKeyword);
    }
    return buffer;
}
