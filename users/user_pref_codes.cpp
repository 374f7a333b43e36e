// Code sets of the user preferences: condition masks, CLIP and actions.
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "users/user_service.h"

namespace {

constexpr int kOk = 0;
constexpr int kBadValue = 14;
constexpr uint8_t kAlways = 1;
constexpr size_t kCondTextMax = 300;

// Condition words: short name / description, in the order of the texts.
constexpr cCodeTableRow kConditions[] = {
    {2, "Busy", "BUSY"}, {4, "NoAnswer", "NOANS"}, {8, "Others", "OTHERS"}, {16, "Fork", "FORK"},
};
constexpr cCodeTableRow kAlwaysRow[] = {{kAlways, "Always", "ALWAYS"}};
constexpr cCodeTableRow kClip[] = {
    {0, "RESTRICTED", "RESTRICTED"}, {1, "ALLOWED", "ALLOWED"}, {255, "TRANSP", "TRANSPARENT"},
};
constexpr cCodeTableRow kUserActions[] = {
    {0, "ADV", "ADVANCED"}, {1, "CF", "CF"}, {2, "DND", "DND"}, {3, "CF-A", "CF-ALWAYS"}, {4, "CF-F", "CF-FORK"},
};

template <size_t N>
int Parse(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    if (!text || !code) return kBadValue;
    return TxtCodeFromName(text, code, table, N) ? kOk : kBadValue;
}

}  // namespace

bool UserPrefIsValidCfMask(uint8_t mask) { return mask == kAlways || (mask >= 2 && mask <= 30 && mask % 2 == 0); }
bool UserPrefIsValidVmMask(uint8_t mask) { return mask == kAlways || (mask >= 2 && mask <= 14 && mask % 2 == 0); }

int UserCfCondParse(const char* text, uint8_t* mask) {
    if (!text || !*text || !mask) return kBadValue;
    const size_t length = strnlen(text, kCondTextMax + 1);
    if (length > kCondTextMax) return kBadValue;
    char copy[kCondTextMax + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    uint8_t code = 0;
    if (TxtCodeFromName(copy, &code, kAlwaysRow, std::size(kAlwaysRow))) {
        *mask = kAlways;
        return kOk;
    }
    uint8_t result = 0;
    char* piece = copy;
    while (piece) {
        char* comma = std::strchr(piece, ',');
        if (comma) *comma = '\0';
        if (*piece) {
            if (!TxtCodeFromName(piece, &code, kConditions, std::size(kConditions))) return kBadValue;
            result |= code;
        }
        piece = comma ? comma + 1 : nullptr;
    }
    if (result == 0) return kBadValue;
    *mask = result;
    return kOk;
}

char* UserCfCondFormat(uint8_t mask, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    buffer[0] = '\0';
    const auto append = [&](const char* text) {
        const size_t used = std::strlen(buffer);
        if (used + std::strlen(text) < size) std::strcat(buffer, text);
    };
    if (mask == kAlways) {
        append("ALWAYS");
        return buffer;
    }
    bool first = true;
    for (const cCodeTableRow& row : kConditions) {
        if ((mask & row.code) == 0) continue;
        if (!first) append(",");
        append(row.description);
        first = false;
    }
    return buffer;
}

bool UserClipIsValid(uint8_t code) { return code == 0 || code == 1 || code == 255; }
int UserClipParse(const char* text, uint8_t* code) { return Parse(text, code, kClip); }
const char* UserClipName(uint8_t code) { return TxtCodeShortName(code, kClip, std::size(kClip)); }

bool UserActionIsValid(uint8_t code) { return code <= 4; }
int UserActionParse(const char* text, uint8_t* code) { return Parse(text, code, kUserActions); }
const char* UserActionName(uint8_t code) { return TxtCodeDescription(code, kUserActions, std::size(kUserActions)); }
