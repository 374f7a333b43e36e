// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "users/user_service.h"

namespace {

// Each entry pairs a name function with the values whose text is checked by hand: {0, "NO"} under
// UserCpLevelName expects code 0 to be named "NO", and the sweep in code_name_sweep.h runs the
// function over every value its field can hold.
TEST(CodeNames, UsersEveryValueNamed) {
    // NAMES_OR_NONE is used for the two lookups by index and by keyword; all other entries use
    // NAMES.
    const cNameFormatter formatters[] = {
        NAMES(UserActionName),
        NAMES(UserAddrbookNumberName),
        NAMES(UserAddrbookSrcName),
        NAMES(UserAppLevelName),
        NAMES(UserCallModeName),
        NAMES(UserCfCgoName),
        NAMES(UserChatRosterName),
        NAMES(UserClipName),
        NAMES(UserCpLevelName, {0, "NO"}, {3, "UNKNOWN"}, {200, "UNKNOWN"}),
        NAMES(UserCpLevelShortName, {3, "NA"}),
        NAMES(UserCtiRoleName),
        NAMES(UserCtipActionName),
        NAMES(UserCtipCfCgoName),
        NAMES(UserFwdCgNumName),
        NAMES(UserHttpLevelName),
        NAMES(UserIaxAuthName),
        NAMES(UserIaxCpoStateName),
        NAMES(UserIaxProvideNameName),
        NAMES(UserIaxTransferName),
        NAMES(UserMailAuthName, {9, "Unknown"}),
        NAMES(UserMailBodyName, {200, "UNKNOWN"}),
        NAMES_OR_NONE(UserNamePtrByIndex),
        NAMES(UserOpcRoleName),
        NAMES_OR_NONE(UserParamKeyword),
        NAMES(UserPrecedenceName),
        NAMES(UserProtModeName, {1, "PLAIN"}),
        NAMES(UserSipBcTranspName),
        NAMES(UserSipCdiHeaderName),
        NAMES(UserSipCpoSignallingName),
        NAMES(UserSipDtmfModeName),
        NAMES(UserSipLocalNatName),
        NAMES(UserSipOpcAutoanswerName),
        NAMES(UserSipRemoteNatName),
        NAMES(UserSipT38RedundName),
        NAMES(UserSipTypeName),
        NAMES(UserSipTypeShortName),
        NAMES(UserVoContactRuleName, {1, "CUR"}),
        NAMES(UserVoContactRuleShortName, {1, "CUR"}),
    };
    // One sweep per entry, so a new name function needs only a line in the list above.
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

// Functions that write into a caller's buffer, such as UserChatCheckFormat(255, buffer, size)
// giving "SYS", are checked through TEXTS and ExpectEveryValueWritten rather than NAMES.
TEST(CodeNames, UsersEveryValueWritten) {
    const cTextFormatter formatters[] = {
        TEXTS(UserCfCondFormat),
        TEXTS(UserCfCondFormatMixed),
        TEXTS(UserChatCheckFormat),
        TEXTS(UserSysU16Format),
        TEXTS(UserOpcMonitorName),
        TEXTS(UserSshPermitName),
        TEXTS(UserTelnetPermitName),
        TEXTS(UserSipQualifyName),
        TEXTS(UserSipKeepaliveName),
    };
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
