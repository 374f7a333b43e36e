// User services used by the configuration store and the login.
#pragma once

#include <cstdint>
#include <vector>

#include "cli/subsystem_services.h"
#include "common/crypto/password_digest.h"
#include "confdb/tables/rows_users.h"

// Row slots of the user table (4104) and the user preference table (4105);
// 0 when the table is absent.
uint32_t UserTableCapacity();
uint32_t UserPrefTableCapacity();
// Stamps the row of a user with the current time; nothing for an unknown id.
void UserStampById(uint32_t userId);
// Registers the class hooks of the user and user preference tables; called
// before any table is built.
void UserRegisterTableHooks();

// Group lists of the users (ten group ids per user). Removes a group id from
// the group list of every user; nothing for id 0. 0.
int UserDropGroupRef(uint16_t groupId);
// Ids of the used users whose group list holds the group, in row order, at
// most *count of them; *count becomes the number stored. Nothing done for
// id 0 or a missing pointer. 0.
int UserListGroupMembers(uint16_t groupId, uint16_t* userIds, uint32_t* count);
// Number of group-list entries of all used users that hold the group;
// nothing done for id 0 or a missing out. 0.
int UserCountGroupMembers(uint16_t groupId, uint32_t* count);

// CP levels of a user account: the login levels of the control port.
inline constexpr uint8_t kUserCpLevelNo = 0;
inline constexpr uint8_t kUserCpLevelUser = 1;
inline constexpr uint8_t kUserCpLevelAdmin = 2;
inline constexpr uint8_t kUserCpLevelSuper = 4;

// Long name of a CP level: "NO", "USER", "ADMINISTRATOR", "SUPERUSER";
// "UNKNOWN" for any other value.
const char* UserCpLevelName(uint8_t level);
// Short name: "NO", "USER", "ADMIN", "SUPER"; "NA" for any other value.
const char* UserCpLevelShortName(uint8_t level);
// Any CP level by either name: 0 and the level, 14 (output unchanged).
int UserCpLevelParse(const char* text, uint8_t* level);

#pragma pack(push, 1)
// A user account as a login checks it.
struct cUserLoginRecord {
    char userName[33];
    uint16_t userId;
    char realName[33];
    char password[33];
    uint8_t cpLevel;
    uint8_t pref1;
    uint8_t pref2;
    cPasswordDigest digest;
};
#pragma pack(pop)
static_assert(sizeof(cUserLoginRecord) == 138);

// Fills the record of the account named in it for a control-port login: 0
// when the USER table holds that account (any case), enabled, with a CP level
// other than NO and, unless it is "super", a password; the password digest
// and pref1/pref2 (SSH-/TELNET-IP-PERMIT) are filled then. 109 otherwise
// (also for an unknown name), 10 when the USER table is absent, 17 for a null
// record. The row index goes to index when given.
int UserLookupCp(cUserLoginRecord* record, uint32_t* index);

#pragma pack(push, 1)
// A user account as the PPP service checks it; the caller fills the name,
// the port index (pppRes) and the protocols asked for (pppAuth, 0 any).
struct cUserPppRecord {
    char userName[33];
    uint16_t userId;
    char realName[33];
    char password[33];
    uint8_t ppp;
    uint16_t pppRes;
    uint8_t pppResList;
    uint8_t pppAuth;
    uint32_t pppNeigh;
    uint32_t pppMask;
    uint32_t pppRoute[2];
};
#pragma pack(pop)
static_assert(sizeof(cUserPppRecord) == 122);

