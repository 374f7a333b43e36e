/*
 * Parses, checks and formats the packed IP field values declared alongside: local endpoints,
 * source-address selectors, address-or-resource values, ranges and lists, address selectors,
 * remote-host selectors and server host-or-address values. Most types follow one pattern: Clear or
 * InitKind zeroes the struct and sets the kind, a checking setter validates before it touches
 * anything, and Validate requires every field the kind does not use to be zero. Parse tries
 * keywords first, then quoted list names, the "Ip-" resource form, a dotted address, and finally
 * ranges or host names. Format binds a cTextStream to the caller's buffer and finishes it.
 * Resource numbers, ports, router parameters and list names and types are all looked up through
 * ValueServices().
 */
#include "common/values/ip_values.h"

#include <cstring>

#include "common/result_codes.h"
#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/value_services.h"

namespace {

// Upper bound for list ids accepted by SetList and Validate of cIpAddrSel and cHostSel; the lower
// bound is 1.
constexpr uint8_t kMaxListId = 250;
// Longest host name kept; the 65-byte name fields leave room for its terminating NUL.
constexpr uint32_t kHostNameMax = 64;
// Resource type passed to ResIsValidNumber; the two constants below are the port type and
// parameter read by AppendRouterAddress.
constexpr uint16_t kIpResType = 721;
constexpr uint16_t kIpRouterPortType = 180;
constexpr uint16_t kRouterIdParam = 22;

bool IsValidIpRes(uint16_t number) { return ValueServices().ResIsValidNumber(kIpResType, number); }

bool Is(const char* text, const char* keyword) { return TxtCompareNoCase(text, keyword) == 0; }

// "IP-" in any case followed by a number of one to five digits.
enum class IpResText { kNotIpRes, kBadNumber, kNumber };

IpResText ParseIpResText(const char* text, uint16_t* number) {
    if (!(TxtToUpper(text[0]) == 'I' && TxtToUpper(text[1]) == 'P' && text[2] == '-')) return IpResText::kNotIpRes;
    return ValParseU16(text + 3, number) ? IpResText::kNumber : IpResText::kBadNumber;
}

void AppendAddress(cTextStream& out, uint32_t address) { TxtAppendIPv4(out, address, 1); }

// The router's address written after "R-ID": the router id of the IP router
// port, or the first usable address of the IP ports when that is 0.
void AppendRouterAddress(cTextStream& out) {
    uint16_t port = 0;
    // A missing port of that type prints "NotAvailable"; a failing parameter read prints
    // "Unknown".
    if (!ValueServices().PortFindByType(kIpRouterPortType, &port)) {
        out.AppendText("NotAvailable");
        return;
    }
    uint32_t routerId = 0;
    // length goes in as the size of the receiving variable.
    uint32_t length = sizeof routerId;
    if (ValueServices().PortGetParam(port, kRouterIdParam, &routerId, &length) != kOk) {
        out.AppendText("Unknown");
        return;
    }
    if (routerId == 0) routerId = ValueServices().IpPortFirstAddress();
    AppendAddress(out, routerId);
}

void AppendQuotedList(cTextStream& out, uint8_t list) {
    out.AppendChar('\'');
    ValueServices().ListAppendName(list, out);
    out.AppendChar('\'');
}

// An error from ListGetItemType is returned unchanged; otherwise kOk when the list's item type is
// one of the count allowed values, else kBadListType.
int CheckListType(uint8_t list, const uint8_t* allowed, size_t count) {
    uint8_t itemType = 0;
    int rc = ValueServices().ListGetItemType(list, &itemType);
    if (rc != kOk) return rc;
    for (size_t i = 0; i < count; ++i) {
        if (allowed[i] == itemType) return kOk;
    }
    return kBadListType;
}

// Address lists, address-range lists, master-rule and rule lists.
int CheckAddressList(uint8_t list) {
    static constexpr uint8_t kTypes[] = {8, 9, 2, 1};
    // sizeof gives the element count only because each element is one byte.
    return CheckListType(list, kTypes, sizeof kTypes);
}

bool IsUnicastNonZero(uint32_t address) { return address != 0 && ValIsUnicastIPv4(address); }

// Host name of a name field, NUL-terminated within the field.
bool IsValidStoredHostName(const char* name, size_t size) {
    // n < size proves a NUL lies inside the field. A 65-byte field with no NUL gives n == 65 and
    // fails before ValIsHostName reads past it.
    size_t n = strnlen(name, size);
    return n > 0 && n < size && ValIsHostName(name);
}

// Zero-fills the whole field first, so the copy is always NUL-terminated and the unused tail is
// zero. At most size - 1 characters are copied, and only ASCII capitals are lowered: "MyHost"
// becomes "myhost".
void CopyLowerName(char* field, size_t size, const char* text, size_t n) {
    std::memset(field, 0, size);
    for (size_t i = 0; i < n && i + 1 < size; ++i) {
        char c = text[i];
        field[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

}  // namespace

// ---- cIpEndpoint ----

void cIpEndpoint::Clear() { std::memset(this, 0, sizeof *this); }

// Clearing first zeroes ipRes and address, which is what Validate demands of every kind.
void cIpEndpoint::InitKind(uint8_t k) {
    Clear();
    kind = k;
}

// The number is checked before InitKind, so a failing call leaves the endpoint as it was.
int cIpEndpoint::SetIpResource(uint16_t number) {
    if (!IsValidIpRes(number)) return kOutOfRange;
    InitKind(kIpRes);
    ipRes = number;
    return kOk;
}

int cIpEndpoint::SetAddress(uint32_t addr) {
    if (!IsUnicastNonZero(addr)) return kOutOfRange;
    InitKind(kAddress);
    address = addr;
    return kOk;
}

// kAny reaches the default and fails here; only ValidateFor and ValidateAllowAny can accept it.
int cIpEndpoint::Validate() const {
    switch (kind) {
    case kAddress:
        if (!IsUnicastNonZero(address)) return kOutOfRange;
        return ipRes != 0 ? kBadValue : kOk;
    case kIpRes:
        if (!IsValidIpRes(ipRes)) return kOutOfRange;
        return address != 0 ? kBadValue : kOk;
    case kRouterId:
    case kOutIp:
    case kSys: return (ipRes != 0 || address != 0) ? kBadValue : kOk;
    default: return kBadValue;
    }
}

// SYS is always out of range. Any passes only with flag 1 and OUT-IP only with flag 0, so
// ValidateFor(1) on OUT-IP gives kOutOfRange. Every other kind is judged by Validate.
int cIpEndpoint::ValidateFor(uint8_t flag) const {
    switch (kind) {
    case kSys: return kOutOfRange;
    case kAny: return flag == 1 ? kOk : kOutOfRange;
    case kOutIp: return flag == 0 ? kOk : kOutOfRange;
    default: return Validate();
    }
}

// Unlike ValidateFor, SYS and OUT-IP go on to Validate, which accepts them when their other fields
// are zero.
int cIpEndpoint::ValidateAllowAny(uint8_t flag) const {
    if (kind == kAny) return flag == 1 ? kOk : kOutOfRange;
    return Validate();
}

char* cIpEndpoint::Format(char* buffer, uint32_t capacity, bool showRouterAddress) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    switch (kind) {
    case kIpRes: out.AppendText("Ip-").AppendUInt(ipRes); break;
    case kAddress: AppendAddress(out, address); break;
    case kRouterId:
        out.AppendText("R-ID");
        if (showRouterAddress) {
            out.AppendText(" (");
            AppendRouterAddress(out);
            out.AppendChar(')');
        }
        break;
    case kOutIp: out.AppendText("OUT-IP"); break;
    case kAny: out.AppendChar('*'); break;
    case kSys: out.AppendText("SYS"); break;
    default: out.AppendText("Invalid value"); break;
    }
    out.Finish();
    return buffer;
}

// Because of Clear, any failure after the first check leaves the endpoint all zero, which reads as
// kind kIpRes with number 0. Keywords are tried first, then the "Ip-" form, then a dotted address.
int cIpEndpoint::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    Clear();
    if (Is(text, "R-ID")) {
        InitRouterId();
        return kOk;
    }
    if (Is(text, "OUT-IP")) {
        InitOutIp();
        return kOk;
    }
    if (Is(text, "*")) {
        InitAny();
        return kOk;
    }
    if (Is(text, "SYS")) {
        InitSys();
        return kOk;
    }
    uint16_t number = 0;
    switch (ParseIpResText(text, &number)) {
    case IpResText::kNumber: return SetIpResource(number);
    case IpResText::kBadNumber: return kBadValue;
    case IpResText::kNotIpRes: break;
    }
    uint32_t addr = 0;
    if (!ValParseIPv4(text, &addr)) return kBadValue;
    return SetAddress(addr);
}

// ---- cSrcAddrSel ----

void cSrcAddrSel::SetAddress(uint32_t addr) {
    kind = kAddress;
    address = addr;
    ipRes = kIpResNone;
}

// The number is not checked here; ValParseSrcAddrSel checks it first.
void cSrcAddrSel::SetIpResource(uint16_t number) {
    kind = kIpPort;
    address = 0;
    ipRes = number;
}

void cSrcAddrSel::InitRouterId() { SetAddress(0); }
void cSrcAddrSel::InitOutIp() { SetAddress(0xFFFFFFFFu); }

void cSrcAddrSel::InitSys() {
    kind = kSys;
    address = 0;
    ipRes = kIpResNone;
}

// The router-id and OUT-IP tests must come before IsAddress, because both are kAddress values and
// would otherwise print as plain addresses. An unknown kind finishes the still empty text and
// returns kBadValue.
int FmtSrcAddrSel(cSrcAddrSel sel, char* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) return kBadPointer;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (sel.IsSys()) {
        out.AppendText("SYS");
    } else if (sel.IsRouterId()) {
        out.AppendText("R-ID (");
        AppendRouterAddress(out);
        out.AppendChar(')');
    } else if (sel.IsOutIp()) {
        out.AppendText("OUT-IP");
    } else if (sel.IsIpPort()) {
        if (sel.ipRes == kIpResNone) {
            out.AppendText("NONE");
        } else {
            out.AppendText("Ip-").AppendUInt(sel.ipRes);
        }
    } else if (sel.IsAddress()) {
        AppendAddress(out, sel.address);
    } else {
        out.Finish();
        return kBadValue;
    }
    out.Finish();
    return kOk;
}

