// Value codecs of the IAX and SIP gateway blocks.
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "cti/services/disa_service.h"
#include "cti/services/gateway_blocks.h"
#include "users/user_service.h"

namespace {


// Each row pairs a key with two texts. The name functions print one of those texts through
// KwLongName or KwShortName. For key 3, the two texts give the methods in opposite orders.
constexpr cKeywordRow kIaxAuths[] = {
    {1, nullptr, "PLAIN", "PLAIN"}, {2, nullptr, "MD5", "MD5"}, {3, nullptr, "MD5,PLAIN", "PLAIN,MD5"}};
// Only keys 1 and 2 pass CtiIaxIsValidTransfer.
constexpr cKeywordRow kIaxTransfers[] = {{1, nullptr, "IAX", "IAX"}, {2, nullptr, "ZVK", "ZVK"}};
// Shared by the IAX and SIP CPO-STATE codecs. The codes 1, 2 and 4 match the OneOf lists that the
// blocks apply.
constexpr cCodeTableRow kCpoStates[] = {{1, nullptr, "ACCEPT"}, {2, nullptr, "RINGING"}, {4, nullptr, "ANSWER"}};
// Code 1 carries a second text besides its description; code 0 does not.
constexpr cCodeTableRow kSipTraces[] = {{0, nullptr, "SIP"}, {1, "ALL", "ALL (SIP+RTP)"}};
constexpr cKeywordRow kSipAuths[] = {
    {1, nullptr, "PLAIN", "PLAIN"}, {2, nullptr, "DIGEST", "DIGEST"}, {3, nullptr, "DIGEST,PLAIN", "PLAIN,DIGEST"}};
// Codes 0..2 match the Range(value, 0, 2) that the blocks apply to their CPO signalling
// parameters.
constexpr cCodeTableRow kCpoSignallings[] = {{0, nullptr, "NO"}, {1, nullptr, "TRANSFER"}, {2, nullptr, "ALWAYS"}};
// The printed name of a code is its first row; the rows after it are the
// other orders that parse to the same code.
constexpr cCodeTableRow kSipLogFilters[] = {
    {1, nullptr, "ERR"},          {2, nullptr, "REG"},          {3, nullptr, "ERR,REG"},
    {4, nullptr, "INFO"},         {5, nullptr, "DFT"},          {6, nullptr, "REG,INFO"},
    {7, nullptr, "FULL"},         {3, nullptr, "REG,ERR"},      {5, nullptr, "INFO,ERR"},
    {5, nullptr, "ERR,INFO"},     {6, nullptr, "INFO,REG"},     {7, nullptr, "ERR,REG,INFO"},
    {7, nullptr, "ERR,INFO,REG"}, {7, nullptr, "REG,ERR,INFO"}, {7, nullptr, "REG,INFO,ERR"},
    {7, nullptr, "INFO,ERR,REG"}, {7, nullptr, "INFO,REG,ERR"},
};

template <size_t N>
bool IsKey(uint32_t code, const cKeywordRow (&table)[N]) {
    // Codes above 0xFF are refused before the cast, because parsed keys are stored in a uint8_t.
    return code <= 0xFF && KwRowByKey(static_cast<int32_t>(code), table, N) != nullptr;
}
template <size_t N>
int ParseKey(const char* text, uint8_t* code, const cKeywordRow (&table)[N]) {
    int32_t key = 0;
    // A null text or code pointer, or a failed keyword parse, gives kBadValue, and *code is left
    // untouched.
    if (!text || !code || KwParse(text, &key, table, N) != 0) return kBadValue;
    *code = static_cast<uint8_t>(key);
    return 0;
}
template <size_t N>
bool IsCode(uint32_t code, const cCodeTableRow (&table)[N]) {
    // The same 0xFF bound as IsKey applies.
    return code <= 0xFF && TxtCodeRowByCode(static_cast<int32_t>(code), table, N) != nullptr;
}
template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    // TxtCodeFromName signals a match with 1, which maps to 0; anything else maps to kBadValue.
    // With the log-filter table, "REG,ERR" parses to 3.
    return text && code && TxtCodeFromName(text, code, table, N) == 1 ? 0 : kBadValue;
}
template <size_t N>
const char* CodeName(uint32_t code, const cCodeTableRow (&table)[N]) {
    // Codes above 0xFF give "UNKNOWN" without a lookup. For log filters, the description comes
    // from the table's first row for the code, so 7 prints as FULL.
    return code <= 0xFF ? TxtCodeDescription(static_cast<int32_t>(code), table, N) : "UNKNOWN";
}

int ParseNoYesUser(const char* text, uint8_t* code) {
    // An empty text is refused before any keyword comparison.
    if (!text || !code || !*text) return kBadValue;
    // USER is matched first, in any case, and gives 2; NO and YES are left to KwParseNoYes.
    if (TxtEqualNoCase(text, "USER")) {
        *code = 2;
        return 0;
    }
    return KwParseNoYes(text, code) == 0 ? 0 : kBadValue;
}
// Only 2 is named here; every other code goes to KwNoYesName.
const char* NoYesUserName(uint32_t code) { return code == 2 ? "USER" : KwNoYesName(static_cast<int32_t>(code)); }

}  // namespace

