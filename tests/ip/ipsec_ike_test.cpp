// IPsec and IKE: the value checks and key rules of the policy and
// association tables, the key and host rules of the IKE tables with their
// effects on the clients, and the commands over them.
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/session_driver.h"
#include "common/values/ip_values.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/ports/ip_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "ip/services/ike/ike_tables.h"
#include "ip/services/ipsec/ipsec_tables.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Resource types of IPsec and IKE. SetUp adds instance 1 of each, and Port looks up that instance.
constexpr uint16_t kIpSecRes = 653, kIkeRes = 654;

class IpsecIke : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        ASSERT_EQ(ResAdd(kIpSecRes, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(kIkeRes, 1, 0), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kIpsecSaTable));
        ASSERT_TRUE(TabExists(kIkeCliTable));
    }
    // Values up to 160 bytes are copied into a zeroed buffer, so the field sees zero padding past
    // length.
    static int SetBytes(uint16_t table, uint32_t row, uint16_t column, const void* value, uint32_t length) {
        uint8_t data[160] = {};
        std::memcpy(data, value, length);
        return TabSetParam(table, row, column, data, &length);
    }
    template <class T>
    static int SetVal(uint16_t table, uint32_t row, uint16_t column, T value) {
        // sizeof value picks the field width, so SetVal<uint8_t> writes one byte and
        // SetVal<uint16_t> writes two.
        return SetBytes(table, row, column, &value, sizeof value);
    }
    static cIpSecAssoc Sa(uint32_t row) {
        cIpSecAssoc a{};
        EXPECT_EQ(TabGetRecord(kIpsecSaTable, row, &a, sizeof a), CFG_SUCCESS);
        return a;
    }
    static cIkeClient Client(uint32_t row) {
        cIkeClient c{};
        EXPECT_EQ(TabGetRecord(kIkeCliTable, row, &c, sizeof c), CFG_SUCCESS);
        return c;
    }
    static uint16_t Port(uint16_t type) {
        uint16_t port = kPortNone;
        // port stays kPortNone when the lookup fails, and the EXPECT reports the failure.
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        return port;
    }
    std::string Run(const std::string& line) {
        std::string text;
        // Joins the output of every pass the driver runs for the line.
        for (const CliPass& pass : d.RunAll(line)) text += pass.output;
        return text;
    }
    // One super-user driver per fixture, so all commands within a test share its session.
    CliDriver d{CLI_SUPER};
};

// Full command replies arrive between two CRLF pairs before the text and one after it.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

TEST_F(IpsecIke, NewRowsHoldTheirDefaults) {
    cIpSecPolicy p{};
    IpsecPolicyRowInit(p);
    cIpAddrMask net{};
    // srcNet is raw bytes, so it is copied into a cIpAddrMask to read address 0 and a mask of all
    // ones.
    std::memcpy(&net, p.srcNet, sizeof net);
    EXPECT_EQ(+p.rule, 2);
    EXPECT_EQ(+net.address, 0u);
    EXPECT_EQ(+net.mask, 0xFFFFFFFFu);
    EXPECT_EQ(+p.bundle, 0xFFFF);
    // Row 7 was never set, so its record shows the association defaults: side 3, bundle 0xFFFF and
    // an empty auth key, whose first byte is the key length.
    const cIpSecAssoc a = Sa(7);
    EXPECT_EQ(+a.side, 3);
    EXPECT_EQ(+a.bundle, 0xFFFF);
    EXPECT_EQ(+a.authKey[0], 0);
    cIkeHost h{};
    IkeHostRowInit(h);
    EXPECT_EQ(+h.cipher, 8);
    EXPECT_EQ(+h.natTraversal, 255);
    EXPECT_EQ(+h.dpdTimeout, 120);
    EXPECT_EQ(+h.localIp.ipRes, kIpResNone);
    const cIkeClient c = Client(0);
    EXPECT_EQ(+c.host, 255);
    EXPECT_EQ(+c.passive, 1);
    EXPECT_EQ(+c.lifetime, 28800u);

    CPortRecordIKE ike{};
    ASSERT_EQ(PortGetRecord(Port(kIkeRes), &ike, sizeof ike), CFG_SUCCESS);
    // The IKE port record carries its own defaults, p20 500 and p21 4500.
    EXPECT_EQ(+ike.p20, 500);
    EXPECT_EQ(+ike.p21, 4500);
    EXPECT_STREQ(reinterpret_cast<const char*>(ike.p11), "C:\\APP\\IKE\\");
}

