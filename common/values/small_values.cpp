/*
 * Provides the parse, format, validate and compare logic for the packed value structs declared in
 * small_values.h. Split numbers are read as a ten-digit text split into a high part and a
 * five-digit low part. Sub-address fields hold either an upper-cased text of up to 20 characters
 * or a named list id. List ids are resolved and checked through ValueServices(). Mail-address and
 * hardware-address entries get clearing, setting and consistency tests, followed by byte-level
 * helpers for records that share a leading kind byte.
 */
#include "common/values/small_values.h"

#include <cstring>

#include "common/result_codes.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/list_name_lookup.h"
#include "common/values/value_services.h"

namespace {

constexpr uint8_t kMaxListId = 250;
constexpr uint32_t kSplitLowDigits = 5;
constexpr uint32_t kSplitMaxDigits = 10;

// Reads one to five digits as a number 0..65535.
bool ReadPart(const char* text, size_t n, uint16_t* value) {
    // The zero-filled buffer is one byte longer than the largest part, so after copying at most
    // five digits the text is always NUL-terminated for ValParseU16.
    char part[kSplitLowDigits + 1] = {};
    if (n == 0 || n > kSplitLowDigits) return false;
    std::memcpy(part, text, n);
    return ValParseU16(part, value);
}

// Matches only when the field's text, bounded by the field size, has exactly the length of text
// and the same bytes.
bool TextIs(const char* field, size_t size, const char* text) {
    size_t n = std::strlen(text);
    return strnlen(field, size) == n && std::memcmp(field, text, n) == 0;
}

// The text of a field when it is NUL-terminated inside it.
bool FieldText(const char* field, size_t size, char* out) {
    // Returns false when the field has no NUL inside its size; out must hold size bytes, since the
    // terminator is copied too.
    size_t n = strnlen(field, size);
    if (n == size) return false;
    std::memcpy(out, field, n + 1);
    return true;
}

}  // namespace

// ---- cSplitNumber ----

int cSplitNumber::Set(uint16_t h, uint16_t l) {
    // A low part of zero is refused, so a number with a nonzero high part and zero low part, such
    // as "1200000", never parses.
    if (l == 0) return kOutOfRange;
    high = h;
    low = l;
    return kOk;
}

int cSplitNumber::Validate() const { return (IsEmpty() || low != 0) ? kOk : kOutOfRange; }

char* cSplitNumber::Format(char* buffer, uint32_t capacity, bool padHigh) const {
    if (buffer == nullptr) return nullptr;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (!IsEmpty()) {
        if (high != 0) {
            if (padHigh) {
                out.AppendUIntFormat(high, 5, 5);
            } else {
                out.AppendUInt(high);
            }
            out.AppendUIntFormat(low, 5, 5);
        } else {
            out.AppendUInt(low);
        }
    }
    out.Finish();
    return buffer;
}

int cSplitNumber::Parse(const char* text) {
    if (text == nullptr) return kBadValue;
    // Counting stops at eleven characters, so any text longer than ten digits reports kBadLength
    // without being read further.
    size_t length = strnlen(text, kSplitMaxDigits + 1);
    if (length == 0) {
        Clear();
        return kOk;
    }
    if (length > kSplitMaxDigits) return kBadLength;
    uint16_t h = 0;
    uint16_t l = 0;
    if (length <= kSplitLowDigits) {
        if (!ReadPart(text, length, &l)) return kBadValue;
    } else {
        // The digits before the last five go to high: "1234567" gives front 2, high 12 and low
        // 34567.
        size_t front = length - kSplitLowDigits;
        if (!ReadPart(text, front, &h) || !ReadPart(text + front, kSplitLowDigits, &l)) return kBadValue;
    }
    return Set(h, l);
}

int cSplitNumber::Compare(const cSplitNumber& other) const {
    if (high != other.high) return high > other.high ? 1 : -1;
    if (low != other.low) return low > other.low ? 1 : -1;
    return 0;
}

// ---- cSubAddress ----

void cSubAddress::Clear() { std::memset(text, 0, sizeof text); }

void cSubAddress::InitHash() {
    Clear();
    text[0] = '#';
}

void cSubAddress::InitStar() {
    Clear();
    text[0] = '*';
}

bool cSubAddress::IsHash() const { return TextIs(text, sizeof text, "#"); }
bool cSubAddress::IsStar() const { return TextIs(text, sizeof text, "*"); }

void cSubAddress::CopyTo(char* buffer) const {
    if (buffer == nullptr) return;
    size_t n = strnlen(text, sizeof text - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}

int cSubAddress::Compare(const cSubAddress& other) const {
    // All 21 bytes are compared case-folded, including any bytes after the terminator, and the
    // result is the difference of the first unequal bytes.
    for (size_t i = 0; i < sizeof text; ++i) {
        int a = static_cast<unsigned char>(TxtToUpper(text[i]));
        int b = static_cast<unsigned char>(TxtToUpper(other.text[i]));
        if (a != b) return a - b;
    }
    return 0;
}

// ---- cSubAddrOrList ----

void cSubAddrOrList::Clear() { std::memset(this, 0, sizeof *this); }

void cSubAddrOrList::SetList(uint8_t listId) {
    Clear();
    list = listId;
}

void cSubAddrOrList::InitHash() {
    Clear();
    sub.InitHash();
}

void cSubAddrOrList::InitStar() {
    Clear();
    sub.InitStar();
}

bool cSubAddrOrList::IsHash() const { return list == 0 && sub.IsHash(); }
bool cSubAddrOrList::IsStar() const { return list == 0 && sub.IsStar(); }

int cSubAddrOrList::ParseText(const char* text) {
    if (text == nullptr) return kBadPointer;
    if (!ValIsTokenText(text)) return kOutOfRange;
    size_t n = strnlen(text, sizeof sub.text);
    // the field holds 20 characters; a longer text is refused, never cut
    if (n >= sizeof sub.text) return kBadLength;
    Clear();
    // Clear has already zeroed the field and the list byte, so the copied text stays terminated
    // and the value is a text, not a list.
    for (size_t i = 0; i < n; ++i) sub.text[i] = TxtToUpper(text[i]);
    return kOk;
}

int cSubAddrOrList::Parse(const char* text) {
    if (text == nullptr) return kBadValue;
    // A quoted list name is turned into a list id; any other text is taken as a sub-address.
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        if (rc != kOk) return rc;
        SetList(id);
        return kOk;
    }
    return ParseText(text);
}

