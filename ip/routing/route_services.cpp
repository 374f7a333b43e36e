// The function interface of the administrative distances and of the
// load-balancing entries, by table id.
#include "ip/routing/route_services.h"

#include <cstring>

#include "confdb/tab_manager.h"
#include "confdb/tables/lb_flow_tables.h"
#include "confdb/tables/route_tables.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

constexpr uint32_t kIpadTable = 4110;
constexpr uint32_t kIplbTable = 4112;

// Looks a table up by id. dynamic_cast gives null both when TabGet returns null and when the
// object is not a CTabConfClass. Every function below turns that null into CFG_TABLE_NOT_PRESENT,
// except IpadCount, which turns it into 0.
CTabConfClass* Table(uint32_t id) { return dynamic_cast<CTabConfClass*>(TabGet(id)); }

}  // namespace

// ---- administrative distances ----

int IpadFind(uint32_t network, uint32_t mask, uint8_t protocol, uint8_t distance, uint16_t ip, uint32_t* position)
{
    CTabConfClass* table = Table(kIpadTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    return TabIpRtrAdFind(*table, network, mask, protocol, distance, ip, position);
}

int IpadAdd(uint32_t network, uint32_t mask, uint8_t protocol, uint8_t distance, uint16_t ip, uint32_t* position)
{
    CTabConfClass* table = Table(kIpadTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    return TabIpRtrAdAdd(*table, network, mask, protocol, distance, ip, position);
}

int IpadDelete(uint32_t network, uint32_t mask, uint8_t protocol, uint8_t distance, uint16_t ip)
{
    CTabConfClass* table = Table(kIpadTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    // Removes the row that matches all five values, not a row chosen by position.
    return TabIpRtrAdDeleteMatching(*table, network, mask, protocol, distance, ip);
}

int IpadDeleteAll()
{
    CTabConfClass* table = Table(kIpadTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    return TabIpRtrAdDeleteAll(*table);
}

uint32_t IpadCount()
{
    CTabConfClass* table = Table(kIpadTable);
    // Without the table the count is 0, so callers cannot tell a missing table from an empty one.
    return table ? table->GetRowCount() : 0;
}

int IpadSaveState(cIpadState* state)
{
    CTabConfClass* table = Table(kIpadTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    if (!state)
        return CFG_INVALID_POINTER;
    // The fixed cIpadState layout only fits a table of kIpadRows records of sizeof(cIpRouterAd)
    // each. Any other shape gives CFG_INVALID_LENGTH before anything is copied.
    if (table->GetCapacity() != kIpadRows || table->GetRecordSize() != sizeof(cIpRouterAd))
        return CFG_INVALID_LENGTH;
    // All kIpadRows slots are copied, unused ones included, so a restore puts back the exact row
    // images.
    for (uint32_t row = 0; row < kIpadRows; ++row)
        std::memcpy(&state->rows[row], table->GetRow(row), sizeof(cIpRouterAd));
    state->count = table->KeptCount();
    state->modified = table->IsModified() ? 1 : 0;
    return CFG_SUCCESS;
}

int IpadRestoreState(const cIpadState* state)
{
    CTabConfClass* table = Table(kIpadTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    if (!state)
        return CFG_INVALID_POINTER;
    // A count above kIpadRows is rejected before any row is written, so a bad state leaves the
    // table unchanged.
    if (table->GetCapacity() != kIpadRows || table->GetRecordSize() != sizeof(cIpRouterAd) ||
        state->count > kIpadRows)
        return CFG_INVALID_LENGTH;
    for (uint32_t row = 0; row < kIpadRows; ++row)
        std::memcpy(table->GetRow(row), &state->rows[row], sizeof(cIpRouterAd));
    table->SetKeptCount(state->count);
    // The mark comes back as all-or-nothing: any nonzero value marks every row modified, and zero
    // clears every mark.
    if (state->modified)
        table->MarkAllModified();
    else
        table->ClearModified();
    return CFG_SUCCESS;
}

// ---- load balancing ----

namespace {

// Row n to its defaults, then marked in use or free.
int ResetEntry(uint32_t n, uint8_t used)
{
    if (!TabExists(kIplbTable))
        return CFG_TABLE_NOT_PRESENT;
    // Entries are numbered 1..kIplbLastEntry. For example, 0 or 97 gives CFG_INVALID_INDEX.
    if (n == 0 || n > kIplbLastEntry)
        return CFG_INVALID_INDEX;
    // If the reset fails, the in-use byte (parameter 1) is not written.
    const int r = TabResetRow(kIplbTable, n);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof used;
    return TabSetParam(kIplbTable, n, 1, &used, &length);
}

}  // namespace

int IplbAddEntry(uint32_t n) { return ResetEntry(n, 1); }

int IplbDeleteEntry(uint32_t n) { return ResetEntry(n, 0); }

// Compilation fails if the 50-byte area promised by the header differs from
// kIpCompiledStateRecordSize.
static_assert(kIplbStateSize == kIpCompiledStateRecordSize);

int IplbSaveState(uint8_t* area)
{
    CTabConfClass* table = Table(kIplbTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    return IpCompiledGetState(*table, area);
}

int IplbRestoreState(const uint8_t* area)
{
    CTabConfClass* table = Table(kIplbTable);
    if (!table)
        return CFG_TABLE_NOT_PRESENT;
    return IpCompiledSetState(*table, area);
}
