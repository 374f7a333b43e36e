// SMS gateway: the CtiSms port block (type 206), the incoming (4160) and
// outgoing (4161) routing rule tables with their checks and ordered-table
// operations, and the value codecs of their selectors.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cti_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

constexpr uint16_t kSmsResType = 619;
constexpr uint16_t kNoResource = 512;
constexpr uint16_t kNoPort = 0xFFFE;
constexpr uint32_t kWdirMax = 128;
constexpr uint32_t kMailMax = 128;
constexpr uint32_t kSenderMax = 64;
constexpr uint32_t kMaxListId = 250;
constexpr uint32_t kRows = 64;
constexpr uint32_t kMaxCtiPort = 600;
constexpr uint32_t kMaxHuntGroup = 32;
constexpr uint16_t kPortAny = 0xFFFF;
constexpr uint16_t kDefaultOutPort = 501;
constexpr uint32_t kInLifetime = 21600;
constexpr uint32_t kAppLifetime = 70;
constexpr uint32_t kOutLifetime = 1800;
constexpr uint8_t kSys = 255;
constexpr uint8_t kSenderListType = 20;
constexpr uint8_t kNumberListTypes[] = {3, 18, 19, 1, 2};
constexpr char kMailMarker[] = "#!disabled!#";

constexpr cKeywordRow kRuleRows[] = {{0, nullptr, "MAIL", nullptr}, {1, nullptr, "PREFIX", nullptr}};
constexpr cKeywordRow kHeaderRows[] = {{0, nullptr, "REMOVE", nullptr}, {1, nullptr, "KEEP", nullptr}};

bool InRange(uint32_t value, uint32_t low, uint32_t high) { return value >= low && value <= high; }
CfgError Check(bool ok, CfgError code) { return ok ? CFG_SUCCESS : code; }

uint32_t ValueOf(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

template <typename T>
T Image(const T& stored, const void* data, uint32_t length) {
    T value;
    std::memcpy(&value, &stored, sizeof value);
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

template <size_t N>
void PutText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

template <size_t N>
bool IsTerminated(const char (&text)[N]) {
    return std::memchr(text, 0, N) != nullptr;
}

bool IsPrintableText(const char* text) {
    for (; *text; ++text)
        if (!InRange(static_cast<unsigned char>(*text), 32, 126)) return false;
    return true;
}

}  // namespace

// ---- The CtiSms port block ----

CfgError CConfBlockCTISMS::SetDefaults(uint32_t instance) {
    // On a failed reset the record is left as ResetRecord returned it, and none of the defaults
    // below are written.
    const CfgError r = ResetRecord(instance, kSmsResType);
    if (r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;                                  // ACT
    // Copies the eleven path characters without a terminating NUL.
    std::memcpy(rec.p8, "C:\\APP\\SMS\\", 11);   // wdir
    rec.p11 = 1;                                 // MAX-SMS-SPLIT
    return CFG_SUCCESS;
}

CfgError CConfBlockCTISMS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // Each parameter is read through ValueOf, so a one-byte flag and a two-byte port both arrive
    // as a zero-extended number before the per-id checks below; the instance argument is not used.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1: return Check(value < kPortSlotCount, CFG_OUT_OF_RANGE);
    case 2:
        // Two error levels: a value that is neither a known resource type nor kNoResource is out
        // of range, while a known type other than kSmsResType is an invalid value.
        if (!ResIsValidType(value) && value != kNoResource) return CFG_OUT_OF_RANGE;
        return Check(value == kSmsResType || value == kNoResource, CFG_INVALID_VALUE);
    case 3: return Check(value < 1000, CFG_OUT_OF_RANGE);
    case 4: return Check(value < kPortSlotCount || value == kNoPort, CFG_OUT_OF_RANGE);
    case 5:
    case 7:
    case 9:
    case 12: return Check(value <= 1, CFG_INVALID_VALUE);
    case 8: {
        // One byte more than kWdirMax is copied into a zeroed buffer two bytes larger, so the text
        // is always terminated and a path one character too long still reaches the validator at
        // its full length, where it can be rejected.
        char text[kWdirMax + 2] = {};
        std::memcpy(text, data, *length < kWdirMax + 1 ? *length : kWdirMax + 1);
        return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kWdirMax));
    }
    case 10: {
        char text[kMailMax + 2] = {};
        std::memcpy(text, data, *length < kMailMax + 1 ? *length : kMailMax + 1);
        // An empty address text is accepted; otherwise at least one mail address must be found in
        // it.
        return Check(text[0] == '\0' || ValCountMailAddresses(text) >= 1, CFG_INVALID_VALUE);
    }
    case 11: return Check(InRange(value, 1, 4), CFG_OUT_OF_RANGE);
    default: return CFG_SUCCESS;  // log mask (checked by the port frame), 13
    }
}

