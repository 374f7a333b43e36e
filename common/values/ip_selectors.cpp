/*
 * Turns the IP filter selectors into text and back, and checks them: protocol, port range, ICMP
 * type, interface and QoS marking. Each Parse checks its input in a fixed order (special words
 * such as "*", then a quoted list name, then a name for the value service to read) and returns a
 * result code. Format writes the matching text into a caller buffer. The shared helpers route list
 * names, list item-type checks and protocol, port and ICMP names through ValueServices. The ICMP
 * and interface selectors zero themselves before any set, so their Validate can require every
 * field unused by the stored kind to be zero.
 */
#include "common/values/ip_selectors.h"

#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/value_services.h"

namespace {

// Returned by cIpIfSel::Parse when the resource number is zero or negative.
constexpr int kBadResourceIndex = 48;
// List ids run 1..250; 0 means no list.
constexpr uint8_t kMaxListId = 250;
// The resource type of IP ports, checked by cIpIfSel when it sets or validates a port number.
constexpr uint16_t kIpResType = 721;
// A range of 0..65535 covers every port and prints as "*".
constexpr uint16_t kAllPorts = 65535;
// Room for every protocol, port and ICMP text of the name tables.
constexpr uint32_t kNameTextSize = 80;

// TOS codes of the QoS marking.
constexpr cKeywordRow kTosRows[] = {
    {0, "N", "NONE", "NONE"},
    {2, "C", "COST", "MIN-MONETARYCOST"},
    {4, "R", "REL", "MAX-RELIABILITY"},
    {8, "T", "THR", "MAX-THROUGHPUT"},
    {16, "D", "DELAY", "MIN-DELAY"},
};
constexpr uint32_t kTosRowCount = static_cast<uint32_t>(std::size(kTosRows));

bool Is(const char* text, const char* keyword) { return TxtCompareNoCase(text, keyword) == 0; }

bool IsListId(uint8_t list) { return list >= 1 && list <= kMaxListId; }

// Looks a quoted list name up; the list service's code when it fails.
int ParseListName(const char* text, uint8_t* list) {
    uint8_t id = 0;
    int rc = ValueServices().ListIdFromQuotedName(text, &id);
    // The output is written only on success, so a failed lookup leaves the caller's id as it was.
    if (rc == kOk) *list = id;
    return rc;
}

void AppendQuotedList(cTextStream& out, uint8_t list) {
    out.AppendChar('\'');
    ValueServices().ListAppendName(list, out);
    out.AppendChar('\'');
}

// Gets the list's item type from the service and accepts it only if it is among the allowed codes.
// A service failure passes its own code through, and any other item type gives kBadListType.
int CheckListType(uint8_t list, std::initializer_list<uint8_t> allowed) {
    uint8_t itemType = 0;
    int rc = ValueServices().ListGetItemType(list, &itemType);
    if (rc != kOk) return rc;
    for (uint8_t t : allowed) {
        if (t == itemType) return kOk;
    }
    return kBadListType;
}

// Copies a text of a name table into the caller's buffer, cut to fit.
char* CopyOut(const char* text, char* buffer, uint32_t capacity) {
    cTextStream out;
    out.Bind(buffer, capacity);
    out.AppendText(text);
    out.Finish();
    return buffer;
}

}  // namespace

// ---- cIpProtocolSel ----

void cIpProtocolSel::InitListZero() {
    list = 0;
    code = kList;
}

void cIpProtocolSel::InitAny() {
    list = 0;
    code = kAny;
}

void cIpProtocolSel::SetList(uint8_t listId) {
    list = listId;
    code = kList;
}

int cIpProtocolSel::Parse(const char* text, cIpProtocolSel* sel) {
    // Null text, null selector and empty text each return a different code.
    if (text == nullptr) return kBadValue;
    if (sel == nullptr) return kBadPointer;
    if (text[0] == 0) return kOutOfRange;
    // Quoted list names are tested first, before "*", "ANY" and protocol names.
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ParseListName(text, &id);
        if (rc != kOk) return rc;
        sel->SetList(id);
        return kOk;
    }
    if (Is(text, "*") || Is(text, "ANY")) {
        sel->InitAny();
        return kOk;
    }
    // Case-blind, so "TCPUDP" is accepted too.
    if (Is(text, "tcpudp")) {
        sel->list = 0;
        sel->code = kTcpUdp;
        return kOk;
    }
    uint16_t number = 0;
    // Any name or number the service accepts is stored in code as it is, with no list.
    if (ValueServices().IpParseProtocol(text, &number) != kOk) return kBadValue;
    sel->list = 0;
    sel->code = number;
    return kOk;
}

