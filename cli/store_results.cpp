// Texts of the store's result codes: messages that end a command, result
// lines appended per object, and the lines of list items.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/cfg_error.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"

namespace {

// Owner of a port that does not exist.
constexpr uint16_t kNoResourceType = 512;
// An Ip resource's value conflicting with the NAT of the IP router.
constexpr uint32_t kNatConflictCode = 182;

// Single-instance types whose result lines name the instance as the user
// types it (RES:Ldap-1, RES:Ospf-1 and the others below).
constexpr uint16_t kResultNamedWithNumber[] = {546, 547, 550, 551, 616, 618, 620, 621, 622, 623, 624, 645, 650, 654, 655, 656, 657, 665, 752, 753};

// The resource name of a result line.
void ResultLineName(uint16_t type, uint16_t number, char* name)
{
    // ResNameToString gives the plain name. Only the listed types get a "-number" suffix, with
    // number 0 shown as 1. The types are unique, so the suffix is added at most once.
    ResNameToString(type, number, name);
    for (uint16_t t : kResultNamedWithNumber)
        if (t == type) {
            const size_t n = strlen(name);
            // A name N with number 0 becomes "N-1"; with number 3 it becomes "N-3". The snprintf
            // bound keeps the suffix within kResNameSize, so a name that already fills the buffer
            // gets a truncated suffix.
            snprintf(name + n, kResNameSize - n, "-%u", static_cast<unsigned>(number != 0 ? number : 1));
        }
}

// Where a mapped message takes its argument from: Value uses the caller's value, NoArgument uses
// none, and CommandLine uses the whole typed line kept in inputCopy.
enum class CliStoreArgument : uint8_t { Value, NoArgument, CommandLine };

// Maps a store result code to a session message code and its argument kind. Lookup is linear and
// the first matching row wins.
struct CliStoreMessageRow {
    uint16_t storeCode;
    uint16_t message;
    CliStoreArgument argument;
};

// A text with a "%s" slot for the value.
struct CliStoreTextRow {
    // A text with at most one "%s" slot. AppendSlot fills only the first slot, so any later "%s"
    // is shown literally.
    uint16_t storeCode;
    const char* text;
};

// store code, message code, argument
constexpr CliStoreMessageRow kStoreMessages[] = {
    {0, 42, CliStoreArgument::NoArgument},
    {8, 52, CliStoreArgument::Value},
    {13, 38, CliStoreArgument::Value},
    {14, 40, CliStoreArgument::Value},
    {15, 103, CliStoreArgument::Value},
    {16, 39, CliStoreArgument::Value},
    {17, 37, CliStoreArgument::CommandLine},
    {18, 111, CliStoreArgument::Value},
    {21, 43, CliStoreArgument::NoArgument},
    {22, 54, CliStoreArgument::Value},
    {23, 171, CliStoreArgument::Value},
    {24, 173, CliStoreArgument::Value},
    {25, 173, CliStoreArgument::Value},
    {26, 173, CliStoreArgument::Value},
    {27, 173, CliStoreArgument::Value},
    {31, 168, CliStoreArgument::Value},
    {45, 75, CliStoreArgument::Value},
    {47, 54, CliStoreArgument::Value},
    {48, 52, CliStoreArgument::Value},
    {50, 283, CliStoreArgument::Value},
    {51, 52, CliStoreArgument::Value},
    {52, 52, CliStoreArgument::Value},
    {53, 85, CliStoreArgument::Value},
    {54, 95, CliStoreArgument::Value},
    {59, 25, CliStoreArgument::NoArgument},
    {60, 24, CliStoreArgument::NoArgument},
    {61, 26, CliStoreArgument::NoArgument},
    {63, 30, CliStoreArgument::Value},
    {64, 251, CliStoreArgument::Value},
    {65, 250, CliStoreArgument::Value},
    {66, 254, CliStoreArgument::Value},
    {68, 246, CliStoreArgument::Value},
    {69, 246, CliStoreArgument::Value},
    {77, 258, CliStoreArgument::Value},
    {78, 261, CliStoreArgument::Value},
    {79, 262, CliStoreArgument::Value},
    {80, 263, CliStoreArgument::Value},
    {83, 332, CliStoreArgument::Value},
    {85, 335, CliStoreArgument::Value},
    {86, 336, CliStoreArgument::Value},
    {87, 337, CliStoreArgument::Value},
    {88, 348, CliStoreArgument::Value},
    {89, 349, CliStoreArgument::Value},
    {90, 344, CliStoreArgument::Value},
    {91, 345, CliStoreArgument::Value},
    {92, 340, CliStoreArgument::Value},
    {93, 341, CliStoreArgument::Value},
    {94, 352, CliStoreArgument::Value},
    {95, 353, CliStoreArgument::Value},
    {96, 354, CliStoreArgument::Value},
    {97, 357, CliStoreArgument::Value},
    {98, 358, CliStoreArgument::Value},
    {99, 361, CliStoreArgument::Value},
    {100, 362, CliStoreArgument::Value},
    {101, 365, CliStoreArgument::Value},
    {102, 366, CliStoreArgument::Value},
    {103, 367, CliStoreArgument::Value},
    {104, 372, CliStoreArgument::Value},
    {105, 375, CliStoreArgument::Value},
    {106, 376, CliStoreArgument::Value},
    {107, 393, CliStoreArgument::Value},
    {108, 377, CliStoreArgument::Value},
    {109, 370, CliStoreArgument::Value},
    {110, 378, CliStoreArgument::Value},
    {111, 379, CliStoreArgument::Value},
    {112, 382, CliStoreArgument::Value},
    {113, 383, CliStoreArgument::Value},
    {114, 387, CliStoreArgument::Value},
    {116, 384, CliStoreArgument::Value},
    {117, 385, CliStoreArgument::Value},
    {118, 386, CliStoreArgument::Value},
    {119, 390, CliStoreArgument::Value},
    {120, 391, CliStoreArgument::Value},
    {121, 392, CliStoreArgument::Value},
    {122, 396, CliStoreArgument::Value},
    {123, 397, CliStoreArgument::Value},
    {124, 399, CliStoreArgument::Value},
    {125, 400, CliStoreArgument::Value},
    {126, 401, CliStoreArgument::Value},
    {127, 402, CliStoreArgument::Value},
    {129, 412, CliStoreArgument::Value},
    {130, 411, CliStoreArgument::Value},
    {131, 413, CliStoreArgument::Value},
    {132, 417, CliStoreArgument::Value},
    {133, 416, CliStoreArgument::Value},
    {135, 422, CliStoreArgument::Value},
    {136, 421, CliStoreArgument::Value},
    {139, 144, CliStoreArgument::Value},
    {140, 146, CliStoreArgument::Value},
    {144, 29, CliStoreArgument::Value},
    {147, 425, CliStoreArgument::Value},
    {148, 426, CliStoreArgument::Value},
    {152, 468, CliStoreArgument::Value},
    {153, 469, CliStoreArgument::Value},
    {154, 465, CliStoreArgument::NoArgument},
    {155, 466, CliStoreArgument::NoArgument},
    {156, 472, CliStoreArgument::NoArgument},
    {157, 473, CliStoreArgument::NoArgument},
    {158, 475, CliStoreArgument::Value},
    {159, 478, CliStoreArgument::NoArgument},
    {160, 479, CliStoreArgument::NoArgument},
    {161, 481, CliStoreArgument::Value},
    {162, 495, CliStoreArgument::NoArgument},
    {163, 502, CliStoreArgument::Value},
    {168, 489, CliStoreArgument::NoArgument},
    {169, 498, CliStoreArgument::NoArgument},
    {170, 504, CliStoreArgument::Value},
    {173, 506, CliStoreArgument::Value},
    {183, 430, CliStoreArgument::Value},
    {184, 431, CliStoreArgument::Value},
    {191, 15, CliStoreArgument::Value},
    {192, 16, CliStoreArgument::Value},
    {193, 18, CliStoreArgument::Value},
    {194, 17, CliStoreArgument::Value},
    {320, 325, CliStoreArgument::Value},
    {321, 326, CliStoreArgument::Value},
    {322, 327, CliStoreArgument::Value},
    {323, 328, CliStoreArgument::Value},
    {326, 533, CliStoreArgument::NoArgument},
    {327, 534, CliStoreArgument::NoArgument},
    {328, 554, CliStoreArgument::Value},
    {329, 553, CliStoreArgument::Value},
    {330, 556, CliStoreArgument::Value},
    {331, 560, CliStoreArgument::Value},
    {332, 559, CliStoreArgument::Value},
    {333, 561, CliStoreArgument::Value},
    {336, 535, CliStoreArgument::NoArgument},
    {337, 538, CliStoreArgument::NoArgument},
    {338, 539, CliStoreArgument::NoArgument},
    {383, 405, CliStoreArgument::Value},
    {384, 406, CliStoreArgument::Value},
    {385, 403, CliStoreArgument::Value},
    {386, 404, CliStoreArgument::Value},
    {397, 398, CliStoreArgument::Value},
    {401, 107, CliStoreArgument::Value},
    {402, 108, CliStoreArgument::Value},
    {403, 109, CliStoreArgument::Value},
    {404, 105, CliStoreArgument::Value},
    {405, 106, CliStoreArgument::Value},
    {409, 536, CliStoreArgument::NoArgument},
    {410, 537, CliStoreArgument::NoArgument},
    {411, 408, CliStoreArgument::Value},
};

// Codes answered with a text of this file rather than a session message. ReportStoreResult writes
// these from offset 0, so they replace any output of the pass. Each text starts with two blank
// lines.
constexpr CliStoreTextRow kStoreOwnTexts[] = {
    {175, "\r\n\r\nINVALID SUB-SERVICE NAME LENGTH '%s'\r\n"},
    {176, "\r\n\r\nINVALID SUB-SERVICE NAME '%s'\r\n"},
    {177, "\r\n\r\nDUPLICATED SUB-SERVICE NAME '%s'\r\n"},
    {178, "\r\n\r\nINVALID SUB-SERVICE NUMBER '%s'\r\n"},
    {179, "\r\n\r\nINVALID LIST VALUE IN SUB-SERVICE NUMBER '%s'\r\n"},
    {180, "\r\n\r\nDUPLICATED SUB-SERVICE NUMBER '%s'\r\n"},
    {181, "\r\n\r\nCTIDISA SUB-SERVICEs TABLE IS FULL (MAX 128 SUB-SERVICEs)\r\n"},
    {254, "\r\n\r\nINVALID VALUE: TOO MANY VALUEs IN THE LIST (MAX 11 VALUEs)\r\n"},
    {352, "\r\n\r\nCTIVO NUMBER '%s' NOT PRESENT\r\n"},
    {355, "\r\n\r\nINVALID VALUE '%s',\r\nTHE NUMBER WOULD BE TRUNCATED BY NORMALIZATION BECAUSE IT EXCEEDs 20 DIGITs\r\n"},
    {356, "\r\n\r\nINVALID VALUE '%s',\r\nTHE NUMBER NORMALIZED TO 'i' (International) TON EXCEEDs 15 DIGITs\r\nTHAT IS THE MAXIMUM ALLOWED BY E.164\r\n"},
};

// Per-object result texts, appended after a "RES:" or "USER:" prefix by AppendResultText. A code
// missing here gives a null text, so WriteOutputAt writes an "ERROR: [...]" line with CfgErrorText
// instead.
constexpr CliStoreTextRow kResultTexts[] = {
    {0, "COMMAND EXECUTED \r\n"},
    {8, "'%s' RESOURCE NOT PRESENT OR INACTIVE \r\n"},
    {10, "LIST SERVICE NOT PRESENT\r\n"},
    {12, "INVALID RESOURCE INDEX\r\n"},
    {13, "UNKNOWN PARAMETER '%s'\r\n"},
    {14, "BAD VALUE '%s'\r\n"},
    {15, "INVALID VALUE '%s'\r\n"},
    {16, "BAD LENGTH '%s'\r\n"},
    {17, "BAD COMMAND '%s'\r\n"},
    {18, "CONFLICTING VALUE '%s'\r\n"},
    {21, "COMMAND EXECUTED (CONFLICTING VALUES WERE FOUND AND CHANGED)\r\n"},
    {22, "'%s' INVALID RESOURCE TYPE\r\n"},
    {23, "INVALID LIST TYPE\r\n"},
    {24, "INVALID LIST NAME \r\n"},
    {25, "INVALID LIST NAME \r\n"},
    {26, "INVALID LIST NAME \r\n"},
    {27, "INVALID LIST NAME \r\n"},
    {31, "LIST NOT PRESENT \r\n"},
    {45, "READ ONLY PARAMETER '%s'\r\n"},
    {46, "REACHED MAX NUMBER OF P-LINKs (32), COMMAND NOT EXECUTED\r\n"},
    {47, "'%s' INVALID RESOURCE TYPE\r\n"},
    {48, "'%s' RESOURCE NOT PRESENT OR INACTIVE \r\n"},
    {50, "'%s' RESOURCE ALREADY EXISTS \r\n"},
    {51, "'%s' RESOURCE NOT PRESENT OR INACTIVE \r\n"},
    {52, "'%s' RESOURCE NOT PRESENT OR INACTIVE \r\n"},
    {53, "'%s' DEVICE NOT PRESENT OR INACTIVE \r\n"},
    {54, "'%s' INVALID DEVICE TYPE\r\n"},
    {65, "CANNOT SET '%s' BECAUSE CTI CLUSTERs TABLE IS FULL\r\n"},
    {82, "'%s' INVALID RESOURCE TYPE\r\n"},
    {83, "INVALID VALUE: THE LIST CANNOT HOLD DUPLICATED VALUEs\r\n"},
    {86, "'%s' NOT PRESENT \r\n"},
    {87, "OSPF BACKBONE AREA (0.0.0.0) NOT PRESENT. OSPF VIRTUAL LINK CANNOT BE ADDED\r\n"},
    {111, "CANNOT BE ENABLED WITH AN EMPTY PASSWORD\r\n"},
    {113, "CANNOT BE ENABLED TO '%s' SERVICE\r\n"},
    {116, "CANNOT HAVE A PASSWORD\r\n"},
    {117, "VALUE '%s' NOT ALLOWED FOR THIS USER\r\n"},
    {118, "IS NOT ALLOWED TO THIS SERVICE\r\n"},
    {119, "VALUE '%s' NOT ALLOWED FOR THIS USER\r\n"},
    {120, "VALUE '%s' NOT ALLOWED FOR THIS USER\r\n"},
    {121, "IS NOT ALLOWED TO THIS SERVICE\r\n"},
    {122, "CONFLICTING VALUE, '%s' CONFLICT WITH 'IAX-HOST:' parameter value\r\n"},
    {123, "CONFLICTING VALUE, '%s' CONFLICT WITH 'SIP-HOST:' parameter value\r\n"},
    {124, "CONFLICTING VALUE, '%s' CONFLICT WITH 'SIP-TYPE:' parameter value\r\n"},
    {125, "CONFLICTING VALUE, '%s' CONFLICT WITH 'SIP-TYPE:' parameter value\r\n"},
    {126, "CONFLICTING VALUE, 'SIP-LOCPORT:' ALREADY SET IN USER:%s\r\n"},
    {127, "INVALID VALUE, 'SIP-LOCPORT:' IS OUT OF CtiSip LOC PORTs RANGE\r\n"},
    {137, "REACHED THE MAXIMUM NUMBER OF P-LINKs (100) ALLOWED IN THE SYSTEM, COMMAND NOT EXECUTED\r\n"},
    {138, "REACHED THE MAXIMUM NUMBER OF POEAC LINKs (32) ALLOWED IN THE SYSTEM, COMMAND NOT EXECUTED\r\n"},
    {139, "COMMAND NOT ALLOWED FOR 'RES:%s' BECAUSE IT IS RUNNING\r\n"},
    {140, "COMMAND NOT ALLOWED FOR 'DEV:%s' BECAUSE IT IS RUNNING\r\n"},
    {210, "WARNING: USER's CALLs LOG FILE CREATION FAILED\r\n"},
    {254, "TOO MANY VALUEs IN THE LIST\r\n"},
    {318, "INVALID VALUE: BROADCAST AND MULTICAST MAC ADDRESSES ARE NOT ALLOWED\r\n"},
    {326, "IP SHAPING RULE ENTRY NOT PRESENT \r\n"},
    {327, "IP SHAPING RULE ENTRY IN USE BY IP SHAPING FLOW(s)\r\n"},
    {339, "CONFLICTING VALUE, 'MIN' VALUE CONFLICTS WITH 'MAX:%s'\r\n"},
    {340, "CONFLICTING VALUE, 'MAX' VALUE CONFLICTS WITH 'MIN:%s'\r\n"},
    {341, "CONFLICTING VALUE, 'ALM-LO' VALUE CONFLICTS WITH 'ALM-HI:%s'\r\n"},
    {342, "CONFLICTING VALUE, 'ALM-HI' VALUE CONFLICTS WITH 'ALM-LO:%s'\r\n"},
    {355, "INVALID VALUE '%s',\r\nTHE NUMBER WOULD BE TRUNCATED BY NORMALIZATION BECAUSE IT EXCEEDs 20 DIGITs\r\n"},
    {356, "INVALID VALUE '%s',\r\nTHE NUMBER NORMALIZED TO 'i' (International) TON EXCEEDs 15 DIGITs\r\nTHAT IS THE MAXIMUM ALLOWED BY E.164\r\n"},
    {359, "CONFLICTING VALUE, 'MIN' VALUE CONFLICTS WITH 'MAX:%s'\r\n"},
    {360, "CONFLICTING VALUE, 'MAX' VALUE CONFLICTS WITH 'MIN:%s'\r\n"},
    {361, "CONFLICTING VALUE, 'ALM-LO' VALUE CONFLICTS WITH 'ALM-HI:%s'\r\n"},
    {362, "CONFLICTING VALUE, 'ALM-HI' VALUE CONFLICTS WITH 'ALM-LO:%s'\r\n"},
    {363, "CONFLICTING VALUE, 'MIN' VALUE CONFLICTS WITH 'MAX:%s'\r\n"},
    {364, "CONFLICTING VALUE, 'MAX' VALUE CONFLICTS WITH 'MIN:%s'\r\n"},
    {365, "CONFLICTING VALUE, 'ALM-LO' VALUE CONFLICTS WITH 'ALM-HI:%s'\r\n"},
    {366, "CONFLICTING VALUE, 'ALM-HI' VALUE CONFLICTS WITH 'ALM-LO:%s'\r\n"},
    {367, "CONFLICTING VALUE, 'CUT-LO' VALUE CONFLICTS WITH 'CUT-HI:%s'\r\n"},
    {368, "CONFLICTING VALUE, 'CUT-HI' VALUE CONFLICTS WITH 'CUT-LO:%s'\r\n"},
    {369, "CONFLICTING VALUE, 'DFT' VALUE CONFLICTS WITH 'MIN:%s'\r\n"},
    {370, "CONFLICTING VALUE, 'DFT' VALUE CONFLICTS WITH 'MAX:%s'\r\n"},
    {371, "INVALID VALUE '%s', 'MODE:VDSL' IT MUST BE 'ADSL'\r\n"},
    {372, "CONFLICTING VALUE, '%s' WITH 'MODE:VDSL' IS REFERENCE MORE THAN ONCE\r\n"},
    {373, "INVALID PATH NUMBER\r\n"},
    {374, "INVALID VALUE '%s': PATH CANNOT REFERENCE ITSELF\r\n"},
    {375, "INVALID VALUE '%s': PATH INDIRECTLY REFERENCES ITSELF\r\n"},
    {376, "STORAGE VALUE ROUNDED DOWN TO %s GiB\r\n"},
    {377, "INVALID VALUE '%s', DRIVE LETTER OUT OF RANGE\r\n"},
    {383, "CONFLICTING VALUE, 'SIP-LOCPORT:' ALREADY SET IN CtiSip 'LOCPORT:'\r\n"},
    {384, "CONFLICTING VALUE, CtiSip LOC PORTs RANGE IS TOO LIMITED AND\r\nIT IS NOT POSSIBLE TO ASSIGN TO THE USER A FREE VALUE FOR 'SIP-LOCPORT:'\r\n"},
    {385, "CtiSip RESOURCE NOT PRESENT, LOC PORTs RANGE IS UNKNOWN AND\r\nIT IS NOT POSSIBLE TO ASSIGN TO THE USER A VALID VALUE FOR 'SIP-LOCPORT:'\r\n"},
    {386, "CANNOT CHECK VALUE, CtiSip RESOURCE NOT PRESENT, LOC PORTs RANGE UNKNOWN\r\n"},
    {387, "CONFLICTING VALUE '%s', 'LOCPORT:' IS ALREADY IN USE BY A USER\r\n"},
    {388, "INVALID VALUE '%s', 'LOCPORT:' IS OUT OF LOC PORTs RANGE\r\n"},
    {389, "CONFLICTING VALUE '%s', LOC PORTs RANGE CONFLICTS WITH RTP PORTs RANGE\r\n"},
    {390, "CONFLICTING VALUE '%s', RTP PORTs RANGE CONFLICTS WITH LOC PORTs RANGE\r\n"},
    {391, "CONFLICTING VALUE '%s', LOC PORTs RANGE conflicts with UDP port in use by running resource\r\n"},
    {393, "LOC PORTs RANGE settings changed 'SIP-LOCPORT:' of some users\r\n"},
    {397, "CONFLICTING VALUE, '%s' CONFLICT WITH 'SIP-HOST:' parameter value\r\n"},
    {399, "INVALID VALUE '%s', DIRECTORY CANNOT BE SET TO DISK ROOT\r\n"},
    {400, "WARNING: USER's RECENT CALLs LOG FILE CREATION FAILED\r\n"},
};

// List item texts, each opening with a single CR LF and written from offset 0. Code 38 is not in
// this table; ReportListItemResult builds its text in place.
constexpr CliStoreTextRow kListItemTexts[] = {
    {0, "\r\nCOMMAND EXECUTED \r\n"},
    {14, "\r\nINVALID ITEM '%s'\r\n"},
    {15, "\r\nINVALID ITEM '%s'\r\n"},
    {20, "\r\nLIST NOT PRESENT \r\n"},
    {23, "\r\nINVALID LIST TYPE\r\n"},
    {24, "\r\nINVALID LIST NAME \r\n"},
    {25, "\r\nINVALID LIST NAME \r\n"},
    {26, "\r\nINVALID LIST NAME \r\n"},
    {27, "\r\nINVALID LIST NAME \r\n"},
    {31, "\r\nLIST NOT PRESENT \r\n"},
    {36, "\r\nINVALID ITEM LENGTH '%s'\r\n"},
    {37, "\r\nINVALID ITEM '%s'\r\n"},
    {39, "\r\nITEM '%s' NOT PRESENT \r\n"},
    {40, "\r\nLIST SERVICE RESOURCES LIMIT REACHED\r\n"},
    {41, "\r\nLIST IS FULL: THIS LIST TYPE CAN HOLD ONLY ONE ITEM \r\n"},
    {42, "\r\nITEM '%s' NOT PRESENT \r\n"},
    {104, "\r\nINVALID ITEM '%s', INVALID USER NAME\r\n"},
    {106, "\r\nINVALID ITEM '%s', 'anonymous' IS NOT A VALID USER\r\n"},
    {109, "\r\nINVALID ITEM '%s', USER NOT PRESENT\r\n"},
    {355, "\r\nINVALID VALUE '%s',\r\n\r\nTHE NUMBER WOULD BE TRUNCATED BY NORMALIZATION BECAUSE IT EXCEEDs 20 DIGITs\r\n"},
    {356, "\r\nINVALID VALUE '%s',\r\nTHE NUMBER NORMALIZED TO 'i' (International) TON EXCEEDs 15 DIGITs\r\nTHAT IS THE MAXIMUM ALLOWED BY E.164\r\n"},
};

// Static route codes map to messages only. Every code not listed here gets
// kStaticRouteOtherMessage, so this path never writes raw text.
constexpr CliStoreMessageRow kStaticRouteMessages[] = {
    {0, 42, CliStoreArgument::NoArgument},  {10, 227, CliStoreArgument::NoArgument},
    {12, 231, CliStoreArgument::NoArgument}, {13, 38, CliStoreArgument::Value},
    {14, 40, CliStoreArgument::Value},       {15, 103, CliStoreArgument::Value},
    {16, 39, CliStoreArgument::Value},       {17, 37, CliStoreArgument::CommandLine},
    {18, 111, CliStoreArgument::Value},      {45, 75, CliStoreArgument::Value},
    {142, 112, CliStoreArgument::Value},
};
constexpr CliMessageCode kStaticRouteOtherMessage = 230;

// Linear search over a small table. Returns the first row with the code, or null when the code is
// absent.
template <size_t N>
const CliStoreMessageRow* FindMessage(const CliStoreMessageRow (&rows)[N], uint32_t code)
{
    for (const CliStoreMessageRow& row : rows) {
        if (row.storeCode == code)
            return &row;
    }
    return nullptr;
}

// Same search as FindMessage, but returns the row's text, or null so that callers fall back to an
// error line.
template <size_t N>
const char* FindText(const CliStoreTextRow (&rows)[N], uint32_t code)
{
    for (const CliStoreTextRow& row : rows) {
        if (row.storeCode == code)
            return row.text;
    }
    return nullptr;
}

// Appends a text with the value in place of its "%s" (an empty value when
// none is given).
void AppendSlot(cTextStream& s, const char* text, const char* value)
{
    // The value is spliced in as plain bytes and never used as a format string, so a '%' inside a
    // typed value is copied as is. A text with no slot is written whole and the value is ignored.
    const char* slot = std::strstr(text, "%s");
    if (!slot) {
        s.AppendText(text);
        return;
    }
    // For example, "BAD VALUE '%s'\r\n" with "X:1" gives "BAD VALUE 'X:1'\r\n". A null value
    // leaves the quotes empty: "BAD VALUE ''".
    s.AppendBytes(text, static_cast<uint32_t>(slot - text)).AppendText(value ? value : "").AppendText(slot + 2);
}

void AppendErrorLine(cTextStream& s, uint32_t code)
{
    // The fallback line when no text is known: the code in brackets, then CfgErrorText of the code
    // between dashes.
    s.AppendText("ERROR: [")
        .AppendUIntFormat(code, 0, 2)
        .AppendText("] - ")
        .AppendText(CfgErrorText(static_cast<int>(code)))
        .AppendText(" -\r\n");
}

}  // namespace

