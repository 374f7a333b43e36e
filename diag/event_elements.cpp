// Tagged elements of the call and message events of the debug log, and the
// details of the CTIR, Q931, SIP, MLM, PPP and SMS events.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/values/party_number.h"
#include "confdb/resources/resource_types.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cti_service.h"
#include "diag/code_tables.h"
#include "diag/event_formatter.h"
#include "hardware/hw_service.h"

namespace {

// The failure result of element search and extraction. It shares the value 24 with the reader's
// result codes.
constexpr int kNotFound = LOGDBG_BUFFER_TOO_SMALL;
// An element with this tag has a two-byte big-endian length; every other tag has a one-byte
// length.
constexpr uint8_t kTagLongLength = 4;

enum class ElemKind : uint8_t { Skip, Text, Number32, Four, Counted, Presence, Number16, ByteList, Byte, Exact16 };

// How a tag's value is copied, the smallest area it needs and, for counted
// values, the most bytes kept. The smallest areas cover what a copy writes.
struct cElemKind {
    uint8_t tag;
    ElemKind kind;
    uint8_t minSize;
    // For a Counted value the area holds a count byte, then at most this many bytes. That is why
    // tag 132 needs 1 + 6 = 7 bytes and tag 199 needs 1 + 4 = 5.
    uint8_t maxCount;
};

constexpr cElemKind kElemKinds[] = {
    {2, ElemKind::Text, 0, 0},       {3, ElemKind::Text, 0, 0},       {10, ElemKind::Number32, 4, 0},
    {11, ElemKind::Text, 0, 0},      {12, ElemKind::Number32, 4, 0},  {13, ElemKind::Text, 0, 0},
    {14, ElemKind::Text, 0, 0},      {21, ElemKind::Four, 4, 0},      {40, ElemKind::Number32, 4, 0},
    {43, ElemKind::Number32, 4, 0},  {128, ElemKind::Text, 23, 0},    {129, ElemKind::Text, 25, 0},
    {130, ElemKind::Text, 21, 0},    {131, ElemKind::Text, 21, 0},    {132, ElemKind::Counted, 7, 6},
    {133, ElemKind::Text, 21, 0},    {134, ElemKind::Presence, 1, 0}, {135, ElemKind::Number16, 2, 0},
    {136, ElemKind::Byte, 1, 0},     {137, ElemKind::Text, 33, 0},    {139, ElemKind::Text, 26, 0},
    {146, ElemKind::Byte, 1, 0},     {147, ElemKind::Text, 33, 0},    {148, ElemKind::Text, 33, 0},
    {151, ElemKind::Byte, 1, 0},     {158, ElemKind::Byte, 1, 0},     {159, ElemKind::Byte, 1, 0},
    {164, ElemKind::Text, 9, 0},     {165, ElemKind::Byte, 1, 0},     {166, ElemKind::ByteList, 1, 0},
    {168, ElemKind::Text, 17, 0},    {170, ElemKind::Exact16, 2, 0},  {193, ElemKind::Number16, 2, 0},
    {195, ElemKind::Byte, 1, 0},     {197, ElemKind::Exact16, 2, 0},  {198, ElemKind::Exact16, 2, 0},
    {199, ElemKind::Counted, 5, 4},  {200, ElemKind::Text, 23, 0},    {201, ElemKind::Text, 23, 0},
    {202, ElemKind::Byte, 1, 0},     {203, ElemKind::Byte, 1, 0},     {204, ElemKind::Byte, 1, 0},
    {205, ElemKind::Byte, 1, 0},
};

// A linear search of the table. A tag absent from the table gets the Skip row, which LogElemGet
// refuses with 24.
const cElemKind& KindOf(uint8_t tag)
{
    static constexpr cElemKind kSkip{0, ElemKind::Skip, 0, 0};
    const auto* row = std::find_if(std::begin(kElemKinds), std::end(kElemKinds),
                                   [&](const cElemKind& k) { return k.tag == tag; });
    return row != std::end(kElemKinds) ? *row : kSkip;
}

// Head size and value length of the element at data[0..remain).
bool ElemHead(const uint8_t* p, uint32_t remain, uint32_t* head, uint32_t* length)
{
    // Example: the bytes 4, 0x01, 0x02 give head 3 and length 258, so remain must be at least 261;
    // tag 130 with length byte 5 needs 7. LogElemFind calls this only while at least two bytes
    // remain, so p[1] is present in the short form.
    if (p[0] == kTagLongLength) {
        if (remain < 3)
            return false;
        *head = 3;
        *length = (p[1] << 8) | p[2];
    } else {
        *head = 2;
        *length = p[1];
    }
    return remain >= *head + *length;
}

// Copies one value by its kind; false when nothing was copied.
bool CopyValue(const cElemKind& k, const uint8_t* v, uint32_t len, uint8_t* area, uint32_t size)
{
    // Each case returns true only when it wrote the area. LogElemGet counts a slot as filled only
    // on true, so a refused value leaves the slot for the next element of the tag.
    switch (k.kind) {
    case ElemKind::Text: {
        // Text copies up to size bytes and puts a terminator after them.
        const uint32_t n = std::min(len, size);
        std::memcpy(area, v, n);
        area[n] = 0;
        return true;
    }
    case ElemKind::Number32:
    case ElemKind::Four:
        if (len != 4)
            return false;
        std::memcpy(area, v, 4);
        return true;
    case ElemKind::Counted: {
        // Longer values are cut at maxCount: an 8-byte value under tag 132 keeps count 6 and its
        // first six bytes.
        const uint32_t n = std::min<uint32_t>(len, k.maxCount);
        area[0] = static_cast<uint8_t>(n);
        std::memcpy(area + 1, v, n);
        return true;
    }
    // Records only that the element exists; its value bytes are not read.
    case ElemKind::Presence:
        area[0] = 1;
        return true;
    case ElemKind::Number16: {
        // A one-byte value is widened; two or more bytes are read little-endian from the first
        // two; an empty value gives 0.
        uint16_t value = len == 1 ? v[0] : 0;
        if (len >= 2)
            value = static_cast<uint16_t>(v[0] | (v[1] << 8));
        std::memcpy(area, &value, 2);
        return true;
    }
    // No terminator is written; the rest of the area keeps whatever the caller preset.
    case ElemKind::ByteList:
        std::memcpy(area, v, std::min(len, size));
        return true;
    case ElemKind::Byte:
        if (len == 0)
            return false;
        area[0] = v[0];
        return true;
    case ElemKind::Exact16:
        if (len != 2)
            return false;
        std::memcpy(area, v, 2);
        return true;
    case ElemKind::Skip:
        break;
    }
    return false;
}

// Value and length of the first element with the tag.
bool FindValue(uint8_t tag, const uint8_t* data, uint32_t n, const uint8_t** value, uint32_t* length)
{
    // The result of ElemHead is not checked because LogElemFind only returns the offset of an
    // element that fits whole.
    uint32_t offset = 0;
    if (LogElemFind(tag, data, n, &offset) != 0)
        return false;
    uint32_t head = 0;
    ElemHead(data + offset, n - offset, &head, length);
    *value = data + offset + head;
    return true;
}

// Writes labelled elements of one event's element area into the stream. It holds a copy of the
// flags, so SetExplain changes only this writer.
class cElemWriter {
public:
    cElemWriter(const uint8_t* data, uint32_t n, cTextStream& s, const cEvtFlags& f)
        : m_data(data), m_n(n), m_s(s), m_f(f)
    {
    }

