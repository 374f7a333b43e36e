// The X.25 routing tables: switched-call routing rules (table 4097) and
// permanent virtual circuits (table 4098). Both are ordered tables whose rows
// in use stand without gaps at the front; a row's position is its priority or
// identifier.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

inline constexpr uint32_t kTabX25Svc = 4097;
inline constexpr uint32_t kTabX25Pvc = 4098;

// Registers the class hooks of both tables; called before any table is built.
void X25RegisterTableHooks();

// Row operations of the ordered tables by position; 10 when the table is
// absent, otherwise the answer of the table's operation.
CfgError X25SvcInsertRow(uint32_t position);
CfgError X25SvcRemoveRow(uint32_t position);
CfgError X25SvcMoveRow(uint32_t from, uint32_t to);
CfgError X25PvcInsertRow(uint32_t position);
CfgError X25PvcRemoveRow(uint32_t position);
