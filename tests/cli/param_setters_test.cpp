// The "par:val" setters of port parameters and table fields, the resource
// parameter printer, the status lines and the text wrap, over a factory
// configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../convert/store_fixture.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session_driver.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Parameters of the Sim port block, whose values are not checked, used below.
constexpr uint16_t kLower = 4;   // u16 port index
// The Sim block parameters are read and written on the store port in every port test below.
constexpr uint16_t kLog = 6;     // log mask
constexpr uint16_t kMode = 7;    // u8
constexpr uint16_t kU16 = 8;
constexpr uint16_t kU32 = 16;
// Fields of the store port whose checks take any value of their width.
constexpr uint16_t kAnyU8 = 13;
constexpr uint16_t kAnyU16 = 14;
// The reserved bytes of the Dsl port block.
constexpr uint16_t kText = 22;   // 20 bytes: length byte and 19 characters

// Table of static routes and its fields.
constexpr uint16_t kRouteTable = 4108;
constexpr uint16_t kNet = 2;     // u32
constexpr uint16_t kMask = 3;    // u32
constexpr uint16_t kValue = 4;   // u32
constexpr uint16_t kCalls = 5;   // u16
constexpr uint16_t kActive = 6;  // u8
constexpr uint16_t kName = 7;    // 71 bytes

// Fixture on the factory configuration. It adds the ports the setters write to, gives the two Dsl
// ports different modes, and builds the route table again so the field setters meet no table-level
// checks.
class ParamSetters : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each pair is a resource type and number. ResAdd may refuse a resource the configuration
        // already holds, so the assertion also accepts one whose port index can be found.
        // scratchPort only receives that index during the check.
        for (auto [type, number] : {std::pair{518, 1}, {518, 2}, {514, 1}, {516, 1}, {545, 1}, {583, 1}}) {
            const int r = ResAdd(static_cast<uint16_t>(type), static_cast<uint16_t>(number), 0);
            ASSERT_TRUE(r == CFG_SUCCESS || ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number),
                                                            &scratchPort) == CFG_SUCCESS)
                << type << "-" << number << " " << r;
        }
        // The tests compare stored references against the port indexes looked up here.
        ASSERT_EQ(ResGetPortIndex(518, 1, &dsl), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(518, 2, &dsl2), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(514, 1, &async), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(516, 1, &eth), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(583, 1, &store), CFG_SUCCESS);
        uint8_t mode = 1;
        uint32_t length = 1;
        // The fixture's only difference between dsl and dsl2 is their modes, 1 and 2. The checked
        // Dsl reference case below accepts dsl and refuses dsl2.
        ASSERT_EQ(PortSetParam(dsl, kMode, &mode, &length), CFG_SUCCESS);
        mode = 2;  // VDSL
        ASSERT_EQ(PortSetParam(dsl2, kMode, &mode, &length), CFG_SUCCESS);
        // The route table stands for any table: built again without its own
        // value checks, it stores whatever the setters give it.
        TabRegisterClassHooks(kRouteTable, nullptr);
        // The table is deleted first so that TabCreate builds it anew once the hooks are cleared.
        // A refusal by the table manager fails the setup.
        ASSERT_TRUE(TabDelete(kRouteTable));
        ASSERT_TRUE(TabCreate(kRouteTable));
    }

    // Reads a port parameter into a zero-filled buffer of the given size. A failing read is
    // reported by EXPECT but still returns the bytes, so the comparison that follows fails too
    // instead of the test stopping.
    static Bytes ReadPort(uint16_t port, uint16_t id, uint32_t size)
    {
        Bytes bytes(size);
        uint32_t length = size;
        EXPECT_EQ(PortGetParam(port, id, bytes.data(), &length), CFG_SUCCESS);
        return bytes;
    }

    // Works like ReadPort for row 0 of the route table, the only row the field tests use.
    static Bytes ReadField(uint16_t field, uint32_t size)
    {
        Bytes bytes(size);
        uint32_t length = size;
        EXPECT_EQ(TabGetParam(kRouteTable, 0, field, bytes.data(), &length), CFG_SUCCESS);
        return bytes;
    }

    uint16_t dsl = 0, dsl2 = 0, async = 0, eth = 0, store = 0, scratchPort = 0;
};