#pragma pack(push, 1)
// The head of the short lookup records: the caller fills the name, the
// lookup the rest; the password is empty for "super".
struct cUserLookupHead {
    char userName[33];
    uint16_t userId;
    char realName[33];
    char password[33];
};
struct cUserFtpRecord {
    cUserLookupHead head;
    uint8_t keep;  // left as the caller set it
    char ftpHomedir[129];
    uint8_t ftpProt;
};
struct cUserHttpRecord {
    cUserLookupHead head;
    uint8_t http;
    uint8_t httpProt;
    char httpHomeUrl[129];  // display form
    uint8_t httpLevel;
};
struct cUserChatPart {
    uint8_t chat;
    uint8_t chatCopy;
    uint8_t chatUser[34];
    uint8_t chatPwd[34];
};
struct cUserChatRecord {
    cUserLookupHead head;
    cUserChatPart chat;
};
struct cUserVoRecord {
    cUserLookupHead head;
    cUserChatPart chat;
    uint8_t vo;
    uint8_t voChannels;
    uint8_t voChannelsCopy;
    uint8_t voPsNum[24];
    uint8_t voCbNum[24];
    uint8_t voCbCgo[26];
    uint8_t voCdiPermit;
};
struct cUserSipRecord {
    cUserLookupHead head;
    uint8_t sip;
    uint8_t sipType;
    cHostOrAddr sipHost;
    uint16_t sipRemport;
    cSrcAddrSel sipSrcadd;
    cIpRangeOrList sipIpPermit;
    uint16_t sipMaxsesBid;
    uint16_t sipMaxsesIn;
    uint16_t sipMaxsesOut;
    cPartyNumber sipNumber;
    cPartyNumberFull sipCgNum;
    uint8_t sipFwdCgNum;
    uint8_t sipRouteBySd;
    uint8_t sipProvideSg;
    uint16_t sipValue86;
    uint8_t sipChanFreq;
    uint8_t sipCpoRtp;
    uint8_t sipRemReg;
    char sipRemUser[33];
    char sipRemPass[65];  // plain text
    char sipDomain[65];
    char sipRemAuthUser[33];
    uint32_t sipRemRegExpiry;
    uint8_t sipRemoteNat;
    uint8_t sipLocalNat;
    uint32_t sipExternalIp;
    uint8_t sipRgIn;
    uint8_t sipDtmfMode;
    uint16_t sipQualify;
    uint16_t sipKeepalive;
    uint8_t sipDiscAudio;
    uint8_t sipClipRule;
    uint8_t sipBcTransp;
    uint8_t sipFlag103;
    uint8_t sipBusyNochan;
    uint8_t sipProvideHi;
    uint8_t sipSs;
    uint8_t sipSsPickup;
    uint8_t sipSsPresCg;
    uint8_t sipSsCfDnd;
    uint8_t sipCpoSignalling;
    uint8_t sipCtipType;
    uint8_t sipSsVm;
    uint16_t sipLcsGroup;
    uint8_t sipT38;
    uint8_t sipT38Packing;
    uint8_t sipT38Redund;
    uint8_t sipT38RedundPck;
    char sipUa[33];
    uint8_t sipUaPermit;
    uint8_t sipT38G711;
    uint8_t sipRcc;
    uint8_t sipPrack;
    uint8_t sipDisplayName;
    uint8_t sipBusyInuse;
    uint8_t sipLocport[3];
    uint8_t sipOpcAutoanswer;
    uint8_t sipCdiPermit;
    uint8_t sipSendQ850;
};
// Row-shaped lookup records: a whole user row image whose USER names the
// user, followed by the password; only the service's fields are written.
struct cUserRowLookup {
    cUserRecord row;
    char password[33];
};
#pragma pack(pop)
static_assert(sizeof(cUserLookupHead) == 101);
static_assert(sizeof(cUserChatPart) == 70);
static_assert(sizeof(cUserRowLookup) == 1629);

// The service lookups: the user of the record's name must be enabled with
// the service (CHAT also with its copy flag): 0 and the record filled; 109
// otherwise, 17 without a record, 10 without the table. The row index goes
// to index when given.
int UserLookupFtp(cUserFtpRecord* record, uint32_t* index);
int UserLookupHttp(cUserHttpRecord* record, uint32_t* index);
int UserLookupMail(cUserRowLookup* record, uint32_t* index);
int UserLookupIax(cUserRowLookup* record, uint32_t* index);
int UserLookupSip(cUserSipRecord* record, uint32_t* index);
int UserLookupLdap(cUserRowLookup* record, uint32_t* index);
int UserLookupVo(cUserVoRecord* record, uint32_t* index);
int UserLookupChat(cUserChatRecord* record, uint32_t* index);
// 0 when the user of the id passes the control-port tests; 109 otherwise.
int UserCheckCpLoginById(uint16_t userId, uint32_t* index);
// The first enabled IAX user whose IAX-HOST is that IPv4 address and whose
// IAX-PORT is the port: 0 and USER, ID, REAL-NAME, IAX, IAX-HOST, IAX-PORT
// written; 109 none, 17 no record, 10.
int UserFindIaxPeer(cUserRowLookup* record, uint32_t address, uint16_t port);
// Row indexes of the enabled IAX users with IAX-REM-REG 1, at most capacity
// of them: 0; 17 without array or count.
int UserListIaxRemReg(uint16_t* rows, uint32_t capacity, uint32_t* count);
uint32_t UserCountIax();
bool UserIsSipByIndex(uint32_t row);
bool UserIsSipByName(const char* name);
bool UserIsSipById(uint16_t userId);
// Whether a SIP user agent is permitted by the user's SIP-UA-PERMIT, or by
// a list (0 none: any agent).
bool UserSipUaPermitted(const char* name, const char* agent, uint32_t length);
bool UserListPermitsUa(uint32_t listId, const char* agent, uint32_t length);
// USER of the first enabled SIP SERVER user with that remote user and
// domain (or SIP-HOST address); null when none.
const char* UserFindSipServer(const char* domain, const char* remoteUser);
// Uniqueness of IAX-NUMBER and SIP-NUMBER: 0; 83 and the other user's row
// index; 17 no number.
int UserCheckIaxNumberUnique(uint32_t skipRow, const cPartyNumber* number, uint32_t* other);
int UserCheckSipNumberUnique(uint32_t skipRow, const cPartyNumber* number, uint32_t* other);
// The same with the other user's USER copied into a buffer above 32 bytes.
int UserCheckIaxNumberUniqueName(uint32_t skipRow, const cPartyNumber* number, char* buffer, uint32_t length);
int UserCheckSipNumberUniqueName(uint32_t skipRow, const cPartyNumber* number, char* buffer, uint32_t length);
// Registration of every used row's IAX or SIP number; and of the numbers
// still missing from the number tables. 0.
int UserIaxNumbersAddAll();
int UserSipNumbersAddAll();
int UserSweepRowsA();
int UserSweepRowsB();

