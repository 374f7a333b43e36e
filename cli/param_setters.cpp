// Setters of port block parameters from "par:val" values, and the DESCR:
// parameter that every resource offers.
#include "cli/param_setters.h"

#include <cstring>

#include "cli/session.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/store_containers.h"

namespace {

constexpr uint16_t kLogParam = 6;
constexpr uint32_t kStringMax = 300;
constexpr char kDescrKeyword[] = "DESCR:";

CfgError Store(uint16_t port, uint16_t paramId, const void* data, uint32_t length)
{
    return PortSetParam(port, paramId, data, &length);
}

}  // namespace

CfgError CliSetResParamU16(uint16_t port, uint16_t paramId, const char* text)
{
    uint16_t value = 0;
    if (!text || !ValParseU16(text, &value))
        return CFG_INVALID_VALUE;
    return Store(port, paramId, &value, sizeof value);
}

CfgError CliSetResParamString(uint16_t port, uint16_t paramId, const char* text, uint32_t maxLength)
{
    if (!text)
        return CFG_INVALID_VALUE;
    if (maxLength > kStringMax)
        maxLength = kStringMax;
    const size_t length = strnlen(text, maxLength + 1);
    if (length > maxLength)
        return CFG_INVALID_LENGTH;
    uint8_t field[kStringMax + 1] = {};
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, text, length);
    return Store(port, paramId, field, maxLength + 1);
}

CfgError CliSetResParamLog(uint16_t port, uint16_t, const char* text)
{
    uint8_t current = 0;
    uint32_t length = sizeof current;
    CfgError r = PortGetParam(port, kLogParam, &current, &length);
    if (r != CFG_SUCCESS)
        return r;
    uint8_t mask = 0;
    r = KwParseLogMask(current, text, &mask);
    if (r != CFG_SUCCESS)
        return r;
    return Store(port, kLogParam, &mask, sizeof mask);
}

CfgError CliSetResParamByteParser(uint16_t port, uint16_t paramId, const char* text, CliByteParser parser)
{
    if (!parser)
        return CFG_INVALID_POINTER;
    uint8_t value = 0;
    const int r = parser(text, &value);
    if (r != CFG_SUCCESS)
        return r;
    return Store(port, paramId, &value, sizeof value);
}

CfgError CCliSession::SetDescrParam(uint32_t type, uint32_t number, uint32_t* tokenIndex)
{
    if (!tokenIndex)
        return CFG_INVALID_POINTER;
    const char* token = Token(*tokenIndex);
    const size_t keyword = sizeof kDescrKeyword - 1;
    return SetResourceDescription(type, number, strnlen(token, keyword) == keyword ? token + keyword : "");
}
