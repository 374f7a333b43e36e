// Filters, list parsers and the listing row of the log display commands.
#include "diag/log_display.h"

#include <cstdio>
#include <cstring>

#include "cli/argument_parsers.h"
#include "common/os/file.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "cmd/system/resource_args.h"
#include "confdb/resources/resource_types.h"

namespace {

// Capacity of each filter list; items beyond it are counted but not stored.
constexpr uint32_t kListMax = cDbgLogFilter::kListSize;
constexpr uint32_t kItemMax = 35;
constexpr uint32_t kNumberDigits = 30;
constexpr uint16_t kMaxCallId = 4095;
// CtiCl-n is stored as port n + 600. Since CtiP-n in a row head runs 1 to 600, CtiCl-5 becomes 605
// and cannot clash with a CtiP port.
constexpr uint16_t kClusterBase = 600;
constexpr uint16_t kMaxCtiPort = 600;
constexpr uint16_t kMaxCluster = 1000;

// Message codes returned by ParseTime and ParseDate; 42 means done and is what the callers compare
// with.
constexpr int kMsgDone = 42;
constexpr int kMsgBadParameter = 38;
constexpr int kMsgBadValue = 40;

// A row head is shown with at most 50 bytes, padded to 51 columns, and wrapped details are cut
// into pieces of at most 38 bytes.
constexpr uint32_t kHeadWidth = 51;
constexpr uint32_t kHeadMax = 50;
constexpr uint32_t kPieceWidth = 38;

// Places in a row head.
constexpr uint32_t kResourceAt = 14;
// The resource name takes columns 14 to 23, the session 25 to 29, and the event starts at column
// 36.
constexpr uint32_t kResourceWidth = 10;
constexpr uint32_t kSessionAt = 25;
constexpr uint32_t kSessionWidth = 5;
constexpr uint32_t kEventAt = 36;

// "A" or "ALL", in any case, selects every value, which the list parsers store as an empty list.
bool IsAll(const char* text) { return TxtEqualNoCase(text, "A") || TxtEqualNoCase(text, "ALL"); }

bool StartsNoCase(const char* text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return std::strlen(text) >= n && TxtFindNoCase(text, prefix) == text;
}

// Calls check on each comma-separated item of the text, at most 300 long.
template <typename Check>
int ForEachItem(const char* text, Check check)
{
    // The text is copied so each comma can be cut to a terminator. Empty items are passed on as
    // well, so "1,,2" calls check with "" and an empty text calls it once. The first result other
    // than ok stops the walk and is returned.
    char copy[cLogDisplayState::kValueSize];
    if (!text || std::strlen(text) >= sizeof copy)
        return kLogParseBad;
    std::strcpy(copy, text);
    char* item = copy;
    for (;;) {
        char* comma = std::strchr(item, ',');
        if (comma)
            *comma = '\0';
        if (int r = check(item); r != kLogParseOk)
            return r;
        if (!comma)
            return kLogParseOk;
        item = comma + 1;
    }
}

// A comma list of decimal numbers in 0..65535; the range check is the caller's.
int ParseNumbers(const char* text, uint16_t* values, uint8_t* count, uint16_t low, uint16_t high)
{
    // Errors come in a fixed order: an unreadable item first, then more items than kListMax, then
    // a value outside low..high. The count stays 0 unless every check passes.
    if (!text)
        return kLogParseMissing;
    *count = 0;
    if (IsAll(text))
        return kLogParseOk;
    uint32_t n = 0;
    bool outOfRange = false;
    int r = ForEachItem(text, [&](const char* item) {
        uint16_t value = 0;
        if (!ValParseU16(item, &value))
            return kLogParseBad;
        if (value < low || value > high)
            outOfRange = true;
        if (n < kListMax)
            values[n] = value;
        ++n;
        return kLogParseOk;
    });
    if (r != kLogParseOk)
        return r;
    if (n > kListMax)
        return kLogParseTooMany;
    if (outOfRange)
        return kLogParseInvalid;
    *count = static_cast<uint8_t>(n);
    return kLogParseOk;
}

// At most 35 characters, at most one '*' and only at an end.
bool StarRuleHolds(const char* item)
{
    const size_t n = std::strlen(item);
    if (n == 0 || n > kItemMax)
        return false;
    const char* star = std::strchr(item, '*');
    if (!star)
        return true;
    if (std::strchr(star + 1, '*'))
        return false;
    return star == item || star == item + n - 1;
}

// CtiP-n, CtiCl-n or a CTI pseudo port of a row head; 0 for anything else.
uint16_t HeadPort(const char* head, uint32_t headLength)
{
    // A head that ends before column 14 has no resource.
    if (headLength <= kResourceAt)
        return 0;
    char name[kResourceWidth + 1] = {};
    uint32_t n = headLength - kResourceAt < kResourceWidth ? headLength - kResourceAt : kResourceWidth;
    std::memcpy(name, head + kResourceAt, n);
    while (n > 0 && name[n - 1] == ' ')
        name[--n] = '\0';
    for (const cDbgPseudoPort& port : kDbgPseudoPorts) {
        if (TxtEqualNoCase(name, ResTypeName(port.type)))
            return port.number;
    }
    uint32_t number = 0;
    char rest = 0;
    // With "%u%c", sscanf returns 1 only when nothing follows the number, so "CtiP-12x" gives 0;
    // "CtiCl-12" gives 612.
    if (StartsNoCase(name, "CtiP-") && std::sscanf(name + 5, "%u%c", &number, &rest) == 1 && number >= 1 &&
        number <= kMaxCtiPort)
        return static_cast<uint16_t>(number);
    if (StartsNoCase(name, "CtiCl-") && std::sscanf(name + 6, "%u%c", &number, &rest) == 1 && number >= 1 &&
        number <= kMaxCluster)
        return static_cast<uint16_t>(number + kClusterBase);
    return 0;
}

// The value of a label in the details: the text after it up to a blank.
bool FindLabel(const char* details, uint32_t detailsLength, const char* label, const char** value,
               uint32_t* valueLength)
{
    const uint32_t labelLength = static_cast<uint32_t>(std::strlen(label));
    // Only the first occurrence of the label counts, searched without regard to case. Its value
    // may be empty when a blank follows it directly.
    const char* at = TxtFindBytesNoCase(details, detailsLength, label, labelLength);
    if (!at)
        return false;
    const char* start = at + labelLength;
    const char* end = details + detailsLength;
    const char* stop = start;
    while (stop < end && *stop != ' ' && *stop != '\0')
        ++stop;
    *value = start;
    *valueLength = static_cast<uint32_t>(stop - start);
    return true;
}

// Items of at most 35 characters that read as telephone numbers of the kind.
template <typename Number>
int CheckNumberList(const char* text)
{
    // Each item must keep the star rule and parse as a number of the given kind; the first failing
    // item makes the whole list invalid.
    return ForEachItem(text, [](const char* item) {
        Number number{};
        if (!StarRuleHolds(item) || number.Parse(item, false, kNumberDigits, nullptr) != 0)
            return kLogParseInvalid;
        return kLogParseOk;
    });
}

// A number of a list against the number of a row: each code of the item is
// any (255) or the row's, and the digits match with '?' and an end '*'.
template <typename Number>
bool NumbersMatch(const char* item, const char* found)
{
    Number want{};
    Number have{};
    if (want.Parse(item, true, kNumberDigits, nullptr) != 0 || have.Parse(found, true, kNumberDigits, nullptr) != 0)
        return false;
    const auto codeMatches = [](uint8_t w, uint8_t h) { return w == 255 || w == h; };
    if (!codeMatches(want.ton, have.ton) || !codeMatches(want.npi, have.npi))
        return false;
    // Presentation and screening are compared only for number types that have them.
    if constexpr (requires { want.presentation; }) {
        if (!codeMatches(want.presentation, have.presentation) || !codeMatches(want.screening, have.screening))
            return false;
    }
    return ValMatchNumber(want.digits, have.digits, static_cast<uint32_t>(strnlen(want.digits, sizeof want.digits)),
                          static_cast<uint32_t>(strnlen(have.digits, sizeof have.digits)), false) == 0;
}

enum class cCallTest { Called, Calling, Subaddr, User };

// One item of a keyword's value against the value found in the row.
bool ItemMatches(cCallTest test, const char* item, const char* value, uint32_t valueLength)
{
    char found[cLogDisplayState::kValueSize];
    // The row's value is cut to kValueSize - 1 bytes so it can be ended with a terminator, and the
    // cut length is what the subaddress and user tests use.
    if (valueLength >= sizeof found)
        valueLength = sizeof found - 1;
    std::memcpy(found, value, valueLength);
    found[valueLength] = '\0';
    switch (test) {
    case cCallTest::Called:
        return NumbersMatch<cLongPartyNumber>(item, found);
    case cCallTest::Calling:
        return NumbersMatch<cLongPartyNumberFull>(item, found);
    case cCallTest::Subaddr:
        return ValMatchNumber(item, found, static_cast<uint32_t>(std::strlen(item)), valueLength, false) == 0;
    case cCallTest::User:
        return ValMatchWildcardN(found, valueLength, item, static_cast<uint32_t>(std::strlen(item)));
    }
    return false;
}

// True as soon as one comma item matches; the items after it are passed over. A list too long for
// ForEachItem never matches.
bool AnyItemMatches(cCallTest test, const char* list, const char* value, uint32_t valueLength)
{
    bool matched = false;
    ForEachItem(list, [&](const char* item) {
        if (!matched && ItemMatches(test, item, value, valueLength))
            matched = true;
        return kLogParseOk;
    });
    return matched;
}

}  // namespace