// Fills the record of an enabled PPP user whose PPP-AUTH holds every
// protocol asked for and whose PPP-RES matches the port: 0; 109 otherwise,
// 17 without a record, 10 without the table.
int UserLookupPpp(cUserPppRecord* record, uint32_t* index);
// SIP-REM-PASS of up to 64 characters, kept complemented as 32 in the field
// and the rest in its companion: 0; 12, 14, 16.
int UserSetSipRemPass(uint32_t row, const char* text);
// The SIP-REM-PASS as text into a buffer of at least 65 bytes: 0; 12, 17.
int UserGetSipRemPass(uint32_t row, char* buffer, uint32_t length);

// Lookups by name (any case), real name and user id: 0 and the row index
// (optional), 109 when absent, 10 without the table.
int UserFindRowByName(const char* name, uint32_t* row);
bool UserFindByName(const char* name, uint32_t* row);
int UserFindByRealName(const char* text, uint32_t* row);
int UserRowOfUserId(uint16_t userId, uint32_t* row);

// The rows of many user ids in one pass (a load step, a rebuild that asks
// once per row of another table): each answer is UserRowOfUserId's, the
// user row of an id read from an index where the name order proves it the
// search's hit, searched where not. Where the lookups are few against the
// users it keeps no index. No user row may change while it is in use.
class cUserIdFinder {
public:
    explicit cUserIdFinder(uint32_t lookups);
    int RowOfUserId(uint16_t userId, uint32_t* row) const;

private:
    // The row the search by name finds (0 or 109; 10 without the table);
    // the id names the row tried first.
    int RowOfName(uint16_t userId, const char* name, uint32_t* row) const;
    std::vector<uint32_t> m_rows;  // by id: a used row with the id
    bool m_indexed = false;
};
// 0 when the text may name a user; 14, 104, 105, 16 or 15 otherwise.
int UserCheckName(const char* text);
// Adds a user (a built-in name gets its template): 0 and the new row index;
// 19 full, 108 the name exists, 199 it is another user's real name (that
// row index stored), the name check's codes, 10.
int UserAdd(const char* name, uint32_t* row);
// Adds a user with the settings of another: 0 or 406 (VO switched off at the
// VO user limit); 14 equal names, 19, 109, 411 "super", and UserAdd's codes.
int UserClone(const char* source, const char* name, uint32_t* row);
// Deletes a user and what refers to it: 109 when absent; "admin", "guest"
// and "super" stay (110, 112, 114).
int UserDelete(const char* name);
// Sets ACT through the table's checks: the find's error, 0, or the set's.
int UserEnableByName(const char* name);
int UserDisableByName(const char* name);
bool UserIsEnabledByName(const char* name, uint16_t* userId);
// Group lists by user id: 0; 193 listed, 41 full, 194 not listed, 109.
int UserAddGroup(uint16_t userId, uint16_t groupId);
int UserRemoveGroup(uint16_t userId, uint16_t groupId);
int UserAddGroupToAll(uint16_t groupId);
// The name of the enabled user holding a CTI port 1..600 or cluster
// 1..1000 (buffer of 33 bytes): 0, 109.
int UserNameByCtiPort(uint32_t port, char* buffer, uint32_t length);
int UserNameByCluster(uint32_t cluster, char* buffer, uint32_t length);
// Row index of the user holding a CTI port or cluster, from the maps.
bool UserPortMapFind(uint32_t port, uint32_t* row);
bool UserClusMapFind(uint32_t cluster, uint32_t* row);
// Used rows that count against the VO user limit.
uint32_t UserVoUserCount();
// REAL-NAME of the user at a position of the REAL-NAME order (33 bytes).
bool UserRealNameAt(uint32_t position, char* buffer);
// Row stamps, seconds since 1980.
void UserStampRow(uint32_t row);
int UserGetRowStamp(uint32_t row, uint32_t* stamp);

// The corrections a load makes to every row it takes, on one row: 0, 12 bad
// index, 10 without the user table.
int UserNormaliseRow(uint32_t row);
// Corrections of the user rows after a load (SIP fields); 10 without the
// user table.
int UserFixRowsAfterLoad();
int UserSipAfterLoad();
// Chooses the OPC main interfaces still unset after a load and saves the
// big tables at once when that changed the preferences; 10 without the
// user table.
int UserFixCallPrefsAfterLoad();
int UserOpcAfterLoad();
// Moves the user's OPC main interface away from one being given up (1..5)
// or from none (255): 0, 17 no row, or the preference read/write error.
int UserChooseOpcInterface(uint32_t row, uint8_t interface);
// Whether the choice above can run for the row: 0, or the code it would
// fail with (asked before a change that ends with the choice is stored).
int UserOpcInterfaceReadable(uint32_t row);

