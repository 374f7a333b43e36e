// Conversion from release 8.10 to 8.11, the last link of the chain: the HTTP
// server's window defaults, the user preferences, the IP traffic traps and
// the video alarm table with its longer and more numerous rows.
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "common/text/text_utils.h"
#include "confdb/tables/rows_alarm.h"
#include "convert/conv_framework.h"

namespace {

constexpr uint16_t kVsBlock = 222;
constexpr uint32_t kVsActiveAt = 8;
constexpr uint16_t kUserTable = 4104;

constexpr uint32_t kHttpRecordLength = 720;
constexpr uint32_t kHttpDataLength = 716;
constexpr uint32_t kHttpRwinAt = 402;
constexpr uint32_t kHttpSwinAt = 406;
constexpr uint32_t kVideoWindow = 65535;

constexpr uint32_t kUserRows = 1000;
constexpr uint32_t kUserRowSize = 1596;
constexpr uint32_t kUserIdAt = 34;
constexpr uint32_t kUserNameAt = 1;
constexpr uint32_t kUserNameSize = 33;

constexpr uint32_t kPrefRows = 1000;
constexpr uint32_t kPrefRowSize = 882;
constexpr uint32_t kPrefIdAt = 1;
constexpr uint32_t kPrefQpEncAt = 355;
constexpr uint32_t kPrefNameAt = 742;
constexpr uint32_t kPrefFlagsAt = 808;
constexpr uint32_t kPrefFlagCount = 4;

constexpr uint32_t kTrapRows = 300;
constexpr uint32_t kTrapRowSize = 30;

constexpr uint32_t kVsAlarmRows = 80;
constexpr uint32_t kVsAlarmOldRows = 16;
constexpr uint32_t kVsAlarmOldSize = 132;
constexpr uint32_t kVsAlarmSize = 188;
static_assert(sizeof(cVsAlarm) == kVsAlarmSize);
static_assert(sizeof(cTrfaIpTrap) == kTrapRowSize);

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | uint32_t(U16(p + 2)) << 16; }

void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Work state of the step, alive while the step runs.
struct Work {
    std::vector<uint8_t> users = std::vector<uint8_t>(size_t(kUserRows) * kUserRowSize);
    std::vector<uint8_t> prefs = std::vector<uint8_t>(size_t(kPrefRows) * kPrefRowSize);
    std::vector<uint8_t> traps = std::vector<uint8_t>(size_t(kTrapRows) * kTrapRowSize);
    std::vector<uint8_t> alarms = std::vector<uint8_t>(size_t(kVsAlarmRows) * kVsAlarmOldSize);
    bool videoActive = false;
};

Work* g_work = nullptr;

class WorkScope {
public:
    explicit WorkScope(Work* work) { g_work = work; }
    ~WorkScope() { g_work = nullptr; }
};

int PreScanRecord(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    Work& work = *static_cast<Work*>(context);
    const uint8_t* data = record + 4;
    const uint32_t dataLength = recordLength - 4;
    if (id == kVsBlock) {
        if (dataLength > kVsActiveAt && data[kVsActiveAt] == 1)
            work.videoActive = true;
        return CONV_SUCCESS;
    }
    if (id != kUserTable)
        return CONV_SUCCESS;
    ConvTableWork users{work.users.data(), kUserRowSize, kUserRows};
    ConvTableHead head{};
    return ConvGatherRows(users, recordLength, data, dataLength, &head);
}

int ConvertHttp(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                uint32_t dataLength)
{
    if (recordLength != kHttpRecordLength || dataLength != kHttpDataLength)
        return CONV_BAD_SOURCE;
    uint8_t block[kHttpDataLength];
    std::memcpy(block, data, sizeof block);
    if (g_work->videoActive) {
        for (uint32_t at : {kHttpRwinAt, kHttpSwinAt})
            if (U32(block + at) < kVideoWindow)
                PutU32(block + at, kVideoWindow);
    }
    return ConvAppendRecord(conv, out, id, block, sizeof block);
}

// The used user row of that id, or null.
const uint8_t* FindUser(uint16_t userId)
{
    for (uint32_t row = 0; row < kUserRows; ++row) {
        const uint8_t* user = g_work->users.data() + size_t(row) * kUserRowSize;
        if (user[0] == 1 && U16(user + kUserIdAt) == userId)
            return user;
    }
    return nullptr;
}

