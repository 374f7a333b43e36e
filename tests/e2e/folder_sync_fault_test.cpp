// A folder sync that fails is a failed write: config runs with every fsync
// of a folder failing with EIO, the fsyncs of files passing, and each writer
// answers with its own error text, never its success text; a save keeps the
// file as it was and leaves no temporary file. A seccomp filter hands every
// fsync to the test, which tells a folder from a file by the descriptor.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/run_program.h"
#include "fixtures/write_fault.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kGuardSeconds = 120;

// In the child: every fsync of this process and the programs it starts
// waits for the answer of whoever holds the listener. The listener, or -1.
int HandFsyncsOver()
{
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kFaultArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    if (kFaultArch == 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

bool SendFd(int socket, int fd)
{
    char byte = 0;
    iovec io = {&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message = {};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    return ::sendmsg(socket, &message, 0) == 1;
}

int ReceiveFd(int socket)
{
    char byte = 0;
    iovec io = {&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message = {};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (::recvmsg(socket, &message, MSG_CMSG_CLOEXEC) != 1)
        return -1;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (!header || header->cmsg_type != SCM_RIGHTS)
        return -1;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    return fd;
}

// Answers one fsync: EIO for a folder, the call itself for anything else.
// True when it failed a folder's.
bool Answer(int listener)
{
    seccomp_notif call = {};
    if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0)
        return false;
    const std::string held = "/proc/" + std::to_string(call.pid) + "/fd/" + std::to_string(call.data.args[0]);
    struct stat st;
    const bool folder = ::stat(held.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    seccomp_notif_resp answer = {};
    answer.id = call.id;
    if (folder)
        answer.error = -EIO;
    else
        answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    return ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer) == 0 && folder;
}

// Runs config with the command file in the folder, every folder's fsync
// failing; the exit code (-1 when the fault could not be set up) and the
// count of the folder syncs failed.
int RunFailingFolderSyncs(const fs::path& work, const fs::path& screen, int* failed)
{
    *failed = 0;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int listener = HandFsyncsOver();
        if (listener < 0 || !SendFd(sockets[1], listener))
            ::_exit(125);
        ::close(listener);
        E2eExecInChild(work, ZVK_CONFIG_BIN, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, -1, screen, kGuardSeconds, false);
    }
    ::close(sockets[1]);
    const int listener = child > 0 ? ReceiveFd(sockets[0]) : -1;
    ::close(sockets[0]);
    int status = 0;
    bool ended = false;
    for (pollfd p = {listener, POLLIN, 0}; listener >= 0 && !ended;) {
        const int ready = ::poll(&p, 1, 100);
        if (ready > 0 && (p.revents & POLLIN))
            *failed += Answer(listener) ? 1 : 0;
        else if (ready > 0)
            break;  // no process left under the filter
        else
            ended = ::waitpid(child, &status, WNOHANG) == child;
    }
    if (listener >= 0)
        ::close(listener);
    if (child < 0 || (!ended && ::waitpid(child, &status, 0) != child))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Writer {
    const char* name;
    std::vector<std::string> commands;
    const char* text;  // the writer's error text
    const char* file;  // the file written
    bool there;        // ... there before the run: it stays as it was
};

const Writer kWriters[] = {
    {"SaveConf", {"SAVE CONF"}, "\r\n\r\nERROR SAVING 'DAVODIR.CFG' : [5] - Input/output error -\r\n", "DAVODIR.CFG",
     true},
    {"SaveConfBackup", {"SAVE CONF BACKUP", "Y"}, "\r\n\r\nERROR SAVING 'DAVODIR.BCK' : [5] - Input/output error -\r\n",
     "DAVODIR.BCK", false},
    {"ClearSystemLog", {"C L"}, "\r\n\r\nLOG ERROR : [5] - Input/output error -\r\n", nullptr, false},
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

class FolderSyncFault : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override
    {
        m_work = E2eScratchFolder("syncfault");
        ASSERT_FALSE(m_work.empty());
        m_screen = m_work.parent_path() / (m_work.filename().string() + ".stdout");
    }
    void TearDown() override
    {
        fs::remove(m_screen);
        E2eRemoveUnlessKept(m_work, HasFailure(), "ZVK_SYNCFAULT_KEEP");
    }
    fs::path m_work;
    fs::path m_screen;
};

TEST_P(FolderSyncFault, IsTheWritersErrorAndKeepsTheFileAsItWas)
{
    const Writer& w = GetParam();
    ASSERT_EQ(E2eRun(m_work, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG"}, m_screen), 0) << E2eReadFile(m_screen);
    E2eWriteCommands(m_work / "CMD.TXT", w.commands);
    const std::set<std::string> names = E2eNamesIn(m_work);
    const E2eFileState before = w.file ? E2eStateOf(m_work / w.file) : E2eFileState{};
    ASSERT_EQ(before.regular, w.there);

    int failed = 0;
    const int exit = RunFailingFolderSyncs(m_work, m_screen, &failed);
    const std::string screen = E2eReadFile(m_screen);
    ASSERT_EQ(exit, 0) << screen;
    EXPECT_GT(failed, 0) << "no folder was synced";
    EXPECT_NE(screen.find(w.text), std::string::npos) << screen;
    for (const char* success : {"SAVE EXECUTED", "SAVE BACKUP EXECUTED", "COMMAND EXECUTED"})
        EXPECT_EQ(screen.find(success), std::string::npos) << screen;
    if (!w.file)
        return;
    // The file as it was, or none; no temporary file left.
    const E2eFileState after = E2eStateOf(m_work / w.file);
    EXPECT_EQ(after.regular, w.there);
    if (w.there) {
        EXPECT_TRUE(E2eSameFile(after, before)) << w.file << ": another file took its name";
        EXPECT_TRUE(after.bytes == before.bytes) << w.file << ": its content changed";
    }
    std::set<std::string> expected = names;
    expected.insert("OUT.TXT");
    EXPECT_EQ(E2eNamesIn(m_work), expected);
}

INSTANTIATE_TEST_SUITE_P(Writers, FolderSyncFault, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