// Registration of the IAX and SIP numbers of a user row.
int UserIaxNumberAdd(uint32_t row);
int UserIaxNumberRemove(uint32_t row);
int UserSipNumberAdd(uint32_t row);
int UserSipNumberRemove(uint32_t row);

// Preferences rows by user id.
int UserPrefFindRow(uint16_t userId, uint32_t* row);
// Makes the preference rows follow the users: 0, 10 without the table.
int UserPrefSync();
// 0 for "#" or 1..20 decimal digits, else 14.
int UserPrefCheckDigitsText(const char* text);
// Stored passwords: "super" holds a digest, the others the complemented
// text; "guest" has none (116). Clearing admin's password disables admin.
int UserPrefSetPassword(uint16_t userId, const char* text);
bool UserPrefCheckPassword(uint16_t userId, const char* text);
bool UserPrefPasswordIsEmpty(uint16_t userId);
int UserPrefClearPassword(uint16_t userId);
int UserPrefClearPasswordByName(const char* name);
// The stored password: plain text for kind 2 (buffer of 33 bytes at least),
// the digest bytes otherwise (32); length gets its length. 0, 17, 14, 109, 16.
int UserPrefGetPassword(uint16_t userId, char* buffer, uint32_t* length);
// The user name kept in the preferences row (33 bytes): 0, 109.
int UserPrefGetNameCopy(uint16_t userId, char* buffer);
bool UserPrefIsValidId(uint16_t userId);
int UserPrefCheckDigits(const char* text, uint32_t length);
// The preference functions by user name (its id from UserIdByName).
int UserPrefFindRowByName(const char* name, uint32_t* row);
int UserPrefGetFieldByName(const char* name, uint16_t paramId, void* buffer, uint32_t* length);
int UserPrefSetFieldByName(const char* name, uint16_t paramId, void* data, uint32_t* length);
int UserPrefGetStampByName(const char* name, uint32_t* stamp);
// True when the user's CALL-LOG is 1.
bool UserPrefCallLogByName(const char* name);
int UserPrefGetStamp(uint16_t userId, uint32_t* stamp);
int UserPrefGetField(uint16_t userId, uint16_t paramId, void* buffer, uint32_t* length);
int UserPrefSetField(uint16_t userId, uint16_t paramId, void* data, uint32_t* length);

// Digits of a telephone number: at most 20 decimal digits, the last one may
// be '*'; an empty text is valid, a null one is not.
bool UserIsValidNumberDigits(const char* text);
// Copies the user name of a Users row into a buffer of 33 bytes: 0, 109 for
// a row that is not below the user count, 17 without a buffer.
int UserNameByIndex(uint32_t row, char* buffer);

// First row of the user table (4104).
uint32_t UserFirstRowIndex();

// Condition masks: 1 ALWAYS, else a sum of BUSY 2, NOANS 4, OTHERS 8 and
// FORK 16 (not a voice-mail condition).
bool UserPrefIsValidCfMask(uint8_t mask);
bool UserPrefIsValidVmMask(uint8_t mask);
// "ALWAYS", or condition words joined by ","; 0 or 14.
int UserCfCondParse(const char* text, uint8_t* mask);
// "ALWAYS" or the words of the set bits joined by ","; at least 23 bytes.
char* UserCfCondFormat(uint8_t mask, char* buffer, uint32_t size);
// CLIP: 0 RESTRICTED, 1 ALLOWED, 255 TRANSP (TRANSPARENT).
bool UserClipIsValid(uint8_t code);
int UserClipParse(const char* text, uint8_t* code);
const char* UserClipName(uint8_t code);
// User actions: 0 ADVANCED, 1 CF, 2 DND, 3 CF-ALWAYS, 4 CF-FORK.
bool UserActionIsValid(uint8_t code);
int UserActionParse(const char* text, uint8_t* code);
const char* UserActionName(uint8_t code);

