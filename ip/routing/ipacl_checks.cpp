// Checks of the access-list rules with their list references, and the
// first-match evaluation of the list against a packet.
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ipacl_rules.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// List ids run 1..250; 0 in a list field means the field has no list.
constexpr uint8_t kMaxList = 250;
constexpr uint16_t kIpResType = 721;
// A packet interface number that any interface selector matches.
constexpr uint16_t kUnknownIf = 0xFFFE;
constexpr uint32_t kProtIcmp = 1, kProtTcp = 6, kProtUdp = 17;
// Error code for a description longer than 70 characters; other description faults give
// CFG_INVALID_VALUE.
constexpr CfgError kDescrTooLong = static_cast<CfgError>(28);
constexpr uint32_t kDescrMax = 70;

// Item types of the lists each field accepts.
constexpr std::initializer_list<uint8_t> kAddrTypes = {8, 9, 1, 2};
// As with addresses (8), the first type of each set is the kind later asked of ListHas: 13 for
// protocols, 12 for ports, 16 for ICMP types; 11 is for interfaces, which match through
// ListMatchResource. Types 1 and 2 are accepted by every field.
constexpr std::initializer_list<uint8_t> kProtTypes = {13, 1, 2};
constexpr std::initializer_list<uint8_t> kPortTypes = {12, 1, 2};
constexpr std::initializer_list<uint8_t> kIcmpTypes = {16, 1, 2};
constexpr std::initializer_list<uint8_t> kIfTypes = {11, 1, 2};

// A nonzero result from the type lookup is returned as the error; otherwise the list's item type
// must be one of the given set.
CfgError CheckListType(uint8_t list, std::initializer_list<uint8_t> types) {
    uint8_t type = 0;
    if (const int found = ListGetItemType(list, &type); found != 0) return static_cast<CfgError>(found);
    for (uint8_t t : types)
        if (t == type) return CFG_SUCCESS;
    return CFG_INVALID_LIST_TYPE;
}

// A new list is referenced before the old one is given back; when the old
// one cannot be given back the new reference is returned.
CfgError SwapRef(uint8_t oldList, uint8_t newList) {
    // 0 on either side means no list: old 5 with new 0 only releases 5. Callers return before this
    // when old and new are equal.
    if (newList != 0) {
        if (const int taken = ListAddRef(newList); taken != 0) return static_cast<CfgError>(taken);
    }
    if (oldList != 0) {
        if (const int released = ListRelease(oldList); released != 0) {
            if (newList != 0) ListRelease(newList);
            return static_cast<CfgError>(released);
        }
    }
    return CFG_SUCCESS;
}

// Port fields apply when the protocol is a list, any, the TCP/UDP pair, or a number up to 255 for
// which IpProtocolHasPorts holds.
bool ProtAllowsPorts(const cIpProtocolSel& p) {
    return p.list != 0 || p.code == cIpProtocolSel::kAny || p.code == cIpProtocolSel::kTcpUdp ||
           (p.code <= 255 && IpProtocolHasPorts(p.code));
}

// ICMP type fields apply only when the protocol is a list, any, or ICMP itself.
bool ProtAllowsIcmp(const cIpProtocolSel& p) {
    return p.list != 0 || p.code == cIpProtocolSel::kAny || p.code == kProtIcmp;
}

// Kinds other than list yield 0, so their list byte is never referenced or released.
uint8_t IcmpList(const cIcmpTypeSel& s) { return s.kind == cIcmpTypeSel::kList ? s.list : 0; }
uint8_t IfList(const cIpIfSel& s) { return s.kind == cIpIfSel::kList ? s.list : 0; }

// The lists of a rule in the order SA, DA, PROT, SPO, DPO, ICMP-TYPE, SRES,
// DRES; 0 for a field without one.
struct cRuleLists {
    // Index order matters: IpAclTakeRuleRefs releases the entries before a failing one.
    uint8_t ids[8];
};
cRuleLists ListsOf(const cIpAclRule& r) {
    return {{r.sa.list, r.da.list, r.prot.list, r.spo.list, r.dpo.list, IcmpList(r.icmpType), IfList(r.sres),
             IfList(r.dres)}};
}

