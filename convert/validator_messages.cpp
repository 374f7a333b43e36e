// The validator's message catalogue and the building of its lines.
#include <cstring>

#include "common/text/text_stream.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "convert/validator.h"
#include "hardware/hw_service.h"
#include "users/user_service.h"

namespace {

// Rows by code: 0-4 results, 5-12 device errors, 13-76 resource errors,
// 77-98 resource warnings, 99-109 table errors, 110-111 table warnings.
constexpr const char* kChkMessages[] = {
    "Validation successfully executed.",  // 0
    "Validation error: returned message is longer than \"Length\" parameter.",  // 1
    "Validation unsuccessfully executed.",  // 2
    "Validation Service is busy: another Validation is in progress.",  // 3
    "Not syncronised Validation call (invalid call iterator).",  // 4
    "Error getting configuration \"%s\"\r\n",  // 5
    "Error setting configuration parameter \"%s\"\r\n",  // 6
    "PO:%u not present or not active\r\n",  // 7
    "and DEV:%s-%u conflicting settings on CTIP:%u\r\n",  // 8
    "and DEV:%s-%u conflicting settings on PO:%u\r\n",  // 9
    "and DEV:%s-%u conflicting settings on IRQ:%u\r\n",  // 10
    "and DEV:%s-%u conflicting settings on ADDRESS set\r\n",  // 11
    "USBPORTID:%s already in use by DEV:%s-%u\r\n",  // 12
    "Recursion on the same port.\r\n",  // 13
    "Error getting \"%s\".\r\n",  // 14
    "Error setting \"%s\".\r\n",  // 15
    "Lower port = %u not present or inactive.\r\n",  // 16
    "Lower port = %u cressed referencing.\r\n",  // 17
    "Lower port = %u invalid type %s.\r\n",  // 18
    "Lower port = %u invalid value.\r\n",  // 19
    "Lower resource RES:%s-%u not present or inactive.\r\n",  // 20
    "Lower resource RES:%s not present or inactive.\r\n",  // 21
    "and RES:%s-%u, LANRES:%s-%u crossed referencing.\r\n",  // 22
    "Invalid lower resource RES:%s-%u type.\r\n",  // 23
    "PL:%u Lower resource RES:%s-%u not present or inactive.\r\n",  // 24
    "PL:%u Lower resource RES:%s not present or inactive.\r\n",  // 25
    "PL:%u Lower resource RES:%s-%u crossed referencing.\r\n",  // 26
    "PL:%u Invalid lower resource RES:%s-%u type.\r\n",  // 27
    "and CARD:%s-%u conflicting settings.\r\n",  // 28
    "conflicting setting between \"%s\" = %s and \"%s\" = %s.\r\n",  // 29
    "and RES:%s-%u, Fr-%u \"DLCI\" = %lu crossed setting.\r\n",  // 30
    "and RES:%s-%u PL:%u, Fr-%u \"DLCI\" = %lu crossed setting.\r\n",  // 31
    "PL:%u and RES:%s-%u, Fr-%u \"DLCI\" = %lu crossed setting.\r\n",  // 32
    "PL:%u and RES:%s-%u PL:%u, Fr-%u \"DLCI\" = %lu crossed setting.\r\n",  // 33
    "Error getting Clock Sources List content.\r\n",  // 34
    "Error setting Clock Sources List content.\r\n",  // 35
    "Clock source P%-u:%-u not present or inactive.\r\n",  // 36
    "\"CTI Port\" = %u not present or inactive.\r\n",  // 37
    "and RES:%s-%u \"CTI Port\" = %u crossed setting.\r\n",  // 38
    "Error setting \"%s\" = %u (Max. %u TCP sessions allowed)\r\n",  // 39
    "Lnk:%u Lower resource RES:%s-%u crossed referencing.\r\n",  // 40
    "Lnk:%u Invalid lower resource RES:%s-%u type.\r\n",  // 41
    "Lnk:%u Lower resource RES:%s not present or inactive.\r\n",  // 42
    "PL:%u and PL:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 43
    "Lnk:%u and Lnk:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 44
    "PL:%u and RES:%s-%u PL:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 45
    "PL:%u and RES:%s-%u Lnk:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 46
    "Lnk:%u and RES:%s-%u PL:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 47
    "Lnk:%u and RES:%s-%u Lnk:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 48
    "PL:%u and RES:%s-%u lower resource RES:%s-%u crossed referencing.\r\n",  // 49
    "Lnk:%u and RES:%s-%u lower resource RES:%s-%u crossed referencing.\r\n",  // 50
    "and RES:%s-%u, lower resource %s-%u crossed referencing.\r\n",  // 51
    "and RES:%s-%u PL:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 52
    "and RES:%s-%u Lnk:%u lower resource RES:%s-%u crossed referencing.\r\n",  // 53
    "CTIP:%u CARD:%s-%u, \"NUM:\" parameter value is duplicated.\r\n",  // 54
    "and RES:%s-%u \"%s\" = %u crossed referencing.\r\n",  // 55
    "and RES:%s-%u \"%s\" = %u crossed referencing.\r\n",  // 56
    "and RES:%s-%u, %s-%u \"VPI/VCI\" = %u/%u crossed setting.\r\n",  // 57
    "and RES:%s-%u PL:%u, %s-%u \"VPI/VCI\" = %u/%u crossed setting.\r\n",  // 58
    "PL:%u and RES:%s-%u, %s-%u \"VPI/VCI\" = %u/%u crossed setting.\r\n",  // 59
    "PL:%u and RES:%s-%u, %s-%u \"VPI/VCI\" = %u/%u crossed setting.\r\n",  // 60
    "found %u references exceeding \"pvc:%u\" value.\r\n",  // 61
    "found %u references exceeding \"max-vc:%u\" value.\r\n",  // 62
    "Error setting \"%s\" = %u (Max %u SSL sessions allowed)\r\n",  // 63
    "CORRUPTED CTI PORTs TABLE\r\n",  // 64
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %s crossed setting.\r\n",  // 65
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %d crossed setting.\r\n",  // 66
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %s conflicting setting.\r\n",  // 67
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %d conflicting setting.\r\n",  // 68
    "Error creating RES:Ssl.\r\n",  // 69
    "Invalid lower resource RES:%s-%u: \"MODE:\" is \"VDSL\", it must be \"ADSL\".\r\n",  // 70
    "PL:%u Invalid lower resource RES:%s-%u: \"MODE:\" is \"VDSL\", it must be \"ADSL\".\r\n",  // 71
    "and RES:%s-%u, multiple reference of RES:%s-%u with \"MODE:VDSL\".\r\n",  // 72
    "Invalid LOCPORT:%u, it must be <= %u and >= %u.\r\n",  // 73
    "Intersection between LOCPORT-RANGE [%u..%u] and rtp-port-range [%u..%u].\r\n",  // 74
    "\"LOCPORT-RANGE [%u..%u]\" conflicts with RES:%s-%u \"%s:%u\".\r\n",  // 75
    "\"rtp-port-range [%u..%u]\" conflicts with RES:%s-%u \"%s:%u\".\r\n",  // 76
    "Changed \"%s\" from %u to %u\r\n",  // 77
    "Changed \"%s\" from %s to %s\r\n",  // 78
    "Changed \"%s\" from %u to %u, because \"%s\" = %u\r\n",  // 79
    "Changed \"%s\" from %s to %s, because \"%s\" = %s\r\n",  // 80
    "Changed \"%s\" from %u to %u, because the upper resource is RES:%s-%u\r\n",  // 81
    "Changed \"%s\" from %s to %s, because the upper resource is RES:%s-%u\r\n",  // 82
    "Changed \"%s\" from %u to %u, because in the upper RES:%s-%u \"%s\" = %u\r\n",  // 83
    "Changed \"%s\" from %s to %s, because in the upper RES:%s-%u \"%s\" = %s\r\n",  // 84
    "Changed Clock source P%-u:%-u to NONE because it is not a valid clock source\r\n",  // 85
    "Changed Clock source P%-u:%-u to NONE because it is already present in the list\r\n",  // 86
    "Changed \"%s\" from %u to %u, because CTI Service is present\r\n",  // 87
    "Changed \"%s\" from %s to %s, because in the CTI Port:%u \"%s\" is %s\r\n",  // 88
    "Updated list of Clock Sources for H100 cards\r\n",  // 89
    "Updated list of Clock Sources for CARD:%s-%u\r\n",  // 90
    "CARD:%s-%u, Changed Clock source P%-u:%-u to NONE because it is not a valid clock source\r\n",  // 91
    "CARD:%s-%u, Changed Clock source P%-u:%-u to NONE because it is already present in the list\r\n",  // 92
    "CTIP:%u CARD:%s-%u, \"NUM:\" parameter is # (not assigned)\r\n",  // 93
    "Changed \"NAT\" from %s to %s, because \"R-ID\" is equal to \"IPADD\" of RES:Ip-%u where \"NAT\" is %s\r\n",  // 94
    "Changed \"NAT\" from %s to %s, because \"R-ID\" is equal to \"IPADD\" of RES:Ip-%u where \"P-IP\" is RES:Ip-%u where \"NAT\" is %s\r\n",  // 95
    "Changed \"reas-ds-size\" from %u to %u\r\n",  // 96
    "Created missing RES:Ssl.\r\n",  // 97
    "Changed \"%s\" from %u to %u, because VS is active\r\n",  // 98
    "Error getting \"%s\"\r\n",  // 99
    "Error setting \"%s\"\r\n",  // 100
    "referenced resource not present\r\n",  // 101
    "referenced resource '%s-%u' invalid type\r\n",  // 102
    "referenced resource '%s-%u' inactive\r\n",  // 103
    "and RES:%s-%u \"%s\" = %u crossed setting.\r\n",  // 104
    "'IPRES' and 'VRID' values already set in ID:%u.\r\n",  // 105
    "'MAC' already assigned to different IP in HOST:%u.\r\n",  // 106
    "'IP' already assigned to different MAC in HOST:%u.\r\n",  // 107
    "Invalid SIP-LOCPORT:%u, it must be <= %u and >= %u.\r\n",  // 108
    "Invalid SIP-LOCPORT:%u, it must be <> CtiSip LOCPORT:%u.\r\n",  // 109
    "Changed \"%s\" from %u to %u because upper RES:%s-%u \"%s\" = %u\r\n",  // 110
    "referenced resource '%s-%u' inactive\r\n",  // 111
};
// The row count must stay at 112, because ChkMsgText accepts 0..111 and the offsets in kKinds
// point into this table.
static_assert(sizeof(kChkMessages) / sizeof(kChkMessages[0]) == 112);

// Ip errors use their own table, indexed from 0 by ChkIpError. Each row carries its own line end.
constexpr const char* kChkIpErrors[] = {
    "Error getting \"%s\"\r\n",  // 0
    "Error setting \"%s\"\r\n",  // 1
    "Invalid \"LOWPO\" = %u type\r\n",  // 2
    "\"LOWPO\" = %u not present or inactive\r\n",  // 3
    "\"LOWPO\" = %u crossed setting\r\n",  // 4
    "Lower resource RES:%s-%u not present or inactive\r\n",  // 5
    "Lower resource RES:%s not present or inactive\r\n",  // 6
    "Lower resource RES:%s-%u crossed referencing\r\n",  // 7
    "Invalid lower resource RES:%s-%u type\r\n",  // 8
    "Invalid Primary IP resource IP-%u value\r\n",  // 9
    "Invalid Primary IP resource IP-%u type = %s\r\n",  // 10
    "and RES:%s-%u RES:%s-%u lower resource crossed referencing\r\n",  // 11
    "DHCP-GW-AD:%u already set in RES:IP-%u\r\n",  // 12
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %s crossed setting.\r\n",  // 13
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %d crossed setting.\r\n",  // 14
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %s conflicting setting.\r\n",  // 15
    "and RES:%s-%u, %s-%u \"VLAN-ID\" = %d conflicting setting.\r\n",  // 16
    "\"LANRES\" and \"LANRES-PT\" = %s-%u conflicting setting.\r\n",  // 17
    "path(s) cross reference found in %s.\r\n",  // 18
};

// Written with a line end of the builder's own.
constexpr const char* kChkIpWarnings[] = {
    "Changed \"LMPX\" from YES to EXT, because IP resource \"TYPE\" = LINK",  // 0
    "Changed \"LMPX\" from YES to EXT, because IP resource \"FRAG\" = MORVEK",  // 1
    "Changed \"%s\" from %u to %u, because of subtype IP over Morvek IP Tunnel",  // 2
    "Changed Morvek IP Tunnel \"%s\" from %s to %s, because Link \"%s\" = %s",  // 3
    "Changed \"%s\" from %s to %s",  // 4
    "Changed \"UPNP\" from %s to %s, because \"NAT\" = %s",  // 5
};

// Where the rows of a builder start in its table, how many it has, and what
// a line of it does.
struct ChkKindRow {
    // This is the table in which the builder's index is looked up.
    const char* const* texts;
    // This is the offset of the builder's index 0. Example: ResWarning index 2 reads
    // kChkMessages[79].
    uint32_t first;
    // An index at or above this count selects an empty row, so only the prefix is written.
    uint32_t count;
    // An error builder sets errorSeen even when the line is only counted or is dropped.
    bool error;
    // A builder with this flag appends "\r\n" itself and reserves two extra bytes in the line for
    // it.
    bool ownLineEnd;
};

// The table is indexed by the ChkMsgKind value, so its order must match the enum. The device rows
// are 5..12, the resource error rows 13..76, the resource warning rows 77..98 and the table error
// rows 99..109.
constexpr ChkKindRow kKinds[] = {
    {kChkMessages, 5, 8, true, false},    // device error
    {kChkMessages, 13, 64, true, false},  // resource error
    {kChkMessages, 77, 22, false, false}, // resource warning
    {kChkMessages, 99, 11, true, false},  // table error
    {kChkIpErrors, 0, sizeof(kChkIpErrors) / sizeof(kChkIpErrors[0]), true, false},
    {kChkIpWarnings, 0, sizeof(kChkIpWarnings) / sizeof(kChkIpWarnings[0]), false, true},
};

// AppendPrefix names rows of this table id by user name instead of by row number.
constexpr uint32_t kUsersTable = 4104;
// This is the size of the name buffer, terminator included. The last byte is forced to zero after
// the lookup.
constexpr uint32_t kUserNameSize = 33;

// Writes a row with its arguments: each "%s", "%u", "%lu", "%d" (a '-'
// flag allowed) takes the next argument, whatever its kind; "%%" is '%'.
void AppendFormatted(cTextStream& s, const char* format, const ChkArg* args, uint32_t argCount)
{
    // Arguments are consumed strictly in order, one per conversion, whatever the conversion
    // letter.
    uint32_t next = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            s.AppendChar(*p);
            continue;
        }
        // Only '-' flags are skipped. Example: "P%-u:%-u" with 3 and 7 gives "P3:7".
        const char* conv = p + 1;
        while (*conv == '-')
            ++conv;
        bool isLong = false;
        if (*conv == 'l') {
            isLong = true;
            ++conv;
        }
        const char conversion = *conv;
        // Any other letter writes '%' and leaves p in place, so the letter itself is copied on the
        // next pass. Example: "%x" prints "%x".
        if (conversion != 's' && conversion != 'u' && conversion != 'd') {
            s.AppendChar('%');
            // Only a "%%" with no flag in between collapses to a single '%'. The loop's ++p then
            // steps past the second '%'.
            if (conversion == '%' && conv == p + 1)
                p = conv;
            continue;
        }
        // p now sits on the conversion letter, and the loop's increment steps past it.
        p = conv;
        // A conversion without an argument writes nothing. The builders pass sizeof...(A) as
        // argCount, which leaves out the trailing ChkArg(0) padding.
        if (next >= argCount)
            continue;
        const ChkArg& a = args[next++];
        // A text argument is printed as text under any conversion, and a null text prints as
        // nothing. A number under %s or %u is printed as unsigned 32-bit. Example: -1 gives
        // 4294967295.
        if (a.isText)
            s.AppendText(a.text ? a.text : "");
        else if (conversion == 'd')
            s.AppendInt(static_cast<int32_t>(a.number));
        else if (isLong)
            s.AppendUInt64(static_cast<uint64_t>(a.number));
        else
            s.AppendUInt(static_cast<uint32_t>(a.number));
    }
}