// ---- Selectors ----

CfgError CtiSmsCheckPortSel(const cCtiSmsPortSel& sel) {
    // Kind 0 is a single port: 0 (none) and kPortAny always pass, other values up to kMaxCtiPort.
    // Kind 1 is a group numbered 1 to kMaxHuntGroup. Any other kind is an invalid value.
    if (sel.kind == 0) {
        if (sel.value == 0 || sel.value == kPortAny) return CFG_SUCCESS;
        return Check(sel.value <= kMaxCtiPort, CFG_OUT_OF_RANGE);
    }
    if (sel.kind == 1) return Check(InRange(sel.value, 1, kMaxHuntGroup), CFG_OUT_OF_RANGE);
    return CFG_INVALID_VALUE;
}

CfgError CtiSmsParsePortSel(cCtiSmsPortSel* sel, const char* text) {
    if (!sel || !text) return CFG_INVALID_VALUE;
    // Parsing checks syntax only. "G40" becomes {1, 40} here and is rejected only later by
    // CtiSmsCheckPortSel. An empty string reports out of range, while null pointers and unparsable
    // numbers report invalid value.
    if (text[0] == '\0') return CFG_OUT_OF_RANGE;
    if (TxtEqualNoCase(text, "#") || TxtEqualNoCase(text, "NONE")) {
        *sel = {0, 0};
    } else if (TxtEqualNoCase(text, "*") || TxtEqualNoCase(text, "ANY")) {
        *sel = {0, kPortAny};
    } else if (text[0] == 'G' || text[0] == 'g') {
        uint8_t group = 0;
        if (!ValParseU8(text + 1, &group)) return CFG_INVALID_VALUE;
        *sel = {1, group};
    } else {
        uint16_t port = 0;
        if (!ValParseU16(text, &port)) return CFG_INVALID_VALUE;
        *sel = {0, port};
    }
    return CFG_SUCCESS;
}

char* CtiSmsFormatPortSel(const cCtiSmsPortSel& sel, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, size);
    // Formatting is the inverse of parsing, except that {0, 0} is written as "NONE" even though
    // "#" also parses to it. For example, "g5" parses to {1, 5} and is written back as "G5".
    if (sel.kind == 0 && sel.value == 0)
        out.AppendText("NONE");
    else if (sel.kind == 0 && sel.value == kPortAny)
        out.AppendChar('*');
    else if (sel.kind == 0)
        out.AppendUInt(sel.value);
    else if (sel.kind == 1)
        out.AppendChar('G').AppendUInt(sel.value);
    else
        out.AppendText("Invalid value");
    out.Finish();
    return buffer;
}

CfgError CtiSmsParseMailTo(cMailAddrSel* sel, const char* text) {
    if (!sel || !text) return CFG_INVALID_VALUE;
    if (text[0] == '\0') return CFG_OUT_OF_RANGE;
    // Order matters: "#", "NONE" and "SYS" are keywords and are tested before the text is treated
    // as an address list, so they can never be stored as addresses.
    if (TxtEqualNoCase(text, "#") || TxtEqualNoCase(text, "NONE")) {
        sel->Clear();
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "SYS")) {
        sel->SetSystem();
        return CFG_SUCCESS;
    }
    if (std::strlen(text) > kMailMax) return CFG_INVALID_LENGTH;
    if (ValCountMailAddresses(text) < 1) return CFG_OUT_OF_RANGE;
    // The selector is cleared before list mode is set, so bytes from an earlier, longer address
    // text do not survive past the new terminator.
    sel->Clear();
    sel->mode = cMailAddrSel::kList;
    PutText(sel->text, text);
    return CFG_SUCCESS;
}

