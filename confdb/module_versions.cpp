// The module version table.
#include "confdb/module_versions.h"

#include <cstring>

#include "confdb/store.h"

namespace {

// These are the presence hooks. Most rows always report present, while the CNFG row asks the
// store.
bool ModuleLinked(const cModuleVersion&) { return true; }
bool StoreModulePresent(const cModuleVersion&) { return CfgModuleIsPresent(); }

constexpr int kModuleCount = 4;
constexpr cModuleVersion kModules[kModuleCount] = {
    {0, "CX", "v. 3045.13 - 09/05/2023", ModuleLinked},
    {1, "CP", "v. 7765.55 - 05/12/2023", ModuleLinked},
    {2, "CNFG", "v. 5597.45 - 31/07/2023", StoreModulePresent},
    {3, "COMMON", "v. 4233.20 - 25/08/2023", ModuleLinked},
};

// Copies the text without a terminator and sets size to its length. size is in and out, so a
// buffer exactly the text's length is enough; "CP" needs size 2.
bool CopyText(const char* text, char* buffer, uint32_t* size) {
    if (!text || !buffer || !size) return false;
    const size_t length = std::strlen(text);
    if (*size < length) return false;
    std::memcpy(buffer, text, length);
    *size = static_cast<uint32_t>(length);
    return true;
}

}  // namespace

const cModuleVersion* ModVerFind(int id) {
    // Ids at or above the row count are rejected before the scan. Rows are matched by their id
    // field, not by position.
    if (id >= kModuleCount) return nullptr;
    for (const cModuleVersion& row : kModules)
        if (row.id == id) return &row;
    return nullptr;
}

bool ModVerName(int id, char* buffer, uint32_t* size) {
    const cModuleVersion* row = ModVerFind(id);
    return row && CopyText(row->name, buffer, size);
}

bool ModVerText(int id, char* buffer, uint32_t* size) {
    const cModuleVersion* row = ModVerFind(id);
    return row && CopyText(row->version, buffer, size);
}

bool ModVerIsPresent(int id) {
    const cModuleVersion* row = ModVerFind(id);
    // A row without a hook counts as absent.
    return row && row->isPresent && row->isPresent(*row);
}
