// Conversion of older configuration files: the check of the source, the
// step from 8.10 over a generated file, the block stream's chunk and table
// writing, the reporting and the result texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "chain_run.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/rows_users.h"
#include "convert/conv_framework.h"
#include "old_release_file.h"

namespace {

using oldcfg::Bytes;

// Record ids the tests build, find or check in parsed files; kPrefs, kTraps and kVsAlarms also
// serve as table numbers for SetRow and ConvWriteTable.
constexpr uint16_t kHttp = 156;
constexpr uint16_t kVs = 222;
constexpr uint16_t kPrefs = 4105;
constexpr uint16_t kTraps = 4173;
constexpr uint16_t kVsAlarms = 4178;

// Reads the whole file in binary mode; a file that cannot be opened gives an empty result.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so a shorter rewrite of the source leaves no tail from an earlier case.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes v in host byte order; memcpy allows an unaligned p inside a byte vector.
void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Returns the first record with the id, searching sections in order; the pointer points into the
// section vector and no longer holds once that vector gains or loses records.
oldcfg::Record* Find(oldcfg::File& file, uint16_t id)
{
    for (auto& section : file.sections)
        for (auto& record : section)
            if (record.id == id)
                return &record;
    return nullptr;
}

// All rows of a converted table, by row index.
oldcfg::Table TableOf(const oldcfg::File& file, uint16_t id)
{
    // Rows are not merged across sections: each section with rows replaces the result, so the last
    // such section wins.
    oldcfg::Table out;
    for (const auto& section : file.sections) {
        oldcfg::Table part = oldcfg::GatherTable(section, id);
        if (!part.rows.empty())
            out = part;
    }
    return out;
}

class Conversion : public ::testing::Test {
protected:
    // The filled store is saved once for the suite; saving and compressing
    // the big tables is what takes time.
    static void SetUpTestSuite()
    {
        // mkdtemp rewrites the X's in place with the created directory's name, so the pattern must
        // be a writable array and not a literal.
        char pattern[] = "/tmp/zvkconv.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::string saved = std::string(pattern) + "/saved.cfg";
        // The store must be initialised and reset to defaults before FillStore writes rows into
        // it; CfgTerm follows the save because only the file is needed afterwards.
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        FillStore();
        // Written by the engine alone: the save's judge refuses a file whose
        // load drops the preference row of the unknown user.
        ASSERT_EQ(CfgFileSave(saved.c_str(), kCfgStateSaved, true), 0);
        CfgTerm();
        // Parsed once and owned by the suite until TearDownTestSuite; tests only copy it, so no
        // test sees another's changes.
        s_saved = new oldcfg::File();
        EXPECT_TRUE(oldcfg::Parse(ReadFile(saved), s_saved));
        // The directory is removed because the parsed copy holds everything the tests need.
        std::filesystem::remove_all(pattern);
    }
    static void TearDownTestSuite()
    {
        delete s_saved;
        s_saved = nullptr;
    }
    void SetUp() override
    {
        // Stops each test early if the suite setup failed to produce the saved file.
        ASSERT_NE(s_saved, nullptr);
        char pattern[] = "/tmp/zvkconv.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Each test gets a fresh directory, so source and target never carry over between tests.
        source = dir + "/DAVODIR.CFG";
        target = dir + "/DAVODIR_8-11.NEW";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static void SetRow(uint32_t table, uint32_t row, const void* data, uint32_t size)
    {
        // Tables that do not exist in the default store are created on first use before a row is
        // set.
        if (!TabExists(table)) {
            ASSERT_TRUE(TabCreate(table));
        }
        ASSERT_EQ(TabSetRecord(table, row, data, size), CFG_SUCCESS);
    }

    // Users Admin (1), guest (2) and bob (3) with preference rows, a row
    // of an unknown user, a video alarm and an IP trap.
    static void FillStore()
    {
        const char* names[] = {"Admin", "guest", "bob"};
        // Rows 0 to 2 of table 4104 receive users with ids 1, 2 and 3, matching the ids the
        // preference rows point at.
        for (uint16_t i = 0; i < 3; ++i) {
            cUserRecord user{};
            user.used = 1;
            std::strcpy(user.user, names[i]);
            user.id = static_cast<uint16_t>(i + 1);
            SetRow(4104, i, &user, sizeof user);
        }
        for (uint16_t i = 0; i < 4; ++i) {
            uint8_t pref[882] = {};
            pref[0] = 1;
            // Rows 0 to 2 carry ids 1, 2 and 3; row 3 gets 99, which matches no user.
            pref[1] = static_cast<uint8_t>(i == 3 ? 99 : i + 1);
            // Bytes 808 to 811 are all 1 for row 1 and all 0 otherwise; row 2 then differs from
            // row 0 only in byte 809.
            std::memset(pref + 808, i == 1 ? 1 : 0, 4);
            if (i == 2)
                pref[809] = 1;
            // Every row starts with the name "kept" at offset 742; the 8.11 test checks which rows
            // keep it.
            std::strcpy(reinterpret_cast<char*>(pref + 742), "kept");
            SetRow(kPrefs, i, pref, sizeof pref);
        }
        cVsAlarm alarm{};
        alarm.used = 1;
        alarm.enabled = 1;
        alarm.res.SetResource(612, 1);
        alarm.camera = 3;
        alarm.alerts[0] = 7;
        alarm.alerts[5] = 9;  // beyond the 8.10 row
        SetRow(kVsAlarms, 2, &alarm, sizeof alarm);
        cTrfaIpTrap trap{};
        trap.used = 1;
        trap.value = 1234;
        // Row 5 of the trap table; the test reads the value 1234 back at offset 10 of converted
        // row 5.
        SetRow(kTraps, 5, &trap, sizeof trap);
    }

    // The saved store as a file of 8.10; only its small records for the
    // tests that do not need the big tables.
    static oldcfg::File File810(bool whole)
    {
        oldcfg::File file = *s_saved;
        EXPECT_TRUE(oldcfg::ToRelease(file, 8, 10));
        // With whole false, the second section is emptied and the first keeps only records of at
        // most 2048 bytes, so a record of exactly 2048 stays.
        if (!whole) {
            file.sections[1].clear();
            std::erase_if(file.sections[0], [](const oldcfg::Record& r) { return r.data.size() > 2048; });
        }
        return file;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static inline oldcfg::File* s_saved = nullptr;

    // HTTP and Vs blocks of 8.10 in section 1, replacing the store's.
    static void SetHttpAndVs(oldcfg::File& file, uint32_t rwin, uint32_t swin, bool videoActive)
    {
        // The HTTP block is 716 bytes, with rwin at offset 402 and swin at 406; the Vs block is 40
        // bytes, with byte 8 as the video flag.
        Bytes http(716, 0);
        Put32(&http[402], rwin);
        Put32(&http[406], swin);
        Bytes vs(40, 0);
        vs[8] = videoActive ? 1 : 0;
        // The old records are first marked with id 0xFFF0 through their pointers and then removed
        // in one erase_if, so erasing one does not invalidate the other pointer. The callers pass
        // File810(false), whose second section is empty, so every marked record lies in
        // sections[0].
        for (auto* r : {Find(file, kHttp), Find(file, kVs)})
            if (r)
                r->data.clear(), r->id = 0xFFF0;
        auto& s1 = file.sections[0];
        std::erase_if(s1, [](const oldcfg::Record& r) { return r.id == 0xFFF0; });
        // Both inserts go at the front, so HTTP ends up first and Vs second.
        s1.insert(s1.begin(), {kVs, vs});
        s1.insert(s1.begin(), {kHttp, http});
    }

    int Run(bool* reported = nullptr)
    {
        uint32_t step = 0;
        char version[16] = {};
        int rc = ConvCheckSourceFile(source.c_str(), &step, version, sizeof version);
        // A source refused by the check returns at once; the step never runs and messages keeps
        // its old content.
        if (rc != CONV_SUCCESS)
            return rc;
        // The messages are cleared only here, after a successful check, so each step's text stands
        // alone.
        std::memset(messages, 0, sizeof messages);
        bool flag = false;
        rc = RunInto(step, &flag);
        // The flag is copied out only when the caller asks for it; it starts false, so it is true
        // only if the step set it.
        if (reported)
            *reported = flag;
        return rc;
    }

    int RunInto(uint32_t step, bool* flag)
    {
        return RunChainInto(conv, source, target, step, flag, messages, sizeof messages);
    }

    std::string dir, source, target;
    cCfgConverter conv;
    // Size 5120 is passed with the buffer to RunChainInto; it starts zeroed, so an empty string
    // means nothing was reported.
    char messages[5120] = {};
};

TEST_F(Conversion, From810RewritesTheChangedTablesAndTheHeader)
{
    // The whole file is used here, big tables included, since the test checks the rewritten
    // tables.
    const Bytes original = oldcfg::Write(File810(true), {true, 1});
    WriteFile(source, original);

    uint32_t step = 0;
    char version[16] = {};
    ASSERT_EQ(ConvCheckSourceFile(source.c_str(), &step, version, sizeof version), CONV_SUCCESS);
    // 8.10 maps to step 13, as the ConversionChain table also shows.
    EXPECT_EQ(step, 13u);
    EXPECT_STREQ(version, "8.10");
    // Starts true, so the later check for false proves that Run wrote the flag.
    bool reported = true;
    ASSERT_EQ(Run(&reported), CONV_SUCCESS) << messages;
    EXPECT_FALSE(reported);
    EXPECT_STREQ(messages, "");
    // The source must be byte for byte the same after conversion.
    EXPECT_EQ(ReadFile(source), original);

    const Bytes out = ReadFile(target);
    ASSERT_GE(out.size(), 79u);
    // The release is written as text: the major zero-padded to five digits at 10, the minor to
    // three at 16 and the revision to two at 20.
    EXPECT_EQ(std::string(out.begin() + 10, out.begin() + 15), "00008");
    EXPECT_EQ(std::string(out.begin() + 16, out.begin() + 19), "011");
    EXPECT_EQ(std::string(out.begin() + 20, out.begin() + 22), "01");
    EXPECT_EQ(out[54], 1);
    EXPECT_EQ(oldcfg::U16(&out[65]), 0x8000);
    // The length at 55 covers the whole file, which is padded to a multiple of 1024 bytes.
    EXPECT_EQ(oldcfg::U32(&out[55]), out.size());
    EXPECT_EQ(out.size() % 1024, 0u);
    // Section 1 starts right after the 79-byte header and section 2 right after section 1; each
    // length (at 59 and 71) is checked against its FCS16 (at 63 and 75).
    const uint32_t s1 = oldcfg::U32(&out[59]);
    const uint32_t s2 = oldcfg::U32(&out[71]);
    EXPECT_EQ(oldcfg::U16(&out[63]), Fcs16Of(&out[79], s1));
    EXPECT_EQ(oldcfg::U16(&out[75]), Fcs16Of(&out[79 + s1], s2));

    oldcfg::File conv811;
    ASSERT_TRUE(oldcfg::Parse(out, &conv811));
    const oldcfg::Table alarms = TableOf(conv811, kVsAlarms);
    ASSERT_EQ(alarms.rows.size(), 80u);
    EXPECT_EQ(alarms.rowSize, 188);
    // Row 2 holds the filled alarm: the camera at 85 and alerts[0] at 128; alerts[5], at 128 + 5 ×
    // 2 = 138, was set to 9 but must read 0.
    const Bytes& kept = alarms.rows.at(2);
    EXPECT_EQ(kept[85], 3);
    EXPECT_EQ(oldcfg::U16(&kept[128]), 7);
    EXPECT_EQ(oldcfg::U16(&kept[138]), 0);  // past the old row: zero
    // Rows 16 to 79 must equal one fixed pattern exactly, zero except the four bytes and byte 85
    // set below; other rows besides row 2 are not checked.
    for (uint16_t row = 16; row < 80; ++row) {
        Bytes expected(188, 0);
        expected[73] = 0x00, expected[74] = 0x02;
        expected[85] = 255;
        expected[124] = 0x00, expected[125] = 0x02;
        ASSERT_EQ(alarms.rows.at(row), expected) << row;
    }

    const oldcfg::Table prefs = TableOf(conv811, kPrefs);
    ASSERT_EQ(prefs.rows.size(), 1000u);
    // Every one of the 1000 preference rows must have byte 355 set to 1.
    for (const auto& [row, bytes] : prefs.rows)
        ASSERT_EQ(bytes[355], 1) << row;
    struct PrefCase {
        uint16_t row;
        const char* name;
        uint8_t flags[4];
    };
    // Rows 0 to 2 are expected to get their user's name at 742 in place of "kept", while row 3,
    // with id 99, keeps it. The stored flags 0000 become 1111 for Admin and 1111 become 0000 for
    // guest, while bob's 0100 stays.
    const PrefCase cases[] = {
        {0, "Admin", {1, 1, 1, 1}}, {1, "guest", {0, 0, 0, 0}}, {2, "bob", {0, 1, 0, 0}}, {3, "kept", {0, 0, 0, 0}}};
    for (const PrefCase& c : cases) {
        const Bytes& row = prefs.rows.at(c.row);
        EXPECT_STREQ(reinterpret_cast<const char*>(&row[742]), c.name) << c.row;
        EXPECT_EQ(Bytes(row.begin() + 808, row.begin() + 812), Bytes(c.flags, c.flags + 4)) << c.row;
    }

    const oldcfg::Table traps = TableOf(conv811, kTraps);
    ASSERT_EQ(traps.rows.size(), 300u);
    for (const auto& [row, bytes] : traps.rows)
        ASSERT_EQ(Bytes(bytes.begin() + 14, bytes.begin() + 18), (Bytes{1, 1, 0, 0})) << row;
    EXPECT_EQ(oldcfg::U32(&traps.rows.at(5)[10]), 1234u);

    // The result is a file of the current layout.
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    EXPECT_EQ(CfgLoad(target.c_str()), CFG_SUCCESS);
    CfgTerm();
}

TEST_F(Conversion, HttpWindowsAreRaisedOnlyWithVideoActive)
{
    struct Case {
        bool video;
        uint32_t rwin, swin, rwinOut, swinOut;
    };
    // With video active, a value below 65535 is raised to it (8192 and 0 both become 65535) and
    // larger values stay, such as 131072. Without video, both stay as they were.
    const Case cases[] = {
        {true, 8192, 131072, 65535, 131072},
        {true, 65535, 0, 65535, 65535},
        {false, 8192, 16384, 8192, 16384},
    };
    // Built once and copied per case, so each case starts from the same records.
    const oldcfg::File base = File810(false);
    for (const Case& c : cases) {
        oldcfg::File old = base;
        SetHttpAndVs(old, c.rwin, c.swin, c.video);
        WriteFile(source, oldcfg::Write(old));
        ASSERT_EQ(Run(), CONV_SUCCESS);
        oldcfg::File out;
        ASSERT_TRUE(oldcfg::Parse(ReadFile(target), &out));
        const oldcfg::Record* http = Find(out, kHttp);
        ASSERT_NE(http, nullptr);
        // The HTTP block keeps its length of 716 bytes after conversion.
        EXPECT_EQ(http->data.size(), 716u);
        EXPECT_EQ(oldcfg::U32(&http->data[402]), c.rwinOut) << c.rwin;
        EXPECT_EQ(oldcfg::U32(&http->data[406]), c.swinOut) << c.swin;
    }
}

// Sources that are refused: by the check, or by the step with a message.
TEST_F(Conversion, BadSourcesAreRefusedAndLeaveTheSourceAlone)
{
    struct Case {
        const char* what;
        void (*spoilFile)(oldcfg::File&);
        void (*spoilBytes)(Bytes&);
        oldcfg::WriteOptions options;
        int code;
        const char* message;
    };
    // Captureless lambdas convert to the function pointers of Case.
    auto nothing = [](oldcfg::File&) {};
    auto noBytes = [](Bytes&) {};
    // Recomputes the header FCS after a byte edit, so the check meets a consistent header and
    // refuses the edited field itself.
    auto reseal = [](Bytes& b) {
        cCfgFileHeader h;
        std::memcpy(&h, b.data(), sizeof h);
        h.SetFcs();
        std::memcpy(b.data(), &h, sizeof h);
    };
    // A static local can be called from captureless lambdas, which could not reach reseal itself.
    static void (*s_reseal)(Bytes&) = reseal;
    const Case cases[] = {
        {"first chunk numbered 2", nothing, noBytes, {false, 2}, CONV_BAD_SOURCE, ""},
        {"revision 02", nothing, [](Bytes& b) { b[21] = '2'; s_reseal(b); }, {}, CONV_BAD_SOURCE, ""},
        {"one byte more", nothing, [](Bytes& b) { b.push_back(0); }, {}, CONV_BAD_SOURCE, ""},
        {"section FCS", nothing, [](Bytes& b) { b[63] ^= 1; s_reseal(b); }, {}, CONV_BAD_SOURCE, ""},
        {"release 7.5", [](oldcfg::File& f) { f.major = 7, f.minor = 5; }, noBytes, {}, CONV_NOT_AVAILABLE, ""},
        {"release 8.11", [](oldcfg::File& f) { f.minor = 11; }, noBytes, {}, CONV_ALREADY_CURRENT, ""},
        {"release 65544.10, 8 + 2^16", nothing, [](Bytes& b) { std::memcpy(&b[10], "65544", 5); s_reseal(b); }, {},
         CONV_NOT_AVAILABLE, ""},
        {"short HTTP",
         [](oldcfg::File& f) { f.sections[0].push_back({kHttp, Bytes(600, 0)}); },
         noBytes, {}, CONV_BAD_SOURCE,
         "\r\n*** ERROR: ***\r\nFound invalid configuration block format/length/content: HTTP.\r\n"},
        {"alarm record shorter than a row",
         [](oldcfg::File& f) { f.sections[0].push_back({kVsAlarms, Bytes(100, 0)}); },
         noBytes, {}, CONV_BAD_SOURCE,
         "\r\n*** ERROR: ***\r\nFound invalid configuration block format/length/content: VS_ALM_T.\r\n"},
        {"preference row beyond the table",
         [](oldcfg::File& f) {
             // Laid out as in the stream test: first row at 1, last row at 3, row size 882 at 5
             // and a table of 1001 rows at 7.
             Bytes data{1, 0xE8, 0x03, 0xE8, 0x03, 0x72, 0x03, 0xE9, 0x03};  // row 1000 of 1001
             // A 9-byte head followed by one 882-byte row.
             data.resize(9 + 882, 0);
             f.sections[0].push_back({kPrefs, data}); },
         noBytes, {}, CONV_BAD_SOURCE,
         "\r\n*** ERROR: ***\r\nFound invalid configuration block format/length/content: USER_PREF_T.\r\n"},
    };
    const oldcfg::File base = File810(false);
    for (const Case& c : cases) {
        oldcfg::File old = base;
        c.spoilFile(old);
        Bytes bytes = oldcfg::Write(old, c.options);
        c.spoilBytes(bytes);
        WriteFile(source, bytes);
        // Removes the previous case's target, so a refused case cannot pass on an old file.
        std::filesystem::remove(target);
        bool reported = false;
        EXPECT_EQ(Run(&reported), c.code) << c.what;
        // The flag is true exactly for the cases that expect a message.
        EXPECT_EQ(reported, c.message[0] != 0) << c.what;
        EXPECT_STREQ(messages, c.message) << c.what;
        EXPECT_EQ(ReadFile(source), bytes) << c.what;
        // Needed because Run does not clear the messages when the check itself refuses the source.
        std::memset(messages, 0, sizeof messages);
    }
}

TEST(ConversionTexts, ResultCodesReadAsTheProgramPrintsThem)
{
    struct Case {
        int code;
        const char* version;
        const char* text;
    };
    // Code 15 reads differently by version: generic text without one, one text for 7.5 and a
    // longer one for 6.1; code 16 has no text and shows its number.
    const Case cases[] = {
        {1, nullptr, "Configuration is already updated for Ver. 8.11.x"},
        {10, "8.10", "Invalid source file format or bad source file version."},
        {15, nullptr, "Conversion is not available for source file version."},
        {15, "7.5", "Conversion not available for file of Ver. 7.5"},
        {15, "6.1",
         "Conversion for file of Ver. 6.1 is no longer available.\r\nFor files of version 5.x and 6.x you must "
         "first use a converter\r\navailable with Morvek from Ver. 7.0.x up to Ver. 8.5.x and then this one."},
        {16, nullptr, "Unknown error [16]."},
    };
    for (const Case& c : cases) {
        char text[512];
        EXPECT_STREQ(ConvErrorTextByCode(c.code, text, sizeof text, c.version), c.text) << c.code;
    }
}

TEST(ConversionChain, ReleasesStepsAndTemporaryNames)
{
    struct Case {
        uint32_t major, minor;
        bool found;
        uint32_t step;
    };
    // Releases outside the chain are not found and leave step at 0; 65544 and 65546 are 8 and 10
    // plus 65536, so values cut to 16 bits would read as releases in the chain.
    const Case cases[] = {{7, 9, true, 1}, {7, 10, true, 2}, {8, 10, true, 13}, {8, 11, true, 14},
                          {7, 5, false, 0}, {8, 12, false, 0},
                          {65544, 10, false, 0}, {8, 65546, false, 0}};
    for (const Case& c : cases) {
        uint32_t step = 0;
        EXPECT_EQ(ConvStepOfVersion(c.major, c.minor, &step), c.found) << c.major << "." << c.minor;
        EXPECT_EQ(step, c.step);
    }
    // The step-13 row has no temporary name, and no row exists for step 0.
    ASSERT_NE(ConvStepRowOf(13), nullptr);
    EXPECT_EQ(ConvStepRowOf(13)->tempName, nullptr);
    EXPECT_EQ(ConvStepRowOf(0), nullptr);

    // A temporary file is made exclusively in the current folder, 0600, and
    // handed over open: its descriptor is the file of the name.
    char pattern[] = "/tmp/zvkchain.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const auto previous = std::filesystem::current_path();
    // The working directory is switched to a scratch folder and restored before that folder is
    // removed.
    std::filesystem::current_path(pattern);
    char first[128];
    char second[128];
    cFile firstFile;
    cFile secondFile;
    cFileId made;
    cFileId opened;
    ASSERT_TRUE(ConvTempName(*ConvStepRowOf(11), first, sizeof first, &firstFile, &made));
    ASSERT_TRUE(firstFile.IsOpen());
    ASSERT_EQ(firstFile.Identify(&opened), 0);
    // FileHasId ties the returned name to the open descriptor, and made must match the identity
    // read from it.
    EXPECT_TRUE(FileHasId(first, opened));
    EXPECT_TRUE(made.known && made.inode == opened.inode && made.device == opened.device);
    ASSERT_TRUE(ConvTempName(*ConvStepRowOf(11), second, sizeof second, &secondFile, &made));
    // Names are the 7-character prefix plus 6 more, 13 in all, and two calls give different names.
    EXPECT_EQ(std::string(first).substr(0, 7), "TmpV88_");
    EXPECT_EQ(std::strlen(first), 13u);
    EXPECT_STRNE(first, second);
    EXPECT_EQ(std::filesystem::status(first).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    char tiny[10];
    cFile tinyFile;
    // Ten bytes cannot hold 13 characters and a terminator, so the call fails and leaves the file
    // closed.
    EXPECT_FALSE(ConvTempName(*ConvStepRowOf(11), tiny, sizeof tiny, &tinyFile, &made));
    EXPECT_FALSE(tinyFile.IsOpen());
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(pattern);
}

TEST(ConversionReports, AFullMessageBufferDropsWholeLines)
{
    cCfgConverter conv;
    char buffer[40] = {};
    conv.messages = buffer;
    conv.messagesSize = sizeof buffer;
    // Each line is framed by CR LF on both sides: 2 + 13 + 2 = 17 characters.
    ConvWarn(conv, "first warning");
    EXPECT_STREQ(buffer, "\r\nfirst warning\r\n");
    ConvWarn(conv, "0123456789abcdefghi");  // 17 + 23 reaches the size
    EXPECT_STREQ(buffer, "\r\nfirst warning\r\n");
    // 18 + 4 = 22 more gives 39 characters, which still leaves room for the terminator; the
    // following empty error leaves the buffer unchanged.
    ConvWarn(conv, "0123456789abcdefgh");
    ConvError(conv, "");
    EXPECT_STREQ(buffer, "\r\nfirst warning\r\n\r\n0123456789abcdefgh\r\n");
    // Returns 0 and marks the converter as having reported.
    EXPECT_EQ(ConvBlockFailure(conv, CONV_REFUSED, "X"), 0);
    EXPECT_EQ(conv.reported, 1);
}

// The block stream writing into a scratch file.
class ConversionStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/zvkstream.XXXXXX";
        // mkstemp only creates the scratch file; it is closed and reopened read-write through
        // cFile.
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path = name;
        ASSERT_EQ(file.Open(path.c_str(), kFileReadWrite), 0);
        // Compression is initialised before the converter's buffers are allocated; TearDown frees
        // them in the reverse order.
        ASSERT_EQ(CmpInit(), kCmpOk);
        ASSERT_EQ(ConvAllocBuffers(conv), CONV_SUCCESS);
        out.file = &file;
    }
    void TearDown() override
    {
        ConvFreeBuffers(conv);
        file.Close();
        std::remove(path.c_str());
    }
    // The written chunks as a section: {raw flag, records}.
    std::vector<oldcfg::Record> Records(uint32_t* rawChunks)
    {
        // Closing first makes all written chunks visible; a zero 79-byte header with the section
        // length at 59 lets Parse read them as section 1.
        file.Close();
        Bytes bytes(79, 0);
        Bytes section = ReadFile(path);
        bytes.insert(bytes.end(), section.begin(), section.end());
        Put32(&bytes[59], static_cast<uint32_t>(section.size()));
        *rawChunks = 0;
        // Each chunk has a 6-byte head with its length at offset 2 and the raw flag in bit 0x80 of
        // byte 1.
        for (size_t at = 79; at < bytes.size(); at += 6 + oldcfg::U16(&bytes[at + 2]))
            *rawChunks += (bytes[at + 1] & 0x80) ? 1 : 0;
        oldcfg::File parsed;
        EXPECT_TRUE(oldcfg::Parse(bytes, &parsed));
        return parsed.sections[0];
    }

    std::string path;
    cFile file;
    cCfgConverter conv;
    ConvOutput out;
};

TEST_F(ConversionStream, ABigTableIsWrittenInPiecesOfOneChunk)
{
    Bytes rows(1000 * 882);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<uint8_t>(i / 882);
    ASSERT_EQ(ConvWriteTable(conv, out, kPrefs, 1, rows.data(), 882, 1000), CONV_SUCCESS);
    ASSERT_EQ(ConvFlushBlocks(conv, out), CONV_SUCCESS);
    // 37 rows take 9 + 37 × 882 = 32643 bytes, plus 4 for the record head, which fits in 32768; 38
    // rows would not. 27 × 37 = 999 rows, and the last record holds row 999 alone.
    EXPECT_EQ(out.chunks, 28u);
    uint32_t raw = 0;
    const auto records = Records(&raw);
    ASSERT_EQ(records.size(), 28u);
    for (size_t i = 0; i < records.size(); ++i) {
        const uint16_t count = i < 27 ? 37 : 1;
        const uint8_t* d = records[i].data.data();
        EXPECT_EQ(oldcfg::U16(d + 1), i * 37);
        EXPECT_EQ(oldcfg::U16(d + 3), i * 37 + count - 1);
        EXPECT_EQ(oldcfg::U16(d + 5), 882);
        EXPECT_EQ(oldcfg::U16(d + 7), 1000);
        EXPECT_EQ(records[i].data.size(), 9u + count * 882u);
    }
}

TEST_F(ConversionStream, RecordsFillTheBufferAndNoiseIsStoredRaw)
{
    // After the 8-byte first record, 32756 bytes plus a 4-byte head fill exactly 32768.
    Bytes noise(32768 - 8 - 4);
    uint32_t seed = 7;
    // A fixed linear congruential sequence seeded with 7, so the bytes are the same on every run.
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    const uint8_t four[4] = {};
    ASSERT_EQ(ConvAppendRecord(conv, out, 1, four, 4), CONV_SUCCESS);  // 8 bytes
    ASSERT_EQ(ConvAppendRecord(conv, out, 2, noise.data(), static_cast<uint32_t>(noise.size())), CONV_SUCCESS);
    // A full buffer is not written yet; the next append writes it as chunk 1 before taking the new
    // record.
    EXPECT_EQ(conv.blockFill, 32768u);
    EXPECT_EQ(out.chunks, 0u);
    ASSERT_EQ(ConvAppendRecord(conv, out, 3, noise.data(), 4), CONV_SUCCESS);
    EXPECT_EQ(out.chunks, 1u);
    EXPECT_EQ(conv.outputLength, 32768u);
    ASSERT_EQ(ConvFlushBlocks(conv, out), CONV_SUCCESS);
    uint32_t raw = 0;
    const auto records = Records(&raw);
    // Both chunks are expected to carry the raw flag.
    EXPECT_EQ(raw, 2u);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].data, noise);
    // 32765 + 4 = 32769 exceeds the 32768-byte buffer, so the record is refused.
    EXPECT_EQ(ConvAppendRecord(conv, out, 4, noise.data(), 32765), CONV_BAD_SOURCE);
}

}  // namespace
