// The IKE tables: pre-shared keys (4120), host connections (4121) and client
// networks (4122): row defaults, column checks, the rules across hosts and
// clients, the row operations and the key accessors.
#include "ip/services/ike/ike_tables.h"

#include <cstring>
#include <iterator>

#include "common/crypto/password_digest.h"
#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Each row pairs a numeric code with the text that names it; the NAT-T codes 0 to 2 and 255 are
// the same values HostCheck accepts for that column.
constexpr cCodeTableRow kNattRows[] = {{0, "", "NO"}, {1, "", "YES"}, {2, "", "AUTO"}, {255, "", "SYS"}};
constexpr cCodeTableRow kPeerTypeRows[] = {{0, "", "NONE"},      {1, "", "IP"},        {2, "", "FQDN"},
                                           {3, "", "USER-FQDN"}, {4, "", "ANONYMOUS"}, {5, "", "KEY-ID"}};
constexpr cCodeTableRow kDhRows[] = {{0, "768", "MODP768"},   {1, "1024", "MODP1024"}, {2, "1536", "MODP1536"},
                                     {3, "2048", "MODP2048"}, {4, "3072", "MODP3072"}, {5, "4096", "MODP4096"},
                                     {6, "6144", "MODP6144"}, {7, "8192", "MODP8192"}};
constexpr cCodeTableRow kIdRows[] = {{1, "", "IP"}, {2, "", "FQDN"}, {3, "", "USER-FQDN"}, {5, "", "KEY-ID"}};
constexpr cCodeTableRow kModeRows[] = {{0, "", "MAIN"}, {1, "", "AGGRESSIVE"}};
constexpr cCodeTableRow kAuthRows[] = {{0, "", "PSK"}, {1, "", "RSA"}};
constexpr cCodeTableRow kCertPeerRows[] = {{0, "", "AUTO"}, {1, "", "REQUEST"}, {2, "", "LOCAL"}};
constexpr cCodeTableRow kDpdActionRows[] = {{0, "", "STOP"}, {1, "", "RESTART"}};
constexpr cCodeTableRow kXauthRows[] = {{0, "", "NO"}, {1, "", "SERVER"}, {2, "", "CLIENT"}};
constexpr cCodeTableRow kModeCfgRows[] = {{0, "", "NO"}, {1, "", "PUSH"}, {2, "", "REQUEST"}};

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;
// Peer identity type code that the key table lets only one used row hold.
constexpr uint8_t kAnonymous = 4;
constexpr uint8_t kListTypeIp = 8;
constexpr uint8_t kListTypeIr = 9;

// Reads a column value of up to four bytes as an integer. Longer data, such as text columns, reads
// as 0, so only the switch cases that compare numbers rely on it.
uint32_t ValueOf(const void* data, uint32_t length) {
    if (length > 4) return 0;
    uint32_t v = 0;
    std::memcpy(&v, data, length);
    return v;
}

