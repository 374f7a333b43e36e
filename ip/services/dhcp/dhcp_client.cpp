// The DHCP client resource DhcpC-1: its port block (208), the value checks
// and its S P and D P handlers. The list of accepted servers holds one
// reference while the block names it.
#include <cstring>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "ip/services/dhcp/dhcp_commands.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "ip/services/ip_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Keeps the port block of the DhcpC-1 resource: its defaults, the value checks, the S P setter and
// the D P display. SetDefaults applies DhcpCRecordInit to instance 0. ValidateParam passes the
// list id held in the record to DhcpCCheckParam, so that changing DHCP-SERVER-LIST: moves a
// reference from the old list to the new one. SetDhcpCParams matches each token to a row position
// of CliDhcpCParamTable and stores through the port container; ShowDhcpCParams prints the whole
// record.
constexpr uint16_t kDhcpCResourceType = 660;
constexpr uint32_t kIndent = 7;
// Highest list id DHCP-SERVER-LIST: takes; 0 means no list.
constexpr uint32_t kMaxListId = 250;

// Parameter ids in the port block; ids below kParamLog are the common head.
enum : uint16_t {
    kParamLog = 6,
    kParamAct = 7,
    kParamMsgLen = 8,
    kParamCliPort = 9,
    kParamSrvPort = 10,
    kParamServer = 11,
    kParamServerList = 12,
    kParamTos = 13,
};

// Positions of the rows in the parameter table.
enum : uint32_t { kRowDescr, kRowLog, kRowAct, kRowMsgLen, kRowCliPort, kRowSrvPort, kRowTos, kRowServer, kRowList };

// Item types of an accepted-server list: RU, MR, IP and IR.
bool IsServerListType(uint8_t type) { return type == 1 || type == 2 || type == 8 || type == 9; }

}  // namespace

