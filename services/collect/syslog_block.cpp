// The SysLog port block: defaults, value checks and the severity and source
// sets of the locally produced messages.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/store_containers.h"
#include "services/collect/collect.h"
#include "services/common/port_checks.h"

namespace {

// Checks and converts the settings of the SysLog port block. Severity sets are bit masks of eight
// one-bit codes, and source sets are bit masks taken from the source table. Each set has a parser
// from comma-separated names, through ForEachName, and a printer back to names, through JoinNames,
// so typed text and the stored mask convert both ways. SetDefaults fills record 0. ValidateParam
// checks one parameter value by id, handing ids 1 to 6 to the shared port-head check and the list
// reference to SrvChangeListRef, which also moves list references.
constexpr uint16_t kSyslogResType = 550;
constexpr uint16_t kUdpPort = 514;
// Longest host name HostName accepts, the same 32 characters the HOSTNAME help text states.
constexpr uint32_t kHostNameMax = 32;
constexpr size_t kNameMax = 16;

// Item types of the lists a source list may name: IP, IR, RU, MR.
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};

// Each code is a single bit, so a set of severities is their OR: "ERROR,DEBUG" gives 8 | 128 =
// 136, and all eight together still fit in one byte.
constexpr cCodeTableRow kSeverities[] = {
    {1, nullptr, "EMERGENCY"}, {2, nullptr, "ALERT"}, {4, nullptr, "CRITICAL"}, {8, nullptr, "ERROR"},
    {16, nullptr, "WARNING"},  {32, nullptr, "NOTICE"}, {64, nullptr, "INFO"},   {128, nullptr, "DEBUG"},
};

struct SyslogSourceRow {
    uint32_t bit;
    const char* name;
    const char* description;
};

// One bit per row; the row order is also the order in which SyslogSourcesText lists the names.
constexpr SyslogSourceRow kSources[] = {
    {0x001, "L", "System log"},     {0x002, "LDM", "Debug log"},
    {0x004, "NPV", "Npv log"},      {0x008, "CP", "CP commands"},
    {0x010, "IPRES", "IpRes log"},  {0x020, "ETHMOD", "EthMod log"},
    {0x040, "IPSEC", "IpSec/Ike log"}, {0x080, "SIPREG", "Sip Registry log"},
    {0x100, "SIPCALL", "Sip calls statistics"},
};

// Both bounds are inclusive: with 10..512, the values 10 and 512 pass and 9 is out of range.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

