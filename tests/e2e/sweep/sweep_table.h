// The rows of the parameter sweep, read from the *.tsv files of one folder.
//
// Lines are tab-separated; '#' starts a comment line. Kinds of line:
//   GROUP  name  owner  set-prefix  display  [context]
//       One run of config. owner names what the rows cover ("RES:CtiVo",
//       "RES:Ip/LAN", "TAB:USER"); set-prefix starts every set line
//       ("S P RES:CtiVo-1"); display and context are command lines
//       separated by " ; " (a line starting with '=' answers a question).
//   ROW  group  KEYWORD:  valid  refused  [context]  [display]
//       valid: values separated by " | ", the first the typical one; each
//       "value", "value => shown" or "value => shown => answer". shown is what
//       the display holds next to the keyword's name, on its line or under
//       the heading of its column (default KEYWORD:value); a form that begins
//       with the display's own label ("DSP0...DSP3:    ENABLED") stands
//       anywhere as a word. "shown @ LINE / COLUMN" names the place where the
//       display holds the value instead: a text standing earlier on its line
//       and/or the heading of its column ("9999 @ DIAL-xx: / T1", "A @ 2 / MPx:",
//       "x @ / VAR:"); with an empty shown ("@ 3 / UNIT:") the cell is blank.
//       "!shown" (with or without a place) is a form the display must not
//       hold, "!" alone a display that does not name the keyword at all, and
//       "~" the value itself, its double quotes taken off. A value written ""
//       is the empty value, one written \"\" the two double quotes as typed.
//       A value cut at the end of a line or column is read on across the next
//       line. answer is
//       the text the set answers (default COMMAND EXECUTED).
//       refused: "value => answer" separated by " | "; in the answer {kv}
//       stands for KEYWORD:value. An answer that begins with '=' is one whole
//       line of the answer, byte for byte but for trailing blanks
//       ("=RES:Smtp-1 BAD VALUE 'x'", or "=BAD LENGTH '{kv}'" for a line
//       without the resource's prefix).
//       A refused value leaves the display as it
//       was. "-" for none; a row with refused values only has "-" in valid,
//       its display naming the keyword, or "- @ LINE / COLUMN" (the place
//       where the display shows the value), or "- !" (the display does not
//       show the keyword).
//   A context line starting with '?' runs without its answer being checked.
//   UNREACHABLE  owner  KEYWORD:  why
//       A parameter no command line can set, with the reason.
#pragma once

#include <map>
#include <string>
#include <vector>

enum class SweepRowKind { Sweep, Unreachable };

struct SweepValue {
    std::string value;
    std::string shown;   // empty: KEYWORD:value
    std::string answer;  // empty: COMMAND EXECUTED
};

struct SweepGroup {
    std::string name;
    std::string owner;
    std::string setPrefix;
    std::vector<std::string> display;
    std::vector<std::string> context;
};

struct SweepRow {
    SweepRowKind kind = SweepRowKind::Sweep;
    std::string file;
    int line = 0;
    std::string group;
    std::string owner;
    std::string keyword;
    std::vector<SweepValue> valid;
    std::vector<SweepValue> refused;
    std::vector<std::string> context;
    std::vector<std::string> display;
    std::string untouched;  // refused values only: where the display shows the value ("", "@ place", "!")
    std::string why;

    std::string SetLine(const SweepGroup& g, const std::string& value) const
    {
        return g.setPrefix + " " + keyword + value;
    }
    std::string Shown(const SweepValue& v) const { return v.shown.empty() ? keyword + v.value : v.shown; }
    std::string Expand(const std::string& text, const std::string& value) const
    {
        std::string out = text;
        for (size_t at = out.find("{kv}"); at != std::string::npos; at = out.find("{kv}", at))
            out.replace(at, 4, keyword + value), at += keyword.size() + value.size();
        return out;
    }
};

struct SweepTables {
    std::map<std::string, SweepGroup> groups;
    std::vector<SweepRow> rows;
    std::vector<std::string> errors;  // lines that could not be read
};

// The tables of the folder, read once.
const SweepTables& SweepTablesLoaded(const std::string& folder);
// Every group of the folder's tables and the rows of one group only ("" for
// none): what one group's run needs, without reading every row of every table.
SweepTables SweepTablesOfGroup(const std::string& folder, const std::string& group);
