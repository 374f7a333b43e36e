// Where a display shows a parameter: the sweep looks for a value only next to
// the keyword's own name (on its line, on the lines that carry on its value,
// or in the column it heads), or at the place a row names, never anywhere in
// the display.
#pragma once

#include <set>
#include <string>
#include <vector>

// The lines of one display's answer, without the echoed command line.
std::vector<std::string> SweepDisplayLines(const std::string& answer);

// A place of a display as a row names it: a text standing earlier on the
// value's line, and/or a column heading above it. Empty parts are not given.
struct SweepPlace {
    std::string line;
    std::string column;
    bool Given() const { return !line.empty() || !column.empty(); }
};

// A shown form as the tables write it: "text", "text @ LINE / COLUMN",
// "!text" (the text does not stand there), "!" (the display does not name the
// keyword), "~" (the value itself, its double quotes taken off).
struct SweepShown {
    std::string text;
    SweepPlace place;
    bool absent = false;
    bool keywordAbsent = false;
};

SweepShown SweepParseShown(const std::string& shown, const std::string& value);
SweepPlace SweepParsePlace(const std::string& text);

// The places where a display names the keyword, as a word ("ACT:" or "ACT").
bool SweepNamesKeyword(const std::vector<std::string>& lines, const std::string& keyword);

// True when the display holds the place: the line text, and the column heading
// above it.
bool SweepPlaceExists(const std::vector<std::string>& lines, const SweepPlace& place);

// The display lines on which the shown text stands where it belongs: right after
// the keyword's name or on the lines that carry its value on, under a heading
// that names the keyword, with the display's own label in front of it, or at
// the row's place. An empty text is an empty value. A value cut at the end of a
// line or of its column is read on across the next line.
std::set<size_t> SweepLocate(const std::vector<std::string>& lines, const std::string& keyword,
                             const SweepShown& shown);

// Whether the display shows the form as the row expects it.
bool SweepShows(const std::vector<std::string>& lines, const std::string& keyword, const SweepShown& shown);