using PortSetter = CfgError (*)(uint16_t, uint16_t, const char*);

// One port case: the setter and the parameter it writes, the width to read back, the typed text,
// the code expected and, on success, the bytes expected in little-endian order.
struct PortCase {
    PortSetter setter;
    uint16_t param;
    uint32_t size;
    const char* text;
    CfgError code;
    Bytes stored;  // empty: the value before stays
};

// Gives the string setter the PortSetter signature with a limit of 19 characters, the most the
// 20-byte block holds after its length byte.
CfgError SetString(uint16_t port, uint16_t id, const char* text) { return CliSetResParamString(port, id, text, 19); }

// Halves the number it reads and returns 99 for 7. This shows that the parser setter passes the
// parser's own code through and keeps the previous value when that code is nonzero.
int ParseHalf(const char* text, uint32_t* value)
{
    uint32_t v = 0;
    if (!ValParseU32(text, &v))
        return CFG_INVALID_VALUE;
    *value = v / 2;
    return v == 7 ? 99 : CFG_SUCCESS;
}
CfgError SetByParser(uint16_t port, uint16_t id, const char* text)
{
    return CliSetResParamByParser(port, id, text, ParseHalf);
}

TEST_F(ParamSetters, PortSettersStoreTheirWidthsAndRefuseBadValues)
{
    // Expected bytes for abc: length byte 3, the characters, then zeros to the end. A shorter
    // string therefore clears what a longer one left behind.
    const Bytes s19 = [] {
        Bytes b(20, 0);
        b[0] = 3;
        std::memcpy(&b[1], "abc", 3);
        return b;
    }();
    // Cases run in order on shared parameters, so each refusal is compared with what the case
    // before it stored. The keywords dft, nomax, None and * store 0, 65535, 0 and 0.0.0.0. Those
    // values typed directly are refused: 0 with 14 for dft, the others with 15. Wider values are
    // stored little-endian, for example 258 = 0x0102 as {2, 1}.
    const PortCase cases[] = {
        {CliSetResParamU8, kAnyU8, 1, "255", 0, {255}},
        {CliSetResParamU8, kAnyU8, 1, "256", 14, {}},
        {CliSetResParamU8, kAnyU8, 1, "", 14, {}},
        {CliSetResParamU16, kAnyU16, 2, "65535", 0, {0xFF, 0xFF}},
        {CliSetResParamU16, kAnyU16, 2, "65536", 14, {}},
        {CliSetResParamU16, kAnyU16, 2, "1x", 14, {}},
        {CliSetResParamU32, kU32, 4, "4294967295", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {CliSetResParamU32, kU32, 4, "12345678901", 14, {}},
        {CliSetResParamDftOrU8, kAnyU8, 1, "dft", 0, {0}},
        {CliSetResParamDftOrU8, kAnyU8, 1, "9", 0, {9}},
        {CliSetResParamDftOrU8, kAnyU8, 1, "0", 14, {}},
        {CliSetResParamU16NoMax, kAnyU16, 2, "nomax", 0, {0xFF, 0xFF}},
        {CliSetResParamU16NoMax, kAnyU16, 2, "65534", 0, {0xFE, 0xFF}},
        {CliSetResParamU16NoMax, kAnyU16, 2, "0", 0, {0, 0}},
        {CliSetResParamU16NoMax, kAnyU16, 2, "65535", 15, {}},
        {CliSetResParamU16NoneZero, kAnyU16, 2, "None", 0, {0, 0}},
        {CliSetResParamU16NoneZero, kAnyU16, 2, "NO", 0, {0, 0}},
        {CliSetResParamU16NoneZero, kAnyU16, 2, "258", 0, {2, 1}},
        {CliSetResParamU16NoneZero, kAnyU16, 2, "0", 15, {}},
        {CliSetResParamIpv4Any, kU32, 4, "10.1.2.3", 0, {3, 2, 1, 10}},
        {CliSetResParamIpv4Any, kU32, 4, "*", 0, {0, 0, 0, 0}},
        {CliSetResParamIpv4Any, kU32, 4, "0.0.0.0", 15, {}},
        {CliSetResParamIpv4Any, kU32, 4, "10.1.2", 14, {}},
        {CliSetResParamNoYes, kAnyU8, 1, "yes", 0, {1}},
        {CliSetResParamNoYes, kAnyU8, 1, "N", 0, {0}},
        {CliSetResParamNoYes, kAnyU8, 1, "maybe", 14, {}},
        {SetString, kText, 20, "abc", 0, s19},
        {SetString, kText, 20, "", 0, Bytes(20, 0)},
        {SetString, kText, 20, "0123456789012345678", 0, {}},
        {SetString, kText, 20, "01234567890123456789", 16, {}},
        {SetString, kText, 20, nullptr, 14, {}},
        {SetByParser, kAnyU8, 1, "600", 0, {44}},  // low byte of 300
        {SetByParser, kAnyU8, 1, "7", 99, {}},
    };
    for (const PortCase& c : cases) {
        // The string parameter belongs to the Dsl port block. Every other case writes the store
        // port.
        const uint16_t port = c.param == kText ? dsl : store;
        const Bytes before = ReadPort(port, c.param, c.size);
        const CfgError r = c.setter(port, c.param, c.text);
        EXPECT_EQ(r, c.code) << (c.text ? c.text : "(null)");
        const Bytes after = ReadPort(port, c.param, c.size);
        // A refused text must leave the parameter as it was. An empty stored list means only the
        // code is checked.
        if (c.code != 0) {
            EXPECT_EQ(after, before) << c.text;
        } else if (!c.stored.empty()) {
            EXPECT_EQ(after, c.stored) << c.text;
        }
    }
    // The 19-character case above checks only its code. Here the bytes read back show length 19
    // with every character kept.
    CliSetResParamString(dsl, kText, "0123456789012345678", 19);
    const Bytes full = ReadPort(dsl, kText, 20);
    EXPECT_EQ(full[0], 19);
    EXPECT_EQ(std::string(full.begin() + 1, full.end()), "0123456789012345678");
}

TEST_F(ParamSetters, LogMaskChangesParameterSixFromItsCurrentValue)
{
    // Cases run in order from the current mask: ALL sets the full mask, NO clears it, D sets 1, +S
    // adds a bit for 3, and -D removes bit 1, leaving 2. The unknown Q is refused with 14 and the
    // mask stays 2.
    const struct {
        const char* text;
        CfgError code;
        uint8_t mask;
    } cases[] = {
        {"ALL", 0, 0}, {"NO", 0, 0}, {"D", 0, 1}, {"+S", 0, 3}, {"-D", 0, 2}, {"Q", 14, 2},
    };
    uint8_t all = 0;
    // The full mask is taken from the keyword parser, so the ALL case follows whatever that parser
    // yields.
    ASSERT_EQ(KwParseLogMask(0, "ALL", &all), 0);
    for (const auto& c : cases) {
        // The call passes id 99 yet parameter 6 is read back. The log setter writes kLog whatever
        // id it is given.
        EXPECT_EQ(CliSetResParamLog(store, 99, c.text), c.code) << c.text;
        const uint8_t expected = std::strcmp(c.text, "ALL") == 0 ? all : c.mask;
        EXPECT_EQ(ReadPort(store, kLog, 1)[0], expected) << c.text;
    }
    // 1999 is not a port index in this configuration, so the setter fails.
    EXPECT_NE(CliSetResParamLog(1999, kLog, "ALL"), 0);
}

TEST_F(ParamSetters, ResourceReferencesStoreThePortIndexOfTheRightType)
{
    // Builds the two little-endian bytes in which a port index is stored.
    auto le = [](uint16_t v) { return Bytes{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; };
    // Each setter accepts a name of its own type, or none in any letter case, which stores 0xFFFE.
    // In these cases another type's name gives 47, an unadded number or a bare type name gives 48,
    // and text naming no type gives 13 or 14 depending on the setter.
    const struct {
        PortSetter setter;
        const char* text;
        CfgError code;
        uint16_t port;
    } cases[] = {
        {CliSetResParamAsyncRef, "Async-1", 0, async},
        {CliSetResParamAsyncRef, "none", 0, 0xFFFE},
        {CliSetResParamAsyncRef, "Dsl-1", 47, 0},
        {CliSetResParamAsyncRef, "Async-9", 48, 0},
        {CliSetResParamAsyncRef, "Async", 48, 0},
        {CliSetResParamAsyncRef, "no such", 13, 0},
        {CliSetResParamDslRef, "Dsl-2", 0, dsl2},
        {CliSetResParamDslRef, "Dsl-9", 48, 0},
        {CliSetResParamDslRefChecked, "Dsl-1", 0, dsl},
        {CliSetResParamDslRefChecked, "Dsl-2", 371, 0},
        {CliSetResParamDslRefChecked, "NONE", 0, 0xFFFE},
        {CliSetResParamEthRef, "Eth-1", 0, eth},
        {CliSetResParamEthRef, "Async-1", 47, 0},
        {CliSetResParamEthRef, "no such", 14, 0},
        {CliSetResParamSlinkRef, "Async-1", 47, 0},
        {CliSetResParamSlinkRef2, "x", 13, 0},
        {CliSetResParamPoeCliRef, "Eth-1", 47, 0},
        {CliSetResParamPoeAcRef, "Eth-1", 47, 0},
    };
    for (const auto& c : cases) {
        const Bytes before = ReadPort(store, kLower, 2);
        EXPECT_EQ(c.setter(store, kLower, c.text), c.code) << c.text;
        // On a refusal the port index stored before must stay.
        EXPECT_EQ(ReadPort(store, kLower, 2), c.code == 0 ? le(c.port) : before) << c.text;
    }
}

// Converter for CliSetFieldByConverter. It doubles a nonnegative value into 16 bits, so 300
// becomes 600 = 0x258, stored as {0x58, 2}.
int DoubleToU16(int32_t value, uint16_t* out)
{
    if (value < 0)
        return CFG_OUT_OF_RANGE;
    *out = static_cast<uint16_t>(value * 2);
    return CFG_SUCCESS;
}

// Turns the bool result of the ValParse functions into the int codes the byParser setters expect.
int ParseWhole(const char* text, uint32_t* value) { return ValParseU32(text, value) ? 0 : CFG_INVALID_VALUE; }

int ParseOneByte(const char* text, uint8_t* value) { return ValParseU8(text, value) ? 0 : CFG_INVALID_VALUE; }

using FieldSetter = CfgError (*)(uint16_t, uint16_t, uint16_t, const char*);

// These wrappers give the field setters the FieldSetter signature. The IPv4 and IpRef setters get
// no out-pointer, and the 71-byte name field gets a 70-character limit.
CfgError FieldIpv4(uint16_t t, uint16_t r, uint16_t f, const char* text) { return CliSetFieldIpv4(t, r, f, text, nullptr); }
CfgError FieldIpRef(uint16_t t, uint16_t r, uint16_t f, const char* text) { return CliSetFieldIpRef(t, r, f, text, nullptr); }
CfgError FieldText(uint16_t t, uint16_t r, uint16_t f, const char* text) { return CliSetFieldText(t, r, f, text, 70); }
CfgError FieldNumber(uint16_t t, uint16_t r, uint16_t f, const char* text)
{
    return CliSetFieldNumberByParser(t, r, f, text, ParseWhole);
}
CfgError FieldByte(uint16_t t, uint16_t r, uint16_t f, const char* text)
{
    return CliSetFieldByteByParser(t, r, f, text, ParseOneByte);
}

TEST_F(ParamSetters, FieldSettersStoreIntoTheTableRow)
{
    // A quoted text is stored without its quotes and zero-filled to the field width.
    const Bytes quoted = [] {
        Bytes b(71, 0);
        std::memcpy(b.data(), "a b", 3);
        return b;
    }();
    // A lone leading quote is no pair, so it is stored as typed.
    const Bytes lone = [] {
        Bytes b(71, 0);
        std::memcpy(b.data(), "\"ab", 3);
        return b;
    }();
    // Examples: 513 = 0x0201 is stored as {1, 2}, 16777216 = 0x01000000 as {0, 0, 0, 1}, and
    // Ip-999 as 0x3E7, {0xE7, 3}. IpRef takes Ip-n, ip-n or a bare n, stores # and none as 0xFFFE
    // and * as 0xFFFD, and refuses 0 and 1000 with 15. FieldNumber writes in the field's own
    // width, so 256 fits two bytes but not one.
    const struct {
        FieldSetter setter;
        uint16_t field;
        uint32_t size;
        const char* text;
        CfgError code;
        Bytes stored;
    } cases[] = {
        {CliSetFieldNoYes, kActive, 1, "Y", 0, {1}},
        {CliSetFieldNoYes, kActive, 1, "SYS", 14, {}},
        {CliSetFieldNoYesSys, kActive, 1, "sys", 0, {255}},
        {CliSetFieldNoYesSys, kActive, 1, "no", 0, {0}},
        {CliSetFieldU8, kActive, 1, "7", 0, {7}},
        {CliSetFieldU8, kActive, 1, "-1", 14, {}},
        {CliSetFieldU16, kCalls, 2, "513", 0, {1, 2}},
        {CliSetFieldU16, kCalls, 2, "70000", 14, {}},
        {CliSetFieldU32, kValue, 4, "16777216", 0, {0, 0, 0, 1}},
        {CliSetFieldU32, kValue, 4, "x", 14, {}},
        {FieldIpv4, kValue, 4, "0.0.0.0", 0, {0, 0, 0, 0}},
        {FieldIpv4, kValue, 4, "1.2.3.4", 0, {4, 3, 2, 1}},
        {FieldIpv4, kValue, 4, "1.2.3.400", 14, {}},
        {FieldIpRef, kCalls, 2, "Ip-5", 0, {5, 0}},
        {FieldIpRef, kCalls, 2, "ip-999", 0, {0xE7, 3}},
        {FieldIpRef, kCalls, 2, "5", 0, {5, 0}},
        {FieldIpRef, kCalls, 2, "#", 0, {0xFE, 0xFF}},
        {FieldIpRef, kCalls, 2, "none", 0, {0xFE, 0xFF}},
        {FieldIpRef, kCalls, 2, "*", 0, {0xFD, 0xFF}},
        {FieldIpRef, kCalls, 2, "0", 15, {}},
        {FieldIpRef, kCalls, 2, "Ip-1000", 15, {}},
        {FieldIpRef, kCalls, 2, "Eth-1", 14, {}},
        {FieldText, kName, 71, "\"a b\"", 0, quoted},
        {FieldText, kName, 71, "\"ab", 0, lone},
        {FieldText, kName, 71, "\"0123456789012345678901234567890123456789012345678901234567890123456789\"", 0, {}},
        {FieldText, kName, 71, "01234567890123456789012345678901234567890123456789012345678901234567890", 16, {}},
        {FieldNumber, kActive, 1, "255", 0, {255}},
        {FieldNumber, kCalls, 2, "256", 0, {0, 1}},
        {FieldNumber, kValue, 4, "65536", 0, {0, 0, 1, 0}},
        {FieldNumber, kActive, 1, "256", -1, {}},  // the field's width refuses it
        {FieldNumber, kActive, 1, "z", 14, {}},
        {FieldByte, kActive, 1, "200", 0, {200}},
        {FieldByte, kActive, 1, "300", 14, {}},
    };
    for (const auto& c : cases) {
        const Bytes before = ReadField(c.field, c.size);
        const CfgError r = c.setter(kRouteTable, 0, c.field, c.text);
        // -1 marks a case that only needs some nonzero code.
        if (c.code == -1) {
            EXPECT_NE(r, 0) << c.text;
        } else {
            EXPECT_EQ(r, c.code) << c.text;
        }
        const Bytes after = ReadField(c.field, c.size);
        // The check uses the actual result, so the -1 case is also checked for leaving the field
        // unchanged.
        if (r != 0) {
            EXPECT_EQ(after, before) << c.text;
        } else if (!c.stored.empty()) {
            EXPECT_EQ(after, c.stored) << c.text;
        }
    }

    // With an out-pointer, the IpRef setter also hands back the number it stored.
    int16_t ref = 0;
    EXPECT_EQ(CliSetFieldIpRef(kRouteTable, 0, kCalls, "Ip-12", &ref), 0);
    EXPECT_EQ(ref, 12);
    uint32_t address = 0;
    // The address comes back as a host-order number, 0xC0A80001, while the field bytes are
    // little-endian.
    EXPECT_EQ(CliSetFieldIpv4(kRouteTable, 0, kValue, "192.168.0.1", &address), 0);
    EXPECT_EQ(address, 0xC0A80001u);
    EXPECT_EQ(CliSetFieldByConverter(kRouteTable, 0, kCalls, DoubleToU16, 300), 0);
    EXPECT_EQ(ReadField(kCalls, 2), (Bytes{0x58, 2}));
    // A refusing converter leaves the 600 stored before it.
    EXPECT_EQ(CliSetFieldByConverter(kRouteTable, 0, kCalls, DoubleToU16, -1), 15);
    EXPECT_EQ(ReadField(kCalls, 2), (Bytes{0x58, 2}));
}

TEST_F(ParamSetters, PrefixStoresTheMaskOnlyWhenGiven)
{
    // When the text has no /length, the mask keeps the value the fixture left.
    const Bytes mask = ReadField(kMask, 4);
    EXPECT_EQ(CliSetFieldIpv4Prefix(kRouteTable, 0, kNet, kMask, "10.0.0.1"), 0);
    EXPECT_EQ(ReadField(kNet, 4), (Bytes{1, 0, 0, 10}));
    EXPECT_EQ(ReadField(kMask, 4), mask);
    EXPECT_EQ(CliSetFieldIpv4Prefix(kRouteTable, 0, kNet, kMask, "10.0.0.2/8"), 0);
    EXPECT_EQ(ReadField(kNet, 4), (Bytes{2, 0, 0, 10}));
    // /8 stores mask 0xFF000000, little-endian {0, 0, 0, 0xFF}.
    EXPECT_EQ(ReadField(kMask, 4), (Bytes{0, 0, 0, 0xFF}));
    // A three-part address is refused with 14, and the net keeps 10.0.0.2.
    EXPECT_EQ(CliSetFieldIpv4Prefix(kRouteTable, 0, kNet, kMask, "10.0.0/8"), 14);
    EXPECT_EQ(ReadField(kNet, 4), (Bytes{2, 0, 0, 10}));
}

// Binds the session output to a static 2048-byte buffer, prints the rows for a port and returns
// what was written. Each call binds again, so the output starts empty.
std::string Show(CCliSession& session, uint16_t port, const CliParamDisplayRow* rows, uint32_t count)
{
    static char buffer[2048];
    session.out.Bind(buffer, sizeof buffer);
    session.ShowPortParamRows(port, rows, count);
    return std::string(buffer, session.out.GetLength());
}

// Row formatter showing that the printer passes it the value read: mode 1 prints as <1>.
const char* ModeName(uint32_t value, char* buffer, uint32_t size)
{
    std::snprintf(buffer, size, "<%u>", value);
    return buffer;
}

TEST_F(ParamSetters, PrinterShowsRowsAndStopsAtAReadError)
{
    // Gives each printed parameter a known value: reference Async-1, log mask D, number 42 and
    // mode 1.
    ASSERT_EQ(CliSetResParamAsyncRef(store, kLower, "Async-1"), 0);
    ASSERT_EQ(CliSetResParamLog(store, kLog, "D"), 0);
    ASSERT_EQ(CliSetResParamU16(store, kU16, "42"), 0);
    uint8_t mode = 1;
    uint32_t length = 1;
    ASSERT_EQ(PortSetParam(store, kMode, &mode, &length), 0);
    // The NEVER row asks for 8 bytes of the 1-byte mode parameter, so its read fails. The AFTER
    // row only shows that printing stops there.
    constexpr CliParamDisplayRow kRows[] = {
        {0, 0, "Title", -8, nullptr, 1},
        {kLower, 2, "LOWER:", -8, nullptr, 0},
        {kLog, 1, " LOG:", 3, nullptr, 1},
        {kMode, 1, "MODE:", 0, ModeName, 0},
        {kU16, 2, " N:", 5, nullptr, 1},
        {kU16, 2, "X:", 0, nullptr, 0},
        {kMode, 8, "NEVER", 0, nullptr, 1},
        {kU16, 2, "AFTER", 0, nullptr, 1},
    };
    CliDriver d(3);
    // With six rows, printing ends before the failing row and no error is written.
    EXPECT_EQ(Show(d.session, store, kRows, 6),
              "       Title   \r\nLOWER:Async-1  LOG:  D\r\nMODE:<1> N:   42\r\nX:42");
    char expected[128];
    std::snprintf(expected, sizeof expected, "       Title   \r\nLOWER:Async-1  LOG:  D\r\nMODE:<1> N:   42\r\nX:42"
                  "\r\n\r\nERROR:0010 GETTING PO:%u PARAMETER:0007\r\n", store);
    // With eight rows, the output ends with an error line naming the store port and parameter 7.
    // Nothing after it is printed.
    EXPECT_EQ(Show(d.session, store, kRows, 8), expected);

    ASSERT_EQ(CliSetResParamAsyncRef(store, kLower, "NONE"), 0);
    // A reference set to NONE prints as NONE.
    EXPECT_EQ(Show(d.session, store, kRows + 1, 1), "       LOWER:NONE    ");

    std::snprintf(expected, sizeof expected, "       \r\n\r\nERROR:0008 GETTING PO:1999 PARAMETER:0004\r\n");
    // On a port that does not exist, the first read, of parameter 4, fails with a different code.
    EXPECT_EQ(Show(d.session, 1999, kRows + 1, 2), expected);
}

// Binds a 256-byte stream, runs the append function, stores its result in wrote and returns the
// text.
std::string Status(bool (*append)(cTextStream&), bool* wrote)
{
    char buffer[256];
    cTextStream stream;
    stream.Bind(buffer, sizeof buffer);
    *wrote = append(stream);
    return std::string(buffer, stream.GetLength());
}

TEST_F(ParamSetters, StatusLinesFollowTheModifiedFlags)
{
    // The full line is 24 characters of text and 55 dashes, 79 in all, followed by a line break.
    const std::string line79 = "- Not Saved (SAVE CONF) " + std::string(55, '-') + "\r\n";
    bool wrote = true;
    // With the table unmodified, only the two requested line breaks are written and the function
    // returns false.
    TabSetModified(kRouteTable, false);
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendTableStatusLine(kRouteTable, s, 2); }, &wrote), "\r\n\r\n");
    EXPECT_FALSE(wrote);
    // A field write marks the table modified, so the status line follows the one requested line
    // break.
    ASSERT_EQ(CliSetFieldU8(kRouteTable, 0, kActive, "1"), 0);
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendTableStatusLine(kRouteTable, s, 1); }, &wrote),
              "\r\n" + line79);
    EXPECT_TRUE(wrote);

    // The status of 4104 also reflects 4106: with all three tables clean nothing is written, and
    // once 4106 is modified the line appears.
    for (uint16_t id : {4104, 4105, 4106})
        TabSetModified(id, false);
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendTableStatusLine(4104, s, 0); }, &wrote), "");
    TabSetModified(4106, true);
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendTableStatusLine(4104, s, 0); }, &wrote), line79);

    // A freshly added resource is modified; width 0 writes nothing.
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendResStatusLine(518, 1, 30, s); }, &wrote),
              "- Not Saved (SAVE CONF) ------\r\n");
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendResStatusLine(518, 1, 0, s); }, &wrote), "");
    EXPECT_FALSE(wrote);
    // Resource 518-9 was never added, so nothing is written.
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendResStatusLine(518, 9, 79, s); }, &wrote), "");
    // The device line with 1 writes only its line break and returns false.
    EXPECT_EQ(Status([](cTextStream& s) { return CliAppendDeviceStatusLine(0, s, 1); }, &wrote), "\r\n");
    EXPECT_FALSE(wrote);
}

