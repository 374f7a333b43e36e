/*
 * Reads the list file of the create action and collects one entry per file element into the
 * process-wide PkgListEntries. PkgReadList opens a regular file, cListInput buffers it 512 bytes
 * at a time, and ReadPiece cuts it into lines of at most 511 characters. Each piece goes to
 * cPkgListScanner::Scan, which skips newlines and comments and passes the rest to Step. Step is a
 * state machine that runs from before the root element, through the file elements, to after the
 * root. The scanner keeps its state from piece to piece, but tag words and some values must lie
 * within one piece, and Finish checks the end state once the file is done.
 */
#include "exe/fardox/pkg_list.h"

#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_console.h"

#include "common/os/file.h"

#include <cstdio>
#include <cstring>

namespace {

// Longest piece handed to the scanner.
constexpr uint32_t kPieceMax = 511;

// States of Step in the order a well-formed list passes them; kElementText to kAfterText to
// kInRoot repeats for each file element.
enum : uint8_t {
    kBeforeRoot = 0,
    kInRoot = 1,
    kInFile = 2,
    kTypeValue = 3,
    kAfterType = 4,
    kPathValue = 5,
    kElementText = 6,
    kAfterText = 7,
    kAfterRoot = 8,
};

// The list file, read a byte at a time through a buffer.
class cListInput {
public:
    explicit cListInput(cFile& file) : m_file(file) {}
    // The next byte, EOF at the end of the file or on a read error.
    int Get()
    {
        // Refills when the buffer is used up; a read error and an empty read both end the input.
        if (m_pos == m_length) {
            uint32_t done = 0;
            if (m_file.Read(m_buffer, sizeof(m_buffer), &done) != 0 || done == 0)
                return EOF;
            m_pos = 0;
            m_length = done;
        }
        return static_cast<unsigned char>(m_buffer[m_pos++]);
    }
    // Gives back the byte of the last Get, which must have given one.
    void Unget() { --m_pos; }

private:
    cFile& m_file;
    char m_buffer[512];
    uint32_t m_pos = 0;
    uint32_t m_length = 0;
};

// Reads a line with its newline, at most kPieceMax characters; CR LF is read
// as one newline. Returns the count, 0 at the end of the file.
uint32_t ReadPiece(cListInput& in, char* piece)
{
    // For "ab\r\ncd" the first piece is "ab\n", count 3. A lone CR is kept and the byte after it
    // is given back. A line longer than 511 characters continues in the next piece.
    uint32_t n = 0;
    while (n < kPieceMax) {
        int c = in.Get();
        if (c == EOF)
            break;
        if (c == '\r') {
            int next = in.Get();
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                in.Unget();
        }
        piece[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return n;
}

// A start at or past n gives null, as when a closing character would lie beyond the piece.
const char* FindChar(const char* p, uint32_t n, uint32_t from, char c)
{
    return from < n ? static_cast<const char*>(std::memchr(p + from, c, n - from)) : nullptr;
}

} // namespace

// Function-local and never cleared here, so a second PkgReadList appends to the first list.
std::vector<cPkgListEntry>& PkgListEntries()
{
    static std::vector<cPkgListEntry> entries;
    return entries;
}

// The texts are ended only here, at their counted lengths; resetting m_entry brings type and recur
// back to 0 for the next element.
void cPkgListScanner::Append()
{
    m_entry.path[m_pathLen] = '\0';
    m_entry.name[m_nameLen] = '\0';
    PkgListEntries().push_back(m_entry);
    m_entry = cPkgListEntry();
    m_pathLen = 0;
    m_nameLen = 0;
}

// Handles one token or one character at i and moves i past it. A break falls through to the single
// step at the end, so text a state does not know is skipped quietly. Each i += below is the length
// of the literal just matched.
int32_t cPkgListScanner::Step(const char* p, uint32_t n, uint32_t& i)
{
    const char* at = p + i;
    uint32_t left = n - i;
    switch (m_state) {
    case kBeforeRoot:
        if (PkgStartsNoCase(at, left, "<zvkpckcfg>")) {
            m_state = kInRoot;
            i += 11;
            return 0;
        }
        break;
    case kInRoot:
        if (PkgStartsNoCase(at, left, "</zvkpckcfg>")) {
            m_state = kAfterRoot;
            i += 12;
            return 0;
        }
        if (PkgStartsNoCase(at, left, "<file")) {
            m_state = kInFile;
            i += 5;
            return 0;
        }
        break;
    case kInFile:
        if (PkgStartsNoCase(at, left, "type=\"")) {
            m_state = kTypeValue;
            i += 6;
            return 0;
        }
        break;
    // At most two digits are taken: type="5" gives 5, while type="123" gives 12 and the 3 is
    // passed over on the way to the quote. Before any digit, a character is skipped and the state
    // kept, so type=" 7" also gives 7.
    case kTypeValue: {
        uint32_t digits = 0;
        uint32_t value = 0;
        while (digits < 2 && digits < left && at[digits] >= '0' && at[digits] <= '9')
            value = value * 10 + static_cast<uint32_t>(at[digits++] - '0');
        if (digits == 0)
            break;
        m_entry.type = value;
        m_pathLen = 0;
        // Both are reset per element, since the path and the recur check belong to this element
        // only.
        m_recurSeen = false;
        // The value must close within the same piece.
        const char* quote = FindChar(p, n, i + digits, '"');
        if (!quote)
            return kPkgBadCfgFormat;
        m_state = kAfterType;
        i = static_cast<uint32_t>(quote - p) + 1;
        return 0;
    }
    case kAfterType:
        // recur is allowed once, and only for types 5 to 7; recur="yes" moves i by 7 plus 4.
        if (PkgStartsNoCase(at, left, "recur=\"")) {
            if (m_recurSeen)
                return kPkgBadCfgFormat;
            if (!m_entry.IsPathType())
                return kPkgPathConflict;
            if (PkgStartsNoCase(at + 7, left - 7, "yes\"")) {
                m_entry.recur = 1;
                i += 11;
            } else if (PkgStartsNoCase(at + 7, left - 7, "no\"")) {
                m_entry.recur = 0;
                i += 10;
            } else {
                return kPkgBadRecur;
            }
            m_recurSeen = true;
            return 0;
        }
        // After the path's closing quote the rest of the start tag is skipped, so a recur written
        // after path is not read.
        if (PkgStartsNoCase(at, left, "path=\"")) {
            if (!m_entry.IsPathType())
                return kPkgPathConflict;
            m_state = kPathValue;
            i += 6;
            return 0;
        }
        // The '>' itself is passed by the step at the end.
        if (*at == '>') {
            m_state = kElementText;
            m_nameLen = 0;
        }
        break;
    case kPathValue:
        if (*at == '"') {
            // The rest of the start tag is skipped; it must end in this piece.
            const char* gt = FindChar(p, n, i + 1, '>');
            if (!gt)
                return kPkgBadCfgFormat;
            m_state = kElementText;
            m_nameLen = 0;
            i = static_cast<uint32_t>(gt - p) + 1;
            return 0;
        }
        // A path longer than kPkgNameMax (260) characters is a format error, checked before the
        // 261st is stored.
        if (m_pathLen >= kPkgNameMax)
            return kPkgBadCfgFormat;
        m_entry.path[m_pathLen++] = *at;
        break;
    case kElementText:
        if (*at == '<') {
            if (m_nameLen == 0)
                return kPkgBadFileName;
            Append();
            // The '<' is looked at again after the text.
            m_state = kAfterText;
            return 0;
        }
        // A newline inside the text never reaches here, since Scan skips it, so a name split over
        // lines is joined; blanks are kept.
        if (m_nameLen >= kPkgNameMax)
            return kPkgBadFileName;
        m_entry.name[m_nameLen++] = *at;
        break;
    case kAfterText:
        if (PkgStartsNoCase(at, left, "</file>")) {
            m_state = kInRoot;
            i += 7;
            return 0;
        }
        break;
    default:
        break;
    }
    ++i;
    return 0;
}

// Comments are found before Step in any state, even inside a path or a name, and newlines are
// skipped in every state. m_comment carries over, so a comment may span lines; a "-->" outside one
// is a format error.
int32_t cPkgListScanner::Scan(const char* p, uint32_t n)
{
    uint32_t i = 0;
    while (i < n) {
        if (p[i] == '\n') {
            ++i;
        } else if (PkgStartsNoCase(p + i, n - i, "<!--")) {
            m_comment = true;
            i += 4;
        } else if (PkgStartsNoCase(p + i, n - i, "-->")) {
            if (!m_comment)
                return kPkgBadCfgFormat;
            m_comment = false;
            i += 3;
        } else if (m_comment) {
            ++i;
        } else {
            int32_t rc = Step(p, n, i);
            if (rc != 0)
                return rc;
        }
    }
    return 0;
}

// Text after the closing root tag is skipped in kAfterRoot and so accepted. A root never closed,
// or never opened, is a format error, and a well-formed list with no file element is
// kPkgInvalidCfg.
int32_t cPkgListScanner::Finish() const
{
    if (m_state != kAfterRoot)
        return kPkgBadCfgFormat;
    if (PkgListEntries().empty())
        return kPkgInvalidCfg;
    return kPkgOk;
}

int32_t PkgReadList(const char* fileName)
{
    // Only a regular file is a list: a pipe would keep the open waiting and
    // a device might never end.
    cFile file;
    if (file.Open(fileName, kFileReadRegular) != 0)
        return kPkgCfgOpenFail;
    cListInput in(file);
    cPkgListScanner scanner;
    // No terminator is needed, since every piece goes on with its length.
    char piece[kPieceMax];
    int32_t rc = 0;
    uint32_t n;
    // Stops at the first error; a read error ends the input like the end of the file, so its
    // result comes from Finish.
    while ((n = ReadPiece(in, piece)) != 0) {
        rc = scanner.Scan(piece, n);
        if (rc != 0)
            break;
    }
    return rc != 0 ? rc : scanner.Finish();
}
