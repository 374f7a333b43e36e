// The resource type table, the subtype tables and the type tests.
#include "confdb/resources/resource_types.h"

#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "confdb/conf_block.h"
#include "confdb/resources/resource_list.h"

namespace {

// Master list of resource types, kept in ascending type order. Each row holds a type id, a name,
// an optional alias, a port type, a single-instance flag and two optional description texts. Every
// lookup below scans it linearly, so new rows can go anywhere. Keeping ids unique matters, though,
// because the first match wins. Port type 0 appears on several rows (Ip, Rio, Rvs).
constexpr CResTypeRow kResTypes[] = {
    {514, "Async", nullptr, 133, false, nullptr, nullptr},
    {515, "Blusb", nullptr, 139, false, "USB_Boot_Loader", "USB Boot Loader"},
    {516, "Eth", nullptr, 140, false, nullptr, nullptr},
    {518, "Dsl", nullptr, 134, false, nullptr, nullptr},
    {521, "Rjs", nullptr, 135, false, nullptr, nullptr},
    {523, "Gps", nullptr, 137, false, nullptr, nullptr},
    {524, "Gpio", nullptr, 138, false, nullptr, nullptr},
    {525, "EthUsb", nullptr, 224, false, nullptr, nullptr},
    {526, "AsyncU", nullptr, 230, false, nullptr, nullptr},
    {545, "Cp", nullptr, 176, true, "Control_Port", "Control port"},
    {546, "Snmp", nullptr, 155, true, "Simple_Network_Management_Protocol", "Simple Network Management protocol"},
    {547, "Sntp", nullptr, 157, true, "Simple_Network_Time_Protocol", "Simple Network Time protocol"},
    {548, "Acnt", nullptr, 189, true, "Accounting_Service", "Accounting service"},
    {549, "Trfa", nullptr, 165, true, "Traffic_Analyzer", "Traffic Analyzer"},
    {550, "SysLog", nullptr, 204, true, "System_Log_protocol", "System Log protocol"},
    {551, "Opc", nullptr, 203, true, "Operator_Panel_Collector", "Operator Panel Collector "},
    {552, "IoHub", nullptr, 205, true, "I/O_Hub_Driver", "I/O Hub Driver"},
    {553, "Alarm", nullptr, 212, true, "Alarms_manager", "Alarms collector and dispatcher"},
    {554, "Lua", nullptr, 226, true, "Lua_scripting_language_support", "Lua scripting language support service"},
    {555, "Script", nullptr, 228, true, "Lua_scripting_service", "Lua scripting service"},
    {577, "X25", nullptr, 177, false, nullptr, "X.25 protocol"},
    {580, "Pad", nullptr, 184, false, nullptr, "PAD service"},
    {581, "Xtp", nullptr, 187, false, nullptr, "X25-L3 tunnelling protocol"},
    {583, "Sim", nullptr, 182, false, nullptr, "Simulator resource"},
    {584, "LPad", nullptr, 186, true, nullptr, "Local PAD service"},
    {585, "GpProt", nullptr, 188, false, nullptr, "General purpose protocol layer resource"},
    {610, "CtiSLink", "SLink", 150, true, "HDLC_Over_ISDN_B-Channel", "HDLC Over ISDN B-Channel"},
    {612, "CtiSys", nullptr, 174, true, "CTI_System_general_properties", "CTI System"},
    {616, "CtiIax", "Iax", 195, true, "Inter-Asterisk_eXchange_Version_2", "Inter-Asterisk eXchange Ver. 2"},
    {617, "CtiDisa", "Disa", 196, true, "Direct_Inward_System_Access", "Direct Inward System Access"},
    {618, "CtiSip", "Sip", 199, true, "Session_Initiation_Protocol", "Session Initiation protocol"},
    {619, "CtiSms", "Sms", 206, true, "Short_Message_Service", "SMS service"},
    {620, "CtiAs", nullptr, 213, true, "CTI_Advanced_Services_entry_point", "CTI Advanced Services entry point"},
    {621, "CtiVm", "Vm", 214, true, "CTI_Voice_Mail_service", "CTI Voice Mail service"},
    {622, "CtiVr", "Vr", 215, true, "CTI_VR_service", "CTI VR service"},
    {623, "CtiMix", "Mix", 223, true, "CTI_Voice_Mixer_service", "CTI Voice Mixer service"},
    {624, "CtiVo", "Vo", 227, true, "CTI_Virtual_Office", "CTI Virtual Office"},
    {641, "Iprtr", nullptr, 180, true, "IP_Router_general_properties", "IP Router"},
    {642, "Tcp", nullptr, 152, true, "Transmission_Control_Protocol", "TCP protocl"},
    {643, "Udp", nullptr, 153, true, "User_Datagram_Protocol", "UDP protocol"},
    {644, "Telnet", nullptr, 185, true, "Telnet_Server_and_Client_entities", "TELNET Server and Client"},
    {645, "Rip", nullptr, 154, true, "Routing_Information_Protocol", "Routing Information protocol"},
    {646, "Dns", nullptr, 147, true, "Domain_Name_System", "Domain Name System"},
    {647, "Http", nullptr, 156, true, "HyperText_Transfer_Protocol", "HyperText Transfer protocol"},
    {648, "Nat", nullptr, 162, true, "Network_Address_Translator", "Network Address Translator"},
    {649, "Ssh", nullptr, 190, true, "Secure_Shell_Protocol_2", "Secure Shell Protocol Version 2"},
    {650, "Ospf", nullptr, 167, true, "Open_Shortest_Path_First_Routing_Protocol", "Open Shortest Path First Routing protocol"},
    {651, "Dhcp", nullptr, 170, true, "Dynamic_Host_Configuration_Protocol", "Dynamic Host Configuration protocol"},
    {652, "Ftp", nullptr, 171, true, "File_Transfer_Protocol_Server", "File Transfer Protocol Server"},
    {653, "IpSec", nullptr, 142, true, "IP_Security_Protocol", "IP Security protocol"},
    {654, "Ike", nullptr, 143, true, "Internet_Keys_Exchange_Protocol", "Internet Keys Exchange protocol"},
    {655, "Smtp", nullptr, 141, true, "Simple_Mail_Transfer_Protocol", "Simple Mail Transfer protocol"},
    {656, "Pop3", nullptr, 193, true, "Post_Office_Protocol_Ver3", "Post Office protocol Ver. 3"},
    {657, "Radius", nullptr, 197, true, "Remote_Authentication_Dial_In_User_Service", "RADIUS service"},
    {658, "Vrrp", nullptr, 198, true, "Virtual_Router_Redundancy_Protocol", "Virtual Router Redundancy protocol"},
    {660, "DhcpC", nullptr, 208, true, "Dynamic_Host_Configuration_Protocol_Client", "Dynamic Host Configuration protocol Client"},
    {661, "DDns", nullptr, 209, true, "Dynamic_DNS_Protocol_Client", "Dynamic DNS Client"},
    {663, "Tftp", nullptr, 211, true, "Trivial_File_Transfer_protocol", "Trivial File Transfer protocol"},
    {664, "IpSh", nullptr, 216, true, "IP_Shaping_service", "IP Shaping service"},
    {665, "Ldap", nullptr, 217, true, "Lightweight_Directory_Access_protocol", "Lightweight_Directory_Access_protocol"},
    {666, "IpMon", nullptr, 238, true, "Monitor_of_IP_addresses", "Monitor of IP addresses"},
    {667, "EthMod", nullptr, 239, true, "Ethernet_Modems_Control", "Ethernet Modems Control"},
    {689, "Pv", nullptr, 148, false, nullptr, "Packet voice resource"},
    {691, "DUd", nullptr, 225, true, nullptr, "New Packet voice resource"},
    {705, "PoeAc", nullptr, 169, false, nullptr, "Point-to-Point Protocol over Ethernet Access Concentrator"},
    {706, "PoeCli", nullptr, 168, false, nullptr, "Point-to-Point Protocol over Ethernet Client"},
    {707, "IpoE", nullptr, 232, false, nullptr, "Ethernet/Vlan bridging over DSL in ATM or PTM channel"},
    {721, "Ip", nullptr, 0, false, nullptr, "IP resource"},
    {723, "VEth", nullptr, 207, true, "Virtual_Ethernet", "Virtual Ethernet"},
    {724, "GpLink", nullptr, 158, false, nullptr, "General purpose link layer resource"},
    {736, "Ssl", nullptr, 164, true, "Secure_Socket_Layer/Transport_Layer_Security", "Secure Socket Layer/Transport Layer Security"},
    {737, "Mf", nullptr, 175, true, "Morvek_Multi_Function_Interface", "Morvek Multi Function Interface"},
    {738, "X509", nullptr, 194, true, "X509_certificate_manager", "X509 certificate manager"},
    {739, "UPnPC", nullptr, 201, true, "Universal_Plug_and_Play_Client", "Universal Plug and Play Client"},
    {740, "UPnPS", nullptr, 202, true, "Universal_Plug_and_Play_Server", "Universal Plug and Play Server"},
    {741, "MfIo", nullptr, 219, true, "Morvek_Multi_Function_IO_Interface", "Morvek Multi Function Input/Output Interface"},
    {742, "MfTemp", nullptr, 220, true, "Morvek_Multi_Function_Temperature_device", "Morvek Multi Function Temperature device"},
    {743, "SysCtl", nullptr, 221, true, "Morvek_System_Control_device", "Morvek System Control device"},
    {744, "Vs", nullptr, 222, true, "Video_Surveillance", "Video Surveillance service"},
    {745, "Ups", nullptr, 229, true, "Uninterruptable_Power_Supply_device", "Uninterruptable Power Supply device"},
    {746, "Knx", nullptr, 231, false, "KNX_protocol_device", "KNX protocol device"},
    {747, "Io", nullptr, 233, true, "Rio_devices_entry_point", "Rio devices entry point"},
    {748, "Rio", nullptr, 0, false, nullptr, "Rio device"},
    {749, "Rvs", nullptr, 0, false, nullptr, "Rvs device"},
    {751, "IpConf", nullptr, 234, true, "Rio/Rvs_devices_configuration_service", "Rio/Rvs devices configuration service"},
    {752, "ProvC", nullptr, 236, true, "Morvek_provisioning_client", "Morvek provisioning client service"},
    {753, "ProvS", nullptr, 237, true, "Morvek_provisioning_server", "Morvek provisioning server service"},
};

// Guards the row count: adding or removing a row without updating this number stops the build.
static_assert(std::size(kResTypes) == 87);

// Closed ranges of types.
struct TypeSpan {
    // Both ends are inclusive; a single type is written as {t, t}.
    uint16_t first;
    uint16_t last;
};

// Linear scan over the spans, returning true as soon as one contains the type. For example, 524
// matches {523, 526} in kHardwareTypes.
template <size_t N>
constexpr bool InSpans(uint32_t type, const TypeSpan (&spans)[N])
{
    for (const TypeSpan& s : spans)
        if (type >= s.first && type <= s.last)
            return true;
    return false;
}

// Blusb (515) is covered by {514, 516}. 745 (Ups) is a hardware type even though it sits among the
// system ids.
constexpr TypeSpan kHardwareTypes[] = {{514, 516}, {518, 518}, {521, 521}, {523, 526}, {745, 745}};
// Includes VEth (723), which is not an IP type in kIpTypes.
constexpr TypeSpan kPhysicalCommTypes[] = {{514, 514}, {516, 516}, {518, 518}, {525, 526}, {723, 723}};
// Covers 545..576, wider than the rows present (545..555), so unlisted ids in that range still
// count as management types.
constexpr TypeSpan kManagementTypes[] = {{545, 576}};
constexpr TypeSpan kCoRouterTypes[] = {{577, 585}};
constexpr TypeSpan kCtiTypes[] = {{610, 640}};
// Besides the 641..671 block, Ip itself (721), IpoE (707) and Ssl (736) count as IP types.
constexpr TypeSpan kIpTypes[] = {{641, 671}, {707, 707}, {721, 721}, {736, 736}};
constexpr TypeSpan kPvTypes[] = {{689, 689}, {691, 691}};
constexpr TypeSpan kPppoeTypes[] = {{705, 706}};
// Only the contiguous 737..753 block; kSystemTypes below adds hardware ids on top of it.
constexpr TypeSpan kSystemRangeTypes[] = {{737, 753}};
// Overlaps kHardwareTypes at 515, 521, 523, 524 and 745, so those types answer true to both
// ResIsSystemType and ResIsHardwareType.
constexpr TypeSpan kSystemTypes[] = {{737, 753}, {515, 515}, {521, 521}, {523, 524}, {745, 745}};
// Mixes types from several groups: Cp, X25, Pad, Xtp, Sim, LPad, GpProt, Telnet and Ssh.
constexpr TypeSpan kX25EndpointTypes[] = {{545, 545}, {577, 577}, {580, 581}, {583, 585}, {644, 644}, {649, 649}};
constexpr TypeSpan kX25OrPadTypes[] = {{577, 577}, {580, 580}};

// Subtype rows: key, letter, short name, description.
constexpr cKeywordRow kX25Subtypes[] = {
    {3, "A", "BCH", "X25 over B-Channel"},
};
// Keys are not contiguous and the letters do not follow key order. Lookups go by key, letter or
// short name, never by position.
constexpr cKeywordRow kPvSubtypes[] = {
    {3, "C", "BCH", "PV over B-Channel"},
    {8, "A", "IP", "PV over IP (Morvek tunnel)"},
    {9, "B", "IP-BCK", "PV over IP (Morvek tunnel) with Morvek Back-up"},
};
// Key 3 (LAN) and key 12 (LAN-PT) form one port-compatible pair, and keys 8/9 (MIPT/MIPT-BCK) form
// another; see IpCompatible.
constexpr cKeywordRow kIpSubtypes[] = {
    {3, "A", "LAN", "IP over LAN"},
    {4, "D", "DSL", "IP over DSL"},
    {8, "F", "MIPT", "Morvek IP tunnel"},
    {9, "G", "MIPT-BCK", "Morvek IP tunnel with Back-up"},
    {10, "C", "PPP", "IP over PPP"},
    {11, "H", "VIRTUAL", "IP virtual"},
    {12, "B", "LAN-PT", "IP over LAN Passthrough"},
    {13, "E", "MIPT2", "Morvek IP tunnel v.2"},
};

// Unordered pair test, so Pair(9, 8, 8, 9) and Pair(8, 9, 8, 9) are both true.
bool Pair(uint32_t a, uint32_t b, uint32_t x, uint32_t y) { return (a == x && b == y) || (a == y && b == x); }

// Whether a subtype change may keep the ports.
bool X25Compatible(uint32_t, uint32_t) { return false; }
// Only a switch between 8 and 9 keeps the ports; 3 to 8 does not.
bool PvCompatible(uint32_t a, uint32_t b) { return Pair(a, b, 8, 9); }
// True for 3 with 12 and for 8 with 9, in either direction. For example, 3 to 4 (LAN to DSL) is
// false.
bool IpCompatible(uint32_t a, uint32_t b) { return Pair(a, b, 3, 12) || Pair(a, b, 8, 9); }

// Binds a resource type to its subtype rows and to the rule for which subtype changes keep the
// ports.
struct SubtypeTable {
    uint32_t type;
    const cKeywordRow* rows;
    uint32_t count;
    bool (*compatible)(uint32_t, uint32_t);
};

// Only X25, Pv and Ip have subtypes. Every other type gets a null table, which the callers below
// treat as having no subtypes.
constexpr SubtypeTable kSubtypeTables[] = {
    {kResX25, kX25Subtypes, std::size(kX25Subtypes), X25Compatible},
    {kResPv, kPvSubtypes, std::size(kPvSubtypes), PvCompatible},
    {kResIp, kIpSubtypes, std::size(kIpSubtypes), IpCompatible},
};

// Returns a pointer into the static table, valid for the program's lifetime, or null when the type
// has no subtypes.
const SubtypeTable* SubtypeTableOf(uint32_t type)
{
    for (const SubtypeTable& t : kSubtypeTables)
        if (t.type == type)
            return &t;
    return nullptr;
}

// Null when the type has no subtype table. Otherwise the result is whatever KwRowByKey finds for
// the key in that table's rows.
const cKeywordRow* SubtypeRow(uint32_t type, uint32_t subtype)
{
    const SubtypeTable* table = SubtypeTableOf(type);
    return table ? KwRowByKey(static_cast<int32_t>(subtype), table->rows, table->count) : nullptr;
}

// Hardware device types and the resource type of each.
struct HwResType {
    // Only 8 bits wide, so HwTypeToResType never matches a device type above 255.
    uint8_t device;
    uint16_t type;
};
// Maps hardware device codes to resource types. For example, device 32 maps to 515 (Blusb) and
// device 52 maps to 745 (Ups).
constexpr HwResType kHwResTypes[] = {
    {8, 514}, {10, 518}, {12, 516}, {27, 521}, {29, 523}, {30, 524}, {32, 515}, {45, 525}, {52, 745}, {53, 526},
};

// Descriptors for the fields of a stored resource record, ids 1..7, each paired with a
// CResourceImage member and the keyword used in text form.
constexpr CConfParamDesc kResRecordParams[] = {
    CONF_PARAM(1, CResourceImage, type, "RES"),
    CONF_PARAM(2, CResourceImage, number, "NUMB"),
    CONF_PARAM(3, CResourceImage, port, "PO"),
    CONF_PARAM(4, CResourceImage, active, "Active"),
    CONF_PARAM(5, CResourceImage, subtype, "SUBTYPE"),
    CONF_PARAM(6, CResourceImage, description, "DESCR"),
    CONF_PARAM(7, CResourceImage, running, "Running"),
};

}  // namespace

