// Pieces of the list displays: the list heading, the list and item tables,
// the type legend. Each appends to a text stream and returns its length.
#pragma once

#include <cstdint>

#include "common/text/text_stream.h"
#include "confdb/tables/rows_lists.h"

// Name, type, counts, description, then a rule line or the column names.
uint32_t AppendListHeading(cTextStream& out, uint32_t listId, const cListRecord& list, bool withColumns);
// The three usage lines of the lists and items and an empty line.
uint32_t AppendListUsage(cTextStream& out);
uint32_t AppendListTableHeading(cTextStream& out);
uint32_t AppendListRow(cTextStream& out, uint32_t listId, const cListRecord& list);
uint32_t AppendListTypeLegend(cTextStream& out);
uint32_t AppendItemTableHeading(cTextStream& out);
uint32_t AppendItemRow(cTextStream& out, uint32_t index, uint32_t listId, uint32_t itemType, const char* text);
// "<short>:" with shortForm, "<short> item:" without.
char* FormatItemTypeLabel(uint32_t itemType, char* buffer, uint32_t size, bool shortForm);
// Reference count of a list plus the rule lists naming it.
uint32_t ListShownRefCount(uint32_t listId, const cListRecord& list);
// Whether anything holds a reference to the list.
bool ListIsInUse(uint32_t listId);

// What the question step of the LIST commands answers for a typed yes; any
// other value is the result of the pass.
inline constexpr int32_t kListAnswerYes = -1;
