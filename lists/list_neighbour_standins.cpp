// Stand-ins of the services of other subsystems that the item values and the
// reference display use, until their owners define them: users and
// call-forward rules are read from their tables.
#include <cstring>
#include <iterator>

#include "common/text/text_stream.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_users.h"
#include "lists/list_internal.h"
#include "lists/list_neighbours.h"
#include "users/user_service.h"

// The weak attribute lets a strong definition of the same function elsewhere replace these at link
// time.
#define STANDIN [[gnu::weak]]

using namespace lists;

namespace {

// The array index is the interface code, so "SIP" is code 4 and "ANY" is 0.
constexpr const char* kInterfaceNames[] = {"ANY", "CTIP", "CLUS", "IAX", "SIP", "VO"};

}  // namespace

// "*" gives 0; names are compared without case from index 1 on, so "sip" gives 4.
STANDIN int CtiParseInterfaceType(const char* text, uint8_t* code) {
    if (!text || !code) return kBadValue;
    if (std::strcmp(text, "*") == 0) {
        *code = 0;
        return kOk;
    }
    for (uint8_t i = 1; i < std::size(kInterfaceNames); ++i) {
        if (EqualNoCase(text, kInterfaceNames[i])) {
            *code = i;
            return kOk;
        }
    }
    return kBadValue;
}

STANDIN const char* CtiInterfaceTypeName(uint32_t code) {
    // Codes past the end of the table give "UNKNOWN" rather than reading beyond it.
    return code < std::size(kInterfaceNames) ? kInterfaceNames[code] : "UNKNOWN";
}

namespace {

constexpr uint32_t kUserTable = 4104;
constexpr uint32_t kCfRuleTable = 4106;
constexpr CfgError kNoRecord = static_cast<CfgError>(59);

const cCfRuleRecord* CfRule(uint32_t row) {
    const cCfRuleRecord* rule = reinterpret_cast<const cCfRuleRecord*>(TabGetRow(kCfRuleTable, row));
    // A row whose ownerKind is 0 is treated as empty.
    return rule && rule->ownerKind != 0 ? rule : nullptr;
}

}  // namespace

// Rows are scanned from 0 in order and the first rule of the owner wins; row may be null when only
// existence matters.
STANDIN CfgError CtiCfFindOwnerFirstRule(uint8_t ownerKind, uint32_t ownerId, uint32_t* row) {
    const uint32_t rows = TabCapacity(kCfRuleTable);
    for (uint32_t r = 0; r < rows; ++r) {
        const cCfRuleRecord* rule = CfRule(r);
        if (rule && rule->ownerKind == ownerKind && rule->ownerId == ownerId) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return kNoRecord;
}

STANDIN CfgError CtiCfGetOwnerName(uint32_t row, char* buffer, uint32_t length) {
    // A short buffer returns the same code as a null one.
    if (!buffer || length < 33) return static_cast<CfgError>(kBadPointer);
    std::memset(buffer, 0, length);
    const cCfRuleRecord* rule = CfRule(row);
    if (!rule) return kNoRecord;
    // Owner kind 2 is looked up as a group; any other kind is looked up as a used user row with
    // the same id.
    if (rule->ownerKind == 2) return GroupGetNameById(rule->ownerId, buffer, length);
    const uint32_t users = TabCapacity(kUserTable);
    for (uint32_t r = 0; r < users; ++r) {
        const cUserRecord* user = reinterpret_cast<const cUserRecord*>(TabGetRow(kUserTable, r));
        if (user && user->used == 1 && user->id == rule->ownerId) {
            // Only the name's characters are copied; when the buffer is longer than the name, the
            // earlier memset provides the terminator.
            std::memcpy(buffer, user->user, FieldLength(user->user, sizeof user->user));
            return CFG_SUCCESS;
        }
    }
    return kNoRecord;
}
