// The call routing table (4149): the value check with its normalisation and
// reference counting, the row operations by priority, the editable-fields
// mask and the functions by table id.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/number_patterns.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/priority_rules.h"
#include "cti/routing/route_target.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// kSys16 and kAny16 are the 16-bit sentinels that the checks below accept before any range test.
// kGainSys is the gain sentinel that InRange accepts whatever the range.
constexpr uint16_t kSys16 = 0xFFFE, kAny16 = 0xFFFF;
constexpr int8_t kGainSys = -128;

// The editable-fields mask: the bit of a field is its row's position.
struct cEditBit {
    uint16_t paramId;
    const char* keyword;
};
// Position i in this table is bit i of a row's edit mask, so reordering entries changes which
// stored bit means which field. For example, GI sits at index 2 and so owns bit 2.
constexpr cEditBit kEditBits[] = {
    {46, "DESCR:"}, {2, "BCI:"},    {4, "GI:"},      {5, "POI:"},      {6, "SR:"},       {11, "OUT:"},
    {3, "NEXT:"},   {50, "LAST:"},  {47, "EEC:"},    {7, "CDI:"},      {12, "CDO:"},     {9, "CGI:"},
    {14, "CGO:"},   {8, "SDI:"},    {13, "SDO:"},    {10, "SGI:"},     {15, "SGO:"},     {53, "RGI:"},
    {54, "RGO:"},   {35, "T301:"},  {36, "UDT:"},    {48, "LCS:"},     {49, "LCST:"},    {29, "IG:"},
    {30, "OG:"},    {34, "SG:"},    {32, "DL:"},     {31, "DH:"},      {22, "FMRLY:"},   {24, "FAXSP:"},
    {25, "MODSP:"}, {33, "FMLVL:"}, {42, "FMDJ:"},   {43, "FMMJ:"},    {44, "ECM:"},     {23, "SP:"},
    {28, "SC:"},    {26, "DJ:"},    {27, "MJ:"},     {21, "CODERS:"},  {38, "SPOUT:"},   {41, "SCOUT:"},
    {39, "DJOUT:"}, {40, "MJOUT:"}, {37, "CODERSOUT:"}, {16, "TI1:"}, {17, "TI2:"},     {18, "TI3:"},
    {19, "TI4:"},   {20, "TI5:"},   {51, "ACT:"},    {45, "EDIT:"},    {52, "BCO:"},
};
// The count is pinned at 53, which needs both mask words: bits 0 to 31 are in editMaskLow and bits
// 32 to 52 are in editMaskHigh.
static_assert(std::size(kEditBits) == 53);

// Null when table 4149 is not registered or is not a CTabConfClass; every exported entry point
// tests for this.
CTabConfClass* RoutingTable() { return dynamic_cast<CTabConfClass*>(TabGet(kCtiRoutingTable)); }

cCtiRoutingRule* Rule(CTabConfClass& table, uint32_t row) {
    // Rows from 256 up, and a table whose record size differs from the struct, give null, so no
    // record of another layout is reinterpreted as a rule.
    if (row >= kCtiRoutingRows || table.GetRecordSize() != sizeof(cCtiRoutingRule)) return nullptr;
    return reinterpret_cast<cCtiRoutingRule*>(table.GetRow(row));
}

