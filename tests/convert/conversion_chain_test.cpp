// Conversion of generated files of 8.6 to 8.9 through the whole chain: the
// plain files, the removed and renamed parts with their warnings, and the
// refused sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chain_run.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "convert/conv_framework.h"
#include "convert/conv_step_tools.h"
#include "old_release_file.h"

namespace {

using oldcfg::Bytes;

// Record and table ids as they appear in the saved files and as the oldcfg helpers take them.
constexpr uint16_t kIpType = 721;
constexpr uint16_t kUsers = 4104;
constexpr uint16_t kPrefs = 4105;
constexpr uint16_t kIpPorts = 4109;
constexpr uint16_t kRoutes = 4108;
constexpr uint16_t kLists = 4099;
constexpr uint16_t kDhcp = 170;
constexpr uint16_t kDhcpLans = 4131;
constexpr uint16_t kSip = 199;

// A file that cannot be opened reads as an empty byte vector.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    // trunc replaces any earlier content of the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

oldcfg::Table TableOf(const oldcfg::File& file, uint16_t id)
{
    // Returns the table from the first section that holds any row of it, or an empty table.
    for (const auto& section : file.sections) {
        oldcfg::Table part = oldcfg::GatherTable(section, id);
        if (!part.rows.empty())
            return part;
    }
    return {};
}

const oldcfg::Record* Find(const oldcfg::File& file, uint16_t id, int number = -1)
{
    // Returns the first record with the id. With a number of zero or more, its first two bytes,
    // read with U16, must also equal that number.
    for (const auto& section : file.sections)
        for (const auto& record : section)
            if (record.id == id && (number < 0 || oldcfg::U16(record.data.data()) == number))
                return &record;
    return nullptr;
}

// An Ip (or other) resource block without a port.
void AddResource(oldcfg::File& file, uint16_t type, uint16_t number, uint8_t subtype)
{
    // The block is 87 zero bytes, with the number in bytes 0 and 1 (low byte first), fixed bytes 2
    // to 4 and the subtype in byte 5. It is appended to the first section.
    Bytes data(87, 0);
    data[0] = static_cast<uint8_t>(number);
    data[1] = static_cast<uint8_t>(number >> 8);
    data[2] = 0xFE;
    data[3] = 0xFF;
    data[4] = 1;
    data[5] = subtype;
    file.sections[0].push_back({type, data});
}

// Reads the zero-terminated text starting at offset at, so the row must hold a zero byte after it.
std::string Text(const Bytes& row, size_t at) { return reinterpret_cast<const char*>(&row[at]); }

class ConversionChain : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Once per suite, a factory configuration is saved with the store and parsed into s_saved.
        // Its folder is then removed, so only the parsed file remains.
        char pattern[] = "/tmp/zvkchain.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::string saved = std::string(pattern) + "/saved.cfg";
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_EQ(CfgSave(saved.c_str(), kCfgSaveConf, true), 0);
        CfgTerm();
        s_saved = new oldcfg::File();
        EXPECT_TRUE(oldcfg::Parse(ReadFile(saved), s_saved));
        std::filesystem::remove_all(pattern);
    }
    static void TearDownTestSuite()
    {
        delete s_saved;
        s_saved = nullptr;
        s_walked.clear();
    }
    // Runs in a fresh folder, which also takes the temporary files.
    void SetUp() override
    {
        ASSERT_NE(s_saved, nullptr);
        // Each test works in its own temporary folder, made current, so files written by relative
        // name land there and StrayFiles sees them.
        char pattern[] = "/tmp/zvkchain.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        source = dir + "/DAVODIR.CFG";
        target = dir + "/DAVODIR_8-11.NEW";
    }
    void TearDown() override
    {
        // The working folder is restored before the test folder is removed.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }

    // The saved file rewritten into an older release. The releases met on
    // the way down are kept, so that each rewrite runs once per program.
    static oldcfg::File Release(uint16_t minor, uint16_t major = 8)
    {
        if (major == 8 && minor == 11)
            return *s_saved;
        // s_walked[k] is the saved file after rewrites 0 to k. An entry is built only when the
        // walk reaches the end of the cache, and it is built from the entry before. So asking for
        // 8.6 after 8.9 applies only the rewrites not yet run. The first rewrite whose release
        // matches is returned, and an unknown release fails and yields the saved file.
        for (size_t k = 0; k < std::size(oldcfg::kRewrites); ++k) {
            const oldcfg::ReleaseRewrite& step = oldcfg::kRewrites[k];
            if (k == s_walked.size()) {
                oldcfg::File next = k == 0 ? *s_saved : s_walked.back();
                step.rewrite(next);
                s_walked.push_back(std::move(next));
            }
            if (step.major == major && step.minor == minor)
                return s_walked[k];
        }
        ADD_FAILURE() << "no release " << major << "." << minor;
        return *s_saved;
    }

    int Run(const oldcfg::File& file)
    {
        // The written bytes are kept so a test can show the source file was left unchanged.
        written = oldcfg::Write(file);
        WriteFile(source, written);
        uint32_t step = 0;
        char version[16] = {};
        // The source check chooses the first step and the version. A refusal here is returned
        // before any chain runs, leaving messages and reported as they were.
        int rc = ConvCheckSourceFile(source.c_str(), &step, version, sizeof version);
        if (rc != CONV_SUCCESS)
            return rc;
        // messages is cleared only for a run that reaches the chain, and the chain's flag is kept
        // in reported.
        std::memset(messages, 0, sizeof messages);
        bool flag = false;
        rc = RunInto(step, &flag);
        reported = flag;
        return rc;
    }

    oldcfg::File Output()
    {
        oldcfg::File out;
        // Every converted file must parse and carry minor 11.
        EXPECT_TRUE(oldcfg::Parse(ReadFile(target), &out));
        EXPECT_EQ(out.minor, 11);
        return out;
    }

    // Files other than the source and the target left in the folder.
    int StrayFiles() const
    {
        int count = 0;
        // Only DAVODIR.CFG and DAVODIR_8-11.NEW are expected; every other file counts.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            count += (name != "DAVODIR.CFG" && name != "DAVODIR_8-11.NEW") ? 1 : 0;
        }
        return count;
    }

    // Shared by all tests of the suite: s_saved is owned here and deleted in TearDownTestSuite,
    // and s_walked caches the rewritten releases.
    static inline oldcfg::File* s_saved = nullptr;
    static inline std::vector<oldcfg::File> s_walked;
    int RunInto(uint32_t step, bool* flag)
    {
        // The chain writes its messages into the fixed buffer, bounded by its size.
        return RunChainInto(conv, source, target, step, flag, messages, sizeof messages);
    }

    std::string dir, source, target;
    std::filesystem::path previous;
    Bytes written;
    cCfgConverter conv;
    char messages[5120] = {};
    bool reported = false;
};

