// The CTI port table and its interface in a factory store: adding, finding
// and deleting ports, the value checks, the numbers of POTS ports, the
// clock-source test, the corrections of loaded rows and the orphan purge.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/values/party_number.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/ports/cti_port_service.h"
#include "hardware/hw_service.h"
#include "lists/list_service.h"

namespace {

// kPorts is the table id under which the Tab calls find the CTI port table. kCtiSysType is the
// port-block type that PortFindByType searches for to reach the block holding the switch number
// length.
constexpr uint32_t kPorts = 4152;
constexpr uint16_t kCtiSysType = 174;

// Each test starts from a freshly initialised store at factory defaults. CfgTerm runs first in
// SetUp so that nothing left by an earlier test survives.
class CtiPorts : public testing::Test {
protected:
    void SetUp() override {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kPorts));
    }
    void TearDown() override { CfgTerm(); }

    // Only a length in 1..20 is asserted, so a caller can pass 21 and carry on with the refused
    // value. Both plain success and CFG_SET_WITH_CHANGES count as accepted.
    static void SetNumLength(uint8_t length) {
        uint16_t port = 0;
        ASSERT_TRUE(PortFindByType(kCtiSysType, &port));
        uint32_t size = 1;
        // The block refuses a length outside 1..20; a new length renumbers the ports (21).
        const CfgError r = static_cast<CfgError>(PortSetParam(port, 114, &length, &size));
        if (length >= 1 && length <= 20) {
            ASSERT_TRUE(r == CFG_SUCCESS || r == CFG_SET_WITH_CHANGES) << r;
        }
    }
    // A port on a card that exists.
    static uint32_t Add(uint16_t number, uint16_t type, uint8_t card, uint8_t position, uint8_t mode) {
        // The card is created only when HwFind misses it, so several ports on one card share it.
        // row starts at 999 so that an add which never writes it stays visible.
        if (!HwFind(type, card, nullptr)) {
            EXPECT_EQ(HwCreateDevice(type, card, nullptr), CFG_SUCCESS);
        }
        uint32_t row = 999;
        EXPECT_EQ(CtiPortAdd(number, type, card, position, mode, &row), CFG_SUCCESS);
        return row;
    }
    // The whole row is copied, which lets the tests memcmp a before and after image to prove that
    // a refused write changed no byte.
    static cCtiPortRecord Rec(uint32_t row) {
        cCtiPortRecord port{};
        EXPECT_EQ(TabGetRecord(kPorts, row, &port, sizeof port), CFG_SUCCESS);
        return port;
    }
    // The value lives in a uint32_t whose address is passed with the given length, so narrow
    // fields take length 1 or 2.
    static CfgError Set(uint32_t row, uint16_t id, uint32_t value, uint32_t length = 1) {
        return TabSetParam(kPorts, row, id, &value, &length);
    }
    // Init sets the remaining fields of the number to their defaults. snprintf cuts the digits to
    // fit the array and always terminates them.
    static cPartyNumberFull Num(const char* digits) {
        cPartyNumberFull num;
        num.Init();
        std::snprintf(num.digits, sizeof num.digits, "%s", digits);
        return num;
    }
    // num is taken by reference because a refused write reports the port holding the number in
    // num's first two bytes, as PotsNumbersFollowTheLengthAndMayNotRepeat shows.
    static CfgError SetNum(uint32_t row, cPartyNumberFull& num) {
        uint32_t length = sizeof num;
        return TabSetParam(kPorts, row, 17, &num, &length);
    }
    static std::string NumText(uint16_t port) {
        char text[32] = {};
        EXPECT_EQ(CtiPortGetNumText(port, text), CFG_SUCCESS);
        return text;
    }
};

TEST_F(CtiPorts, NewRowHasTheDefaults) {
    // Row 7 was never added, so it shows the image a free row holds.
    const cCtiPortRecord port = Rec(7);
    EXPECT_EQ(port.used, 0);
    EXPECT_STREQ(port.num.digits, "*");
    EXPECT_EQ(port.num.ton, 255);
    // The address-book number is viewed as a cPartyNumber only to ask IsAny.
    EXPECT_TRUE(reinterpret_cast<const cPartyNumber&>(port.addrbookNum).IsAny());
    EXPECT_STREQ(port.cdo.digits, "#");
    EXPECT_EQ(port.ipPermit.kind, 255);
    EXPECT_STREQ(port.country, "SYS");
    EXPECT_EQ(port.opstate, 2);
    EXPECT_EQ(port.act, 1);
    EXPECT_EQ(port.framing, 4);
    for (uint8_t ch : port.channels) EXPECT_EQ(ch, 0);
    EXPECT_EQ(port.clipLevel, -128);
    EXPECT_EQ(port.qn201, 260);
}

TEST_F(CtiPorts, AddFillsTheTableAndRefusesBadNumbersFirst) {
    // Numbers 0 and 601 are refused with 14 before any row is taken, so the count stays 0.
    EXPECT_EQ(CtiPortAdd(0, kHwTypeQpri, 1, 1, kCtiModeE1Isdn, nullptr), 14);
    EXPECT_EQ(CtiPortAdd(601, kHwTypeQpri, 1, 1, kCtiModeE1Isdn, nullptr), 14);
    EXPECT_EQ(TabRowCount(kPorts), 0u);
    for (uint16_t n = 1; n <= 600; ++n) {
        uint32_t row = 0;
        ASSERT_EQ(CtiPortAdd(n, kHwTypeQpri, 1, 1, kCtiModeE1Isdn, &row), CFG_SUCCESS);
        // Rows fill from 0 upward, so number n lands in row n-1.
        ASSERT_EQ(row, n - 1u);
    }
    // Number 600 already exists, yet the refusal is CFG_TABLE_FULL, so adding a number twice is
    // not refused (FindGivesTheLowestRowAndNothingForZero adds 5 twice). 601 still gives 14, so
    // the number check runs before the space check.
    EXPECT_EQ(CtiPortAdd(600, kHwTypeQpri, 1, 1, kCtiModeE1Isdn, nullptr), CFG_TABLE_FULL);
    EXPECT_EQ(CtiPortAdd(601, kHwTypeQpri, 1, 1, kCtiModeE1Isdn, nullptr), 14);
    EXPECT_EQ(TabRowCount(kPorts), 600u);
}

