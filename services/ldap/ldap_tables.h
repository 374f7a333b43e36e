// The LDAP server's checks, address-book rights, accounts and referrals,
// shared by the LDAP block, tables and commands.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct CliParamDesc;

struct CPortRecordLDAP;
struct cHostOrAddr;

inline constexpr char kLdapDefaultBaseDn[] = "dc=example,dc=com";
inline constexpr uint16_t kLdapBlockCode = 217;
inline constexpr uint32_t kLdapBookTable = 4172;
inline constexpr uint32_t kLdapGrantTable = 4174;
inline constexpr uint32_t kLdapAccountTable = 4175;
inline constexpr uint32_t kLdapReferralTable = 4176;
inline constexpr uint32_t kLdapBookRows = 128;
inline constexpr uint32_t kLdapGrantRows = 300;
inline constexpr uint32_t kLdapAccountRows = 8;
inline constexpr uint32_t kLdapReferralRows = 16;
// The row of a grants lookup that no rights row decided.
inline constexpr uint32_t kLdapNoGrantRow = 300;

// Store codes of the LDAP tables.
inline constexpr int kLdapBookExists = 328;
inline constexpr int kLdapBookMissing = 329;
inline constexpr int kLdapBookProtected = 330;
inline constexpr int kLdapGrantExists = 331;
inline constexpr int kLdapGrantMissing = 332;
inline constexpr int kLdapGrantProtected = 333;
inline constexpr int kLdapReferralMissing = 334;
inline constexpr int kLdapAccountMissing = 335;

// ---- the Ldap block ----

// Every parameter but the port index set to its default.
void LdapInitRecord(CPortRecordLDAP* record);
// The root DN: 16 empty or longer than 128; 15 a character outside 32..126
// or one of " # + ; < > \; 14 unless a DN of exactly two components.
int LdapCheckRootDn(const char* text);
// DN-FIRST-ATTR: "cn" 0, "uid" 1 (any case), else 14; the name "NA" for
// another code.
int LdapParseDnFirstAttr(const char* text, uint8_t* value);
const char* LdapDnFirstAttrName(uint32_t code);

// ---- grants, names and DNs ----

// 0 and 2..30.
bool LdapIsValidGrants(uint32_t value);
// "----" .. "rwcd"; "NA" for an odd value.
const char* LdapGrantsText(uint32_t value);
// Letters r w c d, each after an optional '+' or '-', applied to the start
// value; 14 for a missing or empty text, two signs in a row or another
// character; a trailing sign is ignored.
int LdapParseGrants(const char* text, uint8_t* value, uint8_t start);
// A book name: 14 none, 15 empty, 16 above 32 characters, 15 a character
// outside 32..126.
int LdapCheckBookName(const char* name);
// A user name: 14 none, 16 empty or above 32, 14 a character outside
// 33..126, 104 "#", "A" or "ALL".
int LdapCheckUserName(const char* name);
// A book DN: 14 none, 15 empty, 16 above 128, 14 not a DN.
int LdapCheckBookDnText(const char* dn);
// "system", "contacts" and "published", without regard to case.
bool LdapIsProtectedBook(const char* name);
// The DN of a shared or personal address book; 13 when it does not fit.
int LdapBuildBookDn(const char* name, bool personal, char* buffer, uint32_t size);
// True for the DN of a personal address book, its owner copied when it fits.
bool LdapPersonalBookName(const char* dn, char* buffer, uint32_t size);
// The canonical form of a DN (blanks around names and '=' dropped, ';' as
// ',', needless escapes dropped, trailing blanks and separators cut).
void LdapNormalizeDn(char* output, uint32_t size, const char* dn);
// The end of the first component: its first unescaped ',' or ';', or the
// end of the text; none for an invalid component.
const char* LdapFindRdnEnd(const char* dn);
bool LdapFirstRdn(char* buffer, uint32_t size, const char* dn);
bool LdapEscapeDnValue(char* output, uint32_t size, const char* value);
bool LdapUnescapeDnValue(char* output, uint32_t size, const char* value);
// The attribute (33 bytes) and the unescaped value (65 bytes) of the first
// component.
bool LdapParseFirstRdn(char* attribute, char* value, const char* dn);
// Texts of the results of the address-book service.
const char* LdapBookResultText(uint32_t code);

