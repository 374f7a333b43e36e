// Row defaults, built-in rows and load order of the tables whose subsystems
// are not built yet. Each row image is built whole in a local record and
// copied into the row.
#include "confdb/tables/table_standins.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/text_utils.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_ip_ports.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_service.h"

namespace {

// A numeric field's default by parameter id; the low bytes of the value are
// written little-endian into the field.
struct cFieldDefault {
    uint16_t paramId;
    int64_t value;
};

template <typename Row, size_t P, size_t D>
void PutDefaults(Row& row, const CConfParamDesc (&params)[P], const cFieldDefault (&defaults)[D]) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&row);
    for (const cFieldDefault& d : defaults) {
        for (const CConfParamDesc& p : params) {
            if (p.id != d.paramId) continue;
            const uint64_t value = static_cast<uint64_t>(d.value);
            for (uint16_t i = 0; i < p.length && i < sizeof value; ++i)
                bytes[p.offset + i] = static_cast<uint8_t>(value >> (8 * i));
            break;
        }
    }
}

template <typename Row>
CfgError PutRow(CTabConfClass& table, uint32_t row, const Row& image) {
    uint8_t* record = table.GetRow(row);
    if (!record || table.GetRecordSize() != sizeof image) return CFG_INVALID_INDEX;
    std::memcpy(record, &image, sizeof image);
    return CFG_SUCCESS;
}

template <size_t N>
void PutText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

void PutTarget(uint8_t (&target)[3], uint8_t kind, uint16_t value) {
    target[0] = kind;
    std::memcpy(target + 1, &value, sizeof value);
}

// Route targets.
constexpr uint8_t kTargetGroup = 1, kTargetPort = 2, kTargetCluster = 3;
constexpr uint16_t kGroupNone = 0xFFFD, kGroupPbx = 0xFFFE;
constexpr uint16_t kPortNone = 0, kPortAny = 0xFFFF, kPortSlink = 0xFFFE;

// ---- Load-time order of the sorted tables ----

// A text field of a row, terminated within its field.
template <size_t N>
struct cFieldText {
    char text[N + 1] = {};
    cFieldText(const uint8_t* row, size_t offset) { std::memcpy(text, row + offset, N); }
};

constexpr uint8_t kRowFree = 0, kRowUsed = 1;

bool UsedBeforeFree(const uint8_t* a, const uint8_t* b) { return a[0] == kRowUsed && b[0] == kRowFree; }

bool IsFreeOrUsed(const uint8_t* row) { return row && (row[0] == kRowFree || row[0] == kRowUsed); }

template <size_t Offset, size_t N>
bool NameBefore(const uint8_t* a, const uint8_t* b) {
    return TxtCompareNoCase(cFieldText<N>(a, Offset).text, cFieldText<N>(b, Offset).text) < 0;
}

template <size_t Offset>
bool IdBefore(const uint8_t* a, const uint8_t* b) {
    uint16_t x = 0, y = 0;
    std::memcpy(&x, a + Offset, sizeof x);
    std::memcpy(&y, b + Offset, sizeof y);
    return x < y;
}

// Used rows move before free rows, keeping their order, as repeated swaps of
// a free row with the used row behind it would move them: a row that is
// neither stays where it is and no row passes it. Then the rows 0..n-1, n
// the number of used rows, are ordered among themselves; rows that compare
// equal keep their order.
CfgError PackAndSort(CTabConfClass& table, bool (*before)(const uint8_t*, const uint8_t*)) {
    const uint32_t capacity = table.GetCapacity();
    uint32_t used = 0;
    for (uint32_t start = 0; start < capacity;) {
        uint32_t end = start;
        while (end < capacity && IsFreeOrUsed(table.GetRow(end))) {
            used += table.GetRow(end)[0] == kRowUsed;
            ++end;
        }
        table.StableSortRows(start, end - start, UsedBeforeFree);
        start = end + 1;
    }
    if (before) table.StableSortRows(0, used, before);
    return CFG_SUCCESS;
}

// ---- 4106: call-forward rules ----

CfgError CfRuleDefaults(CTabConfClass& table, uint32_t row) {
    cCfRuleRecord rule{};
    rule.cdi.InitStar();
    rule.cgi.InitStar();
    rule.cdo.digits[0] = '#';  // type of number and numbering plan 0
    rule.cgo.number.InitStar();
    rule.rule = 1;
    rule.tout = 15;
    rule.dly = 10;
    rule.time[0].InitAlways();
    return PutRow(table, row, rule);
}

// ---- 4149: routing rules ----

constexpr cFieldDefault kCtiRoutingDefaults[] = {
    {2, 254}, {22, 255}, {23, 6400}, {24, 255}, {25, 255}, {26, 0xFFFE}, {27, 0xFFFE}, {28, 255},
    {29, -128}, {30, -128}, {31, -128}, {32, -128}, {33, -128}, {34, -128}, {38, 0xFFFF}, {39, 0xFFFF},
    {40, 0xFFFF}, {41, 254}, {42, 0xFFFE}, {43, 0xFFFE}, {44, 255}, {51, 1}, {52, 255},
};
constexpr uint8_t kCodersAny = 2;

