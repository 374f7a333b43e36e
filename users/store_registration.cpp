// The users in the store: the hooks of the user tables and the user services
// the store calls.
#include "users/store_registration.h"

#include "confdb/subsystems/subsystem.h"
#include "confdb/subsystems/user_services.h"
#include "users/user_service.h"

namespace {

// Binds each entry the store calls to the user service function of the same name. C++ designated
// initializers must follow the order in which the members are declared.
const CStoreUsers kUsers = {
    .UserAdd = UserAdd,
    .UserNormaliseRow = UserNormaliseRow,
    .UserDelete = UserDelete,
    .UserFindByName = UserFindByName,
    .UserDisableByName = UserDisableByName,
    .UserEnableByName = UserEnableByName,
    .UserPrefClearPasswordByName = UserPrefClearPasswordByName,
    .UserCountGroupMembers = UserCountGroupMembers,
    .UserListGroupMembers = UserListGroupMembers,
    .UserDropGroupRef = UserDropGroupRef,
    .UserFirstRowIndex = UserFirstRowIndex,
    .UserStampById = UserStampById,
    .UserPrefSync = UserPrefSync,
    .UserFixRowsAfterLoad = UserFixRowsAfterLoad,
    .UserFixCallPrefsAfterLoad = UserFixCallPrefsAfterLoad,
    .UserTableCapacity = UserTableCapacity,
    .UserPrefTableCapacity = UserPrefTableCapacity,
};

}  // namespace

// A function-local static is built once, on the first call. Every call returns the same record.
// Its users pointer stays valid because kUsers has static storage.
const CStoreSubsystem& UserSubsystem() {
    static const CStoreSubsystem kRecord = {
        .name = "users",
        .registerTableHooks = UserRegisterTableHooks,
        .users = &kUsers,
    };
    return kRecord;
}
