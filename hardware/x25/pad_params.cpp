// S P and D P of the Pad resources: the keyword table with the X.3, X.28
// and X.29 sections, the setter of each keyword and the one-page display.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "hardware/hw_params.h"
#include "hardware/net/port_checks.h"
#include "hardware/x25/pad.h"

namespace {

// Implements setting and showing the parameters of a Pad resource, driven by CliPadParamTable.
// SetPadParams resolves the resource to a port and looks up each token's keyword in the table. It
// then gives the text after the keyword to SetPadParamText, which picks the parser for that record
// field, and the store goes through the port's own checks. ShowPadParams reads the whole record
// once and prints it in Pad, X.3, X.28 and X.29 sections. When lower layers are asked for, it adds
// the display of the asynchronous resource below.
constexpr uint16_t kPadType = 580;
// Rows with this owner store into the port block. The one row owned by kPadType is the resource
// description.
constexpr uint16_t kPadPort = 184;
constexpr uint16_t kAsyncType = 514;
constexpr uint32_t kIndent = 7;
// This matches the 16-character prompt capacity the PAD block checks.
constexpr uint32_t kPromptMax = 16;

// A counted field of hexadecimal digit pairs: at most capacity - 1 bytes.
CfgError SetHexBytes(uint16_t port, uint16_t paramId, const char* text, uint32_t capacity)
{
    // The buffer holds one length byte plus up to 64 data bytes, enough for the largest capacity
    // used here (65, for X.29).
    uint8_t field[65] = {};
    if (capacity > sizeof field)
        return CFG_INVALID_LENGTH;
    uint32_t size = capacity - 1;
    // The scan stops at 131 characters, one more than the hex pairs of 65 bytes.
    const uint32_t digits = static_cast<uint32_t>(strnlen(text, 2 * sizeof field + 1));
    const int r = ValHexToBytesN(text, digits, field + 1, &size);
    // Result 1 from the converter is reported as a length error, and any other nonzero result as a
    // bad value.
    if (r == 1)
        return CFG_INVALID_LENGTH;
    if (r != 0)
        return CFG_INVALID_VALUE;
    // size now holds the converted byte count, and the whole capacity is stored zero-padded.
    // Example: FC with "0D0A" stores 2, 0x0D, 0x0A and then 13 zero bytes, 16 in all.
    field[0] = static_cast<uint8_t>(size);
    uint32_t length = capacity;
    return PortSetParam(port, paramId, field, &length);
}

// The prompt is stored in upper case.
CfgError SetPrompt(uint16_t port, uint16_t paramId, const char* text)
{
    char upper[kPromptMax + 2] = {};
    // One character past the maximum is read, so an overlong prompt is not cut to 16 here. The
    // 18-byte buffer still keeps a terminator after it.
    const size_t length = strnlen(text, kPromptMax + 1);
    for (size_t i = 0; i < length; ++i)
        upper[i] = TxtToUpper(text[i]);
    return CliSetResParamString(port, paramId, upper, kPromptMax);
}

int SetPadParamText(uint16_t port, uint16_t paramId, const char* text)
{
    // Fields 10..31 are the X.3 keywords 1: to 22: and take plain byte numbers. Their limits come
    // from PadCheckX3Param on the store.
    if (paramId >= 10 && paramId <= 31)
        return CliSetResParamU8(port, paramId, text);
    switch (paramId) {
    case 4: return CliSetResParamAsyncRef(port, paramId, text);
    case 6: return CliSetResParamLog(port, paramId, text);
    case 7:
    case 45:
    case 52: return CliSetResParamNoYes(port, paramId, text);
    case 8: return CliSetResParamByteParser(port, paramId, text, PadParseVcType);
    case 33: return CliSetResParamByteParser(port, paramId, text, PadParseSpeed);
    case 35: return CliSetResParamByteParser(port, paramId, text, PadParseParity);
    case 37: return CliSetResParamByteParser(port, paramId, text, PadParseFlow);
    case 40:
    case 41: return CliSetResParamByteParser(port, paramId, text, PadParseConnect);
    case 46: return CliSetResParamByteParser(port, paramId, text, PadParseAutoConnect);
    case 9:
    case 38:
    case 39:
    case 42:
    case 44:
    case 53: return CliSetResParamU16(port, paramId, text);
    case 34:
    case 36: return CliSetResParamU8(port, paramId, text);
    // A capacity of 16 allows 15 forward characters and 65 allows a 64-byte X.29 packet, the same
    // limits the PAD block checks on the length byte.
    case 54: return SetHexBytes(port, paramId, text, 16);
    case 56: return SetHexBytes(port, paramId, text, 65);
    case 57: return SetPrompt(port, paramId, text);
    default: return CFG_INVALID_PARAM_ID;
    }
}

// The bytes of a counted field as upper-case hexadecimal pairs; a length
// byte read from a file is bounded by the field.
void AppendHexBytes(cTextStream& out, const uint8_t* field, uint32_t capacity)
{
    // A length byte read from a file is capped. Example: capacity 16 with a length byte of 200
    // prints 15 bytes, while a length byte of 3 prints 3 pairs.
    const uint32_t count = field[0] < capacity ? field[0] : capacity - 1;
    for (uint32_t i = 1; i <= count; ++i)
        out.AppendHexFormat(field[i], 0, 2);
}

}  // namespace

