// Stand-in of the user services: the CP level names, and the answers of a
// store without user accounts. The users subsystem replaces it.
#include "users/user_service.h"

#include "common/text/keyword_table.h"
#include "confdb/tab_manager.h"

namespace {

constexpr uint32_t kUserTableId = 4104;

// CP levels: short and long keyword.
constexpr cKeywordRow kCpLevels[] = {
    {kUserCpLevelNo, nullptr, "NO", "NO"},
    {kUserCpLevelUser, nullptr, "USER", "USER"},
    {kUserCpLevelAdmin, nullptr, "ADMIN", "ADMINISTRATOR"},
    {kUserCpLevelSuper, nullptr, "SUPER", "SUPERUSER"},
};
constexpr uint32_t kCpLevelCount = sizeof(kCpLevels) / sizeof(kCpLevels[0]);

constexpr int kTableNotPresent = 10;

}  // namespace

uint32_t UserMaxRows() { return 0; }
uint32_t UserPrefMaxRows() { return 0; }
void UserTouchById(uint32_t) {}

const char* UserCpLevelName(uint8_t level)
{
    const cKeywordRow* row = KwRowByKey(level, kCpLevels, kCpLevelCount);
    return row ? row->longKeyword : "UNKNOWN";
}

bool UserCpLevelParse(const char* text, uint8_t* level)
{
    if (!text || !level)
        return false;
    const cKeywordRow* row = KwRowByName(text, kCpLevels, kCpLevelCount);
    if (!row || row->key == kUserCpLevelNo)
        return false;
    *level = static_cast<uint8_t>(row->key);
    return true;
}

int UserFillLoginRecord(cUserLoginRecord* record, uint32_t*)
{
    if (!record)
        return 17;
    if (!TabExists(kUserTableId))
        return 10;
    return 109;
}
bool UserFindByName(const char*, uint32_t*) { return false; }
int UserAdd(const char*, const char*) { return kTableNotPresent; }
int UserDelete(const char*) { return kTableNotPresent; }
void UserPrefSync() {}
int UserFixRowsAfterLoad() { return kTableNotPresent; }
int UserFixCallPrefsAfterLoad() { return kTableNotPresent; }
int UserClearPasswordByName(const char*) { return kTableNotPresent; }
int UserEnableByName(const char*) { return kTableNotPresent; }
int UserDisableByName(const char*) { return kTableNotPresent; }


int UserNameByIndex(uint32_t, char* buffer) {
    if (!buffer) return 17;
    buffer[0] = '\0';
    return 109;  // no Users table, no rows
}

uint32_t UserFirstRowIndex() { return 0; }