int ValParseSrcAddrSel(const char* text, cSrcAddrSel* sel) {
    if (text == nullptr || sel == nullptr) return kBadPointer;
    if (text[0] == 0) return kBadValue;
    if (Is(text, "SYS")) {
        sel->InitSys();
        return kOk;
    }
    if (Is(text, "R-ID")) {
        sel->InitRouterId();
        return kOk;
    }
    if (Is(text, "OUT-IP")) {
        sel->InitOutIp();
        return kOk;
    }
    uint16_t number = 0;
    switch (ParseIpResText(text, &number)) {
    case IpResText::kNumber:
        if (!IsValidIpRes(number)) return kOutOfRange;
        sel->SetIpResource(number);
        return kOk;
    case IpResText::kBadNumber: return kBadValue;
    case IpResText::kNotIpRes: break;
    }
    uint32_t addr = 0;
    if (!ValParseIPv4(text, &addr)) return kBadValue;
    sel->SetAddress(addr);
    return kOk;
}

// ---- cAddrOrIpPort ----

void cAddrOrIpPort::Clear() {
    // This is the unset state that IsUnset and the "#" text stand for.
    kind = kAddress;
    address = 0;
    ipRes = kIpResNone;
}

void cAddrOrIpPort::SetIpPort(uint16_t number) {
    Clear();
    kind = kIpPort;
    ipRes = number;
}

