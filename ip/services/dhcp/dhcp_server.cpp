// The DHCP server resource Dhcp-1: its port block (170), the value checks
// and text forms of its parameters, and its S P and D P handlers.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "ip/services/dhcp/dhcp_commands.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "ip/services/ip_service.h"

namespace {

// Configures the DHCP server port record: its defaults, its value checks, conversion between text
// and stored bytes, and the CLI commands that set and show it. CheckDhcpValue checks the server's
// own parameter ids and hands the shared head ids to DhcpCheckPortHead; ValidateParam and
// CheckParam both go through it. SetDhcpParams takes each keyword token, finds its row in
// CliDhcpParamTable, parses the value with DhcpParseParam and writes it with PortSetParam,
// stopping at the first failure. ShowDhcpParams reads the record once and lays out each value
// through DhcpFormatParam.
constexpr uint16_t kDhcpResourceType = 651;
constexpr uint16_t kDhcpPortType = 170;
constexpr uint32_t kWdirMax = 128;
// Number of leading spaces on each show line.
constexpr uint32_t kIndent = 7;
constexpr char kDefaultWdir[] = "C:\\APP\\DHCP\\";

// Ids up to 6, the log mask included, are checked by DhcpCheckPortHead; ids 7..13 are checked in
// CheckDhcpValue itself.
enum : uint16_t {
    kParamLog = 6,
    kParamAct = 7,
    kParamSrvPort = 8,
    kParamCliPort = 9,
    kParamMsgLen = 10,
    kParamWdir = 11,
    kParamMaxClients = 12,
    kParamTos = 13,
};

// Searches kParamsDHCP in order and gives null for an unlisted id.
const CConfParamDesc* FindDesc(uint16_t id) {
    for (const CConfParamDesc& d : kParamsDHCP)
        if (d.id == id) return &d;
    return nullptr;
}

int CheckDhcpValue(uint16_t id, const void* data, uint32_t length) {
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case kParamAct: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamSrvPort:
    // Both UDP ports are read only: any write is refused, so they keep the values DhcpRecordInit
    // gave them.
    case kParamCliPort: return CFG_READ_ONLY;
    case kParamMsgLen: return v >= 548 && v <= 2048 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamWdir: {
        // The buffer is two bytes over the 128-character limit and the copy takes at most 129
        // bytes, so it always ends in a zero even when the data is not terminated.
        char path[kWdirMax + 2] = {};
        std::memcpy(path, data, length < sizeof path - 1 ? length : sizeof path - 1);
        return ValCheckDirPathNotRoot(path, kWdirMax);
    }
    case kParamMaxClients: return v >= 100 && v <= 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamTos: {
        cIpQos qos{};
        // The value is copied into a zeroed QoS value and clipped to its size, so a short value
        // leaves the rest zero.
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // Id 14 has no check of its own and always passes.
    case 14: return CFG_SUCCESS;
    // Head ids, the log mask at 6 included, go to the shared head checks with this resource type
    // as the owner.
    default: return DhcpCheckPortHead(id, v, kDhcpResourceType);
    }
}

}  // namespace

