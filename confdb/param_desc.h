// Parameter descriptor rows of block and table records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "record images are little-endian");

// One field of a record: its id, where it lies and its keyword.
struct CConfParamDesc {
    uint16_t id;
    uint16_t offset;
    uint16_t length;
    const char* keyword;
};

// A descriptor row built from the record struct itself, so that offsets and
// lengths cannot drift from the layout.
#define CONF_PARAM(id, Record, field, keyword) \
    CConfParamDesc { (id), static_cast<uint16_t>(offsetof(Record, field)), \
                     static_cast<uint16_t>(sizeof(Record::field)), (keyword) }
