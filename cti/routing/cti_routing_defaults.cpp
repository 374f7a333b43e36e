// The call routing table's rows as they start: the defaults of a rule, the
// two factory rules of a new table and the packing of the rows after a load.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/text_utils.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/routing/cti_routing_internal.h"

namespace {

// A numeric field's default by parameter id; the low bytes of the value are
// written little-endian into the field.
struct cFieldDefault {
    uint16_t paramId;
    int64_t value;
};

constexpr cFieldDefault kDefaults[] = {
    {2, 254}, {22, 255}, {23, 6400}, {24, 255}, {25, 255}, {26, 0xFFFE}, {27, 0xFFFE}, {28, 255},
    {29, -128}, {30, -128}, {31, -128}, {32, -128}, {33, -128}, {34, -128}, {38, 0xFFFF}, {39, 0xFFFF},
    {40, 0xFFFF}, {41, 254}, {42, 0xFFFE}, {43, 0xFFFE}, {44, 255}, {51, 1}, {52, 255},
};
constexpr uint8_t kCodersAny = 2;

// Route targets.
constexpr uint8_t kTargetGroup = 1, kTargetPort = 2, kTargetCluster = 3;
constexpr uint16_t kGroupNone = 0xFFFD, kGroupPbx = 0xFFFE;
constexpr uint16_t kPortNone = 0, kPortAny = 0xFFFF, kPortSlink = 0xFFFE;

void PutTarget(uint8_t (&target)[3], uint8_t kind, uint16_t value) {
    target[0] = kind;
    std::memcpy(target + 1, &value, sizeof value);
}

void RuleDefaults(cCtiRoutingRule& rule) {
    rule = cCtiRoutingRule{};
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&rule);
    for (const cFieldDefault& d : kDefaults) {
        for (const CConfParamDesc& p : kCtiRoutingParams) {
            if (p.id != d.paramId) continue;
            const uint64_t value = static_cast<uint64_t>(d.value);
            for (uint16_t i = 0; i < p.length && i < sizeof value; ++i)
                bytes[p.offset + i] = static_cast<uint8_t>(value >> (8 * i));
            break;
        }
    }
    PutTarget(rule.gi, kTargetGroup, kGroupNone);
    PutTarget(rule.poi, kTargetPort, kPortNone);
    PutTarget(rule.sr, kTargetCluster, 0);
    PutTarget(rule.out, kTargetPort, kPortNone);
    rule.cdi.InitAny();
    TxtCopyField(rule.cdi.digits, sizeof rule.cdi.digits, "00");
    rule.cdo.InitAny();
    TxtCopyField(rule.cdo.digits, sizeof rule.cdo.digits, "*");
    rule.cgi.InitStar();
    rule.cgo.InitStar();
    rule.rgi.InitStar();
    rule.rgo.InitStar();
    for (char* text : {rule.sdi, rule.sgi, rule.sdo, rule.sgo}) text[0] = '*';
    rule.ti1.InitAlways();
    rule.codersout[0] = kCodersAny;
}

CfgError PutRow(CTabConfClass& table, uint32_t row, const cCtiRoutingRule& rule) {
    uint8_t* record = table.GetRow(row);
    if (!record || table.GetRecordSize() != sizeof rule) return CFG_INVALID_INDEX;
    std::memcpy(record, &rule, sizeof rule);
    return CFG_SUCCESS;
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

constexpr uint8_t kRowFree = 0, kRowUsed = 1;

bool UsedBeforeFree(const uint8_t* a, const uint8_t* b) { return a[0] == kRowUsed && b[0] == kRowFree; }

bool IsFreeOrUsed(const uint8_t* row) { return row && (row[0] == kRowFree || row[0] == kRowUsed); }

}  // namespace

CfgError CtiRoutingSetRowDefaults(CTabConfClass& table, uint32_t row) {
    cCtiRoutingRule rule;
    RuleDefaults(rule);
    return PutRow(table, row, rule);
}

void CtiRoutingAddFactoryRules(CTabConfClass& table) {
    for (uint32_t row = 0; row < std::size(kFactoryRules); ++row) {
        const cFactoryRule& f = kFactoryRules[row];
        cCtiRoutingRule rule;
        RuleDefaults(rule);
        rule.used = 1;
        rule.bci = f.bci;
        PutTarget(rule.poi, f.poiKind, f.poi);
        PutTarget(rule.out, f.outKind, f.out);
        TxtCopyField(rule.cdi.digits, sizeof rule.cdi.digits, f.cdi);
        PutRow(table, row, rule);
    }
}

// Used rows move before free rows, keeping their order, as repeated swaps of
// a free row with the used row behind it would move them: a row that is
// neither stays where it is and no row passes it.
CfgError CtiRoutingPackRows(CTabConfClass& table) {
    const uint32_t capacity = table.GetCapacity();
    for (uint32_t start = 0; start < capacity;) {
        uint32_t end = start;
        while (end < capacity && IsFreeOrUsed(table.GetRow(end))) ++end;
        table.StableSortRows(start, end - start, UsedBeforeFree);
        start = end + 1;
    }
    return CFG_SUCCESS;
}
