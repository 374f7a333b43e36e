// Text codecs of the NAT alias fields: zones, translation type, networks,
// resources, protocols and ports.
#include <cstdio>
#include <cstring>

#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/nat_alias.h"
#include "lists/list_names.h"
#include "lists/list_neighbours.h"

namespace {

struct ZoneName {
    uint8_t bit;
    const char* shortName;
    const char* longName;
};
// The bits are 1, 2, 4 and 8, so a zone set is their OR, e.g. "IN,DMZ" gives 9; this array's order
// is also the order NatFormatZones writes the names in.
constexpr ZoneName kZones[] = {{1, "IN", "INSIDE"}, {2, "OUT", "OUTSIDE"}, {4, "VPN", "VPN"}, {8, "DMZ", "DMZ"}};

// Compares one word with both name forms of each zone, ignoring case, so "out" and "OUTSIDE" both
// give bit 2; any other word returns CFG_INVALID_VALUE and leaves *bit unchanged.
int NatParseZoneWord(const char* word, uint8_t* bit) {
    for (const ZoneName& z : kZones)
        if (TxtEqualNoCase(word, z.shortName) || TxtEqualNoCase(word, z.longName)) {
            *bit = z.bit;
            return CFG_SUCCESS;
        }
    return CFG_INVALID_VALUE;
}

int NatAliasParseProtWord(const char* word, uint8_t* mask) {
    struct Word {
        const char* text;
        uint8_t mask;
    };
    // NONE and # give 0, ANY, * and ALL give 7 (all three bits), and ICMP, TCP and UDP give 1, 2
    // and 4, matching the bit order NatAliasFormatProt prints.
    static constexpr Word kWords[] = {{"NONE", 0}, {"#", 0}, {"ANY", 7}, {"*", 7}, {"ALL", 7},
                                      {"ICMP", 1}, {"TCP", 2}, {"UDP", 4}};
    for (const Word& w : kWords)
        if (TxtEqualNoCase(word, w.text)) {
            *mask = w.mask;
            return CFG_SUCCESS;
        }
    return CFG_INVALID_VALUE;
}

// Only the length of prefix is compared, and only lowercase ASCII in text is upper-cased, so
// prefix must be upper case; a text shorter than prefix fails at its terminator, because '\0'
// never equals a prefix character.
bool StartsNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++prefix, ++text) {
        const char c = *text >= 'a' && *text <= 'z' ? static_cast<char>(*text - 'a' + 'A') : *text;
        if (c != *prefix)
            return false;
    }
    return true;
}

