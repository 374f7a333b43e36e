// Files named by the user: every row of named_files.tsv runs config or fardox
// once in a fresh folder, where a command or an option creates or empties a
// file by a name that the user typed, and checks the answer and that the
// files the program holds are byte for byte as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

struct NamedRow {
    int line = 0;
    std::string name, program, expectKind, expectText, record;
    std::vector<std::string> setup, args, commands, held;
};

// "\r" and "\n" written out in the table.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n')) {
            out += text[++i] == 'r' ? '\r' : '\n';
            continue;
        }
        out += text[i];
    }
    return out;
}

// "{Xn}" stands for n times the character X: names near the longest a
// folder takes, written shortly.
std::string ExpandRuns(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text.find('}', i);
        if (text[i] == '{' && close != std::string::npos && close > i + 2 &&
            text.find_first_not_of("0123456789", i + 2) == close) {
            out.append(std::stoul(text.substr(i + 2, close - i - 2)), text[i + 1]);
            i = close;
            continue;
        }
        out += text[i];
    }
    return out;
}

const std::vector<NamedRow>& Rows()
{
    static const std::vector<NamedRow> rows = [] {
        std::vector<NamedRow> all;
        std::ifstream in(ZVK_NAMED_TABLE);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            if (text.empty() || text[0] == '#')
                continue;
            text = ExpandRuns(text);
            std::vector<std::string> f = E2eSplitList(text, "\t");
            NamedRow row;
            row.line = line;
            if (f.size() < 7 || f.size() > 8) {
                row.name = "line" + std::to_string(line);
                all.push_back(row);
                continue;
            }
            row.name = f[0];
            row.program = f[1];
            row.setup = E2eSplitList(f[2], " ; ");
            row.args = E2eSplitList(f[3], " ");
            row.commands = E2eSplitList(f[4], " ; ");
            const size_t blank = f[5].find(' ');
            row.expectKind = f[5].substr(0, blank);
            row.expectText = blank == std::string::npos ? "" : Unescape(f[5].substr(blank + 1));
            row.held = E2eSplitList(f[6], ",");
            row.record = f.size() > 7 && f[7] != "-" ? Unescape(f[7]) : "";
            all.push_back(row);
        }
        return all;
    }();
    return rows;
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files every row copies, configurations and a package, made once for
// the build of the tools that make them and kept beside the test program.
struct Templates {
    fs::path dir;
    bool made = false;
};

Templates& Made()
{
    static Templates t;
    if (t.made)
        return t;
    t.made = true;
    struct stat fixture, fardox;
    if (::stat(ZVK_E2E_FIXTURE_BIN, &fixture) != 0 || ::stat(ZVK_FARDOX_BIN, &fardox) != 0)
        return t;
    const fs::path kept = fs::path(ZVK_NAMED_CACHE) / ("templates-" + std::to_string(fixture.st_mtime) + "-" +
                                                       std::to_string(fardox.st_mtime));
    if (fs::is_directory(kept)) {
        t.dir = kept;
        return t;
    }
    std::string pattern = (fs::path(ZVK_NAMED_CACHE) / "making-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return t;
    const fs::path dir = pattern;
    const fs::path out = dir / "STDOUT.TXT";
    E2eRun(dir, ZVK_E2E_FIXTURE_BIN, {"FACTORY.TPL"}, out);
    E2eRun(dir, ZVK_E2E_FIXTURE_BIN, {"OLD.TPL", "release=8.10"}, out);
    // A package whose blocks are named ZVK.PKG and a.bin.
    fs::create_directory(dir / "pk");
    WriteBytes(dir / "pk" / "ZVK.PKG", "packed text\r\n");
    WriteBytes(dir / "pk" / "a.bin", "packed a.bin\r\n");
    WriteBytes(dir / "pk" / "L.XML", "<zvkpckcfg>\r\n<file type=\"1\">ZVK.PKG</file>\r\n"
                                     "<file type=\"1\">a.bin</file>\r\n</zvkpckcfg>\r\n");
    E2eRun(dir / "pk", ZVK_FARDOX_BIN, {"-a", "-y", "-cL.XML", "-pT.PKG"}, out);
    if (!fs::exists(dir / "FACTORY.TPL") || !fs::exists(dir / "OLD.TPL") || !fs::exists(dir / "pk" / "T.PKG")) {
        fs::remove_all(dir);
        return t;
    }
    // Another test program may have made them meanwhile; those of older
    // tools go.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(ZVK_NAMED_CACHE, ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("templates-", 0) == 0 && e.path() != kept)
            fs::remove_all(e.path(), ec);
    }
    fs::rename(dir, kept, ec);
    if (ec)
        fs::remove_all(dir);
    t.dir = kept;
    return t;
}

