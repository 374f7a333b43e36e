// The version steps 8.6 to 8.10 one at a time over small files of the
// blocks they change, and the list table writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "convert/conv_framework.h"
#include "convert/conv_list_table.h"
#include "convert/conv_step_tools.h"
#include "old_release_file.h"

namespace {

using oldcfg::Bytes;
using oldcfg::Put16At;
using oldcfg::U16;
using oldcfg::U32;

// Reads the whole file as raw bytes. If the file cannot be opened, the stream yields no characters
// and the result is empty.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes v as two 16-bit halves through Put16At: the low half goes at p and the high half at p +
// 2. For 30 that is 30 and then 0.
void Put32At(uint8_t* p, uint32_t v)
{
    Put16At(p, v & 0xFFFF);
    Put16At(p + 2, v >> 16);
}

// A table of count rows of rowSize bytes, rows given by fill(row, bytes).
template <typename Fn>
void AddTable(oldcfg::File& file, uint16_t id, uint16_t rowSize, uint16_t count, Fn fill)
{
    // Each row starts zero-filled, so fill only has to set the bytes a test cares about. Rows are
    // keyed by their index.
    oldcfg::Table table;
    table.active = 1;
    table.rowSize = rowSize;
    for (uint16_t row = 0; row < count; ++row) {
        Bytes bytes(rowSize, 0);
        fill(row, bytes);
        table.rows[row] = bytes;
    }
    // Appends an empty record under the table id to section 0. ReplaceTable is then given that id
    // together with the gathered rows, the row size and the row count.
    file.sections[0].push_back({id, {}});
    oldcfg::ReplaceTable(file.sections[0], id, table, rowSize, count);
}

// Builds an 87-byte resource record: number at 0, 0xFFFE at 2, the active flag at 4, the subtype
// at 5, and zeros elsewhere. The steps' warnings name resources from these fields; type 689,
// number 3, subtype 4 comes out as 'Pv-3 (FR)'.
void AddResource(oldcfg::File& file, uint16_t type, uint16_t number, uint8_t subtype, uint8_t active = 1)
{
    Bytes data(87, 0);
    Put16At(&data[0], number);
    Put16At(&data[2], 0xFFFE);
    data[4] = active;
    data[5] = subtype;
    file.sections[0].push_back({type, data});
}

// A list record with one entry {id, item type, refs, name} and its items.
Bytes ListRecord(uint8_t id, uint8_t itemType, uint16_t refs, const char* name, const std::vector<Bytes>& items)
{
    // The first 9 bytes are the section head, copied as they are. The entry head holds its length
    // (patched in at the end), id, 3, the item type and refs (low byte first). A name-length byte,
    // the name, a zero description length and the length-prefixed items follow. With "Clus" and
    // one 25-byte item the entry is 9 + 1 + 4 + 1 + 1 + 25 = 41 bytes.
    Bytes data{1, 0, 0, 250, 0, 0, 0, 251, 0};
    Bytes entry{0, 0, id, 3, itemType, static_cast<uint8_t>(refs), static_cast<uint8_t>(refs >> 8), 0, 0};
    entry.push_back(static_cast<uint8_t>(std::strlen(name)));
    entry.insert(entry.end(), name, name + std::strlen(name));
    entry.push_back(0);
    for (const Bytes& item : items) {
        entry.push_back(static_cast<uint8_t>(item.size()));
        entry.insert(entry.end(), item.begin(), item.end());
    }
    Put16At(&entry[0], static_cast<uint16_t>(entry.size()));
    data.insert(data.end(), entry.begin(), entry.end());
    // Pads to the 9-byte head plus 30,720 bytes. The step outputs are checked against this same
    // size of 30,729.
    data.resize(9 + 30720, 0);
    return data;
}

// A negative number matches the first record with the id in any section. Otherwise the record's
// first 16-bit value must equal number, which is where AddResource and the 133 records keep it.
const oldcfg::Record* Find(const oldcfg::File& file, uint16_t id, int number = -1)
{
    for (const auto& section : file.sections)
        for (const auto& record : section)
            if (record.id == id && (number < 0 || U16(record.data.data()) == number))
                return &record;
    return nullptr;
}

// Only section 0 is searched.
oldcfg::Table TableOf(const oldcfg::File& file, uint16_t id) { return oldcfg::GatherTable(file.sections[0], id); }

class ConversionStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the new directory's path.
        // TearDown deletes the directory with everything in it.
        char pattern[] = "/tmp/zvkstep.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        source = dir + "/SOURCE.CFG";
        target = dir + "/TARGET.CFG";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs one step function over the file; the result is parsed into out.
    int Step(ConvStepFn fn, const oldcfg::File& file, oldcfg::File* out)
    {
        // Serialises the file and writes it as SOURCE.CFG. The step then runs from that file into
        // a freshly truncated TARGET.CFG.
        const Bytes bytes = oldcfg::Write(file);
        std::ofstream(source, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
        cFile in;
        cFile to;
        EXPECT_EQ(in.Open(source.c_str(), kFileReadOnly), 0);
        EXPECT_EQ(to.Open(target.c_str(), kFileCreateTruncate), 0);
        // Zeroing the buffer and resetting reported before every run lets tests compare messages
        // with "" or with the exact text of this one step. reported then reflects only this step.
        std::memset(messages, 0, sizeof messages);
        conv.reported = 0;
        conv.messages = messages;
        conv.messagesSize = sizeof messages;
        const int rc = fn(conv, in, to);
        // Both files are closed before the target is read back, so everything the step wrote is on
        // disk.
        in.Close();
        to.Close();
        // The target is parsed only when the step succeeded and out is given. A refused step
        // leaves out untouched.
        if (rc == CONV_SUCCESS && out != nullptr) {
            EXPECT_TRUE(oldcfg::Parse(ReadFile(target), out));
        }
        return rc;
    }

    // A version 8.minor file with no records.
    static oldcfg::File Empty(uint16_t minor)
    {
        oldcfg::File file;
        file.major = 8;
        file.minor = minor;
        return file;
    }

    std::string dir, source, target;
    cCfgConverter conv;
    // The step writes its warnings and errors here. Its size is handed over through
    // conv.messagesSize.
    char messages[5120] = {};
};

TEST_F(ConversionStep, From89WindowsDefaultsNumbersAndLists)
{
    // The source is 8.9, and the step must raise the minor number to 10.
    oldcfg::File file = Empty(9);
    // Record 156 grows from 706 to 716 bytes. The 9 at byte 412 is expected as 16-bit values at
    // 400 and 421, and the text at 420 moves 11 bytes later, to 431.
    Bytes http(706, 0);
    http[403] = 4;
    http[412] = 9;
    std::memcpy(&http[420], "chat.example", 12);
    file.sections[0].push_back({156, http});
    // The lower-case drive in the path at 145 is expected to come out as "E:\\video".
    Bytes vs(775, 0);
    vs[8] = 1;
    std::memcpy(&vs[145], "d:\\video", 8);
    file.sections[0].push_back({222, vs});
    Bytes ddns(231, 0);
    // The 32-bit 30 at 219 is expected as 600, with byte 223 set to 1 and 0x4000 at 224.
    Put32At(&ddns[219], 30);
    file.sections[0].push_back({209, ddns});
    Bytes lua(32, 0);
    Put16At(&lua[13], 5);
    file.sections[0].push_back({226, lua});
    Bytes ssh(279, 0);
    // 127 at 257 is expected as 0xFFFF, while the 5 at 259 is kept.
    Put16At(&ssh[257], 127);
    Put16At(&ssh[259], 5);
    file.sections[0].push_back({190, ssh});
    // Rows grow from 465 to 485 bytes. The text at 312 moves to 332 and the byte at 383 moves to
    // 403, 20 bytes on, while the field at 15 stays put.
    AddTable(file, 4149, 465, 256, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            std::memcpy(&r[15], "0123456789", 10);
            std::memcpy(&r[312], "desc", 4);
            r[383] = 7;
        }
    });
    // 16 active rows become 64. Row 15 keeps its flag, and the new rows carry the values checked
    // for rows 16 and 63.
    AddTable(file, 4114, 113, 16, [](uint16_t, Bytes& r) { r[0] = 1; });
    // The item has 1 and 2 in its first bytes, text at 2 and 0x1234 at 23. It goes into a list
    // with id 4, item type 17, 2 refs and the name "Clus".
    Bytes item17(25, 0);
    item17[0] = 1, item17[1] = 2;
    std::memcpy(&item17[2], "555", 3);
    Put16At(&item17[23], 0x1234);
    file.sections[0].push_back({4099, ListRecord(4, 17, 2, "Clus", {item17})});

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep89To810, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages, "");
    EXPECT_EQ(out.minor, 10);
    const Bytes& h = Find(out, 156)->data;
    ASSERT_EQ(h.size(), 716u);
    EXPECT_EQ(U16(&h[400]), 9);
    EXPECT_EQ(U32(&h[402]), 0xFFFFu);
    EXPECT_EQ(U32(&h[406]), 0xFFFFu);
    EXPECT_EQ(U16(&h[421]), 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(&h[431]), "chat.example");
    const Bytes& v = Find(out, 222)->data;
    EXPECT_STREQ(reinterpret_cast<const char*>(&v[145]), "E:\\video");
    const Bytes& d = Find(out, 209)->data;
    EXPECT_EQ(U32(&d[219]), 600u);
    EXPECT_EQ(d[223], 1);
    EXPECT_EQ(U32(&d[224]), 0x4000u);
    const Bytes& l = Find(out, 226)->data;
    EXPECT_EQ(l[12], 0);
    EXPECT_EQ(U16(&l[13]), 5);
    const Bytes& s = Find(out, 190)->data;
    EXPECT_EQ(U16(&s[257]), 0xFFFF);
    EXPECT_EQ(U16(&s[259]), 5);

    const oldcfg::Table routing = TableOf(out, 4149);
    ASSERT_EQ(routing.rows.size(), 256u);
    EXPECT_EQ(routing.rowSize, 485);
    EXPECT_STREQ(reinterpret_cast<const char*>(&routing.rows.at(0)[15]), "0123456789");
    EXPECT_STREQ(reinterpret_cast<const char*>(&routing.rows.at(0)[332]), "desc");
    EXPECT_EQ(routing.rows.at(0)[403], 7);
    const oldcfg::Table vrrp = TableOf(out, 4114);
    ASSERT_EQ(vrrp.rows.size(), 64u);
    EXPECT_EQ(vrrp.rows.at(15)[0], 1);
    EXPECT_EQ(U16(&vrrp.rows.at(16)[34]), 0xFFFE);
    EXPECT_EQ(vrrp.rows.at(63)[38], 100);
    EXPECT_EQ(U16(&vrrp.rows.at(63)[106]), 512);

    // The list block is written last in section 1; its item widened.
    const oldcfg::Record& lists = out.sections[0].back();
    ASSERT_EQ(lists.id, 4099);
    ASSERT_EQ(lists.data.size(), 30729u);
    const uint8_t* entry = lists.data.data() + 9;
    // 11 is the 9-byte head plus the name- and description-length bytes, 4 is the name, and 36 is
    // a length byte plus a 35-byte item. The item grew by 10, so the entry grew from 41 to 51.
    EXPECT_EQ(U16(entry), 11 + 4 + 36);
    EXPECT_EQ(U16(entry + 5), 2);
    // Items start 15 bytes into the entry: 9 + 1 + 4 + 1.
    const uint8_t* item = entry + 15;
    EXPECT_EQ(item[0], 35);
    EXPECT_STREQ(reinterpret_cast<const char*>(item + 3), "555");
    // The 0x1234 moves from item byte 23 to 33. The text before it stays at item + 3, one length
    // byte plus 2.
    EXPECT_EQ(U16(item + 1 + 33), 0x1234);
}