// A view over the static table; the span never dangles.
std::span<const CResTypeRow> ResTypeTable() { return kResTypes; }

// Null for any type without a row, including ids inside the valid range that have no entry.
const CResTypeRow* ResTypeRowOf(uint32_t type)
{
    for (const CResTypeRow& row : kResTypes)
        if (row.type == type)
            return &row;
    return nullptr;
}

// Closed range check against kResFirstType..kResLastType; it does not consult the table.
bool ResIsResourceId(uint32_t id) { return id >= kResFirstType && id <= kResLastType; }
// kResNone counts as valid, so an empty type passes this check but fails ResIsResourceId.
bool ResIsValidType(uint32_t type) { return type == kResNone || ResIsResourceId(type); }
// Needs both the range check and a table row; an id inside the range with no row answers false.
bool ResTypeHasName(uint32_t type) { return ResIsResourceId(type) && ResTypeRowOf(type) != nullptr; }
// Rio and Rvs are the only types kept in separate tables; the ResTableKept* functions below accept
// only these two.
bool ResIsTableKeptType(uint32_t type) { return type == kResRio || type == kResRvs; }

// Unknown types answer false because there is no row to read the flag from.
bool ResIsSingleInstanceType(uint32_t type)
{
    const CResTypeRow* row = ResTypeRowOf(type);
    return row && row->single;
}