// Precedence levels 0 FLASH-OVERRIDE .. 4 ROUTINE, written as the number.
bool UserPrecedenceIsValid(uint8_t code);
int UserPrecedenceParse(const char* text, uint8_t* code);
const char* UserPrecedenceName(uint8_t code);
// ACTION of the CTI port preferences: 0 NONE, 1 CF, 2 DND, 3 CF-ALWAYS,
// 4 CF-FORK.
bool UserCtipActionIsValid(uint8_t code);
int UserCtipActionParse(const char* text, uint8_t* code);
const char* UserCtipActionName(uint8_t code);
// CF-CGO: 0 "*", 1 USER (user preferences) or CTIP-NUM (CTI ports).
bool UserCfCgoIsValid(uint8_t code);
int UserCfCgoParse(const char* text, uint8_t* code);
const char* UserCfCgoName(uint8_t code);
bool UserCtipCfCgoIsValid(uint8_t code);
int UserCtipCfCgoParse(const char* text, uint8_t* code);
const char* UserCtipCfCgoName(uint8_t code);
// MAIL-BODY: 0 STANDARD, 1 SMS-LIKE, 255 SYS.
bool UserMailBodyIsValid(uint8_t code);
int UserMailBodyParse(const char* text, uint32_t* code);
const char* UserMailBodyName(uint32_t code);
// VO-CONTACT: 1 CUR, 2 SEQUENCE, 3 FORK.
bool UserVoContactRuleIsValid(uint8_t code);
int UserParseVoContactRule(const char* text, uint8_t* code);
const char* UserVoContactRuleName(uint8_t code);
const char* UserVoContactRuleShortName(uint8_t code);
// VO-QP-LEVEL, VO-QP-CHAT-ROSTER, VO-QP-CALL-MODE, VO-QP-ADDRBOOK-SRC.
bool UserAppLevelIsValid(uint8_t code);
int UserAppLevelParse(const char* text, uint8_t* code);
const char* UserAppLevelName(uint8_t code);
bool UserChatRosterIsValid(uint8_t code);
int UserChatRosterParse(const char* text, uint8_t* code);
const char* UserChatRosterName(uint8_t code);
bool UserCallModeIsValid(uint8_t code);
int UserCallModeParse(const char* text, uint8_t* code);
const char* UserCallModeName(uint8_t code);
bool UserAddrbookSrcIsValid(uint8_t code);
int UserAddrbookSrcParse(const char* text, uint8_t* code);
const char* UserAddrbookSrcName(uint8_t code);
// "Always", or "Busy", "NoAnswer", "Others", "Fork" joined by ",".
char* UserCfCondFormatMixed(uint8_t mask, char* buffer, uint32_t size);
// Time-outs 5..180, delays 0..180, OPC main interface 1..5 or 255.
bool UserPrefIsValidTout(uint16_t value);
bool UserPrefIsValidDelay(uint8_t value);
bool UserPrefIsValidOpcIf(uint8_t value);
// VO-QP-CHAT-CHECK: "SYS" 255 or minutes: 0, 14, 15, 17.
int UserChatCheckParse(const char* text, uint8_t* value);
char* UserChatCheckFormat(uint8_t value, char* buffer, uint32_t size);
// VO-QP-VOIP-CODERS, 21 coder ids: first byte 255 SYS, 0 NONE.
int UserCodersIsValid(const uint8_t* coders);
int UserCodersParse(const char* text, uint8_t* coders);
char* UserCodersFormat(const uint8_t* coders, char* buffer, uint32_t size);
// CTI-ROLE: 0 EXTENSION, 1 NETWORK.
bool UserCtiRoleIsValid(uint8_t code);
const char* UserCtiRoleName(uint8_t code);
int UserCtiRoleParse(const char* text, uint8_t* code);
// A 16-bit value with 65535 for SYS: 0, 14, 15.
int UserSysU16Parse(const char* text, uint16_t* value);
char* UserSysU16Format(uint16_t value, char* buffer, uint32_t size);
// "AUTO", the host name or the dotted address.
char* UserHostOrAddrFormat(const cHostOrAddr& host, char* buffer, uint32_t size);

// Lookups by id, index and name, and the user fields by name or id.
// UserFindById: 109 also without the preferences table.
int UserFindById(uint16_t userId, uint32_t* row);
bool UserIdExists(uint16_t userId, uint32_t* row);
const char* UserNamePtrByIndex(uint32_t row);
int UserGetIdByIndex(uint32_t row, uint16_t* userId);
int UserIdByIndex(uint32_t row, uint16_t* userId);
int UserGetIdByName(const char* name, uint16_t* userId);
int UserIdByName(const char* name, uint16_t* userId);
int UserNameById(uint16_t userId, char* buffer);
int UserRealNameByIndex(uint32_t row, char* buffer, uint32_t length);
int UserRealNameByName(const char* name, char* buffer, uint32_t length);
int UserRealNameById(uint16_t userId, char* buffer, uint32_t length);
// The GROUP field, count entries (zero-filled first).
int UserGetGroupsByName(const char* name, uint16_t* groups, uint32_t count);
int UserGetGroupsById(uint16_t userId, uint16_t* groups, uint32_t count);
int UserGetParamByName(const char* name, uint16_t paramId, void* buffer, uint32_t* length);
int UserGetParamById(uint16_t userId, uint16_t paramId, void* buffer, uint32_t* length);
// Through the table's SetParam, so the row checks apply.
int UserSetParamByName(const char* name, uint16_t paramId, void* data, uint32_t* length);
// The first used row whose CTIP is the port (a scan, not the map).
bool UserRowOfCtiPort(uint32_t port, uint32_t* row);
// The port map (601 entries) and cluster map (1001), read only.
const uint16_t* UserCtiPortMap();
const uint16_t* UserClusterMap();
bool UserIsAdminRow(uint32_t row);
bool UserIsGuestRow(uint32_t row);
bool UserIsSuperRow(uint32_t row);
bool UserIsSuperId(uint16_t userId);
bool UserRowTestOfUserId(uint16_t userId);
// The enabled user's preference CTI-TRFA is 1 (the name copied when asked).
bool UserCtiTrfaByIndex(uint32_t row, char* buffer);
bool UserCtiTrfaByName(const char* name);
// Used rows with a CTIP, with a CLUS.
uint32_t UserCountCtip();
uint32_t UserCountClus();
int UserGetStampById(uint16_t userId, uint32_t* stamp);
// 0 when the text may be a REAL-NAME; 14, 16, 104.
int UserCheckRealName(const char* text);
// Enabling and disabling a row as setting ACT does: 0, 406, 12.
int UserActivateRow(uint32_t row);
int UserDeactivateRow(uint32_t row);