TEST_F(ConversionStep, From88SessionsPasswordsAndTables)
{
    oldcfg::File file = Empty(8);
    Bytes syslog(90, 0);
    // The byte 0xC1 at 81 is expected to be read back as the 32-bit value 0x181.
    syslog[81] = 0xC1;
    file.sections[0].push_back({204, syslog});
    // Record 190 shrinks from 307 to 279 bytes. The values at 287 and 289 are expected at 257 and
    // 259, with 127 becoming 1904.
    Bytes ssh(307, 0);
    Put16At(&ssh[287], 127);
    Put16At(&ssh[289], 5);
    ssh[47] = 5;
    std::memset(&ssh[48], 0xAB, 16);
    file.sections[0].push_back({190, ssh});
    Bytes cp(215, 0);
    // Record 176 is expected to get 7 at byte 30 and kind 1 at byte 163.
    Put16At(&cp[213], 4);
    file.sections[0].push_back({176, cp});
    Bytes ftp(185, 0);
    Put16At(&ftp[16], 55);
    file.sections[0].push_back({171, ftp});
    Bytes ssl(373, 0);
    // 200 SSL sessions plus the 55 clients set at ftp[16] gives the 255 expected at byte 11. The
    // refusal test uses 56 clients to reach 256.
    ssl[11] = 200;
    file.sections[0].push_back({164, ssl});
    Bytes tcp(25, 0);
    // 100 at byte 13 is expected as 101, with 0x4000 written at byte 15.
    Put16At(&tcp[13], 100);
    file.sections[0].push_back({152, tcp});
    // The text in row 0 is expected to become "CGOxCGO", with both the upper- and lower-case
    // spellings replaced.
    AddTable(file, 4164, 256, 33, [](uint16_t row, Bytes& r) {
        if (row == 0)
            std::memcpy(&r[120], "CALLINGxcalling", 15);
    });
    // 64 rows numbered 1 to 64 in their first byte grow to 255 rows. Every row from 64 on is all
    // zeros.
    AddTable(file, 4120, 136, 64, [](uint16_t row, Bytes& r) { r[0] = static_cast<uint8_t>(row + 1); });

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep88To89, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages, "");
    EXPECT_EQ(U32(&Find(out, 204)->data[81]), 0x181u);
    const Bytes& s = Find(out, 190)->data;
    ASSERT_EQ(s.size(), 279u);
    EXPECT_EQ(U16(&s[257]), 1904);
    EXPECT_EQ(U16(&s[259]), 5);
    Bytes digest(34, 0);
    digest[1] = 5;
    std::memset(&digest[2], 0xAB, 16);
    EXPECT_EQ(Bytes(s.begin() + 47, s.begin() + 81), digest);
    const Bytes& c = Find(out, 176)->data;
    EXPECT_EQ(U16(&c[30]), 7);
    EXPECT_EQ(c[163], 1);  // empty passwords: kind 1
    EXPECT_EQ(Find(out, 164)->data[11], 255);
    EXPECT_EQ(U16(&Find(out, 152)->data[13]), 101);
    EXPECT_EQ(U16(&Find(out, 152)->data[15]), 0x4000);
    EXPECT_STREQ(reinterpret_cast<const char*>(&TableOf(out, 4164).rows.at(0)[120]), "CGOxCGO");
    const oldcfg::Table psk = TableOf(out, 4120);
    ASSERT_EQ(psk.rows.size(), 255u);
    EXPECT_EQ(psk.rows.at(63)[0], 64);
    EXPECT_EQ(psk.rows.at(64), Bytes(136, 0));
}

TEST_F(ConversionStep, From88RefusalsAndTheLostSipResource)
{
    struct Case {
        const char* what;
        uint16_t clients;
        bool ctiSip;
        int code;
        const char* message;
    };
    // Both cases use the same FTP and SSL records. 200 sessions plus 56 clients gives the 256 the
    // error names. With 0 clients the step passes and only warns about resource type 618, number
    // 1, which it drops.
    const Case cases[] = {
        {"56 SSL clients of FTP", 56, false, CONV_REFUSED,
         "\r\n*** ERROR: ***\r\nSSL sessions cannot be set to \"256\" (Max. 255 SSL sessions allowed).\r\n"
         "Plase check FTP 'max-ssl-cli' configuration.\r\nConversion from v.8.8.x to v.8.9.x is not possible.\r\n"},
        {"CtiSip without SIP port", 0, true, CONV_SUCCESS,
         "\r\n- Warning in conversion to v.8.9.x: no longer supported resource 'CtiSip-1' removed.\r\n"},
    };
    for (const Case& c : cases) {
        oldcfg::File file = Empty(8);
        Bytes ftp(185, 0);
        Put16At(&ftp[16], c.clients);
        file.sections[0].push_back({171, ftp});
        Bytes ssl(373, 0);
        ssl[11] = 200;
        file.sections[0].push_back({164, ssl});
        if (c.ctiSip)
            AddResource(file, 618, 1, 0);
        oldcfg::File out;
        EXPECT_EQ(Step(ConvStep88To89, file, &out), c.code) << c.what;
        EXPECT_STREQ(messages, c.message) << c.what;
        // reported is 1 after the refusal and after the warning alike.
        EXPECT_EQ(conv.reported, 1) << c.what;
        if (c.code == CONV_SUCCESS) {
            EXPECT_EQ(Find(out, 618), nullptr);
        }
    }
}

