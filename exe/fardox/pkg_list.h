// List of files of the create action: a small XML dialect read by a
// case-insensitive scanner, one entry per file element.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr uint32_t kPkgNameMax = 260;

struct cPkgListEntry {
    uint32_t type = 0;
    uint8_t recur = 0;
    char path[kPkgNameMax + 1] = {};
    char name[kPkgNameMax + 1] = {};

    // Only these types carry a path and a recursion switch.
    bool IsPathType() const { return type >= 5 && type <= 7; }
    bool IsRecur() const { return recur == 1; }
};

// The process-wide list, in list order: filled by the reader, consumed by
// the package writer.
std::vector<cPkgListEntry>& PkgListEntries();

// Reads the whole list file and appends its entries. Returns 0, or a create
// code 1..6.
int32_t PkgReadList(const char* fileName);

// Scanner state that carries over from one piece of the file to the next.
class cPkgListScanner {
public:
    // Scans one piece (a line with its newline, or part of a long line).
    // Returns 0 or a create code.
    int32_t Scan(const char* piece, uint32_t length);
    // Result at the end of the file.
    int32_t Finish() const;

private:
    int32_t Step(const char* p, uint32_t n, uint32_t& i);
    void Append();

    uint8_t m_state = 0;
    bool m_comment = false;
    bool m_recurSeen = false;
    uint32_t m_pathLen = 0;
    uint32_t m_nameLen = 0;
    cPkgListEntry m_entry;
};