// SetDhcpCParams switches on the position of the row found, so the rows must stay in the order of
// the kRow values; the type and id columns are not used.
constexpr CliParamDesc CliDhcpCParamTable[] = {
    {"DESCR:", kResDescrHelp, 0, 0, 0},
    {"LOG:", kResLogHelp, 0, 0, 0},
    {"ACT:", "DHCP client activation [NO, YES]", 0, 0, 0},
    {"msg-len:", "Maximum DHCP message length [548..2048 byte]", 0, 0, 0},
    {"cli-udp-locport:", "Client UDP port (read only)", 0, 0, 0},
    {"srv-udp-remport:", "Server UDP port (read only)", 0, 0, 0},
    {"TOS:", kResTosHelp, 0, 0, 0},
    {"DHCP-SERVER:", "Accepted DHCP server IP address [*, 1-126.x.x.x, 128-223.x.x.x]", 0, 0, 0},
    {"DHCP-SERVER-LIST:", "List of further accepted DHCP servers [#, list name]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Keeps the port index across the memset. The defaults are ACT: on, msg-len 1472, client port 68,
// server port 67 and default QoS; DHCP-SERVER: 0 (shown as *) and no list stay from the memset.
void DhcpCRecordInit(CPortRecordDHCPC& record) {
    const uint16_t index = record.head.portIndex;
    std::memset(&record, 0, sizeof record);
    record.head.portIndex = index;
    record.head.resType = kDhcpCResourceType;
    record.head.lowerPort = kPortNone;
    record.head.active = 1;
    record.head.logMask = 3;
    record.p7 = 1;
    record.p8 = 1472;
    record.p9 = 68;
    record.p10 = 67;
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(&record.p13, &qos, sizeof qos);
}

// Checks one value before it is stored; stored is the list id in the record. For the list: an
// unchanged id does nothing; a new id must name a list of a server type and gains a reference;
// then the old list is released. Example: stored 3, new 5 adds a reference to 5 and releases 3;
// new 0 only releases 3.
int DhcpCCheckParam(uint8_t stored, uint16_t id, const void* data, uint32_t length) {
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case kParamAct: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamMsgLen: return v >= 548 && v <= 2048 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamCliPort:
    // Both UDP ports are refused whatever the value, so setting them from the CLI reports
    // CFG_READ_ONLY.
    case kParamSrvPort: return CFG_READ_ONLY;
    case kParamServer: return ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamServerList: {
        if (v > kMaxListId) return CFG_OUT_OF_RANGE;
        if (v == stored) return CFG_SUCCESS;
        if (v != 0) {
            uint8_t type = 0;
            const int r = ListGetItemType(v, &type);
            if (r != CFG_SUCCESS) return r;
            if (!IsServerListType(type)) return CFG_INVALID_LIST_TYPE;
            const int added = ListAddRef(v);
            if (added != CFG_SUCCESS) return added;
        }
        if (stored == 0) return CFG_SUCCESS;
        const int released = ListRelease(stored);
        // A failed release leaves the stored list: the new one is given back.
        if (released != CFG_SUCCESS && v != 0) ListRelease(v);
        return released;
    }
    case kParamTos: {
        cIpQos qos{};
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // The head ids and LOG: are checked by the shared DHCP head check for this resource type.
    default: return DhcpCheckPortHead(id, v, kDhcpCResourceType);
    }
}

CfgError CConfBlockDHCPC::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    DhcpCRecordInit(Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockDHCPC::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // Rec0().p12 is the list id in the record, used to move the list reference.
    return static_cast<CfgError>(DhcpCCheckParam(Rec0().p12, paramId, data, *length));
}

// Sets each token from cursor on, returning 1 at the first failure and 0 when all are stored. When
// no port is found, the port stays as DhcpFindPort leaves it and the setters are called with it.
int CCliSession::SetDhcpCParams(uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    DhcpFindPort(type, number, &port);
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        uint32_t position = 0;
        // The first row whose keyword begins the token, case ignored; because each keyword ends in
        // a colon, DHCP-SERVER: does not match a DHCP-SERVER-LIST: token.
        for (; CliDhcpCParamTable[position].keyword; ++position)
            if (DhcpStartsWithNoCase(scratchA, CliDhcpCParamTable[position].keyword)) break;
        if (!CliDhcpCParamTable[position].keyword) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return 1;
        }
        const char* value = scratchA + std::strlen(CliDhcpCParamTable[position].keyword);
        int r = CFG_SUCCESS;
        switch (position) {
        case kRowDescr: r = SetDescrParam(type, number, &i); break;
        case kRowLog: r = CliSetResParamLog(port, kParamLog, value); break;
        case kRowAct: r = CliSetResParamNoYes(port, kParamAct, value); break;
        case kRowMsgLen: r = CliSetResParamU16(port, kParamMsgLen, value); break;
        case kRowCliPort: r = CliSetResParamU16(port, kParamCliPort, value); break;
        case kRowSrvPort: r = CliSetResParamU16(port, kParamSrvPort, value); break;
        case kRowTos: {
            cIpQos qos{};
            qos.SetDefault();
            r = ValParseQos(value, &qos);
            uint32_t size = sizeof qos;
            if (r == CFG_SUCCESS) r = PortSetParam(port, kParamTos, &qos, &size);
            break;
        }
        case kRowServer: r = CliSetResParamIpv4Any(port, kParamServer, value); break;
        // The remaining row is DHCP-SERVER-LIST:, set as a list reference by name.
        default: r = ListSetResParamRef(port, kParamServerList, value); break;
        }
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return 1;
        }
    }
    return 0;
}

// Prints the parameters of the resource's record and returns false on every path; nothing is
// printed when the port or record can't be read.
bool CCliSession::ShowDhcpCParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordDHCPC record{};
    if (!DhcpFindPort(type, number, &port) || PortGetRecord(port, &record, sizeof record) != CFG_SUCCESS) return false;
    char text[32] = {};
    KwLogMaskText(record.head.logMask, text);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(text, -10);
    out.AppendText("ACT:").AppendTextWidth(KwNoYesName(record.p7), -10);
    out.AppendText("msg-len:").AppendUIntWidth(record.p8, -7).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("cli-udp-locport:").AppendUIntWidth(record.p9, -12);
    out.AppendText("srv-udp-remport:").AppendUIntWidth(record.p10, -12);
    cIpQos qos{};
    std::memcpy(&qos, &record.p13, sizeof qos);
    FmtQos(&qos, text);
    out.AppendText("TOS:").AppendText(text).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("DHCP-SERVER:");
    // A server of 0 is shown as *.
    if (record.p11 == 0) {
        out.AppendTextWidth("*", -16);
    } else {
        FmtIPv4Padded(record.p11, text);
        out.AppendTextWidth(text, -16);
    }
    char list[32] = {};
    ListGetResParamRef(port, kParamServerList, true, list, sizeof list);
    out.AppendText("DHCP-SERVER-LIST:").AppendText(list).AppendNewline();
    return false;
}