// ---- cIpSubnetOrPort, cDhcpPool ----

bool ValParseIpResName(const char* text, uint16_t* number) {
    return text != nullptr && ParseIpResText(text, number) == IpResText::kNumber;
}

void cIpSubnetOrPort::Clear() {
    kind = kAddress;
    address = 0;
    mask = 0;
    ipRes = kIpResNone;
}

void cIpSubnetOrPort::SetIpPort(uint16_t number) {
    Clear();
    kind = kIpPort;
    ipRes = number;
}

// Zeroing the auto flag here, and the range in SetAuto, keeps the two forms exclusive.
void cDhcpPool::SetRange(uint32_t from, uint32_t to) {
    std::memset(this, 0, sizeof *this);
    first = from;
    last = to;
}

void cDhcpPool::SetAuto() {
    std::memset(this, 0, sizeof *this);
    autoFlag = 1;
}

int cDhcpPool::BothAuto(const cDhcpPool& other) const {
    constexpr int kPoolConflict = 323;
    return IsAuto() && other.IsAuto() ? kPoolConflict : kOk;
}

// Resource kIpResNone prints "NONE". The unset value prints "#" only when allowHash is set;
// otherwise it goes through AppendAddress like any address.
char* cAddrOrIpPort::Format(char* buffer, uint32_t capacity, bool allowHash) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (kind == kIpPort) {
        if (ipRes == kIpResNone) {
            out.AppendText("NONE");
        } else {
            out.AppendText("Ip-").AppendUInt(ipRes);
        }
    } else if (IsUnset() && allowHash) {
        out.AppendChar('#');
    } else {
        AppendAddress(out, address);
    }
    out.Finish();
    return buffer;
}

