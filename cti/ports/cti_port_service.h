// Telephony port and routing services used by the configuration store.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Whether a used row of the CTI group (4148) or CTI routing (4149) table
// names the cluster; false for cluster 0, a row beyond the table or a free row.
bool CtiGroupRowRefersToCluster(uint32_t row, uint32_t clusterId);
bool CtiRoutingRowRefersToCluster(uint32_t row, uint32_t clusterId);

// 0 when the CTI port 1..600 can give the switch its clock; otherwise the
// store code of the refusal.
CfgError CtiPortCheckClockSource(uint32_t ctiPort);

// Reference counting of the CTI clusters 1..1000.
CfgError CtiClusAddRef(uint32_t clusterId);
CfgError CtiClusRelease(uint32_t clusterId);

// Frees every used row of the CTI port table (4152) whose port number or
// device is no longer valid; the count freed is stored when asked for.
void CtiPortPurgeOrphans(uint32_t* count);
// Whether the digits of a party number hold a quoted reference to the list.
bool CtiNumberRefersList(const char* digits, uint32_t listId);
// Whether a row of the CTI port table (4152) has unsaved changes; false
// without the table.
bool CtiPortIsRowModified(uint32_t row);

// Long keyword of a pseudo-port code ("Vm", "Sip" ...); null when the code
// has no row.
const char* CtiPseudoPortName(uint32_t code);
// Short name of a voice coder code; "Unk" when absent.
const char* CtiCoderName(uint32_t code);
