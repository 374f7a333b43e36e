// DISA in a factory store with the resource CtiDisa-1: the built-in rows,
// service and user names and ids, the checks of PIN, CDI, MODE and message
// groups, calling numbers and their conflicts, sub-services, the cascades of
// a delete, the PIN encipherment of the file, the purge after load and the
// identification of a call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/values/party_number.h"
#include "confdb/conf_block.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"
#include "cti/services/disa_service.h"

namespace {

// Resource type handed to ResAdd in SetUp; every test relies on that addition to create the DISA
// tables.
constexpr uint16_t kCtiDisaType = 617;

// Starts from InitAny and then parses. A nonzero parse result is reported as a non-fatal failure
// naming the text, and the number is still returned, so the caller goes on with whatever the parse
// left.
cPartyNumber Num(const char* text) {
    cPartyNumber n{};
    n.InitAny();
    EXPECT_EQ(n.Parse20(text), 0) << text;
    return n;
}

// Same pattern as Num, but through DisaParseNumber, which also accepts prefix patterns such as
// "800*" into a zero-initialized cNumberOrList.
cNumberOrList NumOrList(const char* text) {
    cNumberOrList n{};
    EXPECT_EQ(DisaParseNumber(text, &n), 0) << text;
    return n;
}

// mkstemp rewrites the XXXXXX in path in place and creates the file. Only the name is used, so the
// descriptor is closed at once, and the destructor unlinks the file when the holder goes out of
// scope.
struct cTempFile {
    char path[32] = "/tmp/disatestXXXXXX";
    cTempFile() {
        const int fd = mkstemp(path);
        if (fd >= 0) close(fd);
    }
    ~cTempFile() { unlink(path); }
};

class Disa : public testing::Test {
protected:
    void SetUp() override {
        // TZ is fixed to UTC before the store starts, so a run does not depend on the host's zone.
        // CfgTerm comes first so nothing left by an earlier test survives. The order matters:
        // factory defaults, then resource 1 of kCtiDisaType, whose addition is what makes the DISA
        // tables exist; the two ASSERTs stop the test if it did not.
        setenv("TZ", "UTC", 1);
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kCtiDisaType, 1, 0), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kDisaServiceTable));
        ASSERT_TRUE(TabExists(kDisaUserTable));
    }
    // Terminating here lets the next SetUp start from an empty store.
    void TearDown() override { CfgTerm(); }

    // Views the table's row in place with no copy, so each call reads the row's current contents,
    // as the tests do after SetMode or SetPin.
    static const cDisaService& Service(uint32_t row) {
        return *reinterpret_cast<const cDisaService*>(TabGetRow(kDisaServiceTable, row));
    }
    static const cDisaUser& User(uint32_t row) {
        return *reinterpret_cast<const cDisaUser*>(TabGetRow(kDisaUserTable, row));
    }
    // row starts at 99, so a failed add that writes nothing returns that value rather than
    // garbage. The failure itself is already reported, with the name, by EXPECT_EQ.
    static uint32_t AddService(const char* name) {
        uint32_t row = 99;
        EXPECT_EQ(CtiDisaAddService(name, &row), CFG_SUCCESS) << name;
        return row;
    }
    static uint32_t ServiceRow(const char* name) {
        uint32_t row = 99;
        EXPECT_EQ(CtiDisaFindService(name, &row), CFG_SUCCESS) << name;
        return row;
    }
    static uint32_t UserRow(const char* name) {
        uint32_t row = 99;
        EXPECT_EQ(CtiDisaFindUser(name, &row), CFG_SUCCESS) << name;
        return row;
    }
    static uint32_t AddUser(const char* name) {
        uint32_t row = 99;
        EXPECT_EQ(CtiDisaAddUser(name, &row), CFG_SUCCESS) << name;
        return row;
    }
    // The 18-byte zeroed buffer takes at most 18 characters; strnlen keeps a longer PIN from
    // overrunning it. The call may write into value. On refusal 18 the buffer comes back holding
    // the name of the user who already has that PIN, e.g. "Ann" in the PIN test. back receives all
    // 18 bytes of it.
    static CfgError SetPin(const char* user, const char* pin, char* back = nullptr) {
        char value[18] = {};
        std::memcpy(value, pin, strnlen(pin, sizeof value));
        uint32_t length = sizeof value;
        const CfgError r = CtiDisaUserSetParam(UserRow(user), kDisaUserPin, value, &length);
        if (back) std::memcpy(back, value, sizeof value);
        return r;
    }
    static CfgError SetMode(const char* service, uint8_t mode) {
        uint32_t length = 1;
        return CtiDisaServiceSetParam(ServiceRow(service), kDisaSvcMode, &mode, &length);
    }
    static CfgError AddServiceCgi(const char* service, const char* number) {
        const cPartyNumber n = Num(number);
        return CtiDisaServiceAddCgi(ServiceRow(service), &n, nullptr);
    }
    static CfgError AddUserCgi(const char* user, const char* number) {
        const cPartyNumber n = Num(number);
        return CtiDisaUserAddCgi(UserRow(user), &n, nullptr);
    }
    static CfgError AddSub(const char* service, const char* number, const char* name) {
        const cNumberOrList n = NumOrList(number);
        return CtiDisaServiceAddSubService(ServiceRow(service), name, &n, nullptr);
    }
    // Walks rows from 0 until CtiDisaServiceNameAt reports none. name holds 16 characters plus the
    // terminator, and a 17-character service name is refused with 16, so every stored name fits.
    static std::vector<std::string> ServiceNames() {
        std::vector<std::string> names;
        char name[17];
        for (uint32_t row = 0; CtiDisaServiceNameAt(row, name); ++row) names.emplace_back(name);
        return names;
    }
    // The file as the engine writes it: some stores here hold rows that the
    // load drops, whose save the save's judge refuses.
    static void SaveAndLoad() {
        // Saves to a temporary file, then ends the store and starts an empty one with no factory
        // defaults and no resource add. After this, every row comes from the file alone. The file
        // is unlinked when this function returns, after the load.
        cTempFile file;
        ASSERT_EQ(CfgFileSave(file.path, kCfgStateSaved, true), 0);
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgLoad(file.path), CFG_SUCCESS);
    }
};

