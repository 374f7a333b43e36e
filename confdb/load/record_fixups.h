// The plain field corrections that loaded records and table rows pass
// through (FixRecordAfterLoad, FixRowAfterLoad). The corrections that depend
// on other fields or call other services are written out in the code; these
// rows are the rest.
#pragma once

#include <cstddef>
#include <cstdint>

enum class FieldFixOp : uint8_t {
    Zero,     // every byte of the field becomes 0
    Set,      // the field becomes value
    Outside,  // a value outside lo..hi becomes value
    Equals,   // a value equal to lo becomes value
};

// One correction of one field. Values are unsigned little-endian of width 1,
// 2 or 4 bytes; Zero takes any width.
struct cFieldFix {
    uint32_t blockId;  // block id, or table id for rows
    uint16_t paramId;  // the field's parameter id in the class's descriptors
    uint16_t offset;
    uint16_t width;
    FieldFixOp op;
    uint32_t lo;
    uint32_t hi;
    uint32_t value;
};

const cFieldFix* CfgRecordFieldFixes(size_t* count);
const cFieldFix* CfgRowFieldFixes(size_t* count);
