// Two starts of config on one folder whose DAVODIR.CFG is of 8.9, made to
// meet at chosen calls of the conversion (fixtures/held_calls.h: each start's
// file calls stop until the test lets them go, so that the order is the same
// on every run): the second start stopped at the start of its conversion
// while the first reaches its last rename, the first stopped at its
// preserving rename or at the start of its conversion while the second
// converts, a second start between the two renames of the first that creates
// a new file or declines to. And one start whose syncs fail: the converted
// data, or the folder after the renames.
//
// Afterwards DAVODIR.CFG is missing, or holds the bytes of a conversion
// made alone or of a new file made alone; the original is whole under its
// preserved name; a converted file that did not become DAVODIR.CFG is whole
// under the name the start's answer gives; and each start's screen is its
// true answer, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/file.h>
#include <sys/syscall.h>

#include "e2e/run_program.h"
#include "fixtures/held_calls.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCfg = "DAVODIR.CFG";
constexpr const char* kWork = "DAVODIR_8-11.NEW";
constexpr const char* kPreserved = "DAVODIR_8-9.CFG";

// The calls a start stops at: whatever the conversion does with a name, a
// sync, and the lock of the folder.
const std::vector<long> kStoppedCalls = {
#ifdef SYS_open
    SYS_open,
#endif
#ifdef SYS_unlink
    SYS_unlink,
#endif
#ifdef SYS_rename
    SYS_rename,
#endif
    SYS_openat, SYS_unlinkat, SYS_renameat, SYS_renameat2, SYS_fsync, SYS_fdatasync, SYS_flock,
};

// Where a start is stopped.
enum class Stop {
    ConversionStart,   // the removal of the converted file's name before the conversion
    SourceOpen,        // the next open of DAVODIR.CFG
    PreservingRename,  // DAVODIR.CFG to DAVODIR_8-9.CFG
    FinalRename,       // DAVODIR_8-11.NEW to DAVODIR.CFG
    SaveRename,        // a save's temporary file to DAVODIR.CFG
    DataSync,          // the first sync of the converted file
    FolderSync,        // a sync of a folder
    Unlock,            // the folder's lock let go
    End,
};

std::string Base(const std::string& path) { return fs::path(path).filename().string(); }

bool IsRename(long nr)
{
#ifdef SYS_rename
    if (nr == SYS_rename)
        return true;
#endif
    return nr == SYS_renameat || nr == SYS_renameat2;
}

bool IsUnlink(long nr)
{
#ifdef SYS_unlink
    if (nr == SYS_unlink)
        return true;
#endif
    return nr == SYS_unlinkat;
}

bool IsOpen(long nr)
{
#ifdef SYS_open
    if (nr == SYS_open)
        return true;
#endif
    return nr == SYS_openat;
}

bool IsSync(long nr) { return nr == SYS_fsync || nr == SYS_fdatasync; }

bool IsLock(const cHeldCall& c, int operation)
{
    return c.nr == SYS_flock && (static_cast<int>(c.args[1]) & ~LOCK_NB) == operation;
}

bool Matches(const cHeldCall& c, Stop stop)
{
    switch (stop) {
    case Stop::ConversionStart:
        return IsUnlink(c.nr) && Base(c.path) == kWork;
    case Stop::SourceOpen:
        return IsOpen(c.nr) && Base(c.path) == kCfg;
    case Stop::PreservingRename:
        return IsRename(c.nr) && Base(c.path) == kCfg && Base(c.path2) == kPreserved;
    case Stop::FinalRename:
        return IsRename(c.nr) && Base(c.path) == kWork && Base(c.path2) == kCfg;
    case Stop::SaveRename:
        return IsRename(c.nr) && Base(c.path).find(".zvktmp.") != std::string::npos && Base(c.path2) == kCfg;
    case Stop::DataSync:
        return IsSync(c.nr) && Base(c.fdPath) == kWork;
    case Stop::FolderSync:
        return IsSync(c.nr) && c.fdFolder;
    case Stop::Unlock:
        return IsLock(c, LOCK_UN);
    case Stop::End:
        return false;
    }
    return false;
}

// One start of config, held at the calls the test chooses.
struct Start {
    cHeldProgram program;
    cHeldCall held;
    bool holdsLock = false;
    Stop fault = Stop::End;  // the first call of this kind fails with EIO (End: none)
    bool faulted = false;
    std::vector<Stop> seen;  // the stops of interest passed, in order
};

void RunTo(Start& s, Stop stop, Start& other);