int cAddrOrIpPort::Parse(const char* text, bool allowHash) {
    if (text == nullptr) return kBadPointer;
    if (text[0] == 0) return kBadLength;
    Clear();
    if (allowHash && std::strcmp(text, "#") == 0) return kOk;
    uint32_t addr = 0;
    if (ValParseIPv4(text, &addr)) {
        address = addr;
        return kOk;
    }
    uint16_t number = 0;
    if (ParseIpResText(text, &number) == IpResText::kNumber) {
        kind = kIpPort;
        ipRes = number;
        return kOk;
    }
    return kBadValue;
}

// ---- cIpRangeOrList ----

void cIpRangeOrList::InitAll() {
    list = 0;
    first = 0;
    last = 0xFFFFFFFFu;
}

// All zero is the any value, which Format prints as "*".
void cIpRangeOrList::Clear() { std::memset(this, 0, sizeof *this); }

// A nonzero list wins over the range fields in Format and IsList.
void cIpRangeOrList::SetList(uint8_t listId) {
    list = listId;
    first = 0;
    last = 0;
}

void cIpRangeOrList::SetSingle(uint32_t addr) {
    list = 0;
    first = addr;
    last = addr;
}

void cIpRangeOrList::SetRange(uint32_t from, uint32_t to) {
    list = 0;
    first = from;
    last = to;
}

bool cIpRangeOrList::IsAny() const { return list == 0 && first == 0 && last == 0; }

