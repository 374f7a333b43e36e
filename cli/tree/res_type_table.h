// The resource-type table: for every resource type the store knows, the
// session methods that display and set the parameters of a resource of that
// type and the parameter rows its help lists. The types whose parameters
// depend on the subtype kept in the resource record (X25, Pv, Ip) have a
// subtype table besides, which their own methods consult.
#pragma once

#include <cstdint>

#include "cli/tree/node.h"

struct CliParamDesc;

// Display handler of a type: (display step, lower-layer flag, type, number);
// true while it has more steps to show. The caller writes the header first.
using CliResDisplayHandler = bool (CCliSession::*)(uint32_t step, uint8_t lowerLayers, uint32_t type,
                                                   uint32_t number);
// Set handler of a type: (type, number), with the token cursor on the first
// "par:val" token. 0 when nothing needs reporting, 2 after arming a
// continuation, anything else after writing its own report.
using CliResSetHandler = int (CCliSession::*)(uint32_t type, uint32_t number);

struct CliResTypeRow {
    uint16_t type;
    CliResDisplayHandler display;
    CliResSetHandler set;
    const CliParamDesc* params;  // null for the types with subtypes
};

inline constexpr uint32_t kCliResTypeCount = 87;
extern const CliResTypeRow CliResTypeTable[kCliResTypeCount];

// The row of a type; null when the type has no parameter commands.
const CliResTypeRow* CliResTypeFindRow(uint32_t type);

// Display handler of a subtype: (display step, lower-layer flag, port index
// of the resource); true while it has more to show.
using CliSubtypeDisplayHandler = bool (CCliSession::*)(uint32_t step, uint8_t lowerLayers, uint16_t port);
// Set handler of a subtype: (port index, resource type, resource number);
// its result reads as that of CliResSetHandler.
using CliSubtypeSetHandler = int (CCliSession::*)(uint16_t port, uint32_t type, uint32_t number);

struct CliSubtypeRow {
    uint8_t code;
    const CliParamDesc* params;
    CliSubtypeDisplayHandler display;  // may be null
    CliSubtypeSetHandler set;          // may be null
};

inline constexpr uint32_t kCliIpSubtypeCount = 8;
inline constexpr uint32_t kCliPvSubtypeCount = 3;
inline constexpr uint32_t kCliX25SubtypeCount = 1;
extern const CliSubtypeRow CliIpSubtypeTable[kCliIpSubtypeCount];
extern const CliSubtypeRow CliPvSubtypeTable[kCliPvSubtypeCount];
extern const CliSubtypeRow CliX25SubtypeTable[kCliX25SubtypeCount];

// The lookups in a subtype table are in cli/argument_parsers.h.

// The parameter tables of the Ip subtypes (defined by the IP routing
// subsystem), and the old tunnel keywords that MIPT and MIPT-BCK still take.
extern const CliParamDesc CliIpLanParamTable[];
extern const CliParamDesc CliIpLanPtParamTable[];
extern const CliParamDesc CliIpDslParamTable[];
extern const CliParamDesc CliIpMiptParamTable[];
extern const CliParamDesc CliIpMiptBckParamTable[];
extern const CliParamDesc CliIpPppParamTable[];
extern const CliParamDesc CliIpVirtualParamTable[];
extern const CliParamDesc CliIpMipt2ParamTable[];
extern const CliParamDesc CliIpMiptAliasParamTable[];