// Writes at the given offset of the output buffer, bounded by the buffer,
// terminates the text and returns its length.
uint32_t CCliSession::WriteOutputAt(uint32_t offset, const char* text, const char* value,
                                    uint32_t errorCode)
{
    // Without a bound output, nothing is written and 0 is returned, so callers that add the result
    // keep their length.
    if (!outBuffer || !outLength)
        return 0;
    // Writes may use the reserve kept above outCapacity. With a capacity of 4096, outCapacity is
    // 3072 and size is 4096.
    uint32_t size = outCapacity + CLI_OUTPUT_RESERVE;
    // The offset is clamped to the last byte so there is always room for a terminator. An offset
    // of 5000 with size 4096 becomes 4095, and only an empty text fits.
    if (offset >= size)
        offset = size - 1;
    cTextStream s;
    // A local stream bound to the tail writes the text without moving the member stream out.
    s.Bind(outBuffer + offset, size - offset);
    if (text)
        AppendSlot(s, text, value);
    else
        AppendErrorLine(s, errorCode);
    s.Finish();
    // Counts the bytes written from the offset, bounded by the room left. Callers add this count
    // to *outLength or store it when writing from 0.
    return static_cast<uint32_t>(strnlen(outBuffer + offset, size - offset));
}

CliResult CCliSession::ReportMappedMessage(CliMessageCode message, int argumentKind, const char* value)
{
    // The int is cast back to the row's kind. Any value other than NoArgument or CommandLine falls
    // to the caller's value.
    switch (static_cast<CliStoreArgument>(argumentKind)) {
    case CliStoreArgument::NoArgument: return ReportMessage(message);
    case CliStoreArgument::CommandLine: return ReportMessage(message, inputCopy);
    default: return ReportMessage(message, value);
    }
}

