// The replacement table: every allowed combination of old and new cards with
// its rule on the device numbers, its steps and the CTI ports it deletes.
// Port numbers follow the cards' fixed ranges: QPRI-n 4n-3..4n, BRI2-n
// 2n+29.., BRI4-n 4n+27.., BRI8-n 8n+23.., PB22-n 2n-1..2n and 2n+29..,
// PB44-n 4n-3..4n and 4n+27.., POTS-n 16n+85.., POTSBOX-n 32n+69..,
// BSE-1 31..38 and 101..140.
#include <initializer_list>
#include <iterator>

#include "hardware/devices/hw_kinds.h"
#include "hardware/replace/dev_replace.h"

namespace {

// Short aliases for the device kinds keep each table entry to a line or two.
constexpr uint16_t Q = kHwTypeQpri;
constexpr uint16_t B2 = kHwTypeBri2;
constexpr uint16_t B4 = kHwTypeBri4;
constexpr uint16_t B8 = kHwTypeBri8;
constexpr uint16_t P22 = kHwTypePb22;
constexpr uint16_t P44 = kHwTypePb44;
constexpr uint16_t PT = kHwTypePots;
constexpr uint16_t PB = kHwTypePotsBox;
constexpr uint16_t BSE = kHwTypeBse;

// Short names for the list positions, used as DevRef in rules, steps and port expressions.
constexpr uint8_t O0 = DevOld0, O1 = DevOld1, O2 = DevOld2, O3 = DevOld3;
constexpr uint8_t N0 = DevNew0, N1 = DevNew1, N2 = DevNew2, N3 = DevNew3, N4 = DevNew4;

// The mode each AddIsdn step passes on: E1 uses kModeE1Isdn and Bri uses kModeBri.
constexpr uint8_t kModeE1Isdn = 3;
constexpr uint8_t kModeBri = 8;

// A port number derived from a device's number. P(O0, 4, 27) with old number 2 gives 4 * 2 + 27 =
// 35.
constexpr DevPortExpr P(uint8_t ref, int mul, int add) {
    return {ref, static_cast<int16_t>(mul), static_cast<int16_t>(add)};
}
// A fixed port: DevNone reads as number 0, so only add remains, and K(101) is port 101.
constexpr DevPortExpr K(int value) { return {DevNone, 0, static_cast<int16_t>(value)}; }

// div defaults to 1, so Eq(O1, O0, 1, 1) demands old1 = old0 + 1. Eq(N0, O0, 1, 1, 2) with old
// number 3 demands new number (3 + 1) / 2 = 2.
constexpr DevRuleTerm Eq(uint8_t target, uint8_t base, int mul, int add, int div = 1) {
    return {DevRuleOp::Eq, target, base, static_cast<int16_t>(mul), static_cast<int16_t>(add),
            static_cast<uint8_t>(div)};
}
// Is(N0, 1) demands new number (0 * 0 + 1) / 1 = 1, an exact value.
constexpr DevRuleTerm Is(uint8_t target, int value) { return Eq(target, DevNone, 0, value); }
// Strict: Below(N0, 13) allows new numbers up to 12.
constexpr DevRuleTerm Below(uint8_t target, int value) {
    return {DevRuleOp::Less, target, DevNone, 0, static_cast<int16_t>(value), 1};
}
// Tests the parity of the target's number; base, mul and add are unused.
constexpr DevRuleTerm Odd(uint8_t target) { return {DevRuleOp::Odd, target, DevNone, 0, 0, 1}; }
constexpr DevRuleTerm Even(uint8_t target) { return {DevRuleOp::Even, target, DevNone, 0, 0, 1}; }

// Narrows count, position and ctipNum to the field widths. Each helper below fixes the op and
// fills the fields it does not use with 0 or DevNone.
constexpr DevStep Step(DevStepOp op, uint8_t device, DevPortExpr first, int count, int position, uint8_t mode,
                       int ctipNum) {
    return {op, device, first, static_cast<uint8_t>(count), static_cast<uint8_t>(position), mode,
            static_cast<int8_t>(ctipNum)};
}
// Only CheckNeeds reads a Free step: the ports must be absent beforehand, and RunStep does nothing
// for it.
constexpr DevStep Free(DevPortExpr first, int count) { return Step(DevStepOp::Free, DevNone, first, count, 0, 0, 0); }
// Create and Hub have count 0, so CheckNeeds checks no ports for them.
constexpr DevStep Create(uint8_t device) { return Step(DevStepOp::Create, device, K(0), 0, 0, 0, 0); }
constexpr DevStep Hub(uint8_t device) { return Step(DevStepOp::Hub, device, K(0), 0, 0, 0, 0); }
// ISDN ports added in BRI mode with ctipNum -1, where position is that of the first port; E1 below
// is the same add in kModeE1Isdn.
constexpr DevStep Bri(DevPortExpr first, int count, uint8_t device, int position) {
    return Step(DevStepOp::AddIsdn, device, first, count, position, kModeBri, -1);
}
constexpr DevStep E1(DevPortExpr first, int count, uint8_t device, int position) {
    return Step(DevStepOp::AddIsdn, device, first, count, position, kModeE1Isdn, -1);
}
// Analogue ports with the given ctipNum. In row 43, POTS-3 to POTSBOX-2 adds 149..164 from
// position 17 with ctipNum 0 and keeps 133..148 at their positions.
constexpr DevStep Pots(DevPortExpr first, int count, uint8_t device, int position, int ctipNum) {
    return Step(DevStepOp::AddAnalog, device, first, count, position, 0, ctipNum);
}
// Position 0 keeps the ports' positions.
constexpr DevStep Rebind(DevPortExpr first, int count, uint8_t device, int position) {
    return Step(DevStepOp::Rebind, device, first, count, position, 0, 0);
}
// Deletes existing ports and their preferences rows; Range reports such a run to the port map.
constexpr DevStep Del(DevPortExpr first, int count) { return Step(DevStepOp::Delete, DevNone, first, count, 0, 0, 0); }

// A deleted range for DevReplacePortMap. Count 0, the zero default, means no range.
constexpr DevPortRange Range(DevPortExpr first, int count) { return {first, static_cast<uint8_t>(count)}; }

// Copies the items in order; slots past the list keep their zero values.
template <typename T, std::size_t N>
constexpr void Fill(T (&to)[N], std::initializer_list<T> from) {
    std::size_t i = 0;
    for (const T& item : from) to[i++] = item;
}

// Starts from a zeroed row. Unused rule terms are op None and always hold, unused steps are None
// and end RunRow, and unused deleted ranges have count 0.
constexpr cDevReplaceRow Row(int row, std::initializer_list<uint16_t> olds, std::initializer_list<uint16_t> news,
                             std::initializer_list<DevRuleTerm> rule, std::initializer_list<DevStep> steps,
                             std::initializer_list<DevPortRange> deleted = {}) {
    cDevReplaceRow r{};
    r.row = static_cast<uint8_t>(row);
    r.oldCount = static_cast<uint32_t>(olds.size());
    r.newCount = static_cast<uint32_t>(news.size());
    Fill(r.oldKinds, olds);
    Fill(r.newKinds, news);
    Fill(r.rule, rule);
    Fill(r.steps, steps);
    Fill(r.deleted, deleted);
    return r;
}

// A run of fixed port numbers first..last from a position on the device.
struct Run {
    // A first of 0 marks an absent run (kNoRun); IntoBse and OutOfBse test first alone.
    int first;
    int last;
    int position;
    uint8_t device;
};
constexpr Run kNoRun{0, 0, 0, DevNone};

// Inclusive: 101..140 counts 40 ports.
constexpr int Count(const Run& run) { return run.last - run.first + 1; }

// Cards gathered into BSE-1: the old devices with their numbers, the BRI and
// analogue ports added, the BRI and analogue ports kept, the ports deleted.
constexpr cDevReplaceRow IntoBse(int row, std::initializer_list<DevPair> olds, Run briAdd, Run potsAdd, Run briKeep,
                                 Run potsKeep, Run deleted = kNoRun) {
    // Each old device is pinned to its exact number and BSE to number 1, one term per device, so
    // five old devices use all six terms. Order: free the ports to add, create BSE-1, add,
    // re-bind, delete. Row 9 (BRI4-1, POTS-1) frees 35..38 and 117..140, adds BRI 35..38 at
    // positions 5..8 and analogue 117..140 from 25, and re-binds 31..34 at 1..4 and 101..116 from
    // 9.
    cDevReplaceRow r{};
    r.row = static_cast<uint8_t>(row);
    r.oldCount = static_cast<uint32_t>(olds.size());
    r.newCount = 1;
    r.newKinds[0] = BSE;
    uint32_t term = 0;
    for (const DevPair& old : olds) {
        r.oldKinds[term] = old.kind;
        r.rule[term] = Is(static_cast<uint8_t>(DevOld0 + term), old.number);
        ++term;
    }
    r.rule[term] = Is(N0, 1);
    uint32_t s = 0;
    if (briAdd.first) r.steps[s++] = Free(K(briAdd.first), Count(briAdd));
    if (potsAdd.first) r.steps[s++] = Free(K(potsAdd.first), Count(potsAdd));
    r.steps[s++] = Create(N0);
    if (briAdd.first) r.steps[s++] = Bri(K(briAdd.first), Count(briAdd), N0, briAdd.position);
    if (potsAdd.first) r.steps[s++] = Pots(K(potsAdd.first), Count(potsAdd), N0, potsAdd.position, -1);
    if (briKeep.first) r.steps[s++] = Rebind(K(briKeep.first), Count(briKeep), N0, briKeep.position);
    if (potsKeep.first) r.steps[s++] = Rebind(K(potsKeep.first), Count(potsKeep), N0, potsKeep.position);
    // A deleted run is both carried out and reported as the first port-map range.
    if (deleted.first) {
        r.steps[s++] = Del(K(deleted.first), Count(deleted));
        r.deleted[0] = Range(K(deleted.first), Count(deleted));
    }
    return r;
}

// BSE-1 split into cards: the new devices with their numbers, the analogue
// ports added, the ports re-bound (each to a new device from position
// 1), the ports deleted.
constexpr cDevReplaceRow OutOfBse(int row, std::initializer_list<DevPair> news, std::initializer_list<Run> adds,
                                  std::initializer_list<Run> rebinds, Run deleted = kNoRun) {
    // BSE-1 is the only old device, and each new device is pinned to its number. Hub steps come
    // before the creates, one per POTSBOX, and every re-bind starts at position 1. Row 50 (BRI4-1,
    // BRI4-2, POTS-1) sends 31..34 to the first BRI4 at 1..4, 35..38 to the second, and 101..116
    // to POTS-1, and deletes 117..140.
    cDevReplaceRow r{};
    r.row = static_cast<uint8_t>(row);
    r.oldCount = 1;
    r.oldKinds[0] = BSE;
    r.rule[0] = Is(O0, 1);
    r.newCount = static_cast<uint32_t>(news.size());
    uint32_t i = 0;
    for (const DevPair& item : news) {
        r.newKinds[i] = item.kind;
        r.rule[i + 1] = Is(static_cast<uint8_t>(DevNew0 + i), item.number);
        ++i;
    }
    uint32_t s = 0;
    // Added runs are freed first and filled after all creates. In row 52, ports 141..148 are added
    // from position 9; the later re-bind of 133..148 from position 1 then gives port 141 position
    // 9 again.
    for (const Run& add : adds) r.steps[s++] = Free(K(add.first), Count(add));
    i = 0;
    for (const DevPair& item : news) {
        if (item.kind == PB) r.steps[s++] = Hub(static_cast<uint8_t>(DevNew0 + i));
        ++i;
    }
    // Step count: row 53's first entry uses 2 frees, 1 hub, 5 creates, 2 adds and 5 re-binds,
    // which is 15 of the kDevReplaceMaxSteps slots.
    for (i = 0; i < news.size(); ++i) r.steps[s++] = Create(static_cast<uint8_t>(DevNew0 + i));
    for (const Run& add : adds) r.steps[s++] = Pots(K(add.first), Count(add), add.device, add.position, -1);
    for (const Run& keep : rebinds) r.steps[s++] = Rebind(K(keep.first), Count(keep), keep.device, 1);
    if (deleted.first) {
        r.steps[s++] = Del(K(deleted.first), Count(deleted));
        r.deleted[0] = Range(K(deleted.first), Count(deleted));
    }
    return r;
}

// BSE-1's BRI ports are 31..38. BriAt5 adds 35..38 from position 5, while Bri1to4 and Bri1to8
// start at position 1.
constexpr Run BriAt5{35, 38, 5, N0};
constexpr Run Bri1to8{31, 38, 1, N0};
constexpr Run Bri1to4{31, 34, 1, N0};
// Ana and To default to new device N0 and position 1; OutOfBse uses To's position only for added
// runs.
constexpr Run Ana(int first, int last, int position) { return {first, last, position, N0}; }
constexpr Run To(int first, int last, uint8_t device, int position = 1) { return {first, last, position, device}; }

constexpr cDevReplaceRow kRows[] = {
    // BRI cards regrouped.
    Row(0, {B2}, {B4}, {Odd(O0), Eq(N0, O0, 1, 1, 2)},
        {Free(P(O0, 2, 31), 2), Create(N0), Bri(P(O0, 2, 31), 2, N0, 3), Rebind(P(O0, 2, 29), 2, N0, 1)}),
    Row(0, {B2}, {B4}, {Even(O0), Eq(N0, O0, 1, 1, 2)},
        {Free(P(N0, 4, 27), 2), Create(N0), Bri(P(N0, 4, 27), 2, N0, 1), Rebind(P(O0, 2, 29), 2, N0, 3)}),
    Row(1, {B2, B2}, {B4}, {Eq(O1, O0, 1, 1), Eq(O0, N0, 2, -1)}, {Create(N0), Rebind(P(N0, 4, 27), 4, N0, 1)}),
    Row(2, {B2}, {B8}, {Eq(O0, N0, 4, -3)},
        {Free(P(O0, 2, 31), 6), Create(N0), Bri(P(O0, 2, 31), 6, N0, 3), Rebind(P(O0, 2, 29), 2, N0, 1)}),
    Row(3, {B2, B2, B2, B2}, {B8}, {Eq(O0, N0, 4, -3), Eq(O1, O0, 1, 1), Eq(O2, O0, 1, 2), Eq(O3, O0, 1, 3)},
        {Create(N0), Rebind(P(N0, 8, 23), 8, N0, 1)}),
    Row(4, {B4}, {B2, B2}, {Eq(N0, O0, 2, -1), Eq(N1, O0, 2, 0)},
        {Create(N0), Create(N1), Rebind(P(O0, 4, 27), 2, N0, 1), Rebind(P(O0, 4, 29), 2, N1, 1)}),
    Row(5, {B4}, {B8}, {Odd(O0), Eq(N0, O0, 1, 1, 2)},
        {Free(P(N0, 8, 27), 4), Create(N0), Bri(P(N0, 8, 27), 4, N0, 5), Rebind(P(N0, 8, 23), 4, N0, 0)}),
    Row(5, {B4}, {B8}, {Even(O0), Eq(N0, O0, 1, 1, 2)},
        {Free(P(N0, 8, 23), 4), Create(N0), Bri(P(N0, 8, 23), 4, N0, 1), Rebind(P(N0, 8, 27), 4, N0, 5)}),
    Row(6, {B4, B4}, {B8}, {Eq(O1, O0, 1, 1), Eq(O0, N0, 2, -1)}, {Create(N0), Rebind(P(N0, 8, 23), 8, N0, 1)}),

    // BRI4 cards with analogue cards into BSE-1.
    IntoBse(7, {{B4, 1}}, BriAt5, Ana(101, 140, 9), Bri1to4, kNoRun),
    IntoBse(8, {{B4, 1}, {B4, 2}}, kNoRun, Ana(101, 140, 9), Bri1to8, kNoRun),
    IntoBse(9, {{B4, 1}, {PT, 1}}, BriAt5, Ana(117, 140, 25), Bri1to4, Ana(101, 116, 9)),
    IntoBse(10, {{B4, 1}, {PT, 1}, {PT, 2}}, BriAt5, Ana(133, 140, 41), Bri1to4, Ana(101, 132, 9)),
    IntoBse(11, {{B4, 1}, {PT, 1}, {PT, 2}, {PT, 3}}, BriAt5, kNoRun, Bri1to4, Ana(101, 140, 9),
            Ana(141, 148, 0)),
    IntoBse(12, {{B4, 1}, {PT, 1}, {PT, 2}, {PB, 2}}, BriAt5, kNoRun, Bri1to4, Ana(101, 140, 9),
            Ana(141, 164, 0)),
    IntoBse(13, {{B4, 1}, {PT, 1}, {PB, 2}}, BriAt5, Ana(117, 132, 25), Bri1to4, Ana(101, 140, 9),
            Ana(141, 164, 0)),
    IntoBse(13, {{B4, 1}, {PT, 3}, {PB, 1}}, BriAt5, kNoRun, Bri1to4, Ana(101, 140, 9), Ana(141, 148, 0)),
    IntoBse(14, {{B4, 1}, {B4, 2}, {PT, 1}}, kNoRun, Ana(117, 140, 25), Bri1to8, Ana(101, 116, 9)),
    IntoBse(15, {{B4, 1}, {PB, 1}}, BriAt5, Ana(133, 140, 41), Bri1to4, Ana(101, 132, 9)),
    IntoBse(16, {{B4, 1}, {PB, 1}, {PB, 2}}, BriAt5, kNoRun, Bri1to4, Ana(101, 140, 9), Ana(141, 164, 0)),
    IntoBse(17, {{B4, 1}, {B4, 2}, {PB, 1}}, kNoRun, Ana(133, 140, 41), Bri1to8, Ana(101, 132, 9)),

    // BRI8 cards split.
    Row(18, {B8}, {B2, B2, B2, B2}, {Eq(N0, O0, 4, -3), Eq(N1, O0, 4, -2), Eq(N2, O0, 4, -1), Eq(N3, O0, 4, 0)},
        {Create(N0), Create(N1), Create(N2), Create(N3), Rebind(P(O0, 8, 23), 2, N0, 1),
         Rebind(P(O0, 8, 25), 2, N1, 1), Rebind(P(O0, 8, 27), 2, N2, 1), Rebind(P(O0, 8, 29), 2, N3, 1)}),
    Row(19, {B8}, {B4, B4}, {Eq(N0, O0, 2, -1), Eq(N1, O0, 2, 0)},
        {Create(N0), Create(N1), Rebind(P(N0, 4, 27), 4, N0, 0), Rebind(P(N1, 4, 27), 4, N1, 1)}),

    // BRI8 cards with analogue cards into BSE-1.
    IntoBse(20, {{B8, 1}}, kNoRun, Ana(101, 140, 9), Bri1to8, kNoRun),
    IntoBse(21, {{B8, 1}, {PT, 1}}, kNoRun, Ana(117, 140, 25), Bri1to8, Ana(101, 116, 9)),
    IntoBse(22, {{B8, 1}, {PT, 1}, {PT, 2}}, kNoRun, Ana(133, 140, 41), Bri1to8, Ana(101, 132, 9)),
    IntoBse(23, {{B8, 1}, {PT, 1}, {PT, 2}, {PT, 3}}, kNoRun, kNoRun, Bri1to8, Ana(101, 140, 9),
            Ana(141, 148, 0)),
    IntoBse(24, {{B8, 1}, {PT, 1}, {PT, 2}, {PB, 2}}, kNoRun, kNoRun, Bri1to8, Ana(101, 140, 9),
            Ana(141, 164, 0)),
    IntoBse(25, {{B8, 1}, {PT, 1}, {PB, 2}}, kNoRun, Ana(117, 132, 25), Bri1to8, Ana(101, 140, 9),
            Ana(141, 164, 0)),
    IntoBse(25, {{B8, 1}, {PT, 3}, {PB, 1}}, kNoRun, kNoRun, Bri1to8, Ana(101, 140, 9), Ana(141, 148, 0)),
    IntoBse(26, {{B8, 1}, {PB, 1}}, kNoRun, Ana(133, 140, 41), Bri1to8, Ana(101, 132, 9)),
    IntoBse(27, {{B8, 1}, {PB, 1}, {PB, 2}}, kNoRun, kNoRun, Bri1to8, Ana(101, 140, 9), Ana(141, 164, 0)),

    // Primary-rate cards.
    Row(28, {Q}, {P22}, {Eq(N0, O0, 2, -1)},
        {Free(P(N0, 2, 29), 2), Create(N0), Bri(P(N0, 2, 29), 2, N0, 3), Rebind(P(N0, 2, -1), 2, N0, 1),
         Del(P(N0, 2, 1), 2)},
        {Range(P(O0, 4, -1), 2)}),
    Row(29, {Q, B2}, {P22}, {Eq(O1, O0, 2, -1), Eq(N0, O0, 2, -1)},
        {Create(N0), Rebind(P(N0, 2, -1), 2, N0, 1), Rebind(P(N0, 2, 29), 2, N0, 3), Del(P(N0, 2, 1), 2)},
        {Range(P(O0, 4, -1), 2)}),
    Row(30, {Q, B4}, {P22}, {Eq(O1, O0, 1, 0), Eq(N0, O0, 2, -1)},
        {Create(N0), Rebind(P(N0, 2, -1), 2, N0, 1), Rebind(P(N0, 2, 29), 2, N0, 3), Del(P(N0, 2, 1), 2),
         Del(P(N0, 2, 31), 2)},
        {Range(P(O0, 4, -1), 2), Range(P(O1, 4, 29), 2)}),
    Row(31, {Q}, {P44}, {Eq(N0, O0, 1, 0)},
        {Free(P(O0, 4, 27), 4), Create(N0), Bri(P(O0, 4, 27), 4, N0, 5), Rebind(P(O0, 4, -3), 4, N0, 1)}),
    Row(32, {Q, B2}, {P44}, {Eq(O1, O0, 2, -1), Eq(N0, O0, 1, 0)},
        {Free(P(O0, 4, 29), 2), Create(N0), Bri(P(O0, 4, 29), 2, N0, 7), Rebind(P(O0, 4, -3), 4, N0, 1),
         Rebind(P(O0, 4, 27), 2, N0, 5)}),
    Row(33, {Q, B4}, {P44}, {Eq(O1, O0, 1, 0), Eq(N0, O0, 1, 0)},
        {Create(N0), Rebind(P(O0, 4, -3), 4, N0, 1), Rebind(P(O0, 4, 27), 4, N0, 5)}),
    Row(34, {P22}, {Q, B2}, {Eq(O0, N0, 2, -1), Eq(N1, O0, 1, 0)},
        {Free(P(O0, 2, 1), 2), Create(N0), E1(P(O0, 2, 1), 2, N0, 3), Create(N1), Rebind(P(O0, 2, -1), 2, N0, 1),
         Rebind(P(O0, 2, 29), 2, N1, 1)}),
    Row(35, {P22}, {Q, B4}, {Eq(O0, N0, 2, -1), Eq(N1, N0, 1, 0)},
        {Free(P(N0, 4, -1), 2), Free(P(N0, 4, 29), 2), Create(N0), E1(P(N0, 4, -1), 2, N0, 3), Create(N1),
         Bri(P(N0, 4, 29), 2, N1, 3), Rebind(P(N0, 4, -3), 2, N0, 1), Rebind(P(N0, 4, 27), 2, N1, 1)}),
    Row(36, {P22}, {P44}, {Eq(O0, N0, 2, -1)},
        {Free(P(N0, 4, -1), 2), Free(P(N0, 4, 29), 2), Create(N0), E1(P(N0, 4, -1), 2, N0, 3),
         Bri(P(N0, 4, 29), 2, N0, 7), Rebind(P(N0, 4, -3), 2, N0, 1), Rebind(P(N0, 4, 27), 2, N0, 5)}),
    Row(37, {P22, P22}, {P44}, {Eq(O0, N0, 2, -1), Eq(O1, N0, 2, 0)},
        {Create(N0), Rebind(P(N0, 4, -3), 4, N0, 1), Rebind(P(N0, 4, 27), 4, N0, 5)}),
    Row(38, {P44}, {Q, B2}, {Eq(N0, O0, 1, 0), Eq(N1, O0, 2, -1)},
        {Create(N0), Create(N1), Rebind(P(O0, 4, -3), 4, N0, 1), Rebind(P(O0, 4, 27), 2, N1, 1),
         Del(P(O0, 4, 29), 2)},
        {Range(P(O0, 4, 29), 2)}),
    Row(39, {P44}, {Q, B4}, {Eq(N0, O0, 1, 0), Eq(N1, O0, 1, 0)},
        {Create(N0), Create(N1), Rebind(P(O0, 4, -3), 4, N0, 1), Rebind(P(O0, 4, 27), 4, N1, 1)}),
    Row(40, {P44}, {Q, B8}, {Eq(N0, O0, 1, 0), Eq(O0, N1, 2, -1)},
        {Free(P(N1, 8, 27), 4), Create(N0), Create(N1), Bri(P(N1, 8, 27), 4, N1, 5), Rebind(P(O0, 4, -3), 4, N0, 1),
         Rebind(P(N1, 8, 23), 8, N1, 1)}),
    Row(41, {P44}, {P22}, {Eq(N0, O0, 2, -1)},
        {Create(N0), Rebind(P(O0, 4, -3), 2, N0, 1), Rebind(P(O0, 4, 27), 2, N0, 3), Del(P(O0, 4, -1), 2),
         Del(P(O0, 4, 29), 2)},
        {Range(P(O0, 4, -1), 2), Range(P(O0, 4, 29), 2)}),
    Row(42, {P44}, {P22, P22}, {Eq(N0, O0, 2, -1), Eq(N1, O0, 2, 0)},
        {Create(N0), Create(N1), Rebind(P(O0, 4, -3), 2, N0, 1), Rebind(P(O0, 4, 27), 2, N0, 3),
         Rebind(P(O0, 4, -1), 2, N1, 1), Rebind(P(O0, 4, 29), 2, N1, 3)}),

    // Analogue cards.
    Row(43, {PT}, {PB}, {Below(N0, 13), Eq(N0, O0, 1, 1, 2), Odd(O0)},
        {Free(P(O0, 16, 101), 16), Hub(N0), Create(N0), Pots(P(O0, 16, 101), 16, N0, 17, 0),
         Rebind(P(O0, 16, 85), 16, N0, 0)}),
    Row(43, {PT}, {PB}, {Below(N0, 13), Eq(N0, O0, 1, 1, 2), Even(O0)},
        {Free(P(N0, 32, 69), 16), Hub(N0), Create(N0), Pots(P(N0, 32, 69), 16, N0, 1, 0),
         Rebind(P(O0, 16, 85), 16, N0, 17)}),
    Row(44, {PT, PT}, {PB}, {Below(N0, 13), Eq(O0, N0, 2, -1), Eq(O1, N0, 2, 0)},
        {Hub(N0), Create(N0), Rebind(P(N0, 32, 69), 32, N0, 1)}),
    IntoBse(45, {{PT, 1}}, Bri1to8, Ana(117, 140, 25), kNoRun, Ana(101, 116, 9)),
    Row(46, {PB}, {PT}, {Eq(N0, O0, 2, -1)},
        {Create(N0), Rebind(P(O0, 32, 69), 16, N0, 1), Del(P(O0, 32, 85), 16)}, {Range(P(O0, 32, 85), 16)}),
    Row(47, {PB}, {PT, PT}, {Eq(N0, O0, 2, -1), Eq(N1, O0, 2, 0)},
        {Create(N0), Create(N1), Rebind(P(O0, 32, 69), 16, N0, 1), Rebind(P(O0, 32, 85), 16, N1, 1)}),
    IntoBse(48, {{PB, 1}}, Bri1to8, Ana(133, 140, 41), kNoRun, Ana(101, 132, 9)),
    IntoBse(49, {{PB, 1}, {PB, 2}}, Bri1to8, kNoRun, kNoRun, Ana(101, 140, 9), Ana(141, 164, 0)),

    // BSE-1 split into BRI4 cards and analogue cards.
    OutOfBse(50, {{B4, 1}, {B4, 2}, {PT, 1}}, {}, {To(31, 34, N0), To(35, 38, N1), To(101, 116, N2)},
             Ana(117, 140, 0)),
    OutOfBse(51, {{B4, 1}, {B4, 2}, {PT, 1}, {PT, 2}}, {},
             {To(31, 34, N0), To(35, 38, N1), To(101, 116, N2), To(117, 132, N3)}, Ana(133, 140, 0)),
    OutOfBse(52, {{B4, 1}, {B4, 2}, {PT, 1}, {PT, 2}, {PT, 3}}, {To(141, 148, N4, 9)},
             {To(31, 34, N0), To(35, 38, N1), To(101, 116, N2), To(117, 132, N3), To(133, 148, N4)}),
    OutOfBse(53, {{B4, 1}, {B4, 2}, {PT, 3}, {PT, 4}, {PB, 1}}, {To(141, 148, N2, 9), To(149, 164, N3, 1)},
             {To(31, 34, N0), To(35, 38, N1), To(133, 148, N2), To(149, 164, N3), To(101, 132, N4)}),
    OutOfBse(53, {{B4, 1}, {B4, 2}, {PT, 1}, {PT, 2}, {PB, 2}}, {To(141, 164, N4, 9)},
             {To(31, 34, N0), To(35, 38, N1), To(101, 116, N2), To(117, 132, N3), To(133, 164, N4)}),
    OutOfBse(54, {{B4, 1}, {B4, 2}, {PT, 3}, {PB, 1}}, {To(141, 148, N2, 9)},
             {To(31, 34, N0), To(35, 38, N1), To(133, 148, N2), To(101, 132, N3)}),
    OutOfBse(54, {{B4, 1}, {B4, 2}, {PT, 1}, {PB, 2}}, {To(141, 164, N3, 9)},
             {To(31, 34, N0), To(35, 38, N1), To(101, 116, N2), To(133, 164, N3)}, Ana(117, 132, 0)),
    OutOfBse(55, {{B4, 1}, {B4, 2}, {PB, 1}}, {}, {To(31, 34, N0), To(35, 38, N1), To(101, 132, N2)},
             Ana(133, 140, 0)),
    OutOfBse(56, {{B4, 1}, {B4, 2}, {PB, 1}, {PB, 2}}, {To(141, 164, N3, 9)},
             {To(31, 34, N0), To(35, 38, N1), To(101, 132, N2), To(133, 164, N3)}),

    // BSE-1 split into a BRI8 card and analogue cards.
    OutOfBse(57, {{B8, 1}, {PT, 1}}, {}, {To(31, 38, N0), To(101, 116, N1)}, Ana(117, 140, 0)),
    OutOfBse(58, {{B8, 1}, {PT, 1}, {PT, 2}}, {}, {To(31, 38, N0), To(101, 116, N1), To(117, 132, N2)},
             Ana(133, 140, 0)),
    OutOfBse(59, {{B8, 1}, {PT, 1}, {PT, 2}, {PT, 3}}, {To(141, 148, N3, 9)},
             {To(31, 38, N0), To(101, 116, N1), To(117, 132, N2), To(133, 148, N3)}),
    OutOfBse(60, {{B8, 1}, {PT, 3}, {PT, 4}, {PB, 1}}, {To(141, 148, N1, 9), To(149, 164, N2, 1)},
             {To(31, 38, N0), To(133, 148, N1), To(149, 164, N2), To(101, 132, N3)}),
    OutOfBse(60, {{B8, 1}, {PT, 1}, {PT, 2}, {PB, 2}}, {To(141, 164, N3, 9)},
             {To(31, 38, N0), To(101, 116, N1), To(117, 132, N2), To(133, 164, N3)}),
    OutOfBse(61, {{B8, 1}, {PT, 3}, {PB, 1}}, {To(141, 148, N1, 9)},
             {To(31, 38, N0), To(133, 148, N1), To(101, 132, N2)}),
    OutOfBse(61, {{B8, 1}, {PT, 1}, {PB, 2}}, {To(141, 164, N2, 9)},
             {To(31, 38, N0), To(101, 116, N1), To(133, 164, N2)}, Ana(117, 132, 0)),
    OutOfBse(62, {{B8, 1}, {PB, 1}}, {}, {To(31, 38, N0), To(101, 132, N1)}, Ana(133, 140, 0)),
    OutOfBse(63, {{B8, 1}, {PB, 1}, {PB, 2}}, {To(141, 164, N2, 9)},
             {To(31, 38, N0), To(101, 132, N1), To(133, 164, N2)}),
};

}  // namespace

// count may be null; the array is returned either way, in table order.
const cDevReplaceRow* DevReplaceRows(uint32_t* count) {
    if (count) *count = static_cast<uint32_t>(std::size(kRows));
    return kRows;
}
