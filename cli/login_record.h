// Who is logged in to the session, and at which level.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct cLoginRecord {
    uint8_t valid;
    uint8_t mode;
    uint8_t level;
    char userName[33];
    uint8_t accountFlag;
    uint32_t valueA;
    uint32_t valueB;

    void Clear();
    void SetLevelLogin(uint8_t loginMode, uint8_t loginLevel, uint32_t a, uint32_t b);
    void SetLogin(uint8_t loginMode, uint8_t loginLevel, const char* name, uint8_t flag, uint32_t a,
                  uint32_t b);

    uint8_t GetLevel() const { return level; }
    const char* GetUserName() const { return userName; }
    bool HasUserName() const { return userName[0] != '\0'; }
    bool IsNotSuper() const { return (level & 0x04) == 0; }
    bool IsNotAdmin() const { return (level & 0x02) == 0; }
    bool IsSuperLevel() const { return (level & 0x04) != 0; }
    bool IsAdminLevel() const { return (level & 0x02) != 0; }
    bool IsUserLevel() const { return (level & 0x01) != 0; }
    bool IsSuperUser() const;
    // True when the login was made with this user account (any case).
    bool IsUser(const char* name) const;
};
#pragma pack(pop)
static_assert(sizeof(cLoginRecord) == 45);