// Checks the text up to its first NUL or to length, whichever comes first, so an empty string
// passes.
bool TextIsGraphic(const void* data, uint32_t length) {
    const char* text = static_cast<const char*>(data);
    const size_t n = strnlen(text, length);
    for (size_t i = 0; i < n; ++i)
        if (!ValIsGraphic(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Copies at most 129 bytes into a zeroed 130-byte buffer, so the DN check always sees a
// NUL-terminated string even when the data has none.
bool IsDnText(const void* data, uint32_t length) {
    char text[130] = {};
    std::memcpy(text, data, length < 129 ? length : 129);
    return ValIsDnText(text);
}

// Inclusive range check that returns CFG_SUCCESS or the given error code, so columns can differ in
// which error they report.
int Range(uint32_t v, uint32_t low, uint32_t high, int code) { return v >= low && v <= high ? CFG_SUCCESS : code; }

// Identity types 0 to 5 are accepted except the anonymous code 4, which only the key table allows.
bool IdTypeValid(uint32_t v) { return v <= 5 && v != kAnonymous; }

// Yields null when the store has no such table or it is not a CTabConfClass; the row wrappers
// below turn that into CFG_TABLE_NOT_PRESENT.
CTabConfClass* TableOf(uint16_t id) { return dynamic_cast<CTabConfClass*>(TabGet(id)); }

template <class Row>
Row* RowOf(uint16_t table, uint32_t row) {
    return reinterpret_cast<Row*>(TabGetRow(table, row));
}

bool HostPresent(uint32_t host) {
    // Rows at or beyond kIkeRows, including the kIkeHostNone value 255, count as absent without
    // touching the store.
    const cIkeHost* h = host < kIkeRows ? RowOf<cIkeHost>(kIkeHostTable, host) : nullptr;
    return h && h->used == 1;
}

int SetClientByte(uint32_t client, uint16_t column, uint8_t value) {
    // Writes a single byte through the store's normal set path, with the length passed by pointer
    // as TabSetParam requires.
    uint32_t length = sizeof value;
    return TabSetParam(kIkeCliTable, client, column, &value, &length);
}

// ---- key table ----

int PskCheck(uint32_t row, uint16_t column, const void* data, uint32_t length) {
    // The numeric view of the data; only the used, type and key cases depend on it.
    const uint32_t v = ValueOf(data, length);
    switch (column) {
    case kIkePskUsed: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkePskType: {
        if (v > 5) return CFG_OUT_OF_RANGE;
        const cIkePresharedKey* stored = RowOf<cIkePresharedKey>(kIkePskTable, row);
        // Setting a type other than anonymous, or re-setting anonymous on a row that already holds
        // it, needs no scan. For example, if used row 3 is anonymous, setting row 5 to type 4
        // fails with CFG_CONFLICTING_VALUE, but row 3 may set 4 again.
        if (v != kAnonymous || (stored && stored->peerIdType == kAnonymous)) return CFG_SUCCESS;
        for (uint32_t other = 0; other < kIkeRows; ++other) {
            const cIkePresharedKey* k = RowOf<cIkePresharedKey>(kIkePskTable, other);
            if (other != row && k && k->used == 1 && k->peerIdType == kAnonymous) return CFG_CONFLICTING_VALUE;
        }
        return CFG_SUCCESS;
    }
    case kIkePskPeerIp: return CFG_SUCCESS;
    case kIkePskPeerId: return TextIsGraphic(data, length) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kIkePskKey:
        // The key column is stored with a length byte first, as IkePskSetKey builds it, so a
        // length byte above kIkePskKeyMax is rejected; empty data passes.
        return length > 0 && *static_cast<const uint8_t*>(data) > kIkePskKeyMax ? CFG_INVALID_LENGTH : CFG_SUCCESS;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// ---- host table ----

int CheckPeerAddr(const cIkePeerAddr& a) {
    // Kinds above kList are unknown. Address 0 means no address, and list ids above 250 are out of
    // range.
    if (a.kind > cIkePeerAddr::kList) return CFG_INVALID_VALUE;
    if (a.address != 0 && !ValIsUnicastIPv4(a.address)) return CFG_OUT_OF_RANGE;
    if (a.list > 250) return CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

// The clients of a host whose PASSIVE is not the value are set to it, the
// host's stored kind being set first so that the client check sees it.
int SetClientsPassive(uint32_t host, uint8_t passive, uint8_t* storedKind) {
    // Only used clients bound to this host whose PASSIVE differs are written. If no client
    // differs, the stored kind is left alone and the function succeeds.
    for (uint32_t c = 0; c < kIkeRows; ++c) {
        const cIkeClient* client = RowOf<cIkeClient>(kIkeCliTable, c);
        if (!client || client->used != 1 || client->host != host || client->passive == passive) continue;
        *storedKind = 1;
        const int r = SetClientByte(c, kIkeCliPassive, passive);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

// With apply false the column is only checked. With apply true, accepted values also take effect
// on the host's row, its clients and list references before the store writes the column.
int HostCheck(uint32_t row, uint16_t column, void* data, uint32_t length, bool apply) {
    cIkeHost* stored = RowOf<cIkeHost>(kIkeHostTable, row);
    if (!stored) return CFG_INVALID_INDEX;
    const uint32_t v = ValueOf(data, length);
    switch (column) {
    case kIkeHostUsed:
        if (v > 1) return CFG_INVALID_VALUE;
        // Clearing the used flag of a used row deletes the whole row at once, through the table,
        // rather than leaving the other columns set.
        if (apply && v == 0 && stored->used == 1) {
            if (CTabConfClass* t = TableOf(kIkeHostTable)) t->DeleteRow(row);
        }
        return CFG_SUCCESS;
    case kIkeHostName:
    case kIkeHostXauthUser: return TextIsGraphic(data, length) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeHostLocIp: {
        // Starts from the stored local address and overlays the supplied bytes, so a short write
        // changes only the leading fields and the rest are checked as stored.
        cAddrOrIpPort a = stored->localIp;
        std::memcpy(&a, data, length < sizeof a ? length : sizeof a);
        if (a.kind > cAddrOrIpPort::kIpPort) return CFG_INVALID_VALUE;
        if (a.address != 0 && !ValIsUnicastIPv4(a.address)) return CFG_OUT_OF_RANGE;
        // kIpResNone means no resource; any other resource number must be 1 to 999.
        if (a.ipRes != kIpResNone && (a.ipRes < 1 || a.ipRes > 999)) return CFG_OUT_OF_RANGE;
        // An IP-port local side with a peer that is not '*' requires PASSIVE 0 on every client of
        // this host.
        if (apply && a.kind == cAddrOrIpPort::kIpPort && stored->remoteIp[0] != cIkePeerAddr::kAny)
            return SetClientsPassive(row, 0, &stored->localIp.kind);
        return CFG_SUCCESS;
    }
    case kIkeHostRemIp: {
        cIkePeerAddr a{};
        // Same overlay as the local address, starting from the six stored bytes of remoteIp.
        std::memcpy(&a, stored->remoteIp, sizeof a);
        std::memcpy(&a, data, length < sizeof a ? length : sizeof a);
        int r = CheckPeerAddr(a);
        if (r != CFG_SUCCESS || !apply) return r;
        // Byte 5 of the stored peer address is the list id that this host holds a reference on.
        const uint8_t old = stored->remoteIp[5];
        // References change only when the list id changes. For example, going from list 3 to list
        // 7 checks list 7's item type, adds a reference to 7, then releases 3.
        if (a.list != old) {
            if (a.list != 0) {
                uint8_t type = 0;
                if ((r = ListGetItemType(a.list, &type)) != CFG_SUCCESS) return r;
                // Only lists whose items are of type IP or IR can serve as peer lists.
                if (type != kListTypeIp && type != kListTypeIr) return CFG_INVALID_LIST_TYPE;
                if ((r = ListAddRef(a.list)) != CFG_SUCCESS) return r;
            }
            // The new reference is taken before the old one is dropped. If the release fails, the
            // new reference is released too, so the counts stay as they were and the error is
            // returned.
            if (old != 0 && (r = ListRelease(old)) != CFG_SUCCESS) {
                if (a.list != 0) ListRelease(a.list);
                return r;
            }
        }
        // A host that accepts any peer requires PASSIVE 1 on all its clients.
        if (a.kind == cIkePeerAddr::kAny) return SetClientsPassive(row, 1, &stored->remoteIp[0]);
        return CFG_SUCCESS;
    }
    case kIkeHostCipher: return Range(v, 1, 8, CFG_OUT_OF_RANGE);
    case kIkeHostAuth: return Range(v, 0, 1, CFG_OUT_OF_RANGE);
    case kIkeHostHash: return Range(v, 1, 5, CFG_OUT_OF_RANGE);
    case kIkeHostDh: return Range(v, 0, 3, CFG_OUT_OF_RANGE);
    case kIkeHostSaTry: return Range(v, 0, 100, CFG_OUT_OF_RANGE);
    case kIkeHostLifetime: return Range(v, 600, 86400, CFG_OUT_OF_RANGE);
    case kIkeHostIdType:
    case kIkeHostPeerIdType: return IdTypeValid(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kIkeHostIp:
    case kIkeHostPeerIp:
    case kIkeHostReserved: return CFG_SUCCESS;
    case kIkeHostId:
    case kIkeHostPeerId: return TextIsGraphic(data, length) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Codes 0 to 2 and 255, matching the NAT-T code rows.
    case kIkeHostNatt: return v <= 2 || v == 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kIkeHostMode: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case kIkeHostSide: return Range(v, 0, 5, CFG_OUT_OF_RANGE);
    case kIkeHostAsn1Dn:
        if (!IsDnText(data, length)) return CFG_INVALID_VALUE;
        // When applying, "SYS" in any letter case is rewritten in place to upper case with its
        // NUL. The length of at least 4 ensures the four bytes fit in the caller's data.
        if (apply && length >= 4 && TxtEqualNoCase(static_cast<const char*>(data), "SYS"))
            std::memcpy(data, "SYS", 4);
        return CFG_SUCCESS;
    case kIkeHostPeerAsn1Dn: return IsDnText(data, length) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeHostCertSend:
    case kIkeHostCertVerify:
    case kIkeHostDpd: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case kIkeHostCertPeer: return Range(v, 0, 2, CFG_INVALID_VALUE);
    case kIkeHostDpdDelay:
        if (v < 5 || v > 600) return CFG_OUT_OF_RANGE;
        // The delay must stay below the stored timeout. With the defaults of 30 and 120, a delay
        // of 150 is refused as conflicting until the timeout is raised above 150.
        return v < stored->dpdTimeout ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    case kIkeHostDpdTout:
        if (v < 15 || v > 1800) return CFG_OUT_OF_RANGE;
        // The timeout must exceed the stored delay. A timeout of 20 is within 15 to 1800 but
        // conflicts with the default delay of 30.
        return v > stored->dpdDelay ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    case kIkeHostDpdAction: return Range(v, 0, 1, CFG_OUT_OF_RANGE);
    case kIkeHostXauth:
    case kIkeHostModeCfg: return Range(v, 0, 2, CFG_OUT_OF_RANGE);
    case kIkeHostXauthPwd:
        // Like the key column, the password carries a leading length byte, which may not exceed
        // kIkeXauthPwdMax.
        return length > 0 && *static_cast<const uint8_t*>(data) > kIkeXauthPwdMax ? CFG_INVALID_LENGTH
                                                                                   : CFG_SUCCESS;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// ---- client table ----

int CheckClientNet(const void* data, uint32_t length) {
    // Defaults to address 0 with an all-ones mask, then overlays the supplied bytes, so data of
    // four bytes or less sets only the address.
    cIpAddrMask net{0, kAllOnes};
    std::memcpy(&net, data, length < sizeof net ? length : sizeof net);
    const uint32_t a = net.address;
    const uint32_t m = net.mask;
    // Address 0 with an all-ones mask is the row default and is always accepted.
    if (a == 0 && m == kAllOnes) return CFG_SUCCESS;
    if (a != 0) {
        if ((!ValIsUnicastIPv4(a) && a != kAllOnes) || !ValIsNetmask(m)) return CFG_INVALID_VALUE;
        if (!ValIsContiguousMask(m)) return CFG_OUT_OF_RANGE;
        return (a & m) == a ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    }
    // With address 0 only mask 0 is accepted, meaning every network.
    return m == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
}

int CliCheck(uint32_t row, uint16_t column, const void* data, uint32_t length) {
    const uint32_t v = ValueOf(data, length);
    switch (column) {
    case kIkeCliUsed:
    case kIkeCliPermanent:
    case kIkeCliAh:
    case kIkeCliEsp:
    case kIkeCliTunnel:
    case kIkeCliPfs: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeCliName: return TextIsGraphic(data, length) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeCliHost:
        // kIkeHostNone unbinds the client. Any other value must name a used host row.
        if (v == kIkeHostNone) return CFG_SUCCESS;
        return v < kIkeRows && HostPresent(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeCliRule: return v <= 2 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeCliPassive: {
        if (v > 1) return CFG_INVALID_VALUE;
        const cIkeClient* stored = RowOf<cIkeClient>(kIkeCliTable, row);
        // An unbound client, or one whose host row is not in use, may hold either value.
        if (!stored || stored->host == kIkeHostNone || !HostPresent(stored->host)) return CFG_SUCCESS;
        const cIkeHost* h = RowOf<cIkeHost>(kIkeHostTable, stored->host);
        // The host's peer kind takes precedence: a '*' peer forces 1, and otherwise an IP-port
        // local side forces 0.
        if (h->remoteIp[0] == cIkePeerAddr::kAny) return v == 1 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
        if (h->localIp.kind == cAddrOrIpPort::kIpPort) return v == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
        return CFG_SUCCESS;
    }
    case kIkeCliEspCipher: return v <= 8 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeCliEspAuth: return v <= 5 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kIkeCliAhAuth: return Range(v, 1, 2, CFG_OUT_OF_RANGE);
    case kIkeCliLifetime: return Range(v, 600, 86400, CFG_OUT_OF_RANGE);
    case kIkeCliNetLoc:
    case kIkeCliNetRem: return CheckClientNet(data, length);
    case kIkeCliModeCfgDns: return v == 0 || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// ---- hooks ----

bool UsedByte(CTabConfClass& table, uint32_t row) {
    // The first byte of every record in these three tables is the used flag, and only the value 1
    // counts as used.
    const uint8_t* record = table.GetRow(row);
    return record && record[0] == 1;
}

template <class Row, void (*Init)(Row&)>
CfgError Defaults(CTabConfClass& table, uint32_t row) {
    // Builds the defaults in a local row through Init and copies them over the whole record, which
    // also clears the used byte.
    uint8_t* record = table.GetRow(row);
    if (row >= kIkeRows || !record) return CFG_INVALID_INDEX;
    Row r;
    Init(r);
    std::memcpy(record, &r, sizeof r);
    return CFG_SUCCESS;
}

CfgError ResetRow(CTabConfClass& table, uint32_t row) {
    // This is the default delete: the row is reset to its defaults, and the row-change notice is
    // sent only if the reset succeeded.
    const CfgError r = table.SetRowDefaults(row);
    if (r == CFG_SUCCESS) table.OnRowChanged(row);
    return r;
}

CfgError ReturnZero(CTabConfClass&) { return CFG_SUCCESS; }

CfgError AddRow(CTabConfClass& table, uint32_t row) {
    if (row >= kIkeRows || !table.GetRow(row)) return CFG_INVALID_INDEX;
    // A used row cannot be added again and reports kIkeRecordExists instead of being reset.
    if (UsedByte(table, row)) return static_cast<CfgError>(kIkeRecordExists);
    table.SetRowDefaults(row);
    // The used byte is set after the defaults, since the defaults zero it.
    table.GetRow(row)[0] = 1;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError RemoveRow(CTabConfClass& table, uint32_t row) {
    if (row >= kIkeRows || !table.GetRow(row)) return CFG_INVALID_INDEX;
    // Removing an unused row reports kIkeRecordMissing.
    if (!UsedByte(table, row)) return static_cast<CfgError>(kIkeRecordMissing);
    table.DeleteRow(row);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The rows change places; sameOk: moving a row onto itself succeeds.
CfgError Exchange(CTabConfClass& table, uint32_t from, uint32_t to, bool sameOk) {
    // The source must be used and the target unused, so the swap in effect moves a row into an
    // empty slot and leaves the empty record behind.
    if (from >= kIkeRows || to >= kIkeRows) return CFG_INVALID_INDEX;
    if (!UsedByte(table, from)) return static_cast<CfgError>(kIkeRecordMissing);
    if (from == to) return sameOk ? CFG_SUCCESS : CFG_INVALID_INDEX;
    if (UsedByte(table, to)) return static_cast<CfgError>(kIkeRecordExists);
    uint8_t* a = table.GetRow(from);
    uint8_t* b = table.GetRow(to);
    if (!a || !b) return CFG_INVALID_INDEX;
    const uint32_t size = table.GetRecordSize();
    // The temporary record is sized for a host row, the largest record it serves. Any table whose
    // record is larger fails with CFG_INVALID_LENGTH before anything is copied.
    uint8_t temp[sizeof(cIkeHost)] = {};
    if (size > sizeof temp) return CFG_INVALID_LENGTH;
    std::memcpy(temp, a, size);
    std::memcpy(a, b, size);
    std::memcpy(b, temp, size);
    return CFG_SUCCESS;
}

CfgError MoveRow(CTabConfClass& table, uint32_t from, uint32_t to) {
    // For the key and client tables, moving a row onto itself is refused with CFG_INVALID_INDEX.
    const CfgError r = Exchange(table, from, to, false);
    if (r == CFG_SUCCESS) table.OnTableChanged();
    return r;
}

CfgError HostMoveRow(CTabConfClass& table, uint32_t from, uint32_t to) {
    const CfgError r = Exchange(table, from, to, true);
    // A host moved onto itself succeeds without any client update or notification.
    if (r != CFG_SUCCESS || from == to) return r;
    for (uint32_t c = 0; c < kIkeRows; ++c) {
        const cIkeClient* client = RowOf<cIkeClient>(kIkeCliTable, c);
        // Clients that pointed at the old slot follow the host. Rows run from 0 to 254, so the
        // byte cast never produces kIkeHostNone.
        if (client && client->used == 1 && client->host == from) SetClientByte(c, kIkeCliHost, static_cast<uint8_t>(to));
    }
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError HostDeleteRow(CTabConfClass& table, uint32_t row) {
    // The record is fetched before the bounds check; a row at or beyond kIkeRows still returns
    // CFG_INVALID_INDEX.
    cIkeHost* h = reinterpret_cast<cIkeHost*>(table.GetRow(row));
    if (row >= kIkeRows || !h) return CFG_INVALID_INDEX;
    for (uint32_t c = 0; c < kIkeRows; ++c) {
        const cIkeClient* client = RowOf<cIkeClient>(kIkeCliTable, c);
        // Every used client bound to this host is unbound first, so no client points at the reset
        // row.
        if (client && client->used == 1 && client->host == row) SetClientByte(c, kIkeCliHost, kIkeHostNone);
    }
    // The host's list reference is released and its id cleared before the row is reinitialised. If
    // the release fails, the error is returned with the clients already unbound.
    if (h->remoteIp[5] != 0) {
        const int r = ListRelease(h->remoteIp[5]);
        if (r != CFG_SUCCESS) return static_cast<CfgError>(r);
        h->remoteIp[5] = 0;
    }
    // Reinitialising zeroes the used byte, which is how the row becomes free.
    IkeHostRowInit(*h);
    table.OnRowChanged(row);
    return CFG_SUCCESS;
}

CfgError HostDeleteAll(CTabConfClass& table) {
    // Deletes each used host through HostDeleteRow, so clients and list references are handled for
    // every row. Per-row results are not collected, and the function always returns CFG_SUCCESS.
    for (uint32_t row = 0; row < kIkeRows; ++row)
        if (UsedByte(table, row)) HostDeleteRow(table, row);
    return CFG_SUCCESS;
}

bool HostUsesList(CTabConfClass& table, uint32_t row, uint32_t list) {
    const cIkeHost* h = reinterpret_cast<const cIkeHost*>(table.GetRow(row));
    // List 0 means no list and never matches.
    return list != 0 && row < kIkeRows && h && h->used == 1 && h->remoteIp[5] == list;
}

bool NoList(CTabConfClass&, uint32_t, uint32_t) { return false; }

CfgError PskValidate(CTabConfClass&, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    // Rejects null data or length before dereferencing the length pointer.
    if (!data || !length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(PskCheck(row, id, data, *length));
}

CfgError HostValidate(CTabConfClass&, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    // The host validate hook applies the effects of HostCheck, while the check hook below only
    // tests the value.
    return static_cast<CfgError>(HostCheck(row, id, data, *length, true));
}

CfgError HostCheckOnly(CTabConfClass&, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(HostCheck(row, id, data, *length, false));
}

CfgError CliValidate(CTabConfClass&, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(CliCheck(row, id, data, *length));
}

// These defaults are shared by the three tables. Bulk delete and after-load do nothing, no row
// uses a list, and deleting a row only resets it.
CTabClassHooks CommonHooks() {
    CTabClassHooks h{};
    h.deleteAllRows = ReturnZero;
    h.rowUsesList = NoList;
    h.afterLoad = ReturnZero;
    h.isRowUsed = UsedByte;
    h.insertRow = AddRow;
    h.removeRow = RemoveRow;
    h.moveRow = MoveRow;
    h.deleteRow = ResetRow;
    return h;
}

const CTabClassHooks kPskHooks = [] {
    CTabClassHooks h = CommonHooks();
    h.validateParam = PskValidate;
    // PSK columns have no side effects, so validating and checking run the same function.
    h.checkParam = PskValidate;
    h.setRowDefaults = Defaults<cIkePresharedKey, IkePskRowInit>;
    return h;
}();

// Host rows own list references and client bindings, so delete, delete-all, list use and move are
// replaced with the host-aware versions.
const CTabClassHooks kHostHooks = [] {
    CTabClassHooks h = CommonHooks();
    h.validateParam = HostValidate;
    h.checkParam = HostCheckOnly;
    h.setRowDefaults = Defaults<cIkeHost, IkeHostRowInit>;
    h.deleteRow = HostDeleteRow;
    h.deleteAllRows = HostDeleteAll;
    h.rowUsesList = HostUsesList;
    h.moveRow = HostMoveRow;
    return h;
}();

// Client checks have no side effects, so validating and checking share one function.
const CTabClassHooks kCliHooks = [] {
    CTabClassHooks h = CommonHooks();
    h.validateParam = CliValidate;
    h.checkParam = CliValidate;
    h.setRowDefaults = Defaults<cIkeClient, IkeCliRowInit>;
    return h;
}();

int Insert(uint16_t id, uint32_t row) {
    CTabConfClass* t = TableOf(id);
    // Dispatches to the table object, so the registered hooks apply; a missing table gives
    // CFG_TABLE_NOT_PRESENT.
    return t ? t->InsertRow(row) : CFG_TABLE_NOT_PRESENT;
}
int Remove(uint16_t id, uint32_t row) {
    CTabConfClass* t = TableOf(id);
    return t ? t->RemoveRow(row) : CFG_TABLE_NOT_PRESENT;
}
int Move(uint16_t id, uint32_t from, uint32_t to) {
    CTabConfClass* t = TableOf(id);
    return t ? t->MoveRow(from, to) : CFG_TABLE_NOT_PRESENT;
}

}  // namespace

const cIpsecCodeTable kIkeNattTable{kNattRows, std::size(kNattRows), 2};
const cIpsecCodeTable kIkePeerTypeTable{kPeerTypeRows, std::size(kPeerTypeRows), 5};
const cIpsecCodeTable kIkeDhTable{kDhRows, std::size(kDhRows), 3};
const cIpsecCodeTable kIkeIdTable{kIdRows, std::size(kIdRows), 5};
const cIpsecCodeTable kIkeModeTable{kModeRows, std::size(kModeRows), 1};
const cIpsecCodeTable kIkeAuthTable{kAuthRows, std::size(kAuthRows), 1};
const cIpsecCodeTable kIkeCertPeerTable{kCertPeerRows, std::size(kCertPeerRows), 2};
const cIpsecCodeTable kIkeDpdActionTable{kDpdActionRows, std::size(kDpdActionRows), 1};
const cIpsecCodeTable kIkeXauthTable{kXauthRows, std::size(kXauthRows), 2};
const cIpsecCodeTable kIkeModeCfgTable{kModeCfgRows, std::size(kModeCfgRows), 2};

const char* IkeIdTypeName(uint32_t code, bool peer) {
    // Code 0 has no row in the identity table: it is "LOCIP" for the local side and "REMIP" for
    // the peer.
    if (code == 0) return peer ? "REMIP" : "LOCIP";
    return IpsecCodeText(kIkeIdTable, code);
}

int IkeIdTypeFromName(const char* text, uint8_t* code, bool peer) {
    if (!text || !code) return CFG_INVALID_VALUE;
    if (TxtEqualNoCase(text, "LOCIP") || TxtEqualNoCase(text, "REMIP")) {
        // Each side accepts only its own name for code 0. For example, with peer true, "LOCIP" is
        // refused with CFG_INVALID_VALUE.
        if (TxtEqualNoCase(text, peer ? "LOCIP" : "REMIP")) return CFG_INVALID_VALUE;
        *code = 0;
        return CFG_SUCCESS;
    }
    return IpsecCodeFromText(kIkeIdTable, text, code);
}

int cIkePeerAddr::Parse(const char* text) {
    if (!text) return CFG_INVALID_POINTER;
    if (!text[0]) return CFG_INVALID_LENGTH;
    // The address is cleared first, so a failed parse leaves it cleared rather than partly set.
    Clear();
    uint32_t addr = 0;
    // Tried in order: a dotted IPv4 address, then "*", then a list name, and the list lookup's
    // error is returned if none fits.
    if (ValParseIPv4(text, &addr)) {
        address = addr;
        return CFG_SUCCESS;
    }
    if (std::strcmp(text, "*") == 0) {
        kind = kAny;
        return CFG_SUCCESS;
    }
    uint8_t id = 0;
    const int r = ListIdByName(text, &id, 1);
    if (r != CFG_SUCCESS) return r;
    kind = kList;
    list = id;
    return CFG_SUCCESS;
}

char* cIkePeerAddr::Format(char* buffer, uint32_t size) const {
    if (!buffer || size == 0) return buffer;
    cTextStream s;
    s.Bind(buffer, size);
    if (kind == kAny) {
        s.AppendChar('*');
    } else if (kind == kList) {
        char name[32] = {};
        // List 0, or a list whose name cannot be read, shows as "NONE".
        if (list == 0 || ListGetName(list, name, sizeof name) != CFG_SUCCESS)
            s.AppendText("NONE");
        else
            s.AppendText(name);
    } else {
        TxtAppendIPv4(s, address, 1);
    }
    s.Finish();
    return buffer;
}

// An all-zero key row: unused, type 0 and an empty key whose length byte is 0.
void IkePskRowInit(cIkePresharedKey& row) { std::memset(&row, 0, sizeof row); }

int IkePskCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (row >= kIkeRows) return CFG_INVALID_INDEX;
    return PskCheck(row, column, data, length);
}

int IkePskAdd(uint32_t row) { return Insert(kIkePskTable, row); }
int IkePskRemove(uint32_t row) { return Remove(kIkePskTable, row); }
int IkePskMove(uint32_t from, uint32_t to) { return Move(kIkePskTable, from, to); }

int IkePskSetKey(uint32_t row, const char* text, uint32_t length) {
    if (!text) return CFG_INVALID_VALUE;
    // Only printable ASCII from 32 to 126 is accepted, and at most kIkePskKeyMax characters.
    if (length > kIkePskKeyMax) return CFG_INVALID_LENGTH;
    for (uint32_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126) return CFG_INVALID_VALUE;
    }
    // The stored form is a length byte followed by the key passed through IkeComplementCopy. The
    // full form is always written, whatever the key's length.
    uint8_t form[kIkePskKeyMax + 1] = {};
    form[0] = static_cast<uint8_t>(length);
    uint32_t size = length;
    IkeComplementCopy(text, length, form + 1, &size);
    uint32_t formLength = sizeof form;
    const int r = TabSetParam(kIkePskTable, row, kIkePskKey, form, &formLength);
    // The local copy of the key form is zeroed once the store has it, so it does not remain on the
    // stack.
    std::memset(form, 0, sizeof form);
    return r;
}

int IkePskGetKey(uint32_t row, char* buffer, uint32_t size) {
    if (!buffer) return CFG_INVALID_POINTER;
    // The buffer must hold kIkePskKeyMax characters plus a NUL. It is zeroed before the copy, so
    // the key text always ends in a NUL.
    if (size <= kIkePskKeyMax) return CFG_INVALID_LENGTH;
    uint8_t form[kIkePskKeyMax + 1] = {};
    uint32_t formLength = sizeof form;
    const int r = TabGetParam(kIkePskTable, row, kIkePskKey, form, &formLength);
    if (r != CFG_SUCCESS) return r;
    std::memset(buffer, 0, size);
    // A stored length byte above the maximum is capped, so the copy never reads past the form.
    uint32_t n = form[0] <= kIkePskKeyMax ? form[0] : kIkePskKeyMax;
    IkeComplementCopy(form + 1, n, buffer, &n);
    std::memset(form, 0, sizeof form);
    return CFG_SUCCESS;
}

void IkeHostRowInit(cIkeHost& row) {
    // Every default lies within the ranges HostCheck enforces, and a delay of 30 below a timeout
    // of 120 keeps the DPD cross rule.
    std::memset(&row, 0, sizeof row);
    row.localIp.Clear();
    reinterpret_cast<cIkePeerAddr*>(row.remoteIp)->Clear();
    row.cipher = 8;
    row.auth = 0;
    row.hash = 2;
    row.dhGroup = 1;
    row.saTry = 3;
    row.lifetime = 3600;
    row.natTraversal = 255;
    row.side = 3;
    row.certSend = 1;
    row.certVerify = 1;
    row.dpd = 1;
    row.dpdDelay = 30;
    row.dpdTimeout = 120;
}

void IkeCliRowInit(cIkeClient& row) {
    std::memset(&row, 0, sizeof row);
    // A new client is unbound, with PASSIVE 1. Both networks take the address 0 with all-ones mask
    // default, which CheckClientNet accepts.
    row.host = kIkeHostNone;
    row.rule = 2;
    row.passive = 1;
    row.permanent = 1;
    row.esp = 1;
    row.tunnel = 1;
    row.espCipher = 8;
    row.espAuth = 2;
    row.ahAuth = 2;
    row.lifetime = 28800;
    const cIpAddrMask net{0, kAllOnes};
    std::memcpy(row.localNet, &net, sizeof net);
    std::memcpy(row.remoteNet, &net, sizeof net);
    row.pfs = 1;
}

int IkeHostCheckField(uint32_t row, uint16_t column, void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (row >= kIkeRows) return CFG_INVALID_INDEX;
    // Runs the check with apply true, so an accepted value also updates clients and list
    // references.
    return HostCheck(row, column, data, length, true);
}

int IkeCliCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (row >= kIkeRows) return CFG_INVALID_INDEX;
    return CliCheck(row, column, data, length);
}

int IkeHostAdd(uint32_t row) { return Insert(kIkeHostTable, row); }
int IkeHostRemove(uint32_t row) { return Remove(kIkeHostTable, row); }
int IkeHostMove(uint32_t from, uint32_t to) { return Move(kIkeHostTable, from, to); }
int IkeCliAdd(uint32_t row) { return Insert(kIkeCliTable, row); }
int IkeCliRemove(uint32_t row) { return Remove(kIkeCliTable, row); }
int IkeCliMove(uint32_t from, uint32_t to) { return Move(kIkeCliTable, from, to); }

// The store calls these hook sets for the three table numbers, so the row wrappers above depend on
// this having run.
void IkeRegisterTableHooks() {
    TabRegisterClassHooks(kIkePskTable, &kPskHooks);
    TabRegisterClassHooks(kIkeHostTable, &kHostHooks);
    TabRegisterClassHooks(kIkeCliTable, &kCliHooks);
}