// Each of these tests is a plain membership check in its span list, independent of whether the
// type has a table row.
bool ResIsHardwareType(uint32_t type) { return InSpans(type, kHardwareTypes); }
bool ResIsPhysicalCommType(uint32_t type) { return InSpans(type, kPhysicalCommTypes); }
bool ResIsManagementType(uint32_t type) { return InSpans(type, kManagementTypes); }
bool ResIsCoRouterType(uint32_t type) { return InSpans(type, kCoRouterTypes); }
bool ResIsCtiType(uint32_t type) { return InSpans(type, kCtiTypes); }
bool ResIsIpType(uint32_t type) { return InSpans(type, kIpTypes); }
bool ResIsPvType(uint32_t type) { return InSpans(type, kPvTypes); }
bool ResIsPppoeType(uint32_t type) { return InSpans(type, kPppoeTypes); }
bool ResIsSystemRangeType(uint32_t type) { return InSpans(type, kSystemRangeTypes); }
bool ResIsSystemType(uint32_t type) { return InSpans(type, kSystemTypes); }
bool ResIsX25EndpointType(uint32_t type) { return InSpans(type, kX25EndpointTypes); }
bool ResIsX25OrPad(uint32_t type) { return InSpans(type, kX25OrPadTypes); }
// Also true for unknown types, since only X25, Pv and Ip have tables.
bool ResHasNoSubtype(uint32_t type) { return SubtypeTableOf(type) == nullptr; }

