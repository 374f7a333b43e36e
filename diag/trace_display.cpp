// TRACE DISPLAY: checks a trace file copied from the appliance and lists its
// events, filtered, on the screen (one row per pass) or into a text file.
#include <cstring>
#include <vector>

#include "cli/session.h"
#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "common/os/file.h"
#include "common/os/file_chosen.h"
#include "common/text/text_utils.h"
#include "confdb/console_services.h"
#include "diag/trace_settings.h"
#include "diag/trace_tables.h"

namespace {

constexpr CliMessageCode kMsgBadLength = 39;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgConflicting = 111;
constexpr CliMessageCode kMsgReadError = 126;
constexpr CliMessageCode kMsgWriteError = 127;
constexpr CliMessageCode kMsgCreateError = 131;
constexpr CliMessageCode kMsgTooManyValues = 155;
constexpr CliMessageCode kMsgNotFound = 217;
constexpr CliMessageCode kMsgBadFormat = 222;
constexpr CliMessageCode kMsgBadVersion = 223;
constexpr uint32_t kHelpDisplay = 36;

constexpr uint32_t kHeaderSize = sizeof(cTrcFileHeader);
constexpr uint32_t kTrailerSize = sizeof(cTrcTrailer);
// Each block in the trace area starts with three little-endian u16 fields: the sequence (bit 15
// set when the data is stored uncompressed, low 15 bits the 1-based block number), the data
// length, and the FCS-16 of the data.
constexpr uint32_t kBlockHeadSize = 6;
// Fixed part of an event as read here: time u32 at 2, port and LSN at 6 and 8, output port and LSN
// at 10 and 12, command at 14, data type at 15, return code at 16, full data length at 17 and
// stored data length at 23; the stored bytes follow at 25.
constexpr uint32_t kEventHeadSize = 25;
constexpr uint32_t kMaxCommands = 10;
// Cap on the data bytes printed for one event; anything beyond it is replaced by an ellipsis.
constexpr uint32_t kMaxShownBytes = 128;
// Filter sentinels: kAnyLsn and kAnyType mean no selection, and kNoLsn and kNoType mean nothing
// excluded, so parsed LSNs must stay below kNoLsn.
constexpr uint16_t kAnyLsn = 0xFFFF;
constexpr uint16_t kNoLsn = 0xFFFE;
constexpr uint8_t kAnyType = 255;
constexpr uint8_t kNoType = 254;
constexpr uint8_t kCmdSend = 20;
constexpr uint8_t kCmdReceive = 21;
constexpr uint8_t kPending = 255;

// Header record fields.
enum : uint32_t {
    kRecStart = 0,
    kRecEnd = 7,
    kRecAllEvents = 14,
    kRecDataEvents = 18,
    kRecDataSize = 22,
    kRecPorts = 24,
    kRecFirst = 124,
    kRecFirstStamp = 131,
    kRecZoneStart = 135,
    kRecZoneEnd = 139,
    kRecZoneFirst = 143,
    kRecPortNames = 147,
    kPortNameSize = 21,
};

// Little-endian reads assembled byte by byte, so any offset in a buffer works regardless of
// alignment.
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Case-insensitive prefix test; a shorter text fails at its terminator because no prefix character
// is NUL.
bool StartsNoCase(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix) {
        if (TxtToUpper(*text) != TxtToUpper(*prefix))
            return false;
    }
    return true;
}

