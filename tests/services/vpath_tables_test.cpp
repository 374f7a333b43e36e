// Virtual roots, rights paths and rights by user: sorted keys without regard
// to case, path ids, reserved roots, fresh rights rows and the user cascade.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/values/field_codecs.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/files/vpath_tables.h"
#include "services/srv_service.h"
#include "users/user_service.h"

namespace {

// Tests the virtual-path tables through the vpath functions and the generic Tab calls: FTP roots,
// paths and rights, HTTP roots, and the tables 4137 and 4138 that the fixture counts as HTTP paths
// and rights. SetUp registers the table classes, creates the manager and all eight tables, makes
// sure users admin and guest exist, records the rows each new table starts with, then empties the
// FTP roots, FTP paths, FTP rights and HTTP roots tables so each test starts from zero rows there;
// TearDown destroys the manager. Tests cover sorted insertion with letters folded to lower case,
// reserved and duplicate refusals, path ids, fresh rights rows, the user cascade, capacity and
// loading raw row images.
constexpr uint32_t kFtpRoots = 4133, kFtpPaths = 4134, kFtpRights = 4135;
constexpr uint32_t kHttpRoots = 4136;

class VpathTables : public ::testing::Test {
protected:
    void SetUp() override {
        TabRegisterTableClasses();
        ASSERT_TRUE(TabManagerCreate());
        for (uint32_t id : {4104u, 4105u, 4133u, 4134u, 4135u, 4136u, 4137u, 4138u}) ASSERT_TRUE(TabCreate(id));
        uint32_t row = 0;
        // UserAdd is called only for names UserFindByName does not find, so a user already present
        // does not fail the setup.
        for (const char* name : {"admin", "guest"})
            if (!UserFindByName(name, nullptr)) {
                ASSERT_EQ(UserAdd(name, &row), 0) << name;
            }
        // Default counts and root names are captured here, before the Clear calls below remove
        // them.
        ftpRightsDefaults = TabRowCount(kFtpRights);
        ftpPathDefaults = TabRowCount(kFtpPaths);
        ftpRootDefaults = Roots(kFtpRoots);
        httpPathDefaults = TabRowCount(4137);
        httpRightsDefaults = TabRowCount(4138);
        // Start from empty tables whatever the defaults hold.
        Clear(kFtpRoots, [](uint32_t r) { return vpath::DeleteRootRow(kFtpRoots, r); });
        Clear(kHttpRoots, [](uint32_t r) { return vpath::DeleteRootRow(kHttpRoots, r); });
        // Tables 4137 and 4138 are left with their defaults; only the test that needs 4137 empty
        // clears it.
        Clear(kFtpPaths, [](uint32_t r) { return vpath::DeletePathRow(kFtpPaths, r); });
        Clear(kFtpRights, [](uint32_t r) { return vpath::DeleteEntryRow(kFtpRights, r); });
    }
    void TearDown() override { TabManagerDestroy(); }

    uint32_t ftpRightsDefaults = 0, ftpPathDefaults = 0, httpPathDefaults = 0, httpRightsDefaults = 0;
    std::vector<std::string> ftpRootDefaults;

    template <typename F>
    void Clear(uint32_t table, F del) {
        while (TabRowCount(table) > 0) ASSERT_EQ(del(0), CFG_SUCCESS);
    }