TEST_F(ConversionStep, From87RemovalsEthernetModemsAndBans)
{
    oldcfg::File file = Empty(7);
    // Record 6, whose first byte is 2, is expected to be removed with the warning naming 'ESB-2'.
    file.sections[0].push_back({6, Bytes{2, 0, 0, 0}});
    // Resources 689 and 513 are expected to be removed with warnings, and 577 kept. Types 516
    // numbers 1 and 2 and 525 number 1 end up in record 239. 516 number 3 is inactive and is left
    // out.
    AddResource(file, 689, 3, 4);
    AddResource(file, 513, 1, 2);
    AddResource(file, 577, 4, 3);
    AddResource(file, 516, 2, 0);
    AddResource(file, 525, 1, 0);
    AddResource(file, 516, 1, 0);
    AddResource(file, 516, 3, 0, 0);
    // Both 4144 records go, with a single warning for table 'CTIB'.
    Bytes ctib{1, 0, 0, 0, 0, 4, 0, 2, 0};
    ctib.resize(13, 0);
    file.sections[0].push_back({4144, ctib});
    ctib[1] = 1, ctib[3] = 1;
    file.sections[0].push_back({4144, ctib});
    Bytes nat(73, 0);
    // 1000 at byte 11 is expected as 2500.
    Put16At(&nat[11], 1000);
    file.sections[0].push_back({162, nat});
    // Row 0 gets 1 and 10 in bytes 3 and 4, 10 in both 16-bit fields at 5 and 7, and '#' at 138.
    // Row 8 holds 512 at byte 1.
    AddTable(file, 4179, 404, 15, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            r[3] = 1, r[4] = 10;
            Put16At(&r[5], 10);
            Put16At(&r[7], 10);
            r[138] = '#';
        }
        if (row == 8)
            Put16At(&r[1], 512);
    });

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep87To88, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages,
                 "\r\n- Warning in conversion to v.8.8.x: no longer supported card 'ESB-2' removed.\r\n"
                 "\r\n- Warning in conversion to v.8.8.x: no longer supported resource 'Pv-3 (FR)' removed.\r\n"
                 "\r\n- Warning in conversion to v.8.8.x: no longer supported resource 'Sync-1 ' removed.\r\n"
                 "\r\n- Warning in conversion to v.8.8.x: no longer supported table 'CTIB' removed.\r\n");
    EXPECT_EQ(conv.reported, 1);
    EXPECT_EQ(Find(out, 6), nullptr);
    EXPECT_EQ(Find(out, 689), nullptr);
    EXPECT_NE(Find(out, 577), nullptr);
    EXPECT_EQ(U16(&Find(out, 162)->data[11]), 2500);

    const oldcfg::Record* ethMod = Find(out, 239);
    ASSERT_NE(ethMod, nullptr);
    const Bytes& e = ethMod->data;
    EXPECT_EQ(U16(&e[0]), 1);  // the lowest free port: the NAT block has 0
    EXPECT_EQ(e[23], 3);
    // Entries come out ordered by type and then number, although 516/2 was added before 525/1 and
    // 516/1. Every 17-byte slot has 8 at its offset 5.
    const uint16_t expected[][2] = {{516, 1}, {516, 2}, {525, 1}, {512, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(U16(&e[24 + 17 * i]), expected[i][0]) << i;
        EXPECT_EQ(U16(&e[26 + 17 * i]), expected[i][1]) << i;
        EXPECT_EQ(e[29 + 17 * i], 8) << i;
    }
    const oldcfg::Record* ethModRes = Find(out, 667);
    ASSERT_NE(ethModRes, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(&ethModRes->data[6]), "Ethernet_Modems_Control");

    const oldcfg::Table bans = TableOf(out, 4179);
    const Bytes& settings = bans.rows.at(0);
    // Byte 3 goes from 1 to 2, the 10s at 5 and 7 become 1440 and 10080, and '#' becomes "SYS".
    EXPECT_EQ(settings[3], 2);
    EXPECT_EQ(U16(&settings[5]), 1440);
    EXPECT_EQ(U16(&settings[7]), 10080);
    EXPECT_EQ(settings[273], 1);  // the private-network list, added as list 1
    EXPECT_STREQ(reinterpret_cast<const char*>(&settings[138]), "SYS");
    EXPECT_STREQ(reinterpret_cast<const char*>(&settings[73]), "C:\\APP\\IPBAN\\");
    // Row 8's 512 becomes 652, and the row is made active.
    EXPECT_EQ(U16(&bans.rows.at(8)[1]), 652);
    EXPECT_EQ(bans.rows.at(8)[0], 1);
    const oldcfg::Record* lists = Find(out, 4099);
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(U16(&lists->data[9 + 5]), 1);  // its reference from the ban settings
}

TEST_F(ConversionStep, From86IpPortsMarkersDhcpFilterAndRecords)
{
    oldcfg::File file = Empty(6);
    AddResource(file, 721, 7, 3);
    // 251 rows of 314 bytes become 1000 rows of 319. Only row 7 is active, and it holds the marker
    // 255 at 86.
    AddTable(file, 4109, 314, 251, [](uint16_t row, Bytes& r) {
        if (row == 7) {
            r[0] = 1;
            Put16At(&r[86], 255);
        }
    });
    // 254 is expected to widen to 0xFFFD while 252 stays as it is, the same mapping
    // ConvWidenIpPortMarker applies.
    AddTable(file, 4111, 134, 256, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            Put16At(&r[128], 254);
            Put16At(&r[132], 252);
        }
    });
    Bytes npv(107, 0);
    // 5000 at 76 is expected as 3 and 200 at 75–77, and 3 and 100 at 78–80.
    Put16At(&npv[76], 5000);
    file.sections[0].push_back({225, npv});
    // Record 180 grows from 87 to 90 bytes. The 9 at 47 is expected as a 16-bit value at 19, and
    // byte 28 is set to 1.
    Bytes router(87, 0);
    router[24] = 7;
    router[47] = 9;
    file.sections[0].push_back({180, router});
    // The 67 at 12 is expected one byte earlier, at 11. Bytes 30 and 31 (1 and 4) reappear at
    // bytes 99 and 100 of LAN row 0.
    Bytes dhcp(165, 0);
    dhcp[30] = 1, dhcp[31] = 4, dhcp[32] = 1, dhcp[33] = 1;
    Put16At(&dhcp[12], 67);
    file.sections[0].push_back({170, dhcp});
    // LAN rows grow from 103 to 129 bytes, and 253 at 43 widens to 0xFFFC.
    AddTable(file, 4131, 103, 129, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            r[0] = 1;
            Put16At(&r[43], 253);
        }
    });
    // List id 4 has item type 7, 2 references, the name "Macs" and one 6-byte item.
    file.sections[0].push_back({4099, ListRecord(4, 7, 2, "Macs", {Bytes(6, 0x11)})});

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep86To87, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages, "");
    const oldcfg::Table ports = TableOf(out, 4109);
    ASSERT_EQ(ports.rows.size(), 1000u);
    EXPECT_EQ(ports.rowSize, 319);
    EXPECT_STREQ(reinterpret_cast<const char*>(&ports.rows.at(7)[284]), "LAN");
    EXPECT_EQ(U16(&ports.rows.at(7)[86]), 0xFFFE);
    EXPECT_EQ(ports.rows.at(8)[284], 0);
    // Rows 251 through 999 must match the default row exactly. Active row 7 gets "LAN" at 284;
    // inactive row 8 gets nothing.
    Bytes defaults(kConvIpPortRow87);
    ConvIpPortDefaults87(defaults.data());
    EXPECT_EQ(ports.rows.at(251), defaults);
    EXPECT_EQ(ports.rows.at(999), defaults);
    const oldcfg::Table acls = TableOf(out, 4111);
    const Bytes& acl = acls.rows.at(0);
    EXPECT_EQ(U16(&acl[128]), 0xFFFD);
    EXPECT_EQ(U16(&acl[132]), 252);
    const Bytes& n = Find(out, 225)->data;
    EXPECT_EQ(n[75], 3);
    EXPECT_EQ(U16(&n[76]), 200);
    EXPECT_EQ(n[78], 3);
    EXPECT_EQ(U16(&n[79]), 100);
    const Bytes& r = Find(out, 180)->data;
    ASSERT_EQ(r.size(), 90u);
    EXPECT_EQ(r[28], 1);
    EXPECT_EQ(U16(&r[19]), 9);
    const Bytes& d = Find(out, 170)->data;
    EXPECT_EQ(U16(&d[11]), 67);
    const oldcfg::Table lans = TableOf(out, 4131);
    const Bytes& lan = lans.rows.at(0);
    EXPECT_EQ(lan.size(), 129u);
    EXPECT_EQ(U16(&lan[43]), 0xFFFC);
    EXPECT_EQ(lan[99], 1);
    EXPECT_EQ(lan[100], 4);
    EXPECT_EQ(lan[108], 3);  // OUT-IP
    // The filter list keeps its references: 2 + 1 LAN - 1 for the DHCP block.
    const oldcfg::Record* lists = Find(out, 4099);
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->data.size(), 30729u);
    EXPECT_EQ(U16(&lists->data[9 + 5]), 2);
}

