/*
 * Keeps the console's line history as a fixed array of preallocated buffers, with the newest entry
 * at index 0. Add shifts every entry down one slot and reuses the oldest slot's buffer for the new
 * text, so nothing is allocated after construction. m_browse is -1 while not browsing. Older and
 * Newer move it within -1 to m_count - 1, Get copies the entry it selects, and Add resets it to
 * -1.
 */
#include "exe/config/con_history.h"

#include <cstring>

#include "common/text/text_utils.h"

ConHistory::ConHistory(uint32_t entries, uint32_t entrySize)
    : m_capacity(entries), m_entries(new ConHistoryEntry[entries])
{
    for (uint32_t i = 0; i < entries; ++i)
        m_entries[i] = {entrySize, 0, new char[entrySize > 0 ? entrySize : 1]()};
}

ConHistory::~ConHistory()
{
    for (uint32_t i = 0; i < m_capacity; ++i)
        delete[] m_entries[i].data;
    delete[] m_entries;
}

void ConHistory::Add(const char* text, uint32_t size)
{
    m_browse = -1;
    if (!text || size == 0 || m_capacity == 0)
        return;
    if (m_count > 0) {
        const ConHistoryEntry& newest = m_entries[0];
        bool same = newest.length == size;
        for (uint32_t i = 0; same && i < size; ++i)
            same = TxtToUpper(newest.data[i]) == TxtToUpper(text[i]);
        if (same)
            return;
    }
    // The oldest entry's storage becomes the newest.
    ConHistoryEntry oldest = m_entries[m_capacity - 1];
    // The ranges overlap, so memmove is needed; the shift drops the oldest entry, whose buffer was
    // saved above.
    std::memmove(&m_entries[1], &m_entries[0], (m_capacity - 1) * sizeof(ConHistoryEntry));
    // Text longer than the buffer is cut, and its last kept byte becomes the terminator. For
    // example, 600 bytes into a 522-byte buffer leaves 521 characters and length 522.
    uint32_t n = size < oldest.capacity ? size : oldest.capacity;
    std::memcpy(oldest.data, text, n);
    if (n > 0)
        oldest.data[n - 1] = '\0';
    oldest.length = n;
    m_entries[0] = oldest;
    if (m_count < m_capacity)
        ++m_count;
}

void ConHistory::Older()
{
    // m_count is cast to signed so that the -1 start compares correctly; with 3 entries the index
    // goes -1, 0, 1, 2 and stops.
    if (m_browse + 1 < static_cast<int32_t>(m_count))
        ++m_browse;
}

void ConHistory::Newer()
{
    if (m_browse > -1)
        --m_browse;
}

bool ConHistory::Get(char* buffer, uint32_t bufferSize, uint32_t* size) const
{
    if (m_count == 0 || m_browse < 0 || !buffer || bufferSize == 0)
        return false;
    const ConHistoryEntry& e = m_entries[m_browse];
    // If the buffer is smaller, the terminator takes its last byte: length 10 into bufferSize 4
    // gives 3 characters and size 4.
    uint32_t n = e.length < bufferSize ? e.length : bufferSize;
    std::memcpy(buffer, e.data, n);
    buffer[n > 0 ? n - 1 : 0] = '\0';
    if (size)
        *size = n;
    return true;
}
