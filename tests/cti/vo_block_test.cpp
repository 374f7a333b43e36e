// The virtual office port block of CtiVo-1: its defaults and value checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/values/party_number.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "lists/list_service.h"

namespace {

// Resource type given to ResAdd and expected in the record header; kCtiVoBlock is the port type
// PortFindByType searches for to reach that resource's port.
constexpr uint16_t kCtiVoType = 624;
constexpr uint16_t kCtiVoBlock = 227;

// Fixture: each test starts from a freshly initialised store with factory defaults and exactly one
// CtiVo resource, whose port number the helpers below share.
class VoBlock : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // CfgTerm runs before CfgInit so that state left by an earlier test does not carry into
        // this one.
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kCtiVoType, 1, 0), CFG_SUCCESS);
        // Exactly one port of the block must exist; its number is kept in port for Record, SetText
        // and Set.
        ASSERT_EQ(PortFindByType(kCtiVoBlock, &port), 1);
    }
    void TearDown() override { CfgTerm(); }

    CPortRecordCTIVO Record() {
        CPortRecordCTIVO r{};
        // EXPECT rather than ASSERT because the helper returns a value; a failed read yields the
        // zero-initialised record.
        EXPECT_EQ(PortGetRecord(port, &r, sizeof r), CFG_SUCCESS);
        return r;
    }
    // Copies the text into a zeroed 200-byte buffer so it is terminated and padded with zeros, but
    // reports the separate size to PortSetParam rather than its length: "sys" goes out with size
    // 7. Texts over 199 characters are cut.
    int SetText(uint16_t id, const char* text, uint32_t size) {
        char buffer[200] = {};
        std::strncpy(buffer, text, sizeof buffer - 1);
        return PortSetParam(port, id, buffer, &size);
    }
    template <typename T>
    int Set(uint16_t id, T value) {
        uint32_t length = sizeof value;
        return PortSetParam(port, id, &value, &length);
    }

    uint16_t port = 0;
};

TEST_F(VoBlock, Defaults) {
    const CPortRecordCTIVO r = Record();
    // Unary plus promotes the small integer fields so a failure prints numbers rather than
    // characters.
    EXPECT_EQ(+r.head.resType, kCtiVoType);
    EXPECT_EQ(+r.p8, 20);
    EXPECT_EQ(+r.p9[0], 255);
    EXPECT_EQ(+r.p14, 48484);
    EXPECT_EQ(+r.p28[0], 2);
    EXPECT_EQ(+r.p28[1], 6);
    EXPECT_EQ(+r.p28[2], 8);
    EXPECT_EQ(+r.p28[3], 0);
    // p29 and p44 are byte arrays read back as C strings.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.p29)), "SYS");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.p44)), "C:\\APP\\VO\\");
    EXPECT_EQ(+r.p39, 3);
    EXPECT_EQ(+r.p47, 80);
}

// Each call returns the setter's code: 0 when the value is stored, non-zero codes when it is
// refused.
TEST_F(VoBlock, ValueChecks) {
    EXPECT_EQ(Set<uint16_t>(8, 0), 15);
    EXPECT_EQ(Set<uint8_t>(25, 2), 15);
    EXPECT_EQ(Set<uint8_t>(25, 4), 0);
    EXPECT_EQ(Set<uint8_t>(39, 8), 15);
    // The whole 21-byte array is sent; {2, 6, 2} repeats 2 and is refused, and after zeroing the
    // third entry {2, 6} is accepted.
    uint8_t coders[21] = {2, 6, 2};
    uint32_t length = sizeof coders;
    EXPECT_EQ(PortSetParam(port, 28, coders, &length), 83);
    coders[2] = 0;
    EXPECT_EQ(PortSetParam(port, 28, coders, &length), 0);

    EXPECT_EQ(SetText(29, "sys", 7), 0);
    // The text is stored upper-cased: "sys" reads back as "SYS"; "12a" is refused and an empty
    // text is accepted.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Record().p29)), "SYS");
    EXPECT_EQ(SetText(29, "12a", 7), 14);
    EXPECT_EQ(SetText(29, "", 7), 0);

    EXPECT_EQ(SetText(43, "NotifyHost:8080", 65), 0);
    // The host part is stored lower-cased; ports 0 and 70000 are both refused.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Record().p43)), "notifyhost:8080");
    EXPECT_EQ(SetText(43, "host:0", 65), 15);
    EXPECT_EQ(SetText(43, "host:70000", 65), 15);

    cPartyNumberFull cgo{};
    cgo.Init();
    cgo.presentation = 254;
    cgo.screening = 1;
    EXPECT_EQ(Set(11, cgo), 14);
    cPartyNumber ps{};
    ps.InitAny();
    ps.ton = 0;
    EXPECT_EQ(Set(9, ps), 14);
}

// Only a list of IP items may be referenced: a CLNUM list and the unknown id 251 are refused, the
// same list may be set twice, and 0 clears the reference.
TEST_F(VoBlock, SourceListReference) {
    ASSERT_EQ(ListCreate(kListItemIP, "addrs", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListCreate(kListItemCLNUM, "nums", nullptr, kListKindUser), 0);
    uint8_t addrs = 0, nums = 0;
    ASSERT_EQ(ListIdByName("addrs", &addrs, 0), 0);
    ASSERT_EQ(ListIdByName("nums", &nums, 0), 0);
    EXPECT_EQ(Set<uint8_t>(16, nums), 23);
    EXPECT_EQ(Set<uint8_t>(16, 251), 15);
    ASSERT_EQ(Set<uint8_t>(16, addrs), 0);
    EXPECT_EQ(+Record().p16, addrs);
    ASSERT_EQ(Set<uint8_t>(16, addrs), 0);  // the same list again
    ASSERT_EQ(Set<uint8_t>(16, 0), 0);
    EXPECT_EQ(+Record().p16, 0);
}

}  // namespace