TEST_F(Disa, NewTablesHoldTheBuiltInServiceAndUser) {
    EXPECT_EQ(TabRowCount(kDisaServiceTable), 1u);
    const cDisaService& s = Service(0);
    EXPECT_STREQ(s.name, "Default");
    EXPECT_STREQ(s.descr, "System_default_service");
    // Unary plus promotes the field to int, so a failure prints a number even if the field is a
    // character type.
    EXPECT_EQ(+s.id, 1);
    EXPECT_EQ(s.mode, kDisaModeDisa);
    EXPECT_EQ(+s.maxCalls, 0xFFFF);
    EXPECT_TRUE(s.permit.IsStar());
    EXPECT_STREQ(s.message[2], "#");
    EXPECT_STREQ(s.message[11], "#");
    EXPECT_STREQ(s.message[0], "");
    EXPECT_STREQ(s.callBackUnknownCdo.digits, "'CGI'");
    EXPECT_STREQ(s.callBackNationalCdo.digits, "0'CGI'");
    EXPECT_STREQ(s.callBackInternationalCdo.digits, "00'CGI'");
    EXPECT_TRUE(s.callBackCgo.IsHash());

    EXPECT_EQ(TabRowCount(kDisaUserTable), 1u);
    const cDisaUser& anonymous = User(0);
    EXPECT_STREQ(anonymous.name, "Anonymous");
    EXPECT_EQ(+anonymous.id, 1);
    EXPECT_EQ(+anonymous.maxCalls, 0xFFFF);
    EXPECT_TRUE(anonymous.deny.IsStar());
    EXPECT_TRUE(anonymous.permit.IsAny());
    EXPECT_EQ(anonymous.pin[0], 0);

    // A user added later gets the next id, 2, and other defaults than Anonymous: one call instead
    // of 0xFFFF, and a deny list of "#" instead of "*".
    const cDisaUser& next = User(AddUser("Bob"));
    EXPECT_EQ(+next.id, 2);
    EXPECT_EQ(+next.maxCalls, 1);
    EXPECT_TRUE(next.deny.IsHash());
    // Both built-in rows refuse deletion. The lower-case "anonymous" still reaches the built-in
    // refusal, not the not-found code 59 seen later, so lookup ignores case.
    EXPECT_EQ(CtiDisaDeleteUser("anonymous"), 169);
    EXPECT_EQ(CtiDisaDeleteService("Default"), 168);
}

TEST_F(Disa, ServicesStandInNameOrderAndReuseTheLowestId) {
    AddService("Zed");
    AddService("Alpha");
    // Rows are kept in name order, but ids follow the order of addition: Zed, added first, gets 2
    // and Alpha gets 3. The lookups below find them in any case.
    EXPECT_EQ(ServiceNames(), (std::vector<std::string>{"Alpha", "Default", "Zed"}));
    uint32_t id = 0;
    EXPECT_EQ(CtiDisaGetServiceId("zed", &id), 0);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(CtiDisaGetServiceId("ALPHA", &id), 0);
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(CtiDisaDeleteService("Zed"), CFG_SUCCESS);
    // Deleting Zed frees id 2, and Beta takes it rather than 4. "beta" then differs only in case
    // and is refused with 60, the code a repeated calling number also gets.
    EXPECT_EQ(+Service(AddService("Beta")).id, 2);
    EXPECT_EQ(CtiDisaAddService("beta", nullptr), 60);

    const struct {
        const char* name;
        int code;
    } refused[] = {{"all", 170}, {"A", 170}, {"#", 170},          {"ABCDEFGHIJKLMNOPQ", 16},
                   {"", 15},     {"a b", 15}, {"x&y", 15},        {"x,y", 15},
                   {"a\\b", 15}, {nullptr, 14}};
    // "all", a single letter and "#" share code 170. Seventeen characters give 16. Empty names,
    // spaces, '&', ',' and backslash give 15, and null gives 14.
    for (const auto& c : refused) EXPECT_EQ(CtiDisaAddService(c.name, nullptr), c.code) << (c.name ? c.name : "null");

    // Three rows exist here (Alpha, Beta, Default), so the loop adds S3 to S31 and brings the
    // table to 32 rows. The next add is refused with 19.
    for (int i = TabRowCount(kDisaServiceTable); i < 32; ++i) AddService(("S" + std::to_string(i)).c_str());
    EXPECT_EQ(CtiDisaAddService("Extra", nullptr), 19);
}

