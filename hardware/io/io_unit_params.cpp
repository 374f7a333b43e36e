// S P and D P of the I/O unit (Io) and the I/O hub (IoHub): their parameter
// rows, the set loop with its messages and the displays.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "hardware/io/io_service.h"
#include "hardware/net/port_checks.h"

// Holds the parameter rows of the Io and IoHub resources, turns each S P token into a stored port
// value, and turns each D P request into formatted lines. Each row gives a keyword, its help text,
// an owner and a paramId. SetIoParams and SetIoHubParams both run SetIoUnitParams with their own
// row table and value dispatcher. A token is matched to a row; a row whose owner equals the given
// type goes to SetDescrParam, and every other matched row goes to the dispatcher by paramId. The
// dispatcher calls a parse-and-store helper that ends in PortSetParam. Each display method reads
// the whole port record once and prints its fields, sharing IoAppendDirLine for the wrapped
// working directory.
constexpr CliParamDesc CliIoParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     747, 6, 0},
    {"LOG:",
     kResLogHelp,
     233, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     233, 7, 0},
    {"max-rio:",
     "Maximum number of Rio devices [0..16]",
     233, 10, 0},
    {"TOS:",
     "TOS or DS field:\r\n"
     "           - p-t: PRECEDENCE-TOS, 'p' [0..7], 't' [N, D, T, R, C]\r\n"
     "           - bbbbbb: DS value bit by bit, 'b' [0, 1]",
     233, 9, 0},
    {"tcp-rwin:",
     "TCP receive window size [16384..2048000]",
     233, 12, 0},
    {"tcp-swin:",
     "TCP send window size [16384..2048000]",
     233, 13, 0},
    {"wdir:",
     "Directory where helper files are saved.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     233, 11, 0},
    {nullptr, nullptr, 0, 0, 0},
};