// Selector modes 0..4 are the cases TosMatches handles.
bool ValidTosSelector(const uint8_t* tos) { return tos[0] <= 4; }

// Mode 1 needs exactly one bit among the low five bits of byte 1: 0x08 is accepted, 0x0C (two
// bits) and 0x20 (none of the five) are refused.
bool ValidTosMarking(const uint8_t* tos) {
    if (tos[0] > 4) return false;
    if (tos[0] != 1) return true;
    const uint8_t bits = tos[1] & 0x1F;
    return bits != 0 && (bits & (bits - 1)) == 0;
}

// Scans to the first zero byte or to length; any byte outside 0x20..0x7E fails.
bool PrintableDescr(const char* text, size_t length) {
    for (size_t i = 0; i < length && text[i]; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || static_cast<unsigned char>(text[i]) > 0x7E) return false;
    return true;
}

// Copies at most sizeof(T) bytes; when length is shorter the rest of the value stays zero.
template <typename T>
T Read(const void* data, uint32_t length) {
    T value{};
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// A list and a range are exclusive, so a list with a nonzero bound conflicts. An unchanged list
// succeeds without touching references, and a new list must hold address items before the
// references are swapped.
CfgError CheckAddress(cIpRangeOrList& stored, const cIpRangeOrList& v) {
    if (v.list > kMaxList) return CFG_OUT_OF_RANGE;
    if (v.list != 0 && (v.first != 0 || v.last != 0)) return CFG_CONFLICTING_VALUE;
    if (v.list == stored.list) return CFG_SUCCESS;
    if (v.list != 0) {
        if (const CfgError code = CheckListType(v.list, kAddrTypes); code != CFG_SUCCESS) return code;
    }
    return SwapRef(stored.list, v.list);
}

// Refused while the rule's protocol has no ports. A list requires the full range 0..0xFFFF, so a
// range and a list are never both in force.
CfgError CheckPorts(cIpAclRule& rule, cPortRange& stored, const cPortRange& v) {
    if (!ProtAllowsPorts(rule.prot)) return CFG_CONFLICTING_VALUE;
    if (v.list > kMaxList) return CFG_OUT_OF_RANGE;
    if (v.list != 0 && (v.low != 0 || v.high != 0xFFFF)) return CFG_CONFLICTING_VALUE;
    if (v.list == stored.list) return CFG_SUCCESS;
    if (v.list != 0) {
        if (const CfgError code = CheckListType(v.list, kPortTypes); code != CFG_SUCCESS) return code;
    }
    return SwapRef(stored.list, v.list);
}

// Gives a port field's list back and opens it to every port.
void ResetPorts(cPortRange& ports) {
    // When the release fails the field is left as it is, list included; the ICMP field below is
    // treated the same way.
    if (ports.list != 0 && ListRelease(ports.list) != 0) return;
    ports.InitAll();
}

void ResetIcmp(cIcmpTypeSel& icmp) {
    if (IcmpList(icmp) != 0 && ListRelease(icmp.list) != 0) return;
    icmp.InitAny();
}

// Codes above kTcpUdp are invalid, and codes below kList must be protocol numbers. References are
// swapped before the dependent fields are reset, so a failed swap leaves ports and ICMP type
// untouched; after it, a protocol without ports reopens both port fields and one other than ICMP
// returns the ICMP field to any.
CfgError CheckProtocol(cIpAclRule& rule, const cIpProtocolSel& v) {
    if (v.list > kMaxList) return CFG_OUT_OF_RANGE;
    if (v.code > cIpProtocolSel::kTcpUdp || (v.code < cIpProtocolSel::kList && !IpIsProtocolNumber(v.code)))
        return CFG_INVALID_VALUE;
    if (v.list != 0 && v.code != cIpProtocolSel::kList) return CFG_CONFLICTING_VALUE;
    if (v.list != rule.prot.list) {
        if (v.list != 0) {
            if (const CfgError code = CheckListType(v.list, kProtTypes); code != CFG_SUCCESS) return code;
        }
        if (const CfgError code = SwapRef(rule.prot.list, v.list); code != CFG_SUCCESS) return code;
    }
    if (!ProtAllowsPorts(v)) {
        ResetPorts(rule.spo);
        ResetPorts(rule.dpo);
    }
    if (!ProtAllowsIcmp(v)) ResetIcmp(rule.icmpType);
    return CFG_SUCCESS;
}

// A byte-identical value succeeds without validation or reference changes.
CfgError CheckInterface(const cIpIfSel& stored, const cIpIfSel& v) {
    if (std::memcmp(&stored, &v, sizeof v) == 0) return CFG_SUCCESS;
    if (const int code = v.Validate(); code != 0) return static_cast<CfgError>(code);
    return SwapRef(IfList(stored), IfList(v));
}

}  // namespace

