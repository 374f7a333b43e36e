// One row of a parameter listing, for the tests of the number rows' help.
#pragma once

#include <string>

// The lines of one row of a parameter listing: the line that starts with the
// keyword and the continuation lines (those that start with a blank) after it.
inline std::string ListedRow(const std::string& listing, const std::string& keyword)
{
    const size_t start = listing.find("\r\n" + keyword);
    if (start == std::string::npos)
        return "no row " + keyword;
    size_t end = listing.find("\r\n", start + 2);
    while (end != std::string::npos && end + 2 < listing.size() && listing[end + 2] == ' ')
        end = listing.find("\r\n", end + 2);
    return listing.substr(start + 2, end == std::string::npos ? std::string::npos : end - start);
}