// The user table's rows by name, its ids, ports and maps.
bool UserTableHasServiceByName(const char* name, uint32_t interface);
bool UserTableVoActiveByName(const char* name);
bool UserTableChatActiveByName(const char* name);
uint32_t UserTableCountChatActive();
// The lowest id without a preferences row; 0 when none is free.
uint16_t UserTableFirstFreeId();
// Whether the user table holds as many users as it may (its kept count).
bool UserTableIsFull();
// Whether the user table holds no user (its kept count).
bool UserTableIsEmpty();
// A used row other than the excluded one holds the CTI port.
bool UserTablePortTaken(uint32_t port, uint32_t* row, uint32_t excluded);
// Map entries of a used row's CTIP and CLUS; the cluster entry holds a
// reference on its cluster. Shifts follow a row inserted or removed.
void UserPortMapSet(uint32_t row);
void UserPortMapClear(uint32_t row);
void UserPortMapShiftUp(uint32_t row);
void UserPortMapShiftDown(uint32_t row);
void UserClusMapSet(uint32_t row);
void UserClusMapClear(uint32_t row);
void UserClusMapShiftUp(uint32_t row);
void UserClusMapShiftDown(uint32_t row);
// The record's descriptors: length (0 unknown), keyword (null unknown), id
// of a keyword (any case; 0 unknown).
uint16_t UserParamLength(uint16_t paramId);
const char* UserParamKeyword(uint16_t paramId);
uint16_t UserParamIdByKeyword(const char* text);

// ---- CTI port preferences (table 4153), one row per CTI port at the row
// index of the port. Every function gives 195 without the table.
// The row of a new port: 0; 12 bad row, 14 port outside 1..600, 60 in use.
int CtipPrefCreate(uint32_t row, uint16_t port);
// Frees the row of a deleted port: 0; 12, 59 when free.
int CtipPrefDelete(uint32_t row);
// The preference defaults for the port's row (the port was given to a
// user): 0; 14, 68 no used row of that port.
int CtipPrefResetByPort(uint16_t port);
int CtipPrefFindByPort(uint16_t port, uint32_t* row);
// The time of the row's last change, seconds since 1980: 0; 68, 13.
int CtipPrefGetStamp(uint32_t row, uint32_t* stamp);
int CtipPrefGetStampByPort(uint16_t port, uint32_t* stamp);
int CtipPrefGetField(uint16_t port, uint16_t paramId, void* buffer, uint32_t* length);

// ---- Ranges, counts and small tests of the user tables.
uint32_t UserLastRowIndex();
uint16_t UserFirstId();
uint16_t UserMaxId();
uint32_t UserPrefFirstRowIndex();
uint32_t UserPrefLastRowIndex();
uint16_t UserPrefFirstId();
uint16_t UserPrefMaxId();
// Table stamps: 0; 13 without out, 10 without the table.
int UserGetTableStamp(uint32_t* stamp);
int UserPrefGetTableStamp(uint32_t* stamp);
// The user has the interface (1 CTIP, 2 CLUS, 3 IAX, 4 SIP, 5 VO).
bool UserIsEnabledToInterface(const char* name, uint32_t interface);
bool UserIdIsEnabledToInterface(uint16_t userId, uint32_t interface);
// The user of a row refers to the list in its row or its preferences.
bool UserUsesList(uint32_t row, uint32_t listId);
// The first used SIP SERVER user with that fixed SIP-LOCPORT.
bool UserIdBySipLocPort(uint16_t port, uint16_t* userId);
// Lowest and highest fixed SIP-LOCPORT of the used users (0 when none);
// true when both are set.
bool UserSipLocPortRange(uint16_t* lowest, uint16_t* highest);
bool UserHasPotsPort(const char* name);
bool UserIsSipPhone(const char* name);
int UserAddrbookPrivMaxById(uint16_t userId, uint16_t* value);
// CTI-ROLE of a user; EXTENSION (0) for a missing or unknown name.
const char* UserCtiRoleNameByName(const char* name);
uint8_t UserCtiRoleByName(const char* name);
// Read and write rights of a user on "/sys/sms/" or a path by the HTTP
// rights tables; false for a missing name.
bool UserHasSmsRights(const char* name);
bool UserHasPathRights(const char* name, const char* path);
// A number with optional macro tokens 'N[.L|R|S][digits]' in its digits:
// 0 or 14.
int UserCheckNumberText(const cPartyNumber* number);
// Replaces the keyword in the digits by the letter N: 0, 14.
int UserNumberMacroReduce(cPartyNumber* number, const char* keyword);
// A {kind; 16-bit value} record of kind 2 holding the value.
bool RecKind2WordEquals(const uint8_t* record, uint16_t value);
bool UserRowIsAdmin(const cUserRecord& row);
bool UserRowIsGuest(const cUserRecord& row);
bool UserRowIsSuper(const cUserRecord& row);