bool CtiIaxIsValidAuth(uint32_t code) { return IsKey(code, kIaxAuths); }
int CtiIaxParseAuth(const char* text, uint8_t* code) { return ParseKey(text, code, kIaxAuths); }
const char* CtiIaxAuthName(uint32_t code) {
    // The code is passed to KwLongName without the 0xFF check that IsKey applies.
    return KwLongName(static_cast<int32_t>(code), kIaxAuths, std::size(kIaxAuths));
}
// IAX and SIP routing both use the DISA routing codec, so their codes and texts are the same.
bool CtiIaxIsValidRouting(uint32_t code) { return DisaIsValidRouting(code); }
int CtiIaxParseRouting(const char* text, uint8_t* code) { return DisaParseRouting(text, code); }
const char* CtiIaxRoutingName(uint32_t code) { return DisaRoutingName(code); }
bool CtiIaxIsValidTransfer(uint32_t code) { return IsKey(code, kIaxTransfers); }
int CtiIaxParseTransfer(const char* text, uint8_t* code) { return ParseKey(text, code, kIaxTransfers); }
const char* CtiIaxTransferName(uint32_t code) {
    return KwLongName(static_cast<int32_t>(code), kIaxTransfers, std::size(kIaxTransfers));
}
bool CtiIaxIsValidCpoState(uint32_t code) { return IsCode(code, kCpoStates); }
int CtiIaxParseCpoState(const char* text, uint8_t* code) { return ParseCode(text, code, kCpoStates); }
const char* CtiIaxCpoStateName(uint32_t code) { return CodeName(code, kCpoStates); }
int CtiIaxParseNoYesUser(const char* text, uint8_t* code) { return ParseNoYesUser(text, code); }
const char* CtiIaxNoYesUserName(uint32_t code) { return NoYesUserName(code); }

bool CtiSipIsValidTrace(uint32_t code) { return IsCode(code, kSipTraces); }
int CtiSipParseTrace(const char* text, uint8_t* code) { return ParseCode(text, code, kSipTraces); }
const char* CtiSipTraceName(uint32_t code) { return CodeName(code, kSipTraces); }
bool CtiSipIsValidRouting(uint32_t code) { return DisaIsValidRouting(code); }
int CtiSipParseRouting(const char* text, uint8_t* code) { return DisaParseRouting(text, code); }
const char* CtiSipRoutingName(uint32_t code) { return DisaRoutingName(code); }
bool CtiSipIsValidAuth(uint32_t code) { return IsKey(code, kSipAuths); }
int CtiSipParseAuth(const char* text, uint8_t* code) { return ParseKey(text, code, kSipAuths); }
const char* CtiSipAuthName(uint32_t code) {
    // SIP auth prints through KwShortName, while IAX auth uses KwLongName.
    return KwShortName(static_cast<int32_t>(code), kSipAuths, std::size(kSipAuths));
}
bool CtiSipIsValidCpoSignalling(uint32_t code) { return IsCode(code, kCpoSignallings); }
int CtiSipParseCpoSignalling(const char* text, uint8_t* code) { return ParseCode(text, code, kCpoSignallings); }
const char* CtiSipCpoSignallingName(uint32_t code) { return CodeName(code, kCpoSignallings); }
bool CtiSipIsValidCpoState(uint32_t code) { return IsCode(code, kCpoStates); }
int CtiSipParseCpoState(const char* text, uint8_t* code) { return ParseCode(text, code, kCpoStates); }
const char* CtiSipCpoStateName(uint32_t code) { return CodeName(code, kCpoStates); }
// DTMF-MODE and T38-REDUND use the users' tables and add a 0xFF bound before narrowing to uint8_t.
bool CtiSipIsValidDtmfMode(uint32_t code) { return code <= 0xFF && UserSipDtmfModeIsValid(static_cast<uint8_t>(code)); }
int CtiSipParseDtmfMode(const char* text, uint8_t* code) {
    // Null pointers give kBadValue, and any nonzero result from the users' parser also maps to
    // kBadValue.
    return text && code && UserSipDtmfModeParse(text, code) == 0 ? 0 : kBadValue;
}
const char* CtiSipDtmfModeName(uint32_t code) { return UserSipDtmfModeName(static_cast<uint8_t>(code)); }
bool CtiSipIsValidT38Redund(uint32_t code) {
    return code <= 0xFF && UserSipT38RedundIsValid(static_cast<uint8_t>(code));
}
int CtiSipParseT38Redund(const char* text, uint8_t* code) {
    return text && code && UserSipT38RedundParse(text, code) == 0 ? 0 : kBadValue;
}
const char* CtiSipT38RedundName(uint32_t code) { return UserSipT38RedundName(static_cast<uint8_t>(code)); }
int CtiSipParseNoYesUser(const char* text, uint8_t* code) { return ParseNoYesUser(text, code); }
const char* CtiSipNoYesUserName(uint32_t code) { return NoYesUserName(code); }
// 1..7 are exactly the sums of ERR 1, REG 2 and INFO 4, the same range that SIP parameter 69
// accepts.
bool CtiSipIsValidLogFilter(uint32_t code) { return code >= 1 && code <= 7; }
// Every order of two or three filter names parses, because the table lists each permutation.
int CtiSipParseLogFilter(const char* text, uint8_t* code) { return ParseCode(text, code, kSipLogFilters); }
const char* CtiSipLogFilterName(uint32_t code) { return CodeName(code, kSipLogFilters); }
