// User services used by the configuration store.
#pragma once

#include <cstdint>

// Configured maximum rows of the user table (4104) and the user preference
// table (4105); 0 when the table is absent.
uint32_t UserMaxRows();
uint32_t UserPrefMaxRows();
// Stamps the row of a user with the current time; nothing for an unknown id.
void UserTouchById(uint32_t userId);
// Copies the user name of a Users row into a buffer of 33 bytes: 0, 109 for
// a row that is not below the user count, 17 without a buffer.
int UserNameByIndex(uint32_t row, char* buffer);