char* cIpProtocolSel::Format(const cIpProtocolSel& sel, char* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) return buffer;
    // A non-zero list wins over code, whatever code holds.
    if (sel.list != 0) {
        cTextStream out;
        out.Bind(buffer, capacity);
        AppendQuotedList(out, sel.list);
        out.Finish();
        return buffer;
    }
    if (sel.code == kTcpUdp) return CopyOut("tcpudp", buffer, capacity);
    if (sel.code == kAny) return CopyOut("*", buffer, capacity);
    char text[kNameTextSize] = {};
    ValueServices().IpProtocolName(sel.code, text);
    return CopyOut(text, buffer, capacity);
}

// ---- cPortRange ----

void cPortRange::InitAll() { SetList(0); }

// Setting a list also resets the range to all ports. InitAll uses this with list 0, which Format
// prints as "*".
void cPortRange::SetList(uint8_t listId) {
    list = listId;
    low = 0;
    high = kAllPorts;
}

int cPortRange::Parse(const char* text, cPortRange* range) {
    if (text == nullptr) return kBadValue;
    if (range == nullptr) return kBadPointer;
    // Unlike null text, empty text gives kOutOfRange.
    if (text[0] == 0) return kOutOfRange;
    if (Is(text, "*") || Is(text, "ANY")) {
        range->InitAll();
        return kOk;
    }
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ParseListName(text, &id);
        if (rc != kOk) return rc;
        range->SetList(id);
        return kOk;
    }
    uint16_t lo = 0;
    uint16_t hi = 0;
    // The list is cleared before the service parses the text. On failure, low and high keep their
    // old values.
    range->list = 0;
    if (ValueServices().IpParseServicePortRange(text, &lo, &hi) != kOk) return kBadValue;
    range->low = lo;
    range->high = hi;
    return kOk;
}

char* cPortRange::Format(const cPortRange& range, char* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) return buffer;
    if (range.list != 0) {
        cTextStream out;
        out.Bind(buffer, capacity);
        AppendQuotedList(out, range.list);
        out.Finish();
        return buffer;
    }
    // Only the exact range 0..65535 prints as "*". Any other range goes to the service formatter.
    if (range.low == 0 && range.high == kAllPorts) return CopyOut("*", buffer, capacity);
    char text[kNameTextSize] = {};
    ValueServices().IpFormatServicePortRange(range.low, range.high, text);
    return CopyOut(text, buffer, capacity);
}

// ---- cIcmpTypeSel ----

void cIcmpTypeSel::Clear() { std::memset(this, 0, sizeof *this); }

void cIcmpTypeSel::InitKind(uint8_t k) {
    // Zeroing first leaves type and list at 0, which Validate requires for every kind that does
    // not use them.
    Clear();
    kind = k;
}

int cIcmpTypeSel::SetList(uint8_t listId) {
    // A rejected id leaves the selector unchanged.
    if (!IsListId(listId)) return kOutOfRange;
    InitKind(kList);
    list = listId;
    return kOk;
}

int cIcmpTypeSel::SetType(uint8_t icmpType) {
    if (!ValueServices().IpIsIcmpType(icmpType)) return kOutOfRange;
    InitKind(kType);
    type = icmpType;
    return kOk;
}

int cIcmpTypeSel::Validate() const {
    // Each kind has its own range check, and the field the kind does not use must be zero. For
    // example, kType with list 3 gives kBadValue.
    switch (kind) {
    case kType:
        if (!ValueServices().IpIsIcmpType(type)) return kOutOfRange;
        return list != 0 ? kBadValue : kOk;
    case kList: {
        if (!IsListId(list)) return kOutOfRange;
        // The list must exist and hold items of type 16, 2 or 1.
        int rc = CheckListType(list, {16, 2, 1});
        if (rc != kOk) return rc;
        return type != 0 ? kBadValue : kOk;
    }
    case kAny:
    // Neither kind uses any field, so both must be zero.
    case kNone: return (type != 0 || list != 0) ? kBadValue : kOk;
    default: return kBadValue;
    }
}

