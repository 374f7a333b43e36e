// S P on an Ip resource: the set handler of the type, the token loop that
// every subtype runs, and what each subtype adds (its lower blocks, the
// rules of its columns and the paths of the tunnel).
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/secret_keywords.h"
#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "common/text/text_utils.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "hardware/hw_service.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ip_tunnel.h"
#include "services/srv_service.h"

namespace {

// Owner values are compared with row.owner to send a row either to the IP port table or to a port
// that the IP port refers to.
constexpr uint16_t kOwnerIpPort = 4109;
constexpr uint16_t kOwnerMlm = 148;
constexpr uint16_t kOwnerPpp = 146;
constexpr uint16_t kOwnerPlinke = 159;
constexpr uint16_t kOwnerMipt2 = 235;
// Message 49 is reported when a resource cannot be resolved or its subtype has no set method.
constexpr CliMessageCode kMsgNoSetMethod = static_cast<CliMessageCode>(49);
constexpr int kInvalidPath = 373;

// Columns of the IP port table that the row setters read, test or refuse.
constexpr uint16_t kColLanres = 7;
constexpr uint16_t kColIpadd = 11;
constexpr uint16_t kColMask = 12;
constexpr uint16_t kColNeigh = 13;
constexpr uint16_t kColLinkFrag = 21;
constexpr uint16_t kColNat = 24;
constexpr uint16_t kColLanresPt = 29;
constexpr uint16_t kColIpsec = 53;
constexpr uint16_t kColDhcpGw = 80;
constexpr uint16_t kColDhcpGwAd = 83;
constexpr uint16_t kColType = 93;
// Parameter ids on the lower ports; on the MLM port, id 12 is used both for DSL rows and when
// reading the Plinke port for MIPT rows.
constexpr uint16_t kMlmLowerParam = 12;
constexpr uint16_t kMlmBackupParam = 16;
constexpr uint16_t kMlmPlinkeParam = 12;
constexpr uint16_t kPlinkeDataTimeout = 18;
constexpr uint16_t kPppLowerParam = 4;
constexpr uint8_t kLinkFragMipt = 3;

// Resource types of the passthrough ports.
constexpr uint16_t kResEth = 516;
constexpr uint16_t kResEthUsb = 525;

// Ends the command with the line already written.
constexpr int kLineWritten = -1;

bool StartsWithKeyword(const char* token, const char* keyword) {
    for (; *keyword != '\0'; ++token, ++keyword) {
        if (*token == '\0' || TxtToUpper(*token) != TxtToUpper(*keyword)) return false;
    }
    return true;
}

// The first row whose keyword begins the token; separators and the rows of
// the tunnel paths are never matched.
const CliParamDesc* FindRow(const CliParamDesc* table, const char* token) {
    // The first match wins, so a keyword that is a prefix of a later one in the table hides it.
    for (const CliParamDesc* row = table; row->keyword; ++row) {
        if (CliIsParamSeparator(*row) || row->owner == 0) continue;
        if (StartsWithKeyword(token, row->keyword)) return row;
    }
    return nullptr;
}

// A refused secret is quoted by its keyword alone.
const char* QuotedText(const CliParamDesc& row, const char* token) {
    // A trailing ':' is dropped before the secret test, so a 6-character keyword ending in ':' is
    // tested as its first 5 characters.
    const size_t length = strnlen(row.keyword, CLI_TOKEN_SIZE);
    const uint32_t keyLength = static_cast<uint32_t>(length > 0 && row.keyword[length - 1] == ':' ? length - 1 : length);
    // For a secret keyword the message quotes the keyword instead of the whole token, so the
    // refused value is not written out.
    return CliIsSecretKeyword(row.keyword, keyLength, false) ? row.keyword : token;
}

// Reads a 16-bit column; the read's code is passed out, and on failure the value stays
// kIpPortNone.
uint16_t ReadU16Column(uint16_t ip, uint16_t column, int* result) {
    uint16_t value = kIpPortNone;
    uint32_t length = sizeof value;
    *result = TabGetParam(kIpPortTable, ip, column, &value, &length);
    return value;
}

// This reader and the byte reader ignore the read's code and give 0 when the read fails.
uint32_t ReadU32Column(uint16_t ip, uint16_t column) {
    uint32_t value = 0;
    uint32_t length = sizeof value;
    TabGetParam(kIpPortTable, ip, column, &value, &length);
    return value;
}

uint8_t ReadByteColumn(uint16_t ip, uint16_t column) {
    uint8_t value = 0;
    uint32_t length = sizeof value;
    TabGetParam(kIpPortTable, ip, column, &value, &length);
    return value;
}

// Columns 87 to 91 are accepted only when a lower port allows them.
bool IsVlanColumn(uint16_t column) { return column >= 87 && column <= 91; }

// LANRES and LANRES-PT of a passthrough interface: "NONE" or an Eth or
// EthUsb resource that has a port.
int ParsePassthroughPort(const char* text, uint16_t* port) {
    *port = kIpPortNone;
    if (TxtEqualNoCase(text, "NONE")) return CFG_SUCCESS;
    uint16_t type = 0;
    int32_t number = 0;
    const int r = ResParseName(text, &type, &number, false);
    if (r != CFG_SUCCESS) return r;
    if (type != kResEth && type != kResEthUsb) return CFG_INVALID_RESOURCE_TYPE;
    if (number <= 0 || ResGetPortIndex(type, static_cast<uint16_t>(number), port) != CFG_SUCCESS ||
        *port == kIpPortNone)
        return CFG_INVALID_RESOURCE_INDEX;
    return CFG_SUCCESS;
}

// The text of a PPP parameter with a length limit, and that limit; 0 for none.
uint32_t PppTextLimit(uint16_t paramId) {
    // E.g. id 20 allows at most 60 characters and id 30 at most 20; SetPppRow's 61-byte buffer
    // holds the largest limit with its zero.
    switch (paramId) {
    case 20: case 21: return 60;
    case 22: case 47: case 48: return 32;
    case 30: case 31: case 32: case 33: case 40: case 41: case 42: case 43: return 20;
    default: return 0;
    }
}

// The resource whose row is set, and the value after the row's keyword.
struct cIpRowContext {
    uint16_t ip;
    // Points into the session's token copy, just after the matched keyword.
    const char* value;
};

// What a subtype's set method does with one row: the result code, or
// kLineWritten when it has written the command's answer itself.
using IpRowSetter = int (*)(CCliSession& session, const CliParamDesc& row, const cIpRowContext& c);

// The IP port column of a row with the session output for the columns whose
// conflicts end the command.
int SetColumn(CCliSession& s, uint16_t ip, uint16_t column, const char* value, bool withOutput) {
    // The session output is passed only when asked for. Results 188 and 317 then end the command
    // with kLineWritten after the output length is published, so no second report follows.
    const int r = IpPortSetParamText(ip, column, value, withOutput ? &s.out : nullptr);
    if (withOutput && (r == 188 || r == 317)) {
        if (s.outLength) *s.outLength = s.out.GetLength();
        return kLineWritten;
    }
    return r;
}

// Rows of the LAN and passthrough LAN subtypes; only rows owned by the IP port are accepted here.
int SetLanLike(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c, bool passthrough) {
    if (row.owner != kOwnerIpPort) return CFG_INVALID_PARAM_ID;
    const uint16_t column = row.paramId;
    // A column from 87 to 91 needs a lower port: for LAN, a VLAN-capable port in LANRES; for
    // passthrough, either LANRES or LANRES-PT set. A failed read leaves kIpPortNone, which refuses
    // the column.
    if (IsVlanColumn(column)) {
        int read = 0;
        const uint16_t lower = ReadU16Column(c.ip, kColLanres, &read);
        const uint16_t other = passthrough ? ReadU16Column(c.ip, kColLanresPt, &read) : kIpPortNone;
        const bool usable = passthrough ? (lower != kIpPortNone || other != kIpPortNone) : IpPortIsVlanCapable(lower);
        if (!usable) return CFG_INVALID_PARAM_ID;
    }
    // Passthrough LANRES and LANRES-PT store a port index, written straight to the table instead
    // of being set as text.
    if (passthrough && (column == kColLanres || column == kColLanresPt)) {
        uint16_t port = kIpPortNone;
        const int parsed = ParsePassthroughPort(c.value, &port);
        if (parsed != CFG_SUCCESS) return parsed;
        uint32_t length = sizeof port;
        const int r = TabSetParam(kIpPortTable, c.ip, column, &port, &length);
        // The conflicting port's owner is named together with the other column, which already
        // holds that port.
        if (r == CFG_CONFLICTING_VALUE) {
            char name[kResNameSize] = {};
            ResPortOwnerToBuffer(port, name, sizeof name);
            s.out.AppendText("\r\nRES:Ip-").AppendUInt(c.ip).AppendText(" CONFLICTING VALUE, '").AppendText(name);
            s.out.AppendText("' ALREADY SET IN '").AppendText(column == kColLanres ? "LANRES-PT" : "LANRES");
            s.out.AppendText("'\r\n");
            if (s.outLength) *s.outLength = s.out.GetLength();
            return kLineWritten;
        }
        return r;
    }
    // Only kColIpadd, kColMask, kColDhcpGw and kColDhcpGwAd get the session output for their
    // conflict messages.
    const bool withOutput = column == kColIpadd || column == kColMask || column == kColDhcpGw || column == kColDhcpGwAd;
    return SetColumn(s, c.ip, column, c.value, withOutput);
}

int SetLanRow(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) { return SetLanLike(s, row, c, false); }
int SetLanPtRow(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) { return SetLanLike(s, row, c, true); }

// An IP port column with the output for IPADD alone.
int SetPlainColumn(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) {
    return SetColumn(s, c.ip, row.paramId, c.value, row.paramId == kColIpadd);
}

// Gives the port held in the IP port's LANRES column, together with the read's code.
int MlmPort(uint16_t ip, uint16_t* port) {
    int read = 0;
    *port = ReadU16Column(ip, kColLanres, &read);
    return read;
}

// DSL rows owned by MLM go to the port in LANRES: its lower reference through the checked DSL
// setter, and the rest as text. All other rows set IP port columns.
int SetDslRow(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) {
    if (row.owner != kOwnerMlm) return SetPlainColumn(s, row, c);
    uint16_t mlm = kIpPortNone;
    const int read = MlmPort(c.ip, &mlm);
    if (read != CFG_SUCCESS) return read;
    if (row.paramId == kMlmLowerParam) return CliSetResParamDslRefChecked(mlm, row.paramId, c.value);
    return SrvSetPppParamText(mlm, row.paramId, c.value);
}

int SetMiptRow(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) {
    // MIPT rows can reach two ports: MLM rows go to the port in LANRES, and Plinke rows go to the
    // port that MLM holds in parameter 12.
    if (row.owner != kOwnerMlm && row.owner != kOwnerPlinke) return SetPlainColumn(s, row, c);
    uint16_t mlm = kIpPortNone;
    const int read = MlmPort(c.ip, &mlm);
    if (read != CFG_SUCCESS) return read;
    if (row.owner == kOwnerMlm) {
        if (row.paramId == kMlmBackupParam) return CliSetResParamSlinkRef(mlm, row.paramId, c.value);
        return SrvSetPppParamText(mlm, row.paramId, c.value);
    }
    uint16_t plinke = kIpPortNone;
    uint32_t length = sizeof plinke;
    const int lower = PortGetParam(mlm, kMlmPlinkeParam, &plinke, &length);
    if (lower != CFG_SUCCESS) return lower;
    // The data timeout is refused while kColLinkFrag holds kLinkFragMipt (3).
    if (row.paramId == kPlinkeDataTimeout && ReadByteColumn(c.ip, kColLinkFrag) == kLinkFragMipt)
        return CFG_INVALID_PARAM_ID;
    return PlinkeSetParamText(plinke, row.paramId, c.value);
}

// Tries the four reference kinds in turn until one returns anything but CFG_INVALID_RESOURCE_TYPE,
// so the first kind that accepts the name decides the result. If all four refuse it, that code is
// returned.
int SetPppLower(uint16_t ppp, const char* value) {
    using Setter = CfgError (*)(uint16_t, uint16_t, const char*);
    constexpr Setter kSetters[] = {CliSetResParamSlinkRef, CliSetResParamPoeCliRef, CliSetResParamPoeAcRef,
                                   CliSetResParamDslRef};
    int r = CFG_INVALID_RESOURCE_TYPE;
    for (Setter set : kSetters) {
        r = set(ppp, kPppLowerParam, value);
        if (r != CFG_INVALID_RESOURCE_TYPE) break;
    }
    return r;
}

int SetPppRow(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) {
    if (row.owner == kOwnerPpp) {
        int read = 0;
        const uint16_t ppp = ReadU16Column(c.ip, kColLanres, &read);
        if (read != CFG_SUCCESS) return read;
        if (row.paramId == kPppLowerParam) return SetPppLower(ppp, c.value);
        // A limited text is checked against its limit, then copied into a zeroed 61-byte buffer,
        // so the setter sees exactly the checked length.
        if (const uint32_t limit = PppTextLimit(row.paramId)) {
            const size_t length = strnlen(c.value, limit + 1);
            if (length > limit) return CFG_INVALID_LENGTH;
            char text[61] = {};
            std::memcpy(text, c.value, length);
            return PppSetParamText(ppp, row.paramId, text);
        }
        return PppSetParamText(ppp, row.paramId, c.value);
    }
    // MASK is refused while the kColNeigh column holds 0, kIpAddrRetrieve or kIpAddrUser.
    if (row.paramId == kColMask) {
        const uint32_t neigh = ReadU32Column(c.ip, kColNeigh);
        if (neigh == 0 || neigh == kIpAddrRetrieve || neigh == kIpAddrUser) return CFG_INVALID_PARAM_ID;
    }
    return SetPlainColumn(s, row, c);
}

int SetVirtualRow(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) {
    // The columns kColNat, kColIpsec and kColType are read-only on this subtype.
    if (row.paramId == kColNat || row.paramId == kColIpsec || row.paramId == kColType) return CFG_READ_ONLY;
    return SetPlainColumn(s, row, c);
}

int SetMipt2Row(CCliSession& s, const CliParamDesc& row, const cIpRowContext& c) {
    // Rows owned by MIPT2 go to the tunnel port held in LANRES; all other rows set IP port
    // columns.
    if (row.owner != kOwnerMipt2) return SetPlainColumn(s, row, c);
    int read = 0;
    const uint16_t tunnel = ReadU16Column(c.ip, kColLanres, &read);
    if (read != CFG_SUCCESS) return read;
    return Mipt2SetParamText(tunnel, row.paramId, c.value);
}

// A numbered path keyword of the tunnel (the token upper-cased).
int SetMipt2Path(CCliSession& s, uint16_t ip, bool* matched) {
    // The token is upper-cased into a copy bounded by the size of scratchB, so path keywords match
    // in any case.
    char upper[sizeof s.scratchB] = {};
    for (size_t i = 0; i + 1 < sizeof upper && s.scratchA[i] != '\0'; ++i) upper[i] = TxtToUpper(s.scratchA[i]);
    uint32_t path = 0;
    uint16_t id = 0;
    uint32_t length = 0;
    *matched = Mipt2ParsePathKeyword(upper, &path, &id, &length);
    if (!*matched) return CFG_INVALID_PARAM_ID;
    int read = 0;
    const uint16_t tunnel = ReadU16Column(ip, kColLanres, &read);
    if (read != CFG_SUCCESS) return read;
    uint8_t paths = 0;
    uint32_t size = sizeof paths;
    const int r = PortGetParam(tunnel, kMipt2NumPaths, &paths, &size);
    if (r != CFG_SUCCESS) return r;
    // Paths are numbered from 1 up to the tunnel's path count; 0 or a number beyond the count
    // gives kInvalidPath.
    if (path == 0 || path > paths) return kInvalidPath;
    const int set = Mipt2SetPathParamText(tunnel, path, id, s.scratchA + length);
    // A read-only refusal of kPathMp gets its own message naming PATHSMODE, which ends the
    // command.
    if (set == CFG_READ_ONLY && id == kPathMp) {
        s.out.AppendText("\r\nRES:Ip-").AppendUInt(ip).AppendText(" READ ONLY PARAMETER '").AppendText(s.scratchA);
        s.out.AppendText("' when PATHSMODE:BALANCE or REDUNDANT\r\n");
        if (s.outLength) *s.outLength = s.out.GetLength();
        return kLineWritten;
    }
    return set;
}

// What RunTokenLoop tries after a token matches no row of the table: nothing more, the MIPT alias
// rows, or the numbered tunnel path keywords.
enum class Extra : uint8_t { None, MiptAliases, Mipt2Paths };

// Sets each remaining token from s.cursor, never beyond CLI_MAX_TOKENS, and stops at the first
// that fails; tokens before it have already been set. Returns 0 when all succeed, and
// CLI_RESULT_DONE after a report or a written line.
int RunTokenLoop(CCliSession& s, uint16_t ip, uint32_t type, uint32_t number, const CliParamDesc* table,
                 IpRowSetter setter, Extra extra) {
    for (uint32_t i = s.cursor; i < s.tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = s.Token(i);
        // The token is copied into scratchA, cut to fit, so the setters and the messages work on
        // the bounded copy.
        const size_t length = strnlen(token, sizeof s.scratchA - 1);
        std::memcpy(s.scratchA, token, length);
        s.scratchA[length] = '\0';
        const CliParamDesc* row = FindRow(table, s.scratchA);
        if (!row && extra == Extra::MiptAliases) row = FindRow(CliIpMiptAliasParamTable, s.scratchA);
        int r = CFG_INVALID_PARAM_ID;
        const char* quoted = s.scratchA;
        if (row) {
            quoted = QuotedText(*row, s.scratchA);
            // Rows owned by the resource type go to SetDescrParam, which is given the loop index
            // and can change it.
            if (row->owner == kIpResourceType) {
                r = s.SetDescrParam(type, number, &i);
            } else {
                // Because the keyword matched as a prefix, the value starts right after the
                // keyword's length in scratchA.
                const cIpRowContext c{ip, s.scratchA + std::strlen(row->keyword)};
                r = setter(s, *row, c);
            }
        } else if (extra == Extra::Mipt2Paths) {
            bool matched = false;
            r = SetMipt2Path(s, ip, &matched);
        }
        if (r == kLineWritten) return CLI_RESULT_DONE;
        // Any other failure publishes the output length and reports the code with the quoted text;
        // a token that matched nothing reports CFG_INVALID_PARAM_ID.
        if (r != CFG_SUCCESS) {
            if (s.outLength) *s.outLength = s.out.GetLength();
            s.ReportIpResult(static_cast<uint32_t>(r), ip, quoted);
            return CLI_RESULT_DONE;
        }
    }
    return 0;
}

}  // namespace

