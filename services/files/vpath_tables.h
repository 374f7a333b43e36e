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

// A rights path with every rights row of its id (in the linked rights table
// when present); the path row's delete answers.
CfgError DeletePathWithRights(uint32_t pathTable, uint32_t rightsTable, const char* path);
CfgError DeletePathByIdWithRights(uint32_t pathTable, uint32_t rightsTable, uint16_t id);

// Which rights a user has on a path: 0 found (the rights may be 0), 1 no
// rights path table, 2 bad path, 3 no rights path on the way up to "/", 4
// bad user name, 5 rights paths but no row for the user, 6 bad protocol
// set, 7 no rights output. 3 and 5 are asked again for "anonymous".
int CheckAccess(uint32_t pathTable, uint32_t rightsTable, const char* path, const char* user, uint32_t prot,
                uint16_t* rights, uint32_t* row);

// The hooks of the six tables.
void RegisterTableHooks();

}  // namespace vpath