TEST_F(ConversionStep, From79RaisesTheTwoMinimaAndCopiesTheRest)
{
    // The major number is set to 7 after Empty, so the source is 7.9 and the step must produce
    // 7.10.
    oldcfg::File file = Empty(9);
    file.major = 7;
    // A flag of 0 at byte 913 is raised to 1, while 2 is kept.
    for (uint8_t flag : {0, 2}) {
        Bytes cti(1170, 0);
        cti[913] = flag;
        cti[0] = flag;
        file.sections[0].push_back({174, cti});
    }
    // 8191 is raised to 8192. 8192 and 60000 pass unchanged.
    for (uint16_t window : {8191, 8192, 60000}) {
        Bytes tcp(25, 0);
        Put16At(&tcp[15], window);
        file.sections[0].push_back({152, tcp});
    }
    // The section 1 record must come through byte for byte.
    file.sections[1].push_back({4099, Bytes(40, 7)});

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep79To710, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages, "");
    EXPECT_EQ(out.major, 7);
    EXPECT_EQ(out.minor, 10);
    ASSERT_EQ(out.sections[0].size(), 5u);
    EXPECT_EQ(out.sections[0][0].data[913], 1);
    EXPECT_EQ(out.sections[0][1].data[913], 2);
    EXPECT_EQ(out.sections[0][0].data.size(), 1170u);
    EXPECT_EQ(U16(&out.sections[0][2].data[15]), 8192);
    EXPECT_EQ(U16(&out.sections[0][3].data[15]), 8192);
    EXPECT_EQ(U16(&out.sections[0][4].data[15]), 60000);
    ASSERT_EQ(out.sections[1].size(), 1u);
    EXPECT_EQ(out.sections[1][0].data, Bytes(40, 7));

    // Records too short for the field are refused, not patched past their end.
    for (auto [id, size] : {std::pair<uint16_t, size_t>{174, 913}, {152, 16}}) {
        oldcfg::File bad = Empty(9);
        bad.major = 7;
        bad.sections[0].push_back({id, Bytes(size, 0)});
        EXPECT_EQ(Step(ConvStep79To710, bad, nullptr), CONV_BAD_SOURCE) << id;
        EXPECT_NE(std::string(messages).find("Found invalid configuration block format/length/content"),
                  std::string::npos);
    }
}

oldcfg::File Release710()
{
    oldcfg::File file;
    file.major = 7;
    file.minor = 10;
    return file;
}

// A 7.10 list entry {id, active, kind, value, name, description} with its items.
Bytes ListEntry710(uint8_t id, uint8_t active, uint8_t kind, const char* name, const char* descr,
                   const std::vector<Bytes>& items)
{
    // The 7.10 entry head holds its length, id, active, kind, 9 and three zeros. The name and
    // description follow, each with a length byte, then the length-prefixed items. "Nums", "d" and
    // the item "12" take 9 + 1 + 4 + 1 + 1 + 3 = 19 bytes.
    Bytes entry{0, 0, id, active, kind, 9, 0, 0, 0};
    entry.push_back(static_cast<uint8_t>(std::strlen(name)));
    entry.insert(entry.end(), name, name + std::strlen(name));
    entry.push_back(static_cast<uint8_t>(std::strlen(descr)));
    entry.insert(entry.end(), descr, descr + std::strlen(descr));
    for (const Bytes& item : items) {
        entry.push_back(static_cast<uint8_t>(item.size()));
        entry.insert(entry.end(), item.begin(), item.end());
    }
    Put16At(&entry[0], static_cast<uint16_t>(entry.size()));
    return entry;
}

Bytes ListRecord710(const std::vector<Bytes>& entries)
{
    // The section head and the 30,729-byte size are the same as in ListRecord. The zero padding
    // after the last entry reads as a zero entry length, which the list test expects at the end.
    Bytes data{1, 0, 0, 250, 0, 0, 0, 251, 0};
    for (const Bytes& e : entries)
        data.insert(data.end(), e.begin(), e.end());
    data.resize(9 + 30720, 0);
    return data;
}

// No terminator is copied. The text stays terminated only because the row is zero-filled beyond
// it.
void PutText(Bytes& row, size_t at, const char* text) { std::memcpy(&row[at], text, std::strlen(text)); }

