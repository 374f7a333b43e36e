// Setters of the number and sub-address fields of a table row from their
// texts: input values take "*" and output values "#" for an empty value.
#include <cstring>

#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "cti/services/cti_service.h"

namespace {

constexpr uint32_t kMaxDigits = 20;
constexpr size_t kSubAddressMax = 20;

template <typename T>
CfgError StoreNumber(uint16_t table, uint32_t row, uint16_t param, const char* text, bool alt, char empty) {
    if (text == nullptr) return CFG_INVALID_VALUE;
    if (text[0] == '\0') return CFG_OUT_OF_RANGE;
    T number{};
    uint32_t digitPos = 0;
    const int r = alt ? number.ParseAlt(text, false, kMaxDigits, &digitPos)
                      : number.Parse(text, false, kMaxDigits, &digitPos);
    if (r != CFG_SUCCESS) return static_cast<CfgError>(r);
    if (number.digits[0] == empty && number.digits[1] == '\0') number.digits[0] = '\0';
    uint32_t length = sizeof number;
    return TabSetParam(table, row, param, &number, &length);
}

CfgError StoreSubAddress(uint16_t table, uint32_t row, uint16_t param, const char* text, char empty) {
    if (text == nullptr) return CFG_INVALID_VALUE;
    if (text[0] == '\0') return CFG_OUT_OF_RANGE;
    const size_t n = std::strlen(text);
    if (n > kSubAddressMax) return CFG_INVALID_LENGTH;
    char value[kSubAddressMax + 1] = {};
    if (!(n == 1 && text[0] == empty)) std::memcpy(value, text, n);
    uint32_t length = sizeof value;
    return TabSetParam(table, row, param, value, &length);
}

}  // namespace

CfgError TabSetInCallingNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return StoreNumber<cPartyNumberFull>(table, row, param, text, false, '*');
}

CfgError TabSetInCalledNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return StoreNumber<cPartyNumber>(table, row, param, text, false, '*');
}

CfgError TabSetOutCallingNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return StoreNumber<cPartyNumberFull>(table, row, param, text, false, '#');
}

CfgError TabSetOutCalledNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return StoreNumber<cPartyNumber>(table, row, param, text, true, '#');
}

CfgError TabSetInSubAddress(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return StoreSubAddress(table, row, param, text, '*');
}

CfgError TabSetOutSubAddress(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return StoreSubAddress(table, row, param, text, '#');
}