TEST_F(Disa, ServiceNamesByIdAndTheOwnerOfASubService) {
    char name[17];
    // Id 0 names "AUTO". An unused id such as 7 fails with 59 but still writes "N/A [07]", with
    // the id in two digits. Id 33 gets 14 instead. A 16-byte buffer is refused with 17 even for
    // "Default", so callers must pass at least 17.
    EXPECT_EQ(CtiDisaServiceNameById(0, name, sizeof name), 0);
    EXPECT_STREQ(name, "AUTO");
    EXPECT_EQ(CtiDisaServiceNameById(7, name, sizeof name), 59);
    EXPECT_STREQ(name, "N/A [07]");
    EXPECT_EQ(CtiDisaServiceNameById(33, name, sizeof name), 14);
    EXPECT_EQ(CtiDisaServiceNameById(1, name, 16), 17);
    // The user side has no "AUTO": id 0 is simply unknown and gets "N/A [00]".
    EXPECT_EQ(CtiDisaUserNameById(0, name, sizeof name), 59);
    EXPECT_STREQ(name, "N/A [00]");
    EXPECT_EQ(CtiDisaUserNameById(1, name, sizeof name), 0);
    EXPECT_STREQ(name, "Anonymous");

    AddService("Sales");
    ASSERT_EQ(AddSub("Sales", "555", "Support"), 0);
    // Given a sub-service row, this returns the name of the service that owns it, not the
    // sub-service's own name.
    EXPECT_EQ(CtiDisaSubServiceName(0, name, sizeof name), 0);
    EXPECT_STREQ(name, "Sales");
    char text[kDisaSubServiceTextSize];
    cDisaSubService row{};
    ASSERT_EQ(CtiDisaSubServiceGetRecord(0, &row, sizeof row), 0);
    // The text form joins the number and name with a colon, the same form DisaParseSubServiceItem
    // reads.
    EXPECT_STREQ(DisaSubServiceText(&row, text, sizeof text), "555:Support");
}

TEST_F(Disa, SubServicesRefuseDuplicatesAndOnlyDisaOrAcdHoldThem) {
    AddService("Sales");
    EXPECT_EQ(AddSub("Sales", "555", "Support"), 0);
    // Within one service, a sub-service name is unique regardless of case and number: the same
    // pair and "support" on 556 both give 177. A reused number with a new name gives 180. "55*"
    // overlaps 555 and is still accepted. A 17-character name gives 175, "all" gives 176, and a
    // "#" number gives 178.
    EXPECT_EQ(AddSub("Sales", "555", "Support"), 177);
    EXPECT_EQ(AddSub("Sales", "556", "support"), 177);
    EXPECT_EQ(AddSub("Sales", "555", "Other"), 180);
    EXPECT_EQ(AddSub("Sales", "55*", "Wide"), 0);
    EXPECT_EQ(AddSub("Sales", "557", "ABCDEFGHIJKLMNOPQ"), 175);
    EXPECT_EQ(AddSub("Sales", "557", "all"), 176);
    cNumberOrList hash{};
    hash.InitHash();
    EXPECT_EQ(CtiDisaServiceAddSubService(ServiceRow("Sales"), "Hash", &hash, nullptr), 178);

    char name[17];
    cNumberOrList number{};
    const cPartyNumber called = Num("5559"), calling = Num("1");
    uint32_t id = 0;
    CtiDisaGetServiceId("Sales", &id);
    // 5559 is not 555, so only the prefix 55* matches and "Wide" is chosen. The exact 555 below
    // gives "Support", though 55* covers it too. 7 matches neither and fails with 59.
    EXPECT_EQ(CtiDisaMatchSubService(id, &calling, &called, name, sizeof name, &number), 0);
    EXPECT_STREQ(name, "Wide");
    const cPartyNumber exact = Num("555");
    EXPECT_EQ(CtiDisaMatchSubServiceByName("Sales", &calling, &exact, name, sizeof name, &number), 0);
    EXPECT_STREQ(name, "Support");
    const cPartyNumber other = Num("7");
    EXPECT_EQ(CtiDisaMatchSubService(id, &calling, &other, name, sizeof name, &number), 59);

    // ACD keeps them (171), INTRO drops them (0).
    EXPECT_EQ(SetMode("Sales", kDisaModeAcd), 171);
    // 171 comes with the change into ACD, not with the sub-services: repeating ACD returns 0, and
    // a fresh service entering ACD also gets 171 in the next test.
    EXPECT_EQ(SetMode("Sales", kDisaModeAcd), 0);
    EXPECT_TRUE(CtiDisaServiceHasSubServices(ServiceRow("Sales")));
    EXPECT_EQ(SetMode("Sales", kDisaModeIntro), 0);
    EXPECT_FALSE(CtiDisaServiceHasSubServices(ServiceRow("Sales")));
    // An INTRO service takes no new sub-services and refuses with 18. Going back to DISA answers
    // 172, and the sub-service table stays empty.
    EXPECT_EQ(AddSub("Sales", "555", "Support"), 18);
    EXPECT_EQ(SetMode("Sales", kDisaModeDisa), 172);
    EXPECT_EQ(TabRowCount(kDisaSubServiceTable), 0u);
}

