/*
 * Runs a program, found through PATH, with the given arguments inside a folder, and reports
 * whether it exited with status 0. Its standard input, output and error are opened on /dev/null.
 * The function waits for the child with wait4, and can also report the child's user and system
 * processor time from its resource usage. BenchRun is the same call without timing.
 */
#include "run_program.h"

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

bool BenchRunCpu(const std::string& folder, const char* program, std::initializer_list<const char*> args,
                 BenchCpu* cpu)
{
    namespace fs = std::filesystem;
    // argv points into these owned strings, so words must be complete before any pointer is taken
    // and must live until the spawn is done.
    std::vector<std::string> words{program};
    for (const char* a : args)
        words.emplace_back(a);
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const fs::path cwd = fs::current_path();
    // The working directory belongs to the whole process, so the child inherits it, and it is set
    // back at once after the wait.
    fs::current_path(folder);
    pid_t pid = 0;
    // If the spawn fails, status stays -1, which WIFEXITED does not read as an exit, so the call
    // returns false and the times stay 0.
    int status = -1;
    rusage usage{};
    if (posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) == 0)
        wait4(pid, &status, 0, &usage);
    fs::current_path(cwd);
    posix_spawn_file_actions_destroy(&actions);
    if (cpu) {
        cpu->user = static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
        cpu->system = static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool BenchRun(const std::string& folder, const char* program, std::initializer_list<const char*> args)
{
    return BenchRunCpu(folder, program, args, nullptr);
}
