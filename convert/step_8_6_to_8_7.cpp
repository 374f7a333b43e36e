// Conversion from release 8.6 to 8.7: the step, its pre-scan, the DHCP LAN
// rebuild, the list table rewrite and the blocks that only widen their Ip
// port numbers (the markers 253..255 move to 0xFFFC..0xFFFE).
#include "convert/step_8_6_to_8_7.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "common/values/ip_values.h"
#include "convert/conv_step_tools.h"

namespace conv87 {

namespace {

// Points at the Work of the running step. ConvWorkScope in ConvStep86To87 sets it, and Current
// reads it.
Work* g_work = nullptr;

constexpr uint16_t kDhcpBlock = 170;
constexpr uint16_t kDhcpLanTable = 4131;
constexpr uint16_t kIpType = 721;
constexpr uint32_t kDhcpSize = 165;
// The LAN table has 129 rows, and each row grows from 103 to 129 bytes.
constexpr uint32_t kLans = 129;
constexpr uint32_t kOldLan = 103;
constexpr uint32_t kNewLan = 129;

// Old DHCP block fields.
constexpr uint32_t kDhcpMode = 11;
constexpr uint32_t kDhcpHops = 18;
constexpr uint32_t kDhcpServer = 19;
constexpr uint32_t kDhcpLocal = 24;
constexpr uint32_t kDhcpFilterOn = 30;
constexpr uint32_t kDhcpFilterList = 31;
constexpr uint32_t kDhcpFilterForm = 32;
constexpr uint32_t kDhcpArpCheck = 33;

// DHCP LAN row of 8.7.
constexpr uint32_t kLanNetPort = 43;
constexpr uint32_t kLanArpCheck = 99;
constexpr uint32_t kLanMacFilter = 100;
constexpr uint32_t kLanMode = 101;
constexpr uint32_t kLanHops = 102;
constexpr uint32_t kLanServer = 103;
constexpr uint32_t kLanLocal = 108;

// ---- Pre-scan ----

int PreScanRecord(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    // Notes three kinds of records. The DHCP block counts only when its payload is exactly 165
    // bytes. The DHCP LAN table's rows gather into a 129-by-103 scratch table. IP type resources
    // store their subtype by resource number when it is below kIpResources.
    Work& w = *static_cast<Work*>(context);
    const uint8_t* data = record + 4;
    const uint32_t length = recordLength - 4;
    if (id == kDhcpBlock && length == kDhcpSize) {
        std::memcpy(w.dhcp, data, kDhcpSize);
        w.dhcpFound = true;
        // A nonzero filter list number in the DHCP block turns on the list rewrite that Special
        // and EndSection1 check.
        w.listRewrite = w.dhcp[kDhcpFilterList] != 0;
    } else if (id == kDhcpLanTable) {
        if (w.lansScan.empty())
            w.lansScan.assign(size_t(kLans) * kOldLan, 0);
        ConvTableWork table{w.lansScan.data(), kOldLan, kLans};
        ConvTableHead head{};
        int rc = ConvGatherRows(table, recordLength, data, length, &head);
        if (rc != CONV_SUCCESS)
            return rc;
        // The used-row count is taken once the row with index 128 has been gathered. A row counts
        // when its first byte is 1, so marks on rows 0 and 5 give 2.
        if (head.last == kLans - 1) {
            w.usedLans = 0;
            for (uint32_t row = 0; row < kLans; ++row)
                w.usedLans += w.lansScan[size_t(row) * kOldLan] == 1 ? 1 : 0;
        }
    } else if (id == kIpType && length > kConvResSubtypeAt) {
        const uint16_t number = ConvU16(data + kConvResNumberAt);
        if (number < kIpResources)
            w.ipSubtypes[number] = data[kConvResSubtypeAt];
    }
    return CONV_SUCCESS;
}

// ---- DHCP ----

int Refuse(cCfgConverter& conv, const char* text)
{
    ConvError(conv, text);
    conv.reported = 1;
    return CONV_REFUSED;
}

void Warn(cCfgConverter& conv, const char* text)
{
    ConvWarn(conv, text);
    conv.reported = 1;
}

// Copies the raw bytes of a cIpEndpoint of the given kind and address into the row.
void SetEndpoint(uint8_t* at, uint8_t kind, uint32_t address = 0)
{
    cIpEndpoint endpoint;
    endpoint.InitKind(kind);
    endpoint.address = address;
    std::memcpy(at, &endpoint, sizeof endpoint);
}

void DhcpLanDefaults87(uint8_t* row)
{
    // Each new row starts from these defaults: a zero fill, no net port, 36000 in the u32s at 91
    // and 95, 4 hops and an outgoing-IP local endpoint.
    std::memset(row, 0, kNewLan);
    ConvPut16(row + kLanNetPort, kConvNone16);
    ConvPut32(row + 91, 36000);
    ConvPut32(row + 95, 36000);
    row[kLanHops] = 4;
    SetEndpoint(row + kLanLocal, cIpEndpoint::kOutIp);
}

int ConvertDhcpLans(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data,
                    uint32_t dl)
{
    Work& w = *g_work;
    // The step is refused before any LAN row is written unless the pre-scan saw the DHCP block and
    // its mode is 0 or 1.
    if (!w.dhcpFound)
        return Refuse(conv, "Missing DHCP resource, DHCP LANs cannot be converted.\r\n"
                            "Plase check configuration.\r\n"
                            "Conversion from v.8.6.x to v.8.7.x is not possible.");
    const uint8_t mode = w.dhcp[kDhcpMode];
    if (mode > 1) {
        std::snprintf(conv.text, sizeof conv.text,
                      "Invalid DHCP resource MODE value 0x%X, DHCP LANs cannot be converted.\r\n"
                      "Plase check DHCP configuration.\r\n"
                      "Conversion from v.8.6.x to v.8.7.x is not possible.",
                      unsigned(mode));
        return Refuse(conv, conv.text);
    }
    bool deleted = false;
    bool filterLost = false;
    int rc = ConvRebuildTable(
        conv, out, id, rl, data, dl, w.lans, kOldLan, kLans, kNewLan, kLans,
        [&](uint32_t index, const uint8_t* old, uint8_t* row) {
            DhcpLanDefaults87(row);
            // Mode 1 replaces all old LANs, and deleted records whether any old row was in use.
            // Only row index 1 is made active, with the relay hops, five server bytes and local
            // address taken from the DHCP block.
            if (mode == 1) {
                deleted = deleted || old[0] == 1;
                if (index == 1) {
                    row[0] = 1;
                    row[kLanMode] = 1;
                    row[kLanHops] = w.dhcp[kDhcpHops];
                    std::memcpy(row + kLanServer, w.dhcp + kDhcpServer, 5);
                    const uint32_t local = ConvU32(w.dhcp + kDhcpLocal);
                    // A local address of 0 selects the router id and 0xFFFFFFFF keeps the
                    // outgoing-IP default; any other value is stored as an address.
                    if (local == 0)
                        SetEndpoint(row + kLanLocal, cIpEndpoint::kRouterId);
                    else if (local != 0xFFFFFFFF)
                        SetEndpoint(row + kLanLocal, cIpEndpoint::kAddress, local);
                }
                return int(CONV_SUCCESS);
            }
            // In mode 0, unused old rows stay at their defaults. Used rows keep their 103 bytes,
            // get a widened net port, and take the ARP check and MAC filter from the DHCP block.
            if (old[0] != 1)
                return int(CONV_SUCCESS);
            std::memcpy(row, old, kOldLan);
            ConvWidenIpPortAt(row + kLanNetPort);
            row[kLanArpCheck] = w.dhcp[kDhcpArpCheck];
            // The filter list carries over only when filtering is on and the form byte is nonzero.
            // Filtering on with form 0 drops the filter and triggers the later warning.
            const bool filter = w.dhcp[kDhcpFilterOn] != 0 && w.dhcp[kDhcpFilterForm] != 0;
            row[kLanMacFilter] = filter ? w.dhcp[kDhcpFilterList] : 0;
            filterLost = filterLost || (w.dhcp[kDhcpFilterOn] != 0 && w.dhcp[kDhcpFilterForm] == 0);
            row[kLanMode] = 0;
            row[kLanHops] = 4;
            std::memset(row + kLanServer, 0, 5);
            SetEndpoint(row + kLanLocal, cIpEndpoint::kOutIp);
            return int(CONV_SUCCESS);
        });
    if (rc != CONV_SUCCESS)
        return rc;
    // The warnings are issued after the rebuild, once per call rather than once per row. The
    // deleted count shown is the pre-scan's used-row count.
    if (deleted) {
        std::snprintf(conv.text, sizeof conv.text,
                      "- Warning in conversion to v.8.7.x: Deleted existing DHCP LANs (%d) and\r\n"
                      "  added default DHCP LAN:1 with MODE:RELAY.",
                      int(w.usedLans));
        Warn(conv, conv.text);
    }
    if (filterLost)
        Warn(conv, "- Warning in conversion to v.8.7.x: DHCP MAC-FILTER not ported.\r\n"
                   "  It must be recreated by means of a new RU list.");
    return CONV_SUCCESS;
}

int ConvertDhcp(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    if (!ConvIsOldRecord(rl, dl, kDhcpSize))
        return CONV_BAD_SOURCE;
    // Keeps the 165-byte size but does not copy old bytes 11, 18 to 27 and 30 to 33, which
    // ConvertDhcpLans reads from the pre-scan copy. The text at 34 moves to 17, and old bytes 28,
    // 29, 163 and 164 go to 146 to 149.
    uint8_t b[kDhcpSize] = {};
    std::memcpy(b, data, 11);
    std::memcpy(b + 11, data + 12, 2);
    std::memcpy(b + 13, data + 14, 2);
    std::memcpy(b + 15, data + 16, 2);
    ConvCopyText(b + 17, data + 34, 129);
    std::memcpy(b + 146, data + 28, 2);
    std::memcpy(b + 148, data + 163, 2);
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

// ---- Lists ----

int CollectLists(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t* data, uint32_t dl)
{
    // Gathers list entries into Work; EndSection1 then adjusts their references and writes the
    // table.
    return g_work->lists.Collect(data, dl);
}

int Special(cCfgConverter& conv, ConvOutput& out, uint16_t id, const uint8_t* record, uint32_t recordLength,
            bool* handled)
{
    *handled = id == kConvListBlock && !g_work->listRewrite;
    // Without a list rewrite, the list block is claimed and copied unchanged by ConvCopyBlock.
    // With a rewrite it is left unhandled here.
    return *handled ? ConvCopyBlock(conv, out, record, recordLength) : CONV_SUCCESS;
}

int EndSection1(cCfgConverter& conv, ConvOutput& out)
{
    Work& w = *g_work;
    if (!w.listRewrite)
        return CONV_SUCCESS;
    // With mode 0, filter on and form 1, the DHCP filter list gains one reference per used LAN and
    // loses the one held by the DHCP block; otherwise it only loses that one. For example, 3
    // references and 4 used LANs give 6, or 2 without that case. The result is clamped to
    // 0..0xFFFF.
    const bool keeps = w.dhcp[kDhcpMode] == 0 && w.dhcp[kDhcpFilterOn] == 1 && w.dhcp[kDhcpFilterForm] == 1;
    for (ConvListEntry& e : w.lists.entries) {
        if (e.id != w.dhcp[kDhcpFilterList])
            continue;
        int64_t refs = keeps ? int64_t(e.refs) + w.usedLans - 1 : int64_t(e.refs) - 1;
        e.refs = static_cast<uint16_t>(refs < 0 ? 0 : refs > 0xFFFF ? 0xFFFF : refs);
    }
    return ConvWriteListTable(conv, out, w.lists);
}

// ---- Blocks that only widen Ip port numbers ----

template <uint32_t Size, uint16_t... Offsets>
int WidenRecord(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    // The fold expression widens the Ip port at each listed offset, so WidenRecord<257, 49, 51>
    // widens at 49 and 51.
    return ConvResizeRecord<Size>(conv, out, id, rl, data, dl,
                                  [](uint8_t* b) { (ConvWidenIpPortAt(b + Offsets), ...); });
}

template <auto Member, uint32_t RowSize, uint32_t Rows, uint16_t... Offsets>
int WidenTable(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    // Member picks which Work vector buffers the table rows, so each table keeps its own buffer.
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->*Member, RowSize, Rows,
                          [](uint32_t, uint8_t* row) { (ConvWidenIpPortAt(row + Offsets), ...); });
}

int WidenProfiles(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    return ConvPatchTable(conv, out, id, rl, data, dl, g_work->profiles, 407, 129, [](uint32_t, uint8_t* row) {
        // Widens fifteen ports spaced 7 bytes apart, at 109, 116 and so on up to 207.
        for (uint32_t i = 0; i < 15; ++i)
            ConvWidenIpPortAt(row + 109 + 7 * i);
    });
}

int ConvertAlarm(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    return ConvResizeRecord<431>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Clears byte 13 and sets byte 381 to 254.
        b[13] = 0;
        b[381] = 254;
    });
}