// Writes the type name of the resource on the port, its number unless the type is single-instance,
// and a trailing space.
void AppendResourceName(cTextStream& s, uint16_t port)
{
    // These defaults stand when PortGetResource fails. The output is then "Unknown", and the
    // single-instance test runs on type 512.
    uint16_t type = 512;
    uint16_t number = 0;
    const char* name = "Unknown";
    if (PortGetResource(port, &type, &number) == CFG_SUCCESS) {
        name = ResTypeName(type);
    } else {
        type = 512;
        number = 0;
    }
    s.AppendText(name);
    // A single-instance type prints its name and a space. Any other type prints "-number".
    // Example: number 3 gives "<name>-3 ".
    if (ResIsSingleInstanceType(type))
        s.AppendChar(' ');
    else
        s.AppendChar('-').AppendUInt(number).AppendChar(' ');
}

// Every branch ends with a space, so the row text that follows reads as a continuation of the
// subject, as in "ERROR: RES:<name>-3 and RES:...".
void AppendPrefix(cTextStream& s, ChkMsgKind kind, const ChkSubject& subject)
{
    switch (kind) {
    case ChkMsgKind::DevError:
        // Here the position is a hardware slot. The type name and the number both come from the
        // hardware service.
        s.AppendText("ERROR: DEV:")
            .AppendText(HwTypeName(HwGetType(subject.position)))
            .AppendChar('-')
            .AppendUInt(HwGetNumber(subject.position))
            .AppendChar(' ');
        break;
    case ChkMsgKind::ResError:
        s.AppendText("ERROR: RES:");
        // Here the position is a port index, narrowed to 16 bits.
        AppendResourceName(s, static_cast<uint16_t>(subject.position));
        break;
    case ChkMsgKind::ResWarning:
        s.AppendText("WARNING: RES:");
        AppendResourceName(s, static_cast<uint16_t>(subject.position));
        break;
    case ChkMsgKind::TabError: {
        const char* field = subject.field ? subject.field : "";
        // If the lookup returns non-zero, the name is emptied, giving "ERROR: <field>: ". Forcing
        // the last byte to zero keeps even a full 33-byte name terminated.
        if (subject.tableId == kUsersTable) {
            char user[kUserNameSize] = {};
            if (UserNameByIndex(subject.position, user) != 0)
                user[0] = '\0';
            user[kUserNameSize - 1] = '\0';
            s.AppendText("ERROR: ").AppendText(field).AppendChar(':').AppendText(user).AppendChar(' ');
        } else {
            // Example: short name "T", field "F" and row 7 give "ERROR: T table F:7 ".
            s.AppendText("ERROR: ")
                .AppendText(TabShortName(subject.tableId))
                .AppendText(" table ")
                .AppendText(field)
                .AppendChar(':')
                .AppendUInt(subject.position)
                .AppendChar(' ');
        }
        break;
    }
    case ChkMsgKind::IpError:
        s.AppendText("ERROR: RES:Ip-").AppendUInt(subject.position).AppendChar(' ');
        break;
    case ChkMsgKind::IpWarning:
        s.AppendText("WARNING: RES:IP-").AppendUInt(subject.position).AppendChar(' ');
        break;
    }
}

}  // namespace