TEST_F(IpsecIke, ResourceParameterChecks) {
    const struct {
        uint16_t type, id;
        uint32_t value, width;
        int expected;
    } cases[] = {
        {kIpSecRes, 4, 0xFFFE, 2, 0},  {kIpSecRes, 4, 5, 2, 15},      {kIpSecRes, 9, 4097, 2, 15},
        {kIpSecRes, 16, 495, 2, 15},   {kIpSecRes, 14, 250, 2, 0},    {kIkeRes, 20, 501, 2, 15},
        {kIkeRes, 20, 500, 2, 0},      {kIkeRes, 21, 4501, 2, 15},    {kIkeRes, 12, 255, 1, 14},
        {kIkeRes, 9, 6, 1, 15},        {kIkeRes, 15, 9, 1, 15},
    };
    for (const auto& c : cases) {
        uint8_t bytes[4] = {};
        std::memcpy(bytes, &c.value, sizeof bytes);
        uint32_t length = c.width;
        // Each case writes width bytes to one parameter of the port. IKE id 20 takes 500 but not
        // 501, id 21 refuses 4501, and IPsec id 4 takes 0xFFFE but not 5.
        EXPECT_EQ(PortSetParam(Port(c.type), c.id, bytes, &length), c.expected) << c.type << " " << c.id;
    }
}

TEST_F(IpsecIke, PolicyNetworkCheck) {
    const struct {
        uint32_t address, mask;
        int expected;
    } cases[] = {
        {Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), 0}, {Addr(10, 1, 2, 3), Addr(255, 255, 0, 0), 18},
        {0, 0, 0},                                    {0, Addr(255, 255, 0, 0), 18},
        {Addr(10, 1, 0, 0), Addr(255, 0, 255, 0), 14}, {0, 0xFFFFFFFF, 0},
    };
    for (const auto& c : cases) {
        const cIpAddrMask net{c.address, c.mask};
        EXPECT_EQ(SetBytes(kIpsecPolicyTable, 0, kIpsecPolNetSrc, &net, sizeof net), c.expected) << c.address;
    }
    // Bundle 256 is out of range in both tables.
    EXPECT_EQ(SetVal<uint16_t>(kIpsecPolicyTable, 0, kIpsecPolBundle, 256), 15);
    EXPECT_EQ(SetVal<uint16_t>(kIpsecSaTable, 0, kIpsecSaBundle, 256), 15);
}

TEST_F(IpsecIke, SpiUniqueAmongPresentAssociations) {
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaUsed, 1), 0);
    // SPI 255 fails with 15, while 256 passes.
    EXPECT_EQ(SetVal<uint32_t>(kIpsecSaTable, 0, kIpsecSaSpi, 255), 15);
    ASSERT_EQ(SetVal<uint32_t>(kIpsecSaTable, 1, kIpsecSaSpi, 256), 0);
    EXPECT_EQ(SetVal<uint32_t>(kIpsecSaTable, 0, kIpsecSaSpi, 256), 0);  // row 1 not present
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 2, kIpsecSaUsed, 1), 0);
    // Uniqueness counts only present rows: row 1 is not used, so row 0 may share 256. Once row 2
    // is used, the same value clashes with 18.
    EXPECT_EQ(SetVal<uint32_t>(kIpsecSaTable, 2, kIpsecSaSpi, 256), 18);
}

