// The IP access-list table (4111): the table look-up and the
// any-flags word of a rule.
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip_ports.h"
#include "ip/routing/ip_routing_service.h"

namespace {

constexpr uint32_t kIpAclTable = 4111;

}  // namespace

// Looked up at every use: the router's tables come and go with its
// resource, and a kept pointer could outlive its table.
CTabConfBlock* IpAclGetTable() { return TabGet(kIpAclTable); }

// Nothing is kept between look-ups.
void IpAclResetTableCache() {}

namespace {

bool AllPorts(const cPortRange& range) { return range.list == 0 && range.low == 0 && range.high == 0xFFFF; }

}  // namespace

uint16_t IpAclAnyFlagsOf(const cIpAclRule& rule) {
    uint16_t flags = 0;
    if (rule.sa.list == 0 && rule.sa.first == 0 && rule.sa.last == 0) flags |= 0x001;
    if (rule.da.list == 0 && rule.da.first == 0 && rule.da.last == 0) flags |= 0x002;
    if (rule.prot.code == 257) flags |= 0x004;
    if ((rule.po == 1 && AllPorts(rule.spo)) || (rule.po == 0 && AllPorts(rule.spo) && AllPorts(rule.dpo)))
        flags |= 0x008;
    if (rule.icmpType.kind == 0) flags |= 0x010;
    if (rule.sres.kind == 0) flags |= 0x020;
    if (rule.dres.kind == 0) flags |= 0x040;
    if (rule.tosIn[0] == 0) flags |= 0x080;
    if (rule.ti.days == cDayTimeRange::kAllDays && rule.ti.from == 0 && rule.ti.to == cDayTimeRange::kLastMinute)
        flags |= 0x100;
    return flags;
}

void IpAclComputeAnyFlags(uint32_t row) {
    CTabConfBlock* block = IpAclGetTable();
    if (!block || block->GetRecordSize() != sizeof(cIpAclRule)) return;
    uint8_t* record = block->GetRow(row);
    if (!record) return;
    auto* rule = reinterpret_cast<cIpAclRule*>(record);
    rule->anyFlags = IpAclAnyFlagsOf(*rule);
}