void cLogDisplayState::Reset()
{
    // Zeroing the whole state empties the F: text, all call lists, callFilter and the tracked
    // sessions. The filter then applies its own reset.
    std::memset(this, 0, sizeof *this);
    filter.Reset();
    lastLines = 0xFFFF;
    direction = kLogDirRx;
}

bool cLogDisplayState::MatchText(const char* row, bool newRunPasses) const
{
    if (fText[0] == '\0')
        return true;
    if (TxtFindNoCase(row, fText))
        return true;
    // "NEW RUN" is searched with its case, unlike the F: text.
    return newRunPasses && std::strstr(row, "NEW RUN");
}

// With call filters given, a row passes only if it has a CTI port, a valid session and every
// non-empty call list passes. A matching row records its port in tracked, and later rows of that
// session pass on that record.
bool cLogDisplayState::MatchCall(const char* head, uint32_t headLength, const char* details, uint32_t detailsLength)
{
    if (!callFilter)
        return true;
    const uint16_t port = HeadPort(head, headLength);
    if (port == 0 || headLength <= kEventAt)
        return false;
    uint32_t session = 0;
    // The session field may hold only digits and blanks; "   12" gives 12, and any other character
    // rejects the row. Session 0, or a session of kSessions or more, is rejected too, which keeps
    // tracked[session] in range.
    for (uint32_t i = kSessionAt; i < kSessionAt + kSessionWidth; ++i) {
        if (head[i] >= '0' && head[i] <= '9')
            session = session * 10 + static_cast<uint32_t>(head[i] - '0');
        else if (head[i] != ' ')
            return false;
    }
    if (session == 0 || session >= kSessions)
        return false;

    char event[32] = {};
    uint32_t eventLength = headLength - kEventAt < sizeof event - 1 ? headLength - kEventAt : sizeof event - 1;
    std::memcpy(event, head + kEventAt, eventLength);
    while (eventLength > 0 && event[eventLength - 1] == ' ')
        event[--eventLength] = '\0';

    const bool received = TxtEqualNoCase(event, "E-CallRx") || TxtEqualNoCase(event, "E-DialRx");
    const bool sent = TxtEqualNoCase(event, "E-CallTx");
    const bool numComplete = TxtEqualNoCase(event, "E-NumComplete");
    // Only call-setup events in the chosen direction are tested against a label; other rows depend
    // on tracking.
    const bool directionCounts =
        (received && (direction == kLogDirRx || direction == kLogDirBoth)) ||
        (sent && (direction == kLogDirTx || direction == kLogDirBoth));

    const auto tracking = [&]() {
        if (tracked[session] == 0)
            return false;
        // A disconnect sent from the tracked port ends tracking of the session; this call still
        // passes the disconnect row.
        if ((TxtEqualNoCase(event, "E-DiscTx") || TxtEqualNoCase(event, "E-DiscConfTx")) && tracked[session] == port)
            tracked[session] = 0;
        return true;
    };
    // The first label found in the details decides the result: a match tracks the session and
    // passes, anything else fails. When none of the labels is present, the row passes only with
    // RXTX and a session already tracked.
    const auto labelTest = [&](cCallTest test, const char* list, const char* const* labels, uint32_t labelCount) {
        for (uint32_t i = 0; i < labelCount; ++i) {
            const char* value = nullptr;
            uint32_t valueLength = 0;
            if (!FindLabel(details, detailsLength, labels[i], &value, &valueLength))
                continue;
            if (AnyItemMatches(test, list, value, valueLength)) {
                tracked[session] = port;
                return true;
            }
            return false;
        }
        return direction == kLogDirBoth && tracking();
    };

    struct cTest {
        cCallTest kind;
        const char* list;
        const char* label;
    };
    const cTest tests[] = {
        {cCallTest::Called, cdList, "CD:"},
        {cCallTest::Calling, cgList, "CG:"},
        {cCallTest::Subaddr, scdList, "SCD:"},
        {cCallTest::Subaddr, scgList, "SCG:"},
        {cCallTest::User, userList, "USER:"},
    };
    for (const cTest& test : tests) {
        if (test.list[0] == '\0')
            continue;
        bool passed = false;
        // On E-NumComplete the called list is tested against the CDI: and then the CDO: label.
        if (test.kind == cCallTest::Called && numComplete) {
            const char* const labels[] = {"CDI:", "CDO:"};
            passed = labelTest(test.kind, test.list, labels, 2);
        } else if (directionCounts) {
            const char* const labels[] = {test.label};
            passed = labelTest(test.kind, test.list, labels, 1);
        } else {
            passed = tracking();
        }
        if (!passed)
            return false;
    }
    return true;
}