void ConvertPrefRow(uint8_t* row)
{
    row[kPrefQpEncAt] = 1;
    if (row[0] != 1)
        return;
    const uint8_t* user = FindUser(U16(row + kPrefIdAt));
    if (user == nullptr)
        return;
    char name[kUserNameSize + 1] = {};
    std::memcpy(name, user + kUserNameAt, kUserNameSize);
    std::memcpy(row + kPrefNameAt, user + kUserNameAt, kUserNameSize);
    if (TxtCompareNoCase(name, "admin") == 0)
        std::memset(row + kPrefFlagsAt, 1, kPrefFlagCount);
    else if (TxtCompareNoCase(name, "guest") == 0)
        std::memset(row + kPrefFlagsAt, 0, kPrefFlagCount);
}

int ConvertPrefs(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                 uint32_t dataLength)
{
    ConvTableWork work{g_work->prefs.data(), kPrefRowSize, kPrefRows};
    ConvTableHead head{};
    int rc = ConvGatherRows(work, recordLength, data, dataLength, &head);
    if (rc != CONV_SUCCESS || head.last != kPrefRows - 1)
        return rc;
    for (uint32_t row = 0; row < kPrefRows; ++row)
        ConvertPrefRow(work.rows + size_t(row) * kPrefRowSize);
    return ConvWriteTable(conv, out, id, head.active, work.rows, kPrefRowSize, kPrefRows);
}

int ConvertTraps(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                 uint32_t dataLength)
{
    ConvTableWork work{g_work->traps.data(), kTrapRowSize, kTrapRows};
    ConvTableHead head{};
    int rc = ConvGatherRows(work, recordLength, data, dataLength, &head);
    if (rc != CONV_SUCCESS || head.last != kTrapRows - 1)
        return rc;
    for (uint32_t row = 0; row < kTrapRows; ++row) {
        auto* trap = reinterpret_cast<cTrfaIpTrap*>(work.rows + size_t(row) * kTrapRowSize);
        trap->startDay = 1;
        trap->startTime.hour = 0;
        trap->startTime.minute = 0;
        trap->startTime.set = 1;
    }
    return ConvWriteTable(conv, out, id, head.active, work.rows, kTrapRowSize, kTrapRows);
}

int ConvertVsAlarms(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength, const uint8_t* data,
                    uint32_t dataLength)
{
    ConvTableWork work{g_work->alarms.data(), kVsAlarmOldSize, kVsAlarmRows};
    ConvTableHead head{};
    int rc = ConvGatherRows(work, recordLength, data, dataLength, &head);
    if (rc != CONV_SUCCESS || uint32_t(head.capacity) != uint32_t(head.last) + 1)
        return rc;
    std::vector<uint8_t> rows(size_t(kVsAlarmRows) * kVsAlarmSize, 0);
    for (uint32_t row = 0; row < kVsAlarmRows; ++row) {
        uint8_t* target = rows.data() + size_t(row) * kVsAlarmSize;
        if (row < kVsAlarmOldRows) {
            std::memcpy(target, work.rows + size_t(row) * kVsAlarmOldSize, kVsAlarmOldSize);
            continue;
        }
        auto* alarm = reinterpret_cast<cVsAlarm*>(target);
        alarm->res.Clear();
        alarm->camera = 255;
        alarm->cameraRes.Clear();
    }
    return ConvWriteTable(conv, out, id, head.active, rows.data(), kVsAlarmSize, kVsAlarmRows);
}

constexpr ConvBlockRow kRows[] = {
    {"HTTP", 156, ConvertHttp},
    {"USER_PREF_T", 4105, ConvertPrefs},
    {"TRFA_IP_TRAP_T", 4173, ConvertTraps},
    {"VS_ALM_T", 4178, ConvertVsAlarms},
    {nullptr, 0, nullptr},
};

constexpr ConvStepDef kStep = {8, 11, kRows};

}  // namespace

int ConvStep810To811(cCfgConverter& conv, cFile& source, cFile& target)
{
    auto work = std::make_unique<Work>();
    WorkScope scope(work.get());
    int rc = ConvPreScan(conv, source, PreScanRecord, work.get());
    if (rc != CONV_SUCCESS)
        return rc;
    return ConvRunStandardStep(conv, source, target, kStep);
}
