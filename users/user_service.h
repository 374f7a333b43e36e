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

// First row of the user table (4104).
uint32_t UserFirstRowIndex();
