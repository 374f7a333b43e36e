// The port chains of resources: creation with initial settings and links,
// the chain and lower ports of a resource, and subtype changes.
#include "confdb/resources/resource_chains.h"

#include <cstring>

#include "common/text/text_stream.h"
#include "confdb/conf_block.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_types.h"
#include "confdb/resources/field_access.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/hardware_services.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/list_services.h"

namespace {

// Holds one row per IP resource. CreateIp uses the resource number as the row and returns it as
// the resource's port, so for IP resources the stored port is a row number, not a port slot.
constexpr uint32_t kIpPortTable = 4109;

// Port types the chains deal with.
enum PortType : uint16_t {
    kPortPpp = 146,
    kPortMlm = 148,
    kPortCtiSLink = 150,
    kPortTcp = 152,
    kPortUdp = 153,
    kPortPLinkE = 159,
    kPortLapB = 160,
    kPortPoeAc = 169,
    kPortCtiSip = 199,
    kPortUPnPC = 201,
    kPortUPnPS = 202,
    kPortDDns = 209,
    kPortCtiAs = 213,
    kPortCtiVo = 227,
    kPortMipt2 = 235,
    kPortEthMod = 239,
};

// Head parameters of every port.
constexpr uint16_t kParamOwnerType = 2;
// CreateOwnedPort writes the owning resource's type and number into these parameters. kParamLower
// is the default field naming the next port down.
constexpr uint16_t kParamOwnerNumber = 3;
constexpr uint16_t kParamLower = 4;

// Columns of the IP port table.
enum IpPortColumn : uint16_t {
    kIpColLowerKind = 5,
    kIpColState = 6,
    kIpColLowerPort = 7,
    kIpColMtuKind = 21,
    kIpColMtu = 22,
    kIpColPassthrough = 29,
    kIpColClass = 93,
};
// The lower-kind values are written to kIpColLowerKind when an IP resource moves between BCh and
// LanPassthrough. ResGetLowerPorts reads them back to choose how lower ports are listed.
constexpr uint8_t kLowerKindLan = 3;
constexpr uint8_t kLowerKindPassthrough = 7;
// The width of the class text, terminator included, so at most four characters are stored.
constexpr uint32_t kIpClassSize = 5;

// Subtypes.
constexpr uint8_t kSubBch = 3;
constexpr uint8_t kSubDsl = 4;
constexpr uint8_t kSubIp = 8;
constexpr uint8_t kSubIpBackup = 9;
constexpr uint8_t kSubPpp = 10;
constexpr uint8_t kSubVirtual = 11;
constexpr uint8_t kSubLanPassthrough = 12;
constexpr uint8_t kSubMipt2 = 13;

// Subtypes 8 and 9 get a PLinkE port below their Mlm port, the Mlm packet settings and, for IP,
// the tunnel MTU.
bool IsTunnel(uint8_t subtype) { return subtype == kSubIp || subtype == kSubIpBackup; }

// Resource types whose own port gets the Udp link, the Tcp link.
constexpr uint16_t kUdpLinkTypes[] = {546, 547, 550, 583, 616, 618, 624, 645, 646,
                                      651, 654, 657, 660, 663, 691, 739, 740, 751};
// 739 and 740 are in both lists, so those resources get both a Udp and a Tcp link.
constexpr uint16_t kTcpLinkTypes[] = {548, 551, 554, 581, 644, 647, 649, 652, 655,
                                      656, 661, 665, 739, 740, 744, 747, 752};

// Ports that a new CtiAs port becomes the lower port of.
constexpr uint16_t kCtiAsClients[] = {214, 215, 223, 227};

// Private-address defaults: the address parameter and the list parameter of
// each pair; 0 for no address.
struct PrivateDefaults {
    // The resource type that ResLinkNewResource matches. Rows with a single pair leave the second
    // as {0, 0}, which is skipped because its list parameter is 0.
    uint16_t type;
    uint16_t pairs[2][2];
};
constexpr PrivateDefaults kPrivateDefaults[] = {
    {546, {{14, 15}}},           // Snmp
    {547, {{10, 11}}},           // Sntp
    {581, {{14, 15}}},           // Xtp
    {616, {{16, 17}}},           // CtiIax
    {618, {{16, 17}}},           // CtiSip
    {646, {{17, 18}}},           // Dns
    {647, {{17, 18}, {22, 23}}}, // Http
    {652, {{13, 14}}},           // Ftp
    {655, {{28, 29}}},           // Smtp
    {656, {{17, 18}}},           // Pop3
    {663, {{13, 14}}},           // Tftp
    {665, {{13, 14}}},           // Ldap
    {548, {{0, 16}}},            // Acnt
};
constexpr uint32_t kLoopbackAddress = 0x7F000001;

template <size_t N>
bool IsOneOf(uint16_t value, const uint16_t (&set)[N])
{
    for (uint16_t v : set)
        if (v == value)
            return true;
    return false;
}

// The ports a creation made, deleted again when a later step fails.
class MadePorts {
public:
    // A port added once kResChainRoom ports are held is not recorded, so DeleteAll does not remove
    // it. DeleteAll removes the newest first, so lower ports go before the ports above them.
    void Add(uint16_t port) { if (m_count < kResChainRoom) m_ports[m_count++] = port; }
    void DeleteAll()
    {
        while (m_count > 0)
            PortDeleteWithTables(m_ports[--m_count]);
    }

private:
    uint16_t m_ports[kResChainRoom] = {};
    uint32_t m_count = 0;
};

// Creates the port in the slot from PortFindFree, applies defaults and stamps the owner. If a step
// after PortCreate fails, the port is deleted again and index is left untouched, so the caller
// gets either a complete port or none. Answers kCfgResTableFull when no slot is free.
int CreateOwnedPort(uint16_t portType, uint16_t type, uint16_t number, uint16_t* index)
{
    const uint16_t port = PortFindFree();
    if (port == kPortNone)
        return kCfgResTableFull;
    int result = PortCreate(portType, port);
    if (result != CFG_SUCCESS)
        return result;
    result = PortSetDefaults(port);
    if (result == CFG_SUCCESS)
        result = PortWriteValue(port, kParamOwnerType, type);
    if (result == CFG_SUCCESS)
        result = PortWriteValue(port, kParamOwnerNumber, number);
    if (result != CFG_SUCCESS) {
        PortDeleteWithTables(port);
        return result;
    }
    *index = port;
    return CFG_SUCCESS;
}

// An owned port below the upper port, named by the upper port's parameter.
int CreateBelow(uint16_t upper, uint16_t paramId, uint16_t portType, uint16_t type, uint16_t number,
                uint16_t* index)
{
    // If the upper port cannot be made to name the new port, the new port is deleted here, so
    // callers only record ports that are linked.
    int result = CreateOwnedPort(portType, type, number, index);
    if (result != CFG_SUCCESS)
        return result;
    result = PortWriteValue(upper, paramId, *index);
    if (result != CFG_SUCCESS)
        PortDeleteWithTables(*index);
    return result;
}

// The first port of the type when it exists and is active.
bool ActivePortOfType(uint16_t portType, uint16_t* port)
{
    return PortFindByType(portType, port) && PortIsActive(*port);
}

// Writes 0 to parameter 27 and passes all 21 bytes of field 19: "DISABLED" followed by zero bytes.
// Parameter 16 names the active CtiSLink port only when one exists; otherwise it is not written.
// All results are ignored.
void BChannelSetUp(uint16_t mlm)
{
    PortWriteValue(mlm, 27, 0);
    uint8_t disabled[21] = "DISABLED";
    uint32_t length = sizeof(disabled);
    PortSetParam(mlm, 19, disabled, &length);
    uint16_t slink = kPortNone;
    if (ActivePortOfType(kPortCtiSLink, &slink))
        PortWriteValue(mlm, 16, slink);
}

// These packet settings go to the Mlm port of every tunnel, both at creation and on an in-place
// subtype change.
void MlmPacketSetUp(uint16_t mlm)
{
    PortWriteValue(mlm, 8, 3000);
    PortWriteValue(mlm, 9, 9000);
}

// Parameter 22 gets base plus number unless the sum exceeds 16 bits: base 2100 and number 7 give
// 2107, while number 65500 gives 67600 and falls back to 2100. Parameter 16 is set only for base
// 2100, which CreateIpLower passes; Pv tunnels pass 3100. 0xFFFFFFFF is cut to the width of fields
// 20 and 21.
void PLinkESetUp(uint16_t plinke, uint32_t base, uint16_t number)
{
    const uint32_t local = base + number;
    PortWriteValue(plinke, 22, local > 0xFFFF ? base : local);
    PortWriteValue(plinke, 25, base);
    if (base == 2100)
        PortWriteValue(plinke, 16, 100);
    PortWriteValue(plinke, 7, 1);
    PortWriteValue(plinke, 20, 0xFFFFFFFF);
    PortWriteValue(plinke, 21, 0xFFFFFFFF);
}

// Nothing is written unless an active Udp port exists. The field that takes the link depends on
// the port's own type: 9 for CtiSip, 8 for either UPnP type, 13 for CtiVo, and the lower parameter
// otherwise.
void UdpLink(uint16_t port)
{
    uint16_t udp = kPortNone;
    if (!ActivePortOfType(kPortUdp, &udp))
        return;
    uint16_t paramId = kParamLower;
    switch (PortGetType(port)) {
    case kPortCtiSip: paramId = 9; break;
    case kPortUPnPC:
    case kPortUPnPS: paramId = 8; break;
    case kPortCtiVo: paramId = 13; break;
    default: break;
    }
    PortWriteValue(port, paramId, udp);
}

// Unlike UdpLink, the field is chosen by resource type: 9 for both UPnP types, 8 for 661, and the
// lower parameter otherwise. Without an active Tcp port no link is written.
void TcpLink(uint16_t type, uint16_t port)
{
    uint16_t tcp = kPortNone;
    if (!ActivePortOfType(kPortTcp, &tcp))
        return;
    uint16_t paramId = kParamLower;
    if (type == kResUPnPC || type == kResUPnPS)
        paramId = 9;
    else if (type == 661)  // DDns
        paramId = 8;
    PortWriteValue(port, paramId, tcp);
}

// The PLinkE port below an Mlm port of a tunnel, with its settings.
int CreateTunnelLink(uint16_t mlm, uint16_t type, uint16_t number, uint32_t base, MadePorts& made)
{
    uint16_t plinke = kPortNone;
    // Parameter 12 of the Mlm port names the PLinkE below it. The PLinkE joins made before the
    // following writes, so if they fail the caller's DeleteAll removes it along with the Mlm port.
    int result = CreateBelow(mlm, 12, kPortPLinkE, type, number, &plinke);
    if (result != CFG_SUCCESS)
        return result;
    made.Add(plinke);
    // The Mlm's lower link and parameter 16 are cleared. ResGetPortChain follows parameter 12 for
    // tunnels.
    result = PortWriteValue(mlm, kParamLower, kPortNone);
    if (result == CFG_SUCCESS)
        result = PortWriteValue(mlm, 16, kPortNone);
    if (result != CFG_SUCCESS)
        return result;
    // These settings are applied only after both links succeed, and their results are ignored.
    MlmPacketSetUp(mlm);
    UdpLink(plinke);
    PLinkESetUp(plinke, base, number);
    return CFG_SUCCESS;
}

int WriteIpState(uint16_t row, uint8_t subtype)
{
    // The steps stop at the first failure, so the state column is set to 1 only after the lower
    // kind and the class text are both written.
    int result = TabWriteValue(kIpPortTable, row, kIpColLowerKind, StoreIpRouting().IpSubtypeInterfaceType(subtype));
    if (result != CFG_SUCCESS)
        return result;
    char text[kIpClassSize] = {};
    // The zeroed array and a copy of at most four characters keep the text terminated; a longer
    // class name is cut.
    strncpy(text, StoreIpRouting().IpSubtypeClass(subtype), kIpClassSize - 1);
    uint32_t length = kIpClassSize;
    result = TabSetParam(kIpPortTable, row, kIpColClass, text, &length);
    if (result != CFG_SUCCESS)
        return result;
    return TabWriteValue(kIpPortTable, row, kIpColState, 1);
}

int CreateIpLower(uint16_t number, uint8_t subtype, uint16_t* lower, MadePorts& made)
{
    *lower = kPortNone;
    // BCh, Virtual and LanPassthrough get no lower port and keep kPortNone. Ppp gets a Ppp port,
    // Mipt2 a Mipt2 port, and every other subtype an Mlm port, each owned by kResIp and the
    // resource number.
    if (subtype == kSubBch || subtype == kSubVirtual || subtype == kSubLanPassthrough)
        return CFG_SUCCESS;
    int result = CFG_SUCCESS;
    if (subtype == kSubPpp) {
        result = CreateOwnedPort(kPortPpp, kResIp, number, lower);
        if (result == CFG_SUCCESS)
            made.Add(*lower);
        return result;
    }
    if (subtype == kSubMipt2) {
        result = CreateOwnedPort(kPortMipt2, kResIp, number, lower);
        if (result != CFG_SUCCESS)
            return result;
        made.Add(*lower);
        UdpLink(*lower);
        // The Udp number is 4000 plus the resource number, falling back to 4000 above 16 bits; for
        // example, number 12 gives 4012.
        const uint32_t udpPort = 4000u + number;
        PortWriteValue(*lower, 28, udpPort > 0xFFFF ? 4000 : udpPort);
        return CFG_SUCCESS;
    }
    result = CreateOwnedPort(kPortMlm, kResIp, number, lower);
    if (result != CFG_SUCCESS)
        return result;
    made.Add(*lower);
    // Tunnels get a PLinkE below the Mlm port with base 2100. On failure there, the Mlm port stays
    // in made for the caller to delete.
    if (IsTunnel(subtype)) {
        result = CreateTunnelLink(*lower, kResIp, number, 2100, made);
        if (result != CFG_SUCCESS)
            return result;
    }
    // These subtype settings on the Mlm port ignore their results.
    if (subtype == kSubDsl)
        PortWriteValue(*lower, 7, 0);
    else if (subtype == kSubIpBackup)
        BChannelSetUp(*lower);
    return CFG_SUCCESS;
}

int CreateIp(uint16_t number, uint8_t subtype, uint16_t* port)
{
    // The table is created on first use. Creation counts as failed unless the table exists
    // afterwards.
    if (!TabExists(kIpPortTable) && (!TabCreate(kIpPortTable) || !TabExists(kIpPortTable)))
        return CFG_TABLE_NOT_PRESENT;
    // The row is made before any port, so a later failure clears its state as well as deleting the
    // ports made.
    int result = StoreIpRouting().IpPortCreate(number);
    if (result != CFG_SUCCESS)
        return result;
    MadePorts made;
    uint16_t lower = kPortNone;
    result = WriteIpState(number, subtype);
    if (result == CFG_SUCCESS)
        result = CreateIpLower(number, subtype, &lower, made);
    if (result == CFG_SUCCESS)
        result = TabWriteValue(kIpPortTable, number, kIpColLowerPort, lower);
    if (result != CFG_SUCCESS) {
        made.DeleteAll();
        StoreIpRouting().IpPortClearState(number);
        return result;
    }
    *port = number;
    return CFG_SUCCESS;
}

int CreateChain(uint16_t type, uint16_t number, uint8_t subtype, uint16_t* port)
{
    // Pv always gets an Mlm port as its own port. Other types take theirs from ResPortTypeOf,
    // where 0 means the type has no port.
    const uint16_t portType = type == kResPv ? uint16_t{kPortMlm} : ResPortTypeOf(type);
    if (portType == 0)
        return CFG_INVALID_RESOURCE_TYPE;
    uint16_t own = kPortNone;
    int result = CreateOwnedPort(portType, type, number, &own);
    if (result != CFG_SUCCESS)
        return result;
    MadePorts made;
    made.Add(own);

    // X25 builds own port, then LapB, then Mlm, each one named by the lower parameter of the port
    // above.
    if (type == kResX25) {
        uint16_t lapb = kPortNone;
        uint16_t mlm = kPortNone;
        result = CreateBelow(own, kParamLower, kPortLapB, type, number, &lapb);
        if (result == CFG_SUCCESS) {
            made.Add(lapb);
            uint32_t window = 0;
            uint32_t modulo = 0;
            PortReadValue(own, 21, &window);
            PortReadValue(own, 22, &modulo);
            // LapB field 15 gets the own port's window plus 16, at least 32: window 10 gives 32
            // and window 20 gives 36. A failed read leaves the window at 0 and so gives 32; a
            // failed modulo read writes 0 to field 7.
            PortWriteValue(lapb, 15, window + 16 > 32 ? window + 16 : 32);
            PortWriteValue(lapb, 7, modulo);
            PortWriteValue(lapb, 14, 0);
            result = CreateBelow(lapb, kParamLower, kPortMlm, type, number, &mlm);
        }
        // The B-channel settings are applied only when the Mlm port was made.
        if (result == CFG_SUCCESS && subtype == kSubBch)
            BChannelSetUp(mlm);
    } else if (type == kResPv) {
        // Pv's own port is its Mlm port, so the tunnel PLinkE hangs directly below it, with base
        // 3100.
        if (IsTunnel(subtype))
            result = CreateTunnelLink(own, type, number, 3100, made);
        if (result == CFG_SUCCESS && (subtype == kSubBch || subtype == kSubIpBackup))
            BChannelSetUp(own);
    }
    // Every recorded port, including the own port, is deleted on failure.
    if (result != CFG_SUCCESS) {
        made.DeleteAll();
        return result;
    }
    *port = own;
    return CFG_SUCCESS;
}

// The record of a resource and its slot; 48 or 12 when it cannot be found.
int FindRecord(uint16_t type, uint16_t number, CResourceRecord** record)
{
    uint32_t slot = 0;
    int result = ResFindSlotChecked(type, number, &slot);
    if (result != CFG_SUCCESS)
        return result;
    *record = ResGetSlotRecord(slot);
    return CFG_SUCCESS;
}

void MarkChanged(CResourceRecord* record)
{
    // Both the record and the list as a whole are marked.
    record->modified = 1;
    ResList()->MarkModified();
}

void SetTunnelMtu(uint16_t row)
{
    // Results are ignored.
    TabWriteValue(kIpPortTable, row, kIpColMtuKind, 3);
    TabWriteValue(kIpPortTable, row, kIpColMtu, 1480);
}

int LightChange(CResourceRecord* record, uint8_t subtype)
{
    const uint16_t type = record->image.type;
    const uint8_t old = record->image.subtype;
    const uint16_t row = record->image.port;
    // Moving an IP resource between BCh and LanPassthrough touches only the table: the passthrough
    // column is cleared and the lower kind set to 7 or 3. Neither subtype has an Mlm port.
    if (type == kResIp && (old == kSubBch || old == kSubLanPassthrough) &&
        (subtype == kSubBch || subtype == kSubLanPassthrough)) {
        TabWriteValue(kIpPortTable, row, kIpColPassthrough, kPortNone);
        TabWriteValue(kIpPortTable, row, kIpColLowerKind,
                      subtype == kSubLanPassthrough ? kLowerKindPassthrough : kLowerKindLan);
    } else {
        uint16_t mlm = kPortNone;
        // ResGetMlmPort reads the stored subtype, which is still the old one because the record
        // changes only at the end.
        int result = ResGetMlmPort(type, record->image.number, &mlm);
        if (result != CFG_SUCCESS)
            return result;
        // A tunnel keeps parameter 12 since it names its PLinkE; other subtypes have it cleared.
        // Parameter 16 is always cleared before the new subtype's settings are applied.
        if (!IsTunnel(old))
            PortWriteValue(mlm, 12, kPortNone);
        PortWriteValue(mlm, 16, kPortNone);
        if (type == kResX25 || type == kResPv) {
            if ((type == kResX25 && subtype == kSubBch) ||
                (type == kResPv && (subtype == kSubBch || subtype == kSubIpBackup)))
                BChannelSetUp(mlm);
        } else if (type == kResIp) {
            if (subtype == kSubDsl)
                PortWriteValue(mlm, 7, 0);
            if (IsTunnel(subtype))
                MlmPacketSetUp(mlm);
            if (subtype == kSubIpBackup)
                BChannelSetUp(mlm);
            WriteIpState(row, subtype);
        } else {
            // Any other type returns before the record is changed.
            return CFG_INVALID_RESOURCE_TYPE;
        }
    }
    // The subtype is stored and the record marked only once a path above has completed.
    record->image.subtype = subtype;
    MarkChanged(record);
    return CFG_SUCCESS;
}

// One step of the lower-port walk: a stored port index that is owned by the
// resource becomes the next port, a foreign one is listed.
struct LowerWalk {
    uint16_t type;
    uint16_t number;
    // entries and room are the caller's array and its usable size; count is the number listed so
    // far.
    uint16_t* entries;
    uint32_t room;
    uint32_t count = 0;
    // Takes the first owned port found in a step; later owned ports in the same step are ignored.
    // WalkLower resets it before each step.
    uint16_t next = kPortNone;

