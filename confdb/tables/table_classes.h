// Registry of the table block classes: for every table id the class's row
// layout, capacity and the operations it adds to the table frame. Names and
// maximum row counts of the table ids are those of the table registry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "confdb/param_desc.h"

// What a class adds to the frame of a table block.
enum : uint32_t {
    kTabStamp = 1u << 0,         // keeps a per-class change stamp (Touch, GetStamp)
    kTabCompiled = 1u << 1,      // every change counts as a change of the whole table
    kTabCounted = 1u << 2,       // GetRowCount answers the rows in use
    kTabKeptCount = 1u << 3,     // ... from a count the class keeps, not by asking every row
    kTabUsedTest = 1u << 4,      // IsRowUsed
    kTabOrdered = 1u << 5,       // InsertRow, RemoveRow, MoveRow; rows in use at the front
    kTabOwnDelete = 1u << 6,     // DeleteRow, DeleteAllRows or RowUsesList of its own
    kTabAfterLoad = 1u << 7,     // AfterLoad of its own
    kTabCheckParam = 1u << 8,    // CheckParam of its own
    kTabRowsFromOne = 1u << 9,   // rows are numbered from 1, row 0 is never used
    kTabDomainTouch = 1u << 10,  // the stamp is set by the domain's Touch
    kTabSortedViews = 1u << 11,  // keeps sorted views of its rows beside them
    kTabOwnAlloc = 1u << 12,     // allocates or frees all rows in its own way
    kTabOwnSetParam = 1u << 13,  // stores a checked value without the base SetParam
};

// How a class loads its rows from the configuration file.
enum class TabLoad : uint8_t {
    Frame,           // the frame's chunk and whole-table loads
    WholeExact,      // whole tables only, of exactly capacity records
    WholeNeighbour,  // whole tables only, of capacity records and a tail
    WholeByDomain,   // whole tables only, loaded by the domain
    Domain,          // chunks and whole tables loaded by the domain
};

// Intermediate base class between the table frame and the class.
enum class TabClassBase : uint8_t {
    Frame,        // the table frame alone
    VirtualRoot,  // virtual root paths
    RightsPath,   // rights by path (ordered)
    UserRights,   // rights by user
    CdiUser,      // IAX and SIP numbers of the users
    LineDevice,   // devices with I/O line groups and per-row modified flags
};

// How a class tells that a row is in use: the little-endian value of the
// width bytes at offset equals (or differs from) value.
enum class TabPresence : uint8_t {
    Domain,  // decided by the domain code of the table
    Equals,
    NotEquals,
};

struct cTabPresenceRule {
    TabPresence kind;
    uint16_t offset;
    uint8_t width;  // 1..8
    uint64_t value;
};

struct CTabClassInfo {
    uint16_t tableId;
    const char* className;
    const CConfParamDesc* params;
    uint16_t paramCount;
    uint16_t rowSize;
    uint32_t capacity;  // 0: computed when the table is built
    uint32_t flags;
    TabLoad load;
    TabClassBase base;
    cTabPresenceRule presence;
};

// Table id of the SIP number table, whose capacity follows a general parameter.
inline constexpr uint16_t kTabIdCtiSip = 4159;

// All table classes, in the order of their registry.
const CTabClassInfo* TabClassTable(size_t* count);
// The class of a table id; none when the id has no class.
const CTabClassInfo* TabClassById(uint16_t tableId);
// Presence of a row image of the class by its rule; false for a rule left to
// the domain or a row shorter than the bytes the rule reads.
bool TabClassRowPresent(const CTabClassInfo& info, const uint8_t* row, size_t rowLength);

// Keyword of a parameter id in a descriptor table; none when the id is absent.
const char* TabParamKeyword(const CConfParamDesc* params, size_t count, uint16_t id);
// Parameter id whose keyword equals the text without regard to case; 0 when
// none does (an empty or missing text names nothing).
uint16_t TabParamIdByKeyword(const CConfParamDesc* params, size_t count, const char* text);

// The fields of one camera record of a camera device row.
const char* RvsCameraKeyword(uint16_t id);
uint16_t RvsCameraParamId(const char* keyword);
