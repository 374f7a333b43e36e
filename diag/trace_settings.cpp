// TRACE PARAM, TRACE PARAM SET, TRACE ?? and the help of the TRACE commands:
// the tracer parameters of the general system block.
#include "diag/trace_settings.h"

#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/session.h"
#include "cmd/system/resource_args.h"
#include "common/os/fatal_error.h"
#include "common/text/text_utils.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_types.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "diag/trace_tables.h"

namespace {

// The tracer parameters all live in this system block; every SysGetParam and SysSetParam call here
// passes it with one of the TrcParam ids below.
constexpr uint32_t kGeneralBlock = 1;
// Ids within the block. Load reads each of them, while TrcParamSet writes all but auto-save and
// boot activation, which the listing only shows.
enum TrcParam : uint16_t {
    kParamAutoSave = 2,
    kParamBootActivation = 3,
    kParamPorts = 4,
    kParamLsn = 5,
    kParamBufferSize = 6,
    kParamDataSize = 7,
    kParamType = 8,
    kParamCommandType = 9,
};

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgCannotBeTraced = 51;
constexpr CliMessageCode kMsgResourceNotPresent = 53;
constexpr CliMessageCode kMsgTooManyResources = 154;
constexpr CliMessageCode kMsgTooManyPorts = 163;
// Passed to OsFatalError together with the id of the parameter whose read failed.
constexpr uint32_t kFatalParamRead = 178;
constexpr uint16_t kIpResourceType = 721;
// Stored as the LSN when every LSN is traced, so TrcParamSet accepts explicit values only up to
// 0xFFFE.
constexpr uint16_t kAnyLsn = 0xFFFF;
// Stored as the data type for ALL; real types are indexes into kTrcDataTypes.
constexpr uint8_t kAnyType = 255;

// Matched as case-insensitive prefixes, so an argument carries its value right after the colon,
// e.g. "size:200". The order must match SetKeyword, since MatchPrefix returns the array index and
// TrcParamSet switches on it as a SetKeyword.
constexpr const char* kSetKeywords[] = {"RES:", "PO:", "SIZE:", "DATA:", "CMD:", "LSN:", "TYPE:"};
enum SetKeyword { kSetRes, kSetPo, kSetSize, kSetData, kSetCmd, kSetLsn, kSetType };

// Width given to ListParamTable for the keyword column of both help tables.
constexpr uint32_t kHelpKeywordWidth = 10;

}  // namespace

