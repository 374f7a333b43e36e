// Row records of the named-list tables: the lists (4100) and the items of all
// lists (4101), with their parameter descriptor tables. The rows are saved in
// the list blocks of the configuration file, not as table pieces.
#pragma once

#include <cstdint>

#include "confdb/param_desc.h"

// List kinds (list field 1). The system lists are the ones the system builds
// from other tables (and from nothing: the private networks); a virtual one
// is saved without items.
inline constexpr uint8_t kListKindFree = 0;
inline constexpr uint8_t kListKindUser = 1;
inline constexpr uint8_t kListKindSystem = 2;
inline constexpr uint8_t kListKindVirtual = 3;

#pragma pack(push, 1)

// Table 4100: one list; row 0 is never used, list ids are 1..250.
struct cListRecord {
    uint8_t kind;  // kListKind...
    uint8_t itemType;
    uint16_t refCount;
    char name[17];
    char descr[72];
    uint32_t firstItem;
    uint32_t itemCount;
    uint8_t editable;
    uint8_t reserved;
    uint8_t virtualSource[8];  // set at run time for virtual lists, never saved
    uint32_t zoneCount;
    uint32_t lengthCounters[20];
    uint32_t wideNumbers;
    uint32_t wideReplacements;
};
static_assert(sizeof(cListRecord) == 203);

// Table 4101: one item; slot 0 is never used, items occupy slots 1..used.
struct cListItemRow {
    uint8_t listId;  // 0 free
    uint8_t value[163];

    // Item values as text (the named-list subsystem defines these): FromText
    // zero-fills the row and builds its value, setting the code for the rule
    // types only; ToText writes the value; StoredSize is the stored value
    // length plus one (0 for an unknown type); Release gives back what the
    // value holds and zero-fills the row.
    bool FromText(uint32_t itemType, const char* text, int* code);
    int ToText(uint32_t itemType, char* buffer, uint32_t size, bool commaForm, bool wideNumbers,
               bool wideReplacements) const;
    uint32_t StoredSize(uint32_t itemType) const;
    void Release(uint32_t itemType);
};
static_assert(sizeof(cListItemRow) == 164);

#pragma pack(pop)

static_assert(offsetof(cListRecord, name) == 4);
static_assert(offsetof(cListRecord, descr) == 21);
static_assert(offsetof(cListRecord, firstItem) == 93);
static_assert(offsetof(cListRecord, editable) == 101);

inline constexpr CConfParamDesc kListParams[] = {
    CONF_PARAM(1, cListRecord, kind, ""),
    CONF_PARAM(2, cListRecord, itemType, ""),
    CONF_PARAM(3, cListRecord, refCount, ""),
    CONF_PARAM(4, cListRecord, name, ""),
    CONF_PARAM(5, cListRecord, descr, ""),
    CONF_PARAM(6, cListRecord, firstItem, ""),
    CONF_PARAM(7, cListRecord, itemCount, ""),
    CONF_PARAM(8, cListRecord, editable, ""),
    CONF_PARAM(9, cListRecord, reserved, ""),
    CONF_PARAM(10, cListRecord, virtualSource, ""),
    CONF_PARAM(11, cListRecord, zoneCount, ""),
    CONF_PARAM(12, cListRecord, lengthCounters, ""),
    CONF_PARAM(13, cListRecord, wideNumbers, ""),
    CONF_PARAM(14, cListRecord, wideReplacements, ""),
};

inline constexpr CConfParamDesc kListItemParams[] = {
    CONF_PARAM(1, cListItemRow, listId, ""),
    CONF_PARAM(2, cListItemRow, value, ""),
};
