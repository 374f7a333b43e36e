// User services used by the configuration store and the login.
#pragma once

#include <cstdint>

#include "common/crypto/password_digest.h"

// Configured maximum rows of the user table (4104) and the user preference
// table (4105); 0 when the table is absent.
uint32_t UserMaxRows();
uint32_t UserPrefMaxRows();
// Stamps the row of a user with the current time; nothing for an unknown id.
void UserStampById(uint32_t userId);
// Registers the class hooks of the user and user preference tables; called
// before any table is built.
void UserRegisterTableHooks();

// Group lists of the users (ten group ids per user). Removes a group id from
// the group list of every user; nothing for id 0. 0.
int UserDropGroupRef(uint16_t groupId);
// Ids of the used users whose group list holds the group, in row order, at
// most *count of them; *count becomes the number stored. Nothing done for
// id 0 or a missing pointer. 0.
int UserListGroupMembers(uint16_t groupId, uint16_t* userIds, uint32_t* count);
// Number of group-list entries of all used users that hold the group;
// nothing done for id 0 or a missing out. 0.
int UserCountGroupMembers(uint16_t groupId, uint32_t* count);

// CP levels of a user account: the login levels of the control port.
inline constexpr uint8_t kUserCpLevelNo = 0;
inline constexpr uint8_t kUserCpLevelUser = 1;
inline constexpr uint8_t kUserCpLevelAdmin = 2;
inline constexpr uint8_t kUserCpLevelSuper = 4;

// Long name of a CP level: "NO", "USER", "ADMINISTRATOR", "SUPERUSER";
// "UNKNOWN" for any other value.
const char* UserCpLevelName(uint8_t level);
// Short name: "NO", "USER", "ADMIN", "SUPER"; "NA" for any other value.
const char* UserCpLevelShortName(uint8_t level);
// True when the text names a CP level other than NO (any case): USER, ADMIN
// or ADMINISTRATOR, SUPER or SUPERUSER; the level is stored then.
bool UserCpLevelParseLogin(const char* text, uint8_t* level);
// Any CP level by either name: 0 and the level, 14 (output unchanged).
int UserCpLevelParse(const char* text, uint8_t* level);

#pragma pack(push, 1)
// A user account as a login checks it.
struct cUserLoginRecord {
    char userName[33];
    uint16_t userId;
    char realName[33];
    char password[33];
    uint8_t cpLevel;
    uint8_t pref1;
    uint8_t pref2;
    cPasswordDigest digest;
};
#pragma pack(pop)
static_assert(sizeof(cUserLoginRecord) == 138);

// Fills the record of the account named in it for a control-port login: 0
// when the USER table holds that account (any case), enabled, with a CP level
// other than NO and, unless it is "super", a password; the password digest
// and pref1/pref2 (SSH-/TELNET-IP-PERMIT) are filled then. 109 otherwise
// (also for an unknown name), 10 when the USER table is absent, 17 for a null
// record. The row index goes to index when given.
int UserLookupCp(cUserLoginRecord* record, uint32_t* index);

#pragma pack(push, 1)
// A user account as the PPP service checks it; the caller fills the name,
// the port index (pppRes) and the protocols asked for (pppAuth, 0 any).
struct cUserPppRecord {
    char userName[33];
    uint16_t userId;
    char realName[33];
    char password[33];
    uint8_t ppp;
    uint16_t pppRes;
    uint8_t pppResList;
    uint8_t pppAuth;
    uint32_t pppNeigh;
    uint32_t pppMask;
    uint32_t pppRoute[2];
};
#pragma pack(pop)
static_assert(sizeof(cUserPppRecord) == 122);

// Fills the record of an enabled PPP user whose PPP-AUTH holds every
// protocol asked for and whose PPP-RES matches the port: 0; 109 otherwise,
// 17 without a record, 10 without the table.
int UserLookupPpp(cUserPppRecord* record, uint32_t* index);
// SIP-REM-PASS of up to 64 characters, kept complemented as 32 in the field
// and the rest in its companion: 0; 12, 14, 16.
int UserSetSipRemPass(uint32_t row, const char* text);
// The SIP-REM-PASS as text into a buffer of at least 65 bytes: 0; 12, 17.
int UserGetSipRemPass(uint32_t row, char* buffer, uint32_t length);

