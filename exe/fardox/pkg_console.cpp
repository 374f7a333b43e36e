/*
 * Prints the package maker's fixed messages and result-code lines, and reads the answers to its
 * questions. Each PkgMsg value indexes one text of kMessages, and each result code indexes one
 * text of kErrorTexts. PkgSay fills the "%s" places itself rather than going through printf. All
 * printing ends in PkgPrint, which writes to the stream chosen by PkgSetConsole or to standard
 * output. Answers come from the chosen input or from standard input, and are compared with the
 * ASCII case-insensitive helpers.
 */
#include "exe/fardox/pkg_console.h"

#include "common/text/text_stream.h"
#include "exe/fardox/pkg_codes.h"

#include <cstring>
#include <iterator>

namespace {

constexpr const char* kMessages[] = {
    "\r\n - ZVK package maker - %s - %s -\r\n\r\n",
    " Usage: FARDOX <action> [-y] [-cCfgFile] [-pPkgFile] [-dExtractDir] [?]\r\n"
    "\r\n"
    "   Mandatory:\r\n"
    "    <action>      Required action:\r\n"
    "                  -a or -A   Create package.\r\n"
    "                  -l or -L   List package content.\r\n"
    "                  -x or -X   Extract package content.\r\n"
    "   Optional:\r\n"
    "    -y or -Y      Overwrite existing files.\r\n"
    "    -cCfgFile     Configuration file name: if missing, default 'Fardox.xml'.\r\n"
    "    -pPkgFile     Package file name: if missing, default 'ZVK.PKG'.\r\n"
    "    -dExtractDir  Extraction output directory: if missing, default '.'.\r\n"
    "    ?  or -?      Program help: display program usage.\r\n"
    "\r\n"
    " Usage Examples:\r\n"
    "    Create:       FARDOX -a -y -cZvk.xml -pZvk.pkg\r\n"
    "    List:         FARDOX -l -pZvk.pkg\r\n"
    "    Extract:      FARDOX -x -y -pZvk.pkg -dOutDir\r\n"
    "\r\n",
    "\r\nInvalid action '%s'. Valid actions are: '-a', '-l', '-x'.\r\n",
    "\r\nAlready specified parameter '%s'.\r\n",
    "\r\nUnexpected parameter '%s'.\r\n",
    "\r\nConfiguration file '%s' doesn't exist.\r\n",
    "\r\nInvalid package filename '%s'.\r\n",
    "File '%s' already exist. Overwrite (No/Yes)?",
    "\r\nProgram exit.\r\n",
    "\r\nPackage file '%s' doesn't exist.\r\n",
    "\r\nOutput directory '%s' doesn't exist.\r\n",
    " Loading configuration file '%s'...\r\n",
    " Configuration file ERROR:\r\n",
    " Configuration file loaded.\r\n",
    " Creating package file '%s'...\r\n",
    " Package file successfully created.\r\n",
    " Package file creation ERROR:\r\n",
    " Loading package file '%s'...\r\n\r\n",
    "\r\n Package file successfully loaded.\r\n",
    "\r\n Package file read ERROR:\r\n",
    " Loading package file '%s'...\r\n",
    "\r\n Package file successfully extracted.\r\n",
    "\r\n Package file extraction ERROR:\r\n",
    "\r\n No sub-directories found in '%s%s'.\r\n",
    "\r\n No files found for '%s' entry.\r\n",
    "\r\n File NOT found '%s'.\r\n",
    "  Adding file '%s'...\r\n",
    "\r\n File '%s' not found.\r\n",
    "\r\n File '%s' not added. Block name too long.\r\n",
    "  File '%s' added.\r\n",
    "\r\n  Extracting file '%s'...\r\n",
    "  File '%s' skipped.\r\n",
    "  File '%s' not overwritten.\r\n",
    "  File '%s' extracted.\r\n",
    "  File '%s' already exist.\r\n  Overwrite (No/Yes/All/Quit)?",
    "\r\nThe value of option '%s' must follow the option letter directly, with no blank: '%s'.\r\n",
    "\r\nMore than one file is named '%s' without regard to case: %s.\r\n",
    "THE NEW CONTENT IS KEPT IN '%s'\r\n",
    "THE OLD CONTENT IS KEPT IN '%s'\r\n",
};
// Adding a PkgMsg value without its text here, or a text without its value, stops the build, since
// PkgSay indexes this array by the enum.
static_assert(std::size(kMessages) == static_cast<size_t>(PkgMsg::Count));

// Indexed by result code, so the order must follow pkg_codes.h: the three "No Error" rows sit at
// 0, 15 and 24, the ok codes of create, list and extract, and row 31 is kPkgTargetOpenFail.
constexpr const char* kErrorTexts[kPkgCodeCount] = {
    "No Error",
    "Configuration file open fail",
    "'path' attribute presence conflicts with 'type' attribute value",
    "Invalid 'recur' attribute value",
    "Invalid file name in configuration file",
    "Bad configuration file format",
    "Invalid configuration file",
    "Package file open fail",
    "ZVK Version string is empty",
    "Package file write fail",
    "Package file read fail",
    "Source file/dir not found",
    "Source file open fail",
    "Source file read fail",
    "Package creation aborted",
    "No Error",
    "Package file open fail",
    "Package file read fail",
    "Package file bad length",
    "Package file bad data part length",
    "Package file bad data part CRC",
    "Package file bad header format",
    "Package file bad block header CRC",
    "Package file bad block data CRC",
    "No Error",
    "Package file open fail",
    "Package file read fail",
    "Package file bad length",
    "Package file bad data part length",
    "Package file bad data part CRC",
    "Package file bad header format",
    "Target file open fail",
    "Target file write fail",
    "Package file bad block header CRC",
    "Package file bad block data CRC",
};

// Room for a message with a few paths.
constexpr uint32_t kLineSize = 16384;
// Longest answer PkgReadAnswer keeps, whatever buffer size it is given.
constexpr uint32_t kAnswerMax = 80;

// Null means the standard stream; Out and In check at each call, so PkgSetConsole(nullptr,
// nullptr) goes back to stdout and stdin.
FILE* g_out = nullptr;
FILE* g_in = nullptr;

FILE* Out() { return g_out ? g_out : stdout; }
FILE* In() { return g_in ? g_in : stdin; }

// Only A to Z are folded, so other bytes compare exactly and the result does not depend on the
// locale.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Codes outside 0..34 fall outside the table: kPkgQuit (0x1000) gives "Unknown Error", as does any
// negative code.
const char* PkgErrorText(int32_t code)
{
    if (code < 0 || code >= kPkgCodeCount)
        return "Unknown Error";
    return kErrorTexts[code];
}

void PkgSetConsole(FILE* out, FILE* in)
{
    g_out = out;
    g_in = in;
}

void PkgPrint(const char* text, uint32_t length)
{
    std::fwrite(text, 1, length, Out());
}

// Only the pair "%s" takes an argument, in order; a lone '%' is copied as it is. A third "%s", or
// a null argument, yields empty text. The line buffer is static and shared by every call. For
// AskReplace with arg1 "a.pkg" the output is "File 'a.pkg' already exist. Overwrite (No/Yes)?",
// with no newline, so the answer follows on the same line.
void PkgSay(PkgMsg msg, const char* arg1, const char* arg2)
{
    static char line[kLineSize];
    cTextStream ts;
    ts.Bind(line, sizeof(line));
    const char* args[2] = {arg1, arg2};
    uint32_t used = 0;
    for (const char* p = kMessages[static_cast<size_t>(msg)]; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            ts.AppendText(used < 2 && args[used] ? args[used] : "");
            ++used;
            // Steps over the 's'; the loop's own increment then moves past it.
            ++p;
        } else {
            ts.AppendChar(*p);
        }
    }
    PkgPrint(line, ts.GetLength());
}

