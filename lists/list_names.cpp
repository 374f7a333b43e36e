#include "lists/list_names.h"

#include <cstring>

#include "common/text/text_stream.h"

namespace {

constexpr uint32_t kMaxListId = 250;
constexpr uint32_t kNameSize = 17;
constexpr uint32_t kQuotedMax = 18;

// Codes of the store that the name services answer with.
constexpr int kOk = 0;
constexpr int kTableNotPresent = 10;
constexpr int kBadIndex = 12;
constexpr int kBadValue = 14;
constexpr int kBadLength = 16;
constexpr int kBadPointer = 17;
constexpr int kBadName = 27;
constexpr int kNoList = 31;

struct ListSlot {
    bool used;
    uint8_t itemType;
    char name[kNameSize];
};

struct ListRegistry {
    bool present = true;
    ListSlot slots[kMaxListId + 1] = {};
};

ListRegistry g_lists;

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsWordChar(char c) { return IsNameChar(c) && c != '-'; }

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const char* a, const char* b, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

// Id of the used slot whose name equals the n characters, 0 when none.
uint32_t FindByName(const char* name, uint32_t n) {
    if (n >= kNameSize) return 0;
    for (uint32_t id = 1; id <= kMaxListId; ++id) {
        const ListSlot& s = g_lists.slots[id];
        if (s.used && strnlen(s.name, kNameSize) == n && EqualNoCase(s.name, name, n)) return id;
    }
    return 0;
}

const char* NameOf(uint32_t listId) {
    if (!g_lists.present || listId == 0 || listId > kMaxListId || !g_lists.slots[listId].used) return nullptr;
    return g_lists.slots[listId].name;
}

}  // namespace

void ListStandInReset(bool tablePresent) {
    g_lists = ListRegistry{};
    g_lists.present = tablePresent;
}

void ListStandInDefine(uint8_t listId, const char* name, uint8_t itemType) {
    if (listId == 0 || listId > kMaxListId || name == nullptr) return;
    ListSlot& s = g_lists.slots[listId];
    s.used = true;
    s.itemType = itemType;
    std::memset(s.name, 0, sizeof s.name);
    std::memcpy(s.name, name, strnlen(name, kNameSize - 1));
}

bool ListIsQuotedName(const char* text) {
    if (text == nullptr) return false;
    size_t n = strnlen(text, kQuotedMax + 1);
    if (n < 3 || n > kQuotedMax || text[0] != '\'' || text[n - 1] != '\'') return false;
    for (size_t i = 1; i + 1 < n; ++i) {
        if (!IsNameChar(text[i])) return false;
    }
    return true;
}

bool ListIsQuotedIdentifier(const char* text, uint32_t length) {
    if (text == nullptr || length < 2 || text[0] != '\'' || text[length - 1] != '\'') return false;
    for (uint32_t i = 1; i + 1 < length; ++i) {
        if (!IsWordChar(text[i])) return false;
    }
    return true;
}

int ListIdByName(const char* name, uint8_t* listId, int digitsAllowed) {
    if (name == nullptr) return kBadName;
    if (listId == nullptr) return kBadPointer;
    if (!g_lists.present) return kTableNotPresent;
    size_t n = strnlen(name, kNameSize);
    if (digitsAllowed && n > 0) {
        bool digits = true;
        uint32_t value = 0;
        for (size_t i = 0; i < n && digits; ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            if (digits && value <= kMaxListId) value = value * 10 + static_cast<uint32_t>(name[i] - '0');
        }
        if (digits) {
            if (value == 0 || value > kMaxListId) return kBadName;
            if (!g_lists.slots[value].used) return kNoList;
            *listId = static_cast<uint8_t>(value);
            return kOk;
        }
    }
    uint32_t id = FindByName(name, static_cast<uint32_t>(n));
    if (id == 0) return kNoList;
    *listId = static_cast<uint8_t>(id);
    return kOk;
}

int ListIdFromQuotedName(const char* text, uint8_t* listId) {
    if (text == nullptr) return kBadValue;
    if (strnlen(text, kQuotedMax + 1) > kQuotedMax) return kBadLength;
    if (!ListIsQuotedName(text)) return kBadValue;
    if (!g_lists.present) return kTableNotPresent;
    char inner[kNameSize] = {};
    size_t n = strlen(text) - 2;
    std::memcpy(inner, text + 1, n);
    uint8_t id = 0;
    int rc = ListIdByName(inner, &id, 0);
    if (rc == kOk && listId != nullptr) *listId = id;
    return rc;
}

int ListGetItemType(uint32_t listId, uint8_t* itemType) {
    if (!g_lists.present) return kTableNotPresent;
    if (listId == 0 || listId > kMaxListId || itemType == nullptr || !g_lists.slots[listId].used) return kBadIndex;
    *itemType = g_lists.slots[listId].itemType;
    return kOk;
}

uint32_t ListFormatName(uint32_t listId, char* buffer, bool quoted) {
    if (buffer == nullptr) return 0;
    cTextStream out;
    out.Bind(buffer, kListNameTextSize);
    if (listId == 0) {
        out.AppendChar('#');
    } else if (listId == 255) {
        out.AppendChar('*');
    } else if (listId == 254) {
        out.AppendText("SYS");
    } else {
        if (quoted) out.AppendChar('\'');
        const char* name = NameOf(listId);
        if (name != nullptr) {
            out.AppendText(name);
        } else {
            out.AppendChar('[').AppendUInt(listId).AppendChar(']');
        }
        if (quoted) out.AppendChar('\'');
    }
    out.Finish();
    return static_cast<uint32_t>(strnlen(buffer, kListNameTextSize));
}

int ListAppendName(uint32_t listId, cTextStream& out) {
    const char* name = NameOf(listId);
    if (name != nullptr) {
        out.AppendText(name);
        return kOk;
    }
    out.AppendChar('[').AppendUInt(listId).AppendChar(']');
    if (!g_lists.present) return kTableNotPresent;
    return kBadIndex;
}
