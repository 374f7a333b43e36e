// User groups (table 4103): up to 251 named groups, each with a group id
// 1..251 by which users and call-forward rules refer to it. The rows in use
// stand packed at the front in name order (case ignored), so that a name is
// found by binary search; the table keeps their count and a time stamp per
// row position.
//
// Every function answers 10 when the table is absent (those without a code:
// nothing, false or null). Row arguments are row positions 0..250.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

inline constexpr uint32_t kTabGroups = 4103;
inline constexpr uint32_t kGroupRows = 251;
// A group name and its terminator.
inline constexpr uint32_t kGroupNameSize = 33;

// Registers the class hooks of the table; called before any table is built.
void TabRegisterGroupHooks();

// 0 for a valid new group name; 14 for none or a character outside 33..126,
// 191 and 192 for the reserved names, 16 for an empty name or one above 32
// characters.
CfgError GroupCheckName(const char* name);

// Adds a group with the smallest free id at its place in name order; the
// row out (optional) is its position. 19 when the table or the ids are
// full, the name check's codes, 193 when the name exists.
CfgError GroupAdd(const char* name, uint32_t* row);
// Deletes a group with its call-forward rules and its id in the users'
// group lists; the later rows move up. 194 for an unknown name.
CfgError GroupDelete(const char* name);

// Position of a group (row out optional); 194 when absent.
CfgError GroupFindByName(const char* name, uint32_t* row);
// Position of the first group with the id; 194 when absent.
CfgError GroupFindById(uint16_t groupId, uint32_t* row);
bool GroupExistsByName(const char* name, uint32_t* row);
bool GroupExistsById(uint16_t groupId, uint32_t* row);

// Name of the group at a position into a buffer of size bytes: 12 for a
// position above 250, 20 for an empty table, 194 for a free position, 17
// without a buffer, 16 when the name does not fit.
CfgError GroupGetNameByRow(uint32_t row, char* text, uint32_t size);
// Id of the group at a position; the same checks.
CfgError GroupGetIdByRow(uint32_t row, uint16_t* groupId);
CfgError GroupGetNameById(uint16_t groupId, char* text, uint32_t size);
CfgError GroupGetIdByName(const char* name, uint16_t* groupId);
// Name of a group, valid until the next call; null for id 0, an unknown id
// or an absent table.
const char* GroupNameById(uint16_t groupId);

// A parameter of a group's row through the table's GetParam.
CfgError GroupGetParamByName(const char* name, uint16_t paramId, void* buffer, uint32_t* length);
CfgError GroupGetParamById(uint16_t groupId, uint16_t paramId, void* buffer, uint32_t* length);

// Ids of the users whose group list holds the group, at most *count of
// them; *count becomes the number stored.
CfgError GroupMemberIdsById(uint16_t groupId, uint16_t* userIds, uint32_t* count);
CfgError GroupMemberIdsByName(const char* name, uint16_t* userIds, uint32_t* count);
// Number of group-list entries of all users that hold the group.
CfgError GroupMemberCountById(uint16_t groupId, uint32_t* count);
CfgError GroupMemberCountByName(const char* name, uint32_t* count);

// The table's stamp (always 0); 13 without an out.
CfgError GroupGetTableStamp(uint32_t* stamp);
// Stamp of the position of a group (GroupTouchById sets it): 194 when the
// group is absent, 13 without an out.
CfgError GroupGetStampById(uint16_t groupId, uint32_t* stamp);