TEST_F(Disa, ModeChangesResetTheFieldsThatDependOnIt) {
    const uint32_t row = AddService("Sales");
    EXPECT_EQ(SetMode("Sales", kDisaModeAcd), 171);
    // Entering ACD sets maxLoops to 99. Leaving for DATA-CB clears the traffic-analysis choice and
    // writes the two discCause bytes checked below.
    EXPECT_EQ(Service(row).maxLoops, 99);
    uint8_t trfa = 1;
    uint32_t length = 1;
    EXPECT_EQ(CtiDisaServiceSetParam(row, kDisaSvcTrfa, &trfa, &length), 0);
    EXPECT_TRUE(CtiDisaIsAcdTrfaService(row, nullptr));
    EXPECT_EQ(SetMode("Sales", kDisaModeDataCb), 0);
    EXPECT_EQ(Service(row).trafficAnalysis, 0);
    EXPECT_EQ(Service(row).discCause[0], 0x81);
    EXPECT_EQ(Service(row).discCause[1], 0x90);
    // Mode 5 is refused with 15, and the stored mode stays DATA-CB.
    EXPECT_EQ(SetMode("Sales", 5), 15);
    EXPECT_EQ(Service(row).mode, kDisaModeDataCb);
}

TEST_F(Disa, ServiceFieldChecks) {
    const uint32_t row = AddService("Sales");
    struct Case {
        uint16_t id;
        const char* text;
        int code;
    };
    const Case texts[] = {
        {kDisaSvcFirstMessage, "hello", 0}, {kDisaSvcFirstMessage, "#", 0}, {kDisaSvcFirstMessage, "..", 14},
        {kDisaSvcFirstMessage, "a*b", 14},  {kDisaSvcFirstMessage, "TOOLONGXX", 28}, {kDisaSvcIntro, "...", 14},
        {kDisaSvcDescr, "plain text", 0},   {kDisaSvcDescr, "tab\there", 14},
    };
    for (const Case& c : texts) {
        char value[71] = {};
        std::strncpy(value, c.text, sizeof value - 1);
        // Message fields take 9 bytes and the description 71. "TOOLONGXX" is nine characters, so
        // with its terminator it exceeds 9 and gets 28. The other refusals, 14, are for content:
        // "..", "a*b", "..." and a tab.
        uint32_t length = c.id == kDisaSvcDescr ? 71 : 9;
        EXPECT_EQ(CtiDisaServiceSetParam(row, c.id, value, &length), c.code) << c.id << " " << c.text;
    }
    // "#" was the last value accepted for the first message. Later refusals left it in place, so a
    // refused set writes nothing.
    EXPECT_STREQ(Service(row).message[0], "#");
    const struct {
        uint16_t id;
        uint8_t value;
        int code;
    } bytes[] = {{9, 61, 15}, {10, 3, 14}, {19, 4, 15}, {19, 5, 0}, {22, 11, 15}, {45, 2, 15}, {45, 255, 0},
                 {kDisaSvcPcOffer, 15, 15}, {kDisaSvcPcOffer, 20, 0}, {41, 0, 15}};
    for (const auto& c : bytes) {
        uint8_t value = c.value;
        uint32_t length = 1;
        EXPECT_EQ(CtiDisaServiceSetParam(row, c.id, &value, &length), c.code) << c.id << " " << int(c.value);
    }
    cNumberOrList empty{};
    empty.InitAny();
    uint32_t length = sizeof empty;
    // A permit list left in the any-state is refused with 14.
    EXPECT_EQ(CtiDisaServiceSetParam(row, kDisaSvcPermit, &empty, &length), 14);
    cPartyNumber cdo = Num("0'CGI'");
    length = sizeof cdo;
    // Field 35 takes a number such as "0'CGI'" but refuses a star with 14.
    EXPECT_EQ(CtiDisaServiceSetParam(row, 35, &cdo, &length), 0);
    cdo.InitStar();
    EXPECT_EQ(CtiDisaServiceSetParam(row, 35, &cdo, &length), 14);
}

