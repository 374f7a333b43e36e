// Runs the real fardox in a fresh directory and compares what it prints, and
// the files it writes, byte for byte.
#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "fardox_test_util.h"
#include "e2e/run_program.h"
#include "fixtures/sync_fault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

struct cRun {
    int exitCode = -1;
    std::string out;
};

// A run that takes longer than this is taken as hanging and killed.
constexpr unsigned kRunGuardSeconds = 20;

// Runs fardox with the arguments, the answer text as its standard input;
// inChild, when given, sets the process up just before the program starts
// (the program: a copy of fardox that another user may run).
cRun RunFardox(const std::vector<std::string>& args, const std::string& input = "", void (*inChild)() = nullptr,
               const std::string& program = FARDOX_BIN)
{
    WriteFileBytes(".stdin", input);
    std::vector<char*> argv;
    std::string prog = program;
    argv.push_back(prog.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    cRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(".stdin", O_RDONLY);
        const int out = open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
            _exit(127);
        if (inChild)
            inChild();
        alarm(kRunGuardSeconds);
        execve(prog.c_str(), argv.data(), environ);
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.out = ReadFileBytes(".stdout");
    std::remove(".stdin");
    std::remove(".stdout");
    return run;
}

const std::string kBanner = "\r\n - ZVK package maker - V8.11.13 - (c) Morvek -\r\n\r\n";

std::string Expected(const std::string& name)
{
    return ReadFileBytes(std::string(FARDOX_E2E_DIR) + "/" + name);
}

void ExpectOutput(const std::string& actual, const std::string& name)
{
    EXPECT_EQ(actual, Expected(name)) << name;
}

// 5 March 2024 06:07:08 UTC.
constexpr int64_t kFileTime = 1709618828;

void MakeFile(const std::string& path, const std::string& bytes)
{
    WriteFileBytes(path, bytes);
    SetFileTime(path, kFileTime);
}

const char kOneEmptyList[] = "<zvkpckcfg>\r\n  <file type=\"1\">EMPTY.BIN</file>\r\n</zvkpckcfg>\r\n";

// A list of every kind of entry, over a small tree of files.
const char kTreeList[] =
    "<!-- package of the tests -->\n"
    "<ZVKPCKCFG>\n"
    "  <file type=\"1\">main.bin</file>\n"
    "  <file type=\"5\" path=\"C:\\CFG\">cfg\\*.ini</file>\n"
    "  <file type=\"6\" recur=\"yes\" path=\"\\WEB\">web\\*.htm</file>\n"
    "  <file type=\"7\" path=\"D:\\\">cfg/boot.ini</file>\n"
    "</ZVKPCKCFG>\n";

void MakeTree()
{
    mkdir("cfg", 0777);
    mkdir("web", 0777);
    mkdir("web/sub", 0777);
    mkdir("web/.hidden", 0777);
    MakeFile("FARDOX.XML", kTreeList);
    std::string big;
    for (int i = 0; i < 3000; ++i)
        big.push_back(static_cast<char>(i * 7 + 3));
    MakeFile("main.bin", big);
    MakeFile("cfg/boot.ini", "[boot]\r\n");
    MakeFile("cfg/net.ini", "[net]\r\nip=1\r\n");
    MakeFile("web/index.htm", "<html></html>");
    MakeFile("web/sub/page.htm", "<p>sub</p>");
    MakeFile("web/.hidden/x.htm", "hidden");
}

class FardoxE2e : public ::testing::Test {
protected:
    void SetUp() override { setenv("TZ", "UTC", 1); }
    cScratchDir m_dir;
};

// Output cases that need no more than a list and its files.
struct OutputCase {
    const char* name;
    const char* list;  // FARDOX.XML, or null
    std::vector<std::string> args;
    const char* input;
    int exitCode;
};

const OutputCase kOutputCases[] = {
    {"usage", nullptr, {}, "", 0},
    {"invalid_action", nullptr, {"-q"}, "", 0},
    {"help_after_action", nullptr, {"-l", "-pX.PKG", "?"}, "", 0},
    {"list_unexpected_param", nullptr, {"-L", "-cX.XML"}, "", 1},
    {"create_twice_p", kOneEmptyList, {"-a", "-y", "-y", "-pA", "-PB"}, "", 1},
    {"create_missing_list", nullptr, {"-a", "-c"}, "", 1},
    {"create_same_names", kOneEmptyList, {"-a", "-cFARDOX.XML", "-pfardox.xml"}, "", 1},
    {"list_missing_pkg", nullptr, {"-l", "-y"}, "", 1},
    {"create_empty", kOneEmptyList, {"-A"}, "", 0},
    {"create_bad_list", "<zvkpckcfg><file type=\"1\" path=\"\\X\">EMPTY.BIN</file></zvkpckcfg>", {"-a"}, "", 1},
    {"create_file_not_found", "<zvkpckcfg><file type=\"1\">NONE\\X.BIN</file></zvkpckcfg>", {"-a"}, "", 1},
    {"create_tree", kTreeList, {"-a", "-pOUT.PKG"}, "", 0},
};

TEST_F(FardoxE2e, PrintsExactOutput)
{
    for (const OutputCase& c : kOutputCases) {
        cScratchDir dir;
        MakeTree();
        MakeFile("EMPTY.BIN", "");
        if (c.list)
            MakeFile("FARDOX.XML", c.list);
        else
            std::remove("FARDOX.XML");
        cRun run = RunFardox(c.args, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        ExpectOutput(run.out, std::string(c.name) + ".out");
    }
}

// Bitwise FCS-16 of PPP, independent of the table-driven one.
uint16_t BitwiseFcs(const std::string& bytes, size_t from, size_t count)
{
    uint16_t fcs = 0xFFFF;
    for (size_t i = from; i < from + count; ++i) {
        fcs ^= static_cast<uint8_t>(bytes[i]);
        for (int b = 0; b < 8; ++b)
            fcs = (fcs & 1) ? static_cast<uint16_t>((fcs >> 1) ^ 0x8408) : static_cast<uint16_t>(fcs >> 1);
    }
    return fcs;
}

std::string Le(uint32_t v, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

TEST_F(FardoxE2e, OneEmptyFileMakesTheDocumentedPackage)
{
    MakeFile("FARDOX.XML", kOneEmptyList);
    MakeFile("EMPTY.BIN", "");
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    std::string pkg = ReadFileBytes("ZVK.PKG");
    ASSERT_EQ(pkg.size(), 1024u);

    std::string header = std::string("05 ZVKPKG 00008.00011.00013 00 Morvek ZVK Package file       \x1A", 62) +
                         Le(1024, 4) + Le(102, 4);
    std::string block = Le(102, 4) + Le(1, 2) + std::string("EMPTY.BIN") + std::string(72, '\0') +
                        std::string("\x05\x03\xE8\x07\x06\x07\x08", 7) + Le(0, 4) + Le(0, 2);
    ASSERT_EQ(block.size(), 100u);
    EXPECT_EQ(pkg.substr(0, 70), header);
    EXPECT_EQ(pkg.substr(74, 100), block);
    EXPECT_EQ(pkg.substr(176), std::string(1024 - 176, '\0'));
    // Stored checks: the data FCS over the block, then the residues.
    uint16_t dataFcs = static_cast<uint16_t>(~BitwiseFcs(pkg, 74, 102));
    EXPECT_EQ(pkg.substr(70, 2), Le(dataFcs, 2));
    EXPECT_EQ(BitwiseFcs(pkg, 0, 74), kFcs16GoodResidue);
    EXPECT_EQ(BitwiseFcs(pkg, 74, 102), kFcs16GoodResidue);

    cRun run = RunFardox({"-l"});
    EXPECT_EQ(run.exitCode, 0);
    ExpectOutput(run.out, "list_empty.out");
}

TEST_F(FardoxE2e, ListsAndRefusesADamagedPackage)
{
    MakeTree();
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    cRun run = RunFardox({"-l"});
    EXPECT_EQ(run.exitCode, 0);
    ExpectOutput(run.out, "list_tree.out");

    std::string pkg = ReadFileBytes("ZVK.PKG");
    pkg[74 + 102 + 10] ^= 0x01;
    WriteFileBytes("ZVK.PKG", pkg);
    run = RunFardox({"-l"});
    EXPECT_EQ(run.exitCode, 1);
    ExpectOutput(run.out, "list_bad_crc.out");
    run = RunFardox({"-x", "-dOUT"});
    EXPECT_EQ(run.exitCode, 1);
    ExpectOutput(run.out, "extract_bad_crc.out");
    EXPECT_FALSE(PathExists("OUT/main.bin"));
}

TEST_F(FardoxE2e, ExtractsEveryFileBack)
{
    MakeTree();
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    cRun run = RunFardox({"-x", "-dOUT"});
    EXPECT_EQ(run.exitCode, 0);
    ExpectOutput(run.out, "extract_tree.out");
    const std::pair<const char*, const char*> kCopies[] = {
        {"main.bin", "OUT/main.bin"},
        {"cfg/boot.ini", "OUT/C/CFG/boot.ini"},
        {"cfg/net.ini", "OUT/C/CFG/net.ini"},
        {"web/index.htm", "OUT/WEB/index.htm"},
        {"web/sub/page.htm", "OUT/WEB/SUB/page.htm"},
        {"cfg/boot.ini", "OUT/D/boot.ini"},
    };
    for (const auto& [source, target] : kCopies) {
        ASSERT_TRUE(PathExists(target)) << target;
        EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(source)) << target;
    }
    EXPECT_FALSE(PathExists("OUT/WEB/.HIDDEN"));
}

TEST_F(FardoxE2e, AsksBeforeOverwriting)
{
    MakeTree();
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    ASSERT_EQ(RunFardox({"-x", "-dOUT"}).exitCode, 0);
    WriteFileBytes("OUT/main.bin", "old");
    WriteFileBytes("OUT/C/CFG/boot.ini", "old");

    // No for the first, Yes for the second, then All for the rest.
    cRun run = RunFardox({"-x", "-dOUT"}, "n\nyes\nA\n");
    EXPECT_EQ(run.exitCode, 0);
    ExpectOutput(run.out, "extract_answers.out");
    EXPECT_EQ(ReadFileBytes("OUT/main.bin"), "old");
    EXPECT_EQ(ReadFileBytes("OUT/C/CFG/boot.ini"), ReadFileBytes("cfg/boot.ini"));

    // Quit ends the run with exit code 0 and keeps what is on disk.
    WriteFileBytes("OUT/C/CFG/boot.ini", "old");
    run = RunFardox({"-x", "-dOUT"}, "q\n");
    EXPECT_EQ(run.exitCode, 0);
    ExpectOutput(run.out, "extract_quit.out");
    EXPECT_EQ(ReadFileBytes("OUT/C/CFG/boot.ini"), "old");

    // -y asks nothing.
    run = RunFardox({"-x", "-y", "-dOUT"});
    EXPECT_EQ(run.exitCode, 0);
    ExpectOutput(run.out, "extract_yes.out");
    EXPECT_EQ(ReadFileBytes("OUT/main.bin"), ReadFileBytes("main.bin"));
}

TEST_F(FardoxE2e, ReplaceQuestionOfCreate)
{
    MakeFile("FARDOX.XML", kOneEmptyList);
    MakeFile("EMPTY.BIN", "");
    WriteFileBytes("ZVK.PKG", "old");
    cRun run = RunFardox({"-a"}, "\n");
    EXPECT_EQ(run.exitCode, 1);
    ExpectOutput(run.out, "replace_refused.out");
    EXPECT_EQ(ReadFileBytes("ZVK.PKG"), "old");
    run = RunFardox({"-a"}, "yes\n");
    EXPECT_EQ(run.exitCode, 0);
    ExpectOutput(run.out, "replace_accepted.out");
    EXPECT_EQ(ReadFileBytes("ZVK.PKG").size(), 1024u);
}

TEST_F(FardoxE2e, DefaultNamesAreFoundWithoutRegardToCase)
{
    // The list named as the help spells it.
    MakeFile("Fardox.xml", kOneEmptyList);
    MakeFile("EMPTY.BIN", "");
    cRun run = RunFardox({"-a"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(" Loading configuration file 'Fardox.xml'...\r\n"), std::string::npos) << run.out;
    ASSERT_EQ(std::rename("ZVK.PKG", "zvk.pkg"), 0);
    run = RunFardox({"-l"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.find(kBanner + " Loading package file 'zvk.pkg'...\r\n"), 0u) << run.out;
    run = RunFardox({"-x", "-y", "-pZvk.PKG", "-dOUT"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFileBytes("OUT/EMPTY.BIN"), "");

    // More than one match is refused with the names found.
    WriteFileBytes("ZVK.pkg", ReadFileBytes("zvk.pkg"));
    for (const char* action : {"-l", "-x"}) {
        run = RunFardox({action});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, kBanner + "\r\nMore than one file is named 'ZVK.PKG' without regard to case: 'ZVK.pkg', "
                                    "'zvk.pkg'.\r\n");
    }
    // A name the user chose is taken as spelled.
    run = RunFardox({"-l", "-pZvk.Pkg2"});
    EXPECT_EQ(run.out, kBanner + "\r\nPackage file 'Zvk.Pkg2' doesn't exist.\r\n");
}

TEST_F(FardoxE2e, ValueGivenAsAWordOfItsOwn)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"-l", "-p", "ZVK.PKG"}, "The value of option '-p' must follow the option letter directly, with no blank: '-pZVK.PKG'."},
        {{"-x", "-y", "-d", "OUT"}, "The value of option '-d' must follow the option letter directly, with no blank: '-dOUT'."},
        {{"-a", "-C", "list.xml"}, "The value of option '-C' must follow the option letter directly, with no blank: '-Clist.xml'."},
        // Not after an option that takes a value: as before.
        {{"-l", "-y", "ZVK.PKG"}, "Unexpected parameter 'ZVK.PKG'."},
    };
    for (const auto& c : cases) {
        const cRun run = RunFardox(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_EQ(run.out, kBanner + "\r\n" + c.message + "\r\n");
    }
}

// A package or list file that is a pipe or a folder cannot be opened: it is
// never waited on, and the action fails as for any file that cannot be opened.
TEST_F(FardoxE2e, InputThatIsNotAFileCannotBeOpened)
{
    ASSERT_EQ(mkfifo("PIPE", 0600), 0);
    ASSERT_EQ(mkdir("DIR", 0700), 0);
    const struct {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"-l", "-pPIPE"},
         " Loading package file 'PIPE'...\r\n\r\n\r\n Package file read ERROR:\r\n [0010] - Package file open fail.\r\n"},
        {{"-l", "-pDIR"},
         " Loading package file 'DIR'...\r\n\r\n\r\n Package file read ERROR:\r\n [0010] - Package file open fail.\r\n"},
        {{"-x", "-pPIPE", "-dOUT"},
         " Loading package file 'PIPE'...\r\n\r\n Package file extraction ERROR:\r\n [0019] - Package file open "
         "fail.\r\n"},
        {{"-x", "-pDIR", "-dOUT"},
         " Loading package file 'DIR'...\r\n\r\n Package file extraction ERROR:\r\n [0019] - Package file open "
         "fail.\r\n"},
        {{"-a", "-cPIPE"},
         " Loading configuration file 'PIPE'...\r\n Configuration file ERROR:\r\n [0001] - Configuration file open "
         "fail.\r\n"},
    };
    for (const auto& c : cases) {
        const cRun run = RunFardox(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0] << ' ' << c.args[1];
        EXPECT_EQ(run.out, kBanner + c.output) << c.args[0] << ' ' << c.args[1];
    }
    EXPECT_FALSE(PathExists("ZVK.PKG"));
}

