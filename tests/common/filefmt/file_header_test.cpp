/*
 * Pins the byte layout of the file header records and the tests they answer. Most records open
 * with a text part: a two-character format code, a six-character tag from offset 3, zero-padded
 * decimal version and revision fields, and a 30-character description ending in 0x1A.
 * Little-endian binary fields follow, and the last two bytes hold an FCS that SetFcs writes and
 * that IsFcsGood, IsValid, IsKind and the version tests check. Bytes takes a record's raw bytes,
 * and every expected string is exactly the record's size. Digit fields are written and read at
 * fixed width.
 */
#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

template <class T>
std::string Bytes(const T& record)
{
    // Raw object bytes, sizeof long, for comparison with the expected layouts.
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

std::string Z(size_t n)
{
    return std::string(n, '\0');
}

struct Layout {
    const char* name;
    std::function<std::string()> build;
    std::string expected;
};

TEST(FileHeader, EveryVariantIsLaidOutByteForByte)
{
    // The generic record is 66 bytes: 23 text, 30 description, 0x1A, 12 binary. Kind 0 gets code
    // 01 on the generic text, while unknown kind 80 falls back to the InitGeneric layout with 00.
    // Records filled with 0x55 first show that Init clears every byte. The system log is 89 bytes,
    // with its description between CR LF pairs.
    const Layout layouts[] = {
        {"generic", [] { cFileHeader h; h.InitGeneric(); return Bytes(h); },
         "00 GNR    00000.000 00 Uninitialised ZVK file header \x1A" + Z(12)},
        {"typed by kind 35", [] { cFileHeader h; h.InitKind(35); return Bytes(h); },
         "01 ADDRBK 00000.000 00 Address Book Service DB       \x1A" + Z(12)},
        {"typed by kind 0", [] { cFileHeader h; h.InitKind(0); return Bytes(h); },
         "01 GNR    00000.000 00 Uninitialised ZVK file header \x1A" + Z(12)},
        {"unknown kind", [] { cFileHeader h; h.InitKind(80); return Bytes(h); },
         "00 GNR    00000.000 00 Uninitialised ZVK file header \x1A" + Z(12)},
        {"debug log", [] { cDbgLogHeader h; h.Init(); return Bytes(h); },
         "01 DBGLOG 00000.000 00 Morvek ZVK Debug log          \x1A" + Z(12)},
        {"trace", [] { cTrcFileHeader h; std::memset(&h, 0x55, sizeof h); h.Init(); return Bytes(h); },
         "01 TRC    00000.000 00 Morvek ZVK trace              \x1A" + Z(12) + Z(1240)},
        {"configuration", [] { cCfgFileHeader h; h.Init(); return Bytes(h); },
         "03 CFG    00000.000 01 Morvek ZVK configuration      \x1A" + Z(17)},
        {"system log", [] { cSysLogHeader h; std::memset(&h, 0x55, sizeof h); h.Init(); return Bytes(h); },
         "04 SYSLOG 00000.000 " + Z(10) + " " + Z(10) + " " + Z(2) + " " + Z(10) +
             "\r\nMorvek ZVK System log         \r\n"},
        {"user log", [] { cUsrLogHeader h; std::memset(&h, 0x55, sizeof h); h.Init(); return Bytes(h); },
         "09 USRLOG 00000.000 " + Z(10) + " " + Z(10) + " " + Z(10) + " " + Z(2) + " " + Z(10) +
             "\r\nZVK User's call log           \r\n"},
        {"package", [] { cPkgFileHeader h; h.Init(); return Bytes(h); },
         "05 ZVKPKG 00000.00000.00000 00 Morvek ZVK Package file       \x1A" + Z(12)},
        {"package block", [] { cPkgBlockHeader h; std::memset(&h, 0x55, sizeof h); h.Init(); return Bytes(h); },
         Z(4) + std::string("\x01\x00", 2) + Z(96)},
        {"dhcp bindings", [] { cDhcpBindHeader h; h.Init(); return Bytes(h); },
         "06 DHCBND 00001.000 00 Morvek ZVK Dhcp Bindings file \x1A" + Z(10)},
        {"ike", [] { cIkeFileHeader h; h.Init(); return Bytes(h); },
         "07 IKE    00001.000 00 Morvek ZVK IKE file           \x1A" + Z(10)},
        {"video storage", [] { cVsStorageHeader h; h.Init(); return Bytes(h); },
         "0C VSSTRG 00001.000 ZVK VS storage file           \x1A" + Z(10)},
    };
    for (const Layout& l : layouts)
        EXPECT_EQ(l.build(), l.expected) << l.name;
}

// Seals a header, then checks: valid; any flipped bit invalid; a new format
// code (sealed again) still valid; a tag differing in a trailing blank invalid.
template <class T>
void CheckSealAndTests(const char* name, const std::function<void(T&)>& init,
                       const std::function<bool(const T&)>& valid, size_t tagOffset)
{
    T h;
    init(h);
    // An unsealed header fails its own test.
    EXPECT_FALSE(valid(h)) << name << ": Init does not seal";
    h.SetFcs();
    auto* p = reinterpret_cast<uint8_t*>(&h);
    // The seal is Fcs16Of over all bytes but the last two, stored low byte first.
    EXPECT_EQ(p[sizeof h - 2] | p[sizeof h - 1] << 8, Fcs16Of(&h, sizeof h - 2)) << name;
    EXPECT_TRUE(h.IsFcsGood()) << name;
    EXPECT_TRUE(valid(h)) << name;

    // Every seventh byte gets bit 4 flipped, across text, binary fields and the FCS itself; none
    // may pass.
    for (size_t i = 0; i < sizeof h; i += 7) {
        T bad = h;
        reinterpret_cast<uint8_t*>(&bad)[i] ^= 0x10;
        EXPECT_FALSE(valid(bad)) << name << " byte " << i;
    }
    T recoded = h;
    // Format code 0B, sealed again, still passes, so these tests do not reject another code.
    std::memcpy(&recoded, "0B", 2);
    recoded.SetFcs();
    EXPECT_TRUE(valid(recoded)) << name;

    T retagged = h;
    char* tag = reinterpret_cast<char*>(&retagged) + tagOffset;
    // The last tag character toggles between blank and X, so the tag is compared over all six
    // characters, blanks included.
    tag[5] = (tag[5] == ' ') ? 'X' : ' ';
    retagged.SetFcs();
    EXPECT_FALSE(valid(retagged)) << name;
}

TEST(FileHeader, SealedVariantsPassTheirTestsAndDamageFailsThem)
{
    CheckSealAndTests<cFileHeader>(
        "kind 30", [](cFileHeader& h) { h.InitKind(kHdrKindLcs); },
        [](const cFileHeader& h) { return h.IsKind(kHdrKindLcs); }, 3);
    CheckSealAndTests<cDbgLogHeader>(
        "debug log", [](cDbgLogHeader& h) { h.Init(); },
        [](const cDbgLogHeader& h) { return h.IsValid(); }, 3);
    CheckSealAndTests<cCfgFileHeader>(
        "configuration", [](cCfgFileHeader& h) { h.Init(); },
        [](const cCfgFileHeader& h) { return h.IsValid(); }, 3);
    CheckSealAndTests<cPkgFileHeader>(
        "package", [](cPkgFileHeader& h) { h.Init(); },
        [](const cPkgFileHeader& h) { return h.IsValid(); }, 3);
    CheckSealAndTests<cDhcpBindHeader>(
        "dhcp bindings", [](cDhcpBindHeader& h) { h.Init(); },
        [](const cDhcpBindHeader& h) { return h.IsValid(); }, 3);
    CheckSealAndTests<cIkeFileHeader>(
        "ike", [](cIkeFileHeader& h) { h.Init(); },
        [](const cIkeFileHeader& h) { return h.IsValid(); }, 3);
}

TEST(FileHeader, KindTestsNeedTheRightTag)
{
    cFileHeader h;
    h.InitKind(kHdrKindIoLog);
    h.SetFcs();
    EXPECT_TRUE(h.IsKind(kHdrKindIoLog));
    EXPECT_FALSE(h.IsKind(kHdrKindAddrBook));
    // Kinds outside the range, -1 and kHdrKindCount, never match.
    EXPECT_FALSE(h.IsKind(-1));
    EXPECT_FALSE(h.IsKind(kHdrKindCount));

    cDhcpBindHeader d;
    d.Init();
    d.SetFcs();
    // A sealed DHCP bindings header viewed as an IKE header fails because the tags differ.
    EXPECT_FALSE(reinterpret_cast<const cIkeFileHeader&>(d).IsValid());
}

TEST(FileHeader, DigitsAreFixedWidthAndKeepTheLeadingDigits)
{
    const struct {
        uint32_t value, width;
        const char* text;
    } cases[] = {
        {1, 5, "00001"}, {0, 2, "00"}, {1234, 3, "123"}, {100, 2, "10"},
        {123456, 5, "12345"}, {4294967295u, 10, "4294967295"}, {7, 1, "7"},
    };
    for (const auto& c : cases) {
        char field[12];
        std::memset(field, '#', sizeof field);
        // Width is exact: extra digits keep the leading ones (1234 in three gives 123), and the
        // byte after the field stays '#'.
        HdrPutDigits(field, c.width, c.value);
        EXPECT_EQ(std::string(field, c.width), c.text) << c.value;
        EXPECT_EQ(field[c.width], '#') << c.value;
    }
}

TEST(FileHeader, VersionAndRevisionFields)
{
    cFileHeader h;
    h.InitKind(kHdrKindAddrBook);
    h.SetVersion(1, 0);
    h.SetRevision(1);
    // Offsets 10 to 21: five major digits, a dot, three minor digits, a blank and two revision
    // digits.
    EXPECT_EQ(Bytes(h).substr(10, 12), "00001.000 01");
    // Minor 1234 keeps 123 and revision 100 keeps 10, as HdrPutDigits truncates.
    h.SetVersion(8, 1234);
    h.SetRevision(100);
    EXPECT_EQ(Bytes(h).substr(10, 12), "00008.123 10");

    uint32_t major = 0, minor = 0;
    h.GetVersion(&major, &minor);
    EXPECT_EQ(major, 8);
    EXPECT_EQ(minor, 123);
    EXPECT_EQ(h.GetRevision(), 10);
    h.SetFcs();
    // Asked only after sealing; a wrong minor or kind fails.
    EXPECT_TRUE(h.HasKindVersion(kHdrKindAddrBook, 8, 123));
    EXPECT_FALSE(h.HasKindVersion(kHdrKindAddrBook, 8, 12));
    EXPECT_FALSE(h.HasKindVersion(kHdrKindLcs, 8, 123));

    // A field is read up to its first non-digit.
    std::memcpy(h.major, "12a45", 5);
    std::memcpy(h.minor, "x12", 3);
    // 12a45 stops at 'a', giving 12; x12 has no leading digit and gives 0.
    HdrParseVersion(&h, &major, &minor);
    EXPECT_EQ(major, 12);
    EXPECT_EQ(minor, 0);
}

TEST(FileHeader, VersionTestsOfTheLogAndConfigurationHeaders)
{
    cDbgLogHeader dbg;
    dbg.Init();
    dbg.SetVersion(3, 2);
    dbg.SetRevision(4);
    dbg.SetFcs();
    EXPECT_TRUE(dbg.HasVersion(3, 2));
    EXPECT_FALSE(dbg.HasVersion(3, 1));
    EXPECT_TRUE(dbg.HasRevision(4));
    EXPECT_FALSE(dbg.HasRevision(5));

    cCfgFileHeader cfg;
    cfg.Init();
    cfg.SetVersion(8, 11);
    cfg.SetRevision(1);
    cfg.SetState(1);
    cfg.SetFileLength(0x01020304);
    cfg.SetFlags(0x8000);
    cfg.SetFcs();
    EXPECT_TRUE(cfg.HasVersion(8, 11));
    EXPECT_TRUE(cfg.HasRevision(1));
    // The state byte sits at 54, then the file length 0x01020304 little-endian from 55.
    EXPECT_EQ(Bytes(cfg).substr(54, 5), std::string("\x01\x04\x03\x02\x01", 5));
    cfg.SetVersion(8, 10);
    EXPECT_FALSE(cfg.HasVersion(8, 10)); // not sealed again

    cTrcFileHeader trc;
    trc.Init();
    // The version goes into the embedded header, and the wrapper's tests read it there.
    trc.header.SetVersion(10, 0);
    trc.header.SetRevision(1);
    trc.header.SetFcs();
    EXPECT_TRUE(trc.IsTrace());
    EXPECT_TRUE(trc.HasVersion(10, 0));
    EXPECT_TRUE(trc.HasRevision(1));
    EXPECT_FALSE(trc.HasRevision(0));
}

// A digit field is read whole, as wide as it is: ten digits can exceed 32
// bits and five digits 16 bits, and such a value is not its remainder.
TEST(FileHeader, DigitFieldsAreReadWhole)
{
    struct Case {
        const char* field;
        uint32_t digits;
        uint64_t value;
    };
    // Digits are read into 64 bits, so 4294967296 stays itself rather than 0; a leading blank
    // reads no digits and overwrites the initial 1 with 0.
    const Case cases[] = {
        {"0000051200", 10, 51200},
        {"2147483647", 10, 2147483647},
        {"2147483648", 10, 2147483648},
        {"4294967295", 10, 4294967295},
        {"4294967296", 10, 4294967296},
        {"4295018496", 10, 4295018496},
        {"9999999999", 10, 9999999999},
        {"00512x0000", 5, 512},
        {"51200     ", 5, 51200},
        {"4294967296 ", 10, 4294967296},
        {" 000051200", 0, 0},
    };
    for (const Case& c : cases) {
        uint64_t value = 1;
        EXPECT_EQ(HdrReadDigits(c.field, 10, &value), c.digits) << c.field;
        EXPECT_EQ(value, c.value) << c.field;
        EXPECT_EQ(HdrReadNumber(c.field, 10), c.value) << c.field;

        // The same field as the file size of a system log header, seen
        // through the generic header's reader.
        cSysLogHeader sys;
        sys.Init();
        // The system log holds the same ten bytes in fileSize; the first sizeof(cFileHeader)
        // bytes, read as a generic header, must give the full value through GetDecimalField20.
        std::memcpy(sys.fileSize, c.field, 10);
        cFileHeader generic;
        std::memcpy(&generic, &sys, sizeof generic);
        EXPECT_EQ(generic.GetDecimalField20(), c.value) << c.field;
    }
    // Nothing is read beyond the width.
    uint64_t value = 0;
    // Width 3 reads 123 of 123456.
    EXPECT_EQ(HdrReadDigits("123456", 3, &value), 3u);
    EXPECT_EQ(value, 123u);
}

TEST(FileHeader, VersionsBeyondSixteenBitsAreNotTheirRemainder)
{
    cFileHeader h;
    h.InitKind(kHdrKindAddrBook);
    // 65537 stays 65537, not its remainder 1 modulo 65536, so it never matches version 1.
    h.SetVersion(65537, 0);
    h.SetFcs();
    uint32_t major = 0, minor = 0;
    h.GetVersion(&major, &minor);
    EXPECT_EQ(major, 65537u);
    EXPECT_FALSE(h.HasKindVersion(kHdrKindAddrBook, 1, 0));
    h.SetVersion(99999, 999);
    h.SetFcs();
    HdrParseVersion(&h, &major, &minor);
    EXPECT_EQ(major, 99999u);
    EXPECT_EQ(minor, 999u);

    cDbgLogHeader dbg;
    dbg.Init();
    dbg.SetVersion(65538, 0);
    dbg.SetFcs();
    EXPECT_FALSE(dbg.HasVersion(2, 0));
    cCfgFileHeader cfg;
    cfg.Init();
    cfg.SetVersion(65544, 11);
    cfg.SetFcs();
    EXPECT_FALSE(cfg.HasVersion(8, 11));
    cTrcFileHeader trc;
    trc.Init();
    trc.header.SetVersion(65546, 0);
    trc.header.SetFcs();
    EXPECT_FALSE(trc.HasVersion(10, 0));
    cSysLogHeader sys;
    sys.Init();
    std::memcpy(sys.major, "65537", 5);
    // The system log is never sealed here; its version test reads the text field, and 65537 is not
    // 1.
    EXPECT_FALSE(sys.HasVersion(1, 0));
    cVsStorageHeader vs;
    vs.Init();
    vs.SetVersion(65538, 5);
    vs.GetVersion(&major, &minor);
    EXPECT_EQ(major, 65538u);
}

TEST(FileHeader, TagAndDescriptionCopiesAreBounded)
{
    cFileHeader h;
    h.InitKind(kHdrKindSysLog);
    char buf[40];
    std::memset(buf, '#', sizeof buf);
    // GetTag copies at most the room and at most the six tag characters, with no terminator.
    EXPECT_EQ(h.GetTag(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 5), "SYSL#");
    EXPECT_EQ(h.GetTag(buf, 10), 6u);
    EXPECT_EQ(std::string(buf, 7), "SYSLOG#");
    EXPECT_EQ(h.GetDescription(buf, sizeof buf), 30u);
    EXPECT_EQ(std::string(buf, 30), "Morvek ZVK System log         ");

    const std::string longText(40, 'D');
    // A 40-character description is cut to 30 bytes, and the 0x1A at offset 53 survives.
    h.SetDescription(longText.c_str(), 40);
    EXPECT_EQ(Bytes(h).substr(23, 31), std::string(30, 'D') + "\x1A");
}

TEST(FileHeader, LengthFieldsAreLittleEndianAtTheirOffsets)
{
    cFileHeader h;
    h.InitGeneric();
    // 100 plus 0x01000000 is 0x01000064, stored as 64 00 00 01 at 54; data length 7 + 1 = 8 at 58;
    // data FCS 0xBEEF as EF BE at 62.
    h.SetFileLength(100);
    h.AddFileLength(0x01000000);
    h.SetDataLength(7);
    h.AddDataLength(1);
    h.SetDataFcs(0xBEEF);
    EXPECT_EQ(Bytes(h).substr(54, 10), std::string("\x64\x00\x00\x01\x08\x00\x00\x00\xEF\xBE", 10));
    EXPECT_EQ(h.GetFileLength(), 0x01000064u);
    EXPECT_EQ(h.GetDataLength(), 8u);
    EXPECT_EQ(h.GetDataFcs(), 0xBEEF);
}

TEST(FileHeader, LogHeadersAreRecognisedByTheirTagAlone)
{
    cSysLogHeader sys;
    sys.Init();
    // Junk in dataSize and no SetFcs still leave the header recognised, and Init's zero version
    // matches 0.0.
    std::memcpy(sys.dataSize, "x\x01\xff", 3);
    EXPECT_TRUE(sys.IsSysLog());
    EXPECT_TRUE(sys.HasKindTag(kHdrKindSysLog));
    EXPECT_FALSE(sys.HasKindTag(kHdrKindUsrLog));
    EXPECT_TRUE(sys.HasVersion(0, 0));
    EXPECT_FALSE(sys.HasVersion(1, 0));
    // Changing the last tag character breaks recognition.
    sys.tag[5] = 'X';
    EXPECT_FALSE(sys.IsSysLog());

    cUsrLogHeader usr;
    usr.Init();
    EXPECT_TRUE(usr.IsUsrLog());
    EXPECT_TRUE(usr.HasKindTag(kHdrKindUsrLog));
    EXPECT_TRUE(usr.HasVersion(0, 0));

    uint8_t raw[89];
    std::memset(raw, 0x77, sizeof raw);
    // HdrClearLogHeader zeroes all 89 bytes of a log header; HdrClearGeneric zeroes 66 and leaves
    // the 67th at 0x77.
    HdrClearLogHeader(raw);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 89), Z(89));
    std::memset(raw, 0x77, sizeof raw);
    HdrClearGeneric(raw);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 67), Z(66) + "\x77");
}

