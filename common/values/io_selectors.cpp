/*
 * Turns text into the two selector types and back: a line selector for one digital or analog input
 * or output, and a reference to a resource, type, list or telephony port. Parse fills a selector
 * from text and returns a result code. Format writes the text form into a caller buffer through a
 * cTextStream, using the same keywords so that a valid selector reads back through Parse. The line
 * parser and the line formatter share one prefix table. The reference parser tries its forms in a
 * fixed order, ending with the resource-name service and then the "CTIP-" prefix.
 */
#include "common/values/io_selectors.h"

#include <cstring>

#include "common/result_codes.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/value_services.h"

namespace {


// Whole-text comparison that ignores case, so "none" matches "NONE".
bool Is(const char* text, const char* keyword) { return TxtCompareNoCase(text, keyword) == 0; }

// Case-blind prefix test; the length of the prefix when it matches, else 0.
size_t Prefix(const char* text, const char* prefix)
{
    // Each text character is upper-cased before the compare, so every prefix in the table must be
    // written in upper case.
    size_t n = std::strlen(prefix);
    for (size_t i = 0; i < n; ++i)
        if (TxtToUpper(text[i]) != prefix[i])
            return 0;
    return n;
}

// One to `digits` decimal digits and nothing else.
bool ReadNumber(const char* text, uint32_t digits, uint32_t* value)
{
    // Counts digits as it goes. With digits 3, "123" gives 123, "1234" fails on its fourth
    // character and "" returns false because n stays 0.
    uint32_t n = 0;
    uint32_t v = 0;
    for (; text[n] != 0; ++n) {
        if (n == digits || text[n] < '0' || text[n] > '9')
            return false;
        v = v * 10 + static_cast<uint32_t>(text[n] - '0');
    }
    *value = v;
    // The value is written even for empty text, but the false result tells the caller to ignore
    // it.
    return n > 0;
}

struct LinePrefix {
    const char* text;
    uint8_t kind;
    uint8_t direction;
};
// Tested in this order: "D-IN" before "D-OUT" and so on.
constexpr LinePrefix kLinePrefixes[] = {
    {"D-IN", cIoLineSel::kDigital, cIoLineSel::kInput},
    {"D-OUT", cIoLineSel::kDigital, cIoLineSel::kOutput},
    {"A-IN", cIoLineSel::kAnalog, cIoLineSel::kInput},
    {"A-OUT", cIoLineSel::kAnalog, cIoLineSel::kOutput},
};

}  // namespace

// ---- cIoLineSel ----

bool cIoLineSel::ClearTrue()
{
    std::memset(this, 0, sizeof *this);
    return true;
}

bool cIoLineSel::IsValidDirection() const
{
    // A none selector must also have zero direction and line, the state that ClearTrue leaves.
    if (kind == kNone)
        return direction == kNoDirection && line == 0;
    return direction == kInput || direction == kOutput;
}

bool cIoLineSel::IsValidLine(bool anyAllowed) const
{
    if (kind == kNone)
        return line == 0;
    // kAnyLine (255) is accepted only when the caller allows it.
    if (line == kAnyLine)
        return anyAllowed;
    const uint8_t count = kind == kDigital ? kDigitalLines : kAnalogLines;
    return line >= 1 && line <= count;
}

bool cIoLineSel::SetLine(uint8_t k, uint8_t d, uint8_t n)
{
    // Clearing first keeps the reserved byte zero.
    ClearTrue();
    kind = k;
    direction = d;
    line = n;
    if (IsValidLine(true))
        return true;
    // On failure, kind and direction stay set and only the line is zeroed.
    line = 0;
    return false;
}

int cIoLineSel::Parse(const char* text, cIoLineSel* sel)
{
    if (text == nullptr || sel == nullptr)
        return kBadValue;
    if (Is(text, "NONE") || std::strcmp(text, "#") == 0) {
        sel->ClearTrue();
        return kOk;
    }
    for (const LinePrefix& prefix : kLinePrefixes) {
        size_t n = Prefix(text, prefix.text);
        if (n == 0)
            continue;
        const char* rest = text + n;
        // The dash after the prefix is optional, so "D-IN5" and "D-IN-5" give the same selector.
        if (*rest == '-')
            ++rest;
        uint32_t value = 0;
        if (std::strcmp(rest, "*") == 0)
            value = kAnyLine;
        else if (!ReadNumber(rest, 3, &value) || value > 255)
            return kBadValue;
        return sel->SetLine(prefix.kind, prefix.direction, static_cast<uint8_t>(value)) ? kOk : kOutOfRange;
    }
    // No prefix matched, as with "X-IN-3".
    return kBadValue;
}