TEST_F(Disa, CalledNumbersOfServicesNeverOverlap) {
    AddService("Sales");
    AddService("Help");
    cNumberOrList cdi = NumOrList("800*");
    uint32_t length = sizeof cdi;
    EXPECT_EQ(CtiDisaServiceSetParam(ServiceRow("Sales"), kDisaSvcCdi, &cdi, &length), 0);
    EXPECT_EQ(CtiDisaCdiViewCount(), 1u);
    cdi = NumOrList("800");
    // "800" is refused with 18 against Sales's "800*", and the call overwrites the value buffer
    // with the name of the service holding the clash. "8001" is then accepted for Help, and the
    // view counts both entries.
    EXPECT_EQ(CtiDisaServiceSetParam(ServiceRow("Help"), kDisaSvcCdi, &cdi, &length), 18);
    EXPECT_STREQ(reinterpret_cast<const char*>(&cdi), "Sales");
    cdi = NumOrList("8001");
    EXPECT_EQ(CtiDisaServiceSetParam(ServiceRow("Help"), kDisaSvcCdi, &cdi, &length), 0);
    EXPECT_EQ(CtiDisaCdiViewCount(), 2u);

    // Pre-identification by the called number, then by a service calling number.
    EXPECT_EQ(AddServiceCgi("Sales", "4711"), 0);
    cDisaService chosen{};
    const cPartyNumber called = Num("8001"), calling = Num("4711"), other = Num("999");
    // The called number is tried first: 8001 picks Help. With an unknown called number, Sales's
    // calling number 4711 picks Sales. With neither, the built-in Default is chosen.
    EXPECT_EQ(CtiDisaPreIdentify(&called, &other, &chosen), 0);
    EXPECT_STREQ(chosen.name, "Help");
    EXPECT_EQ(CtiDisaPreIdentify(&other, &calling, &chosen), 0);
    EXPECT_STREQ(chosen.name, "Sales");
    EXPECT_EQ(CtiDisaPreIdentify(&other, &other, &chosen), 0);
    EXPECT_STREQ(chosen.name, "Default");
}

TEST_F(Disa, CallingNumbersConflictsAndOrder) {
    AddService("Sales");
    AddService("Help");
    EXPECT_EQ(AddServiceCgi("Sales", "555*"), 0);
    // Another service's prefix 555* blocks 555 with 162, but 5556 passes. Inside its own prefix,
    // Sales gets 18 for 555, and 60 for repeating 555*. Non-digits give 14. callingCount stays 1,
    // so refused adds are not counted.
    EXPECT_EQ(AddServiceCgi("Help", "555"), 162);
    EXPECT_EQ(AddServiceCgi("Help", "5556"), 0);
    EXPECT_EQ(AddServiceCgi("Sales", "555"), 18);
    EXPECT_EQ(AddServiceCgi("Sales", "555*"), 60);
    EXPECT_EQ(AddServiceCgi("Sales", "12a"), 14);
    EXPECT_EQ(+Service(ServiceRow("Sales")).callingCount, 1);

    // Two users with PINs may share a number; two without may not.
    AddUser("Ann");
    AddUser("Ben");
    AddUser("Cid");
    ASSERT_EQ(SetPin("Ann", "1111"), 0);
    ASSERT_EQ(SetPin("Ben", "2222"), 0);
    EXPECT_EQ(AddUserCgi("Ann", "123"), 0);
    EXPECT_EQ(AddUserCgi("Ben", "123"), 0);
    EXPECT_EQ(AddUserCgi("Cid", "123"), 0);
    AddUser("Dan");
    // Cid already holds 123 without a PIN, so Dan, also without one, is refused with 162. Ann and
    // Ben, both with PINs, shared it freely.
    EXPECT_EQ(AddUserCgi("Dan", "123"), 162);

    // Table order: service rows first, by owner, prefix patterns first.
    AddUser("Eve");
    EXPECT_EQ(AddUserCgi("Eve", "5551234"), 0);
    EXPECT_EQ(AddUserCgi("Eve", "555*"), 0);
    EXPECT_EQ(AddUserCgi("Eve", "555"), 18);
    EXPECT_EQ(AddUserCgi("Eve", "5551234"), 60);
    const cPartyNumber seven = Num("5551234");
    ASSERT_EQ(CtiDisaUserDeleteCgi(UserRow("Eve"), &seven), 0);
    EXPECT_EQ(CtiDisaUserDeleteCgi(UserRow("Eve"), &seven), 163);
    EXPECT_EQ(AddUserCgi("Eve", "5559999"), 0);
    EXPECT_EQ(AddUserCgi("Eve", "55*"), 0);
    std::vector<std::string> order;
    // Each entry is printed as kind:owner id:digits, with 1 for services and 2 for users. Eve is
    // user 6, since Dan took 5. Her 55* sorts before 555*, which sorts before 5559999. The deleted
    // 5551234 is gone, leaving her a callingCount of 3.
    for (uint32_t row = 0; row < CtiDisaCgiCount(); ++row) {
        cDisaCallingNumber c{};
        ASSERT_EQ(CtiDisaCgiGetRecord(row, &c, sizeof c), 0);
        order.push_back(std::to_string(c.ownerKind) + ":" + std::to_string(c.ownerId) + ":" + c.number.digits);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1:2:555*", "1:3:5556", "2:2:123", "2:3:123", "2:4:123", "2:6:55*",
                                               "2:6:555*", "2:6:5559999"}));
    EXPECT_EQ(CtiDisaServiceCgiCount(), 2u);
    EXPECT_EQ(CtiDisaUserCgiCount(), 6u);
    EXPECT_EQ(+Service(ServiceRow("Sales")).callingCount, 1);
    EXPECT_EQ(+User(UserRow("Eve")).callingCount, 3);
}

