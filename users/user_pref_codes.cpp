// Code sets of the user preferences and a few user fields: condition masks,
// CLIP, actions and the other codes, with their parse and text forms.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "cti/ports/coder_sets.h"
#include "cti/services/cti_service.h"
#include "cti/sys/cti_sys_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Mask value 1 stands for Always on its own. The conditions use bits 2, 4, 8 and 16, so bit 0
// tells Always apart from any mix of conditions.
constexpr uint8_t kAlways = 1;
// Longest condition text accepted. Anything longer is rejected before it is copied into the
// parser's stack buffer.
constexpr size_t kCondTextMax = 300;

// Condition words: short name / description, in the order of the texts.
constexpr cCodeTableRow kConditions[] = {
    {2, "Busy", "BUSY"}, {4, "NoAnswer", "NOANS"}, {8, "Others", "OTHERS"}, {16, "Fork", "FORK"},
};
// Kept apart from kConditions, so ALWAYS is only accepted as the whole text and never combined
// with other words.
constexpr cCodeTableRow kAlwaysRow[] = {{kAlways, "Always", "ALWAYS"}};
// 255 is the transparent setting. UserClipIsValid accepts exactly the three codes listed here.
constexpr cCodeTableRow kClip[] = {
    {0, "RESTRICTED", "RESTRICTED"}, {1, "ALLOWED", "ALLOWED"}, {255, "TRANSP", "TRANSPARENT"},
};
constexpr cCodeTableRow kUserActions[] = {
    {0, "ADV", "ADVANCED"}, {1, "CF", "CF"}, {2, "DND", "DND"}, {3, "CF-A", "CF-ALWAYS"}, {4, "CF-F", "CF-FORK"},
};

// Null text or a null output gives kBadValue. Otherwise the result is kOk when TxtCodeFromName
// finds the text among the table's N rows.
template <size_t N>
int Parse(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    if (!text || !code) return kBadValue;
    return TxtCodeFromName(text, code, table, N) ? kOk : kBadValue;
}

// The words of a mask: descriptions, or the mixed-case short names.
char* FormatMask(uint8_t mask, char* buffer, uint32_t size, bool mixed) {
    if (!buffer || size == 0) return buffer;
    buffer[0] = '\0';
    const auto append = [&](const char* text) {
        const size_t used = std::strlen(buffer);
        // A piece that does not fit whole is dropped. The result stays terminated but may be
        // missing words.
        if (used + std::strlen(text) < size) std::strcat(buffer, text);
    };
    const auto word = [mixed](const cCodeTableRow& row) { return mixed ? row.shortName : row.description; };
    if (mask == kAlways) {
        append(word(kAlwaysRow[0]));
        return buffer;
    }
    bool first = true;
    for (const cCodeTableRow& row : kConditions) {
        if ((mask & row.code) == 0) continue;
        if (!first) append(",");
        append(word(row));
        first = false;
    }
    return buffer;
}

}  // namespace

// Accepts 1, or any even value from 2 to 30, which is any mix of the four condition bits. The VM
// mask stops at 14, so it cannot hold the Fork bit (16).
bool UserPrefIsValidCfMask(uint8_t mask) { return mask == kAlways || (mask >= 2 && mask <= 30 && mask % 2 == 0); }
bool UserPrefIsValidVmMask(uint8_t mask) { return mask == kAlways || (mask >= 2 && mask <= 14 && mask % 2 == 0); }

