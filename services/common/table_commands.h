// Small steps shared by the table commands of the network services: the
// value of a "KEY:" token, the help token, ids of 1..128, whole rows and the
// rule of the listings.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/text/text_stream.h"
#include "common/text/validators.h"
#include "confdb/cfg_error.h"
#include "confdb/tab_manager.h"

namespace srvcmd {

inline constexpr uint32_t kRuleWidth = 79;
inline constexpr uint16_t kMaxId = 128;

// What follows the first colon of a token; the empty text without one.
inline const char* KeyValue(const char* token) {
    const char* colon = std::strchr(token, ':');
    return colon ? colon + 1 : token + std::strlen(token);
}

inline bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

// An id of a path or address book: a 16-bit decimal (14) in 1..128 (15).
inline CfgError ParseId(const char* text, uint16_t* id) {
    if (!ValParseU16(text, id)) return CFG_INVALID_VALUE;
    return *id < 1 || *id > kMaxId ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

template <class Row>
bool ReadRow(uint32_t table, uint32_t row, Row* out) {
    return TabGetRecord(table, row, out, sizeof *out) == CFG_SUCCESS;
}

inline void AppendRule(cTextStream& out) { out.AppendRepeat('-', kRuleWidth).AppendNewline(); }

}  // namespace srvcmd