TEST(FileHeader, TraceRecordAndTrailerCarryTheirOwnFcs)
{
    cTrcFileHeader trc;
    trc.Init();
    trc.record.data[100] = 0x42;
    // The record carries its own FCS, separate from the header's.
    trc.record.SetFcs();
    EXPECT_TRUE(trc.record.IsFcsGood());
    trc.record.data[1237] ^= 1;
    EXPECT_FALSE(trc.record.IsFcsGood());

    cTrcTrailer tail;
    std::memset(&tail, 0x33, sizeof tail);
    // Clear zeroes all 16 trailer bytes.
    tail.Clear();
    EXPECT_EQ(Bytes(tail), Z(16));
    tail.data[0] = 9;
    tail.SetFcs();
    EXPECT_TRUE(tail.IsFcsGood());
    tail.data[13] = 1;
    EXPECT_FALSE(tail.IsFcsGood());
}

TEST(FileHeader, PackageHeaders)
{
    cPkgFileHeader pkg;
    pkg.Init();
    // Three five-digit version fields; revision 2 becomes 02.
    pkg.SetVersion(8, 11, 13);
    pkg.SetRevision(2);
    EXPECT_EQ(Bytes(pkg).substr(10, 20), "00008.00011.00013 02");

    cPkgBlockHeader block;
    block.Init();
    block.blockLength = 102;
    block.SetType(3);
    std::memcpy(block.name, "FILE.BIN", 8);
    // Block length 102 and type 3 open the record little-endian; from offset 87 come day and month
    // in one byte each, the year in two little-endian bytes, then hour, minute and second.
    block.SetDate(31, 12, 2024);
    block.SetTime(23, 59, 58);
    const std::string b = Bytes(block);
    EXPECT_EQ(b.substr(0, 6), std::string("\x66\x00\x00\x00\x03\x00", 6));
    EXPECT_EQ(b.substr(87, 7), std::string("\x1F\x0C\xE8\x07\x17\x3B\x3A", 7));
    block.SetFcs();
    EXPECT_TRUE(block.IsFcsGood());
    // name[80] lies inside the sealed area, so changing it fails the check.
    block.name[80] = 'x';
    EXPECT_FALSE(block.IsFcsGood());
}

