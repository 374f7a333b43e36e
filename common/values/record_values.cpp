/*
 * Converts the small packed record values between their stored bytes and their text forms. Each
 * Parse checks the text and returns 0 or a store code. The number fields are written only on
 * success, but the "#" or NONE branches clear the record first. Each Format binds a cTextStream to
 * the caller's buffer, appends the text form and finishes the stream. It returns the same buffer,
 * or returns it untouched when the buffer is null or the capacity is zero. Named lists are turned
 * into ids, or ids back into names, through ValueServices.
 */
#include "common/values/record_values.h"

#include <cstring>

#include "common/result_codes.h"
#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/value_services.h"

namespace {

// Longest "A:B" range text accepted: two 15-character addresses and the colon give 15 + 1 + 15 =
// 31.
constexpr size_t kRangeTextMax = 31;
constexpr size_t kAddressTextMax = 15;

// Keywords match without regard to case.
bool Is(const char* text, const char* keyword) { return TxtCompareNoCase(text, keyword) == 0; }
// "#" must match exactly, while NONE may be written in any case.
bool IsNoneText(const char* text) { return std::strcmp(text, "#") == 0 || Is(text, "NONE"); }
bool IsAnyText(const char* text) { return std::strcmp(text, "*") == 0 || Is(text, "ANY"); }

// One or two decimal digits.
bool ReadTwoDigits(const char*& p, uint32_t* value)
{
    // Leaves p on the first unread character so the caller can test the separator next. A third
    // digit is left for the caller to reject, so in "1:234" the minute reads 23 and the trailing
    // "4" fails the end check.
    if (*p < '0' || *p > '9')
        return false;
    *value = static_cast<uint32_t>(*p++ - '0');
    if (*p >= '0' && *p <= '9')
        *value = *value * 10 + static_cast<uint32_t>(*p++ - '0');
    return true;
}

// Two dotted addresses joined by ':'; the whole under 32 characters, each
// address under 16.
bool ParseAddressPair(const char* text, uint32_t* first, uint32_t* last)
{
    // The scan is bounded at 32, so an overlong text stops there and fails without being read
    // further.
    const size_t length = strnlen(text, kRangeTextMax + 1);
    if (length > kRangeTextMax)
        return false;
    // The first colon splits the two parts; any later colon stays in the second part for
    // ValParseIPv4 to judge.
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr)
        return false;
    const size_t firstLength = static_cast<size_t>(colon - text);
    const size_t lastLength = length - firstLength - 1;
    if (firstLength < 1 || firstLength > kAddressTextMax || lastLength < 1 || lastLength > kAddressTextMax)
        return false;
    // The first address is not terminated at the colon, so it is parsed with an explicit length.
    // The second ends at the text's own terminator.
    return ValParseIPv4N(text, static_cast<uint32_t>(firstLength), first) && ValParseIPv4(colon + 1, last);
}

void AppendQuotedList(cTextStream& out, uint8_t list)
{
    out.AppendChar('\'');
    ValueServices().ListAppendName(list, out);
    out.AppendChar('\'');
}

// Closes the stream and hands back the caller's buffer so that Format can return it directly.
char* Finish(cTextStream& out, char* buffer)
{
    out.Finish();
    return buffer;
}

}  // namespace

// ---- cTimeOfDayOpt ----

int cTimeOfDayOpt::Parse(const char* text)
{
    if (text == nullptr)
        return kBadValue;
    if (IsNoneText(text)) {
        Clear();
        return kOk;
    }
    uint32_t h = 0;
    uint32_t m = 0;
    const char* p = text;
    // "7:5" is accepted and stored as 07:05, while "07:05x" fails because of the trailing
    // character.
    if (!ReadTwoDigits(p, &h) || *p++ != ':' || !ReadTwoDigits(p, &m) || *p != 0)
        return kBadValue;
    // The syntax is checked before the range, so "99:00" reports out of range rather than bad
    // value.
    if (h > 23 || m > 59)
        return kOutOfRange;
    set = 1;
    hour = static_cast<uint8_t>(h);
    minute = static_cast<uint8_t>(m);
    return kOk;
}