    // Separates items with one space once the stream holds text, and returns the stream so the
    // caller can append the value.
    cTextStream& Item(const char* label)
    {
        if (m_s.GetLength() > 0)
            m_s.AppendChar(' ');
        return m_s.AppendText(label);
    }

    void Write(uint8_t tag, const char* label = nullptr);

    // Writes in order: called, calling, optionally redirecting, then tags 130 and 131 labelled SCD
    // and SCG. Each is written only when present.
    void Numbers(bool withRedirecting)
    {
        Write(128);
        Write(129);
        if (withRedirecting)
            Write(139);
        Write(130);
        Write(131);
    }
    // Writes the ISDN cause (132) and then the SIP cause (170), each only when present.
    void Cause()
    {
        Write(132);
        Write(170);
    }
    // Writes the service, channel and bearer, then the numbers, the user and, in the extended
    // view, the coders.
    void Setup(bool withRedirecting)
    {
        Write(203);
        Write(135);
        Write(136);
        Numbers(withRedirecting);
        Write(147);
        Coders();
    }
    // The coder list, shown in the extended view.
    void Coders()
    {
        if (m_f.extended)
            Write(166);
    }
    void CodecChange();
    // "SWITI" or "QFALC", the device of b0 and b1, and the text.
    void Device(const char* kind, const char* text)
    {
        // Reads the first two data bytes directly, so every caller checks n >= 2 first.
        Item(kind).AppendChar(' ').AppendText(HwTypeName(m_data[0])).AppendChar('-').AppendUInt(m_data[1]);
        m_s.AppendText(text);
    }