// No list and the full range 0..0xFFFF.
bool IpAclAllPorts(const cPortRange& range) { return range.list == 0 && range.low == 0 && range.high == 0xFFFF; }

// Each field is cleared only when its list is released; a field whose release fails keeps its
// list.
void cIpAclRule::ReleaseAllLists(cIpAclRule& rule) {
    if (rule.sa.list != 0 && ListRelease(rule.sa.list) == 0) rule.sa.Clear();
    if (rule.da.list != 0 && ListRelease(rule.da.list) == 0) rule.da.Clear();
    if (rule.prot.list != 0 && ListRelease(rule.prot.list) == 0) rule.prot.InitListZero();
    if (rule.spo.list != 0 && ListRelease(rule.spo.list) == 0) rule.spo.InitAll();
    if (rule.dpo.list != 0 && ListRelease(rule.dpo.list) == 0) rule.dpo.InitAll();
    if (IcmpList(rule.icmpType) != 0 && ListRelease(rule.icmpType.list) == 0) rule.icmpType.InitAny();
    if (IfList(rule.sres) != 0 && ListRelease(rule.sres.list) == 0) rule.sres.InitAny();
    if (IfList(rule.dres) != 0 && ListRelease(rule.dres.list) == 0) rule.dres.InitAny();
}

// Takes one reference per list field in order; if one fails, those already taken are released,
// e.g. ids 3, 0, 5 with a failure at 5 release 3. A list used by two fields gets two references.
int IpAclTakeRuleRefs(const cIpAclRule& rule) {
    const cRuleLists lists = ListsOf(rule);
    for (size_t i = 0; i < std::size(lists.ids); ++i) {
        if (lists.ids[i] == 0) continue;
        if (const int taken = ListAddRef(lists.ids[i]); taken != 0) {
            for (size_t j = 0; j < i; ++j)
                if (lists.ids[j] != 0) ListRelease(lists.ids[j]);
            return taken;
        }
    }
    return CFG_SUCCESS;
}

// List 0 and rules not in use never match.
bool IpAclRuleUsesList(const cIpAclRule& rule, uint32_t listId) {
    if (listId == 0 || rule.used != 1) return false;
    for (uint8_t id : ListsOf(rule).ids)
        if (id == listId) return true;
    return false;
}