TEST_F(ConversionStep, From710RemovedDevicesClearTheirPortsEverywhere)
{
    oldcfg::File file = Release710();
    Bytes bri(12, 0);
    // Card 2 is named 'BRI1-2' in the warning, and its ports are 30 and 31.
    bri[0] = 2;
    Put16At(&bri[6], 30);
    bri[8] = 2;  // ports 30 and 31
    file.sections[0].push_back({7, bri});
    Bytes arc(87, 0);
    Put16At(&arc[4], 1);
    file.sections[0].push_back({163, arc});
    file.sections[0].push_back({4166, Bytes(20, 1)});
    // Row i holds port i + 1, so row 29 is port 30 and row 30 is port 31. Only row 29 has 7 at
    // byte 3. Expected: row 29 zeroed, and row 30 kept with byte 508 set and 2 at 227 becoming 6.
    AddTable(file, 4152, 524, 600, [](uint16_t row, Bytes& r) {
        r[0] = 1;
        Put16At(&r[1], row + 1);
        Put16At(&r[3], row == 29 ? 7 : 5);
        r[5] = 1;
        r[227] = 2;
    });
    // Row 29 is expected zeroed, while active row 30 gets 255 at bytes 4 and 5.
    AddTable(file, 4153, 159, 600, [](uint16_t row, Bytes& r) {
        r[0] = row < 40 ? 1 : 0;
        r[6] = '#';
    });
    // Port 30 at 6 is cleared and 12 at 102 kept in row 0. In row 1 both 0xFFF4 at 6 and port 31
    // at 102 are cleared.
    AddTable(file, 4149, 457, 256, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            Put16At(&r[6], 30);
            Put16At(&r[102], 12);
        } else if (row == 1) {
            Put16At(&r[6], 0xFFF4);
            Put16At(&r[102], 31);
        }
    });
    // Port 31 at 75 is cleared and 7 at 77 kept. Byte 204 becomes 4 in active row 1 and 2 in
    // inactive row 2.
    AddTable(file, 4148, 205, 33, [](uint16_t row, Bytes& r) {
        r[0] = row == 1 ? 1 : 0;
        Put16At(&r[75], 31);
        Put16At(&r[77], 7);
    });
    // Removing 30 closes the gap: 12, 30, 7 becomes 12, 7, 0, and the row count stays at 51.
    AddTable(file, 4142, 2, 51, [](uint16_t row, Bytes& r) {
        const uint16_t ports[] = {12, 30, 7};
        if (row < 3)
            Put16At(&r[0], ports[row]);
    });
    // In row 3, port 30 at 1 and the 9 at 10 are cleared and byte 36 is set to 1.
    AddTable(file, 4144, 37, 501, [](uint16_t row, Bytes& r) {
        if (row == 3) {
            Put16At(&r[1], 30);
            r[10] = 9;
        }
    });
    // The five bytes at 54 become the first 12-byte interval at 115. Its bytes 8 and 10 are
    // expected as 8 and 18, which are 480 and 1080 divided by 60.
    AddTable(file, 4106, 118, 500, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            r[54] = 127;
            Put16At(&r[55], 480);
            Put16At(&r[57], 1080);
        }
    });
    Bytes x25(47, 0);
    // Port 31 at byte 45 of record 177 is cleared.
    Put16At(&x25[45], 31);
    file.sections[0].push_back({177, x25});

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep710To80, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages,
                 "\r\n- Warning in conversion to v.8.0.x: no longer supported device 'BRI1-2' removed.\r\n"
                 "\r\n- Warning in conversion to v.8.0.x: no longer supported resource 'Arc-1' removed.\r\n");
    EXPECT_EQ(conv.reported, 1);
    EXPECT_EQ(out.major, 8);
    EXPECT_EQ(out.minor, 0);
    EXPECT_EQ(Find(out, 7), nullptr);
    EXPECT_EQ(Find(out, 163), nullptr);
    EXPECT_EQ(Find(out, 4166), nullptr);

    const oldcfg::Table ports = TableOf(out, 4152);
    ASSERT_EQ(ports.rows.size(), 600u);
    EXPECT_EQ(ports.rows.at(29), Bytes(524, 0));
    EXPECT_EQ(ports.rows.at(30)[508], 1);
    EXPECT_EQ(ports.rows.at(30)[227], 6);
    const oldcfg::Table prefs = TableOf(out, 4153);
    EXPECT_EQ(prefs.rows.at(29), Bytes(159, 0));
    EXPECT_EQ(prefs.rows.at(30)[0], 1);
    EXPECT_EQ(prefs.rows.at(30)[4], 255);
    EXPECT_EQ(prefs.rows.at(30)[5], 255);
    const oldcfg::Table routing = TableOf(out, 4149);
    EXPECT_EQ(U16(&routing.rows.at(0)[6]), 0);
    EXPECT_EQ(U16(&routing.rows.at(0)[102]), 12);
    EXPECT_EQ(U16(&routing.rows.at(1)[6]), 0);
    EXPECT_EQ(U16(&routing.rows.at(1)[102]), 0);
    const oldcfg::Table groups = TableOf(out, 4148);
    EXPECT_EQ(U16(&groups.rows.at(1)[75]), 0);
    EXPECT_EQ(U16(&groups.rows.at(1)[77]), 7);
    EXPECT_EQ(groups.rows.at(1)[204], 4);
    EXPECT_EQ(groups.rows.at(2)[204], 2);
    const oldcfg::Table clock = TableOf(out, 4142);
    ASSERT_EQ(clock.rows.size(), 51u);
    EXPECT_EQ(U16(&clock.rows.at(0)[0]), 12);
    EXPECT_EQ(U16(&clock.rows.at(1)[0]), 7);
    EXPECT_EQ(U16(&clock.rows.at(2)[0]), 0);
    const Bytes bundle = TableOf(out, 4144).rows.at(3);
    EXPECT_EQ(U16(&bundle[1]), 0);
    EXPECT_EQ(bundle[10], 0);
    EXPECT_EQ(bundle[36], 1);
    EXPECT_EQ(U16(&Find(out, 177)->data[45]), 0);

    // The DND window becomes the first of five intervals.
    const oldcfg::Table dnd = TableOf(out, 4106);
    ASSERT_EQ(dnd.rowSize, 179);
    const uint8_t interval[12] = {1, 127, 0, 0, 0, 0, 0, 0, 8, 0, 18, 0};
    EXPECT_EQ(Bytes(&dnd.rows.at(0)[115], &dnd.rows.at(0)[127]), Bytes(interval, interval + 12));
    EXPECT_EQ(Bytes(&dnd.rows.at(0)[127], &dnd.rows.at(0)[179]), Bytes(52, 0));
    EXPECT_EQ(Bytes(&dnd.rows.at(0)[54], &dnd.rows.at(0)[59]), Bytes(5, 0));
    EXPECT_EQ(dnd.rows.at(1)[115], 0);

    // The named-list table is written last in section 1, empty here.
    const oldcfg::Record& lists = out.sections[0].back();
    ASSERT_EQ(lists.id, 4099);
    EXPECT_EQ(Bytes(lists.data.begin() + 9, lists.data.end()), Bytes(30720, 0));
}

TEST_F(ConversionStep, From710PortBlocksAsyncPortsUsersAndLists)
{
    oldcfg::File file = Release710();
    Bytes disa(162, 0);
    // 2 at 151 is expected as 1 at 154, with 151 cleared. 7 is expected as 255.
    disa[151] = 2;
    file.sections[0].push_back({196, disa});
    disa[151] = 7;
    file.sections[0].push_back({196, disa});
    Bytes cti(1170, 0);
    // Expected {2, 6, 8, 1}: the remaining values keep their order and the tail is zero-filled.
    // The record grows from 1170 to 1171 bytes.
    const uint8_t sequence[] = {2, 3, 4, 11, 5, 6, 7, 8, 12, 1, 0};
    std::memcpy(&cti[19], sequence, sizeof sequence);
    cti[175] = 3;
    file.sections[0].push_back({174, cti});
    Bytes asyms(24, 0);
    asyms[0] = 1;
    // Ports 5 and 6 go in the first two slots and 0xFFFE in the other six. The record is removed
    // with the warning 'ASYMS-1'.
    for (size_t at = 8; at <= 22; at += 2)
        Put16At(&asyms[at], at == 8 ? 5 : at == 10 ? 6 : 0xFFFE);
    file.sections[0].push_back({9, asyms});
    Bytes asy(10, 0);
    // Record 8 also names port 5. Expected: port 5 keeps its 133 record and 514 resource, and port
    // 6 loses both.
    Put16At(&asy[8], 5);
    file.sections[0].push_back({8, asy});
    for (uint16_t port : {5, 6}) {
        Bytes async(20, 0);
        Put16At(&async[0], port);
        file.sections[0].push_back({133, async});
        Bytes res(87, 0);
        Put16At(&res[2], port);
        file.sections[0].push_back({514, res});
    }
    Bytes gps(12, 0);
    file.sections[0].push_back({137, gps});
    // Row 0, "Admin", has 4, 1 and 5 at bytes 757, 756 and 748. These are expected as 0, 0 and 1,
    // with a warning that names Admin.
    AddTable(file, 4104, 1401, 1000, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            r[0] = 1;
            PutText(r, 1, "Admin");
            r[757] = 4;
            r[756] = 1;
            r[748] = 5;
        }
    });
    // "ANONYMOUS" is lowered, "adMin" comes out spelled as user row 0's "Admin", and "nobody" is
    // untouched.
    AddTable(file, 4135, 39, 1000, [](uint16_t row, Bytes& r) {
        r[0] = row < 3 ? 1 : 0;
        PutText(r, 2, row == 0 ? "ANONYMOUS" : row == 1 ? "adMin" : "nobody");
    });
    // The list with id 3 is expected gone, as is the kind 15 list "Gone".
    const Bytes phone = ListEntry710(3, 2, 3, "NumRivudidevid",
                                     "Automatically_generated_Rivudidevid_Numbers_list_(ReadOnly)", {{'1'}});
    file.sections[0].push_back(
        {4099, ListRecord710({ListEntry710(1, 1, 3, "Nums", "d", {{'1', '2'}}),
                              ListEntry710(2, 1, 15, "Gone", "", {{'x'}}), phone,
                              ListEntry710(4, 1, 3, "Other", "", {{'z'}}),
                              ListEntry710(1, 1, 3, "Nums", "d", {{'3'}})})});
    // References '3' and x'3' become "00" and "*". "'abc'" and "'4'" stay as written.
    AddTable(file, 4149, 457, 256, [](uint16_t row, Bytes& r) {
        if (row == 0) {
            PutText(r, 12, "'3'");
            PutText(r, 33, "x'3'");
            PutText(r, 58, "'abc'");
            PutText(r, 79, "'4'");
        }
    });

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep710To80, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages,
                 "\r\n- Warning in conversion to v.8.0.x: no longer supported device 'ASYMS-1' removed.\r\n"
                 "\r\n- Warning in conversion to v.8.0.x: Rivudidevid no longer supported, user Admin SIP-TYPE set "
                 "to Phone and SIP service disabled\r\n");
    std::vector<const oldcfg::Record*> disas;
    for (const auto& r : out.sections[0])
        if (r.id == 196)
            disas.push_back(&r);
    ASSERT_EQ(disas.size(), 2u);
    EXPECT_EQ(disas[0]->data[154], 1);
    EXPECT_EQ(disas[1]->data[154], 255);
    EXPECT_EQ(disas[0]->data[151], 0);
    const Bytes& c = Find(out, 174)->data;
    ASSERT_EQ(c.size(), 1171u);
    const uint8_t newSequence[] = {2, 6, 8, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(&c[19], &c[30]), Bytes(newSequence, newSequence + 11));
    EXPECT_EQ(c[358], 1);
    EXPECT_EQ(U16(&c[359]), 1500);
    EXPECT_EQ(U16(&c[393]), 6000);
    EXPECT_NE(Find(out, 133, 5), nullptr);
    EXPECT_EQ(Find(out, 133, 6), nullptr);
    int resources = 0;
    for (const auto& r : out.sections[0])
        if (r.id == 514) {
            ++resources;
            EXPECT_EQ(U16(&r.data[2]), 5);
        }
    EXPECT_EQ(resources, 1);
    EXPECT_EQ(Find(out, 137)->data[9], 3);

    const Bytes user = TableOf(out, 4104).rows.at(0);
    EXPECT_EQ(user[757], 0);
    EXPECT_EQ(user[756], 0);
    EXPECT_EQ(user[748], 1);
    const oldcfg::Table ftp = TableOf(out, 4135);
    EXPECT_STREQ(reinterpret_cast<const char*>(&ftp.rows.at(0)[2]), "anonymous");
    EXPECT_STREQ(reinterpret_cast<const char*>(&ftp.rows.at(1)[2]), "Admin");
    EXPECT_STREQ(reinterpret_cast<const char*>(&ftp.rows.at(2)[2]), "nobody");
    const Bytes rule = TableOf(out, 4149).rows.at(0);
    EXPECT_STREQ(reinterpret_cast<const char*>(&rule[12]), "00");
    EXPECT_STREQ(reinterpret_cast<const char*>(&rule[33]), "*");
    EXPECT_STREQ(reinterpret_cast<const char*>(&rule[58]), "'abc'");
    EXPECT_STREQ(reinterpret_cast<const char*>(&rule[79]), "'4'");

    // Nums continued in a later entry is one list; kind 15 and the generated list are gone.
    const oldcfg::Record& lists = out.sections[0].back();
    ASSERT_EQ(lists.id, 4099);
    const uint8_t* entry = lists.data.data() + 9;
    EXPECT_EQ(entry[2], 1);
    // The merged "Nums" entry is 21 bytes: 9 + 1 + 4 + 1 + 1, then items {2, '1', '2'} and {1,
    // '3'}.
    EXPECT_EQ(U16(entry), 11 + 4 + 1 + 3 + 2);
    const uint8_t items[] = {2, '1', '2', 1, '3'};
    EXPECT_EQ(Bytes(entry + 16, entry + 21), Bytes(items, items + 5));
    // Entries are chained by their leading length. After list 4 the length is 0, which ends the
    // table.
    entry += U16(entry);
    EXPECT_EQ(entry[2], 4);
    entry += U16(entry);
    EXPECT_EQ(U16(entry), 0);

    // Without the user table being complete the name stays; a table beyond its rows is refused.
    oldcfg::File bad = Release710();
    // 60 empty rows, more than the 51 used in the previous test, is refused with a message naming
    // CTI_CLKSRC.
    AddTable(bad, 4142, 2, 60, [](uint16_t, Bytes&) {});
    EXPECT_EQ(Step(ConvStep710To80, bad, nullptr), CONV_BAD_SOURCE);
    EXPECT_NE(std::string(messages).find("CTI_CLKSRC"), std::string::npos);
    oldcfg::File shortCti = Release710();
    // 1169 bytes, one short of the 1170 accepted above, is refused.
    shortCti.sections[0].push_back({174, Bytes(1169, 0)});
    EXPECT_EQ(Step(ConvStep710To80, shortCti, nullptr), CONV_BAD_SOURCE);
}