TEST_F(Disa, PinChecksLeaveTheRowUnchangedOnRefusal) {
    AddUser("Ann");
    AddUser("Ben");
    ASSERT_EQ(SetPin("Ann", "123456"), 0);
    EXPECT_STREQ(User(UserRow("Ann")).pin, "123456");
    char back[18];
    const struct {
        const char* pin;
        int code;
    } cases[] = {{"123", 16}, {"1234567890123", 16}, {"12a4", 14}, {"123456", 18}};
    for (const auto& c : cases) {
        ASSERT_EQ(SetPin("Ben", "9999"), 0);
        EXPECT_EQ(SetPin("Ben", c.pin, back), c.code) << c.pin;
        EXPECT_STREQ(User(UserRow("Ben")).pin, "9999") << c.pin;
    }
    // back holds what the last case, the duplicate of Ann's PIN, wrote: the owner's name.
    EXPECT_STREQ(back, "Ann");
    EXPECT_EQ(CtiDisaPinIndexCount(), 2u);

    // A user holding "*" keeps its PIN.
    EXPECT_EQ(AddUserCgi("Ben", "*"), 0);
    EXPECT_TRUE(CtiDisaUserHoldsStar(UserRow("Ben")));
    // Holding the "*" calling number keeps Ben from clearing his PIN (18), while Ann, with no such
    // number, may.
    EXPECT_EQ(SetPin("Ben", ""), 18);
    EXPECT_EQ(SetPin("Ann", ""), 0);
    EXPECT_TRUE(CtiDisaUserHasNoPin(UserRow("Ann")));
}

TEST_F(Disa, IdentificationOfAUserAndItsService) {
    AddService("Sales");
    AddUser("Ann");
    AddUser("Ben");
    AddUser("Cid");
    ASSERT_EQ(SetPin("Ann", "1111"), 0);
    ASSERT_EQ(SetPin("Ben", "2222"), 0);
    EXPECT_EQ(AddUserCgi("Ben", "4711"), 0);
    EXPECT_EQ(AddUserCgi("Cid", "5000"), 0);
    uint16_t salesId = Service(ServiceRow("Sales")).id;
    uint32_t length = sizeof salesId;
    ASSERT_EQ(CtiDisaUserSetParam(UserRow("Ben"), kDisaUserService, &salesId, &length), 0);

    cDisaUser user{};
    cDisaService service{};
    const cPartyNumber ben = Num("4711"), cid = Num("5000"), none = Num("1");
    // A PIN nobody has yields 167 and falls back to Anonymous on Default. Ann's PIN from Ben's
    // number yields 166. Ben's PIN from his own number yields 165 and his assigned service, Sales.
    EXPECT_EQ(CtiDisaIdentify("9999", &ben, &user, &service), 167);
    EXPECT_STREQ(user.name, "Anonymous");
    EXPECT_STREQ(service.name, "Default");
    EXPECT_EQ(CtiDisaIdentify("1111", &ben, &user, &service), 166);
    EXPECT_STREQ(user.name, "Ann");
    EXPECT_EQ(CtiDisaIdentify("2222", &ben, &user, &service), 165);
    EXPECT_STREQ(user.name, "Ben");
    EXPECT_STREQ(service.name, "Sales");
    // Ben's PIN from a number that is not his yields 166. Cid, who has no PIN, is found by his
    // number alone with 165, and an empty PIN with no number gives Anonymous.
    EXPECT_EQ(CtiDisaIdentify("2222", &none, &user, &service), 166);
    EXPECT_EQ(CtiDisaIdentify("", &cid, &user, &service), 165);
    EXPECT_STREQ(user.name, "Cid");
    EXPECT_EQ(CtiDisaIdentify("", nullptr, &user, &service), 165);
    EXPECT_STREQ(user.name, "Anonymous");
    EXPECT_TRUE(CtiDisaIsCallingNumberPresent(&ben));
    EXPECT_FALSE(CtiDisaIsCallingNumberPresent(&none));
    EXPECT_EQ(AddUserCgi("Ann", "*"), 0);
    // Once Ann holds "*", her PIN identifies her from any number with 165.
    EXPECT_EQ(CtiDisaIdentify("1111", &none, &user, &service), 165);
}

