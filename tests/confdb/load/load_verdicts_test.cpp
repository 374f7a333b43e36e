// The load at start-up and CONF RELOAD judge a damaged file alike: the same
// files are taken and refused both ways, except the file's state (only the
// reload refuses a file saved for test), the IP ban table (the start-up
// creates it when it is missing, the reload asks for it) and a record id in
// no range (the start-up skips it with a warning, the reload refuses it).
#include <functional>

#include "../../convert/store_fixture.h"
#include "confdb/file/cfg_file_fixture.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/field_access.h"
#include "confdb/resources/resource_types.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"

namespace {

// The chunks of one section, each as its list of whole block records.
using Chunk = std::vector<Bytes>;
using Section = std::vector<Chunk>;

Section ReadSection(const Bytes& file, size_t offset, uint32_t length) {
    Section out;
    for (size_t at = offset; at < offset + length;) {
        const uint16_t index = U16At(file, at);
        const uint16_t size = U16At(file, at + 2);
        const uint8_t* payload = file.data() + at + 6;
        Bytes data(payload, payload + size);
        if (!(index & 0x8000)) {
            data.resize(40000);
            uint32_t expanded = static_cast<uint32_t>(data.size());
            EXPECT_EQ(CmpDecompress(payload, size, data.data(), &expanded), kCmpOk);
            data.resize(expanded);
        }
        Chunk chunk;
        for (size_t r = 0; r + 4 <= data.size();) {
            const uint16_t recordLength = U16At(data, r);
            if (recordLength < 4 || r + recordLength > data.size()) break;
            chunk.emplace_back(data.begin() + r, data.begin() + r + recordLength);
            r += recordLength;
        }
        out.push_back(chunk);
        at += 6 + size;
    }
    return out;
}

Bytes WriteFile(const Section& s1, const Section& s2) {
    auto chunksOf = [](const Section& section) {
        std::vector<ChunkPlan> out;
        for (const Chunk& chunk : section) {
            ChunkPlan plan;
            for (const Bytes& record : chunk) AddBytes(plan.data, record);
            out.push_back(plan);
        }
        return out;
    };
    return BuildFile(chunksOf(s1), chunksOf(s2));
}

uint16_t IdOf(const Bytes& record) { return U16At(record, 2); }

void Drop(Section& section, uint16_t id) {
    for (Chunk& chunk : section)
        chunk.erase(std::remove_if(chunk.begin(), chunk.end(), [id](const Bytes& r) { return IdOf(r) == id; }),
                    chunk.end());
}

class LoadVerdicts : public FactoryStore {
protected:
    // Whether the load at start-up takes the file: a fresh store, CfgLoad.
    bool StartUpTakes(const std::string& path) {
        CfgTerm();
        EXPECT_EQ(CfgInit(), CFG_SUCCESS);
        const bool taken = CfgLoad(path.c_str()) == CFG_SUCCESS;
        Restart();
        return taken;
    }
    // Whether CONF RELOAD takes the file over the factory configuration.
    bool ReloadTakes(const std::string& path) {
        const bool taken = CfgLoadChecked(path.c_str()) == CFG_SUCCESS;
        Restart();
        return taken;
    }
    static void Restart() {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
};

// Sections of a file saved from the store as it is.
void SaveSections(const std::string& path, Section* s1, Section* s2) {
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, false), CFGFILE_SUCCESS);
    const Bytes file = ReadBytes(path);
    const uint32_t length1 = U32At(file, 59), length2 = U32At(file, 71);
    *s1 = ReadSection(file, 79, length1);
    *s2 = ReadSection(file, 79 + length1, length2);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool HoldsId(const Section& section, uint16_t id) {
    for (const Chunk& chunk : section)
        for (const Bytes& record : chunk)
            if (IdOf(record) == id) return true;
    return false;
}

TEST_F(LoadVerdicts, StartUpAndReloadTakeAndRefuseTheSameFiles) {
    Section s1, s2;
    SaveSections(Path("GOOD.CFG"), &s1, &s2);
    ASSERT_FALSE(s1.empty());

    enum Verdict { Both, Neither, StartUpOnly };
    struct Case {
        const char* name;
        std::function<void(Section&, Section&)> damage;
        Verdict verdict;
        bool savedForTest = false;
    };
    auto drop = [](uint16_t id) { return [id](Section& a, Section& b) { Drop(a, id), Drop(b, id); }; };
    auto add = [](uint16_t id, size_t size) {
        return [id, size](Section& a, Section&) { a.front().push_back(Record(id, Bytes(size, 0))); };
    };
    const Case cases[] = {
        {"unchanged", [](Section&, Section&) {}, Both},
        {"no general block", drop(1), Neither},
        {"no CTIP_PREF table", drop(4153), Neither},
        {"no LIST block", drop(4099), Neither},
        {"no Users table", drop(4104), Neither},
        {"no IP port table", drop(4109), Neither},
        {"no CTI port table", drop(4152), Neither},
        {"no telephony switch but its tables", drop(174), Neither},

        {"obsolete record id", add(7, 8), Neither},
        {"list table record", add(4100, 8), Neither},
        {"empty record of an unknown id", add(300, 0), Both},
        {"record skipped on load", add(4177, 8), Both},
        // The differences.
        {"no IP ban table", drop(4179), StartUpOnly},
        {"saved for test", [](Section&, Section&) {}, StartUpOnly, true},
        {"record id in no range", add(300, 8), StartUpOnly},
        {"record id above every range", add(9000, 8), StartUpOnly},
        {"record id below the devices", add(3, 8), StartUpOnly},
    };
    for (const Case& c : cases) {
        Section a = s1, b = s2;
        c.damage(a, b);
        Bytes damaged = WriteFile(a, b);
        if (c.savedForTest) {
            damaged[54] = kCfgStateSavedForTest;
            ResealHeader(damaged);
        }
        const std::string path = Path("DAMAGED.CFG");
        WriteBytes(path, damaged);
        const bool startUp = StartUpTakes(path);
        const bool reload = ReloadTakes(path);
        EXPECT_EQ(startUp, c.verdict != Neither) << c.name;
        EXPECT_EQ(reload, c.verdict == Both) << c.name;
    }
}

// The start-up warns on the console about each record id in no range and
// loads the rest; what it then saves holds no such record and is taken by
// the start-up and by CONF RELOAD.
TEST_F(LoadVerdicts, StartUpSkipsUnknownRecordsAndSavesAFileBothTake) {
    const std::string path = Path("UNKNOWN.CFG");
    Section s1, s2;
    SaveSections(path, &s1, &s2);
    s1.front().push_back(Record(300, Bytes(8, 0)));
    s2.back().push_back(Record(0x2328, Bytes(8, 0)));
    WriteBytes(path, WriteFile(s1, s2));

    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    testing::internal::CaptureStdout();
    const CfgError loaded = CfgLoad(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\r\nWARNING: UNKNOWN-BLOCK (012C) NOT LOADED.\r\n"
              "\r\nWARNING: UNKNOWN-BLOCK (2328) NOT LOADED.\r\n");
    ASSERT_EQ(loaded, CFG_SUCCESS);

    const std::string saved = Path("RESAVED.CFG");
    Section t1, t2;
    SaveSections(saved, &t1, &t2);
    EXPECT_FALSE(HoldsId(t1, 300) || HoldsId(t2, 300) || HoldsId(t1, 0x2328) || HoldsId(t2, 0x2328));
    Restart();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(StartUpTakes(saved));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(ReloadTakes(saved));
}

// A file with an IpMon port and without its address table is refused both
// ways.
TEST_F(LoadVerdicts, IpMonPortWithoutItsTableIsRefusedBothWays) {
    ASSERT_EQ(ResAdd(666, 1, 0), CFG_SUCCESS);
    const std::string path = Path("IPMON.CFG");
    Section s1, s2;
    SaveSections(path, &s1, &s2);
    ASSERT_TRUE(HoldsId(s1, 238));
    Drop(s1, 4187);
    Drop(s2, 4187);
    WriteBytes(path, WriteFile(s1, s2));
    EXPECT_FALSE(StartUpTakes(path));
    EXPECT_FALSE(ReloadTakes(path));
}

// A block or table piece that stands twice in the file, in one section or
// in both, is refused by the load at start-up and by CONF RELOAD alike: the
// reload does not fill the first copy in place with the second.
TEST_F(LoadVerdicts, ABlockThatStandsTwiceIsRefusedBothWays) {
    Section s1, s2;
    SaveSections(Path("GOOD.CFG"), &s1, &s2);

    using Damage = std::function<void(Section&, Section&)>;
    // The n-th record whose id lies in first..last, again in a chunk of its
    // own at the end of section 1 or 2.
    auto again = [](uint16_t first, uint16_t last, size_t n, bool inSection2) -> Damage {
        return [=](Section& a, Section& b) {
            size_t seen = 0;
            for (const Section* section : {&a, &b})
                for (const Chunk& chunk : *section)
                    for (const Bytes& record : chunk)
                        if (IdOf(record) >= first && IdOf(record) <= last && seen++ == n) {
                            const Bytes copy = record;
                            (inSection2 ? b : a).push_back(Chunk{copy});
                            return;
                        }
            ADD_FAILURE() << "no record " << first << ".." << last << " #" << n;
        };
    };
    // Every piece of a table again, at the end of section 1.
    auto tableAgain = [](uint16_t id) -> Damage {
        return [id](Section& a, Section& b) {
            Section copies;
            for (const Section* section : {&a, &b})
                for (const Chunk& chunk : *section)
                    for (const Bytes& record : chunk)
                        if (IdOf(record) == id) copies.push_back(Chunk{record});
            ASSERT_FALSE(copies.empty());
            a.insert(a.end(), copies.begin(), copies.end());
        };
    };
    struct Case {
        const char* name;
        Damage damage;
        bool taken;
    };
    const Case cases[] = {
        {"general block", again(1, 1, 0, false), false},
        {"device", again(6, 54, 0, false), false},
        {"port", again(129, 239, 0, false), false},
        {"port in section 2", again(129, 239, 0, true), false},
        {"resource", again(513, 753, 0, false), false},
        {"I/O-line block", again(8193, 8194, 0, true), false},
        {"Users table", tableAgain(4104), false},
        {"Users piece after the table", again(4104, 4104, 1, false), false},
        {"UserPref table in section 1 too", tableAgain(4105), false},
        {"UserPref piece in section 2", again(4105, 4105, 1, true), false},
        // LIST blocks carry lists on from block to block: items met again
        // are the same items.
        {"LIST block", again(4099, 4099, 0, false), true},
    };
    for (const Case& c : cases) {
        Section a = s1, b = s2;
        c.damage(a, b);
        const std::string path = Path("TWICE.CFG");
        WriteBytes(path, WriteFile(a, b));
        EXPECT_EQ(StartUpTakes(path), c.taken) << c.name;
        EXPECT_EQ(ReloadTakes(path), c.taken) << c.name;
    }
}

TEST_F(LoadVerdicts, StartUpNamesTheMissingBlock) {
    const std::string path = Path("NOCTIP.CFG");
    Section s1, s2;
    SaveSections(path, &s1, &s2);
    Drop(s1, 4164);
    Drop(s2, 4164);
    WriteBytes(path, WriteFile(s1, s2));
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    EXPECT_EQ(CfgLoad(path.c_str()), CFG_MANDATORY_BLOCK_MISSING);
    EXPECT_EQ(CfgGetMissingBlock(), 4164);
}

// ---- Resources that name what another resource owns ----

uint16_t Type(const char* name) { return ResTypeByName(name); }

uint16_t PortOf(const char* type, uint16_t number) {
    uint16_t port = kPortNone;
    EXPECT_EQ(ResGetPortIndex(Type(type), number, &port), CFG_SUCCESS) << type << "-" << number;
    return port;
}

void SetPortField(const char* type, uint16_t number, uint16_t port) {
    uint32_t length = sizeof port;
    ASSERT_EQ(ResSetParam(Type(type), number, 3, &port, &length), CFG_SUCCESS) << type << "-" << number;
}

// A file whose records name a port or a row that another resource owns
// loads; removing either resource leaves what the other still names, and
// the next start loads what the save wrote.
TEST_F(LoadVerdicts, RemovingAResourceKeepsWhatAnotherStillNames) {
    struct Case {
        const char* name;
        std::function<void()> share;  // the hand-edited field
        const char* removedType;
        uint16_t removedNumber;
        const char* keptType;  // its port (its row for Ip) must stay
        uint16_t keptNumber;
    };
    const auto ddnsNamesHttp = [] {
        if (!ResExists(Type("DDns"), 1)) ASSERT_EQ(ResAdd(Type("DDns"), 1, 0), CFG_SUCCESS);
        SetPortField("DDns", 1, PortOf("Http", 1));
    };
    const auto ip1NamesIp2 = [] {
        if (!ResExists(Type("Ip"), 2)) ASSERT_EQ(ResAdd(Type("Ip"), 2, 3), CFG_SUCCESS);
        SetPortField("Ip", 1, PortOf("Ip", 2));
    };
    const auto x25OverHttp = [] {
        ASSERT_EQ(PortWriteValue(PortOf("X25", 999), 4, PortOf("Http", 1)), CFG_SUCCESS);
    };
    const Case cases[] = {
        {"DDns-1 names Http-1's port, DDns-1 removed", ddnsNamesHttp, "DDns", 1, "Http", 1},
        {"DDns-1 names Http-1's port, Http-1 removed", ddnsNamesHttp, "Http", 1, "DDns", 1},
        {"Ip-1 names Ip-2's row, Ip-2 removed", ip1NamesIp2, "Ip", 2, "Ip", 1},
        {"X25-999 runs over Http-1's port, X25-999 removed", x25OverHttp, "X25", 999, "Http", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.share();
        const std::string edited = Path("EDITED.CFG");
        ASSERT_EQ(CfgSave(edited.c_str(), kCfgSaveConf, false), CFGFILE_SUCCESS);
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgLoad(edited.c_str()), CFG_SUCCESS);

        const uint16_t kept = PortOf(c.keptType, c.keptNumber);
        ASSERT_EQ(ResRemove(Type(c.removedType), c.removedNumber), CFG_SUCCESS);
        EXPECT_FALSE(ResExists(Type(c.removedType), c.removedNumber));
        if (Type(c.keptType) == Type("Ip"))
            EXPECT_TRUE(TabRowExists(4109, kept));
        else
            EXPECT_TRUE(PortExists(kept));
        const std::string saved = Path("SAVED.CFG");
        ASSERT_EQ(CfgSave(saved.c_str(), kCfgSaveConf, false), CFGFILE_SUCCESS);
        EXPECT_TRUE(StartUpTakes(saved));
    }
}

// A store that would write a file the load refuses is not saved: the save
// names the refused record and the old file stays byte for byte.
TEST_F(LoadVerdicts, ASaveTheLoadWouldRefuseKeepsTheOldFile) {
    struct Case {
        const char* name;
        std::function<void()> force;
        const char* refused;
    };
    const Case cases[] = {
        {"Http-1's port block missing", [] { ASSERT_EQ(PortDeleteWithTables(PortOf("Http", 1)), CFG_SUCCESS); },
         "Http"},
        {"Ip-1's row of the IP port table not in use",
         [] {
             uint16_t row = 1;
             while (TabRowExists(4109, row)) ++row;
             SetPortField("Ip", 1, row);
         },
         "Ip"},
        {"X25-999's lower ports deleted as Tcp's was",
         [] { ASSERT_EQ(PortDeleteWithTables(PortOf("Tcp", 1)), CFG_SUCCESS); }, "Tcp"},
    };
    const std::string path = Path("DAVODIR.CFG");
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), CFGFILE_SUCCESS);
    const Bytes before = ReadBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.force();
        EXPECT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), CFGFILE_BAD_BLOCK_TYPE);
        EXPECT_EQ(CfgFileFailedBlockId(), Type(c.refused));
        EXPECT_EQ(ReadBytes(path), before);
        const std::string test = Path("TEST.CFG");
        EXPECT_EQ(CfgSave(test.c_str(), kCfgSaveTest, true), CFGFILE_BAD_BLOCK_TYPE);
        EXPECT_FALSE(std::filesystem::exists(test));
        Restart();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

}  // namespace
