/*
 * Checks the static class registry against a hand-written expectation table that gives, for each
 * table id, the class name, short name, capacity, row size, parameter count, ordered flag and the
 * rule that marks a row as in use. Further tests then use the registry in turn: the table manager
 * builds every class with its capacity and its rows already in use, each class's parameter
 * descriptors tile its row with no gap or overlap, selected fields sit at fixed offsets under
 * fixed keywords, and the camera keyword lookups work both ways. Registry facts are read through
 * TabClassTable and TabClassById.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/table_classes.h"

namespace {

// How the class tells that a row is in use.
enum class Rule { Domain, FirstByteOne, NonZero, NotFFFE };

// One expectation per class. A capacity of 0 repeats the registry's own 0 for classes whose size
// is settled when the table is built (see CapacityWithoutGeneralBlock). keyOffset and keyWidth
// locate the bytes that the NonZero and NotFFFE rules test; FirstByteOne rows use 0,1 and Domain
// rows 0,0.
struct Expected {
    uint16_t id;
    const char* className;
    const char* shortName;
    uint32_t capacity;
    uint16_t rowSize;
    uint16_t fields;
    bool ordered;
    Rule rule;
    uint16_t keyOffset;
    uint8_t keyWidth;
};

// clang-format off
const Expected kExpected[] = {
    {4097, "CConfBlockX25SVC", "X25SVC", 256, 147, 17, true, Rule::Domain, 0, 0},
    {4098, "CConfBlockX25PVC", "X25PVC", 64, 9, 7, true, Rule::Domain, 0, 0},
    {4107, "CConfBlockIPSROUTE", "IPSR", 255, 104, 11, false, Rule::Domain, 0, 0},
    {4108, "CConfBlockIPROUTE", "IPRS", 255, 97, 9, false, Rule::Domain, 0, 0},
    {4115, "CConfBlockNAT_ALIAS", "NAT", 255, 133, 17, true, Rule::Domain, 0, 0},
    {4142, "CConfBlockCTI_CLKSRC", "CTICLK", 51, 2, 1, false, Rule::NotFFFE, 0, 2},
    {4150, "CConfBlockCTI_LINK", "CTIL", 1001, 17, 7, false, Rule::Domain, 0, 0},
    {4151, "CConfBlockCTI_LGROUP", "CTILG", 257, 78, 4, false, Rule::Domain, 0, 0},
    {4130, "CConfBlockDHCP_P", "DHCP_P", 129, 407, 25, false, Rule::Domain, 0, 0},
    {4131, "CConfBlockDHCP_S", "DHCP_S", 129, 129, 18, false, Rule::Domain, 0, 0},
    {4132, "CConfBlockDHCP_H", "DHCP_H", 501, 44, 4, false, Rule::NonZero, 0, 6},
    {4124, "CConfBlockOSPF_AREA", "OSPF_A", 16, 9, 5, false, Rule::FirstByteOne, 0, 1},
    {4125, "CConfBlockOSPF_RANGE", "OSPF_R", 100, 13, 3, false, Rule::NonZero, 4, 4},
    {4126, "CConfBlockOSPF_NEIGH", "OSPF_N", 100, 11, 5, false, Rule::NonZero, 2, 4},
    {4127, "CConfBlockOSPF_HOST", "OSPF_A", 100, 10, 3, false, Rule::NonZero, 0, 4},
    {4128, "CConfBlockOSPF_ER", "OSPF-ER", 256, 14, 6, false, Rule::FirstByteOne, 0, 1},
    {4129, "CConfBlockOSPF_VL", "OSPF-VL", 16, 43, 9, false, Rule::NonZero, 0, 4},
    {4123, "CConfBlockRIP_ER", "RIP-ER", 256, 12, 5, false, Rule::FirstByteOne, 0, 1},
    {4110, "CConfBlockIPRTR_AD", "IPAD", 256, 13, 5, false, Rule::FirstByteOne, 0, 1},
    {4133, "CConfBlockFTPSRV_VRP", "FTP-VRP", 64, 163, 3, false, Rule::Domain, 0, 0},
    {4134, "CConfBlockFTPSRV_ACVP", "FTP-VP", 128, 131, 2, true, Rule::Domain, 0, 0},
    {4135, "CConfBlockFTPSRV_ACUR", "FTP-UR", 1000, 39, 5, false, Rule::Domain, 0, 0},
    {4136, "CConfBlockHTTP_VRP", "HTTP-VRP", 64, 163, 3, false, Rule::Domain, 0, 0},
    {4137, "CConfBlockHTTP_ACVP", "HTTP-VP", 128, 131, 2, true, Rule::Domain, 0, 0},
    {4138, "CConfBlockHTTP_ACUR", "HTTP-UR", 1000, 39, 5, false, Rule::Domain, 0, 0},
    {4118, "CConfBlockIPSEC_P", "IPSEC_SP", 256, 58, 9, false, Rule::Domain, 0, 0},
    {4119, "CConfBlockIPSEC_SA", "IPSEC_SA", 1200, 109, 14, false, Rule::Domain, 0, 0},
    {4120, "CConfBlockIKE_PSK", "IKE_PSK", 255, 136, 5, true, Rule::Domain, 0, 0},
    {4121, "CConfBlockIKE_H", "IKE_HOST", 255, 538, 33, true, Rule::Domain, 0, 0},
    {4122, "CConfBlockIKE_C", "IKE_CLI", 255, 69, 17, true, Rule::Domain, 0, 0},
    {4139, "CConfBlockDNS_SRV_T", "DNS_SRV", 300, 140, 5, false, Rule::NonZero, 0, 2},
    {4141, "CConfBlockDNS_SUFFIX_T", "DNS_SUF", 64, 75, 4, false, Rule::NonZero, 0, 2},
    {4140, "CConfBlockDNS_REVERSE_T", "DNS_REV", 64, 18, 5, false, Rule::NonZero, 0, 2},
    {4155, "CConfBlockCTI_DISA_SERVICE_T", "DISA_S", 32, 508, 56, false, Rule::FirstByteOne, 0, 1},
    {4156, "CConfBlockCTI_DISA_USER_T", "DISA_U", 500, 93, 10, false, Rule::Domain, 0, 0},
    {4157, "CConfBlockCTI_DISA_CGI_T", "DISA_CGI", 2000, 27, 4, false, Rule::FirstByteOne, 0, 1},
    {4182, "CConfBlockCTI_DISA_SUBSERVICE_T", "DISA_SS", 128, 48, 5, false, Rule::Domain, 0, 0},
    {4114, "CConfBlockVRRP_ROUTER", "VRRP", 64, 113, 20, false, Rule::Domain, 0, 0},
    {4158, "CConfBlockCTI_IAX_T", "CTIIAX", 1501, 58, 4, false, Rule::Domain, 0, 0},
    {4159, "CConfBlockCTI_SIP_T", "CTISIP", 0, 58, 4, false, Rule::Domain, 0, 0},
    {4163, "CConfBlockOPC_REM", "OPC-REM", 50, 201, 13, false, Rule::Domain, 0, 0},
    {4112, "CConfBlockIPLB", "IPLB", 97, 409, 115, false, Rule::FirstByteOne, 0, 1},
    {4164, "CConfBlockLCS_GROUP", "LcsG", 33, 256, 14, false, Rule::Domain, 0, 0},
    {4160, "CConfBlockCTI_SMS_IN", "SMS-IN", 64, 203, 11, true, Rule::Domain, 0, 0},
    {4161, "CConfBlockCTI_SMS_OUT", "SMS-OUT", 64, 118, 11, true, Rule::Domain, 0, 0},
    {4143, "CConfBlockCTI_C6412_DSP", "C6412Dsp", 4, 45, 7, false, Rule::NonZero, 0, 1},
    {4171, "CConfBlockALARM_RULE", "ALARMS", 50, 482, 24, false, Rule::Domain, 0, 0},
    {4113, "CConfBlockIPFLOW_FILTER", "IPFLOW-T", 32, 48, 10, false, Rule::FirstByteOne, 0, 1},
    {4162, "CConfBlockCTI_VR", "CTI-VR", 64, 402, 21, true, Rule::Domain, 0, 0},
    {4116, "CConfBlockIPSHF", "IPSHF-T", 255, 112, 12, true, Rule::Domain, 0, 0},
    {4117, "CConfBlockIPSHR", "IPSHR-T", 33, 117, 17, false, Rule::Domain, 0, 0},
    {4172, "CConfBlockLDAP_RIGHTS_AB", "LDAP-VP", 128, 35, 2, false, Rule::NonZero, 0, 2},
    {4174, "CConfBlockLDAP_RIGHTS_UR", "LDAP-UR", 300, 36, 3, false, Rule::NonZero, 0, 2},
    {4175, "CConfBlockLDAP_ACC", "LDAP-ACC", 8, 236, 10, false, Rule::FirstByteOne, 0, 1},
    {4176, "CConfBlockLDAP_REF", "LDAP-REF", 16, 164, 8, false, Rule::FirstByteOne, 0, 1},
    {4173, "CConfBlockTRFA_IP_TRAP", "TRFA_IpTraps", 300, 30, 9, false, Rule::FirstByteOne, 0, 1},
    {4184, "CConfBlockTRFA_CTI_TRAP", "TRFA_CtiTraps", 300, 69, 8, false, Rule::FirstByteOne, 0, 1},
    {4178, "CConfBlockVS_ALM", "VS_ALM", 80, 188, 18, false, Rule::Domain, 0, 0},
    {4180, "CConfBlockNPV_LINK", "NPVL", 1001, 455, 52, false, Rule::FirstByteOne, 0, 1},
    {4181, "CConfBlockCTI_VO", "CTI-VO-T", 4000, 58, 8, false, Rule::Domain, 0, 0},
    {4183, "CConfBlockSCRIPT_T", "SCRIPT", 50, 39, 4, false, Rule::Domain, 0, 0},
    {4185, "CConfBlockRIO_T", "RIO", 16, 4638, 16, false, Rule::Domain, 0, 0},
    {4186, "CConfBlockRVS_T", "RVS", 16, 1284, 14, false, Rule::Domain, 0, 0},
    {4187, "CConfBlockIPMON_T", "IPMON_T", 300, 43, 5, false, Rule::Domain, 0, 0},
    {4100, "CConfBlockLIST_ID", "LIST", 251, 203, 14, false, Rule::NonZero, 0, 1},
    {4101, "CConfBlockLIST_ITEM", "ITEM", 0, 164, 2, false, Rule::NonZero, 0, 1},
    {4102, "CConfBlockCRYPTKEY", "CRKEY", 64, 100, 4, false, Rule::FirstByteOne, 0, 1},
    {4103, "CConfBlockGROUP", "Groups", 251, 158, 11, false, Rule::FirstByteOne, 0, 1},
    {4104, "CConfBlockUSER", "Users", 0, 1596, 177, false, Rule::FirstByteOne, 0, 1},
    {4105, "CConfBlockUSER_PREF", "UserPref", 0, 882, 146, false, Rule::FirstByteOne, 0, 1},
    {4106, "CConfBlockCF_DND", "AdvRules", 500, 179, 22, true, Rule::NonZero, 0, 1},
    {4109, "CConfBlockIPPORT", "IPP", 1000, 319, 94, false, Rule::FirstByteOne, 0, 1},
    {4111, "CConfBlockIPACL", "IPACL", 256, 134, 19, true, Rule::FirstByteOne, 0, 1},
    {4146, "CConfBlockCTI_CLUS", "CTICL", 1001, 170, 17, false, Rule::FirstByteOne, 0, 1},
    {4147, "CConfBlockCTI_CLUSNUM", "CTICLN", 5000, 26, 3, false, Rule::FirstByteOne, 0, 1},
    {4148, "CConfBlockCTI_GROUP", "CTIG", 33, 8877, 71, false, Rule::FirstByteOne, 0, 1},
    {4149, "CConfBlockCTI_ROUTING", "CTIR", 256, 485, 57, true, Rule::FirstByteOne, 0, 1},
    {4152, "CConfBlockCTI_PORT", "CTIP", 600, 524, 113, false, Rule::FirstByteOne, 0, 1},
    {4153, "CConfBlockCTIP_PREF", "CTIP_PREF", 600, 159, 24, false, Rule::FirstByteOne, 0, 1},
    {4179, "CConfBlockIPBAN", "IPBAN", 15, 404, 15, false, Rule::FirstByteOne, 0, 1},
    {4188, "CConfBlockALERT", "ALERT", 256, 1085, 21, false, Rule::FirstByteOne, 0, 1},
};
// clang-format on

TEST(TableClasses, EveryClassHasItsIdNameSizeCapacityAndRule) {
    // The count must equal the number of expectations, so a class in the registry with no row
    // here, or a row here with no class, fails at once.
    size_t count = 0;
    const CTabClassInfo* table = TabClassTable(&count);
    ASSERT_EQ(count, std::size(kExpected));
    // Duplicate ids collapse in the set, so two registry entries with one id leave the set smaller
    // than count.
    std::set<uint16_t> ids;
    for (size_t i = 0; i < count; ++i) ids.insert(table[i].tableId);
    EXPECT_EQ(ids.size(), count) << "a table id appears twice";
    // Every table id of the registry has its class, but the list block id.
    for (uint32_t id = 4097; id <= 4188; ++id)
        EXPECT_EQ(TabClassById(static_cast<uint16_t>(id)) != nullptr, TabIsKnown(id) && id != 4099) << id;

    // Each expectation is looked up by id rather than by position, so the registry's order does
    // not matter; SCOPED_TRACE names the class in any failure below.
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.className);
        const CTabClassInfo* info = TabClassById(e.id);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->className, e.className);
        EXPECT_STREQ(TabShortName(e.id), e.shortName);
        // This is the registry's raw capacity, 0 for the classes sized at build time, unlike
        // TabCapacity in the build test.
        EXPECT_EQ(info->capacity, e.capacity);
        EXPECT_EQ(info->rowSize, e.rowSize);
        EXPECT_EQ(info->paramCount, e.fields);
        // The ordered flag is one bit of flags; it is compared as a bool so that other flag bits
        // do not affect the result.
        EXPECT_EQ((info->flags & kTabOrdered) != 0, e.ordered);

        // The presence rule, shown on row images.
        std::vector<uint8_t> row(info->rowSize, 0);
        // Each rule is shown on row images built to fall on either side of it, starting from an
        // all-zero row.
        switch (e.rule) {
        // Row bytes never make a Domain row present: even a row of all 0x01 is reported absent.
        case Rule::Domain:
            EXPECT_EQ(info->presence.kind, TabPresence::Domain);
            row.assign(row.size(), 1);
            EXPECT_FALSE(TabClassRowPresent(*info, row.data(), row.size()));
            break;
        // Only a first byte of exactly 1 counts; 0 and 2 are both absent, so this is not a nonzero
        // test.
        case Rule::FirstByteOne:
            EXPECT_FALSE(TabClassRowPresent(*info, row.data(), row.size()));
            row[0] = 2;
            EXPECT_FALSE(TabClassRowPresent(*info, row.data(), row.size()));
            row[0] = 1;
            EXPECT_TRUE(TabClassRowPresent(*info, row.data(), row.size()));
            break;
        // An all-zero key is absent. Filling every byte outside the key with 0xFF keeps it absent,
        // which shows that only the key bytes are read.
        case Rule::NonZero:
            EXPECT_FALSE(TabClassRowPresent(*info, row.data(), row.size()));
            // Bytes beside the key do not count; its highest byte does.
            for (size_t b = 0; b < row.size(); ++b) {
                if (b < e.keyOffset || b >= e.keyOffset + e.keyWidth) row[b] = 0xFF;
            }
            EXPECT_FALSE(TabClassRowPresent(*info, row.data(), row.size()));
            // Setting the last key byte is enough to make the row present; for OSPF_NEIGH (offset
            // 2, width 4) that is byte 5.
            row[e.keyOffset + e.keyWidth - 1] = 1;
            EXPECT_TRUE(TabClassRowPresent(*info, row.data(), row.size()));
            break;
        // An all-zero row counts as present. Only the bytes FE then FF at keyOffset, the value
        // 0xFFFE stored low byte first, mark the row unused.
        case Rule::NotFFFE:
            EXPECT_TRUE(TabClassRowPresent(*info, row.data(), row.size()));
            row[e.keyOffset] = 0xFE;
            row[e.keyOffset + 1] = 0xFF;
            EXPECT_FALSE(TabClassRowPresent(*info, row.data(), row.size()));
            break;
        }
    }
}

// Rows a fresh table holds in use: the built-in crypto key, the three
// built-in users, hunt group G0, the DISA service "Default" and user
// "Anonymous"; the clock sources count every default row, whose port field
// is not 0xFFFE.
uint32_t FreshRowsInUse(uint16_t id, uint32_t capacity) {
    // Only counted classes (kTabCounted) use this; the caller takes the capacity for the others.
    // Clock sources answer capacity because every default row passes the NotFFFE rule, and ids not
    // listed start with no rows in use.
    switch (id) {
    case 4102: case 4148: case 4155: case 4156: return 1;
    case 4104: return 3;
    case 4143: return 4;
    case 4133: return 4;
    case 4134: return 5;
    case 4135: return 7;
    case 4137: case 4138: return 2;
    case 4172: return 4;
    case 4174: return 10;
    case 4142: return capacity;
    default: return 0;
    }
}

// Capacity of a table built without general blocks: 3000 SIP rows, 1000
// users, and no list item slots.
uint32_t CapacityWithoutGeneralBlock(const Expected& e) {
    // A nonzero registry capacity is used as it is. For a 0 capacity, SIP gets 3000 (matching
    // TabSipCapacity), list items get 0 and the others get 1000; for example, 4105 with capacity 0
    // gives 1000.
    if (e.capacity) return e.capacity;
    return e.id == 4159 ? 3000 : e.id == 4101 ? 0 : 1000;
}

// Every class is built by the table factory with all its rows.
TEST(TableClasses, EveryClassIsBuiltWithItsRows) {
    // The classes are registered before the manager exists and before any TabCreate, so that each
    // id can be built through its class.
    TabRegisterTableClasses();
    ASSERT_TRUE(TabManagerCreate());
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.className);
        // Each table is created, checked and deleted before the next one, so only one table lives
        // at a time within one manager lifetime.
        ASSERT_TRUE(TabCreate(e.id));
        const uint32_t capacity = CapacityWithoutGeneralBlock(e);
        EXPECT_EQ(TabCapacity(e.id), capacity);
        EXPECT_EQ(TabRecordSize(e.id), e.rowSize);
        CTabConfBlock* table = TabGet(e.id);
        ASSERT_NE(table, nullptr);
        // This guard skips list items, whose capacity is 0; capacity - 1 would otherwise wrap to
        // 0xFFFFFFFF.
        if (capacity) {
            EXPECT_NE(table->GetRow(capacity - 1), nullptr);
        }
        // One past the end has no row; for a table with capacity 0 this means row 0.
        EXPECT_EQ(table->GetRow(capacity), nullptr);
        const CTabClassInfo* info = TabClassById(e.id);
        // An uncounted class reports every slot as a row, so the expected count is the capacity; a
        // counted class reports the rows that are in use after the build.
        const uint32_t fresh = !(info->flags & kTabCounted) ? capacity : FreshRowsInUse(e.id, capacity);
        EXPECT_EQ(table->GetRowCount(), fresh);
        // A slot index equal to the capacity is out of range and must read as unused.
        EXPECT_FALSE(table->IsRowUsed(capacity));
        EXPECT_TRUE(TabDelete(e.id));
    }
    // The manager is destroyed only after every table it built has been deleted.
    EXPECT_TRUE(TabManagerDestroy());
}

// Descriptor rows name parameters 1..n in order (one class lists 6 before 5,
// the cluster table lists 14 twice); in the order of their offsets they lie
// back to back from 0 to the row size.
TEST(TableClasses, DescriptorsCoverTheRowWithoutGaps) {
    // The walk runs over every registry entry rather than over kExpected, so a class without an
    // expectation row is checked here as well.
    size_t count = 0;
    const CTabClassInfo* table = TabClassTable(&count);
    for (size_t i = 0; i < count; ++i) {
        const CTabClassInfo& info = table[i];
        SCOPED_TRACE(info.className);
        std::vector<CConfParamDesc> byOffset;
        // A descriptor whose id repeats the one before it is skipped. The cluster table's second
        // parameter 14 is therefore counted once in the coverage check.
        for (uint16_t k = 0; k < info.paramCount; ++k)
            if (k == 0 || info.params[k].id != info.params[k - 1].id) byOffset.push_back(info.params[k]);
        // The expected id is k+1, with two exceptions: in 4184, positions 4 and 5 hold 6 and 5. In
        // 4146 the repeated 14 shifts everything after it, so that k=13 gives 14, k=14 gives 14
        // and k=15 gives 15.
        for (uint16_t k = 0; k < info.paramCount; ++k) {
            uint16_t want = static_cast<uint16_t>(k + 1);
            if (info.tableId == 4184 && (k == 4 || k == 5)) want = k == 4 ? 6 : 5;
            if (info.tableId == 4146 && k >= 14) want = k;
            EXPECT_EQ(info.params[k].id, want);
            ASSERT_NE(info.params[k].keyword, nullptr);
        }
        // After sorting by offset, each descriptor must start where the previous one ended and
        // must have a positive length; the final end must equal rowSize. For example, a field at 0
        // of length 2 forces the next field to start at 2.
        std::sort(byOffset.begin(), byOffset.end(),
                  [](const CConfParamDesc& a, const CConfParamDesc& b) { return a.offset < b.offset; });
        uint32_t end = 0;
        for (const CConfParamDesc& d : byOffset) {
            EXPECT_EQ(d.offset, end) << "parameter " << d.id;
            EXPECT_GT(d.length, 0);
            end = d.offset + d.length;
        }
        EXPECT_EQ(end, info.rowSize);
    }
}

// Offsets and keywords that the file format and the commands rely on.
TEST(TableClasses, SelectedFieldsSitWhereTheFileHasThem) {
    // An empty keyword expects a descriptor whose keyword is the empty string; EXPECT_STREQ does
    // not treat a null keyword as equal to "".
    struct Field {
        uint16_t table;
        uint16_t id;
        uint16_t offset;
        uint16_t length;
        const char* keyword;
    };
    const Field kFields[] = {
        {4115, 14, 123, 3, "APO"},     {4115, 17, 129, 4, ""},
        {4130, 22, 202, 7, "WINS2"},   {4130, 24, 274, 129, "BOOTFILE"},
        {4131, 8, 81, 9, "POOL5"},     {4131, 17, 108, 7, "LOCIPADD"},
        {4132, 4, 11, 33, "NAME"},     {4121, 31, 500, 33, ""},
        {4155, 34, 256, 9, ""},        {4155, 46, 386, 25, ""},
        {4180, 49, 299, 71, ""},       {4180, 52, 442, 13, ""},
        {4171, 22, 357, 5, "TI5"},     {4171, 23, 362, 40, "ALERTS"},
        {4178, 16, 124, 4, "CAM-RES"}, {4184, 5, 45, 2, ""},
        {4185, 12, 3406, 1224, ""},    {4186, 11, 666, 610, ""},
        {4112, 4, 73, 2, "RES1"},      {4112, 19, 117, 4, "GW8"},
        {4112, 20, 121, 2, "RES9"},    {4112, 107, 375, 2, "RES56"},
        {4112, 115, 405, 4, "GW56"},   {4110, 3, 2, 8, "NET"},
        {4113, 9, 42, 2, "SRES"},      {4164, 13, 229, 23, ""},
        {4100, 7, 97, 4, ""},          {4100, 12, 115, 80, ""},
        {4104, 8, 60, 1, "PPP-RES"},   {4104, 117, 1072, 33, "REAL-NAME"},
        {4104, 171, 1581, 4, "SIP-REM-REG-EXPIRY"}, {4105, 140, 742, 33, ""},
        {4105, 73, 369, 1, ""},        {4105, 136, 738, 1, ""},
        {4106, 17, 115, 12, ""},       {4106, 22, 175, 4, ""},
        {4109, 11, 49, 4, "IPADD"},    {4109, 45, 135, 1, "omax-nei"},
        {4109, 93, 284, 5, "TYPE"},    {4111, 15, 51, 71, "DESCR"},
        {4111, 19, 130, 4, "DRES"},    {4146, 13, 138, 23, ""},
        {4148, 69, 8706, 137, ""},     {4148, 70, 8843, 2, ""},
        {4149, 20, 264, 12, ""},       {4149, 46, 332, 71, ""},
        {4152, 19, 114, 32, ""},       {4152, 102, 444, 23, ""},
        {4153, 17, 106, 1, ""},        {4179, 15, 274, 130, ""},
        {4188, 11, 465, 24, "SMS-CDO"}, {4188, 20, 1058, 22, "DISA-MESSAGE"},
    };
    // The search keeps the last descriptor that has the id, so for a repeated id the later
    // descriptor is the one checked.
    for (const Field& f : kFields) {
        SCOPED_TRACE(testing::Message() << f.table << "/" << f.id);
        const CTabClassInfo* info = TabClassById(f.table);
        ASSERT_NE(info, nullptr);
        const CConfParamDesc* d = nullptr;
        for (uint16_t k = 0; k < info->paramCount; ++k) {
            if (info->params[k].id == f.id) d = &info->params[k];
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->offset, f.offset);
        EXPECT_EQ(d->length, f.length);
        EXPECT_STREQ(d->keyword, f.keyword);
    }
}

// 4099 (the list block) has no class even though the registry knows the id, 4144 is a gap in the
// range, and 0 lies outside the range.
TEST(TableClasses, UnknownTableIdHasNoClass) {
    EXPECT_EQ(TabClassById(4099), nullptr);
    EXPECT_EQ(TabClassById(4144), nullptr);
    EXPECT_EQ(TabClassById(0), nullptr);
}

// Camera ids run from 1 to 26, and 26 has an empty keyword; 0 and 27 fall outside and give
// nullptr.
TEST(TableClasses, CameraFieldsAreFoundByIdAndByKeyword) {
    EXPECT_STREQ(RvsCameraKeyword(2), "ACT");
    EXPECT_STREQ(RvsCameraKeyword(25), "LAMP-ON-EXPOSURE-TIME");
    EXPECT_STREQ(RvsCameraKeyword(26), "");
    EXPECT_EQ(RvsCameraKeyword(0), nullptr);
    EXPECT_EQ(RvsCameraKeyword(27), nullptr);

    // Lower- and mixed-case names find fields whose keywords are upper case. An unknown name, an
    // empty string or a null pointer all give 0, so the empty keyword of id 26 is never matched.
    EXPECT_EQ(RvsCameraParamId("jpeg-quality"), 9);
    EXPECT_EQ(RvsCameraParamId("Idle-Rec-Interval"), 6);
    EXPECT_EQ(RvsCameraParamId("DESC"), 0);
    EXPECT_EQ(RvsCameraParamId(""), 0);
    EXPECT_EQ(RvsCameraParamId(nullptr), 0);
}

}  // namespace
