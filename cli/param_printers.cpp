// The resource parameter printer, the "Not Saved" status lines and the
// fixed-width wrap of long texts.
#include "cli/param_printers.h"

#include <cstring>

#include "cli/session.h"
#include "cli/subsystem_services.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"

namespace {

// This parameter's value is a port index, shown as the resource name of that port, or as "NONE"
// for kPortNone.
constexpr uint16_t kLowerPortParam = 4;
// Shown through KwLogMaskText instead of as a number.
constexpr uint16_t kLogParam = 6;
// Indent of every resource row line and every section ruler.
constexpr uint32_t kLeadBlanks = 7;
constexpr uint32_t kLineWidth = 79;
constexpr uint32_t kCtiPortLineWidth = 70;
constexpr char kNotSaved[] = "Not Saved (SAVE CONF)";

// The user table's state counts its two preference tables too.
constexpr uint16_t kUserTable = 4104;
// The list includes 4104 itself; the status line of table 4104 is written when any of the three
// tables is modified.
constexpr uint16_t kUserTables[] = {4104, 4105, 4106};

void AppendNotSaved(cTextStream& stream, uint32_t width)
{
    // The text is 21 characters, so kFixed is 24. Width 79 adds 55 dashes for a 79-character line,
    // width 70 adds 46, and a width of 24 or less adds none.
    constexpr uint32_t kFixed = sizeof kNotSaved - 1 + 3;  // "- " and a blank
    stream.AppendText("- ").AppendText(kNotSaved).AppendChar(' ');
    stream.AppendRepeat('-', width > kFixed ? width - kFixed : 0).AppendNewline();
}

bool AppendIf(bool modified, cTextStream& stream, uint32_t width)
{
    if (modified)
        AppendNotSaved(stream, width);
    return modified;
}

}  // namespace

// The breaks are written whether or not the status line follows.
bool CliAppendTableStatusLine(uint16_t table, cTextStream& stream, uint8_t breaks)
{
    for (uint8_t i = 0; i < breaks; ++i)
        stream.AppendNewline();
    bool modified = TabIsModified(table);
    if (table == kUserTable)
        for (uint16_t id : kUserTables)
            modified = modified || TabIsModified(id);
    return AppendIf(modified, stream, kLineWidth);
}

bool CliAppendResStatusLine(uint32_t type, uint32_t number, uint32_t width, cTextStream& stream)
{
    // Width 0 writes nothing and returns false; type and number are cut to 16 bits for the lookup.
    if (width == 0)
        return false;
    return AppendIf(ResIsModified(static_cast<uint16_t>(type), static_cast<uint16_t>(number)), stream, width);
}

bool CliAppendDeviceStatusLine(uint32_t device, cTextStream& stream, uint8_t breaks)
{
    for (uint8_t i = 0; i < breaks; ++i)
        stream.AppendNewline();
    return AppendIf(HwIsModified(device), stream, kLineWidth);
}

bool CliAppendCtiPortStatusLine(uint32_t ctiPort, cTextStream& stream)
{
    // The flag is kept by row; the row of a port has no fixed relation to its number.
    uint32_t row = 0;
    // A number above 65535, or a port that is not found, writes nothing and returns false.
    if (ctiPort > UINT16_MAX || !CtiPortFind(static_cast<uint16_t>(ctiPort), &row))
        return false;
    return AppendIf(CtiPortIsRowModified(row), stream, kCtiPortLineWidth);
}

char* CliWrapText(const char* text, uint32_t indent, char* buffer, uint32_t size)
{
    if (!text || !buffer || size == 0 || indent >= kLineWidth)
        return buffer;
    const size_t length = std::strlen(text);
    // Example: indent 9 cuts 70-character chunks. 150 characters make 3 chunks and 173 written
    // bytes, but the first bound asks for 150 + 3 × 10 = 180, so a smaller buffer gets an empty
    // text. An empty text needs one byte and gets only the terminator.
    const size_t chunk = kLineWidth - indent;
    const size_t chunks = (length + chunk - 1) / chunk;
    // The written text: the characters, a break and indent between chunks,
    // and the terminator.
    const size_t written = length + (chunks > 1 ? (chunks - 1) * (indent + 2) : 0) + 1;
    if (size < length + chunks * (indent + 1) || size < written) {
        buffer[0] = '\0';
        return buffer;
    }
    char* p = buffer;
    for (size_t done = 0; done < length; done += chunk) {
        if (done != 0) {
            std::memcpy(p, "\r\n", 2);
            std::memset(p + 2, ' ', indent);
            p += 2 + indent;
        }
        const size_t n = length - done < chunk ? length - done : chunk;
        std::memcpy(p, text + done, n);
        p += n;
    }
    *p = '\0';
    return buffer;
}

