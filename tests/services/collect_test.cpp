// The Opc block with its remote collector rows (maxremotes coupling,
// identifier uniqueness, REM: sections, paged display) and the SysLog block
// (severity and source sets, checks, S P and D P).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/rows_services.h"
#include "lists/list_service.h"
#include "services/collect/collect.h"
#include "services/srv_service.h"

namespace {

// Passed to every CliDriver the fixture builds, so every command in these tests runs with this
// same value.
constexpr uint8_t kSuper = 4;
// The whole output of a command that succeeds; tests compare full texts, so any extra line printed
// on success makes them fail.
constexpr char kDone[] = "\r\n\r\nCOMMAND EXECUTED\r\n";

// Builds on the factory store and adds one resource of type 551 and one of type 550, which the
// tests later read back as the Opc and SysLog records, keeping their port indexes in opc and
// syslog.
class Collect : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // A skipped or failed base setup leaves no store to add resources to, so the rest of the
        // setup is not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each resource must be added before its port index can be looked up in the calls below.
        ASSERT_EQ(ResAdd(551, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(550, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(551, 1, &opc), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(550, 1, &syslog), CFG_SUCCESS);
        // Tests that delete or recreate the remote rows table rely on it being present at the
        // start.
        ASSERT_TRUE(TabExists(kOpcRemTable));
    }

    // Runs every pass of the line and joins the outputs, then keeps sending empty lines while the
    // session asks for a continuation, so paged displays come back as one text.
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        // The cap of 60 extra passes stops the loop if a session never clears its continuation
        // flag.
        for (int i = 0; i < 60 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    // The parameter lines of D P: what follows the DESCR: line.
    std::string Params(const std::string& resource)
    {
        // The parameter block starts on the line after the one holding DESCR:; start + 2 skips
        // that line's CRLF.
        const std::string all = Command("D P " + resource);
        const size_t descr = all.find("DESCR:");
        const size_t start = all.find("\r\n", descr);
        // When no DESCR: line is present the whole output is returned, so a test then fails on the
        // comparison rather than on a bad substring.
        return descr == std::string::npos ? all : all.substr(start + 2);
    }

    // The length is passed by pointer and starts at 2, the width of the uint16_t value.
    int SetU16(uint16_t port, uint16_t id, uint16_t value)
    {
        uint32_t length = sizeof value;
        return PortSetParam(port, id, &value, &length);
    }

    // The 33-byte zeroed field takes at most 32 characters, so the identifier always ends in a
    // zero byte. On a conflict the set call writes the holder of the clashing identifier back into
    // the field; its first four bytes are copied out, giving a row number or kOpcLocalHolder.
    int SetRowId(uint32_t row, const char* id, uint32_t* holder = nullptr)
    {
        char field[33] = {};
        std::strncpy(field, id, 32);
        uint32_t length = sizeof field;
        const int r = TabSetParam(kOpcRemTable, row, 3, field, &length);
        if (holder)
            std::memcpy(holder, field, sizeof *holder);
        return r;
    }

    // Same as SetRowId, but for parameter 12 of the Opc block, the block's own identifier, which
    // shares the uniqueness check with the rows.
    int SetLocalId(const char* id, uint32_t* holder = nullptr)
    {
        char field[33] = {};
        std::strncpy(field, id, 32);
        uint32_t length = sizeof field;
        const int r = PortSetParam(opc, 12, field, &length);
        if (holder)
            std::memcpy(holder, field, sizeof *holder);
        return r;
    }

    // Uses EXPECT rather than ASSERT so it can return a value; on a failed read the caller gets a
    // zeroed record.
    cOpcRemote Row(uint32_t row)
    {
        cOpcRemote r{};
        EXPECT_EQ(TabGetRecord(kOpcRemTable, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }

    // The read width comes from T, so callers must pick the type that matches the parameter, such
    // as uint16_t for parameter 10 and uint8_t for parameter 6.
    template <class T>
    T Param(uint16_t port, uint16_t id)
    {
        T value{};
        uint32_t length = sizeof value;
        EXPECT_EQ(PortGetParam(port, id, &value, &length), CFG_SUCCESS);
        return value;
    }

    // Port indexes filled in by SetUp; zero until then.
    uint16_t opc = 0;
    uint16_t syslog = 0;
};

// ---- Opc ----

TEST_F(Collect, OpcDefaultsAndBlockChecks)
{
    // Factory defaults of the block; p10, the remote count, starts at 0.
    CPortRecordOPC rec{};
    ASSERT_EQ(PortGetRecord(opc, &rec, sizeof rec), CFG_SUCCESS);
    EXPECT_EQ(+rec.head.resType, 551);
    EXPECT_EQ(+rec.p7, 1);
    EXPECT_EQ(+rec.p8, 200);
    EXPECT_EQ(+rec.p10, 0);
    EXPECT_EQ(+rec.p11, 20);
    EXPECT_EQ(+rec.p13, 60);
    EXPECT_EQ(+rec.p15, 16384u);
    // Every row starts unavailable, with a retry delay of 60 and a server of the host name kind.
    for (uint32_t row = 0; row < kOpcRemRows; ++row) {
        const cOpcRemote r = Row(row);
        EXPECT_EQ(+r.available, 0) << row;
        EXPECT_EQ(+r.retryDelay, 60) << row;
        EXPECT_EQ(+r.server.kind, cHostOrAddr::kHostName) << row;
    }
    // width is the length handed to PortSetParam, so only the first width bytes of value are
    // offered to the check.
    struct Case {
        uint16_t id;
        uint32_t value;
        uint8_t width;
        int expected;
    };
    // Pairs such as 0 then 1000 for id 8, or 29 then 90 for id 13, show a rejected and an accepted
    // value of one parameter; id 10 at 51 fails here just as the command maxremotes:51 fails later
    // on.
    const Case cases[] = {
        {8, 0, 2, 15},    {8, 1000, 2, 0},      {9, 1001, 2, 15},     {11, 251, 2, 15},
        {13, 29, 2, 15},  {13, 90, 2, 0},       {14, 9, 2, 15},       {14, 1000, 2, 0},
        {15, 16383, 4, 15}, {16, 2048000, 4, 0}, {7, 2, 1, 14},       {10, 51, 2, 15},
    };
    for (const Case& c : cases) {
        uint32_t length = c.width;
        uint32_t value = c.value;
        EXPECT_EQ(PortSetParam(opc, c.id, &value, &length), c.expected) << c.id << " " << c.value;
    }
    uint32_t holder = 0;
    // The holder is passed but not checked here; only the result for an identifier containing a
    // hyphen is checked.
    EXPECT_EQ(SetLocalId("a-b", &holder), 14);
    // A null identifier, one of 33 characters and an empty one each get their own result; the
    // empty identifier is accepted.
    EXPECT_EQ(OpcCheckId(nullptr), 17);
    EXPECT_EQ(OpcCheckId(std::string(33, 'a').c_str()), 16);
    EXPECT_EQ(OpcCheckId(""), 0);
    EXPECT_EQ(OpcOnHttpRightsChanged(), 0);
}

TEST_F(Collect, MaxRemotesMarksAndResetsTheRows)
{
    // Setting the count to 3 marks rows 0 to 2 available and leaves row 3 unavailable.
    ASSERT_EQ(SetU16(opc, 10, 3), CFG_SUCCESS);
    for (uint32_t row = 0; row < 4; ++row)
        EXPECT_EQ(+Row(row).available, row < 3 ? 1 : 0) << row;
    for (uint32_t row = 0; row < 3; ++row)
        ASSERT_EQ(SetRowId(row, ("Id" + std::to_string(row)).c_str()), CFG_SUCCESS);
    // REM:A selects every available row, so the password and ENABLED apply to rows 0, 1 and 2.
    ASSERT_EQ(Command("S P RES:Opc-1 REM:A PASSWORD:pw ENABLED:YES"), kDone);

    // Lowering the count to 1 keeps row 0 as it was, identifier and password included, and resets
    // rows 1 and 2.
    ASSERT_EQ(SetU16(opc, 10, 1), CFG_SUCCESS);
    EXPECT_EQ(Param<uint16_t>(opc, 10), 1);
    EXPECT_STREQ(Row(0).morvekId, "Id0");
    EXPECT_EQ(+Row(0).password[0], 2);
    cOpcRemote fresh{};
    OpcRemInitRow(&fresh);
    // Reset rows must match a record filled by OpcRemInitRow byte for byte, not just have
    // available cleared.
    for (uint32_t row = 1; row < 3; ++row) {
        const cOpcRemote r = Row(row);
        EXPECT_EQ(std::memcmp(&fresh, &r, sizeof fresh), 0) << row;
    }
    // A reset row's identifier no longer conflicts.
    EXPECT_EQ(SetLocalId("ID1"), CFG_SUCCESS);
}

TEST_F(Collect, FailedRefreshLeavesNoChange)
{
    // The count is first raised to 2 so that the failed change below can be seen to keep it.
    ASSERT_EQ(SetU16(opc, 10, 2), CFG_SUCCESS);
    ASSERT_TRUE(TabDelete(kOpcRemTable));
    // With the table gone the refresh fails and the stored count stays at 2, so a count is never
    // kept without its rows.
    EXPECT_EQ(SetU16(opc, 10, 5), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(Param<uint16_t>(opc, 10), 2);
    EXPECT_EQ(OpcRemRefresh(1), CFG_TABLE_NOT_PRESENT);
    // With no table no identifier is found, even though no row pointer is passed.
    EXPECT_FALSE(OpcRemFindById("x", nullptr));
}

// Row hooks that refuse every change of row 2, to make a refresh fail halfway.
CfgError RefuseRowTwo(CTabConfClass&, uint32_t row, uint16_t, void*, uint32_t*)
{
    // Matches the validateParam hook signature; any write to row 2 fails, whatever the parameter
    // or value.
    return row == 2 ? CFG_INVALID_VALUE : CFG_SUCCESS;
}

// Only validateParam is set; every other hook stays zero in this record.
constexpr CTabClassHooks kRefuseRowTwo = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = RefuseRowTwo;
    return hooks;
}();

TEST_F(Collect, RefreshFailingHalfwayPutsTheRowsBack)
{
    // Registering these hooks replaces the table's own hooks for kOpcRemTable until
    // OpcRegisterTableHooks is called at the end.
    ASSERT_TRUE(TabRegisterClassHooks(kOpcRemTable, &kRefuseRowTwo));
    ASSERT_TRUE(TabDelete(kOpcRemTable));
    ASSERT_TRUE(TabCreate(kOpcRemTable));
    // Raising the count to 3 fails on row 2; the count stays 0 and rows 0 and 1, already marked by
    // then, are unavailable again.
    EXPECT_EQ(SetU16(opc, 10, 3), CFG_INVALID_VALUE);
    EXPECT_EQ(Param<uint16_t>(opc, 10), 0);
    EXPECT_EQ(+Row(0).available, 0);
    EXPECT_EQ(+Row(1).available, 0);
    // Lowering the count: row 1 is cleared before row 2 fails, and comes back.
    cOpcRemote kept{};
    kept.available = 1;
    std::memcpy(kept.morvekId, "Keep", 4);
    ASSERT_EQ(TabSetRecord(kOpcRemTable, 1, &kept, sizeof kept), CFG_SUCCESS);
    // Row 0, which the new count of 1 would mark available, is also back to 0 afterwards.
    EXPECT_EQ(SetU16(opc, 10, 1), CFG_INVALID_VALUE);
    EXPECT_EQ(Param<uint16_t>(opc, 10), 0);
    const cOpcRemote after = Row(1);
    // The restored row must match the saved record byte for byte, identifier included.
    EXPECT_EQ(std::memcmp(&kept, &after, sizeof kept), 0);
    EXPECT_EQ(+Row(0).available, 0);
    OpcRegisterTableHooks();
}

TEST_F(Collect, IdentifiersAreUniqueWithoutRegardToCase)
{
    ASSERT_EQ(SetU16(opc, 10, 3), CFG_SUCCESS);
    // Starts at 99 so that a holder of 0 written back by a conflict can be seen.
    uint32_t holder = 99;
    ASSERT_EQ(SetRowId(0, "Alpha"), CFG_SUCCESS);
    // ALPHA clashes with Alpha in row 0, so the check ignores case and the holder written back is
    // 0.
    EXPECT_EQ(SetRowId(2, "ALPHA", &holder), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(holder, 0u);
    // Writing a row's own identifier again is not a conflict with itself.
    EXPECT_EQ(SetRowId(0, "Alpha"), CFG_SUCCESS);
    ASSERT_EQ(SetLocalId("Local1"), CFG_SUCCESS);
    // A row clashing with the block's own identifier gets kOpcLocalHolder as holder instead of a
    // row number.
    EXPECT_EQ(SetRowId(1, "local1", &holder), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(holder, kOpcLocalHolder);
    // The check also runs the other way: a new block identifier clashing with row 0 gives holder
    // 0.
    EXPECT_EQ(SetLocalId("alpha", &holder), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(holder, 0u);
    uint32_t row = 9;
    // The lookup ignores case and writes the matching row index.
    EXPECT_TRUE(OpcRemFindById("aLpHa", &row));
    EXPECT_EQ(row, 0u);
    EXPECT_TRUE(OpcLocalIdEquals("LOCAL1"));
    // An empty identifier is never found, even though unused rows hold empty identifiers.
    EXPECT_FALSE(OpcRemFindById("", &row));
    // Rows beyond maxremotes hold no identifier that counts.
    ASSERT_EQ(SetRowId(3, "Beta"), CFG_SUCCESS);
    // Row 3 lies past a count of 3, so its identifier is ignored by the lookup.
    EXPECT_FALSE(OpcRemFindById("beta", &row));
}

TEST_F(Collect, RowChecks)
{
    struct Case {
        uint16_t id;
        std::string bytes;
        int expected;
    };
    // Build the raw host-order bytes of an integer, so each case can hand TabSetParam exactly the
    // data and length under test.
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // Lengths come from data.size(), so the 33-byte case for column 9 tests length as well as
    // content; column 12 takes 123456 but refuses 12a.
    const Case cases[] = {
        {1, std::string(1, '\2'), 14},         {2, std::string(1, '\2'), 14},
        {5, std::string(1, '\2'), 14},         {7, u16(29), 15},
        {7, u16(3600), 0},                     {8, std::string("a b") + std::string(30, '\0'), 14},
        {9, std::string(1, '\41') + std::string(32, '\0'), 16},
        {10, u32(0xE0000001), 15},             {10, u32(0xFFFFFFFF), 0},
        {12, std::string("12a") + std::string(4, '\0'), 15}, {12, std::string("123456") + '\0', 0},
    };
    for (const Case& c : cases) {
        std::string data = c.bytes;
        uint32_t length = static_cast<uint32_t>(data.size());
        EXPECT_EQ(TabSetParam(kOpcRemTable, 0, c.id, data.data(), &length), c.expected) << c.id;
    }
    // A host written as address 0 is out of range and one of the auto kind is invalid for this
    // column; only a name gets through.
    cHostOrAddr host{};
    host.SetAddress(0);
    uint32_t length = sizeof host;
    EXPECT_EQ(TabSetParam(kOpcRemTable, 0, 4, &host, &length), CFG_OUT_OF_RANGE);
    host.SetAuto();
    EXPECT_EQ(TabSetParam(kOpcRemTable, 0, 4, &host, &length), CFG_INVALID_VALUE);
    host.SetNameKind();
    std::memcpy(host.name, "Host.Example", 12);
    // The stored name is folded to lower case, so Host.Example reads back as host.example.
    EXPECT_EQ(TabSetParam(kOpcRemTable, 0, 4, &host, &length), CFG_SUCCESS);
    EXPECT_STREQ(Row(0).server.name, "host.example");
}

TEST_F(Collect, RemSectionsAndTheirTexts)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // While the count is still 0, any REM selection is refused with this text.
    EXPECT_EQ(Command("S P RES:Opc-1 REM:0 ENABLED:YES"),
              "\r\n\r\nRES:Opc NO REMOTE COLLECTORs AVAILABLE BECAUSE maxremotes:0\r\n");
    // With a count of 3 the rows are REM:0 to REM:2, so REM:3 below is refused.
    ASSERT_EQ(Command("S P RES:Opc-1 maxremotes:3"), kDone);
    const std::string longPassword(33, 'p');
    // Texts are compared whole; coupling and section errors name the block as RES:Opc, value
    // errors as RES:Opc-1.
    const Case cases[] = {
        {"S P RES:Opc-1 REM:3 ENABLED:YES", "\r\n\r\nRES:Opc INVALID VALUE 'REM:3' BECAUSE maxremotes:3\r\n"},
        {"S P RES:Opc-1 REM:0 LOG:D", "\r\n\r\nRES:Opc REM:0 PARAMETER EXPECTED\r\n"},
        {"S P RES:Opc-1 REM:1", "\r\n\r\nRES:Opc REMOTE OPC PARAMETER EXPECTED\r\n"},
        {"S P RES:Opc-1 ENABLED:YES", "\r\n\r\nRES:Opc MISSING 'REM:xx'. CANNOT SET 'ENABLED:YES'\r\n"},
        {"S P RES:Opc-1 REM:X ENABLED:YES", "\r\n\r\nRES:Opc-1 BAD VALUE 'REM:X'\r\n"},
        {"S P RES:Opc-1 REM:0 PORT:0", "\r\n\r\nRES:Opc-1 REM:0 INVALID VALUE 'PORT:0'\r\n"},
        {"S P RES:Opc-1 REM:0 PROT:TLS", "\r\n\r\nRES:Opc-1 REM:0 BAD VALUE 'PROT:TLS'\r\n"},
        {"S P RES:Opc-1 REM:2 ENABLED:MAYBE", "\r\n\r\nRES:Opc-1 REM:2 BAD VALUE 'ENABLED:MAYBE'\r\n"},
        {"S P RES:Opc-1 maxremotes:51", "\r\n\r\nRES:Opc-1 INVALID VALUE 'maxremotes:51'\r\n"},
        {"S P RES:Opc-1 FOO:1", "\r\n\r\nRES:Opc-1 UNKNOWN PARAMETER 'FOO:1'\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Command(c.line), c.expected) << c.line;
    // A password of 33 characters has a bad length, and the message leaves the value out.
    EXPECT_EQ(Command("S P RES:Opc-1 REM:1 PASSWORD:" + longPassword),
              "\r\n\r\nRES:Opc-1 REM:1 BAD LENGTH 'PASSWORD:'\r\n");

    // A later section overrides an earlier one: REM:ALL enables all three rows, then REM:0
    // disables row 0. LOG:D after a section that set something goes to the block, unlike REM:0
    // LOG:D above.
    EXPECT_EQ(Command("S P RES:Opc-1 REM:ALL ENABLED:YES REM:0 ENABLED:NO LOG:D"), kDone);
    EXPECT_EQ(+Row(0).enabled, 0);
    EXPECT_EQ(+Row(1).enabled, 1);
    EXPECT_EQ(+Row(2).enabled, 1);
    EXPECT_EQ(Param<uint8_t>(opc, 6), 1);

    // MORVEKID: names the row while a selection is open, the block otherwise.
    EXPECT_EQ(Command("S P RES:Opc-1 MORVEKID:Here REM:0 MORVEKID:There"), kDone);
    // MORVEKID:Here went to the block and MORVEKID:There to row 0.
    EXPECT_STREQ(Row(0).morvekId, "There");
    // THERE clashes with row 0's There; the message keeps the text as typed and names the row that
    // holds it.
    EXPECT_EQ(Command("S P RES:Opc-1 REM:2 MORVEKID:THERE"),
              "\r\n\r\nRES:Opc REM:2 CONFLICTING VALUE, MORVEKID:THERE ALREADY SET IN REM:0\r\n");
    // A row value clashing with the block's identifier names LOCAL 'MORVEKID' as holder.
    EXPECT_EQ(Command("S P RES:Opc-1 REM:1 MORVEKID:here"),
              "\r\n\r\nRES:Opc REM:1 CONFLICTING VALUE, MORVEKID:here ALREADY SET IN LOCAL 'MORVEKID'\r\n");
    // The block's own identifier is checked against the rows too.
    EXPECT_EQ(Command("S P RES:Opc-1 MORVEKID:there"),
              "\r\n\r\nRES:Opc CONFLICTING VALUE, MORVEKID:there ALREADY SET IN REM:0\r\n");
    // A failing row stops the selection; the rows before it keep the value.
    EXPECT_EQ(Command("S P RES:Opc-1 REM:A MORVEKID:Same"),
              "\r\n\r\nRES:Opc REM:1 CONFLICTING VALUE, MORVEKID:Same ALREADY SET IN REM:0\r\n");
    // Row 0 took Same before row 1 failed on the clash with it, so row 0 keeps the value.
    EXPECT_STREQ(Row(0).morvekId, "Same");
    EXPECT_STREQ(Row(1).morvekId, "");
}

TEST_F(Collect, OpcDisplayPagesTheRows)
{
    // Row 0 gets most fields, row 1 only a 60-character server, a port and a retry delay, so the
    // display shows set and default values side by side.
    ASSERT_EQ(Command("S P RES:Opc-1 maxremotes:2 MORVEKID:Local REM:0 MORVEKID:Far SRCADD:OUT-IP TOS:3-D "
                      "SERVER:10.1.2.3 PROT:SSL PORT:AUTO LOGIN:admin PASSWORD:Secret1 NUM-PREFIX:99 "
                      "REM:1 SERVER:" + std::string(60, 'h') + " PORT:8080 RETRY-DELAY:30"),
              kDone);
    // The server address is shown with zero-padded three-digit octets, and the 7-character
    // password as eight stars, so its length is not shown.
    const std::string row0 =
        "       REM:0  MORVEKID:Far                               ENABLED:NO\r\n"
        "              SRCADD:OUT-IP                              TOS:3-D\r\n"
        "              SERVER:010.001.002.003\r\n"
        "              PROT:SSL     PORT:AUTO    RETRY-DELAY:60\r\n"
        "              LOGIN:admin\r\n"
        "              PASSWORD:********\r\n"
        "              NUM-PREFIX:99\r\n"
        "       " + std::string(65, '-') + "\r\n";
    // RETRY-DELAY:30 went to row 1, row 0 keeps 60, and the 60-character server wraps after 58
    // characters onto a line indented by 21 spaces.
    const std::string row1 =
        "       REM:1  MORVEKID:                                  ENABLED:NO\r\n"
        "              SRCADD:R-ID (192.168.001.001)              TOS:0-N\r\n"
        "              SERVER:" + std::string(58, 'h') + "\r\n" + std::string(21, ' ') + "hh\r\n"
        "              PROT:PLAIN   PORT:8080    RETRY-DELAY:30\r\n"
        "              LOGIN:\r\n"
        "              PASSWORD:\r\n"
        "              NUM-PREFIX:\r\n"
        "       " + std::string(65, '-') + "\r\n";
    const std::string params = Params("RES:Opc-1");
    // The block lines are everything before the - OPC header; the trailing seven spaces are that
    // header line's indent.
    EXPECT_EQ(params.substr(0, params.find("- OPC")),
              "       LOG:NO          ACT:YES\r\n"
              "       maxusers:200    maxclients:20   XML-TOUT:60         rem-tcp-rwin:16384\r\n"
              "       maxcalls:200    maxremotes:2    XML-MIN-DELAY:200   rem-tcp-swin:16384\r\n"
              "       MORVEKID:Local\r\n       ");
    const size_t rows = params.find("REM:0");
    ASSERT_NE(rows, std::string::npos);
    // rows - 7 takes in the indent before REM:0, and the two rows must end the output.
    EXPECT_EQ(params.substr(rows - 7), row0 + row1);
}

// ---- SysLog ----

TEST(SyslogSets, ParsersAndTexts)
{
    struct SevCase {
        const char* text;
        int result;
        uint8_t set;
    };
    // Case is ignored and repeats fold together: Error,ERROR gives 8 and error,warning gives 8
    // plus 16, 24. Empty input, empty items, a trailing comma or an unknown name all fail with 14.
    const SevCase sev[] = {
        {"error,warning", 0, 24}, {"ALL", 0, 255},   {"all", 0, 255},      {"Error,ERROR", 0, 8},
        {"debug", 0, 128},        {"error,foo", 14, 0}, {"", 14, 0},       {"error,,warning", 14, 0},
        {"error,", 14, 0},
    };
    for (const SevCase& c : sev) {
        uint8_t set = 0;
        EXPECT_EQ(SyslogParseSeverities(c.text, &set), c.result) << c.text;
        // On failure only the result is checked, not what the set holds.
        if (c.result == 0) {
            EXPECT_EQ(set, c.set) << c.text;
        }
    }
    EXPECT_EQ(SyslogParseSeverities(nullptr, nullptr), 14);
    char text[128];
    // Sets come back in upper case; 255 is written as ALL and an empty set as an empty string.
    EXPECT_STREQ(SyslogSeveritiesText(24, text, sizeof text), "ERROR,WARNING");
    EXPECT_STREQ(SyslogSeveritiesText(255, text, sizeof text), "ALL");
    EXPECT_STREQ(SyslogSeveritiesText(0, text, sizeof text), "");
    EXPECT_STREQ(SyslogSeverityName(4), "CRITICAL");
    // 4 names one severity while 3 gives UNKNOWN.
    EXPECT_STREQ(SyslogSeverityName(3), "UNKNOWN");
    EXPECT_FALSE(SyslogSeverityIsValid(0));

    struct SrcCase {
        const char* text;
        int result;
        uint32_t set;
    };
    // L,L gives 1, so repeats fold; ldm,cp gives 0x0A. Naming all nine sources, like ALL, gives
    // 0xFFFFFFFF rather than 0x1FF.
    const SrcCase src[] = {
        {"L,L", 0, 1},       {"#", 0, 0},          {"none", 0, 0},          {"ALL", 0, 0xFFFFFFFF},
        {"ldm,cp", 0, 0x0A}, {"L,LDM,NPV,CP,IPRES,ETHMOD,IPSEC,SIPREG,SIPCALL", 0, 0xFFFFFFFF},
        {"L,X", 14, 0},      {"", 14, 0},
    };
    for (const SrcCase& c : src) {
        // Starts at 7 so that the 0 written for # and none can be seen.
        uint32_t set = 7;
        EXPECT_EQ(SyslogParseSources(c.text, &set), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(set, c.set) << c.text;
        }
    }
    EXPECT_STREQ(SyslogSourcesText(0, text, sizeof text), "#");
    EXPECT_STREQ(SyslogSourcesText(0xFFFFFFFF, text, sizeof text), "ALL");
    // 0x10A holds bits 0x02, 0x08 and 0x100, written in bit order as LDM,CP,SIPCALL.
    EXPECT_STREQ(SyslogSourcesText(0x10A, text, sizeof text), "LDM,CP,SIPCALL");
    EXPECT_STREQ(SyslogSourceName(0x40), "IPSEC");
    EXPECT_STREQ(SyslogSourceName(3), "Unknown");
    EXPECT_TRUE(SyslogIsSourceBit(0x100));
    EXPECT_FALSE(SyslogIsSourceBit(0x200));
    // Only the nine source bits 0x1FF are allowed, so 511 passes and 512 does not.
    EXPECT_TRUE(SyslogSourcesAreValid(511));
    EXPECT_FALSE(SyslogSourcesAreValid(512));
}

TEST_F(Collect, SyslogDefaultsAndChecks)
{
    CPortRecordSYSLOG rec{};
    ASSERT_EQ(PortGetRecord(syslog, &rec, sizeof rec), CFG_SUCCESS);
    EXPECT_EQ(+rec.head.resType, 550);
    EXPECT_EQ(+rec.p8, 64);
    EXPECT_EQ(+rec.p10, 514);
    EXPECT_EQ(+rec.p21, 255);
    EXPECT_EQ(+rec.p22, 1u);
    struct Case {
        uint16_t id;
        uint32_t value;
        uint8_t width;
        int expected;
    };
    // Parameter 21 refuses 0 and parameter 22 refuses 512 but takes 0xFFFFFFFF, matching
    // SyslogSourcesAreValid above.
    const Case cases[] = {
        {8, 9, 2, 15},          {8, 512, 2, 0},       {10, 515, 2, 15},       {10, 514, 2, 0},
        {9, 2, 1, 14},          {12, 0xE0000001, 4, 15}, {14, 0xFFFFFFFF, 4, 0}, {15, 0xF0000000, 4, 15},
        {16, 251, 1, 15},       {16, 255, 1, 15},     {17, 0xE0000001, 4, 15}, {20, 0x0A000001, 4, 0},
        {21, 0, 1, 15},         {22, 512, 4, 15},     {22, 0xFFFFFFFF, 4, 0},
    };
    for (const Case& c : cases) {
        uint32_t length = c.width;
        uint32_t value = c.value;
        EXPECT_EQ(PortSetParam(syslog, c.id, &value, &length), c.expected) << c.id << " " << c.value;
    }
}

TEST_F(Collect, SyslogCommands)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"S P RES:SysLog-1 udp-locport:514", "\r\n\r\nRES:SysLog-1 READ ONLY PARAMETER 'udp-locport:514'\r\n"},
        {"S P RES:SysLog-1 LOCAL-SEVERITY:error,foo", "\r\n\r\nRES:SysLog-1 BAD VALUE 'LOCAL-SEVERITY:error,foo'\r\n"},
        {"S P RES:SysLog-1 LOCAL-SOURCES:L,X", "\r\n\r\nRES:SysLog-1 BAD VALUE 'LOCAL-SOURCES:L,X'\r\n"},
        {"S P RES:SysLog-1 RECEIVER1:0.0.0.0", "\r\n\r\nRES:SysLog-1 INVALID VALUE 'RECEIVER1:0.0.0.0'\r\n"},
        {"S P RES:SysLog-1 RECEIVER2:224.0.0.1", "\r\n\r\nRES:SysLog-1 INVALID VALUE 'RECEIVER2:224.0.0.1'\r\n"},
        {"S P RES:SysLog-1 RECEIVER3:host", "\r\n\r\nRES:SysLog-1 BAD VALUE 'RECEIVER3:host'\r\n"},
        {"S P RES:SysLog-1 queue-size:513", "\r\n\r\nRES:SysLog-1 INVALID VALUE 'queue-size:513'\r\n"},
        {"S P RES:SysLog-1 IPSRCLIST:*", "\r\n\r\nRES:SysLog-1 INVALID VALUE 'IPSRCLIST:*'\r\n"},
        {"S P RES:SysLog-1 HOSTNAME:a.b", "\r\n\r\nRES:SysLog-1 BAD VALUE 'HOSTNAME:a.b'\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Command(c.line), c.expected) << c.line;
    // Unlike PASSWORD for Opc, a too-long HOSTNAME is echoed in the message.
    EXPECT_EQ(Command("S P RES:SysLog-1 HOSTNAME:" + std::string(33, 'h')),
              "\r\n\r\nRES:SysLog-1 BAD LENGTH 'HOSTNAME:" + std::string(33, 'h') + "'\r\n");

    ASSERT_EQ(Command("S P RES:SysLog-1 LOCAL-SEVERITY:error,warning LOCAL-SOURCES:cp,l RECEIVER1:10.0.0.1 "
                      "RECEIVER4:# HOSTNAME:gw_1-a SRCADD:OUT-IP RELAY:YES IPSRC:192.168.1.2 queue-size:10"),
              kDone);
    // error,warning is 8 plus 16, 24, and cp,l is 0x08 plus 0x01, 9, in parameters 21 and 22.
    EXPECT_EQ(Param<uint8_t>(syslog, 21), 24);
    EXPECT_EQ(Param<uint32_t>(syslog, 22), 9u);
    // Sources show in bit order as L,CP although typed as cp,l; unset receivers show as #.
    EXPECT_EQ(Params("RES:SysLog-1"),
              "       LOG:NO        ACT:YES      queue-size:10    udp-locport:514    \r\n"
              "       LOCAL-SEVERITY:ERROR,WARNING\r\n"
              "       LOCAL-SOURCES:L,CP\r\n"
              "       SRCADD:OUT-IP                               TOS:0-N\r\n"
              "       HOSTNAME:gw_1-a\r\n"
              "       HOSTNAME-IP:R-ID (192.168.001.001)\r\n"
              "       RECEIVER1:010.000.000.001  RECEIVER2:#                \r\n"
              "       RECEIVER3:#                RECEIVER4:#                \r\n"
              "       - Relay " + std::string(64, '-') + "\r\n"
              "       RELAY:YES\r\n"
              "       IPSRC:192.168.001.002      IPSRCLIST:#\r\n");
}

TEST_F(Collect, SyslogSourceListMovesItsReference)
{
    // Both lists must exist before IPSRCLIST can name them; ListExists writes each list's index.
    ASSERT_EQ(ListCreate(kListItemIP, "NETS", nullptr, 1), 0);
    ASSERT_EQ(ListCreate(kListItemIP, "MORE", nullptr, 1), 0);
    uint8_t nets = 0, more = 0;
    ASSERT_TRUE(ListExists("NETS", &nets));
    ASSERT_TRUE(ListExists("MORE", &more));
    EXPECT_EQ(Command("S P RES:SysLog-1 IPSRCLIST:NETS"), kDone);
    EXPECT_TRUE(ListIsReferenced(nets));
    // Naming another list moves the reference: the first list is no longer referenced and the
    // second is.
    EXPECT_EQ(Command("S P RES:SysLog-1 IPSRCLIST:MORE"), kDone);
    EXPECT_FALSE(ListIsReferenced(nets));
    EXPECT_TRUE(ListIsReferenced(more));
}

}  // namespace
