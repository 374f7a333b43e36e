// The port factory: creating, loading and removing port blocks, with the
// tables that belong to each port type.
#include <cstring>

#include "common/os/fatal_error.h"
#include "confdb/conf_block.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/ports/port_slots.h"
#include "confdb/ports/port_types.h"
#include "confdb/store_support.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/cti_services.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/list_services.h"

namespace {

// Port types that CreatePortTables and RemovePortTables handle apart from the plain table lists.
// Each value equals a row of the port type table: 174 CtiSys, 180 Iprtr, 195 CtiIax and 199
// CtiSip.
enum : uint16_t {
    kTypeCtiSys = 174,
    kTypeIpRouter = 180,
    kTypeCtiIax = 195,
    kTypeCtiSip = 199,
};

// Translation tables of the two gateway types. Both appear in kPortTables and in the CtiSys
// removal steps, so removing either the gateway port or the switch settings port deletes them.
constexpr uint16_t kTableIax = 4158;
constexpr uint16_t kTableSip = 4159;

// Tables created with a port and deleted with it, in order; 0 ends a list.
struct CPortTables {
    uint16_t type;
    // Aggregate initialisation zero-fills unused entries, so a short list ends at its first 0. A
    // full list, such as the 10 created tables of CtiSys or the 8 removed tables of Iprtr, ends at
    // the array size.
    uint16_t created[10];
    uint16_t removed[8];
};

// TablesOf scans these rows linearly and the first match wins. CtiSys removes nothing here because
// RemovePortTables returns through RemoveCtiSysServices. CtiIax and CtiSip create nothing here
// because CreatePortTables returns after CreateGatewayTable. Types 222, 227 and 233 create no
// tables but delete some. Iprtr deletes 4179 besides the seven it creates. Type 196 deletes 4156
// before 4155.
constexpr CPortTables kPortTables[] = {
    {142, {4118, 4119}, {4118, 4119}},
    {143, {4120, 4121, 4122}, {4120, 4121, 4122}},
    {147, {4139, 4141, 4140}, {4139, 4141, 4140}},
    {154, {4123}, {4123}},
    {156, {4136, 4137, 4138}, {4136, 4137, 4138}},
    {162, {4115}, {4115}},
    {165, {4173, 4184}, {4173, 4184}},
    {167, {4124, 4125, 4126, 4127, 4128, 4129}, {4124, 4125, 4126, 4127, 4128, 4129}},
    {170, {4130, 4131, 4132}, {4130, 4131, 4132}},
    {171, {4133, 4134, 4135}, {4133, 4134, 4135}},
    {kTypeCtiSys, {4143, 4142, 4152, 4146, 4147, 4148, 4164, 4149, 4150, 4151}, {}},
    {kTypeIpRouter, {4109, 4112, 4108, 4107, 4111, 4110, 4113}, {4109, 4112, 4108, 4107, 4111, 4110, 4113, 4179}},
    {kTypeCtiIax, {}, {kTableIax}},
    {196, {4155, 4156, 4157, 4182}, {4156, 4155, 4157, 4182}},
    {198, {4114}, {4114}},
    {kTypeCtiSip, {}, {kTableSip}},
    {203, {4163}, {4163}},
    {206, {4160, 4161}, {4160, 4161}},
    {212, {4171}, {4171}},
    {215, {4162}, {4162}},
    {216, {4116, 4117}, {4116, 4117}},
    {217, {4172, 4174, 4175, 4176}, {4172, 4174, 4175, 4176}},
    {222, {}, {4178, 4186}},
    {225, {4180}, {4180}},
    {227, {}, {4181}},
    {228, {4183}, {4183}},
    {233, {}, {4185}},
    {238, {4187}, {4187}},
};

// Removing the switch settings port takes the telephony services with it:
// resources and tables in this order; a resource {type, 1} or a table id.
struct CCtiSysStep {
    // A resource type of 0 marks a table step, so 0 cannot be removed as a resource.
    uint16_t resourceType;  // 0 for a table step
    uint16_t tableId;
};

// Executed strictly in this order: a resource {type, 1} is removed before the tables listed after
// it. The ten table ids after the first resource equal CtiSys's created list. The 4155..4182 group
// equals type 196's list, and 4160/4161 equal type 206's.
constexpr CCtiSysStep kCtiSysRemoval[] = {
    {610, 0},  // CtiSLink
    {0, 4143}, {0, 4142}, {0, 4152}, {0, 4146}, {0, 4147}, {0, 4148}, {0, 4164}, {0, 4149}, {0, 4150}, {0, 4151},
    {616, 0},  // CtiIax
    {0, kTableIax},
    {618, 0},  // CtiSip
    {0, kTableSip},
    {617, 0},  // CtiDisa
    {0, 4155}, {0, 4156}, {0, 4157}, {0, 4182},
    {551, 0},  // Opc
    {619, 0},  // CtiSms
    {0, 4160}, {0, 4161},
    {621, 0}, {622, 0}, {623, 0}, {624, 0}, {620, 0},  // CtiVm, CtiVr, CtiMix, CtiVo, CtiAs
};

// Returns null for a type without a row, such as 133. Creating or removing such a port then
// touches no tables.
const CPortTables* TablesOf(uint16_t type) {
    for (const CPortTables& t : kPortTables)
        if (t.type == type)
            return &t;
    return nullptr;
}

// Stops at count or at the first 0. It skips tables that already exist, so creating a second port
// of a type leaves its tables as they are. For example, {4118, 4119, 0, ...} with a count of 10
// creates two tables.
void CreateTables(const uint16_t* ids, size_t count) {
    for (size_t i = 0; i < count && ids[i] != 0; ++i)
        if (!TabExists(ids[i]))
            TabCreate(ids[i]);
}

// Deletes without an existence check, in list order, stopping at count or at the first 0.
void DeleteTables(const uint16_t* ids, size_t count) {
    for (size_t i = 0; i < count && ids[i] != 0; ++i)
        TabDelete(ids[i]);
}

// A number translation table of a telephony gateway port: made once, then
// filled from the users and named in its numbers list.
void CreateGatewayTable(uint16_t tableId, const cStoreHook<CfgError()>& rebuild, const cStoreHook<int()>& buildList) {
    // Only the first creation fills the table. It is created before rebuild() writes rows into it,
    // and the numbers list is built last. The results of both hooks are not looked at, so the
    // factory's result does not depend on them.
    if (TabExists(tableId))
        return;
    TabCreate(tableId);
    rebuild();
    buildList();
}

void CreatePortTables(uint16_t type) {
    switch (type) {
    case kTypeCtiIax:
        CreateGatewayTable(kTableIax, StoreCtiServices().CtiIaxRebuildFromUsers, StoreLists().ListBuildIaxNumbers);
        return;
    case kTypeCtiSip:
        CreateGatewayTable(kTableSip, StoreCtiServices().CtiSipRebuildFromUsers, StoreLists().ListBuildSipNumbers);
        return;
    default:
        break;
    }
    // Reached for every type except the two gateways. For type 174 the ten tables exist before the
    // cluster numbers list is built from them.
    if (const CPortTables* t = TablesOf(type))
        CreateTables(t->created, std::size(t->created));
    if (type == kTypeCtiSys)
        StoreLists().ListBuildClusterNumbers();
}

void RemoveCtiSysServices() {
    // Devices go first, then the steps of kCtiSysRemoval, and last the cluster numbers list.
    StoreHardware().HwDeleteAllCtiDevices();
    for (const CCtiSysStep& step : kCtiSysRemoval) {
        if (step.resourceType != 0)
            ResRemove(step.resourceType, 1);
        else
            TabDelete(step.tableId);
    }
    StoreLists().ListDropClusterNumbers();
}

void RemovePortTables(uint16_t type) {
    switch (type) {
    case kTypeCtiSys:
        RemoveCtiSysServices();
        return;
    case kTypeIpRouter:
        // Iprtr's IP resources are removed before its eight tables; the break falls through to the
        // table list.
        ResRemoveAllIp();
        break;
    default:
        break;
    }
    if (const CPortTables* t = TablesOf(type))
        DeleteTables(t->removed, std::size(t->removed));
    // Each numbers list is dropped after its gateway table has been deleted.
    if (type == kTypeCtiIax)
        StoreLists().ListDropIaxNumbers();
    else if (type == kTypeCtiSip)
        StoreLists().ListDropSipNumbers();
}

// The port index that a record image names: its first u16.
bool ImageIndex(const void* image, uint32_t length, uint16_t* index) {
    // At least two bytes are needed; a length of 1 or a null image gives false, which the callers
    // report as CFG_INVALID_LENGTH. memcpy reads the u16 without an alignment requirement, in host
    // byte order.
    if (image == nullptr || length < sizeof *index)
        return false;
    std::memcpy(index, image, sizeof *index);
    return true;
}

}  // namespace

