// The table converters of the step from 7.10 to 8.0: telephony ports and
// their references, users and their names, preferences and time intervals.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/io_selectors.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "convert/conv_step_tools.h"
#include "convert/step_7_10_to_8_0.h"

namespace conv80 {

namespace {

// Name fields are 33 bytes. They are copied into 34-byte zeroed buffers so the copy always ends
// with a terminator.
constexpr uint32_t kNameSize = 33;
constexpr uint32_t kRoutingTextSize = 21;
// A routing port with this value is cleared to 0.
constexpr uint16_t kVoPort = 0xFFF4;


// Zeroes the 16-bit port at p when it is a marked CTI port of a removed device. Callers test
// PortsRemoved first.
void ClearMarked(uint8_t* p)
{
    if (IsMarkedPort(Current(), ConvU16(p)))
        ConvPut16(p, 0);
}

// "#" with type and plan 0 becomes "#" with type and plan 255.
void FixHash(uint8_t* p)
{
    // The bytes are used in place as a cPartyNumber. A number longer than "#", or one whose ton or
    // npi is non-zero, stays unchanged.
    auto* number = reinterpret_cast<cPartyNumber*>(p);
    if (number->ton == 0 && number->npi == 0 && number->digits[0] == '#' && number->digits[1] == 0)
        number->InitHash();
}


// A row table of rows of Old bytes growing to New, patched by fix(row, old, new).
template <uint32_t Old, uint32_t New, uint32_t Rows, typename Fix>
int Table(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl,
          std::vector<uint8_t>& work, Fix fix)
{
    // Every table here keeps its row count. Each new row starts as a copy of the old bytes, so fix
    // reads the original through old even after it has changed neu. The work vector holds the
    // table, and ConvertPortPrefs reads w.ports from it.
    return ConvRebuildTable(conv, out, id, rl, data, dl, work, Old, Rows, New, Rows,
                            [&](uint32_t row, const uint8_t* old, uint8_t* neu) {
                                std::memcpy(neu, old, Old);
                                fix(row, old, neu);
                                return int(CONV_SUCCESS);
                            });
}

#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

}  // namespace

// Rows are 524 bytes, and the device is the 16-bit value at old+3. Rows of a removed BRI1, BRIO or
// CB are zeroed whole. Other rows move byte 227 through MapFlag into 508 and then set 227 to 6.
CONVERTER(ConvertPorts)
{
    Work& w = Current();
    return Table<524, 524, 600>(conv, out, id, rl, data, dl, w.ports, [&w](uint32_t, const uint8_t* old, uint8_t* r) {
        const uint16_t device = ConvU16(old + 3);
        if ((w.bri1Removed && device == 7) || (w.brioRemoved && device == 17) || (w.cbRemoved && device == 34)) {
            std::memset(r, 0, 524);
        } else {
            r[508] = MapFlag(old[227]);
            r[227] = 6;
            ConvZero(r, 332, 425);
            ConvZero(r, 509, 523);
        }
        if (old[226] > 2)
            r[226] = 1;
        if (r[81] == 0 && (r[82] == 8 || r[82] == 10))
            r[81] = 3;
    });
}

// Active rows, where byte 0 is 1, stay only if the same row of w.ports is active. That port row
// must also have a port number in 1..600, a device other than 7, 17 or 34, and a non-zero byte 5.
// If w.ports is empty, every active row is cleared.
CONVERTER(ConvertPortPrefs)
{
    Work& w = Current();
    return Table<159, 159, 600>(conv, out, id, rl, data, dl, w.portPrefs,
                                [&w](uint32_t row, const uint8_t*, uint8_t* r) {
                                    ConvZero(r, 37, 77);
                                    ConvZero(r, 82, 105);
                                    ConvZero(r, 153, 158);
                                    FixHash(r + 4);
                                    if (r[0] != 1)
                                        return;
                                    const uint8_t* port =
                                        w.ports.empty() ? nullptr : w.ports.data() + size_t(row) * 524;
                                    const bool keep = port != nullptr && port[0] == 1 && ConvU16(port + 1) >= 1 &&
                                                      ConvU16(port + 1) <= kCtiPorts && ConvU16(port + 3) != 7 &&
                                                      ConvU16(port + 3) != 17 && ConvU16(port + 3) != 34 &&
                                                      port[5] != 0;
                                    if (!keep)
                                        std::memset(r, 0, 159);
                                });
}

CONVERTER(ConvertRoutes)
{
    // Rows grow from 87 to 97 bytes, and the new 16-bit value at 87 is set to 65535.
    return Table<87, 97, 255>(conv, out, id, rl, data, dl, Current().routes, [](uint32_t, const uint8_t*, uint8_t* r) {
        ConvPut16(r + 87, 65535);
    });
}

CONVERTER(ConvertSourceRoutes)
{
    // Rows grow from 25 to 33 bytes, and no field changes.
    return Table<25, 33, 255>(conv, out, id, rl, data, dl, Current().sroutes, [](uint32_t, const uint8_t*, uint8_t*) {});
}

namespace {

// A selector whose first byte is 3, 4 or 5 is treated as gone.
bool SelectorGone(const uint8_t* selector) { return selector[0] >= 3 && selector[0] <= 5; }

void ClearReference(uint8_t* ref) { reinterpret_cast<cResPortRef*>(ref)->Clear(); }

}  // namespace

CONVERTER(ConvertAlarmRules)
{
    Work& w = Current();
    return Table<356, 356, 20>(conv, out, id, rl, data, dl, w.alarms, [&w](uint32_t, const uint8_t*, uint8_t* r) {
        // A rule loses its port reference at 73, its selector at 80..83 and byte 84 in two cases.
        // The first is when the selector is gone. The second is when its port at 78 belongs to a
        // removed device.
        if (SelectorGone(r + 80) || (PortsRemoved(w) && IsMarkedPort(w, ConvU16(r + 78)))) {
            ClearReference(r + 73);
            std::memset(r + 80, 0, 4);
            r[84] = 0;
        }
    });
}

CONVERTER(ConvertVsAlarms)
{
    return Table<132, 132, 16>(conv, out, id, rl, data, dl, Current().vsAlarms,
                               [](uint32_t, const uint8_t*, uint8_t* r) {
                                   // Unlike the alarm rules, any non-zero port at 78 or 91 clears
                                   // the entry, whether or not the port is marked. A gone selector
                                   // also clears it.
                                   if (SelectorGone(r + 80) || SelectorGone(r + 93) || ConvU16(r + 78) != 0 ||
                                       ConvU16(r + 91) != 0) {
                                       r[84] = 0;
                                       ClearReference(r + 73);
                                       ClearReference(r + 86);
                                       std::memset(r + 80, 0, 4);
                                       std::memset(r + 93, 0, 4);
                                   }
                               });
}

CONVERTER(ConvertUsers)
{
    Work& w = Current();
    return Table<kUserRow, kUserRow, kUserRows>(
        conv, out, id, rl, data, dl, w.users, [&w, &conv](uint32_t, const uint8_t*, uint8_t* r) {
            // A row with byte 757 equal to 4 has bytes 756 and 757 zeroed. A warning then names
            // the user from bytes 1..33.
            if (r[757] == 4) {
                r[756] = r[757] = 0;
                char name[kNameSize + 1] = {};
                std::memcpy(name, r + 1, kNameSize);
                std::snprintf(conv.text, sizeof conv.text,
                              "- Warning in conversion to v.8.0.x: Rivudidevid no longer supported, user %s SIP-TYPE "
                              "set to Phone and SIP service disabled",
                              name);
                ConvWarn(conv, conv.text);
                conv.reported = 1;
            }
            if (PortsRemoved(w))
                ClearMarked(r + 1067);
            // Values above 2 at 748 and 1059 become 1.
            if (r[748] > 2)
                r[748] = 1;
            if (r[1059] > 2)
                r[1059] = 1;
        });
}

CONVERTER(ConvertUserPrefs)
{
    static constexpr uint8_t kAt314[] = {0, 255, 0, 255, 1, 255};
    static constexpr uint8_t kAt340[] = {1, 0, 1, 1, 0, 0, 1, 255, 0, 0, 1, 1, 0, 1, 0};
    // Rows grow from 872 to 900 bytes. Fixed byte patterns are written at 314..319 and 340..354.
    // The five party numbers at 37, 63, 89, 115 and 277 get FixHash.
    return Table<872, 900, 1000>(conv, out, id, rl, data, dl, Current().prefs,
                                 [](uint32_t, const uint8_t*, uint8_t* r) {
                                     std::memcpy(r + 314, kAt314, sizeof kAt314);
                                     std::memcpy(r + 340, kAt340, sizeof kAt340);
                                     ConvZero(r, 355, 399);
                                     ConvZero(r, 581, 676);
                                     ConvZero(r, 865, 899);
                                     for (uint32_t at : {37u, 63u, 89u, 115u, 277u})
                                         FixHash(r + at);
                                 });
}

CONVERTER(ConvertDnd)
{
    // The old window at 54 is read before its bytes are cleared. from and to count minutes of the
    // day, so 510 gives 8:30 and 1080 gives 18:00. A window with no days leaves the schedule area
    // at 115..178 zeroed.
    return Table<118, 179, 500>(conv, out, id, rl, data, dl, Current().dnd, [](uint32_t, const uint8_t*, uint8_t* r) {
        cDayTimeRange window;
        std::memcpy(&window, r + 54, sizeof window);
        ConvZero(r, 54, 58);
        ConvZero(r, 115, 178);
        if (window.days == 0)
            return;
        cSchedule first{};
        first.kind = cSchedule::kWeekdays;
        first.days = window.days;
        first.fromTime.hour = static_cast<uint8_t>(window.from / 60);
        first.fromTime.minute = static_cast<uint8_t>(window.from % 60);
        first.toTime.hour = static_cast<uint8_t>(window.to / 60);
        first.toTime.minute = static_cast<uint8_t>(window.to % 60);
        std::memcpy(r + 115, &first, sizeof first);
    });
}

namespace {

// Empty names are skipped. "anonymous" and "any-authenticated" in any case are rewritten in their
// lowercase spelling. Once USER_T is complete, a name takes the spelling of an active user that
// matches it without regard to case. The loop does not stop, so the last match wins, and with no
// match the name stays.
void FixUserName(uint8_t* field)
{
    char name[kNameSize + 1] = {};
    std::memcpy(name, field, kNameSize);
    if (name[0] == 0)
        return;
    for (const char* fixed : {"anonymous", "any-authenticated"}) {
        if (TxtEqualNoCase(name, fixed)) {
            ConvSetText(field, kNameSize, fixed);
            return;
        }
    }
    Work& w = Current();
    if (!w.usersComplete)
        return;
    const uint8_t* found = nullptr;
    for (uint32_t row = 0; row < kUserRows; ++row) {
        const uint8_t* user = w.users.data() + size_t(row) * kUserRow;
        char userName[kNameSize + 1] = {};
        std::memcpy(userName, user + 1, kNameSize);
        if (user[0] == 1 && TxtEqualNoCase(userName, name))
            found = user;
    }
    if (found != nullptr) {
        char userName[kNameSize + 1] = {};
        std::memcpy(userName, found + 1, kNameSize);
        ConvSetText(field, kNameSize, userName);
    }
}

template <uint32_t RowSize, uint32_t Rows, uint32_t NameAt>
int UserNames(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl,
              std::vector<uint8_t>& work)
{
    // Only rows with a non-zero byte 0 have the name at NameAt fixed.
    return Table<RowSize, RowSize, Rows>(conv, out, id, rl, data, dl, work, [](uint32_t, const uint8_t*, uint8_t* r) {
        if (r[0] != 0)
            FixUserName(r + NameAt);
    });
}

}  // namespace

CONVERTER(ConvertFtpUsers) { return UserNames<39, 1000, 2>(conv, out, id, rl, data, dl, Current().ftpUsers); }
CONVERTER(ConvertHttpUsers) { return UserNames<39, 1000, 2>(conv, out, id, rl, data, dl, Current().httpUsers); }
CONVERTER(ConvertLdapUsers) { return UserNames<36, 300, 2>(conv, out, id, rl, data, dl, Current().ldapUsers); }
CONVERTER(ConvertIaxUsers) { return UserNames<58, 1501, 25>(conv, out, id, rl, data, dl, Current().iaxUsers); }
CONVERTER(ConvertSipUsers) { return UserNames<58, 1501, 25>(conv, out, id, rl, data, dl, Current().sipUsers); }

namespace {

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The list number a routing text names ('3'), or 0.
uint32_t ListNumberOf(const uint8_t* field)
{
    char text[kRoutingTextSize + 1] = {};
    std::memcpy(text, field, kRoutingTextSize);
    const char* quote = std::strchr(text, '\'');
    if (quote == nullptr)
        return 0;
    const size_t length = std::strlen(quote);
    if (length < 3 || length > 18 || quote[length - 1] != '\'')
        return 0;
    for (size_t i = 1; i + 1 < length; ++i)
        if (!IsNameChar(quote[i]))
            return 0;
    if (length > 5)
        return 0;
    uint32_t number = 0;
    for (size_t i = 1; i + 1 < length; ++i) {
        if (quote[i] < '0' || quote[i] > '9')
            return 0;
        number = number * 10 + uint32_t(quote[i] - '0');
    }
    return number;
}

}  // namespace

CONVERTER(ConvertRouting)
{
    Work& w = Current();
    return Table<457, 457, 256>(conv, out, id, rl, data, dl, w.routing, [&w](uint32_t, const uint8_t*, uint8_t* r) {
        // The 16-bit ports at 6 and 102 are cleared when they are marked ports of a removed device
        // or equal kVoPort.
        for (uint32_t at : {6u, 102u}) {
            if (PortsRemoved(w))
                ClearMarked(r + at);
            if (ConvU16(r + at) == kVoPort)
                ConvPut16(r + at, 0);
        }
        if (w.phoneList == 0)
            return;
        // Each of the five texts that names the phone list is replaced: the one at 12 with "00",
        // the others with "*". With phoneList 0, none of them is read.
        for (uint32_t at : {12u, 58u, 395u, 33u, 79u})
            if (ListNumberOf(r + at) == w.phoneList)
                ConvSetText(r + at, kRoutingTextSize, at == 12 ? "00" : "*");
    });
}

CONVERTER(ConvertClockSources)
{
    constexpr uint32_t kSources = 51;
    Work& w = Current();
    if (w.clock.empty())
        w.clock.assign(kSources * 2, 0);
    ConvTableWork table{w.clock.data(), 2, kSources};
    ConvTableHead head{};
    // Entries gather over several records. Until row 50 arrives, success returns without writing
    // anything.
    int rc = ConvGatherRows(table, rl, data, dl, &head);
    if (rc != CONV_SUCCESS || head.last != kSources - 1)
        return rc;
    uint8_t* p = w.clock.data();
    bool cleared = false;
    if (PortsRemoved(w)) {
        for (uint32_t i = 0; i < kSources; ++i) {
            if (IsMarkedPort(w, ConvU16(p + 2 * i))) {
                ConvPut16(p + 2 * i, 0);
                cleared = true;
            }
        }
    }
    // When an entry was cleared, zero entries are moved toward the end and the order of the rest
    // is kept. For example, [5, 0, 9] becomes [5, 9, 0].
    for (bool swapped = cleared; swapped;) {
        swapped = false;
        for (uint32_t i = 0; i + 1 < kSources; ++i) {
            if (ConvU16(p + 2 * i) == 0 && ConvU16(p + 2 * i + 2) != 0) {
                std::swap_ranges(p + 2 * i, p + 2 * i + 2, p + 2 * i + 2);
                swapped = true;
            }
        }
    }
    return ConvWriteTable(conv, out, id, head.active, p, 2, kSources);
}

CONVERTER(ConvertBundles)
{
    Work& w = Current();
    return Table<37, 37, 501>(conv, out, id, rl, data, dl, w.bundles, [&w](uint32_t, const uint8_t*, uint8_t* r) {
        // A bundle on a removed port gets port 0, byte 3 set to 0, bytes 4..35 zeroed and byte 36
        // set to 1.
        if (PortsRemoved(w) && IsMarkedPort(w, ConvU16(r + 1))) {
            ConvPut16(r + 1, 0);
            r[3] = 0;
            ConvZero(r, 4, 35);
            r[36] = 1;
        }
    });
}

CONVERTER(ConvertGroups)
{
    Work& w = Current();
    return Table<205, 205, 33>(conv, out, id, rl, data, dl, w.groups, [&w](uint32_t, const uint8_t* old, uint8_t* r) {
        // The 64 port slots are 16-bit values at 75, 77, …, 201.
        if (PortsRemoved(w))
            for (uint32_t at = 75; at <= 201; at += 2)
                ClearMarked(r + at);
        // Inactive groups get byte 203 set to 0 and byte 204 set to 2. Active groups get 204 set
        // to 2 if old byte 203 is set. Otherwise they get 204 set to 4 if old byte 204 is 0, and
        // they are left as they are in every other case.
        if (r[0] != 1) {
            r[203] = 0;
            r[204] = 2;
        } else if (old[203] != 0) {
            r[204] = 2;
        } else if (old[204] == 0) {
            r[204] = 4;
        }
    });
}

#undef CONVERTER

}  // namespace conv80
