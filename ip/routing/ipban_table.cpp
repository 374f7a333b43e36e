// The IP ban table (4179): row 0 the global settings and the defaults of the
// services, rows 1..9 one login service each; checks, list references,
// keyword tables and the sender address of the notification mails.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/general/sys_values.h"
#include "confdb/ports/control_port.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Keeps the IP ban configuration table by registering hooks with the table manager: one fills the
// rows after allocation, one checks each parameter before it is stored, one gives back list
// references when rows are deleted, and one reports which rows use a list. The hooks reach rows as
// raw cIpBanRow records through RowOf, which refuses rows out of range and records of another
// size. List fields hold a list id from 1 to 250 or a sentinel, and Check takes and gives back
// list references as such a value changes. Public helpers find service rows, build the sender
// address of the mails and map action and mail body codes to and from keywords.
constexpr uint32_t kIpBanTable = 4179;
// Row 0 and the nine service rows of kServiceTypes fill rows 0..9, but DeleteAllRows and
// IpBanFindServiceRow still walk all 15 rows.
constexpr uint32_t kRows = 15;
// Resource value Clear puts into a row before InitService gives it a service type.
constexpr uint16_t kResNone = 512;
// Stored in mailToList to mean the system list; Check maps it to 0, so it takes no list reference.
constexpr uint8_t kListSys = 254;
// Mail body code for SYS, the same 255 as in kMailBodies.
constexpr uint8_t kCodeSys = 255;
// Whitelist value meaning the default; Check accepts it only outside row 0 and, like kListSys, it
// takes no list reference.
constexpr uint8_t kWhiteDft = 255;
// DFT is the action of a cleared row; SetGlobalDefaults replaces it with MAIL in row 0, where
// Check refuses DFT.
constexpr uint8_t kActionDft = 128, kActionMail = 2;
// Accepted for parameter 6 before its range test, although it is above the limit of 43200.
constexpr uint16_t kBanNoMax = 0xFFFF;
// Item type a mailToList list must carry; the four types below are the ones a whitelist list may
// carry.
constexpr uint8_t kItemTxt = 20;
constexpr uint8_t kItemIp = 8, kItemIr = 9, kItemRu = 1, kItemMr = 2;
// Work directory that SetGlobalDefaults writes into row 0.
constexpr char kDefaultDir[] = "C:\\APP\\IPBAN\\";

// Services of rows 1..9.
constexpr uint16_t kServiceTypes[] = {644, 649, 618, 616, 655, 656, 647, 652, 624};

// Zero-fills the field, then copies at most N - 1 characters, so the text stays terminated; an
// 8-character text in a 5-byte field keeps its first 4 characters and the zero.
template <size_t N>
void PutText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

// Returns null when the row is past kRows or when the table's record size differs from cIpBanRow,
// so the cast cannot read past a record.
cIpBanRow* RowOf(CTabConfClass& table, uint32_t row) {
    if (row >= kRows || table.GetRecordSize() != sizeof(cIpBanRow)) return nullptr;
    return reinterpret_cast<cIpBanRow*>(table.GetRow(row));
}

// Reset hook: gives any row RowOf accepts, row 0 included, the image of cIpBanRow::Clear; the
// global values come from AfterAlloc.
CfgError SetDefaults(CTabConfClass& table, uint32_t row) {
    cIpBanRow* ban = RowOf(table, row);
    if (!ban) return CFG_INVALID_INDEX;
    cIpBanRow::Clear(*ban);
    return CFG_SUCCESS;
}

// After-allocation hook: row 0 gets the global defaults and row i + 1 gets the service
// kServiceTypes[i], e.g. row 1 gets 644 and row 9 gets 624; rows that RowOf refuses are skipped.
void AfterAlloc(CTabConfClass& table) {
    if (cIpBanRow* global = RowOf(table, 0)) cIpBanRow::SetGlobalDefaults(*global);
    for (uint32_t i = 0; i < std::size(kServiceTypes); ++i)
        if (cIpBanRow* ban = RowOf(table, i + 1)) cIpBanRow::InitService(*ban, kServiceTypes[i]);
}

