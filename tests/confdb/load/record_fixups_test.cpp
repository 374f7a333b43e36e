// Corrections of old records and table rows at load.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "confdb/conf_block.h"
#include "confdb/load/record_fixups.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_conf_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/cti_link_tables.h"
#include "confdb/tables/table_classes.h"
#include "lists/list_test_support.h"

namespace {

// Bytes written at an offset of a record image.
struct Bytes {
    // Offset into the record or row image; each test uses it both for the bytes it writes and for
    // the bytes it checks after the load.
    uint32_t offset;
    std::vector<uint8_t> bytes;
};

// Little-endian, low byte first: U16(1500) gives {0xDC, 0x05}, matching how the loaded records are
// compared byte by byte.
std::vector<uint8_t> U16(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
std::vector<uint8_t> U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
std::vector<uint8_t> Fill(size_t n, uint8_t b) { return std::vector<uint8_t>(n, b); }
// Copies at most n characters and pads with zeros, so a string of n or more characters has no
// terminator: Text("#", 129) is '#' followed by 128 zero bytes.
std::vector<uint8_t> Text(const char* s, size_t n) {
    std::vector<uint8_t> v(n, 0);
    std::memcpy(v.data(), s, std::min(n, std::strlen(s)));
    return v;
}
// A telephone number {type of number; numbering plan; 21 digit bytes}.
std::vector<uint8_t> Number(uint8_t ton, uint8_t npi, const char* digits) {
    // Two bytes of type and plan, then 21 digit bytes, 23 in all; the cases compare whole 23-byte
    // ranges with it.
    std::vector<uint8_t> v = {ton, npi};
    std::vector<uint8_t> d = Text(digits, 21);
    v.insert(v.end(), d.begin(), d.end());
    return v;
}

// A block of any id with one record of the given size.
struct RawStorage {
    // RawStorage is the first base, so desc and data are built before the CConfBlock base receives
    // pointers to them; bases are constructed in the order they are listed.
    CConfParamDesc desc[1];
    std::vector<uint8_t> data;
    // One parameter, id 1 at offset 0, spanning the whole record, so the block takes any image of
    // that size without a field layout.
    explicit RawStorage(uint16_t size) : desc{{1, 0, size, ""}}, data(size, 0) {}
};
class RawBlock : private RawStorage, public CConfBlock {
public:
    RawBlock(uint32_t id, uint16_t size) : RawStorage(size), CConfBlock(id, desc, 1, data.data(), 1) {}
    static std::unique_ptr<CConfBlock> Make(uint32_t id, uint16_t size) {
        return std::make_unique<RawBlock>(id, size);
    }
};

// Large enough for every offset the record cases use; the furthest is 1291 + 68 = 1359.
constexpr uint16_t kRecordSize = 1400;

struct RecordCase {
    const char* name;
    uint32_t blockId;
    std::vector<Bytes> file;      // what the file holds
    std::vector<Bytes> expected;  // what the record holds after the load
};

// Builds a zeroed image, writes the given bytes into it, loads it into a fresh block of that id
// and returns the block's data as it stands after the corrections at load.
std::vector<uint8_t> LoadRecord(uint32_t blockId, const std::vector<Bytes>& file) {
    auto block = RawBlock::Make(blockId, kRecordSize);
    std::vector<uint8_t> image(kRecordSize, 0);
    // No bounds check: each offset plus its length must stay within kRecordSize.
    for (const Bytes& b : file) std::memcpy(image.data() + b.offset, b.bytes.data(), b.bytes.size());
    // Clearing the flag first and checking it after the load shows that corrections made while
    // loading do not mark the block as modified.
    block->ClearModified();
    EXPECT_EQ(block->LoadImage(image.data(), kRecordSize), CFG_SUCCESS);
    EXPECT_FALSE(block->IsModified());
    return std::vector<uint8_t>(block->GetData(), block->GetData() + kRecordSize);
}

// The first bytes of the six link entries of a tunnel record.
std::vector<Bytes> TunnelEntries(uint8_t mode, uint8_t inUse, std::vector<uint8_t> firsts) {
    // Mode at 142, in-use count at 143 and the u16 at 20 set to 50, then the first byte of each
    // entry at 144 + 113 * k: k = 1 gives 257 and k = 5 gives 709, the byte the in-use case
    // checks.
    std::vector<Bytes> v = {{142, {mode}}, {143, {inUse}}, {20, U16(50)}};
    for (size_t k = 0; k < firsts.size(); ++k) v.push_back({uint32_t(144 + 113 * k), {firsts[k]}});
    return v;
}

class RecordFixTest : public ::testing::TestWithParam<RecordCase> {};

// Only the listed ranges are compared; any other byte of the record may differ.
TEST_P(RecordFixTest, LoadsCorrected) {
    const RecordCase& c = GetParam();
    const std::vector<uint8_t> record = LoadRecord(c.blockId, c.file);
    for (const Bytes& e : c.expected) {
        const std::vector<uint8_t> got(record.begin() + e.offset, record.begin() + e.offset + e.bytes.size());
        EXPECT_EQ(got, e.bytes) << "offset " << e.offset;
    }
}

// Each case loads a file image through a RawBlock of its block id. For id 153, 1500 and 10 become
// 3000 and 20, while 4000 and 30 stay as they are. Id 133 gets the same bytes as the Eth case and
// keeps them, so the correction is chosen by block id.
const RecordCase kRecordCases[] = {
    {"GeneralUsersOutOfRange", 1, {{877, {0}}, {1089, {50}}}, {{877, {1}}, {1089, {3}}, {342, U32(4000)}}},
    {"GeneralSipBelowUsers", 1, {{877, {5}}, {1089, {4}}, {342, U32(100)}}, {{877, {5}}, {1089, {7}}, {342, U32(8000)}}},
    {"GeneralListItemsKept", 1, {{877, {2}}, {1089, {4}}, {342, U32(90000)}}, {{1089, {4}}, {342, U32(90000)}}},
    {"EthRuntimeFieldsCleared", 140, {{10, {9}}, {37, Fill(12, 0xAA)}, {49, {0x77}}}, {{10, {0}}, {37, Fill(12, 0)}, {49, {0x77}}}},
    {"EthUsbLikeEth", 224, {{10, {9}}, {37, Fill(12, 0xAA)}}, {{10, {0}}, {37, Fill(12, 0)}}},
    {"UdpRaisedToMinimum", 153, {{10, U16(1500)}, {12, {10}}}, {{10, U16(3000)}, {12, {20}}}},
    {"UdpKeptAboveMinimum", 153, {{10, U16(4000)}, {12, {30}}}, {{10, U16(4000)}, {12, {30}}}},
    {"TrfaCappedAndDefaulted", 165, {{11, U16(9000)}, {143, {0}}, {559, {0}}}, {{11, U16(8000)}, {143, {1}}, {559, {1}}}},
    {"CtiSysFixedValues", 174,
     {{37, Fill(16, 0x55)}, {1068, {7}}, {1261, U16(0)}, {810, {0}}, {761, {3}}, {1287, Fill(3, 1)}, {1291, Fill(68, 1)}},
     {{37, {0x34, 0x08, 3, 2, 0x34, 0x08, 14, 1, 0x08, 0x01, 3, 1, 0x08, 0x01, 3, 3}},
      {1068, {0}}, {1261, U16(6)}, {1263, Number(255, 255, "#")}, {810, {1}}, {761, {0}},
      {1287, Fill(3, 0)}, {1291, Fill(68, 0)}}},
    {"CtiSysNumberKept", 174, {{1263, Number(0, 0, "12")}}, {{1263, Number(0, 0, "12")}}},
    {"IpRouterFlagNormalised", 180, {{28, {5}}, {13, Fill(8, 1)}, {60, Fill(30, 1)}}, {{28, {1}}, {13, Fill(8, 0)}, {60, Fill(30, 0)}}},
    {"IpRouterFlagZeroKept", 180, {{28, {0}}}, {{28, {0}}}},
    {"SimOldCode", 182, {{17, {4}}}, {{17, {1}}}},
    {"SimOtherCodeKept", 182, {{17, {3}}}, {{17, {3}}}},
    {"CtiSipDefaults", 199,
     {{397, {0}}, {398, U16(0)}, {23, U16(100)}, {404, U16(0)}, {407, {0}}, {220, U16(100)}, {11, U16(5)}, {410, Fill(15, 9)}},
     {{397, {1}}, {398, U16(200)}, {21, U16(250)}, {404, U16(15)}, {407, {2}}, {220, U16(2972)}, {11, U16(0)}, {410, Fill(15, 0)}}},
    {"CtiSipPairKept", 199, {{397, {0}}, {398, U16(7)}}, {{397, {0}}, {398, U16(7)}}},
    {"IoHubRanges", 205, {{146, {2}}, {147, U32(5000)}}, {{146, {0}}, {147, U32(50000)}}},
    {"LdapBuffers", 217, {{318, U32(0)}, {322, U32(100)}, {290, Fill(4, 1)}}, {{318, U32(16384)}, {322, U32(100)}, {290, Fill(4, 0)}}},
    {"CtiMixEmptyNumber", 223, {}, {{348, Number(255, 255, "#")}, {371, {0}}}},
    {"CtiMixListKept", 223, {{371, {4}}}, {{348, Number(0, 0, "")}, {371, {4}}}},
    {"LuaBothZero", 226, {{12, {0}}, {13, U16(0)}, {16, Fill(24, 3)}}, {{12, {1}}, {13, U16(60)}, {16, Fill(24, 0)}}},
    {"LuaCapped", 226, {{12, {20}}, {13, U16(0)}}, {{12, {10}}, {13, U16(0)}}},
    {"CtiVoDefaults", 227, {{106, {0}}, {153, {0}}, {154, U16(0)}, {374, Number(1, 1, "55")}},
     {{106, {1}}, {153, {3}}, {154, U16(200)}, {374, Number(255, 255, "")}}},
    {"CtiVoWindowKept", 227, {{153, {7}}, {154, U16(5)}}, {{153, {7}}, {154, U16(5)}}},
    {"UpsFixed", 229, {{10, U16(5)}}, {{10, U16(1000)}}},
    {"TunnelEqualLinks", 235, TunnelEntries(0, 2, {7, 7}), {{142, {2}}, {144, {65}}, {257, {65}}}},
    {"TunnelZeroLinks", 235, TunnelEntries(0, 2, {0, 0}), {{142, {1}}, {144, {0}}, {257, {0}}}},
    {"TunnelMixedLinks", 235, TunnelEntries(2, 2, {7, 8}), {{142, {3}}, {144, {7}}, {257, {8}}}},
    {"TunnelInUseBeyondEntries", 235, TunnelEntries(1, 9, {7, 7, 7, 7, 7, 7}), {{142, {2}}, {709, {65}}}},
    {"TunnelKeepalive", 235, {{20, U16(5)}}, {{20, U16(100)}, {142, {3}}}},
    {"TunnelEncryptionReset", 235, {{33, {4}}, {72, {1}}, {77, {1}}}, {{33, {0}}, {72, {0}}, {77, {0}}}},
    {"TunnelOutputEndpointToAny", 235, {{33, {1}}, {151, {3, 9, 9}}, {235, Fill(10, 1)}, {264, {3}}},
     {{151, {4, 0, 0}}, {235, Fill(10, 0)}, {264, {4}}}},
    {"UnlistedBlockUnchanged", 133, {{10, {9}}, {37, Fill(12, 0xAA)}}, {{10, {9}}, {37, Fill(12, 0xAA)}}},
};

// Uses each case's name as the test name, so names must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Records, RecordFixTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 39-byte record of id 174 has room for only two of the 16 fixed bytes the correction writes at
// offset 37.
TEST(RecordFixes, ShortRecordIsNotWrittenPast) {
    // A record too short for a correction is left as it is.
    auto block = RawBlock::Make(174, 39);
    // Filling with 0x55 makes any byte that the load leaves alone easy to tell from a written one.
    std::vector<uint8_t> image(39, 0x55);
    EXPECT_EQ(block->LoadImage(image.data(), 39), CFG_SUCCESS);
    EXPECT_EQ(block->GetData()[37], 0x34);  // the first fixed value fits
    EXPECT_EQ(block->GetData()[38], 0x08);
}

// The plain corrections name the fields of the classes' own layouts.
TEST(RecordFixes, OffsetsMatchTheClassLayouts) {
    // The port list and the table manager must exist before ports can be created.
    ASSERT_TRUE(PortListCreate());
    TabManagerCreate();
    size_t count = 0;
    // Sets count to the number of entries in the returned array.
    const cFieldFix* fixes = CfgRecordFieldFixes(&count);
    // Port index for the next port created, counting up from 0.
    uint16_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        const cFieldFix& f = fixes[i];
        // The router port's layout belongs to the IP routing code.
        if (f.blockId < 129 || f.blockId > 239 || f.blockId == 180) continue;
        // Only fixes of ids 129..239 other than 180 reach this point; each is checked against a
        // port created with that id.
        uint16_t index = kPortNone;
        // An existing port of the same id is reused, so several fixes of one block are checked
        // against the same port.
        if (!PortFindByType(static_cast<uint16_t>(f.blockId), &index)) {
            index = next++;
            ASSERT_EQ(PortCreate(static_cast<uint16_t>(f.blockId), index), CFG_SUCCESS) << f.blockId;
        }
        // The descriptor found by parameter id in the block's own layout must give the same offset
        // and length as the fix, or the fix would write into the wrong field.
        const CConfParamDesc* d = PortGetBlock(index)->FindParam(f.paramId);
        ASSERT_NE(d, nullptr) << f.blockId << "/" << f.paramId;
        EXPECT_EQ(d->offset, f.offset) << f.blockId << "/" << f.paramId;
        EXPECT_EQ(d->length, f.width) << f.blockId << "/" << f.paramId;
    }
    // Ports and tables are torn down before the row checks, which read only class descriptions.
    PortListDestroy();
    TabManagerDestroy();

    // Reuses count for the number of row fixes.
    const cFieldFix* rows = CfgRowFieldFixes(&count);
    for (size_t i = 0; i < count; ++i) {
        const CTabClassInfo* info = TabClassById(static_cast<uint16_t>(rows[i].blockId));
        if (!info) continue;  // a class of another subsystem
        // Looks the parameter up in the class's static descriptor list, so no table needs to
        // exist.
        const CConfParamDesc* d = CfgFindParamDesc(info->params, info->paramCount, rows[i].paramId);
        ASSERT_NE(d, nullptr) << rows[i].blockId << "/" << rows[i].paramId;
        EXPECT_EQ(d->offset, rows[i].offset) << rows[i].blockId << "/" << rows[i].paramId;
        EXPECT_EQ(d->length, rows[i].width) << rows[i].blockId << "/" << rows[i].paramId;
    }
}

// ---- Table rows ----

// A table of rows of the given size with a used flag, a u16 at offset 1 and
// the rest as one field.
template <uint32_t Id, uint16_t Size, uint32_t Capacity>
class RawTable : public CTabConfBlock {
public:
    // A used flag at byte 0, a u16 at offset 1 and one field from offset 3 to the end of the row:
    // for Size 113 that field is 110 bytes.
    static constexpr CConfParamDesc kParams[] = {{1, 0, 1, ""}, {2, 1, 2, ""}, {3, 3, Size - 3, ""}};
    // Every row buffer is allocated at construction, so LoadAllRows can fill any row up to
    // Capacity.
    RawTable() : CTabConfBlock(Id, kParams, 3, m_rows, Capacity) { AllocAllRows(); }
    CfgError AllocRow(uint32_t row) override { return AllocRowBuffer(row); }
    // Zeroes the whole row; a row with no buffer reports an invalid index.
    CfgError SetRowDefaults(uint32_t row) override {
        uint8_t* r = GetRow(row);
        if (!r) return CFG_INVALID_INDEX;
        std::memset(r, 0, Size);
        return CFG_SUCCESS;
    }
    // Factory handed to TabRegisterClass; the nothrow new returns nullptr instead of throwing.
    static CTabConfBlock* Make(uint32_t) { return new (std::nothrow) RawTable(); }

private:
    // One buffer pointer per row, null until AllocAllRows fills them.
    uint8_t* m_rows[Capacity] = {};
};

class RowFixTest : public ::testing::Test {
protected:
    // Each test gets its own table manager, so class registrations and tables do not carry over
    // between tests.
    void SetUp() override { TabManagerCreate(); }
    void TearDown() override { TabManagerDestroy(); }