// ---- Value codes of the user fields: IsValid, Parse (0 or 14, the output
// unchanged on failure) and Name by field.
bool UserCpLevelIsValid(uint8_t code);
bool UserHttpLevelIsValid(uint8_t code);
int UserHttpLevelParse(const char* text, uint8_t* code);
const char* UserHttpLevelName(uint8_t code);
bool UserMailAuthIsValid(uint8_t code);
int UserMailAuthParse(const char* text, uint8_t* code);
const char* UserMailAuthName(uint8_t code);
bool UserIaxAuthIsValid(uint8_t code);
int UserIaxAuthParse(const char* text, uint8_t* code);
const char* UserIaxAuthName(uint8_t code);
bool UserIaxTransferIsValid(uint8_t code);
int UserIaxTransferParse(const char* text, uint8_t* code);
const char* UserIaxTransferName(uint8_t code);
bool UserIaxCpoStateIsValid(uint8_t code);
int UserIaxCpoStateParse(const char* text, uint8_t* code);
const char* UserIaxCpoStateName(uint8_t code);
bool UserIaxProvideNameIsValid(uint8_t code);
int UserIaxProvideNameParse(const char* text, uint8_t* code);
const char* UserIaxProvideNameName(uint8_t code);
bool UserFwdCgNumIsValid(uint8_t code);
int UserFwdCgNumParse(const char* text, uint8_t* code);
const char* UserFwdCgNumName(uint8_t code);
bool UserSipOpcAutoanswerIsValid(uint8_t code);
int UserSipOpcAutoanswerParse(const char* text, uint8_t* code);
const char* UserSipOpcAutoanswerName(uint8_t code);
bool UserSipTypeIsValid(uint8_t code);
int UserSipTypeParse(const char* text, uint8_t* code);
const char* UserSipTypeName(uint8_t code);
const char* UserSipTypeShortName(uint8_t code);
bool UserSipRemoteNatIsValid(uint8_t code);
int UserSipRemoteNatParse(const char* text, uint8_t* code);
const char* UserSipRemoteNatName(uint8_t code);
bool UserSipLocalNatIsValid(uint8_t code);
int UserSipLocalNatParse(const char* text, uint8_t* code);
const char* UserSipLocalNatName(uint8_t code);
bool UserSipDtmfModeIsValid(uint8_t code);
int UserSipDtmfModeParse(const char* text, uint8_t* code);
const char* UserSipDtmfModeName(uint8_t code);
bool UserSipBcTranspIsValid(uint8_t code);
int UserSipBcTranspParse(const char* text, uint8_t* code);
const char* UserSipBcTranspName(uint8_t code);
bool UserSipCpoSignallingIsValid(uint8_t code);
int UserSipCpoSignallingParse(const char* text, uint8_t* code);
const char* UserSipCpoSignallingName(uint8_t code);
bool UserSipT38RedundIsValid(uint8_t code);
int UserSipT38RedundParse(const char* text, uint8_t* code);
const char* UserSipT38RedundName(uint8_t code);
bool UserSipCdiHeaderIsValid(uint8_t code);
int UserSipCdiHeaderParse(const char* text, uint8_t* code);
const char* UserSipCdiHeaderName(uint8_t code);
bool UserOpcRoleIsValid(uint8_t code);
int UserOpcRoleParse(const char* text, uint8_t* code);
const char* UserOpcRoleName(uint8_t code);
bool UserAddrbookNumberIsValid(uint8_t code);
int UserAddrbookNumberParse(const char* text, uint8_t* code);
const char* UserAddrbookNumberName(uint8_t code);
// FTP-PROT and HTTP-PROT: 1 PLAIN, 2 SSL, 3 PLAIN,SSL (also SSL,PLAIN).
bool UserProtModeIsValid(uint8_t code);
int UserProtModeParse(const char* text, uint8_t* code);
const char* UserProtModeName(uint8_t code);
bool UserPppAuthIsValid(uint8_t code);
// OPC-MONITOR: bits CTIP 1, IAX 2, SIP 4, CLUS 8, VO 16; "NONE", "ALL".
bool UserOpcMonitorIsValid(uint8_t code);
int UserOpcMonitorParse(const char* text, uint8_t* code);
char* UserOpcMonitorName(uint8_t code, char* buffer, uint32_t length);
// SSH-IP-PERMIT and TELNET-IP-PERMIT: 0 "*", 251 LOCAL, 252 NO, a quoted
// list name.
bool UserSshPermitIsValid(uint8_t code);
int UserSshPermitParse(const char* text, uint8_t* code);
char* UserSshPermitName(uint8_t code, char* buffer, uint32_t length);
bool UserTelnetPermitIsValid(uint8_t code);
int UserTelnetPermitParse(const char* text, uint8_t* code);
char* UserTelnetPermitName(uint8_t code, char* buffer, uint32_t length);
// SIP-QUALIFY and SIP-KEEPALIVE: 0 NO, 0xFFFF SYS, else the number.
int UserSipQualifyParse(const char* text, uint16_t* value);
char* UserSipQualifyName(uint16_t value, char* buffer, uint32_t length);
int UserSipKeepaliveParse(const char* text, uint16_t* value);
char* UserSipKeepaliveName(uint16_t value, char* buffer, uint32_t length);
bool UserIsValidHomeDir(const char* text);
// Rights by user name: the user enabled with the service ("anonymous" asked
// as "guest" for LDAP); "super" and unknown names false.
bool UserLdapAllowed(const char* name);
bool UserLdapOwnAddrbookAllowed(const char* name);
bool UserSipAllowed(const char* name);
bool UserChatAllowed(const char* name);
bool UserChatGranted(const char* name);
bool UserVoAllowed(const char* name);
bool UserVoAllowedById(uint16_t userId);
int UserCpLevelOfRow(uint32_t row, uint8_t* level);
int UserCpLevelByName(const char* name, uint8_t* level);
// PPP-RES: the PPP port of an Ip resource of subtype 10.
bool UserIsPppIpResource(uint16_t type, uint16_t number);
int UserPppPortOfResource(uint16_t type, uint16_t number, uint16_t* port);
// PPP-RES from "NONE", "ANY", a quoted list of resources or a resource
// name: 0; 14, 23, 47, 48, the list's error, or the set's.
int UserSetPppRes(uint32_t row, const char* text);
// Number texts: "" or "#" any, else a number whose digits pass the pattern
// rule: 0 and the number; 17 without text, the parse's code, 14, 15, 16.
int UserCheckNumberPattern(const char* text, bool wildcards, cPartyNumber* number);
int UserCheckCdiNumberText(const char* text, bool flag, cPartyNumber* number);
// VO-PS-NUM and VO-CB-NUM {kind; number}, VO-CB-CGO {kind; full number}.
bool UserVoNumberIsValid(const uint8_t* value);
// "SYS", "#" or a number normalised to international form: 0 and the 24
// bytes; 14, 15, the parse's or the normalisation's code, 355, 356.
int UserVoNumberParse(const char* text, uint8_t* value);
char* UserVoNumberName(const uint8_t* value, char* buffer, uint32_t length);
bool UserVoCgoIsValid(const uint8_t* value);
int UserVoCgoParse(const char* text, uint8_t* value);
char* UserVoCgoName(const uint8_t* value, char* buffer, uint32_t length);