// Copies at most four bytes of the value; bytes past length stay zero, so a 1- or 2-byte field is
// read from its own bytes only.
uint32_t ReadNumber(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// A failed lookup passes its own error on through code; a type that is not in types gives
// CFG_INVALID_LIST_TYPE.
bool ListTypeIn(uint32_t listId, std::initializer_list<uint8_t> types, CfgError* code) {
    uint8_t type = 0;
    const int found = ListGetItemType(listId, &type);
    if (found != 0) {
        *code = static_cast<CfgError>(found);
        return false;
    }
    for (uint8_t t : types)
        if (t == type) return true;
    *code = CFG_INVALID_LIST_TYPE;
    return false;
}

// A list reference field: the new list is checked and referenced before the
// old one is given back; a failed release gives the new reference back.
CfgError SwapListRef(uint8_t stored, uint32_t value, std::initializer_list<uint8_t> types) {
    if (value == stored) return CFG_SUCCESS;
    // Only 1..250 are list ids; 0, and the sentinels the callers map to 0, take no reference.
    // Example: going from 5 to 7 checks and references 7, then releases 5, while going from 5 to 0
    // only releases 5.
    const bool newList = value >= 1 && value <= 250;
    if (newList) {
        CfgError code = CFG_SUCCESS;
        if (!ListTypeIn(value, types, &code)) return code;
        if (const int taken = ListAddRef(value); taken != 0) return static_cast<CfgError>(taken);
    }
    if (stored >= 1 && stored <= 250) {
        if (const int released = ListRelease(stored); released != 0) {
            if (newList) ListRelease(value);
            return static_cast<CfgError>(released);
        }
    }
    // The field itself is not written here.
    return CFG_SUCCESS;
}

// The text must end inside its array. List mode needs a non-empty text with at least one address
// as counted by ValCountMailAddresses, and automatic and system modes need an empty text.
CfgError CheckMailFrom(const void* data, uint32_t length) {
    cMailAddrSel value{};
    // A short value leaves the rest of the zero-initialized struct as it is.
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    const size_t n = strnlen(value.text, sizeof value.text);
    if (n == sizeof value.text) return CFG_INVALID_VALUE;
    switch (value.mode) {
    case cMailAddrSel::kList:
        return n > 0 && ValCountMailAddresses(value.text) != 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case cMailAddrSel::kAuto:
    case cMailAddrSel::kSys:
        return n == 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case cMailAddrSel::kOther:
        return n == 0 ? CFG_OUT_OF_RANGE : CFG_INVALID_VALUE;
    default:
        return CFG_INVALID_VALUE;
    }
}

// Validation hook run before a parameter is stored; CFG_SUCCESS accepts the value. Several
// parameters refuse 0 or DFT in row 0, and parameters 8 to 13 and 15 exist only in row 0.
CfgError Check(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cIpBanRow* ban = RowOf(table, row);
    if (!ban) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    // Read up front for every parameter; the text parameters do not use it.
    const uint32_t v = ReadNumber(data, *length);
    const bool global = row == 0;
    switch (paramId) {
    // 1 is the used byte and 2 the resource type, as IpBanGetRowResource reads them;
    // IpBanInitRowForType writes both directly.
    case 1:
    case 2:
        return CFG_READ_ONLY;
    case 3:
        // Example: 128 (DFT) passes in a service row and is refused in row 0, and 4 is refused in
        // every row.
        if (!IpBanIsValidAction(v) || (v == kActionDft && global)) return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    case 4:
        return v > 255 || (v == 0 && global) ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 5:
        return v > 10080 || (v == 0 && global) ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 6:
        if (v == kBanNoMax) return CFG_SUCCESS;
        // Example: 43200 passes and 43201 fails; 0 fails only in row 0.
        return v >= 43201 || (v == 0 && global) ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 8: {
        if (!global) return CFG_INVALID_PARAM_ID;
        if (*length == 0) return CFG_INVALID_VALUE;
        char* text = static_cast<char*>(data);
        // Writes a terminator into the caller's buffer at its last byte, so the path check cannot
        // run past length; a text filling the whole length loses its last character.
        text[*length - 1] = 0;
        // The result of ValCheckDirPathNotRoot is returned unchanged as the CfgError.
        const int checked = ValCheckDirPathNotRoot(text, 64);
        return static_cast<CfgError>(checked);
    }
    case 9: {
        if (!global) return CFG_INVALID_PARAM_ID;
        // An empty value, and an empty or SYS text in any case, are accepted without the address
        // check.
        if (*length == 0) return CFG_SUCCESS;
        const char* text = static_cast<const char*>(data);
        const size_t n = strnlen(text, *length);
        if (n == 0 || (n == 3 && TxtEqualNoCase(text, "SYS"))) return CFG_SUCCESS;
        if (n > 128) return CFG_INVALID_LENGTH;
        // The copy adds the terminator ValCountMailAddresses needs, because the caller's text may
        // fill length with no zero; 128 characters and the zero fit.
        char copy[129] = {};
        std::memcpy(copy, text, n);
        return ValCountMailAddresses(copy) != 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 10:
        if (!global) return CFG_INVALID_PARAM_ID;
        // Accepted values are 0, kListSys, or a list id 1..250 whose items are text.
        if (v == ban->mailToList) return CFG_SUCCESS;
        if (v != 0 && v != kListSys && (v < 1 || v > 250)) return CFG_OUT_OF_RANGE;
        // kListSys is mapped to 0 on both sides, so SYS to list 12 only references 12, and list 12
        // to SYS only releases it.
        return SwapListRef(ban->mailToList == kListSys ? 0 : ban->mailToList, v == kListSys ? 0 : v, {kItemTxt});
    case 11:
        if (!global) return CFG_INVALID_PARAM_ID;
        return IpBanIsValidMailBody(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 12:
        if (!global) return CFG_INVALID_PARAM_ID;
        // Only the low 16 bits are tested, so 0x10000 is refused as zero.
        return (v & 0xFFFF) == 0 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 13:
        if (!global) return CFG_INVALID_PARAM_ID;
        return v >= 1000 && v <= 10000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 14:
        if (v == ban->whiteList) return CFG_SUCCESS;
        // 0..250 are allowed in every row and 255 only in service rows; 0 means no list.
        if (!(v <= 250 || (v == kWhiteDft && !global))) return CFG_OUT_OF_RANGE;
        // The sentinel maps to 0 as kListSys does above; a new list must carry one of the four
        // whitelist item types.
        return SwapListRef(ban->whiteList == kWhiteDft ? 0 : ban->whiteList, v == kWhiteDft ? 0 : v,
                           {kItemIp, kItemIr, kItemRu, kItemMr});
    case 15:
        if (!global) return CFG_INVALID_PARAM_ID;
        return CheckMailFrom(data, *length);
    default:
        // Parameters not listed above are accepted without a check.
        return CFG_SUCCESS;
    }
}

// Delete hook: gives back the references of both list fields, zeroes them and has the table reset
// the row. The first failed release stops the delete with its code; the failing field keeps its id
// and the row is not reset.
CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cIpBanRow* ban = RowOf(table, row);
    if (!ban) return CFG_INVALID_INDEX;
    for (uint8_t* ref : {&ban->mailToList, &ban->whiteList}) {
        if (*ref >= 1 && *ref <= 250) {
            if (const int released = ListRelease(*ref); released != 0) return static_cast<CfgError>(released);
        }
        *ref = 0;
    }
    return table.SetRowDefaults(row);
}

// Deletes rows 0..14 in order and stops at the first failure, leaving the later rows as they were.
CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kRows; ++row)
        if (const CfgError code = DeleteRow(table, row); code != CFG_SUCCESS) return code;
    return CFG_SUCCESS;
}