constexpr CliParamDesc CliPadParamTable[] = {
    {"DESCR:", kResDescrHelp, kPadType, 0, 0},
    {"ASYNCRES:", "Lower Asynchronous resource [NONE, ASYNC-xxx]", kPadPort, 4, 0},
    {"LOG:", kResLogHelp, kPadPort, 6, 0},
    {"MCAU:", "Force cause 0x00 in clear packets [NO, YES]", kPadPort, 7, 0},
    {"VC:", "VC type [BSVC, PVC]", kPadPort, 8, 0},
    {"FS:", "Forward size [1..Packet size]", kPadPort, 53, 0},
    {"FC:", "Forward characters [0..15 Hexadecimal values]", kPadPort, 54, 0},
    {"PS:", "Default packet size [16..2048 bytes]", kPadPort, 9, 0},
    {"AC:", "Auto-connect mode [NO, DCD, DATA]", kPadPort, 46, 0},
    {"PI:",
     "Command prompt\r\n"
     "           1 to 16 ASCII characters, no space.\r\n"
     "           It is forced to upper case.",
     kPadPort, 57, 0},
    {kCliParamSeparator, "X.3 ----------------------------------------------------------------", 0, 0, 0},
    {"1:", "PAD recall [0, 1, 32..126]", kPadPort, 10, 0},
    {"2:", "Echo [0, 1]", kPadPort, 11, 0},
    {"3:", "Data forwarding characters [0..255]", kPadPort, 12, 0},
    {"4:", "Idle time delay [ 0, 1..255 twentieths of s]", kPadPort, 13, 0},
    {"5:", "DTE flow control [0, 1, 2]", kPadPort, 14, 0},
    {"6:", "Service and command signals [0, 1, 4, 5]", kPadPort, 15, 0},
    {"7:", "On BREAK from DTE [0..31]", kPadPort, 16, 0},
    {"8:", "Discard output [0, 1]", kPadPort, 17, 0},
    {"9:", "Padding after carriage return (CR) [0, 1..255]", kPadPort, 18, 0},
    {"10:", "Line folding [0, 1..255]", kPadPort, 19, 0},
    {"11:", "Binary speed of DTE [0..25]", kPadPort, 20, 0},
    {"12:", "PAD flow control [0, 1]", kPadPort, 21, 0},
    {"13:", "Linefeed (LF) insertion after carriage return (CR) [0..7]", kPadPort, 22, 0},
    {"14:", "Linefeed (LF) padding [0..255]", kPadPort, 23, 0},
    {"15:", "Editing [0, 1]", kPadPort, 24, 0},
    {"16:", "Character delete [0..127]", kPadPort, 25, 0},
    {"17:", "Line delete [0..127]", kPadPort, 26, 0},
    {"18:", "Line display [0..127]", kPadPort, 27, 0},
    {"19:", "Edinting PAD service signals [0, 1, 2, 8, 32..126]", kPadPort, 28, 0},
    {"20:", "Echo mask [0..255]", kPadPort, 29, 0},
    {"21:", "Parity tratment [0, 1, 2]", kPadPort, 30, 0},
    {"22:", "Page wait [0, 1..255]", kPadPort, 31, 0},
    {kCliParamSeparator, "X.28 ---------------------------------------------------------------", 0, 0, 0},
    {"SP:",
     "Interface speed [50, 75, 75/1200, 100, 110, 134, 150, 200, 300,\r\n"
     "           600, 1200, 1800, 2400, 4800, 7200, 9600, 14400, 19200, 28800,\r\n"
     "           33400, 38400, 48000, 56000, 57600, 64000, 115200 bps]",
     kPadPort, 33, 0},
    {"HF:", "Hardware flow control [NO, RTS, CTS, BOTH]", kPadPort, 37, 0},
    {"LE:", "Character length [5..8 bits]", kPadPort, 34, 0},
    {"PT:", "Character parity [NONE, EVEN, ODD, MARK, SPACE]", kPadPort, 35, 0},
    {"ST:", "Character stop bits [1, 2]", kPadPort, 36, 0},
    {"CO:", "Connect indication [NO, YES, MODEM]", kPadPort, 40, 0},
    {"DW:", "Wait time before sending ClrReq, when DCD goes Down [0..65535 ms]", kPadPort, 44, 0},
    {"CD:", "Check DCD [NO, YES, MODEM]", kPadPort, 41, 0},
    {"FDCD:", "Filtering time for incoming DCD signal [0..65535 ms]", kPadPort, 38, 0},
    {"FCTS:", "Filtering time for incoming CTS signal [0..65535 ms]", kPadPort, 39, 0},
    {"CODLY:", "Time to wait for DCD Up, when CO:YES [0..65535 ms]", kPadPort, 42, 0},
    {kCliParamSeparator, "X.29 ---------------------------------------------------------------", 0, 0, 0},
    {"CLRX29:", "Send ClrX29 instead of ClrReq, when DCD goes Down [NO, YES]", kPadPort, 45, 0},
    {"CQ:", "Check Q-bit [NO, YES]", kPadPort, 52, 0},
    {"X29:", "X29 packet to be sent when session goes CONNECTED [Hexadecimal]", kPadPort, 56, 0},
    {nullptr, nullptr, 0, 0, 0},
};

