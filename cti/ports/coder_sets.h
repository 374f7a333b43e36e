// Audio coders and coder sets, and the codecs of the small coded values of
// the routing rules. Parsers compare keywords without regard to case and
// answer 0 or a store code (14 when nothing matches).
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

#pragma pack(push, 1)

// The 12-byte coder set of CODERS and CODERSOUT: a kind and an 11-entry
// coder list in order of preference, ended by the first 0.
struct cCtiCoderSet {
    static constexpr uint8_t kSys = 0;
    static constexpr uint8_t kList = 1;
    static constexpr uint8_t kAny = 2;
    static constexpr uint8_t kAnySys = 3;
    static constexpr uint8_t kAnyList = 4;
    static constexpr uint8_t kUnset = 253;
    static constexpr uint32_t kListSize = 11;

    uint8_t kind;
    uint8_t coders[kListSize];

    // "*", "SYS", "*,Sys" or "Sys,*", else a coder list.
    int Parse(const char* text);
    // An empty text unsets, else Parse.
    int ParseOrUnset(const char* text);
    // The text of the set; a kind without text leaves the buffer alone.
    char* ToText(char* buffer, uint32_t size) const;
    void SetAny();
    void SetSys();
    void SetAnySys();
    void SetUnset();
    // Ids before the first 0 for the kinds with a list; 0 otherwise.
    uint32_t Count() const;
};
static_assert(sizeof(cCtiCoderSet) == 12);

#pragma pack(pop)

// Coders: 0 none, 1..8 and 11..16 (CtiIsValidCoder, cti/services/cti_service.h;
// CtiCoderName, cti/ports/cti_port_service.h).
int CtiParseCoder(const char* text, uint8_t* coderId);
// Up to n coder names joined by ','; "*" makes the set's kind 4; "NONE"
// is the empty list. 254 for more than n names.
int CtiParseCoderList(const char* text, cCtiCoderSet* set, uint8_t* list, uint32_t n);
// "NONE" when the first id is 0, else the names joined by ','. 14 for a
// null list or n 0.
int CtiFormatCoderList(const uint8_t* list, uint32_t n, char* out, uint32_t size);
// CODERS (kinds 0, 1, 2) and CODERSOUT (kinds 0..4): 14 for another kind or
// an invalid coder, 83 for a coder listed twice; the list of a kind without
// list is cleared.
int CtiCheckCoders(cCtiCoderSet* set);
int CtiCheckCodersOut(cCtiCoderSet* set);

// Bearer capability.
int CtiParseBearer(const char* text, uint8_t* code);
const char* CtiBearerName(uint32_t code);  // "NA" when absent
bool CtiIsValidBci(uint32_t code);
bool CtiIsValidBco(uint32_t code);
// NEXT and LAST codes; a list reference is shown by its quoted name.
int CtiParseNext(const char* text, uint8_t* code);
int CtiParseLast(const char* text, uint8_t* code);
char* CtiFormatNext(uint8_t code, uint8_t listId, char* buffer, uint32_t size);
char* CtiFormatLast(uint8_t code, uint8_t listId, char* buffer, uint32_t size);
// NO, YES, Sys and NO, YES, *, Sys.
int CtiParseNoYesSys(const char* text, uint8_t* code);
const char* CtiNoYesSysName(uint32_t code);
int CtiParseNoYesAnySys(const char* text, uint8_t* code);
const char* CtiNoYesAnySysName(uint32_t code);
// Fax and modem speed.
int CtiParseModemSpeed(const char* text, uint8_t* code);
const char* CtiModemSpeedName(uint32_t code);
// Echo canceller: shown by its description.
int CtiParseEec(const char* text, uint8_t* code);
const char* CtiEecName(uint32_t code);
// Jitter buffers: "Sys" 0xFFFE, "*" or "ANY" 0xFFFF, else a 16-bit number;
// 0xFFFF is shown "*" with the star flag and "ALL" without.
int CtiParseJitter(const char* text, uint16_t* value);
char* CtiFormatJitter(uint16_t value, char* buffer, uint32_t size, bool star);
// Gains: "MUTE" -32, "Sys" -128, else a signed 8-bit number (15 for -32 and
// -128 typed as numbers), stored in a routing rule field.
int CtiParseGain(const char* text, int8_t* value);
CfgError CtiSetGain(uint32_t row, uint16_t paramId, const char* text);
char* CtiFormatGain(int8_t value, char* buffer, uint32_t size);
// Bit rate: "*" 0xFFFF, else a number (15 for 65535 typed).
int CtiParseBitRate(const char* text, uint16_t* value);
char* CtiFormatBitRate(uint16_t value, char* buffer, uint32_t size);
// T301: "DFT" 0, else 1..255 (15 for 0).
int CtiParseT301(const char* text, uint8_t* value);
char* CtiFormatT301(uint8_t value, char* buffer, uint32_t size);
// UDT: "NO" 0, else 1..65535 (15 for 0).
int CtiParseUdt(const char* text, uint16_t* value);
char* CtiFormatUdt(uint16_t value, char* buffer, uint32_t size);
// LCST: "Sys" 0, "CB" 0xFFFE, "NONE" 0xFFFF, else 1..999 (15 outside).
int CtiParseLcst(const char* text, uint16_t* value);
char* CtiFormatLcst(uint16_t value, char* buffer, uint32_t size);
