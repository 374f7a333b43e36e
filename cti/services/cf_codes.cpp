// Keywords of the call-forward codes.
#include "cti/services/cf_codes.h"

#include "cti/services/cf_service.h"

namespace {

// Codes of 256 and above return null without searching; smaller codes are looked up among the N
// rows.
template <size_t N>
const cCodeTableRow* RowOf(uint32_t code, const cCodeTableRow (&rows)[N]) {
    return code < 256 ? TxtCodeRowByCode(static_cast<int32_t>(code), rows, N) : nullptr;
}

template <size_t N>
const char* ShortOf(uint32_t code, const cCodeTableRow (&rows)[N]) {
    const cCodeTableRow* row = RowOf(code, rows);
    // Falls back to "NA" when the code has no row or the row has no keyword. For example, no row
    // of kCtiCfOwnerKindRows has a short name.
    return row && row->shortName ? row->shortName : "NA";
}

template <size_t N>
const char* LongOf(uint32_t code, const cCodeTableRow (&rows)[N]) {
    const cCodeTableRow* row = RowOf(code, rows);
    // Falls back to "UNKNOWN" when the code has no row or the row has no long name.
    return row && row->description ? row->description : "UNKNOWN";
}

// A name must both resolve through the table and pass the range check. For example, the blank
// action rows give codes 3 and 5, which CtiCfIsValidAction rejects. *code is written only on
// success, so on failure it keeps its previous value.
template <size_t N>
int ParseOf(const char* text, uint8_t* code, const cCodeTableRow (&rows)[N], bool (*valid)(uint32_t)) {
    uint8_t value = 0;
    if (!text || !code || !TxtCodeFromName(text, &value, rows, N) || !valid(value)) return CFG_INVALID_VALUE;
    *code = value;
    return CFG_SUCCESS;
}

}  // namespace

// The table also has row 0 "NONE", but only 1 (USER) and 2 (GROUP) are accepted.
bool CtiCfIsValidOwnerKind(uint32_t code) { return code >= 1 && code <= 2; }
int CtiCfParseOwnerKind(const char* text, uint8_t* code) {
    return ParseOf(text, code, kCtiCfOwnerKindRows, CtiCfIsValidOwnerKind);
}
const char* CtiCfOwnerKindName(uint32_t code) { return LongOf(code, kCtiCfOwnerKindRows); }

// This accepts 0 (ANY); the find command rejects 0 separately.
bool CtiIsValidInterfaceType(uint32_t code) { return code <= 5; }
int CtiParseInterfaceType(const char* text, uint8_t* code) {
    return ParseOf(text, code, kCtiInterfaceTypeRows, CtiIsValidInterfaceType);
}
const char* CtiInterfaceTypeName(uint32_t code) { return LongOf(code, kCtiInterfaceTypeRows); }

// Codes 3 and 5 are left out because their rows are blank placeholders.
bool CtiCfIsValidAction(uint32_t code) { return code == 0 || code == 1 || code == 2 || code == 4; }
int CtiCfParseAction(const char* text, uint8_t* code) {
    return ParseOf(text, code, kCtiCfActionRows, CtiCfIsValidAction);
}
const char* CtiCfActionKeyword(uint32_t code) { return ShortOf(code, kCtiCfActionRows); }
const char* CtiCfActionName(uint32_t code) { return LongOf(code, kCtiCfActionRows); }

// The range 0..8 matches the nine reason rows.
bool CtiCfIsValidReason(uint32_t code) { return code <= 8; }
int CtiParseCfReason(const char* text, uint8_t* code) {
    return ParseOf(text, code, kCtiCfReasonRows, CtiCfIsValidReason);
}
const char* CtiCfReasonKeyword(uint32_t code) { return ShortOf(code, kCtiCfReasonRows); }
const char* CtiCfReasonName(uint32_t code) { return LongOf(code, kCtiCfReasonRows); }

bool CtiIsValidForkType(uint32_t code) { return code <= 1; }
int CtiParseForkType(const char* text, uint8_t* code) {
    return ParseOf(text, code, kCtiForkTypeRows, CtiIsValidForkType);
}
const char* CtiForkTypeKeyword(uint32_t code) { return ShortOf(code, kCtiForkTypeRows); }