// Lookup runs in order: the message table first (ending the command through ReportMessage), then
// this file's own texts, then the error line. The last two replace the output from offset 0.
CliResult CCliSession::ReportStoreResult(uint32_t code, const char* value)
{
    if (const CliStoreMessageRow* row = FindMessage(kStoreMessages, code))
        return ReportMappedMessage(row->message, static_cast<int>(row->argument), value);
    // With no output length bound, the pass still ends as done with nothing written.
    if (!outLength)
        return CLI_RESULT_DONE;
    const char* own = FindText(kStoreOwnTexts, code);
    if (own) {
        // The quoted value drops secret values and is cut to 300 characters, so "PIN:1234" is
        // shown as "PIN:".
        char quoted[CLI_TOKEN_SIZE];
        *outLength = WriteOutputAt(0, own, value ? QuoteOf(value, quoted, sizeof quoted) : nullptr, code);
    } else {
        // A code with no text gives two blank lines, then the ERROR line written right after them
        // at offset n. n is 4 when the buffer has room.
        uint32_t n = WriteOutputAt(0, "\r\n\r\n", nullptr, code);
        *outLength = n + WriteOutputAt(n, nullptr, nullptr, code);
    }
    return CLI_RESULT_DONE;
}

// Appends at the current length, after the prefix the Report*Result methods write. A code with no
// text in kResultTexts gives the ERROR line.
CliResult CCliSession::AppendResultText(uint32_t code, const char* value, bool ownText)
{
    if (!outLength)
        return CLI_RESULT_DONE;
    const char* text = FindText(kResultTexts, code);
    // The slot of a bad command shows the command line.
    if (code == 17) {
        // Code 17 always quotes the typed line, overriding the caller's value and ownText. The
        // line is therefore still quoted without its secret values.
        value = inputCopy;
        ownText = false;
    }
    // The buffer is CLI_INPUT_SIZE bytes, so a whole command line fits when it is quoted for code
    // 17.
    char quoted[CLI_INPUT_SIZE];
    // A typed value loses its secret values. ownText values are the program's own and are quoted
    // as they stand.
    if (value && !ownText)
        value = QuoteOf(value, quoted, sizeof quoted);
    *outLength += WriteOutputAt(*outLength, text, value, code);
    return CLI_RESULT_DONE;
}