// ---- The row check of the user table and its smaller checks.
// The check of a new field value of a used row before it is stored: 0 lets
// the table store it; a refusal names the other user's row index in data
// for 18, 83, 126, 197 and 198.
int UserRowSetChecked(uint32_t row, uint16_t paramId, void* data, uint32_t length);
// Telephone number digits: 0; 14, 15, 16, 37.
int UserCheckDigitsPattern(const char* text, bool hashAllowed, bool wildcards);
int UserCheckCallingNumber(const cPartyNumberFull* number, bool wildcards);
int UserCheckContext(const char* text);
bool UserNetsOverlap(uint32_t a, uint32_t maskA, uint32_t b, uint32_t maskB);
int UserCheckPppAddresses(uint32_t row, uint16_t paramId, void* data);

// ---- Text forms of the user fields.
// The text of a field of a row into a buffer; empty for a field without a
// text form. Secrets are written "********".
char* UserFieldFormat(const cUserRecord* row, uint16_t paramId, char* buffer, uint32_t capacity);
// The reverse: a text to the stored bytes of a field; the length in is the
// buffer's, out the field's width. 0 or a store code.
int UserFieldParse(uint16_t paramId, const char* text, void* field, uint32_t* length);

// ---- Call handling decision from the preferences: 0 and the target, 196
// when nothing applies, or an error.
struct cCfTarget;
int USER_GetPreferencesForCall(const char* name, uint8_t interface, uint8_t reason, const char* calling,
                               uint32_t callingLength, const char* called, uint32_t calledLength,
                               cCfTarget* target);
int GroupGetPreferencesForCall(const char* name, uint8_t interface, uint8_t reason, const char* calling,
                               uint32_t callingLength, const char* called, uint32_t calledLength,
                               cCfTarget* target);
int CtipPrefGetPreferencesForCall(uint16_t port, uint8_t reason, cCfTarget* target);