    void SetExplain(bool explain) { m_f.explain = explain; }

private:
    bool Get(uint8_t tag, void* area, uint32_t size)
    {
        // LogElemGet returns 0 on empty data without copying anything, so the m_n check makes
        // success mean that a value was copied. A null count takes the first element only.
        return m_n > 0 && LogElemGet(tag, area, size, m_data, m_n, nullptr) == 0;
    }
    void CalledNumber(uint8_t tag, const char* label);
    void CallingNumber();
    void RedirectingNumber();
    void CoderNames(const uint8_t* codes, uint32_t count);

    const uint8_t* m_data;
    uint32_t m_n;
    cTextStream& m_s;
    cEvtFlags m_f;
};

// Copies the code bytes of a number value over their presets and the digits
// that follow them from the given byte on.
void CopyNumber(const uint8_t* v, uint32_t len, std::initializer_list<uint8_t*> codes, uint32_t digitsAt,
                char* digits, uint32_t digitsSize)
{
    // Codes come from the leading value bytes as far as these exist; missing codes keep their
    // presets. Example: a called number value of ton, npi, '1', '2' gives the digits "12"; a value
    // of length 1 replaces only ton.
    uint32_t i = 0;
    for (uint8_t* code : codes) {
        if (i < len)
            *code = v[i];
        ++i;
    }
    // The digits are cleared and at most digitsSize - 1 bytes are copied, so a terminator always
    // remains.
    std::memset(digits, 0, digitsSize);
    if (len > digitsAt)
        std::memcpy(digits, v + digitsAt, std::min(len - digitsAt, digitsSize - 1));
}

void cElemWriter::CalledNumber(uint8_t tag, const char* label)
{
    const uint8_t* v = nullptr;
    uint32_t len = 0;
    if (!FindValue(tag, m_data, m_n, &v, &len))
        return;
    cLongPartyNumber number;
    number.InitAny();
    // A called number has two code bytes, so its digits start at byte 2.
    CopyNumber(v, len, {&number.ton, &number.npi}, 2, number.digits, sizeof number.digits);
    Item(label);
    char text[sizeof(cLongPartyNumber) + 1] = {};
    LogEscapeAppend(m_s, m_f.extended ? number.Format(text) : number.digits);
}

void cElemWriter::CallingNumber()
{
    const uint8_t* v = nullptr;
    uint32_t len = 0;
    if (!FindValue(129, m_data, m_n, &v, &len))
        return;
    cPartyNumberFull number;
    number.Init();
    // A calling number has four code bytes before its digits, which start at byte 4.
    CopyNumber(v, len, {&number.ton, &number.npi, &number.presentation, &number.screening}, 4, number.digits,
               sizeof number.digits);
    Item("CG:");
    char text[sizeof(cPartyNumberFull) + 1] = {};
    LogEscapeAppend(m_s, m_f.extended ? number.ToText(text) : number.digits);
}

// The redirecting number has one more byte before its digits.
void cElemWriter::RedirectingNumber()
{
    const uint8_t* v = nullptr;
    uint32_t len = 0;
    if (!FindValue(139, m_data, m_n, &v, &len))
        return;
    // Preset to Any so that, in the extended view, letters are printed only for the codes the
    // value actually holds.
    uint8_t codes[4] = {kNumCodeAny, kNumCodeAny, kNumCodeAny, kNumCodeAny};
    char digits[32];
    CopyNumber(v, len, {&codes[0], &codes[1], &codes[2], &codes[3]}, 5, digits, sizeof digits);
    Item("RG:");
    if (m_f.extended) {
        if (codes[0] != kNumCodeAny)
            m_s.AppendText(KwTonLetter(codes[0]));
        if (codes[1] != kNumCodeAny)
            m_s.AppendText(KwNpiLetter(codes[1]));
        if (codes[2] != kNumCodeAny)
            m_s.AppendText(KwPresentationLetter(codes[2]));
        // The screening letter is left out when the presentation code is kNumCodeMissing.
        if (codes[2] != kNumCodeMissing && codes[3] != kNumCodeAny)
            m_s.AppendText(KwScreeningLetter(codes[3]));
    }
    LogEscapeAppend(m_s, digits);
}

void cElemWriter::CoderNames(const uint8_t* codes, uint32_t count)
{
    // Stops at the first 0 code, so a short list in a zeroed area ends early.
    for (uint32_t i = 0; i < count && codes[i] != 0; ++i) {
        if (i > 0)
            m_s.AppendChar(',');
        m_s.AppendText(CtiCoderName(codes[i]));
    }
}

void cElemWriter::CodecChange()
{
    constexpr uint32_t kList = 11;
    uint8_t lists[2 * kList] = {};
    uint32_t count = 2;
    // Up to two 166 elements fill the two 11-byte halves (22 / 2): the first is the old list, the
    // second, when present, the new one. " to " is written even when only one list was found.
    if (m_n == 0 || LogElemGet(166, lists, sizeof lists, m_data, m_n, &count) != 0 || count == 0)
        return;
    Item("from ");
    CoderNames(lists, kList);
    m_s.AppendText(" to ");
    if (count > 1)
        CoderNames(lists + kList, kList);
}

void cElemWriter::Write(uint8_t tag, const char* label)
{
    char text[72] = {};
    uint8_t bytes[12] = {};
    uint16_t number = 0;
    switch (tag) {
    case 128: CalledNumber(tag, label ? label : "CD:"); break;
    case 200: CalledNumber(tag, "CDI:"); break;
    case 201: CalledNumber(tag, label ? label : "CDO:"); break;
    case 129: CallingNumber(); break;
    case 139: RedirectingNumber(); break;
    case 130: if (Get(tag, text, 21)) Item("SCD:").AppendText(text); break;
    case 131: if (Get(tag, text, 21)) Item("SCG:").AppendText(text); break;
    case 133: if (Get(tag, text, 21)) Item(text); break;
    case 137: if (Get(tag, text, 33)) Item("SS:").AppendText(text); break;
    case 147: if (Get(tag, text, 33)) Item("USER:").AppendText(text); break;
    case 148: if (Get(tag, text, 33)) Item("GROUP:").AppendText(text); break;
    case 164: if (Get(tag, text, 9)) Item("ROOM-ID:").AppendText(text); break;
    case 168: if (Get(tag, text, 17)) Item("DIAG:").AppendText(text); break;
    case 132:
        if (Get(tag, bytes, 7)) {
            Item("CAUSE:");
            // The count is at most 6 from the Counted copy; printing stops after 5 bytes.
            const uint32_t count = bytes[0];
            for (uint32_t i = 0; i < count && i < 5; ++i) {
                if (i > 0)
                    m_s.AppendChar(' ');
                m_s.AppendHexFormat(bytes[1 + i], 0, 2);
            }
            // Explains only values of 1 or 2 bytes: the location comes from the first byte, and
            // with two bytes the Q.850 text is looked up from both.
            if (m_f.explain && (count == 1 || count == 2)) {
                m_s.AppendText(" (").AppendText(LogCauseLocationName(bytes[1]));
                if (count == 2)
                    m_s.AppendText(", ").AppendText(Q850CauseText(bytes[1], bytes[2]));
                m_s.AppendChar(')');
            }
        }
        break;
    case 170:
        if (Get(tag, &number, 2)) {
            Item("SIPCAUSE:").AppendUInt(number);
            if (m_f.explain)
                m_s.AppendText(" (").AppendText(SipResponseText(number)).AppendChar(')');
        }
        break;
    case 135: if (Get(tag, &number, 2)) Item("CH:").AppendUInt(number); break;
    case 136:
        if (Get(tag, bytes, 1)) {
            struct cBearer {
                uint8_t code;
                const char* name;
            };
            static constexpr cBearer kBearers[] = {{0, "Speech"}, {8, "Udi"},    {9, "Rdi"},
                                                   {16, "3.1kHz"}, {17, "UdiTa"}, {24, "Video"}};
            const uint8_t b = bytes[0];
            // Looked up by the low five bits; a name is printed only when bits 0x60 are clear. So
            // 0x88 gives Udi, while 0x28 is printed as hex 28.
            const auto* row = std::find_if(std::begin(kBearers), std::end(kBearers),
                                           [&](const cBearer& r) { return r.code == (b & 0x1F); });
            Item("BC:");
            if ((b & 0x60) == 0 && row != std::end(kBearers))
                m_s.AppendText(row->name);
            else
                m_s.AppendHexFormat(b, 0, 2);
        }
        break;
    case 203:
        if (Get(tag, bytes, 1)) {
            // The value indexes these pseudo-port numbers: 1 gives 0xFFF8. Zero slots and values
            // above 5 print UNKNOWN.
            static constexpr uint16_t kServices[] = {0, 0xFFF8, 0, 0xFFF6, 0xFFF5, 0xFFF4};
            const char* name = bytes[0] < std::size(kServices) && kServices[bytes[0]] != 0
                                   ? CtiPseudoPortName(kServices[bytes[0]])
                                   : nullptr;
            Item("AS:").AppendText(name ? name : "UNKNOWN");
        }
        break;
    case 195: if (Get(tag, bytes, 1)) Item(label ? label : "TY:").AppendText(CtiCallTypeText(bytes[0])); break;
    // A Presence copy writes 1 whenever the element exists, so YES appears whenever the tag is
    // present.
    case 134: if (Get(tag, bytes, 1)) Item("MPX:").AppendTextWidth("YES", -3); break;
    case 146: if (Get(tag, bytes, 1)) Item("RULE:").AppendText(CtiCfReasonKeyword(bytes[0])); break;
    case 151:
        if (Get(tag, bytes, 1)) {
            static constexpr const char* kPhases[] = {"NONE", "ALERTING", "ACTIVE", "ANY"};
            Item("PHASE:").AppendText(bytes[0] < std::size(kPhases) ? kPhases[bytes[0]] : "UNKNOWN");
        }
        break;
    case 158: if (Get(tag, bytes, 1)) Item("HOLD:").AppendText(KwNoYesName(bytes[0])); break;
    case 159: if (Get(tag, bytes, 1)) Item("DIALIN:").AppendText(KwNoYesName(bytes[0])); break;
    case 165: if (Get(tag, bytes, 1)) Item(bytes[0] == 1 ? "Done" : "Reject"); break;
    case 166:
        if (Get(tag, bytes, 11)) {
            Item("CODERS:");
            CoderNames(bytes, 11);
        }
        break;
    case 193:
        if (Get(tag, &number, 2)) {
            Item("PR:");
            // Numbers below 256 are printed at width 3, 256 to 511 print "int", 0xFFFD prints CPK,
            // 0xFFFE prints TRS, and anything else prints Unk.
            if (number < 256)
                m_s.AppendUIntWidth(number, -3);
            else if (number < 512)
                m_s.AppendText("int");
            else
                m_s.AppendText(number == 0xFFFD ? "CPK" : number == 0xFFFE ? "TRS" : "Unk");
        }
        break;
    case 197: if (Get(tag, &number, 2)) Item("ID-IN:").AppendUInt(number); break;
    case 198: if (Get(tag, &number, 2)) Item("ID-OUT:").AppendUInt(number); break;
    case 199: {
        // Two 5-byte slots (10 / 2), each a count byte and up to 4 bytes, give one PI item for
        // each element found, at most two.
        uint8_t areas[2][5] = {};
        uint32_t count = 2;
        if (m_n == 0 || LogElemGet(tag, areas, sizeof areas, m_data, m_n, &count) != 0)
            break;
        for (uint32_t i = 0; i < count; ++i) {
            Item("PI:");
            for (uint32_t k = 0; k < areas[i][0]; ++k) {
                if (k > 0)
                    m_s.AppendChar(' ');
                m_s.AppendHexFormat(areas[i][1 + k], 0, 2);
            }
        }
        break;
    }
    case 202: if (Get(tag, bytes, 1)) Item("SLINK-CAUSE:").AppendText(SLinkCauseText(bytes[0])); break;
    case 204: if (Get(tag, bytes, 1)) Item(SmsResultText(bytes[0])); break;
    case 205: if (Get(tag, bytes, 1)) Item("T301:").AppendUInt(bytes[0]); break;
    default: break;
    }
}

// The SMS elements.
void WriteSmsElement(cElemWriter& w, uint8_t tag, const uint8_t* data, uint32_t n, cTextStream& s, bool extended,
                     bool explain)
{
    char text[72] = {};
    uint32_t number = 0;
    if (n == 0)
        return;
    switch (tag) {
    // Four-byte numbers: tag 40 is labelled PR, tag 43 ERR, and tags 10 and 12 P. Tag 43 adds its
    // error text when explaining.
    case 10: case 12: case 40: case 43:
        if (LogElemGet(tag, &number, 4, data, n, nullptr) != 0)
            break;
        w.Item(tag == 40 ? "PR:" : tag == 43 ? "ERR:" : "P:").AppendUInt(number);
        if (tag == 43 && explain)
            s.AppendText(" (").AppendText(SmsErrorText(number)).AppendChar(')');
        break;
    case 11: case 13:
        if (LogElemGet(tag, text, 8, data, n, nullptr) == 0)
            w.Item("A:").AppendText(text);
        break;
    case 14:
        if (LogElemGet(tag, text, 67, data, n, nullptr) == 0)
            w.Item("S:").AppendText(text);
        break;
    case 2: case 3: {
        const uint8_t* v = nullptr;
        uint32_t len = 0;
        if (!FindValue(tag, data, n, &v, &len))
            break;
        w.Item(tag == 2 ? "CD:" : "CG:");
        // Digits start after the type/plan byte. The extended view prints ton and npi letters from
        // the masks of that byte. For tag 3, a second byte with 0x80 set carries presentation and
        // screening, and the digits then start at byte 2.
        uint32_t start = len > 0 ? 1 : 0;
        if (extended && len > 0) {
            s.AppendText(KwTonLetter(v[0] & 0x70)).AppendText(KwNpiLetter(v[0] & 0x0F));
            if (tag == 3 && len > 1 && (v[1] & 0x80)) {
                s.AppendText(KwPresentationLetter(v[1] & 0x60)).AppendText(KwScreeningLetter(v[1] & 0x03));
                start = 2;
            }
        }
        // text starts zeroed and at most 71 bytes are copied, so the terminator remains.
        const uint32_t count = std::min<uint32_t>(len - start, sizeof text - 1);
        std::memcpy(text, v + start, count);
        s.AppendText(text);
        break;
    }
    case 21: {
        uint8_t four[4] = {};
        if (LogElemGet(tag, four, 4, data, n, nullptr) != 0)
            break;
        // The message number is the first two bytes, little-endian; the third byte is FNUM and the
        // fourth FID.
        w.Item("MSG:").AppendUInt(static_cast<uint32_t>(four[0] | (four[1] << 8)));
        w.Item("FNUM:").AppendUInt(four[2]);
        w.Item("FID:").AppendUInt(four[3]);
        break;
    }
    default: break;
    }
}

}  // namespace