// A package of one block, BIG.BIN, of 600,000 bytes.
constexpr size_t kBigSize = 600000;
const char kBigList[] = "<zvkpckcfg>\r\n  <file type=\"1\">BIG.BIN</file>\r\n</zvkpckcfg>\r\n";

std::string BigData()
{
    std::string big(kBigSize, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 13 + 5);
    return big;
}

const std::string kBigWriteFail = kBanner + " Loading package file 'ZVK.PKG'...\r\n" +
                                  "\r\n  Extracting file 'BIG.BIN'...\r\n" +
                                  "\r\n Package file extraction ERROR:\r\n [0020] - Target file write fail.\r\n";

// A copy that fails deletes its part-written target, one that was there (its
// overwrite agreed) as one made: under a file size limit, the signal it
// raises ignored.
TEST_F(FardoxE2e, ACopyPastTheFileSizeLimitDeletesItsTarget)
{
    MakeFile("BIG.BIN", BigData());
    MakeFile("FARDOX.XML", kBigList);
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    const std::string package = ReadFileBytes("ZVK.PKG");
    ASSERT_EQ(mkdir("OUT", 0777), 0);
    WriteFileBytes("OUT/BIG.BIN", std::string(300000, 'o'));
    const cRun run = RunFardox({"-x", "-y", "-dOUT"}, "", [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {100000, 100000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(127);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, kBigWriteFail);
    EXPECT_FALSE(PathExists("OUT/BIG.BIN"));
    EXPECT_EQ(ReadFileBytes("ZVK.PKG"), package);
}

// A small file system mounted on a folder in a mount namespace of the test's
// own, whose mounts reach no other namespace; unmounted at the end.
class cSmallFileSystem {
public:
    cSmallFileSystem(const char* folder, const char* options) : m_folder(folder)
    {
        m_mounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    ::mount("zvktest", folder, "tmpfs", 0, options) == 0;
    }
    ~cSmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// The same on a full file system, over a file that was there and as a new
// file.
TEST_F(FardoxE2e, ACopyOnAFullFileSystemDeletesItsTarget)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a private mount namespace needs root";
    MakeFile("BIG.BIN", BigData());
    MakeFile("FARDOX.XML", kBigList);
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    const std::string package = ReadFileBytes("ZVK.PKG");
    ASSERT_EQ(mkdir("OUT", 0777), 0);
    // Room for 400 KiB: the old content and half the new one.
    const cSmallFileSystem small("OUT", "size=400k");
    ASSERT_TRUE(small.Mounted()) << std::strerror(errno);
    for (bool there : {true, false}) {
        if (there)
            WriteFileBytes("OUT/BIG.BIN", std::string(300000, 'o'));
        const cRun run = RunFardox({"-x", "-y", "-dOUT"});
        EXPECT_EQ(run.exitCode, 1) << there;
        EXPECT_EQ(run.out, kBigWriteFail) << there;
        EXPECT_FALSE(PathExists("OUT/BIG.BIN")) << there;
    }
    EXPECT_EQ(ReadFileBytes("ZVK.PKG"), package);
}

// A folder of a target's path that exists as a file is not made a folder:
// the target cannot be created (31), and the extraction stops there.
TEST_F(FardoxE2e, AFolderOfThePathThatIsAFileStopsTheExtraction)
{
    MakeFile("A", "file A\r\n");
    MakeFile("B.BIN", "file B\r\n");
    MakeFile("C.BIN", "file C\r\n");
    MakeFile("FARDOX.XML", "<zvkpckcfg>\r\n  <file type=\"1\">A</file>\r\n  <file type=\"6\" path=\"A\">B.BIN</file>\r\n"
                           "  <file type=\"1\">C.BIN</file>\r\n</zvkpckcfg>\r\n");
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    ASSERT_EQ(mkdir("OUT", 0777), 0);
    const cRun run = RunFardox({"-x", "-y", "-dOUT"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, kBanner + " Loading package file 'ZVK.PKG'...\r\n" +
                           "\r\n  Extracting file 'A'...\r\n  File 'A' extracted.\r\n" +
                           "\r\n  Extracting file 'A\\B.BIN'...\r\n" +
                           "\r\n Package file extraction ERROR:\r\n [001F] - Target file open fail.\r\n");
    EXPECT_EQ(ReadFileBytes("OUT/A"), "file A\r\n");
    EXPECT_FALSE(PathExists("OUT/C.BIN"));
}

// The text with the last occurrence of one part given another.
std::string Replaced(std::string text, const std::string& part, const std::string& by)
{
    const size_t at = text.rfind(part);
    return at == std::string::npos ? "" : text.replace(at, part.size(), by);
}

const char kCreated[] = " Package file successfully created.\r\n";
const char kCreateWriteFail[] = " Package file creation ERROR:\r\n [0009] - Package file write fail.\r\n";
const char kExtracted[] = "\r\n Package file successfully extracted.\r\n";
const char kTargetWriteFail[] = "\r\n Package file extraction ERROR:\r\n [0020] - Target file write fail.\r\n";

// The names in the current folder.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(".")) {
        while (const dirent* e = ::readdir(dir))
            names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void FailEverySync()
{
    if (!FailSyncs())
        _exit(127);
}

// A package or a target is written only once it is on the disk: a sync that
// fails is a write that fails, reported as such, never with the success
// text. A new package is removed; one that was there stays as it was; the
// targets an extraction wrote stay, as after any failure of it.
TEST_F(FardoxE2e, ASyncThatFailsIsAWriteThatFails)
{
    MakeTree();
    MakeFile("EMPTY.BIN", "");
    ASSERT_EQ(RunFardox({"-a"}).exitCode, 0);
    const std::string package = ReadFileBytes("ZVK.PKG");

    // Targets made in folders made, then the same targets written over.
    for (bool there : {false, true}) {
        const cRun run = RunFardox({"-x", "-y", "-dOUT"}, "", FailEverySync);
        EXPECT_EQ(run.exitCode, 1) << there;
        EXPECT_EQ(run.out, Replaced(Expected("extract_yes.out"), kExtracted, kTargetWriteFail)) << there;
        EXPECT_EQ(ReadFileBytes("OUT/WEB/SUB/page.htm"), ReadFileBytes("web/sub/page.htm")) << there;
    }
    EXPECT_EQ(ReadFileBytes("ZVK.PKG"), package);

    // A new package, then one over a package that was there.
    ASSERT_EQ(std::remove("ZVK.PKG"), 0);
    MakeFile("FARDOX.XML", kOneEmptyList);
    const std::vector<std::string> before = Names();
    const std::string failed = Replaced(Expected("create_empty.out"), kCreated, kCreateWriteFail);
    cRun run = RunFardox({"-a", "-y"}, "", FailEverySync);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, failed);
    EXPECT_EQ(Names(), before);
    WriteFileBytes("ZVK.PKG", "old");
    run = RunFardox({"-a", "-y"}, "", FailEverySync);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, failed);
    EXPECT_EQ(ReadFileBytes("ZVK.PKG"), "old");
    ASSERT_EQ(std::remove("ZVK.PKG"), 0);
    EXPECT_EQ(Names(), before);
}

// Where the user cannot read the package's folder, its name is made
// durable by a sync of the whole file system: that sync failing alone fails
// the write too, and the new package is removed.
TEST_F(FardoxE2e, ANewPackageWhoseFolderCannotBeSyncedIsRemoved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the run drops to an ordinary user";
    MakeFile("FARDOX.XML", kOneEmptyList);
    MakeFile("EMPTY.BIN", "");
    ASSERT_EQ(mkdir("OUT", 0777), 0);
    ASSERT_EQ(chmod(".", 0755), 0);
    ASSERT_EQ(chmod("OUT", 0333), 0);
    const std::string created = Replaced(Expected("create_empty.out"), "'ZVK.PKG'", "'OUT/ZVK.PKG'");
    std::string why;
    const std::string program = E2eProgramForUser(FARDOX_BIN, 65534, &why);
    ASSERT_FALSE(program.empty()) << why;
    for (bool fails : {false, true}) {
        static bool s_fails;
        s_fails = fails;
        const cRun run = RunFardox({"-a", "-pOUT/ZVK.PKG"}, "", [] {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0 || (s_fails && !FailSyncs(kFailSyncfs)))
                _exit(127);
        }, program);
        EXPECT_EQ(run.exitCode, fails ? 1 : 0) << fails;
        EXPECT_EQ(run.out, fails ? Replaced(created, kCreated, kCreateWriteFail) : created) << fails;
        EXPECT_EQ(PathExists("OUT/ZVK.PKG"), !fails) << fails;
        std::remove("OUT/ZVK.PKG");
    }
}