// One port or two joined by ':' as the IP rules read them; a port of 0
// gives 15.
int ParsePortRange(const char* text, uint16_t* first, uint16_t* last) {
    const int r = IpParseServicePortRange(text, first, last);
    if (r != CFG_SUCCESS)
        return r;
    // A zero at either end is refused even when the service parser accepts it, matching
    // CheckPortsForm, which also rejects a stored 0.
    return *first == 0 || *last == 0 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// The tests run in a fixed order: "*", a quoted list name, OUT-IP, an address, and only text
// starting with "IP-" reaches the resource number. Each accepted form leaves the other members at
// Clear's values, which the conflict tests in CheckNetForm and CheckAnetForm depend on.
int ParseNet(uint16_t id, const char* text, cNatNet* net) {
    if (*text == '\0')
        return CFG_INVALID_VALUE;
    net->Clear();
    // "*" and OUT-IP both store address 0xFFFFFFFF, so the field id is what tells them apart: ANET
    // refuses "*" and lists, and SNET and DNET refuse OUT-IP.
    if (std::strcmp(text, "*") == 0) {
        if (id == kNatAnet)
            return CFG_OUT_OF_RANGE;
        net->SetAny();
        return CFG_SUCCESS;
    }
    if (ListIsQuotedName(text)) {
        if (id == kNatAnet)
            return CFG_OUT_OF_RANGE;
        return ListIdFromQuotedName(text, &net->list);
    }
    if (TxtEqualNoCase(text, "OUT-IP")) {
        if (id != kNatAnet)
            return CFG_OUT_OF_RANGE;
        net->address = 0xFFFFFFFF;
        return CFG_SUCCESS;
    }
    if (!StartsNoCase(text, "IP-")) {
        uint32_t address = 0;
        uint32_t mask = 0xFFFFFFFF;
        // Form 0 is a parse failure; form 1 stores a host mask of all ones whatever mask was
        // parsed, and any other form keeps the parsed mask.
        const int form = ValParseIPv4Prefix(text, &address, &mask);
        if (form == 0)
            return CFG_INVALID_VALUE;
        net->address = address;
        net->mask = form == 1 ? 0xFFFFFFFF : mask;
        return CFG_SUCCESS;
    }
    uint16_t number = 0;
    // The digits after the three letter prefix, e.g. "Ip-12" stores ipRes 12; 0 and numbers above
    // 999 are out of range.
    if (!ValParseU16(text + 3, &number))
        return CFG_INVALID_VALUE;
    if (number == 0 || number > 999)
        return CFG_OUT_OF_RANGE;
    net->ipRes = number;
    return CFG_SUCCESS;
}

// The "IP-" prefix is optional here, so "Ip-7" and "7" both give 7; NONE and # map to kNatResNone
// and * and ANY map to kNatResAny.
int ParseRes(const char* text, uint16_t* value) {
    if (TxtEqualNoCase(text, "NONE") || std::strcmp(text, "#") == 0) {
        *value = kNatResNone;
        return CFG_SUCCESS;
    }
    if (std::strcmp(text, "*") == 0 || TxtEqualNoCase(text, "ANY")) {
        *value = kNatResAny;
        return CFG_SUCCESS;
    }
    const char* digits = StartsNoCase(text, "IP-") ? text + 3 : text;
    uint16_t number = 0;
    if (!ValParseU16(digits, &number))
        return CFG_INVALID_VALUE;
    if (number == 0 || number >= 1000)
        return CFG_OUT_OF_RANGE;
    *value = number;
    return CFG_SUCCESS;
}

int ParsePorts(uint16_t id, const char* text, cNatPorts* ports) {
    // Starting from any means a list result keeps the range 1..65535, which NatAliasFormatPorts
    // and CheckPortsForm expect beside a list.
    ports->SetAny();
    if (std::strcmp(text, "*") == 0 || TxtEqualNoCase(text, "ANY"))
        return CFG_SUCCESS;
    const size_t n = std::strlen(text);
    // Only DPO takes a name wrapped in doubled quotes; lengths 5..20 leave 1..16 name characters,
    // which fit the zeroed 24 byte buffer with its terminator, and only a list whose item type is
    // kItemTupr is accepted.
    if (id == kNatDpo && n >= 5 && n <= 20 && std::strncmp(text, "''", 2) == 0 &&
        std::strcmp(text + n - 2, "''") == 0) {
        char name[24] = {};
        std::memcpy(name, text + 2, n - 4);
        const int r = ListIdByName(name, &ports->list, 0);
        if (r != 0)
            return r;
        return ports->IsTuprList() ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // Single quoted names are read for either SPO or DPO; the list's item type is checked later,
    // in CheckOrApply.
    if (ListIsQuotedName(text))
        return ListIdFromQuotedName(text, &ports->list);
    uint16_t first = 0;
    uint16_t last = 0;
    const int r = ParsePortRange(text, &first, &last);
    ports->first = first;
    ports->last = last;
    return r;
}

// Writes sizeof value bytes of the packed struct and sets *length to that size; it runs only after
// a successful parse.
template <typename T>
int Emit(const T& value, void* output, uint32_t* length) {
    std::memcpy(output, &value, sizeof value);
    *length = sizeof value;
    return CFG_SUCCESS;
}

}  // namespace

// The width comes from the descriptor with a matching id; 0 marks an id with no descriptor, which
// callers turn into CFG_INVALID_PARAM_ID.
uint32_t NatAliasParamLength(uint16_t fieldId) {
    for (const CConfParamDesc& d : kNatAliasParams)
        if (d.id == fieldId)
            return d.length;
    return 0;
}

// Accepts 0..14, i.e. any set of the four zone bits except all four together (15).
bool NatIsValidZones(uint32_t mask) { return mask <= 14; }

// "NONE" alone gives 0; otherwise a comma list of zone names is ORed, so "IN,OUT" gives 3 and a
// repeated name changes nothing.
int NatParseZones(const char* text, uint8_t* mask) {
    if (!text || *text == '\0' || !mask)
        return CFG_INVALID_VALUE;
    if (TxtEqualNoCase(text, "NONE")) {
        *mask = 0;
        return CFG_SUCCESS;
    }
    char copy[128] = {};
    // The text is copied because splitting writes '\0' over each comma; texts of 128 or more
    // characters are refused.
    if (std::strlen(text) >= sizeof copy)
        return CFG_INVALID_VALUE;
    std::strcpy(copy, text);
    uint8_t joined = 0;
    char* part = copy;
    while (part) {
        char* comma = std::strchr(part, ',');
        if (comma)
            *comma = '\0';
        uint8_t bit = 0;
        if (NatParseZoneWord(part, &bit) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        joined |= bit;
        part = comma ? comma + 1 : nullptr;
    }
    // Naming all four zones gives 15, which fails here.
    if (!NatIsValidZones(joined))
        return CFG_INVALID_VALUE;
    *mask = joined;
    return CFG_SUCCESS;
}

int NatFormatZones(uint8_t mask, char* buffer, uint32_t size, bool longNames) {
    // size must exceed 4 so that "NONE" and its terminator fit; every strncat is bounded by the
    // room left, so a small buffer truncates the output. E.g. mask 5 with long names gives
    // "INSIDE,VPN".
    if (!buffer || size <= 4)
        return CFG_INVALID_VALUE;
    if (mask == 0) {
        std::snprintf(buffer, size, "NONE");
        return CFG_SUCCESS;
    }
    buffer[0] = '\0';
    for (const ZoneName& z : kZones) {
        if ((mask & z.bit) == 0)
            continue;
        if (buffer[0] != '\0')
            std::strncat(buffer, ",", size - std::strlen(buffer) - 1);
        std::strncat(buffer, longNames ? z.longName : z.shortName, size - std::strlen(buffer) - 1);
    }
    return CFG_SUCCESS;
}

// SRC gives 0 and DST gives 1, the values the table code knows as kAddSrc and kAddDst; any other
// word leaves *kind unchanged.
int NatParseAddKind(const char* text, uint8_t* kind) {
    if (!text || !kind)
        return CFG_INVALID_VALUE;
    if (TxtEqualNoCase(text, "SRC"))
        *kind = 0;
    else if (TxtEqualNoCase(text, "DST"))
        *kind = 1;
    else
        return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

const char* NatAddKindName(uint32_t kind) { return kind == 0 ? "SRC" : kind == 1 ? "DST" : "UNKNOWN"; }

// A valid stored resource is 1..999 or one of the two markers; 0 is invalid.
bool NatAliasIsValidRes(uint32_t value) {
    return (value >= 1 && value <= 999) || value == kNatResNone || value == kNatResAny;
}

int NatAliasParseProt(const char* text, uint8_t* mask) {
    if (!text)
        return CFG_INVALID_VALUE;
    // Empty text returns CFG_INVALID_LENGTH rather than CFG_INVALID_VALUE.
    if (*text == '\0')
        return CFG_INVALID_LENGTH;
    // A single word is tried first, so "ANY" gives 7 without splitting; otherwise the comma list
    // is ORed, e.g. "TCP,UDP" gives 6 and "ICMP,ANY" gives 7.
    if (NatAliasParseProtWord(text, mask) == CFG_SUCCESS)
        return CFG_SUCCESS;
    char copy[64] = {};
    if (std::strlen(text) >= sizeof copy)
        return CFG_INVALID_VALUE;
    std::strcpy(copy, text);
    uint8_t joined = 0;
    char* part = copy;
    while (part) {
        char* comma = std::strchr(part, ',');
        if (comma)
            *comma = '\0';
        uint8_t bits = 0;
        if (NatAliasParseProtWord(part, &bits) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        joined |= bits;
        part = comma ? comma + 1 : nullptr;
    }
    *mask = joined;
    return CFG_SUCCESS;
}

// Checks run in order: null text, null output or length, a known width, a caller buffer at least
// that wide, then ids 2..16, so kNatUsed (1) is never parsed from text. Each case writes the
// packed field value and sets *length to its size.
int NatAliasParseField(uint16_t fieldId, const char* text, void* output, uint32_t* length) {
    if (!text)
        return CFG_INVALID_VALUE;
    if (!output || !length)
        return CFG_INVALID_POINTER;
    const uint32_t width = NatAliasParamLength(fieldId);
    if (width == 0)
        return CFG_INVALID_PARAM_ID;
    if (*length < width)
        return CFG_INVALID_LENGTH;
    if (fieldId < 2 || fieldId > 16)
        return CFG_INVALID_PARAM_ID;
    switch (fieldId) {
    case kNatDescr: {
        const size_t n = std::strlen(text);
        // Descriptions longer than 70 bytes return code 28, the same limit CheckDescr applies to
        // stored bytes.
        if (n > 70)
            return 28;
        // The whole width is zero filled so the bytes after the text are padding zeros.
        std::memset(output, 0, width);
        std::memcpy(output, text, n);
        *length = width;
        return CFG_SUCCESS;
    }
    case kNatInZones:
    case kNatOutZones:
    case kNatAddKind:
    case kNatPat:
    case kNatProt: {
        uint8_t v = 0;
        int r = CFG_SUCCESS;
        if (fieldId == kNatAddKind)
            r = NatParseAddKind(text, &v);
        else if (fieldId == kNatPat)
            r = KwParseNoYes(text, &v) == CFG_SUCCESS ? CFG_SUCCESS : CFG_INVALID_VALUE;
        else if (fieldId == kNatProt)
            r = NatAliasParseProt(text, &v);
        else
            r = NatParseZones(text, &v);
        return r != CFG_SUCCESS ? r : Emit(v, output, length);
    }
    case kNatSnet:
    case kNatDnet:
    case kNatAnet: {
        cNatNet net{};
        const int r = ParseNet(fieldId, text, &net);
        return r != CFG_SUCCESS ? r : Emit(net, output, length);
    }
    case kNatSres:
    case kNatDres: {
        uint16_t v = 0;
        const int r = ParseRes(text, &v);
        return r != CFG_SUCCESS ? r : Emit(v, output, length);
    }
    case kNatSpo:
    case kNatDpo: {
        cNatPorts ports{};
        const int r = ParsePorts(fieldId, text, &ports);
        return r != CFG_SUCCESS ? r : Emit(ports, output, length);
    }
    case kNatApo: {
        cNatAliasPort apo{};
        // ANY or * gives kind 0 and AUTO gives kind 1, both with placeholder port 1; anything else
        // must be a service port, stored as kind 2.
        if (TxtEqualNoCase(text, "ANY") || std::strcmp(text, "*") == 0) {
            apo.SetAny();
        } else if (TxtEqualNoCase(text, "AUTO")) {
            apo.SetAuto();
        } else {
            uint16_t port = 0;
            if (IpParseServicePort(text, &port) != 0)
                return CFG_INVALID_VALUE;
            apo.kind = 2;
            apo.port = port;
        }
        return Emit(apo, output, length);
    }
    case kNatTout: {
        uint16_t v = 0;
        // SYS is stored as 0 and a number must be nonzero; CheckOrApply also requires 60 or more,
        // so "30" parses here but is refused when set.
        if (!TxtEqualNoCase(text, "SYS")) {
            if (!ValParseU16(text, &v))
                return CFG_INVALID_VALUE;
            if (v == 0)
                return CFG_OUT_OF_RANGE;
        }
        return Emit(v, output, length);
    }
    default: return CFG_INVALID_PARAM_ID;
    }
}

// Parses into a 16 byte scratch buffer, so any field wider than 16 bytes fails the length check in
// NatAliasParseField; on success the packed value is written to the row with TabSetParam.
int NatAliasSetRes(uint32_t row, uint16_t fieldId, const char* text) {
    uint8_t value[16] = {};
    uint32_t length = sizeof value;
    const int r = NatAliasParseField(fieldId, text, value, &length);
    if (r != CFG_SUCCESS)
        return r;
    return TabSetParam(kNatAliasTable, row, fieldId, value, &length);
}

// The inverse of ParseRes: 0xFFFE gives "NONE", 0xFFFD gives "*" and 12 gives "Ip-12", which
// ParseRes and ParseNet both read back.
void NatAliasFormatRes(uint16_t value, char* buffer) {
    if (value == kNatResNone)
        std::strcpy(buffer, "NONE");
    else if (value == kNatResAny)
        std::strcpy(buffer, "*");
    else
        std::sprintf(buffer, "Ip-%u", value);
}

int NatAliasSetProt(uint32_t row, const char* text) {
    uint8_t mask = 0;
    const int r = NatAliasParseProt(text, &mask);
    if (r != CFG_SUCCESS)
        return r;
    // PROT is a single byte, so the length written is 1.
    uint32_t length = 1;
    return TabSetParam(kNatAliasTable, row, kNatProt, &mask, &length);
}

// 0 gives "NONE" and 7 gives "*"; otherwise the names follow in bit order, e.g. 5 gives
// "ICMP,UDP", and bits above 4 are ignored.
void NatAliasFormatProt(uint8_t mask, char* buffer) {
    if (mask == 0) {
        std::strcpy(buffer, "NONE");
        return;
    }
    if (mask == 7) {
        std::strcpy(buffer, "*");
        return;
    }
    buffer[0] = '\0';
    const char* names[] = {"ICMP", "TCP", "UDP"};
    for (int i = 0; i < 3; ++i) {
        if ((mask & (1u << i)) == 0)
            continue;
        if (buffer[0] != '\0')
            std::strcat(buffer, ",");
        std::strcat(buffer, names[i]);
    }
}

void NatAliasFormatPorts(const cNatPorts& value, char* buffer) {
    // A list takes precedence over the range: a list whose items are kItemTupr gets the doubled
    // quotes that ParsePorts accepts for DPO, any other list gets single quotes.
    if (value.list != 0) {
        char name[kListNameTextSize] = {};
        ListFormatName(value.list, name, false);
        if (value.IsTuprList())
            std::sprintf(buffer, "''%s''", name);
        else
            std::sprintf(buffer, "'%s'", name);
        return;
    }
    // With no list, only 1..65535 prints as "*"; any other range goes through the service port
    // formatter.
    if (value.IsAny()) {
        std::strcpy(buffer, "*");
        return;
    }
    IpFormatServicePortRange(value.first, value.last, buffer);
}

void NatAliasFormatAliasPort(const cNatAliasPort& value, char* buffer) {
    // Kind 0 prints "*", kind 1 prints "AUTO", and any other kind prints the port.
    if (value.kind == 0)
        std::strcpy(buffer, "*");
    else if (value.kind == 1)
        std::strcpy(buffer, "AUTO");
    else
        IpFormatServicePort(value.port, buffer);
}
