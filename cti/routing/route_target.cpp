// Route targets: text forms, parsers, checks and reference counting; and the
// member operations of the hunt groups.
#include "cti/routing/route_target.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/number_patterns.h"
#include "cti/ports/pseudo_ports.h"
#include "cti/routing/cti_routing_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Special port values above the 600 real ports; each Check method below accepts its own subset of
// them.
constexpr uint32_t kGroupMax = 32;
constexpr uint32_t kPortMax = 600;
constexpr uint16_t kSlink = 0xFFFE, kIax = 0xFFFC, kDisa = 0xFFFB, kSip = 0xFFFA, kVm = 0xFFF8, kMix = 0xFFF5,
                   kVo = 0xFFF4;

// The text "#" and NONE, compared case-insensitively, both name the empty target.
bool IsNoneText(const char* text) { return std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE"); }

// "G"/"g" and a decimal: 1 and the group (15 when above 32), 0 for another text.
int ParseGroupNumber(const char* text, cCtiRouteTarget& target, int* result) {
    uint16_t n = 0;
    // The text after the letter must parse as a 16-bit decimal; a failed parse returns 0 so
    // callers go on to their other forms.
    if ((text[0] != 'G' && text[0] != 'g') || !ValParseU16(text + 1, &n)) return 0;
    // An out-of-range number is still recognized as a group text, but the target is left
    // unchanged.
    if (n > kGroupMax) {
        *result = CFG_OUT_OF_RANGE;
    } else {
        target.SetGroup(n);
        *result = CFG_SUCCESS;
    }
    return 1;
}

int ParseClusterName(const char* text, cCtiRouteTarget& target) {
    uint16_t id = 0;
    // An unknown name gives the cluster-not-present code and leaves the target unchanged.
    if (!CtiClusFindByName(text, &id)) return kCtiClusNotPresent;
    target.SetCluster(id);
    return CFG_SUCCESS;
}

int ParseList(const char* text, cCtiRouteTarget& target) {
    uint8_t id = 0;
    // A nonzero lookup result is returned as it stands; on success SetList stores the id plus the
    // list bit in a cluster-kind target.
    if (const int r = ListIdFromQuotedName(text, &id); r != 0) return r;
    target.SetList(id);
    return CFG_SUCCESS;
}

bool IsOneOf(uint16_t value, std::initializer_list<uint16_t> values) {
    for (uint16_t v : values)
        if (v == value) return true;
    return false;
}

int CheckClusterExists(uint16_t id) {
    // Ids outside 1..kCtiClusMax are refused before the table is consulted; an in-range id without
    // a row is not present.
    if (id < 1 || id > kCtiClusMax) return CFG_OUT_OF_RANGE;
    return TabRowExists(kCtiClusTable, id) ? CFG_SUCCESS : kCtiClusNotPresent;
}

int CheckListType(uint32_t listId) {
    uint8_t type = 0;
    if (const int r = ListGetItemType(listId, &type); r != 0) return r;
    // Only lists of the EC, RU or MR item types may serve as targets; any other type gets the
    // invalid-list-type code.
    return type == kListItemEC || type == kListItemRU || type == kListItemMR ? CFG_SUCCESS : CFG_INVALID_LIST_TYPE;
}

// Group values 0..32 and those given.
int CheckGroup(const cCtiRouteTarget& t, std::initializer_list<uint16_t> extra) {
    // Values above 32 pass only when listed in extra; CheckGi, for instance, accepts the none and
    // any values but not the PBX value.
    return t.value <= kGroupMax || IsOneOf(t.value, extra) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

int CheckPort(const cCtiRouteTarget& t, std::initializer_list<uint16_t> extra) {
    // Ports 0..600 always pass here; special values only when listed in extra.
    return t.value <= kPortMax || IsOneOf(t.value, extra) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

}  // namespace

int CtiPseudoPortParse(const char* text, uint16_t* code) {
    if (!text || !code) return CFG_INVALID_VALUE;
    // Each row's short and long keyword is compared case-insensitively, and the first match gives
    // the code.
    for (const cKeywordRow& row : kCtiPseudoPortRows) {
        if (TxtEqualNoCase(text, row.shortKeyword) || TxtEqualNoCase(text, row.longKeyword)) {
            *code = static_cast<uint16_t>(row.key);
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_VALUE;
}

// Each kind has its own none value: the group none value, port 0 and cluster 0.
bool cCtiRouteTarget::IsNone() const {
    return (kind == kGroup && value == kGroupNone) || (kind == kPort && value == kPortNone) ||
           (kind == kCluster && value == kClusterNone);
}

// Lists share the cluster kind; ListIsListRef16 decides from the value whether it names a list.
bool cCtiRouteTarget::IsList() const { return kind == kCluster && ListIsListRef16(value); }

void cCtiRouteTarget::AddRef() const {
    // Only cluster-kind targets hold references, so group and port targets need no counting.
    if (kind != kCluster) return;
    // A list is counted by its id without the top bit; the none, any and automatic values name no
    // cluster and are not counted.
    if (IsList())
        ListAddRef(GetValue15());
    else if (!IsOneOf(value, {kClusterNone, kClusterAny, kAutoIn, kAutoOut}))
        CtiClusAddRef(value);
}

// Takes the same branches as AddRef, so every reference AddRef takes is released here.
void cCtiRouteTarget::ReleaseRef() const {
    if (kind != kCluster) return;
    if (IsList())
        ListRelease(GetValue15());
    else if (!IsOneOf(value, {kClusterNone, kClusterAny, kAutoIn, kAutoOut}))
        CtiClusRelease(value);
}

void cCtiRouteTarget::ToText(char* buffer, uint32_t size, bool dot) const {
    // A null buffer or a size of 0 leaves nothing written.
    if (!buffer || size == 0) return;
    cTextStream out;
    out.Bind(buffer, size);
    // Scratch space for the cluster name lookup further down.
    char text[32] = {};
    switch (kind) {
    case kGroup:
        if (value == kGroupAny)
            out.AppendText("G*");
        else if (value == kGroupPbx)
            out.AppendText("PBX");
        else if (value == kGroupNone)
            out.AppendText("#");
        else
            out.AppendChar('G').AppendUInt(value);
        break;
    case kPort:
        if (value == kPortNone)
            out.AppendText(dot ? "." : "#");
        else if (value <= kPortMax)
            out.AppendUInt(value);
        else if (value == kPortAnyAll)
            out.AppendText("**");
        else if (const char* name = CtiPseudoPortName(value))
            out.AppendText(name);
        else
            out.AppendUInt(value);
        break;
    case kCluster:
        if (IsList()) {
            // The list name is formatted from the id without the list bit.
            char name[kListNameTextSize] = {};
            ListFormatName(GetValue15(), name, true);
            out.AppendText(name);
        } else if (value == kClusterNone) {
            out.AppendText("#");
        } else if (value == kClusterAny) {
            out.AppendText("*");
        } else if (value == kAutoIn) {
            out.AppendText("<AUTO-I>");
        } else if (value == kAutoOut) {
            out.AppendText("<AUTO-O>");
        } else if (CtiClusGetName(value, text, sizeof text) == 0 && text[0] != '\0') {
            out.AppendText(text);
        } else {
            out.AppendText("<Unk>");
        }
        break;
    default: break;
    }
    out.Finish();
}

int cCtiRouteTarget::ParseGi(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    // The none text is checked first, then G*, then G with a number; any other text is invalid.
    if (IsNoneText(text)) return SetGroupNone();
    if (std::strcmp(text, "G*") == 0) return SetGroupAny();
    int r = CFG_INVALID_VALUE;
    return ParseGroupNumber(text, *this, &r) ? r : CFG_INVALID_VALUE;
}

int cCtiRouteTarget::ParsePoi(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t n = 0;
    // A bare number is taken as a port before any keyword is checked, and its range is not checked
    // here; the Check methods decide.
    if (ValParseU16(text, &n)) return SetPort(n);
    if (IsNoneText(text)) return SetPortNone();
    if (std::strcmp(text, "*") == 0) return SetPortAny();
    if (std::strcmp(text, "**") == 0) return SetPortAnyAll();
    // Pseudo port keywords are tried only after the none and any forms.
    if (CtiPseudoPortParse(text, &n) == CFG_SUCCESS) return SetPort(n);
    // PBX and the group forms yield group targets from the same parser, so one text field can name
    // a port or a group.
    if (TxtEqualNoCase(text, "PBX")) return SetGroupPbx();
    if (std::strcmp(text, "G*") == 0) return SetGroupAny();
    int r = CFG_INVALID_VALUE;
    return ParseGroupNumber(text, *this, &r) ? r : CFG_INVALID_VALUE;
}

int cCtiRouteTarget::ParseClusterSel(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    // Besides the cluster forms, G* and G with a number give group targets; quoted names go to the
    // list parser and any other text to the cluster name lookup.
    if (IsNoneText(text)) return SetClusterNone();
    if (std::strcmp(text, "*") == 0) return SetClusterAny();
    if (std::strcmp(text, "G*") == 0) return SetGroupAny();
    int r = CFG_INVALID_VALUE;
    if (ParseGroupNumber(text, *this, &r)) return r;
    if (ListIsQuotedName(text)) return ParseList(text, *this);
    return ParseClusterName(text, *this);
}

int cCtiRouteTarget::ParseOut(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t n = 0;
    if (ValParseU16(text, &n)) return SetPort(n);
    if (IsNoneText(text)) return SetPortNone();
    if (CtiPseudoPortParse(text, &n) == CFG_SUCCESS) return SetPort(n);
    if (TxtEqualNoCase(text, "PBX")) return SetGroupPbx();
    int r = CFG_INVALID_VALUE;
    if (ParseGroupNumber(text, *this, &r)) return r;
    // The automatic forms are compared case-insensitively and must include the angle brackets,
    // e.g. "<auto-i>".
    if (TxtEqualNoCase(text, "<AUTO-I>")) return SetAutoIn();
    if (TxtEqualNoCase(text, "<AUTO-O>")) return SetAutoOut();
    // Quoted list names are recognized but refused with out of range, so they never reach the
    // cluster name lookup.
    if (ListIsQuotedName(text)) return CFG_OUT_OF_RANGE;
    return ParseClusterName(text, *this);
}

// Accepts the same forms as ParseOut, except that quoted list names are parsed as lists and the
// automatic forms are not recognized.
int cCtiRouteTarget::ParseMember(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    uint16_t n = 0;
    if (ValParseU16(text, &n)) return SetPort(n);
    if (IsNoneText(text)) return SetPortNone();
    if (CtiPseudoPortParse(text, &n) == CFG_SUCCESS) return SetPort(n);
    if (TxtEqualNoCase(text, "PBX")) return SetGroupPbx();
    int r = CFG_INVALID_VALUE;
    if (ParseGroupNumber(text, *this, &r)) return r;
    if (ListIsQuotedName(text)) return ParseList(text, *this);
    return ParseClusterName(text, *this);
}

int cCtiRouteTarget::CheckGi() const {
    if (kind != kGroup) return CFG_INVALID_VALUE;
    // Only group targets pass: groups 0..32, none and any.
    return CheckGroup(*this, {kGroupNone, kGroupAny});
}

int cCtiRouteTarget::CheckPoi() const {
    switch (kind) {
    case kGroup: return CheckGroup(*this, {kGroupAny, kGroupPbx});
    // Of the special ports, kVm and kMix are not accepted at this use.
    case kPort: return CheckPort(*this, {kPortAny, kPortAnyAll, kSlink, kIax, kDisa, kSip, kVo});
    default: return CFG_INVALID_VALUE;
    }
}

int cCtiRouteTarget::CheckInput() const {
    switch (kind) {
    case kGroup: return CheckGroup(*this, {kGroupAny});
    case kCluster:
        // None and any pass without a lookup; a list must be of an allowed item type, and any
        // other value must name an existing cluster.
        if (value == kClusterNone || value == kClusterAny) return CFG_SUCCESS;
        if (IsList()) return CheckListType(GetValue15());
        if (value >= 1 && value <= kCtiClusMax) return CheckClusterExists(value);
        return CFG_OUT_OF_RANGE;
    default: return CFG_INVALID_VALUE;
    }
}

int cCtiRouteTarget::CheckInputNoG0() const {
    // Group 0 is refused before the general input check, which would accept it.
    if (IsGroupId(0)) return CFG_OUT_OF_RANGE;
    return CheckInput();
}

int cCtiRouteTarget::CheckOut() const {
    switch (kind) {
    case kGroup: return CheckGroup(*this, {kGroupPbx});
    // Unlike input, ports are accepted here, including kVm and kMix, while a group must be 0..32
    // or PBX.
    case kPort: return CheckPort(*this, {kSlink, kIax, kDisa, kSip, kVo, kVm, kMix});
    case kCluster:
        // The automatic values pass without a lookup, and a list is refused with out of range.
        if (value == kAutoIn || value == kAutoOut) return CFG_SUCCESS;
        if (!IsList() && value >= 1 && value <= kCtiClusMax) return CheckClusterExists(value);
        return CFG_OUT_OF_RANGE;
    default: return CFG_INVALID_VALUE;
    }
}

int cCtiRouteTarget::CheckPortOrGroup() const {
    switch (kind) {
    case kGroup: return CheckGroup(*this, {kGroupAny, kGroupPbx});
    case kPort: return CheckPort(*this, {kPortAny, kPortAnyAll, kIax, kDisa, kSip, kVo, kVm, kMix});
    default: return CFG_INVALID_VALUE;
    }
}

int cCtiRouteTarget::CheckOutputNoMix() const {
    // The kMix port is refused before the shared check, which would accept it.
    if (IsPortId(kMix)) return CFG_OUT_OF_RANGE;
    return CheckPortOrGroup();
}

int cCtiRouteTarget::CheckMember() const {
    switch (kind) {
    case kGroup: return CheckGroup(*this, {kGroupPbx});
    // Members accept ports but not the any, any-all or kSlink values.
    case kPort: return CheckPort(*this, {kIax, kSip, kDisa, kVo, kVm, kMix});
    case kCluster:
        if (IsList()) return CheckListType(GetValue15());
        if (value >= 1 && value <= kCtiClusMax) return CheckClusterExists(value);
        return CFG_OUT_OF_RANGE;
    default: return CFG_INVALID_VALUE;
    }
}

// ---- Hunt group members ----

namespace {
// Not-set markers of the 16-bit and 8-bit member fields; CtiGroupMemberInit writes them and the
// checks below accept them.
constexpr uint16_t kNotSet16 = 0xFFFD;
constexpr uint8_t kNotSet8 = 253;
// The SP values a member may hold; CtiGroupMemberCheckSp and CtiRouteSpIsValid both search this
// list.
constexpr uint16_t kSpValues[] = {5300,  6000,  6300,  6400,  7200,  8000,  8800,  9600,  11200, 13200,
                                  13340, 15200, 16000, 18400, 24000, 24800, 32000, 40000, 64000};

template <size_t N>
void ReleaseText(char (&text)[N]) {
    // The field need not be terminated, so it is copied into a buffer one byte longer whose last
    // byte stays zero before its references are released.
    char copy[N + 1] = {};
    std::memcpy(copy, text, N);
    CtiOutMacroReleaseRefs(copy);
    // Afterwards the field holds only "*", followed by zeros.
    std::memset(text, 0, N);
    text[0] = '*';
}

template <size_t N>
bool TextUsesList(const char (&text)[N], uint32_t listId) {
    char copy[N + 1] = {};
    std::memcpy(copy, text, N);
    return CtiOutMacroUsesList(copy, listId);
}
}  // namespace

void CtiGroupMemberInit(cCtiGroupMember& m) {
    // The whole record is zeroed first, so fields not set below start at zero, and
    // CtiGroupMemberReplacesAny compares against exactly this state.
    std::memset(&m, 0, sizeof m);
    CtiTargetAt(m.target).SetPortNone();
    m.cdo.InitAny();
    m.cgo.Init();
    m.rgo.Init();
    m.sp = kNotSet16;
    m.coders[0] = kNotSet8;
    m.dj = kNotSet16;
    m.mj = kNotSet16;
    m.t301 = kNotSet8;
}

// Releases the target's reference and the references held by all five macro texts.
void CtiGroupMemberReleaseRefs(cCtiGroupMember& m) {
    CtiTargetAt(m.target).ReleaseRef();
    ReleaseText(m.cdo.digits);
    ReleaseText(m.sdo);
    ReleaseText(m.cgo.digits);
    ReleaseText(m.sgo);
    ReleaseText(m.rgo.digits);
}

// References are released before the record is reinitialized; in the reverse order the target and
// texts holding them would already be overwritten.
void CtiGroupMemberReset(cCtiGroupMember& m) {
    CtiGroupMemberReleaseRefs(m);
    CtiGroupMemberInit(m);
}

void CtiGroupMemberSetPort(cCtiGroupMember& m, uint16_t port) { CtiTargetAt(m.target).SetPort(port); }

bool CtiGroupMemberUsesList(const cCtiGroupMember& m, uint32_t listId) {
    // A member uses a list through its target or through any of its five macro texts.
    return CtiTargetAt(m.target).IsListId(listId) || TextUsesList(m.cdo.digits, listId) ||
           TextUsesList(m.sdo, listId) || TextUsesList(m.cgo.digits, listId) || TextUsesList(m.sgo, listId) ||
           TextUsesList(m.rgo.digits, listId);
}

bool CtiGroupMemberUsesCluster(const cCtiGroupMember& m, uint32_t clusterId) {
    return CtiTargetAt(m.target).IsClusterId(clusterId);
}

bool CtiGroupMemberReplacesAny(const cCtiGroupMember& m) {
    // A fresh member takes this member's target, so the byte comparison ignores the target and
    // reports whether any other field differs from its initial value.
    cCtiGroupMember initial;
    CtiGroupMemberInit(initial);
    std::memcpy(initial.target, m.target, sizeof initial.target);
    return std::memcmp(&initial, &m, sizeof m) != 0;
}

int CtiGroupMemberCheckSp(uint16_t value) {
    // The not-set marker and the all-ones value are accepted besides the listed ones; e.g. 9600
    // passes, 9000 is out of range.
    if (value == kNotSet16 || value == 0xFFFF) return CFG_SUCCESS;
    for (uint16_t v : kSpValues)
        if (v == value) return CFG_SUCCESS;
    return CFG_OUT_OF_RANGE;
}

int CtiGroupMemberCheckCoders(cCtiCoderSet* set) {
    if (!set) return CFG_INVALID_POINTER;
    // An unset coder set is accepted after its coders are zeroed; any other kind goes to the
    // output coder check.
    if (set->kind == cCtiCoderSet::kUnset) {
        std::memset(set->coders, 0, sizeof set->coders);
        return CFG_SUCCESS;
    }
    return CtiCheckCodersOut(set);
}

int CtiGroupMemberCheckT301(uint8_t value) {
    // T301 accepts 0..180 or the not-set marker.
    return value <= 180 || value == kNotSet8 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Unlike CtiGroupMemberCheckSp, neither marker value is valid here, only the listed values.
bool CtiRouteSpIsValid(uint16_t value) {
    for (uint16_t v : kSpValues)
        if (v == value) return true;
    return false;
}
