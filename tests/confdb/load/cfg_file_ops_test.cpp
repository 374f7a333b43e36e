// Saves, backup copy, quick save, memory image, checked reload and file
// information over a small store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/crypto/password_digest.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_header.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/table_classes.h"
#include "confdb/test_table.h"
#include "exe/config/con_state.h"

namespace {

// Byte position of the save state in a saved file; StateOf reads it and the tests compare it with
// the kCfgState values.
constexpr uint32_t kStateOffset = 54;
// Port index that SetUp requires the control port's resource to get; the prompt helpers address
// this port.
constexpr uint16_t kCpPort = 0;

// Rows of the given size with a used flag, a byte, a u16 and the rest.
template <uint32_t Id, uint16_t Size, uint32_t Capacity>
class SizedTable : public CTabConfBlock {
public:
    // The last descriptor takes the row's remaining Size - 4 bytes, so a row is exactly Size
    // bytes. Re-registering an id with another Size therefore gives rows that a saved file no
    // longer matches.
    static constexpr CConfParamDesc kParams[] = {{1, 0, 1, ""}, {2, 1, 1, ""}, {3, 2, 2, ""}, {4, 4, Size - 4, ""}};
    // Every row buffer is allocated at construction, so all Capacity rows exist before the store
    // uses the table.
    SizedTable() : CTabConfBlock(Id, kParams, 4, m_rows, Capacity) { AllocAllRows(); }
    CfgError AllocRow(uint32_t row) override { return AllocRowBuffer(row); }
    // Factory for TabRegisterClass. std::nothrow makes it return null on allocation failure
    // instead of throwing, and the id argument goes unused because the template fixes the id.
    static CTabConfBlock* Make(uint32_t) { return new (std::nothrow) SizedTable(); }

private:
    // One buffer pointer per row, null until AllocAllRows fills it.
    uint8_t* m_rows[Capacity] = {};
};

// Tables a scan requires, beside the list tables.
constexpr uint32_t kBaseTables[] = {4097, 4098, 4103, 4104, 4105, 4106, 4153};

// A missing or unreadable file yields an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so the file holds exactly the given bytes.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FileOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, giving each test its own directory.
        char pattern[] = "/tmp/zvkload.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_cfg = m_dir + "/DAVODIR.CFG";
        m_bck = m_dir + "/DAVODIR.BCK";
        // Points the program's configuration file name at the test file; the calls made without a
        // path (CfgSaveBigTables, CfgLoadChecked(nullptr)) act on it.
        std::snprintf(ConCfgFileName, sizeof ConCfgFileName, "%s", m_cfg.c_str());

