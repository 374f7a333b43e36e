// Services of the users subsystem that the CTI port table uses. The owner
// defines them; weak stand-ins answer until then.
#pragma once

#include <cstdint>

struct cPartyNumber;

// Checks a number selector {type of number, numbering plan, digits with
// optional quoted list references}: 14 when a part is invalid, else 0.
int UserCheckNumberText(const cPartyNumber* number);
// Frees the CTI port preferences row (table 4153) of the same row index as
// a port: 59 when not in use, 195 without the table.
int CtipPrefDelete(uint32_t row);
// Takes the preferences row of the same row index as a new port: 12 for a
// bad row, 14 for a port outside 1..600, 60 when in use, 195 without the table.
int CtipPrefCreate(uint32_t row, uint16_t port);
