/*
 * Reads a tab-separated table into ReAddRow values once per test program and returns the same
 * cached vector on every call. Each line that is neither blank nor a '#' comment is split on tabs.
 * Five fields make a full row, whose last three fields Lines splits further. Any other count makes
 * a placeholder row named after its line number.
 */
#include "e2e/readd/readd_table.h"

#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// " ; " separates the lines of a field; "-" is none.
std::vector<std::string> Lines(const std::string& field)
{
    std::vector<std::string> lines;
    if (Trim(field) == "-")
        return lines;
    size_t pos = 0;
    for (;;) {
        size_t at = field.find(" ; ", pos);
        // "a ; b" gives {"a", "b"}, and an empty field gives one empty line.
        lines.push_back(Trim(field.substr(pos, at == std::string::npos ? std::string::npos : at - pos)));
        if (at == std::string::npos)
            break;
        pos = at + 3;
    }
    return lines;
}

std::vector<ReAddRow> Read(const std::string& path)
{
    std::vector<ReAddRow> rows;
    std::ifstream in(path, std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted too, so line is the line's number in the file.
        ++number;
        if (Trim(line).empty() || Trim(line)[0] == '#')
            continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');)
            f.push_back(Trim(x));
        ReAddRow row;
        row.line = number;
        if (f.size() != 5) {
            row.resource = "bad_line_" + std::to_string(number);
            rows.push_back(row);
            continue;
        }
        row.resource = f[0];
        row.subtype = f[1] == "-" ? std::string() : f[1];
        row.setup = Lines(f[2]);
        row.answers = Lines(f[3]);
        row.displays = Lines(f[4]);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

const std::vector<ReAddRow>& ReAddRowsLoaded(const std::string& path)
{
    // Read runs on the first call only, so the path of any later call is ignored.
    static const std::vector<ReAddRow> rows = Read(path);
    return rows;
}