char* cIoLineSel::Format(const cIoLineSel& sel, char* buffer, uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (sel.IsNone()) {
        out.AppendChar('#');
    } else {
        const char* name = nullptr;
        // Finds the table name for the stored kind and direction. An invalid pair leaves the name
        // null and prints "Unknown".
        for (const LinePrefix& prefix : kLinePrefixes)
            if (prefix.kind == sel.kind && prefix.direction == sel.direction)
                name = prefix.text;
        if (name == nullptr) {
            out.AppendText("Unknown");
        } else {
            out.AppendText(name).AppendChar('-');
            // kAnyLine prints as '*', the form Parse reads back as any line.
            if (sel.line == kAnyLine)
                out.AppendChar('*');
            else
                out.AppendUInt(sel.line);
        }
    }
    out.Finish();
    return buffer;
}

// ---- cResPortRef ----

int cResPortRef::Parse(const char* text, cResPortRef* ref)
{
    if (text == nullptr || ref == nullptr)
        return kBadValue;
    if (Is(text, "NONE") || std::strcmp(text, "#") == 0) {
        ref->Clear();
        return kOk;
    }
    // Any and none share type 512 and differ only in number, 0xFFFF against 0.
    if (Is(text, "ANY") || std::strcmp(text, "*") == 0) {
        ref->SetAny();
        return kOk;
    }
    if (text[0] == '\'') {
        // The list lookup judges the quoted text: unknown or too long names
        // get its own codes.
        uint8_t id = 0;
        // The list service decides what counts as a valid quoted name and returns its own code for
        // a failure.
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        if (rc != kOk)
            return rc;
        ref->SetList(id);
        return kOk;
    }
    uint16_t type = 0;
    int32_t number = 0;
    int rc = ValueServices().ResParseName(text, &type, &number, true);
    if (rc == kOk) {
        // The service gave the type with no number. The type is still stored so the caller can
        // name it.
        if (number == 0) {
            // The caller names the bare type in its message.
            ref->SetResource(type, 0);
            return kNeedsNumber;
        }
        // A negative number from the service becomes kEvery, which IsTypeAny reads as every
        // resource of the type.
        ref->SetResource(type, number < 0 ? kEvery : static_cast<uint16_t>(number));
        return kOk;
    }
    // Tried only after the resource parser fails. If the text has no "CTIP-" prefix either, the
    // resource parser's code is returned.
    const size_t n = Prefix(text, "CTIP-");
    if (n == 0)
        return rc;
    const char* rest = text + n;
    if (std::strcmp(rest, "*") == 0) {
        ref->SetAnyCtiPort();
        return kOk;
    }
    uint32_t port = 0;
    // Up to five digits, then the 1..600 range: "CtiP-0" gives kOutOfRange and "CtiP-123456" gives
    // kBadValue.
    if (!ReadNumber(rest, 5, &port))
        return kBadValue;
    if (port < 1 || port > kMaxCtiPort)
        return kOutOfRange;
    ref->SetCtiPort(static_cast<uint16_t>(port));
    return kOk;
}

char* cResPortRef::Format(const cResPortRef& ref, char* buffer, uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    // The order matters. A port of kEvery also satisfies IsCtiPort, so IsAnyCtiPort must be tested
    // first.
    if (ref.IsAny()) {
        out.AppendChar('*');
    } else if (ref.IsNone()) {
        out.AppendChar('#');
    } else if (ref.IsList()) {
        out.AppendChar('\'');
        ValueServices().ListAppendName(ref.list, out);
        out.AppendChar('\'');
    } else if (ref.IsAnyCtiPort()) {
        // Parse reads this back because its prefix test ignores case.
        out.AppendText("CtiP-*");
    } else if (ref.IsCtiPort()) {
        out.AppendText("CtiP-").AppendUInt(ref.port);
    } else if (ref.IsTypeAny()) {
        out.AppendText(ValueServices().ResTypeName(ref.type)).AppendText("-*");
    } else {
        // Also covers the bare type held after a kNeedsNumber result, which prints with number 0.
        out.AppendText(ValueServices().ResTypeName(ref.type)).AppendChar('-').AppendUInt(ref.number);
    }
    out.Finish();
    return buffer;
}