int UserCfCondParse(const char* text, uint8_t* mask) {
    if (!text || !*text || !mask) return kBadValue;
    const size_t length = strnlen(text, kCondTextMax + 1);
    if (length > kCondTextMax) return kBadValue;
    // The text is copied because the split below writes terminators over the commas.
    char copy[kCondTextMax + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    uint8_t code = 0;
    // ALWAYS is tried against the whole text first. Only then is the text split on commas.
    if (TxtCodeFromName(copy, &code, kAlwaysRow, std::size(kAlwaysRow))) {
        *mask = kAlways;
        return kOk;
    }
    uint8_t result = 0;
    char* piece = copy;
    while (piece) {
        char* comma = std::strchr(piece, ',');
        if (comma) *comma = '\0';
        // Empty pieces, as in "BUSY,,NOANS" or a trailing comma, are skipped.
        if (*piece) {
            // One unknown word rejects the whole text. Repeated words just set the same bit again.
            // For example, "BUSY,FORK" gives 2 | 16 = 18.
            if (!TxtCodeFromName(piece, &code, kConditions, std::size(kConditions))) return kBadValue;
            result |= code;
        }
        piece = comma ? comma + 1 : nullptr;
    }
    // A text made only of commas leaves the mask at 0 and is rejected.
    if (result == 0) return kBadValue;
    *mask = result;
    return kOk;
}

char* UserCfCondFormat(uint8_t mask, char* buffer, uint32_t size) { return FormatMask(mask, buffer, size, false); }

bool UserClipIsValid(uint8_t code) { return code == 0 || code == 1 || code == 255; }
int UserClipParse(const char* text, uint8_t* code) { return Parse(text, code, kClip); }
const char* UserClipName(uint8_t code) { return TxtCodeShortName(code, kClip, std::size(kClip)); }

// Codes 0 to 4 match the five rows of kUserActions.
bool UserActionIsValid(uint8_t code) { return code <= 4; }
int UserActionParse(const char* text, uint8_t* code) { return Parse(text, code, kUserActions); }
// Returns the description (ADVANCED, CF-ALWAYS, ...) rather than the short name.
const char* UserActionName(uint8_t code) { return TxtCodeDescription(code, kUserActions, std::size(kUserActions)); }

// ---- The other code sets of the preferences ----

namespace {

// 255 marks SYS in byte fields, and 0xFFFF does the same in 16-bit fields.
constexpr uint8_t kSys = 255;
constexpr uint16_t kSysU16 = 0xFFFF;
// Number of slots in a coder list. Parsing, checking and formatting all work on exactly 21 bytes.
constexpr uint32_t kCoderCount = 21;

constexpr cCodeTableRow kPrecedence[] = {
    {0, "0", "FLASH-OVERRIDE"}, {1, "1", "FLASH"}, {2, "2", "IMMEDIATE"}, {3, "3", "PRIORITY"}, {4, "4", "ROUTINE"},
};
constexpr cCodeTableRow kCtipActions[] = {
    {0, "NONE", "NONE"}, {1, "CF", "CF"}, {2, "DND", "DND"}, {3, "CF-A", "CF-ALWAYS"}, {4, "CF-F", "CF-FORK"},
};
// These rows have no short name and are named by their descriptions. Code 0 shows as "*".
constexpr cCodeTableRow kUserCfCgo[] = {{0, nullptr, "*"}, {1, nullptr, "USER"}};
constexpr cCodeTableRow kCtipCfCgo[] = {{0, nullptr, "*"}, {1, nullptr, "CTIP-NUM"}};
constexpr cCodeTableRow kMailBody[] = {{0, "STD", "STANDARD"}, {1, "SMS", "SMS-LIKE"}, {255, "SYS", "SYS"}};
constexpr cCodeTableRow kVoContact[] = {{1, "CUR", "CUR"}, {2, "SEQ", "SEQUENCE"}, {3, "FORK", "FORK"}};
constexpr cCodeTableRow kAppLevel[] = {{0, "BASIC", "BASIC"}, {1, "ADVANCED", "ADVANCED"}};
constexpr cCodeTableRow kChatRoster[] = {{0, "ALL", "ALL"}, {1, "ONLINE", "ONLINE"}};
constexpr cCodeTableRow kCallMode[] = {{0, "AUTO", "AUTO"}, {1, "MANUAL", "MANUAL"}};
constexpr cCodeTableRow kAddrbookSrc[] = {
    {0, "ENFORCE-PHONE", "ENFORCE-PHONE"}, {1, "CTISYS", "CTISYS"}, {2, "PHONE", "PHONE"}, {3, "BOTH", "BOTH"},
};
constexpr cCodeTableRow kCtiRoles[] = {{0, "EXTENSION", "EXTENSION"}, {1, "NETWORK", "NETWORK"}};

template <size_t N>
const char* Short(uint8_t code, const cCodeTableRow (&table)[N]) {
    return TxtCodeShortName(code, table, N);
}
template <size_t N>
const char* Description(uint8_t code, const cCodeTableRow (&table)[N]) {
    return TxtCodeDescription(code, table, N);
}

// snprintf cuts text that does not fit and always terminates the buffer.
char* Put(char* buffer, uint32_t size, const char* text) {
    if (!buffer || size == 0) return buffer;
    std::snprintf(buffer, size, "%s", text);
    return buffer;
}

}  // namespace

bool UserPrecedenceIsValid(uint8_t code) { return code <= 4; }
int UserPrecedenceParse(const char* text, uint8_t* code) { return Parse(text, code, kPrecedence); }
const char* UserPrecedenceName(uint8_t code) { return Short(code, kPrecedence); }

bool UserCtipActionIsValid(uint8_t code) { return code <= 4; }
int UserCtipActionParse(const char* text, uint8_t* code) { return Parse(text, code, kCtipActions); }
const char* UserCtipActionName(uint8_t code) { return Description(code, kCtipActions); }

bool UserCfCgoIsValid(uint8_t code) { return code <= 1; }
int UserCfCgoParse(const char* text, uint8_t* code) { return Parse(text, code, kUserCfCgo); }
const char* UserCfCgoName(uint8_t code) { return Description(code, kUserCfCgo); }

bool UserCtipCfCgoIsValid(uint8_t code) { return code <= 1; }
int UserCtipCfCgoParse(const char* text, uint8_t* code) { return Parse(text, code, kCtipCfCgo); }
const char* UserCtipCfCgoName(uint8_t code) { return Description(code, kCtipCfCgo); }

// Accepts 0, 1 and the SYS marker 255, the three codes of kMailBody.
bool UserMailBodyIsValid(uint8_t code) { return code <= 1 || code == kSys; }
int UserMailBodyParse(const char* text, uint32_t* code) {
    uint8_t value = 0;
    const int rc = Parse(text, &value, kMailBody);
    // The 32-bit output is written only on success and only when it is not null.
    if (rc == kOk && code) *code = value;
    return rc;
}
const char* UserMailBodyName(uint32_t code) {
    // Codes above 0xFF are reported as UNKNOWN before being narrowed to a byte for the lookup.
    return code > 0xFF ? "UNKNOWN" : Description(static_cast<uint8_t>(code), kMailBody);
}

// The contact rule has no code 0. Valid codes run from 1 to 3.
bool UserVoContactRuleIsValid(uint8_t code) { return code >= 1 && code <= 3; }
int UserParseVoContactRule(const char* text, uint8_t* code) { return Parse(text, code, kVoContact); }
const char* UserVoContactRuleName(uint8_t code) { return Description(code, kVoContact); }
const char* UserVoContactRuleShortName(uint8_t code) { return Short(code, kVoContact); }

bool UserAppLevelIsValid(uint8_t code) { return code <= 1; }
int UserAppLevelParse(const char* text, uint8_t* code) { return Parse(text, code, kAppLevel); }
const char* UserAppLevelName(uint8_t code) { return Short(code, kAppLevel); }

bool UserChatRosterIsValid(uint8_t code) { return code <= 1; }
int UserChatRosterParse(const char* text, uint8_t* code) { return Parse(text, code, kChatRoster); }
const char* UserChatRosterName(uint8_t code) { return Short(code, kChatRoster); }

bool UserCallModeIsValid(uint8_t code) { return code <= 1; }
int UserCallModeParse(const char* text, uint8_t* code) { return Parse(text, code, kCallMode); }
const char* UserCallModeName(uint8_t code) { return Short(code, kCallMode); }

bool UserAddrbookSrcIsValid(uint8_t code) { return code <= 3; }
int UserAddrbookSrcParse(const char* text, uint8_t* code) { return Parse(text, code, kAddrbookSrc); }
const char* UserAddrbookSrcName(uint8_t code) { return Short(code, kAddrbookSrc); }

char* UserCfCondFormatMixed(uint8_t mask, char* buffer, uint32_t size) { return FormatMask(mask, buffer, size, true); }

// Timeouts run from 5 to 180, delays from 0 to 180. The OPC interface takes 1 to 5 or SYS.
bool UserPrefIsValidTout(uint16_t value) { return value >= 5 && value <= 180; }
bool UserPrefIsValidDelay(uint8_t value) { return value <= 180; }
bool UserPrefIsValidOpcIf(uint8_t value) { return (value >= 1 && value <= 5) || value == kSys; }

// "SYS" gives 255, and "30" gives 30. "1000" is too long and is out of range. "255" is refused
// because it would read back as SYS.
int UserChatCheckParse(const char* text, uint8_t* value) {
    if (!value) return kBadPointer;
    if (!text) return kBadValue;
    if (!*text) return kOutOfRange;
    if (TxtEqualNoCase(text, "SYS")) {
        *value = kSys;
        return kOk;
    }
    uint8_t parsed = 0;
    // Bounding strnlen at 4 is enough to tell whether the text is longer than three characters.
    const size_t length = strnlen(text, 4);
    if (length > 3 || !ValParseU8(text, &parsed) || parsed == kSys) return kOutOfRange;
    *value = parsed;
    return kOk;
}

char* UserChatCheckFormat(uint8_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    if (value == kSys) return Put(buffer, size, "SYS");
    std::snprintf(buffer, size, "%u", value);
    return buffer;
}

// When the first slot is SYS or 0, the whole list means SYS or none, and the other slots are not
// checked. Otherwise all 21 slots are checked. A nonzero code repeated anywhere earlier gives
// kDuplicated: for example, {8,18,8,...} fails at slot 2.
int UserCodersIsValid(const uint8_t* coders) {
    if (!coders) return kBadPointer;
    if (coders[0] == kSys || coders[0] == 0) return kOk;
    for (uint32_t i = 0; i < kCoderCount; ++i) {
        if (!CtiIsValidCoder(coders[i])) return kBadValue;
        if (coders[i] == 0) continue;
        for (uint32_t j = 0; j < i; ++j)
            if (coders[j] == coders[i]) return kDuplicated;
    }
    return kOk;
}

// SYS and NONE clear all 21 slots and put 255 or 0 in the first slot. An empty text is out of
// range.
int UserCodersParse(const char* text, uint8_t* coders) {
    if (!coders) return kBadPointer;
    if (!text) return kBadValue;
    if (!*text) return kOutOfRange;
    if (TxtEqualNoCase(text, "SYS") || TxtEqualNoCase(text, "NONE")) {
        std::memset(coders, 0, kCoderCount);
        coders[0] = TxtEqualNoCase(text, "SYS") ? kSys : 0;
        return kOk;
    }
    if (std::strchr(text, '*')) return kBadValue;  // a user's list has no "any"
    return CtiParseCoderList(text, nullptr, coders, kCoderCount);
}

// A null list prints an empty string. The first slot decides between SYS, NONE and the formatted
// list.
char* UserCodersFormat(const uint8_t* coders, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    if (!coders) return Put(buffer, size, "");
    if (coders[0] == kSys) return Put(buffer, size, "SYS");
    if (coders[0] == 0) return Put(buffer, size, "NONE");
    CtiFormatCoderList(coders, kCoderCount, buffer, size);
    return buffer;
}

bool UserCtiRoleIsValid(uint8_t code) { return code <= 1; }
// The role table is indexed directly, so only 0 and 1 are looked up. Any other code gives
// "Unknown".
const char* UserCtiRoleName(uint8_t code) { return code <= 1 ? kCtiRoles[code].description : "Unknown"; }
// Unlike the other parsers here, a null text gives kBadPointer. The output is written only when it
// is not null.
int UserCtiRoleParse(const char* text, uint8_t* code) {
    if (!text) return kBadPointer;
    uint8_t value = 0;
    if (!TxtCodeFromName(text, &value, kCtiRoles, std::size(kCtiRoles))) return kBadValue;
    if (code) *code = value;
    return kOk;
}

// "SYS" gives 0xFFFF. A number equal to 65535 is refused as out of range, so it cannot be mistaken
// for SYS.
int UserSysU16Parse(const char* text, uint16_t* value) {
    if (!text) return kBadValue;
    uint16_t parsed = kSysU16;
    if (!TxtEqualNoCase(text, "SYS")) {
        if (!ValParseU16(text, &parsed)) return kBadValue;
        if (parsed == kSysU16) return kOutOfRange;
    }
    if (value) *value = parsed;
    return kOk;
}

char* UserSysU16Format(uint16_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    if (value == kSysU16) return Put(buffer, size, "SYS");
    std::snprintf(buffer, size, "%u", value);
    return buffer;
}

char* UserHostOrAddrFormat(const cHostOrAddr& host, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    if (host.kind == cHostOrAddr::kAuto) return Put(buffer, size, "AUTO");
    if (host.kind == cHostOrAddr::kHostName) {
        char name[sizeof host.name + 1] = {};
        std::memcpy(name, host.name, sizeof host.name);
        return Put(buffer, size, name);
    }
    const uint32_t a = host.address;
    std::snprintf(buffer, size, "%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
    return buffer;
}
