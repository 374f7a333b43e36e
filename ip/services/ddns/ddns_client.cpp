// The dynamic DNS client resource DDns-1: its port block (209), the provider
// lookups, and its S P and D P handlers. The password is kept complemented
// and never shown.
#include <cstring>
#include <iterator>
#include <string_view>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "ip/services/ddns_providers.h"
#include "ip/services/ip_service.h"

namespace {

// Keeps the port block of the DDns-1 resource: its defaults, the check of each stored value, the S
// P setter and the D P display. DdnsInitRecord fills the record that SetDefaults applies to
// instance 0, and ValidateParam hands every parameter id and value to DdnsCheckSetParam.
// SetDDnsParams maps each token to a row of CliDDnsParamTable and stores the value through the
// port container; SERVICE: and SERVER: names go through SetName and are stored lower-cased. An
// empty stored SERVER: stands for AUTO, which DdnsGetCurrentServer resolves through the stored
// SERVICE: name and kDdnsProviders; ShowDDnsParams prints that resolved name and never prints the
// password.
constexpr uint16_t kDdnsResourceType = 661;
constexpr uint16_t kDdnsPortType = 209;
// Blanks written before each line of the display.
constexpr uint32_t kIndent = 7;
// Longest service or server name; the buffers for them hold kNameMax + 1 bytes so that a name of
// full length still ends in a zero.
constexpr uint32_t kNameMax = 64;
constexpr uint32_t kUserMax = 32;
constexpr uint32_t kPwdMax = 32;
// A provider code, looked up by the code field and not by row: the codes of kDdnsProviders skip 5,
// so row and code differ for the last row.
constexpr uint32_t kDefaultProviderCode = 1;

// Parameter ids of the port block; ids 1 to 5 are the common head, which DdnsCheckSetParam checks
// by number.
enum : uint16_t {
    kParamLog = 6,
    kParamAct = 7,
    kParamPort = 8,
    kParamSessions = 9,
    kParamTos = 10,
    kParamService = 11,
    kParamServer = 12,
    kParamRemotePort = 13,
    kParamUpdatePeriod = 14,
    kParamUser = 15,
    kParamPwd = 16,
    kParamRetryDelay = 17,
    kParamCheckPeriod = 18,
    kParamCheckIp = 19,
    kParamRecvWindow = 20,
    kParamSendWindow = 21,
};

// Both ends are inclusive: InRange(30, 30, 3600) is true.
bool InRange(uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high; }

// A text field of the caller's data, bounded by the field.
void CopyText(const void* data, uint32_t length, char (&text)[kNameMax + 2]) {
    std::memset(text, 0, sizeof text);
    // At most kNameMax + 1 bytes go into a buffer of kNameMax + 2, so the text always ends in a
    // zero and an overlong field still reads as too long: 100 bytes give 65 characters, which the
    // SERVER: check refuses as longer than 64.
    std::memcpy(text, data, length < kNameMax + 1 ? length : kNameMax + 1);
}

// Finds the provider by its code; an unknown code gives the service of row 0, so a default name is
// always found.
const char* ProviderService(uint32_t code) {
    for (const cDdnsProvider& p : kDdnsProviders)
        if (p.code == code) return p.service;
    return kDdnsProviders[0].service;
}

// Lower-cases ASCII letters in place up to the terminating zero; other bytes are left as they are.
void LowerText(char* text) {
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
}

// SERVICE: and SERVER: texts, stored lower-cased; "AUTO" clears SERVER.
int SetName(uint16_t port, uint16_t id, const char* text, bool autoAllowed) {
    // Starts zeroed, so AUTO stores an all-zero field, which the rest of this file reads as an
    // empty SERVER:, and any shorter name is stored zero-padded.
    char field[kNameMax + 1] = {};
    // AUTO is special only for SERVER:; for SERVICE: it is taken as an ordinary name.
    if (!(autoAllowed && TxtEqualNoCase(text, "AUTO"))) {
        // Bounded at kNameMax + 1 so that a text one character too long is found without reading
        // past that point.
        const size_t n = strnlen(text, kNameMax + 1);
        if (n > kNameMax) return CFG_INVALID_LENGTH;
        std::memcpy(field, text, n);
        LowerText(field);
    }
    // The whole field is written each time, padding included, so a shorter name replaces every
    // byte of a longer one.
    uint32_t size = sizeof field;
    return PortSetParam(port, id, field, &size);
}

}  // namespace