char* CliWrapTextOrSys(const char* text, uint32_t indent, char* buffer, uint32_t size)
{
    if (text && buffer && text[0] == '\0') {
        std::memcpy(buffer, "SYS", 4);
        return buffer;
    }
    return CliWrapText(text, indent, buffer, size);
}

void CliAppendSectionRuler(cTextStream& stream, const char* title, const char* lead)
{
    constexpr uint32_t kRulerWidth = 72;
    const char* head = lead ? lead : "";
    const char* name = title ? title : "";
    // Example: lead "- " and title "IP" use 5 characters, leaving 67 dashes, 72 in all after the 7
    // blanks. A longer lead and title get no dashes.
    const size_t used = std::strlen(head) + std::strlen(name) + 1;
    stream.AppendSpaces(kLeadBlanks).AppendText(head).AppendText(name).AppendChar(' ');
    stream.AppendRepeat('-', used < kRulerWidth ? static_cast<uint32_t>(kRulerWidth - used) : 0).AppendNewline();
}

void CCliSession::ReportParamReadError(uint32_t code, uint16_t port, uint16_t paramId)
{
    // Writes two line breaks, then one line naming the error code, the port and the parameter id.
    out.AppendNewline().AppendNewline().AppendText("ERROR:").AppendHexFormat(code, 0, 4);
    out.AppendText(" GETTING PO:").AppendUInt(port);
    out.AppendText(" PARAMETER:").AppendHexFormat(paramId, 0, 4).AppendNewline();
}

void CCliSession::ShowResParamRows(uint32_t type, uint32_t number, const CliParamDisplayRow* rows, uint32_t count)
{
    uint16_t port = 0;
    // A failed lookup falls back to port 0.
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = 0;
    ShowPortParamRows(port, rows, count);
}

void CCliSession::ShowPortParamRows(uint16_t port, const CliParamDisplayRow* rows, uint32_t count)
{
    // Label rows print with their width. Value rows read the parameter into a zeroed u32, print
    // the label, then the value through the parameter id, the formatter or as a number. The first
    // read error reports and stops, leaving the later rows unprinted.
    out.AppendSpaces(kLeadBlanks);
    for (uint32_t i = 0; rows && i < count; ++i) {
        const CliParamDisplayRow& row = rows[i];
        const char* label = row.label ? row.label : "";
        if (row.paramId == 0 && row.size == 0) {
            out.AppendTextWidth(label, row.width);
        } else {
            uint32_t value = 0;
            uint32_t length = row.size;
            // The value is read into a u32: a wider row is refused.
            const CfgError r = row.size > sizeof value ? CfgError{CFG_INVALID_LENGTH}
                                                       : PortGetParam(port, row.paramId, &value, &length);
            if (r != CFG_SUCCESS) {
                ReportParamReadError(static_cast<uint32_t>(r), port, row.paramId);
                return;
            }
            out.AppendText(label);
            if (row.paramId == kLowerPortParam) {
                const char* text = "NONE";
                if (value != kPortNone) {
                    uint16_t type = 0;
                    uint16_t number = 0;
                    PortGetResource(static_cast<uint16_t>(value), &type, &number);
                    // scratchA is the session buffer shared by the name, log-mask and formatter
                    // texts; each text is written out before the next row reuses it.
                    ResNameToString(type, number, scratchA);
                    text = scratchA;
                }
                out.AppendTextWidth(text, row.width);
            } else if (row.paramId == kLogParam) {
                KwLogMaskText(static_cast<uint8_t>(value), scratchA);
                out.AppendTextWidth(scratchA, row.width);
            } else if (row.formatter) {
                const char* text = row.formatter(value, scratchA, sizeof scratchA);
                out.AppendTextWidth(text ? text : "", row.width);
            } else {
                out.AppendUIntWidth(value, row.width);
            }
        }
        if (row.lineBreak)
            out.AppendNewline();
    }
}

void CCliSession::AppendSecret(cTextStream& stream, const char* shown, bool set, uint32_t maskLength,
                               const char* unsetMark)
{
    // Super level shows the real text; other levels see maskLength stars when the value is set, or
    // the unset mark otherwise.
    if (login.IsSuperLevel())
        stream.AppendText(shown ? shown : "");
    else if (set)
        stream.AppendRepeat('*', maskLength);
    else
        stream.AppendText(unsetMark ? unsetMark : "");
}
