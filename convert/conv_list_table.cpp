// Collecting and writing the named-list table in the version steps.
#include "convert/conv_list_table.h"

#include <cstring>
#include <memory>

#include "common/text/text_utils.h"
#include "convert/conv_step_tools.h"

namespace {

constexpr uint32_t kHeadSize = 9;

}  // namespace

// Walks the entries that follow the 9-byte head. Each entry is a u16 total length, then id, kind,
// item type, u16 refs, two extra bytes, the name length and name, the description length and
// description, and then items, each a length byte and its bytes. Results are appended to entries
// and items, so calls over several records build one table. A failing call returns with the
// entries and items already added still held.
int ConvListTable::Collect(const uint8_t* data, uint32_t dataLength, bool merge)
{
    // More than 8 bytes are needed so the capacity u16 at offsets 7..8 can be read.
    if (dataLength <= 8 || ConvU16(data + 7) != kConvListCapacity)
        return CONV_BAD_SOURCE;
    uint32_t at = kHeadSize;
    // At least two bytes must remain to read an entry length. A zero length ends the record, so
    // zero fill after the last entry is accepted.
    while (dataLength > at + 1) {
        const uint32_t length = ConvU16(data + at);
        if (length == 0)
            break;
        // Eleven is the smallest entry: 10 fixed bytes plus the description length byte, with an
        // empty name and description. Checking the length against the bytes left keeps every later
        // read of this entry inside the data.
        if (length > dataLength - at || length < 11)
            return CONV_BAD_SOURCE;
        const uint8_t* e = data + at;
        ConvListEntry entry;
        entry.id = e[2];
        entry.kind = e[3];
        entry.itemType = e[4];
        entry.refs = ConvU16(e + 5);
        entry.extra[0] = e[7];
        entry.extra[1] = e[8];
        entry.nameLength = e[9];
        uint32_t p = 10;
        // The +1 keeps room for the description length byte read next. For example, nameLength 5
        // in a 20-byte entry gives 10 + 5 + 1 = 16, which is no more than 20 and passes.
        if (entry.nameLength > kConvListNameSize || p + entry.nameLength + 1 > length)
            return CONV_BAD_SOURCE;
        // The name array has kConvListNameSize + 1 zeroed bytes, so a name of up to 16 bytes stays
        // zero-terminated for strcmp and Find.
        std::memcpy(entry.name, e + p, entry.nameLength);
        p += entry.nameLength;
        entry.descrLength = e[p++];
        if (entry.descrLength > kConvListDescrSize || p + entry.descrLength > length)
            return CONV_BAD_SOURCE;
        std::memcpy(entry.descr, e + p, entry.descrLength);
        p += entry.descrLength;
        // Only the merging read rejects id 0, ids above 250 and empty names.
        if (merge && (entry.id == 0 || entry.id > kConvListMaxEntries || entry.nameLength == 0))
            return CONV_BAD_SOURCE;
        ConvListEntry* list = nullptr;
        // Only with merge and a non-zero kind does an entry continue a held list with the same id
        // and name. When several held entries match, the last one is taken.
        if (merge && entry.kind != 0)
            for (ConvListEntry& held : entries)
                if (held.id == entry.id && std::strcmp(held.name, entry.name) == 0)
                    list = &held;
        if (list == nullptr) {
            if (entries.size() >= kConvListMaxEntries)
                return CONV_BAD_SOURCE;
            // A new list's items begin at the current end of items.
            entry.firstItem = static_cast<uint32_t>(items.size());
            entries.push_back(entry);
            // list points into entries. The vector is not grown again while this entry's items are
            // added, so the pointer stays valid.
            list = &entries.back();
        }
        while (p < length) {
            const uint8_t itemLength = e[p];
            if (itemLength == 0)
                break;
            if (itemLength > kConvListItemSize || p + 1 + itemLength > length || items.size() >= kConvListMaxItems)
                return CONV_BAD_SOURCE;
            ConvListItem item;
            item.length = itemLength;
            std::memcpy(item.bytes, e + p + 1, itemLength);
            item.listId = entry.id;
            // A list's items stay contiguous even when other lists came between its entries.
            const uint32_t slot = list->firstItem + list->itemCount;
            // Inserting at the list's end shifts every later item by one, so other lists whose
            // first item lies at or after the slot move up. Example: list A has firstItem 0 and
            // count 2, and list B has firstItem 2. A's next item goes to slot 2, and B's firstItem
            // becomes 3.
            items.insert(items.begin() + slot, item);
            for (ConvListEntry& other : entries)
                if (&other != list && other.firstItem >= slot)
                    ++other.firstItem;
            ++list->itemCount;
            p += 1 + itemLength;
        }
        at += length;
    }
    return CONV_SUCCESS;
}