    void List(uint16_t port)
    {
        if (count < room)
            entries[count++] = port;
    }
    void Follow(uint16_t from, uint16_t paramId)
    {
        const uint16_t port = PortReadIndex(from, paramId);
        if (port == kPortNone)
            return;
        uint16_t ownerType = kResNone;
        uint16_t ownerNumber = 0;
        // If the owner lookup fails, the defaults kResNone and 0 stay, so the port is listed as
        // foreign.
        PortGetResource(port, &ownerType, &ownerNumber);
        if (ownerType == type && ownerNumber == number) {
            if (next == kPortNone)
                next = port;
        } else {
            List(port);
        }
    }
};

// Entries of the EthMod modem list; the list holds at most 16.
constexpr uint32_t kEthModEntries = 16;

void ListModems(uint16_t ethmod, LowerWalk& walk)
{
    // The entry count comes from parameter 11, capped at 16. An entry is used only when its field
    // 2 reads as 1. Its field 1 holds two 16-bit values taken as a resource type and number, and
    // that resource's port is listed. An entry that fails any read is skipped.
    uint32_t entries = 0;
    PortReadValue(ethmod, 11, &entries);
    if (entries > kEthModEntries)
        entries = kEthModEntries;
    for (uint32_t i = 0; i < entries; ++i) {
        uint8_t flag = 0;
        uint32_t length = sizeof(flag);
        if (StoreHardware().EthModGetModemField(ethmod, i, 2, &flag, &length) != CFG_SUCCESS || flag != 1)
            continue;
        uint16_t ref[2] = {};
        length = sizeof(ref);
        if (StoreHardware().EthModGetModemField(ethmod, i, 1, ref, &length) != CFG_SUCCESS)
            continue;
        uint16_t port = kPortNone;
        if (ResGetPortIndex(ref[0], ref[1], &port) == CFG_SUCCESS)
            walk.List(port);
    }
}

// Walks the ports owned by the resource from the start port. A stored link
// back to a port already visited is refused with 8.
int WalkLower(uint16_t start, LowerWalk& walk)
{
    // One flag per port slot. kPortNone, a slot past kPortSlotCount, or a second visit ends the
    // walk with CFG_INVALID_PORT.
    bool visited[kPortSlotCount] = {};
    uint16_t port = start;
    for (;;) {
        if (port == kPortNone || port >= kPortSlotCount)
            return CFG_INVALID_PORT;
        if (visited[port])
            return CFG_INVALID_PORT;
        visited[port] = true;
        uint16_t portType = 0;
        int result = PortGetTypeChecked(port, &portType);
        if (result != CFG_SUCCESS)
            return result;
        if (!PortIsKnownType(portType))
            return CFG_INVALID_PORT_TYPE;
        walk.next = kPortNone;
        // Per port type, foreign ports are listed and one owned port is chosen to continue. PoeAc
        // and EthMod end the walk after listing; an Mlm port lists the backup in parameter 16 and
        // follows parameter 12.
        switch (portType) {
        case kPortMlm: {
            const uint16_t backup = PortReadIndex(port, 16);
            if (backup != kPortNone)
                walk.List(backup);
            walk.Follow(port, 12);
            break;
        }
        case kPortPoeAc:
            walk.List(PortReadIndex(port, kParamLower));
            return CFG_SUCCESS;
        case kPortCtiSip: walk.Follow(port, 9); break;
        case kPortUPnPC:
        case kPortUPnPS:
            walk.Follow(port, 9);
            walk.Follow(port, 8);
            break;
        case kPortDDns: walk.Follow(port, 8); break;
        case kPortCtiVo:
            walk.Follow(port, kParamLower);
            walk.Follow(port, 13);
            break;
        case kPortEthMod:
            ListModems(port, walk);
            return CFG_SUCCESS;
        default: walk.Follow(port, kParamLower); break;
        }
        // The walk ends normally when a step finds no owned port to continue to.
        if (walk.next == kPortNone)
            return CFG_SUCCESS;
        port = walk.next;
    }
}

}  // namespace

