// The named lists in the store: the hooks of the list tables and the list
// services the store calls.
#include "lists/store_registration.h"

#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/subsystem.h"
#include "confdb/tables/rows_lists.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// The bytes an item row of a type takes in the file.
uint32_t ListItemStoredSize(const uint8_t* itemRow, uint32_t itemType) {
    // itemRow must point to a whole cListItemRow; the size it takes depends on the item type
    // given.
    return reinterpret_cast<const cListItemRow*>(itemRow)->StoredSize(itemType);
}

// The table of list functions the store calls through. It lives for the whole program, so the
// pointer that ListSubsystem hands out stays valid.
const CStoreLists kLists = {
    .ListAddRef = ListAddRef,
    .ListRelease = ListRelease,
    .ListGetItemType = ListGetItemType,
    .ListIdByName = ListIdByName,
    .ListIsQuotedIdentifier = ListIsQuotedIdentifier,
    .ListBlockLoad = ListBlockLoad,
    .ListBlockReload = ListBlockReload,
    .ListBlockCheck = ListBlockCheck,
    .ListFirstItemOf = ListFirstItemOf,
    .ListItemCountOf = ListItemCountOf,
    .ListIsVirtual = ListIsVirtual,
    .ListItemStoredSize = ListItemStoredSize,
    .ListItemMaxRows = ListItemMaxRows,
    .ListItemDelete = ListItemDelete,
    .ListMatchResource = ListMatchResource,
    .ListGetPrivateNetworksId = ListGetPrivateNetworksId,
    .ListBuildPrivateNetworks = ListBuildPrivateNetworks,
    .ListRefreshClusterNumbers = ListRefreshClusterNumbers,
    .ListBuildClusterNumbers = ListBuildClusterNumbers,
    .ListDropClusterNumbers = ListDropClusterNumbers,
    .ListBuildIaxNumbers = ListBuildIaxNumbers,
    .ListDropIaxNumbers = ListDropIaxNumbers,
    .ListBuildSipNumbers = ListBuildSipNumbers,
    .ListDropSipNumbers = ListDropSipNumbers,
    .NumPrefixInit = NumPrefixInit,
    .NumPrefixReload = NumPrefixReload,
};

}  // namespace

const CStoreSubsystem& ListSubsystem() {
    // Built on the first call and returned by reference, so every caller gets the same record: the
    // name "lists", the table hook registration and the list functions.
    static const CStoreSubsystem kRecord = {
        .name = "lists",
        .registerTableHooks = ListRegisterTableHooks,
        .lists = &kLists,
    };
    return kRecord;
}