TEST_F(ConversionStep, From80ClustersGroupsRoutesAndTheArcResource)
{
    oldcfg::File file = Empty(0);
    // Rows 7 to 14 are active. ALL, all, Sip, G12 and 12 are expected renamed to the row index as
    // _00NN_, while good, bad and _0005_ keep their names.
    AddTable(file, 4146, 170, 1001, [](uint16_t row, Bytes& r) {
        const char* names[] = {"ALL", "all", "Sip", "G12", "12", "good", "bad", "_0005_"};
        if (row >= 7 && row <= 14) {
            r[0] = 1;
            PutText(r, 3, names[row - 7]);
        }
        if (row == 20)
            PutText(r, 3, "NONE");  // not in use: left alone
    });
    // Rows grow from 205 to 8845 bytes: 75 + 64 × 137 = 8843, so old bytes 203 and 204 land at
    // 8843 and 8844. The old value at 75 opens the first 137-byte block after its leading byte.
    AddTable(file, 4148, 205, 33, [](uint16_t row, Bytes& r) {
        r[0] = 1;
        PutText(r, 1, "grp");
        Put16At(&r[75], 5);
        Put16At(&r[77], row);
        r[203] = 1;
        r[204] = 7;
    });
    // Types 0, 2, 14, 38 and 41 are set in rows 0 to 4, and 60 in the rest. Row 3 has 0 at 4 where
    // the others name group 7.
    AddTable(file, 4149, 457, 256, [](uint16_t row, Bytes& r) {
        r[0] = 1;
        const uint8_t types[] = {0, 2, 14, 38, 41};
        r[1] = row < 5 ? types[row] : 60;
        Put16At(&r[4], row == 3 ? 0 : 7);  // group 7
        Put16At(&r[6], 33);
        Put16At(&r[8], 5);
        Put16At(&r[100], 0);
        Put16At(&r[102], 44);
        PutText(r, 33, "sdi");
    });
    Bytes arc(87, 0);
    Put16At(&arc[0], 1);
    file.sections[0].push_back({163, arc});
    // Record 735 must disappear without any warning of its own.
    file.sections[0].push_back({735, Bytes(87, 0)});
    // Record 174 is expected to shrink from 1171 to 1168 bytes. 5000 at 107 is expected as 4095 at
    // 108.
    Bytes cti(1171, 0);
    PutText(cti, 1016, "");
    Put16At(&cti[107], 5000);
    file.sections[0].push_back({174, cti});

    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep80To81, file, &out), CONV_SUCCESS) << messages;
    EXPECT_STREQ(messages,
                 "\r\n- Warning in conversion to v.8.1.0: no longer valid CLUS name: 'ALL', renamed to '_0007_'.\r\n\r\n"
                 "\r\n- Warning in conversion to v.8.1.0: no longer valid CLUS name: 'all', renamed to '_0008_'.\r\n\r\n"
                 "\r\n- Warning in conversion to v.8.1.0: no longer valid CLUS name: 'Sip', renamed to '_0009_'.\r\n\r\n"
                 "\r\n- Warning in conversion to v.8.1.0: no longer valid CLUS name: 'G12', renamed to '_0010_'.\r\n\r\n"
                 "\r\n- Warning in conversion to v.8.1.0: no longer valid CLUS name: '12', renamed to '_0011_'.\r\n\r\n"
                 "\r\n- Warning in conversion to v.8.1.x: no longer supported resource 'Arc-1' removed.\r\n");
    EXPECT_EQ(Find(out, 163), nullptr);
    EXPECT_EQ(Find(out, 735), nullptr);
    const oldcfg::Table clusters = TableOf(out, 4146);
    EXPECT_STREQ(reinterpret_cast<const char*>(&clusters.rows.at(7)[3]), "_0007_");
    EXPECT_STREQ(reinterpret_cast<const char*>(&clusters.rows.at(12)[3]), "good");
    EXPECT_STREQ(reinterpret_cast<const char*>(&clusters.rows.at(20)[3]), "NONE");

    const oldcfg::Table groups = TableOf(out, 4148);
    ASSERT_EQ(groups.rowSize, 8845);
    const Bytes g0 = groups.rows.at(0);
    EXPECT_STREQ(reinterpret_cast<const char*>(&g0[1]), "Iax/Sip/Disa/Vo group (Read Only)");
    EXPECT_EQ(U16(&g0[75 + 1]), 0xFFFC);
    EXPECT_EQ(U16(&g0[75 + 3 * 137 + 1]), 0xFFF4);
    EXPECT_EQ(U16(&g0[75 + 4 * 137 + 1]), 0);
    const Bytes g3 = groups.rows.at(3);
    EXPECT_EQ(g3[75], 2);
    EXPECT_EQ(U16(&g3[75 + 1]), 5);
    EXPECT_EQ(U16(&g3[75 + 137 + 1]), 3);
    EXPECT_EQ(g3[75 + 137 + 120], 253);
    EXPECT_EQ(g3[8843], 1);
    EXPECT_EQ(g3[8844], 7);

    const oldcfg::Table routes = TableOf(out, 4149);
    ASSERT_EQ(routes.rowSize, 465);
    const Bytes r0 = routes.rows.at(0), r1 = routes.rows.at(1), r2 = routes.rows.at(2), r3 = routes.rows.at(3),
                r4 = routes.rows.at(4);
    EXPECT_EQ(r0[1], 252);
    EXPECT_EQ(r0[7], 1);  // group 7 as the input
    EXPECT_EQ(U16(&r0[8]), 7);
    EXPECT_EQ(r0[103], 2);
    EXPECT_EQ(U16(&r0[104]), 44);
    EXPECT_EQ(r1[1], 254);
    EXPECT_EQ(U16(&r1[11]), 5);
    EXPECT_EQ(U16(&r2[8]), 0xFFFC);
    EXPECT_EQ(U16(&r2[104]), 0xFFFC);
    EXPECT_EQ(r3[4], 1);
    EXPECT_EQ(U16(&r3[5]), 0);
    EXPECT_EQ(U16(&r3[8]), 33);
    EXPECT_EQ(r4[1], 254);
    EXPECT_EQ(r4[4], 1);
    EXPECT_EQ(U16(&r4[5]), 0xFFFD);
    EXPECT_STREQ(reinterpret_cast<const char*>(&r4[36]), "sdi");
    EXPECT_STREQ(reinterpret_cast<const char*>(&r4[15]), "");

    const Bytes& c = Find(out, 174)->data;
    ASSERT_EQ(c.size(), 1168u);
    EXPECT_EQ(c[19], 1);
    EXPECT_EQ(U16(&c[108]), 4095);
    EXPECT_EQ(U16(&c[45]), 264);
    EXPECT_STREQ(reinterpret_cast<const char*>(&c[913]), "C:\\APP\\CTI\\MOH\\");
    EXPECT_STREQ(reinterpret_cast<const char*>(&c[1042]), "default");
    EXPECT_EQ(U16(&c[1064]), 2000);

    // Every candidate taken: the error for the row and the step refused.
    oldcfg::File full = Empty(0);
    // Rows 0 to 100 are active: row 0 is "_0100_", rows 1 to 99 run from "_0100_01" to "_0100_99",
    // and row 100 is "PBX". Row 100 therefore yields the refusal.
    AddTable(full, 4146, 170, 1001, [](uint16_t row, Bytes& r) {
        r[0] = row <= 100 ? 1 : 0;
        char name[16];
        if (row == 100)
            std::snprintf(name, sizeof name, "PBX");
        else if (row == 0)
            std::snprintf(name, sizeof name, "_0100_");
        else
            std::snprintf(name, sizeof name, "_0100_%02u", unsigned(row));
        PutText(r, 3, name);
    });
    EXPECT_EQ(Step(ConvStep80To81, full, nullptr), CONV_REFUSED);
    EXPECT_STREQ(messages, "\r\n*** ERROR: ***\r\nCTI CLUS ID:100, Found no longer valid name: 'PBX'.\r\n"
                           "Starting from v.8.1.0 this name is reserved to the system.\r\n"
                           "Plase fix the cluster name value.\r\nConversion to v.8.1.0 is not possible.\r\n");
}