// Walks the elements from the start while at least a tag and length byte remain, and returns 0
// with the offset of the first element carrying the tag. Null data, or an element overrunning the
// area, gives 24.
int LogElemFind(uint8_t tag, const uint8_t* data, uint32_t length, uint32_t* offset)
{
    if (!data)
        return kNotFound;
    uint32_t position = 0;
    while (length - position > 1) {
        uint32_t head = 0;
        uint32_t size = 0;
        if (!ElemHead(data + position, length - position, &head, &size))
            return kNotFound;
        if (data[position] == tag) {
            if (offset)
                *offset = position;
            return 0;
        }
        position += head + size;
    }
    return kNotFound;
}

int LogElemGet(uint8_t tag, void* area, uint32_t size, const uint8_t* data, uint32_t length, uint32_t* count)
{
    // On entry count is how many values the area holds; on return it is how many were copied. A
    // null count means one value.
    const uint32_t wanted = count ? *count : 1;
    if (count)
        *count = 0;
    // Empty or null data returns 0 with a count of 0, so callers check the data length themselves.
    if (!data || length == 0)
        return 0;
    if (!area || wanted == 0)
        return kNotFound;
    const cElemKind& kind = KindOf(tag);
    // The area is split into equal slots: 22 bytes for two values gives 11 each. A slot below the
    // tag's minimum size is refused.
    const uint32_t each = size / wanted;
    if (each < kind.minSize || kind.kind == ElemKind::Skip)
        return kNotFound;
    uint32_t copied = 0;
    uint32_t position = 0;
    // Each pass searches on from the end of the previous element of the tag. A value that
    // CopyValue refuses uses up a pass but not a slot, so the next value fills that same slot.
    for (uint32_t i = 0; i < wanted && position < length; ++i) {
        uint32_t offset = 0;
        if (LogElemFind(tag, data + position, length - position, &offset) != 0)
            break;
        const uint8_t* element = data + position + offset;
        uint32_t head = 0;
        uint32_t valueLength = 0;
        ElemHead(element, length - position - offset, &head, &valueLength);
        if (CopyValue(kind, element + head, valueLength, static_cast<uint8_t*>(area) + copied * each, each))
            ++copied;
        position += offset + head + valueLength;
    }
    if (count)
        *count = copied;
    return copied > 0 ? 0 : kNotFound;
}