// Each row gives keyword, help text, owning type and parameter id. DESCR belongs to the resource
// type rather than the port type, the separator row only titles a group, and the all-null row ends
// the table.
constexpr CliParamDesc CliDhcpParamTable[] = {
    {"DESCR:", kResDescrHelp, kDhcpResourceType, 6, 0},
    {"LOG:", kResLogHelp, kDhcpPortType, kParamLog, 0},
    {"ACT:", "DHCP server activation [NO, YES]", kDhcpPortType, kParamAct, 0},
    {"srv-udp-locport:", "Server side UDP port (read only)", kDhcpPortType, kParamSrvPort, 0},
    {"cli-udp-locport:", "Client side UDP port (read only)", kDhcpPortType, kParamCliPort, 0},
    {"msg-len:", "Maximum DHCP message length [548..2048 byte]", kDhcpPortType, kParamMsgLen, 0},
    {"TOS:", kResTosHelp, kDhcpPortType, kParamTos, 0},
    {"WDIR:", "Directory of the bindings file DHCP.BND. Max 128 chars", kDhcpPortType, kParamWdir, 0},
    {kCliParamSeparator, "Server", kDhcpPortType, 0, 0},
    {"max-clients:", "Maximum number of served clients [100..1000]", kDhcpPortType, kParamMaxClients, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// *port is set to kPortNone first, so it holds that value whenever the lookup fails; values over
// 16 bits are refused before they are narrowed.
bool DhcpFindPort(uint32_t type, uint32_t number, uint16_t* port) {
    *port = kPortNone;
    return type <= UINT16_MAX && number <= UINT16_MAX &&
           ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port) == CFG_SUCCESS;
}

// Checks the head fields shared by DHCP port records; ownType is the one type the type field may
// hold besides 512.
int DhcpCheckPortHead(uint16_t id, uint32_t v, uint16_t ownType) {
    switch (id) {
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(v)) return CFG_OUT_OF_RANGE;
        return v == 512 || v == ownType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v <= 999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // A lower port is either a valid slot or kPortNone.
    case 4: return v < kPortSlotCount || v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 6: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// The port index is saved before the memset and put back after it, so the record keeps its slot
// while everything else is reset.
void DhcpRecordInit(CPortRecordDHCP& record) {
    const uint16_t index = record.head.portIndex;
    std::memset(&record, 0, sizeof record);
    record.head.portIndex = index;
    record.head.resType = kDhcpResourceType;
    record.head.lowerPort = kPortNone;
    record.head.active = 1;
    record.head.logMask = 3;
    // Server and client UDP ports default to 67 and 68, the standard DHCP ports, and
    // CheckDhcpValue refuses any later change.
    record.p8 = 67;
    record.p9 = 68;
    // The defaults sit inside their checked ranges: 1472 lies within 548..2048 and, below, 300
    // lies within 100..1000.
    record.p10 = 1472;
    // sizeof counts the terminator, so the stored directory is zero-terminated.
    std::memcpy(record.p11, kDefaultWdir, sizeof kDefaultWdir);
    record.p12 = 300;
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(&record.p13, &qos, sizeof qos);
}

CfgError CConfBlockDHCP::SetDefaults(uint32_t instance) {
    // This block has only instance 0.
    if (instance != 0) return CFG_INVALID_INDEX;
    DhcpRecordInit(Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockDHCP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // Runs only the value checks; CheckParam adds the pointer, id and length checks before the
    // same value checks.
    return static_cast<CfgError>(CheckDhcpValue(paramId, data, *length));
}

CfgError CConfBlockDHCP::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(paramId);
    if (!d) return CFG_INVALID_PARAM_ID;
    if (*length > d->length) return CFG_INVALID_LENGTH;
    return static_cast<CfgError>(CheckDhcpValue(paramId, data, *length));
}

const char* DhcpParamKeyword(uint16_t id) {
    const CConfParamDesc* d = FindDesc(id);
    // Gives null both for an unknown id and for a row with an empty keyword.
    return d && d->keyword[0] ? d->keyword : nullptr;
}

// Parses text for ids 5..13 into out, which must hold the whole column. On success *length becomes
// the column length; on failure *length is left unchanged.
int DhcpParseParam(uint16_t id, const char* text, void* out, uint32_t* length) {
    if (!text) return CFG_INVALID_VALUE;
    if (!out || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(id);
    if (!d || id < 5 || id > kParamTos) return CFG_INVALID_PARAM_ID;
    if (*length < d->length) return CFG_INVALID_LENGTH;
    int r = CFG_SUCCESS;
    switch (id) {
    case 5:
    case kParamAct: r = KwParseNoYes(text, static_cast<uint8_t*>(out)); break;
    case kParamLog: r = KwParseLogMask(0, text, static_cast<uint8_t*>(out)); break;
    case kParamWdir:
        // A strnlen limit of 129 tells a text of 129 or more characters apart from one of exactly
        // 128 without reading further.
        if (strnlen(text, kWdirMax + 1) > kWdirMax) return CFG_INVALID_LENGTH;
        // The column is zero-filled first, so a short path stays terminated and no old bytes
        // remain.
        std::memset(out, 0, d->length);
        std::memcpy(out, text, strnlen(text, kWdirMax));
        break;
    case kParamTos: {
        cIpQos qos{};
        // Parsing starts from the default QoS, so any part the text leaves out keeps its default
        // value.
        qos.SetDefault();
        r = ValParseQos(text, &qos);
        if (r == CFG_SUCCESS) std::memcpy(out, &qos, sizeof qos);
        break;
    }
    // Message length, max clients and the two port ids take a plain 16-bit number here; their
    // range checks come later in CheckDhcpValue.
    default: {
        uint16_t v = 0;
        if (!ValParseU16(text, &v)) return CFG_INVALID_VALUE;
        std::memcpy(out, &v, sizeof v);
        break;
    }
    }
    if (r == CFG_SUCCESS) *length = d->length;
    return r;
}

// Writes one parameter of record as text into out, terminated by Finish; an unknown id gives empty
// text.
char* DhcpFormatParam(const CPortRecordDHCP& record, uint16_t id, char* out, uint32_t size) {
    if (!out || size == 0) return out;
    cTextStream s;
    s.Bind(out, size);
    switch (id) {
    case 5: s.AppendText(KwNoYesName(record.head.active)); break;
    case kParamLog: {
        char text[kLogMaskTextSize] = {};
        KwLogMaskText(record.head.logMask, text);
        s.AppendText(text);
        break;
    }
    case kParamAct: s.AppendText(KwNoYesName(record.p7)); break;
    case kParamSrvPort: s.AppendUInt(record.p8); break;
    case kParamCliPort: s.AppendUInt(record.p9); break;
    case kParamMsgLen: s.AppendUInt(record.p10); break;
    case kParamWdir:
        // The stored path need not be terminated, so at most 128 bytes are taken.
        s.AppendBytes(reinterpret_cast<const char*>(record.p11),
                      static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(record.p11), kWdirMax)));
        break;
    case kParamMaxClients: s.AppendUInt(record.p12); break;
    case kParamTos: {
        cIpQos qos{};
        std::memcpy(&qos, &record.p13, sizeof qos);
        char text[16] = {};
        FmtQos(&qos, text);
        s.AppendText(text);
        break;
    }
    default: break;
    }
    s.Finish();
    return out;
}

// Applies each keyword:value token from cursor onward to the DHCP port of type and number. Tokens
// already applied stay applied when a later one fails; that failure is reported and 1 returned,
// otherwise 0.
int CCliSession::SetDhcpParams(uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    DhcpFindPort(type, number, &port);
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is clipped so that it fits scratchA with its terminator.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = DhcpFindParamRow(CliDhcpParamTable, scratchA);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return 1;
        }
        // The value is the rest of the token after the matched keyword, so "msg-len:1500" gives
        // "1500".
        const char* value = scratchA + std::strlen(row->keyword);
        int r = CFG_SUCCESS;
        if (row->owner == kDhcpResourceType) {
            // SetDescrParam gets the loop index by pointer, so it may move i on.
            r = SetDescrParam(type, number, &i);
        } else if (row->paramId == kParamLog) {
            r = CliSetResParamLog(port, kParamLog, value);
        } else if (row->paramId == kParamWdir) {
            // A WDIR value may be quoted. The unquoted text is checked against 128 characters and
            // passed zero-padded in a 129-byte field.
            TxtUnquote(value, scratchB, sizeof scratchB);
            if (strnlen(scratchB, kWdirMax + 1) > kWdirMax) {
                r = CFG_INVALID_LENGTH;
            } else {
                uint8_t field[kWdirMax + 1] = {};
                std::memcpy(field, scratchB, strnlen(scratchB, kWdirMax));
                uint32_t size = sizeof field;
                r = PortSetParam(port, kParamWdir, field, &size);
            }
        } else {
            // If the column is longer than this buffer, DhcpParseParam refuses the value with
            // CFG_INVALID_LENGTH.
            uint8_t field[8] = {};
            uint32_t size = sizeof field;
            r = DhcpParseParam(row->paramId, value, field, &size);
            if (r == CFG_SUCCESS) r = PortSetParam(port, row->paramId, field, &size);
        }
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return 1;
        }
    }
    return 0;
}

