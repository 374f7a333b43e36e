// D CTIR, D CTIRE and D CTIRR: the filters, their help and the three
// formats of a routing rule.
#include <cstdio>
#include <cstring>

#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/os/calendar.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/number_patterns.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/route_target.h"
#include "cti/sys/cti_sys_service.h"

// Parameter descriptions of a routing rule; CtirShowFilterHelp passes them to ListParamTable after
// the filter list.
extern const CliParamDesc CliCtiRoutingParamTable[];

namespace {

// Reported for a repeated PR: filter and for any token that is not a known filter.
constexpr CliMessageCode kMsgUnexpected = 74;
// Reported when the CTI cluster table does not exist, even though the routing table does.
constexpr CliMessageCode kMsgClustersAbsent = 249;
// Reported when PR: selects a single priority whose row is absent.
constexpr CliMessageCode kMsgNotPresent = 271;
// Highest routing priority; an unfiltered listing walks priorities 0 to 255 inclusive.
constexpr uint32_t kLastPriority = 255;
constexpr uint32_t kListingWidth = 10;
// Output formats: D CTIR uses kStandard, D CTIRE uses kExtended and D CTIRR uses kReduced.
// kReduced is the standard layout without the description line.
constexpr uint8_t kStandard = 0, kExtended = 1, kReduced = 2;

// Keyword and help text printed by CtirShowFilterHelp, in this order, up to the null row. Parsing
// uses literal keywords in CtirParseFilters, so a filter added there must be added here by hand.
constexpr CliParamDesc kFilterTable[] = {
    {"PR:",
     "CTI routing priority                                      <Optional>"
     "\r\n           One value in the range [0..255] or a range of values 'xx-yy'"
     "\r\n           or a list of values 'xx,yy,...' separated by ',' (comma) or"
     "\r\n           A or ALL.",
     0, 0, 0},
    {"DESCR:",
     "Scan the description for the occurrence of the given      <Optional>"
     "\r\n           substring. Case-insensitive match."
     "\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     0, 0, 0},
    {"ACT:", "Routing active [NO, YES]                                  <Optional>", 0, 0, 0},
    {"BCI:", "Input bearer capability                                   <Optional>", 0, 0, 0},
    {"POI:", "Input port/group                                          <Optional>", 0, 0, 0},
    {"SR:",
     "Input cluster/group/list, or a string with '*' before     <Optional>"
     "\r\n           and/or after it, or *",
     0, 0, 0},
    {"GI:", "Input group                                               <Optional>", 0, 0, 0},
    {"IN:",
     "Input group/port/cluster, alternative to POI:, SR: and    <Optional>"
     "\r\n           GI:",
     0, 0, 0},
    {"OUT:",
     "Output port/group/cluster, or a string with '*' before    <Optional>"
     "\r\n           and/or after it, or *",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The filter of a display, kept between the calls of one listing.
struct cCtirFilter {
    // One flag per filter keyword; Matches tests only the criteria whose flag is set. The parser
    // never lets `in` be set together with gi, poi or sr.
    bool act = false, bci = false, gi = false, poi = false, sr = false, in = false, out = false, descr = false;
    uint8_t actValue = 0, bciValue = 0;
    cCtiRouteTarget giTarget{}, poiTarget{}, srTarget{}, inTarget{}, outTarget{};
    // Eight characters plus terminator, filled by TakePattern only when the value does not parse
    // as a target. A non-empty pattern makes the comparison textual instead of by target.
    char srPattern[9] = {}, inPattern[9] = {}, outPattern[9] = {};
    // Seventy characters plus terminator; CtirParseFilters rejects longer DESCR: values.
    char descrText[71] = {};
    // Set by CtirShowStart before parsing and preserved across the reset in CtirParseFilters.
    uint8_t format = kStandard;

    // Decides whether an empty listing ends with the "no routing matching filter" message or
    // finishes silently.
    bool IsSet() const { return act || bci || gi || poi || sr || in || out || descr; }
    bool Matches(const cCtiRoutingRule& r) const;
};
// One instance for the whole file, so it must outlive the paged calls of CmdShowCtirNext. Starting
// another D CTIR* command replaces the filter of any listing still being paged.
cCtirFilter g_filter;

// Renders the target the same way the listing shows it, then matches that text against the
// wildcard pattern.
bool TextMatches(const cCtiRouteTarget& t, const char* pattern) {
    char text[40] = {};
    t.ToText(text, sizeof text, false);
    return ValMatchWildcard(text, pattern);
}

// Resolves the rule's three-byte target field. With a pattern it matches the rendered text; with
// an empty pattern it requires equality with the parsed filter target.
bool TargetMatches(const uint8_t (&field)[3], const cCtiRouteTarget& target, const char* pattern) {
    const cCtiRouteTarget& t = CtiTargetAt(field);
    return pattern[0] != '\0' ? TextMatches(t, pattern) : t == target;
}

// Every set filter must hold, except IN, which succeeds when any one of the GI, POI or SR fields
// matches. DESCR with an empty value matches only rules whose description is empty. Otherwise it
// needs a case-insensitive substring. For example, DESCR:lab matches "Main LAB trunk".
bool cCtirFilter::Matches(const cCtiRoutingRule& r) const {
    if (descr) {
        char text[72] = {};
        // strnlen stops at the field's end, so a stored description that fills the field without a
        // terminator is still copied correctly.
        std::memcpy(text, r.descr, strnlen(r.descr, sizeof r.descr));
        if (descrText[0] == '\0' ? text[0] != '\0' : TxtFindNoCase(text, descrText) == nullptr) return false;
    }
    if (act && r.act != actValue) return false;
    if (bci && r.bci != bciValue) return false;
    if (in) {
        if (!TargetMatches(r.gi, inTarget, inPattern) && !TargetMatches(r.poi, inTarget, inPattern) &&
            !TargetMatches(r.sr, inTarget, inPattern))
            return false;
    } else {
        // GI and POI compare only by exact target, since no pattern is kept for them; only SR
        // accepts a wildcard string.
        if (gi && !(CtiTargetAt(r.gi) == giTarget)) return false;
        if (poi && !(CtiTargetAt(r.poi) == poiTarget)) return false;
        if (sr && !TargetMatches(r.sr, srTarget, srPattern)) return false;
    }
    // OUT is checked independently of the input filters, so it narrows both the IN form and the
    // GI/POI/SR form.
    if (out && !TargetMatches(r.out, outTarget, outPattern)) return false;
    return true;
}

// A text pattern of 1 to 8 characters in upper case.
bool TakePattern(const char* value, char (&pattern)[9]) {
    const size_t n = std::strlen(value);
    // An empty value returns false, so the caller reports the target parse error instead of
    // storing an empty pattern.
    if (n < 1 || n > 8) return false;
    // The loop runs up to n inclusive so the terminator is written as well; at most 9 bytes fit
    // the buffer.
    for (size_t i = 0; i <= n; ++i) pattern[i] = TxtToUpper(value[i]);
    return true;
}

template <size_t N>
void Terminated(char (&buffer)[N + 1], const char (&field)[N]) {
    std::memset(buffer, 0, N + 1);
    std::memcpy(buffer, field, strnlen(field, N));
}

// ---- Rule lines ----

bool SameNumber(const void* a, const void* b, uint32_t attrs, uint32_t textSize) {
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    if (std::memcmp(x, y, attrs) != 0) return false;
    char s[32] = {}, t[32] = {};
    std::memcpy(s, x + attrs, textSize);
    std::memcpy(t, y + attrs, textSize);
    s[textSize - 1] = t[textSize - 1] = '\0';
    return TxtCompareNoCase(s, t) == 0;
}

// Text-only comparison of a fixed field of N bytes; N must not exceed 32.
template <size_t N>
bool SameText(const char (&a)[N], const char (&b)[N]) {
    return SameNumber(a, b, 0, N);
}

// Byte-wise comparison of the whole object, so every byte of the type, including any padding, has
// to agree.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether lines L1..L7 differ from the defaults, by line.
void ChangedLines(const cCtiRoutingRule& r, const cCtiRoutingRule& d, bool (&changed)[8]) {
    // Lines are indexed 1 to 7 so they match L1 to L7 of the heading; index 0 is left as the
    // caller set it.
    changed[1] = !SameNumber(&r.cgi, &d.cgi, 4, 21) || !SameNumber(&r.cgo, &d.cgo, 4, 21) || !Same(r.next, d.next) ||
                 !Same(r.last, d.last) || r.eec != d.eec || r.t301 != d.t301 || r.act != d.act;
    changed[2] = !SameText(r.sdi, d.sdi) || !SameText(r.sdo, d.sdo) || r.sp != d.sp || r.sc != d.sc ||
                 r.dj != d.dj || r.mj != d.mj || r.fmdj != d.fmdj || r.fmmj != d.fmmj || r.edt != d.edt;
    changed[3] = !SameText(r.sgi, d.sgi) || !SameText(r.sgo, d.sgo) || r.spout != d.spout || r.scout != d.scout ||
                 r.djout != d.djout || r.mjout != d.mjout || r.lcs != d.lcs || r.lcst != d.lcst;
    changed[4] = r.bco != d.bco || !SameNumber(&r.rgi, &d.rgi, 4, 21) || !SameNumber(&r.rgo, &d.rgo, 4, 21);
    changed[5] = r.udt != d.udt || r.fmrly != d.fmrly || r.faxsp != d.faxsp || r.modsp != d.modsp ||
                 r.fmlvl != d.fmlvl || r.ecm != d.ecm || r.ig != d.ig || r.og != d.og || r.sg != d.sg ||
                 r.dl != d.dl || r.dh != d.dh;
    changed[6] = !Same(r.coders, d.coders);
    changed[7] = !Same(r.codersout, d.codersout);
    for (int i = 6; i >= 1; --i) changed[i] = changed[i] || changed[i + 1];
}

// Values 0 and 1 give NO and YES; any other value prints SYS.
const char* EcmName(uint8_t v) { return v == 0 ? "NO" : v == 1 ? "YES" : "SYS"; }

struct cValues {
    char a[64], b[64];
};

void AppendTarget(cTextStream& out, const uint8_t (&field)[3], int32_t width) {
    char text[40] = {};
    CtiTargetAt(field).ToText(text, sizeof text, false);
    out.AppendTextWidth(text, width);
}

// Renders the coder set and breaks it once at `wrap` characters, continuing after a newline and
// `indent` spaces. With wrap 75, a 90-character list prints 75 characters, then 4 spaces and the
// last 15. Anything beyond twice the wrap stays on the second line. The saved character is put
// back so the second part starts intact.
void AppendCoders(cTextStream& out, const uint8_t (&field)[12], uint32_t wrap, uint32_t indent) {
    cCtiCoderSet set{};
    std::memcpy(&set, field, sizeof set);
    char text[160] = {};
    set.ToText(text, sizeof text);
    const size_t n = std::strlen(text);
    if (n > wrap) {
        const char keep = text[wrap];
        text[wrap] = '\0';
        out.AppendText(text).AppendNewline().AppendSpaces(indent);
        text[wrap] = keep;
        out.AppendText(text + wrap);
    } else {
        out.AppendText(text);
    }
}

// Copies the fixed field into a zeroed buffer and forces its last byte to a terminator before
// formatting, so size must be 1 to 32. Macro does the same but expands list references instead.
char* Pattern(const char* field, uint32_t size, char* buffer, uint32_t width) {
    char text[32] = {};
    std::memcpy(text, field, size);
    text[size - 1] = '\0';
    return CtiFormatPattern(text, buffer, width);
}

char* Macro(const char* field, uint32_t size, char* buffer, uint32_t width) {
    char text[32] = {};
    std::memcpy(text, field, size);
    text[size - 1] = '\0';
    return CtiExpandListRefs(text, buffer, width);
}

void AppendJitter(cTextStream& out, uint16_t v, int32_t width) {
    char text[16] = {};
    out.AppendTextWidth(CtiFormatJitter(v, text, sizeof text, true), width);
}

void AppendGain(cTextStream& out, int8_t v, int32_t width) {
    char text[16] = {};
    out.AppendTextWidth(CtiFormatGain(v, text, sizeof text), width);
}

// Line L0 (priority, optional description, BCI, POI, SR, GI, OUT, CDI, CDO) is always printed.
// Lines L1 to L7 appear only when ChangedLines reports a difference from the defaults. Schedules
// appear only when one differs, and an 81-dash separator ends the rule. Column widths follow the
// heading printed by AppendHeading.
void AppendStandardRule(cTextStream& out, uint32_t priority, const cCtiRoutingRule& r, const cCtiRoutingRule& d,
                        bool withDescr) {
    // A single scratch buffer is shared by all formatters; each result is appended before the next
    // call overwrites it.
    char a[64] = {};
    out.AppendUIntWidth(priority, -4);
    char descr[72] = {};
    std::memcpy(descr, r.descr, strnlen(r.descr, sizeof r.descr));
    // The bracketed description takes its own line under "PR |[DESCR]". The columns then continue
    // after 4 spaces, so they line up with BCI in the second heading line.
    if (withDescr && descr[0] != '\0') out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline().AppendSpaces(4);
    out.AppendTextWidth(CtiBearerName(r.bci), -7);
    AppendTarget(out, r.poi, -5);
    AppendTarget(out, r.sr, -9);
    AppendTarget(out, r.gi, -4);
    AppendTarget(out, r.out, -11);
    out.AppendTextWidth(CtiFormatNumberOrList(&r.cdi, a, 20, 31), -21);
    out.AppendTextWidth(CtiFormatNumber(&r.cdo, a, 20, 31), -20).AppendNewline();
    bool changed[8] = {};
    ChangedLines(r, d, changed);
    if (changed[1]) {
        // An active rule (1) leaves the ACT column blank; any other value shows NO.
        out.AppendTextWidth(r.act == 1 ? "" : "NO", -4);
        out.AppendTextWidth(CtiFormatNext(r.next[1], r.next[0], a, sizeof a), -13);
        out.AppendTextWidth(CtiFormatLast(r.last[1], r.last[0], a, sizeof a), -12);
        out.AppendTextWidth(CtiEecName(r.eec), -5);
        out.AppendTextWidth(CtiFormatT301(r.t301, a, sizeof a), -6);
        out.AppendTextWidth(CtiFormatNumberOrListFull(&r.cgi, a, 20), -21);
        out.AppendTextWidth(CtiFormatNumberFull(&r.cgo, a, 20), -20).AppendNewline();
    }
    if (changed[2]) {
        // EDT shows YES only for 1 and is blank for every other value.
        out.AppendTextWidth(r.edt == 1 ? "YES" : "", -4);
        out.AppendUIntWidth(r.sp, -7);
        out.AppendTextWidth(CtiNoYesAnySysName(r.sc), -6);
        AppendJitter(out, r.dj, -6);
        AppendJitter(out, r.mj, -6);
        AppendJitter(out, r.fmdj, -5);
        AppendJitter(out, r.fmmj, -6);
        out.AppendTextWidth(Pattern(r.sdi, sizeof r.sdi, a, 20), -21);
        out.AppendTextWidth(Macro(r.sdo, sizeof r.sdo, a, 20), -20).AppendNewline();
    }
    if (changed[3]) {
        out.AppendSpaces(4);
        out.AppendTextWidth(CtiFormatBitRate(r.spout, a, sizeof a), -7);
        out.AppendTextWidth(CtiNoYesAnySysName(r.scout), -6);
        AppendJitter(out, r.djout, -6);
        AppendJitter(out, r.mjout, -6);
        out.AppendTextWidth(KwNoYesName(r.lcs), -5);
        out.AppendTextWidth(CtiFormatLcst(r.lcst, a, sizeof a), -6);
        out.AppendTextWidth(Pattern(r.sgi, sizeof r.sgi, a, 20), -21);
        out.AppendTextWidth(Macro(r.sgo, sizeof r.sgo, a, 20), -20).AppendNewline();
    }
    if (changed[4]) {
        // Skips 29 columns: "   |" is 4 characters, then 24 spaces and "|", so BCO lands under its
        // heading.
        out.AppendSpaces(29);
        out.AppendTextWidth(CtiBearerName(r.bco), -11);
        out.AppendTextWidth(CtiFormatNumberOrListFull(&r.rgi, a, 20), -21);
        out.AppendTextWidth(CtiFormatNumberFull(&r.rgo, a, 20), -20).AppendNewline();
    }
    if (changed[5]) {
        out.AppendSpaces(4);
        out.AppendTextWidth(CtiNoYesSysName(r.fmrly), -7);
        out.AppendTextWidth(CtiModemSpeedName(r.faxsp), -6);
        out.AppendTextWidth(CtiModemSpeedName(r.modsp), -6);
        AppendGain(out, r.fmlvl, -6);
        out.AppendTextWidth(EcmName(r.ecm), -5);
        out.AppendTextWidth(CtiFormatUdt(r.udt, a, sizeof a), -6);
        AppendGain(out, r.ig, -5);
        AppendGain(out, r.og, -5);
        AppendGain(out, r.sg, -11);
        AppendGain(out, r.dl, -5);
        AppendGain(out, r.dh, 0);
        out.AppendNewline();
    }
    if (changed[6]) {
        out.AppendSpaces(4);
        AppendCoders(out, r.coders, 75, 4);
        out.AppendNewline();
    }
    if (changed[7]) {
        out.AppendSpaces(4);
        AppendCoders(out, r.codersout, 75, 4);
        out.AppendNewline();
    }
    // TI1 and TI2 share the first row, TI3 and TI4 the second, and TI5 the third. Trailing unset
    // schedules are left out. If only TI4 is set, two rows are printed (TI1 and TI2, then TI3 and
    // TI4) and TI5 is omitted.
    const cSchedule* ti[5] = {&r.ti1, &r.ti2, &r.ti3, &r.ti4, &r.ti5};
    const cSchedule* td[5] = {&d.ti1, &d.ti2, &d.ti3, &d.ti4, &d.ti5};
    bool anyChanged = false;
    // The whole schedule block is printed only when at least one of the five schedules differs
    // from its default.
    for (int i = 0; i < 5; ++i) anyChanged = anyChanged || !ti[i]->Equals(*td[i]);
    if (anyChanged) {
        auto set = [&](int i) { return ti[i]->kind != cSchedule::kNone; };
        char scratch[64] = {};
        CtiAppendScheduleColumn(out, "TI1:", *ti[0], scratch, sizeof scratch, 4, -30, -30);
        if (set(1) || set(2) || set(3) || set(4))
            CtiAppendScheduleColumn(out, "TI2:", *ti[1], scratch, sizeof scratch, 0, -3, -30);
        if (set(2) || set(3) || set(4)) {
            out.AppendNewline();
            CtiAppendScheduleColumn(out, "TI3:", *ti[2], scratch, sizeof scratch, 4, -30, -30);
        }
        if (set(3) || set(4)) CtiAppendScheduleColumn(out, "TI4:", *ti[3], scratch, sizeof scratch, 0, -3, -30);
        if (set(4)) {
            out.AppendNewline();
            CtiAppendScheduleColumn(out, "TI5:", *ti[4], scratch, sizeof scratch, 4, -3, -30);
        }
        out.AppendNewline();
    }
    out.AppendRepeat('-', 81).AppendNewline();
}

// A labelled value in a column of width characters, or of its length + 1.
void Labelled(cTextStream& out, const char* label, const char* value, int32_t width) {
    // Label and value are joined in a 128-byte buffer; snprintf truncates anything longer.
    char text[128] = {};
    std::snprintf(text, sizeof text, "%s%s", label, value);
    out.AppendTextWidth(text, width);
}

// Prints every field as label:value, whatever the defaults, on lines that begin with 3 spaces via
// next(). Unlike the standard form, the 79-dash separator comes before each rule.
void AppendExtendedRule(cTextStream& out, uint32_t priority, const cCtiRoutingRule& r) {
    char a[64] = {};
    char t[32] = {};
    auto next = [&out]() { out.AppendNewline().AppendSpaces(3); };
    out.AppendRepeat('-', 79).AppendNewline();
    std::snprintf(t, sizeof t, "%u", static_cast<unsigned>(priority));
    // Width 7 leaves room for "PR:" plus up to three digits and a space.
    Labelled(out, "PR:", t, -4 - 3);
    char descr[72] = {};
    std::memcpy(descr, r.descr, strnlen(r.descr, sizeof r.descr));
    out.AppendText("DESCR:");
    // Descriptions of 67 or more characters are split after 66. The rest goes on the next line
    // after 13 spaces: the 7-character PR column plus "DESCR:". A 70-character description
    // therefore prints 66 characters, then 4.
    if (std::strlen(descr) >= 67) {
        const char keep = descr[66];
        descr[66] = '\0';
        out.AppendText(descr).AppendNewline().AppendSpaces(13);
        descr[66] = keep;
        out.AppendText(descr + 66);
    } else {
        out.AppendText(descr);
    }
    next();
    Labelled(out, "ACT:", KwNoYesName(r.act), -9);
    Labelled(out, "EDT:", KwNoYesName(r.edt), -9);
    Labelled(out, "BCI:", CtiBearerName(r.bci), -30);
    Labelled(out, "BCO:", CtiBearerName(r.bco), -13);
    Labelled(out, "EEC:", CtiEecName(r.eec), 0);
    next();
    Labelled(out, "NEXT:", CtiFormatNext(r.next[1], r.next[0], a, sizeof a), -18);
    // One buffer is reused for all four targets; Labelled appends each rendering before the next
    // ToText overwrites it.
    char target[40] = {};
    CtiTargetAt(r.poi).ToText(target, sizeof target, false);
    Labelled(out, "POI:", target, -10);
    CtiTargetAt(r.sr).ToText(target, sizeof target, false);
    Labelled(out, "SR:", target, -12);
    CtiTargetAt(r.gi).ToText(target, sizeof target, false);
    Labelled(out, "GI:", target, -8);
    CtiTargetAt(r.out).ToText(target, sizeof target, false);
    Labelled(out, "OUT:", target, 0);
    next();
    Labelled(out, "LAST:", CtiFormatLast(r.last[1], r.last[0], a, sizeof a), -18);
    CtiFormatNumberOrList(&r.cdi, a, 32, 31);
    // The CDI column is at least 26 characters wide and grows to the text length plus 1, with 4
    // more for the label. A 10-character number gives width 30, matching the CGI and SDI columns;
    // a 30-character one gives 35.
    const int32_t cdiWidth = static_cast<int32_t>(std::strlen(a)) + 1 > 26 ? static_cast<int32_t>(std::strlen(a)) + 1 : 26;
    Labelled(out, "CDI:", a, -(cdiWidth + 4));
    Labelled(out, "CDO:", CtiFormatNumber(&r.cdo, a, 32, 31), 0);
    next();
    Labelled(out, "T301:", CtiFormatT301(r.t301, a, sizeof a), -18);
    Labelled(out, "CGI:", CtiFormatNumberOrListFull(&r.cgi, a, 24), -30);
    Labelled(out, "CGO:", CtiFormatNumberFull(&r.cgo, a, 24), 0);
    next();
    Labelled(out, "UDT:", CtiFormatUdt(r.udt, a, sizeof a), -18);
    Labelled(out, "SDI:", Pattern(r.sdi, sizeof r.sdi, a, 24), -30);
    Labelled(out, "SDO:", Macro(r.sdo, sizeof r.sdo, a, 24), 0);
    next();
    Labelled(out, "LCS:", KwNoYesName(r.lcs), -18);
    Labelled(out, "SGI:", Pattern(r.sgi, sizeof r.sgi, a, 24), -30);
    Labelled(out, "SGO:", Macro(r.sgo, sizeof r.sgo, a, 24), 0);
    next();
    Labelled(out, "LCST:", CtiFormatLcst(r.lcst, a, sizeof a), -18);
    Labelled(out, "RGI:", CtiFormatNumberOrListFull(&r.rgi, a, 24), -30);
    Labelled(out, "RGO:", CtiFormatNumberFull(&r.rgo, a, 24), 0);
    next();
    Labelled(out, "IG:", CtiFormatGain(r.ig, a, sizeof a), -13);
    Labelled(out, "OG:", CtiFormatGain(r.og, a, sizeof a), -12);
    Labelled(out, "SG:", CtiFormatGain(r.sg, a, sizeof a), -12);
    Labelled(out, "DL:", CtiFormatGain(r.dl, a, sizeof a), -13);
    Labelled(out, "DH:", CtiFormatGain(r.dh, a, sizeof a), 0);
    next();
    Labelled(out, "FMRLY:", CtiNoYesSysName(r.fmrly), -13);
    Labelled(out, "FAXSP:", CtiModemSpeedName(r.faxsp), -12);
    Labelled(out, "MODSP:", CtiModemSpeedName(r.modsp), -12);
    Labelled(out, "FMLVL:", CtiFormatGain(r.fmlvl, a, sizeof a), -13);
    Labelled(out, "FMDJ:", CtiFormatJitter(r.fmdj, a, sizeof a, true), -11);
    Labelled(out, "FMMJ:", CtiFormatJitter(r.fmmj, a, sizeof a, true), 0);
    next();
    std::snprintf(t, sizeof t, "%u", static_cast<unsigned>(r.sp));
    Labelled(out, "SP:", t, -13);
    Labelled(out, "SC:", CtiNoYesAnySysName(r.sc), -12);
    Labelled(out, "DJ:", CtiFormatJitter(r.dj, a, sizeof a, true), -12);
    Labelled(out, "MJ:", CtiFormatJitter(r.mj, a, sizeof a, true), -24);
    Labelled(out, "ECM:", EcmName(r.ecm), 0);
    next();
    out.AppendText("CODERS:");
    // The first line holds 3 + 7 + 65 = 75 characters; for CODERSOUT below it is 3 + 10 + 62,
    // again 75.
    AppendCoders(out, r.coders, 65, 14);
    next();
    Labelled(out, "SPOUT:", CtiFormatBitRate(r.spout, a, sizeof a), -13);
    Labelled(out, "SCOUT:", CtiNoYesAnySysName(r.scout), -12);
    Labelled(out, "DJOUT:", CtiFormatJitter(r.djout, a, sizeof a, true), -12);
    Labelled(out, "MJOUT:", CtiFormatJitter(r.mjout, a, sizeof a, true), 0);
    next();
    out.AppendText("CODERSOUT:");
    AppendCoders(out, r.codersout, 62, 17);
    out.AppendNewline().AppendSpaces(3);
    // All five schedules are always printed, and line breaks go after TI2, TI3 or TI4 depending on
    // which are set. With only TI1 and TI3 set, afterTi2 is true while afterTi3 and afterTi4 are
    // false. That prints TI1 and TI2 on one row and TI3, TI4 and TI5 on the next. With none set,
    // all five share one row.
    const cSchedule* ti[5] = {&r.ti1, &r.ti2, &r.ti3, &r.ti4, &r.ti5};
    bool s[5] = {};
    for (int i = 0; i < 5; ++i) s[i] = ti[i]->kind != cSchedule::kNone;
    const bool afterTi2 = (s[0] && s[1]) || (s[2] && (s[0] || s[1]));
    const bool afterTi3 = !afterTi2 && s[3] && (s[0] || s[1] || s[2]);
    const bool afterTi4 = afterTi2 ? ((s[2] && s[3]) || (s[4] && (s[2] || s[3])))
                                   : (s[4] && (s[0] || s[1] || s[2] || s[3]));
    const char* labels[5] = {"TI1:", "TI2:", "TI3:", "TI4:", "TI5:"};
    char scratch[64] = {};
    for (int i = 0; i < 5; ++i) {
        CtiAppendScheduleColumn(out, labels[i], *ti[i], scratch, sizeof scratch, 0, -3, -31);
        if ((i == 1 && afterTi2) || (i == 2 && afterTi3) || (i == 3 && afterTi4)) out.AppendNewline().AppendSpaces(3);
    }
    out.AppendNewline();
}

// Used for the standard and reduced formats only. Standard adds the "[DESCR]" line before the L0
// columns; reduced starts L0 directly with BCI. The eight fixed lines describe L1 to L7 and the
// schedules.
void AppendHeading(cTextStream& out, uint8_t format) {
    out.AppendText("---+------+-----------------+----------+--------------------+--------------------").AppendNewline();
    if (format == kStandard)
        out.AppendText("PR |[DESCR]").AppendNewline().AppendText("   |BCI   |POI |SR      |GI |OUT       |CDI                 |CDO");
    else
        out.AppendText("PR |BCI   |POI |SR      |GI |OUT       |CDI                 |CDO");
    out.AppendNewline();
    static constexpr const char* kLines[] = {
        "ACT|NEXT        |LAST       |EEC |T301 |CGI                 |CGO",
        "EDT|SP    |SC   |DJ   |MJ   |FMDJ|FMMJ |SDI                 |SDO",
        "   |SPOUT |SCOUT|DJOUT|MJOUT|LCS |LCST |SGI                 |SGO",
        "   |                        |BCO       |RGI                 |RGO",
        "   |FMRLY |FAXSP|MODSP|FMLVL|ECM |UDT  |IG  |OG  |SG        |DL  |DH",
        "   |CODERS",
        "   |CODERSOUT",
        "   |TI1 .. TI5",
    };
    for (const char* line : kLines) out.AppendText(line).AppendNewline();
    out.AppendRepeat('-', 81).AppendNewline();
}

}  // namespace

// Returns 0 when the filters are valid. It first requires the CTI port type and the routing and
// cluster tables. It then resets the filter but keeps the format, and defaults the selection to
// priorities 0 to 255 with selectKind 15. A help token anywhere short-circuits to the help text.
// Every remaining token from the cursor must be a known filter.
CliResult CCliSession::CtirParseFilters() {
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(kCtiRoutingTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (!TabExists(kCtiClusTable)) return ReportMessage(kMsgClustersAbsent);
    const uint8_t format = g_filter.format;
    g_filter = cCtirFilter{};
    g_filter.format = format;
    state.selectKind = 15;
    state.first = 0;
    state.last = kLastPriority;
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return CtirShowFilterHelp(helpPos);
    bool prGiven = false;
    // Stops at the last token or at CLI_MAX_TOKENS, whichever comes first.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        // Only PR: is rejected when repeated. A repeated ACT:, BCI:, DESCR:, POI: or GI: simply
        // replaces the earlier value.
        if (const char* v = CtiTokenValue(token, "PR:")) {
            if (prGiven) return ReportMessage(kMsgUnexpected, token);
            prGiven = true;
            const uint32_t at = cursor;
            if (const CliResult r = ParseRangeValue(token, v, 0, kLastPriority)) return r;
            // The cursor is put back on this token after ParseRangeValue, so the loop's increment
            // moves to the next token whatever the call left in it.
            cursor = at;
            // selectKind 14 is treated as a single priority held in state.first, whose row must
            // exist before the listing starts.
            if (state.selectKind == 14 && !TabRowExists(kCtiRoutingTable, state.first))
                return ReportMessage(kMsgNotPresent);
        } else if (const char* v = CtiTokenValue(token, "DESCR:")) {
            char text[256] = {};
            // A quoted value is unquoted; if unquoting fails the raw value is used as it stands.
            if (!TxtUnquote(v, text, sizeof text)) std::snprintf(text, sizeof text, "%s", v);
            if (std::strlen(text) > 70) return ReportStoreResult(CFG_INVALID_LENGTH, text);
            // Copies the terminator too; the length check above guarantees the 71-byte field can
            // hold it.
            std::memcpy(g_filter.descrText, text, std::strlen(text) + 1);
            g_filter.descr = true;
        } else if (const char* v = CtiTokenValue(token, "ACT:")) {
            if (KwParseNoYes(v, &g_filter.actValue) != CFG_SUCCESS) return ReportStoreResult(CFG_INVALID_VALUE, token);
            g_filter.act = true;
        } else if (const char* v = CtiTokenValue(token, "BCI:")) {
            if (const int r = CtiParseBearer(v, &g_filter.bciValue); r != 0)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
            g_filter.bci = true;
        } else if (CtiTokenValue(token, "POI:") || CtiTokenValue(token, "SR:") || CtiTokenValue(token, "GI:")) {
            // The error is printed directly and the command ends through FinishOutput rather than
            // ReportMessage.
            if (g_filter.in) {
                out.AppendText("\r\n\r\nUNEXPECTED '").AppendText(token).AppendText("' FILTER\r\n");
                out.AppendText("FILTER 'GI'/'POI'/'SR' IS ALTERNATIVE TO 'IN'.\r\n");
                return FinishOutput(out);
            }
            if (const char* p = CtiTokenValue(token, "POI:")) {
                if (const int r = g_filter.poiTarget.ParsePoi(p); r != 0)
                    return ReportStoreResult(static_cast<uint32_t>(r), token);
                g_filter.poi = true;
            } else if (const char* g = CtiTokenValue(token, "GI:")) {
                if (const int r = g_filter.giTarget.ParseGi(g); r != 0)
                    return ReportStoreResult(static_cast<uint32_t>(r), token);
                g_filter.gi = true;
            } else {
                const char* s = CtiTokenValue(token, "SR:");
                // A cluster selection is tried first, then a 1-to-8 character pattern. Only when
                // both fail is the cluster parser's error reported.
                if (const int r = g_filter.srTarget.ParseClusterSel(s); r != 0 && !TakePattern(s, g_filter.srPattern))
                    return ReportStoreResult(static_cast<uint32_t>(r), token);
                g_filter.sr = true;
            }
        } else if (const char* v = CtiTokenValue(token, "IN:")) {
            if (g_filter.gi || g_filter.poi || g_filter.sr) {
                out.AppendText("\r\n\r\nUNEXPECTED '").AppendText(token).AppendText("' FILTER\r\n");
                out.AppendText("FILTER 'IN' IS ALTERNATIVE TO 'GI'/'POI'/'SR'.\r\n");
                return FinishOutput(out);
            }
            // Tries group, then port, then cluster selection, then a pattern; the first success
            // wins. When all fail, the reported code is the one from ParseClusterSel.
            int r = g_filter.inTarget.ParseGi(v);
            if (r != 0) r = g_filter.inTarget.ParsePoi(v);
            if (r != 0) r = g_filter.inTarget.ParseClusterSel(v);
            if (r != 0 && !TakePattern(v, g_filter.inPattern)) return ReportStoreResult(static_cast<uint32_t>(r), token);
            g_filter.in = true;
        } else if (const char* v = CtiTokenValue(token, "OUT:")) {
            if (const int r = g_filter.outTarget.ParseOut(v); r != 0 && !TakePattern(v, g_filter.outPattern))
                return ReportStoreResult(static_cast<uint32_t>(r), token);
            g_filter.out = true;
        } else {
            return ReportMessage(kMsgUnexpected, token);
        }
    }
    return 0;
}

CliResult CCliSession::CtirShowFilterHelp(uint32_t helpIndex) {
    // Only a help token that is the last token prints the usage and filter list. Both cases then
    // list the routing parameters, starting from helpIndex.
    const bool selective = helpIndex + 1 < tokenCount;
    if (!selective) {
        out.AppendNewline();
        out.AppendTextWidth("D CTIR[E|R]", -41).AppendText("Display all CTI Routings").AppendNewline();
        out.AppendTextWidth("D CTIR[E|R] filter:val [filter:val]", -41)
            .AppendText("Display any CTI Routing matching the")
            .AppendNewline();
        out.AppendSpaces(41).AppendText("specified filter(s)").AppendNewline().AppendNewline();
        out.AppendText("Allowed filters:").AppendNewline().AppendNewline();
        for (const CliParamDesc* row = kFilterTable; row->keyword; ++row)
            out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
        out.AppendNewline();
    } else {
        out.AppendNewline();
    }
    out.AppendText("CTI routing").AppendChar(' ').AppendText("parameters:").AppendNewline().AppendNewline();
    return ListParamTable(CliCtiRoutingParamTable, helpIndex, kListingWidth);
}

// Parses the filters, then sets up the paging state. state.index runs from state.first to
// state.work1 inclusive, and found records whether any rule was printed. It then writes the table
// status, last change time and, except for the extended format, the heading. An empty table
// finishes at once; otherwise the output is committed and CmdShowCtirNext is scheduled for the
// rules.
CliResult CCliSession::CtirShowStart(uint8_t format) {
    g_filter.format = format;
    if (const CliResult r = CtirParseFilters()) return r;
    state.index = state.first;
    state.work1 = state.last;
    state.found = 0;
    CliAppendTableStatusLine(kCtiRoutingTable, out, 2);
    cDateTime when{};
    CTabConfBlock* table = TabGet(kCtiRoutingTable);
    // A missing table block uses stamp 0.
    CalFromSecs1980(table ? table->GetStamp() : 0, &when);
    out.AppendText("Last change: ");
    TxtAppendDateTimeRec(out, &when, nullptr);
    out.AppendNewline().AppendNewline();
    if (format != kExtended) AppendHeading(out, format);
    if (TabRowCount(kCtiRoutingTable) == 0) {
        if (format == kExtended) return FinishWithLine(out, "CTI ROUTINGs TABLE IS EMPTY");
        return FinishCentred(out, "*** NO CTI ROUTINGs DEFINED ***");
    }
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowCtirNext);
}

CliResult CCliSession::CmdShowCtir(const CliNode*) { return CtirShowStart(kStandard); }
CliResult CCliSession::CmdShowCtire(const CliNode*) { return CtirShowStart(kExtended); }
CliResult CCliSession::CmdShowCtirr(const CliNode*) { return CtirShowStart(kReduced); }

// Prints at most one matching rule per call and schedules itself again, so a long listing is paged
// one rule at a time. Priorities above 255, absent rows, failed reads and non-matching rules are
// skipped within the same call. rule and defaults are static, so they keep their storage between
// calls.
CliResult CCliSession::CmdShowCtirNext(const CliNode*) {
    out.Clear();
    static cCtiRoutingRule rule, defaults;
    while (state.index <= state.work1) {
        uint32_t priority = state.index;
        // With selectKind 16, the index walks state.values and each entry is the priority to show.
        if (state.selectKind == 16) priority = state.values[state.index];
        // The index advances before any check, so neither a skipped nor a printed priority is
        // visited again on the next call.
        ++state.index;
        if (priority > kLastPriority || !TabRowExists(kCtiRoutingTable, priority) ||
            TabGetRecord(kCtiRoutingTable, priority, &rule, sizeof rule) != CFG_SUCCESS || !g_filter.Matches(rule))
            continue;
        state.found = 1;
        if (g_filter.format == kExtended) {
            AppendExtendedRule(out, priority, rule);
        } else {
            // Defaults are refilled for every rule so AppendStandardRule can decide which lines
            // differ.
            CtiRoutingDefaultRule(&defaults, sizeof defaults);
            AppendStandardRule(out, priority, rule, defaults, g_filter.format == kStandard);
        }
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowCtirNext);
    }
    // The no-match message appears only when a filter was given. An unfiltered PR:10-12 range
    // whose rows are all absent ends with no message.
    if (state.found == 0 && g_filter.IsSet()) {
        if (g_filter.format == kExtended) return FinishWithLine(out, "NO CTI ROUTING MATCHING FILTER(s)");
        return FinishCentred(out, "*** NO CTI ROUTING MATCHING FILTER(s) ***");
    }
    return FinishOutput(out);
}