// ---- Creation ----

int ResCreatePorts(uint16_t type, uint16_t number, uint8_t subtype, uint16_t* port)
{
    // An IP resource is a table row plus its lower ports; other types start with an owned port.
    return type == kResIp ? CreateIp(number, subtype, port) : CreateChain(type, number, subtype, port);
}

void ResSetUpNewPort(uint16_t type, uint16_t number, uint16_t port)
{
    // Pad ports get a counted text in parameter 57: byte 0 holds the length, and up to 16
    // characters follow (a fixed prefix, the type's name, the number and a colon). All 17 bytes
    // are passed.
    if (type == kResPad) {
        uint8_t counted[17] = {};
        cTextStream text;
        text.Bind(reinterpret_cast<char*>(counted + 1), sizeof(counted) - 1);
        text.AppendText("ZVK/").AppendText(ResTypeName(type)).AppendUInt(number).AppendChar(':');
        counted[0] = static_cast<uint8_t>(text.GetLength());
        uint32_t length = sizeof(counted);
        PortSetParam(port, 57, counted, &length);
    }
    if (IsOneOf(type, kUdpLinkTypes))
        UdpLink(port);
    if (IsOneOf(type, kTcpLinkTypes))
        TcpLink(type, port);
    uint16_t slink = kPortNone;
    // Only for DUd, and only when an active CtiSLink port exists, is that port written to
    // parameter 14.
    if (type == kResDUd && ActivePortOfType(kPortCtiSLink, &slink))
        PortWriteValue(port, 14, slink);
}