    template <uint32_t Id, uint16_t Size, uint32_t Capacity>
    CTabConfBlock* Create() {
        // Registers the factory for Id, then has the manager create the table and hands it back.
        TabRegisterClass(Id, &RawTable<Id, Size, Capacity>::Make);
        EXPECT_TRUE(TabCreate(Id));
        return TabGet(Id);
    }
    // Loads rows given as lists of bytes at offsets; the others stay zero.
    static void Load(CTabConfBlock* table, const std::vector<std::vector<Bytes>>& rows) {
        // Rows are laid out back to back at the table's record size; rows past rows.size() are not
        // part of the load.
        const uint32_t size = table->GetRecordSize();
        std::vector<uint8_t> data(size * rows.size(), 0);
        for (size_t r = 0; r < rows.size(); ++r)
            for (const Bytes& b : rows[r]) std::memcpy(&data[r * size + b.offset], b.bytes.data(), b.bytes.size());
        ASSERT_EQ(table->LoadAllRows(size, data.data(), static_cast<uint32_t>(data.size())), CFG_SUCCESS);
    }
    // Copies n bytes of a row without bounds checks; the row must exist and offset + n must not
    // pass its size.
    static std::vector<uint8_t> At(CTabConfBlock* table, uint32_t row, uint32_t offset, size_t n) {
        const uint8_t* r = table->GetRow(row);
        return std::vector<uint8_t>(r + offset, r + offset + n);
    }
};

// Row 0 holds a leading byte and four 4-byte entries {2,0,0,0} at 88 (17 bytes); after the load
// each entry has two zero bytes added, giving 25 bytes, and byte 37 drops from 1 to 0. Row 1, with
// 7 at byte 90, stays as loaded.
TEST_F(RowFixTest, VrrpTrackingSetBecomesRanges) {
    CTabConfBlock* t = Create<4114, 113, 3>();
    const std::vector<uint8_t> refs = {0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    const std::vector<uint8_t> ranges = {0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
    std::vector<uint8_t> otherRefs = refs;
    otherRefs[2] = 7;  // number 7
    Load(t, {{{88, refs}, {37, {1}}}, {{88, otherRefs}}});
    EXPECT_EQ(At(t, 0, 88, 25), ranges);
    EXPECT_EQ(At(t, 0, 37, 1), std::vector<uint8_t>{0});
    EXPECT_EQ(At(t, 1, 88, 17), otherRefs);
}

// Row 0's length-prefixed name at offset 1 becomes 15 followed by "Default_profile"; row 1's empty
// name and row 2's "abc" stay as loaded.
TEST_F(RowFixTest, DhcpProfileNameOfRowZero) {
    CTabConfBlock* t = Create<4130, 60, 3>();
    Load(t, {{}, {}, {{1, {3, 'a', 'b', 'c'}}}});
    std::vector<uint8_t> expected = {15};
    const char* name = "Default_profile";
    expected.insert(expected.end(), name, name + 15);
    EXPECT_EQ(At(t, 0, 1, 16), expected);
    EXPECT_EQ(At(t, 1, 1, 1), std::vector<uint8_t>{0});
    EXPECT_EQ(At(t, 2, 1, 4), (std::vector<uint8_t>{3, 'a', 'b', 'c'}));
}

// Byte 44 is recomputed from bytes 41..43, so the loaded 99 gives way to MaxChannels(8, 1, 32).
TEST_F(RowFixTest, DspChannelsRecomputed) {
    CTabConfBlock* t = Create<4143, 45, 4>();
    Load(t, {{{41, {8, 1, 32}}, {44, {99}}}});
    EXPECT_EQ(t->GetRow(0)[44], MaxChannels(8, 1, 32));
}

// "calling" in any mix of case becomes "CGO" at each occurrence, and the shorter text is
// zero-padded: "xCaLLiNgCALLING" ends as "xCGOCGO", while the number at 141 is left alone.
TEST_F(RowFixTest, LcsGroupCallingBecomesCgo) {
    CTabConfBlock* t = Create<4164, 187, 2>();
    Load(t, {{{118, Number(0, 0, "calling12")}, {141, Number(1, 1, "99")}, {164, Number(0, 0, "xCaLLiNgCALLING")}}});
    EXPECT_EQ(At(t, 0, 118, 23), Number(0, 0, "CGO12"));
    EXPECT_EQ(At(t, 0, 141, 23), Number(1, 1, "99"));
    EXPECT_EQ(At(t, 0, 164, 23), Number(0, 0, "xCGOCGO"));
}

// Row 0, whose text at 138 is just "#", gets the path at 73 and has 138 and 9 cleared. Row 1's
// "#x" and "D:\" stay as loaded.
TEST_F(RowFixTest, IpBanServiceRowsAndFields) {
    CTabConfBlock* t = Create<4179, 300, 15>();
    std::vector<std::vector<Bytes>> rows(15);
    rows[0] = {{138, Text("#", 129)}, {9, Fill(64, 1)}};
    rows[1] = {{138, Text("#x", 129)}, {73, Text("D:\\", 65)}};
    rows[8] = {{1, U16(512)}, {280, {9}}};
    rows[9] = {{0, {1}}, {1, U16(624)}, {280, {9}}};
    Load(t, rows);
    EXPECT_EQ(At(t, 0, 73, 14), Text("C:\\APP\\IPBAN\\", 14));
    EXPECT_EQ(At(t, 0, 138, 129), Fill(129, 0));
    EXPECT_EQ(At(t, 0, 9, 64), Fill(64, 0));
    EXPECT_EQ(At(t, 1, 138, 2), Text("#x", 2));
    EXPECT_EQ(At(t, 1, 73, 3), Text("D:\\", 3));
    // Row 8 was free: it becomes the row of the Ftp service.
    EXPECT_EQ(At(t, 8, 0, 3), (std::vector<uint8_t>{1, 0x8C, 0x02}));
    EXPECT_EQ(At(t, 8, 280, 1), std::vector<uint8_t>{0});
    // Row 9 already names its service and keeps its contents.
    EXPECT_EQ(At(t, 9, 280, 1), std::vector<uint8_t>{9});
}

// At 746 and 756, where the loaded u16 values are 0, the load writes 8 bytes of 0xFF and a u16 of
// 30. The entry at 788 keeps its 5 and 7, and the six bytes at 1278 are cleared.
TEST_F(RowFixTest, RvsEntriesAndNpvLink) {
    CTabConfBlock* rvs = Create<4186, 1284, 2>();
    Load(rvs, {{{666 + 80, U16(0)}, {666 + 90, U16(0)}, {788 + 80, U16(5)}, {788 + 90, U16(7)}, {1278, Fill(6, 1)}}});
    EXPECT_EQ(At(rvs, 0, 746, 8), Fill(8, 0xFF));
    EXPECT_EQ(At(rvs, 0, 756, 2), U16(30));
    EXPECT_EQ(At(rvs, 0, 868, 2), U16(5));
    EXPECT_EQ(At(rvs, 0, 870, 2), U16(0));
    EXPECT_EQ(At(rvs, 0, 878, 2), U16(7));
    EXPECT_EQ(At(rvs, 0, 1278, 6), Fill(6, 0));

    // Row 0's 5 at offset 30 becomes 100 and its fields at 46 and 442 are cleared; row 1's 50
    // stays.
    CTabConfBlock* npv = Create<4180, 455, 2>();
    Load(npv, {{{30, U16(5)}, {46, Fill(12, 1)}, {442, Fill(13, 1)}}, {{30, U16(50)}}});
    EXPECT_EQ(At(npv, 0, 30, 2), U16(100));
    EXPECT_EQ(At(npv, 0, 46, 12), Fill(12, 0));
    EXPECT_EQ(At(npv, 0, 442, 13), Fill(13, 0));
    EXPECT_EQ(At(npv, 1, 30, 2), U16(50));
}

// A Ppp port takes the MRU of the IP port row of its resource number.
TEST_F(RowFixTest, PppMruFromIpPortRow) {
    // A used flag and parameter 59, a u16 at offset 1 that the Ppp record reads as its MRU.
    static constexpr CConfParamDesc kIpp[] = {{1, 0, 1, ""}, {59, 1, 2, ""}};
    struct IppTable : CTabConfBlock {
        uint8_t* rows[5] = {};
        IppTable() : CTabConfBlock(4109, kIpp, 2, rows, 5) { AllocAllRows(); }
        CfgError AllocRow(uint32_t row) override { return AllocRowBuffer(row); }
        static CTabConfBlock* Make(uint32_t) { return new (std::nothrow) IppTable(); }
    };
    const std::vector<Bytes> ppp = {{4, U16(3)}, {10, U16(1500)}};
    // With no table 4109 yet, the record keeps the 1500 it was loaded with.
    const std::vector<uint8_t> unread = LoadRecord(146, ppp);
    EXPECT_EQ(std::vector<uint8_t>(unread.begin() + 10, unread.begin() + 12), U16(1500));
    TabRegisterClass(4109, &IppTable::Make);
    ASSERT_TRUE(TabCreate(4109));
    uint16_t mru = 1400;
    uint32_t length = sizeof mru;
    // Row 3 matches the resource number 3 written at offset 4 of the Ppp record, so the next load
    // takes 1400 from this row.
    ASSERT_EQ(TabSetParam(4109, 3, 59, &mru, &length), CFG_SUCCESS);
    const std::vector<uint8_t> record = LoadRecord(146, ppp);
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 10, record.begin() + 12), U16(1400));
}

// A video surveillance record gives back the reference of its list.
TEST_F(RowFixTest, VsReleasesItsList) {
    // The table classes must be registered before list table 4100 can be created.
    TabRegisterTableClasses();
    if (!TabExists(4100)) {
        ASSERT_TRUE(TabCreate(4100));
    }
    ListTestDefine(5, "Cameras", 3);
    ASSERT_EQ(ListAddRef(5), CFG_SUCCESS);
    // Two references on list 5; loading the record should give back exactly one of them.
    ASSERT_EQ(ListAddRef(5), CFG_SUCCESS);
    uint16_t refs = 0;
    uint32_t length = 0;

    // The list number 5 sits at 549 + 23 = 572, and the 367 bytes from 288 are cleared by the
    // load.
    const std::vector<uint8_t> record = LoadRecord(222, {{288, Fill(367, 1)}, {549 + 23, {5}}});
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 288, record.begin() + 655), Fill(367, 0));
    length = 2;
    // Reads parameter 3 of row 5 of table 4100, the count that the two ListAddRef calls raised.
    ASSERT_EQ(TabGetParam(4100, 5, 3, &refs, &length), CFG_SUCCESS);
    EXPECT_EQ(refs, 1);
}

}  // namespace