// Lets the call the start is held at go on. The lock of the folder is taken
// only when free: while the other start holds it, the other runs until it
// lets it go (a start would otherwise wait for it in the kernel, where the
// test cannot see it).
void Continue(Start& s, Start& other)
{
    if (!s.program.Held())
        return;
    if (IsLock(s.held, LOCK_EX)) {
        if (other.holdsLock)
            RunTo(other, Stop::Unlock, s);
        s.holdsLock = true;
    }
    if (IsLock(s.held, LOCK_UN))
        s.holdsLock = false;
    s.program.Go();
}

// Runs the start until it stands at a call of the kind, held there, or ends.
void RunTo(Start& s, Stop stop, Start& other)
{
    for (;;) {
        Continue(s, other);
        if (!s.program.Next(&s.held)) {
            s.holdsLock = false;
            return;
        }
        for (Stop kind : {Stop::PreservingRename, Stop::FinalRename, Stop::DataSync, Stop::FolderSync, Stop::Unlock})
            if (Matches(s.held, kind))
                s.seen.push_back(kind);
        // The folder's sync that fails is the one after the last rename.
        const bool due = s.fault != Stop::FolderSync ||
                         std::find(s.seen.begin(), s.seen.end(), Stop::FinalRename) != s.seen.end();
        if (!s.faulted && s.fault != Stop::End && due && Matches(s.held, s.fault)) {
            s.faulted = true;
            s.program.Fail(EIO);
            continue;
        }
        if (Matches(s.held, stop)) {
            // A lock let go is let go at once: the other start may wait for it.
            if (stop == Stop::Unlock)
                Continue(s, other);
            return;
        }
    }
}

// What a file holds afterwards.
enum class Bytes { Original, Converted, Created };

struct Step {
    char who;  // 'A' or 'B'
    Stop stop;
};

struct OrderCase {
    const char* name;
    std::vector<std::string> commandsB;  // none: A starts alone
    std::vector<Step> steps;             // then both run to their ends
    Stop faultA;
    std::string screenA;  // after the lines of the output and the command file
    std::string screenB;
    std::map<std::string, Bytes> files;  // besides the command and output files
    int exitB = 0;                       // the second start's exit code
};

// What a start shows first with -oO<who>.TXT -iC<who>.TXT.
std::string Head(char who)
{
    return std::string("Going to save output results to 'O") + who + ".TXT'...\r\nGoing to input commands from 'C" +
           who + ".TXT'...\r\n";
}

const std::string kConverting =
    "\r\nFile 'DAVODIR.CFG' is of v.8.9 and must be converted to v.8.11.\r\n"
    "The original 'DAVODIR.CFG' will be preserved as 'DAVODIR_8-9.CFG'."
    "\r\n\r\nConverting file 'DAVODIR.CFG' from v.8.9 to v.8.11...\r\n";
const std::string kConverted = kConverting +
                               "\r\nConversion successfully completed.\r\n"
                               "\r\nValidation successfully completed.\r\n"
                               "\r\nConfiguration successfully saved.\r\n";
const std::string kNotFound = "\r\nCONFIG ERROR: File 'DAVODIR.CFG' not found.\r\n\r\nCreate new 'DAVODIR.CFG' (N/Y)? ";
const std::string kCreating = "\r\nCreating new 'DAVODIR.CFG'...\r\n";
const std::string kCreationFailed = "\r\nCONFIG ERROR: File 'DAVODIR.CFG' creation error.\r\n\r\nProgram exits.\r\n";
const std::string kDeclined = "\r\n\r\nEnter 'DAVODIR.CFG' directory path (press Esc to exit):\r\n\r\nProgram exits.\r\n";
const std::string kRenameFailed =
    "\r\nCONFIG ERROR: Failed to rename 'DAVODIR_8-11.NEW' to 'DAVODIR.CFG'.\r\n\r\n\r\nProgram exits.\r\n";
const std::string kWriteFailed =
    "\r\n[Error: 07] - Unable to write target file.\r\n\r\nConversion unsuccessful.\r\n\r\nProgram exits.\r\n";

// What the cases compare with: the original, and what a start makes alone.
struct References {
    std::string original;   // the 8.9 file
    std::string converted;  // DAVODIR.CFG after a conversion alone
    std::string created;    // DAVODIR.CFG made new at the prompt alone
    std::string session;    // what a start shows from its session on (banner, login, EXIT)
};

std::string Run(const fs::path& work, const std::vector<std::string>& commands, const fs::path& screen, int* status)
{
    E2eWriteCommands(work / "CA.TXT", commands);
    *status = E2eRun(work, ZVK_CONFIG_BIN, {"-dcs", "-iCA.TXT", "-oOA.TXT"}, screen, 120);
    return E2eNormaliseClock(E2eReadFile(screen));
}

