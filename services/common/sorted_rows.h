// Sorted tables of the network services: the used rows at the front of the
// pointer array in key order, a count the table keeps, keys searched by
// binary search. Shared by the rights tables of the file, web and LDAP
// servers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"

namespace srvrows {

inline CTabConfClass* Table(uint32_t id) { return dynamic_cast<CTabConfClass*>(TabGet(id)); }

// The checks of a field set before its value check: pointers (17), a
// known field (13), a length within the field (16).
inline CfgError CheckLength(CTabConfClass& t, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = t.FindParam(id);
    if (!desc) return CFG_INVALID_PARAM_ID;
    if (*length > desc->length) return CFG_INVALID_LENGTH;
    return CFG_SUCCESS;
}

template <typename Row>
Row* RowAt(CTabConfClass& t, uint32_t row) { return reinterpret_cast<Row*>(t.GetRow(row)); }

// Text of a fixed field, bounded by the field.
template <size_t N>
void FieldText(const char (&field)[N], char (&out)[N + 1]) {
    const size_t n = strnlen(field, N);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

// The field zero-filled, then the text cut to N - 1 characters.
template <size_t N>
void CopyText(char (&field)[N], const char* text) {
    TxtCopyField(field, N, text);
}

// Binary search over the used rows; true with the row on equality, else the
// insertion place in *row.
template <typename Key, typename Cmp>
bool Search(CTabConfClass& t, const Key& key, Cmp cmp, uint32_t* row) {
    int64_t low = 0, high = static_cast<int64_t>(t.KeptCount()) - 1;
    while (low <= high) {
        const int64_t mid = (low + high) / 2;
        const int c = cmp(t.GetRow(static_cast<uint32_t>(mid)), key);
        if (c == 0) {
            *row = static_cast<uint32_t>(mid);
            return true;
        }
        if (c < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    *row = static_cast<uint32_t>(low);
    return false;
}

// The prepared free row (index n) moves to its sorted place.
template <typename Key, typename Cmp>
uint32_t Insert(CTabConfClass& t, const Key& key, Cmp cmp) {
    uint32_t place = 0;
    Search(t, key, cmp, &place);
    const uint32_t n = t.KeptCount();
    t.MoveRowPointer(n, place);
    t.SetKeptCount(n + 1);
    return place;
}

// The cleared row moves behind the used rows.
inline void Remove(CTabConfClass& t, uint32_t row) {
    const uint32_t n = t.KeptCount();
    t.MoveRowPointer(row, n - 1);
    t.SetKeptCount(n - 1);
}

// After a load: used rows to the front in key order, the count recomputed.
inline void SortLoaded(CTabConfClass& t, bool (*used)(CTabConfClass&, uint32_t),
                       bool (*before)(const uint8_t*, const uint8_t*)) {
    uint32_t n = 0;
    for (uint32_t row = 0; row < t.GetCapacity(); ++row)
        if (used(t, row)) t.MoveRowPointer(row, n++);
    t.SetKeptCount(n);
    t.StableSortRows(0, n, before);
}

}  // namespace srvrows
