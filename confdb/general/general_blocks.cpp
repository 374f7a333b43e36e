// The two general blocks: records, defaults and value checks.
#include "confdb/general/general_blocks.h"

#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/list_services.h"

namespace {

// One row for each parameter id of block 1, in id order, naming the record field the id reads and
// writes and its keyword; the ids 20, 21, 22 and 43 have an empty keyword.
constexpr CConfParamDesc kCxGenParams[] = {
    CONF_PARAM(kSysSound, CCxGenRecord, sound, "sound"),
    CONF_PARAM(kSysTraceSave, CCxGenRecord, traceSave, "TSAVE"),
    CONF_PARAM(kSysTraceAtBoot, CCxGenRecord, traceAtBoot, "tact"),
    CONF_PARAM(kSysTracePorts, CCxGenRecord, tracePorts, "PO/RES"),
    CONF_PARAM(kSysTraceLsn, CCxGenRecord, traceLsn, "LSN"),
    CONF_PARAM(kSysTraceSize, CCxGenRecord, traceSize, "SIZE"),
    CONF_PARAM(kSysTraceData, CCxGenRecord, traceData, "DATA"),
    CONF_PARAM(kSysTraceType, CCxGenRecord, traceType, "TYPE"),
    CONF_PARAM(kSysTraceCommands, CCxGenRecord, traceCommands, "CMD"),
    CONF_PARAM(kSysLdmSize, CCxGenRecord, ldmSize, "ldmsize"),
    CONF_PARAM(kSysLdmFilter, CCxGenRecord, ldmFilter, "LDM-FILTER"),
    CONF_PARAM(kSysContact, CCxGenRecord, contact, "CONTACT"),
    CONF_PARAM(kSysName, CCxGenRecord, sysName, "SYSNAME"),
    CONF_PARAM(kSysLocation, CCxGenRecord, location, "LOCATION"),
    CONF_PARAM(kSysTimeZone, CCxGenRecord, timeZone, "TIMEZONE"),
    CONF_PARAM(kSysTzOffset, CCxGenRecord, tzOffset, "TZOFFSET"),
    CONF_PARAM(kSysToStdTime, CCxGenRecord, toStdTime, "TOSTDTIME"),
    CONF_PARAM(kSysToDstTime, CCxGenRecord, toDstTime, "TODSTTIME"),
    CONF_PARAM(kSysDstOffset, CCxGenRecord, dstOffset, "DSTOFFSET"),
    CONF_PARAM(kSysSetting20, CCxGenRecord, setting20, ""),
    CONF_PARAM(kSysSetting21, CCxGenRecord, setting21, ""),
    CONF_PARAM(kSysLanguage, CCxGenRecord, language, ""),
    CONF_PARAM(kSysLdmSyslog, CCxGenRecord, ldmSyslog, "LDM-SYSLOG"),
    CONF_PARAM(kSysListItems, CCxGenRecord, listItems, "listitems"),
    CONF_PARAM(kSysMailFrom, CCxGenRecord, sysMailFrom, "SYS-MAIL-FROM"),
    CONF_PARAM(kSysStackOverhead, CCxGenRecord, stackOverhead, "stackovh"),
    CONF_PARAM(kSysHookAtBoot, CCxGenRecord, hookAtBoot, "hookact"),
    CONF_PARAM(kSysHookThreshold, CCxGenRecord, hookThreshold, "HOOKTHR"),
    CONF_PARAM(kSysUser1, CCxGenRecord, user1, "USER1"),
    CONF_PARAM(kSysUser2, CCxGenRecord, user2, "USER2"),
    CONF_PARAM(kSysUhciOhci, CCxGenRecord, uhciOhci, "uhci-ohci"),
    CONF_PARAM(kSysCfMirror, CCxGenRecord, cfMirror, "CF-MIRROR"),
    CONF_PARAM(kSysCfMailTo, CCxGenRecord, cfMailTo, "CF-MAIL-TO"),
    CONF_PARAM(kSysCfMailToList, CCxGenRecord, cfMailToList, "CF-MAIL-TO-LIST"),
    CONF_PARAM(kSysCfMailFrom, CCxGenRecord, cfMailFrom, "CF-MAIL-FROM"),
    CONF_PARAM(kSysCfMailBody, CCxGenRecord, cfMailBody, "CF-MAIL-BODY"),
    CONF_PARAM(kSysMaxUsers, CCxGenRecord, maxUsers, "maxusers"),
    CONF_PARAM(kSysMailTo, CCxGenRecord, sysMailTo, "SYS-MAIL-TO"),
    CONF_PARAM(kSysMailToList, CCxGenRecord, sysMailToList, "SYS-MAIL-TO-LIST"),
    CONF_PARAM(kSysMailBody, CCxGenRecord, sysMailBody, "SYS-MAIL-BODY"),
    CONF_PARAM(kSysRepository, CCxGenRecord, repository, "REPOSITORY"),
    CONF_PARAM(kSysMaxSipNumbers, CCxGenRecord, maxSipNumbers, "maxsipnumbers"),
    CONF_PARAM(kSysReserved, CCxGenRecord, reserved, ""),
};
// The table must keep exactly 43 rows, one for each id from kSysSound (1) to kSysReserved (43).
static_assert(std::size(kCxGenParams) == 43);

// Block 2 has a single parameter, id 1, which covers the whole notes field.
constexpr CConfParamDesc kCxConfInfoParams[] = {
    CONF_PARAM(1, CCxConfInfoRecord, notes, ""),
};

// The default text, NUL included, must fit the 80-byte repository field, because SetDefaults
// copies all of it.
static_assert(sizeof kRepositoryDefault <= sizeof(CCxGenRecord::repository));

// kNoPort fills an unused trace-port slot; a port in use lies in 0..kMaxPortIndex.
constexpr uint16_t kNoPort = 0xFFFE;
constexpr uint16_t kMaxPortIndex = 1999;
// For cfMailToList this value means SYS and holds no list reference; ChangeListRef never adds or
// releases a reference for it.
constexpr uint8_t kListSys = 254;
constexpr uint32_t kMaxListId = 250;
constexpr uint8_t kTextListType = 20;
constexpr uint32_t kMailToMax = 128;
// Table ids passed to the Tab functions to count and scan the rows that the capacity checks must
// keep.
constexpr uint32_t kListItemTable = 4101;
constexpr uint32_t kUserTable = 4104;
constexpr uint32_t kSipNumberTable = 4159;
constexpr uint32_t kUserPrefTable = 4105;
// The id of a user and of its preferences row.
constexpr uint16_t kUserIdParam = 3, kPrefIdParam = 2;
// Codes of this block's own, returned by CheckListItems, CheckMaxUsers and CheckMaxSipNumbers.
constexpr CfgError kTooFewListItems = 404;
constexpr CfgError kTooFewForSipNumbers = 405;
constexpr CfgError kTooFewUsers = 401;
constexpr CfgError kTooFewSipNumbers = 402;
constexpr CfgError kSipBelowUsers = 403;

// Numeric parameters whose check is a range alone, or whose further checks
// follow a range; the code answers a value outside it.
struct RangeCheck {
    // Both bounds are inclusive: {kSysTraceSize, 3, 262144} accepts 3 and rejects 2 with the row's
    // code.
    uint16_t paramId;
    uint32_t min;
    uint32_t max;
    CfgError code;
};
// A row with min equal to max, such as kSysSetting21, admits just that one value. Parameters with
// a case below still go on to it after passing their range.
constexpr RangeCheck kRangeChecks[] = {
    {kSysSound, 0, 1, CFG_OUT_OF_RANGE},
    {kSysTraceSave, 0, 1, CFG_OUT_OF_RANGE},
    {kSysTraceAtBoot, 0, 1, CFG_OUT_OF_RANGE},
    {kSysHookAtBoot, 0, 1, CFG_OUT_OF_RANGE},
    {kSysUhciOhci, 0, 1, CFG_OUT_OF_RANGE},
    {kSysTraceLsn, 0, 0xFFFF, CFG_OUT_OF_RANGE},
    {kSysTraceSize, 3, 262144, CFG_OUT_OF_RANGE},
    {kSysTraceData, 10, 2100, CFG_OUT_OF_RANGE},
    {kSysTraceCommands, 0, 5, CFG_INVALID_VALUE},
    {kSysLdmSize, 50, 1024, CFG_OUT_OF_RANGE},
    {kSysLdmFilter, 0x0100, 0xFF00, CFG_INVALID_VALUE},
    {kSysLdmSyslog, 0x0100, 0xFF00, CFG_INVALID_VALUE},
    {kSysSetting20, 0, 1, CFG_INVALID_VALUE},
    {kSysSetting21, 1, 1, CFG_OUT_OF_RANGE},
    {kSysLanguage, 1, 6, CFG_INVALID_VALUE},
    {kSysListItems, 4000, 200000, CFG_OUT_OF_RANGE},
    {kSysHookThreshold, 1, 255, CFG_OUT_OF_RANGE},
    {kSysMailBody, 0, 1, CFG_OUT_OF_RANGE},
    {kSysMaxUsers, 1, 10, CFG_OUT_OF_RANGE},
    {kSysMaxSipNumbers, 3, 30, CFG_OUT_OF_RANGE},
};

// Text parameters checked character by character.
struct TextCheck {
    uint16_t paramId;
    // Receives the value as a NUL-terminated text; ValidateParam has already found the NUL.
    bool (*isValid)(const char*);
};
constexpr TextCheck kTextChecks[] = {
    {kSysContact, ValIsGraphicText},  {kSysName, ValIsGraphicText},     {kSysLocation, ValIsGraphicText},
    {kSysUser1, ValIsPrintable8Text}, {kSysUser2, ValIsPrintable8Text},
};

// Texts: the value must carry its NUL, so that the stored field stays
// terminated.
constexpr uint16_t kTextParams[] = {kSysContact, kSysName,     kSysLocation, kSysUser1,
                                    kSysUser2,   kSysCfMailTo, kSysMailTo};
// Structured values: only whole values are taken.
constexpr uint16_t kWholeValueParams[] = {kSysTracePorts, kSysTzOffset, kSysToStdTime, kSysToDstTime,
                                          kSysDstOffset,  kSysMailFrom, kSysCfMirror,  kSysCfMailFrom};

// Linear scan that returns the first row whose paramId matches, or null.
template <typename Row, size_t N>
const Row* FindRow(const Row (&table)[N], uint16_t paramId) {
    for (const Row& row : table)
        if (row.paramId == paramId) return &row;
    return nullptr;
}

template <size_t N>
bool IsOneOf(const uint16_t (&ids)[N], uint16_t paramId) {
    for (uint16_t id : ids)
        if (id == paramId) return true;
    return false;
}

// Copies at most four bytes into the start of a zeroed uint32_t. A length of 0 reads 0, and a
// length above 4 reads only the first four bytes.
uint32_t ReadNumber(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// A mail-address selector: 14 when its mode or its text is not valid.
CfgError CheckMailSelector(const void* data, cMailAddrSel* selector) {
    // Takes the whole selector; its length was already checked against the descriptor because both
    // selectors are whole-value parameters.
    std::memcpy(selector, data, sizeof *selector);
    if (!selector->IsModeValid() || !selector->IsTextConsistent()) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError CheckOffset(const void* data) {
    cTzOffset offset;
    std::memcpy(&offset, data, sizeof offset);
    // The sign must be east or west, the hours 0..12 and the minutes a quarter hour, so a value of
    // 13 hours or 20 minutes is invalid.
    if (offset.sign != kTzSignEast && offset.sign != kTzSignWest) return CFG_INVALID_VALUE;
    if (offset.hours > 12) return CFG_INVALID_VALUE;
    if (offset.minutes != 0 && offset.minutes != 15 && offset.minutes != 30 && offset.minutes != 45)
        return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError CheckChangeDate(const cTzChangeDate& date) {
    // Only upper bounds are checked, and without a year, so 29 February always passes while 31
    // April or 31 June is refused.
    if (date.hour > 23 || date.minute > 59 || date.day > 31 || date.month > 12) return CFG_INVALID_VALUE;
    if (date.month == 2 && date.day > 29) return CFG_INVALID_VALUE;
    const bool thirtyDays = date.month == 4 || date.month == 6 || date.month == 9 || date.month == 11;
    if (thirtyDays && date.day > 30) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The list item table must hold the SIP numbers and a thousand more.
void RaiseListItems(CCxGenRecord& record, uint32_t sipThousands) {
    // The needed count is the SIP thousands plus one thousand: 5 gives 6000, and a listItems of
    // 4000 is raised to it. A larger value is left as it is.
    const uint32_t needed = sipThousands * 1000u + 1000u;
    if (record.listItems < needed) record.listItems = needed;
}

}  // namespace

// ---- CConfBlockCXGEN ----

CConfBlockCXGEN::CConfBlockCXGEN()
    : CConfBlock(kSysGeneralBlock, kCxGenParams, static_cast<uint32_t>(std::size(kCxGenParams)),
                 reinterpret_cast<uint8_t*>(&m_record), 1) {
    // The record is zeroed before the defaults are applied, so that every byte, reserved included,
    // starts defined.
    std::memset(&m_record, 0, sizeof m_record);
    SetAllDefaults();
}

CfgError CConfBlockCXGEN::SetDefaults(uint32_t instance) {
    // The block has a single instance, number 0.
    if (instance != 0) return CFG_INVALID_INDEX;
    CCxGenRecord& r = m_record;
    std::memset(&r, 0, sizeof r);
    r.sound = 1;
    r.traceSave = 1;
    // Every trace-port slot starts empty.
    for (uint32_t i = 0; i < kSysTracePortCount; ++i) r.tracePorts[i] = kNoPort;
    r.traceLsn = 0xFFFF;
    r.traceSize = 100;
    r.traceData = 60;
    r.traceType = 255;
    r.traceCommands = 2;
    r.ldmSize = 50;
    r.ldmFilter = 0xFF00;
    r.timeZone = 4;
    r.tzOffset = {kTzSignEast, 0, 0, 0};
    r.dstOffset = {kTzSignEast, 1, 0, 0};
    r.setting20 = 1;
    r.setting21 = 1;
    r.language = 1;
    r.ldmSyslog = 0xFF00;
    r.listItems = 4000;
    r.sysMailFrom.Clear();
    r.hookThreshold = 50;
    r.uhciOhci = 1;
    // Only the three letters are copied; the NUL that ends them comes from the memset above.
    std::memcpy(r.cfMailTo, "SYS", 3);
    r.cfMailToList = kListSys;
    r.cfMailFrom.SetSystem();
    r.cfMailBody = 255;
    r.maxUsers = 1;
    // The copy includes the default's terminating NUL.
    std::memcpy(r.repository, kRepositoryDefault, sizeof kRepositoryDefault);
    r.maxSipNumbers = 3;
    return CFG_SUCCESS;
}

// Checks run in a fixed order: known id, exact length for whole values, NUL and characters for
// texts, range table, then one case for each id. The first failure is returned. Where the length
// is wrong, *length is set to the field's length.
CfgError CConfBlockCXGEN::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    const uint32_t given = *length;
    const auto* bytes = static_cast<const uint8_t*>(data);

    // Each structured value must arrive at exactly the descriptor's length, which also keeps the
    // reads of the later cases inside the value.
    if (IsOneOf(kWholeValueParams, paramId) && given != desc->length) {
        *length = desc->length;
        return CFG_INVALID_LENGTH;
    }
    const char* text = nullptr;
    if (IsOneOf(kTextParams, paramId)) {
        // A text that has no NUL within the given bytes is refused, and the caller is told the
        // field's length.
        if (!std::memchr(bytes, 0, given)) {
            *length = desc->length;
            return CFG_INVALID_LENGTH;
        }
        text = static_cast<const char*>(data);
        // For the five parameters in kTextChecks, the character check is the whole validation;
        // they never reach the range table or the switch.
        if (const TextCheck* check = FindRow(kTextChecks, paramId))
            return check->isValid(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }

    const uint32_t value = ReadNumber(data, given);
    // A value inside its range falls through to the switch, and ids that have no case there are
    // accepted by default.
    if (const RangeCheck* range = FindRow(kRangeChecks, paramId))
        if (value < range->min || value > range->max) return range->code;

    switch (paramId) {
    case kSysTracePorts:
        for (uint32_t i = 0; i < kSysTracePortCount; ++i) {
            // Port i is the two bytes at offset 2*i; a port is accepted if it is at most 1999 or
            // equals kNoPort.
            const auto port = static_cast<uint16_t>(ReadNumber(bytes + 2 * i, 2));
            if (port > kMaxPortIndex && port != kNoPort) return CFG_OUT_OF_RANGE;
        }
        return CFG_SUCCESS;
    case kSysTraceType:
        // Only 0, 1, 2 and 255 are accepted.
        return value <= 2 || value == 255 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kSysTimeZone:
        return TzIsValidIndex(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kSysTzOffset:
    case kSysDstOffset:
    case kSysToStdTime:
    case kSysToDstTime:
        // These four fields can be changed only while the stored time-zone index is 0.
        return CheckZoneField(paramId, data);
    case kSysListItems:
        return CheckListItems(value);
    case kSysMailFrom: {
        cMailAddrSel selector;
        const CfgError r = CheckMailSelector(data, &selector);
        if (r != CFG_SUCCESS) return r;
        // A valid selector is still refused when its mode is kSys or kOther.
        return selector.mode == cMailAddrSel::kSys || selector.mode == cMailAddrSel::kOther ? CFG_OUT_OF_RANGE
                                                                                             : CFG_SUCCESS;
    }
    case kSysStackOverhead:
        // Accepted are 0, or 256 to 99999; for example, 255 is out of range.
        return value == 0 || (value >= 256 && value <= 99999) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kSysCfMirror:
        // The byte order is flag, hour, minute: the flag may be 0 or 1, the hour 0..23 and the
        // minute 0..59.
        return bytes[0] <= 1 && bytes[1] <= 23 && bytes[2] <= 59 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kSysCfMailTo:
        // text is set here because kSysCfMailTo is in kTextParams. An empty value or SYS in any
        // letter case is accepted; a value longer than 128 characters is refused before the
        // address count.
        if (text[0] == 0 || TxtEqualNoCase(text, "SYS")) return CFG_SUCCESS;
        if (strnlen(text, kMailToMax + 1) > kMailToMax) return CFG_INVALID_LENGTH;
        return ValCountMailAddresses(text) > 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kSysCfMailToList:
        // An accepted value already moves the list references; for this field, kListSys counts as
        // no list.
        return ChangeListRef(&m_record.cfMailToList, value, kListSys);
    case kSysCfMailFrom: {
        cMailAddrSel selector;
        const CfgError r = CheckMailSelector(data, &selector);
        if (r != CFG_SUCCESS) return r;
        // Unlike sysMailFrom, this field refuses only the kOther mode.
        return selector.mode == cMailAddrSel::kOther ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    }
    case kSysCfMailBody:
        return value <= 1 || value == 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kSysMaxUsers:
        // The range row has already limited the value to 1..10 thousand users.
        return CheckMaxUsers(value);
    case kSysMailTo:
        if (text[0] == 0) return CFG_SUCCESS;
        return ValCountMailAddresses(text) > 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kSysMailToList:
        // Ids above 250 are refused before ChangeListRef runs, and 0 means no list.
        if (value > kMaxListId) return CFG_OUT_OF_RANGE;
        return ChangeListRef(&m_record.sysMailToList, value, 0);
    case kSysRepository:
        // This check always refuses the repository, so it cannot be changed through SetParam.
        return CFG_READ_ONLY;
    case kSysMaxSipNumbers:
        return CheckMaxSipNumbers(value);
    default:
        return CFG_SUCCESS;
    }
}

// Offsets go to CheckOffset. A change date that passes its bounds and is not set is accepted; a
// set date that is identical byte for byte to the other change date conflicts.
CfgError CConfBlockCXGEN::CheckZoneField(uint16_t paramId, const void* data) const {
    if (m_record.timeZone != 0) return CFG_CONFLICTING_VALUE;
    if (paramId == kSysTzOffset || paramId == kSysDstOffset) return CheckOffset(data);
    cTzChangeDate date;
    std::memcpy(&date, data, sizeof date);
    const CfgError r = CheckChangeDate(date);
    if (r != CFG_SUCCESS || !date.IsSet()) return r;
    const cTzChangeDate& other = paramId == kSysToStdTime ? m_record.toDstTime : m_record.toStdTime;
    return std::memcmp(&date, &other, sizeof date) == 0 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
}

// The value must be a multiple of 1000, and the stored value is accepted again unchanged.
// Otherwise it must hold the current rows and the SIP numbers plus 1000: with maxSipNumbers 5, a
// value of 5000 returns kTooFewForSipNumbers.
CfgError CConfBlockCXGEN::CheckListItems(uint32_t value) const {
    if (value % 1000 != 0) return CFG_INVALID_VALUE;
    if (value == m_record.listItems) return CFG_SUCCESS;
    if (value < TabRowCount(kListItemTable)) return kTooFewListItems;
    if (value < m_record.maxSipNumbers * 1000u + 1000u) return kTooFewForSipNumbers;
    return CFG_SUCCESS;
}

namespace {

// A table made again with a capacity takes each stored row where it lies:
// every row in use must lie below it.
bool RowsFit(uint32_t table, uint32_t capacity) { return TabRowsSpan(table) <= capacity; }

// Scans every row index up to the span, skipping absent rows and rows whose id cannot be read. Any
// id above the capacity fails the check, while an id of 0 passes.
bool IdsFit(uint32_t table, uint16_t idParam, uint32_t capacity) {
    const uint32_t rows = TabRowsSpan(table);
    for (uint32_t row = 0; row < rows; ++row) {
        uint16_t id = 0;
        uint32_t length = sizeof id;
        if (TabRowExists(table, row) && TabGetParam(table, row, idParam, &id, &length) == CFG_SUCCESS &&
            id > capacity)
            return false;
    }
    return true;
}

// The users and their preferences in tables made again with a capacity: the
// rows where they lie and the ids 1..capacity.
bool UsersFit(uint32_t capacity) {
    // Both the user table and the preference table must fit, by row position and by id.
    return RowsFit(kUserTable, capacity) && RowsFit(kUserPrefTable, capacity) &&
           IdsFit(kUserTable, kUserIdParam, capacity) && IdsFit(kUserPrefTable, kPrefIdParam, capacity);
}

}  // namespace

// The value is in thousands, so 2 means a capacity of 2000 rows. Raising the users also raises the
// stored SIP numbers to value + 2 during validation: with value 4 and maxSipNumbers 3,
// maxSipNumbers becomes 6 and listItems becomes at least 7000.
CfgError CConfBlockCXGEN::CheckMaxUsers(uint32_t value) {
    if (value == m_record.maxUsers) return CFG_SUCCESS;
    if (value * 1000u < TabRowCount(kUserTable) || !UsersFit(value * 1000u)) return kTooFewUsers;
    if (m_record.maxSipNumbers < value + 2) {
        m_record.maxSipNumbers = static_cast<uint8_t>(value + 2);
        RaiseListItems(m_record, m_record.maxSipNumbers);
    }
    return CFG_SUCCESS;
}

// The new count must hold the existing SIP rows where they lie and may not fall below maxUsers.
// Accepting it raises listItems in the stored record at once.
CfgError CConfBlockCXGEN::CheckMaxSipNumbers(uint32_t value) {
    if (value == m_record.maxSipNumbers) return CFG_SUCCESS;
    if (value * 1000u < TabRowCount(kSipNumberTable) || !RowsFit(kSipNumberTable, value * 1000u))
        return kTooFewSipNumbers;
    if (value < m_record.maxUsers) return kSipBelowUsers;
    RaiseListItems(m_record, value);
    return CFG_SUCCESS;
}

// A new text list gains a reference before the list of the stored value
// gives its own back; keptValue (SYS) and 0 hold no list.
CfgError CConfBlockCXGEN::ChangeListRef(uint8_t* field, uint32_t value, uint8_t keptValue) {
    // The new list is checked and gains its reference before the old list releases its own, so a
    // failed check leaves the old reference untouched. The result is the release's code. For
    // example, going from 5 to 7 checks list 7's type, adds a reference to 7, then releases 5.
    const uint8_t current = *field;
    if (value == current) return CFG_SUCCESS;
    const bool newIsList = value != 0 && value != keptValue;
    if (newIsList) {
        if (value > kMaxListId) return CFG_OUT_OF_RANGE;
        uint8_t itemType = 0;
        const CfgError r = StoreLists().ListGetItemType(value, &itemType);
        if (r != CFG_SUCCESS) return r;
        if (itemType != kTextListType) return CFG_INVALID_LIST_TYPE;
        const CfgError added = StoreLists().ListAddRef(value);
        if (added != CFG_SUCCESS) return added;
    }
    if (current == 0 || current == keptValue) return CFG_SUCCESS;
    const CfgError released = StoreLists().ListRelease(current);
    // The value is not stored: the new list gives its reference back.
    if (released != CFG_SUCCESS && newIsList) StoreLists().ListRelease(value);
    return released;
}

// ---- CConfBlockCXCONFINFO ----

CConfBlockCXCONFINFO::CConfBlockCXCONFINFO()
    : CConfBlock(kSysConfInfoBlock, kCxConfInfoParams, 1, reinterpret_cast<uint8_t*>(&m_record), 1) {
    std::memset(&m_record, 0, sizeof m_record);
    SetAllDefaults();
}

// As in block 1, only instance 0 exists, and its default is an all-zero notes field.
CfgError CConfBlockCXCONFINFO::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    std::memset(&m_record, 0, sizeof m_record);
    return CFG_SUCCESS;
}

CfgError CConfBlockCXCONFINFO::ValidateParam(uint32_t, uint16_t, const void* data, uint32_t* length) {
    const uint32_t given = *length;
    // Bytes identical to the stored notes are accepted without looking for a NUL.
    if (std::memcmp(m_record.notes, data, given) == 0) return CFG_SUCCESS;
    // A changed text must end within the field.
    if (!std::memchr(data, 0, given)) {
        *length = sizeof m_record.notes;
        return CFG_INVALID_LENGTH;
    }
    return CFG_SUCCESS;
}
