// A, C and S DHCP: hosts, profiles and sub-nets. An add is undone as a whole
// when one of its parameters fails; a sub-net set is written in one update.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "ip/services/dhcp/dhcp_commands.h"
#include "ip/services/dhcp/dhcp_tables.h"

// Parses command tokens that add, clear and set rows in three DHCP configuration tables: hosts,
// profiles and sub-nets. The descriptor tables map each keyword to a table and column. Each
// Set…Params helper walks the tokens from cursor, finds the descriptor, parses the text after the
// keyword and stores it. Add commands save the table state, create the row, run the helper, and on
// failure delete the row and restore the saved state. Sub-net values are gathered into a copy of
// the record and written by one DhcpLanUpdate call, whose conflict codes become messages that
// quote the failing tokens.
constexpr CliParamDesc CliDhcpHostParamTable[] = {
    {"MAC:", "MAC address of the host [00-00-00-00-00-01..FF-FF-FF-FF-FF-FF]", kDhcpHostTable, kDhcpHostMac, 0},
    {"IP:", "IP address given to the host [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kDhcpHostTable, kDhcpHostIp,
     0},
    {"PROF:", "DHCP profile of the host [LAN, 1..128]", kDhcpHostTable, kDhcpHostProf, 0},
    {"NAME:", "Host name. Max 32 chars", kDhcpHostTable, kDhcpHostName, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Columns here are plain numbers, but SetDhcpProfParams dispatches on named constants such as
// kDhcpProfName and kDhcpProfTftp. The numbers must equal those constants, or a keyword falls into
// the default branch and is parsed as a server address.
constexpr CliParamDesc CliDhcpProfileParamTable[] = {
    {"NAME:", "Profile name. Max 32 chars", kDhcpProfTable, 2, 0},
    {"TTL:", "IP time to live [0..255, 0: not given]", kDhcpProfTable, 3, 0},
    {"KEEPALIVE:", "TCP keepalive interval [0, 15..65535 sec., 0: not given]", kDhcpProfTable, 4, 0},
    {"NB-SCOPE-ID:", "NetBIOS scope. Max 32 chars", kDhcpProfTable, 5, 0},
    {"NB-NODE-TYPE:", "NetBIOS node type [UNK, B, P, M, H]", kDhcpProfTable, 6, 0},
    {"DOMAIN:", "Domain name. Max 32 chars", kDhcpProfTable, 7, 0},
    {"GW1:", "Default gateway 1 [#, IP address, Ip-n]", kDhcpProfTable, 8, 0},
    {"GW2:", "Default gateway 2 [#, IP address, Ip-n]", kDhcpProfTable, 9, 0},
    {"GW3:", "Default gateway 3 [#, IP address, Ip-n]", kDhcpProfTable, 10, 0},
    {"DNS1:", "DNS server 1 [#, IP address, Ip-n]", kDhcpProfTable, 11, 0},
    {"DNS2:", "DNS server 2 [#, IP address, Ip-n]", kDhcpProfTable, 12, 0},
    {"SMTP:", "SMTP server [#, IP address, Ip-n]", kDhcpProfTable, 13, 0},
    {"POP3:", "POP3 server [#, IP address, Ip-n]", kDhcpProfTable, 14, 0},
    {"NNTP:", "NNTP server [#, IP address, Ip-n]", kDhcpProfTable, 15, 0},
    {"WWW:", "WWW server [#, IP address, Ip-n]", kDhcpProfTable, 16, 0},
    {"FINGER:", "Finger server [#, IP address, Ip-n]", kDhcpProfTable, 17, 0},
    {"IRC:", "IRC server [#, IP address, Ip-n]", kDhcpProfTable, 18, 0},
    {"NTP:", "NTP server [#, IP address, Ip-n]", kDhcpProfTable, 19, 0},
    {"TIME:", "Time server [#, IP address, Ip-n]", kDhcpProfTable, 20, 0},
    {"WINS1:", "WINS server 1 [#, IP address, Ip-n]", kDhcpProfTable, 21, 0},
    {"WINS2:", "WINS server 2 [#, IP address, Ip-n]", kDhcpProfTable, 22, 0},
    {"TFTP:", "TFTP server name. Max 64 chars", kDhcpProfTable, 23, 0},
    {"BOOTFILE:", "Boot file name. Max 128 chars", kDhcpProfTable, 24, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// NET: and MASK: share column kDhcpLanNet and differ only in the last field, 1 or 2.
// SetDhcpLanParams uses that field to tell them apart. The "POOL1..5:" row is help text only: a
// token that matches it is looked up again in CliDhcpPoolParamTable.
constexpr CliParamDesc CliDhcpSubnetParamTable[] = {
    {"NAME:", "Subnet name. Max 32 chars", kDhcpLanTable, kDhcpLanName, 0},
    {"NET:", "Network address and mask in Slash Notation, or Ip-n", kDhcpLanTable, kDhcpLanNet, 1},
    {"MASK:", "Network mask, with NET: given in DDN", kDhcpLanTable, kDhcpLanNet, 2},
    {"MAC-FILTER:", "List of the allowed MAC addresses [#, list name]", kDhcpLanTable, kDhcpLanMacFilter, 0},
    {"MODE:", "Subnet mode [SERVER, RELAY]", kDhcpLanTable, kDhcpLanMode, 0},
    {kCliParamSeparator, "Server", kDhcpLanTable, 0, 0},
    {"POOL1..5:", "Address pool [#, AUTO, IP address, first:last IP address]", kDhcpLanTable, kDhcpLanPool1, 0},
    {"PROF:", "DHCP profile [NONE, 1..128]", kDhcpLanTable, kDhcpLanProf, 0},
    {"DEF-LEASE:", "Default lease time [60..1000000 sec.]", kDhcpLanTable, kDhcpLanDefLease, 0},
    {"MAX-LEASE:", "Maximum lease time [60..1000000 sec.]", kDhcpLanTable, kDhcpLanMaxLease, 0},
    {"ARPCHK:", "ARP check before an address is given [NO, YES]", kDhcpLanTable, kDhcpLanArpChk, 0},
    {kCliParamSeparator, "Relay", kDhcpLanTable, 0, 0},
    {"SERVER:", "DHCP server to relay to [#, IP address, list name]", kDhcpLanTable, kDhcpLanServer, 0},
    {"MAX-HOPS:", "Maximum relay agent hops [1..16]", kDhcpLanTable, kDhcpLanMaxHops, 0},
    {"LOCIPADD:", "Source address of the relayed requests [OUT-IP, R-ID, Ip-n, IP address]", kDhcpLanTable,
     kDhcpLanLocIpAdd, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The pool rows, searched when the table above has no match.
constexpr CliParamDesc CliDhcpPoolParamTable[] = {
    {"POOL1:", nullptr, kDhcpLanTable, kDhcpLanPool1, 0},
    {"POOL2:", nullptr, kDhcpLanTable, kDhcpLanPool1 + 1, 0},
    {"POOL3:", nullptr, kDhcpLanTable, kDhcpLanPool1 + 2, 0},
    {"POOL4:", nullptr, kDhcpLanTable, kDhcpLanPool1 + 3, 0},
    {"POOL5:", nullptr, kDhcpLanTable, kDhcpLanPool5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Help codes.
constexpr uint32_t kHelpAddHost = 119, kHelpAddHostNumber = 120, kHelpClearHost = 121, kHelpClearHostMac = 122,
                   kHelpSetHost = 123, kHelpAddLan = 126, kHelpAddLanNet = 127, kHelpClearLan = 128,
                   kHelpClearLanNet = 129, kHelpSetLan = 130, kHelpSetLanNet = 131, kHelpAddProf = 134,
                   kHelpClearProf = 135, kHelpSetProf = 136;

// Message codes.
constexpr CliMessageCode kMsgBadParameter = 38, kMsgBadValue = 40, kMsgUnexpected = 74, kMsgExpected = 77,
                         kMsgHostsFull = 307, kMsgHostsEmpty = 308, kMsgHostExists = 309,
                         kMsgHostNotPresent = 310, kMsgProfsFull = 311, kMsgProfsEmpty = 312,
                         kMsgProfExists = 313, kMsgProfNotPresent = 314, kMsgProfsNotPresent = 315,
                         kMsgDefaultProf = 318, kMsgLansEmpty = 320, kMsgLanExists = 321,
                         kMsgLanNotPresent = 322;

// The longest accepted name in characters. The stored host name field is kNameMax + 1 bytes, and
// SetCounted stores max + 1 bytes for a limit of max.
constexpr uint32_t kNameMax = 32;

// A row number of 1 to 5 digits: 0, 40 not a number, 103 out of 1..last.
CliMessageCode ParseRowNumber(const char* value, uint32_t last, uint32_t* row) {
    // Parsed as 16 bits, so a number too large for that is rejected by ValParseU16 and reported as
    // a bad value, not an out-of-range one. Returns 0 on success, otherwise the message code to
    // report. For example, "5" with last 128 sets row to 5, and "0" fails the n < 1 check.
    uint16_t n = 0;
    if (!ValParseU16(value, &n)) return kMsgBadValue;
    if (n < 1 || n > last) return CLI_MSG_INVALID_VALUE;
    *row = n;
    return 0;
}

// Rejects text longer than max before anything is written; strnlen stops at max + 1, so the scan
// stays bounded. With max 32, a 33-character name gives 33 > 32 and CFG_INVALID_LENGTH. The
// 130-byte field holds the largest call, max 128, plus one byte. DhcpPutCounted formats the text
// into size = max + 1 bytes, and that size is passed to TabSetParam as the length.
int SetCounted(uint32_t table, uint32_t row, uint16_t column, const char* text, uint32_t max) {
    if (strnlen(text, max + 1) > max) return CFG_INVALID_LENGTH;
    uint8_t field[130] = {};
    const uint32_t size = max + 1;
    DhcpPutCounted(text, field, size);
    uint32_t length = size;
    return TabSetParam(table, row, column, field, &length);
}

// Empty text is refused as a length error before Parse runs. On success, the whole parsed
// cAddrOrIpPort object, sizeof server bytes, is stored in the given profile column.
int DhcpProfSetOption(uint32_t row, uint16_t column, const char* text) {
    cAddrOrIpPort server{};
    if (text[0] == '\0') return CFG_INVALID_LENGTH;
    const int r = server.Parse(text, true);
    if (r != CFG_SUCCESS) return r;
    uint32_t length = sizeof server;
    return TabSetParam(kDhcpProfTable, row, column, &server, &length);
}

}  // namespace

// ---- Hosts ----

CliResult CCliSession::ReportDhcpHostResult(uint32_t code, const char* token, uint32_t other) {
    // Only the MAC and IP conflict codes get their own text, which is followed by the row number
    // passed in other. A CFG_SUCCESS code returns 0 with no output. Any other code goes to
    // ReportStoreResult with the token.
    const char* text = nullptr;
    if (code == kDhcpHostMacConflict)
        text = "CONFLICTING VALUE, 'MAC' VALUE ALREADY ASSIGNED TO DIFFERENT 'IP' IN HOST:";
    else if (code == kDhcpHostIpConflict)
        text = "CONFLICTING VALUE, 'IP' VALUE ALREADY ASSIGNED TO DIFFERENT 'MAC' IN HOST:";
    if (!text) return code == CFG_SUCCESS ? 0 : ReportStoreResult(code, token);
    out.AppendNewline().AppendNewline().AppendText(text).AppendUInt(other).AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::SetDhcpHostParams(uint32_t row, bool adding, uint32_t macToken) {
    // Stops at the first failing token and leaves the columns already written in place.
    // AddDhcpHost rolls that back by deleting the row; SetDhcpHost keeps it. Each value is built
    // in the zeroed 40-byte field, which is large enough for the kNameMax + 1 name bytes.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* desc = DhcpFindParamRow(CliDhcpHostParamTable, token);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = token + std::strlen(desc->keyword);
        uint8_t field[40] = {};
        uint32_t length = 0;
        switch (desc->paramId) {
        case kDhcpHostMac:
            // When adding, the MAC: token that AddDhcpHost already used to create the row is
            // skipped by index. Any other MAC: token is reported as unexpected, so a second MAC
            // cannot overwrite the first.
            if (adding) {
                if (i == macToken) continue;
                return ReportMessage(kMsgUnexpected, token);
            }
            if (!ValParseMac(value, field, 6)) return ReportMessage(kMsgBadValue, token);
            // A MAC that parses but fails DhcpMacIsSet gives the invalid-value message, not the
            // bad-value message.
            if (!DhcpMacIsSet(field, 6)) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            length = 6;
            break;
        case kDhcpHostIp: {
            uint32_t ip = 0;
            if (!ValParseIPv4(value, &ip)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            std::memcpy(field, &ip, sizeof ip);
            length = sizeof ip;
            break;
        }
        case kDhcpHostProf:
            // "LAN" in any case leaves field[0] at 0 from the zero-initialised buffer, so it is
            // stored as profile 0. Numbers must lie in 1..kDhcpLastProf.
            if (!TxtEqualNoCase(value, "LAN")) {
                uint8_t n = 0;
                if (!ValParseU8(value, &n)) return ReportMessage(kMsgBadValue, token);
                if (n < 1 || n > kDhcpLastProf) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
                field[0] = n;
            }
            length = 1;
            break;
        default:
            // The name is unquoted into scratchB, then checked for length after unquoting. The
            // copy takes at most kNameMax bytes, and the zeroed rest of field pads the stored
            // kNameMax + 1 bytes. For example, a 10-character name is stored as 10 characters
            // followed by 23 zero bytes.
            TxtUnquote(value, scratchB, sizeof scratchB);
            if (strnlen(scratchB, kNameMax + 1) > kNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::memcpy(field, scratchB, strnlen(scratchB, kNameMax));
            length = kNameMax + 1;
            break;
        }
        const int r = TabSetParam(kDhcpHostTable, row, desc->paramId, field, &length);
        if (r == CFG_SUCCESS) continue;
        // The row number shown in a conflict message is read from the first four bytes of field
        // after TabSetParam returns.
        uint32_t other = 0;
        std::memcpy(&other, field, sizeof other);
        return ReportDhcpHostResult(static_cast<uint32_t>(r), token, other);
    }
    return 0;
}

CliResult CCliSession::AddDhcpHost(const CliNode*) {
    // own is the command's own token, "HOST" or "HOST:n". Parameters begin at own + 1, which is
    // why cursor is set to own + 1 before SetDhcpHostParams runs.
    const uint32_t own = cursor > 0 ? cursor - 1 : 0;
    const char* token = Token(own);
    const bool numbered = DhcpStartsWithNoCase(token, "HOST:");
    if (HasHelpToken()) return ShowHelp(numbered ? kHelpAddHostNumber : kHelpAddHost, cursor);
    if (!TabExists(kDhcpHostTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (!numbered && !TxtEqualNoCase(token, "HOST")) return ReportMessage(kMsgBadParameter, token);
    // Fullness is checked before the row number is parsed, so a full table is reported even when
    // the given number is bad.
    if (TabIsFull(kDhcpHostTable)) return ReportMessage(kMsgHostsFull);
    uint32_t row = 0;
    if (numbered) {
        if (CliMessageCode m = ParseRowNumber(token + 5, kDhcpLastHost, &row)) return ReportMessage(m, token);
        if (TabRowExists(kDhcpHostTable, row)) return ReportMessage(kMsgHostExists);
    }
    uint32_t macToken = 0;
    // MAC: is required and may appear anywhere after the command token. It is validated in full
    // before any table change, so a bad MAC leaves nothing to undo.
    if (!FindTokenPrefix("MAC:", &macToken, own + 1)) return ReportMessage(kMsgExpected, "MAC:");
    const char* macText = Token(macToken);
    uint8_t mac[6] = {};
    if (macText[4] == '\0') return ReportMessage(kMsgBadValue, macText);
    if (!ValParseMac(macText + 4, mac, sizeof mac) || !DhcpMacIsSet(mac, sizeof mac))
        return ReportMessage(CLI_MSG_INVALID_VALUE, macText);

    uint8_t saved[kDhcpStateSize];
    DhcpHostSaveState(saved);
    // A numbered add puts the MAC into the named row. An unnumbered add lets DhcpHostAddMac pick
    // the row and return it in row.
    const int r = numbered ? DhcpHostSetMac(row, mac, sizeof mac) : DhcpHostAddMac(mac, sizeof mac, &row);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), macText);
    cursor = own + 1;
    // On a parameter failure the new row is deleted and the saved state restored. If the delete
    // itself fails, that error is reported in place of the parameter error.
    if (CliResult failed = SetDhcpHostParams(row, true, macToken)) {
        const int undone = DhcpHostDelete(row);
        DhcpHostRestoreState(saved);
        return undone == CFG_SUCCESS ? failed : ReportStoreResult(static_cast<uint32_t>(undone), token);
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::ClearDhcpHost(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpClearHost, cursor);
    if (!TabExists(kDhcpHostTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t row = 0;
    // The row number is the text after the colon in "HOST:n". An empty table and a missing row are
    // reported by ReportRowMissing with separate messages. Extra tokens are refused before the
    // delete, so nothing is removed on that error.
    if (CliMessageCode m = ParseRowNumber(DhcpValueAfterColon(token), kDhcpLastHost, &row)) return ReportMessage(m, token);
    if (const CliResult absent = ReportRowMissing(kDhcpHostTable, row, kMsgHostsEmpty, kMsgHostNotPresent)) return absent;
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    if (DhcpHostDelete(row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::ClearDhcpHostMac(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpClearHostMac, cursor);
    if (!TabExists(kDhcpHostTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The MAC format is checked before the table is looked at, so a malformed MAC is reported even
    // when the table is empty. The row is then found by MAC, not by number.
    const char* value = DhcpValueAfterColon(token);
    if (*value == '\0') return ReportMessage(kMsgBadValue, token);
    uint8_t mac[6] = {};
    if (!ValParseMac(value, mac, sizeof mac) || !DhcpMacIsSet(mac, sizeof mac))
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (TabIsEmpty(kDhcpHostTable)) return ReportMessage(kMsgHostsEmpty);
    uint32_t row = 0;
    if (DhcpHostFindMac(mac, sizeof mac, &row) != CFG_SUCCESS) return ReportMessage(kMsgHostNotPresent);
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    if (DhcpHostDelete(row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetDhcpHost(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpSetHost, cursor);
    if (!TabExists(kDhcpHostTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t row = 0;
    if (CliMessageCode m = ParseRowNumber(DhcpValueAfterColon(token), kDhcpLastHost, &row)) return ReportMessage(m, token);
    if (const CliResult absent = ReportRowMissing(kDhcpHostTable, row, kMsgHostsEmpty, kMsgHostNotPresent)) return absent;
    // At least one parameter must follow. adding is false, so a MAC: token is parsed and stored
    // like any other column. Columns written before a failing token are not rolled back.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (CliResult failed = SetDhcpHostParams(row, false, 0)) return failed;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ---- Profiles ----

CliResult CCliSession::SetDhcpProfParams(uint32_t row) {
    // An unknown keyword is reported through ReportStoreResult as CFG_INVALID_PARAM_ID, unlike
    // SetDhcpHostParams, which uses the unknown-parameter message. Stops at the first failure,
    // leaving earlier columns written.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* desc = DhcpFindParamRow(CliDhcpProfileParamTable, token);
        if (!desc) return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        const char* value = token + std::strlen(desc->keyword);
        const uint16_t column = desc->paramId;
        int r = CFG_SUCCESS;
        switch (column) {
        case kDhcpProfName:
        case kDhcpProfNbScope:
        // Length limits for the text columns: 32 for name, scope and domain, 64 for TFTP and 128
        // for the boot file. Longer text fails with CFG_INVALID_LENGTH before any write.
        case kDhcpProfDomain: r = SetCounted(kDhcpProfTable, row, column, value, kNameMax); break;
        case kDhcpProfTftp: r = SetCounted(kDhcpProfTable, row, column, value, 64); break;
        case kDhcpProfBootFile: r = SetCounted(kDhcpProfTable, row, column, value, 128); break;
        // TTL and keepalive go through the generic field setters, which take a 16-bit row, hence
        // the cast.
        case kDhcpProfTtl: r = CliSetFieldU8(kDhcpProfTable, static_cast<uint16_t>(row), column, value); break;
        case kDhcpProfKeepalive: r = CliSetFieldU16(kDhcpProfTable, static_cast<uint16_t>(row), column, value); break;
        case kDhcpProfNodeType: {
            uint8_t code = 0;
            r = DhcpNodeTypeParse(value, &code);
            uint32_t length = sizeof code;
            if (r == CFG_SUCCESS) r = TabSetParam(kDhcpProfTable, row, column, &code, &length);
            break;
        }
        // Every other column (gateways, DNS, WINS and the named servers) is parsed as an address
        // or port by DhcpProfSetOption.
        default: r = DhcpProfSetOption(row, column, value); break;
        }
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

CliResult CCliSession::AddDhcpProf(const CliNode*) {
    const uint32_t own = cursor > 0 ? cursor - 1 : 0;
    const char* token = Token(own);
    if (HasHelpToken()) return ShowHelp(kHelpAddProf, cursor);
    if (!TabExists(kDhcpProfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (!DhcpStartsWithNoCase(token, "PROF:")) return ReportMessage(kMsgBadParameter, token);
    uint16_t row = 0;
    // Only "PROF:n" is accepted. Row 0 gets the exists message rather than the range message. The
    // checks run in this order: parse, zero, range, table full, row present.
    if (!ValParseU16(token + 5, &row)) return ReportMessage(kMsgBadValue, token);
    if (row == 0) return ReportMessage(kMsgProfExists);
    if (row > kDhcpLastProf) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (TabIsFull(kDhcpProfTable)) return ReportMessage(kMsgProfsFull);
    if (TabRowExists(kDhcpProfTable, row)) return ReportMessage(kMsgProfExists);
    uint8_t saved[kDhcpStateSize];
    DhcpProfSaveState(saved);
    const int r = DhcpProfAdd(row);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    cursor = own + 1;
    // On a parameter failure the row is deleted and the state restored. The delete result is not
    // checked, and the parameter error is returned.
    if (CliResult failed = SetDhcpProfParams(row)) {
        DhcpProfDelete(row);
        DhcpProfRestoreState(saved);
        return failed;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::ClearDhcpProf(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpClearProf, cursor);
    if (!TabExists(kDhcpProfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* value = DhcpValueAfterColon(token);
    if (*value == '\0') return ReportMessage(kMsgBadValue, token);
    const bool all = DhcpIsAllText(value);
    uint32_t count = 0;
    // ALL lists rows 1..kDhcpLastProf, so row 0 is never in the list. Otherwise ParseProfList
    // fills state.values and count, or reports its own error.
    if (all) {
        for (uint32_t row = 1; row <= kDhcpLastProf; ++row) state.values[count++] = static_cast<uint16_t>(row);
    } else if (CliResult r = ParseProfList(token, value, &count)) {
        return r;
    }
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    if (TabIsEmpty(kDhcpProfTable)) return ReportMessage(kMsgProfsEmpty);
    // ALL with only one row left in the table is refused with the default-profile message, and
    // nothing is deleted.
    if (all && TabRowCount(kDhcpProfTable) == 1) return ReportMessage(kMsgDefaultProf);
    // A single-row list gets exact messages: row 0 is refused, and a missing row is reported. In a
    // longer list, row 0 and missing rows are skipped silently, so a list where only one row
    // exists deletes that row and reports success.
    if (!all && count == 1) {
        if (state.values[0] == 0) return ReportMessage(kMsgDefaultProf);
        if (!TabRowExists(kDhcpProfTable, state.values[0])) return ReportMessage(kMsgProfNotPresent);
    }
    uint32_t deleted = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t row = state.values[i];
        if (row != 0 && TabRowExists(kDhcpProfTable, row) && DhcpProfDelete(row) == CFG_SUCCESS) ++deleted;
    }
    // The not-present message is given only when no row at all was deleted.
    return ReportMessage(deleted ? CLI_MSG_COMMAND_EXECUTED : kMsgProfsNotPresent);
}

CliResult CCliSession::SetDhcpProf(const CliNode*) {
    const uint32_t own = cursor > 0 ? cursor - 1 : 0;
    const char* token = Token(own);
    if (HasHelpToken()) return ShowHelp(kHelpSetProf, cursor);
    if (!TabExists(kDhcpProfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* value = DhcpValueAfterColon(token);
    if (*value == '\0') return ReportMessage(kMsgBadValue, token);
    uint32_t count = 0;
    if (DhcpIsAllText(value)) {
        // Unlike clear, ALL here runs from row 0, so row 0 can be set but never cleared.
        for (uint32_t row = 0; row <= kDhcpLastProf; ++row) state.values[count++] = static_cast<uint16_t>(row);
    } else if (CliResult r = ParseProfList(token, value, &count)) {
        return r;
    }
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (TabIsEmpty(kDhcpProfTable)) return ReportMessage(kMsgProfsEmpty);
    // Only a single-row request reports a missing row. A longer list skips missing rows, and if
    // none exist it ends with the not-present message.
    if (count == 1 && !TabRowExists(kDhcpProfTable, state.values[0])) return ReportMessage(kMsgProfNotPresent);
    uint32_t done = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t row = state.values[i];
        if (!TabRowExists(kDhcpProfTable, row)) continue;
        // cursor is rewound before each row so that every row reads the same parameter tokens. The
        // loop stops at the first failing row; rows already set keep their changes.
        cursor = own + 1;
        if (CliResult failed = SetDhcpProfParams(row)) return failed;
        ++done;
    }
    return ReportMessage(done ? CLI_MSG_COMMAND_EXECUTED : kMsgProfsNotPresent);
}

// ---- Sub-nets ----

CliResult CCliSession::ReadDhcpNetArg(cIpSubnetOrPort* net) {
    // Reads "NET:..." from the command token into net, consuming a following MASK: token when one
    // is needed. A return of 2 from ValParseIPv4Prefix gives address and mask together, and a
    // return of 1 gives only an address, which needs MASK:. Other returns are tried as an Ip-n
    // name.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = DhcpValueAfterColon(token);
    if (*value == '\0') return ReportMessage(kMsgBadValue, token);
    net->Clear();
    uint32_t address = 0, mask = 0;
    uint16_t ipRes = 0;
    const int form = ValParseIPv4Prefix(value, &address, &mask);
    // The address-and-mask form is checked first and must pass DhcpLanNetIsValid. The Ip-n name is
    // checked next and refuses a following MASK:, since it carries no mask.
    if (form == 2) {
        net->address = address;
        net->mask = mask;
        return DhcpLanNetIsValid(*net) ? 0 : ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    if (ValParseIpResName(value, &ipRes)) {
        net->SetIpPort(ipRes);
        if (cursor < tokenCount && DhcpStartsWithNoCase(Token(cursor), "MASK:"))
            return ReportMessage(kMsgUnexpected, Token(cursor));
        return 0;
    }
    if (form != 1) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (cursor >= tokenCount) return ReportMessage(kMsgExpected, "MASK:");
    const char* maskToken = Token(cursor);
    // With an address alone, the very next token must be MASK: with a non-empty value. cursor is
    // advanced past it only after the pair validates, so SetDhcpLanParams starts after the mask.
    if (!DhcpStartsWithNoCase(maskToken, "MASK:")) return ReportMessage(kMsgBadParameter, token);
    if (maskToken[5] == '\0') return ReportMessage(kMsgBadParameter, maskToken);
    if (!ValParseIPv4(maskToken + 5, &mask)) return ReportMessage(CLI_MSG_INVALID_VALUE, maskToken);
    net->address = address;
    net->mask = mask;
    if (!DhcpLanNetIsValid(*net)) return ReportMessage(CLI_MSG_INVALID_VALUE, maskToken);
    ++cursor;
    return 0;
}

CliResult CCliSession::SetDhcpLanParams(uint32_t row) {
    // Edits a copy of the stored record and writes it once at the end. Any parse error returns
    // before DhcpLanUpdate, so the row is left unchanged.
    cDhcpSubnet record;
    if (TabGetRecord(kDhcpLanTable, row, &record, sizeof record) != CFG_SUCCESS)
        return ReportStoreResult(CFG_INVALID_INDEX, Token(cursor > 0 ? cursor - 1 : 0));
    cIpSubnetOrPort net{};
    net.Clear();
    // netToken, maskToken and columnToken hold a token index plus one, so 0 means not given. They
    // are used only to quote the failing token after an update error.
    uint32_t netToken = 0, maskToken = 0;
    bool netGiven = false, maskGiven = false;
    uint32_t columnToken[kDhcpLanLocIpAdd + 1] = {};
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* desc = DhcpFindParamRow(CliDhcpSubnetParamTable, token);
        // A token that matches nothing, or matches only the "POOL1..5:" help row, is looked up in
        // the pool table. This maps "POOL3:" to column kDhcpLanPool1 + 2.
        if (!desc || TxtEqualNoCase(desc->keyword, "POOL1..5:")) desc = DhcpFindParamRow(CliDhcpPoolParamTable, token);
        if (!desc || desc->paramId < kDhcpLanName || desc->paramId > kDhcpLanLocIpAdd)
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = token + std::strlen(desc->keyword);
        const uint16_t column = desc->paramId;
        int r = CFG_SUCCESS;
        // A second NET: is refused as unknown. An address-and-mask form after a MASK: token is
        // refused, because it would give two masks.
        if (column == kDhcpLanNet && desc->section == 1) {
            if (netToken) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
            netToken = i + 1;
            uint32_t address = 0, mask = 0;
            uint16_t ipRes = 0;
            const int form = ValParseIPv4Prefix(value, &address, &mask);
            if (form == 2) {
                if (maskGiven) return ReportStoreResult(CFG_INVALID_VALUE, token);
                net.kind = cIpSubnetOrPort::kAddress;
                net.address = address;
                net.mask = mask;
                maskGiven = true;
            } else if (form == 1) {
                net.kind = cIpSubnetOrPort::kAddress;
                net.address = address;
                if (!maskGiven) net.mask = 0;
                if (address == 0) maskGiven = true;
            } else if (ValParseIpResName(value, &ipRes)) {
                net.SetIpPort(ipRes);
                maskGiven = true;
            } else {
                return ReportStoreResult(CFG_INVALID_VALUE, token);
            }
            netGiven = true;
            continue;
        }
        if (column == kDhcpLanNet) {
            if (netGiven && net.address != 0 && maskGiven) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
            uint32_t mask = 0;
            if (!ValParseIPv4(value, &mask)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            net.mask = mask;
            maskGiven = true;
            maskToken = i + 1;
            continue;
        }
        columnToken[column] = i + 1;
        switch (column) {
        case kDhcpLanName: {
            uint32_t length = sizeof record.name;
            r = DhcpLanParseParam(column, value, record.name, &length);
            break;
        }
        case kDhcpLanProf: {
            uint8_t n = 0;
            // NONE stores profile 0. Numbers must lie in 1..kDhcpLastProf.
            if (TxtEqualNoCase(value, "NONE")) n = 0;
            else if (!ValParseU8(value, &n)) return ReportMessage(kMsgBadValue, token);
            else if (n == 0 || n > kDhcpLastProf) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
            record.profile = n;
            break;
        }
        case kDhcpLanDefLease:
        case kDhcpLanMaxLease: {
            uint32_t seconds = 0;
            // Lease values are only parsed here; any range rule is left to DhcpLanUpdate.
            if (!ValParseU32(value, &seconds)) return ReportMessage(kMsgBadValue, token);
            (column == kDhcpLanDefLease ? record.defaultLease : record.maxLease) = seconds;
            break;
        }
        case kDhcpLanArpChk:
            if (KwParseNoYes(value, &record.arpCheck) != CFG_SUCCESS) return ReportMessage(kMsgBadValue, token);
            break;
        case kDhcpLanMacFilter:
            // "#" clears the MAC filter to 0. Any other text is parsed by DhcpLanParseParam.
            if (std::strcmp(value, "#") == 0) {
                record.macFilter = 0;
            } else {
                uint32_t length = sizeof record.macFilter;
                r = DhcpLanParseParam(column, value, &record.macFilter, &length);
            }
            break;
        case kDhcpLanMode: r = DhcpModeParse(value, &record.mode); break;
        case kDhcpLanMaxHops:
            if (!ValParseU8(value, &record.maxHops)) return ReportMessage(kMsgBadValue, token);
            break;
        case kDhcpLanServer: r = record.relayServer.Parse(value); break;
        case kDhcpLanLocIpAdd: {
            cIpEndpoint e{};
            r = e.Parse(value);
            // "*" and "SYS" are no source address here; the parser's own
            // code stands for the rest (15 for a non-unicast address).
            if (r == CFG_SUCCESS && (e.IsAny() || e.IsSys())) r = CFG_INVALID_VALUE;
            if (r == CFG_SUCCESS) record.localIp = e;
            break;
        }
        // The pool columns land here, indexed from kDhcpLanPool1, so POOL1 is pool[0].
        default: r = DhcpPoolParse(value, &record.pool[column - kDhcpLanPool1]); break;
        }
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    // NET: and MASK: must come together unless the NET: value carried its own mask. The net is
    // copied into the record only when NET: was given.
    if (netGiven && !maskGiven) return ReportMessage(kMsgExpected, "MASK:");
    if (maskGiven && !netGiven) return ReportMessage(kMsgExpected, "NET:");
    if (netGiven) record.net = net;

    uint16_t column = 0;
    uint32_t other = 0;
    // DhcpLanUpdate returns the failing column and the conflicting row or pool in other.
    const int r = DhcpLanUpdate(row, record, &column, &other);
    if (r == CFG_SUCCESS) return 0;
    // The token of the failing column; NET and MASK together when both came.
    char text[2 * CLI_TOKEN_SIZE + 1] = {};
    cTextStream t;
    t.Bind(text, sizeof text);
    if (column == kDhcpLanNet) {
        if (netToken) t.AppendText(Token(netToken - 1));
        if (netToken && maskToken) t.AppendChar(' ');
        if (maskToken) t.AppendText(Token(maskToken - 1));
    } else if (column <= kDhcpLanLocIpAdd && columnToken[column]) {
        t.AppendText(Token(columnToken[column] - 1));
    }
    t.Finish();
    // Codes outside the conflict range are reported through ReportStoreResult with the quoted
    // token text.
    if (r < kDhcpLanNetConflict || r > kDhcpPoolPoolConflict) return ReportStoreResult(static_cast<uint32_t>(r), text);
    out.AppendNewline().AppendNewline().AppendText("CONFLICTING VALUE '").AppendText(text).AppendText("',");
    out.AppendNewline();
    // A net conflict names the other sub-net row. The pool cases name the pool number, which is
    // taken from the failing column. The default branch covers one pool conflicting with another.
    switch (r) {
    case kDhcpLanNetConflict:
        out.AppendText("NET:/MASK: CONFLICTS WITH VALUE OF NET:/MASK: OF DHCP LAN:").AppendUInt(other);
        break;
    case kDhcpNetPoolConflict: out.AppendText("NET:/MASK: CONFLICTS WITH VALUE OF POOL").AppendUInt(other); break;
    case kDhcpPoolNetConflict:
        out.AppendText("POOL").AppendUInt(column - 3u).AppendText(" CONFLICTS WITH VALUE OF NET:/MASK:");
        break;
    default:
        out.AppendText("POOL").AppendUInt(column - 3u).AppendText(" CONFLICTS WITH VALUE OF POOL").AppendUInt(other);
        break;
    }
    out.AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::AddDhcpLan(const CliNode*) {
    const uint32_t own = cursor > 0 ? cursor - 1 : 0;
    const char* token = Token(own);
    if (HasHelpToken()) return ShowHelp(kHelpAddLan, cursor);
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // Only "LAN:n" with n in 1..kDhcpLastLan is accepted. Unlike hosts and profiles, no table-full
    // check is made here.
    if (!DhcpStartsWithNoCase(token, "LAN:")) return ReportMessage(kMsgBadParameter, token);
    uint32_t row = 0;
    if (CliMessageCode m = ParseRowNumber(token + 4, kDhcpLastLan, &row)) return ReportMessage(m, token);
    if (TabRowExists(kDhcpLanTable, row)) return ReportMessage(kMsgLanExists);
    uint8_t saved[kDhcpStateSize];
    DhcpLanSaveState(saved);
    const int r = DhcpLanAdd(row);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
    cursor = own + 1;
    // If the parameters fail, the new row is deleted and the saved state restored. The delete
    // result is not checked.
    if (CliResult failed = SetDhcpLanParams(row)) {
        DhcpLanDelete(row);
        DhcpLanRestoreState(saved);
        return failed;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::AddDhcpLanNet(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpAddLanNet, cursor);
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cIpSubnetOrPort net{};
    // ReadDhcpNetArg may consume a MASK: token, and cursor is left past it, so SetDhcpLanParams
    // reads the parameters after the net. An existing sub-net with the same net is refused.
    if (CliResult r = ReadDhcpNetArg(&net)) return r;
    uint32_t row = 0;
    if (DhcpLanFindNet(net, &row) == CFG_SUCCESS) return ReportMessage(kMsgLanExists);
    uint8_t saved[kDhcpStateSize];
    DhcpLanSaveState(saved);
    // DhcpLanAddNet chooses the row. The saved state is restored even when the add itself fails.
    const int r = DhcpLanAddNet(net, &row);
    if (r != CFG_SUCCESS) {
        DhcpLanRestoreState(saved);
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    if (CliResult failed = SetDhcpLanParams(row)) {
        DhcpLanDelete(row);
        DhcpLanRestoreState(saved);
        return failed;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::ClearDhcpLan(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpClearLan, cursor);
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* value = DhcpValueAfterColon(token);
    uint16_t n = 0;
    // The number is parsed first. Extra tokens are refused next, and only then is the range
    // checked, which decides the message given for input that breaks more than one rule.
    if (*value == '\0' || !ValParseU16(value, &n)) return ReportMessage(kMsgBadValue, token);
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    if (n < 1 || n > kDhcpLastLan) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (const CliResult absent = ReportRowMissing(kDhcpLanTable, n, kMsgLansEmpty, kMsgLanNotPresent)) return absent;
    if (DhcpLanDelete(n) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::ClearDhcpLanNet(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpClearLanNet, cursor);
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cIpSubnetOrPort net{};
    if (CliResult r = ReadDhcpNetArg(&net)) return r;
    // Extra tokens are refused before the table is looked at. The row is found by its net value,
    // not by number.
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    if (TabIsEmpty(kDhcpLanTable)) return ReportMessage(kMsgLansEmpty);
    uint32_t row = 0;
    if (DhcpLanFindNet(net, &row) != CFG_SUCCESS) return ReportMessage(kMsgLanNotPresent);
    if (DhcpLanDelete(row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetDhcpLan(const CliNode*) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    if (HasHelpToken()) return ShowHelp(kHelpSetLan, cursor);
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* value = DhcpValueAfterColon(token);
    uint16_t n = 0;
    if (*value == '\0' || !ValParseU16(value, &n)) return ReportMessage(kMsgBadValue, token);
    // At least one parameter must follow. Since SetDhcpLanParams writes only when every token
    // parses, a parse error leaves the sub-net unchanged.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (n < 1 || n > kDhcpLastLan) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (const CliResult absent = ReportRowMissing(kDhcpLanTable, n, kMsgLansEmpty, kMsgLanNotPresent)) return absent;
    if (CliResult failed = SetDhcpLanParams(n)) return failed;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetDhcpLanNet(const CliNode*) {
    // The command token is read inside ReadDhcpNetArg. After any MASK: is consumed, at least one
    // parameter must remain, and the row is found by its net.
    if (HasHelpToken()) return ShowHelp(kHelpSetLanNet, cursor);
    if (!TabExists(kDhcpLanTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cIpSubnetOrPort net{};
    if (CliResult r = ReadDhcpNetArg(&net)) return r;
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (TabIsEmpty(kDhcpLanTable)) return ReportMessage(kMsgLansEmpty);
    uint32_t row = 0;
    if (DhcpLanFindNet(net, &row) != CFG_SUCCESS) return ReportMessage(kMsgLanNotPresent);
    if (CliResult failed = SetDhcpLanParams(row)) return failed;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}
