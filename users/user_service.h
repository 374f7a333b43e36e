// User services used by the configuration store and the login.
#pragma once

#include <cstdint>

#include "common/crypto/password_digest.h"

// Configured maximum rows of the user table (4104) and the user preference
// table (4105); 0 when the table is absent.
uint32_t UserMaxRows();
uint32_t UserPrefMaxRows();
// Stamps the row of a user with the current time; nothing for an unknown id.
void UserTouchById(uint32_t userId);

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
// True when the text names a CP level other than NO (any case): USER, ADMIN
// or ADMINISTRATOR, SUPER or SUPERUSER; the level is stored then.
bool UserCpLevelParse(const char* text, uint8_t* level);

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

// Fills the record of the account named in it: 0 when the USER table holds
// that account (any case), in use, enabled, with a CP level other than NO and,
// unless it is "super", a password. 109 otherwise (also for an unknown name),
// 10 when the USER table is absent, 17 for a null record.
int UserFillLoginRecord(cUserLoginRecord* record, uint32_t* index);
// Whether a user of that name exists (case ignored); the row out may be null.
bool UserFindByName(const char* name, uint32_t* row);
// Adds a user, from the named template user when one is given: 19 when the
// table is full, 108 when the name exists.
int UserAdd(const char* name, const char* templateName);
// Deletes a user: 109 when absent; "admin", "guest" and "super" stay.
int UserDelete(const char* name);
// Makes the user preference rows follow the users.
void UserPrefSync();
// Corrections of the user rows after a load; 10 without the user table.
int UserFixRowsAfterLoad();
// Lets the user table choose the call preferences still unset after a load
// and saves the big tables at once when that changed the preferences; 10
// without the user table.
int UserFixCallPrefsAfterLoad();
// Clears the stored password of a user: 0 when the user exists, 109 for an
// unknown user, 10 without the table.
int UserClearPasswordByName(const char* name);
// Sets the enabled flag of a user to 1 or 0; 10 without the user table.
int UserEnableByName(const char* name);
int UserDisableByName(const char* name);
// Digits of a telephone number: at most 20 decimal digits, the last one may
// be '*'; an empty text is valid, a null one is not.
bool UserIsValidNumberDigits(const char* text);
// Copies the user name of a Users row into a buffer of 33 bytes: 0, 109 for
// a row that is not below the user count, 17 without a buffer.
int UserNameByIndex(uint32_t row, char* buffer);

// First row of the user table (4104).
uint32_t UserFirstRowIndex();