// With indent 20, chunks hold 79 - 20 = 59 characters. The 100 characters become 59, then a line
// break, 20 blanks and the remaining 41.
TEST(CliWrapText, CutsAtAFixedWidthAndIndentsFollowingLines)
{
    const std::string text100(100, 'x');
    char buffer[256];
    EXPECT_EQ(std::string(CliWrapText(text100.c_str(), 20, buffer, sizeof buffer)),
              std::string(59, 'x') + "\r\n" + std::string(20, ' ') + std::string(41, 'x'));
    // Text shorter than one chunk comes back unchanged, and empty text stays empty.
    EXPECT_EQ(std::string(CliWrapText("short", 10, buffer, sizeof buffer)), "short");
    EXPECT_EQ(std::string(CliWrapText("", 10, buffer, sizeof buffer)), "");

    // Room below the text and the chunks' indents leaves the empty text.
    std::memcpy(buffer, "old", 4);
    // A 141-byte buffer is too small, so the result is empty. 142 bytes give the 122 characters of
    // 100 + 2 + 20.
    EXPECT_EQ(std::string(CliWrapText(text100.c_str(), 20, buffer, 141)), "");
    EXPECT_EQ(std::string(CliWrapText(text100.c_str(), 20, buffer, 142)).size(), 122u);

    // Unchanged for bad arguments.
    std::memcpy(buffer, "old", 4);
    // An indent of 79 leaves no room on a line, and a null text or zero size is refused. Each
    // leaves the buffer as it was.
    EXPECT_STREQ(CliWrapText(text100.c_str(), 79, buffer, sizeof buffer), "old");
    EXPECT_STREQ(CliWrapText(nullptr, 0, buffer, sizeof buffer), "old");
    EXPECT_STREQ(CliWrapText(text100.c_str(), 0, buffer, 0), "old");

    // Many short chunks need more room than the size test asks: never past
    // the buffer.
    const std::string text300(300, 'y');
    // With indent 0, 300 characters make chunks of 79, 79, 79 and 63, which need 300 + 3 * 2
    // characters plus a terminator, 307 bytes. 304 gives the empty result, and 307 fits exactly.
    std::vector<char> small(300 + 4, '\x55');
    EXPECT_STREQ(CliWrapText(text300.c_str(), 0, small.data(), static_cast<uint32_t>(small.size())), "");
    std::vector<char> enough(300 + 3 * 2 + 1);
    EXPECT_EQ(std::strlen(CliWrapText(text300.c_str(), 0, enough.data(), static_cast<uint32_t>(enough.size()))),
              306u);
}

TEST_F(ParamSetters, TokenValueTextDropsKeyAndQuotes)
{
    // tokens[1] holds NAME: and a quoted value. 5 is the key's length, and length gives the room
    // for the value.
    CliDriver d(3);
    d.session.tokenCount = 2;
    std::snprintf(d.session.tokens[0], CLI_TOKEN_SIZE, "S");
    std::snprintf(d.session.tokens[1], CLI_TOKEN_SIZE, "NAME:\"ab c\"");
    uint32_t index = 1;
    char value[8] = {};
    uint32_t length = 4;
    // The quotes are dropped and length becomes the 4 characters written.
    EXPECT_EQ(d.session.GetTokenValueText(&index, 5, value, &length), 0);
    EXPECT_STREQ(value, "ab c");
    EXPECT_EQ(length, 4u);
    length = 3;
    // With room for only 3, the value does not fit: the code is 16 and length is left at 3.
    EXPECT_EQ(d.session.GetTokenValueText(&index, 5, value, &length), 16);
    EXPECT_EQ(length, 3u);
}

}  // namespace
