/*
 * Keeps list names and item types in one file-local registry indexed by list id, and answers list
 * lookups and name formatting from it. ListDoubleReset empties the registry and sets whether the
 * table counts as present. ListDoubleDefine fills one slot, and the other functions only read
 * slots. With the table absent, the id and item-type lookups and ListDoubleAppendName answer 10
 * once their own argument checks pass.
 */
#include "list_doubles.h"

#include <cstring>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "lists/list_names.h"

namespace {

// One registry entry; name holds up to 16 characters plus the terminator that ListDoubleDefine
// keeps in place.
struct Slot {
    bool used;
    uint8_t itemType;
    char name[17];
};

// The lookups never read slot 0, so the usable ids run from 1 to 250.
struct Registry {
    bool present = true;
    Slot slots[251] = {};
};
Registry g_lists;

// Scans the ids upward and returns the first used slot whose name matches, so the lowest id wins
// among duplicate names; 0 means no match.
uint32_t FindByName(const char* name) {
    for (uint32_t id = 1; id <= 250; ++id)
        if (g_lists.slots[id].used && TxtEqualNoCase(g_lists.slots[id].name, name)) return id;
    return 0;
}

}  // namespace

void ListDoubleReset(bool tablePresent) {
    g_lists = Registry{};
    g_lists.present = tablePresent;
}

void ListDoubleDefine(uint8_t listId, const char* name, uint8_t itemType) {
    Slot& slot = g_lists.slots[listId];
    // Assigning a zeroed slot first clears name, so a strncpy of at most 16 characters always
    // leaves name[16] as the terminator.
    slot = Slot{true, itemType, {}};
    std::strncpy(slot.name, name, 16);
}

int ListDoubleIdFromQuotedName(const char* text, uint8_t* listId) {
    if (text == nullptr) return 14;
    // The length check comes before the shape check, so "'abcdefghijklmnopq'" (19 characters)
    // answers 16, not 14; at most 18 characters also keeps the inner copy within 16 bytes.
    if (std::strlen(text) > 18) return 16;
    if (!ListIsQuotedName(text)) return 14;
    if (!g_lists.present) return 10;
    char inner[17] = {};
    std::memcpy(inner, text + 1, std::strlen(text) - 2);
    const uint32_t id = FindByName(inner);
    if (id == 0) return 31;
    if (listId != nullptr) *listId = static_cast<uint8_t>(id);
    return 0;
}

int ListDoubleGetItemType(uint32_t listId, uint8_t* itemType) {
    if (!g_lists.present) return 10;
    if (listId == 0 || listId > 250 || !g_lists.slots[listId].used || !itemType) return 12;
    *itemType = g_lists.slots[listId].itemType;
    return 0;
}

int ListDoubleAppendName(uint32_t listId, cTextStream& out) {
    // Every id from 1 to 250 takes this path, defined or not; id 300 instead appends "[300]" and
    // answers 12.
    if (g_lists.present && listId >= 1 && listId <= 250) {
        out.AppendText(g_lists.slots[listId].name);
        return 0;
    }
    out.AppendChar('[').AppendUInt(listId).AppendChar(']');
    return g_lists.present ? 12 : 10;
}

uint32_t ListDoubleFormatName(uint32_t listId, char* buffer, bool quoted) {
    if (buffer == nullptr) return 0;
    cTextStream out;
    out.Bind(buffer, kListNameTextSize);
    // Ids 0, 255 and 254 print fixed marks without the registry. Any other id goes through
    // ListDoubleAppendName, whose result is ignored here, so 251 quoted prints "'[251]'".
    if (listId == 0) {
        out.AppendChar('#');
    } else if (listId == 255) {
        out.AppendChar('*');
    } else if (listId == 254) {
        out.AppendText("SYS");
    } else {
        if (quoted) out.AppendChar('\'');
        ListDoubleAppendName(listId, out);
        if (quoted) out.AppendChar('\'');
    }
    out.Finish();
    return static_cast<uint32_t>(std::strlen(buffer));
}
