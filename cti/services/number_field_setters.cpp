// Setters of the number and sub-address fields of a table row from their
// texts: input values take "*" and output values "#" for an empty value.
#include "common/values/field_codecs.h"
#include "cti/services/cti_service.h"

CfgError TabSetInCallingNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return static_cast<CfgError>(TabSetNumberFullStar(text, table, row, param));
}

CfgError TabSetInCalledNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return static_cast<CfgError>(TabSetNumberStar(text, table, row, param));
}

CfgError TabSetOutCallingNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return static_cast<CfgError>(TabSetNumberFullHash(text, table, row, param));
}

CfgError TabSetOutCalledNumber(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return static_cast<CfgError>(TabSetNumberHash(text, table, row, param));
}

CfgError TabSetInSubAddress(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return static_cast<CfgError>(TabSetDigitsStar(text, table, row, param));
}

CfgError TabSetOutSubAddress(uint16_t table, uint32_t row, uint16_t param, const char* text) {
    return static_cast<CfgError>(TabSetDigitsHash(text, table, row, param));
}