// A conversion alone, a start on the file it made, and a new file made at
// the prompt alone. Their screens are checked too: the parts the cases
// compare with are the true answers.
bool MakeReferences(const fs::path& root, References* r)
{
    const fs::path alone = root / "alone";
    const fs::path fresh = root / "fresh";
    fs::create_directories(alone);
    fs::create_directories(fresh);
    const fs::path screen = root / "reference.screen";
    EXPECT_EQ(E2eRun(alone, ZVK_E2E_FIXTURE_BIN, {kCfg, "release=8.9"}, screen), 0);
    r->original = E2eReadFile(alone / kCfg);
    EXPECT_TRUE(r->original.size() > 79 && r->original.compare(16, 3, "009") == 0) << "not a file of 8.9";
    int status = -1;
    std::string shown = Run(alone, {"EXIT"}, screen, &status);
    EXPECT_EQ(status, 0);
    const std::string head = Head('A') + kConverted;
    EXPECT_EQ(shown.compare(0, head.size(), head), 0) << shown;
    r->session = shown.size() > head.size() ? shown.substr(head.size()) : "";
    r->converted = E2eReadFile(alone / kCfg);
    EXPECT_TRUE(r->converted.size() > 79 && r->converted.compare(16, 3, "011") == 0) << "not a file of 8.11";
    EXPECT_TRUE(E2eReadFile(alone / kPreserved) == r->original);
    shown = Run(alone, {"EXIT"}, screen, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shown, Head('A') + r->session);
    shown = Run(fresh, {"y", "EXIT"}, screen, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shown, Head('A') + kNotFound + kCreating + r->session);
    r->created = E2eReadFile(fresh / kCfg);
    return !r->original.empty() && !r->converted.empty() && !r->created.empty() && !r->session.empty() &&
           r->session.find("Logged as SUPERUSER") != std::string::npos;
}

std::string Describe(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n\n") : std::string(1, c);
    return out;
}

void CheckCase(const OrderCase& c, const References& r)
{
    SCOPED_TRACE(c.name);
    const fs::path root = E2eScratchFolder("at_once");
    ASSERT_FALSE(root.empty());
    const fs::path work = root / "cfg";
    fs::create_directories(work);
    {
        std::FILE* f = std::fopen((work / kCfg).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(r.original.data(), 1, r.original.size(), f), r.original.size());
        std::fclose(f);
    }
    E2eWriteCommands(work / "CA.TXT", {"EXIT"});
    const bool two = !c.commandsB.empty();
    if (two)
        E2eWriteCommands(work / "CB.TXT", c.commandsB);

    Start a;
    Start b;
    a.fault = c.faultA;
    auto start = [&](Start& s, char who) {
        const std::string w(1, who);
        return s.program.Start(work.string(), ZVK_CONFIG_BIN, {"-dcs", "-iC" + w + ".TXT", "-oO" + w + ".TXT"},
                               (root / (w + ".screen")).string(), kStoppedCalls);
    };
    ASSERT_TRUE(start(a, 'A')) << "no start under the filter (seccomp)";
    if (two)
        ASSERT_TRUE(start(b, 'B')) << "no start under the filter (seccomp)";
    for (const Step& step : c.steps) {
        Start& s = step.who == 'A' ? a : b;
        Start& other = step.who == 'A' ? b : a;
        RunTo(s, step.stop, other);
    }
    RunTo(a, Stop::End, b);
    if (two)
        RunTo(b, Stop::End, a);
    EXPECT_EQ(a.program.Status(), 0);
    EXPECT_EQ(Describe(E2eNormaliseClock(E2eReadFile(root / "A.screen"))), Describe(Head('A') + c.screenA));
    if (two) {
        EXPECT_EQ(b.program.Status(), c.exitB);
        EXPECT_EQ(Describe(E2eNormaliseClock(E2eReadFile(root / "B.screen"))), Describe(Head('B') + c.screenB));
    }

    std::set<std::string> names = {"CA.TXT", "OA.TXT"};
    if (two)
        names.insert({"CB.TXT", "OB.TXT"});
    for (const auto& [name, bytes] : c.files) {
        names.insert(name);
        const E2eFileState state = E2eStateOf(work / name);
        EXPECT_TRUE(state.regular) << name;
        EXPECT_EQ(state.links, 1u) << name;
        const std::string& want =
            bytes == Bytes::Original ? r.original : bytes == Bytes::Converted ? r.converted : r.created;
        EXPECT_TRUE(state.bytes == want) << name << " holds " << state.bytes.size() << " bytes, not those of the "
                                         << (bytes == Bytes::Original    ? "original"
                                             : bytes == Bytes::Converted ? "conversion alone"
                                                                         : "new file made alone");
    }
    EXPECT_EQ(E2eNamesIn(work), names);
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    E2eRemoveUnlessKept(root, result->Failed(), "ZVK_AT_ONCE_KEEP");
}

}  // namespace