// Order: "*" or "ANY", quoted list name, single address, then "from:to". Nothing is changed until
// a form succeeds, so the value stays as it was on any error.
int cIpRangeOrList::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    if (std::strcmp(text, "*") == 0 || Is(text, "ANY")) {
        Clear();
        return kOk;
    }
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        if (rc != kOk) return rc;
        SetList(id);
        return kOk;
    }
    uint32_t addr = 0;
    if (ValParseIPv4(text, &addr)) {
        if (addr == 0) return kBadValue;
        SetSingle(addr);
        return kOk;
    }
    size_t length = strnlen(text, 32);
    const char* colon = std::strchr(text, ':');
    if (length >= 32 || colon == nullptr) return kBadValue;
    size_t firstLength = static_cast<size_t>(colon - text);
    size_t lastLength = length - firstLength - 1;
    if (firstLength < 1 || firstLength > 15 || lastLength < 1 || lastLength > 15) return kBadValue;
    uint32_t from = 0;
    uint32_t to = 0;
    if (!ValParseIPv4N(text, static_cast<uint32_t>(firstLength), &from) || !ValParseIPv4(colon + 1, &to)) {
        return kBadValue;
    }
    if (from == 0 || to == 0 || to < from) return kBadValue;
    SetRange(from, to);
    return kOk;
}

char* cIpRangeOrList::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    // A list is tested first; a single address prints alone, when first equals last.
    if (list != 0) {
        AppendQuotedList(out, list);
    } else if (IsAny()) {
        out.AppendChar('*');
    } else {
        AppendAddress(out, first);
        if (first != last) {
            out.AppendChar(':');
            AppendAddress(out, last);
        }
    }
    out.Finish();
    return buffer;
}

// ---- cIpAddrSel ----

void cIpAddrSel::Clear() { std::memset(this, 0, sizeof *this); }

void cIpAddrSel::InitKind(uint8_t k) {
    Clear();
    kind = k;
}

// Only the id's range is checked here; the list's item type is checked in Validate.
int cIpAddrSel::SetList(uint8_t listId) {
    if (listId < 1 || listId > kMaxListId) return kOutOfRange;
    InitKind(kList);
    list = listId;
    return kOk;
}

// A single address is a one-address range; IsSingle and IsRange tell them apart by first == last.
int cIpAddrSel::SetSingle(uint32_t addr) { return SetRange(addr, addr); }

int cIpAddrSel::SetRange(uint32_t from, uint32_t to) {
    if (!ValIsUnicastIPv4(from) || !ValIsUnicastIPv4(to) || to < from) return kOutOfRange;
    InitKind(kRange);
    first = from;
    last = to;
    return kOk;
}

// For lists Validate also asks ValueServices for the item type, so its result follows the list's
// current type and passes lookup errors through.
int cIpAddrSel::Validate() const {
    switch (kind) {
    case kRange:
        if (!ValIsUnicastIPv4(first) || !ValIsUnicastIPv4(last)) return kOutOfRange;
        return list != 0 ? kBadValue : kOk;
    case kList: {
        if (list < 1 || list > kMaxListId) return kOutOfRange;
        int rc = CheckAddressList(list);
        if (rc != kOk) return rc;
        return (first != 0 || last != 0) ? kBadValue : kOk;
    }
    case kAny:
    case kNone:
    case kSys: return (list != 0 || first != 0 || last != 0) ? kBadValue : kOk;
    default: return kBadValue;
    }
}

char* cIpAddrSel::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    switch (kind) {
    case kAny: out.AppendChar('*'); break;
    case kNone: out.AppendChar('#'); break;
    case kSys: out.AppendText("SYS"); break;
    case kList: AppendQuotedList(out, list); break;
    case kRange:
        AppendAddress(out, first);
        if (first != last) {
            out.AppendChar(':');
            AppendAddress(out, last);
        }
        break;
    default: out.AppendText("Invalid value"); break;
    }
    out.Finish();
    return buffer;
}