TEST_F(IpsecIke, KeysFollowTheirAlgorithm) {
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaAuth, 1), 0);  // MD5
    // An MD5 key must have 16 characters and may contain spaces; 15 characters fail with 16.
    EXPECT_EQ(IpsecSaSetKey(0, kIpsecSaAuthKey, "0123456789abcde", 15), 16);
    ASSERT_EQ(IpsecSaSetKey(0, kIpsecSaAuthKey, "0123456789 bcdef", 16), 0);
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaAuth, 0), 0);  // NONE keeps it
    EXPECT_EQ(+Sa(0).authKey[0], 16);
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaAuth, 1), 0);  // MD5 again keeps it
    EXPECT_EQ(+Sa(0).authKey[0], 16);
    // Here a key survives a switch to NONE, back to MD5, or from 3DES to AES192. SHA1 and AES128
    // clear it, leaving length byte 0.
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaAuth, 2), 0);  // SHA1 clears it
    EXPECT_EQ(+Sa(0).authKey[0], 0);

    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaCipher, 2), 0);  // 3DES
    EXPECT_EQ(IpsecSaSetKey(0, kIpsecSaEncKey, "0123456789abcdef", 16), 16);
    ASSERT_EQ(IpsecSaSetKey(0, kIpsecSaEncKey, "0123456789abcdef01234567", 24), 0);
    char clear[33] = {};
    // IpsecSaGetKey gives back the clear text that was set.
    ASSERT_EQ(IpsecSaGetKey(0, kIpsecSaEncKey, clear, sizeof clear), 0);
    EXPECT_STREQ(clear, "0123456789abcdef01234567");
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaCipher, 7), 0);  // AES192 keeps it
    EXPECT_EQ(+Sa(0).encKey[0], 24);
    ASSERT_EQ(SetVal<uint8_t>(kIpsecSaTable, 0, kIpsecSaCipher, 6), 0);  // AES128 clears it
    EXPECT_EQ(+Sa(0).encKey[0], 0);
    // A control character in the key fails with 14.
    EXPECT_EQ(IpsecSaSetKey(0, kIpsecSaEncKey, "bad\x01key!", 8), 14);
}

TEST_F(IpsecIke, PresharedKeyRules) {
    ASSERT_EQ(IkePskAdd(0), 0);
    EXPECT_EQ(IkePskAdd(0), 60);
    ASSERT_EQ(IkePskAdd(1), 0);
    ASSERT_EQ(SetVal<uint8_t>(kIkePskTable, 5, kIkePskType, 4), 0);  // a row not present
    ASSERT_EQ(SetVal<uint8_t>(kIkePskTable, 0, kIkePskType, 4), 0);
    // A second add of the same row fails with 60. Type 4 on the absent row 5 passes unchecked, but
    // among present rows only one may hold type 4: row 1 fails with 18, while row 0, the holder,
    // may set it again.
    EXPECT_EQ(SetVal<uint8_t>(kIkePskTable, 1, kIkePskType, 4), 18);
    EXPECT_EQ(SetVal<uint8_t>(kIkePskTable, 0, kIkePskType, 4), 0);  // the row that holds it

    const std::string key64(64, 'k');
    EXPECT_EQ(IkePskSetKey(1, key64.c_str(), 64), 0);
    // Keys take up to 64 characters. A 65th character fails with 16, and a tab fails with 14.
    EXPECT_EQ(IkePskSetKey(1, (key64 + "k").c_str(), 65), 16);
    EXPECT_EQ(IkePskSetKey(1, "a\tb", 3), 14);
    char clear[65] = {};
    ASSERT_EQ(IkePskGetKey(1, clear, sizeof clear), 0);
    EXPECT_EQ(std::string(clear), key64);

    // Moving a row carries its key: row 1 disappears and row 7 returns the same clear text. Moving
    // onto a used row gives 60, and moving a row onto itself gives 12.
    ASSERT_EQ(IkePskMove(1, 7), 0);
    EXPECT_FALSE(TabRowExists(kIkePskTable, 1));
    ASSERT_TRUE(TabRowExists(kIkePskTable, 7));
    std::memset(clear, 0, sizeof clear);
    ASSERT_EQ(IkePskGetKey(7, clear, sizeof clear), 0);
    EXPECT_EQ(std::string(clear), key64);
    EXPECT_EQ(IkePskMove(0, 7), 60);
    EXPECT_EQ(IkePskMove(0, 0), 12);
}

TEST_F(IpsecIke, DeadPeerDetectionOrder) {
    ASSERT_EQ(IkeHostAdd(0), 0);
    // With the default timeout of 120, a delay of 200 fails with 18; once the timeout is 300 the
    // same delay passes. The timeout itself stops at 1800.
    EXPECT_EQ(SetVal<uint16_t>(kIkeHostTable, 0, kIkeHostDpdDelay, 200), 18);
    ASSERT_EQ(SetVal<uint16_t>(kIkeHostTable, 0, kIkeHostDpdTout, 300), 0);
    EXPECT_EQ(SetVal<uint16_t>(kIkeHostTable, 0, kIkeHostDpdDelay, 200), 0);
    EXPECT_EQ(SetVal<uint16_t>(kIkeHostTable, 0, kIkeHostDpdTout, 1800), 0);
    EXPECT_EQ(SetVal<uint16_t>(kIkeHostTable, 0, kIkeHostDpdTout, 1801), 15);
}