// Marks a file immutable, or clears the mark; false when the file system
// keeps no such mark.
bool SetImmutable(const fs::path& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

constexpr uid_t kUser = 65534;

// One setup line; false with a reason when it cannot be done.
bool MakeSetup(const fs::path& work, const NamedRow& row, const std::string& action, std::string* why)
{
    std::vector<std::string> w = E2eSplitList(action, " ");
    if (w.size() < 2) {
        *why = "bad setup '" + action + "'";
        return false;
    }
    const std::string& verb = w[0];
    const fs::path target = work / w[1];
    std::error_code ec;
    if (verb == "cfg" || verb == "old" || verb == "pkg") {
        const fs::path from = verb == "cfg" ? Made().dir / "FACTORY.TPL"
                              : verb == "old" ? Made().dir / "OLD.TPL"
                                              : Made().dir / "pk" / "T.PKG";
        fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
    } else if (verb == "trc") {
        WriteBytes(target, E2eEmptyTrace());
    } else if (verb == "text") {
        WriteBytes(target, "text of " + w[1] + "\r\n");
    } else if (verb == "cmd") {
        std::string text;
        for (const std::string& c : row.commands)
            text += c + "\r\n";
        WriteBytes(target, text);
    } else if (verb == "dir") {
        fs::create_directories(target, ec);
    } else if (verb == "list") {
        std::string text = "<zvkpckcfg>\r\n";
        for (size_t i = 2; i < w.size(); ++i)
            text += "<file type=\"1\">" + w[i] + "</file>\r\n";
        WriteBytes(target, text + "</zvkpckcfg>\r\n");
    } else if (verb == "big" && w.size() == 3) {
        std::string text;
        for (size_t i = 0; text.size() < std::stoul(w[2]) * 1024; ++i)
            text += "line " + std::to_string(i) + " of " + w[1] + "\r\n";
        WriteBytes(target, text);
    } else if (verb == "mode" && w.size() == 3) {
        fs::permissions(target, static_cast<fs::perms>(std::stoul(w[2], nullptr, 8)), ec);
    } else if (verb == "group" && w.size() == 3) {
        if (::chown(target.c_str(), static_cast<uid_t>(-1), static_cast<gid_t>(std::stoul(w[2]))) != 0)
            ec = std::error_code(errno, std::generic_category());
    } else if (verb == "owner" && w.size() == 3) {
        if (::chown(target.c_str(), static_cast<uid_t>(std::stoul(w[2])), static_cast<gid_t>(-1)) != 0)
            ec = std::error_code(errno, std::generic_category());
    } else if (verb == "fixed" && w.size() == 2) {
        if (!SetImmutable(target, true))
            ec = std::error_code(errno, std::generic_category());
    } else if ((verb == "sym" || verb == "hard") && w.size() == 3) {
        if (verb == "sym")
            fs::create_symlink(w[1], work / w[2], ec);
        else
            fs::create_hard_link(work / w[1], work / w[2], ec);
    } else {
        *why = "bad setup '" + action + "'";
        return false;
    }
    if (ec)
        *why = action + ": " + ec.message();
    return !ec;
}

// What a held name is: a link's target, or a file's bytes.
struct Held {
    std::string name, link, bytes;
    bool there = false;
};

Held Look(const fs::path& work, const std::string& name)
{
    Held h;
    h.name = name;
    struct stat st;
    const fs::path p = work / name;
    if (::lstat(p.c_str(), &st) != 0)
        return h;
    h.there = true;
    // A link is itself: what it leads to is held by its own name.
    if (S_ISLNK(st.st_mode))
        h.link = fs::read_symlink(p).string();
    else if (S_ISREG(st.st_mode))
        h.bytes = E2eReadFile(p);
    return h;
}

// What a written name leads to: its bytes and identity.
struct Written {
    std::string name;
    char kind = '+';
    bool there = false;
    std::string bytes;
    struct stat st = {};
};

Written LookWritten(const fs::path& work, const std::string& name, char kind)
{
    Written w;
    w.name = name;
    w.kind = kind;
    const fs::path p = work / name;
    w.there = ::stat(p.c_str(), &w.st) == 0 && S_ISREG(w.st.st_mode);
    if (w.there)
        w.bytes = E2eReadFile(p);
    return w;
}

// True when the bytes are a whole file of the program: a configuration or
// a package whose sealed header gives their length.
bool WholeFile(const std::string& bytes, bool package)
{
    if (package) {
        cPkgFileHeader h;
        if (bytes.size() < sizeof h)
            return false;
        std::memcpy(&h, bytes.data(), sizeof h);
        return h.IsFcsGood() && h.fileLength == bytes.size();
    }
    cCfgFileHeader h;
    if (bytes.size() < sizeof h)
        return false;
    std::memcpy(&h, bytes.data(), sizeof h);
    return h.IsFcsGood() && h.GetFileLength() == bytes.size();
}

// The name quoted in the output after the text ("THE NEW CONTENT IS KEPT IN
// '"), relative to the folder; empty when the output has no such line.
std::string QuotedAfter(const std::string& shown, const std::string& text, const fs::path& work)
{
    const size_t at = shown.find(text);
    if (at == std::string::npos)
        return "";
    const size_t from = at + text.size();
    const size_t to = shown.find('\'', from);
    const std::string name = to == std::string::npos ? "" : shown.substr(from, to - from);
    const std::string folder = work.string() + "/";
    return name.rfind(folder, 0) == 0 ? name.substr(folder.size()) : name;
}

// Every name in the folder and below it, links not followed.
std::vector<std::string> AllNames(const fs::path& work)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(fs::relative(it->path(), work).string());
    return names;
}