// Lookups by name (any case), real name and user id: 0 and the row index
// (optional), 109 when absent, 10 without the table.
int UserFindRowByName(const char* name, uint32_t* row);
bool UserFindByName(const char* name, uint32_t* row);
int UserFindByRealName(const char* text, uint32_t* row);
int UserRowOfUserId(uint16_t userId, uint32_t* row);
// 0 when the text may name a user; 14, 104, 105, 16 or 15 otherwise.
int UserCheckName(const char* text);
// Adds a user (a built-in name gets its template): 0 and the new row index;
// 19 full, 108 the name exists, 199 it is another user's real name (that
// row index stored), the name check's codes, 10.
int UserAdd(const char* name, uint32_t* row);
// Adds a user with the settings of another: 0 or 406 (VO switched off at the
// VO user limit); 14 equal names, 19, 109, 411 "super", and UserAdd's codes.
int UserClone(const char* source, const char* name, uint32_t* row);
// Deletes a user and what refers to it: 109 when absent; "admin", "guest"
// and "super" stay (110, 112, 114).
int UserDelete(const char* name);
// Sets ACT through the table's checks: the find's error, 0, or the set's.
int UserEnableByName(const char* name);
int UserDisableByName(const char* name);
bool UserIsEnabledByName(const char* name, uint16_t* userId);
// Group lists by user id: 0; 193 listed, 41 full, 194 not listed, 109.
int UserAddGroup(uint16_t userId, uint16_t groupId);
int UserRemoveGroup(uint16_t userId, uint16_t groupId);
int UserAddGroupToAll(uint16_t groupId);
// The name of the enabled user holding a CTI port 1..600 or cluster
// 1..1000 (buffer of 33 bytes): 0, 109.
int UserNameByCtiPort(uint32_t port, char* buffer, uint32_t length);
int UserNameByCluster(uint32_t cluster, char* buffer, uint32_t length);
// Row index of the user holding a CTI port or cluster, from the maps.
bool UserPortMapFind(uint32_t port, uint32_t* row);
bool UserClusMapFind(uint32_t cluster, uint32_t* row);
// Used rows that count against the VO user limit.
uint32_t UserVoUserCount();
// REAL-NAME of the user at a position of the REAL-NAME order (33 bytes).
bool UserRealNameAt(uint32_t position, char* buffer);
// Row stamps, seconds since 1980.
void UserStampRow(uint32_t row);
int UserGetRowStamp(uint32_t row, uint32_t* stamp);

// Corrections of the user rows after a load (SIP fields); 10 without the
// user table.
int UserFixRowsAfterLoad();
int UserSipAfterLoad();
// Chooses the OPC main interfaces still unset after a load and saves the
// big tables at once when that changed the preferences; 10 without the
// user table.
int UserFixCallPrefsAfterLoad();
int UserOpcAfterLoad();
// Moves the user's OPC main interface away from one being given up (1..5)
// or from none (255): 0, 17 no row, or the preference read/write error.
int UserChooseOpcInterface(uint32_t row, uint8_t interface);

// Registration of the IAX and SIP numbers of a user row.
int UserIaxNumberAdd(uint32_t row);
int UserIaxNumberRemove(uint32_t row);
int UserSipNumberAdd(uint32_t row);
int UserSipNumberRemove(uint32_t row);

// Preferences rows by user id.
int UserPrefFindRow(uint16_t userId, uint32_t* row);
// Makes the preference rows follow the users: 0, 10 without the table.
int UserPrefSync();
// 0 for "#" or 1..20 decimal digits, else 14.
int UserPrefCheckDigitsText(const char* text);
// Stored passwords: "super" holds a digest, the others the complemented
// text; "guest" has none (116). Clearing admin's password disables admin.
int UserPrefSetPassword(uint16_t userId, const char* text);
bool UserPrefCheckPassword(uint16_t userId, const char* text);
bool UserPrefPasswordIsEmpty(uint16_t userId);
int UserPrefClearPassword(uint16_t userId);
int UserPrefClearPasswordByName(const char* name);
int UserPrefGetStamp(uint16_t userId, uint32_t* stamp);
int UserPrefGetField(uint16_t userId, uint16_t paramId, void* buffer, uint32_t* length);
int UserPrefSetField(uint16_t userId, uint16_t paramId, void* data, uint32_t* length);

// Digits of a telephone number: at most 20 decimal digits, the last one may
// be '*'; an empty text is valid, a null one is not.
bool UserIsValidNumberDigits(const char* text);
// Copies the user name of a Users row into a buffer of 33 bytes: 0, 109 for
// a row that is not below the user count, 17 without a buffer.
int UserNameByIndex(uint32_t row, char* buffer);

// First row of the user table (4104).
uint32_t UserFirstRowIndex();

// Condition masks: 1 ALWAYS, else a sum of BUSY 2, NOANS 4, OTHERS 8 and
// FORK 16 (not a voice-mail condition).
bool UserPrefIsValidCfMask(uint8_t mask);
bool UserPrefIsValidVmMask(uint8_t mask);
// "ALWAYS", or condition words joined by ","; 0 or 14.
int UserCfCondParse(const char* text, uint8_t* mask);
// "ALWAYS" or the words of the set bits joined by ","; at least 23 bytes.
char* UserCfCondFormat(uint8_t mask, char* buffer, uint32_t size);
// CLIP: 0 RESTRICTED, 1 ALLOWED, 255 TRANSP (TRANSPARENT).
bool UserClipIsValid(uint8_t code);
int UserClipParse(const char* text, uint8_t* code);
const char* UserClipName(uint8_t code);
// User actions: 0 ADVANCED, 1 CF, 2 DND, 3 CF-ALWAYS, 4 CF-FORK.
bool UserActionIsValid(uint8_t code);
int UserActionParse(const char* text, uint8_t* code);
const char* UserActionName(uint8_t code);