// Writes from offset 0, replacing any output of the pass.
void CCliSession::ReportListItemResult(uint32_t code, const char* value, const char* conflicting)
{
    if (!outLength)
        return;
    // Code 38 picks one of three texts. With no conflicting item, the generic text is used. If the
    // item equals the value ignoring case, "ALREADY EXISTS" is used: value "abc" with item "ABC"
    // gives "ITEM 'abc' ALREADY EXISTS". Otherwise both the value and the item are named.
    if (code == 38) {
        if (!conflicting) {
            *outLength = WriteOutputAt(
                0, "\r\nITEM '%s' ALREADY EXISTS OR CONFLICTS WITH AN ITEM ALREADY PRESENT\r\n", value, code);
        } else if (value && TxtEqualNoCase(value, conflicting)) {
            *outLength = WriteOutputAt(0, "\r\nITEM '%s' ALREADY EXISTS\r\n", value, code);
        } else {
            // Each text has one slot, so the two-value line is written in two pieces, the second
            // starting where the first ended.
            uint32_t n = WriteOutputAt(0, "\r\nVALUE '%s' CONFLICTS WITH ITEM '", value, code);
            *outLength = n + WriteOutputAt(n, "%s' ALREADY PRESENT\r\n", conflicting, code);
        }
        return;
    }
    const char* text = FindText(kListItemTexts, code);
    if (text) {
        *outLength = WriteOutputAt(0, text, value, code);
    } else {
        // An unknown code gives one CR LF, then the ERROR line.
        uint32_t n = WriteOutputAt(0, "\r\n", nullptr, code);
        *outLength = n + WriteOutputAt(n, nullptr, nullptr, code);
    }
}