int cLogDisplayState::CheckCalledList(const char* text) { return CheckNumberList<cLongPartyNumber>(text); }

int cLogDisplayState::CheckCallingList(const char* text) { return CheckNumberList<cLongPartyNumberFull>(text); }

int cLogDisplayState::CheckSubaddrList(const char* text)
{
    return ForEachItem(text, [](const char* item) { return StarRuleHolds(item) ? kLogParseOk : kLogParseInvalid; });
}

// Sets only the hour, minute and second of when; 38 means no text, 40 means a time that
// CliParseTime rejects.
int cLogDisplayState::ParseTime(const char* text, cDateTime* when)
{
    if (!text || text[0] == '\0')
        return kMsgBadParameter;
    CliTimeOfDay time{};
    if (!CliParseTime(text, &time))
        return kMsgBadValue;
    when->hour = time.hour;
    when->minute = time.minute;
    when->second = time.second;
    return kMsgDone;
}

// Sets only the day, month and year of when; the return codes are those of ParseTime.
int cLogDisplayState::ParseDate(const char* text, cDateTime* when)
{
    if (!text || text[0] == '\0')
        return kMsgBadParameter;
    CliDate date{};
    if (!CliParseDate(text, &date))
        return kMsgBadValue;
    when->day = date.day;
    when->month = date.month;
    when->year = date.year;
    return kMsgDone;
}

