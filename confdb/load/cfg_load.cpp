// Load of the configuration file, the mandatory-block checks and the fix-ups
// that make a loaded file a usable configuration.
#include "confdb/load/cfg_load.h"

#include <iterator>

#include "confdb/console_services.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/general/general_blocks.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/load_services.h"
#include "confdb/ports/port_container.h"
#include "confdb/conf_block.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/front_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/srv_services.h"
#include "confdb/subsystems/user_services.h"

namespace {

constexpr int kFileBadVersion = 19;
constexpr int kFileMandatoryMissing = 28;

// Port types.
constexpr uint16_t kPortUdp = 153, kPortRip = 154, kPortHttp = 156, kPortNat = 162, kPortFtp = 171;
constexpr uint16_t kPortSmtp = 141, kPortCtiSys = 174, kPortCp = 176, kPortIprtr = 180, kPortCtiIax = 195;
constexpr uint16_t kPortVrrp = 198, kPortCtiSip = 199, kPortOpc = 203, kPortCtiAs = 213, kPortCtiVm = 214;
constexpr uint16_t kPortCtiVr = 215, kPortMfIo = 219, kPortMfTemp = 220, kPortSysCtl = 221, kPortVs = 222;
constexpr uint16_t kPortCtiMix = 223, kPortCtiVo = 227, kPortUps = 229, kPortIo = 233, kPortIpConf = 234;
constexpr uint16_t kPortProvC = 236, kPortIpMon = 238;

// Resource types.
constexpr uint16_t kResCtiAs = 620, kResSsl = 736, kResMfIo = 741, kResMfTemp = 742, kResSysCtl = 743;
constexpr uint16_t kResIpConf = 751;

constexpr uint32_t kHwUps = 52;
constexpr uint32_t kGeneralBlock = 1, kConfInfoBlock = 2;
constexpr uint16_t kLowerPortParam = 4;

// Tables that must exist, in the order tested.
constexpr uint32_t kBaseTables[] = {4097, 4098, 4100, 4101, 4104, 4105, 4106, 4103, 4153};
constexpr uint32_t kIpRouterTables[] = {4109, 4112, 4111, 4108, 4107, 4110};
struct PortTable {
    uint16_t portType;
    uint32_t tableId;
};
constexpr PortTable kIpPortTables[] = {{kPortNat, 4115}, {kPortRip, 4123}, {kPortVrrp, 4114}, {kPortIpMon, 4187}};
constexpr uint32_t kCtiTables[] = {4143, 4142, 4152, 4146, 4147, 4148, 4149, 4150, 4151, 4164};

// The telephony application ports that run over CtiAs.
constexpr uint16_t kCtiAsUsers[] = {kPortCtiVm, kPortCtiVr, kPortCtiMix};

// Resources added when no port of their type exists.
constexpr PortTable kSystemResources[] = {{kPortMfIo, kResMfIo}, {kPortMfTemp, kResMfTemp}, {kPortSysCtl, kResSysCtl}};

constexpr const char* kGuestUser = "guest";
constexpr const char* kDroppedUsers[] = {"anonymous", "any-authenticated"};

CfgError Missing(uint32_t id) {
    CfgSetMissingBlock(static_cast<int>(id));
    return CFG_MANDATORY_BLOCK_MISSING;
}

template <size_t N>
CfgError RequireTables(const uint32_t (&tables)[N]) {
    for (uint32_t id : tables)
        if (!TabExists(id)) return Missing(id);
    return CFG_SUCCESS;
}

void EnsureTable(uint32_t id) {
    if (!TabExists(id)) TabCreate(id);
}

void EnsureResourceOfPort(uint16_t portType, uint16_t resourceType) {
    if (!PortTypePresent(portType)) ResAddSingle(resourceType, 0);
}

// Sets the lower port of an application port to the CtiAs port.
void PortLinkCtiAs(uint16_t port) {
    uint16_t ctiAs = kPortNone;
    if (!PortFindByType(kPortCtiAs, &ctiAs)) return;
    uint32_t length = sizeof ctiAs;
    PortSetParam(port, kLowerPortParam, &ctiAs, &length);
}

// A port of the type that exists without CtiAs gets CtiAs-1 as its lower port.
void LinkToCtiAs(uint16_t portType) {
    uint16_t port = kPortNone;
    if (!PortFindByType(portType, &port) || PortTypePresent(kPortCtiAs)) return;
    if (ResAddSingle(kResCtiAs, 0) == CFG_SUCCESS) PortLinkCtiAs(port);
}

void FixUsers() {
    // The guest added here gets the corrections of a loaded row, so that the
    // load of its save finds it as it is.
    uint32_t row = 0;
    if (!StoreUsers().UserFindByName(kGuestUser, nullptr) && StoreUsers().UserAdd(kGuestUser, &row) == 0)
        StoreUsers().UserNormaliseRow(row);
    for (const char* name : kDroppedUsers)
        if (StoreUsers().UserFindByName(name, nullptr)) StoreUsers().UserDelete(name);
}

void RebuildSystemLists() {
    StoreLists().ListBuildPrivateNetworks();
    StoreLists().ListRefreshClusterNumbers();
    StoreCtiServices().CtiVoRebuildNumberLists();
}

// Steps 6 to 9: application links and the tables and resources of the
// video and I/O ports.
void FixApplicationPorts() {
    for (uint16_t type : kCtiAsUsers) LinkToCtiAs(type);
    if (PortTypePresent(kPortCtiVo)) {
        LinkToCtiAs(kPortCtiVo);
        EnsureTable(4181);
    }
    if (PortTypePresent(kPortIo)) {
        EnsureTable(4185);
        EnsureResourceOfPort(kPortIpConf, kResIpConf);
    }
    if (PortTypePresent(kPortVs)) {
        EnsureTable(4178);
        EnsureTable(4186);
        EnsureResourceOfPort(kPortIpConf, kResIpConf);
    }
}

// Step 11: the system resources and the UPS device.
void EnsureSystemDevices() {
    for (const PortTable& r : kSystemResources) EnsureResourceOfPort(r.portType, static_cast<uint16_t>(r.tableId));
    if (!PortTypePresent(kPortUps)) StoreHardware().HwAddDevice(kHwUps, 1, -1);
}

// ---- Port parameters read for the fix-ups; 0 when unreadable ----

template <typename T>
bool ReadPort(uint16_t port, uint16_t paramId, T* value) {
    *value = 0;
    uint32_t length = sizeof *value;
    return PortGetParam(port, paramId, value, &length) == CFG_SUCCESS;
}

template <typename T>
T ReadFirstPort(uint16_t portType, uint16_t paramId) {
    uint16_t port = kPortNone;
    T value = 0;
    if (PortFindByType(portType, &port)) ReadPort(port, paramId, &value);
    return value;
}

// SSL sessions an active port of a type uses; 0 for other types.
uint32_t SslSessionsOf(uint16_t port) {
    uint8_t b = 0;
    uint16_t w = 0;
    switch (PortGetType(port)) {
    case kPortSmtp:
        return ReadPort(port, 9, &b) ? b : 0;
    case kPortHttp:
        if (!ReadPort(port, 21, &w)) return 0;
        if (w != 0xFFFF) return w;
        return ReadPort(port, 12, &w) ? w : 0;
    case kPortFtp:
        return ReadPort(port, 11, &w) ? 2u * w : 0;
    case kPortCp:
        return 1;
    case kPortOpc:
        return ReadPort(port, 10, &w) ? w : 0;
    case kPortProvC:
        return 3;
    default:
        return 0;
    }
}

}  // namespace