TEST_F(CtiPorts, AddSetsTheFieldsOfTheMode) {
    const uint32_t bri = Add(10, kHwTypeBri4, 1, 1, kCtiModeBri);
    const uint32_t cell = Add(11, kHwTypeCell32, 1, 1, kCtiModeCell);
    const uint32_t pots = Add(12, kHwTypePots, 1, 1, kCtiModePots);
    const uint32_t e1 = Add(13, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    // Add fills the companions of the mode: BRI and CELL get log 3, POTS gets 0, CELL gets type 4
    // and its own signalling.
    EXPECT_EQ(Rec(bri).log, 3);
    // An E1-ISDN port signals on channel 16 from the start; no other mode has
    // a signalling channel.
    EXPECT_EQ(Rec(e1).channels[16], kCtiChSig);
    EXPECT_EQ(Rec(bri).channels[16], kCtiChFree);
    EXPECT_EQ(Rec(cell).signalling, kCtiSigCell);
    EXPECT_EQ(Rec(cell).type, 4);
    EXPECT_EQ(Rec(cell).log, 3);
    EXPECT_EQ(Rec(pots).signalling, kCtiSigPots);
    EXPECT_EQ(Rec(pots).log, 0);
    int type = 0, number = 0;
    // The device lookup goes by port number and returns the card type and card number given to
    // Add.
    EXPECT_EQ(CtiPortGetDeviceByNumber(11, &type, &number), CFG_SUCCESS);
    EXPECT_EQ(type, kHwTypeCell32);
    EXPECT_EQ(number, 1);
    uint32_t slot = 0;
    EXPECT_EQ(CtiPortGetDeviceSlot(pots, &slot), CFG_SUCCESS);
    // The Is helpers take port numbers (10, 11, 13), not rows.
    EXPECT_TRUE(CtiPortIsBri(10));
    EXPECT_TRUE(CtiPortIsCell(11));
    EXPECT_FALSE(CtiPortIsPots(13));
}

TEST_F(CtiPorts, FindGivesTheLowestRowAndNothingForZero) {
    Add(5, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    const uint32_t second = Add(9, kHwTypeQpri, 1, 2, kCtiModeE1Isdn);
    const uint32_t third = Add(5, kHwTypeQpri, 1, 3, kCtiModeE1Isdn);
    uint32_t row = 99;
    // Port 5 sits in rows 0 and 2; CtiPortFind returns 1 and the lower row.
    EXPECT_EQ(CtiPortFind(5, &row), 1);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(CtiPortFind(9, &row), 1);
    EXPECT_EQ(row, second);
    EXPECT_EQ(CtiPortFind(8, &row), 0);
    // A missing number gives 0 from CtiPortFind but code 68 from CtiPortFindCode.
    EXPECT_EQ(CtiPortFindCode(8, &row), 68);
    // A damaged row holding number 0.
    ASSERT_EQ(Set(third, 2, 0, 2), CFG_SUCCESS);
    EXPECT_EQ(CtiPortFind(0, &row), 0);
    uint16_t number = 77;
    // A row holding number 0 is reported with 68 and the number 0, and is never found by number.
    // Row 500 is not in use and also gives 68.
    EXPECT_EQ(CtiPortGetNumber(third, &number), 68);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(CtiPortGetNumber(second, &number), CFG_SUCCESS);
    EXPECT_EQ(number, 9);
    EXPECT_EQ(CtiPortGetNumber(500, &number), 68);
}

TEST_F(CtiPorts, ActivationByRowNumberAndCard) {
    const uint32_t a = Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    const uint32_t b = Add(2, kHwTypeQpri, 1, 2, kCtiModeE1Isdn);
    const uint32_t c = Add(3, kHwTypeQpri, 2, 1, kCtiModeE1Isdn);
    // Only the ports of QPRI card 1 (rows a and b) are deactivated; port 3 on card 2 stays active.
    EXPECT_EQ(CtiPortDeactivateByDevice(kHwTypeQpri, 1), CFG_SUCCESS);
    EXPECT_FALSE(CtiPortIsActive(a));
    EXPECT_FALSE(CtiPortIsActive(b));
    EXPECT_TRUE(CtiPortIsActive(c));
    EXPECT_EQ(CtiPortFindActive(1, nullptr), 0);
    EXPECT_EQ(CtiPortActivateByNumber(2), CFG_SUCCESS);
    EXPECT_EQ(CtiPortFindActive(2, nullptr), 1);
    // Port number 4 and row 300 do not exist, and both return 68.
    EXPECT_EQ(CtiPortActivateByNumber(4), 68);
    EXPECT_EQ(CtiPortActivate(300), 68);
}

TEST_F(CtiPorts, PotsNumbersFollowTheLengthAndMayNotRepeat) {
    // With length 3, a POTS number must have exactly three digits unless it is "#".
    SetNumLength(3);
    const uint32_t first = Add(101, kHwTypePots, 1, 1, kCtiModePots);
    const uint32_t second = Add(102, kHwTypePots, 1, 2, kCtiModePots);
    cPartyNumberFull num = Num("201");
    ASSERT_EQ(SetNum(first, num), CFG_SUCCESS);
    num = Num("201");
    const cCtiPortRecord before = Rec(second);
    // Port 101 holds "201" and is active, so the write is refused and the holder's number 101 is
    // copied into num's first two bytes.
    EXPECT_EQ(SetNum(second, num), CFG_CONFLICTING_VALUE);
    uint16_t holder = 0;
    std::memcpy(&holder, &num, sizeof holder);
    EXPECT_EQ(holder, 101);
    const cCtiPortRecord after = Rec(second);
    // The refused write left every byte of the second row as it was.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    num = Num("1234");
    // "1234" has the wrong length and gives 70. "12a" has a letter and is invalid. "#" is accepted
    // at any length. An empty text is invalid.
    EXPECT_EQ(SetNum(second, num), 70);
    num = Num("12a");
    EXPECT_EQ(SetNum(second, num), CFG_INVALID_VALUE);
    num = Num("#");
    EXPECT_EQ(SetNum(second, num), CFG_SUCCESS);
    num = Num("");
    EXPECT_EQ(SetNum(second, num), CFG_INVALID_VALUE);
    // An inactive port's equal number does not conflict.
    ASSERT_EQ(CtiPortDeactivate(first), CFG_SUCCESS);
    num = Num("201");
    EXPECT_EQ(SetNum(second, num), CFG_SUCCESS);
    EXPECT_EQ(NumText(102), "201");
    // The interface's own conflict test counts inactive ports too.
    holder = 0;
    num = Num("201");
    EXPECT_EQ(CtiPortCheckNumConflict(102, &num, &holder), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(holder, 101);
    num = Num("#");
    EXPECT_EQ(CtiPortCheckNumConflict(102, &num, &holder), CFG_SUCCESS);
    // An ISDN port takes patterns of any length.
    const uint32_t isdn = Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    num = Num("0?");
    // "0?" is accepted. An empty text gives CFG_INVALID_LENGTH here, not CFG_INVALID_VALUE as on
    // POTS, and presentation 254 with screening 1 is refused.
    EXPECT_EQ(SetNum(isdn, num), CFG_SUCCESS);
    num = Num("");
    EXPECT_EQ(SetNum(isdn, num), CFG_INVALID_LENGTH);
    num = Num("201");
    num.presentation = 254;
    num.screening = 1;
    EXPECT_EQ(SetNum(isdn, num), CFG_INVALID_VALUE);
}

TEST_F(CtiPorts, NumTextsOfTheInterface) {
    // With length 4 the parser keeps "1234" from "ie1234" and refuses "123" with 70. Unknown port
    // 106 gives 68, an empty text 14 and 25 digits 16.
    SetNumLength(4);
    Add(105, kHwTypePots, 1, 1, kCtiModePots);
    cPartyNumberFull num;
    EXPECT_EQ(CtiPortParseNumText(105, "ie1234", &num), CFG_SUCCESS);
    EXPECT_STREQ(num.digits, "1234");
    EXPECT_EQ(CtiPortParseNumText(105, "123", &num), 70);
    EXPECT_EQ(CtiPortParseNumText(106, "1234", &num), 68);
    EXPECT_EQ(CtiPortParseNumText(105, "", &num), 14);
    EXPECT_EQ(CtiPortParseNumText(105, "1234567890123456789012345", &num), 16);
    uint16_t ref = 9;
    // "none" is 0 and numbers run up to 600, the highest port number; 601 gives 15.
    EXPECT_EQ(CtiPortParseNumberRef("none", &ref), CFG_SUCCESS);
    EXPECT_EQ(ref, 0);
    EXPECT_EQ(CtiPortParseNumberRef("600", &ref), CFG_SUCCESS);
    EXPECT_EQ(ref, 600);
    EXPECT_EQ(CtiPortParseNumberRef("601", &ref), 15);
    // ADDRBOOK-NUM: any is "NUM", and every N is written NUM.
    char text[40] = {};
    EXPECT_EQ(CtiPortGetAddrBookNumText(105, text, sizeof text), CFG_SUCCESS);
    EXPECT_STREQ(text, "NUM");
    cPartyNumber book;
    book.InitAny();
    // "0'N'" is written by port number through parameter 102, then read back with its N shown as
    // NUM.
    std::strcpy(book.digits, "0'N'");
    uint32_t length = sizeof book;
    ASSERT_EQ(CtiPortSetParamByNumber(105, 102, &book, &length), CFG_SUCCESS);
    EXPECT_EQ(CtiPortGetAddrBookNumText(105, text, sizeof text), CFG_SUCCESS);
    EXPECT_STREQ(text, "0'NUM'");
    // A macro letter belongs between quotes.
    std::strcpy(book.digits, "0N");
    EXPECT_EQ(CtiPortSetParamByNumber(105, 102, &book, &length), 14);
}

// The automatic number is the port number minus 100, zero-padded to the length, or "#" when that
// does not fit. Worked values: 150 at length 2 gives "50"; 250 at length 2 gives "#" because 150
// has three digits; 50 and 99 give "#"; 105 at length 4 gives "0005"; 600 at length 3 gives "500";
// length 1 and length 21 give "#" for 150.
TEST_F(CtiPorts, AutomaticNumbers) {
    struct Case {
        uint8_t length;
        uint16_t port;
        const char* digits;
    };
    const Case kCases[] = {
        {2, 150, "50"}, {2, 250, "#"}, {2, 50, "#"},   {1, 150, "#"},
        {4, 105, "0005"}, {3, 600, "500"}, {3, 99, "#"}, {21, 150, "#"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "length " << int(c.length) << " port " << c.port);
        // SetNumLength(21) is refused by the block, but CtiPortSetAutoNum receives 21 directly.
        SetNumLength(c.length);
        uint32_t row = 0;
        // The store persists across loop passes, so port 150 is added once and found again on
        // later cases.
        if (!CtiPortFind(c.port, &row)) row = Add(c.port, kHwTypePots, 1, 1, kCtiModePots);
        EXPECT_EQ(CtiPortSetAutoNum(c.port, row, c.length), CFG_SUCCESS);
        EXPECT_EQ(NumText(c.port), c.digits);
    }
}

TEST_F(CtiPorts, AutomaticNumberTakenByAnotherPortBecomesHash) {
    SetNumLength(3);
    const uint32_t a = Add(101, kHwTypePots, 1, 1, kCtiModePots);
    const uint32_t b = Add(102, kHwTypePots, 1, 2, kCtiModePots);
    cPartyNumberFull num = Num("002");
    ASSERT_EQ(SetNum(a, num), CFG_SUCCESS);
    // Port 102 at length 3 would get "002", which port 101 already holds, so it gets "#".
    EXPECT_EQ(CtiPortSetAutoNum(102, b, 3), CFG_SUCCESS);
    EXPECT_EQ(NumText(102), "#");
    Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    SetNumLength(4);
    // Renumbering at length 4 gives the POTS ports 0001 and 0002 and leaves the E1-ISDN port at
    // its default "*".
    EXPECT_EQ(CtiPortResetAutoNums(4), CFG_SUCCESS);
    EXPECT_EQ(NumText(101), "0001");
    EXPECT_EQ(NumText(102), "0002");
    EXPECT_EQ(NumText(1), "*");
}

TEST_F(CtiPorts, ClockSourceTakesActiveIsdnPortsOnly) {
    Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    const uint32_t bri = Add(2, kHwTypeBri4, 1, 1, kCtiModeBri);
    const uint32_t off = Add(3, kHwTypeQpri, 1, 2, kCtiModeE1Isdn);
    Add(4, kHwTypePots, 1, 1, kCtiModePots);
    ASSERT_EQ(CtiPortDeactivate(off), CFG_SUCCESS);
    EXPECT_EQ(CtiPortCheckClockSource(1), CFG_SUCCESS);
    EXPECT_EQ(CtiPortCheckClockSource(2), CFG_SUCCESS);  // TE side
    // Parameter 12 set to 2 puts the BRI port on the NT side, after which it is refused with 22 as
    // a clock source.
    ASSERT_EQ(Set(bri, 12, 2), CFG_SUCCESS);
    EXPECT_EQ(CtiPortCheckClockSource(2), 22);
    // Inactive port 3, missing port 5, 0 and 601 all give 8. The active POTS port 4 gives 22, as
    // the NT BRI port does.
    EXPECT_EQ(CtiPortCheckClockSource(3), 8);
    EXPECT_EQ(CtiPortCheckClockSource(4), 22);
    EXPECT_EQ(CtiPortCheckClockSource(5), 8);
    EXPECT_EQ(CtiPortCheckClockSource(0), 8);
    EXPECT_EQ(CtiPortCheckClockSource(601), 8);
    EXPECT_TRUE(CtiPortIsClockSource(1));
}

TEST_F(CtiPorts, RefusedValuesLeaveTheRecordUnchanged) {
    const uint32_t pri = Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    // A known channel map is set first, with only channel 16 signalling, so that every case starts
    // from the same E1-ISDN layout.
    uint8_t channels[32] = {};
    channels[16] = kCtiChSig;
    uint32_t size = sizeof channels;
    ASSERT_EQ(TabSetParam(kPorts, pri, 19, channels, &size), CFG_SUCCESS);
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError expected;
    };
    // Each case gives a parameter id, a value, the byte length and the expected result. Any result
    // other than success must leave the record byte-identical. Among them, unknown parameter 200
    // gives 13 and mode BRI on this QPRI gives 18.
    const Case kCases[] = {
        {11, kCtiModeBri, 1, 18},  {11, 0, 1, 14},     {11, 1, 1, 14},     {14, kCtiSigPots, 1, 18},
        {13, 2, 1, 18},            {16, 2, 1, 14},     {10, 32, 1, 14},    {10, 130, 1, 0},
        {82, 33, 1, 15},           {82, 0x81, 1, 0},   {92, 0, 2, 15},     {92, 3201, 2, 15},
        {62, 0, 1, 0},             {62, 13, 1, 15},    {57, 64, 1, 15},    {107, 8000, 2, 0},
        {107, 9000, 2, 15},        {27, 1, 1, 84},     {3, kHwTypeCtiha, 2, 15},
        {3, kHwTypeEth, 2, 14},    {97, 40, 2, 15},    {97, 3, 2, 59},     {200, 1, 1, 13},
        {20, 2, 1, 14},            {2, 601, 2, 14},    {52, 3, 1, 0},      {109, 0, 1, 14},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "param " << c.id << " = " << c.value);
        const cCtiPortRecord before = Rec(pri);
        EXPECT_EQ(Set(pri, c.id, c.value, c.length), c.expected);
        const cCtiPortRecord after = Rec(pri);
        if (c.expected != CFG_SUCCESS) {
            EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
        }
    }
    // CH16 IN on an E1-ISDN port, CH24 SIG, a code without a keyword.
    struct ChannelCase {
        uint32_t channel;
        uint8_t use;
        CfgError expected;
    };
    // Channel 16 of an E1-ISDN port may not be set to IN (18), only channel 16 may signal (24 SIG
    // gives 15), code 9 has no keyword (14), and channel 31 accepts BID.
    const ChannelCase kChannels[] = {{16, kCtiChIn, 18}, {24, kCtiChSig, 15}, {5, 9, 14}, {31, kCtiChBid, 0}};
    for (const ChannelCase& c : kChannels) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel);
        const cCtiPortRecord before = Rec(pri);
        // Each case starts from the current channels, so only the one byte under test differs.
        std::memcpy(channels, before.channels, sizeof channels);
        channels[c.channel] = c.use;
        size = sizeof channels;
        EXPECT_EQ(TabSetParam(kPorts, pri, 19, channels, &size), c.expected);
        const cCtiPortRecord after = Rec(pri);
        if (c.expected != CFG_SUCCESS) {
            EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
        }
    }
    // POTS and CELL ports: their own limits.
    const uint32_t pots = Add(101, kHwTypePots, 1, 1, kCtiModePots);
    // Parameter 71 gives 13 on POTS and CELL, the same code as unknown parameter 200 above.
    EXPECT_EQ(Set(pots, 71, 0), 13);
    EXPECT_EQ(Set(pots, 16, 3), 15);
    EXPECT_EQ(Set(pots, 52, 2), 15);
    EXPECT_EQ(Set(pots, 52, 1), 0);
    const uint32_t vpots = Add(201, kHwTypeVpots, 1, 1, kCtiModeVpots);
    // VPOTS refuses 0 for parameter 91, which a POTS port accepts in
    // ModeSideAndDeviceChangeTheirCompanions.
    EXPECT_EQ(Set(vpots, 91, 0), 15);
    EXPECT_EQ(Set(vpots, 91, 1), 0);
    const uint32_t cell = Add(301, kHwTypeCell32, 1, 1, kCtiModeCell);
    EXPECT_EQ(Set(cell, 16, 3), 15);
    EXPECT_EQ(Set(cell, 16, 1), 0);
    EXPECT_EQ(Set(cell, 71, 1), 13);
}