        // Classes are registered before CfgInit and TabCreate. 4100 and 4101 use sized rows, and
        // the others use the shared test table with the given row count.
        TabRegisterClass(4100, &SizedTable<4100, 110, 251>::Make);
        TabRegisterClass(4101, &SizedTable<4101, 20, 16>::Make);
        RegisterTestTable<4097, 4>();
        RegisterTestTable<4098, 4>();
        RegisterTestTable<4103, 4>();
        // The user tables are stored with 1000 rows at least.
        RegisterTestTable<4104, 1000>();
        RegisterTestTable<4105, 1000>();
        RegisterTestTable<4106, 4>();
        RegisterTestTable<4153, 4>();
        // 4188 is registered here but created only by the tests that need it.
        RegisterTestTable<4188, 4>();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        // General blocks 1 and 2; LoadResults deletes block 1 to produce a file without it.
        ASSERT_EQ(SysCreateBlock(1), CFG_SUCCESS);
        ASSERT_EQ(SysCreateBlock(2), CFG_SUCCESS);
        for (uint32_t id : {4100u, 4101u}) ASSERT_TRUE(TabCreate(id));
        for (uint32_t id : kBaseTables) ASSERT_TRUE(TabCreate(id));
        // The control port resource, which a saved file must hold to be taken.
        ASSERT_EQ(ResAdd(kCpResourceType, kCpResourceNumber, 0), CFG_SUCCESS);
        uint16_t cp = 0xFFFF;
        // The prompt helpers address port kCpPort, so the resource must land on that index.
        ASSERT_EQ(ResGetPortIndex(kCpResourceType, kCpResourceNumber, &cp), CFG_SUCCESS);
        ASSERT_EQ(cp, kCpPort);
        // Puts one value into a small table and one into a big user table. Clearing the modified
        // flag afterwards lets the tests see what later calls change.
        SetRow(4097, 1, 0x11111111);
        SetRow(4105, 1, 0x22222222);
        CfgClearModified();
    }
    void TearDown() override {
        // The store is terminated before the directory is emptied. Only the plain entries directly
        // inside it are removed, then the directory itself.
        CfgTerm();
        if (DIR* d = opendir(m_dir.c_str())) {
            while (dirent* e = readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    std::remove((m_dir + "/" + e->d_name).c_str());
            closedir(d);
        }
        rmdir(m_dir.c_str());
    }

    static void SetRow(uint32_t table, uint32_t row, uint32_t value) {
        uint32_t length = sizeof value;
        ASSERT_EQ(TabSetParam(table, row, 3, &value, &length), CFG_SUCCESS);
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void;
    // a failed read returns 0.
    static uint32_t GetRow(uint32_t table, uint32_t row) {
        uint32_t value = 0, length = sizeof value;
        EXPECT_EQ(TabGetParam(table, row, 3, &value, &length), CFG_SUCCESS);
        return value;
    }
    static void SetPrompt(const char* text) {
        // The prompt record is a length byte followed by up to 16 characters, with the rest zero.
        uint8_t prompt[17] = {static_cast<uint8_t>(std::strlen(text))};
        std::memcpy(prompt + 1, text, std::strlen(text));
        uint32_t length = sizeof prompt;
        ASSERT_EQ(PortSetParam(kCpPort, 8, prompt, &length), CFG_SUCCESS);
    }
    static std::string Prompt() {
        uint8_t prompt[17] = {};
        uint32_t length = sizeof prompt;
        EXPECT_EQ(PortGetParam(kCpPort, 8, prompt, &length), CFG_SUCCESS);
        // Only as many characters as the length byte counts are taken.
        return std::string(reinterpret_cast<char*>(prompt + 1), prompt[0]);
    }
    // Serialises the whole store with state Ok into a buffer allocated with new[], which is freed
    // here. Comparing two images shows whether the store changed in between.
    static std::vector<uint8_t> Image() {
        uint8_t* image = nullptr;
        uint32_t size = 0;
        EXPECT_EQ(CfgSaveToMemory(&image, &size, kCfgStateOk), CFGFILE_SUCCESS);
        std::vector<uint8_t> bytes(image, image + size);
        delete[] image;
        return bytes;
    }
    uint8_t StateOf(const std::string& path) const {
        const std::vector<uint8_t> bytes = ReadAll(path);
        // 0xFF marks a file too short to hold the state byte, a missing file included.
        return bytes.size() > kStateOffset ? bytes[kStateOffset] : 0xFF;
    }
    size_t FilesInDir() const {
        size_t n = 0;
        if (DIR* d = opendir(m_dir.c_str())) {
            while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
            closedir(d);
        }
        return n;
    }

    std::string m_dir, m_cfg, m_bck;
};

TEST_F(FileOpsTest, SaveKindsWriteTheirState) {
    struct Case {
        uint32_t kind;
        uint8_t state;
    };
    // Save kind to state byte: kCfgSaveConf writes 1, kCfgSaveOk 0 and kCfgSaveTest 3, while the
    // unknown kind 7 falls back to 0. Each file verifies and has a length in whole 1024-byte
    // units, and afterwards the directory holds only that one file.
    for (const Case& c : {Case{kCfgSaveConf, 1}, Case{kCfgSaveOk, 0}, Case{kCfgSaveTest, 3}, Case{7, 0}}) {
        ASSERT_EQ(CfgSave(m_cfg.c_str(), c.kind, 1), CFGFILE_SUCCESS) << c.kind;
        EXPECT_EQ(StateOf(m_cfg), c.state) << c.kind;
        EXPECT_EQ(CfgFileVerify(m_cfg.c_str(), kCfgFileMajor, kCfgFileMinor), CFGFILE_SUCCESS);
        EXPECT_EQ(ReadAll(m_cfg).size() % 1024, 0u);
    }
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FileOpsTest, SaveIntoAMissingDirectoryLeavesNothing) {
    const std::string path = m_dir + "/missing/DAVODIR.CFG";
    // Opening fails and nothing is created in the test directory.
    EXPECT_EQ(CfgSave(path.c_str(), kCfgSaveConf, 1), CFGFILE_OPEN);
    EXPECT_EQ(FilesInDir(), 0u);
}

TEST_F(FileOpsTest, BackupCopyHasStateOkAndReplacesTheOldBackup) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveTest, 1), CFGFILE_SUCCESS);
    // A 100-byte junk backup shows that the copy replaces any earlier file.
    WriteAll(m_bck, std::vector<uint8_t>(100, 'x'));
    int detail = -1;
    ASSERT_EQ(CfgSaveBackup(m_cfg.c_str(), m_bck.c_str(), &detail), CFGFILE_SUCCESS);
    EXPECT_EQ(detail, 0);
    // The copy is written with state Ok whatever the source holds, and the source keeps its
    // saved-for-test state.
    EXPECT_EQ(StateOf(m_bck), kCfgStateOk);
    EXPECT_EQ(StateOf(m_cfg), kCfgStateSavedForTest);
    EXPECT_EQ(CfgFileVerify(m_bck.c_str(), kCfgFileMajor, kCfgFileMinor), CFGFILE_SUCCESS);
    EXPECT_EQ(FilesInDir(), 2u);
}