// ---- Mandatory blocks ----

CfgError CfgCheckBaseTables() { return RequireTables(kBaseTables); }

CfgError CfgCheckIpTables() {
    if (PortTypePresent(kPortIprtr)) {
        const CfgError r = RequireTables(kIpRouterTables);
        if (r != CFG_SUCCESS) return r;
    }
    for (const PortTable& p : kIpPortTables)
        if (PortTypePresent(p.portType) && !TabExists(p.tableId)) return Missing(p.tableId);
    return CFG_SUCCESS;
}

CfgError CfgCheckCtiTables() {
    if (PortTypePresent(kPortCtiSys)) return RequireTables(kCtiTables);
    for (uint32_t id : kCtiTables)
        if (TabExists(id)) return Missing(kPortCtiSys);
    return CFG_SUCCESS;
}

// ---- Port fix-ups ----

void CfgFixUdpReassemblySize() {
    uint16_t udp = kPortNone;
    if (!PortFindByType(kPortUdp, &udp)) return;
    uint16_t datagram = 0;
    ReadPort(udp, 7, &datagram);
    const uint16_t iax = ReadFirstPort<uint16_t>(kPortCtiIax, 48);
    const uint16_t sip = ReadFirstPort<uint16_t>(kPortCtiSip, 55);
    if ((iax == 0 && sip == 0) || (datagram >= iax && datagram >= sip)) return;
    // The payload plus the IP and UDP headers.
    const uint16_t size = static_cast<uint16_t>((iax > sip ? iax : sip) + 28);
    uint32_t length = sizeof size;
    PortSetParam(udp, 7, &size, &length);
}

void CfgRecountSslSessions() {
    uint16_t ssl = kPortNone;
    if (ResGetPortIndex(kResSsl, 1, &ssl) != CFG_SUCCESS) return;
    uint8_t stored = 0;
    if (!ReadPort(ssl, 8, &stored)) return;
    uint32_t sum = 0;
    for (uint32_t port = 0; port < kPortSlotCount; ++port)
        if (PortIsActive(static_cast<uint16_t>(port))) sum += SslSessionsOf(static_cast<uint16_t>(port));
    if (sum == stored) return;
    const uint8_t sessions = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    uint32_t length = sizeof sessions;
    PortSetParam(ssl, 8, &sessions, &length);
}

