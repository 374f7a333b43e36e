// The virtual office numbers as the rest of the program uses them: adding
// and removing numbers, the marks, lookups by user and by number, the
// per-user summary and the kind keywords. Results are store codes; without
// table 4181 each function answers as its comment says and does nothing.
#pragma once

#include <cstdint>

#include "common/values/party_number.h"
#include "confdb/cfg_error.h"

struct cVoNumberRow;

#pragma pack(push, 1)
struct cVoContactEntry {
    cPartyNumber number;
    uint32_t qp;
};
// One user's numbers in a requested number form and four of its VO
// preference fields; a field without number stays zero.
struct cVoUserSummary {
    cPartyNumberFull currentNet;
    cPartyNumber currentUser;
    uint32_t currentUserQp;
    uint32_t contactCount;
    cVoContactEntry contact[3];
    uint32_t contactRule;
    uint32_t qpVoipContact;
    uint32_t qpVoip;
    uint32_t qpCell;

    void Clear();
};
#pragma pack(pop)
static_assert(sizeof(cVoContactEntry) == 27);
static_assert(sizeof(cVoUserSummary) == 153);

// Number forms of the summary: dial form, converted with the prefixes, stored.
inline constexpr uint32_t kVoFormDial = 0;
inline constexpr uint32_t kVoFormPrefixes = 1;
inline constexpr uint32_t kVoFormStored = 2;

// 10 without the table; a user name unknown: its code.
int CtiVoAddNumber(const char* userName, const cPartyNumber* number, uint8_t kind, uint32_t* position,
                   cPartyNumber* excess);
int CtiVoDeleteUserNumber(const char* userName, uint8_t kind, const cPartyNumber* number);
int CtiVoDeleteUserIdNumber(uint16_t userId, const cPartyNumber* number);
int CtiVoDeleteNumber(const cPartyNumber* number);
// False without the table.
bool CtiVoUserHasNumber(uint16_t userId, const cPartyNumber* number, uint8_t kind, uint32_t* position);
bool CtiVoNumberHasKind(const cPartyNumber* number, uint8_t kind, uint32_t* position);
// User 0: the number normalised, else prepared for the user; 10, 20, 59.
int CtiVoGetNumberParam(uint16_t userId, const cPartyNumber* number, uint16_t paramId, void* buffer,
                        uint32_t* length);
int CtiVoSetNumberParam(uint16_t userId, const cPartyNumber* number, uint16_t paramId, void* value,
                        uint32_t* length);
int CtiVoToDialForm(const cPartyNumber* number, cPartyNumber* out, bool* truncated);
int CtiVoGetTextSortedRow(uint32_t position, void* row);
// 352 no match, 353 partial, 354 full; prefix mode 0 an exact find. The
// owner's name (33 bytes), the kind and the row copied on a match.
int CtiVoFindUserByNumber(uint32_t prefixMode, const cPartyNumber* number, char* userName, uint8_t* kind,
                          cVoNumberRow* row);
// 59 without the table or for user 0 (summary untouched); else 0. With
// noPhoneClientText the phone-client entry stays empty.
int CtiVoGetUserSummary(uint16_t userId, uint32_t form, cVoUserSummary* summary, bool noPhoneClientText);
int CtiVoGetUserSummaryByName(const char* userName, uint32_t form, cVoUserSummary* summary,
                              bool noPhoneClientText);
// 10 without the table; 13 without out.
int CtiVoGetTableUuid(uint8_t* out);
bool CtiVoIsValidKind(uint8_t kind);
bool CtiVoIsValidCtipType(uint8_t code);
// "NONE", "NET", "USER"; "UNKNOWN" for other codes. Parse: short or long
// name without regard to case, 14 otherwise.
const char* CtiVoKindName(uint8_t kind);
int CtiVoParseKind(const char* text, uint8_t* kind);