// Clear makes kind kAny, so after a failed parse the selector reads as "*" until reset; callers
// must act on the return code. The "from:to" split matches cIpRangeOrList::Parse, but SetRange
// enforces the unicast and order rules.
int cIpAddrSel::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    Clear();
    if (std::strcmp(text, "*") == 0) {
        InitAny();
        return kOk;
    }
    if (Is(text, "NONE") || std::strcmp(text, "#") == 0) {
        InitNone();
        return kOk;
    }
    if (Is(text, "SYS")) {
        InitSys();
        return kOk;
    }
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        return rc != kOk ? rc : SetList(id);
    }
    uint32_t addr = 0;
    if (ValParseIPv4(text, &addr)) return SetSingle(addr);

    size_t length = strnlen(text, 32);
    if (length >= 32) return kBadValue;
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) return kBadValue;
    size_t firstLength = static_cast<size_t>(colon - text);
    size_t lastLength = length - firstLength - 1;
    if (firstLength < 1 || firstLength > 15 || lastLength < 1 || lastLength > 15) return kBadValue;
    uint32_t from = 0;
    uint32_t to = 0;
    if (!ValParseIPv4N(text, static_cast<uint32_t>(firstLength), &from) || !ValParseIPv4(colon + 1, &to)) {
        return kBadValue;
    }
    return SetRange(from, to);
}

// ---- cHostSel ----

void cHostSel::Clear() { std::memset(this, 0, sizeof *this); }

void cHostSel::InitKind(uint8_t k) {
    Clear();
    kind = k;
}

int cHostSel::SetList(uint8_t listId) {
    if (listId < 1 || listId > kMaxListId) return kOutOfRange;
    InitKind(kList);
    list = listId;
    return kOk;
}

int cHostSel::SetAddress(uint32_t addr) {
    if (!IsUnicastNonZero(addr)) return kOutOfRange;
    InitKind(kAddress);
    address = addr;
    return kOk;
}

// ValIsHostName runs before the length check; a name over 64 characters gives kBadLength and is
// stored lowered, "Server1" becoming "server1".
int cHostSel::SetHostName(const char* text) {
    if (text == nullptr) return kBadPointer;
    if (text[0] == 0 || !ValIsHostName(text)) return kOutOfRange;
    size_t n = strnlen(text, kHostNameMax + 1);
    if (n > kHostNameMax) return kBadLength;
    InitKind(kHostName);
    CopyLowerName(name, sizeof name, text, n);
    return kOk;
}

// For kHostName the name must have its NUL inside the field; for other kinds only the first byte
// is tested for emptiness.
int cHostSel::Validate() const {
    bool nameEmpty = name[0] == 0;
    switch (kind) {
    case kAny:
    case kNone: return (list != 0 || address != 0 || !nameEmpty) ? kBadValue : kOk;
    case kList: {
        if (list < 1 || list > kMaxListId) return kOutOfRange;
        int rc = CheckAddressList(list);
        if (rc != kOk) return rc;
        return (address != 0 || !nameEmpty) ? kBadValue : kOk;
    }
    case kAddress:
        if (!IsUnicastNonZero(address)) return kOutOfRange;
        return (list != 0 || !nameEmpty) ? kBadValue : kOk;
    case kHostName:
        if (!IsValidStoredHostName(name, sizeof name)) return kOutOfRange;
        return (list != 0 || address != 0) ? kBadValue : kOk;
    default: return kBadValue;
    }
}

// Host names pass only with flag 0, and any and list only with flag 1; none and address pass with
// either. kAny with flag 0 gives kOutOfRange.
int cHostSel::ValidateFor(uint8_t flag) const {
    int rc = Validate();
    if (rc != kOk) return rc;
    if (kind == kHostName && flag != 0) return kOutOfRange;
    if ((kind == kAny || kind == kList) && flag != 1) return kOutOfRange;
    return kOk;
}

char* cHostSel::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    switch (kind) {
    case kAny: out.AppendChar('*'); break;
    case kNone: out.AppendChar('#'); break;
    case kList: AppendQuotedList(out, list); break;
    case kAddress: AppendAddress(out, address); break;
    case kHostName: out.AppendBytes(name, static_cast<uint32_t>(strnlen(name, kHostNameMax))); break;
    default: out.AppendText("Invalid value"); break;
    }
    out.Finish();
    return buffer;
}