TEST_F(FileOpsTest, FailedBackupKeepsThePreviousBackup) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_SUCCESS);
    ASSERT_EQ(CfgSaveBackup(m_cfg.c_str(), m_bck.c_str(), nullptr), CFGFILE_SUCCESS);
    const std::vector<uint8_t> backup = ReadAll(m_bck);
    // A 60-byte source is too short for a configuration file. The copy fails with detail 1 and
    // leaves the previous backup unchanged byte for byte.
    WriteAll(m_cfg, std::vector<uint8_t>(60, 0));
    int detail = -1;
    EXPECT_EQ(CfgSaveBackup(m_cfg.c_str(), m_bck.c_str(), &detail), CFGFILE_BAD_LENGTH);
    EXPECT_EQ(detail, 1);
    EXPECT_EQ(ReadAll(m_bck), backup);
    EXPECT_EQ(FilesInDir(), 2u);
}

TEST_F(FileOpsTest, BusyFlagRefusesTheOperations) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_SUCCESS);
    // While the file lock is held, every file operation returns CFGFILE_BUSY, and the backup call
    // still sets its detail to 0.
    ASSERT_EQ(CfgFileLock(), CFGFILE_SUCCESS);
    int detail = -1;
    EXPECT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_BUSY);
    EXPECT_EQ(CfgSaveBackup(m_cfg.c_str(), m_bck.c_str(), &detail), CFGFILE_BUSY);
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(CfgSaveBigTables(), CFGFILE_BUSY);
    EXPECT_EQ(CfgReloadChecked(m_cfg.c_str()), CFGFILE_BUSY);
    EXPECT_EQ(CfgFileGetInfoLocked(m_cfg.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr), CFGFILE_BUSY);
    CfgFileUnlock();
    EXPECT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_SUCCESS);
}

TEST_F(FileOpsTest, ReloadRefusesAFileSavedForTestAndKeepsTheStore) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveTest, 1), CFGFILE_SUCCESS);
    SetPrompt("CHANGED>");
    const std::vector<uint8_t> before = Image();
    // A file saved for test is refused before the store is touched. Image, prompt and modified
    // flag stay as they were, and the reason is kept as the last file error.
    EXPECT_EQ(CfgLoadChecked(m_cfg.c_str()), kCfgReloadFailed);
    EXPECT_EQ(CfgGetLastFileError(), CFGFILE_BAD_STATE);
    EXPECT_TRUE(CfgIsInitialized());
    EXPECT_TRUE(CfgIsModified());
    EXPECT_EQ(Prompt(), "CHANGED>");
    EXPECT_EQ(Image(), before);
}