TEST_F(ConversionChain, GeneratedFilesOfEachReleaseConvertAndLoad)
{
    // Walking down from 8.9 lets Release build each older file from the one before. Each release
    // must convert with no message or flag, leave the source as written and leave no stray file.
    // It must also hold exactly one super user with bytes 212 = 4 and 1534 = 3, and it must load.
    // The target is removed before the next release.
    for (uint16_t minor : {9, 8, 7, 6}) {
        ASSERT_EQ(Run(Release(minor)), CONV_SUCCESS) << minor << messages;
        EXPECT_STREQ(messages, "") << minor;
        EXPECT_FALSE(reported) << minor;
        EXPECT_EQ(ReadFile(source), written) << minor;
        EXPECT_EQ(StrayFiles(), 0) << minor;
        const oldcfg::File out = Output();
        // The reserved user is there once, with its levels.
        int supers = 0;
        for (const auto& [row, bytes] : TableOf(out, kUsers).rows) {
            if (bytes[0] == 1 && Text(bytes, 1) == "super") {
                ++supers;
                EXPECT_EQ(bytes[212], 4);
                EXPECT_EQ(bytes[1534], 3);
            }
        }
        EXPECT_EQ(supers, 1) << minor;
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        EXPECT_EQ(CfgLoad(target.c_str()), CFG_SUCCESS) << minor;
        CfgTerm();
        std::filesystem::remove(target);
    }
}

