// The rows of the delete-and-add-back table (readd.tsv; its format is
// described at the top of the file).
#pragma once

#include <string>
#include <vector>

struct ReAddRow {
    int line = 0;                       // in the file
    std::string resource;               // as C RES: and A RES: name it
    std::string subtype;                // of A RES:, empty for none
    std::vector<std::string> setup;     // lines run first
    std::vector<std::string> answers;   // typed to the questions of C RES:
    std::vector<std::string> displays;  // empty for a line that is no row
};

// The rows of the file, read once.
const std::vector<ReAddRow>& ReAddRowsLoaded(const std::string& path);
