// Shared internals of the user account and preference tables.
#pragma once

#include <cstdint>
#include <vector>

#include "common/result_codes.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"

namespace users {

inline constexpr uint32_t kUserTableId = 4104;
inline constexpr uint32_t kUserPrefTableId = 4105;
inline constexpr uint16_t kMapNone = 0xFFFF;
inline constexpr uint32_t kPortMapEntries = 601;
inline constexpr uint32_t kClusMapEntries = 1001;
inline constexpr uint32_t kVoUserLimit = 1000;

inline constexpr int kUserExists = 108;
inline constexpr int kNoUser = 109;

// What the user table keeps beside its rows.
struct cUserDomain {
    std::vector<uint8_t*> realNames;  // same rows, used ones by REAL-NAME
    std::vector<uint32_t> stamps;     // parallel to the row order
    uint16_t portMap[kPortMapEntries];
    uint32_t portMapCount = kPortMapEntries;
    uint16_t clusMap[kClusMapEntries];
    uint32_t count = 0;    // used rows
    uint32_t voCount = 0;  // used rows with ACT 1 and VO 1
};

// A numeric field's default by parameter id.
struct cFieldDefault {
    uint16_t paramId;
    int64_t value;
};
// Writes each default little-endian into the field its descriptor names.
void UserPutDefaults(void* record, const CConfParamDesc* params, size_t paramCount, const cFieldDefault* defaults,
                     size_t defaultCount);

// Names compared with A..Z taken as a..z, every other byte as it is.
int UserNameCompare(const char* a, const char* b);
bool UserNameIs(const char* stored, const char* builtIn);

CTabConfClass* UserTable();
cUserDomain* UserDomainOf(CTabConfClass& table);
inline cUserRecord* UserRowAt(CTabConfClass& table, uint32_t row) {
    return reinterpret_cast<cUserRecord*>(table.GetRow(row));
}

void UserRowSetDefaults(cUserRecord& row);
// The built-in templates: 0 admin, 1 guest, 2 super; the used byte and the
// id are left to the caller.
void UserRowSetBuiltIn(cUserRecord& row, uint32_t which);
// Index of the built-in user a name names (any case), or -1.
int UserBuiltInIndex(const char* name);
void UserRowCopySettings(cUserRecord& row, const cUserRecord* source);
void UserRowNormalise(cUserRecord& row);

bool UserRowIsActive(const cUserRecord& row);
bool UserRowVoActive(const cUserRecord& row);
bool UserRowChatActive(const cUserRecord& row);
bool UserRowPppActive(const cUserRecord& row);
bool UserRowFtpActive(const cUserRecord& row);
bool UserRowHttpActive(const cUserRecord& row);
bool UserRowMailActive(const cUserRecord& row);
bool UserRowIaxActive(const cUserRecord& row);
bool UserRowSipActive(const cUserRecord& row);
bool UserRowLdapActive(const cUserRecord& row);
bool UserRowHasService(const cUserRecord& row, uint32_t interface);

void UserPortMapRebuild(CTabConfClass& table);
void UserClusMapRebuild(CTabConfClass& table);
void UserMapsShiftUp(cUserDomain& domain, uint32_t row);
void UserMapsShiftDown(cUserDomain& domain, uint32_t row);
void UserTableSortRows(CTabConfClass& table);

// Preferences rows by id.
CTabConfClass* UserPrefTable();
cUserPrefRecord* UserPrefFind(uint16_t id, uint32_t* row);
// The smallest id of 1..limit that no preference row holds; 0 when none.
uint16_t UserPrefFirstFreeId(uint32_t limit);
int UserPrefCreate(uint16_t id, const char* name);
int UserPrefDelete(uint16_t id);
int UserPrefClone(uint16_t sourceId, uint16_t id, const char* name);
void UserPrefRegisterHooks();
void CtipPrefRegisterHooks();

// The CTI port preferences as they stand (rows, stamps, modified flag): a
// command whose settings may reset some of them keeps them first and puts
// them back when it is refused.
struct cCtipPrefKept {
    std::vector<cCtipPrefRecord> rows;
    std::vector<uint32_t> stamps;
    uint8_t modified = 0;
    uint8_t refreshed = 0;
};
cCtipPrefKept CtipPrefKeep();
void CtipPrefPutBack(const cCtipPrefKept& kept);

// The check of a field of a user row before it is stored, the fields that
// follow a change of SIP-TYPE, and the REAL-NAME order after a change.
int UserSipServerTypeChange(CTabConfClass& table, uint32_t row, cUserRecord& user, uint8_t type);
int UserSipNniTypeChange(CTabConfClass& table, uint32_t row, cUserRecord& user, uint8_t type);
int UserSipRemotePeerTypeChange(CTabConfClass& table, uint32_t row, cUserRecord& user, uint8_t type);
void UserRealNamesResort(CTabConfClass& table);
CfgError UserRowCheck(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length);
// Deletes the user of a row index and everything naming it.
int UserDeleteRow(CTabConfClass& table, uint32_t row);
int UserReleaseListRefs(const cUserRecord& row);

}  // namespace users

namespace users {
// Whether PPP-RES of a user row admits the port index.
bool UserPppResMatches(const cUserRecord& user, uint16_t port);
}  // namespace users