TEST_F(Disa, DeletingAServiceTakesItsNumbersAndSubServicesAndFreesItsUsers) {
    AddService("Sales");
    AddUser("Ann");
    uint16_t id = Service(ServiceRow("Sales")).id;
    uint32_t length = sizeof id;
    ASSERT_EQ(CtiDisaUserSetParam(UserRow("Ann"), kDisaUserService, &id, &length), 0);
    ASSERT_EQ(AddServiceCgi("Sales", "4711"), 0);
    ASSERT_EQ(AddSub("Sales", "555", "Support"), 0);
    // The service is found ignoring case. Its user goes back to service 0, and its calling number
    // and sub-service go with it. A second delete finds nothing and returns 59.
    EXPECT_EQ(CtiDisaDeleteService("sales"), 0);
    EXPECT_EQ(+User(UserRow("Ann")).service, 0);
    EXPECT_EQ(CtiDisaCgiCount(), 0u);
    EXPECT_EQ(TabRowCount(kDisaSubServiceTable), 0u);
    EXPECT_EQ(CtiDisaDeleteService("Sales"), 59);

    ASSERT_EQ(AddUserCgi("Ann", "4711"), 0);
    // Deleting a user also removes its calling numbers, leaving only Anonymous.
    EXPECT_EQ(CtiDisaDeleteUser("ann"), 0);
    EXPECT_EQ(CtiDisaCgiCount(), 0u);
    EXPECT_EQ(TabRowCount(kDisaUserTable), 1u);
}

TEST_F(Disa, EveryUserRowIsStoredEncipheredAndLoadsBack) {
    AddUser("Ann");
    AddUser("Ben");
    ASSERT_EQ(SetPin("Ann", "123456789012"), 0);
    ASSERT_EQ(SetPin("Ben", "4321"), 0);
    ASSERT_EQ(TabCapacity(kDisaUserTable), 500u);
    // All 500 capacity rows are encoded, used or not. Bytes 22 and 39 of every encoded row must
    // hold the values checked, whatever the row contains.
    for (uint32_t row = 0; row < 500; ++row) {
        uint8_t stored[kCtiDisaUserRowSize];
        ASSERT_EQ(CtiDisaUserEncodeRow(TabGetRow(kDisaUserTable, row), stored, sizeof stored), 0);
        ASSERT_EQ(stored[22], 0x11) << row;
        ASSERT_EQ(stored[39], 0x00) << row;
    }
    // Loading deciphers what the writer stored.
    SaveAndLoad();
    // After the reload the PINs read back in clear, and the PIN index is rebuilt from the file. A
    // clash with Ben's PIN is still caught and named.
    EXPECT_STREQ(User(UserRow("Ann")).pin, "123456789012");
    EXPECT_STREQ(User(UserRow("Ben")).pin, "4321");
    EXPECT_STREQ(User(UserRow("Anonymous")).pin, "");
    EXPECT_EQ(CtiDisaPinIndexCount(), 2u);
    char back[18];
    EXPECT_EQ(SetPin("Anonymous", "4321", back), 18);
    EXPECT_STREQ(back, "Ben");
}

TEST_F(Disa, LoadSortsCountsAndPurgesSubServicesOfOtherModes) {
    AddService("Zed");
    AddService("Intro");
    AddUser("Ann");
    ASSERT_EQ(AddUserCgi("Ann", "4711"), 0);
    ASSERT_EQ(AddSub("Intro", "555", "Support"), 0);
    ASSERT_EQ(AddSub("Zed", "555", "Support"), 0);
    // The table's own set keeps the sub-services, as a file may.
    uint8_t mode = kDisaModeIntro;
    uint32_t length = 1;
    // Setting the mode through the table directly bypasses the service-level check, so both
    // sub-services survive until the load purges the one under INTRO.
    ASSERT_EQ(TabSetParam(kDisaServiceTable, ServiceRow("Intro"), kDisaSvcMode, &mode, &length), 0);
    ASSERT_EQ(TabRowCount(kDisaSubServiceTable), 2u);
    SaveAndLoad();
    EXPECT_EQ(ServiceNames(), (std::vector<std::string>{"Default", "Intro", "Zed"}));
    EXPECT_EQ(TabRowCount(kDisaServiceTable), 3u);
    EXPECT_EQ(TabRowCount(kDisaSubServiceTable), 1u);
    EXPECT_FALSE(CtiDisaServiceHasSubServices(ServiceRow("Intro")));
    EXPECT_TRUE(CtiDisaServiceHasSubServices(ServiceRow("Zed")));
    // Only Ann's 4711 belongs to a user without a PIN. After the load the index holds it, and she
    // is identified by that number alone.
    EXPECT_EQ(CtiDisaNoPinCgiViewCount(), 1u);
    const cPartyNumber ann = Num("4711");
    cDisaUser user{};
    cDisaService service{};
    EXPECT_EQ(CtiDisaIdentify("", &ann, &user, &service), 165);
    EXPECT_STREQ(user.name, "Ann");
}