// Each row gives the keyword with its colon, the help text, the owning type and the parameter id.
// Only DESCR: is owned by the resource type, which SetDDnsParams uses to send it to SetDescrParam.
// The row with a null keyword ends the table.
constexpr CliParamDesc CliDDnsParamTable[] = {
    {"DESCR:", kResDescrHelp, kDdnsResourceType, 6, 0},
    {"LOG:", kResLogHelp, kDdnsPortType, kParamLog, 0},
    {"ACT:", "Dynamic DNS client activation [NO, YES]", kDdnsPortType, kParamAct, 0},
    {"tcp-rwin:", "TCP receive window [16384..2048000 byte]", kDdnsPortType, kParamRecvWindow, 0},
    {"tcp-swin:", "TCP send window [16384..2048000 byte]", kDdnsPortType, kParamSendWindow, 0},
    {"TOS:", kResTosHelp, kDdnsPortType, kParamTos, 0},
    {"sesnum:", "Maximum number of client sessions [1..255]", kDdnsPortType, kParamSessions, 0},
    {"SERVICE:",
     "Dynamic DNS service [dyndns-a.example, dyndns-b.example, dyndns-c.example,\r\n"
     "           dyndns-d.example, dyndns-e.example, dyndns-f.example]",
     kDdnsPortType, kParamService, 0},
    {"SERVER:", "Update server host name [AUTO, host name]. Max 64 chars", kDdnsPortType, kParamServer, 0},
    {"PORT:", "Remote TCP port of the update server [0..65535]", kDdnsPortType, kParamRemotePort, 0},
    {"RETRY-DELAY:", "Delay between TCP reconnections [30..3600 s]", kDdnsPortType, kParamRetryDelay, 0},
    {"CHECK-IP:", "Check of the IP address [NO, YES]", kDdnsPortType, kParamCheckIp, 0},
    {"CHECK-IP-PERIOD:", "Period of the IP address checks [60..86400 s]", kDdnsPortType, kParamCheckPeriod, 0},
    {"UPDATE-PERIOD:", "Days between updates of the records [AUTO, 1..60]", kDdnsPortType, kParamUpdatePeriod, 0},
    {"USER:", "User identification at the provider. Max 32 chars", kDdnsPortType, kParamUser, 0},
    {"PWD:", "Password at the provider. Max 32 chars", kDdnsPortType, kParamPwd, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The port index is kept: a block in the container keeps naming its slot.
void DdnsInitRecord(CPortRecordDDNS& record) {
    // The memset below clears the whole record, the port index included, so the index is saved and
    // put back.
    const uint16_t index = record.head.portIndex;
    std::memset(&record, 0, sizeof record);
    record.head.portIndex = index;
    record.head.resType = kDdnsResourceType;
    record.head.lowerPort = kPortNone;
    record.head.active = 1;
    record.head.logMask = 3;
    // ACT: on, no lower port, one session; further defaults below are remote port 80, a retry
    // delay of 60 s, IP checks every 600 s and both TCP windows at 16384, the lowest value the
    // checks accept.
    record.p7 = 1;
    record.p8 = kPortNone;
    record.p9 = 1;
    cIpQos qos{};
    qos.SetDefault();
    // The default QoS is copied byte for byte into the TOS: field. UPDATE-PERIOD: (0, AUTO),
    // SERVER: (empty, AUTO), USER: and PWD: stay zero from the memset.
    std::memcpy(&record.p10, &qos, sizeof qos);
    const char* service = ProviderService(kDefaultProviderCode);
    // The copy stops at kNameMax bytes; the zeroed record supplies the terminating zero.
    std::memcpy(record.p11, service, strnlen(service, kNameMax));
    record.p13 = 80;
    record.p17 = 60;
    record.p18 = 600;
    record.p19 = 1;
    record.p20 = 16384;
    record.p21 = 16384;
}

// Checks one value before it is stored: v is the value as a number, used by the numeric ids, while
// the text ids read the data bytes. Returns CFG_SUCCESS or the error code as an int.
int DdnsCheckSetParam(uint16_t id, const void* data, uint32_t length) {
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(v)) return CFG_OUT_OF_RANGE;
        // The type must first be a known resource type and then be one of exactly two values.
        return v == 512 || v == kDdnsResourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v <= 999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // The head accepts no lower port other than kPortNone.
    case 4: return v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Id 5 and ACT: take only 0 or 1.
    case 5:
    case kParamAct: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamLog: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamPort: return v < kPortSlotCount || v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamSessions: return InRange(v, 1, 255) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamTos: {
        cIpQos qos{};
        // Shorter data leaves the rest of the QoS value zero before it is checked.
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kParamService: {
        char text[kNameMax + 2];
        CopyText(data, length, text);
        // An empty service is refused, while an empty server below is accepted and means AUTO.
        if (text[0] == '\0') return CFG_OUT_OF_RANGE;
        uint32_t row = 0;
        // The name must equal a provider's service name, case ignored; the row found is not used
        // here.
        return DdnsFindService(text, &row) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kParamServer: {
        char text[kNameMax + 2];
        CopyText(data, length, text);
        if (text[0] == '\0') return CFG_SUCCESS;
        if (std::strlen(text) > kNameMax) return CFG_INVALID_LENGTH;
        return ValIsHostName(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // 0 stands for AUTO and 1 to 60 are days.
    case kParamUpdatePeriod: return v <= 60 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Each byte up to the first zero or the end of the data must be printable; an empty user is
    // accepted.
    case kParamUser: {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        for (uint32_t i = 0; i < length && bytes[i]; ++i)
            if (!ValIsPrintable(bytes[i])) return CFG_INVALID_VALUE;
        return CFG_SUCCESS;
    }
    // Only the first byte is checked: above kPwdMax it is refused as a length; empty data passes.
    case kParamPwd: return length > 0 && static_cast<const uint8_t*>(data)[0] > kPwdMax ? CFG_INVALID_LENGTH : CFG_SUCCESS;
    case kParamRetryDelay: return InRange(v, 30, 3600) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamCheckPeriod: return InRange(v, 60, 86400) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamCheckIp: return v <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamRecvWindow:
    case kParamSendWindow: return InRange(v, 16384, 2048000) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;  // the remote port and the reserved bytes
    }
}

// The block has a single record, so any instance other than 0 is refused.
CfgError CConfBlockDDNS::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    DdnsInitRecord(Rec0());
    return CFG_SUCCESS;
}

// The instance is not used and the length is only read.
CfgError CConfBlockDDNS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    return static_cast<CfgError>(DdnsCheckSetParam(paramId, data, *length));
}

// Returns 1 and the row (not the code) of the first provider whose service name equals the text,
// case ignored; returns 0 for a null or unknown text. The index pointer may be null.
int DdnsFindService(const char* text, uint32_t* index) {
    if (!text) return 0;
    for (uint32_t i = 0; i < std::size(kDdnsProviders); ++i)
        if (TxtEqualNoCase(text, kDdnsProviders[i].service)) {
            if (index) *index = i;
            return 1;
        }
    return 0;
}

namespace {

// Reads a name field of DDns-1 into the caller's buffer, which must hold kNameMax + 1 bytes. The
// port is looked up before the pointers are checked, so a missing resource is reported first. The
// size is cut to the field and the last byte is forced to zero even when the stored field is full.
int ReadName(uint16_t id, char* buffer, uint32_t* size) {
    uint16_t port = kPortNone;
    const int r = ResGetPortIndex(kDdnsResourceType, 1, &port);
    if (r != CFG_SUCCESS) return r;
    if (!buffer || !size) return CFG_INVALID_POINTER;
    if (*size < kNameMax + 1) return CFG_INVALID_LENGTH;
    *size = kNameMax + 1;
    const int read = PortGetParam(port, id, buffer, size);
    buffer[kNameMax] = '\0';
    return read;
}

}  // namespace

int DdnsGetService(char* buffer, uint32_t* size) { return ReadName(kParamService, buffer, size); }

// Gives the stored SERVER: name, or, when it is empty, the update server of the stored SERVICE:.
// Example: an empty server with service dyndns-c.example finds row 2 and gives
// update.dyndns-c.example. A service that matches no provider gives CFG_INVALID_VALUE.
int DdnsGetCurrentServer(char* buffer, uint32_t* size) {
    const int r = ReadName(kParamServer, buffer, size);
    if (r != CFG_SUCCESS || buffer[0] != '\0') return r;
    char service[kNameMax + 1] = {};
    uint32_t length = sizeof service;
    const int s = ReadName(kParamService, service, &length);
    if (s != CFG_SUCCESS) return s;
    uint32_t row = 0;
    if (!DdnsFindService(service, &row)) return CFG_INVALID_VALUE;
    // ReadName has already checked that the caller's buffer holds kNameMax + 1 bytes.
    std::memset(buffer, 0, kNameMax + 1);
    std::memcpy(buffer, kDdnsProviders[row].server, strnlen(kDdnsProviders[row].server, kNameMax));
    return CFG_SUCCESS;
}

// Sets each token from cursor onward, stopping at the first failure with 1 and returning 0 when
// all were stored; values stored before a failure stay stored. When the type or number is out of
// range or the lookup fails, the port stays kPortNone and the setters below are called with it.
int CCliSession::SetDDnsParams(uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    if (type <= UINT16_MAX && number <= UINT16_MAX)
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port);
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // Bounded one short of scratchA so that the terminating zero always fits.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = CliFindParamRow(CliDDnsParamTable, scratchA);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return 1;
        }
        // The value is the text after the keyword and its colon.
        const char* value = scratchA + std::strlen(row->keyword);
        const uint16_t id = row->paramId;
        int r = CFG_SUCCESS;
        bool plain = false;  // reported as a store result, without the resource
        // Rows owned by the resource type go to case 0; the port rows use ids from 6 up, so they
        // never meet case 0.
        switch (row->owner == kDdnsResourceType ? 0 : id) {
        // SetDescrParam gets the token index by pointer and can move it past further tokens it
        // takes.
        case 0: r = SetDescrParam(type, number, &i); break;
        case kParamLog: r = CliSetResParamLog(port, id, value); break;
        case kParamAct:
        case kParamCheckIp: r = CliSetResParamNoYes(port, id, value); break;
        case kParamRecvWindow:
        case kParamSendWindow:
        case kParamCheckPeriod: r = CliSetResParamU32(port, id, value); break;
        case kParamSessions:
        case kParamRemotePort:
        case kParamRetryDelay: r = CliSetResParamU16(port, id, value); break;
        // Parsing starts from the default QoS, and the value is stored only when the parse
        // succeeds.
        case kParamTos: {
            cIpQos qos{};
            qos.SetDefault();
            r = ValParseQos(value, &qos);
            uint32_t size = sizeof qos;
            if (r == CFG_SUCCESS) r = PortSetParam(port, id, &qos, &size);
            break;
        }
        case kParamService:
        case kParamServer:
            r = SetName(port, id, value, id == kParamServer);
            // A name that is too long is reported as a store result, without the resource.
            plain = r == CFG_INVALID_LENGTH;
            break;
        case kParamUpdatePeriod: {
            uint16_t days = 0;
            // AUTO stores 0; any other text must parse as a number above 0, so 0 as text is
            // refused here.
            if (!TxtEqualNoCase(value, "AUTO") && (!ValParseU16(value, &days) || days == 0)) {
                r = CFG_INVALID_VALUE;
                plain = true;
                break;
            }
            uint32_t size = sizeof days;
            r = PortSetParam(port, id, &days, &size);
            break;
        }
        // Takes USER: and PWD:. The value is read through GetTokenValueText with a copy of the
        // index, so i is not moved, and at most kUserMax characters are taken.
        default: {  // USER:, PWD:
            char text[kUserMax + 2] = {};
            uint32_t size = kUserMax;
            uint32_t index = i;
            r = GetTokenValueText(&index, static_cast<uint32_t>(std::strlen(row->keyword)), text, &size);
            if (r == CFG_SUCCESS && id == kParamUser) {
                // The user name is stored in a zeroed field of kUserMax + 1 bytes, so the stored
                // text always ends in a zero.
                char field[kUserMax + 1] = {};
                std::memcpy(field, text, size);
                size = sizeof field;
                r = PortSetParam(port, id, field, &size);
            } else if (r == CFG_SUCCESS) {
                // The password goes through PortSetSecretText with kPwdMax, not through
                // PortSetParam.
                r = PortSetSecretText(port, id, kPwdMax, text);
            }
            break;
        }
        }
        if (r != CFG_SUCCESS) {
            // A refused password is named by its keyword only.
            const char* shown = id == kParamPwd && row->owner != kDdnsResourceType ? row->keyword : scratchA;
            if (plain) ReportStoreResult(static_cast<uint32_t>(r), shown);
            else ReportResResult(static_cast<uint32_t>(r), port, shown);
            return 1;
        }
    }
    return 0;
}

