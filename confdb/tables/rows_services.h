// Row records of the network service tables (FTP and HTTP paths and rights,
// LDAP address books, rights, accounts and referrals, OPC collectors,
// background scripts), with their parameter descriptor tables. Row images are
// file format.
#pragma once

#include <cstdint>

#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Tables 4133 and 4136: virtual root paths.
struct CVirtualRootEntry {
    // 1 + 33 + 129 gives the 163 bytes checked below. Tables 4133 and 4136 share this one layout
    // and kVirtualRootParams.
    uint8_t used;
    char virtualPath[33];
    char realPath[129];
};
static_assert(sizeof(CVirtualRootEntry) == 163);

// Tables 4134 and 4137: rights by path.
struct CRightsPathEntry {
    // pathId is 16 bits, the same width as pathId in CUserRightsEntry; 2 + 129 gives 131.
    uint16_t pathId;
    char path[129];
};
static_assert(sizeof(CRightsPathEntry) == 131);

// Tables 4135 and 4138: rights by user.
struct CUserRightsEntry {
    // 2 + 33 + 2 + 1 + 1 gives the 39 bytes checked below. The two tables named above share this
    // layout.
    uint16_t pathId;
    char user[33];
    uint16_t rights;
    uint8_t recursive;
    uint8_t protocols;
};
static_assert(sizeof(CUserRightsEntry) == 39);

// Table 4163: remote OPC collectors.
struct cOpcRemote {
    uint8_t available;
    uint8_t enabled;
    char morvekId[33];
    // cHostOrAddr is 70 bytes, a width fixed by CLdapAccountEntry. This row therefore has 201 -
    // 129 - 70 = 2 bytes left for tos.
    cHostOrAddr server;
    uint8_t protocol;
    uint16_t port;
    uint16_t retryDelay;
    char login[33];
    uint8_t password[33];
    uint32_t srcAddress;
    cIpQos tos;
    char numPrefix[7];
    // reserved keeps the row at 201 bytes, and kOpcRemoteParams still numbers it as parameter 13.
    uint8_t reserved[12];
};
static_assert(sizeof(cOpcRemote) == 201);

// Table 4172: LDAP address books.
struct CLdapAddrBookEntry {
    // id is 16 bits, like bookId in CLdapUserGrantEntry; 2 + 33 gives 35.
    uint16_t id;
    char name[33];
};
static_assert(sizeof(CLdapAddrBookEntry) == 35);

// Table 4174: LDAP rights of users on address books.
struct CLdapUserGrantEntry {
    uint16_t bookId;
    char user[33];
    uint8_t grants;
};
static_assert(sizeof(CLdapUserGrantEntry) == 36);

// Table 4175: LDAP accounts on remote servers.
struct CLdapAccountEntry {
    // The members other than host take 166 bytes: used, enabled, descr 71, account 17, port 2,
    // user 33, password 33 and two 32-bit reserved words. The 236-byte total therefore leaves
    // cHostOrAddr 70 bytes.
    uint8_t used;
    uint8_t enabled;
    char descr[71];
    char account[17];
    cHostOrAddr host;
    uint16_t port;
    char user[33];
    uint8_t password[33];
    uint32_t reserved1;
    uint32_t reserved2;
};
static_assert(sizeof(CLdapAccountEntry) == 236);

// Table 4176: LDAP referrals.
struct CLdapReferralEntry {
    // 1 + 1 + 71 + 65 + 17 + 1 + 4 + 4 gives the 164 bytes checked below. account has the same
    // 17-byte width as account in CLdapAccountEntry.
    uint8_t used;
    uint8_t enabled;
    char descr[71];
    char baseDn[65];
    char account[17];
    uint8_t chain;
    uint32_t reserved1;
    uint32_t reserved2;
};
static_assert(sizeof(CLdapReferralEntry) == 164);

// Table 4183: background scripts.
struct cScriptRow {
    uint8_t available;
    uint8_t startup;
    // 1 + 1 + 33 + 4 reserved bytes gives 39.
    char file[33];
    uint8_t reserved[4];
};
static_assert(sizeof(cScriptRow) == 39);

#pragma pack(pop)

