// The virtual office number table (4181): the users' NET and USER numbers in
// number order, the display-text and user views beside them, and the arrays
// behind the system lists "NumVoNet" and "NumVoUser".
#pragma once

#include <cstdint>

#include "common/values/party_number.h"
#include "confdb/cfg_error.h"

inline constexpr uint32_t kCtiVoTable = 4181;
inline constexpr uint32_t kCtiVoRows = 4000;
inline constexpr uint8_t kCtiVoNet = 1;
inline constexpr uint8_t kCtiVoUser = 2;
// The phone-client entry's keyword; its digits carry the user id after it.
inline constexpr char kCtiVoPhoneClient[] = "Rivudidevid";

struct cVoNumberRow;

// The operations of the table; results are store codes. The row index is a
// position in number order.
CfgError CtiVoTabAddNumber(uint16_t user, uint8_t kind, const cPartyNumber& number, uint32_t* index,
                        cPartyNumber* excess);
CfgError CtiVoTabDeleteRowAt(uint32_t index, bool repair);
CfgError CtiVoTabDeleteUser(uint16_t user);
CfgError CtiVoTabFindNumber(const cPartyNumber& number, uint32_t* index);
CfgError CtiVoTabFindUserRange(uint16_t user, uint32_t* first, uint32_t* last, uint32_t* netCount,
                            uint32_t* userCount);
CfgError CtiVoTabSetCurrent(uint32_t row, uint8_t value, bool force);
CfgError CtiVoTabSetSequence(uint32_t row, uint8_t* value, bool force);
void CtiVoTabRebuildViews();

// Rows of the table: by number order, by the user view; counts of used,
// NET and USER rows.
cVoNumberRow* CtiVoTabRow(uint32_t index);
cVoNumberRow* CtiVoUserViewRow(uint32_t position);
cVoNumberRow* CtiVoTextViewRow(uint32_t position);
uint32_t CtiVoNetNumberCount();
uint32_t CtiVoUserNumberCount();
// Position of a row in number order; kCtiVoRows when it is not there.
uint32_t CtiVoIndexOf(const cVoNumberRow* row);

// The number as stored for a user: the phone-client keyword (any case,
// kind 2 only) becomes the user's entry, other digits are normalised; 14
// bad digits, 355 truncated, 356 above 15 digits (the normalised number in
// out in both cases).
CfgError CtiVoPrepareNumber(uint16_t user, uint8_t kind, const cPartyNumber& number, cPartyNumber* out);
bool CtiVoIsPhoneClient(const cPartyNumber& number);

// The arrays of the generated lists: enabled flag, count, entries (entry 0
// null, items from 1), capacity; false, 0 or null without the table.
bool CtiVoNetListEnabled();
uint32_t CtiVoNetListCount();
const uint8_t* const* CtiVoNetListItems();
bool CtiVoUserListEnabled();
uint32_t CtiVoUserListCount();
const uint8_t* const* CtiVoUserListItems();
uint32_t CtiVoNetListCapacity();
uint32_t CtiVoUserListCapacity();