TEST_F(FileOpsTest, ReloadRefusesAFileWithoutAMandatoryTable) {
    ASSERT_TRUE(TabDelete(4153));
    // The program's save refuses such a file: the engine writes it.
    EXPECT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_BAD_BLOCK_TYPE);
    // CfgFileSave writes the store as it is, without the check that CfgSave makes.
    ASSERT_EQ(CfgFileSave(m_cfg.c_str(), kCfgStateSaved, true), CFGFILE_SUCCESS);
    // The table is recreated so that only the file lacks it, not the store.
    ASSERT_TRUE(TabCreate(4153));
    EXPECT_EQ(CfgLoadChecked(m_cfg.c_str()), kCfgReloadFailed);
    EXPECT_EQ(CfgGetLastFileError(), CFGFILE_MANDATORY_MISSING);
    // The refused reload leaves the store's 4153 in place.
    EXPECT_TRUE(TabExists(4153));
    // A missing path fails in the same way, with CFGFILE_OPEN as the file error.
    EXPECT_EQ(CfgLoadChecked((m_dir + "/none.cfg").c_str()), kCfgReloadFailed);
    EXPECT_EQ(CfgGetLastFileError(), CFGFILE_OPEN);
}

TEST_F(FileOpsTest, ReloadReplacesTheStore) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_SUCCESS);
    SetPrompt("CHANGED>");
    SetRow(4097, 1, 5);
    // The reload brings back the saved prompt and row value, dropping both changes made after the
    // save.
    ASSERT_EQ(CfgLoadChecked(m_cfg.c_str()), CFG_SUCCESS);
    EXPECT_EQ(Prompt(), "MORVEK_ZVK:");
    EXPECT_EQ(GetRow(4097, 1), 0x11111111u);
    EXPECT_TRUE(CfgIsModified());  // from a path given: changed against the file in use

    SetPrompt("AGAIN>");
    ASSERT_EQ(CfgLoadChecked(nullptr), CFG_SUCCESS);  // the file in use
    EXPECT_EQ(Prompt(), "MORVEK_ZVK:");
    // Reloading the file in use leaves the store unmodified.
    EXPECT_FALSE(CfgIsModified());
}

TEST_F(FileOpsTest, ReloadFailingAfterTheScanRestoresTheStore) {
    ASSERT_TRUE(TabCreate(4188));
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_SUCCESS);
    ASSERT_TRUE(TabDelete(4188));
    // The table's rows no longer have the size the file holds: the scan
    // passes, the load of that table fails after the store was emptied.
    TabRegisterClass(4188, &SizedTable<4188, 30, 4>::Make);
    // A change made after the save, which the restored store must still hold.
    SetRow(4097, 2, 77);
    // Runs once with the store modified and once clean, checking that the flag comes back as it
    // was.
    for (bool modified : {true, false}) {
        if (!modified) CfgClearModified();
        const std::vector<uint8_t> before = Image();
        EXPECT_EQ(CfgLoadChecked(m_cfg.c_str()), kCfgReloadFailed);
        EXPECT_EQ(CfgGetLastFileError(), CFGFILE_BAD_BLOCK_LENGTH);
        // The table whose load failed is reported as the missing block.
        EXPECT_EQ(CfgGetMissingBlock(), 4188);
        EXPECT_EQ(Image(), before);
        EXPECT_EQ(GetRow(4097, 2), 77u);
        // 4188 was deleted before the reload and does not come back from it.
        EXPECT_FALSE(TabExists(4188));
        EXPECT_EQ(CfgIsModified(), modified);
        EXPECT_TRUE(CfgIsInitialized());
    }
    // The failed reload leaves no extra file behind.
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FileOpsTest, QuickSaveRewritesOnlyTheBigTables) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveTest, 1), CFGFILE_SUCCESS);
    SetRow(4105, 2, 0xABCD);  // a big table, in section 2
    SetRow(4097, 2, 0x1234);  // section 1
    // Only the big tables are written back into the existing file, whose state becomes Saved.
    ASSERT_EQ(CfgSaveBigTables(), CFGFILE_SUCCESS);
    EXPECT_EQ(StateOf(m_cfg), kCfgStateSaved);
    EXPECT_EQ(ReadAll(m_cfg).size() % 1024, 0u);
    EXPECT_EQ(CfgFileVerify(m_cfg.c_str(), kCfgFileMajor, kCfgFileMinor), CFGFILE_SUCCESS);
    // The quick save clears the modified flag only for the tables it wrote.
    EXPECT_FALSE(TabIsModified(4105));
    EXPECT_TRUE(TabIsModified(4097));
    EXPECT_EQ(FilesInDir(), 1u);

    // A fresh store loaded from the file shows the new big-table row, while the section-1 rows are
    // as originally saved.
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgFileLoad(m_cfg.c_str()), CFGFILE_SUCCESS);
    EXPECT_EQ(GetRow(4105, 2), 0xABCDu);
    EXPECT_EQ(GetRow(4097, 2), 0u);
    EXPECT_EQ(GetRow(4097, 1), 0x11111111u);
}