TEST_F(ConversionStep, From81To83SslGroupsVirtualOfficeAndPreferences)
{
    oldcfg::File file = Empty(1);
    // 281 bytes shrink to 222. The 9 at 14 moves to 11, and the text at 150 moves to 81.
    Bytes ssl(281, 0);
    ssl[14] = 9;
    PutText(ssl, 150, "/cert");
    file.sections[0].push_back({164, ssl});
    // Rows grow from 8845 to 8877 bytes while byte 8844 is kept.
    AddTable(file, 4148, 8845, 33, [](uint16_t, Bytes& r) { r[8844] = 2; });
    oldcfg::File mid;
    ASSERT_EQ(Step(ConvStep81To82, file, &mid), CONV_SUCCESS);
    EXPECT_EQ(Find(mid, 164)->data.size(), 222u);
    EXPECT_EQ(Find(mid, 164)->data[11], 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(&Find(mid, 164)->data[81]), "/cert");
    EXPECT_EQ(TableOf(mid, 4148).rowSize, 8877);
    EXPECT_EQ(TableOf(mid, 4148).rows.at(32)[8844], 2);

    oldcfg::File next = Empty(2);
    Bytes vo(240, 0);
    Put16At(&vo[201], 150);  // 154 of the new layout
    vo[200] = 9;
    vo[106] = 2;
    next.sections[0].push_back({227, vo});
    // 990 at 16 is cleared, and 32000 is set at 18.
    Bytes ftp(169, 0);
    Put16At(&ftp[16], 990);
    next.sections[0].push_back({171, ftp});
    // Bytes 140, 270 and 411 (1, 2, 3) are expected as five repeated triples at 865 followed by
    // 255.
    AddTable(next, 4105, 900, 1000, [](uint16_t, Bytes& r) {
        r[140] = 1;
        r[270] = 2;
        r[411] = 3;
    });
    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep82To83, next, &out), CONV_SUCCESS);
    const Bytes& v = Find(out, 227)->data;
    ASSERT_EQ(v.size(), 449u);
    EXPECT_EQ(v[106], 2);
    EXPECT_EQ(U16(&v[154]), 150);
    EXPECT_EQ(v[153], 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(&v[245]), "C:\\APP\\VO\\");
    EXPECT_NE(v[180], 0);
    EXPECT_EQ(U16(&Find(out, 171)->data[16]), 0);
    EXPECT_EQ(U16(&Find(out, 171)->data[18]), 32000);
    const uint8_t triples[] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 255};
    const Bytes pref = TableOf(out, 4105).rows.at(999);
    EXPECT_EQ(Bytes(&pref[865], &pref[881]), Bytes(triples, triples + 16));
}

TEST_F(ConversionStep, From83VideoResourceLanBlocksAndPaths)
{
    oldcfg::File file = Empty(3);
    Bytes vs(669, 0);
    vs[8] = 1;
    file.sections[0].push_back({222, vs});
    Bytes lan(20, 0);
    // The block for port 4 holds 9 at 6 and 77 at 12. The port row whose 16-bit value at 6 is 4
    // gets 77 at 274 and 9 at 6, while the other rows get 120 at 274.
    Put16At(&lan[0], 4);
    Put16At(&lan[6], 9);
    Put16At(&lan[12], 77);
    file.sections[0].push_back({161, lan});
    // 7 becomes 2 and 3000 becomes 1024, each with 0xFFFF at 15.
    for (uint16_t window : {7, 3000}) {
        Bytes tcp(25, 0);
        Put16At(&tcp[13], window);
        file.sections[0].push_back({152, tcp});
    }
    AddTable(file, 4109, 310, 251, [](uint16_t row, Bytes& r) {
        r[4] = 3;
        Put16At(&r[6], row == 0 ? 4 : 5);
    });
    // In 4136, "/GPIOPC/" becomes "/iohub/". In 4137 only the lower-case "gpiopc" is replaced.
    AddTable(file, 4136, 163, 64, [](uint16_t row, Bytes& r) { PutText(r, 1, row == 0 ? "/GPIOPC/" : "/x/"); });
    AddTable(file, 4137, 131, 128, [](uint16_t row, Bytes& r) {
        PutText(r, 2, row == 0 ? "/a/gpiopc/b" : "/a/GPIOPC/b");
    });
    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep83To84, file, &out), CONV_SUCCESS);
    EXPECT_STREQ(messages, "\r\n- Warning in conversion to v.8.4.x: no longer supported resource 'Vs-1' removed.\r\n");
    EXPECT_EQ(Find(out, 222), nullptr);
    EXPECT_EQ(Find(out, 161), nullptr);
    std::vector<Bytes> tcps;
    for (const auto& r : out.sections[0])
        if (r.id == 152)
            tcps.push_back(r.data);
    ASSERT_EQ(tcps.size(), 2u);
    EXPECT_EQ(U16(&tcps[0][13]), 2);
    EXPECT_EQ(U16(&tcps[1][13]), 1024);
    EXPECT_EQ(U16(&tcps[0][15]), 0xFFFF);
    const oldcfg::Table ports = TableOf(out, 4109);
    EXPECT_EQ(U16(&ports.rows.at(0)[274]), 77);
    EXPECT_EQ(U16(&ports.rows.at(0)[6]), 9);
    EXPECT_EQ(U16(&ports.rows.at(1)[274]), 120);
    EXPECT_EQ(U16(&ports.rows.at(1)[6]), 5);
    EXPECT_STREQ(reinterpret_cast<const char*>(&TableOf(out, 4136).rows.at(0)[1]), "/iohub/");
    EXPECT_STREQ(reinterpret_cast<const char*>(&TableOf(out, 4137).rows.at(0)[2]), "/a/iohub/b");
    EXPECT_STREQ(reinterpret_cast<const char*>(&TableOf(out, 4137).rows.at(1)[2]), "/a/GPIOPC/b");
}