// Scans in table order, so the first of several equal names wins.
int ConvListTable::Find(const char* name) const
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (TxtCompareNoCase(entries[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

// Tries ids upward and checks all entries for each one. It returns 0 once all 250 ids are in use.
uint8_t ConvListTable::FreeId() const
{
    for (uint32_t id = 1; id <= kConvListMaxEntries; ++id) {
        bool used = false;
        for (const ConvListEntry& e : entries)
            used = used || e.id == id;
        if (!used)
            return static_cast<uint8_t>(id);
    }
    return 0;
}

namespace {

// One record being filled.
class ListRecord {
public:
    ListRecord() { Start(); }
    // Zeroes the whole buffer, then writes the head. The capacity at offset 7 is the value Collect
    // demands, so a written record reads back.
    void Start()
    {
        std::memset(m_data, 0, sizeof m_data);
        m_data[0] = 1;
        ConvPut16(m_data + 1, 0);
        ConvPut16(m_data + 3, kConvListMaxEntries);
        ConvPut16(m_data + 5, 0);
        ConvPut16(m_data + 7, kConvListCapacity);
        m_fill = kHeadSize;
        m_used = false;
    }
    // Bytes still free in the kConvListSpace area after the head.
    uint32_t Free() const { return kHeadSize + kConvListSpace - m_fill; }
    // Does no bounds check; callers compare with Free first.
    uint8_t* Take(uint32_t count)
    {
        uint8_t* at = m_data + m_fill;
        m_fill += count;
        m_used = true;
        return at;
    }
    uint8_t* Data() { return m_data; }
    bool Used() const { return m_used; }

private:
    uint8_t m_data[kHeadSize + kConvListSpace];
    uint32_t m_fill = 0;
    bool m_used = false;
};

// Writes the head in the layout Collect reads. Its length field first holds only the head length;
// the caller overwrites it through the returned pointer once the items are in.
uint8_t* PutHead(ListRecord& record, const ConvListEntry& e)
{
    uint8_t* head = record.Take(ConvListEntryHeadLength(e));
    ConvPut16(head, ConvListEntryHeadLength(e));
    head[2] = e.id;
    head[3] = e.kind;
    head[4] = e.itemType;
    ConvPut16(head + 5, e.refs);
    head[7] = e.extra[0];
    head[8] = e.extra[1];
    head[9] = e.nameLength;
    std::memcpy(head + 10, e.name, e.nameLength);
    head[10 + e.nameLength] = e.descrLength;
    std::memcpy(head + 11 + e.nameLength, e.descr, e.descrLength);
    return head;
}

// Always appends the full buffer (30733 - 4 = 9 + 30720 bytes), whatever was filled. The unused
// zero bytes read back as a zero entry length, which ends the record. The buffer is restarted even
// when the append fails.
int Emit(cCfgConverter& conv, ConvOutput& out, ListRecord& record)
{
    int rc = ConvAppendRecord(conv, out, kConvListBlock, record.Data(), kConvListRecordLength - 4);
    record.Start();
    return rc;
}

}  // namespace

// Writes entries in table order, each head followed by its items. When an item does not fit, the
// entry's length is set for the items placed so far, the record goes out, and the head is written
// again before the items continue. The record buffer is over 30,000 bytes and is allocated on the
// heap.
int ConvWriteListTable(cCfgConverter& conv, ConvOutput& out, const ConvListTable& table, ConvListSkipFn skip,
                       ConvListItemFn rewrite)
{
    auto record = std::make_unique<ListRecord>();
    bool written = false;
    for (const ConvListEntry& e : table.entries) {
        if (skip && skip(e))
            continue;
        // When even the head does not fit, the record is emitted first, so a head is never split.
        if (ConvListEntryHeadLength(e) > record->Free()) {
            int rc = Emit(conv, out, *record);
            if (rc != CONV_SUCCESS)
                return rc;
            written = true;
        }
        uint8_t* head = PutHead(*record, e);
        uint32_t length = ConvListEntryHeadLength(e);
        for (uint32_t i = 0; i < e.itemCount; ++i) {
            // The item is copied, so rewrite can change it without touching the table.
            ConvListItem item = table.items[e.firstItem + i];
            if (rewrite && !rewrite(e.itemType, item))
                return CONV_BAD_SOURCE;
            // An item takes its length byte plus its bytes.
            if (uint32_t(item.length) + 1 > record->Free()) {
                ConvPut16(head, length);
                int rc = Emit(conv, out, *record);
                if (rc != CONV_SUCCESS)
                    return rc;
                written = true;
                head = PutHead(*record, e);
                length = ConvListEntryHeadLength(e);
            }
            uint8_t* at = record->Take(uint32_t(item.length) + 1);
            at[0] = item.length;
            std::memcpy(at + 1, item.bytes, item.length);
            length += uint32_t(item.length) + 1;
        }
        ConvPut16(head, length);
    }
    // A last record goes out when it holds data, or when none was written, so an empty table still
    // gives one record.
    if (record->Used() || !written)
        return Emit(conv, out, *record);
    return CONV_SUCCESS;
}
