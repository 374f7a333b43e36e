// Random sequences of valid commands, with SAVE CONF after every few of
// them: users and their preferences, lists and items of every type, IAX and
// SIP numbers, clusters, resources added, set inactive, deleted and added
// back, tables filled to their capacity and emptied, capacities raised and
// lowered, CONF RELOAD. Every save passes, unless a capacity was lowered
// since the last load, and the last file saved is a fixed point of the load.
// Each sequence is drawn from its seed: a failure prints the seed and the
// commands run. ZVK_SAVE_SEQUENCE_SEEDS=5,6,... runs those seeds from the
// factory configuration instead of the one chosen below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "answering.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "exe/config/con_state.h"
#include "fixed_point_check.h"
#include "lists/list_service.h"
#include "store_fixture.h"

namespace {

constexpr uint32_t kUserTable = 4104;
constexpr uint32_t kIaxTable = 4158;
constexpr uint32_t kSipTable = 4159;

// Names drawn from small pools, so that adds meet what is there and
// deletes what is not.
constexpr uint32_t kUsers = 10;
constexpr uint32_t kNumbers = 16;
constexpr uint32_t kClusters = 3;
// SAVE CONF after kSaveEvery to twice as many steps: a save (validation,
// write, the judge's load) costs as much as hundreds of commands.
constexpr uint32_t kSaveEvery = 6;

// A list of each item type with items its type takes; an RU item names the
// IN list, an MR item the RU list, an EC item a cluster.
struct ListKind {
    const char* type;
    const char* items[3];
};
constexpr ListKind kListKinds[] = {
    {"IN", {"12", "34", "5*"}},
    {"RU", {"NORM.lin", nullptr, nullptr}},
    {"MR", {"lru.OR.lru", nullptr, nullptr}},
    {"IS", {"abc", "def", nullptr}},
    {"EC", {"c1", "c2", nullptr}},
    {"XN", {"12*", "345", nullptr}},
    {"XU", {"01", "AB", nullptr}},
    {"IP", {"10.0.0.1", "10.0.0.2", nullptr}},
    {"IR", {"10.0.0.1:10.0.0.9", "10.1.0.1:10.1.0.9", nullptr}},
    {"CR", {"Ip-1", nullptr, nullptr}},
    {"TUP", {"100:200", "80", nullptr}},
    {"IPT", {"6", "17", nullptr}},
    {"MAC", {"00:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5f", nullptr}},
    {"ICMPT", {"8", "0", nullptr}},
    {"CLNUM", {"901,c1", "902,c2", nullptr}},
    {"INR", {"12,CDI,34,56", nullptr, nullptr}},
    {"IN2T", {"99,abc", "98,def", nullptr}},
    {"TXT", {"Hello", "World", nullptr}},
    {"OPC", {"dev1,*,*", "dev2,*,*", nullptr}},
    {"ICAUSE", {"80,90:91", "7F,1", nullptr}},
    {"INN", {"n555", "n556", nullptr}},
    {"INP", {"i1234,5*", nullptr, nullptr}},
    {"TUPR", {"8080,80", nullptr, nullptr}},
};

// Resources the commands add, set inactive, delete and add back.
const char* const kResources[] = {"CtiIax", "CtiSip", "CtiVo", "Ldap-1", "Ftp-1", "Rip"};

class Sequence {
public:
    // The pools name users and numbers from the prefix and bases given.
    struct Pools {
        const char* user;
        uint32_t iax;
        uint32_t sip;
    };
    // Without saves between, the sequence saves only at its end, and it
    // neither reloads nor changes capacities (on the largest configuration,
    // where each costs as much as a save).
    Sequence(uint32_t seed, bool savesBetween, const Pools& pools)
        : m_seed(seed), m_rng(seed), m_driver(CLI_SUPER), m_savesBetween(savesBetween), m_pools(pools)
    {
    }

    // An object the store holds before the sequence ("user u3", "iax 701").
    void Know(const std::string& object) { m_present.insert(object); }