char* CtiSmsFormatMailTo(const cMailAddrSel& sel, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, size);
    if (sel.mode == cMailAddrSel::kAuto) {
        out.AppendChar('#');
    } else if (sel.mode == cMailAddrSel::kSys) {
        out.AppendText("SYS");
    } else if (sel.mode == cMailAddrSel::kList) {
        // Copied into a buffer one byte larger than the field, so an address text that fills the
        // whole field is still terminated before it is appended.
        char text[sizeof sel.text + 1] = {};
        std::memcpy(text, sel.text, strnlen(sel.text, sizeof sel.text));
        out.AppendText(text);
    } else {
        out.AppendText("Invalid value");
    }
    out.Finish();
    return buffer;
}

CfgError CtiSmsParseSenderId(cCtiSmsSenderSel* sel, const char* text) {
    if (!sel || !text) return CFG_INVALID_VALUE;
    if (text[0] == '\0') return CFG_OUT_OF_RANGE;
    // The whole selector is zeroed first, so any later return leaves either a clean wildcard, a
    // list, or text with no stale bytes. A failed list lookup also returns a zeroed selector.
    std::memset(sel, 0, sizeof *sel);
    if (std::strcmp(text, "*") == 0) {
        sel->text[0] = '*';
        return CFG_SUCCESS;
    }
    if (ListIsQuotedName(text)) {
        uint8_t list = 0;
        if (const int r = ListIdFromQuotedName(text, &list); r != 0) return static_cast<CfgError>(r);
        // A list selector still stores "*" as its text, and the list id takes precedence when it
        // is formatted.
        sel->text[0] = '*';
        sel->list = list;
        return CFG_SUCCESS;
    }
    if (std::strlen(text) > kSenderMax) return CFG_INVALID_LENGTH;
    PutText(sel->text, text);
    return CFG_SUCCESS;
}

// There is no size argument, so the buffer must hold up to sizeof sel.text - 1 characters plus a
// NUL, or whatever ListFormatName writes for a list.
char* CtiSmsFormatSenderId(const cCtiSmsSenderSel& sel, char* buffer) {
    if (!buffer) return buffer;
    if (sel.list != 0) {
        ListFormatName(sel.list, buffer, true);
        return buffer;
    }
    const size_t n = strnlen(sel.text, sizeof sel.text - 1);
    std::memcpy(buffer, sel.text, n);
    buffer[n] = '\0';
    return buffer;
}

// Codes 0 and 1 are exactly the keys of kRuleRows: 0 is MAIL and 1 is PREFIX.
bool CtiSmsIsValidRule(uint32_t code) { return code <= 1; }
int CtiSmsParseRule(const char* text, uint8_t* code) {
    int32_t key = 0;
    if (!text || !code || KwParse(text, &key, kRuleRows, std::size(kRuleRows)) != 0) return CFG_INVALID_VALUE;
    *code = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}
const char* CtiSmsRuleName(uint32_t code) {
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(code), kRuleRows, std::size(kRuleRows));
    // A code with no row in the table is shown as "NA" instead of failing.
    return row ? row->shortKeyword : "NA";
}

// Codes 0 and 1 are exactly the keys of kHeaderRows: 0 is REMOVE and 1 is KEEP.
bool CtiSmsIsValidHeader(uint32_t code) { return code <= 1; }
int CtiSmsParseHeader(const char* text, uint8_t* code) {
    int32_t key = 0;
    if (!text || !code || KwParse(text, &key, kHeaderRows, std::size(kHeaderRows)) != 0) return CFG_INVALID_VALUE;
    *code = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}
const char* CtiSmsHeaderName(uint32_t code) {
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(code), kHeaderRows, std::size(kHeaderRows));
    return row ? row->shortKeyword : "NA";
}