// Index of the data type name in kTrcDataTypes, compared without case, or -1.
int DataTypeOf(const char* text)
{
    for (uint32_t i = 0; i < kTrcDataTypeCount; ++i) {
        if (TxtEqualNoCase(text, kTrcDataTypes[i]))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// nullptr for a code with no table row lets TrcFormatEvent print the code in hex instead.
const char* TrcCommandShortName(uint8_t code)
{
    for (const cTrcCommandRow& row : kTrcCommands) {
        if (row.code == code)
            return row.shortName;
    }
    return nullptr;
}

// Accepts either the short or the long name, without case; -1 when neither matches.
int TrcCommandFromName(const char* name)
{
    for (const cTrcCommandRow& row : kTrcCommands) {
        if (TxtEqualNoCase(name, row.shortName) || TxtEqualNoCase(name, row.longName))
            return row.code;
    }
    return -1;
}

// Filters of one TRACE DISPLAY.
struct cTrcDisplayFilter {
    // ST, SE and LE values, where 0 means unset; the parser lets at most one of the three be
    // non-zero.
    uint32_t startTime;
    uint32_t firstEvents;
    uint32_t lastEvents;
    uint16_t lsn;
    uint16_t excludedLsn;
    uint8_t type;
    uint8_t excludedType;
    // 1 shows every command, 0 only those listed, and -1 all but those listed.
    int32_t commandMode;
    // Command codes are filled from the front, and the first 0xFF ends the list, which is why
    // parsed codes stop at 254.
    uint8_t commands[kMaxCommands];
    // ports[0] equal to kTrcAllPorts means no port filter; unused entries hold kTrcFreePort.
    uint16_t ports[kTrcMaxPorts];
    uint8_t ascii;
    uint8_t ferts;
    // Name of the F: file, at most 15 characters plus NUL; empty means output goes to the screen.
    char outputFile[16];

    // Defaults: no time or count limit, every LSN, type, command and port, no exclusions, hex
    // data, absolute times and screen output.
    void Reset()
    {
        startTime = firstEvents = lastEvents = 0;
        lsn = kAnyLsn;
        excludedLsn = kNoLsn;
        type = kAnyType;
        excludedType = kNoType;
        commandMode = 1;
        std::memset(commands, 0xFF, sizeof(commands));
        ports[0] = kTrcAllPorts;
        for (uint32_t i = 1; i < kTrcMaxPorts; ++i)
            ports[i] = kTrcFreePort;
        ascii = ferts = 0;
        outputFile[0] = '\0';
    }

    // Scans up to the first 0xFF. With the list {0x14}, mode 0 accepts 0x14 and rejects 0x15, and
    // mode -1 does the reverse; an empty list accepts every code in any mode.
    bool MatchCommand(uint8_t code) const
    {
        bool listed = false;
        for (uint32_t i = 0; i < kMaxCommands && commands[i] != 0xFF; ++i)
            listed = listed || commands[i] == code;
        if (commandMode == -1)
            return !listed;
        return commands[0] == 0xFF || listed;
    }

    // 0, or -1 empty, -2 bad item, -3 item too long, -4 too many items.
    int ParseCommands(const char* text)
    {
        if (!*text)
            return -1;
        uint32_t count = 0;
        // Items are split at commas and empty items are skipped, so "0x14,,0x15" yields two codes.
        while (*text) {
            const char* comma = std::strchr(text, ',');
            const size_t length = comma ? static_cast<size_t>(comma - text) : std::strlen(text);
            // Checked before the copy so the item fits the 19-byte buffer with its NUL.
            if (length > 18)
                return -3;
            char item[19];
            std::memcpy(item, text, length);
            item[length] = '\0';
            if (length > 0) {
                if (count >= kMaxCommands)
                    return -4;
                int code = -1;
                uint32_t hex = 0;
                // A on its own is refused here because the caller handles A and ALL before
                // calling.
                if (TxtEqualNoCase(item, "A"))
                    return -2;
                if (StartsNoCase(item, "0x")) {
                    // 255 is refused because it is the list terminator.
                    if (!TrcParseHex(item, &hex) || hex > 254)
                        return -2;
                    code = static_cast<int>(hex);
                } else {
                    code = TrcCommandFromName(item);
                    if (code < 0)
                        return -2;
                }
                commands[count++] = static_cast<uint8_t>(code);
            }
            // Steps past the item and its comma; without a comma the text ends here.
            text += length + (comma ? 1 : 0);
        }
        return 0;
    }
};

// State of one TRACE DISPLAY kept between passes; it is owned through cTrcDisplayHolder, built by
// TrcDisplayCmd and freed by Release.
struct cTrcDisplay {
    char fileName[261] = {};
    cFile trace;
    cFile output;
    cTrcFileHeader header{};
    cTrcTrailer trailer{};
    uint8_t blockHead[kBlockHeadSize] = {};
    // Bytes of the block area not yet consumed; each block counts it down by its head plus its
    // data, clamped at zero.
    uint32_t remaining = 0;
    // Blocks read so far; TrcReadBlock compares it with each block's 1-based sequence number.
    uint32_t blocksRead = 0;
    std::vector<uint8_t> readBuffer;
    // Decoded events waiting to be shown, sized to twice the largest block; fill is the number of
    // valid bytes and position is the offset of the next event.
    std::vector<uint8_t> eventBuffer;
    uint32_t fill = 0;
    uint32_t position = 0;
    // For SE this counts up from 0; for LE it counts down from the event total in the header
    // record.
    uint32_t eventCounter = 0;
    bool extended = false;
    // 0 until the first pass has parsed the command and printed the header.
    uint32_t calls = 0;
    cTrcDisplayFilter filter{};

    const uint8_t* Record() const { return header.record.data; }
    // Trailer fields: the largest block length as u16 at 0, the block count as u16 at 2, and the
    // length of the block area as u32 at 8.
    uint16_t MaxBlock() const { return U16(trailer.data); }
    uint16_t BlockCount() const { return U16(trailer.data + 2); }
    uint32_t AreaLength() const { return U32(trailer.data + 8); }
    bool HasOutput() const { return filter.outputFile[0] != '\0'; }
};

void CCliSession::cTrcDisplayHolder::Release()
{
    // Nulling after delete lets Release be called again, as several display paths do.
    delete display;
    display = nullptr;
}

CCliSession::cTrcDisplayHolder::~cTrcDisplayHolder()
{
    Release();
}

namespace {

// Prints two 2-digit fields, a 4-digit u16 from offset 2 and a time from at, then the zone, where
// a first byte of 255 gives a minus sign; zone bytes 255, 5, 30 print (UTC-05:30).
void AppendDateTime(cTextStream& s, const char* label, const uint8_t* at, const uint8_t* zone)
{
    s.AppendText(label)
        .AppendUIntFormat(at[0], 2, 2).AppendChar('/')
        .AppendUIntFormat(at[1], 2, 2).AppendChar('/')
        .AppendUIntFormat(U16(at + 2), 4, 4).AppendText("  ")
        .AppendUIntFormat(at[4], 2, 2).AppendChar(':')
        .AppendUIntFormat(at[5], 2, 2).AppendChar(':')
        .AppendUIntFormat(at[6], 2, 2).AppendText(" (UTC")
        .AppendChar(zone[0] == 255 ? '-' : '+')
        .AppendUIntFormat(zone[1], 2, 2).AppendChar(':')
        .AppendUIntFormat(zone[2], 2, 2).AppendChar(')').AppendNewline();
}

// Prints the version, one line per used port with the PO: label on the first line only, then the
// start, first-event and end stamps from the header record.
void TrcShowHeader(cTextStream& s, const cTrcDisplay& d)
{
    uint32_t major = 0;
    uint32_t minor = 0;
    d.header.header.GetVersion(&major, &minor);
    s.AppendText("\r\n\r\nMorvek ZVK Trace Version: ").AppendUIntFormat(major, 2, 2).AppendChar('.')
        .AppendUIntFormat(minor, 2, 2).AppendText("\r\n\r\n");
    const uint8_t* rec = d.Record();
    bool first = true;
    for (uint32_t i = 0; i < kTrcMaxPorts; ++i) {
        const uint16_t port = U16(rec + kRecPorts + 2 * i);
        if (port == kTrcFreePort)
            continue;
        char name[kPortNameSize];
        // A stored name may fill all 21 bytes with no NUL, so at most 20 bytes are copied and the
        // copy is terminated.
        const char* stored = reinterpret_cast<const char*>(rec + kRecPortNames + kPortNameSize * i);
        const size_t length = strnlen(stored, kPortNameSize - 1);
        std::memcpy(name, stored, length);
        name[length] = '\0';
        s.AppendTextWidth(first ? "PO:" : "", -8).AppendUIntWidth(port, -4).AppendPrintableWidth(name, -46)
            .AppendNewline();
        first = false;
    }
    s.AppendNewline();
    AppendDateTime(s, "Start     : ", rec + kRecStart, rec + kRecZoneStart);
    AppendDateTime(s, "1st Event : ", rec + kRecFirst, rec + kRecZoneFirst);
    AppendDateTime(s, "End       : ", rec + kRecEnd, rec + kRecZoneEnd);
}

// Extended mode adds columns for the S flag and for the output port and LSN; the buffer size
// printed comes from the header record.
void TrcShowColumns(cTextStream& s, const cTrcDisplay& d)
{
    s.AppendNewline()
        .AppendText(d.extended ? "Time(ms)   Cm S Rc PoI   LsnI PoO   LsnO" : "Time(ms)   Cm Rc Po    Lsn ")
        .AppendText(" In Lengt | Buffer content (").AppendUIntWidth(U16(d.Record() + kRecDataSize), 4)
        .AppendText(" bytes)\r\n").AppendRepeat('-', 79).AppendNewline();
}

// Prints one row for an event in the layout of TrcShowColumns; with relative set (FERTS) the time
// is measured from firstTime, so 5000 with a first stamp of 1200 prints 3800.
void TrcFormatEvent(cTextStream& s, const uint8_t* event, bool ascii, bool extended, bool relative,
                    uint32_t firstTime)
{
    uint32_t time = U32(event + 2);
    if (relative)
        time -= firstTime;
    const uint8_t command = event[14];
    const uint8_t returnCode = event[16];
    s.AppendUIntWidth(time, 10).AppendChar(' ');
    if (const char* name = TrcCommandShortName(command))
        s.AppendTextWidth(name, 2);
    else
        s.AppendHexFormat(command, 2, 2);
    s.AppendChar(' ');
    if (extended)
        s.AppendChar(returnCode == kPending ? 'I' : 'P').AppendChar(' ');
    if (returnCode == kPending)
        s.AppendText("  ");
    else
        s.AppendHexFormat(returnCode, 2, 2);
    s.AppendChar(' ').AppendUIntWidth(U16(event + 6), 5).AppendChar(' ').AppendHexFormat(U16(event + 8), 4, 4)
        .AppendChar(' ');
    if (extended)
        s.AppendUIntWidth(U16(event + 10), 5).AppendChar(' ').AppendHexFormat(U16(event + 12), 4, 4).AppendChar(' ');
    const uint16_t fullLength = U16(event + 17);
    const uint16_t stored = U16(event + 23);
    s.AppendHexFormat(event[15], 2, 2).AppendChar(' ').AppendUIntWidth(fullLength, 5).AppendText(" |");
    // An extended receive that is still in progress gets no data column.
    if (extended && command == kCmdReceive && returnCode == kPending) {
        s.AppendNewline();
        return;
    }
    // Each byte takes three columns, so 39 columns give 13 bytes per line and 27 give 9 in
    // extended mode; continuation lines are indented to sit under the bar.
    const uint32_t width = extended ? 27 : 39;
    const uint32_t indent = extended ? 50 : 37;
    const uint32_t shown = stored < kMaxShownBytes ? stored : kMaxShownBytes;
    uint32_t line = 0;
    for (uint32_t i = 0; i < shown; ++i) {
        if (line + 3 > width) {
            s.AppendNewline().AppendSpaces(indent).AppendChar('|');
            line = 0;
        }
        const uint8_t byte = event[kEventHeadSize + i];
        // In ASCII mode the printable bytes 32..126 are shown as characters, right-aligned in the
        // same three columns.
        if (ascii && byte >= 32 && byte <= 126)
            s.AppendText("  ").AppendChar(static_cast<char>(byte));
        else
            s.AppendChar(' ').AppendHexFormat(byte, 2, 2);
        line += 3;
    }
    // An ellipsis marks data that was not fully stored or was cut at 128 bytes; it goes on a new
    // line when the current line has no room.
    if (fullLength > stored || stored > kMaxShownBytes) {
        if (line + 3 < width)
            s.AppendText("...");
        else
            s.AppendNewline().AppendSpaces(indent).AppendText("| ...");
    }
    s.AppendNewline();
}

}  // namespace

// The argument is copied before Release because callers pass d.fileName or the filter's output
// name, and both live inside the display being deleted. Code 0 ends quietly; any other code drops
// pending output and reports the message, with the argument cut to 260 characters.
CliResult CCliSession::TrcEndDisplay(CliMessageCode code, const char* argument)
{
    char copy[261] = {};
    if (argument) {
        std::strncpy(copy, argument, sizeof(copy) - 1);
    }
    trcDisplay.Release();
    if (code == 0)
        return Done();
    out.Clear();
    return ReportMessage(code, argument ? copy : nullptr);
}

// Validates the trace through a local handle: the header's type, FCS, version 10.0 and revision 1,
// then the trailer read from the file's end. Fills the display's header and trailer, so the
// display must exist.
CliResult CCliSession::TrcCheckFile(const char* name)
{
    // Only a regular file is a trace: a pipe would keep the open waiting.
    cFile file;
    if (file.Open(name, kFileReadRegular) != 0)
        return ReportMessage(kMsgNotFound, name);
    int64_t length = 0;
    if (file.GetLength(&length) != 0)
        return ReportMessage(kMsgReadError, name);
    // A file of exactly header plus trailer passes with an empty block area; anything shorter is
    // not a trace.
    if (length <= static_cast<int64_t>(kHeaderSize + kTrailerSize - 1))
        return ReportMessage(kMsgBadFormat, name);
    cTrcFileHeader& header = trcDisplay.display->header;
    std::memset(&header, 0, sizeof(header));
    uint32_t done = 0;
    if (file.Read(&header, kHeaderSize, &done) != 0 || done != kHeaderSize)
        return ReportMessage(kMsgReadError, name);
    if (!header.IsTrace() || !header.record.IsFcsGood())
        return ReportMessage(kMsgBadFormat, name);
    if (!header.HasVersion(10, 0))
        return ReportMessage(kMsgBadVersion, name);
    if (!header.HasRevision(1))
        return ReportMessage(kMsgBadFormat, name);
    cTrcTrailer& trailer = trcDisplay.display->trailer;
    if (file.Seek(length - kTrailerSize) != 0 || file.Read(&trailer, kTrailerSize, &done) != 0 ||
        done != kTrailerSize)
        return ReportMessage(kMsgReadError, name);
    if (!trailer.IsFcsGood())
        return ReportMessage(kMsgBadFormat, name);
    // The space between header and trailer must hold at least the area length the trailer claims.
    if (length - kHeaderSize - kTrailerSize < trcDisplay.display->AreaLength())
        return ReportMessage(kMsgBadFormat, name);
    return 0;
}

namespace {

// The F: file, a name the user gives (a link followed): opened once. A file
// that was there may have been swapped in after the checks of the name: the
// file opened is checked against the trace and the held files, and emptied
// only then. A file this open made is none of them.
bool TrcOpenOutput(const char* name, cTrcDisplay& d)
{
    cChosenFile chosen;
    if (FileOpenNamed(name, &chosen) != 0)
        return false;
    const cFileId& open = chosen.Id();
    cFileId trace;
    // The same device and inode means the name now leads to the trace being read.
    const bool isTrace = d.trace.Identify(&trace) == 0 && trace.device == open.device && trace.inode == open.inode;
    if (!chosen.Made() && (isTrace || ConIsHeldOpenFile(chosen.Descriptor(), kConHeldAll)))
        return false;
    // Devices and pipes have no length to cut.
    const bool device = FileIsOpenDevice(chosen.Descriptor());
    d.output.Attach(chosen.Release());
    // A newly made file is already empty; if the cut fails, the output is closed so the caller
    // gets a failure with no file attached.
    if (!chosen.Made() && !device && d.output.SetLength(0) != 0) {
        d.output.Close();
        return false;
    }
    return true;
}

}  // namespace

// Checks the trace, opens it for reading and seeks past the header, so the first read meets the
// first block head.
CliResult CCliSession::TrcOpenFile()
{
    cTrcDisplay& d = *trcDisplay.display;
    if (CliResult r = TrcCheckFile(d.fileName))
        return r;
    if (d.trace.Open(d.fileName, kFileReadRegular) != 0)
        return ReportMessage(kMsgNotFound, d.fileName);
    if (d.trace.Seek(kHeaderSize) != 0)
        return ReportMessage(kMsgReadError, d.fileName);
    return 0;
}

// Reads every remaining token as a filter after resetting all filters; the first bad token ends
// parsing with its message.
CliResult CCliSession::TrcParseDisplayFilters()
{
    cTrcDisplay& d = *trcDisplay.display;
    cTrcDisplayFilter& f = d.filter;
    f.Reset();
    uint32_t portCount = 0;
    for (; cursor < tokenCount; ++cursor) {
        const char* argument = Token(cursor);
        // ST, SE and LE are exclusive: others sums the two values not being set, so ST:100 SE:5
        // conflicts while ST:100 ST:200 keeps the last value.
        if (StartsNoCase(argument, "ST:") || StartsNoCase(argument, "SE:") || StartsNoCase(argument, "LE:")) {
            uint32_t* own = argument[0] == 'S' || argument[0] == 's'
                                ? (TxtToUpper(argument[1]) == 'T' ? &f.startTime : &f.firstEvents)
                                : &f.lastEvents;
            const uint32_t others = (own == &f.startTime ? 0 : f.startTime) + (own == &f.firstEvents ? 0 : f.firstEvents) +
                                    (own == &f.lastEvents ? 0 : f.lastEvents);
            if (others != 0)
                return ReportMessage(kMsgConflicting, argument);
            if (!TrcParseDigits(argument + 3, 10, own))
                return ReportMessage(kMsgBadValue, argument);
        } else if (StartsNoCase(argument, "LSN:")) {
            const char* value = argument + 4;
            // A leading minus excludes the LSN instead of selecting it; values from kNoLsn up are
            // refused because they are the sentinels.
            const bool hide = *value == '-';
            uint32_t lsn = 0;
            if (!hide && TxtEqualNoCase(value, "ALL"))
                f.lsn = kAnyLsn;
            else if (!TrcParseHex(value + (hide ? 1 : 0), &lsn) || lsn >= kNoLsn)
                return ReportMessage(kMsgBadValue, argument);
            else if (hide)
                f.excludedLsn = static_cast<uint16_t>(lsn);
            else
                f.lsn = static_cast<uint16_t>(lsn);
        } else if (StartsNoCase(argument, "TYPE:")) {
            const char* value = argument + 5;
            const bool hide = *value == '-';
            // TYPE: follows the same rules as LSN:, with the name looked up in kTrcDataTypes.
            const int type = DataTypeOf(value + (hide ? 1 : 0));
            if (!hide && TxtEqualNoCase(value, "ALL"))
                f.type = kAnyType;
            else if (type < 0)
                return ReportMessage(kMsgBadValue, argument);
            else if (hide)
                f.excludedType = static_cast<uint8_t>(type);
            else
                f.type = static_cast<uint8_t>(type);
        } else if (StartsNoCase(argument, "RES:") || StartsNoCase(argument, "PO:")) {
            const bool res = TxtToUpper(argument[0]) == 'R';
            const char* value = argument + (res ? 4 : 3);
            // A brings back all ports and restarts the count used by the list parsers.
            if (TxtEqualNoCase(value, "A")) {
                f.ports[0] = kTrcAllPorts;
                portCount = 0;
            } else if (CliResult r = res ? TrcParseResourceList(value, argument, f.ports, &portCount, kTrcMaxPorts)
                                         : TrcParsePortList(false, value, argument, f.ports, &portCount,
                                                            kTrcMaxPorts)) {
                return r;
            }
        } else if (StartsNoCase(argument, "CMD:")) {
            const char* value = argument + 4;
            const bool hide = *value == '-';
            if (hide)
                ++value;
            if (TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL")) {
                if (hide)
                    return ReportMessage(CLI_MSG_INVALID_VALUE, argument);
                f.commandMode = 1;
                std::memset(f.commands, 0xFF, sizeof(f.commands));
                continue;
            }
            // Cleared before parsing so that a later CMD: replaces an earlier list instead of
            // adding to it; the mode changes only after a successful parse.
            std::memset(f.commands, 0xFF, sizeof(f.commands));
            const int r = f.ParseCommands(value);
            if (r == -4)
                return ReportMessage(kMsgTooManyValues, argument);
            if (r != 0)
                return ReportMessage(CLI_MSG_INVALID_VALUE, argument);
            f.commandMode = hide ? -1 : 0;
        } else if (StartsNoCase(argument, "F:")) {
            const char* value = argument + 2;
            // A longer name would not fit in outputFile.
            if (std::strlen(value) > 15)
                return ReportMessage(kMsgBadLength, argument);
            // Any earlier F: file is closed first, so the last F: token wins.
            d.output.Close();
            // Created in the current folder only, and never over the trace
            // being read or a file the session holds.
            if (!*value || std::strchr(value, '/') || FileIsSame(value, d.fileName) ||
                ConIsHeldFile(value, kConHeldAll) || !TrcOpenOutput(value, d))
                return ReportMessage(kMsgCreateError, value);
            std::strcpy(f.outputFile, value);
        } else if (StartsNoCase(argument, "ASCII")) {
            f.ascii = 1;
        } else if (StartsNoCase(argument, "FERTS")) {
            f.ferts = 1;
        } else if (argument[0] == '?') {
            return ShowHelp(kHelpDisplay, cursor);
        } else {
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, argument);
        }
    }
    return 0;
}

// Starts a new TRACE DISPLAY: any earlier display is freed, ? shows help without allocating, and
// the optional EXTENDED keyword is consumed before TrcDisplayRun takes the file name.
CliResult CCliSession::TrcDisplayCmd(const CliNode*)
{
    trcDisplay.Release();
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelp(kHelpDisplay, cursor);
    trcDisplay.display = new cTrcDisplay();
    if (TxtEqualNoCase(Token(cursor), "EXTENDED")) {
        ++cursor;
        return TrcDisplayExtendedCmd(nullptr);
    }
    return TrcDisplayRun(nullptr);
}

CliResult CCliSession::TrcDisplayExtendedCmd(const CliNode*)
{
    if (cursor >= tokenCount)
        return TrcEndDisplay(CLI_MSG_PARAMETER_EXPECTED, nullptr);
    // The display already allocated is freed before help is shown.
    if (std::strcmp(Token(cursor), "?") == 0) {
        trcDisplay.Release();
        return ShowHelp(kHelpDisplay, cursor);
    }
    trcDisplay.display->extended = true;
    return TrcDisplayRun(nullptr);
}

// Writes what the stream holds into the output file and empties it.
CliResult CCliSession::TrcWriteOutput()
{
    cTrcDisplay& d = *trcDisplay.display;
    uint32_t done = 0;
    const uint32_t length = out.GetLength();
    // A stream that overflowed has lost text, so it counts as a write error, just like a short
    // write.
    if (d.output.Write(outBuffer, length, &done) != 0 || done != length || out.IsOverflowed())
        return TrcEndDisplay(kMsgWriteError, d.filter.outputFile);
    out.Clear();
    return 0;
}

// Entered for the command and again as the continuation of each screen pass. The first call opens
// the file, parses the filters and prints the header; later calls read blocks and hand them to
// TrcNextEvents until the block area or the block count runs out.
CliResult CCliSession::TrcDisplayRun(const CliNode*)
{
    if (!trcDisplay.display)
        return Done();
    cTrcDisplay& d = *trcDisplay.display;
    if (d.calls == 0) {
        d.calls = 1;
        if (cursor >= tokenCount)
            return TrcEndDisplay(CLI_MSG_PARAMETER_EXPECTED, nullptr);
        TxtUnquote(Token(cursor), d.fileName, sizeof(d.fileName));
        ++cursor;
        CliResult r = TrcOpenFile();
        if (r == 0)
            r = TrcParseDisplayFilters();
        if (r != 0) {
            trcDisplay.Release();
            return r;
        }
        const cTrcDisplayFilter& f = d.filter;
        // LE counts down from the header's event total, taking all events in extended mode and
        // data events otherwise, which matches the events TrcNextEvents counts.
        if (f.lastEvents != 0)
            d.eventCounter = U32(d.Record() + (d.extended ? kRecAllEvents : kRecDataEvents));
        d.remaining = d.AreaLength();
        // One raw block fits in readBuffer; eventBuffer holds twice that, so a partial event can
        // be carried over in front of the next block's data.
        d.readBuffer.assign(d.MaxBlock(), 0);
        d.eventBuffer.assign(2u * d.MaxBlock(), 0);
        TrcShowHeader(out, d);
        TrcShowColumns(out, d);
        // On screen the header is the first pass and the command comes back here; with a file the
        // header is written at once and reading starts.
        if (!d.HasOutput()) {
            SetOutputLength();
            return MoreOutput(&CCliSession::TrcDisplayRun);
        }
        if (CliResult w = TrcWriteOutput())
            return w;
    }
    for (;;) {
        if (d.remaining > 0 && d.blocksRead < d.BlockCount()) {
            if (CliResult r = TrcReadBlock())
                return r;
            CliResult r = TrcNextEvents(nullptr);
            // Returns when an error freed the display, when output goes to the screen, or when
            // TrcNextEvents chose another continuation; with a file this call keeps looping
            // through the blocks.
            if (!trcDisplay.display || !d.HasOutput() || continuation != &CCliSession::TrcDisplayRun)
                return r;
            continue;
        }
        // Leftover bytes of an incomplete event are dropped when the blocks run out.
        if (!d.HasOutput()) {
            trcDisplay.Release();
            SetOutputLength();
            return Done();
        }
        // With a file, the display ends through TrcEndDisplay, which frees it and reports the
        // command-executed message.
        return TrcEndDisplay(CLI_MSG_COMMAND_EXECUTED, nullptr);
    }
}

// Reads the next block head and data, checks them, and appends the decoded events behind the bytes
// kept in eventBuffer.
CliResult CCliSession::TrcReadBlock()
{
    cTrcDisplay& d = *trcDisplay.display;
    // Counted first so the check is 1-based: the first block must carry 1, or 0x8001 when it is
    // stored uncompressed.
    ++d.blocksRead;
    uint32_t done = 0;
    if (d.trace.Read(d.blockHead, kBlockHeadSize, &done) != 0 || done != kBlockHeadSize)
        return TrcEndDisplay(kMsgReadError, d.fileName);
    const uint16_t sequence = U16(d.blockHead);
    const uint16_t length = U16(d.blockHead + 2);
    // A length above MaxBlock would overrun readBuffer.
    if (length > d.MaxBlock() || (sequence & 0x7FFF) != d.blocksRead)
        return TrcEndDisplay(kMsgBadFormat, d.fileName);
    if (d.trace.Read(d.readBuffer.data(), length, &done) != 0 || done != length)
        return TrcEndDisplay(kMsgReadError, d.fileName);
    if (Fcs16Of(d.readBuffer.data(), length) != U16(d.blockHead + 4))
        return TrcEndDisplay(kMsgBadFormat, d.fileName);
    // Clamped at zero so the subtraction cannot wrap.
    d.remaining = d.remaining > length + kBlockHeadSize ? d.remaining - (length + kBlockHeadSize) : 0;
    const uint32_t room = static_cast<uint32_t>(d.eventBuffer.size()) - d.fill;
    if (sequence & 0x8000) {
        // Stored as they are: the data must fit behind what is kept.
        if (length > room)
            return TrcEndDisplay(kMsgBadFormat, d.fileName);
        if (length > 0)
            std::memcpy(d.eventBuffer.data() + d.fill, d.readBuffer.data(), length);
        d.fill += length;
    } else {
        // expanded goes in as the free room and comes back as the bytes produced; a failed
        // decompression or output larger than the room is a format error.
        uint32_t expanded = room;
        if (CmpInit() != kCmpOk ||
            CmpDecompress(d.readBuffer.data(), length, d.eventBuffer.data() + d.fill, &expanded) != kCmpOk ||
            expanded > room)
            return TrcEndDisplay(kMsgBadFormat, d.fileName);
        d.fill += expanded;
    }
    // Events are parsed from the front, since TrcNextEvents moved any leftover there before this
    // read.
    d.position = 0;
    return 0;
}

// Walks the complete events in eventBuffer and applies the filters. On screen it returns after
// each shown event with itself as continuation, so the next pass resumes at position; with a file
// it writes each row and goes on.
CliResult CCliSession::TrcNextEvents(const CliNode*)
{
    if (!trcDisplay.display)
        return Done();
    cTrcDisplay& d = *trcDisplay.display;
    const cTrcDisplayFilter& f = d.filter;
    for (;;) {
        const uint32_t left = d.fill - d.position;
        // An event is complete once its 25-byte head and the stored bytes it announces at offset
        // 23 are present.
        if (left < kEventHeadSize || left < kEventHeadSize + U16(d.eventBuffer.data() + d.position + 23))
            break;
        const uint8_t* event = d.eventBuffer.data() + d.position;
        // Position moves before filtering, so hidden events are skipped too.
        d.position += kEventHeadSize + U16(event + 23);
        const uint8_t command = event[14];
        // Outside extended mode only send and receive events with return code 0 count as data
        // events; the others are neither counted nor shown.
        if (!d.extended && (event[16] != 0 || (command != kCmdSend && command != kCmdReceive)))
            continue;
        // Counting happens before the other filters. With LE:10 and 100 events, the counter falls
        // from 100 and events down to counter 10 are hidden, so the last ten (counter 9..0) are
        // shown; SE:5 shows counters 1 through 5.
        if (f.firstEvents != 0)
            ++d.eventCounter;
        else if (f.lastEvents != 0)
            --d.eventCounter;
        const uint32_t time = U32(event + 2);
        const uint16_t port = U16(event + 6);
        const uint16_t lsn = U16(event + 8);
        bool hidden = (f.startTime != 0 && time < f.startTime) ||
                      (f.firstEvents != 0 && d.eventCounter > f.firstEvents) ||
                      (f.lastEvents != 0 && d.eventCounter >= f.lastEvents);
        if (!hidden && f.ports[0] != kTrcAllPorts) {
            bool listed = false;
            for (uint32_t i = 0; i < kTrcMaxPorts && !listed; ++i)
                listed = f.ports[i] != kTrcFreePort && f.ports[i] == port;
            hidden = !listed;
        }
        hidden = hidden || (f.lsn != kAnyLsn && lsn != f.lsn) || (f.excludedLsn != kNoLsn && lsn == f.excludedLsn) ||
                 (f.type != kAnyType && event[15] != f.type) ||
                 (f.excludedType != kNoType && event[15] == f.excludedType) || !f.MatchCommand(command);
        if (hidden)
            continue;
        // Each pass holds one event row, so the stream is emptied first.
        out.Clear();
        TrcFormatEvent(out, event, f.ascii, d.extended, f.ferts, U32(d.Record() + kRecFirstStamp));
        if (!d.HasOutput()) {
            SetOutputLength();
            return MoreOutput(&CCliSession::TrcNextEvents);
        }
        if (CliResult w = TrcWriteOutput())
            return w;
    }
    // An event longer than the buffer would never be completed.
    const uint32_t left = d.fill - d.position;
    if (left >= kEventHeadSize &&
        kEventHeadSize + U16(d.eventBuffer.data() + d.position + 23) > d.eventBuffer.size())
        return TrcEndDisplay(kMsgBadFormat, d.fileName);
    // The unfinished tail moves to the front so the next block is appended after it.
    if (left > 0)
        std::memmove(d.eventBuffer.data(), d.eventBuffer.data() + d.position, left);
    d.fill = left;
    d.position = 0;
    if (!d.HasOutput())
        SetOutputLength();
    // Asks for TrcDisplayRun next, which reads the following block.
    return MoreOutput(&CCliSession::TrcDisplayRun);
}