TEST_F(CtiPorts, TextFieldsAreBounded) {
    const uint32_t row = Add(301, kHwTypeCell32, 1, 1, kCtiModeCell);
    struct Case {
        uint16_t id;
        std::string text;
        CfgError expected;
    };
    const Case kCases[] = {
        {6, std::string(70, 'd'), 0}, {6, std::string(71, 'd'), 28}, {6, "tab\there", 14},
        {85, "", 0},                  {85, "1234", 0},                {85, "123", 16},
        {85, "123456789", 16},        {85, "12a4", 14},               {90, std::string(63, 'a'), 0},
        {90, std::string(64, 'a'), 16}, {101, std::string(17, 'n'), 16}, {101, "Net One", 0},
        {60, "ABCDEF", 16},           {60, "A B", 14},                {60, "DFT", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "param " << c.id << " '" << c.text << "'");
        std::vector<char> data(c.text.begin(), c.text.end());
        data.push_back(0);
        // The length is capped at each field's size: 71 for 6, 9 for 85, 64 for 90, 17 for 101 and
        // 6 for 60. For example, 71 'd's plus the terminator make 72 bytes, capped to 71, so the
        // terminator is cut off and the write gives 28. In the same way, 64 'a's for parameter 90
        // give 16.
        uint32_t length = static_cast<uint32_t>(std::min<size_t>(data.size(), c.id == 6 ? 71 : c.id == 85 ? 9 : c.id == 90 ? 64 : c.id == 101 ? 17 : 6));
        EXPECT_EQ(TabSetParam(kPorts, row, c.id, data.data(), &length), c.expected);
    }
    // NET-SEL AUTO clears NET; a refused NET-SEL leaves it.
    EXPECT_STREQ(Rec(row).net, "Net One");
    // NET-SEL 2 has no keyword and is refused. 1 (MANUAL) keeps the network name.
    EXPECT_EQ(Set(row, 100, 2), 14);
    EXPECT_STREQ(Rec(row).net, "Net One");
    EXPECT_EQ(Set(row, 100, 1), 0);
    EXPECT_STREQ(Rec(row).net, "Net One");
    EXPECT_EQ(Set(row, 100, 0), 0);
    EXPECT_STREQ(Rec(row).net, "");
}

