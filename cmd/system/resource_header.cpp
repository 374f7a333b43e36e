// The header of every resource display (name, status, subtype and
// description) and the link-layer sections that several displays share.
#include <cstring>

#include "cli/session.h"
#include "cmd/system/resource_sections.h"
#include "common/text/keyword_sets.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "hardware/hw_service.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Every header line is 79 columns wide; lines after the first start 7 spaces in and have 72
// columns left (7 + 72 = 79).
constexpr uint32_t kLineWidth = 79;
constexpr uint32_t kIndent = 7;
constexpr uint32_t kStatusWidth = 72;
// The description wraps after 66 characters, and its second line starts at column 13, under the
// text that follows the 7-space indent and "DESCR:" (7 + 6).
constexpr uint32_t kDescrFirstLine = 66;
constexpr uint32_t kDescrIndent = 13;
// A stored kNoMax count or time prints as NOMAX.
constexpr uint16_t kNoMax = 0xFFFF;

// Rio and Rvs take their header from ResGetDescription and the status line instead of from a
// CResourceImage record.
bool IsTableKept(uint32_t type) { return type == kResRio || type == kResRvs; }

// "RES:" and the name with a blank; the width left on the line is returned.
uint32_t AppendNameStart(cTextStream& s, uint32_t type, uint32_t number)
{
    const uint32_t start = s.GetLength();
    s.AppendText("RES:");
    ResFormatName(s, type, number);
    s.AppendChar(' ');
    // For example, a 5-character name uses 4 + 5 + 1 = 10 columns and returns 69; a name that
    // fills the line returns 0 instead of wrapping.
    const uint32_t used = s.GetLength() - start;
    return used < kLineWidth ? kLineWidth - used : 0;
}

// "DESCR:" and the description, wrapped after 66 characters, and a line end.
void AppendDescription(cTextStream& s, const char* text, size_t length)
{
    s.AppendText("DESCR:");
    // For example, 100 characters gives 66 on this line and 34 on the next after 13 spaces.
    if (length <= kDescrFirstLine) {
        s.AppendBytes(text, static_cast<uint32_t>(length));
    } else {
        s.AppendBytes(text, kDescrFirstLine).AppendNewline().AppendSpaces(kDescrIndent);
        s.AppendBytes(text + kDescrFirstLine, static_cast<uint32_t>(length - kDescrFirstLine));
    }
    s.AppendNewline();
}

void AppendHeading(cTextStream& s, const char* title)
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(title));
    s.AppendSpaces(kIndent).AppendText("- ").AppendText(title).AppendChar(' ');
    // The dash run makes the line exactly 79 columns: 7 + 2 + length + 1 + (69 - length).
    s.AppendRepeat('-', kStatusWidth - 3 - length).AppendNewline();
}

bool ReadMlm(uint16_t port, CPortRecordMLM* record)
{
    // Only a CFG_SUCCESS read counts; each section writes nothing on any other result.
    return PortGetRecord(port, record, sizeof *record) == CFG_SUCCESS;
}

// buffer needs room for 8 characters; any value other than kNoMax prints as a decimal number.
const char* NoMaxText(uint16_t value, char* buffer)
{
    if (value == kNoMax)
        return "NOMAX";
    cTextStream s;
    s.Bind(buffer, 8);
    s.AppendUInt(value);
    s.Finish();
    return buffer;
}

// 0 prints as NO, kNoMax as NOMAX, and anything else as the number.
const char* DelayText(uint16_t value, char* buffer)
{
    if (value == 0)
        return "NO";
    return NoMaxText(value, buffer);
}

// A text field, or its mark when it is empty.
const char* FieldText(const uint8_t* field, size_t size, char* buffer, const char* mark)
{
    // strnlen bounds the read by the field size, so a field with no terminator is read for at most
    // size bytes; buffer must hold size + 1.
    const size_t length = strnlen(reinterpret_cast<const char*>(field), size);
    if (length == 0)
        return mark;
    std::memcpy(buffer, field, length);
    buffer[length] = '\0';
    return buffer;
}