char* cTimeOfDayOpt::Format(char* buffer, uint32_t capacity) const
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (!IsSet())
        out.AppendText("NONE");
    else
        out.AppendUIntFormat(hour, 2, 1).AppendChar(':').AppendUIntFormat(minute, 2, 1);
    return Finish(out, buffer);
}

// ---- cFlagAddr5 ----

int cFlagAddr5::Parse(const char* text)
{
    if (text == nullptr || text[0] == 0)
        return kBadValue;
    if (std::strcmp(text, "#") == 0) {
        Clear();
        return kOk;
    }
    uint32_t addr = 0;
    // A text that parses as a dotted address is always taken as an address, never looked up as a
    // list name.
    if (ValParseIPv4(text, &addr)) {
        list = 0;
        address = addr;
        return kOk;
    }
    // Names of up to 16 characters are accepted; 17 or more give kBadLength.
    const size_t length = strnlen(text, 17);
    if (length > 16)
        return kBadLength;
    // One quote, up to 16 characters, the closing quote and a zero terminator fill the 19 bytes.
    // The zero-filled initializer supplies that terminator.
    char quoted[19] = "'";
    std::memcpy(quoted + 1, text, length);
    quoted[length + 1] = '\'';
    uint8_t id = 0;
    // A failed lookup returns its own code and leaves the record unchanged.
    int rc = ValueServices().ListIdFromQuotedName(quoted, &id);
    if (rc != kOk)
        return rc;
    list = id;
    address = 0;
    return kOk;
}

char* cFlagAddr5::Format(char* buffer, uint32_t capacity) const
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    // The list id takes priority over the address; with both zero the value prints as "#".
    if (list != 0)
        ValueServices().ListAppendName(list, out);
    else if (address != 0)
        TxtAppendIPv4(out, address, 1);
    else
        out.AppendChar('#');
    return Finish(out, buffer);
}

// ---- cTrfaAddrFilter ----

void cTrfaAddrFilter::InitDefault()
{
    // Zeroes the addresses and the list byte before choosing local-net as the default kind.
    std::memset(this, 0, sizeof *this);
    kind = kLocalNet;
}

int cTrfaAddrFilter::Parse(const char* text)
{
    if (text == nullptr || text[0] == 0)
        return kBadValue;
    // The result is built in a local value, so every failing branch leaves *this as it was.
    cTrfaAddrFilter value{};
    if (IsAnyText(text)) {
        value.kind = kAny;
    } else if (Is(text, "LOCALNET")) {
        value.kind = kLocalNet;
    } else if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        if (rc != kOk)
            return rc;
        value.kind = kList;
        value.list = id;
    } else if (uint32_t one = 0; ValParseIPv4(text, &one)) {
        value.kind = kRange;
        value.first = value.last = one;
    } else if (uint32_t from = 0, to = 0; ParseAddressPair(text, &from, &to)) {
        // Reversed ends are refused, while equal ends are allowed.
        if (to < from)
            return kBadValue;
        value.kind = kRange;
        value.first = from;
        value.last = to;
    } else {
        return kBadValue;
    }
    *this = value;
    return kOk;
}

char* cTrfaAddrFilter::Format(char* buffer, uint32_t capacity) const
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    switch (kind) {
    case kAny: out.AppendChar('*'); break;
    case kLocalNet: out.AppendText("LOCALNET"); break;
    case kRange:
        TxtAppendIPv4(out, first, 1);
        if (first != last) {
            out.AppendChar(':');
            TxtAppendIPv4(out, last, 1);
        }
        break;
    case kList:
        // A list kind with id 0 prints as NONE.
        if (list == 0)
            out.AppendText("NONE");
        else
            AppendQuotedList(out, list);
        break;
    // Any kind byte outside the four enumerators prints "Unknown".
    default: out.AppendText("Unknown"); break;
    }
    return Finish(out, buffer);
}

// ---- cPortPair ----