// Checks run in this order: a row with a factory (else 22), then the container (else 1), then the
// index (else 8). A type whose subsystem has not registered a factory gives 22 even when the
// container is missing.
CfgError PortFactory(uint16_t type, uint16_t index) {
    const CPortClassRow* row = PortClassOf(type);
    if (row == nullptr || row->create == nullptr)
        return CFG_INVALID_PORT_TYPE;
    if (!PortListExists())
        return CFG_NOT_INITIALIZED;
    if (index >= kPortSlotCount || PortExists(index))
        return CFG_INVALID_PORT;
    CConfBlock* block = row->create();
    // Allocation failure reaches OsFatalError with the port type as its argument.
    if (block == nullptr)
        OsFatalError(kFatalNoMemory, type);
    // The block must be in its slot before PortSetOwnIndex, which looks it up by index. Tables
    // come after, so a type's tables appear only once its block is placed.
    PortSlotPut(index, block);
    PortSetOwnIndex(index);
    CreatePortTables(type);
    return CFG_SUCCESS;
}

// Unlike PortFactory, the container is checked first. Ids 129..239 pass the range test even
// without a row: type 130 passes here and gets 22 from PortFactory.
CfgError PortCreate(uint16_t type, uint16_t index) {
    if (!PortListExists())
        return CFG_NOT_INITIALIZED;
    if (!PortIsPortId(type))
        return CFG_INVALID_PORT_TYPE;
    if (index >= kPortSlotCount || PortExists(index))
        return CFG_INVALID_PORT;
    return PortFactory(type, index);
}