    // Runs count steps, SAVE CONF after every few and at the end; a failure
    // gives the seed and the commands.
    void Play(uint32_t count)
    {
        uint32_t untilSave = kSaveEvery + Pick(kSaveEvery);
        for (uint32_t step = 0; step < count && !::testing::Test::HasFailure(); ++step) {
            Step();
            if (--untilSave == 0 && m_savesBetween) {
                Save();
                untilSave = kSaveEvery + Pick(kSaveEvery);
            }
        }
        if (!::testing::Test::HasFailure())
            Save();
        EXPECT_GT(m_saved, 0u) << Told("no save was executed");
    }

private:
    uint32_t Pick(uint32_t n) { return static_cast<uint32_t>(m_rng() % n); }
    std::string N(uint32_t n) { return std::to_string(n); }
    std::string User() { return m_pools.user + N(1 + Pick(kUsers)); }
    std::string Cluster() { return "c" + N(1 + Pick(kClusters)); }
    std::string Number(uint32_t base) { return N(base + Pick(kNumbers)); }

    std::string Run(const std::string& line)
    {
        m_lines.push_back(line);
        return RunAnsweringYes(m_driver, line);
    }

    std::string Told(const std::string& what) const
    {
        std::ostringstream text;
        text << what << "\nseed " << m_seed << ", the commands:\n";
        for (const std::string& line : m_lines)
            text << "  " << line << "\n";
        return text.str();
    }

    void Save()
    {
        const std::string answer = Run("SAVE CONF");
        if (answer.find("SAVE EXECUTED") != std::string::npos) {
            ++m_saved;
            return;
        }
        if (answer.find("ERROR SAVING") != std::string::npos && !m_lowered)
            ADD_FAILURE() << Told("SAVE CONF refused:\n" + answer);
    }

    // Runs the lines that next(i) gives until full(), or a line a fill runs
    // is not executed; kept as one line of the sequence.
    template <typename Next, typename Full>
    void Burst(const std::string& what, Next next, Full full)
    {
        const bool fill = what.find("capacity") != std::string::npos;
        std::vector<std::string> lines;
        while (!full()) {
            lines.push_back(next(static_cast<uint32_t>(lines.size())));
            if (RunAnsweringYes(m_driver, lines.back()).find("COMMAND EXECUTED") == std::string::npos && fill)
                break;
        }
        m_lines.push_back(what + " (" + N(static_cast<uint32_t>(lines.size())) + " commands" +
                          (lines.empty() ? std::string() : ": " + lines.front() + " ... " + lines.back()) + ")");
    }

    // Adds rows to a table until it is full; Empty deletes them.
    void Fill()
    {
        switch (Pick(4)) {
        case 0:
            return Burst("users to the capacity", [&](uint32_t) { return "A USER:f" + N(m_users++); },
                         [] { return TabIsFull(kUserTable); });
        case 1:
            Run("A RES:CtiIax");
            return Burst("IAX numbers to the capacity", [&](uint32_t) { return "A IAX NUM NUMx:6" + N(m_iax++); },
                         [] { return TabIsFull(kIaxTable); });
        case 2:
            Run("A RES:CtiSip");
            return Burst("SIP numbers to the capacity", [&](uint32_t) { return "A SIP NUM NUMx:5" + N(m_sip++); },
                         [] { return TabIsFull(kSipTable); });
        default:
            Run("LIST CREATE lfill" + N(m_fillLists) + " IN");
            Burst(
                "list items to the capacity",
                [&](uint32_t) {
                    std::string line = "A LIST:lfill" + N(m_fillLists);
                    for (uint32_t k = 0; k < 50; ++k)
                        line += " 4" + N(m_items++);
                    return line;
                },
                [] { return ListItemUsedRows() >= ListItemMaxRows(); });
            ++m_fillLists;
            return;
        }
    }

    // Deletes the rows that Fill made, of one table; the next fill of it
    // makes them again.
    void Empty()
    {
        const auto all = [](uint32_t& made) {
            return [&made, i = 0u]() mutable {
                if (i++ < made)
                    return false;
                made = 0;
                return true;
            };
        };
        switch (Pick(4)) {
        case 0:
            return Burst("users emptied", [&](uint32_t i) { return "C USER:f" + N(i); }, all(m_users));
        case 1:
            return Burst("IAX numbers emptied", [&](uint32_t i) { return "C IAX NUM NUMx:6" + N(i); }, all(m_iax));
        case 2:
            return Burst("SIP numbers emptied", [&](uint32_t i) { return "C SIP NUM NUMx:5" + N(i); }, all(m_sip));
        default:
            return Burst("list items emptied", [&](uint32_t i) { return "LIST DELETE lfill" + N(i) + " -f"; },
                         all(m_fillLists));
        }
    }