// The single-instance check comes first, but Rio and Rvs are not single, so they reach the 16
// limit. For example, Snmp gives 1, Rio gives 16, and Eth gives kResMaxNumber.
uint32_t ResMaxNumber(uint32_t type)
{
    if (ResIsSingleInstanceType(type))
        return 1;
    return ResIsTableKeptType(type) ? 16 : kResMaxNumber;
}

// Case-insensitive match against the name or the alias, returning the first row in table order.
// For example, both "CtiSip" and "sip" give 618. Null text gives kResNone.
uint16_t ResTypeByName(const char* text)
{
    if (!text)
        return kResNone;
    for (const CResTypeRow& row : kResTypes)
        if (TxtEqualNoCase(row.name, text) || TxtEqualNoCase(row.alias, text))
            return row.type;
    return kResNone;
}

// Accepts a name with one trailing dash. For example, "Tcp-" has length 4, is copied with its
// terminator, has name[3] cleared, and is looked up as "Tcp" to give 642.
uint16_t ResTypeByNameDash(const char* text)
{
    if (!text || !*text)
        return kResNone;
    // Room for 15 characters plus the terminator; strnlen stops at 16, which marks text too long
    // to copy.
    char name[16];
    size_t length = strnlen(text, sizeof(name));
    if (length == sizeof(name))
        return kResNone;  // longer than any name
    memcpy(name, text, length + 1);
    // Safe to index length - 1 because empty text was rejected above. Only one dash is removed, so
    // "Tcp--" still fails.
    if (name[length - 1] == '-')
        name[length - 1] = 0;
    return ResTypeByName(name);
}

