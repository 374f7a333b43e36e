// The parameters of the resource CtiDisa-1: its descriptor rows and the set
// operation that the generic resource set command calls.
#include <cstring>
#include <iterator>

#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/value_keywords.h"
#include "confdb/store_containers.h"
#include "cti/services/disa_param_table.h"

namespace {

// DESCR: is the only row carrying kDisaResType; every other row of the parameter table carries
// kDisaPortType.
constexpr uint16_t kDisaResType = 617;
constexpr uint16_t kDisaPortType = 196;

// Fixed-length character fields: exactly length characters, stored with a NUL.
int SetChars(uint16_t port, uint16_t paramId, const char* value, size_t length, bool terminated) {
    if (std::strlen(value) != length) return CFG_INVALID_LENGTH;
    char field[3] = {};
    std::memcpy(field, value, length);
    uint32_t size = static_cast<uint32_t>(terminated ? length + 1 : length);
    return PortSetParam(port, paramId, field, &size);
}

// Two-character sequences are stored with their NUL; single characters are stored without one.
int SetSequence(uint16_t port, uint16_t paramId, const char* value) { return SetChars(port, paramId, value, 2, true); }
int SetCharacter(uint16_t port, uint16_t paramId, const char* value) {
    return SetChars(port, paramId, value, 1, false);
}

// Parses the value into one byte with the given parser. A non-zero parser code is returned without
// storing anything; otherwise the byte is stored with size 1.
int SetByteBy(uint16_t port, uint16_t paramId, const char* value, int (*parse)(const char*, uint8_t*)) {
    uint8_t code = 0;
    const int r = parse(value, &code);
    if (r != 0) return r;
    uint32_t size = 1;
    return PortSetParam(port, paramId, &code, &size);
}

int SetNetKind(uint16_t port, uint16_t paramId, const char* value) {
    return SetByteBy(port, paramId, value, KwParseNetKind);
}
int SetNoYesSys(uint16_t port, uint16_t paramId, const char* value) {
    return SetByteBy(port, paramId, value, KwParseNoYesSys);
}

using K = CliResSetKind;
// Setters keyed by the parameter ids of the port rows in CliCtiDisaParamTable, for example 10 for
// CALL-ABORT:. Id 9, WDIR:, is text limited to 128, as its help says.
constexpr CliResParamSetter kDisaSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U8},
    {14, K::NoYes},
    {15, K::NoYes},
    {10, K::Custom, 0, 0, 0, SetSequence},
    {11, K::Custom, 0, 0, 0, SetSequence},
    {12, K::Custom, 0, 0, 0, SetCharacter},
    {13, K::Custom, 0, 0, 0, SetCharacter},
    {19, K::Custom, 0, 0, 0, SetNoYesSys},
    {17, K::Custom, 0, 0, 0, SetNetKind},
    {18, K::NoYes},
    {9, K::Text, 128},
};

}  // namespace

// Each row holds keyword, help, type and parameter id. The all-null row ends the table.
constexpr CliParamDesc CliCtiDisaParamTable[] = {
    {"DESCR:", kResDescrHelp, kDisaResType, 6, 0},
    {"LOG:", kResLogHelp, kDisaPortType, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kDisaPortType, 7, 0},
    {"sesnum:", "Number of DISA sessions [0..127]", kDisaPortType, 8, 0},
    {"RESTRICTED-CALLING:", "Reject calls from calling numbers not present in users' CGI [NO, YES]", kDisaPortType,
     14, 0},
    {"PROVIDE-SG:", "Insert the DISA user name into the calling subaddress [NO, YES]", kDisaPortType, 15, 0},
    {"CALL-ABORT:", "Sequence of characters to abort ongoing call [** or ##]", kDisaPortType, 10, 0},
    {"CALL-REPEAT:", "Sequence of characters to repeat last call [**]", kDisaPortType, 11, 0},
    {"PIN-START:", "Character used to open pin sequence [*]", kDisaPortType, 12, 0},
    {"PIN-END:", "Character used to close pin sequence [#]", kDisaPortType, 13, 0},
    {"NPOO-CT:", "Call transfer when both calls are outgoing [NO, YES, SYS]", kDisaPortType, 19, 0},
    {"CTIP-TYPE:", "CTIP type assigned to CTIDISA driver [NET-PRIVATE]", kDisaPortType, 17, 0},
    {"BUSY-NOCHAN:", "Return BUSY cause instead of NOCHAN [NO, YES]", kDisaPortType, 18, 0},
    {"WDIR:",
     "DISA working directory.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars.",
     kDisaPortType, 9, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Hands the rows and the setters, with their count, to the generic loop SetResParamsByRows.
int CCliSession::SetCtiDisaParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliCtiDisaParamTable, kDisaSetters, std::size(kDisaSetters));
}
