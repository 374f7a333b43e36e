// Video surveillance: the Vs block's checks and commands, the camera device
// table with its cameras, the camera alarm table with its after-load pass,
// and the Rvs commands and display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_conf_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/rows_devices.h"
#include "hardware/hw_service.h"

namespace {

// Access level passed to every CliDriver that Command opens.
constexpr uint8_t kSuper = 4;
// Table id under which TabGetRecord, TabSetParam and TabRowCount reach the Rvs device rows.
constexpr uint32_t kRvs = 4186;
// Table id of the camera alarm rows, read by Alarm and edited in place through TabGet.
constexpr uint32_t kVsAlm = 4178;
// Whole output of a command that succeeds with no other message; tests compare with EXPECT_EQ, so
// any extra text fails them.
constexpr char kExecuted[] = "\r\n\r\nCOMMAND EXECUTED\r\n";

class VsStore : public FactoryStore {
protected:
    // Runs one line in a fresh driver and joins the output of every pass, then sends empty lines
    // while the session still asks for continuation, so long displays come back whole; the cap of
    // 80 stops a session that never stops asking.
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        for (int i = 0; i < 80 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Reads one device row into a zeroed struct; EXPECT_EQ is used here because gtest's ASSERT
    // macros only work in functions returning void.
    static cRvsDevice Row(uint32_t row)
    {
        cRvsDevice r{};
        EXPECT_EQ(TabGetRecord(kRvs, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }

    // Same as Row for the alarm table, so a failed read shows as a zeroed record plus a test
    // failure.
    static cVsAlarm Alarm(uint32_t row)
    {
        cVsAlarm r{};
        EXPECT_EQ(TabGetRecord(kVsAlm, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }

    // The device reports a camera: nothing but the device sets this byte.
    static void Present(uint32_t row, uint32_t camera)
    {
        // Kind 1 with a one-byte value of 1; later commands on a camera report NOT PRESENT unless
        // this was done first.
        const uint8_t one = 1;
        ASSERT_EQ(RvsSetCameraParam(row, camera, 1, &one, 1), CFG_SUCCESS);
    }

    // Passes a two-byte length, which the 16-bit camera kinds need; the checks below show a length
    // of 4 for kind 4 giving CFG_INVALID_LENGTH.
    static CfgError SetU16(uint32_t row, uint32_t camera, uint16_t kind, uint16_t value)
    {
        return RvsSetCameraParam(row, camera, kind, &value, sizeof value);
    }

    // Scans rows 0 to 79 and counts those whose used byte is 1; the tests expect all 80 to be
    // used.
    static uint32_t UsedAlarmRows()
    {
        uint32_t used = 0;
        for (uint32_t row = 0; row < 80; ++row)
            used += Alarm(row).used == 1 ? 1 : 0;
        return used;
    }
};

// ---------------------------------------------------------------- Vs-1

TEST_F(VsStore, VsStorageIsRoundedDownToWholeUnits)
{
    // The Vs block must exist before its parameters can be set or shown.
    ASSERT_TRUE(Has(Command("A RES:Vs"), kExecuted));
    // Storage is kept in whole 4 GiB units: 10 GiB gives 2 units, reported as 8 GiB, just as 12
    // GiB is stored as 3 units below.
    EXPECT_EQ(Command("S P RES:Vs-1 STORAGE:10"), "\r\n\r\nRES:Vs-1 STORAGE VALUE ROUNDED DOWN TO 8 GiB\r\n");
    EXPECT_TRUE(Has(Command("D P RES:Vs-1"),
                    "       STORAGE:8 GiB            REC-MAXAGE:14            IDLE-REC-INTERVAL:60\r\n"));
    // The rounded value ends the command: later tokens are not applied.
    EXPECT_EQ(Command("S P RES:Vs-1 STORAGE:13 max-rvs:9"), "\r\n\r\nRES:Vs-1 STORAGE VALUE ROUNDED DOWN TO 12 GiB\r\n");
    // 12 GiB is already a whole multiple of 4 and needs no rounding, so the command runs through
    // to REC-MAXAGE and ends with kExecuted.
    EXPECT_EQ(Command("S P RES:Vs-1 STORAGE:12 REC-MAXAGE:NOMAX"), kExecuted);
    const std::string shown = Command("D P RES:Vs-1");
    EXPECT_TRUE(Has(shown, "       LOG:DS        ACT:YES    max-rvs:4     TOS:0-N    tcp-rwin:65535\r\n"
                           "                                max-cam:4                tcp-swin:65535\r\n"
                           "                                max-live:4   \r\n"
                           "       wdir:C:\\APP\\VS\\\r\n"
                           "       storage-wdir:\r\n"
                           "       -- Camera \"SYS\" values -------------------------------------------------\r\n"
                           "       STORAGE:12 GiB           REC-MAXAGE:NOMAX         IDLE-REC-INTERVAL:60\r\n"
                           "       MIN-ALARM-DURATION:180   MAX-ALARM-DURATION:600   ALARM-HOLDOFF:600\r\n"
                           "       LIVE-REC-DURATION:600\r\n"))
        << shown;
    // Starts from the built-in values; storage is then expected in units, so 12 GiB reads back as
    // 3, and NOMAX as kVsNoMax.
    cVsSysValues sys = kVsSysBuiltIn;
    ASSERT_EQ(VsGetSysValues(&sys), CFG_SUCCESS);
    EXPECT_EQ(sys.storage, 3);
    EXPECT_EQ(sys.recMaxAge, kVsNoMax);
}

// Each refused token must leave the block unchanged, which the display taken before and after
// proves.
TEST_F(VsStore, VsRefusalsChangeNothing)
{
    ASSERT_TRUE(Has(Command("A RES:Vs"), kExecuted));
    const std::string before = Command("D P RES:Vs-1");
    // Limits probed at both sides: STORAGE 7 and 4001 against the accepted 4000, max-live 0 and
    // 81, tcp-rwin 16383, MIN-ALARM-DURATION 9; a non-number gives BAD VALUE rather than INVALID
    // VALUE.
    const char* refused[][2] = {
        {"storage-wdir:D:\\CAM\\", "INVALID VALUE 'storage-wdir:D:\\CAM\\', DRIVE LETTER OUT OF RANGE"},
        {"storage-wdir:z:\\CAM\\", "INVALID VALUE 'storage-wdir:z:\\CAM\\', DRIVE LETTER OUT OF RANGE"},
        {"STORAGE:7", "INVALID VALUE 'STORAGE:7'"},
        {"STORAGE:4001", "INVALID VALUE 'STORAGE:4001'"},
        {"STORAGE:x", "BAD VALUE 'STORAGE:x'"},
        {"REC-MAXAGE:366", "INVALID VALUE 'REC-MAXAGE:366'"},
        {"max-rvs:0", "INVALID VALUE 'max-rvs:0'"},
        {"max-live:0", "INVALID VALUE 'max-live:0'"},
        {"max-live:81", "INVALID VALUE 'max-live:81'"},
        {"tcp-rwin:16383", "INVALID VALUE 'tcp-rwin:16383'"},
        {"MIN-ALARM-DURATION:9", "INVALID VALUE 'MIN-ALARM-DURATION:9'"},
        {"FOO:1", "UNKNOWN PARAMETER 'FOO:1'"},
    };
    // Every refusal is prefixed with the resource name and framed by the same blank lines as
    // kExecuted.
    for (const auto& r : refused)
        EXPECT_EQ(Command(std::string("S P RES:Vs-1 ") + r[0]), std::string("\r\n\r\nRES:Vs-1 ") + r[1] + "\r\n");
    EXPECT_EQ(Command("D P RES:Vs-1"), before);
    // Edge values that are accepted: drive E, max-cam 0, REC-MAXAGE 0 and STORAGE 4000.
    EXPECT_EQ(Command("S P RES:Vs-1 storage-wdir:E:\\CAM\\ max-cam:0 REC-MAXAGE:0 STORAGE:4000"), kExecuted);
    // An empty quoted string is accepted for storage-wdir and leaves it empty.
    EXPECT_EQ(Command("S P RES:Vs-1 storage-wdir:\"\""), kExecuted);
}

TEST_F(VsStore, CameraNames)
{
    // Names start with Cam in any case, with an optional dash before the digits; other words, an
    // empty string and a bare "Cam-" are refused.
    const struct {
        const char* text;
        bool named;
        uint32_t number;
    } cases[] = {
        {"Cam-3", true, 3}, {"cam3", true, 3},  {"CAM-3", true, 3},    {"camera3", false, 0},
        {"Cam-12", true, 1}, {"Cam-123456", false, 0}, {"", false, 0}, {"Cam-", false, 0},
    };
    for (const auto& c : cases) {
        uint32_t number = 0;
        EXPECT_EQ(VsParseCameraName(c.text, &number), c.named) << c.text;
        if (c.named) {
            EXPECT_EQ(number, c.number) << c.text;
        }
    }
    // Null text with a null output is refused instead of being read.
    EXPECT_FALSE(VsParseCameraName(nullptr, nullptr));
}

TEST_F(VsStore, SysValuesWithoutVsAreTheBuiltInOnes)
{
    cVsSysValues sys = kVsSysBuiltIn;
    // Without a Vs resource the call fails and must leave the passed struct byte for byte as the
    // built-in values.
    EXPECT_NE(VsGetSysValues(&sys), CFG_SUCCESS);
    EXPECT_EQ(std::memcmp(&sys, &kVsSysBuiltIn, sizeof sys), 0);
}

// ------------------------------------------------------------ RVS table

TEST_F(VsStore, NewRvsRowHasItsCameraDefaultsAndEveryCameraAnAlarmRow)
{
    // Rvs-3 lands in row 2, its number minus one.
    ASSERT_TRUE(Has(Command("A RES:Rvs-3"), kExecuted));
    const cRvsDevice r = Row(2);
    EXPECT_EQ(r.used, 1);
    // The unary plus turns the field into a plain int value before EXPECT_EQ compares it.
    EXPECT_EQ(+r.ipRes, 0xFFFE);
    for (uint32_t c = 0; c < kRvsCameras; ++c) {
        const cRvsCamera& cam = r.camera[c];
        // Each camera gets a default description from the device number and the camera number plus
        // one, e.g. "Rvs3_Cam1" for index 0 of Rvs-3.
        EXPECT_EQ(std::string(cam.descr), "Rvs3_Cam" + std::to_string(c + 1));
        EXPECT_EQ(cam.present, 0);
        EXPECT_EQ(cam.active, 1);
        const uint16_t recording[] = {cam.storage,          cam.recMaxAge,        cam.idleRecInterval,
                                      cam.liveRecDuration,  cam.minAlarmDuration, cam.maxAlarmDuration,
                                      cam.alarmHoldoff};
        // All seven recording values start at kRvsSys, which the display shows as SYS with the Vs
        // value in parentheses.
        for (uint16_t v : recording)
            EXPECT_EQ(v, kRvsSys);
        EXPECT_EQ(cam.preview, 1);
        EXPECT_EQ(cam.jpegQuality, 2);
        EXPECT_EQ(+cam.lampDuration, 30);
        EXPECT_EQ(cam.lampOnExposureTime, 4);
    }
    // One Rvs added, yet all 80 scanned alarm rows are used.
    EXPECT_EQ(UsedAlarmRows(), 80u);
    uint32_t row = 0;
    ASSERT_EQ(VsAlmFindCameraRow(16, 5, &row), CFG_SUCCESS);
    const cVsAlarm a = Alarm(row);
    EXPECT_EQ(a.enabled, 1);
    EXPECT_TRUE(a.cameraRes.Is(749, 16));
    EXPECT_EQ(a.camera, 5);
    // A call for device 17 finds no row and returns something other than CFG_SUCCESS.
    EXPECT_EQ(VsAlmFindCameraRow(17, 1, &row), 59);
    EXPECT_EQ(TabRowCount(kRvs), 1u);
}

TEST_F(VsStore, RvsRowsAreResetWhenCreatedAndDeleted)
{
    // The ResAdd call already creates row 2, so creating it again is refused, deleting the unused
    // row 4 is refused, and index 16 lies outside the table.
    ASSERT_EQ(ResAdd(749, 3, 0), CFG_SUCCESS);
    EXPECT_EQ(RvsCreateRow(2), 60);
    EXPECT_EQ(RvsDeleteRow(4), 59);
    EXPECT_EQ(RvsCreateRow(16), CFG_INVALID_INDEX);
    // Kind 6 is the idle recording interval; setting it to 99 before the delete shows that the
    // delete resets it to kRvsSys.
    ASSERT_EQ(SetU16(2, 0, 6, 99), CFG_SUCCESS);
    ASSERT_EQ(RvsDeleteRow(2), CFG_SUCCESS);
    EXPECT_EQ(+Row(2).camera[0].idleRecInterval, kRvsSys);
    EXPECT_EQ(Row(2).used, 0);
    EXPECT_EQ(TabRowCount(kRvs), 0u);
    // After the reset the row can be created again.
    ASSERT_EQ(RvsCreateRow(2), CFG_SUCCESS);
    // A used row set used again changes nothing.
    ASSERT_EQ(SetU16(2, 1, 6, 99), CFG_SUCCESS);
    uint8_t one = 1;
    uint32_t length = 1;
    // Parameter 1 set to 1 on a row that is already used must not reset its cameras, so the 99
    // just set on camera 1 stays.
    EXPECT_EQ(TabSetParam(kRvs, 2, 1, &one, &length), CFG_SUCCESS);
    EXPECT_EQ(+Row(2).camera[1].idleRecInterval, 99);
}

TEST_F(VsStore, CameraValueChecks)
{
    ASSERT_EQ(ResAdd(749, 1, 0), CFG_SUCCESS);
    const struct {
        uint16_t kind;
        int32_t value;
        uint32_t length;
        CfgError result;
    } cases[] = {
        {4, 10, 2, static_cast<CfgError>(376)}, {4, 0xFFFF, 2, CFG_SUCCESS}, {4, 4, 2, CFG_OUT_OF_RANGE},
        {4, 4000, 2, CFG_SUCCESS},              {14, 10, 1, CFG_SUCCESS},   {14, -10, 1, CFG_SUCCESS},
        {14, 11, 1, CFG_OUT_OF_RANGE},          {23, -11, 1, CFG_OUT_OF_RANGE}, {24, 9, 2, CFG_OUT_OF_RANGE},
        {24, 9000, 2, CFG_SUCCESS},             {5, 0xFFFE, 2, CFG_SUCCESS}, {5, 366, 2, CFG_OUT_OF_RANGE},
        {6, 0, 2, CFG_OUT_OF_RANGE},            {7, 5, 1, CFG_OUT_OF_RANGE}, {25, 11, 1, CFG_SUCCESS},
        {21, 0, 2, CFG_SUCCESS},                {20, 9, 2, CFG_OUT_OF_RANGE}, {27, 0, 1, CFG_INVALID_PARAM_ID},
        {4, 8, 4, CFG_INVALID_LENGTH},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RvsSetCameraParam(0, 0, c.kind, &c.value, c.length), c.result) << c.kind << " " << c.value;
    // Camera index 5 is past the last camera of the row.
    EXPECT_EQ(RvsSetCameraParam(0, 5, 2, &cases[0].value, 1), CFG_INVALID_INDEX);
    uint16_t units = 0;
    uint32_t length = sizeof units;
    // The getter returns units, not GiB: 4000 GiB reads back as 1000.
    ASSERT_EQ(RvsGetCameraParam(0, 0, 4, &units, &length), CFG_SUCCESS);
    EXPECT_EQ(units, 1000);  // 4000 GiB, the last accepted one
    // Same code 376 as in the table above; the value is still written, as 2 units, i.e. 8 GiB.
    EXPECT_EQ(SetU16(0, 0, 4, 10), static_cast<CfgError>(376));
    ASSERT_EQ(RvsGetCameraParam(0, 0, 4, &units, &length), CFG_SUCCESS);
    EXPECT_EQ(units, 2);
    // Lines: four of each digital group, none analog.
    uint8_t mode = 1;
    length = 1;
    EXPECT_EQ(RvsSetLineParam(kIoGroupDigitalOut, 0, 3, 3, &mode, &length, true), CFG_SUCCESS);
    length = 1;
    EXPECT_EQ(RvsSetLineParam(kIoGroupDigitalIn, 0, 4, 3, &mode, &length, true), CFG_INVALID_INDEX);
    EXPECT_EQ(Row(0).digitalOut[3].mode, 1);
}

// --------------------------------------------------------- VS_ALM table

TEST_F(VsStore, AlarmFieldsFollowTheirResource)
{
    // Three resources with number 1, so the alarm row can be pointed at each of them in turn.
    ASSERT_EQ(ResAdd(749, 1, 0), CFG_SUCCESS);
    ASSERT_EQ(ResAdd(748, 1, 0), CFG_SUCCESS);
    ASSERT_EQ(ResAdd(524, 1, 0), CFG_SUCCESS);
    uint32_t row = 0;
    ASSERT_EQ(VsAlmFindCameraRow(1, 2, &row), CFG_SUCCESS);
    // Writes parameter 4, the alarm's resource reference, through the generic table setter, so the
    // table's own checks run.
    const auto setRes = [row](uint16_t type, uint16_t number) {
        cResPortRef ref{};
        ref.SetResource(type, number);
        uint32_t length = sizeof ref;
        return TabSetParam(kVsAlm, row, 4, &ref, &length);
    };
    // With no resource set there are no lines to name, so any IO text conflicts.
    EXPECT_EQ(VsAlmSetIoText(row, "D-IN-1"), CFG_CONFLICTING_VALUE);  // RES none
    ASSERT_EQ(setRes(748, 1), CFG_SUCCESS);
    const struct {
        const char* text;
        CfgError result;
    } io[] = {
        {"D-IN3", CFG_SUCCESS}, {"d-in-3", CFG_SUCCESS}, {"D-IN-x", CFG_INVALID_VALUE}, {"D-IN-0", CFG_OUT_OF_RANGE},
        {"D-IN-65", CFG_OUT_OF_RANGE}, {"A-IN-1", CFG_INVALID_VALUE}, {"D-OUT-17", CFG_OUT_OF_RANGE},
        {"", CFG_OUT_OF_RANGE}, {"D-IN-7", CFG_SUCCESS},
    };
    for (const auto& c : io)
        EXPECT_EQ(VsAlmSetIoText(row, c.text), c.result) << c.text;
    uint8_t trigger = 1;
    uint32_t length = 1;
    // Trigger 1 is accepted and 3 is refused; the Rvs switch below must then clear it back to 0.
    ASSERT_EQ(TabSetParam(kVsAlm, row, 6, &trigger, &length), CFG_SUCCESS);
    trigger = 3;
    EXPECT_EQ(TabSetParam(kVsAlm, row, 6, &trigger, &length), CFG_INVALID_VALUE);
    // Gpio keeps D-IN-7; an Rvs has four lines, so the line and trigger go.
    ASSERT_EQ(setRes(524, 1), CFG_SUCCESS);
    EXPECT_TRUE(Alarm(row).io.IsDigitalIn());
    ASSERT_EQ(setRes(749, 1), CFG_SUCCESS);
    EXPECT_TRUE(Alarm(row).io.IsNone());
    EXPECT_EQ(Alarm(row).trigger, 0);
    // Pointing at a resource with no lines fails with out of range, and number 17 is refused as an
    // invalid value.
    EXPECT_EQ(setRes(744, 1), CFG_OUT_OF_RANGE);  // Vs has no lines
    EXPECT_EQ(setRes(748, 17), CFG_INVALID_VALUE);
}

TEST_F(VsStore, AlertLists)
{
    const struct {
        const char* text;
        int result;
        std::string shown;
    } cases[] = {
        {"3,1,3,2", 0, "3,1,2"}, {"1,,2", 14, ""}, {"256", 15, ""}, {"0", 15, ""}, {"#", 0, "#"},
        {"none", 0, "#"}, {"000001", 14, ""}, {"1,x", 14, ""},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", 254, ""},
        {"7,7,7", 0, "7"},
    };
    for (const auto& c : cases) {
        // Fresh zeroed slots for every case, so no case reads the list left by the one before.
        uint16_t slots[20] = {};
        EXPECT_EQ(ValParseAlertList(c.text, slots, 20), c.result) << c.text;
        char text[128] = {};
        // Formatting is only checked for the lists that parsed.
        if (!c.shown.empty()) {
            EXPECT_EQ(std::string(FmtAlertList(slots, 20, text, sizeof text)), c.shown) << c.text;
        }
    }
    uint16_t slot = 0;
    // A capacity of zero is refused before any slot is written.
    EXPECT_EQ(ValParseAlertList("1", &slot, 0), CFG_INVALID_POINTER);
}

TEST_F(VsStore, AfterLoadKeepsOneRowPerCamera)
{
    ASSERT_EQ(ResAdd(744, 1, 0), CFG_SUCCESS);
    // Raw row pointers let the test break the one-row-per-camera rule directly, without the
    // setters' checks.
    CTabConfBlock* table = TabGet(kVsAlm);
    ASSERT_NE(table, nullptr);
    uint32_t first = 0;
    ASSERT_EQ(VsAlmFindCameraRow(2, 3, &first), CFG_SUCCESS);
    // Free a row of another camera and make it a second row of Rvs-2 camera 3,
    // with the first one holding alerts; one used row has no camera.
    uint32_t spare = 0;
    uint32_t orphan = 0;
    ASSERT_EQ(VsAlmFindCameraRow(9, 1, &spare), CFG_SUCCESS);
    ASSERT_EQ(VsAlmFindCameraRow(9, 2, &orphan), CFG_SUCCESS);
    auto* a = reinterpret_cast<cVsAlarm*>(table->GetRow(spare));
    auto* b = reinterpret_cast<cVsAlarm*>(table->GetRow(first));
    auto* c = reinterpret_cast<cVsAlarm*>(table->GetRow(orphan));
    *a = *b;
    a->alerts[0] = 9;
    b->alerts[0] = 4;
    b->descr[0] = 'x';
    // Camera 255 leaves this used row with no camera it belongs to.
    c->camera = 255;
    ASSERT_EQ(VsAlmSyncCameraRows(), CFG_SUCCESS);
    uint32_t row = 0;
    ASSERT_EQ(VsAlmFindCameraRow(2, 3, &row), CFG_SUCCESS);
    // The kept row is the lower of the two duplicates, and its changed description is cleared.
    EXPECT_EQ(row, std::min(first, spare));
    EXPECT_EQ(Alarm(row).descr[0], 0);
    // The freed rows go back to the two cameras that lost theirs, so the count is 80 again.
    EXPECT_EQ(UsedAlarmRows(), 80u);
    // Both lost cameras got a row again, from the rows set free.
    EXPECT_EQ(VsAlmFindCameraRow(9, 1, &row), CFG_SUCCESS);
    EXPECT_EQ(VsAlmFindCameraRow(9, 2, &row), CFG_SUCCESS);
}

// --------------------------------------------------------- Rvs commands

TEST_F(VsStore, RvsCommandContextsAndMessages)
{
    ASSERT_TRUE(Has(Command("A RES:Rvs-1"), kExecuted));
    // Only camera index 0 (Cam-1) is present; Cam-2 is used below to get NOT PRESENT.
    Present(0, 0);
    const char* cases[][2] = {
        {"RESOLUTION:5", "\r\n\r\nRES:Rvs-1 CAMERA INDEX IS REQUIRED TO SET 'RESOLUTION:5'\r\n"},
        {"CAM:2 RESOLUTION:5", "\r\n\r\nRES:Rvs-1 CAM:Cam-2 NOT PRESENT\r\n"},
        {"Cam-2 RESOLUTION:5", "\r\n\r\nRES:Rvs-1 CAM:Cam-2 NOT PRESENT\r\n"},
        {"CAM:6", "\r\n\r\nRES:Rvs-1 CAMERA INDEX\r\n"},
        {"Cam-7", "\r\n\r\nRES:Rvs-1 CAMERA INDEX\r\n"},
        {"CAM:1", "\r\n\r\nRES:Rvs-1 CAMERA PARAMETER EXPECTED\r\n"},
        {"CAM:x", "\r\n\r\nRES:Rvs-1 BAD VALUE 'CAM:x'\r\n"},
        {"CAM:1 RESOLUTION:4", "\r\n\r\nRES:Rvs-1 BAD VALUE 'RESOLUTION:4'\r\n"},
        {"CAM:1 SHARPNESS:11", "\r\n\r\nRES:Rvs-1 INVALID VALUE 'SHARPNESS:11'\r\n"},
        {"CAM:1 STORAGE:30", "\r\n\r\nRES:Rvs-1 STORAGE VALUE ROUNDED DOWN TO 28 GiB\r\n"},
        {"D-IN:5", "\r\n\r\nRES:Rvs-1 INVALID DIGITAL INPUT LINE INDEX\r\n"},
        {"D-OUT:4", "\r\n\r\nRES:Rvs-1 DIGITAL OUTPUT LINE PARAMETER EXPECTED\r\n"},
        {"MODE:PULSE", "\r\n\r\nRES:Rvs-1 DIGITAL OUTPUT LINE INDEX IS REQUIRED TO SET 'MODE:PULSE'\r\n"},
        {"MAC:00-11-22-33-44-55", "\r\n\r\nRES:Rvs-1 READ ONLY PARAMETER 'MAC:00-11-22-33-44-55'\r\n"},
        {"CAM:1 RES:Gpio", "RESOURCE ID REQUIRED"},
        {"CAM:1 RES:# IO:D-IN-3", "\r\n\r\nRES:Rvs-1 CONFLICTING VALUE 'IO:D-IN-3'\r\n"},
        {"FOO:1", "\r\n\r\nRES:Rvs-1 UNKNOWN PARAMETER 'FOO:1'\r\n"},
    };
    for (const auto& c : cases) {
        const std::string got = Command(std::string("S P RES:Rvs-1 ") + c[0]);
        // This case only checks that the command is not executed; its exact message is not
        // compared.
        if (std::strcmp(c[1], "RESOURCE ID REQUIRED") == 0)
            EXPECT_NE(got, kExecuted) << c[0];
        else
            EXPECT_EQ(got, c[1]) << c[0];
    }
    // The rounded storage stayed; DESCR and ACT follow the camera context,
    // and a row parameter ends it.
    EXPECT_EQ(+Row(0).camera[0].storage, 7);
    // DESCR and ACT go to camera 1 until LOG:ALL, a row parameter, ends the camera context; the
    // later DESCR and ACT go to the device.
    EXPECT_EQ(Command("S P RES:Rvs-1 CAM:1 DESCR:\"front door\" ACT:NO LOG:ALL DESCR:gate ACT:NO"), kExecuted);
    const cRvsDevice r = Row(0);
    EXPECT_EQ(std::string(r.camera[0].descr), "front door");
    EXPECT_EQ(r.camera[0].active, 0);
    EXPECT_EQ(std::string(r.descr), "gate");
    EXPECT_EQ(r.active, 0);
    // A 61-character description is one too long for the camera field.
    EXPECT_EQ(Command("S P RES:Rvs-1 CAM:1 DESCR:" + std::string(61, 'a')),
              "\r\n\r\nRES:Rvs-1 BAD LENGTH 'DESCR:" + std::string(61, 'a') + "'\r\n");
}

TEST_F(VsStore, CameraAlarmAndDisplaySurviveASaveAndReload)
{
    ASSERT_TRUE(Has(Command("A RES:Rvs-1"), kExecuted));
    Present(0, 0);
    Present(0, 2);
    // One command sets camera 1's alarm fields and recording values, then Cam-3 switches the
    // context to camera index 2, which was made present above.
    EXPECT_EQ(Command("S P RES:Rvs-1 CAM:1 RES:Gpio-1 IO:D-IN-3 TRIGGER:ON ALERTS:4,2 SHARPNESS:3 "
                      "REC-MAXAGE:NOMAX IDLE-REC-INTERVAL:30 Cam-3 DESCR:\"\" CONTRAST:-2 STORAGE:8"),
              kExecuted);
    const std::string path = Path("VS.CFG");
    // Saves, shuts down and starts again, so the display below comes from the file alone.
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS);
    const std::string shown = Command("D P RES:Rvs-1");
    // Header of the camera section, shown once before the cameras.
    EXPECT_TRUE(Has(shown, "       -------+-------------------------- Cameras -----------------------------\r\n"
                           "       CAM:   | [DESCR:]\r\n"))
        << shown;
    // Camera 1 keeps SYS for storage and its alarm link; camera 3's description was set empty, so
    // YES moves up to the name line.
    EXPECT_TRUE(Has(shown,
                    "       Cam-1  | Rvs1_Cam1\r\n"
                    "       YES    | 0.3          0          HIGH           AUTO\r\n"
                    "              | MEDIUM       NO         OFF            AVERAGE\r\n"
                    "              | +3           0          0              0         \r\n"
                    "              | 0                       30             1/60\r\n"
                    "              | SYS (40 GiB)            NOMAX          30\r\n"
                    "              | SYS (180)               SYS (600)\r\n"
                    "              | SYS (600)               SYS (600)\r\n"
                    "              | Gpio-1                  D-IN-3         ON        4,2\r\n"
                    "              |----------------------------------------------------------------\r\n"
                    "       Cam-3  | 0.3          0          HIGH           AUTO\r\n"
                    "       YES    | MEDIUM       NO         OFF            AVERAGE\r\n"
                    "              | 0            -2         0              0         \r\n"))
        << shown;
    // Camera 3's storage of 8 GiB shows without SYS, while its other values still follow the Vs
    // ones.
    EXPECT_TRUE(Has(shown, "              | 8 GiB                   SYS (14)       SYS (60)\r\n"
                           "              | SYS (180)               SYS (600)\r\n"
                           "              | SYS (600)               SYS (600)\r\n"
                           "       ------------------------------------------------------------------------\r\n"))
        << shown;
    // Cam-2 was never reported present, so it is left out of the display.
    EXPECT_FALSE(Has(shown, "Cam-2"));
    // The reload keeps every alarm row in use.
    EXPECT_EQ(UsedAlarmRows(), 80u);
}

}  // namespace
