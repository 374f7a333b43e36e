// Telephony services used by the configuration store.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Whether a used row of the CTI VR rules (4162) or NPV links (4180) table
// names the cluster; false for cluster 0, a row beyond the table or a free row.
bool CtiVrRowRefersToCluster(uint32_t row, uint32_t clusterId);
bool NpvLinkRowRefersToCluster(uint32_t row, uint32_t clusterId);

// Configured maximum rows of the SIP number table (4159); 0 when absent.
uint32_t CtiSipMaxRows();

// 0 when the owner of a call-forward rule exists (kind 1 a user, kind 2 a
// group 1..251); 15 or 121 otherwise.
CfgError CtiCfCheckOwner(uint8_t ownerKind, uint32_t ownerId);

// Deletes the sub-services of the DISA services that are neither DISA nor ACD.
void CtiDisaPurgeSubServices();
// Rebuilds the two system lists of the virtual office numbers.
void CtiVoRebuildNumberLists();
// Gives the CtiSip port a default local port range when unset and keeps the
// users' SIP local ports inside it.
void CtiSipAssignLocPorts();
