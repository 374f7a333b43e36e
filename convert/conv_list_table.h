// The named-list table (block 4099) as the version steps read and write it:
// every entry of every list record is collected with its items, and the
// table is written again in records of 30,733 bytes at the end of section 1.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/conv_framework.h"

inline constexpr uint16_t kConvListBlock = 4099;
inline constexpr uint32_t kConvListRecordLength = 30733;
inline constexpr uint32_t kConvListSpace = 30720;
inline constexpr uint32_t kConvListCapacity = 251;
inline constexpr uint32_t kConvListMaxEntries = 250;
inline constexpr uint32_t kConvListMaxItems = 50000;
inline constexpr uint32_t kConvListNameSize = 16;
inline constexpr uint32_t kConvListDescrSize = 71;
inline constexpr uint32_t kConvListItemSize = 201;

struct ConvListEntry {
    uint8_t id = 0;
    uint8_t kind = 0;
    uint8_t itemType = 0;
    uint16_t refs = 0;
    uint8_t extra[2] = {};
    uint8_t nameLength = 0;
    char name[kConvListNameSize + 1] = {};
    uint8_t descrLength = 0;
    char descr[kConvListDescrSize + 1] = {};
    uint32_t firstItem = 0;
    uint32_t itemCount = 0;
};

struct ConvListItem {
    uint8_t length = 0;
    uint8_t bytes[kConvListItemSize] = {};
    uint8_t listId = 0;
};

// Head length of an entry: n + m + 11.
inline uint32_t ConvListEntryHeadLength(const ConvListEntry& e) { return 11u + e.nameLength + e.descrLength; }

struct ConvListTable {
    std::vector<ConvListEntry> entries;
    std::vector<ConvListItem> items;

    // Reads one list record (its data after the block head): 10 when it is
    // not longer than 8 bytes, its capacity is not 251, an entry breaks its
    // bounds or the work tables overflow. With merge (the 7.10 form) an
    // active entry of a list already held by id and name continues it, and
    // the list id must be 1..250 and the name 1..16 characters.
    int Collect(const uint8_t* data, uint32_t dataLength, bool merge = false);
    // The entry of that name (compared without regard to case), or -1.
    int Find(const char* name) const;
    // The lowest list id 1..250 no entry uses, or 0.
    uint8_t FreeId() const;
};

// Rewrites an item in place for the target layout; false when the new
// form does not fit an item.
using ConvListItemFn = bool (*)(uint8_t itemType, ConvListItem& item);
// Whether an entry is left out of the written table.
using ConvListSkipFn = bool (*)(const ConvListEntry& entry);

// Writes the whole table: at least one record, each entry's head repeated
// in every record that holds some of its items.
int ConvWriteListTable(cCfgConverter& conv, ConvOutput& out, const ConvListTable& table, ConvListSkipFn skip = nullptr,
                       ConvListItemFn rewrite = nullptr);