void RoutingRuleDefaults(cCtiRoutingRule& rule) {
    rule = cCtiRoutingRule{};
    PutDefaults(rule, kCtiRoutingParams, kCtiRoutingDefaults);
    PutTarget(rule.gi, kTargetGroup, kGroupNone);
    PutTarget(rule.poi, kTargetPort, kPortNone);
    PutTarget(rule.sr, kTargetCluster, 0);
    PutTarget(rule.out, kTargetPort, kPortNone);
    rule.cdi.InitAny();
    PutText(rule.cdi.digits, "00");
    rule.cdo.InitAny();
    PutText(rule.cdo.digits, "*");
    rule.cgi.InitStar();
    rule.cgo.InitStar();
    rule.rgi.InitStar();
    rule.rgo.InitStar();
    for (char* text : {rule.sdi, rule.sgi, rule.sdo, rule.sgo}) text[0] = '*';
    rule.ti1.InitAlways();
    rule.codersout[0] = kCodersAny;
}

CfgError CtiRoutingAfterLoad(CTabConfClass& table) { return PackAndSort(table, nullptr); }

CfgError CtiRoutingDefaults(CTabConfClass& table, uint32_t row) {
    cCtiRoutingRule rule;
    RoutingRuleDefaults(rule);
    return PutRow(table, row, rule);
}

// The two rules of a new table: data calls to the signalling link, voice
// calls of the PBX back to it.
struct cFactoryRule {
    uint8_t bci;
    uint8_t poiKind;
    uint16_t poi;
    uint8_t outKind;
    uint16_t out;
    const char* cdi;
};
constexpr cFactoryRule kFactoryRules[] = {
    {253, kTargetPort, kPortAny, kTargetPort, kPortSlink, "*"},
    {254, kTargetGroup, kGroupPbx, kTargetGroup, kGroupPbx, "??"},
};

void CtiRoutingAfterAlloc(CTabConfClass& table) {
    for (uint32_t row = 0; row < std::size(kFactoryRules); ++row) {
        const cFactoryRule& f = kFactoryRules[row];
        cCtiRoutingRule rule;
        RoutingRuleDefaults(rule);
        rule.used = 1;
        rule.bci = f.bci;
        PutTarget(rule.poi, f.poiKind, f.poi);
        PutTarget(rule.out, f.outKind, f.out);
        PutText(rule.cdi.digits, f.cdi);
        PutRow(table, row, rule);
    }
}

// ---- 4188: alerts ----

constexpr uint8_t kListSys = 254;
constexpr uint8_t kCodeSys = 255;
constexpr uint8_t kDftKind = 255;

CfgError AlertDefaults(CTabConfClass& table, uint32_t row) {
    cAlertRecord alert{};
    alert.mailFrom.SetSystem();
    alert.mailToList = kListSys;
    alert.mailBody = kCodeSys;
    alert.turnOnRes.Clear();
    if (row == 0) {
        alert.used = 1;
        PutText(alert.wdir, "C:\\APP\\ALERT\\");
        alert.enabled = 1;
        PutText(alert.descr, "Alert \"DFT\" values");
        PutText(alert.mailTo, "SYS");
        alert.smsFrom = 0;
        alert.smsCdo.InitHash();
        alert.disaCdo.InitHash();
        alert.disaCgo.InitHash();
    } else {
        PutText(alert.mailTo, "DFT");
        alert.smsFrom = kCodeSys;
        alert.smsCdo.InitAny();
        alert.disaUser.SetDefault();
        alert.disaService.SetDefault();
        alert.disaCdo.InitAny();
        alert.disaCgo.Init();
        alert.disaMessage[0] = kDftKind;
    }
    return PutRow(table, row, alert);
}

// ---- The hooks by table id ----

constexpr CTabClassHooks Defaults(CfgError (*setRowDefaults)(CTabConfClass&, uint32_t)) {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = setRowDefaults;
    return hooks;
}

constexpr CTabClassHooks kCtiRoutingHooks = [] {
    CTabClassHooks hooks = Defaults(CtiRoutingDefaults);
    hooks.afterAlloc = CtiRoutingAfterAlloc;
    hooks.afterLoad = CtiRoutingAfterLoad;
    return hooks;
}();
constexpr CTabClassHooks kCfRuleHooks = Defaults(CfRuleDefaults);
constexpr CTabClassHooks kAlertHooks = Defaults(AlertDefaults);

struct cStandInHooks {
    uint32_t tableId;
    const CTabClassHooks* hooks;
};
constexpr cStandInHooks kStandInHooks[] = {
    {4106, &kCfRuleHooks},
    {4149, &kCtiRoutingHooks},
    {4188, &kAlertHooks},
};

}  // namespace

const CTabClassHooks* TabStandInHooks(uint32_t tableId) {
    for (const cStandInHooks& s : kStandInHooks)
        if (s.tableId == tableId) return s.hooks;
    return nullptr;
}