// The seven lines of the back-up and B-channel sections.
void AppendCallLines(cTextStream& s, const CPortRecordMLM& r, char* work)
{
    // a and b are reused from line to line, because each text is appended before its buffer is
    // written again.
    char a[64] = {};
    char b[64] = {};
    cDayTimeRange range{};
    // The raw time-range bytes are copied into a cDayTimeRange for IpFormatDayTimeRange, which
    // writes its text into work.
    std::memcpy(&range, r.timeRange, sizeof range);
    s.AppendSpaces(kIndent).AppendText("TI:").AppendTextWidth(IpFormatDayTimeRange(range, work, false), -26);
    s.AppendText("BOOT-DLY:").AppendTextWidth(DelayText(r.bootDelay, a), -5);
    s.AppendText("DOWN-DLY:").AppendText(DelayText(r.downDelay, b)).AppendNewline();

    s.AppendSpaces(kIndent).AppendText("BRTY:").AppendTextWidth(KwLinIncUsShortName(r.retryMode), -10);
    s.AppendText("BNRTY:").AppendTextWidth(NoMaxText(r.maxRetries, a), -8);
    s.AppendText("BTB:").AppendUIntWidth(r.retryBase, -10);
    s.AppendText("BAC:").AppendText(MlmAutoconnectModeName(r.autoconnect)).AppendNewline();

    // When autoconnect is 1, DDT and VDT show (NOMAX) instead of their stored values; UDT always
    // shows its value.
    const bool nailedUp = r.autoconnect == 1;
    s.AppendSpaces(kIndent).AppendText("DDT:").AppendTextWidth(nailedUp ? "(NOMAX)" : NoMaxText(r.dataDownTime, a), -11);
    s.AppendText("VDT:").AppendTextWidth(nailedUp ? "(NOMAX)" : NoMaxText(r.voiceDownTime, b), -10);
    s.AppendText("UDT:").AppendTextWidth(NoMaxText(r.upDownTime, a), -17).AppendNewline();

    s.AppendSpaces(kIndent).AppendText("CDI:").AppendTextWidth(PartyNumberFieldText(r.cdi, a, '*'), -25);
    s.AppendText("CDO:").AppendTextWidth(PartyNumberFieldText(r.cdo, b, '#'), -25).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("CGI:").AppendTextWidth(PartyNumberFullFieldText(r.cgi, a, '*'), -25);
    s.AppendText("CGO:").AppendTextWidth(PartyNumberFullFieldText(r.cgo, b, '#'), -25).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("SDI:").AppendTextWidth(FieldText(r.sdi, sizeof r.sdi, a, "*"), -25);
    s.AppendText("SDO:").AppendTextWidth(FieldText(r.sdo, sizeof r.sdo, b, "#"), -25).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("SGI:").AppendTextWidth(FieldText(r.sgi, sizeof r.sgi, a, "*"), -25);
    s.AppendText("SGO:").AppendTextWidth(FieldText(r.sgo, sizeof r.sgo, b, "#"), -25).AppendNewline();
}

}  // namespace

// Rio and Rvs always return CFG_SUCCESS. Other types return the record read's error, or
// CFG_INVALID_RESOURCE_TYPE when type or number exceeds 16 bits, and on any error write nothing.
uint32_t CCliSession::ResCmdShowResourceHeader(uint32_t type, uint32_t number)
{
    if (IsTableKept(type)) {
        ShowTableResourceHeader(type, number);
        return CFG_SUCCESS;
    }
    CResourceImage record{};
    const int r = (type > UINT16_MAX || number > UINT16_MAX)
                      ? CFG_INVALID_RESOURCE_TYPE
                      : ResGetRecord(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &record,
                                     sizeof record);
    if (r != CFG_SUCCESS)
        return static_cast<uint32_t>(r);
    ShowRecordHeader(record);
    return CFG_SUCCESS;
}

// Writes RES:name, the status, an optional subtype part and a dash run to end the line, then the
// DESCR: line, and stores the length in outLength when it is set.
void CCliSession::ShowRecordHeader(const CResourceImage& record)
{
    uint32_t width = AppendNameStart(out, record.type, record.number);
    // When the status helper returns true, the header goes on at the 7-space indent with 72
    // columns to fill.
    if (CliAppendResStatusLine(record.type, record.number, width, out)) {
        out.AppendSpaces(kIndent);
        width = kStatusWidth;
    }
    uint32_t count = 0;
    // The subtype part appears only for types with a non-empty subtype table; its width comes out
    // of what is left, and the remainder never goes below 0.
    if (ResSubtypeTable(record.type, &count) && count > 0) {
        const uint32_t before = out.GetLength();
        out.AppendText("- ")
            .AppendText(ResSubtypeDescription(record.type, record.subtype))
            .AppendText(" (")
            .AppendText(ResSubtypeName(record.type, record.subtype))
            .AppendText(") ");
        const uint32_t used = out.GetLength() - before;
        width = used < width ? width - used : 0;
    }
    out.AppendRepeat('-', width).AppendNewline();
    out.AppendSpaces(kIndent);
    AppendDescription(out, record.description, strnlen(record.description, sizeof record.description));
    if (outLength)
        *outLength = out.GetLength();
}

