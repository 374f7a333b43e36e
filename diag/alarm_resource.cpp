// The Alarm resource's port block (212): its defaults and value checks, the
// code tables of the mail body and the SMS sender, and the sender address that
// an AUTO or SYS sender stands for.
#include <cstring>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/general/sys_values.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "diag/alarm_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Alarm resource type: SetDefaults resets the record with it, and parameter 2 accepts it besides
// 512.
constexpr uint16_t kAlarmType = 553;
// Neither 0 nor 254 counts as a list in AlarmListRefSwap, so no reference is taken for them as a
// new id.
constexpr uint8_t kListNone = 0;
// The default of p19; AlarmListRefSwap does not release it as an old id either, because it is
// above 250.
constexpr uint8_t kListSys = 254;
// Item type a list must have before AlarmListRefSwap takes a reference to it.
constexpr uint8_t kItemTxt = 20;
constexpr uint32_t kAddrMax = 128;
constexpr uint32_t kNameMax = 16;

// Codes 0, 1 and 255 are exactly the ones AlarmMailBodyIsValid accepts; 255 (SYS) is also the
// default of p11.
constexpr cCodeTableRow kMailBodyRows[] = {{0, "STD", "STANDARD"}, {1, "SMS", "SMS-LIKE"}, {255, "SYS", "SYS"}};
// Codes 0 to 2 match AlarmSmsSenderIsValid, which accepts code <= 2.
constexpr cCodeTableRow kSmsSenderRows[] = {{0, "CP-PI", "CP-PI"}, {1, "SYSNAME", "SYSNAME"}, {2, "R-ID", "R-ID"}};

// Checks only up to the first NUL or size bytes, so an empty string passes; "12a" fails at index
// 2.
bool AllDigits(const char* digits, size_t size) {
    const size_t n = strnlen(digits, size);
    for (size_t i = 0; i < n; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    }
    return true;
}

