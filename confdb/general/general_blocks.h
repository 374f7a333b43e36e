// General blocks of the store: block 1, the system's general settings
// (CConfBlockCXGEN), and block 2, the configuration notes
// (CConfBlockCXCONFINFO), held in the general block list and reached through
// the Sys functions by block id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/values/small_values.h"
#include "confdb/conf_block.h"
#include "confdb/general/time_zones.h"
#include "confdb/store_containers.h"

inline constexpr uint32_t kSysGeneralBlock = 1;
inline constexpr uint32_t kSysConfInfoBlock = 2;

// Parameter ids of general block 1.
enum SysGeneralParam : uint16_t {
    kSysSound = 1,
    kSysTraceSave = 2,
    kSysTraceAtBoot = 3,
    kSysTracePorts = 4,
    kSysTraceLsn = 5,
    kSysTraceSize = 6,
    kSysTraceData = 7,
    kSysTraceType = 8,
    kSysTraceCommands = 9,
    kSysLdmSize = 10,
    kSysLdmFilter = 11,
    kSysContact = 12,
    kSysName = 13,
    kSysLocation = 14,
    kSysTimeZone = 15,
    kSysTzOffset = 16,
    kSysToStdTime = 17,
    kSysToDstTime = 18,
    kSysDstOffset = 19,
    kSysSetting20 = 20,
    kSysSetting21 = 21,
    kSysLanguage = 22,
    kSysLdmSyslog = 23,
    kSysListItems = 24,
    kSysMailFrom = 25,
    kSysStackOverhead = 26,
    kSysHookAtBoot = 27,
    kSysHookThreshold = 28,
    kSysUser1 = 29,
    kSysUser2 = 30,
    kSysUhciOhci = 31,
    kSysCfMirror = 32,
    kSysCfMailTo = 33,
    kSysCfMailToList = 34,
    kSysCfMailFrom = 35,
    kSysCfMailBody = 36,
    kSysMaxUsers = 37,
    kSysMailTo = 38,
    kSysMailToList = 39,
    kSysMailBody = 40,
    kSysRepository = 41,
    kSysMaxSipNumbers = 42,
    kSysReserved = 43,
};

inline constexpr uint32_t kSysTracePortCount = 50;

#pragma pack(push, 1)
struct CCxGenRecord {
    uint8_t sound;
    uint8_t traceSave;
    uint8_t traceAtBoot;
    uint16_t tracePorts[kSysTracePortCount];
    uint16_t traceLsn;
    uint32_t traceSize;  // Kibyte
    uint16_t traceData;
    uint8_t traceType;
    uint8_t traceCommands;
    uint16_t ldmSize;
    uint16_t ldmFilter;
    char contact[65];
    char sysName[65];
    char location[65];
    uint16_t timeZone;
    cTzOffset tzOffset;
    cTzChangeDate toStdTime;
    cTzChangeDate toDstTime;
    cTzOffset dstOffset;
    uint8_t setting20;
    uint8_t setting21;
    uint16_t language;
    uint16_t ldmSyslog;
    uint32_t listItems;
    cMailAddrSel sysMailFrom;
    uint32_t stackOverhead;
    uint8_t hookAtBoot;
    uint8_t hookThreshold;
    char user1[65];
    char user2[65];
    uint8_t uhciOhci;
    uint8_t cfMirror[3];  // {flag; hour; minute}, all 0 = not set
    char cfMailTo[129];
    uint8_t cfMailToList;
    cMailAddrSel cfMailFrom;
    uint8_t cfMailBody;
    uint8_t maxUsers;  // thousands
    char sysMailTo[129];
    uint8_t sysMailToList;
    uint8_t sysMailBody;
    char repository[80];
    uint8_t maxSipNumbers;  // thousands
    uint8_t reserved[79];
};

// Where the maker publishes the list of its latest releases: the default of
// REPOSITORY, also written by the conversion of older files.
inline constexpr char kRepositoryDefault[] = "http://support.zvk.example/downloads/zvk2k/releases.xml";

struct CCxConfInfoRecord {
    char notes[1025];
};
#pragma pack(pop)

static_assert(sizeof(CCxGenRecord) == 1169);
static_assert(offsetof(CCxGenRecord, contact) == 117);
static_assert(offsetof(CCxGenRecord, timeZone) == 312);
static_assert(offsetof(CCxGenRecord, dstOffset) == 332);
static_assert(offsetof(CCxGenRecord, sysMailFrom) == 346);
static_assert(offsetof(CCxGenRecord, cfMirror) == 613);
static_assert(offsetof(CCxGenRecord, cfMailFrom) == 746);
static_assert(offsetof(CCxGenRecord, repository) == 1009);
static_assert(offsetof(CCxGenRecord, reserved) == 1090);
static_assert(sizeof(CCxConfInfoRecord) == 1025);

class CConfBlockCXGEN : public CConfBlock {
public:
    CConfBlockCXGEN();
    CfgError SetDefaults(uint32_t instance) override;
    CfgError ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override;

private:
    CfgError CheckZoneField(uint16_t paramId, const void* data) const;
    CfgError CheckListItems(uint32_t value) const;
    CfgError CheckMaxUsers(uint32_t value);
    CfgError CheckMaxSipNumbers(uint32_t value);
    CfgError ChangeListRef(uint8_t* field, uint32_t value, uint8_t keptValue);

    CCxGenRecord m_record;
};

class CConfBlockCXCONFINFO : public CConfBlock {
public:
    CConfBlockCXCONFINFO();
    CfgError SetDefaults(uint32_t instance) override;
    CfgError ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override;

private:
    CCxConfInfoRecord m_record;
};

// ---- General block list, beyond the services of store_containers.h ----

const char* SysGeneralDescription(uint32_t id);  // "Unknown" outside the table
uint32_t SysGeneralIdByName(const char* name);    // 0 when no block has the name
// Creates the block and loads its file image (16 unless the length is the
// record size).
CfgError SysLoadBlock(uint32_t id, const uint8_t* image, uint32_t length);
// Reloads the image of a present block in place, else creates and loads it.
CfgError SysReloadBlock(uint32_t id, const uint8_t* image, uint32_t length);
CfgError SysGetRecord(uint32_t id, void* buffer, uint32_t length);
CfgError SysSetRecord(uint32_t id, const void* data, uint32_t length);
bool SysIsModified(uint32_t id);

// Trace settings for the switch: when a CtiSys port exists, tracing starts
// at boot on that port with a larger buffer. The first failure is returned.
CfgError SysApplyCtiTraceDefaults();
// Applies them only while the trace settings hold their generic defaults.
CfgError SysUpdateTraceDefaults();
