// S P and D P of the device resources (Eth, EthUsb, Dsl, EthMod, Async,
// AsyncU, Rjs, Ups, Blusb, Gps, GpLink, GpProt), their port-block checks,
// the modem table and the USB server.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "cli/param_printers.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "hardware/hw_service.h"
#include "hardware/net/eth_texts.h"

namespace {

// Drives S P and D P of the device resources through a command-line session on a factory-filled
// store and compares the full text replies. It also checks the stored port fields directly through
// the port API. The DeviceParams fixture runs each command in a fresh CliDriver at level kSuper
// and follows continuation pages, so each reply arrives whole. Params trims a D P reply to the
// lines after DESCR:. Param and SetParam go from a resource type and number to its port index,
// then read or write one field. A test can therefore set a value through text and read back the
// raw value, or the reverse. The last two tests call the text printer and the text converters on
// their own, without a session.
constexpr uint8_t kSuper = 4;
// Reply of an accepted S P. It has no trailing space, unlike Report("COMMAND EXECUTED "), which A
// DEV, A RES and the USB server answer with.
constexpr char kOk[] = "\r\n\r\nCOMMAND EXECUTED\r\n";

// Every test starts from the store FactoryStore prepares. Eth-1, Async-1, EthMod, Ups and USB are
// used without an A command; the other devices are added first.
class DeviceParams : public FactoryStore {
protected:
    // Runs the line in one session and joins the output of every pass, so several paged replies
    // come back as one string.
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        // An empty line answers each continuation prompt. The bound of ten keeps a session that
        // keeps asking from hanging the test, so a reply longer than eleven pages would come back
        // cut.
        for (int i = 0; i < 10 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    // The parameter lines of D P: what follows the DESCR: line.
    std::string Params(const std::string& resource)
    {
        const std::string all = Command("D P " + resource);
        const size_t descr = all.find("DESCR:");
        // When no DESCR: is found, searching from npos gives npos as well, but start is then never
        // used, because the whole reply is returned. A failing D P therefore shows up in full in
        // the comparison.
        const size_t start = all.find("\r\n", descr);
        return descr == std::string::npos ? all : all.substr(start + 2);
    }

    // Frames a message the way one-line replies come back. For example, Report("X") gives
    // "\r\n\r\nX\r\n".
    static std::string Report(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

    // A failed lookup is recorded as a test failure and kPortNone is returned, so the caller never
    // works on an uninitialised index.
    static uint16_t PortOf(uint16_t type, uint16_t number)
    {
        uint16_t port = kPortNone;
        EXPECT_EQ(ResGetPortIndex(type, number, &port), CFG_SUCCESS);
        return port;
    }

    // length passes sizeof(T) as the room available. If the read fails, the value-initialised T is
    // returned and the failure is recorded.
    template <class T>
    static T Param(uint16_t type, uint16_t number, uint16_t paramId)
    {
        T value{};
        uint32_t length = sizeof value;
        EXPECT_EQ(PortGetParam(PortOf(type, number), paramId, &value, &length), CFG_SUCCESS);
        return value;
    }

    // The width of T is the length written, so the same id can be tried at one or two bytes. The
    // store's code is returned unchecked, so tests can expect refusals such as CFG_OUT_OF_RANGE.
    template <class T>
    static int SetParam(uint16_t type, uint16_t number, uint16_t paramId, T value)
    {
        uint32_t length = sizeof value;
        return PortSetParam(PortOf(type, number), paramId, &value, &length);
    }
};

// Factory display of an Eth block, also shown by a newly added EthUsb. In MODE:AUTO there is no
// DUPLEX column, and max-vlans moves to where DUPLEX would stand.
constexpr char kEthDefault[] =
    "       LOG:DS            MODE:AUTO                           max-vlans:0\r\n"
    "       MAC-ADDR:FACTORY\r\n"
    "       ip-rxbuf:25       arp-rxbuf:5       pppoed-rxbuf:5    pppoes-rxbuf:25\r\n";

TEST_F(DeviceParams, EthDefaultsAndDuplexFollowsTheMode)
{
    EXPECT_EQ(Params("Eth-1"), kEthDefault);
    // While the mode is still AUTO, DUPLEX is unknown. The command stops at that token, so the
    // MODE:100TX after it is never applied, as the unchanged display shows.
    EXPECT_EQ(Command("S P Eth-1 DUPLEX:FULL MODE:100TX"), Report("RES:Eth-1 UNKNOWN PARAMETER 'DUPLEX:FULL'"));
    EXPECT_EQ(Params("Eth-1"), kEthDefault);
    // With MODE first, the mode change makes DUPLEX a known parameter for the rest of the same
    // line.
    EXPECT_EQ(Command("S P Eth-1 MODE:100TX DUPLEX:FULL"), kOk);
    EXPECT_EQ(Params("Eth-1"),
              "       LOG:DS            MODE:100TX        DUPLEX:FULL       max-vlans:0\r\n"
              "       MAC-ADDR:FACTORY\r\n"
              "       ip-rxbuf:25       arp-rxbuf:5       pppoed-rxbuf:5    pppoes-rxbuf:25\r\n");
    // Lower-case hex digits are accepted and shown upper-case. 999 and 1 are the accepted edges of
    // max-vlans and ip-rxbuf; 1000 and 0 are refused in the next test.
    EXPECT_EQ(Command("S P Eth-1 MAC-ADDR:00-1a-2B-3c-4D-5e max-vlans:999 ip-rxbuf:1"), kOk);
    EXPECT_NE(Params("Eth-1").find("MAC-ADDR:00-1A-2B-3C-4D-5E\r\n       ip-rxbuf:1 "), std::string::npos);
    // FACTORY is matched in any case and brings back the factory address display.
    EXPECT_EQ(Command("S P Eth-1 MAC-ADDR:factory"), kOk);
    EXPECT_NE(Params("Eth-1").find("MAC-ADDR:FACTORY"), std::string::npos);
}

TEST_F(DeviceParams, EthRefusalsLeaveTheRecordUnchanged)
{
    // Text that does not convert, or does not fit its field, gives BAD VALUE: 256 needs more than
    // the one byte ip-rxbuf takes. A converted value outside its range gives INVALID VALUE. The
    // group address has a message of its own.
    const struct {
        const char* line;
        const char* report;
    } cases[] = {
        {"S P Eth-1 MAC-ADDR:01-00-5E-00-00-01",
         "RES:Eth-1 INVALID VALUE: BROADCAST AND MULTICAST MAC ADDRESSES ARE NOT ALLOWED"},
        {"S P Eth-1 MAC-ADDR:00-11-22-33-44", "RES:Eth-1 BAD VALUE 'MAC-ADDR:00-11-22-33-44'"},
        {"S P Eth-1 max-vlans:1000", "RES:Eth-1 INVALID VALUE 'max-vlans:1000'"},
        {"S P Eth-1 ip-rxbuf:0", "RES:Eth-1 INVALID VALUE 'ip-rxbuf:0'"},
        {"S P Eth-1 ip-rxbuf:256", "RES:Eth-1 BAD VALUE 'ip-rxbuf:256'"},
        {"S P Eth-1 MODE:FAST", "RES:Eth-1 BAD VALUE 'MODE:FAST'"},
        {"S P Eth-1 DUPLEX:FULL", "RES:Eth-1 UNKNOWN PARAMETER 'DUPLEX:FULL'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), Report(c.report)) << c.line;
    // The refused commands leave every Eth field unchanged, which shows each check runs before
    // anything is written.
    EXPECT_EQ(Params("Eth-1"), kEthDefault);
}

TEST_F(DeviceParams, EthUsbKeepsItsSettingsInItsOwnOrder)
{
    // Adding the device also creates the EthUsb-1 resource used below.
    ASSERT_EQ(Command("A DEV:ETHUSB-1"), Report("COMMAND EXECUTED "));
    EXPECT_EQ(Params("EthUsb-1"), kEthDefault);
    EXPECT_EQ(Command("S P EthUsb-1 MODE:1000 DUPLEX:HALF ip-rxbuf:7 pppoes-rxbuf:9"), kOk);
    // MODE:1000 is stored as 3 in field 21, the same image EthUsbParamFromText gives below for id
    // 21 and text 1000. Fields 15 and 20 take ip-rxbuf and pppoes-rxbuf.
    EXPECT_EQ(Param<uint8_t>(525, 1, 21), 3);
    EXPECT_EQ(Param<uint8_t>(525, 1, 15), 7);
    EXPECT_EQ(Param<uint8_t>(525, 1, 20), 9);
    // The 16-bit values without keyword: 1..512 on EthUsb, 1..1024 on Eth.
    EXPECT_EQ(SetParam<uint16_t>(525, 1, 13, 513), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetParam<uint16_t>(516, 1, 22, 1024), CFG_SUCCESS);
    // A one-byte write of 1 to field 9 is refused as an invalid value, not as out of range.
    EXPECT_EQ(SetParam<uint8_t>(516, 1, 9, 1), CFG_INVALID_VALUE);
}

TEST_F(DeviceParams, DslModeAnnexesAndBuffers)
{
    ASSERT_EQ(Command("A DEV:DSLUSB-1"), Report("COMMAND EXECUTED "));
    // VDSL writes 2 both to the mode field 7 and to field 8, whose text PTM converts to 2 below.
    // ADSL then sets field 8 back to 1, so field 8 follows the mode.
    EXPECT_EQ(Command("S P Dsl-1 MODE:VDSL"), kOk);
    EXPECT_EQ(Param<uint8_t>(518, 1, 7), 2);
    EXPECT_EQ(Param<uint8_t>(518, 1, 8), 2);
    EXPECT_EQ(Command("S P Dsl-1 MODE:adsl"), kOk);
    EXPECT_EQ(Param<uint8_t>(518, 1, 8), 1);
    EXPECT_EQ(Command("S P Dsl-1 MODE:SHDSL"), Report("RES:Dsl-1 BAD VALUE 'MODE:SHDSL'"));

    const struct {
        const char* value;
        const char* shown;
    } annexes[] = {{"NONE", "NONE"}, {"#", "NONE"}, {"m,l", "L,M"}, {"M", "M"}};
    for (const auto& a : annexes) {
        EXPECT_EQ(Command(std::string("S P Dsl-1 MORE-ADSL-ANNEX:") + a.value), kOk) << a.value;
        EXPECT_NE(Params("Dsl-1").find(std::string("MORE-ADSL-ANNEX:") + a.shown + "\r\n"), std::string::npos)
            << a.value;
    }
    // A letter given twice is refused as a whole.
    EXPECT_EQ(Command("S P Dsl-1 MORE-ADSL-ANNEX:L,L"), Report("RES:Dsl-1 BAD VALUE 'MORE-ADSL-ANNEX:L,L'"));
    // This line and the two after it are each refused as out of range. The accepted values 50 and
    // 16 then appear in the combined command.
    EXPECT_EQ(Command("S P Dsl-1 adsl-usb-rxbuf:2"), Report("RES:Dsl-1 INVALID VALUE 'adsl-usb-rxbuf:2'"));
    EXPECT_EQ(Command("S P Dsl-1 vdsl-usb-txbuf:51"), Report("RES:Dsl-1 INVALID VALUE 'vdsl-usb-txbuf:51'"));
    EXPECT_EQ(Command("S P Dsl-1 max-vc:17"), Report("RES:Dsl-1 INVALID VALUE 'max-vc:17'"));
    // The modulation keyword value is matched in any case and is shown as G.lite.
    EXPECT_EQ(Command("S P Dsl-1 vdsl-usb-txbuf:50 max-vc:16 DX14QV-MODULATION:g.LITE"), kOk);
    // Field 10 accepts 1550 (see the conversion cases below) but refuses 1551.
    EXPECT_EQ(SetParam<uint16_t>(518, 1, 10, 1551), CFG_OUT_OF_RANGE);
    // The adsl-usb buffers still show their factory values, because the refused adsl-usb-rxbuf:2
    // wrote nothing.
    EXPECT_EQ(Params("Dsl-1"),
              "       LOG:DS                      MODE:ADSL                  payload-rxbuf:30\r\n"
              "       - Specific for Morvek-VDSL2 modem --------------------------------------\r\n"
              "       MORE-ADSL-ANNEX:M\r\n"
              "       - Specific for Morvek-DX14QV modem -------------------------------------\r\n"
              "       DX14QV-MODULATION:G.lite\r\n"
              "       - Adsl-ATM -------------------------------------------------------------\r\n"
              "       max-vc:16\r\n"
              "       adsl-usb-rxbuf:3            adsl-usb-txbuf:1\r\n"
              "       - Vdsl-PTM -------------------------------------------------------------\r\n"
              "       vdsl-usb-rxbuf:15           vdsl-usb-txbuf:50\r\n");
}

TEST_F(DeviceParams, EthModCursorAndMessages)
{
    // Per-modem parameters need a RES: token before them to pick the table row they apply to.
    EXPECT_EQ(Command("S P EthMod VPI:0"), "\r\n\r\nRES:EthMod MISSING 'RES:' FOR PARAMETER 'VPI:0'\r\n");
    // A RES: token with nothing after it to set is refused.
    EXPECT_EQ(Command("S P EthMod RES:Eth-1"), "\r\n\r\nRES:EthMod UNEXPECTED 'RES:Eth-1' PARAMETER\r\n");
    // VCI 31 converts but lies under the range. VPI 256 does not convert into its field, hence the
    // two different messages.
    EXPECT_EQ(Command("S P EthMod RES:Eth-1 VCI:31"), Report("RES:EthMod INVALID VALUE 'VCI:31'"));
    EXPECT_EQ(Command("S P EthMod RES:Eth-1 VPI:256"), Report("RES:EthMod BAD VALUE 'VPI:256'"));
    // One command sets a whole row: Eth-1 becomes present with VPI 0 and VCI 32, and the table
    // printed below shows it.
    EXPECT_EQ(Command("S P EthMod RES:Eth-1 PRESENT:YES VPI:0 VCI:32"), kOk);
    EXPECT_EQ(Command("S P EthMod ethmodlog:ERR,DBG"), kOk);
    EXPECT_EQ(Params("EthMod"),
              "       LOG:DS               ACT:YES     ethmodlog:ERR,DBG   ethmodlogsize:100\r\n"
              "       - Ethernet Modems ------------------------------------------------------\r\n"
              "       RES:       PRESENT:   VPI:   VCI:\r\n"
              "       ---------------------------------\r\n"
              "       Eth-1      YES        0      32   \r\n");
    // A log flag given twice is accepted. The stored mask reads back as 1.
    EXPECT_EQ(Command("S P EthMod ethmodlog:ERR,ERR"), kOk);
    EXPECT_EQ(Param<uint8_t>(667, 1, 8), 1);
    EXPECT_EQ(Command("S P EthMod ethmodlog:XYZ"), Report("RES:EthMod BAD VALUE 'ethmodlog:XYZ'"));
    // 19 converts but is refused as out of range, while the factory value 100 is shown above.
    EXPECT_EQ(Command("S P EthMod ethmodlogsize:19"), Report("RES:EthMod INVALID VALUE 'ethmodlogsize:19'"));
}

TEST_F(DeviceParams, ModemTableStaysSortedAndBounded)
{
    const uint16_t port = PortOf(667, 1);
    // The adds come out of order. The read-back loop shows the table is kept sorted by type, then
    // by number, and includes (516,1), which the factory table already holds.
    EXPECT_EQ(EthModAddModem(525, 1), CFG_SUCCESS);
    EXPECT_EQ(EthModAddModem(516, 3), CFG_SUCCESS);
    EXPECT_EQ(EthModAddModem(516, 2), CFG_SUCCESS);
    // A duplicate returns 50 and adds nothing: the loop below still finds exactly four rows.
    EXPECT_EQ(EthModAddModem(516, 2), 50);
    // Type 518 is refused as a modem type.
    EXPECT_EQ(EthModAddModem(518, 1), CFG_INVALID_RESOURCE_TYPE);
    const uint16_t order[][2] = {{516, 1}, {516, 2}, {516, 3}, {525, 1}};
    for (uint32_t i = 0; i < 4; ++i) {
        uint16_t ref[2] = {};
        uint32_t length = sizeof ref;
        // Field 1 of row i gives the type and number pair of that row.
        ASSERT_EQ(EthModGetModemField(port, i, 1, ref, &length), CFG_SUCCESS);
        EXPECT_EQ(ref[0], order[i][0]) << i;
        EXPECT_EQ(ref[1], order[i][1]) << i;
    }
    // Four rows plus numbers 4 to 15 make sixteen rows, so the seventeenth add returns 49.
    for (uint16_t n = 4; n <= 15; ++n)
        ASSERT_EQ(EthModAddModem(516, n), CFG_SUCCESS) << n;
    EXPECT_EQ(EthModAddModem(516, 16), 49);
    // Removing (516,2) leaves fifteen rows, which field 11 confirms. A second removal finds
    // nothing.
    EXPECT_EQ(EthModRemoveModem(516, 2), CFG_SUCCESS);
    EXPECT_EQ(EthModRemoveModem(516, 2), CFG_RESOURCE_NOT_PRESENT);
    EXPECT_FALSE(EthModHasModem(port, 516, 2));
    EXPECT_EQ(Param<uint8_t>(667, 1, 11), 15);

    // Activating the block again rebuilds the table from the active Eth resources.
    EXPECT_EQ(SetParam<uint8_t>(667, 1, 5, 0), CFG_SUCCESS);
    // While the block is inactive (field 5 is 0), an add returns 52.
    EXPECT_EQ(EthModAddModem(516, 16), 52);
    EXPECT_EQ(SetParam<uint8_t>(667, 1, 5, 1), CFG_SUCCESS);
    // After the rebuild only (516,1) is left. All the modems added by hand are gone.
    EXPECT_EQ(Param<uint8_t>(667, 1, 11), 1);
    EXPECT_TRUE(EthModHasModem(port, 516, 1));
}

TEST_F(DeviceParams, SerialAndSmallUsbDevices)
{
    // A factory Async block shows only its LOG column, padded.
    EXPECT_EQ(Params("Async-1"), "       LOG:DS      \r\n");
    EXPECT_EQ(Command("S P Async-1 LOG:ALL"), kOk);
    // LOG:ALL is stored as 31 in field 6.
    EXPECT_EQ(Param<uint8_t>(514, 1, 6), 31);
    EXPECT_EQ(Command("S P Async-1 LOG:X"), Report("RES:Async-1 BAD VALUE 'LOG:X'"));

    ASSERT_EQ(Command("A DEV:ASYNCU-1"), Report("COMMAND EXECUTED "));
    // LOG:D comes before the unknown token and stays applied, as the display right after shows.
    EXPECT_EQ(Command("S P AsyncU-1 LOG:D FOO:1"), Report("RES:AsyncU-1 UNKNOWN PARAMETER 'FOO:1'"));
    EXPECT_EQ(Params("AsyncU-1"), "       LOG:D       \r\n");
    // At two bytes, field 2 refuses 514 as an invalid value, and field 4 refuses 5 as out of
    // range.
    EXPECT_EQ(SetParam<uint16_t>(526, 1, 2, 514), CFG_INVALID_VALUE);
    EXPECT_EQ(SetParam<uint16_t>(526, 1, 4, 5), CFG_OUT_OF_RANGE);

    ASSERT_EQ(Command("A DEV:RJS-1"), Report("COMMAND EXECUTED "));
    // 9 and 601 are refused. 600 is accepted in the command below.
    EXPECT_EQ(Command("S P Rjs-1 LIVE-EXPIRY:9"), Report("RES:Rjs-1 INVALID VALUE 'LIVE-EXPIRY:9'"));
    EXPECT_EQ(Command("S P Rjs-1 LIVE-EXPIRY:601"), Report("RES:Rjs-1 INVALID VALUE 'LIVE-EXPIRY:601'"));
    EXPECT_EQ(Command("S P Rjs-1 L3:X"), Report("RES:Rjs-1 BAD VALUE 'L3:X'"));
    // 70 characters are accepted. One more character is refused with BAD LENGTH.
    const std::string d70 = std::string(52, 'a') + std::string(18, 'b');
    EXPECT_EQ(Command("S P Rjs-1 LIVE-EXPIRY:600 L3:b L5-DESCR:" + d70), kOk);
    // A line description too long is reported without the resource.
    EXPECT_EQ(Command("S P Rjs-1 L5-DESCR:" + d70 + "c"), Report("BAD LENGTH 'L5-DESCR:" + d70 + "c'"));
    const std::string rjs = Params("Rjs-1");
    // The first 81 characters are the header line with its CRLF. ACT and REBOOT-PROTECTION keep
    // their factory values.
    EXPECT_EQ(rjs.substr(0, 81),
              "       LOG:DS           ACT:YES          LIVE-EXPIRY:600  REBOOT-PROTECTION:YES\r\n");
    // L3:b is shown as BACKUP. L3 got no description, so it shows empty.
    EXPECT_NE(rjs.find("       L3:BACKUP  L3-DESCR:\r\n"), std::string::npos);
    // A description wraps after 52 characters onto a new line indented by 27 spaces.
    EXPECT_NE(rjs.find("L5-DESCR:" + std::string(52, 'a') + "\r\n" + std::string(27, ' ') + std::string(18, 'b') +
                       "\r\n"),
              std::string::npos);

    // pat is shown as PATTERN. Only OFF4 and ON2 change; the other sound steps keep their factory
    // values.
    EXPECT_EQ(Command("S P Ups BATTERY-IN-USE-SOUND:pat OFF4:0 ON2:5"), kOk);
    // A range of keywords is not accepted; each step needs its own token.
    EXPECT_EQ(Command("S P Ups ON1..ON4:5"), Report("RES:Ups UNKNOWN PARAMETER 'ON1..ON4:5'"));
    // 300001 converts but is refused as out of range.
    EXPECT_EQ(Command("S P Ups ON1:300001"), Report("RES:Ups INVALID VALUE 'ON1:300001'"));
    EXPECT_EQ(Params("Ups"),
              "       LOG:DS\r\n"
              "       BATTERY-LOW-SHUTDOWN:YES        \r\n"
              "       BATTERY-IN-USE-SOUND:PATTERN\r\n"
              "       - Sound pattern --------------------------------------------------------\r\n"
              "       ON1:1000    OFF1:1000    ON2:5       OFF2:57000   \r\n"
              "       ON3:0       OFF3:0       ON4:0       OFF4:0       \r\n");
}

// Every line has its own description, and the states follow a pattern that no
// shift of the lines reproduces: a line read from a neighbour's field shows.
TEST_F(DeviceParams, RjsShowsEachLineStateAndDescriptionInItsPlace)
{
    struct Line {
        const char* state;
        std::string descr;
    };
    const Line lines[] = {
        {"MAIN", "north-1"},   {"BACKUP", "east-22"}, {"AUTO", "south-333"},  {"BACKUP", "west-4444"},
        {"MAIN", "up-55555"},  {"MAIN", "down-6"},    {"AUTO", "centre-77"},
        {"BACKUP", std::string(52, 'p') + std::string(18, 'q')},
    };
    ASSERT_EQ(Command("A DEV:RJS-1"), Report("COMMAND EXECUTED "));
    std::string command = "S P Rjs-1";
    // LIVE-EXPIRY shows the factory 120, since this test sets only lines.
    std::string expected = "       LOG:DS           ACT:YES          LIVE-EXPIRY:120  REBOOT-PROTECTION:YES\r\n";
    // Builds one command that sets all eight lines. In the expected display each state is padded
    // to eight columns, and a description over 52 characters wraps with the 27-space indent.
    for (size_t i = 0; i < std::size(lines); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string& d = lines[i].descr;
        command += " L" + n + ":" + lines[i].state + " L" + n + "-DESCR:" + d;
        std::string state = lines[i].state;
        state.resize(8, ' ');
        expected += "       L" + n + ":" + state + "L" + n + "-DESCR:" +
                    (d.size() > 52 ? d.substr(0, 52) + "\r\n" + std::string(27, ' ') + d.substr(52) : d) + "\r\n";
    }
    ASSERT_EQ(Command(command), kOk);
    EXPECT_EQ(Params("Rjs-1"), expected);
}

TEST_F(DeviceParams, GpsAndGeneralPurposeLayers)
{
    ASSERT_EQ(Command("A DEV:GPS-1"), Report("COMMAND EXECUTED "));
    // 0 converts but is out of range. 256 does not fit the rate field, which gives BAD VALUE.
    EXPECT_EQ(Command("S P Gps-1 GGA-RATE:0"), Report("RES:Gps-1 INVALID VALUE 'GGA-RATE:0'"));
    EXPECT_EQ(Command("S P Gps-1 GSA-RATE:256"), Report("RES:Gps-1 BAD VALUE 'GSA-RATE:256'"));
    // Both a bare drive root and a path without a closing backslash are refused. The quoted path
    // below, which ends in a backslash, is accepted.
    EXPECT_EQ(Command("S P Gps-1 WDIR:C:\\"), Report("RES:Gps-1 INVALID VALUE 'WDIR:C:\\'"));
    EXPECT_EQ(Command("S P Gps-1 WDIR:C:\\dir"), Report("RES:Gps-1 INVALID VALUE 'WDIR:C:\\dir'"));
    // 3 + 125 + 1 = 129 characters, refused with BAD LENGTH.
    const std::string long129 = "C:\\" + std::string(125, 'd') + "\\";
    EXPECT_EQ(Command("S P Gps-1 WDIR:" + long129), Report("RES:Gps-1 BAD LENGTH 'WDIR:" + long129 + "'"));
    // disabled and 0 are both shown as DISABLED. The quotes let the path hold a space and are not
    // stored.
    EXPECT_EQ(Command("S P Gps-1 GLL-RATE:disabled RMC-RATE:0 STAT-NAV:enabled WDIR:\"C:\\My dir\\\""), kOk);
    EXPECT_EQ(Params("Gps-1"),
              "       LOG:DS             ACT:YES            STAT-NAV:ENABLED   \r\n"
              "       GGA-RATE:2         GLL-RATE:DISABLED  GSA-RATE:2         \r\n"
              "       GSV-RATE:2         RMC-RATE:DISABLED  VTG-RATE:2\r\n"
              "       SAVE-PERIOD:10        \r\n"
              "       WDIR:C:\\My dir\\\r\n");

    // Both resources are added straight through the store, without the command line.
    ASSERT_EQ(ResAdd(724, 1, 0), CFG_SUCCESS);
    ASSERT_EQ(ResAdd(585, 1, 0), CFG_SUCCESS);
    EXPECT_EQ(Command("S P GpLink-1 LOG:D"), kOk);
    // GpLink takes D but refuses S, although S is part of the LOG:DS shown on other resources.
    EXPECT_EQ(Command("S P GpLink-1 LOG:S"), Report("RES:GpLink-1 BAD VALUE 'LOG:S'"));
    EXPECT_EQ(Params("GpLink-1"), "       LOG:D             \r\n");
    // ps:100 is a BAD VALUE. 1024 is accepted together with MCAU.
    EXPECT_EQ(Command("S P GpProt-1 ps:100"), Report("RES:GpProt-1 BAD VALUE 'ps:100'"));
    EXPECT_EQ(Command("S P GpProt-1 ps:1024 MCAU:YES"), kOk);
    EXPECT_EQ(Params("GpProt-1"), "       LOG:NO            MCAU:YES  ps:1024 \r\n");
    // Text fields: at most 20 printable characters.
    char text[21] = "abcdefghij";
    // length is the whole 21-byte buffer. The first write holds ten letters; the second puts a
    // space inside the text, and field 21 refuses it.
    uint32_t length = sizeof text;
    EXPECT_EQ(PortSetParam(PortOf(585, 1), 20, text, &length), CFG_SUCCESS);
    text[3] = ' ';
    EXPECT_EQ(PortSetParam(PortOf(585, 1), 21, text, &length), CFG_INVALID_VALUE);
}

// The general-purpose layers cannot sit at port index 0: with that index
// free, adding them fails and adds nothing.
TEST_F(DeviceParams, GeneralPurposeLayersRefusePortIndexZero)
{
    uint16_t type = 0, number = 0;
    // Removes whatever resource owns port index 0, so that index is free.
    ASSERT_EQ(PortGetResource(0, &type, &number), CFG_SUCCESS);
    ASSERT_EQ(ResRemove(type, number), CFG_SUCCESS);
    ASSERT_FALSE(PortExists(0));
    // The refusal names the resource but has no RES: prefix.
    EXPECT_EQ(Command("A RES:GpLink-1"), Report("INVALID VALUE 'GpLink-1'"));
    EXPECT_EQ(Command("A RES:GpProt-1"), Report("INVALID VALUE 'GpProt-1'"));
    EXPECT_FALSE(ResExists(724, 1));
    EXPECT_FALSE(ResExists(585, 1));
    // The failed adds also leave index 0 free.
    EXPECT_FALSE(PortExists(0));
}

TEST_F(DeviceParams, UsbServer)
{
    // S P USB with no token is accepted.
    EXPECT_EQ(Command("S P USB"), Report("COMMAND EXECUTED "));
    // OFF is refused; enabled and disabled are the accepted values.
    EXPECT_EQ(Command("S P USB uhci-ohci:OFF"), Report("INVALID VALUE 'uhci-ohci:OFF'"));
    // An unknown USB keyword gives BAD PARAMETER, not the UNKNOWN PARAMETER wording the resources
    // use.
    EXPECT_EQ(Command("S P USB FOO:1"), Report("BAD PARAMETER 'FOO:1'"));
    EXPECT_EQ(Command("S P USB uhci-ohci:enabled"), Report("COMMAND EXECUTED "));
    EXPECT_EQ(Command("S P USB uhci-ohci:disabled"), Report("COMMAND EXECUTED "));
    uint8_t value = 0;
    uint32_t length = sizeof value;
    // After disabled, system parameter 31 of set 1 reads back as 1.
    ASSERT_EQ(SysGetParam(1, 31, &value, &length), CFG_SUCCESS);
    EXPECT_EQ(value, 1);
    // The header marks the change as not saved. The rules are padded with 46 and 54 dashes.
    EXPECT_EQ(Command("D P USB"), "\r\n\r\nUSB    - Not Saved (SAVE CONF) " + std::string(46, '-') +
                                      "\r\n       - USB subsystem " + std::string(54, '-') +
                                      "\r\n       uhci-ohci:DISABLED\r\n");
    EXPECT_EQ(Command("D P USB X"), Report("UNEXPECTED PARAMETER 'X'"));
}

TEST(WrapTextOrSys, EmptyIsSysAndLongTextsWrap)
{
    char buffer[512] = {};
    // Empty text gives SYS, which fits a 4-byte buffer: three letters and a terminator.
    EXPECT_STREQ(CliWrapTextOrSys("", 17, buffer, 4), "SYS");
    const std::string t62(62, 'x');
    // 62 characters fit on one line and come back unchanged.
    EXPECT_EQ(std::string(CliWrapTextOrSys(t62.c_str(), 17, buffer, sizeof buffer)), t62);
    const std::string t63 = t62 + "y";
    // A 63rd character starts a new line: CRLF, then an indent of as many spaces as the second
    // argument gives.
    EXPECT_EQ(std::string(CliWrapTextOrSys(t63.c_str(), 17, buffer, sizeof buffer)),
              t62 + "\r\n" + std::string(17, ' ') + "y");
    // The wrapped text is 62 + 2 + 17 + 1 = 82 characters. A 99-byte buffer returns it, and a
    // 98-byte buffer returns an empty string.
    EXPECT_EQ(std::string(CliWrapTextOrSys(t63.c_str(), 17, buffer, 99)).size(), 82u);
    EXPECT_STREQ(CliWrapTextOrSys(t63.c_str(), 17, buffer, 98), "");
    const std::string t128(128, 'z');
    // 128 characters wrap twice, after 62 and after 124: 128 + 2 × (2 + 17) = 166.
    EXPECT_EQ(std::string(CliWrapTextOrSys(t128.c_str(), 17, buffer, sizeof buffer)).size(), 166u);
}

// The text conversions of the Eth, EthUsb and Dsl blocks by parameter id:
// the code and, on success, the field image with its length.
TEST(DeviceParamTexts, EthEthUsbAndDslFromText)
{
    using Convert = int (*)(uint16_t, const char*, void*, uint32_t*);
    struct Case {
        Convert convert;
        uint16_t id;
        const char* text;
        int code;
        std::string field;
    };
    // FACTORY is stored as six zero bytes.
    const std::string zero6(6, '\0');
    // Code 0 is success. 14 is the conversion failure that the command line reports as BAD VALUE.
    // 13 is what these converters return for the listed ids, whatever the text. Numbers come out
    // little-endian: 999 as E7 03, 1550 as 0E 06, 16 as 10 00.
    const Case cases[] = {
        {EthParamFromText, 19, "100tx", 0, "\x02"},
        {EthParamFromText, 19, "FAST", 14, ""},
        {EthParamFromText, 8, "full", 0, "\x01"},
        {EthParamFromText, 5, "YES", 0, "\x01"},
        {EthParamFromText, 11, "N", 0, std::string(1, '\0')},
        {EthParamFromText, 6, "DS", 0, "\x03"},
        {EthParamFromText, 6, "X", 14, ""},
        {EthParamFromText, 25, "factory", 0, zero6},
        {EthParamFromText, 25, "00-11-22-33-44-55", 0, std::string("\0\x11\x22\x33\x44\x55", 6)},
        {EthParamFromText, 25, "00:11:22:33:44", 14, ""},
        {EthParamFromText, 24, "999", 0, "\xE7\x03"},
        {EthParamFromText, 22, "65535", 0, "\xFF\xFF"},
        {EthParamFromText, 13, "25", 0, "\x19"},
        {EthParamFromText, 13, "256", 14, ""},
        {EthParamFromText, 7, "1", 13, ""},
        {EthParamFromText, 4, "1", 13, ""},
        {EthParamFromText, 26, "1", 13, ""},
        {EthUsbParamFromText, 21, "1000", 0, "\x03"},
        {EthUsbParamFromText, 13, "512", 0, std::string("\0\x02", 2)},
        {EthUsbParamFromText, 15, "30", 0, "\x1E"},
        {EthUsbParamFromText, 8, "HALF", 0, std::string(1, '\0')},
        {EthUsbParamFromText, 7, "0", 13, ""},
        {DslParamFromText, 7, "vdsl", 0, "\x02"},
        {DslParamFromText, 7, "SHDSL", 14, ""},
        {DslParamFromText, 8, "PTM", 0, "\x02"},
        {DslParamFromText, 9, "g.dmt.a", 0, "\x02"},
        {DslParamFromText, 18, "YES", 0, "\x01"},
        {DslParamFromText, 10, "1550", 0, "\x0E\x06"},
        {DslParamFromText, 20, "16", 0, std::string("\x10\0", 2)},
        {DslParamFromText, 11, "255", 0, "\xFF"},
        {DslParamFromText, 21, "M,L", 0, std::string("LM\0\0", 4)},
        {DslParamFromText, 21, "none", 0, std::string(4, '\0')},
        {DslParamFromText, 21, "X", 14, ""},
        {DslParamFromText, 22, "0", 13, ""},
        {DslParamFromText, 4, "0", 13, ""},
    };
    // The field is compared only on success, using the length the converter reports back, so that
    // length must equal the bytes written.
    for (const Case& c : cases) {
        uint8_t field[16] = {};
        uint32_t length = sizeof field;
        ASSERT_EQ(c.convert(c.id, c.text, field, &length), c.code) << c.id << " " << c.text;
        if (c.code == 0) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), length), c.field) << c.id << " " << c.text;
        }
    }

    // The arguments: a missing text, a missing field, a field too small.
    uint8_t field[6] = {};
    uint32_t length = sizeof field;
    // A null text gives the conversion failure 14. A null field or a null length gives 17.
    EXPECT_EQ(EthParamFromText(19, nullptr, field, &length), 14);
    EXPECT_EQ(EthUsbParamFromText(21, "AUTO", nullptr, &length), 17);
    EXPECT_EQ(DslParamFromText(7, "ADSL", field, nullptr), 17);
    // Room 5 is one byte short of the six-byte MAC, and room 3 is short of the four-byte annex
    // field; both give 16.
    length = 5;
    EXPECT_EQ(EthParamFromText(25, "FACTORY", field, &length), 16);
    length = 3;
    EXPECT_EQ(DslParamFromText(21, "L", field, &length), 16);
}

}  // namespace
