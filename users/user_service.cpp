// Stand-in of the user services: the answers of a store without user tables.
// The users subsystem replaces it.
#include "users/user_service.h"

uint32_t UserMaxRows() { return 0; }
uint32_t UserPrefMaxRows() { return 0; }
void UserTouchById(uint32_t) {}
uint32_t UserFirstRowIndex() { return 0; }
