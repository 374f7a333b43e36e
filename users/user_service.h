// User services used by the configuration store.
#pragma once

#include <cstdint>

// Configured maximum rows of the user table (4104) and the user preference
// table (4105); 0 when the table is absent.
uint32_t UserMaxRows();
uint32_t UserPrefMaxRows();
// Stamps the row of a user with the current time; nothing for an unknown id.
void UserTouchById(uint32_t userId);

// First row of the user table (4104).
uint32_t UserFirstRowIndex();
