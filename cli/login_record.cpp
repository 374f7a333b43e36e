/*
 * Fills and queries the packed login record. Clear empties it, SetLevelLogin records a login by
 * level alone with an empty name, and SetLogin records a named login, passing a null or empty name
 * on to SetLevelLogin. The name checks ignore case and are false whenever no name is stored.
 */
#include "cli/login_record.h"

#include <cstring>

#include "common/text/text_utils.h"

void cLoginRecord::Clear()
{
    valid = 0;
    mode = 0;
    level = 0;
    std::memset(userName, 0, sizeof(userName));
    accountFlag = 0;
    valueA = 240;
    valueB = 0;
}

void cLoginRecord::SetLevelLogin(uint8_t loginMode, uint8_t loginLevel, uint32_t a, uint32_t b)
{
    valid = 1;
    mode = loginMode;
    level = loginLevel;
    std::memset(userName, 0, sizeof(userName));
    accountFlag = 0;
    valueA = a;
    valueB = b;
}

void cLoginRecord::SetLogin(uint8_t loginMode, uint8_t loginLevel, const char* name, uint8_t flag,
                            uint32_t a, uint32_t b)
{
    if (!name || !*name) {
        SetLevelLogin(loginMode, loginLevel, a, b);
        return;
    }
    valid = 1;
    mode = loginMode;
    level = loginLevel;
    std::memset(userName, 0, sizeof(userName));
    // The copy stops at 32 characters, so the field's last byte keeps the terminator that the
    // memset left.
    std::strncpy(userName, name, sizeof(userName) - 1);
    accountFlag = flag;
    valueA = a;
    valueB = b;
}

bool cLoginRecord::IsSuperUser() const
{
    return HasUserName() && TxtEqualNoCase(userName, "super");
}

bool cLoginRecord::IsUser(const char* name) const
{
    return HasUserName() && name && TxtEqualNoCase(userName, name);
}
