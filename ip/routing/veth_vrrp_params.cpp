// S P and D P of the VEth and Vrrp resources.
#include <cstring>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Resource types of the two resources. The DESCR rows of the parameter tables are addressed by
// these, while every other row names one of the block numbers below.
constexpr uint16_t kVEthType = 723;
constexpr uint16_t kVrrpType = 658;
// These blocks hold the LOG and service parameters of each resource.
constexpr uint16_t kVEthBlock = 207;
constexpr uint16_t kVrrpBlock = 198;
// DESCR and LOG share parameter id 6. A table row tells them apart only by the type or block it
// names.
constexpr uint16_t kDescrId = 6;
constexpr uint16_t kLogId = 6;
// Number of spaces printed before the one-line VRRP listing in ShowVrrpParams.
constexpr uint32_t kIndent = 7;

// Parameter ids within VEth block 207. The setter switch and the display rows both use them.
enum : uint16_t {
    kVEthIpRxBuf = 8,
    kVEthArpRxBuf = 9,
    kVEthPppoedRxBuf = 10,
    kVEthPppoesRxBuf = 11,
    kVEthMaxVlans = 13,
};
// Parameter ids within VRRP block 198. TOS (9) is stored as the bytes of a cIpQos, not as a
// scalar.
enum : uint16_t {
    kVrrpAct = 7,
    kVrrpMxps = 8,
    kVrrpTos = 9,
};

// Rows for ShowResParamRows. The second column is 2 only for max-vlans, the one value set as U16,
// and 1 for the others. The ip-rxbuf label starts with seven spaces, as many as kIndent.
constexpr CliParamDisplayRow kVEthRows[] = {
    {kLogId, 1, "LOG:", -14, nullptr, 0},
    {kVEthMaxVlans, 2, "max-vlans:", -8, nullptr, 1},
    {kVEthIpRxBuf, 1, "       ip-rxbuf:", -9, nullptr, 0},
    {kVEthArpRxBuf, 1, "arp-rxbuf:", -8, nullptr, 0},
    {kVEthPppoedRxBuf, 1, "pppoed-rxbuf:", -5, nullptr, 0},
    {kVEthPppoesRxBuf, 1, "pppoes-rxbuf:", -5, nullptr, 1},
};

}  // namespace

// Each row holds a keyword, its help, a type or block, and a parameter id. The all-null row ends
// the table.
constexpr CliParamDesc CliVEthParamTable[] = {
    {"DESCR:", kResDescrHelp, kVEthType, kDescrId, 0},
    {"LOG:", kResLogHelp, kVEthBlock, kLogId, 0},
    {"max-vlans:", "Maximum number of VLANs [0..999]", kVEthBlock, kVEthMaxVlans, 0},
    {"ip-rxbuf:", "Number of receive buffers for IP [1..255]", kVEthBlock, kVEthIpRxBuf, 0},
    {"arp-rxbuf:", "Number of receive buffers for ARP [1..255]", kVEthBlock, kVEthArpRxBuf, 0},
    {"pppoed-rxbuf:", "Number of receive buffers for PPPOE Discovery protocol [1..255]", kVEthBlock,
     kVEthPppoedRxBuf, 0},
    {"pppoes-rxbuf:", "Number of receive buffers for PPPOE Session protocol [1..255]", kVEthBlock,
     kVEthPppoesRxBuf, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Same layout as the VEth table. ACT, mxps and TOS each get their own setter in VrrpSetToken.
constexpr CliParamDesc CliVrrpParamTable[] = {
    {"DESCR:", kResDescrHelp, kVrrpType, kDescrId, 0},
    {"LOG:", kResLogHelp, kVrrpBlock, kLogId, 0},
    {"ACT:", "Operation activation [NO, YES]", kVrrpBlock, kVrrpAct, 0},
    {"mxps:", "Maximum allowed packet length [64..1024]", kVrrpBlock, kVrrpMxps, 0},
    {"TOS:", kResTosHelp, kVrrpBlock, kVrrpTos, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// IpSetResParamTokens calls this for each token matched to a table row. It dispatches on
// row.paramId alone, and an id with no case is accepted with CFG_SUCCESS and nothing is written.
int CCliSession::VEthSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value,
                              uint32_t*)
{
    switch (row.paramId) {
    case kLogId: return CliSetResParamLog(port, kLogId, value);
    case kVEthMaxVlans: return CliSetResParamU16(port, kVEthMaxVlans, value);
    case kVEthIpRxBuf:
    case kVEthArpRxBuf:
    case kVEthPppoedRxBuf:
    // The four receive-buffer counts share one byte-sized setter, and row.paramId picks which
    // field it writes.
    case kVEthPppoesRxBuf: return CliSetResParamU8(port, row.paramId, value);
    default: return CFG_SUCCESS;
    }
}

int CCliSession::SetVEthParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliVEthParamTable, &CCliSession::VEthSetToken);
}

// Prints the rows of kVEthRows and always returns false.
bool CCliSession::ShowVEthParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    ShowResParamRows(type, number, kVEthRows, static_cast<uint32_t>(std::size(kVEthRows)));
    return false;
}

int CCliSession::VrrpSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value,
                              uint32_t*)
{
    switch (row.paramId) {
    case kLogId: return CliSetResParamLog(port, kLogId, value);
    case kVrrpAct: return CliSetResParamNoYes(port, kVrrpAct, value);
    case kVrrpMxps: return CliSetResParamU16(port, kVrrpMxps, value);
    case kVrrpTos: return IpSetResParamQos(port, kVrrpTos, value);
    default: return CFG_SUCCESS;
    }
}

int CCliSession::SetVrrpParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliVrrpParamTable, &CCliSession::VrrpSetToken);
}

// Reads the VRRP port record directly and prints one line. It returns false whether the lookup
// fails, in which case nothing is printed, or succeeds.
bool CCliSession::ShowVrrpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordVRRP r{};
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    cIpQos qos;
    // p9 holds the bytes of a cIpQos, as the VRRP block's SetDefaults writes them. memcpy rebuilds
    // the struct so FmtQos can format it.
    std::memcpy(&qos, &r.p9, sizeof qos);
    char tos[16] = {};
    FmtQos(&qos, tos);
    // Each value follows its label padded to width -11. ACT shows YES for any nonzero p7.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -11)
        .AppendText("ACT:").AppendTextWidth(r.p7 ? "YES" : "NO", -11)
        .AppendText("mxps:").AppendUIntWidth(r.p8, -11)
        .AppendText("TOS:").AppendTextWidth(tos, -11)
        .AppendNewline();
    return false;
}