CfgError PortCreateBlock(uint16_t type, uint16_t index) {
    return PortCreate(type, index);
}

// The type must have a row; PortCreate then repeats the container and range checks. The whole
// image, including its leading index, goes to LoadImage.
CfgError PortLoad(uint16_t type, const void* image, uint32_t length) {
    if (!PortListExists())
        return CFG_NOT_INITIALIZED;
    if (!PortIsKnownType(type))
        return CFG_INVALID_PORT_TYPE;
    uint16_t index = 0;
    if (!ImageIndex(image, length, &index))
        return CFG_INVALID_LENGTH;
    const CfgError r = PortCreate(type, index);
    if (r != CFG_SUCCESS)
        return r;
    // PortGetBlock cannot be null here, since PortCreate has just filled the slot.
    return PortGetBlock(index)->LoadImage(image, length);
}

// The type is only checked to be known. A block already at the image's index reloads the image
// whatever its own type is; only an empty slot falls through to PortLoad.
CfgError PortReload(uint16_t type, const void* image, uint32_t length) {
    if (!PortListExists())
        return CFG_NOT_INITIALIZED;
    if (!PortIsKnownType(type))
        return CFG_INVALID_PORT_TYPE;
    uint16_t index = 0;
    if (!ImageIndex(image, length, &index))
        return CFG_INVALID_LENGTH;
    if (CConfBlock* block = PortGetBlock(index))
        return block->ReloadImage(image, length);
    return PortLoad(type, image, length);
}

CfgError PortDeleteWithTables(uint16_t index) {
    if (!PortListExists())
        return CFG_NOT_INITIALIZED;
    if (!PortExists(index))
        return CFG_INVALID_PORT;
    // Takes the block out of its slot first and reads its id before deleting it, since the type
    // drives the table removal after the block is gone.
    CConfBlock* block = PortSlotTake(index);
    const uint16_t type = block->GetBlockId();
    delete block;
    RemovePortTables(type);
    return CFG_SUCCESS;
}

CfgError PortDelete(uint16_t index) {
    return PortDeleteWithTables(index);
}
