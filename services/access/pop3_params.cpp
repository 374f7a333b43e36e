// The parameter commands of the Pop3 resource: its rows, setters and
// display.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/access/access_common.h"
#include "services/srv_params.h"

constexpr CliParamDesc CliPop3ParamTable[] = {
    {"DESCR:", kResDescrHelp, 656, 6, 0},
    {"LOG:", kResLogHelp, 193, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 193, 7, 0},
    {"tcp-locport:", "Local TCP port on which POP3 server is listening [1..65535]", 193, 8, 0},
    {"tcp-rwin:", "TCP receive window size [16384..2048000]", 193, 20, 0},
    {"tcp-swin:", "TCP send window size [16384..2048000]", 193, 21, 0},
    {"sesnum:", "Number of sessions [1..255]", 193, 9, 0},
    {"TOS:", kResTosHelp, 193, 19, 0},
    {"DT:", "Inactivity disconnection time-out [30..65535 sec]", 193, 10, 0},
    {"MAX-IP-SES:", "Maximum number of simultaneous incoming sessions from the same\r\n           IP address [1..255]", 193, 11, 0},
    {"DOMAIN:", "POP3 server domain name. From 0 up to 64 characters\r\n           in the range ['0'..'9', 'a'..'z', '-', '.'].\r\n           DN name is forced to lower case.", 193, 12, 0},
    {"wdir:", "Working directory where the mailboxes are stored.\r\n           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").", 193, 13, 0},
    {"MSG-LIFETIME:", "Amount of seconds before a received mail is deleted by the\r\n           server if still not downloaded by a client [86400..10368000 sec,\r\n           NOMAX]", 193, 14, 0},
    {"AUTH:", "Pop3 accepted authentication types: [ANY, PROTECTED, PLAIN].\r\n           ANY = any POP3 authentication type is accepted.\r\n           PROTECTED = POP3 authentication by APOP or AUTH commands.\r\n           PLAIN = POP3 authentication by USER/PASS commands.", 193, 15, 0},
    {"IPSRC:", "Incoming requests: accepted source IP address\r\n           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 193, 17, 0},
    {"IPSRCLIST:", "Incoming requests: list of further accepted source IP addresses\r\n           [#, IP/IR/RU/MR listname]", 193, 18, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Keyword that SetPop3Params looks for in each token. Its length without the terminator, 7, is
// also how many characters are skipped to reach the value.
constexpr char kDomainKeyword[] = "DOMAIN:";
constexpr uint16_t kDomainParam = 12;
// Longest DOMAIN: value accepted: 64 characters pass and 65 are refused before the block is asked.
constexpr uint32_t kDomainMax = 64;
// All-ones lifetime stored for NOMAX. ShowPop3Params prints NOMAX instead of the number only for
// this exact value.
constexpr uint32_t kNoMaxLifetime = 0xFFFFFFFF;
constexpr uint32_t kIndent = 7;
// Continuation indent for a wrapped DOMAIN: value: the 7-space indent plus the 7 characters of
// "DOMAIN:", so 7 + 7 = 14.
constexpr uint32_t kDomainIndent = 14;
// Continuation indent for a wrapped wdir: value: 7 + 5 characters of "wdir:" = 12.
constexpr uint32_t kWdirIndent = 12;

// Code table shared by ParseAuth, which maps a name to its code, and ShowPop3Params, which maps
// the stored code back to a name. Both text columns hold the same word.
constexpr cCodeTableRow kAuthTypes[] = {
    {0, "ANY", "ANY"},
    {1, "PROTECTED", "PROTECTED"},
    {2, "PLAIN", "PLAIN"},
};

// Any name not found in kAuthTypes becomes CFG_INVALID_VALUE. When the name is found, its code is
// written through value.
int ParseAuth(const char* text, uint8_t* value) {
    return TxtCodeFromName(text, value, kAuthTypes, std::size(kAuthTypes)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Passes ParseAuth to the byte-parameter helper together with the port and parameter id.
int SetAuth(uint16_t port, uint16_t id, const char* value) {
    return CliSetResParamByteParser(port, id, value, ParseAuth);
}

// MSG-LIFETIME: "NOMAX" or a number of seconds.
int SetLifetime(uint16_t port, uint16_t id, const char* value) {
    // Preset to the NOMAX value, so the NOMAX branch needs no assignment of its own.
    uint32_t seconds = kNoMaxLifetime;
    // NOMAX skips the numeric parse. Any other text must parse as an unsigned 32-bit number. No
    // range is checked here.
    if (!TxtEqualNoCase(value, "NOMAX") && !ValParseU32(value, &seconds)) return CFG_INVALID_VALUE;
    uint32_t length = sizeof seconds;
    // The length goes by pointer, here 4 bytes.
    return PortSetParam(port, id, &seconds, &length);
}

// Maps each parameter id to how its text is parsed. The Text row carries its 128-character limit.
// Custom rows carry their function in the sixth field. DOMAIN:'s id 12 has no row, because
// SetPop3Params sets it itself.
constexpr CliResParamSetter kPop3Setters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {20, K::U32},
    {21, K::U32},
    {9, K::U8},
    {19, K::Qos},
    {10, K::U16},
    {11, K::U8},
    {13, K::Text, 128},
    {14, K::Custom, 0, 0, 0, SetLifetime},
    {15, K::Custom, 0, 0, 0, SetAuth},
    {17, K::Ipv4Any},
    {18, K::ListRef},
};

}  // namespace

// Walks the tokens from cursor up to tokenCount, capped at CLI_MAX_TOKENS. It stops at the first
// nonzero result and returns it. It returns 0 when every token is accepted.
int CCliSession::SetPop3Params(uint32_t type, uint32_t number)
{
    // DOMAIN: reports its refusals its own way; every other token goes
    // through the shared loop, one token at a time.
    const uint32_t first = cursor;
    const uint32_t count = tokenCount;
    for (uint32_t i = first; i < count && i < CLI_MAX_TOKENS; ++i) {
        if (!CliTokenHasKeyword(Token(i), kDomainKeyword)) {
            // Narrows the session's token window to the single token i, so the shared loop parses
            // only it.
            cursor = i;
            tokenCount = i + 1;
            const int r = SetResParamsByRows(type, number, CliPop3ParamTable, kPop3Setters, std::size(kPop3Setters));
            // The window is restored before r is checked, so an early return still leaves cursor
            // and tokenCount as the caller set them.
            cursor = first;
            tokenCount = count;
            if (r != 0) return r;
            continue;
        }
        uint16_t port = kPortNone;
        // A type or number wider than 16 bits, or a failed lookup, leaves port at kPortNone.
        if (type > UINT16_MAX || number > UINT16_MAX ||
            ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
            port = kPortNone;
        const char* token = Token(i);
        // The token is copied into scratchA, truncated to scratchA's size minus one, and always
        // terminated.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        // Skips the 7 keyword characters. "DOMAIN:pop.lan" gives the value "pop.lan", and
        // "DOMAIN:" alone gives an empty value.
        const char* value = scratchA + sizeof kDomainKeyword - 1;
        // A text too long for the field replaces the output; a refusal of the
        // block quotes the value alone.
        const size_t valueLength = std::strlen(value);
        if (valueLength > kDomainMax)
            return ReportStoreResult(CFG_INVALID_LENGTH, scratchA);
        // A 65-byte zero-filled field, so a shorter name is padded with zeros and a 64-character
        // name still ends in one.
        char domain[kDomainMax + 1] = {};
        std::memcpy(domain, value, valueLength);
        // The whole field size, 65, is passed regardless of the name's length.
        uint32_t size = sizeof domain;
        const CfgError r = PortSetParam(port, kDomainParam, domain, &size);
        if (r != CFG_SUCCESS)
            return ReportResResult(static_cast<uint32_t>(r), port, value);
    }
    return 0;
}

// Reads the Pop3 record of the resource and appends its lines to out. Both the failed read and the
// full display return false.
bool CCliSession::ShowPop3Params(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordPOP3 rec{};
    // When the record can't be read, nothing is appended.
    if (!CliReadResRecord(type, number, &port, &rec, sizeof rec))
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -11)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -17)
        .AppendText("tcp-locport:").AppendUIntWidth(rec.p8, -8)
        .AppendText("tcp-rwin:").AppendUInt(rec.p20)
        .AppendNewline();

    char qosText[8] = {};
    out.AppendSpaces(kIndent)
        .AppendText("sesnum:").AppendUIntWidth(rec.p9, -8)
        .AppendText("DT:").AppendUIntWidth(rec.p10, -18)
        .AppendText("TOS:").AppendTextWidth(AccessQosText(&rec.p19, qosText), -16)
        .AppendText("tcp-swin:").AppendUInt(rec.p21)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("MAX-IP-SES:").AppendUInt(rec.p11).AppendNewline();

    // One buffer serves both DOMAIN: and wdir:. It is sized from p13 plus one byte for the
    // terminator.
    char text[sizeof rec.p13 + 1];
    AccessFieldText(rec.p12, sizeof rec.p12, text);
    out.AppendSpaces(kIndent).AppendText("DOMAIN:");
    // CliWrapText builds the wrapped text in scratchB, so that buffer is reused by the next
    // wrapped field.
    out.AppendText(CliWrapText(text, kDomainIndent, scratchB, sizeof scratchB)).AppendNewline();
    AccessFieldText(rec.p13, sizeof rec.p13, text);
    out.AppendSpaces(kIndent).AppendText("wdir:");
    out.AppendText(CliWrapText(text, kWdirIndent, scratchB, sizeof scratchB)).AppendNewline();

    out.AppendSpaces(kIndent).AppendText("MSG-LIFETIME:");
    // Only the exact all-ones value prints as NOMAX.
    if (rec.p14 == kNoMaxLifetime)
        out.AppendTextWidth("NOMAX", -23);
    else
        out.AppendUIntWidth(rec.p14, -23);
    out.AppendText("AUTH:").AppendText(TxtCodeShortName(rec.p15, kAuthTypes, std::size(kAuthTypes))).AppendNewline();

    // An address of 0 shows as "*", the same symbol the IPSRC: help lists as a choice.
    char address[16] = "*";
    if (rec.p17 != 0) FmtIPv4Padded(rec.p17, address);
    char list[32] = {};
    // A failed list lookup shows IPSRCLIST: empty instead of failing the display.
    if (ListGetResParamRef(port, 18, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -30)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    return false;
}