// Copies a fixed text field that may fill all N bytes without a terminator into an N+1 buffer. For
// example, a 21-byte SDI holding 21 characters gets a zero at index 21 before any string helper
// reads it.
template <size_t N>
struct cText {
    char text[N + 1] = {};
    explicit cText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

// Drops each reference the stored rule holds: the NEXT and LAST list ids, the SR and OUT targets,
// the five input patterns and the five output macros. It reads the stored values, so it must run
// before the row's bytes are reset.
void ReleaseRuleRefs(cCtiRoutingRule& r) {
    if (r.next[0] != 0) ListRelease(r.next[0]);
    if (r.last[0] != 0) ListRelease(r.last[0]);
    CtiTargetAt(r.sr).ReleaseRef();
    CtiTargetAt(r.out).ReleaseRef();
    CtiRoutingReleaseInPattern(r.cdi.digits, kCtiFieldCdi);
    CtiRoutingReleaseInPattern(r.sdi, kCtiFieldSdi);
    CtiRoutingReleaseInPattern(r.cgi.digits, kCtiFieldCgi);
    CtiRoutingReleaseInPattern(r.sgi, kCtiFieldSgi);
    CtiRoutingReleaseInPattern(r.rgi.digits, kCtiFieldRgi);
    for (const char* macro : {r.cdo.digits, r.sdo, r.cgo.digits, r.sgo, r.rgo.digits}) CtiOutMacroReleaseRefs(macro);
}

// The references go first because the reset overwrites the ids that say what to release.
CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cCtiRoutingRule* r = Rule(table, row);
    if (!r) return CFG_INVALID_INDEX;
    ReleaseRuleRefs(*r);
    return table.SetRowDefaults(row);
}

CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kCtiRoutingRows; ++row) {
        cCtiRoutingRule* r = Rule(table, row);
        // Rows not marked used are skipped, so their references are left untouched.
        if (!r || r->used != 1) continue;
        DeleteRow(table, row);
        // The row is looked up again after the reset and then marked free explicitly, so it ends
        // free whatever the defaults wrote into used.
        r = Rule(table, row);
        if (r) r->used = 0;
    }
    return CFG_SUCCESS;
}

// List id 0 is the no-list value in NEXT and LAST, so it never matches. The byte ids and targets
// are tested before the texts.
bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cCtiRoutingRule* r = Rule(table, row);
    if (!r || r->used != 1 || listId == 0) return false;
    if (r->next[0] == listId || r->last[0] == listId) return true;
    if (CtiTargetAt(r->sr).IsListId(listId) || CtiTargetAt(r->out).IsListId(listId)) return true;
    // Each text field goes through cText because stored fields may lack a terminator. CDI and CDO
    // are 31 bytes; the other texts are 21.
    if (CtiInPatternUsesList(cText<31>(r->cdi.digits).text, listId) ||
        CtiInPatternUsesList(cText<21>(r->sdi).text, listId) ||
        CtiInPatternUsesList(cText<21>(r->cgi.digits).text, listId) ||
        CtiInPatternUsesList(cText<21>(r->sgi).text, listId) ||
        CtiInPatternUsesList(cText<21>(r->rgi.digits).text, listId))
        return true;
    return CtiOutMacroUsesList(cText<31>(r->cdo.digits).text, listId) ||
           CtiOutMacroUsesList(cText<21>(r->sdo).text, listId) ||
           CtiOutMacroUsesList(cText<21>(r->cgo.digits).text, listId) ||
           CtiOutMacroUsesList(cText<21>(r->sgo).text, listId) ||
           CtiOutMacroUsesList(cText<21>(r->rgo.digits).text, listId);
}

// Only used rows are considered, and cluster 0 never matches.
bool RowUsesCluster(CTabConfClass& table, uint32_t row, uint32_t clusterId) {
    const cCtiRoutingRule* r = Rule(table, row);
    return clusterId != 0 && r && r->used == 1 &&
           (CtiTargetAt(r->sr).IsClusterId(clusterId) || CtiTargetAt(r->out).IsClusterId(clusterId));
}

// At most four bytes are copied into a zeroed word. A shorter value leaves the upper bytes zero,
// and a longer value is cut to its first four bytes.
uint32_t Number(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, std::min<uint32_t>(length, sizeof value));
    return value;
}

// The first byte is read as signed, so 0x80 becomes -128, the kGainSys sentinel.
int32_t Signed8(const void* data) { return static_cast<int8_t>(*static_cast<const uint8_t*>(data)); }