// Every descriptor table in this header numbers the members of its row from 1 upward in
// declaration order, reserved members included. Parameter N is therefore the Nth member.
inline constexpr CConfParamDesc kVirtualRootParams[] = {
    CONF_PARAM(1, CVirtualRootEntry, used, ""),
    CONF_PARAM(2, CVirtualRootEntry, virtualPath, ""),
    CONF_PARAM(3, CVirtualRootEntry, realPath, ""),
};

inline constexpr CConfParamDesc kRightsPathParams[] = {
    CONF_PARAM(1, CRightsPathEntry, pathId, ""),
    CONF_PARAM(2, CRightsPathEntry, path, ""),
};

inline constexpr CConfParamDesc kUserRightsParams[] = {
    CONF_PARAM(1, CUserRightsEntry, pathId, ""),
    CONF_PARAM(2, CUserRightsEntry, user, ""),
    CONF_PARAM(3, CUserRightsEntry, rights, ""),
    CONF_PARAM(4, CUserRightsEntry, recursive, ""),
    CONF_PARAM(5, CUserRightsEntry, protocols, ""),
};

// All 13 members are listed, so reserved is a parameter as well as padding.
inline constexpr CConfParamDesc kOpcRemoteParams[] = {
    CONF_PARAM(1, cOpcRemote, available, ""),
    CONF_PARAM(2, cOpcRemote, enabled, ""),
    CONF_PARAM(3, cOpcRemote, morvekId, ""),
    CONF_PARAM(4, cOpcRemote, server, ""),
    CONF_PARAM(5, cOpcRemote, protocol, ""),
    CONF_PARAM(6, cOpcRemote, port, ""),
    CONF_PARAM(7, cOpcRemote, retryDelay, ""),
    CONF_PARAM(8, cOpcRemote, login, ""),
    CONF_PARAM(9, cOpcRemote, password, ""),
    CONF_PARAM(10, cOpcRemote, srcAddress, ""),
    CONF_PARAM(11, cOpcRemote, tos, ""),
    CONF_PARAM(12, cOpcRemote, numPrefix, ""),
    CONF_PARAM(13, cOpcRemote, reserved, ""),
};

inline constexpr CConfParamDesc kLdapAddrBookParams[] = {
    CONF_PARAM(1, CLdapAddrBookEntry, id, ""),
    CONF_PARAM(2, CLdapAddrBookEntry, name, ""),
};

inline constexpr CConfParamDesc kLdapUserGrantParams[] = {
    CONF_PARAM(1, CLdapUserGrantEntry, bookId, ""),
    CONF_PARAM(2, CLdapUserGrantEntry, user, ""),
    CONF_PARAM(3, CLdapUserGrantEntry, grants, ""),
};

inline constexpr CConfParamDesc kLdapAccountParams[] = {
    CONF_PARAM(1, CLdapAccountEntry, used, ""),
    CONF_PARAM(2, CLdapAccountEntry, enabled, ""),
    CONF_PARAM(3, CLdapAccountEntry, descr, ""),
    CONF_PARAM(4, CLdapAccountEntry, account, ""),
    CONF_PARAM(5, CLdapAccountEntry, host, ""),
    CONF_PARAM(6, CLdapAccountEntry, port, ""),
    CONF_PARAM(7, CLdapAccountEntry, user, ""),
    CONF_PARAM(8, CLdapAccountEntry, password, ""),
    CONF_PARAM(9, CLdapAccountEntry, reserved1, ""),
    CONF_PARAM(10, CLdapAccountEntry, reserved2, ""),
};

inline constexpr CConfParamDesc kLdapReferralParams[] = {
    CONF_PARAM(1, CLdapReferralEntry, used, ""),
    CONF_PARAM(2, CLdapReferralEntry, enabled, ""),
    CONF_PARAM(3, CLdapReferralEntry, descr, ""),
    CONF_PARAM(4, CLdapReferralEntry, baseDn, ""),
    CONF_PARAM(5, CLdapReferralEntry, account, ""),
    CONF_PARAM(6, CLdapReferralEntry, chain, ""),
    CONF_PARAM(7, CLdapReferralEntry, reserved1, ""),
    CONF_PARAM(8, CLdapReferralEntry, reserved2, ""),
};

inline constexpr CConfParamDesc kScriptParams[] = {
    CONF_PARAM(1, cScriptRow, available, ""),
    CONF_PARAM(2, cScriptRow, startup, ""),
    CONF_PARAM(3, cScriptRow, file, ""),
    CONF_PARAM(4, cScriptRow, reserved, ""),
};