TEST_F(FileOpsTest, QuickSaveOfABadFileKeepsIt) {
    // 2048 bytes of junk: a whole number of 1024-byte units, yet not a valid file.
    WriteAll(m_cfg, std::vector<uint8_t>(2048, 7));
    SetRow(4105, 2, 1);
    EXPECT_EQ(CfgSaveBigTables(), CFGFILE_BAD_STRUCTURE);
    // The bad file is left unchanged byte for byte, and the big table stays modified.
    EXPECT_EQ(ReadAll(m_cfg), std::vector<uint8_t>(2048, 7));
    EXPECT_TRUE(TabIsModified(4105));
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(FileOpsTest, FileInformation) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveTest, 1), CFGFILE_SUCCESS);
    uint32_t major = 0, minor = 0;
    cDateTime time{};
    uint32_t size = 0;
    uint8_t state = 0;
    ASSERT_EQ(CfgFileGetInfoLocked(m_cfg.c_str(), &major, &minor, &time, &size, &state), CFGFILE_SUCCESS);
    // The version written is 8.11; LoadResults rewrites it to 8.10 to get a refused version.
    EXPECT_EQ(major, 8);
    EXPECT_EQ(minor, 11);
    EXPECT_EQ(state, kCfgStateSavedForTest);
    EXPECT_EQ(size, ReadAll(m_cfg).size());
    EXPECT_GE(time.year, 2000u);

    WriteAll(m_cfg, std::vector<uint8_t>(60, 0));
    // The same 60-byte file is reported as a bad structure by the info call but as a bad length by
    // the verifier.
    EXPECT_EQ(CfgFileGetInfoLocked(m_cfg.c_str(), &major, &minor, &time, &size, &state), CFGFILE_BAD_STRUCTURE);
    EXPECT_EQ(CfgFileVerify(m_cfg.c_str(), kCfgFileMajor, kCfgFileMinor), CFGFILE_BAD_LENGTH);
    // Null output pointers are accepted.
    EXPECT_EQ(CfgFileGetInfoLocked((m_dir + "/none").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr),
              CFGFILE_OPEN);
}

TEST_F(FileOpsTest, MemoryImageIsTheSavedFile) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 0), CFGFILE_SUCCESS);
    uint8_t* image = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(CfgSaveToMemory(&image, &size, kCfgStateSaved), CFGFILE_SUCCESS);
    // A configuration save writes state Saved, so the file and the memory image taken with that
    // state are byte-identical.
    EXPECT_EQ(std::vector<uint8_t>(image, image + size), ReadAll(m_cfg));
    delete[] image;
    // A null image pointer is refused with CFGFILE_BAD_BUFFER.
    EXPECT_EQ(CfgSaveToMemory(nullptr, &size, 0), CFGFILE_BAD_BUFFER);
}