TEST(ConversionsAtOnce, EachOrderEndsWithWholeFilesAndTrueAnswers)
{
    const fs::path root = E2eScratchFolder("at_once_ref");
    ASSERT_FALSE(root.empty());
    References r;
    ASSERT_TRUE(MakeReferences(root, &r));
    fs::remove_all(root);

    const std::string& session = r.session;
    const std::map<std::string, Bytes> converted = {{kCfg, Bytes::Converted}, {kPreserved, Bytes::Original}};
    const OrderCase cases[] = {
        {"the second stopped at the start of its conversion, the first at its last rename",
         {"EXIT"},
         {{'B', Stop::ConversionStart}, {'A', Stop::FinalRename}, {'B', Stop::SourceOpen}},
         Stop::End,
         session,
         kConverted + session,
         converted},
        {"the first stopped at its preserving rename while the second starts",
         {"EXIT"},
         {{'A', Stop::PreservingRename}, {'B', Stop::End}},
         Stop::End,
         kConverted + session,
         session,
         converted},
        {"the first stopped at the start of its conversion while the second starts",
         {"EXIT"},
         {{'A', Stop::ConversionStart}, {'B', Stop::End}},
         Stop::End,
         kConverted + session,
         session,
         converted},
        {"a second start between the renames makes a new file",
         {"y", "EXIT"},
         {{'A', Stop::FinalRename}, {'B', Stop::End}},
         Stop::End,
         kConverted + kRenameFailed,
         kNotFound + kCreating + session,
         {{kCfg, Bytes::Created}, {kWork, Bytes::Converted}, {kPreserved, Bytes::Original}}},
        {"a second start between the renames makes a new file, saved after the first's last rename",
         {"y", "EXIT"},
         {{'A', Stop::FinalRename}, {'B', Stop::SaveRename}, {'A', Stop::End}},
         Stop::End,
         kConverted + session,
         kNotFound + kCreating + kCreationFailed,
         converted,
         7},
        {"a second start between the renames declines to make a new file",
         {"n"},
         {{'A', Stop::FinalRename}, {'B', Stop::End}},
         Stop::End,
         kConverted + session,
         kNotFound + kDeclined,
         converted},
        {"the sync of the folder after the renames fails",
         {},
         {},
         Stop::FolderSync,
         kConverted + kRenameFailed,
         "",
         {{kWork, Bytes::Converted}, {kPreserved, Bytes::Original}}},
        {"the sync of the converted data fails", {}, {}, Stop::DataSync, kConverting + kWriteFailed, "",
         {{kCfg, Bytes::Original}}},
    };
    for (const OrderCase& c : cases)
        CheckCase(c, r);
}

TEST(ConversionsAtOnce, SyncsTheDataBeforeTheRenamesAndTheFolderAfterThem)
{
    const fs::path root = E2eScratchFolder("at_once_order");
    ASSERT_FALSE(root.empty());
    const fs::path work = root / "cfg";
    fs::create_directories(work);
    ASSERT_EQ(E2eRun(work, ZVK_E2E_FIXTURE_BIN, {kCfg, "release=8.9"}, root / "fixture.screen"), 0);
    E2eWriteCommands(work / "CA.TXT", {"EXIT"});
    Start a;
    Start none;
    ASSERT_TRUE(a.program.Start(work.string(), ZVK_CONFIG_BIN, {"-dcs", "-iCA.TXT", "-oOA.TXT"},
                                (root / "A.screen").string(), kStoppedCalls))
        << "no start under the filter (seccomp)";
    RunTo(a, Stop::End, none);
    EXPECT_EQ(a.program.Status(), 0);
    // The converted data synced before either rename (and again by the save
    // after the validation), the folder synced after the last rename and
    // before the lock is let go, that is before the session starts.
    const std::vector<Stop> expected = {Stop::DataSync, Stop::PreservingRename, Stop::DataSync, Stop::FinalRename,
                                        Stop::FolderSync, Stop::Unlock};
    EXPECT_TRUE(a.seen == expected) << a.seen.size() << " stops";
    fs::remove_all(root);
}