// The blocks carry their files' times in local time under every limit on
// open descriptors at which fardox makes the package: the time zone is read
// before any file is opened, not when the first time is taken.
TEST_F(FardoxE2e, BlockTimesStayLocalWithFewDescriptors)
{
    ASSERT_TRUE(PathExists("/usr/share/zoneinfo/Europe/Rome")) << "the time zone data (tzdata) is missing";
    setenv("TZ", "Europe/Rome", 1);
    MakeFile("FARDOX.XML", kOneEmptyList);
    MakeFile("EMPTY.BIN", "");
    // Over an old package: the temporary package beside it takes one more.
    MakeFile("ZVK.PKG", "old");
    ASSERT_EQ(RunFardox({"-a", "-y"}).exitCode, 0);
    const std::string unlimited = ReadFileBytes("ZVK.PKG");
    // 5 March 2024 06:07:08 UTC is 07:07:08 in Rome.
    cPkgBlockHeader block;
    ASSERT_GE(unlimited.size(), sizeof(cPkgFileHeader) + sizeof block);
    std::memcpy(&block, unlimited.data() + sizeof(cPkgFileHeader), sizeof block);
    EXPECT_EQ(block.hour, 7);

    static rlim_t s_limit;
    for (s_limit = 3; s_limit < 32; ++s_limit) {
        MakeFile("ZVK.PKG", "old");
        // Descriptors the test holds are not the program's: the limit counts
        // from the three standard ones.
        // (The loader's refusals under the least limits are not the test's.)
        const cRun run = RunFardox({"-a", "-y"}, "", [] {
            const struct rlimit limit = {s_limit, s_limit};
            const int null = ::open("/dev/null", O_WRONLY);
            if (null < 0 || ::dup2(null, 2) < 0 || ::close_range(3, ~0u, 0) != 0 ||
                ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                _exit(127);
        });
        if (run.exitCode == 0)
            break;
    }
    ASSERT_LT(s_limit, 32u) << "fardox made no package under any limit";
    EXPECT_EQ(ReadFileBytes("ZVK.PKG"), unlimited) << "at " << s_limit << " descriptors";
}

} // namespace
