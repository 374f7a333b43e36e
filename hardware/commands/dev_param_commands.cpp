// S DEV: and D DEV: set and show the bus parameters of a device: ISA address
// and interrupt, PCI slot id, USB port id and the DSP mask of a CTI card.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/help_owners.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "hardware/commands/dev_command_state.h"
#include "hardware/devices/hw_records.h"
#include "hardware/hw_service.h"

namespace {

// Help codes handed to ParseDevArg; CmdShowDev picks the extended one when state.flag1 is set.
constexpr uint32_t kHelpSetDev = 109;
constexpr uint32_t kHelpShowDev = 110;
constexpr uint32_t kHelpShowDevExt = 112;

constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgNotPresentOrInactive = 89;
constexpr CliMessageCode kMsgNoDevices = 91;

// Store result reported when a keyword does not fit the device's bus or type, such as ADDR: on a
// PCI card or DSP on a card without DSPs.
constexpr CfgError kNotAllowed = 54;
constexpr uint32_t kListingWidth = 10;
// Highest DSP index that SetDspRange accepts; the DSP mask is 16 bits wide, so DSPn is bit n for n
// from 0 to 15.
constexpr uint32_t kLastDsp = 15;
// ParseDspToken copies at most this many value characters; callers give it a buffer one larger for
// the terminator. ENABLED and DISABLED both fit.
constexpr uint32_t kDspValueLength = 10;
// Capacity of the port array passed to HwGetLowerResources. When more than kMaxListedOwners ports
// come back, only the first and last owners are shown, joined by "..".
constexpr uint32_t kMaxLowerResources = 10;
constexpr uint32_t kMaxListedOwners = 4;
// The CELL32 that carries the ports of a CELLBOX or CELLKEY.
constexpr uint16_t kParamBoxCell32 = 9;
constexpr uint16_t kParamKeyCell32 = 5;

bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

// Case-insensitive prefix test; an empty prefix always matches, and the text may go on past the
// prefix.
bool StartsNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix)
        if (TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

// CELL32, POTSBOX and VPOTS carry no slot id. DevFormatSlotId shows '-' for them, and SetDevToken
// refuses SLOTID: for them.
bool HasSlotId(uint32_t type) {
    return type != kHwTypeCell32 && type != kHwTypePotsBox && type != kHwTypeVpots;
}

// Up to two digits.
bool ReadNumber(const char*& p, uint32_t* value) {
    // Advances p past the digits it reads. A third digit is left in place, so "DSP123:X" gives 12
    // and then stops on '3'. ParseDspToken then rejects it, because '3' is neither ':' nor a range
    // operator.
    if (!ValIsDigit(static_cast<unsigned char>(*p))) return false;
    *value = static_cast<uint32_t>(*p++ - '0');
    if (ValIsDigit(static_cast<unsigned char>(*p))) *value = *value * 10 + static_cast<uint32_t>(*p++ - '0');
    return true;
}

// Moves p only on a match, so after a failed Skip the caller can try another alternative from the
// same place.
bool Skip(const char*& p, const char* text) {
    const size_t n = std::strlen(text);
    if (std::strncmp(p, text, n) != 0) return false;
    p += n;
    return true;
}

// DSPa:v, DSPa-DSPb:v, DSPa..DSPb:v, DSPa-b:v or DSPa..b:v of an upper-cased
// token; the value is cut to ten characters.
bool ParseDspToken(const char* token, uint32_t* first, uint32_t* last, char* value) {
    const char* p = token;
    if (!Skip(p, "DSP") || !ReadNumber(p, first)) return false;
    *last = *first;
    // Without a colon right after the first number, a range operator must follow. "-" is tried
    // before "..". The second "DSP" is optional, so "DSP3-5" and "DSP3-DSP5" both give first 3 and
    // last 5. The order and bounds of the range are checked later, in SetDspRange.
    if (*p != ':') {
        if (!Skip(p, "-") && !Skip(p, "..")) return false;
        Skip(p, "DSP");
        if (!ReadNumber(p, last)) return false;
    }
    // p++ moves past the colon whether or not it matched. An empty value after the colon is
    // refused.
    if (*p++ != ':' || *p == '\0') return false;
    // A longer value is cut, not refused. For example, "DSP1:ENABLEDXXXX" keeps "ENABLEDXXX",
    // which SetDspRange then rejects as out of range.
    const size_t n = strnlen(p, kDspValueLength);
    std::memcpy(value, p, n);
    value[n] = '\0';
    return true;
}

// Help rows shown for an ASY device; like the other tables here, the list ends with an all-null
// row.
constexpr CliParamDesc kAsyHelpTable[] = {
    {"ADDR:", "Base Address value [0x2F8, 0x3F8]", 0, 0, 0},
    {"IRQ:", "Interrupt value [3, 4]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

}  // namespace

// The help rows of a PCI device; the DSP row is a group row of the listing.
const CliParamDesc CliDevPciHelpTable[] = {
    {"SLOTID:",
     "   Slot Id value [0..65534, NONE = Unassigned]\r\n"
     "                        <Only for device type not equal to UG/CB/POTSBOX/VPOTS>",
     0, 0, 0},
    {"DSP1:..DSP15:",
     "Enable/disable DSP [ENABLED, DISABLED]\r\n"
     "              DSP's set can be specified by '-' or '..' operators\r\n"
     "              (E.g. DSP3-5:ENABLED or DSP1..10:DISABLED or DSP3-DSP7:ENABLED or\r\n"
     "              DSP4..DSP7:DISABLED).\r\n"
     "                       <Only for device type equal to CTIHA/QPRI/BRIx/BSE/PBxx>",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Help rows shown for any device that is neither ASY nor PCI.
constexpr CliParamDesc kUsbHelpTable[] = {
    {"USBPORTID:",
     "        Port Id value: from 1 to 7 decimal values in the range\r\n"
     "                   [0..14] joined by '.' (dot) or NONE (i.e. Unassigned)",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Count 0 prints nothing. Otherwise it prints first, then "..last" when more than one item is
// counted or a pair is forced. For example, first 10 and count 4 give "10..13"; count 1 with
// alwaysPair gives "10..10".
void AppendRange(cTextStream& out, uint32_t first, uint32_t count, bool alwaysPair) {
    if (count == 0) return;
    out.AppendUInt(first);
    if (count > 1 || alwaysPair) out.AppendText("..").AppendUInt(first + count - 1);
}

// Returns 0 both for a zero parameter id and for a failed read, so callers cannot tell a stored
// zero from a missing value. width is the byte length handed to HwGetParam.
uint32_t ReadParam(uint32_t slot, uint16_t paramId, uint32_t width) {
    uint32_t value = 0;
    uint32_t length = width;
    return paramId != 0 && HwGetParam(slot, paramId, &value, &length) == CFG_SUCCESS ? value : 0;
}

// The lower resource that owns a port as Type-N, also for a single-instance
// type (Ups-1).
void AppendOwner(cTextStream& out, uint16_t port) {
    uint16_t type = 0, number = 0;
    // kHwLowerPortNone is shown as NONE. A port whose resource lookup fails adds nothing, which
    // can leave a bare separator in the caller's list.
    if (port == kHwLowerPortNone) {
        out.AppendText("NONE");
    } else if (PortGetResource(port, &type, &number) == CFG_SUCCESS) {
        out.AppendText(ResTypeName(type)).AppendChar('-').AppendUInt(number);
    }
}

}  // namespace

// The keywords of S DEV: as its help lists them.
extern const CliParamDesc CliDevParamTable[] = {
    {"ADDR:", "        Base Address value                                <ASY only>", 0, 0, 0},
    {"IRQ:", "        Interrupt value                                   <ASY only>", 0, 0, 0},
    {"SLOTID:", "        Slot Id value [0..65534, NONE = Unassigned]       <PCI only>", 0, 0, 0},
    {"USBPORTID:",
     "        Port Id value: from 1 to 7 decimal values in the range\r\n"
     "                   [0..14] joined by '.' (dot) or NONE (i.e. Unassigned)\r\n"
     "                                                                     <USB only>",
     0, 0, 0},
    {"DSP0:..DSP15:", "     Enable/disable DSP [ENABLED, DISABLED]            <PCI only>", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The second line is indented 50 columns so that it continues the description column of the first.
void DevAppendSetHelpLine(cTextStream& stream) {
    stream.AppendTextWidth("S [P[E]] DEV:type-n par:val [par:val]", -50).AppendText("Set the parameter(s) of the")
        .AppendNewline();
    stream.AppendSpaces(50).AppendText("specified HW device").AppendNewline();
}

// The syntax column is 35 wide; continuation lines are indented by the same amount.
void DevAppendShowHelpLines(cTextStream& stream) {
    stream.AppendTextWidth("D [P] DEV:A", -35).AppendText("Display parameter(s) of all active HW devices")
        .AppendNewline();
    stream.AppendTextWidth("D [P] DEV:type", -35).AppendText("Display parameter(s) of all active HW devices")
        .AppendNewline();
    stream.AppendSpaces(35).AppendText("of the specified type").AppendNewline();
    stream.AppendTextWidth("D [P] DEV:type-n", -35).AppendText("Display parameter(s) of the specified HW device")
        .AppendNewline();
}

// Same layout as the plain show help, but for the D PE forms.
void DevAppendShowExtHelpLines(cTextStream& stream) {
    stream.AppendTextWidth("D PE DEV:A", -35).AppendText("Display parameter(s) of all active HW devices")
        .AppendNewline();
    stream.AppendSpaces(35).AppendText("in extended format").AppendNewline();
    stream.AppendTextWidth("D PE DEV:type", -35).AppendText("Display parameter(s) of all active HW devices")
        .AppendNewline();
    stream.AppendSpaces(35).AppendText("of the specified type in extended format").AppendNewline();
    stream.AppendTextWidth("D PE DEV:type-n", -35).AppendText("Display parameter(s) of the specified HW device")
        .AppendNewline();
    stream.AppendSpaces(35).AppendText("in extended format").AppendNewline();
}

// Writes the CTI ports or lower resources of a device into buffer and returns the text length,
// capped at size. The device's type chooses the format. CELL, CODEC and CONTROL give "." and CTIHA
// and POTSHUB give nothing. DevAppendParams skips both "." and an empty result.
uint32_t DevFormatAttachments(uint32_t slot, uint32_t type, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return 0;
    cTextStream out;
    out.Bind(buffer, size);
    if (type == kHwTypeCell || type == kHwTypeCodec || type == kHwTypeControl) {
        out.AppendChar('.');
    } else if (type == kHwTypeCellBox || type == kHwTypeCellKey) {
        // A CELLBOX or CELLKEY shows its port range only when the CELL32 that its parameter names
        // is active. If it is not active, or a port read fails, it shows ".".
        const uint32_t cell32 = ReadParam(slot, type == kHwTypeCellBox ? kParamBoxCell32 : kParamKeyCell32, 1);
        uint16_t first = 0;
        uint8_t count = 0;
        if (HwIsActiveByTypeNumber(kHwTypeCell32, cell32) == 1 && HwGetFirstCtiPort(slot, &first) == CFG_SUCCESS &&
            HwGetCtiPortCount(slot, &count) == CFG_SUCCESS)
            AppendRange(out, first, count, false);
        else
            out.AppendChar('.');
    } else if (type == kHwTypePb44 || type == kHwTypePb22 || type == kHwTypeBse) {
        // These cards have two port groups, each always shown as a pair. For example, firstA
        // 1/countA 8 and firstB 20/countB 4 give "1..8, 20..23". With countA 0, only "20..23" is
        // shown, with no leading separator.
        const uint32_t firstA = ReadParam(slot, HwFirstCtiPortParam(type), 2);
        const uint32_t countA = ReadParam(slot, HwCtiPortCountParam(type), 1);
        const uint32_t firstB = ReadParam(slot, 8, 2);
        const uint32_t countB = ReadParam(slot, 9, 1);
        AppendRange(out, firstA, countA, true);
        if (countB != 0) {
            if (countA != 0) out.AppendText(", ");
            AppendRange(out, firstB, countB, true);
        }
    } else if (type == kHwTypeCtiha || type == kHwTypePotsHub) {
    } else if (HwTypeHasCtiPorts(type)) {
        uint16_t first = 0;
        uint8_t count = 0;
        if (HwGetFirstCtiPort(slot, &first) == CFG_SUCCESS && HwGetCtiPortCount(slot, &count) == CFG_SUCCESS)
            AppendRange(out, first, count, false);
    } else {
        // Other devices list the owners of their lower ports. Up to four are joined by commas;
        // with more, only the owners of the first and last ports are shown, separated by "..".
        uint16_t ports[kMaxLowerResources];
        uint32_t count = kMaxLowerResources;
        if (HwGetLowerResources(slot, ports, &count) == CFG_SUCCESS) {
            if (count > kMaxListedOwners) {
                AppendOwner(out, ports[0]);
                out.AppendText("..");
                AppendOwner(out, ports[count - 1]);
            } else {
                for (uint32_t i = 0; i < count; ++i) {
                    if (i != 0) out.AppendChar(',');
                    AppendOwner(out, ports[i]);
                }
            }
        }
    }
    // The length is bounded by size, so a full buffer cannot make strnlen run past it.
    return static_cast<uint32_t>(strnlen(out.Finish(), size));
}

// Returns buffer so that the call can sit inline in a stream chain, as DevAppendParams uses it. A
// null or zero-size buffer is returned unchanged.
char* DevFormatSlotId(uint32_t type, uint16_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, size);
    // ISA types and types without a slot id show '-' whatever the value is.
    if (!HasSlotId(type) || HwTypeIsIsa(type))
        out.AppendChar('-');
    else if (value == kHwSlotIdNone)
        out.AppendText("NONE");
    else
        out.AppendUInt(value);
    out.Finish();
    return buffer;
}

// Pads text to width with " ." pairs. An odd remainder first takes a single space. For example,
// "ABC" at width 10 leaves 7, which gives one space and three " ." pairs. Text at least width long
// is cut to width bytes.
void DevAppendDotted(cTextStream& stream, const char* text, uint32_t length, uint32_t width) {
    if (length >= width) {
        stream.AppendBytes(text, width);
        return;
    }
    stream.AppendBytes(text, length);
    uint32_t rest = width - length;
    if (rest % 2 != 0) {
        stream.AppendChar(' ');
        --rest;
    }
    for (; rest != 0; rest -= 2) stream.AppendText(" .");
}

// Prints the DEV: line, the read-only CTIP:/RES: line when attachments exist, and the lines of the
// device's bus. It ends with a 79-dash separator. buffer is scratch space for
// DevFormatAttachments.
void DevAppendParams(cTextStream& stream, uint32_t slot, uint32_t type, char* buffer, uint32_t size) {
    CliAppendParamValueHeader(stream, 14);
    char name[32];
    stream.AppendTextWidth("DEV:", -16).AppendText(HwFormatName(type, HwGetNumber(slot), name, sizeof name))
        .AppendNewline();
    if (DevFormatAttachments(slot, type, buffer, size) != 0 && std::strcmp(buffer, ".") != 0)
        stream.AppendTextWidth(HwTypeHasCtiPorts(type) ? "CTIP:" : "RES:", -16)
            .AppendTextWidth(buffer, -52)
            .AppendText("<Read Only>")
            .AppendNewline();
    switch (HwTypeBus(type)) {
    case kHwBusIsa: {
        uint16_t address = 0;
        uint8_t irq = 0;
        if (HwGetIsaAddress(slot, &address) == CFG_SUCCESS)
            stream.AppendTextWidth("ADDR:", -16).AppendHexFormat(address, 0, 4).AppendNewline();
        if (HwGetIsaIrq(slot, &irq) == CFG_SUCCESS)
            stream.AppendTextWidth("IRQ:", -16).AppendUInt(irq).AppendNewline();
        break;
    }
    case kHwBusPci: {
        uint16_t slotId = kHwSlotIdNone;
        // A failed read shows NONE, or '-' for types that have no slot id.
        if (HwGetPciSlotId(slot, &slotId) != CFG_SUCCESS) slotId = kHwSlotIdNone;
        char text[12];
        stream.AppendTextWidth("SLOTID:", -16).AppendText(DevFormatSlotId(type, slotId, text, sizeof text))
            .AppendNewline();
        uint16_t mask = 0;
        uint32_t length = sizeof mask;
        if (HwTypeHasDsps(type) && HwGetParam(slot, HwCardDspMaskParam(type), &mask, &length) == CFG_SUCCESS) {
            // Four rows of four columns, where DSPn is bit n. For example, mask 0x0005 gives the
            // first row ENABLED DISABLED ENABLED DISABLED.
            constexpr const char* kRows[] = {"DSP0...DSP3:", "DSP4...DSP7:", "DSP8...DSP11:", "DSP12..DSP15:"};
            for (uint32_t row = 0; row < 4; ++row) {
                stream.AppendTextWidth(kRows[row], -16);
                for (uint32_t bit = row * 4; bit < row * 4 + 4; ++bit)
                    stream.AppendTextWidth((mask >> bit) & 1 ? "ENABLED" : "DISABLED", -11);
                stream.AppendNewline();
            }
        }
        break;
    }
    case kHwBusUsb:
        // A CELLBOX on USB shows no USBPORTID: line at all, while a BLUSB shows the line with '-'.
        if (type == kHwTypeCellBox) break;
        stream.AppendTextWidth("USBPORTID:", -16);
        if (type == kHwTypeBlUsb) {
            stream.AppendChar('-');
        } else {
            uint32_t id = 0;
            char text[32];
            uint32_t length = sizeof text;
            // The id is shown only when both the read and the formatting succeed; otherwise the
            // line shows '-'.
            if (HwGetUsbPortId(slot, &id) == CFG_SUCCESS && FmtNibbleVersion(id, text, &length) == 0)
                stream.AppendText(text);
            else
                stream.AppendChar('-');
        }
        stream.AppendNewline();
        break;
    default: break;
    }
    stream.AppendRepeat('-', 79).AppendNewline();
}

CliResult CCliSession::SetDspRange(uint32_t slot, uint32_t type, uint32_t first, uint32_t last, const char* value,
                                   const char* token) {
    // A bad range is reported as an unknown parameter, while a value other than ENABLED or
    // DISABLED is reported as out of range.
    if (first > kLastDsp || last > kLastDsp || last < first) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
    const bool enable = TxtEqualNoCase(value, "ENABLED");
    if (!enable && !TxtEqualNoCase(value, "DISABLED")) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    uint16_t mask = 0;
    uint32_t length = sizeof mask;
    // Read-modify-write, so bits outside first..last keep their state. For example, mask 0x00FF
    // with DSP3-5:DISABLED clears bits 3, 4 and 5, giving 0x00C7.
    CfgError r = HwGetParam(slot, HwCardDspMaskParam(type), &mask, &length);
    if (r != CFG_SUCCESS) return ReportStoreResult(r, token);
    for (uint32_t bit = first; bit <= last; ++bit) {
        if (enable)
            mask = static_cast<uint16_t>(mask | (1u << bit));
        else
            mask = static_cast<uint16_t>(mask & ~(1u << bit));
    }
    // length is reset before the write because the read took it by pointer.
    length = sizeof mask;
    r = HwSetParam(slot, HwCardDspMaskParam(type), &mask, &length);
    return r != CFG_SUCCESS ? ReportStoreResult(r, token) : 0;
}

// The help of one device: the syntax, the DEV: line and the parameters of
// the device's bus.
CliResult CCliSession::ShowDevHelp(bool set, uint32_t type, uint32_t helpIndex) {
    out.AppendNewline();
    if (set)
        DevAppendSetHelpLine(out);
    else
        DevAppendShowHelpLines(out);
    out.AppendNewline();
    out.AppendTextWidth("DEV:", -11)
        .AppendTextWidth("HW device identifier 'type-n', where 'n' can be [1..255]", -57)
        .AppendTextWidth("<Mandatory>", 11)
        .AppendNewline();
    // The syntax block is committed before the bus table is listed.
    CommitOutput();
    // ASY gets its own table and PCI types the PCI table; every other type falls through to the
    // USB table.
    if (type == kHwTypeAsy) return ListParamTableWithTitle(kAsyHelpTable, "ASY", helpIndex, kListingWidth);
    if (HwTypeIsPci(type)) return ListParamTableWithTitle(CliDevPciHelpTable, "PCI devices", helpIndex, kListingWidth);
    return ListParamTableWithTitle(kUsbHelpTable, "USB devices", helpIndex, kListingWidth);
}

CliResult CCliSession::SetDevToken(uint32_t slot, uint32_t type, const char* token) {
    // DSP tokens are handled apart from the keyword table. The parse works on an upper-cased copy,
    // cut to the token buffer size, while messages quote the token as it was typed.
    if (StartsNoCase(token, "DSP")) {
        if (!HwTypeHasDsps(type)) return ReportStoreResult(kNotAllowed, token);
        char upper[CLI_TOKEN_SIZE];
        const size_t n = strnlen(token, sizeof upper - 1);
        for (size_t i = 0; i < n; ++i) upper[i] = TxtToUpper(token[i]);
        upper[n] = '\0';
        uint32_t first = 0, last = 0;
        char value[kDspValueLength + 1];
        if (!ParseDspToken(upper, &first, &last, value)) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        return SetDspRange(slot, type, first, last, value, token);
    }
    const CliParamDesc* row = nullptr;
    // Rows starting with 'D' are skipped because DSP is handled above. The first matching keyword
    // wins.
    for (const CliParamDesc* p = CliDevParamTable; p->keyword && !row; ++p)
        if (p->keyword[0] != 'D' && StartsNoCase(token, p->keyword)) row = p;
    if (!row) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
    // The value is whatever follows the keyword, so "irq:4" gives "4".
    const char* value = token + std::strlen(row->keyword);
    CfgError r = CFG_SUCCESS;
    // The keyword's first letter chooses the action: 'A' for ADDR, 'I' for IRQ and 'S' for SLOTID.
    // Any other row reaching the else branch is USBPORTID.
    if (row->keyword[0] == 'A' || row->keyword[0] == 'I') {
        if (!HwTypeIsIsa(type)) return ReportStoreResult(kNotAllowed, token);
        if (row->keyword[0] == 'A') {
            uint16_t address = 0;
            if (!ValParseHexWord(value, &address)) return ReportMessage(kMsgBadValue, token);
            r = HwSetIsaAddress(slot, address);
        } else {
            uint8_t irq = 0;
            if (!ValParseU8(value, &irq)) return ReportMessage(kMsgBadValue, token);
            r = HwSetIsaIrq(slot, irq);
        }
    } else if (row->keyword[0] == 'S') {
        if (!HwTypeIsPci(type) || !HasSlotId(type)) return ReportStoreResult(kNotAllowed, token);
        uint16_t slotId = kHwSlotIdNone;
        // NONE keeps kHwSlotIdNone, which stores the slot as unassigned.
        if (!TxtEqualNoCase(value, "NONE") && !ValParseU16(value, &slotId)) return ReportMessage(kMsgBadValue, token);
        r = HwSetPciSlotId(slot, slotId);
    } else {
        if (!HwTypeIsUsb(type) || type == kHwTypeBlUsb) return ReportStoreResult(kNotAllowed, token);
        uint32_t id = 0;
        const int parsed = FmtParseNibbleVersion(value, &id);
        // A nonzero parser result is passed on directly as the store result.
        if (parsed != 0) return ReportStoreResult(static_cast<uint32_t>(parsed), token);
        uint32_t holder = 0;
        // A CELLBOX receives the value text, while other USB devices receive the parsed id. On a
        // conflict, holder is the slot that already uses the id.
        r = type == kHwTypeCellBox ? HwSetCellBoxUsbPortId(slot, value, &holder) : HwSetUsbPortId(slot, id, &holder);
        if (r == CFG_CONFLICTING_VALUE) {
            char name[32];
            // The conflict text replaces any pending output and names the device that holds the
            // id.
            out.Clear();
            out.AppendNewline().AppendText("CONFLICTING VALUE, USBPORTID:").AppendText(value)
                .AppendText(" already in use by DEV:")
                .AppendText(HwFormatName(HwGetType(holder), HwGetNumber(holder), name, sizeof name))
                .AppendNewline();
            return FinishOutput(out);
        }
    }
    return r != CFG_SUCCESS ? ReportStoreResult(r, token) : 0;
}

CliResult CCliSession::CmdSetDev(const CliNode*) {
    // ParseDevArg leaves the device's slot in state.work8 and its type in state.work9. It also
    // sets cursor to the first parameter token.
    const CliResult parsed = ParseDevArg(kHelpSetDev, false);
    if (parsed != 0) return parsed;
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const uint32_t slot = state.work8;
    const uint32_t type = state.work9;
    // A "?" anywhere among the parameters shows help, even for an inactive device.
    for (uint32_t i = cursor; i < tokenCount; ++i)
        if (IsHelp(Token(i))) return ShowDevHelp(true, type, i);
    if (!HwIsActive(slot)) return ReportMessage(kMsgNotPresentOrInactive);
    // Tokens are applied in order and processing stops at the first failure. Tokens before the
    // failing one have already been stored.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const CliResult r = SetDevToken(slot, type, Token(i));
        if (r != 0) return r;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdShowDev(const CliNode*) {
    const uint32_t helpCode = state.flag1 ? kHelpShowDevExt : kHelpShowDev;
    const CliResult parsed = ParseDevArg(helpCode, true);
    if (parsed != 0) return parsed;
    // Only a single "?" may follow the device argument. For an all-devices selection it shows the
    // general help; otherwise it shows the help of the selected type.
    if (cursor < tokenCount) {
        if (!IsHelp(Token(cursor))) return ReportMessage(kMsgUnexpected, Token(cursor));
        if (state.selectKind == kDevSelectAll) return ShowHelpAll(helpCode);
        return ShowDevHelp(false, state.work9, cursor);
    }
    // A single device is printed at once. Other selections are paged by ShowDevNext.
    if (state.selectKind == kDevSelectOne) {
        const uint32_t slot = state.work8;
        if (!HwIsActive(slot)) return ReportMessage(kMsgNotPresentOrInactive);
        CliAppendDeviceStatusLine(slot, out, 2);
        DevAppendParams(out, slot, state.work9, scratchA, sizeof scratchA);
        return FinishOutput(out);
    }
    state.subPos = 1;
    return ShowDevNext(nullptr);
}

// One present and active device a pass, kinds in display order.
CliResult CCliSession::ShowDevNext(const CliNode*) {
    // state.index walks the kinds up to state.last, and state.first walks device numbers up to
    // state.work10. When the kind changes, state.first starts again at 1.
    for (; state.index < state.last; ++state.index, state.first = 1) {
        // An all-devices selection takes its kinds from kDevDisplayOrder; otherwise the single
        // type in state.work9 is used.
        const uint32_t type = state.selectKind == kDevSelectAll ? kDevDisplayOrder[state.index] : state.work9;
        for (; state.first <= state.work10; ++state.first) {
            uint32_t slot = 0;
            if (!HwFind(type, state.first, &slot) || !HwIsActive(slot)) continue;
            // The early return skips the loop's own increment, so state.first is advanced here and
            // the next call resumes after this device.
            ++state.first;
            // state.work5 counts the devices shown so far. Only the first device passes 2 to the
            // status line; the rest pass 1.
            CliAppendDeviceStatusLine(slot, out, state.work5++ == 0 ? 2 : 1);
            DevAppendParams(out, slot, type, scratchA, sizeof scratchA);
            CommitOutput();
            return MoreOutput(&CCliSession::ShowDevNext);
        }
    }
    // No device was shown in any pass, so the message replaces an empty listing.
    if (state.work5 == 0) return ReportMessage(kMsgNoDevices);
    out.Clear();
    return FinishOutput(out);
}