// DJ against MJ (and the OUT and fax pairs): isDefault says whether the
// value is the lower of the pair.
int CheckJitterPair(uint16_t value, uint16_t partner, bool isDefault, bool faxPair) {
    // kSys16 always passes; kAny16 passes only outside the fax pair. For FMDJ and FMMJ, 0xFFFF
    // therefore reaches the 1000 limit and is rejected.
    if (value == kSys16 || (!faxPair && value == kAny16)) return CFG_SUCCESS;
    if (value > 1000) return CFG_INVALID_VALUE;
    if (partner == kSys16 || (!faxPair && partner == kAny16)) return CFG_SUCCESS;
    // Example: DJ 50 against MJ 40 with isDefault true gives 50 > 40, which is conflicting. MJ 40
    // against DJ 50 with isDefault false gives 40 < 50, which is also conflicting.
    if (isDefault ? value > partner : value < partner) return CFG_CONFLICTING_VALUE;
    return CFG_SUCCESS;
}

int CheckPortExists(const cCtiRouteTarget& t) {
    // Only real-port targets are looked up. The result is kCtiPortNotPresent when no port row
    // exists, and kCtiPortNotActive when the row exists but CtiPortFindActive does not return 1.
    if (!t.IsRealPort()) return CFG_SUCCESS;
    uint32_t row = 0;
    if (!CtiPortFind(t.value, &row)) return kCtiPortNotPresent;
    if (CtiPortFindActive(t.value, &row) != 1) return kCtiPortNotActive;
    return CFG_SUCCESS;
}

// Example: -128 passes as the sentinel for any range, while -33 fails the IG range of -32 to 31.
bool InRange(int32_t v, int32_t low, int32_t high) { return v == kGainSys || (v >= low && v <= high); }