// An out-of-range code yields an empty text rather than failing.
const char* ChkMsgText(int code)
{
    constexpr int count = sizeof(kChkMessages) / sizeof(kChkMessages[0]);
    return code >= 0 && code < count ? kChkMessages[code] : "";
}

bool ChkAppendMessage(ChkMsgKind kind, const ChkSubject& subject, char* buffer, uint32_t* count,
                      uint32_t index, const ChkArg* args, uint32_t argCount)
{
    cCfgValidator& v = ChkGetValidator();
    const ChkKindRow& row = kKinds[static_cast<uint32_t>(kind)];
    // The flag is set before any output checks, so counted or dropped error lines still make the
    // final step return CHK_FAILED.
    if (row.error)
        v.errorSeen = 1;
    // With no count pointer, nothing is counted and false is returned.
    if (!count)
        return false;
    // In counting mode, *count is a number of lines, not characters.
    if (!buffer) {
        ++*count;
        return true;
    }

    // The line is cleared so that strnlen below finds the end of this message only.
    std::memset(v.line, 0, sizeof(v.line));
    cTextStream s;
    // Room for the terminator, and for the line end of a builder that adds
    // its own.
    s.Bind(v.line, sizeof(v.line) - (row.ownLineEnd ? 3 : 1));
    AppendPrefix(s, kind, subject);
    // An index past the builder's row count uses an empty format, so only the prefix reaches the
    // line.
    AppendFormatted(s, index < row.count ? row.texts[row.first + index] : "", args, argCount);
    uint32_t length = static_cast<uint32_t>(strnlen(v.line, sizeof(v.line)));
    // The two bytes held back in the binding leave room for these line-end characters.
    if (row.ownLineEnd) {
        v.line[length++] = '\r';
        v.line[length++] = '\n';
    }

    // A line fits only if it leaves one byte free, and that byte is already zero from the step's
    // buffer clear. Example: with capacity 100 and count 60, a line of 39 fits and a line of 40 is
    // dropped whole. Later, shorter lines may still fit.
    if (*count + length < v.capacity) {
        std::memcpy(buffer + *count, v.line, length);
        *count += length;
        return true;
    }
    // tooMany stays set until ChkResetWork runs at the next start. The final step then appends the
    // too-many line once.
    v.tooMany = 1;
    return false;
}
