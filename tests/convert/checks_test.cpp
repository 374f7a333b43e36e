// The checks of a validation over a factory configuration changed to show
// one fault or correction at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "confdb/ports/port_container.h"
#include "confdb/ports/port_types.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_ip_ports.h"
#include "cti/ports/cti_port_service.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "convert/validation_checks.h"
#include "hardware/hw_service.h"
#include "ip/routing/ip_routing_service.h"
#include "store_fixture.h"

namespace {

// The result of the last step run, together with the text of every step joined in order.
struct Outcome {
    int result;
    std::string text;
};

// A paged, announced validation: the texts of all steps.
Outcome Validate(uint32_t capacity = 1536)
{
    // Starting at CHK_CONTINUE lets the first step run. The loop stops at the first step that
    // returns anything else, or after 5000 steps, so a run that never finishes cannot hang the
    // test.
    Outcome run{CHK_CONTINUE, ""};
    for (uint32_t step = 0; run.result == CHK_CONTINUE && step < 5000; ++step) {
        // Each step gets a fresh buffer and a length set to its capacity. The step writes back how
        // many bytes it filled, and only that many are appended, so the text needs no terminating
        // zero.
        std::vector<char> buffer(capacity);
        uint32_t length = capacity;
        run.result = ChkValidateStep(buffer.data(), &length, step, true);
        run.text.append(buffer.data(), length);
    }
    return run;
}

// Runs the same steps with no buffer and no length, so nothing is printed, and returns the final
// result. SetUp needs it to be CHK_SUCCESS, and the paged-run test shows that corrections made
// here are not reported again by a later run.
int Count()
{
    int r = CHK_CONTINUE;
    for (uint32_t step = 0; r == CHK_CONTINUE && step < 5000; ++step)
        r = ChkValidateStep(nullptr, nullptr, step, true);
    return r;
}

// Every validation text starts with kStart and ends with either kSuccess or kFailed, with the
// warning and error lines between them.
const std::string kStart = "\r\n\r\nVALIDATION IN PROGRESS...\r\n";
const std::string kSuccess = "VALIDATION SUCCESSFULLY EXECUTED\r\n\r\n";
const std::string kFailed = "VALIDATION FAILED\r\n\r\n";

// Looks up the port of resource number under its type name. A failed lookup is reported without
// stopping the test and returns kChkNone.
uint16_t PortOf(const char* resType, uint16_t number)
{
    uint16_t port = kChkNone;
    EXPECT_EQ(ResGetPortIndex(ResTypeByName(resType), number, &port), 0) << resType;
    return port;
}

// The tests compare this with kChkNone to see whether any resource of the type exists.
uint16_t PortOfType(uint16_t type)
{
    return chk::FirstOfType(type);
}

void Set(uint16_t port, uint16_t id, uint32_t value)
{
    // Writes through chk::Write, unlike SetRaw and Poke. An ASSERT here ends only this helper, so
    // the calling test goes on after a refused write.
    ASSERT_TRUE(chk::Write(port, id, value)) << port << ":" << id << "=" << value;
}

uint32_t Get(uint16_t port, uint16_t id)
{
    // A failed read is reported and gives 0.
    uint32_t value = 0;
    EXPECT_TRUE(chk::Read(port, id, &value));
    return value;
}

// Writes a field into a record without the set-time checks, as a loaded
// file may hold it.
void Poke(uint8_t* record, const CConfParamDesc* params, uint32_t count, uint16_t id, uint32_t value)
{
    // Finds the descriptor by id, where the first match wins, and copies the first length bytes of
    // value to its offset. An unknown id adds a failure and leaves the record untouched.
    for (uint32_t i = 0; i < count; ++i) {
        if (params[i].id == id) {
            std::memcpy(record + params[i].offset, &value, params[i].length);
            return;
        }
    }
    ADD_FAILURE() << "no field " << id;
}

void SetRaw(uint16_t port, uint16_t id, uint32_t value)
{
    // Reads the whole record of the port's class, changes one field and writes it back, so every
    // other field keeps its stored value. The class row supplies the record size and the parameter
    // table.
    const CPortClassRow* row = PortClassOf(PortGetType(port));
    ASSERT_NE(row, nullptr);
    std::vector<uint8_t> record(row->recordSize);
    ASSERT_EQ(PortGetRecord(port, record.data(), row->recordSize), CFG_SUCCESS);
    Poke(record.data(), row->params, row->paramCount, id, value);
    ASSERT_EQ(PortSetRecord(port, record.data(), row->recordSize), CFG_SUCCESS);
}

void SetIp(uint32_t n, uint16_t field, uint32_t value)
{
    // The same read, poke and write cycle as SetRaw, on record n of the IP table with the fixed
    // cIpPortRecord layout.
    cIpPortRecord record{};
    ASSERT_EQ(TabGetRecord(chk::kIpTable, n, &record, sizeof(record)), CFG_SUCCESS);
    Poke(reinterpret_cast<uint8_t*>(&record), kIpPortParams, std::size(kIpPortParams), field, value);
    ASSERT_EQ(TabSetRecord(chk::kIpTable, n, &record, sizeof(record)), CFG_SUCCESS);
}

uint32_t GetIp(uint32_t n, uint16_t field)
{
    uint32_t value = 0;
    EXPECT_TRUE(chk::IpRead(n, field, &value));
    return value;
}

// A new LAN Ip resource, active.
void AddIp(uint32_t n, uint32_t type)
{
    // The resource must be created before SetIp can read its record. Field 2 is then set to 1 and
    // field 5 to the given type.
    ASSERT_EQ(IpPortCreate(n), 0);
    SetIp(n, 2, 1);
    SetIp(n, 5, type);
}

// The factory configuration after the start-up validation that follows its
// creation.
class Checks : public FactoryStore {
protected:
    void SetUp() override
    {
        // A skipped fixture leaves nothing to validate, so the counting run is left out.
        FactoryStore::SetUp();
        if (IsSkipped())
            return;
        // The counting run applies the start-up corrections, so each test begins from a
        // configuration that validates with no lines.
        ASSERT_EQ(Count(), CHK_SUCCESS);
    }
};

TEST_F(Checks, FactoryConfigurationIsClean)
{
    const Outcome run = Validate();
    EXPECT_EQ(run.result, CHK_SUCCESS);
    // Clean means the frame alone, with no warning or error between the start and success lines.
    EXPECT_EQ(run.text, kStart + kSuccess);
}

TEST_F(Checks, TwoEthernetDevicesOnOnePortAreReportedFromBoth)
{
    uint32_t first = 0;
    // ETH-1 comes with the factory configuration. ETH-2 is added and then given ETH-1's physical
    // port through its parameter 5.
    ASSERT_TRUE(HwFind(kHwTypeEth, 1, &first));
    ASSERT_EQ(HwAddDevice(kHwTypeEth, 2, -1), CFG_SUCCESS);
    uint32_t second = 0;
    ASSERT_TRUE(HwFind(kHwTypeEth, 2, &second));
    uint16_t po = 0;
    uint32_t n = 0;
    ASSERT_EQ(HwGetPhysicalPort(first, &po, &n), 0);
    // A count of one makes po the only physical port of ETH-1.
    ASSERT_EQ(n, 1u);
    uint32_t length = sizeof(po);
    ASSERT_EQ(HwSetParam(second, 5, &po, &length), CFG_SUCCESS);
    const std::string p = std::to_string(po);
    const Outcome run = Validate();
    EXPECT_EQ(run.result, CHK_FAILED);
    // The conflict is reported once from each device, ETH-1 first, and both lines name the same
    // port.
    EXPECT_EQ(run.text, kStart + "ERROR: DEV:ETH-1 and DEV:ETH-2 conflicting settings on PO:" + p + "\r\n" +
                            "ERROR: DEV:ETH-2 and DEV:ETH-1 conflicting settings on PO:" + p + "\r\n" + kFailed);
}

TEST_F(Checks, LapbFrameSizeFollowsTheX25PacketSize)
{
    struct Case {
        uint32_t mxps;
        uint32_t n1;
        uint32_t after;
    };
    const uint16_t x25 = PortOf("X25", 999);
    // The LAPB port is the value of the X25 port's field 4.
    const uint16_t lapb = static_cast<uint16_t>(Get(x25, 4));
    // In every case the expected N1 is MXPS plus 16: 128 gives 144, and 16 gives 32. A warning
    // appears only when the N1 set differs, so 100 is raised or lowered while 32 and 144 are kept.
    // The cases share one configuration, and each sets both fields again before validating.
    for (const Case c : {Case{128, 100, 144}, Case{16, 32, 32}, Case{16, 100, 32}, Case{128, 144, 144}}) {
        Set(x25, 21, c.mxps);
        Set(lapb, 15, c.n1);
        const Outcome run = Validate();
        std::string expected = kStart;
        if (c.n1 != c.after)
            expected += "WARNING: RES:X25-999 Changed \"N1\" from " + std::to_string(c.n1) + " to " +
                        std::to_string(c.after) + ", because \"MXPS\" = " + std::to_string(c.mxps) + "\r\n";
        EXPECT_EQ(run.text, expected + kSuccess) << c.mxps << " " << c.n1;
        EXPECT_EQ(Get(lapb, 15), c.after);
    }
}

TEST_F(Checks, LapbRoleFollowsTheX25Role)
{
    const uint16_t x25 = PortOf("X25", 999);
    const uint16_t lapb = static_cast<uint16_t>(Get(x25, 4));
    // X25 field 22 set to 1 is reported as DCE, and LAPB field 7 at 0 as DTE. The validation
    // rewrites field 7 to 1.
    Set(x25, 22, 1);
    Set(lapb, 7, 0);
    EXPECT_EQ(Validate().text,
              kStart + "WARNING: RES:X25-999 Changed \"LAPB\" from DTE to DCE, because \"X25\" = DCE\r\n" + kSuccess);
    EXPECT_EQ(Get(lapb, 7), 1u);
}

TEST_F(Checks, CountingRunCorrectsAndAPagedRunRepeatsOnlyTheErrors)
{
    const uint16_t x25 = PortOf("X25", 999);
    // The N1 write gives the counting run something to correct. Ip-5 of type 5 adds an error that
    // stays.
    Set(static_cast<uint16_t>(Get(x25, 4)), 15, 100);
    AddIp(5, 5);
    const std::string error = "ERROR: RES:Ip-5 Invalid \"LOWPO\" = 65534 type\r\n";
    // The counting run has already applied the N1 correction, so the paged run that follows has
    // only the Ip-5 error left to print.
    EXPECT_EQ(Count(), CHK_FAILED);
    const Outcome paged = Validate();
    EXPECT_EQ(paged.result, CHK_FAILED);
    EXPECT_EQ(paged.text, kStart + error + kFailed);
    // A small buffer spreads the same lines over the steps.
    EXPECT_EQ(Validate(128).text, kStart + error + kFailed);
}

TEST_F(Checks, IpResourceTypeChecks)
{
    struct Case {
        uint32_t n;
        uint32_t type;
        uint16_t field;
        uint32_t value;
        std::string line;
    };
    // A field of 0 marks a case with no extra field. The second case points Ip-3's field 31 at 3,
    // its own number, which is reported as an invalid primary resource.
    const std::vector<Case> cases = {
        {5, 5, 0, 0, "ERROR: RES:Ip-5 Invalid \"LOWPO\" = 65534 type\r\n"},
        {3, 6, 31, 3, "ERROR: RES:Ip-3 Invalid Primary IP resource IP-3 value\r\n"},
    };
    for (const Case& c : cases) {
        AddIp(c.n, c.type);
        if (c.field != 0)
            SetIp(c.n, c.field, c.value);
        EXPECT_EQ(Validate().text, kStart + c.line + kFailed);
        // Clearing the Ip resource after each case keeps its error out of the next case's text.
        ASSERT_EQ(IpPortClearState(c.n), 0);
    }
}

TEST_F(Checks, UpnpIsSwitchedOffWhereNatDoesNotAllowIt)
{
    // Ip-4 of type 3 gets field 24 = 4, shown as NAT VPN, and field 64 = 3, shown as UPNP WAN. The
    // validation turns field 64 to 0, and the second run is clean because that change was stored.
    AddIp(4, 3);
    SetIp(4, 24, 4);
    SetIp(4, 64, 3);
    EXPECT_EQ(Validate().text,
              kStart + "WARNING: RES:IP-4 Changed \"UPNP\" from WAN to NO, because \"NAT\" = VPN\r\n" + kSuccess);
    EXPECT_EQ(GetIp(4, 64), 0u);
    EXPECT_EQ(Validate().text, kStart + kSuccess);
}

TEST_F(Checks, DhcpGatewayIndexUsedTwiceIsReportedOnBoth)
{
    for (uint32_t n : {1u, 7u}) {
        // Ip-1 may already be active in the factory configuration, so only a missing one is added.
        // Both then get the same values, including index 2 in field 83.
        if (!chk::IpActive(n))
            AddIp(n, 3);
        SetIp(n, 11, 0xFFFFFFFD);
        SetIp(n, 80, 1);
        SetIp(n, 83, 2);
    }
    // Each resource reports the other as holding gateway index 2, with Ip-1 first.
    EXPECT_EQ(Validate().text, kStart + "ERROR: RES:Ip-1 DHCP-GW-AD:2 already set in RES:IP-7\r\n" +
                                   "ERROR: RES:Ip-7 DHCP-GW-AD:2 already set in RES:IP-1\r\n" + kFailed);
}

// Without the Ssl the start-up validation created for the factory Smtp.
void RemoveSsl()
{
    // Removes Ssl-1 only when a port of that type exists, so it works whether or not the start-up
    // run created one.
    if (PortOfType(chk::kSsl) != kChkNone) {
        ASSERT_EQ(ResRemove(ResTypeByName("Ssl"), 1), 0);
    }
}

TEST_F(Checks, TcpSessionTotalFollowsItsServices)
{
    const uint16_t tcp = PortOfType(chk::kTcp);
    for (uint16_t type : {chk::kHttp, chk::kTelnet, chk::kSsh})
        Set(PortOfType(type), 5, 0);
    RemoveSsl();
    SetRaw(PortOfType(chk::kSmtp), 9, 4);
    SetRaw(tcp, 9, 10);
    // The expected order is fixed: the Tcp sesnum goes from 10 to 5, then the Ssl is created for
    // Smtp, then that new Ssl's sesnum goes from 4 to 5. The final read shows the Tcp value was
    // stored.
    EXPECT_EQ(Validate().text, kStart + "WARNING: RES:Tcp Changed \"sesnum\" from 10 to 5\r\n" +
                                   "WARNING: RES:Smtp Created missing RES:Ssl.\r\n" +
                                   "WARNING: RES:Ssl Changed \"sesnum\" from 4 to 5\r\n" + kSuccess);
    EXPECT_EQ(Get(tcp, 9), 5u);
}

TEST_F(Checks, ServiceNeedingSslCreatesTheResource)
{
    Set(PortOfType(chk::kSmtp), 5, 0);
    RemoveSsl();
    // With no Ssl left, the Opc resource with field 10 = 5 is what makes the validation create
    // one. Only that line is searched for, since other lines may appear as well.
    ASSERT_EQ(PortOfType(chk::kSsl), kChkNone);
    ASSERT_EQ(ResAddSingle(ResTypeByName("Opc"), 0), 0);
    SetRaw(PortOfType(chk::kOpc), 10, 5);
    const Outcome run = Validate();
    EXPECT_NE(run.text.find("WARNING: RES:Opc Created missing RES:Ssl.\r\n"), std::string::npos) << run.text;
    EXPECT_NE(PortOfType(chk::kSsl), kChkNone);
}

TEST_F(Checks, SipLocalPortMustLieInItsRange)
{
    struct Case {
        uint32_t locPort;
        uint32_t rtpBase;
        std::string line;
    };
    const std::vector<Case> cases = {
        {5060, 10000, ""},
        {5071, 10000, "ERROR: RES:CtiSip Invalid LOCPORT:5071, it must be <= 5070 and >= 5060.\r\n"},
        {5060, 5070,
         "ERROR: RES:CtiSip Intersection between LOCPORT-RANGE [5060..5070] and rtp-port-range [5070..5170].\r\n"},
    };
    ASSERT_EQ(ResAddSingle(ResTypeByName("CtiSip"), 0), 0);
    const uint16_t sip = PortOfType(chk::kCtiSip);
    for (const Case& c : cases) {
        // Fields 71 and 72 give the LOCPORT range, so 5060 plus 10 gives [5060..5070]. Fields 12
        // and 13 give the RTP range as base plus 100. A port of 5071 lies above the range. A base
        // of 5070 gives [5070..5170], which meets the LOCPORT range at 5070, so both ends count.
        // All five fields are written again in each case, so no case depends on the one before.
        SetRaw(sip, 71, 5060);
        SetRaw(sip, 72, 10);
        SetRaw(sip, 11, c.locPort);
        SetRaw(sip, 12, c.rtpBase);
        SetRaw(sip, 13, 100);
        const Outcome run = Validate();
        EXPECT_EQ(run.text, kStart + c.line + (c.line.empty() ? kSuccess : kFailed)) << c.locPort;
    }
}

}  // namespace