char* cIcmpTypeSel::Format(char* buffer, uint32_t capacity) const {
    // A null buffer returns null here, while the protocol and port formatters return the buffer
    // itself.
    if (buffer == nullptr) return nullptr;
    if (capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    switch (kind) {
    case kAny: out.AppendChar('*'); break;
    case kNone: out.AppendChar('#'); break;
    case kList: AppendQuotedList(out, list); break;
    case kType: {
        char text[kNameTextSize] = {};
        ValueServices().IpFormatIcmpType(type, text, sizeof text);
        out.AppendText(text);
        break;
    }
    default: out.AppendText("Invalid value"); break;
    }
    out.Finish();
    return buffer;
}

int cIcmpTypeSel::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    // Cleared before parsing, so a failed parse leaves all fields zero rather than the old value.
    Clear();
    // Here "*" is an exact match, but "NONE" is matched case-blind.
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
        int rc = ParseListName(text, &id);
        // The parsed list id is still range-checked by SetList.
        return rc != kOk ? rc : SetList(id);
    }
    uint8_t icmpType = 0;
    int rc = ValueServices().IpParseIcmpType(text, &icmpType);
    if (rc != kOk) return rc;
    return SetType(icmpType);
}

// ---- cIpIfSel ----

void cIpIfSel::Clear() { std::memset(this, 0, sizeof *this); }

void cIpIfSel::InitKind(uint8_t k) {
    Clear();
    kind = k;
}

void cIpIfSel::InitInternal() {
    InitKind(kInternal);
    // The internal interface is held as the fixed kInternalNumber rather than zero.
    number = kInternalNumber;
}

int cIpIfSel::SetList(uint8_t listId) {
    if (!IsListId(listId)) return kOutOfRange;
    InitKind(kList);
    list = listId;
    return kOk;
}

int cIpIfSel::SetIpPort(uint16_t ipRes) {
    // An invalid number gives kBadValue here, while Validate reports the same case as kOutOfRange.
    if (!ValueServices().ResIsValidNumber(kIpResType, ipRes)) return kBadValue;
    InitKind(kIpPort);
    number = ipRes;
    return kOk;
}

int cIpIfSel::Validate() const {
    switch (kind) {
    case kIpPort:
        if (!ValueServices().ResIsValidNumber(kIpResType, number)) return kOutOfRange;
        return list != 0 ? kBadValue : kOk;
    case kList: {
        if (!IsListId(list)) return kOutOfRange;
        // The list must hold items of type 11, 2 or 1.
        int rc = CheckListType(list, {11, 2, 1});
        if (rc != kOk) return rc;
        return number != 0 ? kBadValue : kOk;
    }
    case kAny:
    // No field checks are made for these two kinds.
    case kInternal: return kOk;
    default: return kBadValue;
    }
}

char* cIpIfSel::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr) return nullptr;
    if (capacity == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    switch (kind) {
    case kAny: out.AppendChar('*'); break;
    case kInternal: out.AppendText("INT"); break;
    case kList: AppendQuotedList(out, list); break;
    // Prints the port as "Ip-" and its number, a name that Parse hands to the resource-name
    // service.
    case kIpPort: out.AppendText("Ip-").AppendUInt(number); break;
    default: out.AppendText("Invalid value"); break;
    }
    out.Finish();
    return buffer;
}

int cIpIfSel::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    Clear();
    if (std::strcmp(text, "*") == 0) {
        InitAny();
        return kOk;
    }
    if (Is(text, "INT")) {
        InitInternal();
        return kOk;
    }
    if (ValueServices().ListIsQuotedName(text)) {
        uint8_t id = 0;
        int rc = ParseListName(text, &id);
        return rc != kOk ? rc : SetList(id);
    }
    uint16_t type = 0;
    int32_t resNumber = 0;
    if (ValueServices().ResParseName(text, &type, &resNumber, false) != kOk) return kBadValue;
    // The index is checked before the type, so a wrong type with number 0 reports the bad index
    // first.
    if (resNumber <= 0) return kBadResourceIndex;
    if (type != kIpResType) return kBadResourceType;
    return SetIpPort(static_cast<uint16_t>(resNumber));
}

