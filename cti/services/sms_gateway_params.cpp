// S P and D P of the SMS gateway resource CtiSms: its parameter rows, setters
// and display.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "cti/services/cti_app_params.h"

// Each row gives a keyword, its help text and three numbers, and the all-null row ends the table.
// In each row whose third number is 206, the fourth number is an id that kCtiSmsSetters below
// handles.
extern const CliParamDesc CliCtiSmsParamTable[] = {
    {"DESCR:", kResDescrHelp, 619, 6, 0},
    {"LOG:", kResLogHelp, 206, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 206, 7, 0},
    {"MAX-SMS-SPLIT:", "Maximum number of SMS a message can be split into [1..4]", 206, 11, 0},
    {"ALLOW-UNICODE:", "Allow unicode messages [NO, YES]", 206, 12, 0},
    {"DFT-IN:", "Default routing of incoming messages [NO, SMTP]", 206, 9, 0},
    {"DFT-MAIL-TO:",
     "SMTP recipients for the default route."
     "\r\n           Max 128 characters.",
     206, 10, 0},
    {"wdir:",
     "Directory where message files are stored."
     "\r\n           Full path with drive letter terminated by '\\'."
     "\r\n           Max 128 chars.",
     206, 8, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// The leading spaces of every display line. WrappedLine also adds it to the label length to find
// where wrapped text starts.
constexpr uint32_t kIndent = 7;
// The longest text value the setters accept. Buffers hold kTextMax + 1 bytes, so a value of
// exactly 128 characters still ends in a zero byte.
constexpr uint32_t kTextMax = 128;

// Matches NO or SMTP in any case, stored as 0 and 1; ShowCtiSmsParams maps the same codes back.
// Any other word returns CFG_INVALID_VALUE before the port is touched.
int SetDefaultIn(uint16_t port, uint16_t paramId, const char* value) {
    uint8_t code = 0;
    if (TxtEqualNoCase(value, "NO"))
        code = 0;
    else if (TxtEqualNoCase(value, "SMTP"))
        code = 1;
    else
        return CFG_INVALID_VALUE;
    // PortSetParam takes the size by pointer, here a single byte.
    uint32_t size = sizeof code;
    return PortSetParam(port, paramId, &code, &size);
}

// The recipients as typed, quotes and all.
int SetMailTo(uint16_t port, uint16_t paramId, const char* value) {
    // A value of 128 characters passes and one of 129 returns CFG_INVALID_LENGTH without a write.
    const size_t n = std::strlen(value);
    if (n > kTextMax) return CFG_INVALID_LENGTH;
    // The zeroed buffer means all 129 bytes are written, whatever the value's length. For example,
    // "a@b" is stored as 3 characters followed by 126 zero bytes.
    char text[kTextMax + 1] = {};
    std::memcpy(text, value, n);
    uint32_t size = sizeof text;
    return PortSetParam(port, paramId, text, &size);
}

// Setter rows by parameter id. Id 8 is plain text capped at kTextMax, ids 9 and 10 go through the
// two functions above, and the others use the generic kinds.
constexpr CliResParamSetter kCtiSmsSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::Text, kTextMax},
    {9, K::Custom, 0, 0, 0, SetDefaultIn},
    {10, K::Custom, 0, 0, 0, SetMailTo},
    {11, K::U8},
    {12, K::NoYes},
};

// Copies a fixed-size field that may fill all N bytes without a terminator into an N + 1 buffer,
// so it can be used as a C string.
template <size_t N>
struct cText {
    char text[N + 1] = {};
    explicit cText(const uint8_t (&field)[N]) { std::memcpy(text, field, strnlen(reinterpret_cast<const char*>(field), N)); }
};

// Writes at most width bytes of text and pads with spaces to width. Since n never exceeds width,
// the subtraction cannot wrap.
cTextStream& Field(cTextStream& out, const char* text, uint32_t width) {
    const size_t n = strnlen(text, width);
    return out.AppendBytes(text, static_cast<uint32_t>(n)).AppendSpaces(width - static_cast<uint32_t>(n));
}

// Continuation lines are indented by kIndent plus the label length, so they line up under the
// text's first character. For example, "wdir:" gives 7 + 5 = 12.
void WrappedLine(cTextStream& out, const char* label, const char* text) {
    char wrapped[512] = {};
    const uint32_t indent = kIndent + static_cast<uint32_t>(std::strlen(label));
    out.AppendSpaces(kIndent).AppendText(label).AppendText(CliWrapText(text, indent, wrapped, sizeof wrapped));
    out.AppendNewline();
}

}  // namespace

// The shared row loop pairs the keywords in CliCtiSmsParamTable with the setters by id.
int CCliSession::SetCtiSmsParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliCtiSmsParamTable, kCtiSmsSetters, std::size(kCtiSmsSetters));
}

// Both numbers must fit in 16 bits before the casts. A failed port lookup or record read returns
// false before anything is written to out.
bool CCliSession::ShowCtiSmsParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordCTISMS rec{};
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
        return false;
    // split holds the decimal text of MAX-SMS-SPLIT, because Field needs a string.
    char log[kLogMaskTextSize] = {}, split[12] = {};
    KwLogMaskText(rec.head.logMask, log);
    cTextStream s;
    s.Bind(split, sizeof split).AppendUInt(rec.p11);
    s.Finish();
    out.AppendSpaces(kIndent);
    Field(out.AppendText("LOG:"), log, 12);
    Field(out.AppendText("ACT:"), KwNoYesName(rec.p7), 9);
    Field(out.AppendText("MAX-SMS-SPLIT:"), split, 6);
    out.AppendText("ALLOW-UNICODE:").AppendText(KwNoYesName(rec.p12)).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("DFT-IN:");
    // A stored code other than the two that SetDefaultIn writes shows as UNKNOWN.
    out.AppendText(rec.p9 == 0 ? "NO" : rec.p9 == 1 ? "SMTP" : "UNKNOWN").AppendNewline();
    // The record fields are 129 bytes, so cText<129> yields a zero-ended copy even when a field is
    // full.
    WrappedLine(out, "DFT-MAIL-TO:", cText<129>(rec.p10).text);
    WrappedLine(out, "wdir:", cText<129>(rec.p8).text);
    return false;
}
