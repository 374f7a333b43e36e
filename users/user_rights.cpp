// The questions other services ask about a user by name (LDAP, chat,
// virtual office, SIP), the CP level of a user, PPP-RES set from a text,
// and the number text checks shared with other subsystems.
#include <cstring>

#include "common/result_codes.h"
#include "common/values/party_number.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "lists/list_names.h"
#include "users/user_internal.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

using namespace users;

namespace {

constexpr uint16_t kIpResource = 721;
constexpr uint8_t kPppSubtype = 10;
constexpr uint16_t kPppPortType = 146;
// Stored PPP-RES values for NONE and ANY. A resource whose port comes back as kPppResNone is
// refused.
constexpr uint16_t kPppResNone = 0xFFFE;
constexpr uint16_t kPppResAny = 0xFFFD;
constexpr uint8_t kListTypeCr = 11;
constexpr int kBadResource = 48;
constexpr uint16_t kCpLevelParam = 19;
constexpr uint16_t kPppResParam = 7;
constexpr uint16_t kPppResListParam = 8;

// The used row of a user name; "super" is never asked about.
const cUserRecord* RowOf(const char* name) {
    CTabConfClass* table = UserTable();
    uint32_t row = 0;
    // Null for a missing table, a null name, the name super or a name with no row.
    if (!table || !name || UserNameIs(name, "super") || UserFindRowByName(name, &row) != kOk) return nullptr;
    return UserRowAt(*table, row);
}

// LDAP checks look up the guest row when asked about anonymous.
const char* AnonymousAsGuest(const char* name) { return UserNameIs(name, "anonymous") ? "guest" : name; }

}  // namespace

bool UserLdapAllowed(const char* name) {
    const cUserRecord* u = RowOf(AnonymousAsGuest(name));
    return u && UserRowIsActive(*u) && u->ldap == 1;
}

bool UserLdapOwnAddrbookAllowed(const char* name) {
    const cUserRecord* u = RowOf(AnonymousAsGuest(name));
    // Unlike the other checks, this one does not require the user to be active.
    return u && u->ldapOwnAddrbook == 1;
}

bool UserSipAllowed(const char* name) {
    const cUserRecord* u = RowOf(name);
    return u && UserRowIsActive(*u) && u->sip == 1;
}

bool UserChatAllowed(const char* name) {
    const cUserRecord* u = RowOf(name);
    return u && UserRowIsActive(*u) && u->chat == 1;
}

bool UserChatGranted(const char* name) {
    const cUserRecord* u = RowOf(name);
    // Needs the chatCopy flag as well as chat and an active row.
    return u && UserRowIsActive(*u) && u->chat == 1 && u->chatCopy == 1;
}

bool UserVoAllowed(const char* name) {
    const cUserRecord* u = RowOf(name);
    return u && UserRowIsActive(*u) && u->vo == 1;
}

bool UserVoAllowedById(uint16_t userId) {
    char name[33] = {};
    // The id is turned into a name and then checked by name, so an unknown id or super gives
    // false.
    return UserNameById(userId, name) == kOk && UserVoAllowed(name);
}

int UserCpLevelOfRow(uint32_t row, uint8_t* level) {
    // The CP level is one byte; length tells TabGetParam how much to copy.
    uint32_t length = 1;
    return TabGetParam(kUserTableId, row, kCpLevelParam, level, &length);
}

int UserCpLevelByName(const char* name, uint8_t* level) {
    uint32_t length = 1;
    return UserGetParamByName(name, kCpLevelParam, level, &length);
}

bool UserIsPppIpResource(uint16_t type, uint16_t number) {
    uint8_t subtype = 0;
    // The subtype is only read when the type already matches.
    return type == kIpResource && ResGetSubtype(type, number, &subtype) == kOk && subtype == kPppSubtype;
}

int UserPppPortOfResource(uint16_t type, uint16_t number, uint16_t* port) {
    if (!UserIsPppIpResource(type, number)) return kBadResource;
    return ResFindPortOfType(type, number, kPppPortType, port);
}

// A quoted list must exist and hold resources before anything is written,
// so that a refused list leaves the old PPP-RES in place.
int UserSetPppRes(uint32_t row, const char* text) {
    if (!text) return kBadValue;
    // A quoted list leaves res at kPppResNone and sets list. NONE, ANY and a resource name leave
    // list at 0.
    uint16_t res = kPppResNone;
    uint8_t list = 0;
    if (TxtEqualNoCase(text, "NONE")) {
        res = kPppResNone;
    } else if (TxtEqualNoCase(text, "ANY")) {
        res = kPppResAny;
    } else if (ListIsQuotedName(text)) {
        const int rc = ListIdFromQuotedName(text, &list);
        if (rc != kOk) return rc;
        uint8_t type = 0;
        const int typed = ListGetItemType(list, &type);
        if (typed != kOk) return typed;
        if (type != kListTypeCr) return kBadListType;
    } else {
        uint16_t type = 0;
        int32_t number = 0;
        if (ResParseName(text, &type, &number, false) != kOk) return kBadValue;
        // The number must be positive before it is narrowed to uint16_t.
        if (number <= 0) return kBadResource;
        if (!UserIsPppIpResource(type, static_cast<uint16_t>(number))) return kBadResourceType;
        uint16_t port = kPppResNone;
        if (UserPppPortOfResource(type, static_cast<uint16_t>(number), &port) != kOk || port == kPppResNone)
            return kBadResource;
        res = port;
    }
    uint32_t length = sizeof res;
    // res is written first. If that write fails, the list field is not touched.
    const int rc = TabSetParam(kUserTableId, row, kPppResParam, &res, &length);
    if (rc != kOk) return rc;
    length = sizeof list;
    return TabSetParam(kUserTableId, row, kPppResListParam, &list, &length);
}

int UserCheckNumberPattern(const char* text, bool wildcards, cPartyNumber* number) {
    if (!text) return kBadPointer;
    cPartyNumber parsed{};
    parsed.InitAny();
    // Empty text or "#" gives the any number from InitAny, without parsing.
    if (*text != '\0' && std::strcmp(text, "#") != 0) {
        const int rc = parsed.Parse(text, false, 20, nullptr);
        if (rc != kOk) return rc;
        if (!KwIsValidTon(parsed.ton) || !KwIsValidNpi(parsed.npi)) return kBadValue;
        // Copied into a zeroed buffer one byte longer, so the digits are terminated for
        // UserCheckDigitsPattern.
        char digits[sizeof parsed.digits + 1] = {};
        std::memcpy(digits, parsed.digits, sizeof parsed.digits);
        const int checked = UserCheckDigitsPattern(digits, false, wildcards);
        if (checked != kOk) return checked;
    }
    // *number is written only when every check passed, so a failure leaves the caller's value
    // unchanged.
    if (number) *number = parsed;
    return kOk;
}

int UserCheckCdiNumberText(const char* text, bool flag, cPartyNumber* number) {
    if (!text) return kBadPointer;
    cPartyNumber parsed{};
    // Unlike UserCheckNumberPattern, empty text gets no special case and is parsed like any other
    // text.
    const int rc = parsed.Parse(text, true, 20, nullptr);
    if (rc != kOk) return rc;
    const int checked = CtiCdiValidateNumber(&parsed, flag);
    if (checked != kOk) return checked;
    if (number) *number = parsed;
    return kOk;
}
