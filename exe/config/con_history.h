// History of the lines typed at the console, newest first.
#pragma once

#include <cstdint>

struct ConHistoryEntry {
    uint32_t capacity;
    uint32_t length;  // characters + 1 (the terminator is stored)
    char* data;
};

class ConHistory {
public:
    ConHistory(uint32_t entries, uint32_t entrySize);
    ~ConHistory();
    ConHistory(const ConHistory&) = delete;
    ConHistory& operator=(const ConHistory&) = delete;

    // Adds a text of size bytes (its terminator included) as the newest
    // entry, unless it is empty or equals the newest entry without regard to
    // case.
    void Add(const char* text, uint32_t size);
    // Back to the newest end without adding a line.
    void StopBrowsing() { m_browse = -1; }
    void Older();
    void Newer();
    // Copies the entry being browsed (at most bufferSize bytes, terminated)
    // and gives its size; false when none is being browsed.
    bool Get(char* buffer, uint32_t bufferSize, uint32_t* size) const;

    int32_t GetBrowseIndex() const { return m_browse; }
    uint32_t GetCount() const { return m_count; }

private:
    uint32_t m_capacity;
    int32_t m_browse = -1;
    uint32_t m_count = 0;
    ConHistoryEntry* m_entries;
};