template <size_t N>
void PutText(char (&field)[N], const char* text) {
    // The field is zero-filled and at most N-1 characters are copied, so its last byte stays a
    // terminator.
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

void Upper(char* text) {
    for (; *text; ++text) *text = TxtToUpper(*text);
}

// "##" and "$" bypass the pattern syntax. For attributed input fields, they instead require every
// attribute byte to be 255.
bool IsUnpatterned(const char* text) { return std::strcmp(text, "##") == 0 || std::strcmp(text, "$") == 0; }

// The number and sub-address fields take their text as typed, with list
// names, which may be longer than the field: the attribute bytes, then the
// text and its terminator.
constexpr uint32_t kTypedLongText = 43, kTypedText = 24;

// Gives the length a typed value may have. CDI or CDO is 2 attribute bytes plus 43 text plus the
// terminator, which is 46. CGI, CGO, RGI and RGO are 4+24+1, which is 29. SDI, SGI, SDO and SGO
// are 25. Every other parameter gives 0.
uint32_t TypedLength(uint16_t paramId) {
    switch (paramId) {
    case 7:
    case 12: return 2 + kTypedLongText + 1;
    case 9:
    case 14:
    case 53:
    case 54: return 4 + kTypedText + 1;
    case 8:
    case 10:
    case 13:
    case 15: return kTypedText + 1;
    default: return 0;
    }
}

// The text of a number value after its attribute bytes, bounded by the
// value's length.
void ReadValueText(const uint8_t* value, uint32_t length, uint32_t attrCount, char (&text)[64]) {
    // Callers have already checked that length is at least attrCount plus the field. At most 63
    // bytes are copied, so the text always ends in a zero.
    std::memset(text, 0, sizeof text);
    std::memcpy(text, value + attrCount, std::min<uint32_t>(length - attrCount, sizeof text - 1));
}

// Writes the checked text, shorter than the field, into the field part of a
// value that spans at least the field, zero-filled, and cuts a typed value
// back to the field.
int WriteValueText(uint8_t* value, uint32_t* length, uint32_t attrCount, uint32_t textSize, const char* text) {
    // The length is cut back to the field. For example, a typed CDI value of 46 bytes leaves as
    // 2+31 = 33, with at most 30 text characters.
    std::memset(value + attrCount, 0, textSize);
    std::memcpy(value + attrCount, text, strnlen(text, textSize - 1));
    *length = attrCount + textSize;
    return CFG_SUCCESS;
}

// Input patterns: attributes, then the text with or without a list reference.
int CheckInPattern(cCtiRoutingRule& rule, uint16_t paramId, void* data, uint32_t* length) {
    uint8_t* value = static_cast<uint8_t*>(data);
    // The defaults of 21 bytes and 20 characters serve SDI, SGI, CGI and RGI; CDI widens them to
    // 31 and 30.
    uint32_t attrCount = 0, textSize = 21, textMax = 20;
    char* stored = nullptr;
    bool (*test)(const char*) = nullptr;
    switch (paramId) {
    case kCtiFieldCdi:
        attrCount = 2, textSize = 31, textMax = 30, stored = rule.cdi.digits;
        test = [](const char* t) { return ValIsDialPattern(t, false); };
        break;
    case kCtiFieldSdi: stored = rule.sdi, test = ValIsQuotedTextPattern; break;
    case kCtiFieldCgi:
    case kCtiFieldRgi:
        attrCount = 4, stored = paramId == kCtiFieldCgi ? rule.cgi.digits : rule.rgi.digits;
        test = [](const char* t) { return ValIsDialPattern2(t, false); };
        break;
    default: stored = rule.sgi, test = ValIsQuotedTextPattern2; break;
    }
    // A value shorter than the attributes plus the stored field is rejected before any byte is
    // read.
    if (*length < attrCount + textSize) return CFG_INVALID_LENGTH;
    char text[64];
    ReadValueText(value, *length, attrCount, text);
    const uint8_t* attrs = value;
    if (attrCount > 0) {
        // For unpatterned text, each attribute byte must be 255; otherwise TON, NPI and, for the
        // 4-byte fields, presentation and screening are each tested.
        if (IsUnpatterned(text)) {
            for (uint32_t i = 0; i < attrCount; ++i)
                if (attrs[i] != 255) return CFG_INVALID_VALUE;
        } else if (!KwIsValidTon(attrs[0]) || !KwIsValidNpi(attrs[1]) ||
                   (attrCount == 4 && (!KwIsValidPresentation(attrs[2]) || !KwIsValidScreeningAny(attrs[3]) ||
                                       (attrs[2] == 254 && attrs[3] != 255)))) {
            return CFG_INVALID_VALUE;
        }
    }
    // Text with a list reference skips the length and syntax tests, and the resolver's nonzero
    // result is returned as is. WriteValueText still keeps at most textSize-1 characters of it.
    if (ListRefInText(text)) {
        if (const int r = CtiInPatternResolveList(text, paramId); r != 0) return r;
    } else if (!IsUnpatterned(text)) {
        const size_t n = std::strlen(text);
        // Example: a 31-character CDI exceeds textMax 30 and gets CFG_INVALID_LENGTH; an empty
        // text fails here too.
        if (n < 1 || n > textMax) return CFG_INVALID_LENGTH;
        if (!test(text)) return CFG_INVALID_VALUE;
        Upper(text);
    }
    // The stored field is copied into a zeroed 32-byte buffer, so a full 31-byte field is
    // terminated before its references are released. The new text goes back into the caller's
    // value, not into the rule.
    char old[32] = {};
    std::memcpy(old, stored, textSize);
    CtiRoutingReleaseInPattern(old, paramId);
    return WriteValueText(value, length, attrCount, textSize, text);
}

// Output macros: attributes, lists resolved, the tag test and normalisation,
// then the references moved from the stored macro to the new one.
int CheckOutMacro(cCtiRoutingRule& rule, uint16_t paramId, void* data, uint32_t* length) {
    uint8_t* value = static_cast<uint8_t*>(data);
    uint32_t attrCount = 0, textSize = 21;
    char* stored = nullptr;
    switch (paramId) {
    case 12: attrCount = 2, textSize = 31, stored = rule.cdo.digits; break;
    case 13: stored = rule.sdo; break;
    case 14: attrCount = 4, stored = rule.cgo.digits; break;
    case 54: attrCount = 4, stored = rule.rgo.digits; break;
    default: stored = rule.sgo; break;
    }
    if (*length < attrCount + textSize) return CFG_INVALID_LENGTH;
    // Output macros have no unpatterned exception: TON and NPI are always tested when the field
    // has attributes.
    if (attrCount > 0 && (!KwIsValidTon(value[0]) || !KwIsValidNpi(value[1]))) return CFG_INVALID_VALUE;
    if (attrCount == 4) {
        if (!KwIsValidPresentation(value[2]) || !KwIsValidScreening(value[3])) return CFG_INVALID_VALUE;
        // This pairing is reported as conflicting here, whereas the same pairing on the input side
        // is reported as invalid.
        if (value[2] == 254 && value[3] != 255) return CFG_CONFLICTING_VALUE;
    }
    char text[64];
    ReadValueText(value, *length, attrCount, text);
    // The work buffer is larger than any field because resolved lists may expand the text. The
    // final length is tested only after normalisation.
    char work[160] = {};
    if (const int r = CtiOutMacroResolveLists(text, work, sizeof work, paramId); r != 0) return r;
    switch (paramId) {
    case 12:
        if (!ValIsDialStringTags(work, true)) return CFG_INVALID_VALUE;
        ValNormDialStringTags(work, true);
        break;
    case 14:
    case 54:
        if (!ValIsDialStringTagsW(work, true)) return CFG_INVALID_VALUE;
        ValNormDialStringTagsW(work, true);
        break;
    case 13:
        if (!ValIsTextTags(work, true)) return CFG_INVALID_VALUE;
        Upper(work);
        break;
    default:
        if (!ValIsTextTagsW(work, true)) return CFG_INVALID_VALUE;
        Upper(work);
        break;
    }
    // The text must leave room for the terminator: at most 30 characters for CDO and 20 for the
    // others.
    if (std::strlen(work) >= textSize) return CFG_INVALID_LENGTH;
    char old[32] = {};
    std::memcpy(old, stored, textSize);
    // The old macro's references are released before the new ones are added. By this point every
    // test has passed, so a rejected value changes no counts.
    CtiOutMacroReleaseRefs(old);
    CtiOutMacroAddRefs(work);
    return WriteValueText(value, length, attrCount, textSize, work);
}

// NEXT and LAST: {list id, code}.
int CheckListOrCode(uint8_t (&stored)[2], uint8_t* value, uint8_t codeLimit) {
    // An unchanged pair returns at once, with no reference counts touched.
    if (value[0] == stored[0] && value[1] == stored[1]) return CFG_SUCCESS;
    if (value[0] != 0) {
        uint8_t type = 0;
        // Only ICAUSE, RU and MR lists are allowed. A reference is added only when the list
        // differs from the stored one, and the code byte is cleared whenever a list is given.
        if (const int r = ListGetItemType(value[0], &type); r != 0) return r;
        if (type != kListItemICAUSE && type != kListItemRU && type != kListItemMR) return CFG_INVALID_LIST_TYPE;
        if (value[0] != stored[0])
            if (const int r = ListAddRef(value[0]); r != 0) return r;
        value[1] = 0;
    } else if (value[1] >= codeLimit) {
        return CFG_INVALID_VALUE;
    }
    // The old list is released last, after the new value has been accepted. Example: stored {7,0}
    // and new NEXT {0,3} passes 3 < 5, and then list 7 is released.
    if (stored[0] != 0 && stored[0] != value[0]) ListRelease(stored[0]);
    return CFG_SUCCESS;
}

// SR and OUT: the reference moves here, so the row holds the new target.
int MoveTarget(CTabConfClass& table, uint32_t row, uint8_t (&field)[3], const cCtiRouteTarget& target) {
    // Unlike the other checks, this writes the field itself: the old target is released, the 3 new
    // bytes are copied, the new target gets its reference, and the row is marked changed.
    CtiTargetAt(field).ReleaseRef();
    std::memcpy(field, &target, sizeof field);
    target.AddRef();
    table.OnRowChanged(row);
    return CFG_SUCCESS;
}

bool IsSpValue(uint16_t v) { return CtiRouteSpIsValid(v); }

// Validates one parameter value for a row and may normalise it in place, updating *length. It
// returns a store code, with zero meaning success.
CfgError CheckParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    cCtiRoutingRule* rule = Rule(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = table.FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    const uint8_t* field = reinterpret_cast<const uint8_t*>(rule) + desc->offset;
    // A value counts as changed when its length differs from the descriptor's or its bytes differ
    // from the stored field. GI, POI, SR, OUT and the coder sets are only checked when changed.
    const bool changed = *length != desc->length || std::memcmp(field, data, *length) != 0;
    uint8_t* bytes = static_cast<uint8_t*>(data);
    const uint32_t v = Number(data, *length);
    cCtiRouteTarget target{};
    // GI, POI, SR and OUT need the full 3-byte target before their checks run.
    if (paramId == 4 || paramId == 5 || paramId == 6 || paramId == 11) {
        if (*length < sizeof target) return CFG_INVALID_LENGTH;
        std::memcpy(&target, data, sizeof target);
    }
    auto oneOf = [v](std::initializer_list<uint32_t> values) {
        return std::find(values.begin(), values.end(), v) != values.end();
    };
    switch (paramId) {
    case 1:
        if (v > 1) return CFG_INVALID_VALUE;
        // Setting USED to 0 on a used row releases its references and resets it. A row that is
        // already free is left as is.
        if (v == 0 && rule->used == 1) {
            if (const CfgError r = DeleteRow(table, row); r != CFG_SUCCESS) return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case 2: return oneOf({0, 8, 9, 16, 17, 24, 252, 253, 254}) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 3:
    case 50:
        if (*length < 2) return CFG_INVALID_LENGTH;
        return static_cast<CfgError>(CheckListOrCode(paramId == 3 ? rule->next : rule->last, bytes,
                                                     paramId == 3 ? 5 : 4));
    case 4: return changed ? static_cast<CfgError>(target.CheckGi()) : CFG_SUCCESS;
    case 5:
        if (!changed) return CFG_SUCCESS;
        if (const int r = target.CheckPoi(); r != 0) return static_cast<CfgError>(r);
        return static_cast<CfgError>(CheckPortExists(target));
    case 6:
    case 11: {
        if (!changed) return CFG_SUCCESS;
        const int r = paramId == 6 ? target.CheckInput() : target.CheckOut();
        if (r != 0) return static_cast<CfgError>(r);
        if (const int p = CheckPortExists(target); p != 0) return static_cast<CfgError>(p);
        return static_cast<CfgError>(MoveTarget(table, row, paramId == 6 ? rule->sr : rule->out, target));
    }
    case 7:
    case 8:
    case 9:
    case 10:
    case 53: return static_cast<CfgError>(CheckInPattern(*rule, paramId, data, length));
    case 12:
    case 13:
    case 14:
    case 15:
    case 54: return static_cast<CfgError>(CheckOutMacro(*rule, paramId, data, length));
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: {
        cSchedule s{};
        // A short value fills only the front of a zeroed schedule; longer input is cut to the
        // schedule's size.
        std::memcpy(&s, data, std::min<uint32_t>(*length, sizeof s));
        return static_cast<CfgError>(s.Validate());
    }
    case 21:
    case 37: {
        if (!changed) return CFG_SUCCESS;
        if (*length < sizeof(cCtiCoderSet)) return CFG_INVALID_LENGTH;
        cCtiCoderSet* set = static_cast<cCtiCoderSet*>(data);
        return static_cast<CfgError>(paramId == 21 ? CtiCheckCoders(set) : CtiCheckCodersOut(set));
    }
    case 22:
    case 28:
    case 44: return oneOf({0, 1, 255}) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // The SP value is truncated to 16 bits for the test, so the v <= 0xFFFF term rejects any wider
    // value that truncates to a valid rate.
    case 23: return IsSpValue(static_cast<uint16_t>(v)) && v <= 0xFFFF ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 38: return v == kAny16 || IsSpValue(static_cast<uint16_t>(v)) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 24:
    case 25: return v <= 6 || v == 255 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Each jitter value is tested against its partner in the rule: DJ, DJOUT and FMDJ pass
    // isDefault true, while MJ, MJOUT and FMMJ pass false.
    case 26: return static_cast<CfgError>(CheckJitterPair(static_cast<uint16_t>(v), rule->mj, true, false));
    case 27: return static_cast<CfgError>(CheckJitterPair(static_cast<uint16_t>(v), rule->dj, false, false));
    case 39: return static_cast<CfgError>(CheckJitterPair(static_cast<uint16_t>(v), rule->mjout, true, false));
    case 40: return static_cast<CfgError>(CheckJitterPair(static_cast<uint16_t>(v), rule->djout, false, false));
    case 42: return static_cast<CfgError>(CheckJitterPair(static_cast<uint16_t>(v), rule->fmmj, true, true));
    case 43: return static_cast<CfgError>(CheckJitterPair(static_cast<uint16_t>(v), rule->fmdj, false, true));
    case 29:
    case 30: return InRange(Signed8(data), -32, 31) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 31:
    case 32: return InRange(Signed8(data), -32, 3) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 33: return InRange(Signed8(data), -18, -3) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 34: return InRange(Signed8(data), -31, 0) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 35: return v <= 180 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 41: return oneOf({0, 1, 254, 255}) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 45:
    case 48:
    case 51: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 46: {
        const char* text = static_cast<const char*>(data);
        // The description is measured up to *length: more than 70 characters gives
        // kCtiDescrTooLong, and any byte outside 32 to 126 is invalid.
        const size_t n = strnlen(text, *length);
        if (n > 70) return kCtiDescrTooLong;
        for (size_t i = 0; i < n; ++i)
            if (static_cast<uint8_t>(text[i]) < 32 || static_cast<uint8_t>(text[i]) > 126) return CFG_INVALID_VALUE;
        return CFG_SUCCESS;
    }
    case 47: return v <= 3 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // LCST accepts 0 to 999 or either 16-bit sentinel.
    case 49: return v <= 999 || v == kSys16 || v == kAny16 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 52: return oneOf({0, 8, 9, 16, 17, 24, 255}) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Parameters without a case pass unchecked.
    default: return CFG_SUCCESS;
    }
}

// The compile step: the derived routing state is empty; the stamp moves.
void Compile(CTabConfClass& table) {
    // The derived runtime state is set to null and the table's stamp is advanced. The same step
    // runs on change and on rebuild.
    table.SetRuntimeState(nullptr);
    table.Touch();
}

// Priority operations work over all 256 rows, with the row index serving as the priority.
CfgError InsertRule(CTabConfClass& table, uint32_t priority) {
    return CtiPriorityInsert(table, kCtiRoutingRows, priority);
}
CfgError DeleteRule(CTabConfClass& table, uint32_t priority) {
    return CtiPriorityDelete(table, kCtiRoutingRows, priority);
}
CfgError MoveRule(CTabConfClass& table, uint32_t from, uint32_t to) {
    return CtiPriorityMove(table, kCtiRoutingRows, from, to);
}

// Filled by CtiRoutingRegisterHooks; the table registry receives its address.
CTabClassHooks g_routingHooks{};

template <typename F>
CfgError WithTable(F f) {
    CTabConfClass* table = RoutingTable();
    // Returns CFG_TABLE_NOT_PRESENT without calling f when the routing table is absent.
    return table ? f(*table) : CFG_TABLE_NOT_PRESENT;
}

bool MaskBit(const cCtiRoutingRule& r, uint32_t bit) {
    // Example: bit 40 reads bit 8 of editMaskHigh.
    return bit < 32 ? (r.editMaskLow >> bit) & 1u : (r.editMaskHigh >> (bit - 32)) & 1u;
}

}  // namespace

void CtiRoutingRegisterHooks() {
    // setRowDefaults, afterAlloc and afterLoad hand the starting rows to the defaults functions.
    // Validation, deletion and reference queries go to the functions above.
    g_routingHooks.setRowDefaults = CtiRoutingSetRowDefaults;
    g_routingHooks.afterAlloc = CtiRoutingAddFactoryRules;
    g_routingHooks.afterLoad = CtiRoutingPackRows;
    g_routingHooks.validateParam = CheckParam;
    g_routingHooks.typedLength = TypedLength;
    g_routingHooks.deleteRow = DeleteRow;
    g_routingHooks.deleteAllRows = DeleteAllRows;
    g_routingHooks.rowUsesList = RowUsesList;
    g_routingHooks.rowUsesCluster = RowUsesCluster;
    g_routingHooks.onTableChanged = Compile;
    g_routingHooks.rebuild = Compile;
    g_routingHooks.insertRow = InsertRule;
    g_routingHooks.removeRow = DeleteRule;
    g_routingHooks.moveRow = MoveRule;
    TabRegisterClassHooks(kCtiRoutingTable, &g_routingHooks);
}

void CtiRoutingRegisterTableHooks() {
    CtiRoutingRegisterHooks();
    CtiGroupRegisterHooks();
}

// False when the table is absent, the row is free, or clusterId is 0.
bool CtiRoutingRowRefersToCluster(uint32_t row, uint32_t clusterId) {
    CTabConfClass* table = RoutingTable();
    return table && RowUsesCluster(*table, row, clusterId);
}

CfgError CtiRoutingInsertRule(uint32_t priority) {
    return WithTable([&](CTabConfClass& t) -> CfgError { return InsertRule(t, priority); });
}
CfgError CtiRoutingDeleteRule(uint32_t priority) {
    return WithTable([&](CTabConfClass& t) -> CfgError { return DeleteRule(t, priority); });
}
CfgError CtiRoutingMoveRule(uint32_t from, uint32_t to) {
    return WithTable([&](CTabConfClass& t) -> CfgError { return MoveRule(t, from, to); });
}

bool CtiRoutingIsRowEditable(uint32_t row) {
    CTabConfClass* table = RoutingTable();
    const cCtiRoutingRule* r = table ? Rule(*table, row) : nullptr;
    // A row is editable only when it is used and its edt flag is 1.
    return r && r->used == 1 && r->edt == 1;
}

bool CtiRoutingIsParamEditable(uint32_t row, uint16_t paramId) {
    uint32_t bit = 0;
    if (!CtiRoutingIsRowEditable(row) || !CtiRoutingEditBit(paramId, &bit)) return false;
    // Rule is not null here, because CtiRoutingIsRowEditable has just found the same row.
    return MaskBit(*Rule(*RoutingTable(), row), bit);
}

bool CtiRoutingAnyRowEditable() {
    CTabConfClass* table = RoutingTable();
    if (!table) return false;
    for (uint32_t row = 0; row < kCtiRoutingRows; ++row)
        if (const cCtiRoutingRule* r = Rule(*table, row); r && r->edt == 1) return true;
    return false;
}

bool CtiRoutingEditBit(uint16_t paramId, uint32_t* bit) {
    for (uint32_t i = 0; i < std::size(kEditBits); ++i)
        if (kEditBits[i].paramId == paramId) {
            if (bit) *bit = i;
            return true;
        }
    return false;
}

bool CtiRoutingEditBitByKeyword(const char* keyword, uint32_t* bit) {
    for (uint32_t i = 0; i < std::size(kEditBits); ++i)
        if (TxtEqualNoCase(kEditBits[i].keyword, keyword)) {
            if (bit) *bit = i;
            return true;
        }
    return false;
}

// Bits from 53 up give "Unknown".
const char* CtiRoutingEditKeyword(uint32_t bit) { return bit < std::size(kEditBits) ? kEditBits[bit].keyword : "Unknown"; }

bool CtiRoutingIsEditBit(uint32_t bit) { return bit < std::size(kEditBits); }

// The default rule image, written by the table's own defaults into its last
// row, whose bytes are put back afterwards.
CfgError CtiRoutingDefaultRule(void* record, uint32_t size) {
    // The last row is saved, reset through the table's own defaults, copied out to record, and
    // then written back from the saved copy. This yields the default image without adding a row.
    CTabConfClass* table = RoutingTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!record || size < sizeof(cCtiRoutingRule)) return CFG_INVALID_POINTER;
    cCtiRoutingRule* last = Rule(*table, kCtiRoutingRows - 1);
    if (!last) return CFG_INVALID_INDEX;
    cCtiRoutingRule saved;
    std::memcpy(&saved, last, sizeof saved);
    table->SetRowDefaults(kCtiRoutingRows - 1);
    std::memcpy(record, Rule(*table, kCtiRoutingRows - 1), sizeof saved);
    std::memcpy(Rule(*table, kCtiRoutingRows - 1), &saved, sizeof saved);
    return CFG_SUCCESS;
}