// An invalid row, an unused row or list 0 count as no use; otherwise either list field may match.
bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cIpBanRow* ban = RowOf(table, row);
    if (!ban || listId == 0 || ban->used == 0) return false;
    return ban->mailToList == listId || ban->whiteList == listId;
}

// Hook set built at compile time; hooks that are not assigned stay value-initialized.
constexpr CTabClassHooks kIpBanHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = Check;
    hooks.setRowDefaults = SetDefaults;
    hooks.afterAlloc = AfterAlloc;
    hooks.deleteRow = DeleteRow;
    hooks.deleteAllRows = DeleteAllRows;
    hooks.rowUsesList = RowUsesList;
    return hooks;
}();

// Keyword entry: parsing accepts either name for code, and each name function shows one of the two
// names.
struct cBanWord {
    uint8_t code;
    const char* shortName;
    const char* longName;
};

// Code 3 has BAN,MAIL as short name and MAIL,BAN as long name, so both orders parse to 3, and
// IpBanActionName prints BAN,MAIL.
constexpr cBanWord kActions[] = {
    {0, "NONE", "NONE"}, {1, "BAN", "BAN"}, {2, "MAIL", "MAIL"}, {3, "BAN,MAIL", "MAIL,BAN"}, {128, "DFT", "DFT"},
};
// IpBanMailBodyName shows 1 as SMS-LIKE and IpBanMailBodyShortName shows it as SMS.
constexpr cBanWord kMailBodies[] = {{0, "STD", "STANDARD"}, {1, "SMS", "SMS-LIKE"}, {255, "SYS", "SYS"}};