// Text matching no earlier form is taken as a host name, so SetHostName's checks decide the final
// error.
int cHostSel::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    Clear();
    if (std::strcmp(text, "*") == 0) {
        InitAny();
        return kOk;
    }
    if (Is(text, "NONE") || std::strcmp(text, "#") == 0) {
        InitNone();
        return kOk;
    }
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ValueServices().ListIdFromQuotedName(text, &id);
        return rc != kOk ? rc : SetList(id);
    }
    uint32_t addr = 0;
    if (ValParseIPv4(text, &addr)) return SetAddress(addr);
    return SetHostName(text);
}

// ---- cHostOrAddr ----

void cHostOrAddr::ClearAll() { std::memset(this, 0, sizeof *this); }

// Only the first name byte is reset, unlike ClearAll. Parse follows it with SetAddress or SetName,
// and both rewrite the whole name field.
void cHostOrAddr::Clear() {
    kind = kAuto;
    address = 0;
    name[0] = 0;
}

void cHostOrAddr::SetAuto() { ClearAll(); }

void cHostOrAddr::SetNameKind() {
    ClearAll();
    kind = kHostName;
}

// Byte-wise over the whole struct, including name bytes past the NUL, which is why the setters
// zero-fill the name.
bool cHostOrAddr::Equals(const cHostOrAddr& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }

void cHostOrAddr::SetAddress(uint32_t addr) {
    kind = kAddress;
    address = addr;
    std::memset(name, 0, sizeof name);
}

// A null text leaves an empty name of kind kHostName; at most 64 characters are kept.
void cHostOrAddr::SetName(const char* text) {
    kind = kHostName;
    address = 0;
    size_t n = text != nullptr ? strnlen(text, kHostNameMax) : 0;
    CopyLowerName(name, sizeof name, text, n);
}

// On failure the value stays as Clear left it, kind kAuto.
int cHostOrAddr::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    Clear();
    uint32_t addr = 0;
    if (ValParseIPv4(text, &addr)) {
        SetAddress(addr);
        return kOk;
    }
    if (strnlen(text, kHostNameMax + 1) > kHostNameMax || !ValIsHostName(text)) return kBadValue;
    SetName(text);
    return kOk;
}

int cHostOrAddr::ParseUrlHost(const char* text) {
    SetNameKind();
    if (text == nullptr) return kBadValue;
    const char* host = text;
    if (text[0] == '/') {
        host = text + 1;
    } else if (const char* scheme = std::strstr(text, "://")) {
        host = scheme + 3;
    }
    const char* end = std::strchr(host, '/');
    if (end == nullptr) return kBadValue;
    size_t n = static_cast<size_t>(end - host);
    // an empty host names no server
    if (n == 0 || n > kHostNameMax) return kBadValue;
    // n is at most 64, so name[n] stays inside the 65-byte field.
    std::memcpy(name, host, n);
    name[n] = 0;
    uint32_t addr = 0;
    if (ValParseIPv4(name, &addr)) {
        // Wipes the raw copy so an address value keeps a zeroed name, as Equals expects.
        SetNameKind();
        kind = kAddress;
        address = addr;
        return kOk;
    }
    if (ValIsHostName(name)) {
        kind = kHostName;
        address = 0;
        // Copies again from the source so the stored name is lowered.
        CopyLowerName(name, sizeof name, host, n);
        return kOk;
    }
    SetNameKind();
    return kBadValue;
}

char* cHostOrAddr::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr || capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    // Every other kind prints the name, so kAuto prints empty text.
    if (kind == kAddress) {
        AppendAddress(out, address);
    } else {
        out.AppendBytes(name, static_cast<uint32_t>(strnlen(name, kHostNameMax)));
    }
    out.Finish();
    return buffer;
}
