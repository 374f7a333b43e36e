// Load-time corrections of block records and table rows. No block or table
// needs one yet; the corrections join here with their classes.
#include "confdb/conf_block.h"
#include "confdb/tab_conf_block.h"

void CConfBlock::FixRecordAfterLoad(uint8_t*) {}

void CTabConfBlock::FixRowAfterLoad(uint32_t, uint8_t*) {}