CliResult CCliSession::ReportStaticRouteResult(uint32_t code, const char* value)
{
    if (const CliStoreMessageRow* row = FindMessage(kStaticRouteMessages, code))
        return ReportMappedMessage(row->message, static_cast<int>(row->argument), value);
    // Unlisted codes all share one message, with no argument.
    return ReportMessage(kStaticRouteOtherMessage);
}

CliResult CCliSession::ReportResResult(uint32_t code, uint16_t port, const char* value)
{
    if (!outLength)
        return CLI_RESULT_DONE;
    uint16_t type = 0;
    uint16_t number = 0;
    // When the port has no owner, type 512 with number 0 names the line.
    if (PortGetResource(port, &type, &number) != CFG_SUCCESS) {
        type = kNoResourceType;
        number = 0;
    }
    char name[kResNameSize] = {};
    ResultLineName(type, number, name);
    *outLength += WriteOutputAt(*outLength, "\r\nRES:%s ", name, code);
    // The line is "\r\nRES:name " and the result text is appended after it.
    return AppendResultText(code, value);
}

CliResult CCliSession::ReportResTypeResult(uint16_t type, uint16_t number, uint32_t code,
                                           const char* value, uint8_t restart)
{
    if (!outLength)
        return CLI_RESULT_DONE;
    // A nonzero restart replaces the output with a single CR LF, so this line starts a new block.
    // Otherwise the line is appended.
    if (restart)
        *outLength = WriteOutputAt(0, "\r\n", nullptr, code);
    char name[kResNameSize] = {};
    // ResNameToString is used directly, so this line never gets the "-number" suffix of
    // ResultLineName.
    ResNameToString(type, number, name);
    *outLength += WriteOutputAt(*outLength, "\r\nRES:%s ", name, code);
    return AppendResultText(code, value);
}