// ---- address books (4172) and rights (4174) ----

int LdapBookFind(const char* name, uint32_t* position);
bool LdapBookExists(const char* name);
int LdapBookFindById(uint16_t id, uint32_t* position);
int LdapBookFindByDn(const char* dn, uint32_t* position);
int LdapBookIdAt(uint32_t position, uint16_t* id);
bool LdapBookIdExists(uint16_t id);
int LdapBookAdd(const char* name, uint32_t* position);
int LdapBookDeleteAt(uint32_t position);
int LdapBookDelete(const char* name);
int LdapBookDeleteById(uint16_t id);
int LdapBookRename(uint32_t position, const char* name, uint32_t* newPosition);
// The name of the book with that id; none when absent.
const char* LdapBookNameById(uint16_t id);
bool LdapBookIsSystem(uint16_t id);
bool LdapBookIdIsProtected(uint16_t id);
bool LdapBookNameIsProtected(const char* name);

int LdapGrantFind(uint16_t bookId, const char* user, uint32_t* position);
int LdapGrantFindFirstOfBook(uint16_t bookId, uint32_t* position);
int LdapGrantAdd(uint16_t bookId, const char* user, uint32_t* position);
int LdapGrantAddToBook(const char* book, const char* user, uint32_t* position);
int LdapGrantDeleteAt(uint32_t position);
int LdapGrantDelete(uint16_t bookId, const char* user);
int LdapGrantDeleteFromBook(const char* book, const char* user);
int LdapGrantDeleteBook(uint16_t bookId);
bool LdapGrantExists(const char* book, const char* user, uint32_t* position);
// A field of the rights row (book name, user) through the table's get and
// set; 10 for every failure.
int LdapGrantGetParam(const char* book, const char* user, uint16_t field, void* data, uint32_t* length);
int LdapGrantSetParam(const char* book, const char* user, uint16_t field, void* data, uint32_t* length);

// Effective rights of a user: 0 with the grants and the deciding rights
// row (kLdapNoGrantRow when none); for a DN 2 bad DN, 3 refused, 4 bad
// user, 5 not enabled or no row, 6 no output; for a book 7 bad name, 8
// refused or not found. Anonymous never takes the grants of
// any-authenticated.
int LdapGrantsForDn(const char* dn, const char* user, uint8_t* grants, uint32_t* row);
int LdapGrantsForBook(const char* name, bool personal, const char* user, uint8_t* grants, uint32_t* row);

// ---- accounts (4175) and referrals (4176) ----

int LdapAccountFind(const char* name, uint32_t* row);
int LdapAccountAdd(const char* name, uint32_t* row);
int LdapAccountDelete(const char* name);
// The connection data of an enabled account for the LDAP client (335 when
// there is none); the password in clear, never for a display.
int LdapAccountGetByName(const char* name, cHostOrAddr* host, uint16_t* port, char* user, char* password,
                         uint32_t passwordSize);
int LdapReferralFindByDn(const char* dn, uint32_t* row);
bool LdapReferralExists(const char* dn, uint32_t* row);
int LdapReferralCountForDn(const char* dn, char* account, uint8_t* chain, uint32_t* count);
int LdapReferralNthForDn(const char* dn, uint32_t n, char* account, uint8_t* chain);

void LdapRegisterBookHooks();
void LdapRegisterAccountHooks();

// The parameter rows of A and S LDAP ACCOUNT.
extern const CliParamDesc CliLdapAccountParamTable[];

// The parameter rows of A and S LDAP REFERRAL.
extern const CliParamDesc CliLdapReferralParamTable[];

// The parameter rows of the LDAP RIGHTS commands.
extern const CliParamDesc CliLdapRightsParamTable[];