// ---- cIpQos ----

void cIpQos::SetDefault() {
    // Precedence 0 with TOS NONE, a value of 0.
    kind = kPrecTos;
    value = 0;
}

void cIpQos::SetPrecTos(uint8_t precedence, uint8_t tos) {
    kind = kPrecTos;
    // Precedence goes in the top three bits and the TOS in bits 1 to 4. Precedence 5 with TOS 8
    // gives 5 × 32 + 8 = 168.
    value = static_cast<uint8_t>(precedence * 32 + (tos & 0x1E));
}

void cIpQos::SetDscp(uint8_t dscp) {
    kind = kDscp;
    // The six DSCP bits go in the top of the byte: 46 (101110) gives 184.
    value = static_cast<uint8_t>(dscp * 4);
}

bool ValQosIsValid(const cIpQos& qos) {
    // Any six-bit DSCP is accepted. A precedence/TOS value needs a TOS that is 0 or a single table
    // code.
    if (qos.kind == cIpQos::kDscp) return true;
    if (qos.kind != cIpQos::kPrecTos) return false;
    uint8_t tos = qos.Tos();
    return tos == 0 || tos == 2 || tos == 4 || tos == 8 || tos == 16;
}

// The copy form skips the value check.
bool ValQosIsValid(const cIpQosOrCopy& qos) { return qos.IsCopy() || ValQosIsValid(qos.qos); }

int ValParseQos(const char* text, cIpQos* qos) {
    if (text == nullptr) return kBadValue;
    if (qos == nullptr) return kBadPointer;
    if (text[0] == 0) return kBadValue;
    // A dash selects the "precedence-TOS" form. Without one, the text must be a six-digit binary
    // DSCP.
    const char* dash = std::strchr(text, '-');
    if (dash != nullptr) {
        // The dash must be the second character and have text after it, so "10-R" and "5-" both
        // fail.
        if (dash - text != 1 || text[0] < '0' || text[0] > '9' || dash[1] == 0) return kBadValue;
        uint8_t precedence = static_cast<uint8_t>(text[0] - '0');
        // Only one digit fits before the dash, so "8-R" is the only way to reach kOutOfRange.
        if (precedence > 7) return kOutOfRange;
        // The word after the dash is looked up in the TOS table, and the row's key becomes the TOS
        // code.
        const cKeywordRow* row = KwRowByName(dash + 1, kTosRows, kTosRowCount);
        if (row == nullptr) return kBadValue;
        qos->SetPrecTos(precedence, static_cast<uint8_t>(row->key));
        return kOk;
    }
    // Reads at most seven bytes, so a long text fails without a full scan. Only exactly six
    // characters pass.
    if (strnlen(text, 7) != 6) return kBadValue;
    uint8_t dscp = 0;
    for (int i = 0; i < 6; ++i) {
        if (text[i] != '0' && text[i] != '1') return kBadValue;
        // Most significant bit first: "101110" builds 1, 2, 5, 11, 23, 46.
        dscp = static_cast<uint8_t>(dscp * 2 + (text[i] - '0'));
    }
    qos->SetDscp(dscp);
    return kOk;
}

int FmtQos(const cIpQos* qos, char* buffer) {
    if (qos == nullptr) return kBadValue;
    if (buffer == nullptr) return kBadPointer;
    cTextStream out;
    // The stream gets a fixed 7 bytes, room for six DSCP digits or the shorter precedence form.
    // The caller's buffer must hold that many.
    out.Bind(buffer, 7);
    if (qos->kind == cIpQos::kPrecTos) {
        out.AppendUInt(qos->Precedence()).AppendChar('-').AppendText(KwLetter(qos->Tos(), kTosRows, kTosRowCount));
    } else if (qos->kind == cIpQos::kDscp) {
        // Bits are written from 5 down to 0, the same order Parse reads them.
        for (int bit = 5; bit >= 0; --bit) out.AppendChar(qos->DscpBit(static_cast<uint8_t>(bit)) ? '1' : '0');
    } else {
        return kBadValue;
    }
    out.Finish();
    return kOk;
}