TEST_F(ConversionChain, GeneratedFilesOfTheOlderReleasesConvertLoadAndValidate)
{
    // The same steps run for 8.5 down to 7.9, in order, so the cache grows one rewrite at a time.
    const std::pair<uint16_t, uint16_t> releases[] = {{8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {8, 0}, {7, 10}, {7, 9}};
    for (auto [major, minor] : releases) {
        ASSERT_EQ(Run(Release(minor, major)), CONV_SUCCESS) << major << "." << minor << messages;
        EXPECT_STREQ(messages, "") << major << "." << minor;
        EXPECT_EQ(ReadFile(source), written);
        EXPECT_EQ(StrayFiles(), 0);
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        EXPECT_EQ(CfgLoad(target.c_str()), CFG_SUCCESS) << major << "." << minor;
        CfgTerm();
        std::filesystem::remove(target);
    }
}

TEST_F(ConversionChain, AnX25BsvcIpResourceIsRemovedWithItsReferences)
{
    // Ip-7 of subtype 2 and Ip-8 of subtype 1 are added to the 8.8 file. Routes 0 and 1 are made
    // active and point at Ip-7 and Ip-8 through offset 13, and IP port row 7 is made active with
    // byte 49 = 10.
    oldcfg::File file = Release(8);
    AddResource(file, kIpType, 7, 2);
    AddResource(file, kIpType, 8, 1);
    oldcfg::EditTable(file, kRoutes, 97, 255, [](uint16_t row, Bytes& bytes) {
        if (row < 2) {
            bytes[0] = 1;
            oldcfg::Put16At(&bytes[13], 7 + row);
        }
    });
    oldcfg::EditTable(file, kIpPorts, 319, 1000, [](uint16_t row, Bytes& bytes) {
        if (row == 7)
            bytes[0] = 1, bytes[49] = 10;
    });
    ASSERT_EQ(Run(file), CONV_SUCCESS);
    EXPECT_STREQ(messages,
                 "\r\n- Warning in conversion to v.8.9.x: no longer supported resource 'Ip-7 (X25BSVC)' removed.\r\n");
    EXPECT_TRUE(reported);
    const oldcfg::File out = Output();
    // Only Ip-7 goes: route 0's reference becomes 0xFFFE, route 1 keeps 8, and port row 7 becomes
    // the defaults from ConvIpPortDefaults87.
    EXPECT_EQ(Find(out, kIpType, 7), nullptr);
    EXPECT_NE(Find(out, kIpType, 8), nullptr);
    const oldcfg::Table routes = TableOf(out, kRoutes);
    EXPECT_EQ(oldcfg::U16(&routes.rows.at(0)[13]), 0xFFFE);
    EXPECT_EQ(oldcfg::U16(&routes.rows.at(1)[13]), 8);
    Bytes defaults(kConvIpPortRow87);
    ConvIpPortDefaults87(defaults.data());
    EXPECT_EQ(TableOf(out, kIpPorts).rows.at(7), defaults);
}

TEST_F(ConversionChain, AUserNamedSuperIsRenamedAndTheReservedUserAdded)
{
    oldcfg::File file = Release(8);
    // User row 5 is named super with id 7 at offset 34. A SIP record is added with 0xFFFE at
    // offset 0, 80 at 17 and 10 at 23.
    oldcfg::EditTable(file, kUsers, 1587, 1000, [](uint16_t row, Bytes& bytes) {
        if (row == 5) {
            bytes[0] = 1;
            std::memcpy(&bytes[1], "super", 6);
            oldcfg::Put16At(&bytes[34], 7);
        }
    });
    Bytes sip(425, 0);
    oldcfg::Put16At(&sip[0], 0xFFFE);
    oldcfg::Put16At(&sip[17], 80);
    oldcfg::Put16At(&sip[23], 10);
    file.sections[0].push_back({kSip, sip});
    ASSERT_EQ(Run(file), CONV_SUCCESS);
    // The renamed user carries its id in four digits, so 7 gives _super_0007.
    EXPECT_STREQ(messages, "\r\n- Warning in conversion to v.8.9.0: no longer valid user name: 'super', renamed to "
                           "'_super_0007'.\r\n\r\n");
    const oldcfg::File out = Output();
    const oldcfg::Table users = TableOf(out, kUsers);
    EXPECT_EQ(Text(users.rows.at(5), 1), "_super_0007");
    // Ids 1, 2 and 7 are taken; the first unused row is row 2.
    const Bytes& super = users.rows.at(2);
    EXPECT_EQ(Text(super, 1), "super");
    EXPECT_EQ(Text(super, 1072), "super");
    // The reserved user takes id 3 and gets a preferences row for that id with bytes 3 and 4 set
    // to 1 and 0. The SIP values at offsets 17 and 400 come out as 5060, and the one at 21 as 70.
    EXPECT_EQ(oldcfg::U16(&super[34]), 3);
    EXPECT_EQ(super[36], 0);
    EXPECT_EQ(super[212], 4);
    EXPECT_EQ(super[1534], 3);
    bool prefFound = false;
    for (const auto& [row, bytes] : TableOf(out, kPrefs).rows)
        if (bytes[0] == 1 && oldcfg::U16(&bytes[1]) == 3)
            prefFound = bytes[3] == 1 && bytes[4] == 0;
    EXPECT_TRUE(prefFound);
    const oldcfg::Record* sipOut = Find(out, kSip);
    ASSERT_NE(sipOut, nullptr);
    EXPECT_EQ(oldcfg::U16(&sipOut->data[17]), 5060);
    EXPECT_EQ(oldcfg::U16(&sipOut->data[400]), 5060);
    EXPECT_EQ(oldcfg::U16(&sipOut->data[21]), 70);
}

TEST_F(ConversionChain, RelayModeDhcpKeepsOneRelayLan)
{
    oldcfg::File file = Release(6);
    // DHCP byte 11 = 1 is the relay mode named in the warning. Byte 18 and bytes 24 to 27 carry
    // values that must reappear in the one LAN left.
    oldcfg::EditRecords(file, kDhcp, [](Bytes& d) {
        d[11] = 1;
        d[18] = 6;
        d[24] = 4, d[25] = 3, d[26] = 2, d[27] = 1;
    });
    oldcfg::EditTable(file, kDhcpLans, 103, 129, [](uint16_t row, Bytes& bytes) {
        // Rows 3 to 5 are active, the three LANs the warning counts as deleted.
        bytes[0] = row >= 3 && row <= 5 ? 1 : 0;
    });
    ASSERT_EQ(Run(file), CONV_SUCCESS);
    EXPECT_STREQ(messages, "\r\n- Warning in conversion to v.8.7.x: Deleted existing DHCP LANs (3) and\r\n"
                           "  added default DHCP LAN:1 with MODE:RELAY.\r\n");
    const oldcfg::Table lans = TableOf(Output(), kDhcpLans);
    // All 129 rows remain, with only row 1 active. The relay row takes the 1 and 6 at offsets 101
    // and 102, and bytes 24 to 27 come back as 0x01020304 at 111.
    ASSERT_EQ(lans.rows.size(), 129u);
    for (const auto& [row, bytes] : lans.rows)
        EXPECT_EQ(bytes[0], row == 1 ? 1 : 0) << row;
    const Bytes& relay = lans.rows.at(1);
    EXPECT_EQ(relay[101], 1);
    EXPECT_EQ(relay[102], 6);
    EXPECT_EQ(relay[108], 1);  // the local address given
    EXPECT_EQ(oldcfg::U32(&relay[111]), 0x01020304u);
}

TEST_F(ConversionChain, ARetiredIpSubtypeGoesAndAFileWithoutListsGetsThePrivateList)
{
    oldcfg::File file = Release(7);
    // Ip-5 of subtype 6 is named BCH in the warning and removed, and its port row 5 is reset to
    // the defaults.
    AddResource(file, kIpType, 5, 6);
    oldcfg::DropRecords(file, kLists);
    oldcfg::EditTable(file, kIpPorts, 319, 1000, [](uint16_t row, Bytes& bytes) {
        if (row == 5)
            bytes[0] = 1, bytes[49] = 10;
    });
    ASSERT_EQ(Run(file), CONV_SUCCESS);
    EXPECT_STREQ(messages,
                 "\r\n- Warning in conversion to v.8.8.x: no longer supported resource 'Ip-5 (BCH)' removed.\r\n");
    const oldcfg::File out = Output();
    EXPECT_EQ(Find(out, kIpType, 5), nullptr);
    Bytes defaults(kConvIpPortRow87);
    ConvIpPortDefaults87(defaults.data());
    EXPECT_EQ(TableOf(out, kIpPorts).rows.at(5), defaults);
    const oldcfg::Record* lists = Find(out, kLists);
    ASSERT_NE(lists, nullptr);
    // The list record created for a file without lists is 30729 bytes. Its first entry starts at
    // byte 9, with the name length at entry byte 9 followed by the name.
    ASSERT_EQ(lists->data.size(), 30729u);
    const uint8_t* entry = lists->data.data() + 9;
    EXPECT_EQ(entry[2], 1);  // list id
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry + 10), entry[9]), "PrivateIpAdd");
}