// The event code chooses which elements are written and in what order; the order of the calls is
// the order printed. Unlisted events write nothing.
void LogEvtFormatCtir(const uint8_t* data, uint32_t n, cTextStream& s, const cEvtFlags& flags)
{
    cElemWriter w(data, n, s, flags);
    switch (flags.event) {
    case 0x0800: case 0x0814: w.Setup(true); break;
    case 0x8000: case 0x8001: w.Setup(false); break;
    case 0x0801:
        for (uint8_t tag : {203, 135, 136, 195})
            w.Write(tag);
        w.Numbers(true);
        w.Write(134);
        w.Coders();
        break;
    case 0x0807:
        w.Write(135);
        w.Write(134);
        w.Write(195, "NEW-TYPE:");
        w.Coders();
        break;
    case 0x0802: case 0x0803: case 0x0804: case 0x0805: case 0x0806: case 0x0808: case 0x0809: case 0x080A:
    case 0x080B: case 0x080C: case 0x080D: case 0x080F: case 0x8002: case 0x8003:
        w.Write(135);
        w.Cause();
        w.Write(199);
        w.Write(147);
        w.Coders();
        break;
    case 0x080E: case 0x0810: case 0x0823: case 0x0830:
        w.Write(193);
        w.Cause();
        w.Write(168);
        break;
    case 0x0811:
        w.Write(193);
        // ", search next" follows the PR item, with the comma only when something precedes it.
        if (s.GetLength() > 0)
            s.AppendText(", ");
        s.AppendText("search next");
        w.Cause();
        break;
    case 0x0813: w.Cause(); break;
    case 0x0815: w.Write(128); break;
    case 0x081B: case 0x0822:
        for (uint8_t tag : {197, 198, 205})
            w.Write(tag);
        break;
    case 0x0833:
        w.Write(197);
        w.Write(198);
        w.Cause();
        break;
    case 0x0834: case 0x0835:
        w.Write(197);
        w.Write(164);
        if (flags.event == 0x0835)
            w.Cause();
        break;
    case 0x0816: case 0x0817:
        // These events also need a third byte, printed as the recovery number.
        if (n >= 3) {
            w.Device("SWITI", " recovery ");
            s.AppendUInt(data[2]).AppendText(flags.event == 0x0816 ? " OK" : " FAIL");
        }
        break;
    case 0x0818: if (n >= 2) w.Device("SWITI", " failure, recovering..."); break;
    case 0x0819: if (n >= 2) w.Device("SWITI", " recovered"); break;
    case 0x081A: if (n >= 2) w.Device("SWITI", " unrecoverable failure"); break;
    case 0x081C: if (n >= 2) w.Device("SWITI", " manual restart"); break;
    case 0x081D: if (n >= 2) w.Device("QFALC", " manual restart"); break;
    case 0x081E: if (n >= 2) w.Device("QFALC", " automatic restart"); break;
    case 0x081F:
        for (uint8_t tag : {200, 201, 199})
            w.Write(tag);
        break;
    case 0x0820: case 0x0821:
        w.Write(199);
        w.Write(147);
        w.Coders();
        break;
    case 0x0824: case 0x0829: case 0x0832: w.Write(137); break;
    case 0x082A: case 0x082F: case 0x0836:
        for (uint8_t tag : {146, 147, 148})
            w.Write(tag);
        if (flags.event == 0x0836)
            w.Cause();
        break;
    case 0x082B:
        w.Write(147);
        w.Write(148);
        break;
    case 0x082C:
        w.Write(128);
        w.Write(129);
        w.Write(201, "LCS-CD:");
        break;
    case 0x082D:
        w.Write(151);
        w.Write(147);
        break;
    case 0x0837: case 0x0838:
        w.Write(135);
        w.Write(165);
        w.CodecChange();
        w.Cause();
        break;
    case 0x0839:
        for (uint8_t tag : {133, 128, 158, 159})
            w.Write(tag);
        break;
    case 0x8004:
        w.Write(158);
        w.Write(159);
        break;
    case 0x8005: w.Write(129); break;
    case 0x8006:
        w.Write(129);
        // This event always explains its cause, whatever the flags say; only this writer's copy of
        // the flags changes.
        w.SetExplain(true);
        w.Cause();
        break;
    case 0x0831: w.Write(204); break;
    default: break;
    }
}

