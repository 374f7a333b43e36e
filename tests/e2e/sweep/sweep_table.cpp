/*
 * Reads the sweep tables from every .tsv file of one folder into groups, rows and error texts.
 * Load walks the files in sorted order and keeps a group table as it goes, so a ROW line takes its
 * owner from a GROUP line that came before it. A line that cannot be used adds a "file:line"
 * message to errors instead of stopping the read. SweepTablesOfGroup reads the tables again on
 * each call and keeps the rows of one group only, while SweepTablesLoaded reads them once and
 * keeps them.
 */
#include "e2e/sweep/sweep_table.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// Only spaces and CRs are taken off, not tabs. For example, " a b \r" gives "a b", and a text of
// blanks gives "".
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \r");
    size_t e = s.find_last_not_of(" \r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A blank field or "-" gives no lines. Otherwise the field is split at " ; ", each piece is
// trimmed and blank pieces are dropped, so "A ; ; B" gives {"A", "B"}.
std::vector<std::string> Commands(const std::string& field)
{
    std::vector<std::string> lines;
    if (Trim(field).empty() || Trim(field) == "-")
        return lines;
    for (const std::string& c : E2eSplit(field, " ; "))
        if (!Trim(c).empty())
            lines.push_back(Trim(c));
    return lines;
}

std::vector<SweepValue> Values(const std::string& field)
{
    std::vector<SweepValue> values;
    // A field of "- @ 2 / X:" or "- !" gives no values; the caller keeps its remainder as
    // untouched.
    if (Trim(field) == "-" || Trim(field).empty() || Trim(field).rfind("- ", 0) == 0)
        return values;
    for (const std::string& item : E2eSplit(field, " | ")) {
        std::vector<std::string> parts = E2eSplit(item, " => ");
        SweepValue v;
        v.value = Trim(parts[0]);
        // The typed "" becomes the empty value, and the typed \"\" becomes the two quote marks as
        // a value.
        if (v.value == "\"\"")
            v.value.clear();
        else if (v.value == "\\\"\\\"")
            v.value = "\"\"";
        if (parts.size() > 1)
            v.shown = Trim(parts[1]);
        if (parts.size() > 2)
            v.answer = Trim(parts[2]);
        values.push_back(v);
    }
    return values;
}

// Every group; the rows of one group only when `only` is given (none for "").
SweepTables Load(const std::string& folder, const std::string* only = nullptr)
{
    SweepTables t;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tsv")
            files.push_back(e.path());
    // The sorted order makes the run repeatable and decides which file's group lines come before
    // which rows.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            // The count includes comment and blank lines, so it matches the line number in the
            // file.
            ++number;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const size_t first = line.find_first_not_of(" \r");
            if (first == std::string::npos || line[first] == '#')
                continue;
            // With a group given, the line is rejected before it is split. Any UNREACHABLE line is
            // rejected this way, and so is a ROW line whose second field is not that group. For
            // "ROW\tnet\t…", the field between offset 4 and the next tab is compared with the
            // group.
            if (only && (line.rfind("ROW\t", 0) == 0 || line.rfind("UNREACHABLE\t", 0) == 0)) {
                const size_t end = line.find('\t', 4);
                if (line[0] == 'U' || end == std::string::npos || line.compare(4, end - 4, *only) != 0)
                    continue;
            }
            std::vector<std::string> f = E2eSplit(line, "\t");
            std::string where = file.filename().string() + ":" + std::to_string(number);
            if (f[0] == "GROUP" && f.size() >= 5 && f.size() <= 6) {
                SweepGroup g{f[1], f[2], f[3], Commands(f[4]), f.size() > 5 ? Commands(f[5]) : std::vector<std::string>{}};
                // A second group of the same name is reported, and the later one replaces the
                // first.
                if (t.groups.count(g.name))
                    t.errors.push_back(where + ": group " + g.name + " twice");
                t.groups[g.name] = g;
            } else if (f[0] == "ROW" && f.size() >= 5) {
                SweepRow r;
                r.file = file.filename().string();
                r.line = number;
                r.group = f[1];
                r.keyword = f[2];
                r.valid = Values(f[3]);
                if (Trim(f[3]).rfind("- ", 0) == 0)
                    r.untouched = Trim(Trim(f[3]).substr(2));
                // A refused value's second part is the answer it gets.
                r.refused = Values(f[4]);
                for (SweepValue& v : r.refused) {
                    // Values stored the second part as shown, but for a refused value that part is
                    // the answer.
                    v.answer = v.shown;
                    v.shown.clear();
                    if (v.answer.empty())
                        t.errors.push_back(where + ": refused value " + v.value + " without its answer");
                }
                if (f.size() > 5)
                    r.context = Commands(f[5]);
                if (f.size() > 6)
                    r.display = Commands(f[6]);
                // The group must come earlier in this file or in an earlier file. Otherwise the
                // row keeps an empty owner.
                if (!t.groups.count(r.group))
                    t.errors.push_back(where + ": no group " + r.group + " before it");
                else
                    r.owner = t.groups[r.group].owner;
                if (r.valid.empty() && r.refused.empty())
                    t.errors.push_back(where + ": no value");
                t.rows.push_back(r);
            } else if (f[0] == "UNREACHABLE" && f.size() >= 4) {
                SweepRow r;
                r.kind = SweepRowKind::Unreachable;
                r.file = file.filename().string();
                r.line = number;
                r.owner = f[1];
                r.keyword = f[2];
                r.why = f[3];
                t.rows.push_back(r);
            } else {
                t.errors.push_back(where + ": cannot read the line");
            }
        }
    }
    return t;
}

}  // namespace

SweepTables SweepTablesOfGroup(const std::string& folder, const std::string& group)
{
    return Load(folder, &group);
}

const SweepTables& SweepTablesLoaded(const std::string& folder)
{
    // The local static is built on the first call only, so later calls return those tables
    // whatever folder they name.
    static const SweepTables tables = Load(folder);
    return tables;
}