// Prints the record in fixed lines: LOG, ACT and the UDP ports; then msg-len and TOS; then the
// wrapped WDIR, the Server heading and max-clients. Returns false at once if the port or its
// record cannot be read.
bool CCliSession::ShowDhcpParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordDHCP record{};
    if (!DhcpFindPort(type, number, &port) || PortGetRecord(port, &record, sizeof record) != CFG_SUCCESS) return false;
    // One buffer serves every value; its 129 bytes fit the longest one, a 128-character WDIR.
    char text[kWdirMax + 1] = {};
    auto item = [&](const char* label, uint16_t id, int32_t width) {
        out.AppendText(label).AppendTextWidth(DhcpFormatParam(record, id, text, sizeof text), width);
    };
    out.AppendSpaces(kIndent);
    item("LOG:", kParamLog, -13);
    item("ACT:", kParamAct, -10);
    item("srv-udp-locport:", kParamSrvPort, -5);
    item("cli-udp-locport:", kParamCliPort, 0);
    out.AppendNewline().AppendSpaces(kIndent);
    item("msg-len:", kParamMsgLen, -9);
    item("TOS:", kParamTos, 0);
    out.AppendNewline().AppendSpaces(kIndent).AppendText("WDIR:");
    char wrapped[2 * kWdirMax] = {};
    // The wrap column passed is kIndent + 5, which is 12: the indent plus the length of "WDIR:".
    out.AppendText(CliWrapText(DhcpFormatParam(record, kParamWdir, text, sizeof text), kIndent + 5, wrapped,
                               sizeof wrapped));
    out.AppendNewline().AppendSpaces(kIndent);
    out.AppendText("- Server ---------------------------------------------------------------").AppendNewline();
    out.AppendSpaces(kIndent);
    item("max-clients:", kParamMaxClients, 0);
    out.AppendNewline();
    return false;
}
