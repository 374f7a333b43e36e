// What the cluster table and the cluster number table share, and what the
// cluster commands and display read of them.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CTabConfClass;
struct cPartyNumber;

void CtiClusNumRegisterTableHooks();

// The conflict test of a number against the main numbers of the other
// clusters and the additional numbers of the other clusters.
CfgError CtiClusFindNumConflictIn(CTabConfClass& table, uint32_t clusterId, const cPartyNumber& number,
                                  uint32_t* cluster, uint32_t* where, uint32_t* row);
// Whether two numbers stand for a common number.
bool CtiClusNumbersOverlap(const cPartyNumber& a, const cPartyNumber& b);
// The any number, "*", "_" or "#" whatever the attributes.
bool CtiClusNumberIsAnyStarOrHash(const cPartyNumber& number);
// ADDRBOOK-NUM as shown: "NUM" for the any number, each "N" written "NUM".
void CtiClusAddrBookText(const cPartyNumber& number, char* buffer, uint32_t size);