void ResLinkNewResource(uint16_t type, uint16_t /*number*/, uint8_t subtype, uint16_t port)
{
    uint16_t other = kPortNone;
    // The four CTI service types take the first CtiAs port as their lower port. A new CtiAs
    // becomes the lower port of the first port of each client type found. In both directions,
    // finding the port is enough; PortIsActive is not checked.
    if (type == kResCtiVm || type == kResCtiVr || type == kResCtiMix || type == kResCtiVo) {
        if (PortFindByType(kPortCtiAs, &other))
            PortWriteValue(port, kParamLower, other);
    } else if (type == kResCtiAs) {
        for (uint16_t clientType : kCtiAsClients)
            if (PortFindByType(clientType, &other))
                PortWriteValue(other, kParamLower, port);
    }
    if (type == kResIp && IsTunnel(subtype))
        SetTunnelMtu(port);

    uint8_t listId = 0;
    // Private-network defaults apply only when the list id is found and is nonzero.
    if (StoreLists().ListGetPrivateNetworksId(&listId) != CFG_SUCCESS || listId == 0)
        return;
    for (const PrivateDefaults& row : kPrivateDefaults) {
        if (row.type != type)
            continue;
        for (const auto& pair : row.pairs) {
            // A pair with list parameter 0 is unused. An address parameter of 0, as for 548,
            // writes only the list id.
            if (pair[1] == 0)
                continue;
            if (pair[0] != 0)
                PortWriteValue(port, pair[0], kLoopbackAddress);
            PortWriteValue(port, pair[1], listId);
        }
    }
}

