// Device records in the configuration file: what a save writes, what a load
// accepts and refuses, and where the devices come back.
#include "confdb/conf_block.h"
#include "confdb/file/cfg_file_fixture.h"
#include "hardware/hw_service.h"

namespace {

// Runs on the StoreTest fixture, with a temporary directory that holds the saved files.
class HwFile : public StoreTest {
protected:
    TempDir dir;
    std::string path = dir.File("DAVODIR.CFG");

    // Parses the records section of a file image and keeps only records whose id is a hardware
    // type in range, so other blocks are skipped.
    static std::vector<ParsedRecord> DeviceRecords(const Bytes& file) {
        std::vector<ParsedRecord> out;
        for (const ParsedRecord& r : ParseSection(file, 79, U32At(file, 59)).records)
            if (HwIsTypeInRange(r.id)) out.push_back(r);
        return out;
    }
    // Fetches a device's raw record by type and number. The initial 32 bytes are resized to the
    // block's own record size before the copy.
    static Bytes DeviceRecord(uint32_t type, uint32_t number) {
        Bytes out(32);
        uint32_t slot = 0;
        EXPECT_TRUE(HwFind(type, number, &slot));
        out.resize(HwGetBlock(slot)->GetRecordSize());
        EXPECT_EQ(HwGetRecordByTypeNumber(type, number, out.data(), static_cast<uint32_t>(out.size())),
                  CFG_SUCCESS);
        return out;
    }
};

TEST_F(HwFile, SavedDeviceRecordIsItsImageAndLoadsBackUnchanged) {
    ASSERT_EQ(HwCreateDevice(kHwTypeQpri, 2, nullptr), CFG_SUCCESS);
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, true), CFGFILE_SUCCESS);
    const Bytes saved = ReadBytes(path);
    const std::vector<ParsedRecord> records = DeviceRecords(saved);
    ASSERT_EQ(records.size(), 1u);
    const Bytes expected = {0x19, 0x00, 0x0E, 0x00, 0x02, 0x01, 0x00, 0x02, 0xFF, 0xFF, 0x05, 0x00, 0x04,
                            0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF};
    // The saved record must match this byte table exactly, with the record id and data put
    // together by Record.
    EXPECT_EQ(Record(records[0].id, records[0].data), expected);

    CfgResetContainers();
    ASSERT_EQ(CfgFileLoadLocked(path.c_str()), CFGFILE_SUCCESS);
    // After reload, the device's own record is the saved bytes without their first four. Loading
    // leaves the store unmodified, and saving again gives a byte-identical file.
    EXPECT_EQ(DeviceRecord(kHwTypeQpri, 2), Bytes(expected.begin() + 4, expected.end()));
    EXPECT_FALSE(CfgIsModified());
    const std::string again = dir.File("AGAIN.CFG");
    ASSERT_EQ(CfgFileSave(again.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
    EXPECT_EQ(ReadBytes(again), saved);
}

TEST_F(HwFile, DevicesComeBackInFileOrderFromSlotOne) {
    for (uint32_t n = 1; n <= 9; ++n) ASSERT_EQ(HwCreateDevice(kHwTypeBri2, n, nullptr), CFG_SUCCESS);
    // This leaves Bri2 numbers 1, 4 and 9 in slots 1, 4 and 9.
    for (uint32_t slot : {2u, 3u, 5u, 6u, 7u, 8u}) ASSERT_EQ(HwDeleteSlot(slot), CFG_SUCCESS);
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, true), CFGFILE_SUCCESS);
    CfgResetContainers();
    ASSERT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
    const uint32_t numbers[] = {1, 4, 9};
    // After loading, the three devices fill slots 1..3 in file order instead of returning to their
    // old slots.
    for (uint32_t slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(HwGetType(slot), kHwTypeBri2);
        EXPECT_EQ(HwGetNumber(slot), numbers[slot - 1]);
    }
    EXPECT_FALSE(HwSlotUsed(4));
}

struct BadFileCase {
    const char* name;
    std::vector<Bytes> records;
};

TEST_F(HwFile, FileWithABadDeviceRecordIsRefused) {
    Bytes qpri(21, 0);
    // Byte 0 holds the device number, as the later lookup of Qpri-1 confirms.
    qpri[0] = 1;
    Bytes bri4(21, 0);
    bri4[0] = 2;
    const BadFileCase cases[] = {
        {"type without a kind", {Record(9, Bytes(10, 1))}},
        {"two BRI4-2", {Record(kHwTypeBri4, bri4), Record(kHwTypeBri4, bri4)}},
        {"short QPRI", {Record(kHwTypeQpri, Bytes(qpri.begin(), qpri.end() - 1))}},
        {"long QPRI", {Record(kHwTypeQpri, Concat(qpri, {0}))}},
    };
    // An unknown type, a duplicate number, and records one byte short or long each make the whole
    // load fail with the same code.
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes chunk;
        for (const Bytes& r : c.records) AddBytes(chunk, r);
        WriteBytes(path, BuildFile({{chunk}}));
        CfgResetContainers();
        EXPECT_EQ(CfgFileLoad(path.c_str()), CFGFILE_BAD_BLOCK_TYPE);
        EXPECT_STREQ(CfgFileErrorText(CFGFILE_BAD_BLOCK_TYPE),
                     "Invalid configuration block type or bad block format.");
    }
    CfgResetContainers();
    // A short record is refused, and the block created for it is removed again.
    EXPECT_EQ(HwLoadRecord(kHwTypeQpri, qpri.data(), 20), CFG_INVALID_LENGTH);
    EXPECT_FALSE(HwSlotUsed(1));  // the block made for it is gone
    EXPECT_EQ(HwLoadRecord(kHwTypeQpri, qpri.data(), 21), CFG_SUCCESS);
    // Loading the same number a second time is refused.
    EXPECT_EQ(HwLoadRecord(kHwTypeQpri, qpri.data(), 21), kHwDeviceExists);
    EXPECT_EQ(HwLoadRecord(55, qpri.data(), 21), CFG_INVALID_HW_TYPE);
    qpri[1] = 7;  // loaded unchecked
    // Reload replaces the existing record without checking, so the changed byte is stored and the
    // count stays at 1.
    EXPECT_EQ(HwReloadRecord(kHwTypeQpri, qpri.data(), 21), CFG_SUCCESS);
    EXPECT_EQ(DeviceRecord(kHwTypeQpri, 1), qpri);
    EXPECT_EQ(HwCountType(kHwTypeQpri), 1u);
}

}  // namespace
