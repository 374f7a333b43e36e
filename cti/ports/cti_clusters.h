// CTI clusters (table 4146) and their additional numbers (table 4147), and
// the saved state of the compiled telephony tables. A cluster is named by
// its id 1..1000, the row of table 4146. Results are store codes: 10
// without the table, 12 for an id outside 1..1000, 64 "CTI Cluster not
// present.", 17 for a missing pointer.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct cPartyNumber;

inline constexpr uint32_t kCtiClusTable = 4146;
inline constexpr uint32_t kCtiClusNumTable = 4147;
inline constexpr uint32_t kCtiClusMax = 1000;
inline constexpr uint32_t kCtiClusNumRows = 5000;
inline constexpr uint32_t kCtiClusNameMax = 8;
inline constexpr uint32_t kCtiClusDescrMax = 70;

// Parameter ids of the cluster record.
enum CtiClusParam : uint16_t {
    kClusParamUsed = 1,
    kClusParamRefCount = 2,
    kClusParamName = 3,
    kClusParamDescr = 4,
    kClusParamNum = 5,
    kClusParamNumInRewrite = 6,
    kClusParamClipRule = 7,
    kClusParamSs = 8,
    kClusParamBusyOnMax = 9,
    kClusParamLcsg = 10,
    kClusParamRgIn = 11,
    kClusParamCpo = 12,
    kClusParamAddrBookNum = 13,
    kClusParamPc = 14,
    kClusParamSgIn = 15,
};
inline constexpr uint16_t kClusNumParamNumber = 3;

inline constexpr CfgError kCtiClusNotPresent = static_cast<CfgError>(64);
inline constexpr CfgError kCtiClusInUse = static_cast<CfgError>(66);
inline constexpr CfgError kCtiRecordMissing = static_cast<CfgError>(59);
inline constexpr CfgError kCtiRecordExists = static_cast<CfgError>(60);

// Registers the class hooks of tables 4146 and 4147; run before the tables
// are built.
void CtiClusRegisterTableHooks();

// ---- Clusters ----

// 0 for an acceptable cluster name, 14 empty, 16 too long, 15 a refused
// character or a reserved name.
int CtiClusCheckName(const char* name);
int CtiClusCheckNameW(const char* name);
// A new cluster in the first free row: 60 when the name exists, 19 when
// 1000 clusters exist.
CfgError CtiClusAdd(const char* name, uint16_t* clusterId);
// Deletes a cluster without references, with its additional numbers: 66
// while referenced.
CfgError CtiClusDelete(uint32_t clusterId);
// True and the id of the first used cluster of that name (any case).
bool CtiClusFindByName(const char* name, uint16_t* clusterId);
// "#" or "NONE" 0, else the cluster of that name (64 when none).
CfgError CtiClusParseRef(const char* text, uint16_t* clusterId);
// The name; 17 for a buffer under 9 bytes.
int CtiClusGetName(uint32_t clusterId, char* buffer, uint32_t size);
CfgError CtiClusGetName9(uint32_t clusterId, char* buffer, uint32_t* length);
// The description; 17 for a buffer under 71 bytes.
CfgError CtiClusGetDescr(uint32_t clusterId, char* buffer, uint32_t size);
CfgError CtiClusGetRefCount(uint32_t clusterId, uint16_t* count);
// NUM as text; 17 for a buffer under 23 bytes.
CfgError CtiClusGetNumText(uint32_t clusterId, char* buffer, uint32_t size);
// ADDRBOOK-NUM as shown: "NUM" for the any number, each "N" written "NUM".
CfgError CtiClusGetAddrBookNumText(uint32_t clusterId, char* buffer, uint32_t size);
// 18 and the holder (cluster, table 4146 or 4147, row) when a NUM of
// another cluster or an additional number of another cluster overlaps.
CfgError CtiClusFindNumConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                uint32_t* table, uint32_t* row);
CfgError CtiClusCheckNumConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                 uint32_t* table, uint32_t* row);
// A NUM text checked as the main number of a cluster.
CfgError CtiClusParseNum(const char* text, cPartyNumber* number);
// The used cluster ids in name order; null without the table.
const uint16_t* CtiClusGetNameIndex(uint32_t* count);

// Name filters of the cluster display: "*", or a text beginning or ending
// with '*'; the check answers 0, 14 ("**" or no star) or 16 (length).
bool CtiClusIsNamePattern(const char* text);
int CtiClusCheckNameFilter(const char* text);

// Option codes of the cluster record: CPO, PC and BUSY-ON-MAX 0 NO, 1 IN,
// 2 OUT, 3 BID; SG-IN 0 "*", 1 "#", 2 "USER".
bool CtiClusIsValidCpo(uint32_t code);
bool CtiClusIsValidPc(uint32_t code);
bool CtiClusIsValidBusyOnMax(uint32_t code);
bool CtiClusIsValidSgIn(uint32_t code);
int CtiClusParseCpo(const char* text, uint8_t* code);
int CtiClusParsePc(const char* text, uint8_t* code);
int CtiClusParseBusyOnMax(const char* text, uint8_t* code);
int CtiClusParseSgIn(const char* text, uint8_t* code);
const char* CtiClusCpoName(uint32_t code);
const char* CtiClusPcName(uint32_t code);
const char* CtiClusBusyOnMaxName(uint32_t code);
const char* CtiClusSgInName(uint32_t code);

// ---- Additional numbers ----

// 0 for a number that may be an additional number, else 14 or 16.
CfgError CtiClusNumValidate(const cPartyNumber* number);
CfgError CtiClusNumParse(const char* text, cPartyNumber* number);
CfgError CtiClusNumFindConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                uint32_t* table, uint32_t* row);
CfgError CtiClusNumCheckConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                 uint32_t* table, uint32_t* row);
CfgError CtiClusNumDeleteRow(uint32_t row);
CfgError CtiClusNumBelongsTo(uint32_t clusterId, const cPartyNumber* number);
// Adds a number at its sorted place: first the new row; on 18 first the
// conflicting cluster and second the table of the conflict.
CfgError CtiClusNumAdd(uint32_t clusterId, const cPartyNumber* number, uint32_t* first, uint32_t* second);
CfgError CtiClusNumDelete(uint32_t clusterId, const cPartyNumber* number);
CfgError CtiClusNumDeleteCluster(uint32_t clusterId);
// The first row of a cluster's numbers (59 when none, 20 when the table is
// empty) and their count.
CfgError CtiClusNumFirst(uint32_t clusterId, uint32_t* row);
CfgError CtiClusNumCount(uint32_t clusterId, uint32_t* count);

// ---- Compiled tables: saved state and the cluster table's data ----

// The state record: modified flag, 1, runtime state (16), derived state
// (28), stamp (u32).
inline constexpr uint32_t kCtiTableStateSize = 50;

CfgError CtiClusSaveState(uint8_t* state);
CfgError CtiClusRestoreState(const uint8_t* state);
CfgError CtiGroupSaveState(uint8_t* state);
CfgError CtiGroupRestoreState(const uint8_t* state);
CfgError CtiRoutingSaveState(uint8_t* state);
CfgError CtiRoutingRestoreState(const uint8_t* state);
CfgError CtiClusGetStamp(uint32_t* stamp);
bool CtiClusIsModified();
CfgError CtiClusGetRuntimeState(uint8_t* state);
CfgError CtiClusGetDerivedState(uint8_t* state);
