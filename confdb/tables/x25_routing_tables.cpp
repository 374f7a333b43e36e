// The X.25 routing tables: row defaults, value checks, the release of the
// named lists a routing rule refers to, and the ordered-table operations.
#include "confdb/tables/x25_routing_tables.h"

#include <cstddef>
#include <cstring>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/subsystems/list_services.h"

namespace {

// Port value accepted only as the incoming port of a switched-call rule, beside ports below
// kPortLimit and kPortNone; the outgoing port and circuit ports refuse it.
constexpr uint16_t kPortAny = 0xFFFD;
// Real port indexes lie below this limit; only values below it are passed to CheckRoutingPort, the
// others are special port values.
constexpr uint32_t kPortLimit = 2000;
// A port of this type marks that side of a rule as an IP tunnel: the rule's IP address fields
// survive a port change only while such a port is chosen, and a circuit refuses it.
constexpr uint16_t kPortTypeXtp = 187;
// List ids run from 1 to this value; 0 in a list field means no list.
constexpr uint32_t kMaxListId = 250;
// Window sizes of a circuit run from 1 to this value.
constexpr uint32_t kMaxWindow = 7;
constexpr uint32_t kMaxSession = 255;

// Item types every list reference accepts beside its own.
constexpr uint8_t kRuleListType = 1;
constexpr uint8_t kMasterRuleListType = 2;
// Item types of the source address list.
constexpr uint8_t kAddressListType = 8;
constexpr uint8_t kRangeListType = 9;

// Parameter ids of the number fields of a switched-call rule; its text fields are found in
// kSvcTexts, which SvcValidateParam searches before these.
enum SvcParam : uint16_t {
    kSvcUsed = 1,
    kSvcInPort = 2,
    kSvcOutPort = 7,
    kSvcNext = 12,
    kSvcIpDest = 13,
    kSvcIpSrc = 14,
    kSvcIpSrcList = 15,
};

// Parameter ids that PvcValidateParam checks; any other id passes unchecked.
enum PvcParam : uint16_t {
    kPvcUsed = 1,
    kPvcInPort = 2,
    kPvcInSession = 3,
    kPvcOutPort = 4,
    kPvcOutSession = 5,
    kPvcInWindow = 6,
    kPvcOutWindow = 7,
};

// Byte offsets of the tunnel fields within a switched-call row, used because the hooks work on the
// row as raw bytes.
constexpr size_t kOffIpDest = offsetof(cX25SvcRule, ipDest);
constexpr size_t kOffIpSrc = offsetof(cX25SvcRule, ipSrc);
constexpr size_t kOffIpSrcList = offsetof(cX25SvcRule, ipSrcList);

// ---- Row images ----

template <size_t N>
constexpr void PutCounted(uint8_t (&field)[N], const char* text) {
    // Byte 0 holds the count and the characters follow; the text is cut to N-1 characters so both
    // fit, e.g. "00" gives {2, '0', '0', 0, ...} in any field of three or more bytes.
    uint8_t n = 0;
    while (text[n] != 0 && n + 1u < N) {
        field[n + 1] = static_cast<uint8_t>(text[n]);
        ++n;
    }
    field[0] = n;
}

// The image a new switched-call row starts from: no ports, "*" in the pattern fields and "00" as
// the incoming called pattern, every other byte zero.
constexpr cX25SvcRule MakeSvcDefaults() {
    cX25SvcRule r{};
    r.inPort = kPortNone;
    PutCounted(r.inCalling, "*");
    PutCounted(r.inCalled, "00");
    PutCounted(r.inUserData, "*");
    r.outPort = kPortNone;
    PutCounted(r.outCalling, "*");
    PutCounted(r.outCalled, "*");
    PutCounted(r.outFacility, "*");
    PutCounted(r.outUserData, "*");
    PutCounted(r.inProtocolId, "*");
    PutCounted(r.outProtocolId, "*");
    return r;
}

// The image of a new circuit: no ports, window 2 both ways, every other byte zero.
constexpr cX25PvcRow MakePvcDefaults() {
    cX25PvcRow r{};
    r.inPort = kPortNone;
    r.outPort = kPortNone;
    r.inWindow = 2;
    r.outWindow = 2;
    return r;
}

// Built at compile time, so setting defaults is a plain byte copy of these images.
constexpr cX25SvcRule kSvcDefaults = MakeSvcDefaults();
constexpr cX25PvcRow kPvcDefaults = MakePvcDefaults();

template <typename Row>
uint8_t* RowOf(CTabConfClass& table, uint32_t row) {
    // Null for a row past the capacity or when the table's record size differs from Row, so typed
    // offsets into the record never reach past it.
    if (row >= table.GetCapacity() || table.GetRecordSize() != sizeof(Row)) return nullptr;
    return table.GetRow(row);
}

template <typename Row>
CfgError PutDefaults(CTabConfClass& table, uint32_t row, const Row& image) {
    uint8_t* record = RowOf<Row>(table, row);
    if (!record) return CFG_INVALID_INDEX;
    // The whole record is overwritten by the image.
    std::memcpy(record, &image, sizeof image);
    return CFG_SUCCESS;
}

template <typename T>
T Load(const uint8_t* at) {
    // Copied through memcpy so a field at any byte offset can be read without an alignment
    // requirement on T.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void Store(uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// The number value of a check: the first length bytes, little-endian; 0 for
// a value longer than 4 bytes.
uint32_t NumberOf(const uint8_t* data, uint32_t length) {
    // A value of two bytes {0x34, 0x12} gives 0x1234; five bytes or more give 0.
    if (length > 4) return 0;
    uint32_t value = 0;
    for (uint32_t i = 0; i < length; ++i) value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return value;
}

// 0 means no list, and ids above kMaxListId cannot name one, so only these ids are released.
bool HoldsList(uint32_t id) { return id >= 1 && id <= kMaxListId; }

bool IsHostAddress(uint32_t address) { return ValIsUnicastIPv4(address); }

// ---- Text fields ----

enum class TextCheck : uint8_t { None, NumberPattern, TextPattern, Wildcard, NumberOrWild, TextNoWild };

// A text field of a routing rule: the check of its characters, the item type
// of the lists it may name (0: none) and the text a reset list reference
// leaves (null for the fields that never hold one).
struct cSvcTextRule {
    uint16_t paramId;
    // An incoming-side field; only such fields treat a quoted text as a list name.
    bool input;
    uint8_t listType;
    TextCheck check;
    bool upperCase;  // byte fields keep their bytes as given
    const char* resetText;
};

// Of the input fields, fields 5 and 16 have listType 0, so a quoted name there is refused; only
// fields 3, 4 and 6 take lists, and they are the ones with a resetText.
constexpr cSvcTextRule kSvcTexts[] = {
    {3, true, 6, TextCheck::NumberPattern, true, "*"},
    {4, true, 6, TextCheck::NumberPattern, true, "00"},
    {5, true, 0, TextCheck::None, true, nullptr},
    {6, true, 7, TextCheck::TextPattern, true, "*"},
    {16, true, 0, TextCheck::Wildcard, false, nullptr},
    {8, false, 0, TextCheck::NumberOrWild, true, nullptr},
    {9, false, 0, TextCheck::NumberOrWild, true, nullptr},
    {10, false, 0, TextCheck::None, false, nullptr},
    {11, false, 0, TextCheck::TextNoWild, true, nullptr},
    {17, false, 0, TextCheck::Wildcard, false, nullptr},
};

// The fields that may hold a list reference, in the order they are released
// and asked.
constexpr uint16_t kListFieldsRelease[] = {3, 4, 6};
// SvcRowUsesList stops at the first match, so this order only sets which field is read first.
constexpr uint16_t kListFieldsAsked[] = {4, 3, 6};

// Linear search; null for every number field, which sends the value to the number checks.
const cSvcTextRule* SvcTextRule(uint16_t paramId) {
    for (const cSvcTextRule& rule : kSvcTexts)
        if (rule.paramId == paramId) return &rule;
    return nullptr;
}

bool PassesCheck(TextCheck check, const char* text, uint32_t n) {
    switch (check) {
    case TextCheck::None:
        return true;
    case TextCheck::NumberPattern:
        return ValIsNumberPattern(text, n);
    case TextCheck::TextPattern:
        return ValIsTextPattern(text, n);
    case TextCheck::NumberOrWild:
        return ValIsNumberOrWild(text, n);
    case TextCheck::TextNoWild:
        return ValIsTextNoWild(text, n);
    case TextCheck::Wildcard:
        // A protocol identifier is four bytes, or "*" or "#" alone.
        return ValIsWildcardFor(text, static_cast<int>(n));
    }
    // Reached only for a value outside the enumeration.
    return false;
}

// Whether a stored counted field holds a list reference; *listId is the id
// read between its quotes (0 when it cannot be read).
bool StoredListRef(const uint8_t* field, uint32_t fieldLength, uint8_t* listId) {
    *listId = 0;
    // A count larger than the field counts as no reference, so nothing is read past the field.
    const uint32_t n = field[0];
    if (n + 1 > fieldLength) return false;
    const char* text = reinterpret_cast<const char*>(field + 1);
    if (!StoreLists().ListIsQuotedIdentifier(text, n)) return false;
    char digits[16] = {};
    // The quotes are stripped: the stored form '12' has count 4 and leaves "12" in digits.
    std::memcpy(digits, text + 1, n - 2);
    if (!ValParseU8(digits, listId)) *listId = 0;
    return true;
}

// Releases the list a stored field refers to and resets the field to its
// text; nothing for a field without a reference.
CfgError ReleaseFieldList(uint8_t* field, uint32_t fieldLength, const char* resetText) {
    // The field is reset only after ListRelease succeeds, so on failure the reference stays in
    // both the field and the list's count.
    uint8_t listId = 0;
    if (!StoredListRef(field, fieldLength, &listId)) return CFG_SUCCESS;
    const int r = StoreLists().ListRelease(listId);
    if (r != CFG_SUCCESS) return r;
    // Zero-filled first so no byte of the longer quoted form remains after the new count.
    std::memset(field, 0, fieldLength);
    const uint32_t n = static_cast<uint32_t>(std::strlen(resetText));
    field[0] = static_cast<uint8_t>(n);
    std::memcpy(field + 1, resetText, n);
    return CFG_SUCCESS;
}

// Null unless the table describes paramId with a nonzero length lying wholly inside one record, so
// callers may touch desc->length bytes at desc->offset.
const CConfParamDesc* FieldDesc(CTabConfClass& table, uint16_t paramId) {
    const CConfParamDesc* desc = table.FindParam(paramId);
    return desc && desc->length > 0 && desc->offset + desc->length <= table.GetRecordSize() ? desc : nullptr;
}

// Looks up the list a quoted name in a new value names, takes a reference on
// it and rewrites the value into its stored form.
CfgError TakeNamedList(const cSvcTextRule& rule, uint8_t* data, uint32_t length, uint8_t* listId) {
    // Byte 0 is the count and byte 1 the opening quote, so the n - 2 bytes from byte 2 are the
    // name without either quote, e.g. count 6 for 'ABCD' copies the four letters.
    const uint32_t n = data[0];
    char name[16] = {};
    std::memcpy(name, data + 2, n - 2);
    int r = StoreLists().ListIdByName(name, listId, 0);
    if (r != 0) return r;
    uint8_t itemType = 0;
    r = StoreLists().ListGetItemType(*listId, &itemType);
    if (r != 0) return r;
    // Besides lists of the field's own item type, lists of item type kRuleListType or
    // kMasterRuleListType are accepted.
    if (itemType != rule.listType && itemType != kRuleListType && itemType != kMasterRuleListType)
        return CFG_INVALID_LIST_TYPE;
    char form[8] = {};
    cTextStream out;
    // The stored form is the id between quotes: id 12 becomes '12', four characters.
    out.Bind(form, sizeof form).AppendChar('\'').AppendUInt(*listId).AppendChar('\'');
    const uint32_t formLength = out.GetLength();
    // The stored form must fit the caller's data.
    if (formLength + 1 > length) return CFG_INVALID_LENGTH;
    // The reference is taken only after every check passes, so a refused name holds none; the
    // caller's buffer is then rewritten, so the field stores the id form, not the name.
    r = StoreLists().ListAddRef(*listId);
    if (r != 0) return r;
    std::memset(data, 0, length);
    data[0] = static_cast<uint8_t>(formLength);
    std::memcpy(data + 1, form, formLength);
    return CFG_SUCCESS;
}

// Checks a text value, rewrites it in place (upper case, or a list name into its id form) and
// releases the list the field held before.
CfgError SvcValidateText(CTabConfClass& table, uint8_t* record, const cSvcTextRule& rule, uint8_t* data,
                         uint32_t length) {
    const CConfParamDesc* desc = FieldDesc(table, rule.paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    // The count and the characters it counts must lie in the caller's data.
    if (length == 0) return CFG_INVALID_LENGTH;
    const uint32_t n = data[0];
    // The count must fit the field less its count byte and lie inside the supplied bytes; with
    // desc->length 17 a count of 17 is refused.
    if (n > desc->length - 1u || n + 1 > length) return CFG_INVALID_LENGTH;
    char* text = reinterpret_cast<char*>(data + 1);

    uint8_t newList = 0;
    // Only input fields read a quoted text as a list name; on output fields the quote is just a
    // character for the check to judge.
    if (rule.input && StoreLists().ListIsQuotedIdentifier(text, n)) {
        if (rule.listType == 0) return CFG_INVALID_VALUE;
        const CfgError r = TakeNamedList(rule, data, length, &newList);
        if (r != CFG_SUCCESS) return r;
    } else {
        if (!PassesCheck(rule.check, text, n)) return CFG_INVALID_VALUE;
        if (rule.upperCase)
            for (uint32_t i = 0; i < n; ++i) text[i] = TxtToUpper(text[i]);
    }

    // The old reference is released after the new one is taken, so a value naming the same list
    // never drops its count to zero in between.
    if (rule.resetText) {
        const CfgError r = ReleaseFieldList(record + desc->offset, desc->length, rule.resetText);
        if (r != CFG_SUCCESS) {
            if (newList) StoreLists().ListRelease(newList);  // the refused value keeps no reference
            return r;
        }
    }
    return CFG_SUCCESS;
}

// ---- Address fields of the rules over IP tunnels ----

CfgError ClearSource(uint8_t* record) {
    // The address is zeroed before the list is released; when the release fails the list id stays
    // in the row.
    Store<uint32_t>(record + kOffIpSrc, 0);
    const uint8_t list = record[kOffIpSrcList];
    if (HoldsList(list)) {
        const int r = StoreLists().ListRelease(list);
        if (r != 0) return r;
    }
    record[kOffIpSrcList] = 0;
    return CFG_SUCCESS;
}

void ClearDestination(uint8_t* record) { Store<uint32_t>(record + kOffIpDest, 0); }

// A new port of a row: 8 when it does not exist, 22 when it cannot carry X.25
// calls; *tunnel tells an Xtp port.
CfgError CheckRoutingPort(uint32_t port, bool* tunnel) {
    // Cut to 16 bits; callers pass only values below kPortLimit.
    const uint16_t index = static_cast<uint16_t>(port);
    if (!PortExists(index)) return CFG_INVALID_PORT;
    if (!PortIsX25EndpointType(index)) return CFG_INVALID_PORT_TYPE;
    *tunnel = PortGetType(index) == kPortTypeXtp;
    return CFG_SUCCESS;
}

CfgError SvcValidateInPort(uint8_t* record, uint32_t value) {
    // An unchanged port leaves the row as it is; any other port that is not a tunnel, kPortAny and
    // kPortNone included since they skip the port check, clears the source address and releases
    // the source list.
    if (value >= kPortLimit && value != kPortAny && value != kPortNone) return CFG_OUT_OF_RANGE;
    if (value == Load<uint16_t>(record + offsetof(cX25SvcRule, inPort))) return CFG_SUCCESS;
    bool tunnel = false;
    if (value < kPortLimit) {
        const CfgError r = CheckRoutingPort(value, &tunnel);
        if (r != CFG_SUCCESS) return r;
    }
    return tunnel ? CFG_SUCCESS : ClearSource(record);
}

CfgError SvcValidateOutPort(uint8_t* record, uint32_t value) {
    // Same as the incoming port without kPortAny; a new port that is not a tunnel zeroes the
    // destination address, which holds no list.
    if (value >= kPortLimit && value != kPortNone) return CFG_OUT_OF_RANGE;
    if (value == Load<uint16_t>(record + offsetof(cX25SvcRule, outPort))) return CFG_SUCCESS;
    bool tunnel = false;
    if (value < kPortLimit) {
        const CfgError r = CheckRoutingPort(value, &tunnel);
        if (r != CFG_SUCCESS) return r;
    }
    if (!tunnel) ClearDestination(record);
    return CFG_SUCCESS;
}

CfgError SvcValidateIpSrc(uint8_t* record, uint32_t value) {
    // The source list is released only when a different nonzero address replaces the stored one,
    // so an address and a source list are not kept together; SvcValidateIpSrcList does the same
    // the other way.
    if (!IsHostAddress(value)) return CFG_OUT_OF_RANGE;
    const uint8_t list = record[kOffIpSrcList];
    if (value != Load<uint32_t>(record + kOffIpSrc) && value != 0 && HoldsList(list)) {
        const int r = StoreLists().ListRelease(list);
        if (r != 0) return r;
        record[kOffIpSrcList] = 0;
    }
    return CFG_SUCCESS;
}

CfgError SvcValidateIpSrcList(uint8_t* record, uint32_t value) {
    // 0 removes the source list; ids above kMaxListId are refused before any list is asked.
    if (value > kMaxListId) return CFG_OUT_OF_RANGE;
    const uint8_t old = record[kOffIpSrcList];
    if (value == old) return CFG_SUCCESS;
    if (value != 0) {
        uint8_t itemType = 0;
        int r = StoreLists().ListGetItemType(value, &itemType);
        if (r != 0) return r;
        if (itemType != kAddressListType && itemType != kRangeListType && itemType != kRuleListType &&
            itemType != kMasterRuleListType)
            return CFG_INVALID_LIST_TYPE;
        // Reference taken before the old list is released, as for text fields; choosing a list
        // zeroes the source address.
        r = StoreLists().ListAddRef(value);
        if (r != 0) return r;
        Store<uint32_t>(record + kOffIpSrc, 0);
    }
    if (HoldsList(old)) {
        const int r = StoreLists().ListRelease(old);
        if (r != 0) {
            if (value != 0) StoreLists().ListRelease(value);  // the refused value keeps no reference
            return r;
        }
    }
    return CFG_SUCCESS;
}

// ---- Switched-call routing rules ----

CfgError SvcSetRowDefaults(CTabConfClass& table, uint32_t row) { return PutDefaults(table, row, kSvcDefaults); }

// Releases every list the row refers to, the three text fields first and then the source list; a
// failed release stops the deletion, leaving the rest of the row as it was.
CfgError SvcDeleteRow(CTabConfClass& table, uint32_t row) {
    uint8_t* record = RowOf<cX25SvcRule>(table, row);
    if (!record) return CFG_INVALID_INDEX;
    for (uint16_t id : kListFieldsRelease) {
        const CConfParamDesc* desc = FieldDesc(table, id);
        const cSvcTextRule* rule = SvcTextRule(id);
        if (!desc || !rule || !rule->resetText) continue;
        const CfgError r = ReleaseFieldList(record + desc->offset, desc->length, rule->resetText);
        if (r != CFG_SUCCESS) return r;
    }
    const CfgError r = ClearSource(record);
    if (r != CFG_SUCCESS) return r;
    ClearDestination(record);
    // Byte 0 is the in-use flag read by RowInUse and SvcRowUsesList; 0 marks the row free.
    record[0] = 0;
    return CFG_SUCCESS;
}

// Each row goes through the table's own DeleteRow; the first failure stops the loop, leaving later
// rows untouched.
CfgError SvcDeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < table.GetCapacity(); ++row) {
        const CfgError r = table.DeleteRow(row);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

bool SvcRowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const uint8_t* record = RowOf<cX25SvcRule>(table, row);
    // Only rows whose byte 0 is 1 count, and list id 0 never matches since 0 means no list in the
    // source list field.
    if (!record || listId == 0 || record[0] != 1) return false;
    for (uint16_t id : kListFieldsAsked) {
        const CConfParamDesc* desc = FieldDesc(table, id);
        uint8_t held = 0;
        if (desc && StoredListRef(record + desc->offset, desc->length, &held) && held == listId) return true;
    }
    return record[kOffIpSrcList] == listId;
}

// Text fields are matched first; any other value is read as the little-endian number of its first
// *length bytes, so a two-byte port {7, 0} is 7.
CfgError SvcValidateParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    uint8_t* record = RowOf<cX25SvcRule>(table, row);
    if (!record) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    uint8_t* bytes = static_cast<uint8_t*>(data);
    if (const cSvcTextRule* rule = SvcTextRule(paramId))
        return SvcValidateText(table, record, *rule, bytes, *length);

    const uint32_t value = NumberOf(bytes, *length);
    switch (paramId) {
    case kSvcUsed:
        if (value > 1) return CFG_INVALID_VALUE;
        // Setting 0 on a row in use deletes it through the table and reports the change; 1, or 0
        // on a free row, changes nothing here.
        if (value == 0 && record[0] != 0) {
            const CfgError r = table.DeleteRow(row);
            if (r != CFG_SUCCESS) return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case kSvcInPort:
        return SvcValidateInPort(record, value);
    case kSvcOutPort:
        return SvcValidateOutPort(record, value);
    case kSvcNext:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case kSvcIpDest:
        return IsHostAddress(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kSvcIpSrc:
        return SvcValidateIpSrc(record, value);
    case kSvcIpSrcList:
        return SvcValidateIpSrcList(record, value);
    // Other ids pass unchecked.
    default:
        return CFG_SUCCESS;
    }
}

// ---- Permanent virtual circuits ----

CfgError PvcSetRowDefaults(CTabConfClass& table, uint32_t row) { return PutDefaults(table, row, kPvcDefaults); }

// A circuit may name kPortNone or an X.25 port that is not a tunnel; an unchanged port passes
// without the port being asked again.
CfgError PvcValidatePort(const uint8_t* record, size_t offset, uint32_t value) {
    if (value >= kPortLimit && value != kPortNone) return CFG_OUT_OF_RANGE;
    if (value == Load<uint16_t>(record + offset) || value == kPortNone) return CFG_SUCCESS;
    bool tunnel = false;
    const CfgError r = CheckRoutingPort(value, &tunnel);
    if (r != CFG_SUCCESS) return r;
    return tunnel ? CFG_INVALID_PORT_TYPE : CFG_SUCCESS;
}

CfgError PvcValidateParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // The record stays const: circuit values are only checked, never rewritten or tied to lists.
    const uint8_t* record = RowOf<cX25PvcRow>(table, row);
    if (!record) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint32_t value = NumberOf(static_cast<const uint8_t*>(data), *length);
    switch (paramId) {
    case kPvcUsed:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case kPvcInPort:
        return PvcValidatePort(record, offsetof(cX25PvcRow, inPort), value);
    case kPvcOutPort:
        return PvcValidatePort(record, offsetof(cX25PvcRow, outPort), value);
    case kPvcInSession:
    case kPvcOutSession:
        return value > kMaxSession ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case kPvcInWindow:
    case kPvcOutWindow:
        // Windows 1 to 7 pass; 0 and 8 are refused.
        return value == 0 || value > kMaxWindow ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    default:
        return CFG_SUCCESS;
    }
}

// ---- Order of the rows ----

bool RowInUse(CTabConfClass& table, uint32_t row) {
    // Byte 0 equal to 1 marks a row in use; a null row counts as free.
    const uint8_t* record = table.GetRow(row);
    return record && record[0] == 1;
}

// Counts the rows in use; their positions do not matter here.
uint32_t UsedRows(CTabConfClass& table) {
    uint32_t used = 0;
    for (uint32_t row = 0; row < table.GetCapacity(); ++row)
        if (RowInUse(table, row)) ++used;
    return used;
}

// The first row not in use; the capacity when every row is.
uint32_t FirstFreeRow(CTabConfClass& table) {
    uint32_t row = 0;
    while (row < table.GetCapacity() && RowInUse(table, row)) ++row;
    return row;
}

// The position is cut to the first free row, so with rows 0 to 2 in use and capacity 8, inserting
// at 5 places the new row at 3.
CfgError OrderedInsert(CTabConfClass& table, uint32_t position) {
    const uint32_t capacity = table.GetCapacity();
    if (position >= capacity) return CFG_INVALID_INDEX;
    // A full table is refused before any row is moved.
    if (UsedRows(table) >= capacity) return CFG_TABLE_FULL;
    // The first free row is taken, so that a row in use is never overwritten
    // even when rows in use do not stand together.
    const uint32_t free = FirstFreeRow(table);
    if (position > free) position = free;
    if (!table.MoveRowPointer(free, position)) return CFG_INVALID_INDEX;
    // The flag is set after SetRowDefaults, whose image would otherwise overwrite it.
    const CfgError r = table.SetRowDefaults(position);
    if (r != CFG_SUCCESS) return r;
    uint8_t* record = table.GetRow(position);
    if (!record) return CFG_INVALID_INDEX;
    record[0] = 1;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// Removes a row; the removed row travels to the last position.
CfgError OrderedRemove(CTabConfClass& table, uint32_t position, bool releaseRow) {
    const uint32_t capacity = table.GetCapacity();
    // A table with no rows in use refuses any removal; a free position in a table with rows in use
    // is accepted.
    if (position >= capacity || UsedRows(table) == 0) return CFG_INVALID_INDEX;
    if (releaseRow) {
        const CfgError r = table.DeleteRow(position);
        if (r != CFG_SUCCESS) return r;
    } else if (uint8_t* record = table.GetRow(position)) {
        record[0] = 0;
    }
    // The removed row goes to the last position and its flag is cleared there, whatever
    // MoveRowPointer did with the row that stood there.
    table.MoveRowPointer(position, capacity - 1);
    if (uint8_t* record = table.GetRow(capacity - 1)) record[0] = 0;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError SvcInsertRow(CTabConfClass& table, uint32_t position) { return OrderedInsert(table, position); }
CfgError SvcRemoveRow(CTabConfClass& table, uint32_t position) { return OrderedRemove(table, position, true); }
CfgError PvcInsertRow(CTabConfClass& table, uint32_t position) { return OrderedInsert(table, position); }
CfgError PvcRemoveRow(CTabConfClass& table, uint32_t position) { return OrderedRemove(table, position, false); }

// Only a position below the number of rows in use can move; a target past them is cut to the last
// used one, e.g. with 3 rows in use, moving 0 to 6 becomes moving 0 to 2.
CfgError SvcMoveRow(CTabConfClass& table, uint32_t from, uint32_t to) {
    const uint32_t capacity = table.GetCapacity();
    if (from >= capacity || to >= capacity) return CFG_INVALID_INDEX;
    const uint32_t used = UsedRows(table);
    if (from >= used) return CFG_INVALID_INDEX;
    if (to >= used) to = used - 1;
    if (from == to) return CFG_SUCCESS;
    table.MoveRowPointer(from, to);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// Nothing moves a circuit.
CfgError PvcMoveRow(CTabConfClass&, uint32_t, uint32_t) { return CFG_SUCCESS; }

// Hooks not set here stay null from the value-initialized h.
constexpr CTabClassHooks MakeSvcHooks() {
    CTabClassHooks h{};
    h.validateParam = SvcValidateParam;
    h.setRowDefaults = SvcSetRowDefaults;
    h.deleteRow = SvcDeleteRow;
    h.deleteAllRows = SvcDeleteAllRows;
    h.rowUsesList = SvcRowUsesList;
    h.insertRow = SvcInsertRow;
    h.removeRow = SvcRemoveRow;
    h.moveRow = SvcMoveRow;
    return h;
}

// A circuit refers to no list: its DeleteRow gives the row its defaults.
constexpr CTabClassHooks MakePvcHooks() {
    CTabClassHooks h{};
    h.validateParam = PvcValidateParam;
    h.setRowDefaults = PvcSetRowDefaults;
    h.insertRow = PvcInsertRow;
    h.removeRow = PvcRemoveRow;
    h.moveRow = PvcMoveRow;
    return h;
}

// Objects of static storage, so the pointers given to TabRegisterClassHooks stay valid for the
// whole run.
constexpr CTabClassHooks kSvcHooks = MakeSvcHooks();
constexpr CTabClassHooks kPvcHooks = MakePvcHooks();

template <typename Op>
CfgError OnOrderedTable(uint32_t tableId, Op op) {
    // CFG_TABLE_NOT_PRESENT for an absent table, CFG_INVALID_INDEX for a block that is not a
    // CTabConfClass, otherwise the result of op.
    CTabConfBlock* block = TabGet(tableId);
    if (!block) return CFG_TABLE_NOT_PRESENT;
    auto* table = dynamic_cast<CTabConfClass*>(block);
    return table ? op(*table) : CFG_INVALID_INDEX;
}

}  // namespace

void X25RegisterTableHooks() {
    TabRegisterClassHooks(kTabX25Svc, &kSvcHooks);
    TabRegisterClassHooks(kTabX25Pvc, &kPvcHooks);
}

// Positions go to the table's own operations unchanged; the checks above run there.
CfgError X25SvcInsertRow(uint32_t position) {
    return OnOrderedTable(kTabX25Svc, [&](CTabConfClass& t) { return t.InsertRow(position); });
}

CfgError X25SvcRemoveRow(uint32_t position) {
    return OnOrderedTable(kTabX25Svc, [&](CTabConfClass& t) { return t.RemoveRow(position); });
}

CfgError X25SvcMoveRow(uint32_t from, uint32_t to) {
    return OnOrderedTable(kTabX25Svc, [&](CTabConfClass& t) { return t.MoveRow(from, to); });
}

CfgError X25PvcInsertRow(uint32_t position) {
    return OnOrderedTable(kTabX25Pvc, [&](CTabConfClass& t) { return t.InsertRow(position); });
}

CfgError X25PvcRemoveRow(uint32_t position) {
    return OnOrderedTable(kTabX25Pvc, [&](CTabConfClass& t) { return t.RemoveRow(position); });
}