namespace {

TEST_F(Checks, PotsPortsWithOneNumberAreReportedEach)
{
    // Adding POTS-1 provides the CTI ports with codes 101 and 102. Copying the num field of the
    // first into the second, in table 4152, duplicates it.
    ASSERT_EQ(HwAddDevice(kHwTypePots, 1, -1), CFG_SUCCESS);
    uint32_t first = 0;
    uint32_t second = 0;
    ASSERT_EQ(CtiPortFindCode(101, &first), CFG_SUCCESS);
    ASSERT_EQ(CtiPortFindCode(102, &second), CFG_SUCCESS);
    cCtiPortRecord a{};
    cCtiPortRecord b{};
    ASSERT_EQ(TabGetRecord(4152, first, &a, sizeof(a)), CFG_SUCCESS);
    ASSERT_EQ(TabGetRecord(4152, second, &b, sizeof(b)), CFG_SUCCESS);
    b.num = a.num;
    ASSERT_EQ(TabSetRecord(4152, second, &b, sizeof(b)), CFG_SUCCESS);
    const Outcome run = Validate();
    EXPECT_EQ(run.result, CHK_FAILED);
    // Both ports are reported, each on its own line. find is used because the text may hold other
    // lines.
    EXPECT_NE(run.text.find("ERROR: RES:CtiSys CTIP:101 CARD:POTS-1, \"NUM:\" parameter value is duplicated.\r\n"),
              std::string::npos)
        << run.text;
    EXPECT_NE(run.text.find("ERROR: RES:CtiSys CTIP:102 CARD:POTS-1, \"NUM:\" parameter value is duplicated.\r\n"),
              std::string::npos)
        << run.text;
}

}  // namespace