int cPortPair::Parse(const char* text)
{
    if (text == nullptr)
        return kBadValue;
    const char* comma = std::strchr(text, ',');
    // One to 30 characters must come before the comma, so the copy below always fits head with its
    // terminator.
    if (comma == nullptr || comma == text || static_cast<size_t>(comma - text) > 30)
        return kBadValue;
    char head[31] = {};
    std::memcpy(head, text, static_cast<size_t>(comma - text));
    uint16_t one = 0;
    uint16_t two = 0;
    if (!ValParseU16(head, &one))
        return kBadValue;
    // "*" leaves second at 0, which is the stored form of any second port.
    if (std::strcmp(comma + 1, "*") != 0) {
        if (!ValParseU16(comma + 1, &two))
            return kBadValue;
        // An explicit 0 is refused because 0 already means "*".
        if (two == 0)
            return kOutOfRange;
    }
    // The first port is checked after the second, so "0,0" reports out of range and "0,x" reports
    // bad value.
    if (one == 0)
        return kOutOfRange;
    first = one;
    second = two;
    return kOk;
}

char* cPortPair::Format(char* buffer, uint32_t capacity) const
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    out.AppendUInt(first).AppendChar(',');
    if (second == 0)
        out.AppendChar('*');
    else
        out.AppendUInt(second);
    return Finish(out, buffer);
}

// ---- cSel3Kind ----

int cSel3Kind::Parse(const char* text)
{
    if (text == nullptr || text[0] == 0)
        return kBadValue;
    if (IsNoneText(text)) {
        Clear();
        return kOk;
    }
    if (IsAnyText(text)) {
        kind = kNumber;
        value = kAnyValue;
        return kOk;
    }
    // A leading G or g selects a group and is skipped before the number is parsed.
    const bool group = text[0] == 'G' || text[0] == 'g';
    uint32_t number = 0;
    if (!ValParseU32(group ? text + 1 : text, &number))
        return kBadValue;
    // Groups may be anywhere from 0 to 0xFFFF. Plain numbers must lie in 1..0xFFFE, since 0 and
    // 0xFFFF encode none and any; so "G0" is accepted while "0" is out of range.
    if (number > 0xFFFF || (!group && (number == 0 || number == kAnyValue)))
        return kOutOfRange;
    kind = group ? kGroup : kNumber;
    value = static_cast<uint16_t>(number);
    return kOk;
}

char* cSel3Kind::Format(char* buffer, uint32_t capacity) const
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (IsNone())
        out.AppendText("NONE");
    else if (IsAny())
        out.AppendChar('*');
    else if (kind == kNumber)
        out.AppendUInt(value);
    else if (kind == kGroup)
        out.AppendChar('G').AppendUInt(value);
    else
        out.AppendText("Invalid value");
    return Finish(out, buffer);
}

// ---- cDftName16 ----

void cDftName16::Clear() { std::memset(this, 0, sizeof *this); }

void cDftName16::SetDefault()
{
    Clear();
    isDefault = 1;
}

int cDftName16::Parse(const char* value, const char* defaultKeyword)
{
    if (value == nullptr || value[0] == 0)
        return kBadValue;
    // The holder's keyword is tested before NONE, case-insensitively; a null keyword disables the
    // default form.
    if (defaultKeyword != nullptr && Is(value, defaultKeyword)) {
        SetDefault();
        return kOk;
    }
    if (IsNoneText(value)) {
        Clear();
        return kOk;
    }
    const size_t length = strnlen(value, kMaxText + 1);
    if (length > kMaxText)
        return kBadLength;
    // Clearing first zeroes isDefault and the rest of text, so a 16-character name still ends with
    // the terminator at text[16].
    Clear();
    std::memcpy(text, value, length);
    return kOk;
}

char* cDftName16::Format(char* buffer, uint32_t capacity, const char* defaultKeyword) const
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    // The length is bounded at 16 so the scan stays inside the field.
    const size_t length = strnlen(text, kMaxText);
    // The default flag wins over any stored text.
    if (IsDefault())
        out.AppendText(defaultKeyword ? defaultKeyword : "");
    else if (length == 0)
        out.AppendText("NONE");
    else
        out.AppendBytes(text, static_cast<uint32_t>(length));
    return Finish(out, buffer);
}