namespace {

// ---- Rows ----

template <typename Row>
Row* RowOf(CTabConfClass& table, uint32_t row) {
    // Returns null for a row beyond capacity, or when the table's record size does not match Row,
    // so a hook attached to the wrong table does not reinterpret foreign records.
    if (row >= table.GetCapacity() || table.GetRecordSize() != sizeof(Row)) return nullptr;
    return reinterpret_cast<Row*>(table.GetRow(row));
}

cCtiSmsPortSel PortSelOf(const uint8_t (&field)[3]) {
    cCtiSmsPortSel sel;
    std::memcpy(&sel, field, sizeof sel);
    return sel;
}

void PutPortSel(uint8_t (&field)[3], uint8_t kind, uint16_t value) {
    const cCtiSmsPortSel sel{kind, value};
    std::memcpy(field, &sel, sizeof sel);
}

cSmsInRule InDefaults(uint32_t row) {
    cSmsInRule rule;
    std::memset(&rule, 0, sizeof rule);
    // Only row 0 starts in use. Its rule code stays 0 (MAIL) from the memset, which is why its
    // text is the mail marker.
    rule.used = row == 0 ? 1 : 0;
    rule.calling.InitStar();
    PutText(rule.text, kMailMarker);
    PutText(rule.dest, "SMTP");
    rule.lifetime = kInLifetime;
    PutPortSel(rule.inPort, 0, kPortAny);
    rule.defaultMailTo.SetSystem();
    return rule;
}

cSmsOutRule OutDefaults(uint32_t row) {
    cSmsOutRule rule;
    std::memset(&rule, 0, sizeof rule);
    // Rows 0 and 1 start in use on port kDefaultOutPort; row 1 reads from "FILE" and row 0 from
    // "SMTP". Every other row gets port 0, which is "none".
    rule.used = row <= 1 ? 1 : 0;
    rule.called.InitStar();
    PutText(rule.source, row == 1 ? "FILE" : "SMTP");
    rule.senderId[0] = '*';
    PutPortSel(rule.outPort, 0, row <= 1 ? kDefaultOutPort : 0);
    rule.lifetime = kOutLifetime;
    rule.delay = 300;
    // kSys in split and unicode stands for "take the system value", and OutValidate accepts it
    // next to the plain ranges.
    rule.split = kSys;
    rule.unicode = kSys;
    return rule;
}

CfgError InSetDefaults(CTabConfClass& table, uint32_t row) {
    cSmsInRule* rule = RowOf<cSmsInRule>(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    *rule = InDefaults(row);
    return CFG_SUCCESS;
}

CfgError OutSetDefaults(CTabConfClass& table, uint32_t row) {
    cSmsOutRule* rule = RowOf<cSmsOutRule>(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    *rule = OutDefaults(row);
    return CFG_SUCCESS;
}

// List id 0 means "no list", so there is nothing to release for it.
CfgError Release(uint8_t list) { return list != 0 ? static_cast<CfgError>(ListRelease(list)) : CFG_SUCCESS; }

// A rule that is deleted gives back its lists; a free row holds none.
CfgError InDeleteRow(CTabConfClass& table, uint32_t row) {
    cSmsInRule* rule = RowOf<cSmsInRule>(table, row);
    if (!rule || row >= kRows) return CFG_INVALID_INDEX;
    // Only a used row holds a list reference. The selector is reset to star right after release,
    // so deleting the same row again cannot release the list twice.
    if (rule->used == 1 && rule->calling.IsList()) {
        if (const CfgError r = Release(rule->calling.list); r != CFG_SUCCESS) return r;
        rule->calling.InitStar();
    }
    rule->used = 0;
    return CFG_SUCCESS;
}

CfgError OutDeleteRow(CTabConfClass& table, uint32_t row) {
    cSmsOutRule* rule = RowOf<cSmsOutRule>(table, row);
    if (!rule || row >= kRows) return CFG_INVALID_INDEX;
    // Each list is reset right after its release. If the sender release fails, the called list has
    // already been turned into star, so a retry does not release it again.
    if (rule->used == 1) {
        if (rule->called.IsList()) {
            if (const CfgError r = Release(rule->called.list); r != CFG_SUCCESS) return r;
            rule->called.InitStar();
        }
        cCtiSmsSenderSel sender;
        std::memcpy(&sender, rule->senderId, sizeof sender);
        if (sender.list != 0) {
            if (const CfgError r = Release(sender.list); r != CFG_SUCCESS) return r;
            std::memset(rule->senderId, 0, sizeof rule->senderId);
            rule->senderId[0] = '*';
        }
    }
    rule->used = 0;
    return CFG_SUCCESS;
}

template <CfgError (*Delete)(CTabConfClass&, uint32_t)>
CfgError DeleteAll(CTabConfClass& table) {
    // Stops at the first failing row, leaving the rows after it as they were.
    for (uint32_t row = 0; row < table.GetCapacity(); ++row)
        if (const CfgError r = Delete(table, row); r != CFG_SUCCESS) return r;
    return CFG_SUCCESS;
}

bool InUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cSmsInRule* rule = RowOf<cSmsInRule>(table, row);
    // A listId of 0 never matches, because 0 marks a rule with no list.
    return rule && listId != 0 && rule->used == 1 && rule->calling.list == listId;
}

bool OutUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cSmsOutRule* rule = RowOf<cSmsOutRule>(table, row);
    if (!rule || listId == 0 || rule->used != 1) return false;
    // The called list is compared, and so is the last byte of the stored sender field.
    return rule->called.list == listId || rule->senderId[sizeof rule->senderId - 1] == listId;
}

// ---- Ordered operations ----

uint32_t UsedRows(CTabConfClass& table) {
    uint32_t used = 0;
    // Counts rows whose first byte, the used flag, is 1, within both kRows and the table capacity.
    // InsertAt and MoveTo treat this count as the index just past the last used row.
    for (uint32_t row = 0; row < kRows && row < table.GetCapacity(); ++row) {
        const uint8_t* record = table.GetRow(row);
        if (record && record[0] == 1) ++used;
    }
    return used;
}

CfgError InsertAt(CTabConfClass& table, uint32_t position) {
    if (position >= kRows) return CFG_INVALID_INDEX;
    const uint32_t used = UsedRows(table);
    if (used >= kRows) return CFG_TABLE_FULL;
    // A position past the used block is pulled back to its end. With 3 used rows, inserting at 10
    // appends at 3.
    if (position > used) position = used;
    // The first free row, at index used, is moved into position before it is filled with defaults.
    table.MoveRowPointer(used, position);
    if (const CfgError r = table.SetRowDefaults(position); r != CFG_SUCCESS) return r;
    // The default row only marks itself used for row 0 (incoming) or rows 0 and 1 (outgoing), so
    // the flag is forced to 1 here for any position.
    table.GetRow(position)[0] = 1;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError RemoveAt(CTabConfClass& table, uint32_t position) {
    if (position >= kRows || UsedRows(table) == 0) return CFG_INVALID_INDEX;
    // DeleteRow releases the row's lists and clears its flag. The freed row is then moved to the
    // last slot so that used rows stay ahead of free ones.
    if (const CfgError r = table.DeleteRow(position); r != CFG_SUCCESS) return r;
    table.MoveRowPointer(position, kRows - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError MoveTo(CTabConfClass& table, uint32_t from, uint32_t to) {
    if (from >= kRows || to >= kRows) return CFG_INVALID_INDEX;
    const uint32_t used = UsedRows(table);
    if (from >= used) return CFG_INVALID_INDEX;
    // from < used guarantees used >= 1, so used - 1 cannot wrap. With 5 used rows, moving row 1 to
    // 40 puts it at 4.
    if (to > used - 1) to = used - 1;
    if (from == to) return CFG_SUCCESS;
    table.MoveRowPointer(from, to);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// ---- Checks ----

template <size_t N>
CfgError CheckListType(uint8_t list, const uint8_t (&types)[N]) {
    // Ids above kMaxListId are out of range. A failing lookup passes the list service's own code
    // through, and a list whose item type is not among the given types is rejected.
    if (list > kMaxListId) return CFG_OUT_OF_RANGE;
    uint8_t itemType = 0;
    if (const int r = ListGetItemType(list, &itemType); r != 0) return static_cast<CfgError>(r);
    for (uint8_t type : types)
        if (type == itemType) return CFG_SUCCESS;
    return CFG_INVALID_LIST_TYPE;
}

// A new list gains a reference, then the old one loses its own.
CfgError SwapList(uint8_t newList, uint8_t oldList) {
    // The new list gains its reference before the old one is released, so if adding fails, the old
    // reference is still held.
    if (newList != 0) {
        if (const int r = ListAddRef(newList); r != 0) return static_cast<CfgError>(r);
    }
    return Release(oldList);
}

CfgError CheckCalling(const cNumberOrListFull& stored, void* data, uint32_t length) {
    cNumberOrListFull value = Image(stored, data, length);
    // Writing back the stored value unchanged is accepted at once, without rechecking it or
    // touching list references.
    if (std::memcmp(&value, &stored, sizeof value) == 0) return CFG_SUCCESS;
    if (value.list != 0) {
        if (const CfgError r = CheckListType(value.list, kNumberListTypes); r != CFG_SUCCESS) return r;
    } else {
        cPartyNumberFull& number = value.number;
        if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi) || !KwIsValidPresentation(number.presentation) ||
            !KwIsValidScreeningAny(number.screening))
            return CFG_INVALID_VALUE;
        // A missing presentation forces screening to "any". The normalised value is copied back
        // into the caller's data so that it is what gets stored.
        if (number.presentation == kNumCodeMissing) number.screening = kNumCodeAny;
        const size_t digits = strnlen(number.digits, sizeof number.digits);
        // Digit strings must be 1 to 20 characters long within the field.
        if (digits == 0 || digits > 20) return CFG_INVALID_LENGTH;
        if (!ValIsNumberWildcard(number.digits, false, false)) return CFG_INVALID_VALUE;
        std::memcpy(data, &value, length < sizeof value ? length : sizeof value);
    }
    // Moving from a list to a number passes list 0 here, which only releases the old list.
    return SwapList(value.list, stored.list);
}

CfgError CheckCalled(const cNumberOrList& stored, const void* data, uint32_t length) {
    const cNumberOrList value = Image(stored, data, length);
    if (std::memcmp(&value, &stored, sizeof value) == 0) return CFG_SUCCESS;
    if (value.list != 0) {
        if (const CfgError r = CheckListType(value.list, kNumberListTypes); r != CFG_SUCCESS) return r;
    } else {
        if (!KwIsValidTon(value.number.ton) || !KwIsValidNpi(value.number.npi)) return CFG_INVALID_VALUE;
        const size_t digits = strnlen(value.number.digits, sizeof value.number.digits);
        if (digits == 0 || digits > 20) return CFG_INVALID_LENGTH;
        // "#" is accepted as the called number besides digits that UserIsValidNumberDigits
        // approves. Unlike CheckCalling, nothing is written back.
        if (std::strcmp(value.number.digits, "#") != 0 && !UserIsValidNumberDigits(value.number.digits))
            return CFG_INVALID_VALUE;
    }
    return SwapList(value.list, stored.list);
}

CfgError CheckSender(const uint8_t (&stored)[66], const void* data, uint32_t length) {
    cCtiSmsSenderSel old;
    std::memcpy(&old, stored, sizeof old);
    cCtiSmsSenderSel value = Image(old, data, length);
    if (std::memcmp(&value, &old, sizeof value) == 0) return CFG_SUCCESS;
    if (value.list != 0) {
        const uint8_t types[] = {kSenderListType};
        if (const CfgError r = CheckListType(value.list, types); r != CFG_SUCCESS) return r;
    } else if (!IsTerminated(value.text) || !IsPrintableText(value.text)) {
        return CFG_INVALID_VALUE;
    }
    return SwapList(value.list, old.list);
}

bool IsAppDest(const char* dest) { return TxtEqualNoCase(dest, "DISA") || TxtEqualNoCase(dest, "CTIVO"); }

CfgError CheckDest(cSmsInRule& rule, void* data, uint32_t length) {
    char dest[sizeof rule.dest + 1] = {};
    std::memcpy(dest, rule.dest, sizeof rule.dest);
    // The new destination is the stored field overlaid with the incoming bytes, in a buffer one
    // byte larger so it is always terminated.
    std::memcpy(dest, data, length < sizeof rule.dest ? length : sizeof rule.dest);
    char stored[sizeof rule.dest + 1] = {};
    std::memcpy(stored, rule.dest, sizeof rule.dest);
    if (std::strcmp(dest, stored) == 0) return CFG_SUCCESS;
    for (char& c : dest) c = TxtToUpper(c);
    // Comparison happens after upper-casing, so "disa" is accepted as "DISA".
    if (std::strcmp(dest, "SMTP") == 0) {
        rule.lifetime = kInLifetime;
        rule.defaultMailTo.SetSystem();
    } else if (IsAppDest(dest)) {
        rule.lifetime = kAppLifetime;
        rule.header = 0;
        rule.rule = 1;
        PutText(rule.text, dest);
    } else {
        return CFG_INVALID_VALUE;
    }
    // The upper-cased name replaces the caller's data, so the stored destination is always upper
    // case. These rule changes are made during validation, before the value is stored.
    std::memcpy(data, dest, length < sizeof rule.dest ? length : sizeof rule.dest);
    return CFG_SUCCESS;
}

CfgError InValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cSmsInRule* rule = RowOf<cSmsInRule>(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint32_t value = ValueOf(data, *length);
    char dest[sizeof rule->dest + 1] = {};
    std::memcpy(dest, rule->dest, sizeof rule->dest);
    switch (paramId) {
    case 1:
        if (value > 1) return CFG_INVALID_VALUE;
        // Clearing the used flag of a used row deletes it right away, releasing its lists, and
        // reports the row as changed.
        if (value == 0 && rule->used == 1) {
            if (const CfgError r = InDeleteRow(table, row); r != CFG_SUCCESS) return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case 2: return Check(value <= 1, CFG_INVALID_VALUE);
    case 3: return CheckCalling(rule->calling, data, *length);
    case 4:
        if (value > 1) return CFG_INVALID_VALUE;
        // Application destinations require rule 1. Switching a rule from 1 to 0 resets the text to
        // the mail marker, which param 5 requires for rule 0.
        if (IsAppDest(dest) && value != 1) return CFG_CONFLICTING_VALUE;
        if (rule->rule == 1 && value == 0) PutText(rule->text, kMailMarker);
        return CFG_SUCCESS;
    case 5: {
        char text[sizeof rule->text + 1] = {};
        std::memcpy(text, rule->text, sizeof rule->text);
        std::memcpy(text, data, *length < sizeof rule->text ? *length : sizeof rule->text);
        if (!IsPrintableText(text)) return CFG_OUT_OF_RANGE;
        // The check uses the stored rule code: with rule 0 the text must be exactly kMailMarker,
        // and with any other rule any printable text is allowed.
        return Check(rule->rule != 0 || std::strcmp(text, kMailMarker) == 0, CFG_OUT_OF_RANGE);
    }
    case 6: return CheckDest(*rule, data, *length);
    case 7:
        if (value > 1) return CFG_INVALID_VALUE;
        // Mirrors CheckDest, which sets header to 0 for application destinations.
        return Check(!IsAppDest(dest) || value == 0, CFG_CONFLICTING_VALUE);
    // Accepted range is 10 to 1048576 inclusive.
    case 8: return Check(InRange(value, 10, 1048576), CFG_OUT_OF_RANGE);
    case 9: {
        const cCtiSmsPortSel sel = Image(PortSelOf(rule->inPort), data, *length);
        // An unchanged selector passes even if it would fail the range check below.
        if (std::memcmp(&sel, rule->inPort, sizeof sel) == 0) return CFG_SUCCESS;
        return CtiSmsCheckPortSel(sel);
    }
    case 10: {
        const cMailAddrSel mail = Image(rule->defaultMailTo, data, *length);
        if (std::memcmp(&mail, &rule->defaultMailTo, sizeof mail) == 0) return CFG_SUCCESS;
        // Automatic and system modes carry no address text to check. List mode needs at most
        // kMailMax characters and at least one address.
        if (mail.mode == cMailAddrSel::kAuto || mail.mode == cMailAddrSel::kSys) return CFG_SUCCESS;
        if (mail.mode != cMailAddrSel::kList) return CFG_INVALID_VALUE;
        if (strnlen(mail.text, sizeof mail.text) > kMailMax) return CFG_INVALID_LENGTH;
        return Check(ValCountMailAddresses(mail.text) >= 1, CFG_OUT_OF_RANGE);
    }
    default: return CFG_SUCCESS;
    }
}

CfgError OutValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cSmsOutRule* rule = RowOf<cSmsOutRule>(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1:
        if (value > 1) return CFG_INVALID_VALUE;
        if (value == 0 && rule->used == 1) {
            if (const CfgError r = OutDeleteRow(table, row); r != CFG_SUCCESS) return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case 2: return Check(value <= 1, CFG_INVALID_VALUE);
    case 3: return CheckCalled(rule->called, data, *length);
    case 4: {
        char source[sizeof rule->source + 1] = {};
        // The source is read from the incoming bytes alone and compared with exact case, unlike
        // the destination in CheckDest.
        std::memcpy(source, data, *length < sizeof rule->source ? *length : sizeof rule->source);
        return Check(std::strcmp(source, "SMTP") == 0 || std::strcmp(source, "FILE") == 0, CFG_INVALID_VALUE);
    }
    case 5: return CheckSender(rule->senderId, data, *length);
    case 6: {
        const cCtiSmsPortSel sel = Image(PortSelOf(rule->outPort), data, *length);
        if (std::memcmp(&sel, rule->outPort, sizeof sel) == 0) return CFG_SUCCESS;
        if (const CfgError r = CtiSmsCheckPortSel(sel); r != CFG_SUCCESS) return r;
        // "Any port" is valid for incoming rules but rejected for outgoing ones.
        if (sel.kind == 0 && sel.value == kPortAny) return CFG_OUT_OF_RANGE;
        // Messages leave on CELL ports; none and groups pass.
        if (sel.kind == 0 && sel.value != 0 && !CtiPortIsCell(sel.value)) return CFG_INVALID_PORT_TYPE;
        return CFG_SUCCESS;
    }
    case 7: return Check(InRange(value, 10, 1048576), CFG_OUT_OF_RANGE);
    // A value from 60 to 3600 inclusive is required.
    case 8: return Check(InRange(value, 60, 3600), CFG_OUT_OF_RANGE);
    // 1 to 4 parts are accepted, or kSys for the system value.
    case 9: return Check(InRange(value, 1, 4) || value == kSys, CFG_OUT_OF_RANGE);
    case 10: return Check(value <= 1 || value == kSys, CFG_INVALID_VALUE);
    default: return CFG_SUCCESS;
    }
}

// The hook table is built once. isRowUsed reads the same byte-0 flag that UsedRows counts.
constexpr CTabClassHooks kInHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = InValidate;
    hooks.setRowDefaults = InSetDefaults;
    hooks.deleteRow = InDeleteRow;
    hooks.deleteAllRows = DeleteAll<InDeleteRow>;
    hooks.rowUsesList = InUsesList;
    hooks.isRowUsed = [](CTabConfClass& table, uint32_t row) {
        const uint8_t* record = table.GetRow(row);
        return record && record[0] == 1;
    };
    hooks.insertRow = InsertAt;
    hooks.removeRow = RemoveAt;
    hooks.moveRow = MoveTo;
    return hooks;
}();

constexpr CTabClassHooks kOutHooks = [] {
    // Starts from the incoming hooks, so both tables share isRowUsed and the ordered insert,
    // remove and move operations, and only the row-specific hooks are replaced.
    CTabClassHooks hooks = kInHooks;
    hooks.validateParam = OutValidate;
    hooks.setRowDefaults = OutSetDefaults;
    hooks.deleteRow = OutDeleteRow;
    hooks.deleteAllRows = DeleteAll<OutDeleteRow>;
    hooks.rowUsesList = OutUsesList;
    return hooks;
}();

// Null when no table has this id or the table is not a CTabConfClass; the wrappers below report
// this as CFG_TABLE_NOT_PRESENT.
CTabConfClass* SmsTable(uint32_t id) { return dynamic_cast<CTabConfClass*>(TabGet(id)); }

CfgError Insert(uint32_t id, uint32_t position) {
    CTabConfClass* table = SmsTable(id);
    return table ? table->InsertRow(position) : CFG_TABLE_NOT_PRESENT;
}
CfgError Remove(uint32_t id, uint32_t position) {
    CTabConfClass* table = SmsTable(id);
    return table ? table->RemoveRow(position) : CFG_TABLE_NOT_PRESENT;
}
CfgError Move(uint32_t id, uint32_t from, uint32_t to) {
    CTabConfClass* table = SmsTable(id);
    return table ? table->MoveRow(from, to) : CFG_TABLE_NOT_PRESENT;
}

}  // namespace

void CtiSmsRegisterTableHooks() {
    // Each table id gets its own hook set, and the outgoing set differs only in the row-specific
    // hooks.
    TabRegisterClassHooks(kCtiTabSmsIn, &kInHooks);
    TabRegisterClassHooks(kCtiTabSmsOut, &kOutHooks);
}

// Public entry points: each one picks the table id and passes the position straight through to the
// shared wrappers.
CfgError CtiSmsInInsert(uint32_t position) { return Insert(kCtiTabSmsIn, position); }
CfgError CtiSmsOutInsert(uint32_t position) { return Insert(kCtiTabSmsOut, position); }
CfgError CtiSmsInDelete(uint32_t position) { return Remove(kCtiTabSmsIn, position); }
CfgError CtiSmsOutDelete(uint32_t position) { return Remove(kCtiTabSmsOut, position); }
CfgError CtiSmsInMove(uint32_t from, uint32_t to) { return Move(kCtiTabSmsIn, from, to); }
CfgError CtiSmsOutMove(uint32_t from, uint32_t to) { return Move(kCtiTabSmsOut, from, to); }