// Returns the literal "Unknown" instead of null, so callers can print the result directly.
const char* ResTypeName(uint32_t type)
{
    const CResTypeRow* row = ResTypeRowOf(type);
    return row ? row->name : "Unknown";
}

// A null out gives CFG_INVALID_POINTER, and a type with no row gives CFG_INVALID_LIST_TYPE; out is
// untouched in both cases. The caller must supply a buffer of kResTypeNameSize bytes.
int ResTypeNameCopy(uint32_t type, char* out)
{
    if (!out)
        return CFG_INVALID_POINTER;
    const CResTypeRow* row = ResTypeRowOf(type);
    if (!row)
        return CFG_INVALID_LIST_TYPE;
    strcpy(out, row->name);  // names are shorter than kResTypeNameSize
    return CFG_SUCCESS;
}

// Returns 0 both for unknown types and for rows whose port type is 0 (Ip, Rio, Rvs).
uint16_t ResPortTypeOf(uint32_t type)
{
    const CResTypeRow* row = ResTypeRowOf(type);
    return row ? row->portType : 0;
}

// Zero is rejected first because several rows share port type 0, so it cannot name one type.
// Otherwise the first row in table order with that port type wins.
uint16_t ResTypeOfPortType(uint32_t portType)
{
    if (portType == 0)
        return kResNone;
    for (const CResTypeRow& row : kResTypes)
        if (row.portType == portType)
            return row.type;
    return kResNone;
}

