// The set loop of the resource parameter commands: the "par:val" tokens of
// S P walked against a type's CliParamDesc rows, each value handed to the
// setter its row's parameter id names in the type's setter table.
#pragma once

#include <cstdint>

#include "confdb/ports/port_container.h"

// How the value of a row is turned into its stored form.
enum class CliResSetKind : uint8_t {
    Log,          // the log mask, parameter 6 of every port
    NoYes,
    U8,
    U16,
    U32,
    U16NoneZero,  // 1..65535, NO or NONE (0)
    Ipv4Any,      // a dotted address or "*" (0)
    ListRef,      // "#", "*" or a list name, one byte
    Qos,          // a QoS marking, two bytes
    Text,         // unquoted, at most limit characters, stored in limit + 1 bytes
    String,       // length byte and at most limit characters
    ReadOnly,     // answers 45 whatever the value
    Custom,       // the row's own setter
};

// Flags of a setter row.
enum : uint8_t {
    kCliResSetSuper = 0x01,   // superuser level only
    kCliResSetCpOnly = 0x02,  // refused in a script or web-interface session
    kCliResSetSecret = 0x04,  // a refusal quotes the keyword, never the value
    kCliResSetStoreReport = 0x08,  // a refusal replaces the output, without the "RES:" prefix
    kCliResSetQuoteValue = 0x10,   // a refusal quotes the value, not the token
    kCliResSetLengthUnquoted = 0x20,     // a length refusal quotes the value without its double quotes
    kCliResSetLengthStoreReport = 0x40,  // a length refusal replaces the output, without the "RES:" prefix
    kCliResSetNotEmpty = 0x80,           // Text: an empty text is a length refusal
};

// Set in a custom setter's code: its own parse refusal, reported like one of
// a kCliResSetStoreReport row (the token quoted).
inline constexpr int kCliResStoreReportBit = 0x10000;

using CliResCustomSetter = int (*)(uint16_t port, uint16_t paramId, const char* value);
// A row that applies only while the condition holds (read when its token is
// processed); otherwise its keyword is unknown (13).
using CliResCondition = bool (*)(uint16_t port);

struct CliResParamSetter {
    uint16_t paramId;
    CliResSetKind kind;
    uint16_t limit = 0;                  // Text, String: the most characters
    uint8_t flags = 0;
    uint16_t owner = 0;                  // 0: the resource's own port block
    CliResCustomSetter custom = nullptr;  // Custom
    CliResCondition condition = nullptr;
};

// A condition of a setter row: the NO/YES parameter paramId of the port is YES.
template <uint16_t paramId>
bool CliResParamIsYes(uint16_t port)
{
    uint8_t value = 0;
    uint32_t length = sizeof value;
    return PortGetParam(port, paramId, &value, &length) == CFG_SUCCESS && value == 1;
}

// The port of a resource and its block's record (size bytes): false for a
// type or number beyond 16 bits, a resource without a port or a record not read.
bool CliReadResRecord(uint32_t type, uint32_t number, uint16_t* port, void* record, uint32_t size);

struct CliParamDesc;

// The token begins with the keyword (colon included), without regard to case.
bool CliTokenHasKeyword(const char* token, const char* keyword);
// The first row whose keyword begins the token; separator rows are passed over.
const CliParamDesc* CliFindParamRow(const CliParamDesc* rows, const char* token);