char* cSubAddrOrList::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    // room for the quoted list name and for the 20-character text
    char text[kListNameTextSize > sizeof sub.text ? kListNameTextSize : sizeof sub.text] = {};
    if (list != 0) {
        // The true argument asks for the quoted form of the list name, which Parse reads back as a
        // list.
        ValueServices().ListFormatName(list, text, true);
    } else {
        sub.CopyTo(text);
    }
    cTextStream out;
    out.Bind(buffer, capacity);
    out.AppendText(text);
    out.Finish();
    return buffer;
}

int cSubAddrOrList::Validate() const {
    if (IsHash() || IsStar()) return kOk;
    if (list != 0) {
        // List ids run 1..250, and the list's item type must be one of the three accepted codes.
        if (list > kMaxListId) return kBadValue;
        uint8_t itemType = 0;
        int rc = ValueServices().ListGetItemType(list, &itemType);
        if (rc != kOk) return rc;
        return (itemType == 4 || itemType == 1 || itemType == 2) ? kOk : kBadListType;
    }
    char text[sizeof sub.text] = {};
    // A text with no terminator inside the field, or with characters that are not token text, is
    // out of range.
    if (!FieldText(sub.text, sizeof sub.text, text) || !ValIsTokenText(text)) return kOutOfRange;
    return kOk;
}

int cSubAddrOrList::ValidateStrict() const {
    int rc = Validate();
    if (rc != kOk) return rc;
    // Same as Validate but also refuses the "#" value.
    return IsHash() ? kOutOfRange : kOk;
}

// ---- cMailAddrSel ----

void cMailAddrSel::Clear() { std::memset(this, 0, sizeof *this); }

void cMailAddrSel::SetSystem() {
    Clear();
    mode = kSys;
}

void cMailAddrSel::SetText(const char* addresses) {
    // The mode becomes kList even when addresses is null, in which case the previous text is kept.
    mode = kList;
    if (addresses == nullptr) return;
    std::memset(text, 0, sizeof text);
    // At most 128 characters are copied, so the last byte of the field stays zero.
    std::memcpy(text, addresses, strnlen(addresses, sizeof text - 1));
}

bool cMailAddrSel::IsModeValid() const { return mode == kAuto || mode == kList || mode == kOther || mode == kSys; }

bool cMailAddrSel::IsTextConsistent() const {
    char copy[sizeof text] = {};
    if (!FieldText(text, sizeof text, copy)) return false;
    // A list mode needs a nonempty text with at least one mail address, while every other mode
    // needs an empty text.
    if (mode == kList) return copy[0] != 0 && ValCountMailAddresses(copy) >= 1;
    return copy[0] == 0;
}

// ---- cHwAddrEntry ----

void cHwAddrEntry::Clear() {
    std::memset(this, 0, sizeof *this);
    // After zeroing, port and value2 get these fixed non-zero markers.
    port = 0xFFFE;
    value2 = 0xFFFFFFFFu;
}

bool cHwAddrEntry::IsEmpty() const {
    // Only the hardware address is tested, so an entry with a zero address counts as empty
    // whatever its other fields hold.
    for (uint8_t b : mac) {
        if (b != 0) return false;
    }
    return true;
}

void cHwAddrEntry::Set(const uint8_t* hwAddr, uint16_t portIndex, uint32_t v1, uint32_t v2, uint32_t v3, uint8_t v4,
                       const uint8_t* blockData) {
    // A null address keeps the previous one; a null block clears hasBlock but leaves the old block
    // bytes in place.
    if (hwAddr != nullptr) std::memcpy(mac, hwAddr, sizeof mac);
    port = portIndex;
    value1 = v1;
    value2 = v2;
    value3 = v3;
    value4 = v4;
    if (blockData != nullptr) {
        std::memcpy(block, blockData, sizeof block);
        hasBlock = 1;
    } else {
        hasBlock = 0;
    }
}

// ---- shared record tests ----

bool RecFirstByteIsZero(const void* record) {
    return record != nullptr && *static_cast<const uint8_t*>(record) == 0;
}

bool RecFirstByteIsOne(const void* record) {
    return record != nullptr && *static_cast<const uint8_t*>(record) == 1;
}

void RecSetKind2Word(void* record, uint16_t value) {
    if (record == nullptr) return;
    auto* bytes = static_cast<uint8_t*>(record);
    bytes[0] = 2;
    // The value goes into bytes 1 and 2 in host byte order; memcpy avoids an unaligned 16-bit
    // store.
    std::memcpy(bytes + 1, &value, sizeof value);
}

void ValClearIpLbEntry(void* entry) {
    if (entry != nullptr) std::memset(entry, 0, 50);
}