TEST_F(IpsecIke, HostAddressesSteerTheirClients) {
    ASSERT_EQ(IkeHostAdd(5), 0);
    // A client may only point at a host row that exists; row 9 is free, so the write gives 14.
    EXPECT_EQ(SetVal<uint8_t>(kIkeCliTable, 1, kIkeCliHost, 9), 14);  // free host row
    for (uint32_t c : {1u, 2u}) {
        ASSERT_EQ(IkeCliAdd(c), 0);
        ASSERT_EQ(SetVal<uint8_t>(kIkeCliTable, c, kIkeCliHost, 5), 0);
        ASSERT_EQ(SetVal<uint8_t>(kIkeCliTable, c, kIkeCliPassive, 0), 0);
    }
    cIkePeerAddr any{};
    ASSERT_EQ(any.Parse("*"), 0);
    // A wildcard remote address forces both clients of the host to passive, and switching one back
    // then fails with 18.
    ASSERT_EQ(SetBytes(kIkeHostTable, 5, kIkeHostRemIp, &any, sizeof any), 0);
    EXPECT_EQ(+Client(1).passive, 1);
    EXPECT_EQ(+Client(2).passive, 1);
    EXPECT_EQ(SetVal<uint8_t>(kIkeCliTable, 1, kIkeCliPassive, 0), 18);

    cIkePeerAddr peer{};
    ASSERT_EQ(peer.Parse("10.1.1.1"), 0);
    ASSERT_EQ(SetBytes(kIkeHostTable, 5, kIkeHostRemIp, &peer, sizeof peer), 0);
    cAddrOrIpPort local{};
    local.SetIpPort(3);
    ASSERT_EQ(SetBytes(kIkeHostTable, 5, kIkeHostLocIp, &local, sizeof local), 0);
    // A concrete peer with local IP port 3 makes client 1 active again, and passive 1 then fails
    // with 18 for client 2.
    EXPECT_EQ(+Client(1).passive, 0);
    EXPECT_EQ(SetVal<uint8_t>(kIkeCliTable, 2, kIkeCliPassive, 1), 18);

    ASSERT_EQ(IkeHostMove(5, 9), 0);
    // Moving the host carries its clients' host field to 9, and removing the host resets both
    // clients to 255.
    EXPECT_EQ(+Client(1).host, 9);
    EXPECT_EQ(IkeHostMove(9, 9), 0);
    ASSERT_EQ(IkeHostRemove(9), 0);
    EXPECT_EQ(+Client(1).host, 255);
    EXPECT_EQ(+Client(2).host, 255);
}

TEST_F(IpsecIke, ClientNetworks) {
    const struct {
        uint32_t address, mask;
        int expected;
    } cases[] = {
        {0xFFFFFFFF, 0xFFFFFFFF, 0},
        {Addr(192, 168, 1, 0), Addr(255, 255, 255, 0), 0},
        {Addr(192, 168, 1, 1), Addr(255, 255, 255, 0), 18},
    };
    // A client network may also set no address bits outside its mask, but all ones under all ones
    // passes.
    for (const auto& c : cases) {
        const cIpAddrMask net{c.address, c.mask};
        EXPECT_EQ(SetBytes(kIkeCliTable, 0, kIkeCliNetLoc, &net, sizeof net), c.expected) << c.address;
    }
}

