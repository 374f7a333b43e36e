// Network services used by the configuration store, the validator and the
// other subsystems.
#pragma once

#include <cstdint>

class cTextStream;
struct CPortRecordHTTP;

// Refreshes the script table from the setting of the script block, when one
// exists.
void SrvScriptRefresh();

// Registers the row operations of the service tables with the table classes.
void SrvRegisterTableHooks();

// True for the block codes of the port blocks that hold a local UDP port.
bool UdpBlockHasLocalPort(uint16_t blockCode);

// ---- Background scripts (table 4183) ----

// Marks rows 0..count-1 available and clears the others: 10 without the
// table, else the first error of the rows, else 0.
int ScriptRefresh(uint32_t count);
// 1 with the first available row holding the file name (any case), else 0.
int ScriptFindByFile(const char* file, uint32_t* row);
// The functions by file name give 59 when no available row holds the file.
int ScriptGetStartup(const char* file, uint8_t* startup);
// Puts the file into the first available empty row, started at start-up:
// 14 null, 15 empty or longer than 32 characters, 10 without the table, 19
// when no row is free.
int ScriptAdd(const char* file);
int ScriptEnable(const char* file, bool addIfMissing);
int ScriptDisable(const char* file);
// 14 null new name, 15 empty or longer than 32; 18 when another available
// row holds it.
int ScriptRename(const char* file, const char* newFile);
int ScriptRemove(const char* file);
// ---- PPP, link over IP and the link layer ----

// Set one parameter of a PPP port, of a link-over-IP (PLINKE) port or of a
// link-layer (MLM) port from the value text of a command token; a store code
// (13 also for a parameter that does not apply to the lower resource, mode
// or path).
int PppSetParamText(uint16_t port, uint16_t paramId, const char* text);
int PlinkeSetParamText(uint16_t port, uint16_t paramId, const char* text);
int SrvSetPppParamText(uint16_t port, uint16_t paramId, const char* text);
// The PPP lines of the Ip display ("- Ppp ---" and the sections after it);
// the scratch holds 512 characters.
void PppShowSection(uint16_t port, cTextStream& stream, char* scratch);
// The IP Tunnel section of a link-over-IP port, D-TOUT shown or hidden; the
// scratch holds 512 characters.
void PlinkeShowTunnelSection(uint16_t port, bool hideDataTimeout, cTextStream& stream, char* scratch);
void PlinkeShowSection(uint16_t port, cTextStream& stream, char* scratch);
// Keyword operations of the encryption {NO, YES} and voice redundancy
// {NONE, FM, VOICE, ALL} values of the link over IP; the parsers give 0 or 14.
bool PlinkeIsValidCrypt(uint32_t value);
const char* PlinkeCryptName(uint32_t value);  // "Unknown" outside 0..1
int PlinkeParseCrypt(const char* text, uint8_t* value);
bool PlinkeIsValidVoiceRed(uint32_t value);
int PlinkeParseVoiceRed(const char* text, uint8_t* value);
const char* PlinkeVoiceRedName(uint32_t value);  // "UNKNOWN" outside 0..3
// True when the 9-byte range-or-list value is "any": no list, 0.0.0.0 to
// 255.255.255.255.
bool cIpNetUnset(const void* value, uint32_t length);
// The rows of a user in the FTP, HTTP and LDAP rights-by-user tables: copied
// to a new user, or deleted with the user.
void FtpRightsCopyUser(const char* source, const char* userName);
void HttpRightsCopyUser(const char* source, const char* userName);
void LdapRightsCopyUser(const char* source, const char* userName);
void FtpRightsDeleteUser(const char* userName);
void HttpRightsDeleteUser(const char* userName);
void LdapRightsDeleteUser(const char* userName);

// ---- FTP and HTTP servers ----

struct CPortRecordFTPSRV;
struct CPortRecordHTTP;

// Tables of the servers: virtual roots, rights paths, rights by user.
inline constexpr uint32_t kFtpRootTable = 4133;
inline constexpr uint32_t kFtpPathTable = 4134;
inline constexpr uint32_t kFtpRightsTable = 4135;
inline constexpr uint32_t kHttpRootTable = 4136;
inline constexpr uint32_t kHttpPathTable = 4137;
inline constexpr uint32_t kHttpRightsTable = 4138;

// Every parameter but the port index set to its default.
void FtpInitRecord(CPortRecordFTPSRV* record);
void HttpInitRecord(CPortRecordHTTP* record);

// The rights a user has on a path, for the protocol set (1 PLAIN, 2 SSL, 3
// both): 0 with the rights (possibly 0) and the deciding rights row; else 1
// without the rights path table, 2 bad path, 3 no rights path on the way
// to "/", 4 bad user name, 5 no row for the user, 6 bad protocol set, 7 no
// rights output. A user without rows gets the rights of "anonymous". Only
// 0 with rights other than 0 grants access.
int FtpCheckAccess(const char* path, const char* user, uint32_t prot, uint16_t* rights, uint32_t* row);
int HttpCheckAccess(const char* path, const char* user, uint32_t prot, uint16_t* rights, uint32_t* row);

// ANONYMOUS-USER and REGISTERED-USER: "DENY" 0, "PERMIT" 1 ("Unknown"
// otherwise); the parser takes either without regard to case, else 14.
const char* FtpPermitName(uint32_t value);
int FtpParsePermit(const char* text, uint8_t* value);
// ACT-P of the Http resource: "NO" 0, "YES" 1, "REDIR-HTTPS" 2 ("UNKNOWN"
// otherwise); the parser gives 0 or 14.
bool HttpActPIsValid(uint32_t value);
const char* HttpActPName(uint32_t value);
int HttpParseActP(const char* text, uint8_t* value);
// The text forms of the Http block's parameters 5..28 by id, as S P takes
// and D P shows them. FromText: 14 for a null text or a text that does not
// convert, 17 for a null field or length, 13 for an id without a text form,
// 16 when the length given is below the field's; on success the length
// becomes the field's. ToText: 17 for a null buffer, 13 for an id without a
// text form, 16 when the text does not fit. Keyword: the block keyword of an
// id, null when it has none.
int HttpParamFromText(uint16_t id, const char* text, void* field, uint32_t* length);
int HttpParamToText(const CPortRecordHTTP& record, uint16_t id, char* buffer, uint32_t size);
const char* HttpParamKeyword(uint16_t id);

// ---- LDAP ----

// The syntax of a distinguished name: components of an attribute name of
// letters, '=' and a value, joined by single commas, without blanks around
// the commas, before a value or at the end. The number of components is
// stored when asked for (0 when refused).
bool SrvLdapCheckDn(const char* text, uint32_t* count);
// True when an account of that name (any case) is in the LDAP accounts
// table; its row is stored when asked for.
bool LdapAccountExists(const char* name, uint32_t* row);
// Registers the row operations of the LDAP tables with the table classes.
void LdapRegisterTableHooks();

// ---- OPC ----

// Registers the row operations of the OPC remote collectors table (4163).
void OpcRegisterTableHooks();
// Called after every row change of the HTTP rights tables (4137, 4138);
// the collectors need nothing from it: 0.
int OpcOnHttpRightsChanged();

// ---- RADIUS ----

// True when every character of the text lies in 0x1F..0x7F; an empty text
// is valid. The character check of the two Radius shared secrets.
bool RadiusIsValidSecretText(const char* text);