    void Capacity()
    {
        static const char* const kSettings[][2] = {
            {"maxusers", "1000"}, {"maxusers", "2000"}, {"listitems", "4000"}, {"listitems", "6000"}};
        const auto& setting = kSettings[Pick(std::size(kSettings))];
        const uint32_t table = std::string(setting[0]) == "maxusers" ? kUserTable : 4101;
        if (std::stoul(setting[1]) < TabCapacity(table))
            m_lowered = true;
        Run(std::string("S G ") + setting[0] + ":" + setting[1]);
    }

    // Runs the line; when it is executed, the object is present afterwards
    // (or absent, for a delete).
    void Change(const std::string& line, const std::string& object, bool present)
    {
        if (Run(line).find("COMMAND EXECUTED") == std::string::npos)
            return;
        if (present)
            m_present.insert(object);
        else
            m_present.erase(object);
    }

    // Mostly the change that fits: an object present is changed or deleted,
    // one absent added; at times the other.
    bool Present(const std::string& object) { return (m_present.count(object) != 0) != (Pick(8) == 0); }

    void Step()
    {
        const ListKind& list = kListKinds[Pick(std::size(kListKinds))];
        const std::string listName = "l" + std::string(list.type);
        const char* item = list.items[Pick(3)];
        const std::string itemText = item ? item : list.items[0];
        const std::string resource = kResources[Pick(std::size(kResources))];
        const std::string user = User();
        const std::string cluster = Cluster();
        switch (Pick(20)) {
        case 0:
        case 1:
            if (!Present("user " + user))
                return Change("A USER:" + user, "user " + user, true);
            if (Pick(3) == 0)
                return Change("C USER:" + user, "user " + user, false);
            if (Pick(2)) {
                static const char* const kSets[] = {"ACT:YES", "VO:YES", "LDAP:YES", "ACT:NO"};
                Run("S USER:" + user + " " + kSets[Pick(std::size(kSets))]);
            } else {
                static const char* const kPrefs[] = {"CTIP-ACTION:CF-A", "OPC-MAIN-INTERFACE:IAX", "CTIP-ACTION:NONE"};
                Run("S PREF USER:" + user + " " + kPrefs[Pick(std::size(kPrefs))]);
            }
            return;
        case 2:
            Run("S USER:" + user + " SIP-NUMBER:" + Number(m_pools.sip));
            return;
        case 3:
        case 4: {
            const std::string number = Number(m_pools.iax);
            if (!Present("iax " + number))
                return Change("A IAX NUM NUMx:" + number, "iax " + number, true);
            return Change("C IAX NUM NUMx:" + number, "iax " + number, false);
        }
        case 5:
        case 6: {
            const std::string number = Number(m_pools.sip);
            if (!Present("sip " + number))
                return Change("A SIP NUM NUMx:" + number + (Pick(2) ? " USER:" + user : std::string()),
                              "sip " + number, true);
            return Change("C SIP NUM NUMx:" + number, "sip " + number, false);
        }
        case 7:
            if (!Present("cluster " + cluster))
                return Change("A CTICL CLUS:" + cluster, "cluster " + cluster, true);
            if (Pick(3) == 0)
                return Change("C CTICL CLUS:" + cluster, "cluster " + cluster, false);
            Run("S CTICL CLUS:" + cluster + " NUMx:" + Number(900));
            return;
        case 8:
        case 9:
        case 10:
            if (!Present("list " + listName))
                return Change("LIST CREATE " + listName + " " + list.type, "list " + listName, true);
            if (Pick(6) == 0)
                return Change("LIST DELETE " + listName + " -f", "list " + listName, false);
            Run((Pick(3) ? "A LIST:" : "C LIST:") + listName + " " + itemText);
            return;
        case 11:
        case 12:
            if (!Present("res " + resource))
                return Change("A RES:" + resource, "res " + resource, true);
            if (Pick(3) == 0)
                return Change("C RES:" + resource, "res " + resource, false);
            Run((Pick(2) ? "S INACT RES:" : "S ACT RES:") + resource);
            return;
        case 13:
        case 14:
            return Pick(3) ? Fill() : Empty();
        case 15:
            if (m_savesBetween)
                Capacity();
            return;
        case 16:
            if (m_savesBetween && Run("CONF RELOAD").find("COMMAND EXECUTED") != std::string::npos) {
                m_lowered = false;
                m_present.clear();
            }
            return;
        default:
            if (Present("list " + listName))
                Run("A LIST:" + listName + " " + itemText);
            return;
        }
    }