// ---- Chains ----

int ResGetPortChain(uint16_t type, uint16_t number, uint16_t* entries, uint32_t* count)
{
    // Checks run in this order: pointers, type, number, record, room. Table-kept types have no
    // chain.
    if (!entries || !count)
        return CFG_INVALID_POINTER;
    if (!ResIsValidType(type) || ResIsTableKeptType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (!ResIsValidNumber(type, number))
        return CFG_INVALID_RESOURCE_INDEX;
    CResourceRecord* record = nullptr;
    int result = FindRecord(type, number, &record);
    if (result != CFG_SUCCESS)
        return result;
    const uint32_t room = *count;
    // Three entries are the least accepted, matching the longest chains built here: X25 own, LapB
    // and Mlm, or IP row, Mlm and PLinkE.
    if (room < 3)
        return CFG_INVALID_LENGTH;
    for (uint32_t i = 0; i < room; ++i)
        entries[i] = kPortNone;

    const uint8_t subtype = record->image.subtype;
    uint32_t length = 1;
    // For IP, entries[0] is the table row, not a port slot, so callers scanning ports start at
    // index 1 for IP.
    entries[0] = record->image.port;
    // Reads the port named by a field of the last entry into the next one.
    auto follow = [&](uint16_t paramId) -> int {
        const uint16_t from = entries[length - 1];
        uint32_t value = kPortNone;
        // A kPortNone entry yields another kPortNone without a read, so a missing link still gives
        // the full chain length: X25 with no LapB gives own, kPortNone, kPortNone.
        if (from != kPortNone) {
            int r = PortReadValue(from, paramId, &value);
            if (r != CFG_SUCCESS)
                return r;
        }
        entries[length++] = static_cast<uint16_t>(value);
        return CFG_SUCCESS;
    };

    if (type == kResX25) {
        result = follow(kParamLower);
        if (result == CFG_SUCCESS)
            result = follow(kParamLower);
    } else if (type == kResPv) {
        // A non-tunnel Pv chain is only its own Mlm port, of length 1.
        if (IsTunnel(subtype))
            result = follow(12);
    } else if (type == kResIp) {
        // The three IP subtypes to which CreateIpLower gives no lower port keep a chain of length
        // 1.
        if (subtype != kSubBch && subtype != kSubVirtual && subtype != kSubLanPassthrough) {
            uint32_t lower = kPortNone;
            result = TabReadValue(kIpPortTable, entries[0], kIpColLowerPort, &lower);
            if (result == CFG_SUCCESS) {
                entries[length++] = static_cast<uint16_t>(lower);
                if (IsTunnel(subtype))
                    result = follow(12);
            }
        }
    }
    if (result != CFG_SUCCESS)
        return result;
    *count = length;
    return CFG_SUCCESS;
}

int ResFindPortOfType(uint16_t type, uint16_t number, uint16_t portType, uint16_t* port)
{
    uint16_t chain[kResChainRoom];
    uint32_t count = kResChainRoom;
    int result = ResGetPortChain(type, number, chain, &count);
    if (result != CFG_SUCCESS)
        return result;
    // Entry 0 is skipped for IP because it holds the row number. The first match wins, and port
    // may be null to test presence only.
    for (uint32_t i = type == kResIp ? 1 : 0; i < count; ++i)
        if (chain[i] != kPortNone && PortGetType(chain[i]) == portType) {
            if (port)
                *port = chain[i];
            return CFG_SUCCESS;
        }
    return CFG_INVALID_PORT_TYPE;
}

bool ResHasMlmPort(uint16_t type, uint8_t subtype)
{
    if (type == kResX25 || type == kResPv)
        return true;
    // Matches CreateIpLower: BCh and subtypes 10 to 13 have no Mlm port, and every other IP
    // subtype has one.
    return type == kResIp && subtype != kSubBch && (subtype < kSubPpp || subtype > kSubMipt2);
}

int ResGetMlmPort(uint16_t type, uint16_t number, uint16_t* port)
{
    uint8_t subtype = 0;
    int result = ResGetSubtype(type, number, &subtype);
    if (result != CFG_SUCCESS)
        return result;
    if (!ResHasMlmPort(type, subtype))
        return CFG_INVALID_RESOURCE_TYPE;
    return ResFindPortOfType(type, number, kPortMlm, port);
}

int ResGetLowerPorts(uint16_t type, uint16_t number, uint16_t* entries, uint32_t* count)
{
    if (!entries || !count)
        return CFG_INVALID_POINTER;
    // At least five entries are required, and the walk's room is capped at kResChainRoom even when
    // the caller offers more.
    if (*count < 5)
        return CFG_INVALID_LENGTH;
    for (uint32_t i = 0; i < *count; ++i)
        entries[i] = kPortNone;
    LowerWalk walk{type, number, entries, *count < kResChainRoom ? *count : kResChainRoom};
    // Table-kept types report zero entries with success.
    if (ResIsTableKeptType(type)) {
        *count = 0;
        return CFG_SUCCESS;
    }

    uint16_t start = kPortNone;
    int result = ResGetPortIndex(type, number, &start);
    if (result != CFG_SUCCESS)
        return result;
    if (type == kResIp) {
        const uint16_t row = start;
        // For IP the start is the row, and its lower kind decides the listing. Passthrough lists
        // the stored lower port and the passthrough port, LAN lists the lower port only, and other
        // kinds walk from the lower port. A failed column read leaves kPortNone.
        const uint8_t kind = StoreIpRouting().IpPortLowerKind(row);
        uint32_t lower = kPortNone;
        TabReadValue(kIpPortTable, row, kIpColLowerPort, &lower);
        if (kind == kLowerKindPassthrough) {
            uint32_t second = kPortNone;
            TabReadValue(kIpPortTable, row, kIpColPassthrough, &second);
            if (lower != kPortNone)
                walk.List(static_cast<uint16_t>(lower));
            if (second != kPortNone)
                walk.List(static_cast<uint16_t>(second));
            *count = walk.count;
            return CFG_SUCCESS;
        }
        if (lower == kPortNone) {
            *count = 0;
            return CFG_SUCCESS;
        }
        if (kind == kLowerKindLan) {
            walk.List(static_cast<uint16_t>(lower));
            *count = walk.count;
            return CFG_SUCCESS;
        }
        start = static_cast<uint16_t>(lower);
    }
    result = WalkLower(start, walk);
    if (result != CFG_SUCCESS)
        return result;
    *count = walk.count;
    return CFG_SUCCESS;
}

// ---- Subtype changes ----

int ResSetSubtype(uint16_t type, uint16_t number, uint8_t subtype)
{
    uint8_t current = 0;
    int result = ResGetSubtype(type, number, &current);
    if (result != CFG_SUCCESS)
        return result;
    // A stored subtype of 0 is refused like an invalid new one. The same subtype succeeds without
    // change.
    if (current == 0 || !ResIsValidSubtype(type, subtype))
        return CFG_INVALID_RESOURCE_TYPE;
    if (subtype == current)
        return CFG_SUCCESS;
    // Incompatible subtypes rebuild the whole chain; compatible ones are changed in place by
    // LightChange.
    if (!ResSubtypesCompatible(type, current, subtype))
        return ResSetSubtypeFull(type, number, subtype);
    CResourceRecord* record = nullptr;
    result = FindRecord(type, number, &record);
    return result != CFG_SUCCESS ? result : LightChange(record, subtype);
}

int ResSetSubtypeFull(uint16_t type, uint16_t number, uint8_t subtype)
{
    CResourceRecord* record = nullptr;
    int result = FindRecord(type, number, &record);
    if (result != CFG_SUCCESS)
        return result;
    if (!ResIsValidSubtype(type, subtype))
        return CFG_INVALID_RESOURCE_TYPE;
    uint16_t chain[kResChainRoom];
    uint32_t count = kResChainRoom;
    // The chain is read before removal so that ResRemovePortsAndRefs gets the ports to delete. A
    // failed read is reported as CFG_INVALID_RESOURCE_INDEX.
    if (ResGetPortChain(type, number, chain, &count) != CFG_SUCCESS)
        return CFG_INVALID_RESOURCE_INDEX;
    const uint8_t old = record->image.subtype;
    result = ResRemovePortsAndRefs(type, number, chain, count);
    if (result != CFG_SUCCESS)
        return result;
    // Removing the ports may have moved records: look the record up again.
    if (FindRecord(type, number, &record) != CFG_SUCCESS)
        return CFG_INVALID_RESOURCE_INDEX;
    record->image.subtype = subtype;
    // The old ports are gone: the port field must not name a slot that a
    // later port may take.
    if (type != kResIp)
        record->image.port = kPortNone;
    MarkChanged(record);
    uint16_t port = kPortNone;
    // If creation fails, the record keeps the new subtype, marked modified, with the port field as
    // set above.
    result = ResCreatePorts(type, number, subtype, &port);
    if (result != CFG_SUCCESS)
        return result;
    record->image.port = port;
    // The MTU is written only when the change enters a tunnel subtype; CreateIp itself writes no
    // MTU.
    if (type == kResIp && !IsTunnel(old) && IsTunnel(subtype))
        SetTunnelMtu(port);
    return CFG_SUCCESS;
}

bool ResIsModified(uint16_t type, uint16_t number)
{
    // A resource counts as modified when its record, any port in its chain, or (for IP) the table
    // row in chain[0] is. A chain that cannot be read counts as not modified.
    if (ResIsRecordModified(type, number))
        return true;
    uint16_t chain[kResChainRoom];
    uint32_t count = kResChainRoom;
    if (ResGetPortChain(type, number, chain, &count) != CFG_SUCCESS)
        return false;
    for (uint32_t i = type == kResIp ? 1 : 0; i < count; ++i)
        if (chain[i] != kPortNone && PortIsModified(chain[i]))
            return true;
    return type == kResIp && StoreIpRouting().IpPortIsModified(chain[0]);
}

// ---- Hardware devices ----

int ResFindHwDevice(uint16_t type, uint16_t number, uint32_t* slot)
{
    // Only hardware types are accepted, and the resource must have a port.
    if (!ResIsHardwareType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    uint16_t port = kPortNone;
    if (ResGetPortIndex(type, number, &port) != CFG_SUCCESS || port == kPortNone)
        return CFG_INVALID_RESOURCE_INDEX;
    for (uint32_t i = 0; i < kStoreHwSlotCount; ++i) {
        CConfBlock* device = StoreHardware().HwGetBlock(i);
        if (!device)
            continue;
        uint16_t paramId = 0;
        // Which block parameter holds the port index depends on the block id: 8 for id 8, and 5
        // for the ids listed. Blocks of other ids and empty slots are skipped.
        switch (device->GetBlockId()) {
        case 8: paramId = 8; break;
        case 10: case 12: case 27: case 29: case 30: case 32: case 45: case 52: case 53: paramId = 5; break;
        default: continue;
        }
        uint16_t value = kPortNone;
        uint32_t length = sizeof(value);
        // The parameter is read as two bytes from record 0, and the first device naming the port
        // gives the slot. If none does, the answer is kCfgHwDeviceMissing.
        if (device->GetParam(0, paramId, &value, &length) == CFG_SUCCESS && value == port) {
            if (slot)
                *slot = i;
            return CFG_SUCCESS;
        }
    }
    return kCfgHwDeviceMissing;
}

int ResGetHwDevice(uint16_t type, uint16_t number, uint32_t* deviceType, uint32_t* deviceNumber)
{
    uint32_t slot = 0;
    int result = ResFindHwDevice(type, number, &slot);
    return result != CFG_SUCCESS ? result : StoreHardware().HwGetTypeAndNumber(slot, deviceType, deviceNumber);
}