TEST_F(CtiPorts, ModeSideAndDeviceChangeTheirCompanions) {
    const uint32_t pb = Add(1, kHwTypePb44, 1, 5, kCtiModeBri);
    // Parameter 12 is the side, and on this PB44 BRI port NT turns HOLD on while side 1 turns it
    // off.
    ASSERT_EQ(Set(pb, 12, 2), CFG_SUCCESS);  // NT: HOLD YES
    EXPECT_EQ(Rec(pb).hold, 1);
    ASSERT_EQ(Set(pb, 12, 1), CFG_SUCCESS);
    EXPECT_EQ(Rec(pb).hold, 0);
    const uint32_t pri = Add(2, kHwTypePb44, 1, 1, kCtiModeBri);
    // Switching a BRI port to E1-ISDN puts signalling on channel 16, as Add does.
    ASSERT_EQ(Set(pri, 11, kCtiModeE1Isdn), CFG_SUCCESS);
    EXPECT_EQ(Rec(pri).channels[16], kCtiChSig);
    // The same mode again changes nothing in the channels.
    uint8_t channels[32] = {};
    channels[16] = kCtiChSig;
    channels[1] = kCtiChIn;
    uint32_t length = sizeof channels;
    ASSERT_EQ(TabSetParam(kPorts, pri, 19, channels, &length), CFG_SUCCESS);
    ASSERT_EQ(Set(pri, 11, kCtiModeE1Isdn), CFG_SUCCESS);
    EXPECT_EQ(Rec(pri).channels[1], kCtiChIn);

    const uint32_t pots = Add(101, kHwTypePots, 1, 1, kCtiModePots);
    cPartyNumber cdo;
    // InitHash sets the defaults, and then TON, NPI and the digits "123" are set.
    cdo.InitHash();
    cdo.ton = 0;
    cdo.npi = 1;
    std::strcpy(cdo.digits, "123");
    length = sizeof cdo;
    ASSERT_EQ(TabSetParam(kPorts, pots, 109, &cdo, &length), CFG_SUCCESS);
    ASSERT_EQ(Set(pots, 112, 1), CFG_SUCCESS);
    ASSERT_EQ(Set(pots, 91, 3), CFG_SUCCESS);  // into HOTEL-PHONE
    // Entering HOTEL-PHONE clears hotelAlarmSet but keeps the CDO number. Leaving it resets the
    // CDO to "#" and the device to 0.
    EXPECT_EQ(Rec(pots).hotelAlarmSet, 0);
    EXPECT_STREQ(Rec(pots).cdo.digits, "123");
    ASSERT_EQ(Set(pots, 91, 0), CFG_SUCCESS);  // out of it
    EXPECT_STREQ(Rec(pots).cdo.digits, "#");
    EXPECT_EQ(Rec(pots).device, 0);
}