// Rows shown by TrcHelpParamSet; the trailing null row ends the table.
constexpr CliParamDesc CliTrcParamSetTable[] = {
    {"RES:", "Resources to be traced (max 50)", 0, 0, 0},
    {"PO:", "Ports to be traced (max 50)", 0, 0, 0},
    {"SIZE:", "Tracer buffer size [3..262144 Kibyte]", 0, 0, 0},
    {"DATA:", "Max event buffer size [10..2100 bytes]", 0, 0, 0},
    {"CMD:", "Commands type [RSP, RSA, STD, CTIRSIG, ALL]", 0, 0, 0},
    {"LSN:", "SD/RV lsn to be traced [ALL, 0000..FFFE (Hex.)]", 0, 0, 0},
    {"TYPE:", "SD/RV type to be traced [ALL, DATA, CHK, VOICE]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// The tracer parameters are read without a way out: a failing read ends the program.
void SysGetParamOrDie(uint16_t paramId, void* buffer, uint32_t length)
{
    // got starts as the buffer's size and is passed by address; only the returned status is
    // checked, not got afterwards.
    uint32_t got = length;
    if (SysGetParam(kGeneralBlock, paramId, buffer, &got) != CFG_SUCCESS)
        OsFatalError(kFatalParamRead, paramId);
}

bool StartsNoCase(const char* text, const char* prefix)
{
    // Walks only the prefix: a text shorter than the prefix fails at its terminating null, while
    // longer text passes.
    for (; *prefix; ++text, ++prefix) {
        if (TxtToUpper(*text) != TxtToUpper(*prefix))
            return false;
    }
    return true;
}

// The keyword the argument starts with, or -1.
int MatchPrefix(const char* argument, const char* const* keywords, int count)
{
    // First match wins, so list order would decide between keywords sharing a prefix; none of
    // kSetKeywords is a prefix of another.
    for (int i = 0; i < count; ++i) {
        if (StartsNoCase(argument, keywords[i]))
            return i;
    }
    return -1;
}


// Port index in 4 columns and the name of its resource.
void AppendPortValue(cTextStream& s, uint16_t port)
{
    // Built in a separate stream so the number and the resource name together can be padded to one
    // 46-column field.
    char buffer[64];
    cTextStream value;
    value.Bind(buffer, sizeof(buffer));
    value.AppendUIntWidth(port, -4);
    uint16_t type = 0;
    uint16_t number = 0;
    // The resource name is added only when the port exists and maps to a resource; otherwise the
    // column holds just the number.
    if (PortExists(port) && PortGetResource(port, &type, &number) == CFG_SUCCESS) {
        ResFormatName(value, type, number);
        const uint16_t portType = PortGetType(port);
        // The port type is printed only when it differs from what ResPortTypeOf gives for the
        // resource's type.
        if (portType != ResPortTypeOf(type))
            value.AppendChar(' ').AppendText(PortTypeName(portType));
    }
    s.AppendTextWidth(value.Finish(), -46);
}

void AppendRow(cTextStream& s, const char* keyword, const char* value, const char* description)
{
    // Shared row layout: keyword in 8 columns, value in 46, then the description, matching the
    // header printed by TrcShowParams.
    s.AppendTextWidth(keyword, -8).AppendTextWidth(value, -46).AppendText(description).AppendNewline();
}

}  // namespace

void cTrcSettings::Preset()
{
    // Preset traces all ports: the first slot holds kTrcAllPorts and the rest are free. Load
    // overwrites every field but unused.
    ports[0] = kTrcAllPorts;
    for (uint32_t i = 1; i < kTrcMaxPorts; ++i)
        ports[i] = kTrcFreePort;
    unused = 0;
    bufferSize = 100;
    lsn = kAnyLsn;
    dataSize = 60;
    type = kAnyType;
    commandType = 2;
    autoSave = 1;
    bootActivation = 0;
}

void cTrcSettings::Load()
{
    SysGetParamOrDie(kParamPorts, ports, sizeof(ports));
    SysGetParamOrDie(kParamBufferSize, &bufferSize, sizeof(bufferSize));
    // The store keeps the size in Kibyte while the struct keeps bytes, so 200 stored becomes
    // 204800 here and TrcShowParams divides by 1024 again.
    bufferSize *= 1024;
    SysGetParamOrDie(kParamLsn, &lsn, sizeof(lsn));
    SysGetParamOrDie(kParamDataSize, &dataSize, sizeof(dataSize));
    SysGetParamOrDie(kParamType, &type, sizeof(type));
    SysGetParamOrDie(kParamCommandType, &commandType, sizeof(commandType));
    SysGetParamOrDie(kParamAutoSave, &autoSave, sizeof(autoSave));
    SysGetParamOrDie(kParamBootActivation, &bootActivation, sizeof(bootActivation));
}

// Counts used slots anywhere in the list, not only a leading run: {3, free, 7, free, ...} gives 2.
uint32_t TrcCountPorts(const uint16_t* list)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < kTrcMaxPorts; ++i)
        count += list[i] != kTrcFreePort;
    return count;
}