class NamedFile : public testing::TestWithParam<size_t> {};

TEST_P(NamedFile, RefusedOrHarmless)
{
    const NamedRow& row = Rows()[GetParam()];
    ASSERT_FALSE(row.program.empty()) << "named_files.tsv line " << row.line << " is not a row";
    ASSERT_TRUE(row.expectKind == "refused" || row.expectKind == "harmless" || row.expectKind == "refused-first")
        << "line " << row.line;
    ASSERT_FALSE(Made().dir.empty());
    ::setenv("TZ", "UTC", 1);

    uint64_t sizeLimit = 0;
    uint64_t failFrom = 0;
    bool asUser = false;
    std::vector<fs::path> fixed;
    for (const std::string& action : row.setup) {
        std::vector<std::string> w = E2eSplitList(action, " ");
        if (w.size() == 2 && w[0] == "fsize")
            sizeLimit = std::stoull(w[1]);
        if (w.size() == 2 && w[0] == "fails")
            failFrom = std::stoull(w[1]);
        if ((w[0] == "group" || w[0] == "owner" || w[0] == "fixed") && ::geteuid() != 0)
            GTEST_SKIP() << "needs root: to give a file another owner, group or mark";
        // Root runs the program as the ordinary user; a user runs it as is.
        asUser = asUser || w[0] == "user";
    }
    const bool drop = asUser && ::geteuid() == 0;
    const bool config = row.program == "config";
    ASSERT_TRUE(config || row.program == "fardox") << "line " << row.line;
    std::string noRun;
    const E2eCommand command = E2eAsUser(drop ? kUser : ::geteuid(), config ? ZVK_CONFIG_BIN : ZVK_FARDOX_BIN,
                                         row.args, &noRun);
    ASSERT_FALSE(command.program.empty()) << noRun;
    const fs::path work = E2eScratchFolder("named");
    ASSERT_FALSE(work.empty());
    if (drop)
        ASSERT_EQ(::chown(work.c_str(), kUser, kUser), 0);
    std::vector<std::string> made;
    for (const std::string& action : row.setup) {
        std::vector<std::string> w = E2eSplitList(action, " ");
        if (w[0] == "fsize" || w[0] == "fails" || w[0] == "mode" || w[0] == "group" || w[0] == "owner" ||
            w[0] == "fixed" || w[0] == "user")
            continue;
        std::string why;
        ASSERT_TRUE(MakeSetup(work, row, action, &why)) << "line " << row.line << ": " << why;
        if (w[0] != "dir")
            made.push_back(w[0] == "sym" || w[0] == "hard" ? w[2] : w[1]);
    }
    // Owner, group, mode and marks last: a link made after its file changes
    // none of them.
    for (const std::string& action : row.setup) {
        std::vector<std::string> w = E2eSplitList(action, " ");
        std::string why;
        if (w[0] == "mode" || w[0] == "group" || w[0] == "owner")
            ASSERT_TRUE(MakeSetup(work, row, action, &why)) << "line " << row.line << ": " << why;
    }
    for (const std::string& action : row.setup) {
        std::vector<std::string> w = E2eSplitList(action, " ");
        std::string why;
        if (w[0] == "fixed" && !MakeSetup(work, row, action, &why)) {
            for (const fs::path& f : fixed)
                SetImmutable(f, false);
            E2eRemoveUnlessKept(work, true, "ZVK_NAMED_KEEP");
            FAIL() << "line " << row.line << ": the file system marks no file immutable: " << why;
        }
        if (w[0] == "fixed")
            fixed.push_back(work / w[1]);
    }
    std::vector<std::string> names;
    std::vector<Written> written;
    bool onlyThese = false;
    bool keptNew = false;
    Held keptOld;
    for (const std::string& h : row.held) {
        if (h == "*")
            names.insert(names.end(), made.begin(), made.end());
        else if (h == "only")
            onlyThese = true;
        else if (h == "new")
            keptNew = true;
        else if (h.rfind("old=", 0) == 0)
            keptOld = Look(work, h.substr(4));
        else if (h[0] == '+' || h[0] == '=')
            written.push_back(LookWritten(work, h.substr(1), h[0]));
        else
            names.push_back(h);
    }
    std::vector<Held> before;
    for (const std::string& n : names)
        before.push_back(Look(work, n));
    const std::vector<std::string> namesBefore = AllNames(work);

    const fs::path out = work.parent_path() / (work.filename().string() + ".out");
    // The host's temporary files go into the folder too: none may be left.
    ::setenv("TMPDIR", work.c_str(), 1);
    E2eRun(work, command.program, command.args, out, 0, sizeLimit, failFrom);
    const std::string shown = E2eReadFile(out);
    fs::remove(out);
    for (const fs::path& f : fixed)
        SetImmutable(f, false);

    const size_t found = shown.find(row.expectText);
    EXPECT_NE(found, std::string::npos)
        << "line " << row.line << ": expected \"" << row.expectText << "\" in the standard output:\n" << shown;
    if (row.expectKind == "refused-first")
        EXPECT_EQ(shown.substr(0, found).find("Adding file"), std::string::npos)
            << "line " << row.line << ": files were added before the refusal:\n" << shown;
    for (const Held& was : before) {
        const Held now = Look(work, was.name);
        EXPECT_TRUE(now.there == was.there && now.link == was.link && now.bytes == was.bytes)
            << "line " << row.line << ": '" << was.name << "' changed (" << was.bytes.size() << " bytes before, "
            << (now.there ? std::to_string(now.bytes.size()) + " after" : "gone") << ")";
    }
    // A written name leads to a file with the new content, of the owner,
    // group and mode it had; '=' the very file it was.
    for (const Written& was : written) {
        const Written now = LookWritten(work, was.name, was.kind);
        EXPECT_TRUE(now.there) << "line " << row.line << ": '" << was.name << "' leads to no file";
        if (!now.there)
            continue;
        EXPECT_NE(now.bytes, was.bytes) << "line " << row.line << ": '" << was.name << "' was not written";
        if (!was.there)
            continue;
        EXPECT_EQ(now.st.st_mode, was.st.st_mode) << "line " << row.line << ": mode of '" << was.name << "'";
        EXPECT_EQ(now.st.st_uid, was.st.st_uid) << "line " << row.line << ": owner of '" << was.name << "'";
        EXPECT_EQ(now.st.st_gid, was.st.st_gid) << "line " << row.line << ": group of '" << was.name << "'";
        if (was.kind == '=')
            EXPECT_TRUE(now.st.st_dev == was.st.st_dev && now.st.st_ino == was.st.st_ino)
                << "line " << row.line << ": '" << was.name << "' is another file now";
    }
    // A write in place that failed part-way names the file that holds the
    // new content whole, and the one that holds the old content when that
    // could not be put back.
    const std::string keptNewName = QuotedAfter(shown, "THE NEW CONTENT IS KEPT IN '", work);
    if (keptNew) {
        EXPECT_FALSE(keptNewName.empty()) << "line " << row.line << ": no file named for the new content:\n" << shown;
        if (!keptNewName.empty())
            EXPECT_TRUE(WholeFile(E2eReadFile(work / keptNewName), !config))
                << "line " << row.line << ": '" << keptNewName << "' holds no whole new file";
    }
    const std::string keptOldName = QuotedAfter(shown, "THE OLD CONTENT IS KEPT IN '", work);
    if (keptOld.there) {
        EXPECT_FALSE(keptOldName.empty()) << "line " << row.line << ": no file named for the old content:\n" << shown;
        if (!keptOldName.empty())
            EXPECT_TRUE(E2eReadFile(work / keptOldName) == keptOld.bytes)
                << "line " << row.line << ": '" << keptOldName << "' does not hold the old '" << keptOld.name << "'";
    }
    // Nothing else is left behind: no temporary file, no part of a new file.
    if (onlyThese) {
        std::vector<std::string> allowed = namesBefore;
        allowed.push_back("OUT.TXT");
        for (const Written& w : written)
            allowed.push_back(w.name);
        if (keptNew)
            allowed.push_back(keptNewName);
        if (keptOld.there)
            allowed.push_back(keptOldName);
        for (const std::string& n : AllNames(work))
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), n), allowed.end())
                << "line " << row.line << ": '" << n << "' was left in the folder";
    }
    if (!row.record.empty()) {
        const std::string record = E2eReadFile(work / "OUT.TXT");
        EXPECT_NE(record.find(row.record), std::string::npos)
            << "line " << row.line << ": the output file lost \"" << row.record << "\":\n" << record;
    }
    E2eRemoveUnlessKept(work, ::testing::Test::HasFailure(), "ZVK_NAMED_KEEP");
}

std::vector<size_t> RowIndexes()
{
    std::vector<size_t> all;
    for (size_t i = 0; i < Rows().size(); ++i)
        all.push_back(i);
    return all;
}

std::string RowName(const testing::TestParamInfo<size_t>& info)
{
    std::string name;
    for (char c : Rows()[info.param].name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, NamedFile, testing::ValuesIn(RowIndexes()), RowName);

}  // namespace