TEST(FileHeader, VideoStorageHeader)
{
    cVsStorageHeader vs;
    vs.Init();
    vs.SetVersion(2, 5);
    // Only the eight given bytes are overwritten; the rest of Init's description stays, hence tora
    // after Camera 1 in the read-back.
    vs.SetDescription("Camera 1", 8);
    vs.SetValue51(1);
    vs.SetValue55(2);
    vs.SetFcs();
    EXPECT_TRUE(vs.IsFcsGood());
    EXPECT_TRUE(vs.IsVsStorage());
    uint32_t major = 0, minor = 0;
    vs.GetVersion(&major, &minor);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 5);
    char buf[32];
    EXPECT_EQ(vs.GetDescription(buf, sizeof buf), 30u);
    EXPECT_EQ(std::string(buf, 12), "Camera 1tora");
    EXPECT_EQ(vs.GetTag(buf, 6), 6u);
    EXPECT_EQ(std::string(buf, 6), "VSSTRG");
    // There is no revision field: the description starts at 20, 0x1A sits at 50, and the two
    // values follow as four-byte little-endian fields at 51 and 55.
    EXPECT_EQ(Bytes(vs).substr(50, 9), std::string("\x1A\x01\x00\x00\x00\x02\x00\x00\x00", 9));
}

} // namespace