// Compares text with both names of each entry, ignoring case, and stores the code of the first
// match; null pointers give CFG_INVALID_POINTER, and no match gives CFG_INVALID_VALUE with code
// untouched.
template <size_t N>
int ParseWord(const cBanWord (&words)[N], const char* text, uint8_t* code) {
    if (!text || !code) return CFG_INVALID_POINTER;
    for (const cBanWord& w : words) {
        if (TxtEqualNoCase(text, w.shortName) || TxtEqualNoCase(text, w.longName)) {
            *code = w.code;
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_VALUE;
}

// Linear search by code; null when the code has no entry, which the name functions turn into
// UNKNOWN.
template <size_t N>
const cBanWord* FindWord(const cBanWord (&words)[N], uint32_t code) {
    for (const cBanWord& w : words)
        if (w.code == code) return &w;
    return nullptr;
}

}  // namespace

// Starts from cIpBanRow{}, then sets the sentinels kResNone, DFT, kWhiteDft and kListSys, the SYS
// mail settings and a mail interval of 3. It does not set used; InitService and SetGlobalDefaults
// set it to 1.
void cIpBanRow::Clear(cIpBanRow& ban) {
    ban = cIpBanRow{};
    ban.res = kResNone;
    ban.action = kActionDft;
    ban.whiteList = kWhiteDft;
    ban.mailFrom.SetSystem();
    PutText(ban.mailTo, "SYS");
    ban.mailToList = kListSys;
    ban.mailBody = kCodeSys;
    ban.mailInterval = 3;
}

// Cleared image, marked used and given resourceType.
void cIpBanRow::InitService(cIpBanRow& ban, uint16_t resourceType) {
    Clear(ban);
    ban.used = 1;
    ban.res = resourceType;
}

// Cleared image overwritten with concrete values. Row 0 gets MAIL instead of DFT and whitelist 0
// instead of kWhiteDft, both of which Check refuses in row 0; the whitelist stays 0 when no
// private networks list id is found.
void cIpBanRow::SetGlobalDefaults(cIpBanRow& ban) {
    Clear(ban);
    ban.used = 1;
    ban.maxItems = 3000;
    PutText(ban.wdir, kDefaultDir);
    ban.action = kActionMail;
    ban.maxFail = 10;
    ban.findTime = 1440;
    ban.banTime = 10080;
    ban.whiteList = 0;
    uint8_t list = 0;
    if (ListGetPrivateNetworksId(&list) == 0) ban.whiteList = list;
}

void IpBanRegisterTableHooks() { TabRegisterClassHooks(kIpBanTable, &kIpBanHooks); }

// Load fix: the row image of a service, written directly since RES and the
// used byte are read-only to SetParam.
void IpBanInitRowForType(uint32_t row, uint16_t resourceType) {
    CTabConfBlock* block = TabGet(kIpBanTable);
    // An out-of-range row, a missing table or a missing record is skipped without an error.
    if (!block || row >= kRows) return;
    uint8_t* record = block->GetRow(row);
    if (!record) return;
    cIpBanRow ban;
    cIpBanRow::InitService(ban, resourceType);
    const uint32_t size = block->GetRecordSize();
    // Copies the smaller of the record size and the struct. The image holds kListSys and
    // kWhiteDft, so writing it takes no list references.
    std::memcpy(record, &ban, size < sizeof ban ? size : sizeof ban);
}

bool IpBanIsServiceType(uint32_t resourceType) {
    for (uint16_t type : kServiceTypes)
        if (type == resourceType) return true;
    return false;
}

// Scans rows 1..14 through the table manager, skipping row 0, and returns the first used row with
// a matching type; row may be null when only the test is wanted.
bool IpBanFindServiceRow(uint32_t resourceType, uint32_t* row) {
    for (uint32_t r = 1; r < kRows; ++r) {
        uint16_t type = 0;
        if (IpBanGetRowResource(r, &type) && type == resourceType) {
            if (row) *row = r;
            return true;
        }
    }
    return false;
}

// An unused row or a failed read gives false and leaves resourceType unchanged.
bool IpBanGetRowResource(uint32_t row, uint16_t* resourceType) {
    uint8_t used = 0;
    uint32_t length = sizeof used;
    if (TabGetParam(kIpBanTable, row, 1, &used, &length) != CFG_SUCCESS || used == 0) return false;
    uint16_t type = 0;
    length = sizeof type;
    if (TabGetParam(kIpBanTable, row, 2, &type, &length) != CFG_SUCCESS) return false;
    if (resourceType) *resourceType = type;
    return true;
}

// Fills buffer with the sender address the selector chooses and returns a CfgError; size counts
// the terminator.
int IpBanGetSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size) {
    if (!buffer || size == 0 || !value) return CFG_INVALID_POINTER;
    switch (value->mode) {
    case cMailAddrSel::kSys:
        return SysGetSenderAddress(buffer, size);
    case cMailAddrSel::kList: {
        const size_t n = strnlen(value->text, sizeof value->text);
        // The list text is cut to size - 1 characters, so the terminator always fits.
        const size_t copy = n < size - 1 ? n : size - 1;
        std::memcpy(buffer, value->text, copy);
        buffer[copy] = 0;
        return CFG_SUCCESS;
    }
    case cMailAddrSel::kAuto: {
        constexpr char kPrefix[] = "ipban@";
        // Example: with size 32 the prefix takes 6 bytes and the system name is written at buffer
        // + 6 with 26 bytes; with size 4 only ipb is kept.
        const size_t n = std::strlen(kPrefix) < size - 1 ? std::strlen(kPrefix) : size - 1;
        std::memcpy(buffer, kPrefix, n);
        buffer[n] = 0;
        return PortGetMailSafeSystemName(buffer + n, static_cast<uint32_t>(size - n));
    }
    // Any other mode returns CFG_OUT_OF_RANGE and leaves buffer untouched.
    default:
        return CFG_OUT_OF_RANGE;
    }
}

// Codes 0..3 and DFT are the codes of kActions.
bool IpBanIsValidAction(uint32_t code) { return code <= 3 || code == kActionDft; }
// 0, 1 and 255 are the codes of kMailBodies.
bool IpBanIsValidMailBody(uint32_t code) { return code == 0 || code == 1 || code == kCodeSys; }

int IpBanParseAction(const char* text, uint8_t* code) { return ParseWord(kActions, text, code); }
// Gives the short name, so 3 prints as BAN,MAIL; an unknown code gives UNKNOWN.
const char* IpBanActionName(uint8_t code) {
    const cBanWord* w = FindWord(kActions, code);
    return w ? w->shortName : "UNKNOWN";
}
int IpBanParseMailBody(const char* text, uint8_t* code) { return ParseWord(kMailBodies, text, code); }
const char* IpBanMailBodyName(uint8_t code) {
    const cBanWord* w = FindWord(kMailBodies, code);
    return w ? w->longName : "UNKNOWN";
}
const char* IpBanMailBodyShortName(uint8_t code) {
    const cBanWord* w = FindWord(kMailBodies, code);
    return w ? w->shortName : "UNKNOWN";
}