// Checks a whole record without changing references: address bounds both zero or both nonzero,
// lists of fitting types, ports only where the protocol allows them, PO 1 only with DPO open to
// every port, ICMP type only for ICMP, and bounded TOS, time, description and COS.
int IpAclCheckRule(const cIpAclRule* rule) {
    if (!rule) return CFG_INVALID_POINTER;
    const cIpAclRule& r = *rule;
    for (const cIpRangeOrList* a : {&r.sa, &r.da}) {
        if (a->list != 0) {
            if (a->first != 0 || a->last != 0) return CFG_INVALID_VALUE;
            if (const CfgError code = CheckListType(a->list, kAddrTypes); code != CFG_SUCCESS) return code;
        } else if ((a->first == 0) != (a->last == 0)) {
            return CFG_INVALID_VALUE;
        }
    }
    if (r.prot.list != 0) {
        if (r.prot.code != cIpProtocolSel::kList) return CFG_INVALID_VALUE;
        if (const CfgError code = CheckListType(r.prot.list, kProtTypes); code != CFG_SUCCESS) return code;
    }
    if (!ProtAllowsPorts(r.prot) && (!IpAclAllPorts(r.spo) || !IpAclAllPorts(r.dpo))) return CFG_INVALID_VALUE;
    if (r.po > 1 || (r.po == 1 && !IpAclAllPorts(r.dpo))) return CFG_INVALID_VALUE;
    for (const cPortRange* p : {&r.spo, &r.dpo}) {
        if (p->list != 0) {
            if (p->low != 0 || p->high != 0xFFFF) return CFG_INVALID_VALUE;
            if (const CfgError code = CheckListType(p->list, kPortTypes); code != CFG_SUCCESS) return code;
        } else if (p->high < p->low) {
            return CFG_INVALID_VALUE;
        }
    }
    if (ProtAllowsIcmp(r.prot)) {
        if (r.icmpType.Validate() != 0) return CFG_INVALID_VALUE;
        if (IcmpList(r.icmpType) != 0) {
            if (const CfgError code = CheckListType(r.icmpType.list, kIcmpTypes); code != CFG_SUCCESS) return code;
        }
    } else if (r.icmpType.kind != cIcmpTypeSel::kAny) {
        return CFG_INVALID_VALUE;
    }
    if (r.type > 1) return CFG_INVALID_VALUE;
    for (const cIpIfSel* s : {&r.sres, &r.dres}) {
        if (const int code = s->Validate(); code != 0) return code;
        if (IfList(*s) != 0) {
            if (const CfgError code = CheckListType(s->list, kIfTypes); code != CFG_SUCCESS) return code;
        }
    }
    if (!ValidTosSelector(r.tosIn) || !ValidTosMarking(r.tosOut) || !r.ti.IsValid()) return CFG_INVALID_VALUE;
    if (!PrintableDescr(r.descr, sizeof r.descr) || r.ipcos > 3) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Checks one proposed field value against the stored rule and adjusts references and dependent
// fields as it goes; ids not handled here succeed. Switching USED to 0 releases every list of a
// rule in use.
CfgError IpAclCheckField(cIpAclRule& rule, uint16_t paramId, void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    switch (paramId) {
    case 1: {
        const uint8_t v = Read<uint8_t>(data, length);
        if (v > 1) return CFG_INVALID_VALUE;
        if (v == 0 && rule.used == 1) cIpAclRule::ReleaseAllLists(rule);
        return CFG_SUCCESS;
    }
    case 2: return CheckAddress(rule.sa, Read<cIpRangeOrList>(data, length));
    case 3: return CheckAddress(rule.da, Read<cIpRangeOrList>(data, length));
    case 4: return CheckProtocol(rule, Read<cIpProtocolSel>(data, length));
    case 5: return CheckPorts(rule, rule.spo, Read<cPortRange>(data, length));
    case 6: return CheckPorts(rule, rule.dpo, Read<cPortRange>(data, length));
    case 7: {
        const uint8_t v = Read<uint8_t>(data, length);
        if (v > 1) return CFG_INVALID_VALUE;
        // With PO 1 the source range serves both directions in PortsMatch, so the destination
        // range is reopened to every port.
        if (v == 1) ResetPorts(rule.dpo);
        return CFG_SUCCESS;
    }
    case 10: return Read<uint8_t>(data, length) > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 12: {
        const auto tos = Read<std::array<uint8_t, 3>>(data, length);
        return ValidTosSelector(tos.data()) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 13: {
        const auto tos = Read<std::array<uint8_t, 3>>(data, length);
        return ValidTosMarking(tos.data()) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 14: return Read<cDayTimeRange>(data, length).IsValid() ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Length is checked to 70 characters first, then the printable check runs over the whole
    // buffer.
    case 15: {
        const char* text = static_cast<const char*>(data);
        if (strnlen(text, length) > kDescrMax) return kDescrTooLong;
        return PrintableDescr(text, length) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 16: return Read<uint8_t>(data, length) > 3 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 17: {
        // The ICMP type is refused unless the protocol allows it; an identical value succeeds
        // without touching references.
        if (!ProtAllowsIcmp(rule.prot)) return CFG_CONFLICTING_VALUE;
        const cIcmpTypeSel v = Read<cIcmpTypeSel>(data, length);
        if (std::memcmp(&v, &rule.icmpType, sizeof v) == 0) return CFG_SUCCESS;
        if (const int code = v.Validate(); code != 0) return static_cast<CfgError>(code);
        return SwapRef(IcmpList(rule.icmpType), IcmpList(v));
    }
    case 18: return CheckInterface(rule.sres, Read<cIpIfSel>(data, length));
    case 19: return CheckInterface(rule.dres, Read<cIpIfSel>(data, length));
    default: return CFG_SUCCESS;
    }
}

// ---- Match ----

void cIpAclClock::SetNow() {
    // weekday holds one bit for today; a nonzero weekday also marks the clock as filled, which
    // TimeMatches relies on.
    CalLocalNow(&time);
    weekday = static_cast<uint8_t>(1u << CalWeekday(time.year, time.month, time.day));
}

namespace {

// Asks only whether the value is in the list; every extra output of ListMatch is passed as 0 or
// null.
bool ListHas(uint8_t list, uint32_t kind, const void* value, uint32_t length) {
    return ListMatch(list, kind, value, length, 0, nullptr, nullptr, nullptr, nullptr);
}

// The range is inclusive at both ends.
bool AddressMatches(const cIpRangeOrList& sel, uint32_t address) {
    if (sel.list != 0) return ListHas(sel.list, 8, &address, sizeof address);
    return address >= sel.first && address <= sel.last;
}

// A protocol above 255 cannot be in a list, since list items are single bytes.
bool ProtocolMatches(const cIpProtocolSel& sel, uint32_t protocol) {
    if (sel.list != 0) {
        const uint8_t value = static_cast<uint8_t>(protocol);
        return protocol <= 255 && ListHas(sel.list, 13, &value, sizeof value);
    }
    if (sel.code == cIpProtocolSel::kTcpUdp) return protocol == kProtTcp || protocol == kProtUdp;
    return sel.code == protocol;
}

bool PortIn(const cPortRange& range, uint16_t port) {
    if (range.list != 0) return ListHas(range.list, 12, &port, sizeof port);
    return port >= range.low && port <= range.high;
}

// Packets other than TCP and UDP pass. With PO 1 either packet port inside the source range
// matches; otherwise both ranges must match.
bool PortsMatch(const cIpAclRule& rule, const cIpAclPacket& p) {
    if (p.protocol != kProtTcp && p.protocol != kProtUdp) return true;
    if (rule.po == 1) return PortIn(rule.spo, p.srcPort) || PortIn(rule.spo, p.dstPort);
    return PortIn(rule.spo, p.srcPort) && PortIn(rule.dpo, p.dstPort);
}

bool IcmpMatches(const cIcmpTypeSel& sel, const cIpAclPacket& p) {
    if (p.protocol != kProtIcmp) return true;
    switch (sel.kind) {
    case cIcmpTypeSel::kAny: return true;
    case cIcmpTypeSel::kList: return ListHas(sel.list, 16, &p.icmpType, sizeof p.icmpType);
    case cIcmpTypeSel::kType: return sel.type == p.icmpType;
    default: return false;
    }
}

// An unknown interface number matches every selector.
bool InterfaceMatches(const cIpIfSel& sel, uint16_t number) {
    if (sel.kind == cIpIfSel::kAny || number == kUnknownIf) return true;
    switch (sel.kind) {
    case cIpIfSel::kInternal: return number == cIpIfSel::kInternalNumber;
    case cIpIfSel::kIpPort: return sel.number == number;
    case cIpIfSel::kList: return ListMatchResource(sel.list, kIpResType, number);
    default: return false;
    }
}

// t is packet TOS bits 1..4 and v the selector's five low bits; the TOS test passes when they
// share a bit or when t is 0 and v has bit 0. Example: packet 0x28 and selector 0x28 in mode 1
// give t = 0x08 and v = 0x08, with precedence 1 on both, so it matches. Mode 2 compares only the
// top six bits not set in sel[2].
bool TosMatches(const uint8_t* sel, uint8_t b) {
    const uint8_t t = b & 0x1E;
    const uint8_t v = sel[1] & 0x1F;
    const bool tosOk = (t == 0 && (v & 0x01) != 0) || (t & v) != 0;
    const bool precedenceOk = (b >> 5) == (sel[1] >> 5);
    switch (sel[0]) {
    case 0: return true;
    case 1: return precedenceOk && tosOk;
    case 3: return tosOk;
    case 4: return precedenceOk;
    case 2: {
        const uint8_t tested = static_cast<uint8_t>(~sel[2] & 0xFC);
        return (b & tested) == (sel[1] & tested);
    }
    default: return false;
    }
}

// The clock is read on first use only. When from < to the window is inclusive; otherwise it wraps
// midnight: from 1320 (22:00) to 360 (06:00) matches 23:00 (1380) but not 12:00 (720), and from
// equal to to matches the whole day.
bool TimeMatches(const cDayTimeRange& ti, cIpAclClock& clock) {
    if (clock.weekday == 0) clock.SetNow();
    if ((ti.days & clock.weekday) == 0) return false;
    const uint32_t m = clock.time.hour * 60 + clock.time.minute;
    if (ti.from < ti.to) return m >= ti.from && m <= ti.to;
    return m >= ti.from || m <= ti.to;
}

// Each anyFlags bit, from 0x001 for SA to 0x100 for time, skips one test; the chain stops at the
// first failing test, so the clock is read only when all earlier tests pass.
bool RuleMatches(const cIpAclRule& r, cIpAclPacket& p, cIpAclClock& clock) {
    const uint16_t any = r.anyFlags;
    return ((any & 0x001) || AddressMatches(r.sa, p.srcAddr)) && ((any & 0x002) || AddressMatches(r.da, p.dstAddr)) &&
           ((any & 0x004) || ProtocolMatches(r.prot, p.protocol)) && ((any & 0x008) || PortsMatch(r, p)) &&
           ((any & 0x010) || IcmpMatches(r.icmpType, p)) && ((any & 0x020) || InterfaceMatches(r.sres, p.inRes)) &&
           ((any & 0x040) || InterfaceMatches(r.dres, p.outRes)) && ((any & 0x080) || TosMatches(r.tosIn, p.tos)) &&
           ((any & 0x100) || TimeMatches(r.ti, clock));
}

}  // namespace

// Rules are tried in row order and the first match wins. A null packet, a missing table or a
// record size other than cIpAclRule returns true, as does no match; otherwise the result is
// whether the matching rule's type is 1. One clock serves every rule in a call, and a caller's
// clock is used and filled in place of the local one.
bool IpAclMatch(cIpAclPacket* packet, cIpAclClock* clock) {
    if (!packet) return true;
    // Cleared first, so a packet that matches no rule reports COS 0 and position -1.
    packet->cos = 0;
    packet->position = -1;
    auto* table = dynamic_cast<CTabConfClass*>(IpAclGetTable());
    if (!table || table->GetRecordSize() != sizeof(cIpAclRule)) return true;
    cIpAclClock now{};
    cIpAclClock& when = clock ? *clock : now;
    const uint32_t count = table->GetRowCount();
    for (uint32_t row = 0; row < count; ++row) {
        const auto* rule = reinterpret_cast<const cIpAclRule*>(table->GetRow(row));
        if (!rule || rule->used != 1 || !RuleMatches(*rule, *packet, when)) continue;
        // The matching rule's marking is applied to the packet's TOS before its COS and row are
        // recorded.
        packet->tos = IpAclApplyTosMarking(rule->tosOut, packet->tos);
        packet->cos = rule->ipcos;
        packet->position = static_cast<int32_t>(row);
        return rule->type == 1;
    }
    return true;
}
