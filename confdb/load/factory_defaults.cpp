// The factory configuration: general blocks, the default resources, tables
// and devices, the first IP address, the remote maintenance resource and the
// default X.25 routes.
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/validators.h"
#include "confdb/general/general_blocks.h"
#include "confdb/load/cfg_load.h"
#include "confdb/load/load_services.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/list_services.h"
#include "confdb/subsystems/user_services.h"

namespace {

// Resource types.
constexpr uint16_t kResAsync = 514, kResEth = 516, kResCp = 545, kResTelnet = 644, kResSsh = 649;
constexpr uint16_t kResPad = 580, kResIp = 721, kResX25 = 577;

// Device types handed to HwAddDevice. kPortMlm is the port type searched for inside the remote
// maintenance resource, and kLowerPortParam is the PAD port parameter that receives the async port
// index.
constexpr uint32_t kHwAsync = 8, kHwEth = 12, kHwUps = 52;
constexpr uint16_t kPortMlm = 148;
constexpr uint16_t kLowerPortParam = 4;
constexpr uint32_t kIpPortTable = 4109, kX25SvcTable = 4097;

// One step of the factory build: resource number 1 of a type, a table or
// device number 1.
enum class Kind : uint8_t { Resource, Table, Device };
// id holds a resource type, a table id or a device type, depending on kind; only resources use
// subtype.
struct Item {
    Kind kind;
    uint32_t id;
    uint16_t subtype = 0;
};
using Items = std::initializer_list<Item>;

// These helpers keep each build list a single expression. Res keeps subtype 0 unless it is given,
// so Res(kResIp, 3) adds resource number 1 of type 721 with subtype 3.
constexpr Item Res(uint16_t type, uint16_t subtype = 0) { return {Kind::Resource, type, subtype}; }
constexpr Item Tab(uint32_t id) { return {Kind::Table, id}; }
constexpr Item Dev(uint32_t type) { return {Kind::Device, type}; }

// Performs one step and passes its error code on unchanged.
CfgError Add(const Item& item) {
    switch (item.kind) {
    case Kind::Resource:
        return ResAddSingle(static_cast<uint16_t>(item.id), item.subtype);
    case Kind::Table:
        // A table that a resource brought with it stays as it is.
        return TabExists(item.id) || TabCreate(item.id) ? CFG_SUCCESS : CFG_TABLE_CREATE_ERROR;
    case Kind::Device:
        // A device step adds one device of the type through the hardware store.
        return StoreHardware().HwAddDevice(item.id, 1, -1);
    }
    return CFG_SUCCESS;
}

// Runs the steps in list order and returns the code of the first failure. Steps already done are
// not undone, so a failed build leaves a partial configuration.
CfgError AddAll(Items items) {
    for (const Item& item : items) {
        const CfgError r = Add(item);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

// Gives the port index of resource number 1 of a type. The lookup's error is ignored, so a missing
// resource yields kPortNone.
uint16_t PortOf(uint16_t type) {
    uint16_t port = kPortNone;
    ResGetPortIndex(type, 1, &port);
    return port;
}

// Links of the default resources; their results are not used.
void LinkDefaultPorts() {
    // The PAD is linked only when its port exists. Its lower-port parameter gets the async port
    // index, which may be kPortNone.
    uint16_t pad = kPortNone;
    if (ResGetPortIndex(kResPad, 1, &pad) == CFG_SUCCESS) {
        const uint16_t async = PortOf(kResAsync);
        uint32_t length = sizeof async;
        PortSetParam(pad, kLowerPortParam, &async, &length);
    }
    struct IpField {
        uint16_t paramId;
        const char* address;
    };
    // Row 1 of the IP port table gets the Ethernet port index in parameter 7, then the parsed
    // address and mask in parameters 11 and 12.
    uint16_t eth = PortOf(kResEth);
    uint32_t length = sizeof eth;
    TabSetParam(kIpPortTable, 1, 7, &eth, &length);
    constexpr IpField kFields[] = {{11, "192.168.1.1"}, {12, "255.255.255.0"}};
    for (const IpField& f : kFields) {
        uint32_t value = 0;
        // The parse result is not checked; value stays 0 if the text is rejected.
        ValParseIPv4(f.address, &value);
        // length is passed by pointer to each TabSetParam, so it is set again before every call.
        length = sizeof value;
        TabSetParam(kIpPortTable, 1, f.paramId, &value, &length);
    }
}

// A length-prefixed text field.
template <size_t N>
void PutText(uint8_t (&field)[N], const char* text) {
    // The field is cleared first so every byte past the text is 0. The text must be shorter than N
    // and at most 255 characters: "TLN" gives 3,'T','L','N',0,… and "" gives an all-zero field.
    std::memset(field, 0, N);
    const size_t n = std::strlen(text);
    field[0] = static_cast<uint8_t>(n);
    std::memcpy(field + 1, text, n);
}

}  // namespace

CfgError CfgDefaultRemoteMaintenance() {
    constexpr char kDescription[] = "Resource_for_remote_maintenance";
    constexpr char kSubAddress[] = "WFEDUI";
    constexpr uint16_t kMaxCallsParam = 27, kInSubAddressParam = 19, kOutSubAddressParam = 23;
    constexpr uint16_t kNumber = 999, kSubtype = 3;
    // Resource number 999 is added directly, because Res always uses number 1. Each later step
    // returns the first error and keeps what is already set.
    CfgError r = ResAdd(kResX25, kNumber, kSubtype);
    if (r != CFG_SUCCESS) return r;
    // The description is passed without its terminator, so 31 characters are sent.
    r = ResSetDescription(kResX25, kNumber, kDescription, sizeof kDescription - 1);
    if (r != CFG_SUCCESS) return r;
    uint16_t mlm = kPortNone;
    // The parameters below belong to the resource's port of type kPortMlm, not to the resource
    // itself.
    r = ResFindPortOfType(kResX25, kNumber, kPortMlm, &mlm);
    if (r != CFG_SUCCESS) return r;
    const uint16_t calls = 0;
    uint32_t length = sizeof calls;
    r = PortSetParam(mlm, kMaxCallsParam, &calls, &length);
    if (r != CFG_SUCCESS) return r;
    // The sub-address is a 21-byte field, zero-padded after its six characters. The same bytes go
    // to the incoming and outgoing parameters, and length is reset each time because PortSetParam
    // receives it by pointer.
    uint8_t subAddress[21] = {};
    std::memcpy(subAddress, kSubAddress, sizeof kSubAddress - 1);
    for (uint16_t id : {kInSubAddressParam, kOutSubAddressParam}) {
        length = sizeof subAddress;
        r = PortSetParam(mlm, id, subAddress, &length);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

CfgError CfgDefaultX25Routings() {
    // This is the input port of a route whose input type is 0, so the route accepts calls from any
    // port.
    constexpr uint16_t kAnyPort = 0xFFFD;
    struct Route {
        uint16_t in;       // resource type of the input port, 0 any
        const char* user;  // input user data
        uint16_t out;      // resource type of the output port
    };
    constexpr Route kRoutes[] = {
        {0, "CP", kResCp}, {kResTelnet, "TLN", kResTelnet}, {0, "TLN", kResTelnet},
        {kResSsh, "SSH", kResSsh}, {0, "SSH", kResSsh},
    };
    // Row numbers follow the list order, so rows 0 to 4 of the service table are rewritten. Row 1,
    // for example, routes user data TLN from the Telnet port to the Telnet port, and row 2 does
    // the same from any port.
    for (uint32_t row = 0; row < std::size(kRoutes); ++row) {
        const Route& route = kRoutes[row];
        uint16_t in = kAnyPort, out = kPortNone;
        // A resource without port 1 ends the routing with the lookup error; rows already written
        // stay.
        CfgError r = route.in ? ResGetPortIndex(route.in, 1, &in) : CFG_SUCCESS;
        if (r == CFG_SUCCESS) r = ResGetPortIndex(route.out, 1, &out);
        // The row is reset and then read back, so fields not assigned below keep their reset
        // values.
        if (r == CFG_SUCCESS) r = TabResetRow(kX25SvcTable, row);
        cX25SvcRule rule{};
        if (r == CFG_SUCCESS) r = TabGetRecord(kX25SvcTable, row, &rule, sizeof rule);
        if (r != CFG_SUCCESS) return r;
        rule.used = 1;
        rule.inPort = in;
        // Every number and facility pattern is "*" and the input text is empty; only the input
        // user data differs between routes.
        PutText(rule.inCalling, "*");
        PutText(rule.inCalled, "*");
        PutText(rule.inText, "");
        PutText(rule.inUserData, route.user);
        rule.outPort = out;
        PutText(rule.outCalling, "*");
        PutText(rule.outCalled, "*");
        PutText(rule.outFacility, "*");
        PutText(rule.outUserData, "*");
        // No chained rule, IP address or list is attached.
        rule.next = 0;
        rule.ipDest = 0;
        rule.ipSrc = 0;
        rule.ipSrcList = 0;
        r = TabSetRecord(kX25SvcTable, row, &rule, sizeof rule);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

CfgError CfgSetFactoryDefaults() {
    // Nothing is created before the store is initialized. Each step returns the first error and
    // leaves earlier steps in place.
    if (!CfgIsInitialized()) return CFG_NOT_INITIALIZED;
    CfgError r;
    // General blocks 1 and 2 are created before any resource or table.
    for (uint32_t id : {1u, 2u})
        if ((r = SysCreateBlock(id)) != CFG_SUCCESS) return r;
    if ((r = AddAll({Res(737), Res(741), Res(742), Res(743), Tab(4100), Tab(4101)})) != CFG_SUCCESS) return r;
    // The private network lists are built once the first resources and tables 4100 and 4101 exist.
    if ((r = StoreLists().ListBuildPrivateNetworks()) != CFG_SUCCESS) return r;
    if ((r = AddAll({Tab(4102), Tab(4104), Tab(4105)})) != CFG_SUCCESS) return r;
    // UserPrefSync and NumPrefixInit return nothing, so their outcome cannot stop the build.
    StoreUsers().UserPrefSync();
    if ((r = AddAll({Tab(4106), Tab(4103), Tab(4153), Res(kResCp), Res(553), Res(547), Tab(4097), Tab(4098),
                     Res(kResPad, 0), Res(641), Res(642), Res(643), Res(kResIp, 3), Res(kResTelnet, 0), Res(kResSsh),
                     Res(647), Res(646), Res(648), Res(655), Res(651)})) != CFG_SUCCESS)
        return r;
    if ((r = StoreIpServices().DhcpSetDefaultRows()) != CFG_SUCCESS) return r;
    if ((r = AddAll({Res(660), Res(612)})) != CFG_SUCCESS) return r;
    StoreLists().NumPrefixInit();
    if ((r = SysApplyCtiTraceDefaults()) != CFG_SUCCESS) return r;
    if ((r = AddAll({Res(610), Res(620), Res(621), Res(623), Res(691), Dev(kHwAsync), Dev(kHwEth)})) != CFG_SUCCESS)
        return r;
    // Linking runs after the PAD, the IP resource and the async and Ethernet devices are added.
    // Its failures are ignored.
    LinkDefaultPorts();
    // Remote maintenance and routing come after the CP, Telnet and SSH resources and tables 4097
    // and 4098, whose ports and rows they use.
    if ((r = CfgDefaultRemoteMaintenance()) != CFG_SUCCESS) return r;
    if ((r = CfgDefaultX25Routings()) != CFG_SUCCESS) return r;
    if ((r = AddAll({Dev(kHwUps)})) != CFG_SUCCESS) return r;
    StoreIpRouting().IpAclResetTableCache();
    // The result of this last list is the build's result.
    return AddAll({Res(667), Tab(4179), Tab(4188)});
}