// Compacts in place: kept never passes i, so writing list[kept] never overwrites an entry not yet
// read. Example: {7, 3, 7, free, 9, ...} becomes {7, 3, 9, free, free, ...}. kTrcAllPorts is
// treated like any other value.
void TrcRemoveDuplicatePorts(uint16_t* list)
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < kTrcMaxPorts; ++i) {
        if (list[i] == kTrcFreePort)
            continue;
        bool seen = false;
        for (uint32_t j = 0; j < kept && !seen; ++j)
            seen = list[j] == list[i];
        if (!seen)
            list[kept++] = list[i];
    }
    for (uint32_t i = kept; i < kTrcMaxPorts; ++i)
        list[i] = kTrcFreePort;
}

CliResult CCliSession::TrcParamDisplay(const CliNode* table)
{
    // With no argument after TRACE PARAM the settings are listed; "?" gives the help, and anything
    // else goes to the nodes of table.
    if (cursor >= tokenCount)
        return TrcShowParams();
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelpAll(37);
    return Dispatch(table);
}

CliResult CCliSession::TrcShowParams()
{
    // Preset first so that unused, which Load does not read, still has a defined value.
    cTrcSettings settings;
    settings.Preset();
    settings.Load();

    out.AppendText("\r\n\r\n        Configured Value                              Description\r\n");
    out.AppendRepeat('-', 79).AppendNewline();

    // TrcParamSet stores the list compacted by TrcRemoveDuplicatePorts, so its used entries sit in
    // the first used slots that this loop visits.
    const uint32_t used = TrcCountPorts(settings.ports);
    bool first = true;
    for (uint32_t i = 0; i < used && i < kTrcMaxPorts; ++i) {
        if (settings.ports[i] == kTrcFreePort)
            continue;
        // Only the first port row carries the keyword and description; later rows are indented
        // continuations.
        out.AppendTextWidth(first ? "PO:" : "", -8);
        AppendPortValue(out, settings.ports[i]);
        if (first)
            out.AppendText("Traced ports/resources");
        out.AppendNewline();
        first = false;
    }
    // first still set means no port row was printed.
    if (first)
        AppendRow(out, "PO:", "NONE", "Traced ports/resources");
    out.AppendSpaces(8).AppendRepeat('-', 71).AppendNewline();

    char value[64];
    cTextStream v;
    v.Bind(value, sizeof(value));
    v.AppendUIntWidth(settings.bufferSize / 1024, -6).AppendText(" (Kibyte)");
    AppendRow(out, "SIZE:", v.Finish(), "Tracer buffer size");
    v.Clear();
    v.AppendUIntWidth(settings.dataSize, -4).AppendText(" (bytes)");
    AppendRow(out, "DATA:", v.Finish(), "Max event buffer size");
    // commandType indexes kTrcCommandTypes; an index past the table shows an empty value.
    AppendRow(out, "CMD:", settings.commandType < kTrcCommandTypeCount ? kTrcCommandTypes[settings.commandType] : "",
              "Command(s) to be traced");
    v.Clear();
    // With command type 4 ("CTIRSIG" in kTrcCommandTypes) or 5, the LSN filter is shown as "[ALL]"
    // whatever is stored.
    if (settings.commandType == 4 || settings.commandType == 5)
        v.AppendText("[ALL]");
    else if (settings.lsn == kAnyLsn)
        v.AppendText("ALL");
    else
        v.AppendHexFormat(settings.lsn, 4, 4);
    AppendRow(out, "LSN:", v.Finish(), "SD/RV lsn to be traced");
    // CTIRSIG (index 4) overrides the stored type. A type that is neither 255 nor a table index
    // leaves the value empty.
    const char* type = "";
    if (settings.commandType == 4)
        type = "[CTIRSIG specific]";
    else if (settings.type == kAnyType)
        type = "ALL";
    else if (settings.type < kTrcDataTypeCount)
        type = kTrcDataTypes[settings.type];
    AppendRow(out, "TYPE:", type, "SD/RV type to be traced");
    // These two rows are only displayed; TRACE PARAM SET has no keyword for them.
    AppendRow(out, "tact:", settings.bootActivation ? "YES" : "NO", "Trace activation at boot");
    AppendRow(out, "TSAVE:", settings.autoSave ? "YES" : "NO", "Automatic trace saving");
    return FinishOutput(out);
}