// Null for unknown types and for rows without a default description.
const char* ResDefaultDescription(uint32_t type)
{
    const CResTypeRow* row = ResTypeRowOf(type);
    return row ? row->defaultDescription : nullptr;
}

// Returns an empty string rather than null for unknown types or missing descriptions.
const char* ResTypeDescription(uint32_t type)
{
    const CResTypeRow* row = ResTypeRowOf(type);
    return row && row->description ? row->description : "";
}

// out is cleared first, so every failure after the argument check leaves an empty string. The text
// must fit with its terminator. For example, "Control_Port" (12 characters) fails with size 12 and
// succeeds with size 13.
bool ResCopyDefaultDescription(uint32_t type, char* out, uint32_t size)
{
    if (!out || size == 0)
        return false;
    out[0] = 0;
    const char* text = ResDefaultDescription(type);
    if (!text)
        return false;
    size_t length = strlen(text);
    if (length >= size)
        return false;
    memcpy(out, text, length + 1);
    return true;
}

// count is optional. For types without subtypes it is set to 0 and null is returned.
const cKeywordRow* ResSubtypeTable(uint32_t type, uint32_t* count)
{
    const SubtypeTable* table = SubtypeTableOf(type);
    if (count)
        *count = table ? table->count : 0;
    return table ? table->rows : nullptr;
}

