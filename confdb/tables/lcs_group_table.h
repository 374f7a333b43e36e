// Last-calling-service groups (table 4164): row defaults, value checks and
// the named lists a group refers to.
#pragma once

// Registers the hooks of the group table with the table classes; called
// before any table is built.
void TabRegisterLcsGroupHooks();
