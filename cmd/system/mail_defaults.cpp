// Mail settings shown with what SYS and AUTO stand for.
#include "cmd/system/mail_defaults.h"

#include <cstring>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "confdb/general/general_blocks.h"
#include "confdb/general/sys_values.h"
#include "lists/list_names.h"

namespace {

// Error codes the header promises: 17 when out cannot hold the text, 15 for a mode the owner does
// not have. Owners' own errors pass through unchanged.
constexpr int kNoRoom = 17;
constexpr int kBadMode = 15;
// List and body references with these values select the system-wide setting, which is read from
// the general block and shown in parentheses after SYS.
constexpr uint8_t kSystemList = 254;
constexpr uint8_t kSystemBody = 255;
// Column limit of AppendWrapped: each line holds at most 79 characters, indent included.
constexpr int kLineWidth = 79;

// The owner's address for a selector, into buffer.
int OwnerAddress(int owner, int paramId, const cMailAddrSel* value, char* buffer, uint32_t size)
{
    // General settings have two sender getters: kSysCfMailFrom picks one and any other paramId the
    // other. The other known owners resolve the selector themselves; an unknown owner gets
    // kBadMode.
    switch (owner) {
    case kMailOwnerGeneral:
        return paramId == kSysCfMailFrom ? SysGetCfMailSender(buffer, size) : SysGetSenderAddress(buffer, size);
    case kMailOwnerCtiSys:
        return CtiSysResolveMailFrom(value, buffer, size);
    case kMailOwnerAlarm:
        return AlarmSenderAddress(value, buffer, size);
    case kMailOwnerAlert:
        return AlertSenderAddress(value, buffer, size);
    case kMailOwnerIpBan:
        return IpBanGetSenderAddress(value, buffer, size);
    default:
        return kBadMode;
    }
}

// Copies text into out, cut to outSize - 1 characters.
void CopyBounded(const char* text, char* out, int outSize)
{
    // outSize must be at least 1, since strnlen reads at most outSize - 1 characters. With outSize
    // 4, "DFT" fits whole and "ABCDE" becomes "ABC".
    const size_t n = strnlen(text, static_cast<size_t>(outSize) - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// A text in pieces of 79 - indent characters, every further piece on a new
// line after indent blanks.
void AppendWrapped(cTextStream& stream, const char* text, int indent)
{
    // Example: indent 20 gives width 59, so a 130-character text goes out as 59, 59 and 12
    // characters, the last two each after a line end and 20 blanks. An indent of 78 or more falls
    // back to one character per line so the loop still advances.
    const size_t width = indent < kLineWidth - 1 ? static_cast<size_t>(kLineWidth - indent) : 1;
    size_t left = std::strlen(text);
    bool first = true;
    // An empty text appends nothing, not even an empty line.
    while (left > 0) {
        const size_t n = left < width ? left : width;
        if (!first)
            stream.AppendNewline().AppendSpaces(static_cast<uint32_t>(indent));
        stream.AppendBytes(text, static_cast<uint32_t>(n));
        text += n;
        left -= n;
        first = false;
    }
}

}  // namespace

int SysCmdFormatMailFrom(int owner, int paramId, const cMailAddrSel* value, char* out, int outSize)
{
    if (!out || outSize <= 0)
        return kNoRoom;
    // out is emptied first, so every later failure leaves an empty string rather than stale text.
    out[0] = '\0';
    if (!value)
        return kBadMode;
    const char* prefix = nullptr;
    switch (value->mode) {
    case cMailAddrSel::kSys:
        prefix = "SYS (";
        break;
    case cMailAddrSel::kAuto:
        prefix = "AUTO (";
        break;
    case cMailAddrSel::kList:
        // A list selector is shown as the bare owner address, with no SYS or AUTO prefix.
        return OwnerAddress(owner, paramId, value, out, static_cast<uint32_t>(outSize));
    case cMailAddrSel::kOther:
        // Only the address-ban owner has this mode, and it shows the fixed text DFT.
        if (owner != kMailOwnerIpBan)
            return kBadMode;
        CopyBounded("DFT", out, outSize);
        return 0;
    default:
        return kBadMode;
    }
    const int used = static_cast<int>(std::strlen(prefix));
    // Room for the prefix, one character, the parenthesis and the NUL.
    if (outSize < used + 3)
        return kNoRoom;
    std::memcpy(out, prefix, static_cast<size_t>(used));
    // The owner writes after the prefix with one byte held back for the closing parenthesis.
    // Example: outSize 20 and "SYS (" (5 characters) leave a 14-byte buffer, so a 13-character
    // address ends at out[17], ')' goes to out[18] and the NUL to out[19].
    const int r = OwnerAddress(owner, paramId, value, out + used, static_cast<uint32_t>(outSize - used - 1));
    if (r != 0) {
        // The prefix already copied is dropped, so the caller sees an empty string together with
        // the owner's code.
        out[0] = '\0';
        return r;
    }
    const size_t n = std::strlen(out);
    out[n] = ')';
    out[n + 1] = '\0';
    return 0;
}

int SysCmdAppendMailFrom(int owner, int paramId, const cMailAddrSel* value, cTextStream& stream, int indent,
                         char* scratch, int scratchSize)
{
    const int r = SysCmdFormatMailFrom(owner, paramId, value, scratch, scratchSize);
    // The whole text is built in scratch first, and the stream gets it only on success.
    if (r == 0)
        AppendWrapped(stream, scratch, indent);
    return r;
}

int SysCmdFormatMailTo(const char* text, char* out, int outSize)
{
    if (!out || outSize <= 0)
        return kNoRoom;
    if (!text)
        text = "";
    // Any value other than SYS, compared without case, is copied as given and cut to outSize - 1.
    if (!TxtEqualNoCase(text, "SYS")) {
        CopyBounded(text, out, outSize);
        return 0;
    }
    char system[129] = {};
    uint32_t length = sizeof system;
    // A failed read shows "SYS ()". The last byte is forced to NUL in case the stored value fills
    // all 129 bytes.
    if (SysGetParam(kSysGeneralBlock, kSysMailTo, system, &length) != CFG_SUCCESS)
        system[0] = '\0';
    system[sizeof system - 1] = '\0';
    cTextStream s;
    // The stream writes straight into out, so the composed text is left in the caller's buffer.
    s.Bind(out, static_cast<uint32_t>(outSize));
    s.AppendText("SYS").AppendText(" (").AppendText(system).AppendChar(')');
    s.Finish();
    return 0;
}

int SysCmdAppendMailTo(const char* text, cTextStream& stream, int indent, char* scratch, int scratchSize)
{
    // Every format failure is reported as kNoRoom, whatever its cause.
    if (SysCmdFormatMailTo(text, scratch, scratchSize) != 0)
        return kNoRoom;
    AppendWrapped(stream, scratch, indent);
    return 0;
}

int SysCmdAppendMailToList(uint8_t listRef, cTextStream& stream, char* scratch, int scratchSize, bool quoted)
{
    if (!scratch || scratchSize <= 0)
        return kNoRoom;
    char name[kListNameTextSize] = {};
    // 0 means no list and shows "#". 254 shows SYS with the configured list, falling back to list
    // 0 when the read fails.
    if (listRef == 0) {
        stream.AppendChar('#');
    } else if (listRef == kSystemList) {
        uint8_t system = 0;
        uint32_t length = sizeof system;
        if (SysGetParam(kSysGeneralBlock, kSysMailToList, &system, &length) != CFG_SUCCESS)
            system = 0;
        ListFormatName(system, name, false);
        stream.AppendText("SYS").AppendText(" (").AppendText(name).AppendChar(')');
    } else {
        ListFormatName(listRef, name, false);
        if (quoted)
            stream.AppendChar('\'').AppendText(name).AppendChar('\'');
        else
            stream.AppendText(name);
    }
    return 0;
}

int SysCmdAppendMailBody(int owner, uint8_t kind, cTextStream& stream)
{
    const char* name = nullptr;
    // Each listed owner names its own body kinds; any other owner, the general one included, uses
    // the system names. A null name appends nothing.
    switch (owner) {
    case kMailOwnerAlarm:
        name = AlarmMailBodyName(kind);
        break;
    case kMailOwnerIpBan:
        name = IpBanMailBodyName(kind);
        break;
    case kMailOwnerAlert:
        name = AlertMailBodyText(kind);
        break;
    default:
        name = SysMailBodyFormatName(kind);
        break;
    }
    stream.AppendText(name ? name : "");
    // Kind 255 stands for the system default, so the configured kind follows in parentheses, or
    // kind 0 when it cannot be read.
    if (kind == kSystemBody) {
        uint8_t system = 0;
        uint32_t length = sizeof system;
        if (SysGetParam(kSysGeneralBlock, kSysMailBody, &system, &length) != CFG_SUCCESS)
            system = 0;
        stream.AppendText(" (").AppendText(SysMailBodyFormatName(system)).AppendChar(')');
    }
    return 0;
}