CliResult CCliSession::TrcParsePortList(bool bounded, const char* text, const char* argument, uint16_t* list,
                                        uint32_t* count, uint32_t capacity)
{
    // The whole list is checked before any item is taken, and a failure reports the full argument.
    if (!CliIsNumberList(text, true))
        return ReportMessage(kMsgBadParameter, argument);
    char item[16];
    while (*text) {
        const char* comma = std::strchr(text, ',');
        const size_t length = comma ? static_cast<size_t>(comma - text) : std::strlen(text);
        // item holds at most 15 characters. A longer run is cut here but still rejected below,
        // because that check uses the untruncated length.
        const size_t kept = length < sizeof(item) - 1 ? length : sizeof(item) - 1;
        std::memcpy(item, text, kept);
        item[kept] = '\0';
        uint32_t port = 0;
        // Items over 5 digits are rejected before conversion. With bounded set a port must also be
        // at most 2000: "PO:2001" fails while "PO:2000" passes.
        if (length > 5 || !TrcParseDigits(item, 5, &port) || (bounded && port > 2000))
            return ReportMessage(CLI_MSG_INVALID_VALUE, item);
        // count and list are shared with TrcParseResourceList, so RES: and PO: items together may
        // not exceed capacity.
        if (*count >= capacity)
            return ReportMessage(kMsgTooManyPorts);
        list[(*count)++] = static_cast<uint16_t>(port);
        // Steps past the item and its comma: for "12,3" the first pass takes "12" and moves 3
        // characters to "3". The last item has no comma, so the loop ends at the terminator.
        text += length + (comma ? 1 : 0);
    }
    return 0;
}

CliResult CCliSession::TrcParseResourceList(const char* text, const char* argument, uint16_t* list, uint32_t* count,
                                            uint32_t capacity)
{
    // A working copy is needed because the loop writes nulls over the commas; text longer than the
    // token buffer is cut.
    char work[CLI_TOKEN_SIZE];
    std::strncpy(work, text, sizeof(work) - 1);
    work[sizeof(work) - 1] = '\0';
    if (!DevIsResourceList(work))
        return ReportMessage(kMsgBadParameter, argument);
    char* item = work;
    while (item && *item) {
        char* comma = std::strchr(item, ',');
        if (comma)
            *comma = '\0';
        uint16_t type = 0;
        int32_t number = 0;
        if (ResParseName(item, &type, &number, false) != 0)
            return ReportMessage(CLI_MSG_INVALID_VALUE, item);
        if (!ResExists(type, static_cast<uint16_t>(number)))
            return ReportMessage(kMsgResourceNotPresent, item);
        uint16_t chain[kResChainRoom];
        uint32_t chainCount = kResChainRoom;
        uint16_t port = kTrcFreePort;
        // chainCount starts as the array size. An IP resource takes the chain's second port and
        // others the first, only when that position lies within the returned count. So an IP
        // resource whose chain has one entry gets no port and is reported as not traceable.
        if (ResGetPortChain(type, static_cast<uint16_t>(number), chain, &chainCount) == 0) {
            const uint32_t at = type == kIpResourceType ? 1 : 0;
            if (at < chainCount && chainCount <= kResChainRoom)
                port = chain[at];
        }
        if (port == kTrcFreePort)
            return ReportMessage(kMsgCannotBeTraced, item);
        if (*count >= capacity)
            return ReportMessage(kMsgTooManyResources);
        list[(*count)++] = port;
        // A trailing comma leaves an empty item, which ends the loop.
        item = comma ? comma + 1 : nullptr;
    }
    return 0;
}