// Types without subtypes accept only 0. Types with subtypes accept only listed keys, and since no
// table lists 0, Ip subtype 0 is invalid.
bool ResIsValidSubtype(uint32_t type, uint32_t subtype)
{
    if (!SubtypeTableOf(type))
        return subtype == 0;
    return SubtypeRow(type, subtype) != nullptr;
}

// Matches the short keyword case-insensitively and narrows the key to 8 bits. For example,
// "mipt-bck" for Ip sets 9. A missing table, null text and no match all return
// CFG_INVALID_RESOURCE_TYPE, and subtype is untouched.
int ResSubtypeByName(const char* text, uint32_t type, uint8_t* subtype)
{
    const SubtypeTable* table = SubtypeTableOf(type);
    if (table && text)
        for (uint32_t i = 0; i < table->count; ++i)
            if (TxtEqualNoCase(table->rows[i].shortKeyword, text)) {
                if (subtype)
                    *subtype = static_cast<uint8_t>(table->rows[i].key);
                return CFG_SUCCESS;
            }
    return CFG_INVALID_RESOURCE_TYPE;
}

// Compares the first character of each row's letter with the given letter, ignoring case. For
// example, 'f' for Ip sets 8. Failure returns the same code as ResSubtypeByName.
int ResSubtypeByLetter(char letter, uint32_t type, uint8_t* subtype)
{
    const SubtypeTable* table = SubtypeTableOf(type);
    if (table)
        for (uint32_t i = 0; i < table->count; ++i)
            if (TxtToUpper(table->rows[i].letter[0]) == TxtToUpper(letter)) {
                if (subtype)
                    *subtype = static_cast<uint8_t>(table->rows[i].key);
                return CFG_SUCCESS;
            }
    return CFG_INVALID_RESOURCE_TYPE;
}

// A single space marks a type without subtypes, and "Unk" marks an unlisted key. For example, Pv
// with 9 gives "IP-BCK".
const char* ResSubtypeName(uint32_t type, uint32_t subtype)
{
    if (!SubtypeTableOf(type))
        return " ";
    const cKeywordRow* row = SubtypeRow(type, subtype);
    return row ? row->shortKeyword : "Unk";
}

// Same fallbacks as ResSubtypeName but with the long text. For example, Ip with 13 gives "Morvek
// IP tunnel v.2".
const char* ResSubtypeDescription(uint32_t type, uint32_t subtype)
{
    if (!SubtypeTableOf(type))
        return " ";
    const cKeywordRow* row = SubtypeRow(type, subtype);
    return row ? row->longKeyword : "Unknown";
}

// False for types without subtypes, even when both values are equal. Otherwise an unchanged
// subtype always passes, and X25 allows nothing else. For example, Ip 3 to 12 is true and Ip 3 to
// 4 is false.
bool ResSubtypesCompatible(uint32_t type, uint32_t oldSubtype, uint32_t newSubtype)
{
    const SubtypeTable* table = SubtypeTableOf(type);
    if (!table)
        return false;
    return oldSubtype == newSubtype || table->compatible(oldSubtype, newSubtype);
}

