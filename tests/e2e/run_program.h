// Running a program of the build in a folder, for the end-to-end runners.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

// A new scratch folder /tmp/zvk_<name>_XXXXXX; empty when it cannot be made.
std::filesystem::path E2eScratchFolder(const std::string& name);

// Removes a run's folder, or keeps it and says where when the run failed and
// the variable is set in the environment.
void E2eRemoveUnlessKept(const std::filesystem::path& work, bool failed, const char* keepVariable);

// Writes the lines as a command file, each ended with "\r\n".
void E2eWriteCommands(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The parts of a text between separators (an empty text is one empty part).
std::vector<std::string> E2eSplit(const std::string& text, const std::string& separator);

// A table's list cell: none for an empty cell or "-", else its parts.
std::vector<std::string> E2eSplitList(const std::string& text, const std::string& separator);

// A trace file without events, which TRACE DISPLAY takes.
std::string E2eEmptyTrace();

// The whole file; empty when it cannot be read.
std::string E2eReadFile(const std::filesystem::path& path);

// What a run left under a name, the name itself not followed: a regular
// file's identity, links, mode bits, owner and bytes (regular false, the rest
// empty, for anything else or nothing).
struct E2eFileState {
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    std::string bytes;
};
E2eFileState E2eStateOf(const std::filesystem::path& path);

// Both regular files, and the same file.
bool E2eSameFile(const E2eFileState& a, const E2eFileState& b);

// The names in a folder.
std::set<std::string> E2eNamesIn(const std::filesystem::path& folder);

// Runs a program in the folder, standard input from /dev/null and standard
// output to the file; the exit code, or 128 + the signal. With a guard, a run
// that lasts longer than that many seconds is taken as hanging and killed.
// With a file size limit, the program can write no file beyond that many
// bytes (as on a full disk: a write fails with EFBIG, SIGXFSZ ignored).
// With a failing offset, its writes into a file in place fail with EIO from
// that offset on (as a disk that fails part-way, fixtures/write_fault.h).
int E2eRun(const std::filesystem::path& workDir, const std::string& program, const std::vector<std::string>& args,
           const std::filesystem::path& stdoutPath, unsigned guardSeconds = 0, uint64_t fileSizeLimit = 0,
           uint64_t failWritesFrom = 0);

// The same with prepare called in the child just before the exec, once its
// folder, standard input and output are set (it may change them, and ends
// the child with 127 when it cannot do its part).
int E2eRunPrepared(const std::filesystem::path& workDir, const std::string& program,
                   const std::vector<std::string>& args, const std::filesystem::path& stdoutPath,
                   unsigned guardSeconds, const std::function<void()>& prepare);

// A program of the build where the user may run it. The build's folder may
// be closed to other users (a checkout under /root): the user runs a copy in
// a folder every user may enter, made at the first call for the program and
// removed when the test program ends. The program itself for the tests' own
// user; empty, with the reason, when there is no copy or the user cannot run
// it (no dropping to the user, a file system that runs no program).
std::string E2eProgramForUser(const std::string& program, uid_t user, std::string* why);

// A program and its arguments.
struct E2eCommand {
    std::string program;
    std::vector<std::string> args;
};

// The command that runs a program of the build as the user without other
// groups: setpriv, its options, the copy above and the arguments. The
// program and its arguments as they are for the tests' own user; an empty
// program, with the reason, when there is no setpriv or no copy.
E2eCommand E2eAsUser(uid_t user, const std::string& program, const std::vector<std::string>& args, std::string* why);

// In a child just forked: runs the program in the folder, its keyboard the
// descriptor (/dev/null for -1) and its screen the file, with an alarm of
// that many seconds that outlives the exec. With trace, the child asks to be
// traced first (the sanitizer's leak check off) and ends with 126 when that
// is refused; 127 when it cannot start the program.
[[noreturn]] void E2eExecInChild(const std::filesystem::path& workDir, const std::string& program,
                                 const std::vector<std::string>& args, int keyboard,
                                 const std::filesystem::path& screen, unsigned guardSeconds, bool trace);

// Times of day "hh:mm:ss", and a file's date "dd/mm/yyyy" before one, become
// those patterns literally, so that two runs compare byte for byte.
std::string E2eNormaliseClock(std::string text);

// What an expectation file holds after a run rewrites it: the old text when
// both compare alike; otherwise the run's text with its clock readings
// normalised, each then taking the old file's reading of the same rank, so
// that only the lines that changed differ from the old file.
std::string E2eRewrittenExpectation(const std::string& runText, const std::string& oldText);

// Whether the end-to-end runners write the run's output over the expectation
// files of a case instead of comparing (ZVK_E2E_UPDATE=1).
bool E2eUpdateMode();

// The answers of an output file, one per echoed command line
// ("[hh:mm:ss] PROMPT:command" starts each, with the lines that follow it).
std::vector<std::string> E2eSplitAnswers(const std::string& text);
