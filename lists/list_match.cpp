// Item matching: whether a value of a given kind belongs to a list, the
// checks every value passes first, the matchers of the lists that do not hold
// telephone numbers, and the typed entries of the rest of the program.
#include <cstring>

#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

namespace lists {
namespace {

// Size of an item value, the bound used for text patterns and searches.
constexpr size_t kValueSize = sizeof(cListItemRow::value);
// OPC values: device at byte 0, user at byte 33, interface type byte at 66, 67 bytes in all.
constexpr uint32_t kOpcValue = 67;
constexpr uint32_t kOpcUser = 33;
constexpr uint32_t kOpcInterface = 66;
// TXT values must be shorter than this; the text buffers hold it plus a terminator.
constexpr uint32_t kTextValue = 129;
// With a nonzero flag an item device of this name, in any case, fits every device.
constexpr const char* kLocalDevice = "(Local)";

// Reason of the last failed match.
int g_lastMatch = kItemMissing;

// memcpy reads the field from any alignment, in host byte order.
uint16_t U16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t U32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

const uint8_t* ValueAt(uint32_t position) {
    const cListItemRow* row = ItemRow(position);
    return row ? row->value : nullptr;
}

// Binary search of [lo, hi) for an item that compares equal to the probe.
template <typename Compare>
uint32_t Search(uint32_t lo, uint32_t hi, Compare compare) {
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        const uint8_t* v = ValueAt(mid);
        if (!v) return 0;
        const int r = compare(v);
        if (r == 0) return mid;
        if (r < 0) lo = mid + 1;
        else hi = mid;
    }
    return 0;
}

template <typename T>
int Order(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Compares up to n bytes after FoldChar, stopping equal at a shared terminator.
int FoldCompare(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldChar(a[i]), y = FoldChar(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
    return 0;
}

// XN and XU lists, and IS lists through the digits of a number.
bool MatchText(uint32_t listId, const cListRecord& list, const char* text) {
    const uint32_t first = list.firstItem, end = first + list.itemCount;
    const uint32_t boundary = ListZoneStart(listId);
    const uint32_t n = static_cast<uint32_t>(std::strlen(text));
    for (uint32_t i = first; i < boundary && i < end; ++i) {
        const uint8_t* v = ValueAt(i);
        if (!v) return false;
        const char* pattern = reinterpret_cast<const char*>(v);
        if (ValMatchNumber(pattern, text, static_cast<uint32_t>(FieldLength(pattern, kValueSize)), n, false) == 0)
            return true;
    }
    return Search(boundary, end, [text](const uint8_t* v) {
               return FoldCompare(reinterpret_cast<const char*>(v), text, kValueSize);
           }) != 0;
}

// An item fits exactly, or through wildcards: "*" for device or user, the local device name when
// flag is set, and interface 0 for any interface. The first fitting item is handed back whole.
bool MatchOpc(const cListRecord& list, const cMatchArgs& args) {
    if (args.length != kOpcValue) return false;
    const char* device = reinterpret_cast<const char*>(args.value);
    const char* user = device + kOpcUser;
    for (uint32_t i = list.firstItem; i < list.firstItem + list.itemCount; ++i) {
        const uint8_t* v = ValueAt(i);
        if (!v) return false;
        const char* itemDevice = reinterpret_cast<const char*>(v);
        const char* itemUser = itemDevice + kOpcUser;
        bool match = FoldCompare(itemDevice, device, kOpcUser) == 0 && FoldCompare(itemUser, user, kOpcUser) == 0 &&
                     v[kOpcInterface] == args.value[kOpcInterface];
        if (!match) {
            const bool deviceFits = std::strcmp(itemDevice, "*") == 0 ||
                                    (args.flag != 0 && EqualNoCase(itemDevice, kLocalDevice)) ||
                                    FoldCompare(itemDevice, device, kOpcUser) == 0;
            const bool userFits = std::strcmp(itemUser, "*") == 0 || FoldCompare(itemUser, user, kOpcUser) == 0;
            const bool interfaceFits = v[kOpcInterface] == 0 || v[kOpcInterface] == args.value[kOpcInterface];
            match = deviceFits && userFits && interfaceFits;
        }
        if (match) {
            HandBack(args, v, kOpcValue, kOpcValue);
            return true;
        }
    }
    return false;
}

// Location values treated as internal by MatchCause.
constexpr uint8_t kInternalLocations[] = {255, 240};

// Value bytes: location at 1, a cause range at 2..3, phase at 4. Item byte 0 picks the location
// test: 0 exact byte 1, 1 internal, 2 not internal, other any. Example: item {1, 0, 16, 31, 255}
// fits location 240, cause 17, any phase.
bool MatchCause(const cListRecord& list, const cMatchArgs& args) {
    if (args.length != 5) return false;
    const uint8_t location = args.value[1];
    const bool internal = location == kInternalLocations[0] || location == kInternalLocations[1];
    for (uint32_t i = list.firstItem; i < list.firstItem + list.itemCount; ++i) {
        const uint8_t* v = ValueAt(i);
        if (!v) return false;
        bool origin;
        switch (v[0]) {
        case 0: origin = v[1] == location; break;
        case 1: origin = internal; break;
        case 2: origin = !internal; break;
        default: origin = true; break;
        }
        // The value's range must lie within the item's range; phase 255 in the item fits any
        // phase.
        if (origin && v[2] <= args.value[2] && args.value[3] <= v[3] && (v[4] == args.value[4] || v[4] == 255))
            return true;
    }
    return false;
}

// A value as text of at most limit characters.
void ValueText(const cMatchArgs& args, uint32_t offset, uint32_t limit, char* text) {
    uint32_t n = args.length > offset ? args.length - offset : 0;
    if (n > limit) n = limit;
    std::memcpy(text, args.value + offset, n);
    text[n] = 0;
    text[FieldLength(text, n)] = 0;
}

}  // namespace

// Nothing is copied unless out and outLength are given and *outLength is at least min; then
// *outLength becomes size.
void HandBack(const cMatchArgs& args, const void* item, uint32_t size, uint32_t min) {
    if (!args.out || !args.outLength || *args.outLength < min) return;
    std::memcpy(args.out, item, size);
    *args.outLength = size;
}

bool IsNumberKind(uint32_t kind) {
    switch (kind) {
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINR:
    case kListItemIN2T:
    case kListItemINN:
    case kListItemINP:
        return true;
    default:
        return false;
    }
}

// Returns nonzero on a match; the list is known non-empty and the value already checked.
int RunMatcher(uint32_t listId, const cListRecord& list, const cMatchArgs& args) {
    const uint32_t first = list.firstItem, end = first + list.itemCount;
    const uint8_t* value = args.value;
    switch (list.itemType) {
    case kListItemRU:
    case kListItemMR: {
        // Rule lists keep their rule in the first row only.
        const uint8_t* rule = ValueAt(first);
        return rule ? EvalRule(list.itemType, rule, args) : 0;
    }
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINR:
    case kListItemIN2T:
    case kListItemINN:
    case kListItemINP:
        return MatchNumberList(listId, list, args);
    case kListItemIS: {
        // A virtual IS list never matches here.
        if (list.kind == kListKindVirtual) return 0;
        char text[31] = {};
        // Lengths 3..33 give the digits from byte 2, at most 30; lengths 0 and 2 match with empty
        // text; others fail.
        if (args.length >= 3 && args.length <= 33) ValueText(args, 2, 30, text);
        else if (args.length != 0 && args.length != 2) return 0;
        return MatchText(listId, list, text) ? 1 : 0;
    }
    case kListItemXN:
    case kListItemXU: {
        char text[kValueSize + 1] = {};
        ValueText(args, 0, kValueSize, text);
        return MatchText(listId, list, text) ? 1 : 0;
    }
    case kListItemEC:
        return Search(first, end, [value](const uint8_t* v) { return Order(U16(v), U16(value)); }) != 0;
    case kListItemIP:
        return Search(first, end, [value](const uint8_t* v) { return Order(U32(v), U32(value)); }) != 0;
    case kListItemIR:
        for (uint32_t i = first; i < end; ++i) {
            const uint8_t* v = ValueAt(i);
            // IR items hold an inclusive range: low at byte 0, high at byte 4, scanned in order.
            if (v && U32(v) <= U32(value) && U32(value) <= U32(v + 4)) return 1;
        }
        return 0;
    case kListItemCR:
        return Search(first, end, [value](const uint8_t* v) {
                   const int r = Order(U16(v), U16(value));
                   // CR items are sorted by resource type, then number.
                   return r != 0 ? r : Order(U16(v + 2), U16(value + 2));
               }) != 0;
    case kListItemTUP:
        for (uint32_t i = first; i < end; ++i) {
            const uint8_t* v = ValueAt(i);
            if (v && U16(v) <= U16(value) && U16(value) <= U16(v + 2)) return 1;
            // A yield tick follows each item that did not fit.
            ListYieldTick(list.itemType);
        }
        return 0;
    case kListItemIPT:
    case kListItemICMPT:
        return Search(first, end, [value](const uint8_t* v) { return Order(v[0], value[0]); }) != 0;
    case kListItemMAC:
        return Search(first, end, [value](const uint8_t* v) { return std::memcmp(v, value, 6); }) != 0;
    case kListItemTXT: {
        // Values of kTextValue bytes or more never match.
        if (args.length >= kTextValue) return 0;
        char text[kTextValue + 1] = {};
        ValueText(args, 0, kTextValue, text);
        return Search(first, end, [&text](const uint8_t* v) {
                   return FoldCompare(reinterpret_cast<const char*>(v), text, kTextValue);
               }) != 0;
    }
    case kListItemOPC:
        return MatchOpc(list, args) ? 1 : 0;
    case kListItemICAUSE:
        return MatchCause(list, args) ? 1 : 0;
    case kListItemTUPR: {
        const uint32_t found = Search(first, end, [value](const uint8_t* v) { return Order(U16(v), U16(value)); });
        if (found == 0) return 0;
        // A TUP lookup on a TUPR list matches without handing back; only a TUPR query gets the
        // 4-byte item.
        if (args.kind == kListItemTUPR) HandBack(args, ValueAt(found), 4, 4);
        return 1;
    }
    default:
        return 0;
    }
}

}  // namespace lists

using namespace lists;

// Rule lists take any kind; a number kind may probe the number lists that store it; otherwise the
// kind must equal the list type.
bool ListKindAccepted(uint32_t itemType, uint32_t kind) {
    if (itemType == kListItemRU || itemType == kListItemMR) return true;
    switch (kind) {
    case kListItemIN:
        return itemType == kListItemIN || itemType == kListItemIS || itemType == kListItemCLNUM ||
               itemType == kListItemINR || itemType == kListItemIN2T || itemType == kListItemINN ||
               itemType == kListItemINP;
    case kListItemIS:
        return itemType == kListItemIN || itemType == kListItemIS;
    case kListItemIP:
        return itemType == kListItemIP || itemType == kListItemIR;
    case kListItemTUP:
        return itemType == kListItemTUP || itemType == kListItemTUPR;
    case kListItemINN:
        return itemType == kListItemIN || itemType == kListItemCLNUM || itemType == kListItemINR ||
               itemType == kListItemIN2T || itemType == kListItemINN || itemType == kListItemINP;
    case kListItemINP:
        return itemType == kListItemIN || itemType == kListItemINR || itemType == kListItemIN2T ||
               itemType == kListItemINN || itemType == kListItemINP;
    default:
        return itemType == kind;
    }
}

// Checks by the kind asked, not by the list type. The text copy is made only for lengths up to
// kTextValue and cut at its first zero.
int ListCheckValue(uint32_t kind, const uint8_t* value, uint32_t length) {
    auto within = [length](uint32_t low, uint32_t high) { return length >= low && length <= high; };
    char text[kTextValue + 1] = {};
    if (value && length <= kTextValue) {
        std::memcpy(text, value, length);
        text[FieldLength(text, length)] = 0;
    }
    switch (kind) {
    case kListItemRU:
    case kListItemMR:
        return kOk;
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINR:
    case kListItemIN2T:
    case kListItemINN:
    case kListItemINP:
        if (!within(1, 32)) return kBadItemLength;
        // Bytes from 2 on are digits and must be 7-bit; bytes 0 and 1 are the type bytes.
        for (uint32_t i = 2; i < length; ++i)
            if (value[i] > 127) return kBadItemValue;
        return kOk;
    case kListItemIS:
        return within(1, 22) ? kOk : kBadItemLength;
    case kListItemEC:
        if (length != 2) return kBadItemLength;
        return U16(value) >= 1 && U16(value) <= 1000 ? kOk : kBadItemValue;
    case kListItemXN:
        if (!within(1, 15)) return kBadItemLength;
        for (uint32_t i = 0; i < length && text[i]; ++i)
            if (text[i] < '0' || text[i] > '9') return kBadItemValue;
        return kOk;
    case kListItemXU:
        if (!within(1, 12)) return kBadItemLength;
        return ValIsGraphicString(text) ? kOk : kBadItemValue;
    case kListItemIP:
    case kListItemIR:
        return length == 4 ? kOk : kBadItemLength;
    case kListItemCR:
        if (length != 4) return kBadItemLength;
        return ResIsValidType(U16(value)) && ResIsValidNumber(U16(value), U16(value + 2)) ? kOk : kBadItemValue;
    case kListItemTUP:
    case kListItemTUPR:
        return length == 2 ? kOk : kBadItemLength;
    case kListItemIPT:
    case kListItemICMPT:
        return length == 1 ? kOk : kBadItemLength;
    case kListItemMAC:
        return length == 6 ? kOk : kBadItemLength;
    case kListItemOPC:
        return length == kOpcValue ? kOk : kBadItemLength;
    case kListItemICAUSE:
        return length == 5 ? kOk : kBadItemLength;
    case kListItemTXT:
        if (!within(1, kTextValue)) return kBadItemLength;
        return ValIsPrintableString(text) ? kOk : kBadItemValue;
    default:
        return kBadItemValue;
    }
}

int ListMatchValue(uint32_t listId, uint32_t kind, const void* value, uint32_t length, uint32_t flag,
                   const void* number, const void* cdNumber, void* out, uint32_t* outLength) {
    g_lastMatch = kItemMissing;
    if (listId == 0 || kind == 0 || !value) {
        g_lastMatch = kBadParamId;
        return 0;
    }
    const cListRecord* list = UsedList(listId);
    if (!list || !ItemTable()) {
        g_lastMatch = kNoList;
        return 0;
    }
    if (!ListKindAccepted(list->itemType, kind)) {
        g_lastMatch = kBadListType;
        return 0;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(value);
    if (length == 0) {
        switch (list->itemType) {
        case kListItemRU:
        case kListItemMR:
        case kListItemIN:
        case kListItemIS:
        case kListItemXN:
        case kListItemXU:
        case kListItemINR:
        case kListItemIN2T:
        case kListItemINN:
        case kListItemINP:
            break;
        default:
            g_lastMatch = kBadItemLength;
            return 0;
        }
    } else if (const int rc = ListCheckValue(kind, bytes, length); rc != kOk) {
        g_lastMatch = rc;
        return 0;
    }
    if (list->itemCount == 0 || list->firstItem == 0) {
        g_lastMatch = kListHasNoItems;
        return 0;
    }
    const cMatchArgs args = {kind,
                             bytes,
                             length,
                             flag,
                             static_cast<const uint8_t*>(number),
                             static_cast<const uint8_t*>(cdNumber),
                             out,
                             outLength};
    // Any nonzero matcher result becomes 1.
    return RunMatcher(listId, *list, args) != 0 ? 1 : 0;
}

int ListLastMatchResult() { return g_lastMatch; }

bool ListMatch(uint32_t listId, uint32_t kind, const void* value, uint32_t length, uint32_t flag, const void* number,
               const void* cdNumber, void* out, uint32_t* outLength) {
    return ListMatchValue(listId, kind, value, length, flag, number, cdNumber, out, outLength) == 1;
}

bool ListMatchGetCluster(uint32_t listId, uint32_t kind, const void* value, uint32_t length, uint16_t* cluster) {
    uint8_t item[sizeof(cListItemRow::value)] = {};
    uint32_t itemLength = sizeof item;
    if (!ListMatch(listId, kind, value, length, 0, nullptr, nullptr, item, &itemLength)) return false;
    // The cluster is read from bytes 33..34 only when the matcher handed back at least 35 bytes; a
    // match without them still returns true.
    if (cluster && itemLength >= 35) *cluster = U16(item + 33);
    return true;
}

bool ListMatchCluster(uint32_t listId, uint16_t cluster) {
    return ListMatch(listId, kListItemEC, &cluster, sizeof cluster, 0, nullptr, nullptr, nullptr, nullptr);
}

bool ListMatchResource(uint32_t listId, uint16_t resourceType, uint16_t resourceNumber) {
    const uint16_t value[2] = {resourceType, resourceNumber};
    return ListMatch(listId, kListItemCR, value, sizeof value, 0, nullptr, nullptr, nullptr, nullptr);
}

bool ListMatchIpAddress(uint32_t listId, uint32_t address) {
    return ListMatch(listId, kListItemIP, &address, sizeof address, 0, nullptr, nullptr, nullptr, nullptr);
}

bool ListMatchPort(uint32_t listId, uint16_t port) {
    return ListMatch(listId, kListItemTUP, &port, sizeof port, 0, nullptr, nullptr, nullptr, nullptr);
}

bool ListMatchPortReplace(uint32_t listId, uint16_t port, uint16_t* replacement) {
    uint16_t item[2] = {};
    uint32_t itemLength = sizeof item;
    if (!ListMatch(listId, kListItemTUPR, &port, sizeof port, 0, nullptr, nullptr, item, &itemLength)) return false;
    // A replacement of 0 keeps the original port.
    if (replacement) *replacement = item[1] != 0 ? item[1] : port;
    return true;
}

bool ListMatchProtocol(uint32_t listId, uint8_t protocol) {
    return ListMatch(listId, kListItemIPT, &protocol, 1, 0, nullptr, nullptr, nullptr, nullptr);
}

bool ListMatchIcmpType(uint32_t listId, uint8_t icmpType) {
    return ListMatch(listId, kListItemICMPT, &icmpType, 1, 0, nullptr, nullptr, nullptr, nullptr);
}

bool ListMatchOpc(uint32_t listId, const char* deviceId, const char* user, uint8_t interfaceType, uint32_t flag) {
    if (!deviceId || !user || interfaceType > 5) return false;
    // Measured within 33 bytes, so a longer string yields more than 32 and is rejected.
    const size_t deviceLength = FieldLength(deviceId, 33), userLength = FieldLength(user, 33);
    if (deviceLength == 0 || deviceLength > 32 || userLength == 0 || userLength > 32) return false;
    uint8_t value[kOpcValue] = {};
    std::memcpy(value, deviceId, deviceLength);
    std::memcpy(value + kOpcUser, user, userLength);
    value[kOpcInterface] = interfaceType;
    return ListMatch(listId, kListItemOPC, value, sizeof value, flag, nullptr, nullptr, nullptr, nullptr);
}

bool ListMatchCause(uint32_t listId, uint8_t location, uint8_t cause, uint8_t phase) {
    // The cause fills both range bytes, so the item range must contain it.
    const uint8_t value[5] = {0, location, cause, cause, phase};
    return ListMatch(listId, kListItemICAUSE, value, sizeof value, 0, nullptr, nullptr, nullptr, nullptr);
}