void LogEvtFormatSip(const uint8_t* data, uint32_t n, cTextStream& s, const cEvtFlags& flags)
{
    cElemWriter w(data, n, s, flags);
    switch (flags.event) {
    case 0x4000: w.Setup(true); break;
    case 0x4001: case 0x4002:
        w.Write(135);
        w.Cause();
        w.Write(199);
        w.Write(147);
        w.Coders();
        break;
    default: break;
    }
}

void LogEvtFormatMlmPpp(const uint8_t* data, uint32_t n, cTextStream& s, const cEvtFlags& flags)
{
    // The low byte of the event selects the kind. Kinds above 7, and areas shorter than the fixed
    // prefix, write nothing.
    const uint32_t kind = flags.event & 0xFF;
    // The prefix holds the resource type and number, little-endian, printed as RES:type-number;
    // kinds 1 to 7 add a two-byte LSN. Elements follow the prefix: for kind 2 with n = 10 they are
    // the 4 bytes from offset 6.
    const uint32_t fixed = kind == 0 ? 4 : 6;
    if (kind > 7 || n < fixed)
        return;
    cElemWriter w(data + fixed, n - fixed, s, flags);
    w.Item("RES:").AppendText(ResTypeName(data[0] | (data[1] << 8))).AppendChar('-');
    s.AppendUInt(static_cast<uint32_t>(data[2] | (data[3] << 8)));
    if (fixed == 6)
        w.Item("LSN:").AppendHexFormat(static_cast<uint32_t>(data[4] | (data[5] << 8)), 0, 4);
    switch (kind) {
    case 0:
        for (uint8_t tag : {128, 129, 130, 131, 134})
            w.Write(tag);
        break;
    case 1:
        for (uint8_t tag : {128, 129, 130, 131})
            w.Write(tag);
        break;
    case 2: w.Write(134); break;
    case 3: break;
    // Kinds 4 to 7 write the ISDN and SIP causes and then the SLINK cause.
    default:
        w.Cause();
        w.Write(202);
        break;
    }
}

