// Stand-ins of the users' group lists: a store without users. Each is weak;
// the users subsystem's own definitions replace them.
#include "users/user_service.h"

#define STANDIN [[gnu::weak]]

STANDIN int UserDropGroupRef(uint16_t) { return 0; }

STANDIN int UserListGroupMembers(uint16_t groupId, uint16_t* userIds, uint32_t* count) {
    if (groupId != 0 && userIds && count) *count = 0;
    return 0;
}

STANDIN int UserCountGroupMembers(uint16_t groupId, uint32_t* count) {
    if (groupId != 0 && count) *count = 0;
    return 0;
}