CliResult CCliSession::ReportResRemoteResult(uint32_t code, uint16_t port, uint16_t remote,
                                             const char* value)
{
    if (!outLength)
        return CLI_RESULT_DONE;
    uint16_t type = 0;
    uint16_t number = 0;
    if (PortGetResource(port, &type, &number) != CFG_SUCCESS) {
        type = kNoResourceType;
        number = 0;
    }
    // The 16 extra bytes hold " REM:" and up to five digits; the largest, " REM:65535", is 10
    // characters.
    char name[kResNameSize + 16] = {};
    ResultLineName(type, number, name);
    // The remote number follows the suffixed name, as in "N-1 REM:7".
    snprintf(name + strlen(name), sizeof(name) - strlen(name), " REM:%u", static_cast<unsigned>(remote));
    *outLength += WriteOutputAt(*outLength, "\r\nRES:%s ", name, code);
    return AppendResultText(code, value);
}

CliResult CCliSession::ReportIpResult(uint32_t code, uint16_t ipNumber, const char* value)
{
    if (!outLength)
        return CLI_RESULT_DONE;
    char name[kResNameSize + 8] = {};
    // The name is the Ip type's name and the given number, as in "<name>-2" for number 2.
    snprintf(name, sizeof(name), "%s-%u", ResTypeName(kResIp), static_cast<unsigned>(ipNumber));
    *outLength += WriteOutputAt(*outLength, "\r\nRES:%s ", name, code);
    // Only the NAT conflict with a value gets its own text. Every other code, or a null value,
    // goes through the result table.
    if (code != kNatConflictCode || !value)
        return AppendResultText(code, value);
    *outLength += WriteOutputAt(*outLength, "CONFLICTING VALUE.\r\n", nullptr, code);
    // A value starting with "NAT:" in any case is quoted as typed. Any other value is replaced by
    // the fixed phrase.
    if (strncasecmp(value, "NAT:", 4) == 0)
        *outLength += WriteOutputAt(*outLength, "'%s'", value, code);
    else
        *outLength += WriteOutputAt(*outLength, "'NAT:' PARAMETER VALUE", nullptr, code);
    *outLength += WriteOutputAt(*outLength, " CONFLICTS WITH 'NAT:' PARAMETER VALUE OF RES:IPRTR\r\n", nullptr,
                                code);
    // The NAT text is complete, so AppendResultText is not called.
    return CLI_RESULT_DONE;
}

CliResult CCliSession::ReportUserResult(const char* userName, uint32_t code, const char* text, bool ownText)
{
    if (!outLength)
        return CLI_RESULT_DONE;
    *outLength += WriteOutputAt(*outLength, "\r\n\r\nUSER:%s ", userName, code);
    // After a blank line and "USER:name ", the result text follows, with ownText passed on to
    // decide whether its value is quoted without secrets.
    return AppendResultText(code, text, ownText);
}
