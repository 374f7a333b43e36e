/*
 * Checks how the debug log event formatter turns a cDbgLogRecord into text. LogEvtFormatHead
 * builds the fixed-width row head, LogEvtFormatDetails builds the parameter text from the record's
 * data, and LogEvtFormatRecord writes both after checking both buffer sizes. The helpers build
 * records with one fixed date and time, and encode tag-length elements, so each expected string
 * can be written out literally. Further cases cover the event name table, looking up elements by
 * tag with LogElemGet and LogElemFind, and escaping log text into a cTextStream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/filefmt/packed_number.h"
#include "common/text/text_stream.h"
#include "diag/event_formatter.h"
#include "diag/event_name_rows.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every record is dated 7/3/2023 at 09:05:07, which the head prints as "070323 090507". The length
// field is 18 plus the data size, and the data bytes are copied into r.data.
cDbgLogRecord MakeRecord(uint16_t type, uint16_t number, uint16_t session, uint16_t callId, uint16_t event,
                         const Bytes& data = {})
{
    // Value-initialised, so fields not set below start at zero, and so does r.data when no data is
    // given.
    cDbgLogRecord r{};
    r.length = static_cast<uint8_t>(18 + data.size());
    r.day = 7;
    r.month = 3;
    r.year = 2023;
    r.hour = 9;
    r.minute = 5;
    r.second = 7;
    r.resType = type;
    r.resNumber = number;
    r.session = session;
    r.callId = callId;
    r.event = event;
    if (!data.empty())
        std::memcpy(r.data, data.data(), data.size());
    return r;
}

// LogEvtFormatHead returns the count of characters written, and the string is cut to that count
// instead of relying on a terminator in the buffer.
std::string Head(const cDbgLogRecord& r)
{
    char buffer[80];
    uint32_t length = LogEvtFormatHead(&r, buffer, sizeof buffer);
    return std::string(buffer, length);
}

// Resource type 612 with number 5 is the CtiP-5 head seen in RowHeads. The data goes into the
// record and is also passed separately with its length, which is what LogEvtFormatDetails formats.
std::string Details(uint16_t event, const Bytes& data, bool explain = false, bool extended = false,
                    uint16_t type = 612)
{
    const cDbgLogRecord r = MakeRecord(type, 5, 1, 1, event, data);
    char buffer[512];
    const uint32_t n = static_cast<uint32_t>(data.size());
    uint32_t length = LogEvtFormatDetails(&r, data.data(), n, buffer, sizeof buffer, explain, extended);
    return std::string(buffer, length);
}

// Encodes one element as the tag, a one-byte length covering codes and text, then the code bytes
// and the text. For example, Text(128, "555", {0x10, 1}) gives 128, 5, 0x10, 1, '5', '5', '5'.
Bytes Text(uint8_t tag, const std::string& value, const Bytes& codes = {})
{
    Bytes b{tag, static_cast<uint8_t>(codes.size() + value.size())};
    b.insert(b.end(), codes.begin(), codes.end());
    b.insert(b.end(), value.begin(), value.end());
    return b;
}

// Concatenates the elements in the given order, so the formatter sees them in that order.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Each head is 50 characters: date and time, the resource name padded to 10, the session in 5, the
// call id in 4, and the event name padded to 14. A resource number of 0 prints CtiSys, and a zero
// call id is left blank. Numbers such as 601, 1601 and 0xFFF8 print a service name, while an
// unlisted 2000 prints as Cti~2000. For type 641, event 302 shows the session as the resource
// number with session 0, and event 303 shows Iprtr with the session.
TEST(EventFormatter, RowHeads)
{
    struct Case {
        cDbgLogRecord record;
        const char* head;
    };
    const Case cases[] = {
        {MakeRecord(612, 5, 12, 34, 0x0800), "070323 090507 CtiP-5        12   34 E-CallRx      "},
        {MakeRecord(612, 0, 12, 34, 0x0800), "070323 090507 CtiSys        12      E-CallRx      "},
        {MakeRecord(612, 601, 1, 0, 0x0101), "070323 090507 CtiCl-1        1      Diag          "},
        {MakeRecord(612, 1601, 1, 2, 0x0250), "070323 090507 CtiSLink       1    2 Unknown       "},
        {MakeRecord(612, 0xFFF8, 1, 2, 0x0837), "070323 090507 CtiVm          1    2 E-CodecChngRx "},
        {MakeRecord(612, 2000, 1, 2, 0x081D), "070323 090507 Cti~2000       1    2 Cti QFalc MR  "},
        {MakeRecord(641, 1, 4, 9, 302), "070323 090507 Ip-4           0      Diag          "},
        {MakeRecord(641, 1, 4, 9, 303), "070323 090507 Iprtr          4      Diag          "},
        {MakeRecord(691, 1, 3, 0, 0x0400), "070323 090507 NPvl-3         3      I-CallTx      "},
        {MakeRecord(516, 2, 65535, 0, 0xFFFE), "070323 090507 Eth-2      65535      Warning       "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Head(c.record), c.head);
}

// The table has 145 names. Code 0 and unlisted codes such as 0x0250 give "Unknown", while 0x01FF
// gives "Diag" and 0xFFFF gives "Warning".
TEST(EventFormatter, EventNames)
{
    EXPECT_EQ(kDbgEventNameCount, 145u);
    EXPECT_STREQ(LogEvtName(0x0200), "CallRx");
    EXPECT_STREQ(LogEvtName(0x0224), "Route Match");
    EXPECT_STREQ(LogEvtName(0x0839), "E-PreRoute");
    EXPECT_STREQ(LogEvtName(0xFFFF), "Warning");
    EXPECT_STREQ(LogEvtName(0x01FF), "Diag");
    EXPECT_STREQ(LogEvtName(0x0250), "Unknown");
    EXPECT_STREQ(LogEvtName(0), "Unknown");
}

TEST(EventFormatter, RecordNeedsRoomForTheHead)
{
    const cDbgLogRecord r = MakeRecord(612, 5, 12, 34, 0xFFFE);
    char text[64] = "unchanged";
    char details[64];
    // One less than the 50 that textLength reports on success below, so the call is refused with
    // 24 and nothing is written to the text.
    uint32_t textLength = 49;
    uint32_t detailsLength = sizeof details;
    EXPECT_EQ(LogEvtFormatRecord(&r, text, &textLength, details, &detailsLength, false, false), 24);
    EXPECT_STREQ(text, "unchanged");
    textLength = sizeof text;
    // The text buffer is now large enough, but a details buffer of 3 is still refused with 24.
    detailsLength = 3;
    EXPECT_EQ(LogEvtFormatRecord(&r, text, &textLength, details, &detailsLength, false, false), 24);
    detailsLength = sizeof details;
    // Event 0xFFFE formats to the events-loss line.
    ASSERT_EQ(LogEvtFormatRecord(&r, text, &textLength, details, &detailsLength, false, false), 0);
    EXPECT_EQ(textLength, 50u);
    EXPECT_EQ(std::string(details, detailsLength), "--------- Events loss --------");
}

// Too-short data gives empty details: event 261 needs a third byte before it prints anything. With
// explain set, a code pair such as 07,19 is followed by its meaning in parentheses.
TEST(EventFormatter, DiagAndCorDetails)
{
    Bytes ike{5, 0, 1, 0, 0, 10, 0xF4, 0x01, 1};
    // Bytes 1 to 4 hold 0x0012D687 = 1234567, low byte first, which is printed truncated as 1.234
    // with the unit M.
    Bytes rates{2, 0x87, 0xD6, 0x12, 0, 0, 0, 0, 0};
    struct Case {
        uint16_t event;
        Bytes data;
        bool explain;
        const char* details;
    };
    const Case cases[] = {
        {261, {0, 4}, false, ""},
        {261, {0, 4, 9}, false, "PLink:RD SLink:CN ATN:NOCHAN"},
        {260, {1, 1, 0}, false, "L1-ST:UP DCD:UP DTR:dn"},
        {278, {3, 0}, false, "Lan-3:NA"},
        {290, ike, false, "IKE SA Host:5 State:UP IP:010.000.000.001:500"},
        {308, {3, 3, 4, 9}, false, "P1:UP P2:UP B:-  B-C:- "},
        {314, rates, false, "ST:UP   RX/TX:1.234/0 M"},
        {321, {1, 1, 2, 0, 3, 9}, false, "ST:UP PING:UP TUNNEL:UP PATHS:dU."},
        {300, {'O', 'K', 0, 'X'}, false, "CLI-ST:OK"},
        {295, {0, 1, 9}, false, "VOICE-ST:dn PDN-ST:RD SMS-ST:ERR"},
        {0xFFFF, {1, 2}, false, ""},
        {520, {7, 0x19, 5}, true, "07,19 (RES NC, Type of packet not valid for p6 state) LSN:0005"},
        {520, {7, 0x19}, false, "07,19"},
        {541, {3, 5, 0x26}, true, "PR:3 05,26 (CLR NC, Packet disallowed: packet too short), search next"},
        {541, {}, false, "search next"},
        {545, {1, 2, 3, 4}, false, "CM:01 RC:02 LSN:0003 INFO:04"},
        {548, {}, false, "PR:INT"},
    };
    // Streaming the event number names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(Details(c.event, c.data, c.explain), c.details) << c.event;
}

TEST(EventFormatter, X25CallDetails)
{
    uint8_t packed[kBcdMaxRecord];
    uint32_t length = sizeof packed;
    const uint8_t facilities[] = {0x42};
    const uint8_t userData[] = {1, 0, 0, 0, 'H', 'i'};
    // Packs called number 123, calling number 45, one facility byte and six user data bytes. A
    // return of 1 is success, and length is updated to the packed size.
    ASSERT_EQ(BcdPackNumbers("123", 3, "45", 2, facilities, 1, userData, 6, packed, &length), 1);
    Bytes call{1, 0, 0, 10};
    call.insert(call.end(), packed, packed + length);
    EXPECT_EQ(Details(512, call, false, false, 581), "CG:45 CD:123 PID:01000000 UD:Hi FF:42 IPSRC:010.000.000.001");
    Bytes connected{0x2A};
    connected.insert(connected.end(), call.begin(), call.end());
    EXPECT_EQ(Details(514, connected, false, false, 581),
              "LSN:002A CG:45 CD:123 PID:01000000 UD:Hi FF:42 IPDEST:010.000.000.001");
    // Without the address in front for other resources.
    EXPECT_EQ(Details(512, Bytes(packed, packed + length), false, false, 577), "CG:45 CD:123 PID:01000000 UD:Hi FF:42");
}

// With extended set, the code bytes are shown as letters before the number, for example "ie" for
// 0x10,1. Blanks and quotes in numbers are escaped. Event 0x8001 shows only CD, and CAUSE shows at
// most five bytes, explained only when there are one or two. SIPCAUSE 0xE6,0x01 is 486 low byte
// first. Tag 4 has a two-byte length (0, 2 → 2), so its content 135, 1 is skipped instead of being
// read as a channel. The next CH holds 0x1234 = 4660. For event 0x100C the four bytes 0x4C, 1, 0,
// 0 give ERR:332.
TEST(EventFormatter, CallElements)
{
    // The codes 0x10, 1 are what the extended form shows as "ie".
    const Bytes called = Text(128, "555", {0x10, 1});
    const Bytes redirecting = Text(139, "777", {0x20, 9, 0, 3, 0});
    struct Case {
        uint16_t event;
        Bytes data;
        bool explain;
        bool extended;
        const char* details;
    };
    const Case cases[] = {
        {0x0800, called, false, false, "CD:555"},
        {0x0800, called, false, true, "CD:ie555"},
        {0x0800, Text(128, "5 5\"", {0, 0}), false, false, "CD:5\\s5\\\""},
        {0x0800, Join({called, redirecting}), false, true, "CD:ie555 RG:npaz777"},
        {0x8001, Join({called, redirecting}), false, false, "CD:555"},
        {0x0800, Join({Text(129, "123", {0, 1, 0x20, 1}), Text(147, "bob")}), false, true, "CG:uerv123 USER:bob"},
        {0x0802, Bytes{132, 2, 0x81, 0x90}, true, false, "CAUSE:81 90 (LPN, Normal call clearing)"},
        {0x0802, Bytes{132, 1, 0x8A}, true, false, "CAUSE:8A (BI)"},
        {0x0802, Bytes{132, 3, 0x81, 0x90, 1}, true, false, "CAUSE:81 90 01"},
        {0x0802, Bytes{132, 6, 1, 2, 3, 4, 5, 6}, false, false, "CAUSE:01 02 03 04 05"},
        {0x4001, Bytes{170, 2, 0xE6, 0x01}, true, false, "SIPCAUSE:486 (Busy Here)"},
        // An element that runs past the data ends the search.
        {0x0802, Bytes{135, 1, 7, 147, 10, 'a'}, false, false, "CH:7"},
        {0x0802, Bytes{147, 10, 'a', 135, 1, 7}, false, false, ""},
        // A two-byte length is skipped whole.
        {0x0802, Bytes{4, 0, 2, 135, 1, 135, 2, 0x34, 0x12}, false, false, "CH:4660"},
        {0x0801, Bytes{203, 1, 1, 136, 1, 0x10, 195, 1, 3, 134, 0, 166, 3, 2, 8, 0}, false, true,
         "AS:Vm BC:3.1kHz TY:CtoC MPX:YES CODERS:G.711,G.729A"},
        {0x0801, Bytes{203, 1, 2, 136, 1, 0x30}, false, false, "AS:UNKNOWN BC:30"},
        {0x082A, Join({Bytes{146, 1, 2}, Text(148, "ops")}), false, false, "RULE:NOANS GROUP:ops"},
        {0x0811, Bytes{193, 2, 0xFD, 0xFF, 132, 1, 0x81}, true, false, "PR:CPK, search next CAUSE:81 (LPN)"},
        {0x0811, Bytes{}, false, false, "search next"},
        {0x080E, Bytes{193, 1, 7}, false, false, "PR:7  "},
        {0x0837, Bytes{135, 1, 3, 166, 2, 2, 8, 166, 1, 8}, false, false, "CH:3 from G.711,G.729A to G.729A"},
        {0x0837, Bytes{166, 2, 2, 8}, false, false, "from G.711,G.729A to "},
        {0x0837, Bytes{135, 1, 3}, false, false, "CH:3"},
        {0x081F, Bytes{199, 2, 0x81, 0x88, 199, 1, 0x83}, false, false, "PI:81 88 PI:83"},
        {0x8006, Bytes{132, 2, 0x81, 0x90}, false, false, "CAUSE:81 90 (LPN, Normal call clearing)"},
        {0x082D, Bytes{151, 1, 2}, false, false, "PHASE:ACTIVE"},
        {0x0839, Bytes{158, 1, 1, 159, 1, 0}, false, false, "HOLD:YES DIALIN:NO"},
        {0x0404, Bytes{0x41, 2, 3, 0, 0x1A, 0, 202, 1, 9, 132, 1, 0x81}, false, false,
         "RES:X25-3 LSN:001A CAUSE:81 SLINK-CAUSE:ECHOFAIL"},
        {0x2000, Join({Bytes{0x41, 2, 3, 0}, called}), false, true, "RES:X25-3 CD:ie555"},
        {0x1000, Bytes{12, 4, 7, 0, 0, 0, 3, 4, 0x11, 0xA1, '1', '2'}, false, true, "P:7 CG:ierv12"},
        {0x1000, Bytes{3, 3, 0x11, '1', '2'}, false, false, "CG:12"},
        {0x100C, Bytes{10, 4, 1, 0, 0, 0, 43, 4, 0x4C, 1, 0, 0}, true, false, "P:1 ERR:332 (Network Timeout)"},
        {0x1013, Bytes{21, 4, 0x10, 0, 2, 9}, false, false, "MSG:16 FNUM:2 FID:9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Details(c.event, c.data, c.explain, c.extended), c.details) << std::hex << c.event;

    // Only the start and the last 16 characters of the SWITI text are checked.
    const std::string switi = Details(0x0816, Bytes{9, 2, 5});
    EXPECT_EQ(switi.rfind("SWITI ", 0), 0u);
    EXPECT_EQ(switi.substr(switi.size() - 16), "-2 recovery 5 OK");
}

TEST(EventFormatter, ElementExtraction)
{
    const Bytes data{199, 2, 0x81, 0x88, 135, 1, 7, 199, 1, 0x83};
    uint8_t areas[2][5] = {};
    uint32_t count = 2;
    // Each found element is copied with its length byte first: areas[0] becomes 2, 0x81, 0x88 and
    // areas[1] becomes 1, 0x83, and count comes back as 2.
    EXPECT_EQ(LogElemGet(199, areas, sizeof areas, data.data(), static_cast<uint32_t>(data.size()), &count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(areas[0][0], 2);
    EXPECT_EQ(areas[0][2], 0x88);
    EXPECT_EQ(areas[1][0], 1);
    EXPECT_EQ(areas[1][1], 0x83);
    // An area below the tag's smallest size.
    count = 2;
    // Nine bytes for the two areas is refused with 24.
    EXPECT_EQ(LogElemGet(199, areas, 9, data.data(), static_cast<uint32_t>(data.size()), &count), 24);
    uint16_t channel = 0;
    // The two-byte area receives CH element 7. A null count is accepted when one element is read.
    EXPECT_EQ(LogElemGet(135, &channel, 2, data.data(), static_cast<uint32_t>(data.size()), nullptr), 0);
    EXPECT_EQ(channel, 7);
    // A tag missing from the data gives 24, but empty data gives 0.
    EXPECT_EQ(LogElemGet(170, &channel, 2, data.data(), static_cast<uint32_t>(data.size()), nullptr), 24);
    EXPECT_EQ(LogElemGet(170, &channel, 2, data.data(), 0, nullptr), 0);
    uint32_t offset = 0;
    // The offset is that of the tag byte, here 4, after the 199 element of four bytes.
    EXPECT_EQ(LogElemFind(135, data.data(), static_cast<uint32_t>(data.size()), &offset), 0);
    EXPECT_EQ(offset, 4u);
    // A tag-4 element whose head is cut.
    const Bytes cut{4, 0};
    EXPECT_EQ(LogElemFind(4, cut.data(), 2, &offset), 24);
}

// A blank becomes \s, a quote becomes \", byte 0xE9 becomes \xE9, a backslash is doubled, a tab
// becomes \t, and ~ stays as it is.
TEST(EventFormatter, EscapesLogTexts)
{
    char buffer[64];
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    LogEscapeAppend(s, "a b\"\xE9\\\t~");
    s.Finish();
    EXPECT_STREQ(buffer, "a\\sb\\\"\\xE9\\\\\\t~");
}

}  // namespace