TEST_F(ConversionStep, From84SslSessionsFromTheActiveServices)
{
    // HTTP 100 + FTP 100 + SMTP 55 = 255. OPC's 50 is left out because its byte 8 is 0. SMTP 56
    // reaches 256 and is refused.
    for (uint8_t smtp : {55, 56}) {
        oldcfg::File file = Empty(4);
        Bytes http(706, 0);
        http[8] = 1;
        http[412] = 100;
        file.sections[0].push_back({156, http});
        Bytes ftp(185, 0);
        ftp[8] = 1;
        Put16At(&ftp[16], 100);
        file.sections[0].push_back({171, ftp});
        Bytes mail(661, 0);
        mail[8] = 1;
        mail[13] = smtp;
        file.sections[0].push_back({141, mail});
        Bytes opc(68, 0);
        Put16At(&opc[15], 50);  // not active
        file.sections[0].push_back({203, opc});
        file.sections[0].push_back({164, Bytes(222, 0)});
        Bytes res(87, 0);
        PutText(res, 6, "secure_socket_layer");
        file.sections[0].push_back({736, res});
        oldcfg::File out;
        if (smtp == 56) {
            EXPECT_EQ(Step(ConvStep84To85, file, nullptr), CONV_REFUSED);
            EXPECT_STREQ(messages, "\r\n*** ERROR: ***\r\nSSL sessions cannot be set to \"256\" (Max. 255 SSL sessions "
                                   "allowed).\r\nPlase check HTTP/FTP/SMTP/OPC configuration.\r\nConversion from "
                                   "v.8.4.x to v.8.5.x is not possible.\r\n");
            continue;
        }
        ASSERT_EQ(Step(ConvStep84To85, file, &out), CONV_SUCCESS);
        const Bytes& ssl = Find(out, 164)->data;
        ASSERT_EQ(ssl.size(), 373u);
        EXPECT_EQ(ssl[11], 255);
        EXPECT_STREQ(reinterpret_cast<const char*>(&ssl[212]), "C:\\APP\\SSL\\");
        EXPECT_STREQ(reinterpret_cast<const char*>(&Find(out, 736)->data[6]),
                     "Secure_Socket_Layer/Transport_Layer_Security");
    }

    oldcfg::File file = Empty(5);
    // Rows grow from 310 to 314. The 6 at 48 becomes a 16-bit value at 272, and byte 48 is
    // cleared. Row 0 (3 at byte 4) gets the same {1, 0, 5} at 279 that record 169 gets at 57.
    AddTable(file, 4109, 310, 251, [](uint16_t row, Bytes& r) {
        r[4] = row == 0 ? 3 : 1;
        r[48] = 6;
    });
    file.sections[0].push_back({169, Bytes(69, 0)});
    oldcfg::File out;
    ASSERT_EQ(Step(ConvStep85To86, file, &out), CONV_SUCCESS);
    const uint8_t priorities[] = {1, 0, 5};
    EXPECT_EQ(Bytes(&Find(out, 169)->data[57], &Find(out, 169)->data[60]), Bytes(priorities, priorities + 3));
    const oldcfg::Table ports = TableOf(out, 4109);
    EXPECT_EQ(ports.rowSize, 314);
    EXPECT_EQ(U16(&ports.rows.at(0)[272]), 6);
    EXPECT_EQ(ports.rows.at(0)[48], 0);
    EXPECT_EQ(Bytes(&ports.rows.at(0)[279], &ports.rows.at(0)[282]), Bytes(priorities, priorities + 3));
}

TEST(ConversionListTable, ALongListContinuesInTheNextRecordWithItsHead)
{
    char name[] = "/tmp/zvklists.XXXXXX";
    // mkstemp creates the file, and the descriptor is closed because cFile opens it again by name.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    cFile file;
    ASSERT_EQ(file.Open(name, kFileReadWrite), 0);
    // CmpInit and ConvAllocBuffers both run before any output. ConvFreeBuffers comes only after
    // the blocks are flushed.
    ASSERT_EQ(CmpInit(), kCmpOk);
    cCfgConverter conv;
    ASSERT_EQ(ConvAllocBuffers(conv), CONV_SUCCESS);
    ConvOutput out;
    out.file = &file;

    ConvListTable table;
    ConvListEntry entry;
    entry.id = 9;
    entry.nameLength = 4;
    std::memcpy(entry.name, "Long", 4);
    // 5000 items of 10 bytes each. Each item's first byte is its index modulo 256, which shows
    // where the split fell.
    entry.itemCount = 5000;
    table.entries.push_back(entry);
    table.items.resize(5000);
    for (uint32_t i = 0; i < 5000; ++i) {
        table.items[i].length = 10;
        table.items[i].bytes[0] = static_cast<uint8_t>(i);
    }
    // ConvWriteListTable writes the table, and ConvFlushBlocks then writes the blocks to the file.
    ASSERT_EQ(ConvWriteListTable(conv, out, table), CONV_SUCCESS);
    ASSERT_EQ(ConvFlushBlocks(conv, out), CONV_SUCCESS);
    ConvFreeBuffers(conv);
    file.Close();

    // The file holds only a section. Prefixing 79 zero bytes and storing the section length at
    // byte 59 lets oldcfg::Parse read it.
    Bytes bytes(79, 0);
    const Bytes section = ReadFile(name);
    std::remove(name);
    bytes.insert(bytes.end(), section.begin(), section.end());
    Put32At(&bytes[59], static_cast<uint32_t>(section.size()));
    oldcfg::File parsed;
    ASSERT_TRUE(oldcfg::Parse(bytes, &parsed));
    ASSERT_EQ(parsed.sections[0].size(), 2u);
    // 30,720 bytes hold the head (15) and 2791 items of 11 bytes.
    const uint32_t first = (30720 - 15) / 11;
    const uint32_t counts[] = {first, 5000 - first};
    for (int r = 0; r < 2; ++r) {
        const Bytes& d = parsed.sections[0][size_t(r)].data;
        ASSERT_EQ(d.size(), 30729u);
        EXPECT_EQ(U16(&d[7]), 251);
        // 15 is the 9-byte head plus the name-length byte, "Long" and the description-length byte.
        // The head, id 9 included, is repeated in both records.
        EXPECT_EQ(U16(&d[9]), 15 + 11 * counts[r]) << r;
        EXPECT_EQ(d[11], 9);
        // The first item byte is 0 in record 0, and 2791 mod 256 = 231 in record 1.
        EXPECT_EQ(d[9 + 15 + 1], static_cast<uint8_t>(r == 0 ? 0 : first)) << r;
    }
}

TEST(ConversionTools, MarkersAndTheIpPortDefaultRow)
{
    // 253, 254 and 255 widen to 0xFFFC, 0xFFFD and 0xFFFE, each value plus 0xFEFF. 252, 256 and 7
    // pass unchanged.
    const uint16_t cases[][2] = {{252, 252}, {253, 0xFFFC}, {254, 0xFFFD}, {255, 0xFFFE}, {256, 256}, {7, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvWidenIpPortMarker(c[0]), c[1]);
    uint8_t row[kConvIpPortRow87];
    // Pre-filling with 0xAA means the zeros expected at bytes 0 and 318 show that
    // ConvIpPortDefaults87 writes them.
    std::memset(row, 0xAA, sizeof row);
    ConvIpPortDefaults87(row);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(U16(&row[6]), 0xFFFE);
    EXPECT_EQ(U16(&row[46]), 1500);
    EXPECT_EQ(U32(&row[53]), 0xFFFFFFFFu);
    EXPECT_EQ(U16(&row[69]), 256);
    EXPECT_EQ(U32(&row[75]), 128u);
    EXPECT_EQ(U16(&row[104]), 60);
    EXPECT_EQ(row[143], 1);  // LOCALNET
    EXPECT_EQ(U16(&row[186]), 5000);
    EXPECT_EQ(row[269], 2);
    EXPECT_EQ(U16(&row[276]), 4095);
    EXPECT_EQ(row[281], 5);
    EXPECT_EQ(row[318], 0);
}

}  // namespace
