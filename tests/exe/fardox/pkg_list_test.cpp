/*
 * Writes each XML package list case to list.xml in a scratch directory and runs PkgReadList on it.
 * The test compares the return code and the entries the reader appended to the shared global list.
 * The list is cleared before each case because the reader appends to it, and the cases show that
 * entries read before an error stay in it.
 */
#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_list.h"
#include "fardox_test_util.h"

#include <gtest/gtest.h>

namespace {

struct ListCase {
    const char* what;
    std::string xml;
    int32_t rc;
    // Expected entries, each "type|recur|path|name".
    std::vector<std::string> entries;
};

// Flattens an entry so whole vectors compare as strings; type 6, recur set, path \WEB and name
// *.htm give "6|1|\WEB|*.htm".
std::string Describe(const cPkgListEntry& e)
{
    return std::to_string(e.type) + "|" + std::to_string(e.recur) + "|" + e.path + "|" + e.name;
}

// 505 filler bytes come before the root keyword so that it is cut between pieces of input; the
// table expects kPkgBadCfgFormat and no entries.
const std::string kLongLine = std::string(505, 'x') + "<zvkpckcfg><file type=\"1\">A</file></zvkpckcfg>\n";

// Keywords compare without case, and other attributes before type are skipped. Line breaks and
// comments inside a name are dropped, and only two digits of type are kept. Recur written after
// path is ignored. Path or recur on type 1 is a conflict, and a name or path of 261 characters is
// refused.
const ListCase kListCases[] = {
    {"plain", "<zvkpckcfg><file type=\"1\">A.BIN</file></zvkpckcfg>", 0, {"1|0||A.BIN"}},
    {"mixed case keywords",
     "<ZVKPCKCFG>\n<FILE TYPE=\"6\" RECUR=\"YES\" PATH=\"\\WEB\">*.htm</File>\n</ZvkPckCfg>\n", 0,
     {"6|1|\\WEB|*.htm"}},
    {"text before type skipped, CR LF lines",
     "junk\r\n<zvkpckcfg>\r\n<file x=\"y\" type=\"7\" recur=\"no\" path=\"C:\\A\" z>a b</file>\r\n"
     "<file type=\"5\">B\r\n.BIN</file></zvkpckcfg>\r\n",
     0, {"7|0|C:\\A|a b", "5|0||B.BIN"}},
    {"recur after path is ignored", "<zvkpckcfg><file type=\"5\" path=\"C:\\X\" recur=\"yes\">A</file></zvkpckcfg>", 0,
     {"5|0|C:\\X|A"}},
    {"blank name", "<zvkpckcfg><file type=\"1\"> </file></zvkpckcfg>", 0, {"1|0|| "}},
    {"two digits of type only", "<zvkpckcfg><file type=\"123\">A</file></zvkpckcfg>", 0, {"12|0||A"}},
    {"comment inside a name", "<zvkpckcfg><file type=\"1\">A<!-- x\n y -->B</file></zvkpckcfg>", 0, {"1|0||AB"}},
    {"path on type 1", "<zvkpckcfg><file type=\"1\" path=\"\\X\">A</file></zvkpckcfg>", kPkgPathConflict, {}},
    {"recur on type 1", "<zvkpckcfg><file type=\"1\" recur=\"yes\">A</file></zvkpckcfg>", kPkgPathConflict, {}},
    {"bad recur value", "<zvkpckcfg><file type=\"5\" recur=\"maybe\">A</file></zvkpckcfg>", kPkgBadRecur, {}},
    {"second recur", "<zvkpckcfg><file type=\"5\" recur=\"no\" recur=\"no\">A</file></zvkpckcfg>", kPkgBadCfgFormat,
     {}},
    {"empty name", "<zvkpckcfg><file type=\"1\"></file></zvkpckcfg>", kPkgBadFileName, {}},
    {"no root end keeps entries", "<zvkpckcfg><file type=\"1\">A</file>\n", kPkgBadCfgFormat, {"1|0||A"}},
    {"only comments", "<zvkpckcfg><!-- <file type=\"1\">A</file> --></zvkpckcfg>", kPkgInvalidCfg, {}},
    {"stray comment end after root", "<zvkpckcfg><file type=\"1\">A</file></zvkpckcfg>-->", kPkgBadCfgFormat,
     {"1|0||A"}},
    {"keyword cut between pieces", kLongLine, kPkgBadCfgFormat, {}},
    {"type value not closed in its line", "<zvkpckcfg><file type=\"1\n\">A</file></zvkpckcfg>", kPkgBadCfgFormat, {}},
    {"name too long", "<zvkpckcfg><file type=\"1\">" + std::string(261, 'n') + "</file></zvkpckcfg>",
     kPkgBadFileName, {}},
    {"path too long", "<zvkpckcfg><file type=\"6\" path=\"" + std::string(261, 'p') + "\">A</file></zvkpckcfg>",
     kPkgBadCfgFormat, {}},
};

TEST(PkgListReader, ReadsEntriesAndCodes)
{
    cScratchDir dir;
    for (const ListCase& c : kListCases) {
        WriteFileBytes("list.xml", c.xml);
        PkgListEntries().clear();
        EXPECT_EQ(PkgReadList("list.xml"), c.rc) << c.what;
        std::vector<std::string> got;
        for (const cPkgListEntry& e : PkgListEntries())
            got.push_back(Describe(e));
        EXPECT_EQ(got, c.entries) << c.what;
    }
    // Leaves the shared list empty so these entries cannot reach later tests.
    PkgListEntries().clear();
}

TEST(PkgListFile, MissingOrDirectoryFailsToOpen)
{
    cScratchDir dir;
    EXPECT_EQ(PkgReadList("none.xml"), kPkgCfgOpenFail);
    // "." exists but is a folder, and it must still count as an open failure.
    EXPECT_EQ(PkgReadList("."), kPkgCfgOpenFail);
}

} // namespace
