// The resource list: order, capacity, the checks of adding and removing,
// record access and records from the configuration file.
#include <string>
#include <vector>

#include "resource_fixture.h"

namespace {

using ResourceList = ResourceStore;

// Walks slots from 0 up to the first unused one, so it relies on used records being kept packed at
// the front. The removal check in StaysSortedWhateverTheOrderOfAdds shows that a removal closes
// the gap.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    char name[kResNameSize];
    for (uint32_t slot = 0; ResSlotUsed(slot); ++slot)
        names.push_back(ResSlotNameToBuffer(slot, name, sizeof name));
    return names;
}

const uint8_t* Bytes(const CResourceImage& image) { return reinterpret_cast<const uint8_t*>(&image); }

// Builds a record as a configuration file holds it, active and on the given port. strncpy
// zero-fills the rest of the description when the text is shorter.
CResourceImage Image(uint16_t type, uint16_t number, uint16_t port, uint8_t subtype = 0, const char* text = "")
{
    CResourceImage image{};
    image.type = type;
    image.number = number;
    image.port = port;
    image.active = 1;
    image.subtype = subtype;
    strncpy(image.description, text, sizeof image.description);
    return image;
}

TEST_F(ResourceList, StaysSortedWhateverTheOrderOfAdds)
{
    Add(518, 1);  // Dsl
    Add(516, 2);  // Eth
    Add(516, 1);
    Add(545, 1);  // Cp
    Add(514, 7);  // Async
    // Records are ordered by type, then by number, whatever the order of adds: Async 514, Eth 516,
    // Dsl 518, Cp 545. A single-instance type shows no number.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Async-7", "Eth-1", "Eth-2", "Dsl-1", "Cp"}));
    EXPECT_TRUE(ResListIsModified());

    ASSERT_EQ(ResRemove(516, 1), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Async-7", "Eth-2", "Dsl-1", "Cp"}));
    // Five records shrink to four, so slot 4 is the one freed at the end.
    EXPECT_FALSE(ResSlotUsed(4));

    uint16_t number = 99;
    // The lowest free number is chosen and written over the 99. Eth-1 lands back in slot 1,
    // between Async-7 and Eth-2.
    ASSERT_EQ(ResAddAuto(516, &number, 0), 0);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(Names()[1], "Eth-1");
}

TEST_F(ResourceList, IsFullAtNineteenNinetyNineRecords)
{
    for (uint16_t n = 1; n <= 999; ++n) {
        ASSERT_EQ(ResAdd(516, n, 0), 0);
        ASSERT_EQ(ResAdd(518, n, 0), 0);
    }
    ASSERT_EQ(ResAdd(514, 1, 0), 0);
    // 999 Eth plus 999 Dsl plus one Async make 1999, the capacity.
    EXPECT_EQ(ResList()->count, 1999u);
    EXPECT_EQ(ResAdd(514, 2, 0), kCfgResTableFull);
    uint16_t number = 5;
    EXPECT_EQ(ResAddAuto(514, &number, 0), kCfgResTableFull);
    // A refused automatic add leaves the caller's number as it was.
    EXPECT_EQ(number, 5);
    const CResourceImage image = Image(514, 3, 1999);
    EXPECT_EQ(ResLoadRecord(Bytes(image), sizeof image), kCfgResTableFull);
    EXPECT_EQ(ResList()->count, 1999u);
    // Nothing reached slot 1999 after the refusals.
    EXPECT_FALSE(ResSlotUsed(1999));
}

TEST_F(ResourceList, RefusalsOfAdding)
{
    Add(545, 1);
    struct Case {
        uint16_t type, number, subtype;
        int code;
    };
    const Case cases[] = {
        {545, 2, 0, kCfgResPresent},          // single-instance type present, any number
        {646, 2, 0, CFG_INVALID_RESOURCE_INDEX},
        {516, 0, 0, CFG_INVALID_RESOURCE_INDEX},
        {516, 1000, 0, CFG_INVALID_RESOURCE_INDEX},
        {754, 1, 0, CFG_INVALID_RESOURCE_TYPE},
        {516, 1, 3, CFG_INVALID_RESOURCE_TYPE},  // no subtypes
        {577, 1, 0, CFG_INVALID_RESOURCE_TYPE},  // X25 has only its subtype 3
        {721, 1, 5, CFG_INVALID_RESOURCE_TYPE},  // not an Ip subtype
        {513, 1, 0, CFG_INVALID_RESOURCE_TYPE},  // no port type
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResAdd(c.type, c.number, c.subtype), c.code) << c.type << "-" << c.number;
    Add(516, 4);
    EXPECT_EQ(ResAdd(516, 4, 0), kCfgResPresent);
    EXPECT_EQ(ResList()->count, 2u);
    // Cp and Eth-4 account for ports 0 and 1, so a port kept by any refused add would have taken
    // 2.
    EXPECT_EQ(PortFindFree(), 2);  // no port left behind by a refusal
}

TEST_F(ResourceList, QueriesOfMissingResources)
{
    uint8_t subtype = 0;
    uint16_t port = 0;
    // A valid but missing number gets different answers by query. The subtype and parameter reads
    // say not present, while the port lookup and the removal say invalid index. 748 is refused as
    // a type for a port lookup.
    EXPECT_EQ(ResGetSubtype(516, 3, &subtype), CFG_RESOURCE_NOT_PRESENT);
    EXPECT_EQ(ResGetPortIndex(516, 3, &port), CFG_INVALID_RESOURCE_INDEX);
    EXPECT_EQ(ResGetPortIndex(748, 1, &port), CFG_INVALID_RESOURCE_TYPE);
    EXPECT_EQ(ResRemove(516, 3), CFG_INVALID_RESOURCE_INDEX);
    uint8_t byte = 0;
    uint32_t length = 1;
    EXPECT_EQ(ResGetParam(516, 3, 4, &byte, &length), CFG_RESOURCE_NOT_PRESENT);
    // An empty list has no slot 0.
    EXPECT_EQ(ResGetAt(0, nullptr, nullptr), CFG_INVALID_RESOURCE_INDEX);
    EXPECT_FALSE(ResIsActive(516, 3));

    ResListDestroy();
    EXPECT_EQ(ResAdd(516, 1, 0), CFG_NOT_INITIALIZED);
    EXPECT_EQ(ResGetPortIndex(516, 1, &port), CFG_NOT_INITIALIZED);
    EXPECT_FALSE(ResExists(516, 1));
    // Recreated so that TearDown finds the list as SetUp left it.
    EXPECT_TRUE(ResListCreate());
}

TEST_F(ResourceList, NewRecordAndItsPort)
{
    Add(649, 1);  // Ssh
    const uint16_t port = PortOf(649, 1);
    EXPECT_EQ(PortGetType(port), 190);
    // Port parameters 2 and 3 hold the owning resource's type and number.
    EXPECT_EQ(PortValue(port, 2), 649u);
    EXPECT_EQ(PortValue(port, 3), 1u);
    char text[80];
    ASSERT_EQ(ResGetDescription(649, 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "Secure_Shell_Protocol_2");
    // A 79-byte buffer is refused although the 23-character text would fit, so callers must offer
    // at least 80 bytes.
    EXPECT_EQ(ResGetDescription(649, 1, text, 79), CFG_INVALID_LENGTH);
    char owner[kResNameSize];
    EXPECT_STREQ(ResPortOwnerToBuffer(port, owner, sizeof owner), "Ssh");
    EXPECT_STREQ(ResPortOwnerToBuffer(kPortNone, owner, sizeof owner), "NONE");
    EXPECT_STREQ(ResPortOwnerToBuffer(1999, owner, sizeof owner), "");
    EXPECT_TRUE(ResIsActive(649, 1));
    // A new record starts both active and modified. Clearing resets the record flag and the list
    // flag together.
    EXPECT_TRUE(ResIsRecordModified(649, 1));
    ResClearAllModified();
    EXPECT_FALSE(ResIsRecordModified(649, 1));
    EXPECT_FALSE(ResListIsModified());
}

TEST_F(ResourceList, DescriptionsAreCheckedAndStored)
{
    Add(516, 1);
    EXPECT_EQ(ResSetDescription(516, 1, "Uplink", 6), 0);
    ResClearAllModified();
    EXPECT_EQ(ResSetDescription(516, 1, "Uplink", 6), 0);
    EXPECT_FALSE(ResListIsModified());  // unchanged text
    // A tab inside the text is refused as a value. 80 characters exceed the field, which keeps
    // room for a terminator, while 79 pass.
    EXPECT_EQ(ResSetDescription(516, 1, "Up\tlink", 7), CFG_INVALID_VALUE);
    const std::string longText(80, 'x');
    EXPECT_EQ(ResSetDescription(516, 1, longText.c_str(), 80), CFG_INVALID_LENGTH);
    EXPECT_EQ(ResSetDescription(516, 1, nullptr, 0), CFG_INVALID_POINTER);
    // Rio, which has no record of its own in the list, is refused as a type.
    EXPECT_EQ(ResSetDescription(748, 1, "x", 1), CFG_INVALID_RESOURCE_TYPE);
    EXPECT_EQ(ResCheckDescription(longText.c_str()), CFG_INVALID_LENGTH);
    EXPECT_EQ(ResCheckDescription(longText.substr(1).c_str()), 0);

    // Through the record parameter the last byte given ends the text.
    char given[] = "Backbone!";
    uint32_t length = 9;
    EXPECT_EQ(ResSetParam(516, 1, 6, given, &length), 0);
    char text[80];
    ASSERT_EQ(ResGetDescription(516, 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "Backbone");
    EXPECT_STREQ(given, "Backbone!");  // the caller's data stays as it is
}

TEST_F(ResourceList, RecordParametersAreChecked)
{
    Add(516, 1);
    uint32_t slot = 0;
    ASSERT_TRUE(ResFindSlot(516, 1, &slot));
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        int code;
    };
    // Parameter 3 is PO: 2000 is out of range, while 0xFFFE is accepted and reads back below as
    // kPortNone. 1000 is out of range for parameter 2. Parameter 7 set to 1 marks the record
    // running, and 8 is no parameter id.
    const Case cases[] = {
        {3, 2000, 2, CFG_OUT_OF_RANGE},   {3, 0xFFFE, 2, 0},           {2, 1000, 2, CFG_OUT_OF_RANGE},
        {4, 2, 1, CFG_INVALID_VALUE},     {7, 1, 1, 0},                {1, 748, 2, CFG_INVALID_VALUE},
        {1, 800, 2, CFG_INVALID_VALUE},   {5, 3, 1, CFG_INVALID_VALUE}, {4, 0, 2, CFG_INVALID_LENGTH},
        {8, 0, 1, CFG_INVALID_PARAM_ID},
    };
    for (const Case& c : cases) {
        uint32_t value = c.value;
        uint32_t length = c.length;
        EXPECT_EQ(ResSetParamAt(slot, c.id, &value, &length), c.code) << c.id << "=" << c.value;
    }
    EXPECT_TRUE(ResIsRunning(516, 1));
    // Only one record exists, so slot 1 is refused even with a null length.
    EXPECT_EQ(ResSetParamAt(1, 4, &slot, nullptr), CFG_INVALID_INDEX);

    uint8_t image[kResourceImageSize];
    EXPECT_EQ(ResGetRecordAt(slot, image, sizeof image - 1), CFG_INVALID_LENGTH);
    ASSERT_EQ(ResGetRecordAt(slot, image, sizeof image), 0);
    // The description takes bytes 8 to 87, so the running flag set through parameter 7 is byte 88.
    EXPECT_EQ(image[88], 1);  // running
    uint16_t port = 0;
    uint32_t length = 1;
    EXPECT_EQ(ResGetParamAt(slot, 3, &port, &length), CFG_INVALID_LENGTH);
    // A buffer that is too short is refused, and length is set to the 2 bytes needed, so the
    // second call succeeds.
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(ResGetParamAt(slot, 3, &port, &length), 0);
    EXPECT_EQ(port, kPortNone);
}

TEST_F(ResourceList, ParentsComeFirst)
{
    Add(621, 1);  // CtiVm brings CtiAs first
    EXPECT_EQ(Names(), (std::vector<std::string>{"CtiAs", "CtiVm"}));
    // CtiVm's port parameter 4 holds the port of its CtiAs parent.
    EXPECT_EQ(PortValue(PortOf(621, 1), 4), PortOf(620, 1));

    Add(748, 3);  // Rio-3 brings IpConf-1 and Io-1, then row 2 of its table
    EXPECT_TRUE(ResExists(751, 1));
    EXPECT_TRUE(ResExists(747, 1));
    EXPECT_TRUE(TabExists(4185));
    // Rio-3 sits in row 2 of table 4185, one less than its number.
    EXPECT_TRUE(TabRowExists(4185, 2));
    EXPECT_TRUE(ResExists(748, 3));
    EXPECT_FALSE(ResExists(748, 4));
    uint32_t slot = 0;
    EXPECT_TRUE(ResFindSlot(748, 3, &slot));
    EXPECT_EQ(slot, kResourceSlotCount);  // no record of its own
    EXPECT_EQ(ResAdd(748, 3, 0), kCfgResPresent);
    // Rio numbers stop at 16.
    EXPECT_EQ(ResAdd(748, 17, 0), CFG_INVALID_RESOURCE_INDEX);
    char text[80];
    EXPECT_EQ(ResGetDescription(748, 17, text, sizeof text), CFG_INVALID_INDEX);  // the table's answer
    EXPECT_TRUE(ResIsActive(748, 3));
    ASSERT_EQ(ResRemove(748, 3), 0);
    EXPECT_FALSE(ResExists(748, 3));
    EXPECT_EQ(ResRemove(748, 3), 59);
}

TEST_F(ResourceList, ActivationReachesThePorts)
{
    Add(577, 1, 3);  // X25: three ports
    uint16_t chain[kResChainRoom];
    uint32_t count = kResChainRoom;
    ASSERT_EQ(ResGetPortChain(577, 1, chain, &count), 0);
    ASSERT_EQ(count, 3u);
    ASSERT_EQ(ResDeactivate(577, 1), 0);
    EXPECT_FALSE(ResIsActive(577, 1));
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(PortValue(chain[i], 5), 0u);
    ASSERT_EQ(ResActivate(577, 1), 0);
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(PortValue(chain[i], 5), 1u);
    // Rio, kept in a table, cannot be activated this way.
    EXPECT_EQ(ResActivate(748, 1), CFG_INVALID_RESOURCE_TYPE);
}

TEST_F(ResourceList, LoadedRecordsAreCheckedAndKeptInOrder)
{
    // Ports 10 and 11 get the types the Eth and Ssh records below need, and port 12 exists for the
    // X25 record. Row 5 of table 4109 is marked used for Ip-5.
    ASSERT_EQ(PortCreate(140, 10), 0);
    ASSERT_EQ(PortCreate(190, 11), 0);
    ASSERT_EQ(PortCreate(177, 12), 0);
    ASSERT_EQ(TabCreate(4109), true);
    SetRow(4109, 5, 1, 1, 1);

    struct Case {
        CResourceImage image;
        int code;
    };
    // An Ip record's port names a row of table 4109 rather than a port: Ip-5 loads on used row 5,
    // while Ip-6 fails on row 6. Ssh is single-instance, so number 2 is refused. A duplicate load
    // gives the index code, not the kCfgResPresent that ResAdd gives.
    const Case cases[] = {
        {Image(748, 1, 10), kCfgResPortMissing},  // table-kept type
        {Image(516, 1, 20), kCfgResPortMissing},  // no port at PO
        {Image(721, 6, 6, 3), kCfgResPortMissing},  // IP port row not in use
        {Image(577, 1, 12, 4), kCfgResBadSubtype},
        {Image(600, 1, 10), CFG_INVALID_RESOURCE_TYPE},
        {Image(649, 2, 11), CFG_INVALID_RESOURCE_INDEX},
        {Image(649, 1, 11, 0, "secure_shell_PROTOCOL"), 0},
        {Image(721, 5, 5, 3), 0},
        {Image(516, 3, 10), 0},
        {Image(516, 3, 10), CFG_INVALID_RESOURCE_INDEX},  // already present
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResLoadRecord(Bytes(c.image), sizeof c.image), c.code) << c.image.type << "-" << c.image.number;
    const CResourceImage image = Image(516, 4, 10);
    EXPECT_EQ(ResLoadRecord(Bytes(image), sizeof image - 1), CFG_INVALID_LENGTH);
    // Although loaded in the order Ssh, Ip, Eth, the records come out sorted by type.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Eth-3", "Ssh", "Ip-5"}));

    char text[80];
    ASSERT_EQ(ResGetDescription(649, 1, text, sizeof text), 0);
    // The loaded description is read back with "_2" appended.
    EXPECT_STREQ(text, "secure_shell_PROTOCOL_2");

    // A reload replaces the image of a present record and keeps the flags.
    ResClearAllModified();
    const CResourceImage changed = Image(516, 3, 10, 0, "General");
    ASSERT_EQ(ResReloadRecord(Bytes(changed), sizeof changed), 0);
    ASSERT_EQ(ResGetDescription(516, 3, text, sizeof text), 0);
    EXPECT_STREQ(text, "General");
    // A reload sets no modified flag, and a reload of an absent record adds it.
    EXPECT_FALSE(ResListIsModified());
    const CResourceImage fresh = Image(516, 9, 10);
    EXPECT_EQ(ResReloadRecord(Bytes(fresh), sizeof fresh), 0);
    EXPECT_TRUE(ResExists(516, 9));
}

TEST_F(ResourceList, LoadedDescriptionEndsInItsField)
{
    ASSERT_EQ(PortCreate(140, 0), 0);
    CResourceImage image = Image(516, 1, 0);
    memset(image.description, 'A', sizeof image.description);
    // The 80-byte field holds no terminator here.
    ASSERT_EQ(ResLoadRecord(Bytes(image), sizeof image), 0);
    char text[80];
    ASSERT_EQ(ResGetDescription(516, 1, text, sizeof text), 0);
    // The last byte of the field is taken for the terminator, leaving 79 characters.
    EXPECT_EQ(strlen(text), 79u);
}

}  // namespace