TEST_F(IpsecIke, IpsecCommands) {
    const struct {
        const char* line;
        std::string expected;
    } cases[] = {
        {"A IPSEC POLICY:5", Framed("COMMAND EXECUTED ")},
        {"A IPSEC POLICY:256", Framed("INVALID VALUE 'POLICY:256'")},
        {"A IPSEC POLICY:1 NAME:a FOO:b", Framed("UNKNOWN PARAMETER 'FOO:b'")},
        {"A IPSEC SA:0", Framed("COMMAND EXECUTED ")},
        {"S IPSEC SA:0 AUTHKEY:abc", Framed("BAD PARAMETER 'AUTHKEY:'")},
        {"S IPSEC SA:0 CIPHER:DES", Framed("BAD PARAMETER 'CIPHER:DES'")},
        {"S IPSEC SA:0 SPI:FF", Framed("INVALID VALUE 'SPI:FF'")},
        {"S IPSEC SA:0 SPI:0x100", Framed("BAD VALUE 'SPI:0x100'")},
        {"S IPSEC SA:0 AUTH:MD5 AUTHKEY:short", Framed("BAD LENGTH 'AUTHKEY:'")},
        {"S IPSEC SA:0 PROT:ESP CIPHER:DES ENCKEY:ABCDEFGH", Framed("COMMAND EXECUTED ")},
        {"S IPSEC SA:0 ENCKEY:ABC", Framed("BAD LENGTH 'ENCKEY:'")},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.line), c.expected) << c.line;
    // The add with an unknown parameter was refused as a whole, so policy 1 does not exist.
    EXPECT_FALSE(TabRowExists(kIpsecPolicyTable, 1));
    const uint8_t* row = TabGetRow(kIpsecSaTable, 0);
    ASSERT_NE(row, nullptr);
    const uint8_t key[] = {8, 0xBE, 0xBD, 0xBC, 0xBB, 0xBA, 0xB9, 0xB8, 0xB7};
    // The row holds the key at offset 70 as this nine-byte pattern, whose first byte is the length
    // 8. The display shows asterisks, not the clear text.
    EXPECT_EQ(std::memcmp(row + 70, key, sizeof key), 0);
    const std::string shown = Run("D IPSEC SA:0");
    EXPECT_NE(shown.find("ENCKEY:       ********"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("ABCDEFGH"), std::string::npos);

    ASSERT_EQ(Run("A IPSEC POLICY:1"), Framed("COMMAND EXECUTED "));
    EXPECT_EQ(Run("S IPSEC POLICY:1 NET-SRC:10.0.0.0"), Framed("BAD VALUE 'NET-SRC:10.0.0.0'"));
    ASSERT_EQ(Run("S IPSEC POLICY:1 NET-SRC:10.0.0.0/8 BUNDLE:3"), Framed("COMMAND EXECUTED "));
    std::string table = Run("D IPSEC POLICY");
    EXPECT_NE(table.find("010.000.000.000/08"), std::string::npos) << table;
    // The policy display marks bundle 3 in brackets until an association takes that bundle.
    EXPECT_NE(table.find("[3]"), std::string::npos) << table;
    ASSERT_EQ(Run("S IPSEC SA:0 BUNDLE:3"), Framed("COMMAND EXECUTED "));
    table = Run("D IPSEC POLICY");
    EXPECT_EQ(table.find("[3]"), std::string::npos) << table;
}

TEST_F(IpsecIke, StoredKeysSurviveTheFile) {
    ASSERT_EQ(Run("A IPSEC SA:0 PROT:ESP CIPHER:DES ENCKEY:ABCDEFGH"), Framed("COMMAND EXECUTED "));
    ASSERT_EQ(IkePskAdd(2), 0);
    ASSERT_EQ(IkePskSetKey(2, "pre shared", 10), 0);
    char pattern[] = "/tmp/zvkike.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/DAVODIR.CFG";
    // The configuration is saved, the store is torn down and rebuilt, and the file is loaded
    // again, so the keys must come back from the file alone.
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS);
    const uint8_t* row = TabGetRow(kIpsecSaTable, 0);
    ASSERT_NE(row, nullptr);
    const uint8_t key[] = {8, 0xBE, 0xBD, 0xBC, 0xBB, 0xBA, 0xB9, 0xB8, 0xB7};
    EXPECT_EQ(std::memcmp(row + 70, key, sizeof key), 0);
    // After the reload the SA key bytes match the pattern the command wrote, and bytes 79 to 102
    // of the row stay zero. The preshared key reads back as it was set.
    EXPECT_EQ(row + 103, std::find_if(row + 79, row + 103, [](uint8_t b) { return b != 0; }));
    char clear[65] = {};
    ASSERT_EQ(IkePskGetKey(2, clear, sizeof clear), 0);
    EXPECT_STREQ(clear, "pre shared");
    std::remove(path.c_str());
    rmdir(pattern);
}