int CCliSession::SetPadParams(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    // If the resource cannot be resolved, port stays kPortNone and the setters below still receive
    // it.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    // The loop starts at the session cursor and stops at the token count or at CLI_MAX_TOKENS,
    // whichever is lower.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is cut to fit scratchA together with its terminator.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        // "01:" selects X.3 parameter 1: a leading zero is passed over.
        const char* keyed = scratchA[0] == '0' ? scratchA + 1 : scratchA;
        const CliParamDesc* row = CliFindParamRow(CliPadParamTable, keyed);
        // An unknown keyword is reported with the token as typed, and the command ends there.
        // Values set by earlier tokens stay stored.
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return CLI_RESULT_DONE;
        }
        int r = CFG_SUCCESS;
        if (row->owner == kPadType)
            r = SetDescrParam(type, number, &i);
        else
            r = SetPadParamText(port, row->paramId, keyed + std::strlen(row->keyword));
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return CLI_RESULT_DONE;
        }
    }
    return 0;
}

bool CCliSession::ShowPadParams(uint32_t, uint8_t lowerLayers, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordPAD r{};
    // On a failed read nothing is printed.
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    uint16_t lowerType = 0;
    uint16_t lowerNumber = 0;
    // named needs both a lower port and a successful lookup of its resource. Otherwise NONE is
    // shown and no lower display follows.
    const bool named = r.head.lowerPort != kPortNone &&
                       PortGetResource(r.head.lowerPort, &lowerType, &lowerNumber) == CFG_SUCCESS;
    char lower[kResNameSize] = "NONE";
    if (named)
        ResNameToBuffer(lowerType, lowerNumber, lower, sizeof lower);
    out.AppendSpaces(kIndent).AppendText("ASYNCRES:").AppendText(lower).AppendNewline();

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    char prompt[kPromptMax + 1] = {};
    // The prompt's count byte is capped at 16, and the zeroed 17-byte buffer keeps the copy
    // terminated.
    std::memcpy(prompt, r.p57 + 1, r.p57[0] < kPromptMax ? r.p57[0] : kPromptMax);
    CliAppendSectionRuler(out, "Pad");
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -19)
        .AppendText("MCAU:").AppendTextWidth(KwNoYesName(r.p7), -18)
        .AppendText("vc:").AppendTextWidth(PadVcTypeName(r.p8), -4)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("FS:").AppendUIntWidth(r.p53, -20).AppendText("FC:");
    AppendHexBytes(out, r.p54, sizeof r.p54);
    out.AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("ps:").AppendUIntWidth(r.p9, -20)
        .AppendText("AC:").AppendTextWidth(PadAutoConnectName(r.p46), -20)
        .AppendText("PI:").AppendPrintableWidth(prompt, -16)
        .AppendNewline();

    CliAppendSectionRuler(out, "X.3");
    // The 22 X.3 values are read from p10 on as consecutive bytes, the same layout SetDefaults
    // writes.
    const uint8_t* x3 = reinterpret_cast<const uint8_t*>(&r) + offsetof(CPortRecordPAD, p10);
    // The values are printed in rows of 8: parameters 1..8, 9..16 and 17..22.
    for (uint32_t first = 1; first <= 22; first += 8) {
        out.AppendSpaces(kIndent);
        for (uint32_t n = first; n < first + 8 && n <= 22; ++n) {
            out.AppendUIntWidth(n, 2).AppendChar(':');
            out.AppendUIntFormat(x3[n - 1], -5, 3);
        }
        out.AppendNewline();
    }

    CliAppendSectionRuler(out, "X.28");
    out.AppendSpaces(kIndent)
        .AppendText("SP:").AppendTextWidth(PadSpeedName(r.p33), -20)
        .AppendText("HF:").AppendTextWidth(PadFlowName(r.p37), -20)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("LE:").AppendUIntWidth(r.p34, -20)
        .AppendText("PT:").AppendTextWidth(PadParityName(r.p35), -20)
        .AppendText("ST:").AppendUInt(r.p36)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("CO:").AppendTextWidth(PadConnectName(r.p40), -20)
        .AppendText("DW:").AppendUIntWidth(r.p44, -20)
        .AppendText("CD:").AppendText(PadConnectName(r.p41))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("FDCD:").AppendUIntWidth(r.p38, -7)
        .AppendText("FCTS:").AppendUIntWidth(r.p39, -6)
        .AppendText("CODLY:").AppendUIntWidth(r.p42, -17)
        .AppendNewline();

    CliAppendSectionRuler(out, "X.29");
    out.AppendSpaces(kIndent)
        .AppendText("CLRX29:").AppendTextWidth(KwNoYesName(r.p45), -16)
        .AppendText("CQ:").AppendTextWidth(KwNoYesName(r.p52), -5)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("X29:");
    AppendHexBytes(out, r.p56, sizeof r.p56);
    out.AppendNewline();

    // The lower resource's own display is added only when lower layers are asked for and that
    // resource is of kAsyncType.
    if (lowerLayers != 0 && named && lowerType == kAsyncType) {
        ResCmdShowResourceHeader(lowerType, lowerNumber);
        // The display is found through the resource type table, and a row without a display
        // function adds only the header.
        if (const CliResTypeRow* row = CliResTypeFindRow(kAsyncType); row && row->display)
            (this->*row->display)(0, lowerLayers, lowerType, lowerNumber);
    }
    return false;
}
