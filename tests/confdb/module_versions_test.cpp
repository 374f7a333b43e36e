// The module version table and its copies into callers' buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "confdb/module_versions.h"

namespace {

using Copy = bool (*)(int, char*, uint32_t*);

// Ids 0 to 3 each resolve to a row that carries its own id and the name at the same position in
// kNames. Ids just past the end, negative ids and ids far out of range give no row and count as
// absent.
TEST(ModuleVersions, RowsByIdAndPresence) {
    const char* kNames[] = {"CX", "CP", "CNFG", "COMMON"};
    for (int id = 0; id < 4; ++id) {
        const cModuleVersion* row = ModVerFind(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->id, id);
        EXPECT_STREQ(row->name, kNames[id]);
        EXPECT_TRUE(ModVerIsPresent(id)) << id;
    }
    for (int id : {4, -1, 1000}) {
        EXPECT_EQ(ModVerFind(id), nullptr) << id;
        EXPECT_FALSE(ModVerIsPresent(id)) << id;
    }
}

// Every case starts from 64 bytes of '#', so any byte the copy writes shows up. The missing
// terminator is visible too: "COMMON" copied with size 6 leaves the byte after it as '#'. A size
// one short makes the call fail and write nothing, so the buffer stays all '#'.
TEST(ModuleVersions, CopiesWithoutTerminator) {
    struct Case {
        const char* name;
        Copy copy;
        int id;
        uint32_t size;
        bool ok;
        std::string expected;  // the buffer's leading bytes after the copy
    };
    const Case kCases[] = {
        {"name of exact size", ModVerName, 3, 6, true, "COMMON##"},
        {"name in a larger buffer", ModVerName, 2, 8, true, "CNFG####"},
        {"name one short", ModVerName, 3, 5, false, "########"},
        {"unknown id", ModVerName, 4, 8, false, "########"},
        {"negative id", ModVerText, -1, 64, false, "########"},
        {"version text", ModVerText, 0, 64, true, "v. 3045.13 - 09/05/2023#"},
        {"version text of row 1", ModVerText, 1, 23, true, "v. 7765.55 - 05/12/2023#"},
        {"version text one short", ModVerText, 2, 22, false, "########"},
    };
    for (const Case& c : kCases) {
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        uint32_t size = c.size;
        EXPECT_EQ(c.copy(c.id, buffer, &size), c.ok) << c.name;
        EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected) << c.name;
        // On success the size must become the copied length, which is the position of the first
        // '#' in the expected bytes (6 for "COMMON##", 23 for the version text). On failure it
        // must come back unchanged.
        const uint32_t expectedSize = c.ok ? static_cast<uint32_t>(c.expected.find('#')) : c.size;
        EXPECT_EQ(size, expectedSize) << c.name;
    }
    // A null buffer is refused and leaves the size untouched.
    uint32_t size = 8;
    EXPECT_FALSE(ModVerName(0, nullptr, &size));
    EXPECT_EQ(size, 8u);
}

}  // namespace