// Besides a unicast address, exactly the two values 0 and 0xFFFFFFFF pass.
CfgError RouterIdAddr(uint32_t value)
{
    return value == 0 || value == 0xFFFFFFFF || ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

CfgError Unicast(uint32_t value) { return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE; }

// At most 33 bytes are copied into a 34-byte zeroed buffer, so the text is always terminated. A
// value with no terminator within 33 bytes measures 33 and fails as too long, while an empty name
// passes the character loop.
CfgError HostName(const void* data, uint32_t length)
{
    char text[kHostNameMax + 2] = {};
    std::memcpy(text, data, length < kHostNameMax + 1 ? length : kHostNameMax + 1);
    if (std::strlen(text) > kHostNameMax)
        return CFG_INVALID_LENGTH;
    for (const char* c = text; *c != '\0'; ++c)
        if (!ValIsNameChar(static_cast<unsigned char>(*c)))
            return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Data shorter than cIpQos leaves the remaining bytes zero before ValQosIsValid judges the whole
// struct.
CfgError Qos(const void* data, uint32_t length)
{
    cIpQos qos{};
    std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
    return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Walks the comma-separated names of a set: each must be known to lookup,
// which ors its bits into the set; false for an unknown or empty name.
template <class Lookup>
bool ForEachName(const char* text, uint32_t* set, Lookup lookup)
{
    *set = 0;
    const char* part = text;
    for (;;) {
        const char* comma = std::strchr(part, ',');
        // The last name runs to the end of the text. A doubled or trailing comma gives n == 0 and
        // fails, and a name longer than 16 characters fails before the copy, so the name buffer
        // keeps its terminator.
        const size_t n = comma ? static_cast<size_t>(comma - part) : std::strlen(part);
        if (n == 0 || n > kNameMax)
            return false;
        char name[kNameMax + 1] = {};
        std::memcpy(name, part, n);
        // A repeated name ORs the same bits again, so "ERROR,ERROR" yields 8 with no error.
        uint32_t bits = 0;
        if (!lookup(name, &bits))
            return false;
        *set |= bits;
        if (!comma)
            return true;
        part = comma + 1;
    }
}

// Names come out comma-separated in table order, whatever order they were typed in, and bits of
// set that match no row are dropped. For example, sources 0x009 print as "L,CP".
char* JoinNames(const char* const* names, const uint32_t* bits, size_t count, uint32_t set, char* buffer,
                uint32_t size)
{
    cTextStream out;
    out.Bind(buffer, size);
    bool first = true;
    for (size_t i = 0; i < count; ++i) {
        if ((set & bits[i]) == 0)
            continue;
        if (!first)
            out.AppendChar(',');
        out.AppendText(names[i]);
        first = false;
    }
    out.Finish();
    return buffer;
}

}  // namespace

// ---- Severities ----

int SyslogParseSeverities(const char* text, uint8_t* set)
{
    if (!text || text[0] == '\0' || !set)
        return CFG_INVALID_VALUE;
    // ALL, in any case, counts only as the whole text; "ALL,DEBUG" goes through the name lookup
    // and fails, since ALL is no row of kSeverities.
    if (TxtEqualNoCase(text, "ALL")) {
        *set = kSyslogAllSeverities;
        return CFG_SUCCESS;
    }
    uint32_t bits = 0;
    const bool ok = ForEachName(text, &bits, [](const char* name, uint32_t* code) {
        const cCodeTableRow* row = TxtCodeRowByName(name, kSeverities, std::size(kSeverities));
        if (row)
            *code = row->code;
        return row != nullptr;
    });
    // On failure *set keeps its old value, because bits is copied out only after every name has
    // matched.
    if (!ok)
        return CFG_INVALID_VALUE;
    *set = static_cast<uint8_t>(bits);
    return CFG_SUCCESS;
}

// A null or zero-sized buffer is returned untouched. The all-severities mask prints as ALL, the
// spelling SyslogParseSeverities accepts, so the printed text parses back to the same mask.
char* SyslogSeveritiesText(uint8_t set, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return buffer;
    if (set == kSyslogAllSeverities) {
        std::snprintf(buffer, size, "ALL");
        return buffer;
    }
    // The row table is split into parallel name and bit arrays, the form JoinNames shares with the
    // source printer.
    const char* names[std::size(kSeverities)];
    uint32_t bits[std::size(kSeverities)];
    for (size_t i = 0; i < std::size(kSeverities); ++i) {
        names[i] = kSeverities[i].description;
        bits[i] = kSeverities[i].code;
    }
    return JoinNames(names, bits, std::size(kSeverities), set, buffer, size);
}

// Any non-empty mix of the eight one-bit codes passes; 0, the empty set, does not.
bool SyslogSeverityIsValid(uint32_t value) { return value >= 1 && value <= 255; }

// Matches a single code only, so a combined mask such as 3 is no row and gives "UNKNOWN".
const char* SyslogSeverityName(uint32_t code)
{
    for (const cCodeTableRow& row : kSeverities)
        if (row.code == code)
            return row.description;
    return "UNKNOWN";
}

// ---- Sources ----

int SyslogParseSources(const char* text, uint32_t* set)
{
    if (!text || text[0] == '\0' || !set)
        return CFG_INVALID_VALUE;
    // "#" and "NONE" both mean the empty set and are stored as 0.
    if (TxtEqualNoCase(text, "#") || TxtEqualNoCase(text, "NONE")) {
        *set = 0;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "ALL")) {
        *set = kSyslogAllSources;
        return CFG_SUCCESS;
    }
    uint32_t bits = 0;
    const bool ok = ForEachName(text, &bits, [](const char* name, uint32_t* bit) {
        for (const SyslogSourceRow& row : kSources)
            if (TxtEqualNoCase(row.name, name)) {
                *bit = row.bit;
                return true;
            }
        return false;
    });
    // Naming every source one by one is stored as kSyslogAllSources, the same value ALL gives, so
    // the printer later shows it as ALL.
    if (!ok)
        return CFG_INVALID_VALUE;
    *set = bits == kSyslogSourceBits ? kSyslogAllSources : bits;
    return CFG_SUCCESS;
}

char* SyslogSourcesText(uint32_t set, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return buffer;
    // 0 prints as "#" and the all-sources value as "ALL", both spellings the parser takes back.
    if (set == 0 || set == kSyslogAllSources) {
        std::snprintf(buffer, size, "%s", set == 0 ? "#" : "ALL");
        return buffer;
    }
    const char* names[std::size(kSources)];
    uint32_t bits[std::size(kSources)];
    for (size_t i = 0; i < std::size(kSources); ++i) {
        names[i] = kSources[i].name;
        bits[i] = kSources[i].bit;
    }
    return JoinNames(names, bits, std::size(kSources), set, buffer, size);
}

bool SyslogSourcesAreValid(uint32_t set)
{
    // This is a range check, not a per-bit one: any value from 1 up to kSyslogSourceBits passes,
    // and so does the all-sources value.
    return set == 0 || set == kSyslogAllSources || (set >= 1 && set <= kSyslogSourceBits);
}

// As in SyslogSeverityName, only a single bit matches a row; a combined mask gives "Unknown".
const char* SyslogSourceName(uint32_t bit)
{
    for (const SyslogSourceRow& row : kSources)
        if (row.bit == bit)
            return row.name;
    return "Unknown";
}

bool SyslogIsSourceBit(uint32_t value)
{
    for (const SyslogSourceRow& row : kSources)
        if (row.bit == value)
            return true;
    return false;
}

int SyslogSetReceiver(uint16_t port, uint16_t paramId, const char* text)
{
    if (!text)
        return CFG_INVALID_VALUE;
    uint32_t address = 0;
    // The text "#" stores address 0, which ShowSysLogParams prints back as "#".
    if (std::strcmp(text, "#") != 0) {
        if (!ValParseIPv4(text, &address))
            return CFG_INVALID_VALUE;
        if (address == 0)
            return CFG_OUT_OF_RANGE;
    }
    uint32_t length = sizeof address;
    return PortSetParam(port, paramId, &address, &length);
}

// ---- The SysLog port block ----

CfgError CConfBlockSYSLOG::SetDefaults(uint32_t instance)
{
    // Only instance 0 exists; any other instance is CFG_INVALID_INDEX.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordSYSLOG& rec = Rec0();
    // The record is zeroed as a whole, so the port index is saved before the memset and put back
    // after it.
    const uint16_t index = rec.head.portIndex;
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.head.portIndex = index;
    SetHeadDefaults(rec.head, kSyslogResType);
    // Defaults after zeroing: param 7 is 1, the queue size is 64, inside the 10..512 range
    // ValidateParam checks, and the UDP port is 514, the only value it accepts.
    rec.p7 = 1;
    rec.p8 = 64;
    rec.p10 = kUdpPort;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    // The QoS is copied byte-wise into p11, and ShowSysLogParams copies it back out the same way.
    std::memcpy(&rec.p11, &qos, sizeof qos);
    rec.p21 = kSyslogAllSeverities;
    // Sources default to 1, the "L" row of kSources.
    rec.p22 = 1;
    return CFG_SUCCESS;
}

CfgError CConfBlockSYSLOG::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // ValueOf turns the raw data into one number for the numeric cases; the QoS and host name
    // cases read data themselves.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7:
    case 9:
        return NoYes(value);
    case 8:
        return InRange(value, 10, 512);
    case 10:
        // Only 514 passes, matching the read-only udp-locport row.
        return value == kUdpPort ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 11:
        return Qos(data, *length);
    case 12:
    case 14:
        return RouterIdAddr(value);
    case 13:
        return HostName(data, *length);
    case 15:
        return Unicast(value);
    case 16:
        // Besides checking, SrvChangeListRef takes a reference on the new list and releases the
        // one held in Rec0().p16. The any id is out of range here, and the list must hold IP, IR,
        // RU or MR items.
        return SrvChangeListRef(Rec0().p16, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 17:
    case 18:
    case 19:
    case 20:
        return Unicast(value);
    case 21:
        return SyslogSeverityIsValid(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 22:
        return SyslogSourcesAreValid(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default:
        // Ids 1 to 6 are the shared head fields, with the lower port judged by the IndexOrNone
        // rule; any other id passes unchecked.
        return paramId <= 6 ? SrvCheckPortHead(paramId, value, kSyslogResType, SrvLowerPort::IndexOrNone)
                            : CFG_SUCCESS;
    }
}
