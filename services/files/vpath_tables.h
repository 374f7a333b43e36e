// Virtual root, rights path and rights-by-user tables of the file and web
// servers: one engine over the three row kinds, reached by table id.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

namespace vpath {

// Virtual roots (4133 FTP, 4136 HTTP).
CfgError AddRoot(uint32_t table, const char* path, uint32_t* row);
CfgError FindRoot(uint32_t table, const char* path, uint32_t* row);
CfgError DeleteRootRow(uint32_t table, uint32_t row);
CfgError DeleteRoot(uint32_t table, const char* path);
CfgError RenameRoot(uint32_t table, uint32_t row, const char* path, uint32_t* newRow);

// Rights paths (4134 FTP, 4137 HTTP); each is linked with its rights table.
CfgError AddPath(uint32_t table, const char* path, uint32_t* row);
CfgError FindPath(uint32_t table, const char* path, uint32_t* row);
CfgError FindPathById(uint32_t table, uint16_t id, uint32_t* row);
CfgError GetPathId(uint32_t table, uint32_t row, uint16_t* id);
CfgError DeletePathRow(uint32_t table, uint32_t row);
CfgError RenamePath(uint32_t table, uint32_t row, const char* path, uint32_t* newRow);
uint16_t NextFreeId(uint32_t table);

// Rights by user (4135 FTP, 4138 HTTP).
CfgError AddEntry(uint32_t table, uint16_t id, const char* user, uint32_t* row);
CfgError FindEntry(uint32_t table, uint16_t id, const char* user, uint32_t* row);
CfgError FindEntryByPathId(uint32_t table, uint16_t id, uint32_t* row);
CfgError DeleteEntryRow(uint32_t table, uint32_t row);
CfgError DeleteEntry(uint32_t table, uint16_t id, const char* user);
CfgError DeleteUser(uint32_t table, const char* user);
CfgError DeleteByPathId(uint32_t table, uint16_t id);
CfgError CopyUserRights(uint32_t table, const char* user, const char* newUser);

// The hooks of the six tables.
void RegisterTableHooks();

}  // namespace vpath