void LogEvtFormatSms(const uint8_t* data, uint32_t n, cTextStream& s, const cEvtFlags& flags)
{
    struct cSmsEvent {
        uint16_t event;
        uint8_t tags[3];
    };
    // Each event lists up to three tags, written in the listed order; unused slots are zero and
    // skipped.
    static constexpr cSmsEvent kSmsEvents[] = {
        {0x1000, {12, 3}},     {0x1001, {11, 3}},     {0x1002, {11, 43}}, {0x1003, {11, 43}}, {0x1004, {12}},
        {0x1005, {40}},        {0x100F, {40}},        {0x100A, {13, 2, 14}}, {0x100B, {10, 2}}, {0x100C, {10, 43}},
        {0x100D, {10, 43}},    {0x100E, {13, 43}},    {0x1013, {12, 3, 21}}, {0x1014, {12, 3, 21}},
        {0x1015, {12, 3, 21}}, {0x1016, {12, 3, 21}}, {0x1017, {12, 3, 21}}, {0x1018, {12, 3, 21}},
    };
    const auto* row = std::find_if(std::begin(kSmsEvents), std::end(kSmsEvents),
                                   [&](const cSmsEvent& e) { return e.event == flags.event; });
    if (row == std::end(kSmsEvents))
        return;
    // The writer is built over the whole data area and is used here for item spacing and labels.
    cElemWriter w(data, n, s, flags);
    for (uint8_t tag : row->tags) {
        if (tag != 0)
            WriteSmsElement(w, tag, data, n, s, flags.extended, flags.explain);
    }
}