    std::vector<std::string> Roots(uint32_t table) {
        std::vector<std::string> out;
        // Root names in table order, which the tests compare against the expected sort.
        for (uint32_t r = 0; r < TabRowCount(table); ++r)
            out.emplace_back(reinterpret_cast<const CVirtualRootEntry*>(TabGetRow(table, r))->virtualPath);
        return out;
    }
    CUserRightsEntry Rights(uint32_t row) {
        CUserRightsEntry r{};
        // Copies the row out so the returned value does not change if the table changes
        // afterwards.
        std::memcpy(&r, TabGetRow(kFtpRights, row), sizeof r);
        return r;
    }
};

TEST_F(VpathTables, NewTablesHoldTheDefaultRows) {
    // New FTP roots come in sorted order; the HTTP roots table starts empty.
    EXPECT_EQ(ftpRootDefaults, (std::vector<std::string>{"/pub/", "/pub2/", "/usr/", "/usr2/"}));
    EXPECT_EQ(ftpPathDefaults, 5u);
    EXPECT_EQ(ftpRightsDefaults, 7u);
    EXPECT_EQ(httpPathDefaults, 2u);
    EXPECT_EQ(httpRightsDefaults, 2u);
    EXPECT_EQ(TabRowCount(kHttpRoots), 0u);
    uint32_t row = 0;
    // The default path /SYS/PUB/ in 4137 is found, and 4138 holds an anonymous row for path id 2
    // with rights 1.
    ASSERT_EQ(vpath::FindPath(4137, "/SYS/PUB/", &row), 0);
    EXPECT_EQ(vpath::FindEntry(4138, 2, "anonymous", &row), 0);
    CUserRightsEntry r{};
    std::memcpy(&r, TabGetRow(4138, row), sizeof r);
    EXPECT_EQ(+r.rights, 1);
}

TEST_F(VpathTables, RootsSortByDirectoryAndRefuseReservedOrDuplicate) {
    // /pub/ sorts before /pub-a/ although '-' (0x2D) is below '/' (0x2F), so the order is not a
    // plain byte compare of the strings.
    for (const char* p : {"/pub-a/", "/pub/", "/ab/", "//"}) ASSERT_EQ(vpath::AddRoot(kFtpRoots, p, nullptr), 0) << p;
    EXPECT_EQ(Roots(kFtpRoots), (std::vector<std::string>{"//", "/ab/", "/pub/", "/pub-a/"}));

    struct Case {
        uint32_t table;
        const char* path;
        int code;
    } const cases[] = {
        {kFtpRoots, "/PUB/", 129},       {kFtpRoots, "/", 15},           {kFtpRoots, "/SysDrives/", 131},
        {kHttpRoots, "/sys/", 131},      {kFtpRoots, "/pub", 14},        {kFtpRoots, "/pub/docs/", 15},
        {kFtpRoots, "", 16},
    };
    for (const Case& c : cases) EXPECT_EQ(vpath::AddRoot(c.table, c.path, nullptr), c.code) << c.path;
    EXPECT_EQ(vpath::AddRoot(kHttpRoots, "/", nullptr), 0);

    uint32_t row = 99;
    // Lookup ignores case and finds /pub/ at row 2; a missing root gives 130 and the refusals left
    // 4 rows.
    EXPECT_EQ(vpath::FindRoot(kFtpRoots, "/PUB/", &row), 0);
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(vpath::FindRoot(kFtpRoots, "/nope/", &row), 130);
    EXPECT_EQ(TabRowCount(kFtpRoots), 4u);
}

TEST_F(VpathTables, RenameRootKeepsRealPathAndRefusesOwnCapitals) {
    uint32_t row = 0;
    ASSERT_EQ(vpath::AddRoot(kFtpRoots, "/pub/", &row), 0);
    char real[129] = "C:\\USR\\PUB\\";
    uint32_t length = sizeof real;
    ASSERT_EQ(TabSetParam(kFtpRoots, row, 3, real, &length), 0);
    char bad[129] = "USR\\PUB";
    length = sizeof bad;
    // A real path without a drive is refused, so real still holds what the first set stored.
    EXPECT_NE(TabSetParam(kFtpRoots, row, 3, bad, &length), 0);
    // Renaming a root to its own name in other capitals is refused as a duplicate (129), while the
    // same spelling passes.
    EXPECT_EQ(vpath::RenameRoot(kFtpRoots, row, "/PUB/", nullptr), 129);
    EXPECT_EQ(vpath::RenameRoot(kFtpRoots, row, "/pub/", nullptr), 0);
    uint32_t moved = 9;
    // The new row index comes back through moved, since a rename re-sorts the table; the real path
    // moves with the row.
    ASSERT_EQ(vpath::RenameRoot(kFtpRoots, row, "/data/", &moved), 0);
    EXPECT_EQ(Roots(kFtpRoots), std::vector<std::string>{"/data/"});
    EXPECT_STREQ(reinterpret_cast<const CVirtualRootEntry*>(TabGetRow(kFtpRoots, moved))->realPath, real);
    // The used flag of a used root is not cleared by a set; the path is not set at all.
    uint8_t unused = 0;
    length = 1;
    // Clearing the used flag gives 14, and setting the virtual path through param 2 gives 13.
    EXPECT_EQ(TabSetParam(kFtpRoots, moved, 1, &unused, &length), 14);
    char path[33] = "/x/";
    length = sizeof path;
    EXPECT_EQ(TabSetParam(kFtpRoots, moved, 2, path, &length), 13);
}

TEST_F(VpathTables, PathIdsAreReusedAndSurviveRename) {
    for (const char* p : {"/a/", "/b/", "/c/"}) ASSERT_EQ(vpath::AddPath(kFtpPaths, p, nullptr), 0);
    // A path repeated in other capitals is refused with 132, a different code from the 129 roots
    // give.
    EXPECT_EQ(vpath::AddPath(kFtpPaths, "/B/", nullptr), 132);
    uint32_t row = 0;
    ASSERT_EQ(vpath::FindPathById(kFtpPaths, 2, &row), 0);
    ASSERT_EQ(vpath::AddEntry(kFtpRights, 2, "guest", nullptr), 0);
    // Renaming keeps path id 2, so the rights row added for id 2 still matches, found with the
    // user name in capitals.
    ASSERT_EQ(vpath::RenamePath(kFtpPaths, row, "/z/docs/", &row), 0);
    uint16_t id = 0;
    ASSERT_EQ(vpath::GetPathId(kFtpPaths, row, &id), 0);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(vpath::FindEntry(kFtpRights, 2, "GUEST", nullptr), 0);
    ASSERT_EQ(vpath::DeletePathRow(kFtpPaths, row), 0);
    // Deleting the row frees id 2, which NextFreeId returns ahead of 4 and the next AddPath takes.
    EXPECT_EQ(vpath::NextFreeId(kFtpPaths), 2);
    ASSERT_EQ(vpath::AddPath(kFtpPaths, "/new/", &row), 0);
    ASSERT_EQ(vpath::GetPathId(kFtpPaths, row, &id), 0);
    EXPECT_EQ(id, 2);
}

TEST_F(VpathTables, RightsRowsTakeStoredSpellingAndFreshValues) {
    uint32_t row = 0;
    // The user name is stored in the user table's spelling, and a fresh row starts with rights 17,
    // recursive 1 and protocols 3.
    ASSERT_EQ(vpath::AddEntry(kFtpRights, 1, "ANONYMOUS", &row), 0);
    EXPECT_STREQ(Rights(row).user, "anonymous");
    EXPECT_EQ(+Rights(row).rights, 17);
    EXPECT_EQ(Rights(row).recursive, 1);
    EXPECT_EQ(Rights(row).protocols, 3);
    ASSERT_EQ(vpath::AddEntry(kFtpRights, 1, "Admin", &row), 0);
    EXPECT_STREQ(Rights(row).user, "admin");
    // A second row for the same user and path gives 135, an unknown user 109 and path id 0 133;
    // none of them adds a row.
    EXPECT_EQ(vpath::AddEntry(kFtpRights, 1, "admin", nullptr), 135);
    EXPECT_EQ(vpath::AddEntry(kFtpRights, 1, "nobody", nullptr), 109);
    EXPECT_EQ(vpath::AddEntry(kFtpRights, 0, "admin", nullptr), 133);
    EXPECT_EQ(TabRowCount(kFtpRights), 2u);

    struct Case {
        uint16_t id;
        uint16_t value;
        int code;
    } const sets[] = {{3, 255, 0}, {3, 256, 15}, {4, 2, 14}, {5, 0, 15}, {5, 3, 0}, {1, 2, 13}};
    for (const Case& c : sets) {
        uint16_t v = c.value;
        // Ids 3 and 1 are 2-byte fields and the rest 1 byte. Traced: rights take 255 but not 256,
        // param 4 refuses 2 with 14, param 5 refuses 0 and takes 3, and param 1 gives 13.
        uint32_t length = c.id == 3 || c.id == 1 ? 2 : 1;
        EXPECT_EQ(TabSetParam(kFtpRights, row, c.id, &v, &length), c.code) << c.id << ":" << c.value;
    }
}

TEST_F(VpathTables, UserCascadeCopiesAndDeletes) {
    // Starts with three rows: admin on paths 3 and 1, with rights 0x33 on path 1, and guest on
    // path 3.
    ASSERT_EQ(vpath::AddEntry(kFtpRights, 3, "admin", nullptr), 0);
    uint32_t row = 0;
    ASSERT_EQ(vpath::AddEntry(kFtpRights, 1, "admin", &row), 0);
    uint16_t rights = 0x33;
    uint32_t length = 2;
    ASSERT_EQ(TabSetParam(kFtpRights, row, 3, &rights, &length), 0);
    ASSERT_EQ(vpath::AddEntry(kFtpRights, 3, "guest", nullptr), 0);

    // Copying admin to itself in other capitals gives 14 and to an unknown user 109. Copying to
    // guest adds only the path 1 row with rights 0x33, since guest already had path 3: three rows
    // become four.
    EXPECT_EQ(vpath::CopyUserRights(kFtpRights, "admin", "ADMIN"), 14);
    EXPECT_EQ(vpath::CopyUserRights(kFtpRights, "admin", "nobody"), 109);
    ASSERT_EQ(vpath::CopyUserRights(kFtpRights, "admin", "guest"), 0);
    ASSERT_EQ(vpath::FindEntry(kFtpRights, 1, "guest", &row), 0);
    EXPECT_EQ(+Rights(row).rights, 0x33);
    EXPECT_EQ(TabRowCount(kFtpRights), 4u);

    // No row has id 9 (136); id 3 removes both the admin and guest rows on it, leaving 2.
    // DeleteUser matches "Guest" without regard to case, leaving 1, and an empty name gives 14.
    EXPECT_EQ(vpath::DeleteByPathId(kFtpRights, 9), 136);
    ASSERT_EQ(vpath::DeleteByPathId(kFtpRights, 3), 0);
    EXPECT_EQ(TabRowCount(kFtpRights), 2u);
    ASSERT_EQ(vpath::DeleteUser(kFtpRights, "Guest"), 0);
    EXPECT_EQ(TabRowCount(kFtpRights), 1u);
    EXPECT_EQ(vpath::DeleteUser(kFtpRights, ""), 14);
    // The users code's entry points.
    FtpRightsCopyUser("admin", "guest");
    EXPECT_EQ(vpath::FindEntry(kFtpRights, 1, "guest", nullptr), 0);
    FtpRightsDeleteUser("guest");
    EXPECT_EQ(vpath::FindEntry(kFtpRights, 1, "guest", nullptr), 136);
}

TEST_F(VpathTables, CapacityLimits) {
    char path[16];
    for (int i = 0; i < 64; ++i) {
        std::snprintf(path, sizeof path, "/r%d/", i);
        ASSERT_EQ(vpath::AddRoot(kFtpRoots, path, nullptr), 0) << path;
    }
    // 64 roots fit and the 65th is refused with 19; paths stop after 128 with the same code.
    EXPECT_EQ(vpath::AddRoot(kFtpRoots, "/more/", nullptr), 19);
    for (int i = 0; i < 128; ++i) {
        std::snprintf(path, sizeof path, "/p%d/", i);
        ASSERT_EQ(vpath::AddPath(kFtpPaths, path, nullptr), 0) << path;
    }
    EXPECT_EQ(vpath::AddPath(kFtpPaths, "/more/", nullptr), 19);
}

TEST_F(VpathTables, LoadSortsUsedRowsAndFixesHttpRoot) {
    // Unused rows are all zeros; only the three rows marked used are loaded.
    std::vector<uint8_t> image(64 * sizeof(CVirtualRootEntry), 0);
    auto put = [&](size_t i, const char* p) {
        auto* r = reinterpret_cast<CVirtualRootEntry*>(image.data() + i * sizeof(CVirtualRootEntry));
        r->used = 1;
        std::strcpy(r->virtualPath, p);
    };
    put(0, "/z/");
    put(1, "//");
    put(2, "/a/");
    // Loading sorts the rows, and on the HTTP roots table "//" comes back as "/".
    ASSERT_EQ(TabGet(kHttpRoots)->LoadAllRows(sizeof(CVirtualRootEntry), image.data(),
                                             static_cast<uint32_t>(image.size())),
              0);
    EXPECT_EQ(Roots(kHttpRoots), (std::vector<std::string>{"/", "/a/", "/z/"}));
}

// Paths compare after folding A..Z to a..z, so '_' and '[' sort before the
// letters; the same order holds when a table is added to and when it is loaded.
TEST_F(VpathTables, PathsSortWithLettersFoldedToLowerCase) {
    // Folded, these are /xay/, /x_y/, /aab/, /a_b/, /a[b/, and '[' (0x5B) < '_' (0x5F) < 'a'
    // (0x61) gives the sorted order.
    const std::vector<std::string> typed = {"/XAY/", "/X_Y/", "/AAB/", "/A_B/", "/A[B/"};
    const std::vector<std::string> sorted = {"/A[B/", "/A_B/", "/AAB/", "/X_Y/", "/XAY/"};
    auto paths = [](uint32_t table) {
        std::vector<std::string> out;
        for (uint32_t r = 0; r < TabRowCount(table); ++r) {
            const uint8_t* row = TabGetRow(table, r);
            out.emplace_back(table == kFtpRoots || table == kHttpRoots
                                 ? reinterpret_cast<const CVirtualRootEntry*>(row)->virtualPath
                                 : reinterpret_cast<const CRightsPathEntry*>(row)->path);
        }
        return out;
    };
    // 4137 starts with its default paths, so it is emptied before adding.
    Clear(4137, [](uint32_t r) { return vpath::DeletePathRow(4137, r); });
    for (uint32_t table : {kFtpRoots, kHttpRoots}) {
        for (const std::string& p : typed) ASSERT_EQ(vpath::AddRoot(table, p.c_str(), nullptr), 0) << p;
        EXPECT_EQ(paths(table), sorted) << table;
    }
    for (uint32_t table : {kFtpPaths, 4137u}) {
        for (const std::string& p : typed) ASSERT_EQ(vpath::AddPath(table, p.c_str(), nullptr), 0) << p;
        EXPECT_EQ(paths(table), sorted) << table;
    }
    // After folding, '_' is below 'a', so /A_B/ sorts first, and /A_B/ equals /a_b/.
    EXPECT_LT(ValCompareDirPaths("/A_B/", "/aab/"), 0);
    EXPECT_EQ(ValCompareDirPaths("/A_B/", "/a_b/"), 0);

    // Loaded in the order typed, the rows come back sorted.
    std::vector<uint8_t> roots(64 * sizeof(CVirtualRootEntry), 0);
    std::vector<uint8_t> rights(128 * sizeof(CRightsPathEntry), 0);
    for (size_t i = 0; i < typed.size(); ++i) {
        auto* root = reinterpret_cast<CVirtualRootEntry*>(roots.data() + i * sizeof(CVirtualRootEntry));
        root->used = 1;
        std::strcpy(root->virtualPath, typed[i].c_str());
        auto* path = reinterpret_cast<CRightsPathEntry*>(rights.data() + i * sizeof(CRightsPathEntry));
        // Each path row carries its own id, 1 through 5, in the order typed.
        path->pathId = static_cast<uint16_t>(i + 1);
        std::strcpy(path->path, typed[i].c_str());
    }
    ASSERT_EQ(TabGet(kFtpRoots)->LoadAllRows(sizeof(CVirtualRootEntry), roots.data(),
                                            static_cast<uint32_t>(roots.size())),
              0);
    EXPECT_EQ(paths(kFtpRoots), sorted);
    ASSERT_EQ(TabGet(kFtpPaths)->LoadAllRows(sizeof(CRightsPathEntry), rights.data(),
                                            static_cast<uint32_t>(rights.size())),
              0);
    // Loaded in the order typed, both roots and paths come back in the same sorted order as when
    // added.
    EXPECT_EQ(paths(kFtpPaths), sorted);
}

}  // namespace