void CCliSession::ShowTableResourceHeader(uint32_t type, uint32_t number)
{
    const uint32_t width = AppendNameStart(out, type, number);
    // Dashes fill the rest of the line only when CliAppendResStatusLine returns false.
    if (!CliAppendResStatusLine(type, number, width, out))
        out.AppendRepeat('-', width).AppendNewline();
    out.AppendSpaces(kIndent);
    // A failed read, or a type or number over 16 bits, leaves the indented line with no DESCR:
    // text.
    char text[kResDescriptionMax + 2] = {};
    if (type <= UINT16_MAX && number <= UINT16_MAX &&
        ResGetDescription(static_cast<uint16_t>(type), static_cast<uint16_t>(number), text, sizeof text) ==
            CFG_SUCCESS)
        AppendDescription(out, text, strnlen(text, sizeof text));
    else
        out.AppendNewline();
    if (outLength)
        *outLength = out.GetLength();
}

cTextStream& ResCmdShowLinkSection(uint16_t port, cTextStream& s, char* work)
{
    CPortRecordMLM r{};
    if (!ReadMlm(port, &r))
        return s;
    AppendHeading(s, "Link");
    KwLogMaskText(r.head.logMask, work);
    s.AppendSpaces(kIndent).AppendText("LLOG:").AppendTextWidth(work, -9);
    s.AppendText("LMPX:").AppendTextWidth(MlmMpxModeName(r.mpx), -12);
    // LC: is shown only when mpx is nonzero. Otherwise 15 spaces, the width of "LC:" plus its
    // 12-column value, keep LCR: in its column.
    if (r.mpx != 0)
        s.AppendText("LC:").AppendTextWidth(KwNoYesName(r.compressionOn), -12);
    else
        s.AppendSpaces(15);
    s.AppendText("LCR:").AppendTextWidth(MlmEncryptionModeName(r.callType), -10);
    // work is reused: the log mask text it held is already appended, and it now takes the key
    // index text.
    FmtCryptKeyIndex(r.cryptKey, work);
    s.AppendText("LCRKEY:").AppendText(work).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("LT1:").AppendUIntWidth(r.t1, -10);
    s.AppendText("LT3:").AppendUIntWidth(r.t3, -13);
    s.AppendText("LN2:").AppendUIntWidth(r.n2, -11);
    s.AppendText("LCOMP:").AppendText(KwCompressionName(r.compression)).AppendNewline();
    return s;
}

cTextStream& ResCmdShowBackupSection(uint16_t port, cTextStream& s, char* work)
{
    CPortRecordMLM r{};
    if (!ReadMlm(port, &r))
        return s;
    AppendHeading(s, "Back-Up");
    AppendCallLines(s, r, work);
    return s;
}

cTextStream& ResCmdShowBChannelSection(uint16_t port, cTextStream& s, char* work)
{
    CPortRecordMLM r{};
    if (!ReadMlm(port, &r))
        return s;
    // The same seven lines as Back-Up, under their own heading.
    AppendHeading(s, "ISDN B-Channel");
    AppendCallLines(s, r, work);
    return s;
}

cTextStream& ResCmdShowAtmAdslSection(uint16_t port, cTextStream& s)
{
    CPortRecordMLM r{};
    if (!ReadMlm(port, &r))
        return s;
    AppendHeading(s, "ATM/ADSL");
    s.AppendSpaces(kIndent).AppendText("VPI:").AppendUIntWidth(r.vpi, -10);
    s.AppendText("VCI:").AppendUIntWidth(r.vci, -13);
    s.AppendText("QOS:").AppendText(KwPriorityName(r.qos)).AppendNewline();
    return s;
}