int LogParseSessionList(const char* text, uint16_t* values, uint8_t* count)
{
    // Any 16-bit value is in range, so only unreadable items or too many items fail.
    return ParseNumbers(text, values, count, 0, 0xFFFF);
}

int LogParseIdList(const char* text, uint16_t* values, uint8_t* count)
{
    // Call IDs must be 1 to 4095; anything else makes the list invalid.
    return ParseNumbers(text, values, count, 1, kMaxCallId);
}

int LogParseResourceList(const char* text, cDbgLogFilter::cResEntry* entries, uint8_t* count)
{
    if (!text)
        return kLogParseMissing;
    *count = 0;
    if (IsAll(text))
        return kLogParseOk;
    // The whole text must first pass DevIsResListSyntax before any item is looked at.
    if (!DevIsResListSyntax(text))
        return kLogParseBad;
    uint32_t n = 0;
    int r = ForEachItem(text, [&](const char* item) {
        cDbgLogFilter::cResEntry entry{};
        uint16_t type = 0;
        int32_t number = 0;
        uint32_t value = 0;
        char rest = 0;
        if (ResParseName(item, &type, &number, false) == 0) {
            // A CTI service resource, by name or alias, is its pseudo port.
            entry = {type, static_cast<uint16_t>(number)};
            for (const cDbgPseudoPort& port : kDbgPseudoPorts) {
                // CTI service resources are matched by pseudo port, the same way HeadPort reads
                // them from row heads.
                if (port.type == type)
                    entry = {kResCtiSys, port.number};
            }
        } else if (StartsNoCase(item, "CtiP-") && std::sscanf(item + 5, "%u%c", &value, &rest) == 1 &&
                   value <= 0xFFFF) {
            entry = {kResCtiSys, static_cast<uint16_t>(value)};
        } else if (StartsNoCase(item, "CtiCl-") && std::sscanf(item + 6, "%u%c", &value, &rest) == 1 &&
                   value + kClusterBase <= 0xFFFF) {
            entry = {kResCtiSys, static_cast<uint16_t>(value + kClusterBase)};
        } else {
            return kLogParseBad;
        }
        if (n < kListMax)
            entries[n] = entry;
        ++n;
        return kLogParseOk;
    });
    if (r != kLogParseOk)
        return r;
    if (n > kListMax)
        return kLogParseTooMany;
    *count = static_cast<uint8_t>(n);
    return kLogParseOk;
}