// Prints the parameters of the record of the given resource and returns false on every path; when
// the resource or its record can't be read nothing is printed.
bool CCliSession::ShowDDnsParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordDDNS record{};
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &record, sizeof record) != CFG_SUCCESS)
        return false;
    char text[kNameMax + 1] = {};
    KwLogMaskText(record.head.logMask, text);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(text, -15);
    out.AppendText("ACT:").AppendTextWidth(KwNoYesName(record.p7), -19);
    out.AppendText("tcp-rwin:").AppendUIntWidth(record.p20, -8);
    cIpQos qos{};
    std::memcpy(&qos, &record.p10, sizeof qos);
    FmtQos(&qos, text);
    out.AppendText("TOS:").AppendText(text).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("sesnum:").AppendUIntWidth(record.p9, -35);
    out.AppendText("tcp-swin:").AppendUInt(record.p21).AppendNewline();
    // A view of a fixed-size text field up to its first zero, or the whole field when it has none.
    auto field = [](const uint8_t* bytes, uint32_t size) {
        return std::string_view(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
    };
    const std::string_view service = field(record.p11, sizeof record.p11);
    out.AppendSpaces(kIndent).AppendText("SERVICE:").AppendBytes(service.data(), static_cast<uint32_t>(service.size()));
    out.AppendNewline().AppendSpaces(kIndent).AppendText("SERVER:");
    const std::string_view server = field(record.p12, sizeof record.p12);
    // An empty server is shown as AUTO with the resolved name in parentheses; when that can't be
    // resolved the parentheses are empty.
    if (!server.empty()) {
        out.AppendBytes(server.data(), static_cast<uint32_t>(server.size()));
    } else {
        char current[kNameMax + 1] = {};
        uint32_t size = sizeof current;
        if (DdnsGetCurrentServer(current, &size) != CFG_SUCCESS) current[0] = '\0';
        out.AppendText("AUTO (").AppendText(current).AppendChar(')');
    }
    out.AppendNewline().AppendSpaces(kIndent).AppendText("PORT:").AppendUIntWidth(record.p13, -14);
    out.AppendText("CHECK-IP:").AppendTextWidth(KwNoYesName(record.p19), -14);
    out.AppendText("UPDATE-PERIOD:");
    // An UPDATE-PERIOD: of 0 is shown as AUTO.
    if (record.p14 == 0) out.AppendText("AUTO");
    else out.AppendUInt(record.p14);
    out.AppendNewline().AppendSpaces(kIndent).AppendText("RETRY-DELAY:").AppendUIntWidth(record.p17, -7);
    out.AppendText("CHECK-IP-PERIOD:").AppendUInt(record.p18).AppendNewline();
    const std::string_view user = field(record.p15, sizeof record.p15);
    std::memset(text, 0, sizeof text);
    std::memcpy(text, user.data(), user.size());
    out.AppendSpaces(kIndent).AppendText("USER:").AppendTextWidth(text, -37).AppendText("PWD:");
    // The password itself is never printed: a non-zero first byte shows eight asterisks, whatever
    // its length, and an empty one shows nothing.
    if (record.p16[0] != 0) out.AppendRepeat('*', 8);
    out.AppendNewline();
    return false;
}
