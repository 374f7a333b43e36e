// Stand-in of the user services: the answers of a store without user tables.
// The users subsystem replaces it.
#include "users/user_service.h"

namespace {

constexpr int kTableNotPresent = 10;

}  // namespace

uint32_t UserMaxRows() { return 0; }
uint32_t UserPrefMaxRows() { return 0; }
void UserTouchById(uint32_t) {}

bool UserFindByName(const char*, uint32_t*) { return false; }
int UserAdd(const char*, const char*) { return kTableNotPresent; }
int UserDelete(const char*) { return kTableNotPresent; }
void UserPrefSync() {}
int UserFixRowsAfterLoad() { return kTableNotPresent; }
int UserFixCallPrefsAfterLoad() { return kTableNotPresent; }
int UserClearPasswordByName(const char*) { return kTableNotPresent; }
int UserEnableByName(const char*) { return kTableNotPresent; }
int UserDisableByName(const char*) { return kTableNotPresent; }

// Weak: the test doubles of the field values define their own.
[[gnu::weak]] bool UserIsValidNumberDigits(const char* text) {
    if (!text) return false;
    uint32_t n = 0;
    for (; text[n] != '\0'; ++n) {
        if (n >= 20) return false;
        const bool lastStar = text[n] == '*' && text[n + 1] == '\0';
        if (!lastStar && (text[n] < '0' || text[n] > '9')) return false;
    }
    return true;
}