cTextStream& LogFormatRow(cTextStream& out, const char* head, uint32_t headLength, const char* details,
                          uint32_t detailsLength, bool noWrap)
{
    const uint32_t shown = headLength < kHeadMax ? headLength : kHeadMax;
    // A head longer than 50 bytes is cut, and shorter ones are padded, so the details always start
    // at column 51.
    out.AppendBytes(head, shown).AppendSpaces(kHeadWidth - shown);
    if (noWrap) {
        out.AppendBytes(details, detailsLength);
    } else {
        uint32_t at = 0;
        // Each piece ends after the last blank within its 38 bytes, or is cut at 38 when there is
        // no blank. 90 bytes with no blank give pieces of 38, 38 and 14, and each continuation
        // line starts under column 51.
        while (detailsLength - at > kPieceWidth) {
            uint32_t piece = kPieceWidth;
            for (uint32_t i = kPieceWidth; i > 0; --i) {
                if (details[at + i - 1] == ' ') {
                    piece = i;
                    break;
                }
            }
            out.AppendBytes(details + at, piece).AppendNewline().AppendSpaces(kHeadWidth);
            at += piece;
        }
        out.AppendBytes(details + at, detailsLength - at);
    }
    return out.AppendNewline();
}

cTextStream& LogErrnoText(cTextStream& out, int error)
{
    // Writes "[n] - text -", with the file layer's text for the error number.
    return out.AppendChar('[').AppendInt(error).AppendText("] - ").AppendText(FileErrnoText(error)).AppendText(" -");
}