CliResult CCliSession::TrcParamSet(const CliNode*)
{
    // SET needs at least one argument.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Names after the "?" select rows of the listing.
    if (uint32_t help = 0; HasHelpToken(&help))
        return ShowHelp(38, help);

    // RES: and PO: items from all arguments gather in this one list, which is written once after
    // the loop. Scalar parameters are written as each argument is parsed, so an error in a later
    // argument leaves earlier ones stored.
    uint16_t ports[kTrcMaxPorts];
    for (uint16_t& p : ports)
        p = kTrcFreePort;
    uint32_t portCount = 0;
    bool portsGiven = false;

    for (; cursor < tokenCount; ++cursor) {
        const char* argument = Token(cursor);
        const int keyword = MatchPrefix(argument, kSetKeywords, static_cast<int>(std::size(kSetKeywords)));
        if (keyword < 0)
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, argument);
        // value is the text after the matched keyword, e.g. "80" for "data:80".
        const char* value = argument + std::strlen(kSetKeywords[keyword]);
        uint16_t paramId = 0;
        uint32_t number = 0;
        uint32_t length = 0;
        switch (keyword) {
        case kSetRes:
        case kSetPo:
            portsGiven = true;
            // NONE adds nothing but still sets portsGiven, so "PO:NONE" alone stores a list with
            // every slot free.
            if (TxtEqualNoCase(value, "NONE"))
                continue;
            if (CliResult r = keyword == kSetRes
                                  ? TrcParseResourceList(value, argument, ports, &portCount, kTrcMaxPorts)
                                  : TrcParsePortList(true, value, argument, ports, &portCount, kTrcMaxPorts))
                return r;
            continue;
        case kSetSize:
            // Up to 10 digits, stored as the Kibyte count in 4 bytes; Load multiplies it by 1024.
            if (!TrcParseDigits(value, 10, &number))
                return ReportMessage(kMsgBadValue, argument);
            paramId = kParamBufferSize;
            length = 4;
            break;
        case kSetData:
            if (!TrcParseDigits(value, 5, &number))
                return ReportMessage(kMsgBadValue, argument);
            if (number < 10 || number > 2100)
                return ReportMessage(CLI_MSG_INVALID_VALUE, argument);
            paramId = kParamDataSize;
            length = 2;
            break;
        case kSetCmd: {
            int found = -1;
            // The stored value is the index in kTrcCommandTypes, so "CMD:all" stores 3 and
            // "CMD:ctirsig" stores 4.
            for (uint32_t i = 0; i < kTrcCommandTypeCount && found < 0; ++i) {
                if (TxtEqualNoCase(value, kTrcCommandTypes[i]))
                    found = static_cast<int>(i);
            }
            if (found < 0)
                return ReportMessage(kMsgBadValue, argument);
            number = static_cast<uint32_t>(found);
            paramId = kParamCommandType;
            length = 1;
            break;
        }
        case kSetLsn:
            // ALL stores 0xFFFF. Explicit values run from 0 to 0xFFFE, given in hex with or
            // without "0x".
            if (TxtEqualNoCase(value, "ALL"))
                number = kAnyLsn;
            else if (!TrcParseHex(value, &number))
                return ReportMessage(kMsgBadValue, argument);
            else if (number >= kAnyLsn)
                return ReportMessage(CLI_MSG_INVALID_VALUE, argument);
            paramId = kParamLsn;
            length = 2;
            break;
        default: {
            int found = -1;
            // ALL gives 255, which skips the table search; otherwise "TYPE:chk" stores 1.
            if (TxtEqualNoCase(value, "ALL"))
                found = kAnyType;
            for (uint32_t i = 0; i < kTrcDataTypeCount && found < 0; ++i) {
                if (TxtEqualNoCase(value, kTrcDataTypes[i]))
                    found = static_cast<int>(i);
            }
            if (found < 0)
                return ReportMessage(kMsgBadValue, argument);
            number = static_cast<uint32_t>(found);
            paramId = kParamType;
            length = 1;
            break;
        }
        }
        // bytes holds the number's in-memory representation; length tells the store how many of
        // those bytes make up the parameter.
        uint8_t bytes[4];
        std::memcpy(bytes, &number, sizeof(bytes));
        if (CfgError r = SysSetParam(kGeneralBlock, paramId, bytes, &length))
            return ReportStoreResult(static_cast<uint32_t>(r), argument);
    }

    if (portsGiven) {
        // Duplicates are dropped and the remaining ports packed at the front before all 50 slots
        // are stored.
        TrcRemoveDuplicatePorts(ports);
        uint32_t length = sizeof(ports);
        if (CfgError r = SysSetParam(kGeneralBlock, kParamPorts, ports, &length))
            return ReportStoreResult(static_cast<uint32_t>(r), "PO:/RES:");
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

static void AppendDisplayHelp(cTextStream& out)
{
    out.AppendText("TRACE DISPLAY filename [par:val]   Display trace of sent and received data\r\n"
                   "                                   stored in <filename> file\r\n"
                   "TRACE DISPLAY EXTENDED filename    Display trace of all commands stored\r\n"
                   "                       [par:val]   in <filename> file\r\n");
}

static void AppendParamHelp(cTextStream& out)
{
    out.AppendText("TRACE PARAM                        Display Tracer configured parameters\r\n"
                   "TRACE PARAM SET par:val [par:val]  Set Tracer parameters\r\n");
}

CliResult CCliSession::TrcHelp(const CliNode*)
{
    out.AppendText("\r\n\r\n");
    AppendDisplayHelp(out);
    AppendParamHelp(out);
    return FinishOutput(out);
}

CliResult CCliSession::TrcHelpDisplay(uint32_t withTable, uint32_t helpIndex)
{
    AppendDisplayHelp(out);
    if (!withTable)
        return FinishOutput(out);
    out.AppendNewline();
    // The display parameter rows follow the usage text; helpIndex is passed on to ListParamTable.
    return ListParamTable(kTrcDisplayParamTable, helpIndex, kHelpKeywordWidth);
}

// Both arguments are ignored, so the same text is printed either way.
CliResult CCliSession::TrcHelpParam(uint32_t, uint32_t)
{
    AppendParamHelp(out);
    return FinishOutput(out);
}

CliResult CCliSession::TrcHelpParamSet(uint32_t withTable, uint32_t helpIndex)
{
    // Only the SET usage line, without the TRACE PARAM display line.
    out.AppendText("TRACE PARAM SET par:val [par:val]  Set Tracer parameters\r\n");
    if (!withTable)
        return FinishOutput(out);
    out.AppendText("\r\nTracer parameters:\r\n\r\n");
    return ListParamTable(CliTrcParamSetTable, helpIndex, kHelpKeywordWidth);
}

bool TrcParseDigits(const char* text, uint32_t maxDigits, uint32_t* value)
{
    const size_t length = std::strlen(text);
    if (length == 0 || length > maxDigits)
        return false;
    // A 64-bit accumulator because ten digits can exceed 32 bits: "4294967296" reaches 2^32 and is
    // rejected below instead of wrapping.
    uint64_t v = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    if (v > 0xFFFFFFFFu)
        return false;
    *value = static_cast<uint32_t>(v);
    return true;
}

bool TrcParseHex(const char* text, uint32_t* value)
{
    if (StartsNoCase(text, "0x"))
        text += 2;
    const size_t length = std::strlen(text);
    // At most 8 hex digits after the optional prefix, so v cannot overflow 32 bits; "0x" alone
    // leaves an empty text and fails.
    if (length == 0 || length > 8)
        return false;
    uint32_t v = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = TxtToUpper(text[i]);
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            v = v * 16 + static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
    }
    *value = v;
    return true;
}