TEST_F(CtiPorts, ListReferencesAreCountedByValue) {
    ASSERT_EQ(ListCreate(kListItemIN, "NUMS5", nullptr, kListKindUser), CFG_SUCCESS);
    ASSERT_EQ(ListCreate(kListItemIN, "NUMS7", nullptr, kListKindUser), CFG_SUCCESS);
    ASSERT_EQ(ListCreate(kListItemIP, "ADDRS", nullptr, kListKindUser), CFG_SUCCESS);
    const uint32_t five = ListFindByName("NUMS5", 0), seven = ListFindByName("NUMS7", 0);
    const uint32_t addrs = ListFindByName("ADDRS", 0);
    const uint32_t row = Add(301, kHwTypeCell32, 1, 1, kCtiModeCell);
    // Parameter 103 takes the list's row as its value and marks that list referenced.
    ASSERT_EQ(Set(row, 103, five), CFG_SUCCESS);
    EXPECT_TRUE(ListIsReferenced(five));
    EXPECT_TRUE(CtiPortUsesList(301, five));
    // Writing the same list again adds nothing, so a single change to NUMS7 releases NUMS5
    // entirely.
    ASSERT_EQ(Set(row, 103, five), CFG_SUCCESS);
    ASSERT_EQ(Set(row, 103, seven), CFG_SUCCESS);
    EXPECT_FALSE(ListIsReferenced(five));
    EXPECT_TRUE(ListIsReferenced(seven));
    // An IP list is refused for parameter 104 with CFG_INVALID_LIST_TYPE, gains no reference, and
    // the field stays 0.
    EXPECT_EQ(Set(row, 104, addrs), CFG_INVALID_LIST_TYPE);
    EXPECT_FALSE(ListIsReferenced(addrs));
    EXPECT_EQ(Rec(row).dialInList, 0);
    // Deleting the port gives its references back.
    ASSERT_EQ(CtiPortDelete(row), CFG_SUCCESS);
    EXPECT_FALSE(ListIsReferenced(seven));
    // A freed row gives 68; row 600 is outside rows 0..599 and gives 12.
    EXPECT_EQ(CtiPortDelete(row), 68);
    EXPECT_EQ(CtiPortDelete(600), 12);
}