// A recipients text: empty, "SYS" or an address list of at most 128 characters.
CfgError CheckMailTo(const void* data, uint32_t length) {
    const char* text = static_cast<const char*>(data);
    // strnlen bounded by length, so an unterminated buffer is not read past its end.
    const size_t n = strnlen(text, length);
    if (n == 0)
        return CFG_SUCCESS;
    if (n > kAddrMax)
        return CFG_INVALID_LENGTH;
    // The zeroed 129-byte copy gives TxtEqualNoCase and ValCountMailAddresses a terminated string;
    // n is at most 128 here.
    char copy[kAddrMax + 1] = {};
    std::memcpy(copy, text, n);
    if (TxtEqualNoCase(copy, "SYS"))
        return CFG_SUCCESS;
    // The text is accepted only when at least one address is counted in it.
    return ValCountMailAddresses(copy) != 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The data must hold a whole cMailAddrSel; it is copied into a local before its members are read.
// Mode kOther passes the validity checks but is then refused as out of range.
CfgError CheckSender(const void* data, uint32_t length) {
    if (length < sizeof(cMailAddrSel))
        return CFG_INVALID_VALUE;
    cMailAddrSel sel{};
    std::memcpy(&sel, data, sizeof sel);
    if (!sel.IsModeValid() || !sel.IsTextConsistent())
        return CFG_INVALID_VALUE;
    return sel.mode == cMailAddrSel::kOther ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

CfgError CheckSmsCdo(const uint8_t* stored, const void* data, uint32_t length) {
    if (length < sizeof(cNumberOrList))
        return CFG_INVALID_VALUE;
    // Writing back the bytes already stored in p14 always succeeds, even when that value would
    // fail the checks below.
    if (std::memcmp(stored, data, sizeof(cNumberOrList)) == 0)
        return CFG_SUCCESS;
    cNumberOrList value{};
    std::memcpy(&value, data, sizeof value);
    if (value.IsHash())
        return CFG_SUCCESS;
    // Only a plain number gets past here: star, list and any forms are refused, as are numbers
    // whose codes fail CheckCodes.
    if (value.IsStar() || value.IsList() || value.IsAny() || value.number.CheckCodes() != 0)
        return CFG_INVALID_VALUE;
    const char* digits = value.number.digits;
    // An empty number or one with a non-digit is out of range, e.g. "" or "12*".
    if (strnlen(digits, sizeof value.number.digits) == 0 || !AllDigits(digits, sizeof value.number.digits))
        return CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

// Up to 16 printable non-space ASCII characters (33 to 126); an empty name passes, "ab c" fails on
// the space (32).
CfgError CheckName(const void* data, uint32_t length) {
    const char* text = static_cast<const char*>(data);
    const size_t n = strnlen(text, length);
    if (n > kNameMax)
        return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 33 || c > 126)
            return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

// A hash value is accepted before TON and NPI are checked. Unlike CheckSmsCdo, empty digits pass
// here, since AllDigits is true on an empty string.
CfgError CheckDisaCdo(const void* data, uint32_t length) {
    if (length < sizeof(cPartyNumber))
        return CFG_INVALID_VALUE;
    cPartyNumber n{};
    std::memcpy(&n, data, sizeof n);
    if (n.IsHash())
        return CFG_SUCCESS;
    if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi))
        return CFG_INVALID_VALUE;
    return AllDigits(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Same as CheckDisaCdo, with presentation and screening also checked.
CfgError CheckDisaCgo(const void* data, uint32_t length) {
    if (length < sizeof(cPartyNumberFull))
        return CFG_INVALID_VALUE;
    cPartyNumberFull n{};
    std::memcpy(&n, data, sizeof n);
    if (n.IsHash())
        return CFG_SUCCESS;
    if (!KwIsValidTon(n.ton) || !KwIsValidNpi(n.npi) || !KwIsValidPresentation(n.presentation) ||
        !KwIsValidScreening(n.screening))
        return CFG_INVALID_VALUE;
    return AllDigits(n.digits, sizeof n.digits) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

}  // namespace

// Moves a list reference from oldId to newId. The new reference is taken first, so a failure there
// leaves the old one held. If releasing the old one fails, the new reference is released again and
// that error is returned. New ids 251 to 253 are out of range; an unchanged id does nothing.
int AlarmListRefSwap(uint8_t oldId, uint8_t newId) {
    if (newId == oldId)
        return CFG_SUCCESS;
    const bool newIsList = newId != kListNone && newId != kListSys;
    if (newIsList) {
        if (newId > 250)
            return CFG_OUT_OF_RANGE;
        uint8_t itemType = 0;
        if (const int found = ListGetItemType(newId, &itemType); found != 0)
            return found;
        if (itemType != kItemTxt)
            return CFG_INVALID_LIST_TYPE;
        if (const int added = ListAddRef(newId); added != 0)
            return added;
    }
    // Old ids above 250, including 254, hold no reference and are skipped.
    if (oldId != kListNone && oldId <= 250) {
        if (const int released = ListRelease(oldId); released != 0) {
            if (newIsList)
                ListRelease(newId);
            return released;
        }
    }
    return CFG_SUCCESS;
}

// v is derived from data for every parameter, even those checked from the raw data. Ids without a
// case are accepted.
int AlarmResCheckParam(CPortRecordALARM& rec, uint16_t paramId, const void* data, uint32_t length) {
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (paramId) {
    case 1: return v < 2000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(v))
            return CFG_OUT_OF_RANGE;
        // Parameter 2 must be a known resource type, and only 512 or the Alarm type is allowed.
        return v == 512 || v == kAlarmType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v < 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return v < 2000 || v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Accepted ranges are 0..31 and 128..159; e.g. 32 or 127 fail.
    case 6: return v <= 31 || (v >= 128 && v <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Range 10..500; the default set below is 100.
    case 8: return v >= 10 && v <= 500 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 10: return CheckMailTo(data, length);
    case 11: return AlarmMailBodyIsValid(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 12: return CheckSender(data, length);
    case 13: return AlarmSmsSenderIsValid(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Passes the stored p14 so that rewriting the current value is always accepted.
    case 14: return CheckSmsCdo(rec.p14, data, length);
    case 15:
    case 16: return CheckName(data, length);
    case 17: return CheckDisaCdo(data, length);
    case 18: return CheckDisaCgo(data, length);
    // Checking parameter 19 already swaps the list references, so a successful check has taken the
    // new reference and released the old one.
    case 19: return AlarmListRefSwap(rec.p19, static_cast<uint8_t>(v));
    default: return CFG_SUCCESS;
    }
}

// Mail-to "SYS" is copied with its NUL (4 bytes). Mail body 255 and p19 254 are the SYS codes used
// elsewhere. The numbers are stored in their hash form.
void AlarmResDefaults(CPortRecordALARM& rec) {
    rec.head.active = 1;
    rec.head.logMask = 0;
    rec.p7 = 1;
    rec.p8 = 100;
    std::memcpy(rec.p10, "SYS", 4);
    rec.p11 = 255;
    cMailAddrSel sender{};
    sender.SetSystem();
    std::memcpy(rec.p12, &sender, sizeof sender);
    rec.p13 = 0;
    cNumberOrList smsCdo{};
    smsCdo.InitHash();
    std::memcpy(rec.p14, &smsCdo, sizeof smsCdo);
    cPartyNumber cdo{};
    cdo.InitHash();
    std::memcpy(rec.p17, &cdo, sizeof cdo);
    cPartyNumberFull cgo{};
    cgo.InitHash();
    std::memcpy(rec.p18, &cgo, sizeof cgo);
    rec.p19 = kListSys;
}

// Defaults are written into Rec0 only after ResetRecord succeeds; its error is returned unchanged.
CfgError CConfBlockALARM::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kAlarmType);
    if (r != CFG_SUCCESS)
        return r;
    AlarmResDefaults(Rec0());
    return CFG_SUCCESS;
}

// The instance is ignored and the checks run against Rec0. length is only read, never updated.
CfgError CConfBlockALARM::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    return static_cast<CfgError>(AlarmResCheckParam(Rec0(), paramId, data, *length));
}

// Fills buffer with the sender address the selection stands for. kList copies the stored text,
// truncated to size - 1. kAuto writes "alarm@" followed by the system name. Any other mode is out
// of range.
int AlarmSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size) {
    if (!buffer || size == 0 || !value)
        return CFG_INVALID_POINTER;
    switch (value->mode) {
    case cMailAddrSel::kSys: return SysGetSenderAddress(buffer, size);
    case cMailAddrSel::kList: {
        const size_t n = strnlen(value->text, sizeof value->text);
        // Truncation, e.g. a 10-character text with size 8 gives 7 characters plus NUL.
        const size_t copy = n < size - 1 ? n : size - 1;
        std::memcpy(buffer, value->text, copy);
        buffer[copy] = 0;
        return CFG_SUCCESS;
    }
    case cMailAddrSel::kAuto: {
        constexpr char kPrefix[] = "alarm@";
        // The prefix itself is cut when the buffer is small: with size 4 only "ala" is written,
        // leaving 1 byte for the name.
        const size_t n = std::strlen(kPrefix) < size - 1 ? std::strlen(kPrefix) : size - 1;
        std::memcpy(buffer, kPrefix, n);
        buffer[n] = 0;
        // The name goes after the prefix into the remaining size - n bytes, e.g. 58 bytes when
        // size is 64.
        return PortGetMailSafeSystemName(buffer + n, static_cast<uint32_t>(size - n));
    }
    default: return CFG_OUT_OF_RANGE;
    }
}

int AlarmMailBodyParse(const char* text, uint8_t* value) {
    if (!text || !value)
        return CFG_INVALID_POINTER;
    // 3 is the row count of kMailBodyRows; an unknown name gives CFG_INVALID_VALUE.
    return TxtCodeFromName(text, value, kMailBodyRows, 3) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
const char* AlarmMailBodyName(uint8_t kind) { return TxtCodeDescription(kind, kMailBodyRows, 3); }
bool AlarmMailBodyIsValid(uint32_t kind) { return kind == 0 || kind == 1 || kind == 255; }

int AlarmSmsSenderParse(const char* text, uint8_t* value) {
    if (!text || !value)
        return CFG_INVALID_POINTER;
    // 3 is the row count of kSmsSenderRows.
    return TxtCodeFromName(text, value, kSmsSenderRows, 3) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
const char* AlarmSmsSenderName(uint8_t code) { return TxtCodeShortName(code, kSmsSenderRows, 3); }
bool AlarmSmsSenderIsValid(uint32_t code) { return code <= 2; }
