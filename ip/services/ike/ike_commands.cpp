// The IKE table commands shared by the key, client and host tables (A, C, M,
// S and the D listings), and the key and client parameters.
#include <cstdio>
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "confdb/tab_manager.h"
#include "ip/services/ike/ike_commands.h"
#include "ip/services/ike/ike_tables.h"

namespace {

// Reported when PEER-IP or PEER-ID does not fit the stored PEER-ID-TYPE, or when a range token
// lacks its keyword.
constexpr CliMessageCode kMsgBadParameter = 38;
// Reported for a token left over after a complete command.
constexpr CliMessageCode kMsgUnexpected = 74;
// Reported when M has no target id.
constexpr CliMessageCode kMsgParamExpected = 77;
// Width of the key column in list form; CliAppendParamValueHeader gets the same width so the
// header lines up.
constexpr uint32_t kListKeyWidth = 14;
// Longest client name; SetText stores it in 33 bytes with the zero.
constexpr uint32_t kNameMax = 32;
// Longest peer id; id buffers are kIdMax + 1 bytes so the text always ends in a zero.
constexpr uint32_t kIdMax = 64;
// 256 is outside the uint8_t range of a host number, so no client's host can equal it.
constexpr uint32_t kNoFilter = 256;

}  // namespace

// The HOST row must stay first: ApplyIkeClientParams maps the HOST-ID: alias onto row 0. The null
// row ends the list.
constexpr CliParamDesc CliIkeClientParamTable[] = {
    {"HOST:", "Host connection that owns this Client [0..254, NONE]", kIkeCliTable, kIkeCliHost, 0},
    {"NAME:", "Name of the client network (NET-LOC/NET-REM pair).\r\n           Max 32 ASCII chars. Space not allowed.",
     kIkeCliTable, kIkeCliName, 0},
    {"NET-LOC:", "Local subnet address and mask in Slash Notation [LOCIP, x.x.x.x/yy]", kIkeCliTable,
     kIkeCliNetLoc, 0},
    {"NET-REM:", "Remote subnet address and mask in Slash Notation [REMIP, x.x.x.x/yy]", kIkeCliTable,
     kIkeCliNetRem, 0},
    {"RULE:", "Policy to apply [IPSEC, DROP, BYPASS ]", kIkeCliTable, kIkeCliRule, 0},
    {"PASSIVE:", "Passively wait for peer or initiate client network creation [NO, YES]", kIkeCliTable,
     kIkeCliPassive, 0},
    {"PERMANENT:", "Permanent clients survive reboots and disconnections [NO, YES]", kIkeCliTable,
     kIkeCliPermanent, 0},
    {"LIFETIME:", "IPSEC SA lifetime proposed to peer [600..86400 sec]", kIkeCliTable, kIkeCliLifetime, 0},
    {"PFS:", "Perfect Forward Secrecy [NO, YES]", kIkeCliTable, kIkeCliPfs, 0},
    {"TUNNEL:", "Choose TRANSPORT (NO) or TUNNEL (YES) mode [NO, YES]", kIkeCliTable, kIkeCliTunnel, 0},
    {"ESP:", "Use ESP protocol (required for IPSEC encryption) [NO, YES]", kIkeCliTable, kIkeCliEsp, 0},
    {"ESP-AUTH:", "ESP authentication [SHA1, SHA256, SHA384, SHA512, MD5, NONE]", kIkeCliTable, kIkeCliEspAuth,
     0},
    {"ESP-CIPHER:",
     "ESP encryption algorithm [AES128, AES192, AES256, 3DES, DES,\r\n           IDEA, CAST, BLOWFISH, NONE]",
     kIkeCliTable, kIkeCliEspCipher, 0},
    {"AH:", "Use AH protocol [NO, YES]", kIkeCliTable, kIkeCliAh, 0},
    {"AH-AUTH:", "AH authentication [SHA1, MD5]", kIkeCliTable, kIkeCliAhAuth, 0},
    {"MODE-CFG-DNS:",
     "IP address of DNS server for MODE-CFG [SYS, 1-126.x.x.x,\r\n           127.0.0.1, 128-223.x.x.x]",
     kIkeCliTable, kIkeCliModeCfgDns, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// These rows carry no table or column; ApplyIkePskParams picks the field by row position 0 to 3,
// so their order must not change.
constexpr CliParamDesc CliIkePskParamTable[] = {
    {"KEY:", "PSK value. Max 64 ASCII characters.\r\n           Spaces require double quotes (E.g. \"my key\").", 0,
     0, 0},
    {"PEER-ID-TYPE:",
     "Type of peer ID [ANONYMOUS, IP, FQDN, USER-FQDN, KEY-ID, NONE]\r\n"
     "           ANONYMOUS is allowed only once, used for all hosts with REMIP:* .\r\n"
     "           NONE disables the PSK without deleting it.",
     0, 0, 0},
    {"PEER-IP:",
     "Remote IP address. [0.0.0.0-255.255.255.255]\r\n"
     "                                                        <Only for PEER-ID-TYPE:IP>",
     0, 0, 0},
    {"PEER-ID:",
     "Peer ID for type FQDN/USER-FQDN/KEY-ID.\r\n"
     "           Max 64 ASCII printable characters, space not included.\r\n"
     "                               <Only for PEER-ID-TYPE:FQDN or USER-FQDN or KEY-ID>",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// One descriptor per kind, with its table, both keywords, title, parameter rows, and help and
// message codes. IkeFamilyOf indexes it by kind, so the order must follow the kind numbers.
constexpr cIkeFamily kFamilies[] = {
    {kIkePskTable, "PSK:", "PSKE:", "IKE Preshared key", CliIkePskParamTable, 448, 449, 450, 451, 290, 291, 0, 294,
     292, 293, "*** NO IKE PRESHARED KEY DEFINED ***", "*** NO IKE PRESHARED KEY ***"},
    {kIkeCliTable, "CLI:", "CLIE:", "IKE Client network", CliIkeClientParamTable, 458, 459, 460, 461, 278, 279, 280,
     283, 281, 282, "*** NO IKE CLIENT NETWORK DEFINED ***", "*** NO IKE CLIENT NETWORK ***"},
    {kIkeHostTable, "HOST:", "HOSTE:", "IKE Host connection", CliIkeHostParamTable, 453, 454, 455, 456, 284, 285,
     286, 289, 287, 288, "*** NO IKE HOST CONNECTION DEFINED ***", "*** NO IKE HOST CONNECTION ***"},
};

// Any kind other than PSK or client goes to the host table.
int AddOf(uint32_t kind, uint32_t row) {
    return kind == kIkeKindPsk ? IkePskAdd(row) : kind == kIkeKindCli ? IkeCliAdd(row) : IkeHostAdd(row);
}
int RemoveOf(uint32_t kind, uint32_t row) {
    return kind == kIkeKindPsk ? IkePskRemove(row) : kind == kIkeKindCli ? IkeCliRemove(row) : IkeHostRemove(row);
}
// There is no PSK branch; the M commands exist only for clients and hosts.
int MoveOf(uint32_t kind, uint32_t from, uint32_t to) {
    return kind == kIkeKindCli ? IkeCliMove(from, to) : IkeHostMove(from, to);
}

bool StartsWithNoCase(const char* token, const char* keyword) { return CliTokenHasKeyword(token, keyword); }

// Returns the E keyword when the token begins with it, otherwise the plain one, so ParseIdArgWord
// is given the form actually typed.
const char* KeywordOf(const cIkeFamily& f, const char* token) {
    return StartsWithNoCase(token, f.keyE) ? f.keyE : f.key;
}

// The value is copied into a zeroed local buffer before TabSetParam, which takes the length by
// pointer.
int SetColumn(uint16_t table, uint32_t row, uint16_t column, const void* value, uint32_t size) {
    uint8_t data[160] = {};
    std::memcpy(data, value, size < sizeof data ? size : sizeof data);
    uint32_t length = size;
    return TabSetParam(table, row, column, data, &length);
}

// A text of at most max characters, zero-filled to max + 1 bytes.
int SetText(uint16_t table, uint32_t row, uint16_t column, const char* value, uint32_t max) {
    const size_t n = std::strlen(value);
    if (n > max) return CFG_INVALID_LENGTH;
    char text[130] = {};
    std::memcpy(text, value, n);
    return SetColumn(table, row, column, text, max + 1);
}

// "LOCIP"/"LOC-IP" (or "REMIP"/"REM-IP") for the marker, else x.x.x.x/n.
int SetClientNet(uint32_t row, uint16_t column, const char* value) {
    // The column picks the marker words: LOCIP/LOC-IP for NET-LOC, REMIP/REM-IP for NET-REM.
    const bool local = column == kIkeCliNetLoc;
    cIpAddrMask net{};
    if (TxtEqualNoCase(value, local ? "LOCIP" : "REMIP") || TxtEqualNoCase(value, local ? "LOC-IP" : "REM-IP")) {
        // The marker is stored as all-ones address and mask; AppendNet prints the marker word back
        // for that pair.
        net = {0xFFFFFFFFu, 0xFFFFFFFFu};
    } else {
        if (ValParseIPv4Prefix(value, &net.address, &net.mask) != 2) return CFG_INVALID_VALUE;
        if (net.address == 0xFFFFFFFFu && net.mask == 0xFFFFFFFFu) return CFG_INVALID_VALUE;
    }
    return SetColumn(kIkeCliTable, row, column, &net, sizeof net);
}

// "SYS" stores 0, which AppendDnsOrSys prints back as SYS.
int SetAddrOrSys(uint16_t table, uint32_t row, uint16_t column, const char* value) {
    uint32_t addr = 0;
    if (!TxtEqualNoCase(value, "SYS") && !ValParseIPv4(value, &addr)) return CFG_INVALID_VALUE;
    return SetColumn(table, row, column, &addr, sizeof addr);
}

// Adapters from the IPsec code tables to the byte-parser signature of CliSetFieldByteByParser.
int ParseRule(const char* t, uint8_t* v) { return IpsecCodeFromText(kIpsecRuleTable, t, v); }
int ParseAuth(const char* t, uint8_t* v) { return IpsecCodeFromText(kIpsecAuthTable, t, v); }
int ParseCipher(const char* t, uint8_t* v) { return IpsecCodeFromText(kIpsecCipherTable, t, v); }
int ParsePeerType(const char* t, uint8_t* v) { return IpsecCodeFromText(kIkePeerTypeTable, t, v); }

// Peer types whose peer is given as a text PEER-ID; type 1 uses PEER-IP instead, and any other
// type shows no peer.
bool IsIdentityText(uint8_t type) { return type == 2 || type == 3 || type == 5; }

void ListKey(cTextStream& s, const char* key) { s.AppendTextWidth(key, -static_cast<int32_t>(kListKeyWidth)); }

// The field may lack a terminator: at most min(size, 129) bytes go into a zeroed 130-byte buffer.
void AppendText(cTextStream& s, const char* field, size_t size, int32_t width) {
    char text[130] = {};
    std::memcpy(text, field, strnlen(field, size < 129 ? size : 129));
    s.AppendTextWidth(text, width);
}

// The 8-byte field is read as a cIpAddrMask; the all-ones pair set by SetClientNet prints as the
// marker.
void AppendNet(cTextStream& s, const uint8_t (&field)[8], const char* marker) {
    cIpAddrMask net{};
    std::memcpy(&net, field, sizeof net);
    if (net.address == 0xFFFFFFFFu && net.mask == 0xFFFFFFFFu)
        s.AppendText(marker);
    else
        TxtAppendIPv4Prefix(s, net.address, net.mask);
}

// The net is first formatted into a 32-byte side stream so the width applies to the whole prefix
// text.
void AppendNetWidth(cTextStream& s, const uint8_t (&field)[8], const char* marker, int32_t width) {
    char text[32] = {};
    cTextStream t;
    t.Bind(text, sizeof text);
    AppendNet(t, field, marker);
    t.Finish();
    s.AppendTextWidth(text, width);
}

// kIkeHostNone is printed as NONE, the same word HOST: accepts as input.
void AppendHost(cTextStream& s, uint8_t host, int32_t width) {
    if (host == kIkeHostNone)
        s.AppendTextWidth("NONE", width);
    else
        s.AppendUIntWidth(host, width);
}

void AppendDnsOrSys(cTextStream& s, uint32_t addr) {
    if (addr == 0)
        s.AppendText("SYS");
    else
        TxtAppendIPv4(s, addr, 1);
}

}  // namespace

// A kind of 3 or more falls back to family 0.
const cIkeFamily& IkeFamilyOf(uint32_t kind) { return kFamilies[kind < 3 ? kind : 0]; }

// ------------------------------------------------------------ formatters

uint32_t IkePskAppendHeader(cTextStream& s) {
    s.AppendText(kIkeRule).AppendNewline();
    s.AppendText("PSK: KEY:     PEER-ID-TYPE:  PEER-IP:/PEER-ID:").AppendNewline();
    s.AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

// The key is never printed: TxtAppendMaskChars gets only whether it is non-empty, with width 8.
// The peer column is an address for type 1, a text id wrapped at column 29 for identity types, and
// empty otherwise.
uint32_t IkePskAppendRow(uint32_t index, const cIkePresharedKey& k, cTextStream& s, char* scratch, uint32_t size) {
    s.AppendUIntWidth(index, -5);
    TxtAppendMaskChars(s, k.key[0] != 0, 8);
    s.AppendChar(' ');
    s.AppendTextWidth(IpsecCodeText(kIkePeerTypeTable, k.peerIdType), -15);
    if (k.peerIdType == 1) {
        TxtAppendIPv4(s, k.peerIp, 1);
    } else if (IsIdentityText(k.peerIdType)) {
        char id[kIdMax + 1] = {};
        std::memcpy(id, k.peerId, strnlen(k.peerId, kIdMax));
        s.AppendText(CliWrapText(id, 29, scratch, size));
    }
    s.AppendNewline();
    return s.GetLength();
}

// Same fields as the row form, one key per line, ending with the rule line.
uint32_t IkePskAppendList(uint32_t index, const cIkePresharedKey& k, cTextStream& s) {
    ListKey(s, "PSK:");
    s.AppendUInt(index).AppendNewline();
    ListKey(s, "KEY:");
    TxtAppendMaskChars(s, k.key[0] != 0, 8);
    s.AppendNewline();
    ListKey(s, "PEER-ID-TYPE:");
    s.AppendText(IpsecCodeText(kIkePeerTypeTable, k.peerIdType)).AppendNewline();
    if (k.peerIdType == 1) {
        ListKey(s, "PEER-IP:");
        TxtAppendIPv4(s, k.peerIp, 1);
        s.AppendNewline();
    } else if (IsIdentityText(k.peerIdType)) {
        ListKey(s, "PEER-ID:");
        AppendText(s, k.peerId, sizeof k.peerId, 0);
        s.AppendNewline();
    }
    s.AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

uint32_t IkeCliAppendHeader(cTextStream& s) {
    s.AppendText(kIkeRule).AppendNewline();
    s.AppendText("CLI:  NAME:                                LIFETIME: ESP:        AH:").AppendNewline();
    s.AppendText("HOST: NET-LOC:           RULE:  PASSIVE:   PFS:      ESP-AUTH:   AH-AUTH:").AppendNewline();
    s.AppendText("      NET-REM:                  PERMANENT: TUNNEL:   ESP-CIPHER: MODE-CFG-DNS:").AppendNewline();
    s.AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

// Each client takes three lines plus a rule. Column widths follow the three header lines of
// IkeCliAppendHeader.
uint32_t IkeCliAppendRow(uint32_t index, const cIkeClient& c, cTextStream& s, char*, uint32_t) {
    s.AppendUIntWidth(index, -6);
    AppendText(s, c.name, sizeof c.name, -37);
    s.AppendUIntWidth(c.lifetime, -10);
    s.AppendTextWidth(KwNoYesName(c.esp), -12);
    s.AppendText(KwNoYesName(c.ah)).AppendNewline();
    AppendHost(s, c.host, -6);
    AppendNetWidth(s, c.localNet, "LOCIP", -19);
    s.AppendTextWidth(IpsecCodeText(kIpsecRuleTable, c.rule), -7);
    s.AppendTextWidth(KwNoYesName(c.passive), -11);
    s.AppendTextWidth(KwNoYesName(c.pfs), -10);
    s.AppendTextWidth(IpsecCodeText(kIpsecAuthTable, c.espAuth), -12);
    s.AppendText(IpsecCodeText(kIpsecAuthTable, c.ahAuth)).AppendNewline();
    s.AppendSpaces(6);
    AppendNetWidth(s, c.remoteNet, "REMIP", -26);
    s.AppendTextWidth(KwNoYesName(c.permanent), -11);
    s.AppendTextWidth(KwNoYesName(c.tunnel), -10);
    s.AppendTextWidth(IpsecCodeText(kIpsecCipherTable, c.espCipher), -12);
    AppendDnsOrSys(s, c.modeCfgDns);
    s.AppendNewline().AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

uint32_t IkeCliAppendList(uint32_t index, const cIkeClient& c, cTextStream& s) {
    ListKey(s, "CLI:");
    s.AppendUInt(index).AppendNewline();
    ListKey(s, "HOST:");
    AppendHost(s, c.host, 0);
    s.AppendNewline();
    ListKey(s, "NAME:");
    AppendText(s, c.name, sizeof c.name, 0);
    s.AppendNewline();
    ListKey(s, "NET-LOC:");
    AppendNet(s, c.localNet, "LOCIP");
    s.AppendNewline();
    ListKey(s, "NET-REM:");
    AppendNet(s, c.remoteNet, "REMIP");
    s.AppendNewline();
    ListKey(s, "RULE:");
    s.AppendText(IpsecCodeText(kIpsecRuleTable, c.rule)).AppendNewline();
    ListKey(s, "PASSIVE:");
    s.AppendText(KwNoYesName(c.passive)).AppendNewline();
    ListKey(s, "PERMANENT:");
    s.AppendText(KwNoYesName(c.permanent)).AppendNewline();
    ListKey(s, "LIFETIME:");
    s.AppendUInt(c.lifetime).AppendNewline();
    ListKey(s, "PFS:");
    s.AppendText(KwNoYesName(c.pfs)).AppendNewline();
    ListKey(s, "TUNNEL:");
    s.AppendText(KwNoYesName(c.tunnel)).AppendNewline();
    ListKey(s, "ESP:");
    s.AppendText(KwNoYesName(c.esp)).AppendNewline();
    ListKey(s, "ESP-AUTH:");
    s.AppendText(IpsecCodeText(kIpsecAuthTable, c.espAuth)).AppendNewline();
    ListKey(s, "ESP-CIPHER:");
    s.AppendText(IpsecCodeText(kIpsecCipherTable, c.espCipher)).AppendNewline();
    ListKey(s, "AH:");
    s.AppendText(KwNoYesName(c.ah)).AppendNewline();
    ListKey(s, "AH-AUTH:");
    s.AppendText(IpsecCodeText(kIpsecAuthTable, c.ahAuth)).AppendNewline();
    ListKey(s, "MODE-CFG-DNS:");
    AppendDnsOrSys(s, c.modeCfgDns);
    s.AppendNewline().AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

// ------------------------------------------------------------ A, C, M and S

CliResult CCliSession::IkeParseId(uint32_t kind, uint32_t help, bool moreAllowed, char* word) {
    // The keyword token itself is parsed by ParseIdArgWord, so the cursor steps back onto it; a
    // help token shows the given help instead. The table must exist and the id must be below
    // kIkeRows.
    const cIkeFamily& f = IkeFamilyOf(kind);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(help, helpPos);
    if (cursor > 0) --cursor;
    const CliResult r = ParseIdArgWord(KeywordOf(f, Token(cursor)), f.params, f.title, moreAllowed, word);
    if (r != 0) return r;
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (state.index >= kIkeRows) return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    return 0;
}

CliResult CCliSession::IkeApplyParams(uint32_t kind, uint32_t row) {
    if (kind == kIkeKindPsk) return ApplyIkePskParams(row);
    if (kind == kIkeKindCli) return ApplyIkeClientParams(row);
    return ApplyIkeHostParams(row);
}

// A full table or an existing id is refused before anything changes. The modified flags are saved
// before adding; if applying the parameters fails, the row is removed and the flags restored, so
// the table ends as it began. If that removal fails, its code is reported instead of the parameter
// error.
CliResult CCliSession::IkeAddRow(uint32_t kind) {
    const cIkeFamily& f = IkeFamilyOf(kind);
    char word[CLI_TOKEN_SIZE] = {};
    CliResult r = IkeParseId(kind, f.helpAdd, true, word);
    if (r != 0) return r;
    const uint32_t row = state.index;
    if (TabRowCount(f.table) >= kIkeRows) return ReportMessage(f.full);
    if (TabRowExists(f.table, row)) return ReportMessage(f.exists, word);
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    TabSaveModified(f.table, &modified, &refreshed);
    const int added = AddOf(kind, row);
    if (added != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(added), word);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    r = IkeApplyParams(kind, row);
    if (r == 0) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    const int removed = RemoveOf(kind, row);
    TabRestoreModified(f.table, modified, refreshed);
    if (removed != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(removed), word);
    return r;
}

// An empty table and a missing row get different messages.
CliResult CCliSession::IkeClearRow(uint32_t kind) {
    const cIkeFamily& f = IkeFamilyOf(kind);
    char word[CLI_TOKEN_SIZE] = {};
    const CliResult r = IkeParseId(kind, f.helpClear, false, word);
    if (r != 0) return r;
    if (TabRowCount(f.table) == 0) return ReportMessage(f.empty);
    if (!TabRowExists(f.table, state.index)) return ReportMessage(f.notPresent, word);
    const int removed = RemoveOf(kind, state.index);
    if (removed != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(removed), word);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// S needs at least one parameter after the id.
CliResult CCliSession::IkeSetRow(uint32_t kind) {
    const cIkeFamily& f = IkeFamilyOf(kind);
    char word[CLI_TOKEN_SIZE] = {};
    CliResult r = IkeParseId(kind, f.helpSet, true, word);
    if (r != 0) return r;
    if (TabRowCount(f.table) == 0) return ReportMessage(f.empty);
    if (!TabRowExists(f.table, state.index)) return ReportMessage(f.notPresent, word);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    r = IkeApplyParams(kind, state.index);
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : r;
}

// The source must exist, and the target must be below kIkeRows and unused. The target id is parsed
// with no further tokens allowed.
CliResult CCliSession::IkeMoveRow(uint32_t kind) {
    const cIkeFamily& f = IkeFamilyOf(kind);
    char word[CLI_TOKEN_SIZE] = {};
    CliResult r = IkeParseId(kind, f.helpMove, true, word);
    if (r != 0) return r;
    const uint32_t from = state.index;
    if (!TabRowExists(f.table, from)) return ReportMessage(f.notPresent, word);
    if (cursor >= tokenCount) return ReportMessage(kMsgParamExpected, f.key);
    char second[CLI_TOKEN_SIZE] = {};
    r = ParseIdArgWord(KeywordOf(f, Token(cursor)), f.params, f.title, false, second);
    if (r != 0) return r;
    const uint32_t to = state.index;
    if (to >= kIkeRows) return ReportMessage(CLI_MSG_INVALID_VALUE, second);
    if (TabRowExists(f.table, to)) return ReportMessage(f.exists, second);
    const int moved = MoveOf(kind, from, to);
    if (moved != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(moved), second);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// One wrapper per command and table; M exists only for clients and hosts.
CliResult CCliSession::AddIkePsk(const CliNode*) { return IkeAddRow(kIkeKindPsk); }
CliResult CCliSession::ClearIkePsk(const CliNode*) { return IkeClearRow(kIkeKindPsk); }
CliResult CCliSession::SetIkePsk(const CliNode*) { return IkeSetRow(kIkeKindPsk); }
CliResult CCliSession::AddIkeClient(const CliNode*) { return IkeAddRow(kIkeKindCli); }
CliResult CCliSession::ClearIkeClient(const CliNode*) { return IkeClearRow(kIkeKindCli); }
CliResult CCliSession::SetIkeClient(const CliNode*) { return IkeSetRow(kIkeKindCli); }
CliResult CCliSession::MoveIkeClient(const CliNode*) { return IkeMoveRow(kIkeKindCli); }
CliResult CCliSession::AddIkeHost(const CliNode*) { return IkeAddRow(kIkeKindHost); }
CliResult CCliSession::ClearIkeHost(const CliNode*) { return IkeClearRow(kIkeKindHost); }
CliResult CCliSession::SetIkeHost(const CliNode*) { return IkeSetRow(kIkeKindHost); }
CliResult CCliSession::MoveIkeHost(const CliNode*) { return IkeMoveRow(kIkeKindHost); }

// Each token is copied into scratchA, cut to fit, and matched against the client rows; "HOST-ID:"
// is an alias for HOST:. The loop stops at the first failing parameter, and parameters set before
// it stay stored.
CliResult CCliSession::ApplyIkeClientParams(uint32_t row) {
    const uint16_t table = kIkeCliTable;
    const uint16_t r16 = static_cast<uint16_t>(row);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const size_t n = strnlen(Token(cursor), sizeof scratchA - 1);
        std::memcpy(scratchA, Token(cursor), n);
        scratchA[n] = '\0';
        const CliParamDesc* desc = nullptr;
        const char* value = nullptr;
        if (StartsWithNoCase(scratchA, "HOST-ID:")) {
            desc = &CliIkeClientParamTable[0];
            value = scratchA + std::strlen("HOST-ID:");
        } else if ((desc = CliFindParamRow(CliIkeClientParamTable, scratchA)) != nullptr) {
            value = scratchA + std::strlen(desc->keyword);
        } else {
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, scratchA);
        }
        const uint16_t column = desc->paramId;
        int code = CFG_SUCCESS;
        switch (column) {
        case kIkeCliHost: {
            // The default is kIkeHostNone, so "NONE" stores that value.
            uint8_t host = kIkeHostNone;
            if (!TxtEqualNoCase(value, "NONE") && !ValParseU8(value, &host)) {
                code = CFG_INVALID_VALUE;
                break;
            }
            code = SetColumn(table, row, column, &host, sizeof host);
            break;
        }
        case kIkeCliName: code = SetText(table, row, column, value, kNameMax); break;
        case kIkeCliNetLoc:
        case kIkeCliNetRem: code = SetClientNet(row, column, value); break;
        case kIkeCliRule: code = CliSetFieldByteByParser(table, r16, column, value, ParseRule); break;
        case kIkeCliLifetime: code = CliSetFieldU32(table, r16, column, value); break;
        case kIkeCliEspAuth:
        case kIkeCliAhAuth: code = CliSetFieldByteByParser(table, r16, column, value, ParseAuth); break;
        case kIkeCliEspCipher: code = CliSetFieldByteByParser(table, r16, column, value, ParseCipher); break;
        case kIkeCliModeCfgDns: code = SetAddrOrSys(table, row, column, value); break;
        // The remaining columns (PASSIVE, PERMANENT, PFS, TUNNEL, ESP and AH) are yes/no flags.
        default: code = CliSetFieldNoYes(table, r16, column, value); break;
        }
        // The error names the whole token, keyword included.
        if (code != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(code), scratchA);
    }
    return 0;
}

CliResult CCliSession::ApplyIkePskParams(uint32_t row) {
    const uint16_t table = kIkePskTable;
    const uint16_t r16 = static_cast<uint16_t>(row);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const size_t n = strnlen(Token(cursor), sizeof scratchA - 1);
        std::memcpy(scratchA, Token(cursor), n);
        scratchA[n] = '\0';
        const CliParamDesc* desc = CliFindParamRow(CliIkePskParamTable, scratchA);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, scratchA);
        const uint32_t position = static_cast<uint32_t>(desc - CliIkePskParamTable);
        const char* value = scratchA + std::strlen(desc->keyword);
        const char* quoted = scratchA;
        cIkePresharedKey k{};
        TabGetRecord(table, row, &k, sizeof k);
        int code = CFG_SUCCESS;
        switch (position) {
        case 0:
            // The key is quoted by its keyword only, never with its value.
            quoted = desc->keyword;
            // The key is unquoted into scratchB, which is zeroed right after it is used.
            if (!TxtUnquote(value, scratchB, sizeof scratchB))
                code = CFG_INVALID_VALUE;
            else
                code = IkePskSetKey(row, scratchB, static_cast<uint32_t>(strnlen(scratchB, sizeof scratchB)));
            std::memset(scratchB, 0, sizeof scratchB);
            break;
        case 1: code = CliSetFieldByteByParser(table, r16, kIkePskType, value, ParsePeerType); break;
        case 2:
            // PEER-IP is accepted only when the stored type is 1.
            if (k.peerIdType != 1) return ReportMessage(kMsgBadParameter, scratchA);
            code = CliSetFieldIpv4(table, r16, kIkePskPeerIp, value, nullptr);
            break;
        default:
            if (!IsIdentityText(k.peerIdType)) return ReportMessage(kMsgBadParameter, scratchA);
            code = SetText(table, row, kIkePskPeerId, value, kIdMax);
            // For errors other than length, the report names the value alone rather than the whole
            // token.
            if (code != CFG_SUCCESS && code != CFG_INVALID_LENGTH) quoted = value;
            break;
        }
        if (code != CFG_SUCCESS) {
            const CliResult reported = ReportStoreResult(static_cast<uint32_t>(code), quoted);
            // The token is wiped on both the error and success paths, so key text does not stay in
            // scratchA.
            if (position == 0) std::memset(scratchA, 0, sizeof scratchA);
            return reported;
        }
        if (position == 0) std::memset(scratchA, 0, sizeof scratchA);
    }
    return 0;
}

// ------------------------------------------------------------ D

CliResult CCliSession::IkeShowHelp(uint32_t kind, bool listForm) {
    // Only the help token's position is used; its presence was checked by the caller.
    const cIkeFamily& f = IkeFamilyOf(kind);
    uint32_t helpPos = 0;
    HasHelpToken(&helpPos);
    return ShowHelp(listForm ? f.helpShowList : f.helpShow, helpPos);
}

// Status line, header and the first step of a listing over the selection
// kept in the state.
CliResult CCliSession::IkeStartListing(uint32_t kind, bool listForm) {
    // The kind and form are kept in state because IkeShowNext is re-entered through MoreOutput
    // with no arguments. An empty table prints the header and then the noDefined message.
    const cIkeFamily& f = IkeFamilyOf(kind);
    CliAppendTableStatusLine(f.table, out, 2);
    if (listForm)
        CliAppendParamValueHeader(out, kListKeyWidth);
    else if (kind == kIkeKindPsk)
        IkePskAppendHeader(out);
    else if (kind == kIkeKindCli)
        IkeCliAppendHeader(out);
    else
        IkeHostAppendHeader(out);
    if (TabRowCount(f.table) == 0) return FinishCentred(out, f.noDefined);
    state.flag1 = static_cast<uint8_t>(kind);
    state.flag2 = listForm ? 1 : 0;
    state.found = 0;
    state.index = 0;
    return IkeShowNext(nullptr);
}

// Only clients take a filter, "HOST:n"; a host of NONE is refused. selectKind 15 with rows 0 to
// kIkeRows - 1 selects every row.
CliResult CCliSession::IkeShowAll(uint32_t kind, bool listForm) {
    const cIkeFamily& f = IkeFamilyOf(kind);
    state.work1 = kNoFilter;
    if (kind == kIkeKindCli && cursor < tokenCount && StartsWithNoCase(Token(cursor), "HOST:")) {
        const char* token = Token(cursor);
        uint8_t host = 0;
        if (!ValParseU8(token + 5, &host) || host == kIkeHostNone)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        state.work1 = host;
        ++cursor;
    }
    if (cursor < tokenCount) {
        if (HasHelpToken()) return IkeShowHelp(kind, listForm);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.selectKind = 15;
    state.first = 0;
    state.last = kIkeRows - 1;
    return IkeStartListing(kind, listForm);
}

// The keyword token is the one before the cursor. An empty value followed by "?" shows help. A or
// ALL selects every row; otherwise ParseRangeValue fills the selection and the cursor is put back.
// For a single row (selectKind 14), a host followed by a final "-CLI" lists that host with its
// clients, its row passed in work2.
CliResult CCliSession::IkeShowRange(uint32_t kind, bool listForm) {
    const cIkeFamily& f = IkeFamilyOf(kind);
    const char* key = listForm ? f.keyE : f.key;
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (!StartsWithNoCase(token, key)) return ReportMessage(kMsgBadParameter, token);
    const char* value = token + std::strlen(key);
    if (value[0] == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0) return IkeShowHelp(kind, listForm);
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    if (HasHelpToken()) return IkeShowHelp(kind, listForm);
    if (!TabExists(f.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.work1 = kNoFilter;
    if (TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL")) {
        state.selectKind = 15;
        state.first = 0;
        state.last = kIkeRows - 1;
    } else {
        const uint32_t at = cursor;
        const CliResult r = ParseRangeValue(token, value, 0, kIkeRows - 1);
        if (r != 0) return r;
        cursor = at;
        if (state.selectKind == 14) {
            if (!TabRowExists(f.table, state.first)) return ReportMessage(f.notPresent, token);
            if (kind == kIkeKindHost && cursor < tokenCount && TxtEqualNoCase(Token(cursor), "-CLI")) {
                if (cursor + 1 < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor + 1));
                state.work2 = static_cast<uint16_t>(state.first);
                return listForm ? ShowIkeHostListWithClients(nullptr) : ShowIkeHostWithClients(nullptr);
            }
        }
    }
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    return IkeStartListing(kind, listForm);
}

// The row at a position of the selection; false past its end.
bool CCliSession::IkeSelectionRow(uint32_t position, uint32_t* row) const {
    // For selectKind 16, position indexes state.values and last is the last position. Otherwise
    // rows run from first: with first 3 and last 5, positions 0 to 2 give rows 3 to 5 and position
    // 3 returns false.
    if (state.selectKind == 16) {
        if (position > state.last) return false;
        *row = state.values[position];
        return true;
    }
    if (state.first + position > state.last) return false;
    *row = state.first + position;
    return true;
}

// Appends at most one record per call. Missing rows, unreadable records and clients of other hosts
// are skipped; after a record is shown, index and found advance and the method registers itself
// for the next chunk. When the selection is used up, noShown is printed if nothing was found.
CliResult CCliSession::IkeShowNext(const CliNode*) {
    const uint32_t kind = state.flag1;
    const bool listForm = state.flag2 != 0;
    const cIkeFamily& f = IkeFamilyOf(kind);
    uint32_t row = 0;
    for (; IkeSelectionRow(state.index, &row); ++state.index) {
        if (!TabRowExists(f.table, row)) continue;
        if (kind == kIkeKindPsk) {
            cIkePresharedKey k{};
            if (TabGetRecord(f.table, row, &k, sizeof k) != CFG_SUCCESS) continue;
            if (listForm)
                IkePskAppendList(row, k, out);
            else
                IkePskAppendRow(row, k, out, scratchB, sizeof scratchB);
        } else if (kind == kIkeKindCli) {
            cIkeClient c{};
            if (TabGetRecord(f.table, row, &c, sizeof c) != CFG_SUCCESS) continue;
            if (state.work1 != kNoFilter && c.host != state.work1) continue;
            if (listForm)
                IkeCliAppendList(row, c, out);
            else
                IkeCliAppendRow(row, c, out, scratchB, sizeof scratchB);
        } else {
            cIkeHost h{};
            if (TabGetRecord(f.table, row, &h, sizeof h) != CFG_SUCCESS) continue;
            if (listForm)
                IkeHostAppendList(row, h, out, scratchB, sizeof scratchB);
            else
                IkeHostAppendRow(row, h, out, scratchB, sizeof scratchB);
        }
        ++state.found;
        ++state.index;
        CommitOutput();
        return MoreOutput(&CCliSession::IkeShowNext);
    }
    if (state.found == 0) return FinishCentred(out, f.noShown);
    return FinishOutput(out);
}

// Every D form maps to IkeShowAll or IkeShowRange with its kind and whether the list form was
// asked for.
CliResult CCliSession::ShowIkePsks(const CliNode*) { return IkeShowAll(kIkeKindPsk, false); }
CliResult CCliSession::ShowIkePsksList(const CliNode*) { return IkeShowAll(kIkeKindPsk, true); }
CliResult CCliSession::ShowIkePskRange(const CliNode*) { return IkeShowRange(kIkeKindPsk, false); }
CliResult CCliSession::ShowIkePskRangeList(const CliNode*) { return IkeShowRange(kIkeKindPsk, true); }
CliResult CCliSession::ShowIkeClients(const CliNode*) { return IkeShowAll(kIkeKindCli, false); }
CliResult CCliSession::ShowIkeClientsList(const CliNode*) { return IkeShowAll(kIkeKindCli, true); }
CliResult CCliSession::ShowIkeClientRange(const CliNode*) { return IkeShowRange(kIkeKindCli, false); }
CliResult CCliSession::ShowIkeClientRangeList(const CliNode*) { return IkeShowRange(kIkeKindCli, true); }
CliResult CCliSession::ShowIkeHosts(const CliNode*) { return IkeShowAll(kIkeKindHost, false); }
CliResult CCliSession::ShowIkeHostsList(const CliNode*) { return IkeShowAll(kIkeKindHost, true); }
CliResult CCliSession::ShowIkeHostRange(const CliNode*) { return IkeShowRange(kIkeKindHost, false); }
CliResult CCliSession::ShowIkeHostRangeList(const CliNode*) { return IkeShowRange(kIkeKindHost, true); }
