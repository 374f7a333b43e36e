// The alert table (4188): row defaults, the text forms and value checks of
// the fields, list references, and the code tables of the alerts.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/os/paths.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/general/sys_values.h"
#include "confdb/ports/control_port.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/tab_conf_class.h"
#include "diag/alarm_service.h"
#include "diag/alert_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Returned by ParseText when a description is longer than kDescrMax; SetUsed returns kRowFree when
// deleting a row that is not in use and kRowUsed when adding a row that already is.
constexpr CfgError kDescrTooLong = 28;
constexpr CfgError kRowFree = 59;
constexpr CfgError kRowUsed = 60;
// List reference that ParseListRef gives for both SYS and DFT and that AlertRowDefaults puts in
// mailToList; real list ids are 1..250, and only those are released.
constexpr uint8_t kListDft = 254;
// The only list item type CheckSmsCdo accepts for a list used as SMS destination.
constexpr uint8_t kItemIn = 3;
// First byte of a message field: 0 means none ("#"), 255 means DFT, 1 marks a name (DISA message)
// and 2 a printable text (mail and SMS messages), with the text from byte 1 on.
constexpr uint8_t kKindNone = 0, kKindName = 1, kKindText = 2, kKindDft = 255;
// Length limits: kAddrMax bounds mail addresses, the sender text and the work directory; the
// message limits are passed to ParseMessage, CheckMessage and MessageText.
constexpr uint32_t kAddrMax = 128;
constexpr uint32_t kDescrMax = 70;
constexpr uint32_t kNameMax = 16;
constexpr uint32_t kMailTextMax = 310;
constexpr uint32_t kSmsTextMax = 160;
constexpr uint32_t kDisaNameMax = 20;

// Parameter ids 1..20 in table order; Check decides from these ids which ones belong to the
// defaults row, which to alert rows and which to both.
enum : uint16_t {
    kUsed = 1, kWdir, kEnabled, kDescr, kMessageType, kMailFrom, kMailTo, kMailToList, kMailBody, kSmsFrom,
    kSmsCdo, kDisaUser, kDisaService, kDisaCdo, kDisaCgo, kTurnOnRes, kTurnOnIo, kMailMessage, kSmsMessage,
    kDisaMessage,
};

// Each row is code, short name, long name; the mail body code 255 and SMS sender code 255 stand
// for SYS.
constexpr cCodeTableRow kMessageTypeRows[] = {
    {0, "NONE", "NONE"}, {1, "MAIL", "MAIL"}, {2, "SMS", "SMS"}, {3, "DISA-CB", "DISA-CB"},
    {4, "TURN-ON-DOUT", "TURN-ON-DOUT"},
};
constexpr cCodeTableRow kMailBodyRows[] = {{0, "STD", "STANDARD"}, {1, "SMS", "SMS-LIKE"}, {255, "SYS", "SYS"}};
constexpr cCodeTableRow kSmsFromRows[] = {
    {0, "CP-PI", "CP-PI"}, {1, "SYSNAME", "SYSNAME"}, {2, "R-ID", "R-ID"}, {255, "SYS", "SYS"},
};

// The resource types whose digital outputs an alert can set, with the
// highest line.
struct cOutputType {
    uint16_t type;
    uint8_t lines;
};
// For example, an alert on type 749 may switch D-OUT lines up to 4.
constexpr cOutputType kOutputTypes[] = {{524, 16}, {741, 7}, {748, 16}, {749, 4}};

// Returns 0 for any type not listed, which CheckTurnOnRes treats as a type without settable
// outputs.
uint8_t OutputLines(uint16_t type) {
    for (const cOutputType& t : kOutputTypes)
        if (t.type == type) return t.lines;
    return 0;
}

// Length of prefix when text begins with it, regardless of case; else 0.
size_t PrefixNoCase(const char* text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        const char a = text[i], b = prefix[i];
        if (a == '\0') return 0;
        const char ua = (a >= 'a' && a <= 'z') ? static_cast<char>(a - 32) : a;
        if (ua != b) return 0;
    }
    return i;
}