// Rio belongs under kResIo and Rvs under kResVs; parent may be null when only the check is wanted.
int ResTableKeptParentType(uint32_t type, uint16_t* parent)
{
    if (!ResIsTableKeptType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (parent)
        *parent = type == kResRio ? kResIo : kResVs;
    return CFG_SUCCESS;
}

// Each of the two table-kept types maps to its own fixed table id; other types return
// CFG_INVALID_RESOURCE_TYPE and leave table untouched.
int ResTableKeptTable(uint32_t type, uint32_t* table)
{
    if (!ResIsTableKeptType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    if (table)
        *table = type == kResRio ? 4185 : 4186;
    return CFG_SUCCESS;
}

// The parent instance is always number 1.
int ResTableKeptParent(uint32_t type, uint32_t number, uint16_t* parentType, uint16_t* parentNumber)
{
    if (!ResIsTableKeptType(type))
        return CFG_INVALID_RESOURCE_TYPE;
    // The 0xFFFF check runs before the narrowing casts. Without it, 0x10001 would be truncated to
    // 1 and could pass as a valid number.
    if (number > 0xFFFF || !ResIsValidNumber(static_cast<uint16_t>(type), static_cast<uint16_t>(number)))
        return CFG_INVALID_RESOURCE_INDEX;
    // The result can be ignored because the type was already checked above.
    ResTableKeptParentType(type, parentType);
    if (parentNumber)
        *parentNumber = 1;
    return CFG_SUCCESS;
}

int ResTableKeptParentPort(uint32_t type, uint32_t number, uint16_t* port)
{
    uint16_t parent = kResNone;
    uint16_t parentNumber = 0;
    int result = ResTableKeptParent(type, number, &parent, &parentNumber);
    // Errors from the parent lookup are passed through unchanged. On success, the port comes from
    // the parent instance, always number 1.
    return result != CFG_SUCCESS ? result : ResGetPortIndex(parent, parentNumber, port);
}

// Deciding whether a resource uses an SLink depends on the stored subtype, except for DUd, which
// always does. A failed subtype read counts as not using one.
bool ResUsesSLink(uint16_t type, uint16_t number)
{
    if (type == kResDUd)
        return true;
    if (type != kResX25 && type != kResPv && type != kResIp)
        return false;
    uint8_t subtype = 0;
    if (ResGetSubtype(type, number, &subtype) != CFG_SUCCESS)
        return false;
    // The guard above leaves only Ip for the default branch. Ip uses an SLink for MIPT-BCK (9),
    // PPP (10) and MIPT2 (13). Pv uses one for BCH (3) and IP-BCK (9), and X25 only for BCH (3).
    switch (type) {
    case kResX25: return subtype == 3;
    case kResPv: return subtype == 3 || subtype == 9;
    default: return subtype == 9 || subtype == 10 || subtype == 13;
    }
}

// First matching device code wins; unlisted codes give kResNone.
uint16_t HwTypeToResType(uint32_t deviceType)
{
    for (const HwResType& row : kHwResTypes)
        if (row.device == deviceType)
            return row.type;
    return kResNone;
}

// Lookup by numeric parameter id (1..7) through CfgFindParamDesc over the record descriptors.
const CConfParamDesc* ResRecordParamDesc(uint16_t paramId)
{
    return CfgFindParamDesc(kResRecordParams, std::size(kResRecordParams), paramId);
}

// Case-insensitive keyword match, so "numb" finds the NUMB descriptor. Null means no descriptor
// has that keyword.
const CConfParamDesc* ResRecordParamByKeyword(const char* keyword)
{
    for (const CConfParamDesc& desc : kResRecordParams)
        if (TxtEqualNoCase(desc.keyword, keyword))
            return &desc;
    return nullptr;
}

// Null for an id with no descriptor.
const char* ResRecordParamKeyword(uint16_t paramId)
{
    const CConfParamDesc* desc = ResRecordParamDesc(paramId);
    return desc ? desc->keyword : nullptr;
}

// Returns 0 for an unknown keyword. No descriptor uses id 0, so a 0 result always means no match.
uint16_t ResRecordParamId(const char* keyword)
{
    const CConfParamDesc* desc = ResRecordParamByKeyword(keyword);
    return desc ? desc->id : 0;
}