TEST_F(IpsecIke, IkeCommands) {
    // The checks reach across commands: PASSIVE:NO conflicts with host 2's wildcard remote
    // address, and DPD-DELAY:200 conflicts with the default timeout of 120. ID alone is refused
    // but passes alongside ID-TYPE:FQDN.
    const struct {
        const char* line;
        std::string expected;
    } cases[] = {
        {"D IKE HOST", "*** NO IKE HOST CONNECTION DEFINED ***"},
        {"A IKE CLI:255", Framed("INVALID VALUE 'CLI:255'")},
        {"A IKE CLI:4 HOST:9", Framed("BAD VALUE 'HOST:9'")},
        {"A IKE HOST:2 REMIP:*", Framed("COMMAND EXECUTED ")},
        {"A IKE CLIE:3 HOST-ID:2", Framed("COMMAND EXECUTED ")},
        {"A IKE CLI:3", Framed("IKE CLIENT NETWORK ALREADY EXISTS ")},
        {"S IKE CLI:3 PASSIVE:NO", Framed("CONFLICTING VALUE 'PASSIVE:NO'")},
        {"S IKE HOST:2 DPD-DELAY:200", Framed("CONFLICTING VALUE 'DPD-DELAY:200'")},
        {"S IKE HOST:2 ID:abc", Framed("BAD PARAMETER 'ID:abc'")},
        {"S IKE HOST:2 ID-TYPE:REMIP", Framed("BAD VALUE 'ID-TYPE:REMIP'")},
        {"S IKE HOST:2 ID-TYPE:FQDN ID:abc SA-TRY:NOMAX", Framed("COMMAND EXECUTED ")},
        {"S IKE HOST:2 SA-TRY:101", Framed("INVALID VALUE 'SA-TRY:101'")},
        {"S IKE HOST:2 XAUTH-PWD:123456789012345678901234567890123", Framed("BAD LENGTH 'XAUTH-PWD:'")},
        {"D IKE HOST:1-3 -CLI", Framed("UNEXPECTED PARAMETER '-CLI'")},
        {"M IKE CLI:3", Framed("PARAMETER 'CLI:' EXPECTED ")},
        {"M IKE CLI:3 CLIE:7", Framed("COMMAND EXECUTED ")},
        {"A IKE PSK:0 PEER-ID-TYPE:IP PEER-IP:1.2.3.4 KEY:secret", Framed("COMMAND EXECUTED ")},
        {"S IKE PSK:0 KEY:\"bad\x01\"", Framed("BAD VALUE 'KEY:'")},
        {"S IKE PSK:0 PEER-ID:x", Framed("BAD PARAMETER 'PEER-ID:x'")},
    };
    for (const auto& c : cases) {
        const std::string got = Run(c.line);
        // Replies are matched as substrings because display output need not carry the frame.
        EXPECT_NE(got.find(c.expected), std::string::npos) << c.line << "\n" << got;
    }
    // The refused add leaves no client 4, and the move took client 3 to row 7, which host 2's
    // client list then shows.
    EXPECT_FALSE(TabRowExists(kIkeCliTable, 4));
    EXPECT_TRUE(TabRowExists(kIkeCliTable, 7));
    char clear[65] = {};
    ASSERT_EQ(IkePskGetKey(0, clear, sizeof clear), 0);
    EXPECT_STREQ(clear, "secret");
    const std::string keys = Run("D IKE PSK");
    // The key list masks each key and prints the peer address zero-padded.
    EXPECT_NE(keys.find("0    ******** IP             001.002.003.004"), std::string::npos) << keys;
    const std::string host = Run("D IKE HOST:2 -CLI");
    EXPECT_NE(host.find("IKE Clients: "), std::string::npos) << host;
    EXPECT_NE(host.find("\r\n7     "), std::string::npos) << host;
    EXPECT_NE(Run("D IKE CLI HOST:3").find("*** NO IKE CLIENT NETWORK ***"), std::string::npos);
    EXPECT_NE(Run("D IKE CLI HOST:255").find("INVALID VALUE 'HOST:255'"), std::string::npos);
}

TEST_F(IpsecIke, ResourceCommands) {
    // Resources are addressed by type name and instance, as Ike-1 and IpSec-1. The local UDP port
    // is read only, and TTL takes COPY but not 0.
    EXPECT_NE(Run("S P RES:Ike-1 NATT:SYS").find(" BAD VALUE 'NATT:SYS'"), std::string::npos);
    EXPECT_NE(Run("S P RES:Ike-1 udp-locport:500").find("READ ONLY"), std::string::npos);
    EXPECT_EQ(Run("S P RES:Ike-1 MODE-CFG-DNS:#"), Framed("BAD VALUE 'MODE-CFG-DNS:#'"));
    EXPECT_NE(Run("S P RES:IpSec-1 TTL:0").find("INVALID VALUE 'TTL:0'"), std::string::npos);
    ASSERT_NE(Run("S P RES:IpSec-1 TTL:COPY").find("COMMAND EXECUTED"), std::string::npos);
    EXPECT_NE(Run("D P RES:IpSec-1").find("TTL:COPY"), std::string::npos);
}

}  // namespace