TEST_F(ConversionChain, SourcesThatCannotBeConvertedAreRefused)
{
    struct Case {
        uint16_t minor;
        void (*spoil)(oldcfg::File&);
        const char* message;
    };
    // Each case spoils a generated release. DHCP mode 2 and a missing DHCP record refuse the 8.6
    // to 8.7 step. A TCP session count that adds up to 1025 refuses 8.8 to 8.9.
    const Case cases[] = {
        {6, [](oldcfg::File& f) { oldcfg::EditRecords(f, kDhcp, [](Bytes& d) { d[11] = 2; }); },
         "\r\n*** ERROR: ***\r\nInvalid DHCP resource MODE value 0x2, DHCP LANs cannot be converted.\r\n"
         "Plase check DHCP configuration.\r\nConversion from v.8.6.x to v.8.7.x is not possible.\r\n"},
        {6, [](oldcfg::File& f) { oldcfg::DropRecords(f, kDhcp); },
         "\r\n*** ERROR: ***\r\nMissing DHCP resource, DHCP LANs cannot be converted.\r\n"
         "Plase check configuration.\r\nConversion from v.8.6.x to v.8.7.x is not possible.\r\n"},
        {8,
         [](oldcfg::File& f) {
             // The control port takes one more session, TELNET and SSH three when serving.
             uint32_t extra = 1;
             // The stored count is 1025 minus the sessions added on top: 1 for the control port,
             // plus 3 for each of records 185 and 190 whose byte 65 is 3. With both serving, 7 are
             // added, so 1018 is stored and the total is 1025.
             for (uint16_t id : {185, 190})
                 if (const oldcfg::Record* r = Find(f, id))
                     extra += r->data[65] == 3 ? 3 : 0;
             oldcfg::EditRecords(f, 152, [extra](Bytes& d) { oldcfg::Put16At(&d[13], 1025 - extra); });
         },
         "\r\n*** ERROR: ***\r\nTCP sessions cannot be set to \"1025\" (Max. 1024 TCP sessions allowed).\r\n"
         "Plase check TCP configuration.\r\nConversion from v.8.8.x to v.8.9.x is not possible.\r\n"},
    };
    for (const Case& c : cases) {
        oldcfg::File file = Release(c.minor);
        c.spoil(file);
        // A refusal must give the exact message with reported set, leave the source as written,
        // create no target and leave no stray file.
        EXPECT_EQ(Run(file), CONV_REFUSED) << c.message;
        EXPECT_STREQ(messages, c.message);
        EXPECT_TRUE(reported);
        EXPECT_EQ(ReadFile(source), written);
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(StrayFiles(), 0);
    }
}

}  // namespace
