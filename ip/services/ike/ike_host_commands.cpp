// The IKE host connection commands: the host parameters, the host display
// forms and the displays of a host with its client networks ("-CLI").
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
#include "confdb/ports/port_secrets.h"
#include "confdb/tab_manager.h"
#include "ip/services/ike/ike_commands.h"
#include "ip/services/ike/ike_tables.h"

namespace {

// Message code used when IP:, PEER-IP:, ID: or PEER-ID: is given while the matching ID type does
// not take that kind of value.
constexpr CliMessageCode kMsgBadParameter = 38;
// Keys in the list form are padded to 14 characters, so the longest key, PEER-ASN1-DN: at 13
// characters, is still followed by at least one space before its value.
constexpr uint32_t kListKeyWidth = 14;
// These limits match the help texts: 32 for NAME: and XAUTH-USER:, 64 for ID: and PEER-ID:, 128
// for the distinguished names. Local text buffers are sized kDnMax + 2, so they can hold the
// longest value plus its terminator.
constexpr uint32_t kNameMax = 32;
constexpr uint32_t kIdMax = 64;
constexpr uint32_t kDnMax = 128;
constexpr uint16_t kT = kIkeHostTable;

}  // namespace

// Each row gives the keyword with its colon, the help text, the table and the column that the
// value is stored in. Separator rows use column 0 and only group the help output. The all-null row
// marks the end of the table.
constexpr CliParamDesc CliIkeHostParamTable[] = {
    {"NAME:", "Name of the host connection.\r\n           Max 32 ASCII characters. Space not allowed.", kT,
     kIkeHostName, 0},
    {"LOCIP:",
     "Local IP address [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n"
     "           or IP resource [Ip-1..Ip-999].\r\n"
     "           Value 0.0.0.0 disables the host.",
     kT, kIkeHostLocIp, 0},
    {"REMIP:",
     "Peer's IP address [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n"
     "           or * or the name of an IP/IR list.\r\n"
     "           Value 0.0.0.0 disables the host.",
     kT, kIkeHostRemIp, 0},
    {"MODE:", "IKE mode for phase1 [MAIN, AGGRESSIVE]", kT, kIkeHostMode, 0},
    {"NATT:", "NAT traversal activation [SYS, NO, YES, AUTO]", kT, kIkeHostNatt, 0},
    {"SIDE:", "NAT side assigned to the tunnel [NONE, AUTO, INSIDE, OUTSIDE, VPN,\r\n           DMZ]", kT,
     kIkeHostSide, 0},
    {"AUTH:", "Authentication method [PSK, RSA]", kT, kIkeHostAuth, 0},
    {"XAUTH:", "Extended authentication type [NO, SERVER, CLIENT]", kT, kIkeHostXauth, 0},
    {"HASH:", "ISAKMP hash type [MD5, SHA1, SHA256, SHA384, SHA512]", kT, kIkeHostHash, 0},
    {"DH:",
     "ISAKMP Diffi-Hellman group [MODP768=Group 1, MODP1024=Group 2,\r\n"
     "           MODP1536=Group 5, MODP2048=Group 14]",
     kT, kIkeHostDh, 0},
    {"CIPHER:",
     "ISAKMP encryption algorithm [AES128, AES192, AES256, 3DES,\r\n           DES, IDEA, CAST, BLOWFISH,]", kT,
     kIkeHostCipher, 0},
    {"MODE-CFG:", "Type of Mode config [NO, PUSH, REQUEST]", kT, kIkeHostModeCfg, 0},
    {"LIFETIME:", "ISAKMP SA lifetime proposed to peer [600..86400 sec]", kT, kIkeHostLifetime, 0},
    {"SA-TRY:", "Maximal number of attempts for an SA negotiation [1..100, NOMAX]", kT, kIkeHostSaTry, 0},
    {"DPD:", "Dead Peer Detection support [NO, YES]", kT, kIkeHostDpd, 0},
    {"DPD-ACTION:", "Action taken when peer is declared dead [STOP, RESTART]", kT, kIkeHostDpdAction, 0},
    {"DPD-DELAY:", "Time interval between DPD checks [5..600 sec].\r\n           It must be lower than DPD-TOUT.", kT,
     kIkeHostDpdDelay, 0},
    {"DPD-TOUT:",
     "Time of missing DPD replies to declare peer dead [15..1200 sec].\r\n"
     "           It must be greater than DPD-DELAY.",
     kT, kIkeHostDpdTout, 0},
    {kCliParamSeparator, "XAUTH credentials (Only for XAUTH:SERVER/CLIENT) -------------------", kT, 0, 0},
    {"XAUTH-USER:", "XAUTH user name. Max 32 ASCII characters. Space not allowed.", kT, kIkeHostXauthUser, 0},
    {"XAUTH-PWD:", "XAUTH password.  Max 32 ASCII characters. Space not allowed.", kT, kIkeHostXauthPwd, 0},
    {kCliParamSeparator, "PSK Identifications (Only for AUTH:PSK)-----------------------------", kT, 0, 0},
    {"ID-TYPE:",
     "Local ID type [LOCIP, IP, FQDN, USER-FQDN, KEY-ID]\r\n"
     "           LOCIP: type is IP and value is taken from current LOCAL IP address.",
     kT, kIkeHostIdType, 0},
    {"IP:",
     "Local ID for type IP [0.0.0.0-255.255.255.255]\r\n"
     "                                                          <Only for ID-TYPE:IP>",
     kT, kIkeHostIp, 0},
    {"ID:",
     "Local ID for type FQDN/USER-FQDN/KEY-ID.\r\n"
     "           Max 64 ASCII printable characters, space not included.\r\n"
     "           Case is preserved.\r\n"
     "                                 <Only for ID-TYPE:FQDN or USER-FQDN or KEY-ID>",
     kT, kIkeHostId, 0},
    {"PEER-ID-TYPE:",
     "Peer ID type [REMIP, IP, FQDN, USER-FQDN, KEY-ID]\r\n"
     "           REMIP: type is IP and value is taken from current REMOTE IP address.",
     kT, kIkeHostPeerIdType, 0},
    {"PEER-IP:",
     "Peer ID for type IP [0.0.0.0-255.255.255.255]\r\n"
     "                                                     <Only for PEER-ID-TYPE:IP>",
     kT, kIkeHostPeerIp, 0},
    {"PEER-ID:",
     "Peer ID for type FQDN/USER-FQDN/KEY-ID.\r\n"
     "           Max 64 ASCII printable characters, space not included.\r\n"
     "           Case is preserved and match is case sensitive.\r\n"
     "                            <Only for PEER-ID-TYPE:FQDN or USER-FQDN or KEY-ID>",
     kT, kIkeHostPeerId, 0},
    {kCliParamSeparator, "RSA distinguished names (Only for AUTH:RSA) ------------------------", kT, 0, 0},
    {"ASN1-DN:",
     "Local Distinguished Name.\r\n"
     "           From 0 up to 128 characters  [0..9 A..Z a..z /=+-.,:@<space>].\r\n"
     "           Names with spaces must be enclosed in double quotes (E.g. \"a a.bb\").",
     kT, kIkeHostAsn1Dn, 0},
    {"PEER-ASN1-DN:",
     "Peer Distinguished Name.\r\n"
     "           From 0 up to 128 characters [0..9 A..Z a..z /=+-.,:@<space>].\r\n"
     "           Names with spaces must be enclosed in double quotes (E.g. \"a a.bb\").",
     kT, kIkeHostPeerAsn1Dn, 0},
    {"CERT-SEND:", "Send local certificate during ISAKMP phase1 [YES, NO]", kT, kIkeHostCertSend, 0},
    {"CERT-VERIFY:", "Verify peer certificate received during ISAKMP phase1 [YES, NO]", kT, kIkeHostCertVerify,
     0},
    {"CERT-PEER:", "Peer certificate handling [AUTO, REQUEST, LOCAL]", kT, kIkeHostCertPeer, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Maps each column whose value is a keyword from a code table to that table, so ApplyIkeHostParams
// parses all of these columns in one path. HASH: uses the IPsec authentication table, and SIDE:
// and CIPHER: also use IPsec tables. A null result sends the column to the switch in
// ApplyIkeHostParams.
const cIpsecCodeTable* CodeTableOf(uint16_t column) {
    switch (column) {
    case kIkeHostMode: return &kIkeModeTable;
    case kIkeHostNatt: return &kIkeNattTable;
    case kIkeHostSide: return &kIpsecSideTable;
    case kIkeHostAuth: return &kIkeAuthTable;
    case kIkeHostXauth: return &kIkeXauthTable;
    case kIkeHostHash: return &kIpsecAuthTable;
    case kIkeHostDh: return &kIkeDhTable;
    case kIkeHostCipher: return &kIpsecCipherTable;
    case kIkeHostModeCfg: return &kIkeModeCfgTable;
    case kIkeHostDpdAction: return &kIkeDpdActionTable;
    case kIkeHostCertPeer: return &kIkeCertPeerTable;
    default: return nullptr;
    }
}

// Copies the value into a zeroed 160-byte buffer before storing it, so TabSetParam always reads
// from a full-size local buffer. Any bytes past a short value are zero.
int SetColumn(uint32_t row, uint16_t column, const void* value, uint32_t size) {
    uint8_t data[160] = {};
    std::memcpy(data, value, size < sizeof data ? size : sizeof data);
    uint32_t length = size;
    return TabSetParam(kT, row, column, data, &length);
}

// Rejects text longer than max before anything is stored. It then stores max + 1 bytes, with the
// text followed by zeros. Example: NAME:abc stores 33 bytes, "abc" and 30 zero bytes, so the
// stored field is always terminated and no tail from an older, longer value is left behind.
int SetText(uint32_t row, uint16_t column, const char* value, uint32_t max) {
    const size_t n = std::strlen(value);
    if (n > max) return CFG_INVALID_LENGTH;
    char text[kDnMax + 2] = {};
    std::memcpy(text, value, n);
    return SetColumn(row, column, text, max + 1);
}

// ID types 2, 3 and 5 carry a text identity in ID:/PEER-ID:. Type 1 carries an address instead,
// and any other type carries no value.
bool IsIdentityText(uint8_t type) { return type == 2 || type == 3 || type == 5; }

// Left-pads nothing and aligns every key to the same width, so the values of the list form start
// in one column.
void ListKey(cTextStream& s, const char* key) { s.AppendTextWidth(key, -static_cast<int32_t>(kListKeyWidth)); }

// Stored text fields need not be terminated. The copy stops at the first zero, at the field size,
// or at 129 characters, whichever comes first, and the zeroed buffer supplies the terminator.
void AppendField(cTextStream& s, const char* field, size_t size, int32_t width) {
    char text[kDnMax + 2] = {};
    std::memcpy(text, field, strnlen(field, size < kDnMax + 1 ? size : kDnMax + 1));
    s.AppendTextWidth(text, width);
}

// The local address is formatted by its own type into a 24-byte buffer, which is enough for a
// dotted address or a resource name.
void AppendLocIp(cTextStream& s, const cIkeHost& h, int32_t width) {
    char text[24] = {};
    h.localIp.Format(text, sizeof text, false);
    s.AppendTextWidth(text, width);
}

// The remote address is kept in the record as raw bytes. It is copied into a cIkePeerAddr so that
// it can be formatted as an address, a wildcard or a list name.
void AppendRemIp(cTextStream& s, const cIkeHost& h, int32_t width) {
    cIkePeerAddr a{};
    std::memcpy(&a, h.remoteIp, sizeof a);
    char text[32] = {};
    a.Format(text, sizeof text);
    s.AppendTextWidth(text, width);
}

// A stored 0 means no limit on SA attempts, so it prints as NOMAX. This is the same value that
// SA-TRY:NOMAX stores.
void AppendSaTry(cTextStream& s, uint8_t saTry, int32_t width) {
    if (saTry == 0)
        s.AppendTextWidth("NOMAX", width);
    else
        s.AppendUIntWidth(saTry, width);
}

// The identity of a type: the address for IP, the text for FQDN, USER-FQDN
// and KEY-ID, nothing for the address of the host.
void AppendIdentity(cTextStream& s, uint8_t type, uint32_t ip, const char* id, size_t size) {
    if (type == 1)
        TxtAppendIPv4(s, ip, 1);
    else if (IsIdentityText(type))
        AppendField(s, id, size, 0);
}

}  // namespace

// Prints the rule, the column titles and the rule again. The titles are laid out in the same
// positions as the fields that IkeHostAppendRow prints. It returns the stream length, as the row
// printers do.
uint32_t IkeHostAppendHeader(cTextStream& s) {
    s.AppendText(kIkeRule).AppendNewline();
    s.AppendText("HOST: NAME:                              LIFETIME: HASH:     DPD:    DPD-ACTION:").AppendNewline();
    constexpr const char* kLines[] = {
        "LOCIP:          NATT:   MODE:      MODE-CFG: DH:               DPD-DELAY:",
        "REMIP:          SIDE:   AUTH:      XAUTH:    CIPHER:   SA-TRY: DPD-TOUT:",
        "XAUTH-USER:                        XAUTH-PWD:",
        "-- PSK ID ---------------------------------------------------------------",
        "ID-TYPE:        IP:/ID:",
        "PEER-ID-TYPE:   PEER-IP:/PEER-ID:",
        "-- RSA Cert -------------------------------------------------------------",
        "CERT-SEND:      ASN1-DN:",
        "CERT-PEER:      PEER-ASN1-DN:",
        "CERT-VERIFY:",
    };
    // Every title line after the first is indented six spaces, below the HOST: column, which holds
    // only the row index.
    for (const char* line : kLines) s.AppendSpaces(6).AppendText(line).AppendNewline();
    s.AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

// Prints one host as three fixed lines of columns, followed by optional blocks and a closing rule.
// The field widths follow the titles of IkeHostAppendHeader. The last two parameters are not used
// here.
uint32_t IkeHostAppendRow(uint32_t index, const cIkeHost& h, cTextStream& s, char*, uint32_t) {
    s.AppendUIntWidth(index, -6);
    AppendField(s, h.name, sizeof h.name, -35);
    s.AppendUIntWidth(h.lifetime, -10);
    s.AppendTextWidth(IpsecCodeText(kIpsecAuthTable, h.hash), -10);
    s.AppendTextWidth(KwNoYesName(h.dpd), -8);
    // The last column of each line is printed without padding, so no trailing spaces follow it.
    s.AppendText(IpsecCodeText(kIkeDpdActionTable, h.dpdAction)).AppendNewline();
    s.AppendSpaces(6);
    AppendLocIp(s, h, -16);
    s.AppendTextWidth(IpsecCodeText(kIkeNattTable, h.natTraversal), -8);
    s.AppendTextWidth(IpsecCodeText(kIkeModeTable, h.mode), -11);
    s.AppendTextWidth(IpsecCodeText(kIkeModeCfgTable, h.modeCfg), -10);
    s.AppendTextWidth(IpsecCodeText(kIkeDhTable, h.dhGroup), -18);
    s.AppendUInt(h.dpdDelay).AppendNewline();
    s.AppendSpaces(6);
    AppendRemIp(s, h, -16);
    s.AppendTextWidth(IpsecCodeText(kIpsecSideTable, h.side), -8);
    s.AppendTextWidth(IpsecCodeText(kIkeAuthTable, h.auth), -11);
    s.AppendTextWidth(IpsecCodeText(kIkeXauthTable, h.xauth), -10);
    s.AppendTextWidth(IpsecCodeText(kIpsecCipherTable, h.cipher), -10);
    AppendSaTry(s, h.saTry, -8);
    s.AppendUInt(h.dpdTimeout).AppendNewline();
    // The XAUTH credentials line appears only when XAUTH is not NO. The password is never printed:
    // a mask is shown when one is stored, and nothing is shown when it is empty.
    if (h.xauth != 0) {
        s.AppendSpaces(6);
        AppendField(s, h.xauthUser, sizeof h.xauthUser, -35);
        if (h.xauthPassword[0] != 0) TxtAppendMaskChars(s, 1, 8);
        s.AppendNewline();
    }
    // AUTH code 0 selects the PSK identity block. Every other AUTH value selects the certificate
    // block, so only the settings that apply to the chosen method are shown.
    if (h.auth == 0) {
        s.AppendSpaces(6).AppendText("-- PSK ID ---------------------------------------------------------------").AppendNewline();
        s.AppendSpaces(6).AppendTextWidth(IkeIdTypeName(h.idType, false), -16);
        AppendIdentity(s, h.idType, h.idIp, h.id, sizeof h.id);
        s.AppendNewline().AppendSpaces(6).AppendTextWidth(IkeIdTypeName(h.peerIdType, true), -16);
        AppendIdentity(s, h.peerIdType, h.peerIdIp, h.peerId, sizeof h.peerId);
        s.AppendNewline();
    } else {
        s.AppendSpaces(6).AppendText("-- RSA Cert -------------------------------------------------------------").AppendNewline();
        s.AppendSpaces(6).AppendTextWidth(KwNoYesName(h.certSend), -16);
        AppendField(s, h.asn1Dn, sizeof h.asn1Dn, 0);
        s.AppendNewline().AppendSpaces(6).AppendTextWidth(IpsecCodeText(kIkeCertPeerTable, h.certPeer), -16);
        AppendField(s, h.peerAsn1Dn, sizeof h.peerAsn1Dn, 0);
        s.AppendNewline().AppendSpaces(6).AppendText(KwNoYesName(h.certVerify)).AppendNewline();
    }
    s.AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

// Prints the same host as IkeHostAppendRow, but with one "KEY: value" line per parameter. The
// lambda covers values that are already text. Numbers, addresses and fixed-size fields are
// appended inline.
uint32_t IkeHostAppendList(uint32_t index, const cIkeHost& h, cTextStream& s, char*, uint32_t) {
    auto line = [&](const char* key, const char* value) { ListKey(s, key); s.AppendText(value).AppendNewline(); };
    ListKey(s, "HOST:");
    s.AppendUInt(index).AppendNewline();
    ListKey(s, "NAME:");
    AppendField(s, h.name, sizeof h.name, 0);
    s.AppendNewline();
    ListKey(s, "LOCIP:");
    AppendLocIp(s, h, 0);
    s.AppendNewline();
    ListKey(s, "REMIP:");
    AppendRemIp(s, h, 0);
    s.AppendNewline();
    line("MODE:", IpsecCodeText(kIkeModeTable, h.mode));
    line("NATT:", IpsecCodeText(kIkeNattTable, h.natTraversal));
    line("SIDE:", IpsecCodeText(kIpsecSideTable, h.side));
    line("AUTH:", IpsecCodeText(kIkeAuthTable, h.auth));
    line("XAUTH:", IpsecCodeText(kIkeXauthTable, h.xauth));
    line("HASH:", IpsecCodeText(kIpsecAuthTable, h.hash));
    line("DH:", IpsecCodeText(kIkeDhTable, h.dhGroup));
    line("CIPHER:", IpsecCodeText(kIpsecCipherTable, h.cipher));
    line("MODE-CFG:", IpsecCodeText(kIkeModeCfgTable, h.modeCfg));
    ListKey(s, "LIFETIME:");
    s.AppendUInt(h.lifetime).AppendNewline();
    ListKey(s, "SA-TRY:");
    AppendSaTry(s, h.saTry, 0);
    s.AppendNewline();
    line("DPD:", KwNoYesName(h.dpd));
    line("DPD-ACTION:", IpsecCodeText(kIkeDpdActionTable, h.dpdAction));
    ListKey(s, "DPD-DELAY:");
    s.AppendUInt(h.dpdDelay).AppendNewline();
    ListKey(s, "DPD-TOUT:");
    s.AppendUInt(h.dpdTimeout).AppendNewline();
    if (h.xauth != 0) {
        ListKey(s, "XAUTH-USER:");
        AppendField(s, h.xauthUser, sizeof h.xauthUser, 0);
        s.AppendNewline();
        ListKey(s, "XAUTH-PWD:");
        if (h.xauthPassword[0] != 0) TxtAppendMaskChars(s, 1, 8);
        s.AppendNewline();
    }
    // The IP:/ID: and PEER-IP:/PEER-ID: lines are printed only when the ID type carries a value.
    // The key is chosen by the type. For example, ID-TYPE FQDN prints "ID:" with the text, while
    // LOCIP prints no second line.
    if (h.auth == 0) {
        line("ID-TYPE:", IkeIdTypeName(h.idType, false));
        if (h.idType == 1 || IsIdentityText(h.idType)) {
            ListKey(s, h.idType == 1 ? "IP:" : "ID:");
            AppendIdentity(s, h.idType, h.idIp, h.id, sizeof h.id);
            s.AppendNewline();
        }
        line("PEER-ID-TYPE:", IkeIdTypeName(h.peerIdType, true));
        if (h.peerIdType == 1 || IsIdentityText(h.peerIdType)) {
            ListKey(s, h.peerIdType == 1 ? "PEER-IP:" : "PEER-ID:");
            AppendIdentity(s, h.peerIdType, h.peerIdIp, h.peerId, sizeof h.peerId);
            s.AppendNewline();
        }
    } else {
        line("CERT-SEND:", KwNoYesName(h.certSend));
        line("CERT-VERIFY:", KwNoYesName(h.certVerify));
        line("CERT-PEER:", IpsecCodeText(kIkeCertPeerTable, h.certPeer));
        ListKey(s, "ASN1-DN:");
        AppendField(s, h.asn1Dn, sizeof h.asn1Dn, 0);
        s.AppendNewline();
        ListKey(s, "PEER-ASN1-DN:");
        AppendField(s, h.peerAsn1Dn, sizeof h.peerAsn1Dn, 0);
        s.AppendNewline();
    }
    s.AppendText(kIkeRule).AppendNewline();
    return s.GetLength();
}

// Applies the KEY:value tokens from the cursor onwards to one host row, in the order they were
// typed. It stops at the first failing token and returns the reported result. Tokens before that
// one stay stored. Returns 0 when every token has been applied.
CliResult CCliSession::ApplyIkeHostParams(uint32_t row) {
    const uint16_t r16 = static_cast<uint16_t>(row);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        // The token is copied, and cut if needed, into scratchA. Both the keyword lookup and the
        // reported text then work on a terminated copy.
        const size_t n = strnlen(Token(cursor), sizeof scratchA - 1);
        std::memcpy(scratchA, Token(cursor), n);
        scratchA[n] = '\0';
        const CliParamDesc* desc = CliFindParamRow(CliIkeHostParamTable, scratchA);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, scratchA);
        const uint16_t column = desc->paramId;
        // CliFindParamRow matched the keyword at the start of the token, so the value starts right
        // after the keyword.
        const char* value = scratchA + std::strlen(desc->keyword);
        const char* quoted = scratchA;
        cIkeHost h{};
        TabGetRecord(kT, row, &h, sizeof h);
        int code = CFG_SUCCESS;
        if (const cIpsecCodeTable* table = CodeTableOf(column)) {
            uint8_t v = 0;
            code = IpsecCodeFromText(*table, value, &v);
            if (code == CFG_SUCCESS) code = SetColumn(row, column, &v, sizeof v);
        } else {
            switch (column) {
            case kIkeHostName:
            case kIkeHostXauthUser: code = SetText(row, column, value, kNameMax); break;
            case kIkeHostLocIp: {
                // LOCIP: accepts either an address or an IP resource name, so it is parsed into a
                // combined address value rather than a plain IPv4 address.
                cAddrOrIpPort a{};
                code = a.Parse(value, false);
                if (code == CFG_SUCCESS) code = SetColumn(row, column, &a, sizeof a);
                break;
            }
            case kIkeHostRemIp: {
                cIkePeerAddr a{};
                code = a.Parse(value);
                if (code == CFG_SUCCESS) code = SetColumn(row, column, &a, sizeof a);
                break;
            }
            case kIkeHostLifetime: code = CliSetFieldU32(kT, r16, column, value); break;
            case kIkeHostSaTry: {
                uint8_t v = 0;
                // NOMAX leaves v at 0, which is the stored value for no limit. Any other value
                // must parse as an 8-bit number.
                if (!TxtEqualNoCase(value, "NOMAX") && !ValParseU8(value, &v)) {
                    code = CFG_INVALID_VALUE;
                    break;
                }
                code = SetColumn(row, column, &v, sizeof v);
                break;
            }
            case kIkeHostDpd:
            case kIkeHostCertSend:
            case kIkeHostCertVerify: code = CliSetFieldNoYes(kT, r16, column, value); break;
            case kIkeHostDpdDelay:
            case kIkeHostDpdTout: code = CliSetFieldU16(kT, r16, column, value); break;
            // The password is checked against kIkeXauthPwdMax and stored through the secret-text
            // setter, not through SetText.
            case kIkeHostXauthPwd:
                // The password is quoted by its keyword only, never with its value.
                quoted = desc->keyword;
                code = std::strlen(value) > kIkeXauthPwdMax
                           ? CFG_INVALID_LENGTH
                           : TabSetSecretText(kT, row, column, kIkeXauthPwdMax, value);
                break;
            case kIkeHostIdType:
            case kIkeHostPeerIdType: {
                uint8_t v = 0;
                code = IkeIdTypeFromName(value, &v, column == kIkeHostPeerIdType);
                if (code == CFG_SUCCESS) code = SetColumn(row, column, &v, sizeof v);
                break;
            }
            case kIkeHostIp:
            case kIkeHostPeerIp: {
                const uint8_t type = column == kIkeHostIp ? h.idType : h.peerIdType;
                // The error is reported at once, without storing anything and without going
                // through the common failure path. The whole token is quoted.
                if (type != 1) return ReportMessage(kMsgBadParameter, scratchA);
                code = CliSetFieldIpv4(kT, r16, column, value, nullptr);
                break;
            }
            case kIkeHostId:
            case kIkeHostPeerId: {
                const uint8_t type = column == kIkeHostId ? h.idType : h.peerIdType;
                // ID:/PEER-ID: are accepted only for the text ID types. SetText then enforces the
                // 64-character limit.
                if (!IsIdentityText(type)) return ReportMessage(kMsgBadParameter, scratchA);
                code = SetText(row, column, value, kIdMax);
                // A refusal of the store names the value itself.
                if (code != CFG_SUCCESS && code != CFG_INVALID_LENGTH) quoted = value;
                break;
            }
            // The remaining columns, ASN1-DN: and PEER-ASN1-DN:, are stored as text of up to 128
            // characters.
            default: code = CliSetFieldText(kT, r16, column, value, kDnMax); break;
            }
        }
        if (code != CFG_SUCCESS) {
            const CliResult reported = ReportStoreResult(static_cast<uint32_t>(code), quoted);
            // scratchA is cleared after a password token, on failure here and on success below.
            // This way the typed password does not stay in the session buffer once the token is
            // done.
            if (column == kIkeHostXauthPwd) std::memset(scratchA, 0, sizeof scratchA);
            return reported;
        }
        if (column == kIkeHostXauthPwd) std::memset(scratchA, 0, sizeof scratchA);
    }
    return 0;
}

// One step of the display of a host and its clients; the host is work2, the
// step counter work3, the next client row index.
CliResult CCliSession::IkeShowHostClients(bool listForm) {
    // work3 is 0 on the first call. That call checks the host, prints the host in the chosen form
    // and prints the "IKE Clients: " label.
    const uint32_t host = state.work2;
    if (state.work3 == 0) {
        cIkeHost h{};
        // A missing or unreadable host row is reported with a word such as "HOST:7" or "HOSTE:7",
        // built in a small local buffer.
        if (!TabRowExists(kT, host) || TabGetRecord(kT, host, &h, sizeof h) != CFG_SUCCESS) {
            char word[16] = {};
            cTextStream w;
            w.Bind(word, sizeof word);
            w.AppendText(listForm ? "HOSTE:" : "HOST:").AppendUInt(host).Finish();
            return ReportMessage(456, word);
        }
        CliAppendTableStatusLine(kT, out, 2);
        if (listForm) {
            CliAppendParamValueHeader(out, kListKeyWidth);
            IkeHostAppendList(host, h, out, scratchB, sizeof scratchB);
        } else {
            IkeHostAppendHeader(out);
            IkeHostAppendRow(host, h, out, scratchB, sizeof scratchB);
        }
        out.AppendNewline().AppendText("IKE Clients: ");
        // With an empty client table, the display ends on the label line with NONE, and no paging
        // state is set up.
        if (TabRowCount(kIkeCliTable) == 0) return FinishWithLine(out, "NONE");
        state.work3 = 1;
        state.index = 0;
        state.found = 0;
    }
    // Scans the client rows from state.index and keeps only clients whose host field equals this
    // host. Each call prints at most one matching client.
    for (; state.index < kIkeRows; ++state.index) {
        cIkeClient c{};
        if (!TabRowExists(kIkeCliTable, state.index) ||
            TabGetRecord(kIkeCliTable, state.index, &c, sizeof c) != CFG_SUCCESS || c.host != host)
            continue;
        // The client column header is printed once, before the first matching client only.
        if (state.found == 0) {
            out.AppendNewline().AppendNewline();
            if (listForm)
                CliAppendParamValueHeader(out, kListKeyWidth);
            else
                IkeCliAppendHeader(out);
        }
        if (listForm)
            IkeCliAppendList(state.index, c, out);
        else
            IkeCliAppendRow(state.index, c, out, scratchB, sizeof scratchB);
        ++state.found;
        // The index is advanced past the printed row before returning. The next call, made through
        // MoreOutput, then resumes the scan at the following row instead of printing the same
        // client again.
        ++state.index;
        CommitOutput();
        // Continues with the handler that matches the current form, so the list form and the
        // column form each page through their own entry point.
        return MoreOutput(listForm ? &CCliSession::ShowIkeHostListWithClients : &CCliSession::ShowIkeHostWithClients);
    }
    // When the scan ends with no client belonging to this host, the output still ends with NONE
    // after the label.
    if (state.found == 0) return FinishWithLine(out, "NONE");
    return FinishOutput(out);
}

// Both entry points share one paging routine. Only the listForm flag differs between them.
CliResult CCliSession::ShowIkeHostWithClients(const CliNode*) { return IkeShowHostClients(false); }
CliResult CCliSession::ShowIkeHostListWithClients(const CliNode*) { return IkeShowHostClients(true); }