int ConvertCtiSys(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    return ConvResizeRecord<1359>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        if (b[810] == 0)
            b[810] = 1;
    });
}

int ConvertPop3(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    // Clears bytes 216 to 349 here; ConvertSmtp clears 242 to 375.
    return ConvResizeRecord<365>(conv, out, id, rl, data, dl, [](uint8_t* b) { std::memset(b + 216, 0, 134); });
}

int ConvertSmtp(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    return ConvResizeRecord<661>(conv, out, id, rl, data, dl, [](uint8_t* b) { std::memset(b + 242, 0, 134); });
}

constexpr ConvBlockRow kRows[] = {
    {"CXGEN", 1, ConvertGeneral},
    {"ZVKLIST", kConvListBlock, CollectLists},
    {"DHCP_P_T", 4130, WidenProfiles},
    {"DHCP_S_T", kDhcpLanTable, ConvertDhcpLans},
    {"IKE_H_T", 4121, WidenTable<&Work::ike, 538, 255, 39>},
    {"IPACL_T", 4111, WidenTable<&Work::acl, 134, 256, 128, 132>},
    {"IPFLOW_FILTER_T", 4113, WidenTable<&Work::flows, 48, 32, 42>},
    {"IPLB_T", 4112, ConvertIpLb},
    {"IPPORT_T", 4109, ConvertIpPorts},
    {"IPROUTE_T", 4108, WidenTable<&Work::routes, 97, 255, 13>},
    {"IPRTR_AD_T", 4110, WidenTable<&Work::distances, 13, 256, 11>},
    {"IPSROUTE_T", 4107, WidenTable<&Work::sroutes, 33, 255, 21>},
    {"NAT_ALIAS_T", 4115, WidenTable<&Work::nat, 133, 255, 83, 94, 105, 107, 109>},
    {"NPV_LINK_T", 4180, WidenTable<&Work::npv, 455, 1001, 33, 40>},
    {"OSPF_NEIGH_T", 4126, WidenTable<&Work::ospf, 11, 100, 0>},
    {"RIO_T", 4185, WidenTable<&Work::rio, 4638, 16, 7>},
    {"RVS_T", 4186, WidenTable<&Work::rvs, 1284, 16, 7>},
    {"USER_T", 4104, ConvertUsers},
    {"VRRP_ROUTER_T", 4114, WidenTable<&Work::vrrp, 87, 16, 34>},
    {"MIPT2", 235, ConvertMipt2},
    {"ALARM", 212, ConvertAlarm},
    {"CTIIAX", 195, WidenRecord<342, 61>},
    {"CTISIP", 199, ConvertCtiSip},
    {"CTISYS", 174, ConvertCtiSys},
    {"DHCP", kDhcpBlock, ConvertDhcp},
    {"DNS", 147, WidenRecord<310, 42>},
    {"IPRTR", 180, ConvertRouter},
    {"PLINKE", 159, WidenRecord<257, 49, 51>},
    {"POEAC", 169, ConvertPoeac},
    {"NPV", 225, ConvertNpv},
    {"POP3", 193, ConvertPop3},
    {"PPP", 146, WidenRecord<507, 494>},
    {"SMTP", 141, ConvertSmtp},
    {"TRFA", 165, ConvertTrfa},
    {"VS", 222, ConvertVs},
    {nullptr, 0, nullptr},
};
// Counts 35 block rows plus the null terminator, so adding or removing a row must update this
// check.
static_assert(std::size(kRows) == 36);

ConvStepDef MakeStep()
{
    // Besides the rows, the step registers Special and the first section-end hook, which writes
    // the rewritten list table.
    ConvStepDef def{8, 7, kRows};
    def.special = Special;
    def.sectionEnd[0] = EndSection1;
    return def;
}

}  // namespace

// Gives code outside the unnamed namespace the running step's Work. It is valid only while
// ConvStep86To87 holds its scope.
Work& Current() { return *g_work; }

}  // namespace conv87

int ConvStep86To87(cCfgConverter& conv, cFile& source, cFile& target)
{
    auto work = std::make_unique<conv87::Work>();
    ConvWorkScope<conv87::Work> scope(conv87::g_work, work.get());
    int rc = ConvPreScan(conv, source, conv87::PreScanRecord, work.get());
    // A bad-source result from the pre-scan is passed on as it is; any other pre-scan failure is
    // reported as CONV_WRITE_TARGET.
    if (rc != CONV_SUCCESS)
        return rc == CONV_BAD_SOURCE ? rc : CONV_WRITE_TARGET;
    return ConvRunStandardStep(conv, source, target, conv87::MakeStep());
}