TEST_F(CtiPorts, QuietStateParameterMarksNothing) {
    const uint32_t row = Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    // Clearing the flags first keeps the marking done by Add from counting.
    CfgClearModified();
    // Parameter 8 changes the row without marking it modified, while parameter 9 marks only its
    // own row.
    ASSERT_EQ(Set(row, 8, 1), CFG_SUCCESS);
    EXPECT_FALSE(CtiPortIsRowModified(row));
    ASSERT_EQ(Set(row, 9, 1), CFG_SUCCESS);
    EXPECT_TRUE(CtiPortIsRowModified(row));
    EXPECT_FALSE(CtiPortIsRowModified(row + 1));
}

// A route target {kind 2; port}.
std::vector<uint8_t> PortTarget(uint16_t port, size_t size) {
    // Byte 0 is kind 2, bytes 1 and 2 hold the port number in host byte order, and the rest is
    // zero up to size.
    std::vector<uint8_t> data(size, 0);
    data[0] = 2;
    std::memcpy(data.data() + 1, &port, 2);
    return data;
}

TEST_F(CtiPorts, DeletingAPortClearsItsReferencesAndNoOthers) {
    const uint32_t row = Add(7, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    Add(8, kHwTypeQpri, 1, 2, kCtiModeE1Isdn);
    // An X25 port naming port 7, another naming 8.
    const uint16_t x1 = PortFindFree();
    ASSERT_EQ(PortCreateBlock(177, x1), CFG_SUCCESS);
    const uint16_t x2 = PortFindFree();
    ASSERT_EQ(PortCreateBlock(177, x2), CFG_SUCCESS);
    uint16_t value = 7;
    uint32_t length = 2;
    ASSERT_EQ(PortSetParam(x1, 28, &value, &length), CFG_SUCCESS);
    value = 8;
    ASSERT_EQ(PortSetParam(x2, 28, &value, &length), CFG_SUCCESS);
    // Clock sources, a hunt-group member and routing targets.
    value = 7;
    // Rows 1 and 2 of table 4142 name ports 7 and 8 in parameter 1.
    ASSERT_EQ(TabSetParam(4142, 1, 1, &value, &length), CFG_SUCCESS);
    value = 8;
    ASSERT_EQ(TabSetParam(4142, 2, 1, &value, &length), CFG_SUCCESS);
    std::vector<uint8_t> member(137);
    length = 137;
    // The 137-byte member value is read first, so only its first three bytes change when it is
    // written back.
    ASSERT_EQ(TabGetParam(4148, 1, 6, member.data(), &length), CFG_SUCCESS);
    std::memcpy(member.data(), PortTarget(7, 3).data(), 3);
    ASSERT_EQ(TabSetParam(4148, 1, 6, member.data(), &length), CFG_SUCCESS);
    std::vector<uint8_t> out = PortTarget(7, 3), poi = PortTarget(8, 3);
    length = 3;
    // In row 2 of table 4149, parameter 11 targets port 7 and parameter 5 targets port 8.
    ASSERT_EQ(TabSetParam(4149, 2, 11, out.data(), &length), CFG_SUCCESS);
    ASSERT_EQ(TabSetParam(4149, 2, 5, poi.data(), &length), CFG_SUCCESS);

    ASSERT_EQ(CtiPortDelete(row), CFG_SUCCESS);
    EXPECT_EQ(CtiPortFind(7, nullptr), 0);

    // Each reader starts at 99, so an output left unwritten would show.
    auto port28 = [](uint16_t x) {
        uint16_t v = 99;
        uint32_t n = 2;
        EXPECT_EQ(PortGetParam(x, 28, &v, &n), CFG_SUCCESS);
        return v;
    };
    // Every reference to 7 becomes 0 (a target {2, 0, 0}); every reference to 8 stays.
    EXPECT_EQ(port28(x1), 0);
    EXPECT_EQ(port28(x2), 8);
    auto clock = [](uint32_t r) {
        uint16_t v = 99;
        uint32_t n = 2;
        EXPECT_EQ(TabGetParam(4142, r, 1, &v, &n), CFG_SUCCESS);
        return v;
    };
    EXPECT_EQ(clock(1), 0);
    EXPECT_EQ(clock(2), 8);
    length = 137;
    ASSERT_EQ(TabGetParam(4148, 1, 6, member.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(std::vector<uint8_t>(member.begin(), member.begin() + 3), PortTarget(0, 3));
    length = 3;
    ASSERT_EQ(TabGetParam(4149, 2, 11, out.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(out, PortTarget(0, 3));
    ASSERT_EQ(TabGetParam(4149, 2, 5, poi.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(poi, PortTarget(8, 3));
    // The factory rules keep their pseudo-port targets.
    ASSERT_EQ(TabGetParam(4149, 0, 11, out.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(out, PortTarget(0xFFFE, 3));
    // Writing 0 into the used flag deletes a port as well.
    uint32_t eight = 0;
    ASSERT_EQ(CtiPortFind(8, &eight), 1);
    // Parameter 1 is the used flag.
    ASSERT_EQ(Set(eight, 1, 0), CFG_SUCCESS);
    EXPECT_EQ(CtiPortFind(8, nullptr), 0);
    EXPECT_EQ(port28(x2), 0);
}

TEST_F(CtiPorts, LoadedRowsAreNormalised) {
    std::vector<cCtiPortRecord> rows(3);
    for (cCtiPortRecord& r : rows) {
        // Row 0 is read while the table is still empty, so each loaded row starts from the image
        // of a free row.
        r = Rec(0);
        r.used = 1;
        r.cardType = kHwTypeQpri;
        r.cardNumber = 1;
    }
    // Each row carries faults for the load to correct. Row 0 has mode 1, clip level 0, channel 24
    // signalling and a reserved byte set. Row 1 is a BRI row with signalling 6, bchans 2, an OUT
    // channel, framing 2, ring 3 and ssPickup 9. Row 2 is on a VPOTS card with mode 5 and channel
    // code 5.
    rows[0].ctip = 1;
    rows[0].mode = 1;
    rows[0].clipLevel = 0;
    rows[0].channels[24] = kCtiChSig;
    rows[0].reserved99[3] = 9;
    rows[1].ctip = 2;
    rows[1].signalling = 6;
    rows[1].bchans = 2;
    rows[1].channels[3] = kCtiChOut;
    rows[1].mode = kCtiModeBri;
    rows[1].framing = 2;
    rows[1].ring = 3;
    rows[1].ssPickup = 9;
    rows[2].ctip = 3;
    rows[2].cardType = kHwTypeVpots;
    rows[2].channels[2] = 5;
    rows[2].mode = 5;
    CTabConfBlock* table = TabGet(kPorts);
    uint32_t position = 0;
    uint32_t length = static_cast<uint32_t>(rows.size() * sizeof(cCtiPortRecord));
    ASSERT_EQ(table->LoadChunk(&position, sizeof(cCtiPortRecord),
                               reinterpret_cast<const uint8_t*>(rows.data()), &length),
              CFG_SUCCESS);
    // position returns the number of rows taken, here 3.
    EXPECT_EQ(position, 3u);
    const cCtiPortRecord a = Rec(0), b = Rec(1), c = Rec(2);
    // Row 0 becomes E1-ISDN with channel 16 signalling, channel 24 freed, clip level -128 and the
    // reserved byte cleared. Row 1 gets DSS1, 1 B channel, framing 4, ring 6 and pickup 1. Row 2
    // becomes VPOTS with VPOTS signalling.
    EXPECT_EQ(a.mode, kCtiModeE1Isdn);
    EXPECT_EQ(a.channels[16], kCtiChSig);
    EXPECT_EQ(a.channels[24], kCtiChFree);
    EXPECT_EQ(a.clipLevel, -128);
    EXPECT_EQ(a.reserved99[3], 0);
    EXPECT_EQ(b.signalling, kCtiSigDss1);
    EXPECT_EQ(b.bchans, 1);
    EXPECT_EQ(b.channels[3], kCtiChFree);
    EXPECT_EQ(b.framing, 4);
    EXPECT_EQ(b.ring, 6);
    EXPECT_EQ(b.ssPickup, 1);
    EXPECT_EQ(c.mode, kCtiModeVpots);
    EXPECT_EQ(c.signalling, kCtiSigVpots);
    EXPECT_EQ(c.channels[2], kCtiChFree);
    // A whole image of more than 600 rows is refused.
    std::vector<uint8_t> big(601 * sizeof(cCtiPortRecord));
    // 601 zero rows give 16.
    EXPECT_EQ(table->LoadAll(sizeof(cCtiPortRecord), big.data(), static_cast<uint32_t>(big.size())), 16);
}

// A temporary file name, removed at the end of the scope.
struct cTempFile {
    // mkstemp replaces the XXXXXX in path in place and creates the file. The descriptor is closed
    // at once because only the name is used, and the destructor unlinks the file.
    char path[32] = "/tmp/ctiportsXXXXXX";
    cTempFile() {
        const int fd = mkstemp(path);
        if (fd >= 0) close(fd);
    }
    ~cTempFile() { unlink(path); }
};

TEST_F(CtiPorts, FileLoadCorrectsARowAndTheSaveKeepsIt) {
    const uint32_t row = Add(1, kHwTypeQpri, 2, 1, kCtiModeE1Isdn);
    // The raw row is patched to bypass the parameter checks, which would refuse these values.
    uint8_t* bytes = TabGetRow(kPorts, row);
    bytes[82] = 1;  // mode 1
    bytes[322] = bytes[323] = 0;  // CLIP-LEVEL 0
    cTempFile first, second;
    // The damaged row is saved, loaded, saved again and loaded again, so the correction must
    // survive the second save as well as the first load.
    ASSERT_EQ(CfgSave(first.path, kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(first.path), CFG_SUCCESS);
    uint32_t loaded = 0;
    ASSERT_EQ(CtiPortFind(1, &loaded), 1);
    ASSERT_EQ(CfgSave(second.path, kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(second.path), CFG_SUCCESS);
    ASSERT_EQ(CtiPortFind(1, &loaded), 1);
    bytes = TabGetRow(kPorts, loaded);
    EXPECT_EQ(bytes[82], kCtiModeE1Isdn);
    // Channel 16 sits at offset 130, so the channel array starts at offset 114.
    EXPECT_EQ(bytes[130], kCtiChSig);  // channel 16
    // 0x80 followed by 0xFF is -128 as a little-endian 16-bit value.
    EXPECT_EQ(bytes[322], 0x80);
    EXPECT_EQ(bytes[323], 0xFF);
}

// Ports as the cards make them, in a configuration that was loaded as the
// program loads one, are loaded and saved again byte for byte.
TEST_F(CtiPorts, LoadThenSaveWritesTheSameBytes) {
    cTempFile factory, first, second;
    // The factory configuration is saved and reloaded first, so the ports are added to a
    // configuration that went through the load path.
    ASSERT_EQ(CfgSave(factory.path, kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(factory.path), CFG_SUCCESS);
    Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    Add(2, kHwTypeQpri, 1, 2, kCtiModeE1Isdn);
    Add(31, kHwTypeBri4, 1, 1, kCtiModeBri);
    Add(32, kHwTypeBri4, 1, 2, kCtiModeBri);
    Add(61, kHwTypePots, 1, 1, kCtiModePots);
    Add(501, kHwTypeCell32, 1, 1, kCtiModeCell);
    ASSERT_EQ(CfgSave(first.path, kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(first.path), CFG_SUCCESS);
    ASSERT_EQ(CfgSave(second.path, kCfgSaveConf, true), 0);
    std::ifstream a(first.path, std::ios::binary), b(second.path, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(a)), {}), after((std::istreambuf_iterator<char>(b)), {});
    // The size check keeps two empty or tiny files from passing as equal.
    EXPECT_GT(before.size(), 1024u);
    EXPECT_TRUE(before == after);
}

TEST_F(CtiPorts, PurgeFreesPortsWithoutTheirCard) {
    const uint32_t kept = Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    const uint32_t gone = Add(2, kHwTypeQpri, 2, 1, kCtiModeE1Isdn);
    // CheckDevices returns 1 while every port's card exists and 0 once QPRI card 2 is deleted.
    EXPECT_EQ(CtiPortCheckDevices(), 1);
    uint32_t slot = 0;
    ASSERT_TRUE(HwFind(kHwTypeQpri, 2, &slot));
    ASSERT_EQ(HwDeleteSlot(slot), CFG_SUCCESS);
    EXPECT_EQ(CtiPortCheckDevices(), 0);
    uint32_t flag = 0;
    // The purge sets the flag to 1 and frees only the row on the deleted card. A second purge
    // finds nothing and leaves the flag at 0.
    EXPECT_EQ(CtiPortPurgeOrphans(&flag), CFG_SUCCESS);
    EXPECT_EQ(flag, 1u);
    EXPECT_TRUE(TabRowExists(kPorts, kept));
    EXPECT_FALSE(TabRowExists(kPorts, gone));
    EXPECT_EQ(CtiPortCheckDevices(), 1);
    flag = 0;
    EXPECT_EQ(CtiPortPurgeOrphans(&flag), CFG_SUCCESS);
    EXPECT_EQ(flag, 0u);
}

TEST_F(CtiPorts, ReloadDropsThePortOfAMissingCard) {
    Add(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn);
    // CtiPortAdd is called directly, not through Add, so no QPRI card 3 is created for port 2.
    ASSERT_EQ(CtiPortAdd(2, kHwTypeQpri, 3, 1, kCtiModeE1Isdn, nullptr), CFG_SUCCESS);  // no QPRI-3
    // Written by the engine alone: the save's judge refuses a file whose
    // load drops a port.
    cTempFile file;
    ASSERT_EQ(CfgFileSave(file.path, kCfgStateSaved, true), 0);
    EXPECT_EQ(CfgLoadChecked(file.path), CFG_SUCCESS);
    EXPECT_EQ(CtiPortFind(1, nullptr), 1);
    EXPECT_EQ(CtiPortFind(2, nullptr), 0);
}

TEST_F(CtiPorts, NumberLengthOfTheSwitch) {
    uint8_t length = 9;
    // A null output returns 17.
    EXPECT_EQ(CtiSysGetNumLength(nullptr), 17);
    SetNumLength(5);
    EXPECT_EQ(CtiSysGetNumLength(&length), CFG_SUCCESS);
    EXPECT_EQ(length, 5);
    // After ResRemove(612, 1), reading the length fails with 51 and leaves the output at 9. Find
    // then returns 0, add, clock-source test and purge return 10, and CheckDevices still reports
    // 1.
    ASSERT_EQ(ResRemove(612, 1), CFG_SUCCESS);
    length = 9;
    EXPECT_EQ(CtiSysGetNumLength(&length), 51);
    EXPECT_EQ(length, 9);
    EXPECT_EQ(CtiPortFind(1, nullptr), 0);
    EXPECT_EQ(CtiPortAdd(1, kHwTypeQpri, 1, 1, kCtiModeE1Isdn, nullptr), 10);
    EXPECT_EQ(CtiPortCheckClockSource(1), 10);
    EXPECT_EQ(CtiPortPurgeOrphans(nullptr), 10);
    EXPECT_EQ(CtiPortCheckDevices(), 1);
}

}  // namespace