// Separator rows only carry a section title for the help. Their paramId 0 has no case in
// SetIoHubValue, so a token that matched one would end in CFG_INVALID_PARAM_ID.
constexpr CliParamDesc CliIoHubParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     552, 6, 0},
    {"LOG:",
     kResLogHelp,
     205, 6, 0},
    {"wdir:",
     "Working directory where the I/O service files are stored.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     205, 11, 0},
    {kCliParamSeparator,
     "I/O Web Control ----------------------------------------------------",
     205, 0, 0},
    {"WEBCTL-ACT:",
     "Enable/disable Web Control service [NO, YES]",
     205, 7, 0},
    {"webctl-maxclients:",
     "Number of monitors that can request information from IOHUB\r\n"
     "           [1..50]",
     205, 8, 0},
    {"WEBCTL-XML-TOUT:",
     "Maximal timeout for the generation of the XML file containing\r\n"
     "           updates [30..90 sec.]",
     205, 9, 0},
    {"WEBCTL-XML-MIN-DELAY:",
     "Minimal delay between submission of a request and its\r\n"
     "           completion [10..1000 ms]",
     205, 10, 0},
    {kCliParamSeparator,
     "I/O Log Service ----------------------------------------------------",
     205, 0, 0},
    {"IOLOG-ACT:",
     "Enable/disable IOLOG service [NO, YES]",
     205, 12, 0},
    {"iolog-size:",
     "Number of records in IOLOG database [TINY, SMALL, MEDIUM, LARGE,\r\n"
     "           HUGE], where:\r\n"
     "           - TINY corresponds to approximately 10,000 records;\r\n"
     "           - SMALL corresponds to approximately 50,000 records;\r\n"
     "           - MEDIUM corresponds to approximately 200,000 records;\r\n"
     "           - LARGE corresponds to approximately 500,000 records;\r\n"
     "           - HUGE corresponds to approximately 1,000,000 records.",
     205, 13, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr uint32_t kIndent = 7;
// Longest working directory that IoSetPortDir accepts, the 128 of the wdir help. The stored field
// is one byte longer, so a full-length path still ends in a zero byte.
constexpr uint32_t kWdirMax = 128;
// Wrap indent passed to CliWrapText whenever a directory is printed.
constexpr uint32_t kWrapIndent = 12;
// Where the second Io line sets its label: under "tcp-rwin:".
constexpr uint32_t kSwinColumn = 57;

// Turns an iolog-size keyword into its record count with KwParseIoLogSize and stores that count as
// a 32-bit value. A parser failure is returned as its CfgError, and nothing is stored.
CfgError SetLogSize(uint16_t port, uint16_t paramId, const char* value)
{
    uint32_t records = 0;
    const int r = KwParseIoLogSize(value, &records);
    if (r != CFG_SUCCESS)
        return static_cast<CfgError>(r);
    uint32_t size = sizeof records;
    return PortSetParam(port, paramId, &records, &size);
}

// Maps an Io paramId to its parser: 6 log mask, 7 NO/YES, 9 TOS or DS field, 10 a byte, 11 the
// directory, and 12 and 13 the 32-bit window sizes. The help ranges (max-rio 0..16, windows
// 16384..2048000) are not checked in this function. Any id without a case gives
// CFG_INVALID_PARAM_ID.
CfgError SetIoValue(uint16_t port, uint16_t paramId, const char* value)
{
    switch (paramId) {
    case 6: return CliSetResParamLog(port, paramId, value);
    case 7: return CliSetResParamNoYes(port, paramId, value);
    case 9: return IoSetPortQos(port, paramId, value);
    case 10: return CliSetResParamU8(port, paramId, value);
    case 11: return IoSetPortDir(port, paramId, value);
    case 12:
    case 13: return CliSetResParamU32(port, paramId, value);
    default: return CFG_INVALID_PARAM_ID;
    }
}

// Same dispatch for the hub: 7 and 12 are the two NO/YES switches, 8 to 10 are the Web Control
// numbers stored as 16 bits, 11 is the directory and 13 is the log size keyword.
CfgError SetIoHubValue(uint16_t port, uint16_t paramId, const char* value)
{
    switch (paramId) {
    case 6: return CliSetResParamLog(port, paramId, value);
    case 7:
    case 12: return CliSetResParamNoYes(port, paramId, value);
    case 8:
    case 9:
    case 10: return CliSetResParamU16(port, paramId, value);
    case 11: return IoSetPortDir(port, paramId, value);
    case 13: return SetLogSize(port, paramId, value);
    default: return CFG_INVALID_PARAM_ID;
    }
}

}  // namespace

CfgError IoSetPortDir(uint16_t port, uint16_t paramId, const char* value)
{
    char text[CLI_TOKEN_SIZE + 1] = {};
    TxtUnquote(value, text, sizeof text);
    const size_t length = strnlen(text, sizeof text);
    if (length > kWdirMax)
        return CFG_INVALID_LENGTH;
    char field[kWdirMax + 1] = {};
    std::memcpy(field, text, length);
    uint32_t size = sizeof field;
    return PortSetParam(port, paramId, field, &size);
}

// Starts from SetDefault so any part the parser leaves untouched keeps its default, then stores
// the whole cIpQos. A parse error returns before anything is written.
CfgError IoSetPortQos(uint16_t port, uint16_t paramId, const char* value)
{
    cIpQos qos{};
    qos.SetDefault();
    const int r = ValParseQos(value, &qos);
    if (r != CFG_SUCCESS)
        return static_cast<CfgError>(r);
    uint32_t size = sizeof qos;
    return PortSetParam(port, paramId, &qos, &size);
}

// Copies at most 129 bytes of the stored field into a zeroed 130-byte buffer. The text handed to
// CliWrapText therefore ends in a zero byte even when all 129 stored bytes are non-zero. work and
// workSize are the buffer the wrap writes into.
void IoAppendDirLine(cTextStream& out, const char* label, const uint8_t* field, uint32_t size, uint32_t wrapIndent,
                     char* work, uint32_t workSize)
{
    char dir[kWdirMax + 2] = {};
    std::memcpy(dir, field, size < sizeof dir - 1 ? size : sizeof dir - 1);
    out.AppendSpaces(kIndent).AppendText(label).AppendText(CliWrapText(dir, wrapIndent, work, workSize))
        .AppendNewline();
}

// Writes the resource prefix on a new line, e.g. RES:<type name>-3 for number 3. AppendResultText
// then adds the message for code and the offending token, and its result is returned.
CliResult CCliSession::ReportNumberedResResult(uint32_t type, uint32_t number, uint32_t code, const char* token)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, "\r\nRES:%s-%u ", ResTypeName(type), static_cast<unsigned>(number));
    IoMsgWrite(text);
    return AppendResultText(code, token);
}