TEST_F(Disa, ValueCodesOfServiceFields) {
    uint8_t code = 0;
    // Parsing accepts lower case: "data-cb" gives 3. Text and code need not match, as PC offer "3"
    // gives code 19.
    EXPECT_EQ(DisaParseMode("data-cb", &code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_STREQ(DisaModeName(2), "ACD");
    EXPECT_EQ(DisaParseMode("X", &code), 14);
    EXPECT_EQ(DisaParseBc("3.1KHZ", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(DisaParseRouting("en-bloc", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_STREQ(DisaRoutingName(0), "PREFIX");
    EXPECT_EQ(DisaParsePcOffer("3", &code), 0);
    EXPECT_EQ(code, 19);
    EXPECT_STREQ(DisaPcOfferName(0), "*");
    EXPECT_FALSE(DisaIsValidPcOffer(5));
    EXPECT_STREQ(DisaTrfaName(2), "USER-QUEUES");
    EXPECT_TRUE(CtiDisaModeHasSubServices(kDisaModeAcd));
    EXPECT_FALSE(CtiDisaModeHasSubServices(kDisaModeApp));

    cNumberOrList number{};
    char name[17];
    // An item splits at the colon into number and name. A missing name or a 32-digit number gives
    // 15, and a quoted name in the number part gives 178, the same code as the "#" number above.
    EXPECT_EQ(DisaParseSubServiceItem("555:Support", &number, name, sizeof name), 0);
    EXPECT_STREQ(name, "Support");
    EXPECT_STREQ(number.number.digits, "555");
    EXPECT_EQ(DisaParseSubServiceItem("555", &number, name, sizeof name), 15);
    EXPECT_EQ(DisaParseSubServiceItem("12345678901234567890123456789012:x", &number, name, sizeof name), 15);
    EXPECT_EQ(DisaParseSubServiceItem("'NoList':Support", &number, name, sizeof name), 178);
    // A star may only end the number or stand alone. An inner star gives 14, and empty text gives
    // 16.
    EXPECT_EQ(DisaCheckNumberText("123*"), 0);
    EXPECT_EQ(DisaCheckNumberText("*"), 0);
    EXPECT_EQ(DisaCheckNumberText("1*2"), 14);
    EXPECT_EQ(DisaCheckNumberText(""), 16);
}

TEST_F(Disa, ThePortBlockDefaultsAndChecks) {
    uint16_t port = 0;
    // The block is read by raw byte offsets into its record, and each expected byte is a factory
    // default.
    ASSERT_EQ(PortFindByType(196, &port), 1);
    CConfBlock* block = PortGetBlock(port);
    ASSERT_NE(block, nullptr);
    const uint8_t* rec = block->GetData();
    EXPECT_EQ(rec[10], 1);
    EXPECT_EQ(rec[11], 10);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec + 12), "C:\\APP\\DISA\\");
    EXPECT_STREQ(reinterpret_cast<const char*>(rec + 141), "**");
    EXPECT_EQ(rec[147], '*');
    EXPECT_EQ(rec[148], '#');
    EXPECT_EQ(rec[152], 3);
    EXPECT_EQ(rec[154], 255);
    const struct {
        uint16_t id;
        const char* text;
        int code;
    } cases[] = {{10, "##", 0}, {10, "*#", 14}, {11, "##", 14}, {9, "C:\\", 14}, {9, "D:\\VOICE\\", 0}};
    for (const auto& c : cases) {
        char value[129] = {};
        std::strncpy(value, c.text, sizeof value - 1);
        uint32_t length = c.id == 9 ? 129 : 3;
        const int r = block->SetParam(0, c.id, value, &length);
        // For refusals, only a nonzero result is required, not a particular code.
        if (c.code == 0)
            EXPECT_EQ(r, 0) << c.text;
        else
            EXPECT_NE(r, 0) << c.text;
    }
    uint8_t type = 4;
    uint32_t length = 1;
    // Field 17 refuses the value 4 with 15.
    EXPECT_EQ(block->SetParam(0, 17, &type, &length), 15);
}

}  // namespace