bool IpPortIsVlanCapable(uint16_t port) {
    // Only an actual port of type 140, 224 or 232 allows the columns from 87 to 91.
    if (port == kIpPortNone) return false;
    const uint16_t type = PortGetType(port);
    return type == 140 || type == 224 || type == 232;
}

int CCliSession::SetIpParams(uint32_t type, uint32_t number) {
    uint16_t ip = 0;
    uint8_t subtype = 0;
    // Type and number are checked to fit 16 bits before they are narrowed; a missing port or
    // subtype reports the same message as a missing set method.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &ip) != CFG_SUCCESS ||
        ResGetSubtype(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &subtype) != CFG_SUCCESS) {
        ReportMessage(kMsgNoSetMethod);
        return CLI_RESULT_DONE;
    }
    // The subtype picks its set method from CliIpSubtypeTable, and the method runs on this session
    // through the member pointer.
    const CliSubtypeSetHandler set = CliSubtypeSetMethod(subtype, CliIpSubtypeTable, kCliIpSubtypeCount);
    if (!set) {
        ReportMessage(kMsgNoSetMethod);
        return CLI_RESULT_DONE;
    }
    return (this->*set)(ip, type, number);
}

// Each subtype method pairs its own table with its row setter and its extra lookup.
int CCliSession::SetIpLanParams(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpLanParamTable, SetLanRow, Extra::None);
}

int CCliSession::SetIpLanPtParams(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpLanPtParamTable, SetLanPtRow, Extra::None);
}

int CCliSession::SetIpDslParams(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpDslParamTable, SetDslRow, Extra::None);
}

int CCliSession::SetIpMiptParams(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpMiptParamTable, SetMiptRow, Extra::MiptAliases);
}

// The backup MIPT subtype has its own table but shares the row setter and the alias rows with
// MIPT.
int CCliSession::SetIpMiptBckParams(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpMiptBckParamTable, SetMiptRow, Extra::MiptAliases);
}

int CCliSession::SetIpPppParams(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpPppParamTable, SetPppRow, Extra::None);
}

int CCliSession::SetIpVirtualParams(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpVirtualParamTable, SetVirtualRow, Extra::None);
}

// Only MIPT2 also accepts numbered path keywords for tokens that match no row.
int CCliSession::SetIpMipt2Params(uint16_t ip, uint32_t type, uint32_t number) {
    return RunTokenLoop(*this, ip, type, number, CliIpMipt2ParamTable, SetMipt2Row, Extra::Mipt2Paths);
}