// "#" must match exactly; NONE matches in any case.
bool IsNone(const char* text) { return std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE"); }

// Gives null for a row past 255 or when the table's record size is not that of cAlertRecord, so
// every hook refuses a table of another layout.
cAlertRecord* RowOf(CTabConfBlock& table, uint32_t row) {
    if (row >= kAlertRows || table.GetRecordSize() != sizeof(cAlertRecord)) return nullptr;
    return reinterpret_cast<cAlertRecord*>(table.GetRow(row));
}

// Zeroes the whole field and copies at most N-1 bytes, so the field always ends in a NUL and a
// longer text is cut.
template <size_t N>
void PutText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

// Looks only at the bytes before the first NUL within size; an empty string counts as not all
// digits.
bool AllDigits(const char* digits, size_t size) {
    const size_t n = strnlen(digits, size);
    for (size_t i = 0; i < n; ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    return n != 0;
}

// ---- Text forms ----

int ParseText(const char* text, char* out, uint32_t field, uint32_t max, CfgError tooLong) {
    // The length is checked against max, not against the field size; the caller picks the error
    // code for a too long text.
    const size_t n = std::strlen(text);
    if (n > max) return tooLong;
    std::memset(out, 0, field);
    std::memcpy(out, text, n);
    return CFG_SUCCESS;
}

int ParseCode(const char* text, uint8_t* out, const cCodeTableRow* rows, uint32_t count) {
    return TxtCodeFromName(text, out, rows, count) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// "#" or NONE leaves an all-zero field (kind none); DFT sets only the kind byte; a text must fit
// max and be printable (mail, SMS) or a valid name (DISA), and is stored after its kind byte.
int ParseMessage(const char* text, uint8_t* out, uint32_t field, uint32_t max, uint8_t textKind) {
    std::memset(out, 0, field);
    if (IsNone(text)) return CFG_SUCCESS;
    if (TxtEqualNoCase(text, "DFT")) {
        out[0] = kKindDft;
        return CFG_SUCCESS;
    }
    const size_t n = std::strlen(text);
    if (n > max) return CFG_INVALID_LENGTH;
    if (textKind == kKindText ? !ValIsPrintableText(text) : !FileIsNameText(text)) return CFG_INVALID_VALUE;
    out[0] = textKind;
    std::memcpy(out + 1, text, n);
    return CFG_SUCCESS;
}

// An empty text is refused; DFT is tested before NONE, and NONE leaves an all-zero, i.e. empty,
// name.
int ParseName(const char* text, cDftName16* out) {
    std::memset(out, 0, sizeof *out);
    if (*text == '\0') return CFG_OUT_OF_RANGE;
    if (TxtEqualNoCase(text, "DFT")) {
        out->SetDefault();
        return CFG_SUCCESS;
    }
    if (IsNone(text)) return CFG_SUCCESS;
    const size_t n = std::strlen(text);
    if (n > kNameMax) return CFG_INVALID_LENGTH;
    std::memcpy(out->text, text, n);
    return CFG_SUCCESS;
}

// Only maps the text to an id; no list reference is taken here, that happens in Check through
// AlarmListRefSwap.
int ParseListRef(const char* text, uint8_t* out) {
    if (*text == '\0') return CFG_INVALID_VALUE;
    if (IsNone(text)) {
        *out = 0;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "SYS") || TxtEqualNoCase(text, "DFT")) {
        *out = kListDft;
        return CFG_SUCCESS;
    }
    if (ListIsQuotedName(text)) return ListIdFromQuotedName(text, out);
    return ListIdByName(text, out, 0);
}

// "#"/NONE gives the hash form, DFT the any form, a quoted list name the list form; any other text
// is parsed as a number of at most 20 digits, with the result of that parse returned.
int ParseSmsCdo(const char* text, cNumberOrList* out) {
    std::memset(out, 0, sizeof *out);
    if (IsNone(text)) {
        out->InitHash();
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "DFT")) {
        out->InitAny();
        return CFG_SUCCESS;
    }
    if (ListIsQuotedName(text)) {
        uint8_t id = 0;
        if (const int r = ListIdFromQuotedName(text, &id); r != 0) return r;
        out->SetList(id);
        return CFG_SUCCESS;
    }
    out->InitHash();
    out->list = 0;
    return out->number.ParseAlt(text, false, 20, nullptr);
}

int ParseTurnOnRes(const char* text, cResPortRef* out) {
    out->Clear();
    if (IsNone(text)) return CFG_SUCCESS;
    uint16_t type = 0;
    int32_t number = 0;
    if (const int r = ResParseName(text, &type, &number, true); r != 0) return r;
    // Resource number 0 is refused even when the name parsed.
    if (number == 0) return CFG_INVALID_VALUE;
    out->SetResource(type, static_cast<uint16_t>(number));
    return CFG_SUCCESS;
}

int ParseTurnOnIo(const char* text, cIoLineSel* out) {
    out->ClearTrue();
    if (IsNone(text)) return CFG_SUCCESS;
    size_t skip = PrefixNoCase(text, "D-OUT");
    if (skip == 0) skip = PrefixNoCase(text, "DOUT");
    if (skip == 0) return CFG_INVALID_VALUE;
    const char* digits = text + skip;
    if (*digits == '-') ++digits;
    const size_t n = std::strlen(digits);
    if (n == 0 || n > 3) return CFG_INVALID_VALUE;
    uint32_t line = 0;
    for (size_t i = 0; i < n; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return CFG_INVALID_VALUE;
        line = line * 10 + static_cast<uint32_t>(digits[i] - '0');
    }
    // A line over 255, the any-line value or a line SetDigitalOut refuses leaves the field cleared
    // and gives out of range.
    if (line > 255 || line == cIoLineSel::kAnyLine || !out->SetDigitalOut(static_cast<uint8_t>(line))) {
        out->ClearTrue();
        return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

// ---- Value checks ----

// Releases the list references of the type-specific fields and resets them
// to the defaults of a record.
CfgError ResetTypeFields(cAlertRecord& rec) {
    if (rec.mailToList >= 1 && rec.mailToList <= 250)
        if (const int r = ListRelease(rec.mailToList); r != 0) return r;
    if (rec.smsCdo.IsList())
        if (const int r = ListRelease(rec.smsCdo.list); r != 0) return r;
    cAlertRecord dft{};
    AlertRowDefaults(dft, 1);
    std::memcpy(rec.mailTo, dft.mailTo, sizeof rec.mailTo);
    rec.mailToList = dft.mailToList;
    rec.mailBody = dft.mailBody;
    std::memcpy(rec.mailMessage, dft.mailMessage, sizeof rec.mailMessage);
    rec.smsCdo = dft.smsCdo;
    std::memcpy(rec.smsMessage, dft.smsMessage, sizeof rec.smsMessage);
    rec.disaUser = dft.disaUser;
    rec.disaService = dft.disaService;
    rec.disaCdo = dft.disaCdo;
    rec.disaCgo = dft.disaCgo;
    std::memcpy(rec.disaMessage, dft.disaMessage, sizeof rec.disaMessage);
    rec.turnOnRes = dft.turnOnRes;
    rec.turnOnIo = dft.turnOnIo;
    return CFG_SUCCESS;
}

// An empty address passes; SYS is allowed only on the defaults row, DFT only on alert rows,
// anything else needs at least one mail address. The local buffer is two bytes larger than
// kAddrMax, so the copied text stays NUL-terminated.
CfgError CheckMailTo(bool defaults, const char* data, uint32_t length) {
    char text[kAddrMax + 2] = {};
    const size_t n = strnlen(data, length);
    if (n == 0) return CFG_SUCCESS;
    if (n > kAddrMax) return CFG_INVALID_LENGTH;
    std::memcpy(text, data, n);
    if (TxtEqualNoCase(text, "SYS")) return defaults ? CFG_SUCCESS : CFG_INVALID_VALUE;
    if (TxtEqualNoCase(text, "DFT")) return defaults ? CFG_INVALID_VALUE : CFG_SUCCESS;
    return ValCountMailAddresses(text) != 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// An unchanged value passes without touching list references. For a new list, the id must be at
// most 250 and of item type kItemIn, and a reference is added before the old list's reference is
// released; if that release fails, the new reference is released again so the counts stay as
// before.
CfgError CheckSmsCdo(bool defaults, cAlertRecord& rec, const cNumberOrList& value) {
    if (std::memcmp(&value, &rec.smsCdo, sizeof value) == 0) return CFG_SUCCESS;
    if (value.IsStar()) return CFG_INVALID_VALUE;
    if (value.IsAny()) {
        if (defaults) return CFG_INVALID_VALUE;
    } else if (value.IsList()) {
        if (value.list > 250) return CFG_OUT_OF_RANGE;
        uint8_t type = 0;
        if (const int r = ListGetItemType(value.list, &type); r != 0) return r;
        if (type != kItemIn) return CFG_INVALID_LIST_TYPE;
        if (const int r = ListAddRef(value.list); r != 0) return r;
    } else if (!value.IsHash()) {
        if (value.number.CheckCodes() != 0) return CFG_INVALID_VALUE;
        if (!AllDigits(value.number.digits, sizeof value.number.digits)) return CFG_OUT_OF_RANGE;
    }
    if (rec.smsCdo.IsList()) {
        if (const int r = ListRelease(rec.smsCdo.list); r != 0) {
            if (value.IsList()) ListRelease(value.list);
            return r;
        }
    }
    return CFG_SUCCESS;
}

// DFT is allowed only on alert rows; each char must be 33..126, i.e. printable without space; an
// empty name passes.
CfgError CheckName(bool defaults, const cDftName16& name) {
    if (name.IsDefault()) return defaults ? CFG_INVALID_VALUE : CFG_SUCCESS;
    const size_t n = strnlen(name.text, sizeof name.text);
    if (n > kNameMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(name.text[i]);
        if (c < 33 || c > 126) return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

// Kind none always passes and DFT only on alert rows; any other kind must match the field's text
// kind. The text is read from byte 1 for at most length-1 bytes into a buffer sized for the
// longest limit.
CfgError CheckMessage(bool defaults, uint8_t* field, uint32_t length, uint8_t textKind, uint32_t max) {
    if (length == 0) return CFG_INVALID_VALUE;
    const uint8_t kind = field[0];
    if (kind == kKindNone) return CFG_SUCCESS;
    if (kind == kKindDft) return defaults ? CFG_INVALID_VALUE : CFG_SUCCESS;
    if (kind != textKind) return CFG_OUT_OF_RANGE;
    char text[kMailTextMax + 2] = {};
    const size_t n = strnlen(reinterpret_cast<const char*>(field + 1), length - 1);
    if (n > max) return CFG_INVALID_LENGTH;
    std::memcpy(text, field + 1, n);
    if (textKind == kKindText) return ValIsPrintableText(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    return FileIsNameText(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Unlike the other checks, this one writes the new value into the record itself and clears
// turnOnIo when its line no longer fits: e.g. going from type 524 (16 lines) to 749 (4 lines) with
// D-OUT-10 set clears the output. The whole table is then marked modified.
CfgError CheckTurnOnRes(CTabConfClass& table, cAlertRecord& rec, const cResPortRef& value) {
    if (std::memcmp(&value, &rec.turnOnRes, sizeof value) == 0) return CFG_SUCCESS;
    if (!value.IsNone()) {
        if (!ResIsValidType(value.type)) return CFG_INVALID_VALUE;
        if (OutputLines(value.type) == 0) return CFG_INVALID_RESOURCE_TYPE;
        if (!ResIsValidNumber(value.type, value.number)) return CFG_INVALID_RESOURCE_INDEX;
    }
    rec.turnOnRes = value;
    const cIoLineSel& io = rec.turnOnIo;
    const bool fits = value.IsNone() ? io.IsNone() : io.IsDigitalOut() && io.line <= OutputLines(value.type);
    if (!fits) rec.turnOnIo.ClearTrue();
    table.MarkAllModified();
    return CFG_SUCCESS;
}

// An output can only be set after a resource; the line must not be above that resource type's
// highest line.
CfgError CheckTurnOnIo(const cAlertRecord& rec, const cIoLineSel& io) {
    if (std::memcmp(&io, &rec.turnOnIo, sizeof io) == 0 || io.IsNone()) return CFG_SUCCESS;
    if (!io.IsDigitalOut() || !io.IsValidLine(false)) return CFG_OUT_OF_RANGE;
    if (rec.turnOnRes.IsNone()) return CFG_CONFLICTING_VALUE;
    return io.line <= OutputLines(rec.turnOnRes.type) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Row 0 is refused, so the defaults row can never be added or deleted. The used flag is written
// only after the table call succeeds, so a failed add or delete leaves it unchanged.
CfgError SetUsed(CTabConfBlock& table, uint32_t row, uint8_t used) {
    cAlertRecord* rec = RowOf(table, row);
    if (row == 0 || !rec) return CFG_INVALID_INDEX;
    if (used == 1 && rec->used == 1) return kRowUsed;
    if (used == 0 && rec->used != 1) return kRowFree;
    const CfgError r = used == 1 ? table.SetRowDefaults(row) : table.DeleteRow(row);
    if (r != CFG_SUCCESS) return r;
    rec->used = used;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The validation hook of the table. Several ids have side effects beside the check: kUsed adds or
// deletes the row, kMessageType to NONE resets the type fields, kMailToList and kSmsCdo move list
// references, and kTurnOnRes writes the record. Structured values are copied out only when the
// data is at least their size.
CfgError Check(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cAlertRecord* rec = RowOf(table, row);
    if (!rec) return CFG_INVALID_INDEX;
    const bool defaults = row == 0;
    const bool defaultsOnly = paramId == kWdir || paramId == kMailFrom || paramId == kSmsFrom;
    const bool recordsOnly = paramId == kUsed || paramId == kEnabled || paramId == kDescr ||
                             paramId == kMessageType || paramId == kTurnOnRes || paramId == kTurnOnIo;
    if ((defaults && recordsOnly) || (!defaults && defaultsOnly)) return CFG_INVALID_PARAM_ID;
    if (*length == 0) return CFG_INVALID_VALUE;
    auto* bytes = static_cast<uint8_t*>(data);
    const char* text = static_cast<const char*>(data);
    switch (paramId) {
    case kUsed:
        if (bytes[0] > 1) return CFG_INVALID_VALUE;
        // Setting the value the row already has does nothing.
        return bytes[0] == rec->used ? CFG_SUCCESS : SetUsed(table, row, bytes[0]);
    case kWdir: {
        char path[sizeof rec->wdir + 1] = {};
        // Copies at most the smaller of the given length and the field size into a buffer one byte
        // larger, so the path is always terminated.
        std::memcpy(path, text, strnlen(text, *length < sizeof rec->wdir ? *length : sizeof rec->wdir));
        return ValCheckDirPathNotRoot(path, kAddrMax);
    }
    case kEnabled: return bytes[0] <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kDescr: {
        const size_t n = strnlen(text, *length);
        if (n > kDescrMax) return CFG_INVALID_LENGTH;
        return ValIsPrintableBytes(text, static_cast<uint32_t>(n)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kMessageType: {
        const uint8_t type = bytes[0];
        if (type > 4) return CFG_INVALID_VALUE;
        // Only a change to NONE from another type resets the type fields; changes between other
        // types keep them.
        if (type == 0 && rec->messageType != 0) return ResetTypeFields(*rec);
        return CFG_SUCCESS;
    }
    case kMailFrom: {
        if (*length < sizeof(cMailAddrSel)) return CFG_INVALID_VALUE;
        cMailAddrSel sel{};
        std::memcpy(&sel, data, sizeof sel);
        if (!sel.IsModeValid() || !sel.IsTextConsistent()) return CFG_INVALID_VALUE;
        // The other mode passes the mode check but is still refused, as out of range.
        return sel.mode == cMailAddrSel::kOther ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    }
    case kMailTo: return CheckMailTo(defaults, text, *length);
    // The alarm service gets the current and the new list id, and its result is the check's
    // result.
    case kMailToList: return static_cast<CfgError>(AlarmListRefSwap(rec->mailToList, bytes[0]));
    case kMailBody: return AlarmMailBodyIsValid(bytes[0]) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Accepts just the codes of kSmsFromRows: 0..2 and 255.
    case kSmsFrom: return bytes[0] <= 2 || bytes[0] == 255 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kSmsCdo: {
        if (*length < sizeof(cNumberOrList)) return CFG_INVALID_VALUE;
        cNumberOrList value{};
        std::memcpy(&value, data, sizeof value);
        return CheckSmsCdo(defaults, *rec, value);
    }
    case kDisaUser:
    case kDisaService: {
        if (*length < sizeof(cDftName16)) return CFG_INVALID_VALUE;
        cDftName16 name{};
        std::memcpy(&name, data, sizeof name);
        return CheckName(defaults, name);
    }
    case kDisaCdo: {
        if (*length < sizeof(cPartyNumber)) return CFG_INVALID_VALUE;
        cPartyNumber n{};
        std::memcpy(&n, data, sizeof n);
        // Hash always passes and the any form only on alert rows; else ton and npi must be valid
        // and the digits non-empty.
        if (n.IsHash()) return CFG_SUCCESS;
        if (n.IsAny()) return defaults ? CFG_INVALID_VALUE : CFG_SUCCESS;
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi)) return CFG_INVALID_VALUE;
        return AllDigits(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kDisaCgo: {
        if (*length < sizeof(cPartyNumberFull)) return CFG_INVALID_VALUE;
        cPartyNumberFull n{};
        std::memcpy(&n, data, sizeof n);
        if (n.IsHash()) return CFG_SUCCESS;
        // Any codes with no digits is the default form, refused on the defaults row.
        if (n.IsAnyCodes() && n.digits[0] == 0) return defaults ? CFG_INVALID_VALUE : CFG_SUCCESS;
        if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation) ||
            !KwIsValidScreening(n.screening))
            return CFG_INVALID_VALUE;
        return AllDigits(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kTurnOnRes: {
        if (*length < sizeof(cResPortRef)) return CFG_INVALID_VALUE;
        cResPortRef value{};
        std::memcpy(&value, data, sizeof value);
        return CheckTurnOnRes(table, *rec, value);
    }
    case kTurnOnIo: {
        if (*length < sizeof(cIoLineSel)) return CFG_INVALID_VALUE;
        cIoLineSel io{};
        std::memcpy(&io, data, sizeof io);
        return CheckTurnOnIo(*rec, io);
    }
    // Mail and SMS messages are printable text of up to 310 and 160 bytes, the DISA message a name
    // of up to 20.
    case kMailMessage: return CheckMessage(defaults, bytes, *length, kKindText, kMailTextMax);
    case kSmsMessage: return CheckMessage(defaults, bytes, *length, kKindText, kSmsTextMax);
    case kDisaMessage: return CheckMessage(defaults, bytes, *length, kKindName, kDisaNameMax);
    // Ids without a case here are accepted unchecked.
    default: return CFG_SUCCESS;
    }
}

CfgError RowDefaults(CTabConfClass& table, uint32_t row) {
    cAlertRecord* rec = RowOf(table, row);
    if (!rec) return CFG_INVALID_INDEX;
    AlertRowDefaults(*rec, row);
    return CFG_SUCCESS;
}

// Both list references are released first, stopping at the first failing release with the row
// still as it was; only then the row gets its default image.
CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cAlertRecord* rec = RowOf(table, row);
    if (!rec) return CFG_INVALID_INDEX;
    if (rec->mailToList >= 1 && rec->mailToList <= 250)
        if (const int r = ListRelease(rec->mailToList); r != 0) return r;
    if (rec->smsCdo.IsList())
        if (const int r = ListRelease(rec->smsCdo.list); r != 0) return r;
    AlertRowDefaults(*rec, row);
    return CFG_SUCCESS;
}

// Includes row 0 and stops at the first failing row, leaving the later rows untouched.
CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kAlertRows; ++row)
        if (const CfgError r = DeleteRow(table, row); r != CFG_SUCCESS) return r;
    return CFG_SUCCESS;
}

bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cAlertRecord* rec = RowOf(table, row);
    // Free rows and list id 0 never match.
    if (!rec || listId == 0 || rec->used != 1) return false;
    return rec->mailToList == listId || (rec->smsCdo.IsList() && rec->smsCdo.list == listId);
}

// Built at compile time and registered for the table by AlertRegisterTableHooks.
constexpr CTabClassHooks kAlertHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = Check;
    hooks.setRowDefaults = RowDefaults;
    hooks.deleteRow = DeleteRow;
    hooks.deleteAllRows = DeleteAllRows;
    hooks.rowUsesList = RowUsesList;
    return hooks;
}();

// Linear search; null for an id without a descriptor.
const CConfParamDesc* ParamDesc(uint16_t paramId) {
    for (const CConfParamDesc& d : kAlertParams)
        if (d.id == paramId) return &d;
    return nullptr;
}

const char* MessageText(const uint8_t* field, uint32_t max, uint8_t textKind, char* text, uint32_t size) {
    // A null or zero-size buffer is returned as it is; a null field gives an empty text.
    if (!text || size == 0) return text;
    text[0] = '\0';
    if (!field) return text;
    // A kind other than none, DFT or this field's text kind leaves the text empty; the text is cut
    // at max bytes.
    if (field[0] == kKindNone)
        std::snprintf(text, size, "#");
    else if (field[0] == kKindDft)
        std::snprintf(text, size, "DFT");
    else if (field[0] == textKind)
        std::snprintf(text, size, "%.*s", static_cast<int>(strnlen(reinterpret_cast<const char*>(field + 1), max)),
                      reinterpret_cast<const char*>(field + 1));
    return text;
}

}  // namespace

// Everything is zeroed first, so rows 1..255 start free (used 0) and all message fields start as
// kind none. Both kinds of row share the system sender, list 254, mail body code 255 and no
// resource. The DFT and any forms set on alert rows are exactly those Check refuses on row 0,
// while row 0 gets SYS and hash forms instead.
void AlertRowDefaults(cAlertRecord& alert, uint32_t row) {
    std::memset(&alert, 0, sizeof alert);
    alert.mailFrom.SetSystem();
    alert.mailToList = kListDft;
    alert.mailBody = 255;
    alert.turnOnRes.Clear();
    if (row == 0) {
        alert.used = 1;
        PutText(alert.wdir, "C:\\APP\\ALERT\\");
        alert.enabled = 1;
        PutText(alert.descr, "Alert \"DFT\" values");
        PutText(alert.mailTo, "SYS");
        // Code 0 of kSmsFromRows; alert rows get 255, the SYS code.
        alert.smsFrom = 0;
        alert.smsCdo.InitHash();
        alert.disaCdo.InitHash();
        alert.disaCgo.InitHash();
    } else {
        PutText(alert.mailTo, "DFT");
        alert.smsFrom = 255;
        alert.smsCdo.InitAny();
        alert.disaUser.SetDefault();
        alert.disaService.SetDefault();
        alert.disaCdo.InitAny();
        alert.disaCgo.Init();
        alert.disaMessage[0] = kKindDft;
    }
}

void AlertRegisterTableHooks() { TabRegisterClassHooks(kAlertTable, &kAlertHooks); }

// Only rows 1..255; the row gets its defaults through SetUsed.
int AlertAddRow(uint32_t row) {
    if (row == 0 || row >= kAlertRows) return CFG_INVALID_INDEX;
    CTabConfBlock* table = TabGet(kAlertTable);
    return table ? SetUsed(*table, row, 1) : CFG_TABLE_NOT_PRESENT;
}

int AlertDeleteRow(uint32_t row) {
    if (row == 0 || row >= kAlertRows) return CFG_INVALID_INDEX;
    CTabConfBlock* table = TabGet(kAlertTable);
    return table ? SetUsed(*table, row, 0) : CFG_TABLE_NOT_PRESENT;
}

int AlertGetRecord(uint32_t row, cAlertRecord* record) {
    if (!record) return CFG_INVALID_POINTER;
    if (!TabGet(kAlertTable)) return CFG_TABLE_NOT_PRESENT;
    // The row range is left to TabGetRecord.
    return TabGetRecord(kAlertTable, row, record, sizeof *record);
}

// Ids 2..20 only, so kUsed has no text form. The buffer must be at least the descriptor length and
// is zeroed over that length first; *length is set to that length only on success.
int AlertParseParam(uint16_t paramId, const char* text, void* buffer, uint32_t* length) {
    if (!text) return CFG_INVALID_VALUE;
    if (!buffer || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = paramId >= kWdir && paramId <= kDisaMessage ? ParamDesc(paramId) : nullptr;
    if (!desc) return CFG_INVALID_PARAM_ID;
    if (*length < desc->length) return CFG_INVALID_LENGTH;
    std::memset(buffer, 0, desc->length);
    auto* bytes = static_cast<uint8_t*>(buffer);
    auto* chars = static_cast<char*>(buffer);
    int r = CFG_SUCCESS;
    switch (paramId) {
    case kWdir: r = ParseText(text, chars, desc->length, kAddrMax, CFG_INVALID_LENGTH); break;
    case kEnabled:
        // Accepts N, NO, Y and YES in any case.
        if (TxtEqualNoCase(text, "N") || TxtEqualNoCase(text, "NO"))
            bytes[0] = 0;
        else if (TxtEqualNoCase(text, "Y") || TxtEqualNoCase(text, "YES"))
            bytes[0] = 1;
        else
            r = CFG_INVALID_VALUE;
        break;
    case kDescr: r = ParseText(text, chars, desc->length, kDescrMax, kDescrTooLong); break;
    case kMessageType: r = ParseCode(text, bytes, kMessageTypeRows, std::size(kMessageTypeRows)); break;
    case kMailFrom: {
        const size_t n = std::strlen(text);
        cMailAddrSel sel{};
        // Empty is out of range and over 128 chars too long; SYS and AUTO select those modes, any
        // other text is stored in list mode. The buffer gets the selection only on success.
        if (n == 0)
            r = CFG_OUT_OF_RANGE;
        else if (n > kAddrMax)
            r = CFG_INVALID_LENGTH;
        else if (TxtEqualNoCase(text, "SYS"))
            sel.SetSystem();
        else if (TxtEqualNoCase(text, "AUTO"))
            sel.mode = cMailAddrSel::kAuto;
        else {
            sel.mode = cMailAddrSel::kList;
            std::memcpy(sel.text, text, n);
        }
        if (r == CFG_SUCCESS) std::memcpy(buffer, &sel, sizeof sel);
        break;
    }
    case kMailTo:
        // "#" or NONE leaves the zeroed buffer, an empty address, which CheckMailTo accepts.
        r = IsNone(text) ? CFG_SUCCESS : ParseText(text, chars, desc->length, kAddrMax, CFG_INVALID_LENGTH);
        break;
    case kMailToList: r = ParseListRef(text, bytes); break;
    case kMailBody: r = ParseCode(text, bytes, kMailBodyRows, std::size(kMailBodyRows)); break;
    case kSmsFrom: r = ParseCode(text, bytes, kSmsFromRows, std::size(kSmsFromRows)); break;
    case kSmsCdo: r = ParseSmsCdo(text, static_cast<cNumberOrList*>(buffer)); break;
    case kDisaUser:
    case kDisaService: r = ParseName(text, static_cast<cDftName16*>(buffer)); break;
    case kDisaCdo: {
        auto* n = static_cast<cPartyNumber*>(buffer);
        // Empty is out of range, "#"/NONE the hash form, DFT the any form; else a number of at
        // most 20 digits.
        if (*text == '\0')
            r = CFG_OUT_OF_RANGE;
        else if (IsNone(text))
            n->InitHash();
        else if (TxtEqualNoCase(text, "DFT"))
            n->InitAny();
        else
            r = n->ParseAlt(text, false, 20, nullptr);
        break;
    }
    case kDisaCgo: {
        auto* n = static_cast<cPartyNumberFull*>(buffer);
        // Unlike the called number, there is no NONE case here: DFT gives the initial form, and
        // all other text, "#" too, goes to the number parse.
        if (*text == '\0')
            r = CFG_OUT_OF_RANGE;
        else if (TxtEqualNoCase(text, "DFT"))
            n->Init();
        else
            r = n->ParseAlt(text, false, 20, nullptr);
        break;
    }
    case kTurnOnRes: r = ParseTurnOnRes(text, static_cast<cResPortRef*>(buffer)); break;
    case kTurnOnIo: r = ParseTurnOnIo(text, static_cast<cIoLineSel*>(buffer)); break;
    case kMailMessage: r = ParseMessage(text, bytes, desc->length, kMailTextMax, kKindText); break;
    case kSmsMessage: r = ParseMessage(text, bytes, desc->length, kSmsTextMax, kKindText); break;
    case kDisaMessage: r = ParseMessage(text, bytes, desc->length, kDisaNameMax, kKindName); break;
    default: break;
    }
    // On failure *length keeps the caller's buffer size.
    if (r == CFG_SUCCESS) *length = desc->length;
    return r;
}

// Null for an unknown id, and 0 below for its length.
const char* AlertParamKeyword(uint16_t paramId) {
    const CConfParamDesc* d = ParamDesc(paramId);
    return d ? d->keyword : nullptr;
}
uint32_t AlertParamLength(uint16_t paramId) {
    const CConfParamDesc* d = ParamDesc(paramId);
    return d ? d->length : 0;
}

const char* AlertMessageTypeText(uint8_t code) {
    return TxtCodeDescription(code, kMessageTypeRows, std::size(kMessageTypeRows));
}
const char* AlertMailBodyText(uint8_t kind) { return TxtCodeDescription(kind, kMailBodyRows, std::size(kMailBodyRows)); }
const char* AlertSmsFromName(uint8_t code) { return TxtCodeShortName(code, kSmsFromRows, std::size(kSmsFromRows)); }

// In AUTO mode the system name is appended right after "alert@". If "alert@" already fills the
// buffer, the cut text is returned with success; e.g. size 6 leaves "alert".
int AlertSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size) {
    if (!buffer || size == 0 || !value) return CFG_INVALID_POINTER;
    switch (value->mode) {
    case cMailAddrSel::kSys: return SysGetSenderAddress(buffer, size);
    case cMailAddrSel::kList:
        std::snprintf(buffer, size, "%.*s", static_cast<int>(strnlen(value->text, sizeof value->text)), value->text);
        return CFG_SUCCESS;
    case cMailAddrSel::kAuto: {
        const int n = std::snprintf(buffer, size, "alert@");
        if (n < 0 || static_cast<uint32_t>(n) >= size) return CFG_SUCCESS;
        return PortGetMailSafeSystemName(buffer + n, static_cast<uint32_t>(size - static_cast<uint32_t>(n)));
    }
    default: return CFG_OUT_OF_RANGE;
    }
}

const char* AlertResourceText(const cResPortRef& field, char* text, uint32_t size, bool hash) {
    if (!text || size == 0) return text;
    if (field.IsNone()) {
        std::snprintf(text, size, "%s", hash ? "#" : "NONE");
        return text;
    }
    // Formatting of a set resource is left to cResPortRef::Format.
    return cResPortRef::Format(field, text, size);
}

const char* AlertOutputText(const cIoLineSel& field, char* text, uint32_t size, bool hash) {
    if (!text || size == 0) return text;
    // A non-digital kind gives "Unknown"; a digital line n gives e.g. "D-OUT-3", which
    // ParseTurnOnIo reads back; the any-line value prints as "*".
    if (field.IsNone())
        std::snprintf(text, size, "%s", hash ? "#" : "NONE");
    else if (field.kind != cIoLineSel::kDigital)
        std::snprintf(text, size, "Unknown");
    else if (field.line == cIoLineSel::kAnyLine)
        std::snprintf(text, size, "%s", field.IsDigitalIn() ? "D-IN-*" : "D-OUT-*");
    else
        std::snprintf(text, size, "%s%u", field.IsDigitalIn() ? "D-IN-" : "D-OUT-", field.line);
    return text;
}

// The three message wrappers differ only in limit and text kind, matching the limits that Check
// uses.
const char* AlertMailMessageText(const uint8_t* field, char* text, uint32_t size) {
    return MessageText(field, kMailTextMax, kKindText, text, size);
}
const char* AlertSmsMessageText(const uint8_t* field, char* text, uint32_t size) {
    return MessageText(field, kSmsTextMax, kKindText, text, size);
}
const char* AlertDisaMessageText(const uint8_t* field, char* text, uint32_t size) {
    return MessageText(field, kDisaNameMax, kKindName, text, size);
}