// For code 9 this prints " [0009] - Package file write fail." followed by CR LF.
void PkgSayError(int32_t code)
{
    char line[256];
    cTextStream ts;
    ts.Bind(line, sizeof(line));
    ts.AppendText(" [").AppendHexFormat(static_cast<uint32_t>(code), 0, 4).AppendText("] - ");
    ts.AppendText(PkgErrorText(code)).AppendText(".\r\n");
    PkgPrint(line, ts.GetLength());
}

// Pads only: "ab" in width 5 gives "ab" and three blanks, while "abcdef" in width 5 is appended
// whole.
void PkgAppendLeft(cTextStream& ts, const char* text, uint32_t width)
{
    uint32_t len = static_cast<uint32_t>(std::strlen(text));
    ts.AppendText(text);
    if (len < width)
        ts.AppendSpaces(width - len);
}

void PkgReadAnswer(char* answer, uint32_t size)
{
    // Flushes first so that a prompt printed without a newline shows before the program waits.
    std::fflush(Out());
    uint32_t keep = size ? size - 1 : 0;
    if (keep > kAnswerMax)
        keep = kAnswerMax;
    uint32_t n = 0;
    int c;
    // The whole line is read, even past the kept part, so its tail cannot answer the next
    // question.
    while ((c = std::fgetc(In())) != EOF && c != '\n') {
        if (n < keep)
            answer[n++] = static_cast<char>(c);
    }
    // Drops the CR of a CR LF line: "yes\r\n" gives "yes".
    if (n > 0 && answer[n - 1] == '\r')
        --n;
    // A zero size writes nothing at all.
    if (size)
        answer[n] = '\0';
}

// Equal lengths are needed as well: "y" against "YES" stops at the end of "y" and then compares
// '\0' with 'E'.
bool PkgEqualNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b))
            return false;
    }
    return *a == *b;
}

bool PkgStartsNoCase(const char* text, uint32_t length, const char* word)
{
    uint32_t i = 0;
    for (; word[i]; ++i) {
        if (i >= length || LowerAscii(text[i]) != LowerAscii(word[i]))
            return false;
    }
    return true;
}

// With "Y" and "YES", the answers y, Y, yes and Yes are accepted, but "ye" or "yes " are not.
bool PkgAnswerIs(const char* answer, const char* letter, const char* word)
{
    return PkgEqualNoCase(answer, letter) || PkgEqualNoCase(answer, word);
}