// ---- Load ----

CfgError CfgLoad(const char* path) {
    CfgSetLastFileError(0);
    if (!CfgIsInitialized()) return CFG_NOT_INITIALIZED;
    const char* file = path ? path : kCfgDefaultFile;
    // The file is judged first as CONF RELOAD judges it, so that start-up and
    // reload take and refuse the same files (CfgFileScan names the
    // differences). The chunks the scan expands serve the load.
    const cCfgKeptChunks kept;
    int code = CfgFileScanLocked(file, CfgScanPurpose::StartUp);
    if (code == kFileMandatoryMissing) {
        // The file itself is sound: as after a load, the missing block
        // alone is reported.
        CfgSetMissingBlock(CfgFileFailedBlockId());
        return CFG_MANDATORY_BLOCK_MISSING;
    }
    if (code == 0) code = CfgFileLoadLocked(file);
    CfgSetLastFileError(code);
    if (code != 0) {
        if (code == kFileBadVersion) return CFG_INVALID_FILE_VERSION;
        CfgSetMissingBlock(CfgFileFailedBlockId());
        return CFG_INVALID_FILE;
    }
    const CfgError r = CfgAfterLoadChecks();
    if (r != CFG_SUCCESS) return r;
    StoreIpRouting().IpAclResetTableCache();
    StoreLists().NumPrefixInit();
    CfgRestampAll();
    return CFG_SUCCESS;
}

CfgError CfgAfterLoadChecks() {
    CfgSetMissingBlock(0);
    if (!SysBlockExists(kGeneralBlock)) return Missing(kGeneralBlock);
    if (!SysBlockExists(kConfInfoBlock)) {
        const CfgError r = SysCreateBlock(kConfInfoBlock);
        if (r != CFG_SUCCESS) return r;
    }

    CfgError result = CfgCheckBaseTables();
    if (result == CFG_SUCCESS) result = CfgCheckIpTables();
    if (result == CFG_SUCCESS) result = CfgCheckCtiTables();

    StoreServices().SrvScriptRefresh();
    StoreCtiPorts().CtiPortPurgeOrphans(nullptr);
    StoreCtiServices().CtiDisaPurgeSubServices();
    StoreUsers().UserPrefSync();
    FixUsers();
    RebuildSystemLists();
    FixApplicationPorts();
    SysUpdateTraceDefaults();
    EnsureSystemDevices();
    EnsureTable(4179);
    EnsureTable(4188);
    CfgFixUdpReassemblySize();
    CfgRecountSslSessions();
    StoreCtiServices().CtiSipAssignLocPorts();
    StoreUsers().UserFixRowsAfterLoad();
    StoreUsers().UserFixCallPrefsAfterLoad();
    CfgClearModified();
    return result;
}

// ---- Checked reload ----

CfgError CfgLoadChecked(const char* path) {
    if (!CfgIsInitialized()) return CFG_NOT_INITIALIZED;
    CfgSetInitialized(false);
    CfgSetLastFileError(0);
    const int code = CfgReloadChecked(path ? path : StoreFront().ConConfigPath());
    CfgSetLastFileError(code);
    if (code != 0) {
        CfgSetMissingBlock(CfgFileFailedBlockId());
        CfgSetInitialized(true);
        return kCfgReloadFailed;
    }

    StoreServices().SrvScriptRefresh();
    StoreCtiPorts().CtiPortPurgeOrphans(nullptr);
    StoreCtiServices().CtiDisaPurgeSubServices();
    if (!SysBlockExists(kConfInfoBlock)) {
        const CfgError r = SysCreateBlock(kConfInfoBlock);
        if (r != CFG_SUCCESS) {
            CfgSetInitialized(true);
            return r;
        }
    }
    StoreUsers().UserPrefSync();
    FixUsers();
    RebuildSystemLists();
    CfgFixUdpReassemblySize();
    CfgRecountSslSessions();
    FixApplicationPorts();
    SysUpdateTraceDefaults();
    EnsureSystemDevices();

    // The flag is set again before the modified flags are settled: clearing
    // them does nothing while the store counts as not initialised.
    CfgSetInitialized(true);
    // A configuration from another file counts as changed against the
    // current file.
    if (path)
        CfgMarkAllModified();
    else
        CfgClearModified();
    CfgRestampAll();
    StoreLists().NumPrefixReload();

    uint16_t cp = kPortNone;
    if (PortFindByType(kPortCp, &cp)) {
        StoreFront().ConReloadLogin();
        if (CConfBlock* block = PortGetBlock(cp)) block->ClearModified();
    }
    return CFG_SUCCESS;
}