// Applies the tokens from cursor on, one at a time, and stops at the first failure. That token is
// reported with ReportNumberedResResult and 1 is returned, while the tokens before it stay
// applied; 0 means every token was stored.
int CCliSession::SetIoUnitParams(uint32_t type, uint32_t number, const CliParamDesc* rows,
                                 CfgError (*setValue)(uint16_t port, uint16_t paramId, const char* value))
{
    // A type or number wider than 16 bits, or a failed lookup, leaves port at kPortNone. The loop
    // still runs and hands kPortNone to the setters.
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    // The index never reaches CLI_MAX_TOKENS, even if tokenCount does.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is copied, cut to the size of scratchA minus one and terminated, so the row
        // search and the value pointer both work on one bounded string.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = CliFindParamRow(rows, scratchA);
        CfgError r = CFG_INVALID_PARAM_ID;
        // Only a row whose owner equals type goes to SetDescrParam, which gets the loop index by
        // address. For other rows the value starts right after the matched keyword, e.g. max-rio:4
        // gives 4.
        if (row && row->owner == type)
            r = SetDescrParam(type, number, &i);
        else if (row)
            r = setValue(port, row->paramId, scratchA + std::strlen(row->keyword));
        if (r != CFG_SUCCESS) {
            ReportNumberedResResult(type, number, static_cast<uint32_t>(r), scratchA);
            return 1;
        }
    }
    return 0;
}

int CCliSession::SetIoParams(uint32_t type, uint32_t number)
{
    return SetIoUnitParams(type, number, CliIoParamTable, SetIoValue);
}

int CCliSession::SetIoHubParams(uint32_t type, uint32_t number)
{
    return SetIoUnitParams(type, number, CliIoHubParamTable, SetIoHubValue);
}

// Prints the Io record on three lines: the first five settings, then tcp-swin under tcp-rwin, then
// the wrapped directory. A failed read prints nothing. Both exits return false, the value
// ShowRioParams uses to end a step-by-step display.
bool CCliSession::ShowIoParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordIO r{};
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    cIpQos qos{};
    // The TOS field is kept as raw bytes in the record and copied into a cIpQos so FmtQos can
    // format it.
    std::memcpy(&qos, &r.p9, sizeof qos);
    char tos[16] = {};
    FmtQos(&qos, tos);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -10)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -7)
        .AppendText("max-rio:").AppendUIntWidth(r.p10, -6)
        .AppendText("TOS:").AppendTextWidth(tos, -7)
        .AppendText("tcp-rwin:").AppendUInt(r.p12)
        .AppendNewline();
    // 57 is the width of everything before tcp-rwin when no value overflows its field: 7 + 4 + 10
    // (LOG) + 4 + 7 (ACT) + 8 + 6 (max-rio) + 4 + 7 (TOS).
    out.AppendSpaces(kSwinColumn).AppendText("tcp-swin:").AppendUInt(r.p13).AppendNewline();
    IoAppendDirLine(out, "wdir:", r.p11, sizeof r.p11, kWrapIndent, scratchB, sizeof scratchB);
    return false;
}

// Prints the hub record in table order after DESCR: LOG, the directory, then the Web Control and
// Log Service sections, each under a ruler from CliAppendSectionRuler. iolog-size is stored as a
// record count, and the display formats p13 through KwIoLogSizeText into a 32-byte buffer.
bool CCliSession::ShowIoHubParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordIOHUB r{};
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(log, -10).AppendNewline();
    IoAppendDirLine(out, "wdir:", r.p11, sizeof r.p11, kWrapIndent, scratchB, sizeof scratchB);
    CliAppendSectionRuler(out, "I/O Web Control");
    out.AppendSpaces(kIndent)
        .AppendText("WEBCTL-ACT:").AppendTextWidth(KwNoYesName(r.p7), -11)
        .AppendText("webctl-maxclients:").AppendUIntWidth(r.p8, -5)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("WEBCTL-XML-TOUT:").AppendUIntWidth(r.p9, -6)
        .AppendText("WEBCTLXML-MIN-DELAY:").AppendUInt(r.p10)
        .AppendNewline();
    CliAppendSectionRuler(out, "I/O Log Service");
    char size[32] = {};
    out.AppendSpaces(kIndent)
        .AppendText("IOLOG-ACT:").AppendTextWidth(KwNoYesName(r.p12), -12)
        .AppendText("iolog-size:").AppendText(KwIoLogSizeText(r.p13, size, sizeof size))
        .AppendNewline();
    return false;
}