    uint32_t m_seed;
    std::mt19937 m_rng;
    CliDriver m_driver;
    bool m_savesBetween;
    Pools m_pools;
    std::vector<std::string> m_lines;
    uint32_t m_saved = 0;
    // The rows Fill made: users f0, f1 ...; IAX numbers 60, 61 ...; SIP
    // numbers 50, 51 ...; list items 40, 41 ... in lists lfill0, lfill1 ...
    uint32_t m_users = 0;
    uint32_t m_iax = 0;
    uint32_t m_sip = 0;
    uint32_t m_items = 0;
    uint32_t m_fillLists = 0;
    bool m_lowered = false;
    std::set<std::string> m_present;  // "user u3", "list lIN", "res CtiIax" ...
};

std::vector<uint32_t> SeedsFromEnvironment()
{
    std::vector<uint32_t> seeds;
    if (const char* text = std::getenv("ZVK_SAVE_SEQUENCE_SEEDS")) {
        std::istringstream in(text);
        for (std::string seed; std::getline(in, seed, ',');)
            seeds.push_back(static_cast<uint32_t>(std::stoul(seed)));
    }
    return seeds;
}

using SaveSequences = ValidatedFactoryStore;

TEST_F(SaveSequences, FromTheFactoryEverySavePasses)
{
    std::vector<uint32_t> seeds = SeedsFromEnvironment();
    // Seed 8: IAX numbers to the capacity, list items to the capacity with
    // them, the numbers emptied, then SIP numbers to the capacity while the
    // item table is full.
    if (seeds.empty())
        seeds = {8};
    for (uint32_t seed : seeds) {
        // Each sequence from its own start: no file of an earlier one.
        std::filesystem::remove(ConCfgFileName);
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        for (uint32_t step = 0; ChkValidateStep(nullptr, nullptr, step, true) == CHK_CONTINUE; ++step) {
        }
        Sequence(seed, true, {"u", 700, 800}).Play(24);
        // What the last save wrote is a file the start-up loads.
        if (!HasFailure())
            EXPECT_TRUE(ExpectFixedPoint(ConCfgFileName, Path("AGAIN.CFG"))) << "seed " << seed;
        if (HasFailure())
            return;
    }
}

// The largest configuration (made once for the run by the set-up
// LargestConfiguration.Make): a fixed point, then a sequence.
TEST_F(SaveSequences, FromTheLargestConfigurationEverySavePasses)
{
    ASSERT_TRUE(std::filesystem::exists(ZVK_LARGEST_CFG)) << ZVK_LARGEST_CFG;
    ASSERT_TRUE(ExpectFixedPoint(ZVK_LARGEST_CFG, ConCfgFileName));
    ASSERT_FALSE(HasFailure());
    // Names of the largest configuration's own users and numbers among
    // those of the pools: they are deleted and added back.
    Sequence sequence(7, false, {"u0000", 60000000, 50000000});
    for (uint32_t i = 3; i <= kUsers && i < 10; ++i)
        sequence.Know("user u0000" + std::to_string(i));
    for (uint32_t i = 0; i < kNumbers; ++i) {
        sequence.Know("iax " + std::to_string(60000000 + i));
        sequence.Know("sip " + std::to_string(50000000 + i));
    }
    for (const char* resource : {"CtiIax", "CtiSip", "CtiVo"})
        sequence.Know(std::string("res ") + resource);
    sequence.Play(16);
}

}  // namespace