TEST_F(FileOpsTest, LoadResults) {
    ASSERT_EQ(CfgSave(m_cfg.c_str(), kCfgSaveConf, 1), CFGFILE_SUCCESS);
    std::vector<uint8_t> older = ReadAll(m_cfg);
    cCfgFileHeaderEx header;
    std::memcpy(&header, older.data(), sizeof header);
    header.SetVersion(8, 10);
    // SetFcs refreshes the header's check value after the version change, so the file is refused
    // for its version rather than for a bad check.
    header.SetFcs();
    std::memcpy(older.data(), &header, sizeof header);
    const std::string olderPath = m_dir + "/OLDER.CFG";
    WriteAll(olderPath, older);
    // Without general block 1, the engine save writes a file that CfgLoad must refuse.
    ASSERT_EQ(SysDeleteBlock(1), CFG_SUCCESS);
    const std::string noGeneral = m_dir + "/NOGEN.CFG";
    ASSERT_EQ(CfgFileSave(noGeneral.c_str(), kCfgStateSaved, true), CFGFILE_SUCCESS);

    struct Case {
        std::string path;
        CfgError result;
        int fileError;
        int missing;
    };
    // The store result and the file error are separate. A missing general block fails the load
    // even though the file reads without error, and block 1 is named as missing.
    const Case cases[] = {
        {m_cfg, CFG_SUCCESS, CFGFILE_SUCCESS, 0},
        {olderPath, CFG_INVALID_FILE_VERSION, CFGFILE_BAD_VERSION, 0},
        {m_dir + "/none.cfg", CFG_INVALID_FILE, CFGFILE_OPEN, 0},
        {noGeneral, CFG_MANDATORY_BLOCK_MISSING, CFGFILE_SUCCESS, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh empty store with the missing-block record cleared, so
        // values from earlier cases cannot carry over.
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        CfgSetMissingBlock(0);
        EXPECT_EQ(CfgLoad(c.path.c_str()), c.result) << c.path;
        EXPECT_EQ(CfgGetLastFileError(), c.fileError) << c.path;
        EXPECT_EQ(CfgGetMissingBlock(), c.missing) << c.path;
        if (c.result == CFG_SUCCESS) {
            EXPECT_EQ(Prompt(), "MORVEK_ZVK:");
            EXPECT_TRUE(SysBlockExists(2));
            // Table 4188, which this test never created, exists after a successful load.
            EXPECT_TRUE(TabExists(4188));
            EXPECT_FALSE(CfgIsModified());
        }
    }
}

// The factory configuration, saved and loaded again: the control port with
// its resource, the CP's IP address and the default routes.
TEST(FactoryConfiguration, IsSavedWithTheControlPort) {
    char pattern[] = "/tmp/zvkfactory.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/DAVODIR.CFG";
    // The store's own table classes, in place of the small ones of the
    // tests above.
    for (uint32_t id = 4097; id <= 4188; ++id)
        if (TabClassById(static_cast<uint16_t>(id))) TabRegisterClass(id, TabClassCreate);
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, 1), CFGFILE_SUCCESS);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    // A configuration save writes state Saved at the state offset.
    EXPECT_EQ(ReadAll(path)[kStateOffset], kCfgStateSaved);
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS) << CfgGetMissingBlock() << " " << CfgGetLastFileError();
    uint16_t cp = kPortNone;
    ASSERT_TRUE(PortFindByType(kCpPortType, &cp));
    CPortRecordCP rec{};
    ASSERT_EQ(PortGetRecord(cp, &rec, sizeof rec), CFG_SUCCESS);
    EXPECT_EQ(rec.head.resType, kCpResourceType);
    EXPECT_EQ(rec.head.resNumber, 1);
    // The prompt record starts with its length, 11, followed by the characters.
    EXPECT_EQ(0, std::memcmp(rec.prompt, "\x0BMORVEK_ZVK:", 12));
    EXPECT_STREQ(PortCpLoginModeName(rec.loginMode), "LEGACY");
    for (const uint8_t* pwd : {rec.pwdUser, rec.pwdAdmin, rec.pwdSuper}) EXPECT_EQ(pwd[1], 0);
    uint32_t address = 0, mask = 0, length = 4;
    EXPECT_EQ(TabGetParam(4109, 1, 11, &address, &length), CFG_SUCCESS);
    EXPECT_EQ(TabGetParam(4109, 1, 12, &mask, &length), CFG_SUCCESS);
    EXPECT_EQ(address, 0xC0A80101u);
    EXPECT_EQ(mask, 0xFFFFFF00u);
    EXPECT_TRUE(ResExists(577, 999));
    uint32_t routes = 0;
    // Counts the rows of table 4097 whose first byte is 1; the factory defaults leave five.
    for (uint32_t row = 0; row < TabCapacity(4097); ++row) routes += TabGetRow(4097, row)[0] == 1;
    EXPECT_EQ(routes, 5u);
    CfgTerm();
    // Having no fixture, the test removes its own file and directory.
    std::remove(path.c_str());
    rmdir(pattern);
}

}  // namespace
