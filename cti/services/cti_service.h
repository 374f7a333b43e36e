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
// Registers the hooks of the call-forward rules table (4106).
void CtiCfRegisterTableHooks();
// Deletes every call-forward and do-not-disturb rule (table 4106) of an
// owner (kind 1 a user, kind 2 a group): 0; 20 when the table is empty, 59
// when the owner has none.
CfgError CtiCfDeleteOwnerRules(uint8_t ownerKind, uint32_t ownerId);

// Record size of a DISA user row (table 4156) in memory and in the file.
constexpr uint32_t kCtiDisaUserRowSize = 93;
// The stored form of a DISA user row: the row with its plain PIN (bytes
// 22..39) replaced by the byte length of the enciphered PIN and the PIN
// enciphered with the internal cipher. 16 for another record size, 17 for a
// missing pointer.
CfgError CtiDisaUserEncodeRow(const uint8_t* row, uint8_t* stored, uint32_t recordSize);
// Deletes the sub-services of the DISA services that are neither DISA nor ACD.
void CtiDisaPurgeSubServices();
// Registers the table classes of the four DISA tables with the store.
void CtiDisaRegisterTableHooks();
// Rebuilds the two system lists of the virtual office numbers.
void CtiVoRebuildNumberLists();
// Registers the hooks of the virtual office number table (4181).
void CtiVoRegisterTableHooks();
// Gives the CtiSip port a default local port range when unset and keeps the
// users' SIP local ports inside it.
void CtiSipAssignLocPorts();

// Clears the active flag of a row 1..1000 of the CTI links table (4150).
CfgError CtiLinkDeactivate(uint32_t row);

// Number text of the DISA services: 0 for 1 to 20 digits with an optional
// trailing '*'; 16 for an empty text or one above 20 characters, 14 otherwise.
CfgError DisaCheckNumberText(const char* text);

// Keyword of a call-forward reason code ("ALWAYS", "BUSY" ...); "NA" when
// the code has no row.
const char* CtiCfReasonKeyword(uint32_t code);

// What the telephony services keep of a user account: its IAX and SIP
// numbers, the voice recorder rules naming it, the virtual office state.
void CtiIaxDeleteUser(const char* userName);
void CtiSipDeleteUser(const char* userName);
void CtiVrForgetUser(const char* userName);
void CtiVoDeleteUser(uint16_t userId);
// Renews the runtime state of the virtual office after a change of its users.
void CtiVoSetRuntimeState();
// Whether an audio coder id is known: 0 (none), 1..8 and 11..16.
bool CtiIsValidCoder(uint8_t coderId);

#include "common/os/calendar.h"
#include "confdb/tables/rows_cti.h"

#pragma pack(push, 1)
// The answer for a call: action 0 none, 1 CF, 2 DND, 4 VM; the destination,
// the calling-number selector and time-outs of a forward; the owner kind
// (0 a CTI port's own preferences, 1 user, 2 group).
struct cCfTarget {
    uint8_t action;
    cPartyNumber destination;
    cCallingSel calling;
    uint16_t timeout;
    uint8_t ownerKind;
    char groupName[33];
    uint8_t delay;
    uint8_t forkType;
    // Action none, destination "#" (255/255), calling "*", time-out 15,
    // owner a user, delay 10, fork type STD.
    void Init();
};
#pragma pack(pop)
static_assert(sizeof(cCfTarget) == 88);

// Interface types 0 any, 1 CTIP, 2 CLUS, 3 IAX, 4 SIP, 5 VO.
bool CtiIsValidInterfaceType(uint32_t code);
// Reason 0 (ALWAYS) is in a mask of exactly 1; reasons 1..4 when their bit
// (2, 4, 8, 16) is set.
bool CtiCfReasonInMask(uint8_t reason, uint8_t mask);
// The first enabled rule of an owner that applies to the call fills the
// target: 0; 196 when none applies; other store codes on error.
int CtiCfGetPreferencesForCall(uint8_t ownerKind, uint16_t ownerId, uint8_t interface, uint8_t reason,
                               const cDateTime& when, const char* calling, uint32_t callingLength,
                               const char* called, uint32_t calledLength, cCfTarget* target);
// Overwrites mask with the condition masks of the owner's enabled CF rules
// that apply to the call whatever the reason, ORed (an ALWAYS rule makes it
// 1): 0; 14 without a mask, the owner check's codes, 196 for a number length
// out of range.
int CtiCfGetForwardMask(uint8_t ownerKind, uint16_t ownerId, uint8_t interface, const cDateTime& when,
                        const char* calling, uint32_t callingLength, const char* called, uint32_t calledLength,
                        uint8_t* mask);
