// D USER:, D USERE and D USERE:: users one parameter per line, section by
// section, in two passes per user.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/argument_parsers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/ip_values.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "lists/list_service.h"
#include "users/user_list_text.h"
#include "users/user_service.h"

namespace {

// Table id used for every record read, existence check, row count and status line here, so all of
// them must name the same table.
constexpr uint32_t kUserTable = 4104;
constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr CliMessageCode kMsgUserNameExpected = 371;
constexpr uint32_t kNoUser = 109;
// Every label takes this many columns before its value, and the same number is handed to
// CliWrapText so that wrapped text lines up with the value column.
constexpr uint32_t kLabelWidth = 22;
constexpr uint32_t kWrapSize = 512;
// Room for the longest text form of a field: GROUP: with ten names of 32
// characters and their commas (329 characters).
constexpr uint32_t kFieldTextSize = 512;
// Stored in userShow.mode before the section word is parsed, so that a CTINUM section reached from
// USERE: or USERE:: starts the numbers listing in its extended form.
constexpr int32_t kNumbersExtended = 18;
// In this login mode a super user's record shows only the USER, REAL-NAME, ID and ACT lines,
// because UserShowGeneral sets logins to false.
constexpr uint8_t kLoginLegacy = 0;
constexpr uint16_t kPrefPwd = 3;
// Mask length passed both to FormatForExport and to AppendSecret for the super user's password
// digest, so the formatted text and the shown secret use the same length.
constexpr uint32_t kMaskedDigest = 16;

// Section words: short and long name, and the code they select.
enum Section : uint8_t {
    // kSecAll is the default when no section word follows, and it is the value UserShowGeneral
    // receives whenever the extended view is on, whatever word was given.
    kSecAll = 0, kSecCti = 3, kSecPpp = 4, kSecFtp = 5, kSecHttp = 6, kSecMail = 7, kSecIax = 8, kSecSip = 9,
    kSecLdap = 10, kSecNumbers = 11, kSecAddrBook = 12, kSecChat = 13, kSecVo = 14, kSecCp = 15,
};
struct cSectionWord {
    const char* word;
    uint8_t code;
};
// Several words share one code: A and ALL both give kSecAll, CTIP, CLUS and OPC all give kSecCti,
// and AB and ADDRBOOK give kSecAddrBook.
constexpr cSectionWord kSectionWords[] = {
    {"A", kSecAll},         {"ALL", kSecAll},    {"CTIP", kSecCti},      {"CLUS", kSecCti},
    {"OPC", kSecCti},       {"PPP", kSecPpp},    {"FTP", kSecFtp},       {"HTTP", kSecHttp},
    {"MAIL", kSecMail},     {"IAX", kSecIax},    {"SIP", kSecSip},       {"LDAP", kSecLdap},
    {"CTINUM", kSecNumbers}, {"AB", kSecAddrBook}, {"ADDRBOOK", kSecAddrBook}, {"CHAT", kSecChat},
    {"VO", kSecVo},         {"CP", kSecCp},
};

// Linear search that ignores case; *code is written only on a match, so when false is returned the
// caller's value is left as it was.
bool SectionOf(const char* word, uint8_t* code) {
    for (const cSectionWord& w : kSectionWords)
        if (TxtEqualNoCase(word, w.word)) {
            *code = w.code;
            return true;
        }
    return false;
}

// The general part's CTI, address book, I/O map and OPC lines.
bool CtiLines(uint8_t section) {
    // HTTP is not in this list, so for an HTTP section UserShowGeneral adds only the IO-MAP and
    // CHAT lines and skips the CTI, address book and OPC lines.
    switch (section) {
    case kSecAll: case kSecCti: case kSecIax: case kSecSip: case kSecAddrBook: case kSecChat: case kSecVo:
        return true;
    default: return false;
    }
}

// Copies all N bytes of a fixed-size record field and writes a terminator at index N, so a field
// filled to its full length still prints as a C string. The buffer must hold at least N + 1 bytes,
// which is why most callers size it as sizeof field + 1.
template <size_t N>
void FieldText(const char (&field)[N], char* buffer) {
    std::memcpy(buffer, field, N);
    buffer[N] = '\0';
}

void Label(cTextStream& s, const char* label) { s.AppendTextWidth(label, -static_cast<int32_t>(kLabelWidth)); }

// A value padded to width (0 unpadded), "<Read Only>" after it when asked.
void Value(cTextStream& s, const char* text, uint32_t width, bool readOnly) {
    const size_t length = std::strlen(text);
    s.AppendText(text);
    // Padding is added only when the text is shorter than width. For example "YES" with width 6
    // gets three blanks, so the read-only marker starts at the same place on every line of that
    // width. Text at or past the width gets no blanks, and the marker follows it directly.
    if (length < width)
        s.AppendSpaces(static_cast<uint32_t>(width - length));
    if (readOnly)
        s.AppendText("<Read Only>");
}

void Line(cTextStream& s, const char* label, const char* text, uint32_t width = 0, bool readOnly = false) {
    Label(s, label);
    Value(s, text, width, readOnly);
    s.AppendNewline();
}

// The text form of a field.
void FieldLine(cTextStream& s, const cUserRecord& u, const char* label, uint16_t paramId, uint32_t width = 0,
               bool readOnly = false) {
    char text[kFieldTextSize];
    // The value formatted for paramId is printed at once, so the stack buffer only has to live for
    // this call; width and readOnly behave as in Value.
    Line(s, label, UserFieldFormat(&u, paramId, text, sizeof text), width, readOnly);
}

// A text wrapped at column 79 under the value column.
void WrappedLine(cTextStream& s, const char* label, const char* text, uint32_t width = 0, bool readOnly = false) {
    char wrapped[kWrapSize];
    // Cleared first so that the line prints an empty value if CliWrapText writes nothing into the
    // buffer.
    wrapped[0] = '\0';
    CliWrapText(text, kLabelWidth, wrapped, sizeof wrapped);
    Line(s, label, wrapped, width, readOnly);
}

void NumberLine(cTextStream& s, const char* label, uint32_t value, uint32_t width = 0) {
    // Twelve bytes hold the ten decimal digits of any uint32_t plus the terminator, so snprintf
    // never cuts the number.
    char text[12];
    std::snprintf(text, sizeof text, "%u", value);
    Line(s, label, text, width);
}

// A value equal to the field's sentinel prints SYS. The sentinel differs by field: callers pass
// 255 for the frequency and T38 fields and 0xFFFF for IAX-NETSTATS.
void SysOrNumberLine(cTextStream& s, const char* label, uint32_t value, uint32_t sys) {
    if (value == sys)
        Line(s, label, "SYS");
    else
        NumberLine(s, label, value);
}

void NoneOrNumberLine(cTextStream& s, const char* label, uint16_t value) {
    // Zero means no group and prints NONE instead of 0.
    if (value == 0)
        Line(s, label, "NONE");
    else
        NumberLine(s, label, value);
}

void ListOrAnyLine(cTextStream& s, const char* label, uint8_t listId) {
    char name[40] = {};
    // Id 0 prints "*". A nonzero id whose name lookup fails prints an empty value, because the
    // buffer is reset to "" rather than keeping whatever the failed lookup left in it.
    if (listId == 0 || ListGetName(listId, name, sizeof name) != 0)
        std::strcpy(name, listId == 0 ? "*" : "");
    Line(s, label, name);
}

// A name lookup that returns null prints UNKNOWN rather than passing null on to the stream.
const char* Named(const char* name) { return name ? name : "UNKNOWN"; }

const char* CtipTypeName(uint8_t code) {
    // Only codes 0, 1, 3, 4 and 255 have names; any other code, 2 included, prints UNKNOWN.
    switch (code) {
    case 0: return "*";
    case 1: return "USER";
    case 3: return "NET-PRIVATE";
    case 4: return "NET-PUBLIC";
    case 255: return "SYS";
    default: return "UNKNOWN";
    }
}

// Only 0, 1 and 255 are passed to KwDisableEnableSysName; any other code prints UNKNOWN without
// calling it.
const char* RgInName(uint8_t code) { return code <= 1 || code == 255 ? KwDisableEnableSysName(code) : "UNKNOWN"; }

const char* ClipRuleName(uint8_t code) {
    return code == 0 ? "PRIVATE" : code == 1 ? "PUBLIC" : code == 255 ? "SYS" : "UNKNOWN";
}

const char* BusyNochanName(uint8_t code) {
    static constexpr const char* kNames[] = {"NO", "IN", "OUT", "BOTH"};
    // The code is used as an index into the table, so anything at or past its length prints
    // UNKNOWN. For example 3 gives BOTH and 4 gives UNKNOWN.
    return code < std::size(kNames) ? kNames[code] : "UNKNOWN";
}

const char* PickupName(uint8_t code) {
    static constexpr const char* kNames[] = {"NO", "GROUPS", "ANY"};
    // Same indexing as BusyNochanName: codes 0 to 2 have names and 3 or more print UNKNOWN.
    return code < std::size(kNames) ? kNames[code] : "UNKNOWN";
}

// A host: DYNAMIC, the name (past 59 characters continued on a new line
// after 20 blanks) or the address with three digits per byte.
void HostLine(cTextStream& s, const char* label, const cHostOrAddr& host, bool guest) {
    Label(s, label);
    if (host.kind == cHostOrAddr::kAuto) {
        s.AppendText("DYNAMIC");
    } else if (host.kind == cHostOrAddr::kHostName) {
        char name[sizeof host.name + 1];
        FieldText(host.name, name);
        const size_t length = std::strlen(name);
        // Example: a 70-character name prints its first 59 characters, a line break, 20 blanks and
        // the remaining 11 characters. A name of 59 characters or fewer stays on one line.
        if (length >= 60) {
            s.AppendBytes(name, 59).AppendNewline().AppendSpaces(20).AppendText(name + 59);
        } else {
            s.AppendText(name);
        }
    } else {
        TxtAppendIPv4(s, host.address, 1);
    }
    // The marker is placed 7 blanks after the host value rather than at a fixed column, because
    // the host can be of any length.
    if (guest)
        s.AppendSpaces(7).AppendText("<Read Only>");
    s.AppendNewline();
}

void IaxPermitLine(cTextStream& s, const cIpRangeOrList& permit) {
    Label(s, "IAX-IP-PERMIT:");
    // No list and the full range 0 to 0xFFFFFFFF is printed as "*".
    if (permit.list == 0 && permit.first == 0 && permit.last == 0xFFFFFFFF) {
        s.AppendText("*");
    } else if (permit.list != 0) {
        char name[40] = {};
        if (ListGetName(permit.list, name, sizeof name) == 0)
            s.AppendText(name);
    } else {
        TxtAppendIPv4(s, permit.first, 1);
        // A single address prints once, and a range prints as first:last.
        if (permit.last != permit.first) {
            s.AppendChar(':');
            TxtAppendIPv4(s, permit.last, 1);
        }
    }
    s.AppendNewline();
}

void IaxAddrBookLine(cTextStream& s, const cPartyNumber& number) {
    Label(s, "IAX-ADDRBOOK-NUM:");
    // An IsAny number prints the word IAX-NUMBER. Otherwise each N in the formatted text is
    // replaced by that word, so "N12" prints as IAX-NUMBER12.
    if (number.IsAny()) {
        s.AppendText("IAX-NUMBER");
    } else {
        char text[64] = {};
        number.FormatBounded(text, sizeof text);
        for (const char* p = text; *p; ++p) {
            if (*p == 'N')
                s.AppendText("IAX-NUMBER");
            else
                s.AppendChar(*p);
        }
    }
    s.AppendNewline();
}

void HtmlLine(cTextStream& s, const char* label, const cMailAddrSel& path) {
    // In kSys mode SYS is printed and the stored text is ignored. In every other mode the text
    // field is copied, terminated and wrapped.
    if (path.mode == cMailAddrSel::kSys) {
        Line(s, label, "SYS");
        return;
    }
    char text[sizeof path.text + 1];
    FieldText(path.text, text);
    WrappedLine(s, label, text);
}

void PasswordMarkLine(cTextStream& s, const char* label, bool stored) {
    // Eight stars when a password is stored and eight blanks when not, so the stored value is
    // never printed and the line keeps the same width either way.
    Line(s, label, stored ? "********" : "        ");
}

// ---- Service sections: the first line when the section is asked for, the
// service is on or the view is extended; the other lines when the service
// is on or the view is extended.

bool Shows(uint8_t section, uint8_t own, uint8_t service, bool extended) {
    // ShowUserNext calls each service function only for kSecAll or for that service's own section.
    // So with ALL, a service that is off prints nothing in the normal view, while naming the
    // section (for example SIP) prints at least its first line even when the service is off.
    return section == own || service != 0 || extended;
}

void UserShowLdap(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecLdap, u.ldap, extended))
        return;
    FieldLine(s, u, "LDAP:", 133, 6);
    // The own-address-book line is shown only when LDAP is on or the view is extended, and it is
    // marked read only for guests.
    if (u.ldap != 0 || extended)
        FieldLine(s, u, "LDAP-OWN-ADDRBOOK:", 134, 45, UserRowIsGuest(u));
}

void UserShowPpp(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecPpp, u.ppp, extended))
        return;
    // The PPP line is marked read only for guests. The resource, neighbour, mask and route lines
    // follow only when PPP is on or the view is extended.
    FieldLine(s, u, "PPP:", 6, 45, UserRowIsGuest(u));
    if (u.ppp == 0 && !extended)
        return;
    FieldLine(s, u, "PPP-AUTH:", 9);
    FieldLine(s, u, "PPP-RES:", 7);
    FieldLine(s, u, "PPP-NEIGH:", 10);
    FieldLine(s, u, "PPP-MASK:", 11);
    FieldLine(s, u, "PPP-ROUTE:", 12);
}

void UserShowFtp(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecFtp, u.ftp, extended))
        return;
    FieldLine(s, u, "FTP:", 13, 6);
    if (u.ftp == 0 && !extended)
        return;
    // The home directory is printed from a raw record field rather than through UserFieldFormat,
    // so it is copied and terminated before being wrapped.
    char home[sizeof u.ftpHomedir + 1];
    FieldText(u.ftpHomedir, home);
    WrappedLine(s, "FTP-HOMEDIR:", home);
    FieldLine(s, u, "FTP-PROT:", 15);
}

void UserShowHttp(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecHttp, u.http, extended))
        return;
    const bool guest = UserRowIsGuest(u);
    // HTTP and HTTP-LEVEL are read only for guests and admins, while the home URL and HTTP-PROT
    // lines are read only for guests alone.
    const bool guestOrAdmin = guest || UserRowIsAdmin(u);
    FieldLine(s, u, "HTTP:", 16, 45, guestOrAdmin);
    if (u.http == 0 && !extended)
        return;
    FieldLine(s, u, "HTTP-LEVEL:", 158, 45, guestOrAdmin);
    char url[kFieldTextSize];
    WrappedLine(s, "HTTP-HOME-URL:", UserFieldFormat(&u, 151, url, sizeof url), 45, guest);
    FieldLine(s, u, "HTTP-PROT:", 17, 45, guest);
}

void UserShowMail(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecMail, u.mail, extended))
        return;
    // The MAIL, IAX and SIP first lines print the record flag through KwNoYesName instead of a
    // formatted field, padded to 6 columns.
    Line(s, "MAIL:", KwNoYesName(u.mail), 6);
    if (u.mail == 0 && !extended)
        return;
    FieldLine(s, u, "MAIL-MB-MAXSIZE:", 21);
    FieldLine(s, u, "MAIL-MB-MAXMAILS:", 23);
    FieldLine(s, u, "MAIL-MSG-LIFETIME:", 22);
    FieldLine(s, u, "MAIL-AUTH:", 24);
}

void UserShowVo(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecVo, u.vo, extended))
        return;
    FieldLine(s, u, "VO:", 144);
    if (u.vo == 0 && !extended)
        return;
    // The channel count comes straight from the record and is padded to 6 columns.
    NumberLine(s, "VO-CHANNELS:", u.voChannels, 6);
    FieldLine(s, u, "VO-CDI-PERMIT:", 165);
    FieldLine(s, u, "VO-PS-NUM:", 146);
    FieldLine(s, u, "VO-CB-NUM:", 147);
    FieldLine(s, u, "VO-CB-CGO:", 148);
}

void UserShowIax(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecIax, u.iax, extended))
        return;
    Line(s, "IAX:", KwNoYesName(u.iax), 6);
    if (u.iax == 0 && !extended)
        return;
    const bool guest = UserRowIsGuest(u);
    // One buffer is used in turn by FmtSrcAddrSel, FormatBounded, FieldText and the other fills
    // below. Each result is printed by its Line call before the next fill, so moving a fill after
    // a later Line would print the wrong value.
    char text[kFieldTextSize];
    HostLine(s, "IAX-HOST:", u.iaxHost, guest);
    FmtSrcAddrSel(u.iaxSrcadd, text, sizeof text);
    Line(s, "IAX-SRCADD:", text);
    Label(s, "IAX-PORT:");
    // Port 0 prints DYNAMIC. A nonzero port with a DYNAMIC host prints (DYNAMIC) in brackets
    // instead of the number; otherwise the number is printed. The guest marker follows 5 blanks
    // later.
    if (u.iaxPort == 0)
        s.AppendText("DYNAMIC");
    else if (u.iaxHost.kind == cHostOrAddr::kAuto)
        s.AppendText("(DYNAMIC)");
    else
        s.AppendUInt(u.iaxPort);
    if (guest)
        s.AppendSpaces(5).AppendText("<Read Only>");
    s.AppendNewline();
    IaxPermitLine(s, u.iaxIpPermit);
    NumberLine(s, "IAX-MAXSES-BID:", u.iaxMaxsesBid);
    NumberLine(s, "IAX-MAXSES-IN:", u.iaxMaxsesIn);
    NumberLine(s, "IAX-MAXSES-OUT:", u.iaxMaxsesOut);
    ListOrAnyLine(s, "IAX-CDI-PERMIT:", u.iaxCdiPermit);
    Line(s, "IAX-NUMBER:", u.iaxNumber.FormatBounded(text, sizeof text));
    IaxAddrBookLine(s, u.iaxAddrbookNum);
    // An empty first digit means no calling number is set, and it prints AUTO.
    Line(s, "IAX-CG-NUM:", u.iaxCgNum.digits[0] == '\0' ? "AUTO" : u.iaxCgNum.FormatBounded(text, sizeof text));
    Line(s, "IAX-FWD-CG-NUM:", Named(UserFwdCgNumName(u.iaxFwdCgNum)));
    Line(s, "IAX-CTIP-TYPE:", CtipTypeName(u.iaxCtipType));
    Line(s, "IAX-RG-IN:", RgInName(u.iaxRgIn));
    Line(s, "IAX-ROUTE-BY-SD:", KwNoYesName(u.iaxRouteBySd), 45, guest);
    Line(s, "IAX-PROVIDE-SG:", KwNoYesName(u.iaxProvideSg));
    Line(s, "IAX-CLIP-RULE:", ClipRuleName(u.iaxClipRule));
    Line(s, "IAX-BUSY-NOCHAN:", BusyNochanName(u.iaxBusyNochan));
    NoneOrNumberLine(s, "IAX-LCS-GROUP:", u.iaxLcsGroup);
    Line(s, "IAX-CPO:", KwNoYesSysName(u.iaxCpo));
    Line(s, "IAX-CPO-STATE:", Named(UserIaxCpoStateName(u.iaxCpoState)));
    Line(s, "IAX-CPO-DROP:", KwNoYesSysName(u.iaxCpoDrop));
    Line(s, "IAX-SS:", KwNoYesSysName(u.iaxSs));
    Line(s, "IAX-SS-PICKUP:", PickupName(u.iaxSsPickup));
    Line(s, "IAX-SS-PRES-CG:", KwNoYesSysName(u.iaxSsPresCg));
    Line(s, "IAX-SS-CF-DND:", KwNoYesName(u.iaxSsCfDnd));
    Line(s, "IAX-SS-VM:", KwNoYesName(u.iaxSsVm));
    // The context is a raw record field, copied and terminated in the shared buffer before it is
    // printed.
    FieldText(u.iaxContext, text);
    Line(s, "IAX-CONTEXT:", text);
    Line(s, "IAX-PROVIDE-NAME:", Named(UserIaxProvideNameName(u.iaxProvideName)));
    Line(s, "IAX-AUTH:", Named(UserIaxAuthName(static_cast<uint8_t>(u.iaxAuth))));
    // 0 prints NO, 0xFFFF prints SYS, and any other value prints its number.
    if (u.iaxNetstats == 0)
        Line(s, "IAX-NETSTATS:", "NO");
    else
        SysOrNumberLine(s, "IAX-NETSTATS:", u.iaxNetstats, 0xFFFF);
    Line(s, "IAX-TRUNK:", KwNoYesSysName(u.iaxTrunk));
    SysOrNumberLine(s, "IAX-TRUNK-FREQ:", u.iaxTrunkFreq, 255);
    Line(s, "IAX-TRUNK-TS:", KwNoYesSysName(u.iaxTrunkTs));
    SysOrNumberLine(s, "IAX-CHAN-FREQ:", u.iaxChanFreq, 255);
    Line(s, "IAX-TRANSFER:", Named(UserIaxTransferName(u.iaxTransfer)));
    Line(s, "IAX-DISC-AUDIO:", KwNoYesSysName(u.iaxDiscAudio));
    HtmlLine(s, "IAX-HTML-IN:", u.iaxHtmlIn);
    HtmlLine(s, "IAX-HTML-OUT:", u.iaxHtmlOut);
    FieldText(u.iaxRemUser, text);
    Line(s, "IAX-REM-USER:", text);
    // Only the first byte of the stored password decides which mark is printed.
    PasswordMarkLine(s, "IAX-REM-PASS:", u.iaxRemPass[0] != 0);
    Line(s, "IAX-REM-AUTH:", Named(UserIaxAuthName(static_cast<uint8_t>(u.iaxRemAuth))));
    Line(s, "IAX-REM-REG:", KwNoYesName(u.iaxRemReg), 45, guest);
}

void UserShowSip(const cUserRecord& u, uint8_t section, cTextStream& s, bool extended) {
    if (!Shows(section, kSecSip, u.sip, extended))
        return;
    Line(s, "SIP:", KwNoYesName(u.sip), 6);
    if (u.sip == 0 && !extended)
        return;
    const bool guest = UserRowIsGuest(u);
    char text[kFieldTextSize];
    // Type codes that UserSipTypeIsValid rejects print UNKNOWN without being passed to
    // UserSipTypeName.
    Line(s, "SIP-TYPE:", UserSipTypeIsValid(u.sipType) ? UserSipTypeName(u.sipType) : "UNKNOWN", 45, guest);
    FieldText(u.sipDomain, text);
    WrappedLine(s, "SIP-DOMAIN:", text);
    HostLine(s, "SIP-HOST:", u.sipHost, guest);
    Label(s, "SIP-REMPORT:");
    // Unlike IAX-PORT, the host kind is not looked at here: 0 prints DYNAMIC and anything else
    // prints its number, with the guest marker 7 blanks after it.
    if (u.sipRemport == 0)
        s.AppendText("DYNAMIC");
    else
        s.AppendUInt(u.sipRemport);
    if (guest)
        s.AppendSpaces(7).AppendText("<Read Only>");
    s.AppendNewline();
    FieldLine(s, u, "SIP-LOCPORT:", 140);
    FieldLine(s, u, "SIP-SRCADD:", 75);
    FieldLine(s, u, "SIP-IP-PERMIT:", 78);
    FieldLine(s, u, "SIP-MAXSES-BID:", 155);
    FieldLine(s, u, "SIP-MAXSES-IN:", 156);
    FieldLine(s, u, "SIP-MAXSES-OUT:", 157);
    Line(s, "SIP-BUSY-INUSE:", KwNoYesName(u.sipBusyInuse));
    FieldLine(s, u, "SIP-CDI-HEADER:", 174);
    ListOrAnyLine(s, "SIP-CDI-PERMIT:", u.sipCdiPermit);
    FieldLine(s, u, "SIP-NUMBER:", 80);
    FieldLine(s, u, "SIP-ADDRBOOK-NUM:", 137);
    FieldLine(s, u, "SIP-CG-NUM:", 81);
    FieldLine(s, u, "SIP-FWD-CG-NUM:", 82);
    // Display-name codes above 6 print UNKNOWN instead of formatting their field.
    if (u.sipDisplayName > 6)
        Line(s, "SIP-DISPLAY-NAME:", "UNKNOWN");
    else
        FieldLine(s, u, "SIP-DISPLAY-NAME:", 172);
    Line(s, "SIP-CTIP-TYPE:", CtipTypeName(u.sipCtipType));
    Line(s, "SIP-RG-IN:", RgInName(u.sipRgIn));
    Line(s, "SIP-ROUTE-BY-SD:", KwNoYesName(u.sipRouteBySd), 45, guest);
    Line(s, "SIP-PROVIDE-SG:", KwNoYesName(u.sipProvideSg));
    Line(s, "SIP-CLIP-RULE:", ClipRuleName(u.sipClipRule));
    Line(s, "SIP-BUSY-NOCHAN:", BusyNochanName(u.sipBusyNochan));
    NoneOrNumberLine(s, "SIP-LCS-GROUP:", u.sipLcsGroup);
    Line(s, "SIP-CPO-RTP:", KwNoYesSysName(u.sipCpoRtp));
    FieldLine(s, u, "SIP-CPO-SIGNALLING:", 109);
    Line(s, "SIP-RCC:", KwNoYesName(u.sipRcc));
    FieldLine(s, u, "SIP-OPC-AUTOANSWER:", 68);
    Line(s, "SIP-PROVIDE-HI:", KwNoYesSysName(u.sipProvideHi));
    Line(s, "SIP-SS:", KwNoYesName(u.sipSs));
    Line(s, "SIP-SS-PICKUP:", PickupName(u.sipSsPickup));
    Line(s, "SIP-SS-PRES-CG:", KwNoYesName(u.sipSsPresCg));
    Line(s, "SIP-SS-CF-DND:", KwNoYesName(u.sipSsCfDnd));
    Line(s, "SIP-SS-VM:", KwNoYesName(u.sipSsVm));
    SysOrNumberLine(s, "SIP-CHAN-FREQ:", u.sipChanFreq, 255);
    FieldLine(s, u, "SIP-REMOTE-NAT:", 94);
    FieldLine(s, u, "SIP-LOCAL-NAT:", 95);
    FieldLine(s, u, "SIP-EXTERNAL-IP:", 96);
    Line(s, "SIP-PRACK:", KwNoYesName(u.sipPrack));
    // The qualify and keepalive helpers fill the shared buffer, and Line prints each result before
    // the next one overwrites it.
    Line(s, "SIP-QUALIFY:", UserSipQualifyName(u.sipQualify, text, sizeof text));
    Line(s, "SIP-SEND-Q850:", KwNoYesName(u.sipSendQ850));
    Line(s, "SIP-KEEPALIVE:", UserSipKeepaliveName(u.sipKeepalive, text, sizeof text));
    FieldLine(s, u, "SIP-DTMF-MODE:", 98);
    Line(s, "SIP-DISC-AUDIO:", KwNoYesSysName(u.sipDiscAudio));
    FieldLine(s, u, "SIP-BC-TRANSP:", 102);
    Line(s, "SIP-T38:", KwNoYesSysName(u.sipT38));
    Line(s, "SIP-T38-G711:", KwNoYesSysName(u.sipT38G711));
    SysOrNumberLine(s, "SIP-T38-PACKING:", u.sipT38Packing, 255);
    FieldLine(s, u, "SIP-T38-REDUND:", 122);
    SysOrNumberLine(s, "SIP-T38-REDUND-PCK:", u.sipT38RedundPck, 255);
    FieldLine(s, u, "SIP-UA:", 124);
    FieldLine(s, u, "SIP-UA-PERMIT:", 125);
    FieldLine(s, u, "SIP-REM-USER:", 90);
    PasswordMarkLine(s, "SIP-REM-PASS:", u.sipRemPass[0] != 0);
    FieldLine(s, u, "SIP-REM-AUTH-USER:", 153);
    NumberLine(s, "SIP-REM-REG-EXPIRY:", u.sipRemRegExpiry);
    Line(s, "SIP-REM-REG:", KwNoYesName(u.sipRemReg), 45, guest);
}

bool ReadUser(uint32_t row, cUserRecord* u) {
    // A row counts only when the read succeeds and its used flag is exactly 1. Rows that fail
    // either test are skipped by ShowUserNext without any output.
    return TabGetRecord(kUserTable, row, u, sizeof *u) == CFG_SUCCESS && u->used == 1;
}

// A or ALL, in any case, selects every user.
bool IsAllPattern(const char* pattern) { return TxtEqualNoCase(pattern, "A") || TxtEqualNoCase(pattern, "ALL"); }

}  // namespace

void CCliSession::UserShowGeneral(uint8_t loginMode, const cUserRecord& u, uint8_t section, cTextStream& s,
                                  bool extended)
{
    const bool super = UserRowIsSuper(u);
    const bool guest = UserRowIsGuest(u);
    const bool admin = UserRowIsAdmin(u);
    // False only for a super user in legacy login mode. In that case the PWD line is left out and
    // the record ends after ACT.
    const bool logins = !super || loginMode != kLoginLegacy;
    char text[kFieldTextSize];
    FieldText(u.user, text);
    Line(s, "USER:", text);
    FieldLine(s, u, "REAL-NAME:", 117, 45, super);
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(u.id));
    // ID is always marked read only.
    Line(s, "ID:", text, 45, true);
    if (logins) {
        Label(s, "PWD:");
        if (super) {
            cPasswordDigest digest{};
            uint32_t length = sizeof digest;
            // If the preference read fails, the digest is reset to empty, so the line shows as if
            // no password were stored.
            if (UserPrefGetField(u.id, kPrefPwd, &digest, &length) != 0)
                digest = cPasswordDigest{};
            char shown[80] = {};
            digest.FormatForExport(shown, sizeof shown, false, kMaskedDigest);
            // Whether the masked text is shown depends on the digest not being empty.
            AppendSecret(s, shown, !digest.IsEmpty(), kMaskedDigest, "");
        } else {
            // Users other than super get only a mark of whether their password is empty.
            UserListAppendPwdMark(s, UserPrefPasswordIsEmpty(u.id), 0);
        }
        s.AppendNewline();
    }
    Line(s, "ACT:", KwNoYesName(u.act), 45, super);
    if (!logins)
        return;
    Line(s, "CP-LEVEL:", UserCpLevelShortName(u.cpLevel), 45, super || guest);
    FieldLine(s, u, "SSH-IP-PERMIT:", 166);
    FieldLine(s, u, "TELNET-IP-PERMIT:", 167);
    // A super user's general part ends after the telnet permit line. ShowUserNext also skips every
    // service section for super, so only the end line follows.
    if (super)
        return;
    // CTI-ROLE and GROUP are left out only for the CP section in the normal view.
    if (section != kSecCp || extended) {
        FieldLine(s, u, "CTI-ROLE:", 154);
        // GROUP can hold up to ten names, so it is wrapped rather than printed on one line.
        WrappedLine(s, "GROUP:", UserFieldFormat(&u, 5, text, sizeof text));
    }
    const bool cti = CtiLines(section);
    if (cti) {
        FieldLine(s, u, "CTIP:", 114);
        FieldLine(s, u, "CTIP-CDI-PERMIT:", 161);
        FieldLine(s, u, "CLUS:", 115);
        FieldLine(s, u, "CLUS-CDI-PERMIT:", 162);
        FieldLine(s, u, "ADDRBOOK-SYNC:", 131, 45, guest);
        FieldLine(s, u, "ADDRBOOK-NUMBER:", 132, 45, guest);
        FieldLine(s, u, "ADDRBOOK-OUTDIAL:", 138, 45, guest);
        FieldLine(s, u, "ADDRBOOK-PRIV-MAX:", 152);
        FieldLine(s, u, "ADDRBOOK-PUB-EDITABLE:", 139, 45, guest || admin);
    }
    // IO-MAP, like the CHAT lines below, is also shown for the HTTP section, which CtiLines
    // excludes.
    if (cti || section == kSecHttp)
        FieldLine(s, u, "IO-MAP:", 135);
    if (cti) {
        FieldLine(s, u, "OPC-ROLE:", 127);
        FieldLine(s, u, "OPC-VIEW:", 128);
        FieldLine(s, u, "OPC-HIDE-NUMBERS:", 129);
        FieldLine(s, u, "OPC-MONITOR:", 116);
        FieldLine(s, u, "OPC-PRIVACY:", 130);
    }
    if (cti || section == kSecHttp) {
        FieldLine(s, u, "CHAT:", 141, 6);
        FieldLine(s, u, "CHAT-USER:", 142);
        FieldLine(s, u, "CHAT-PWD:", 143);
    }
}

CliResult CCliSession::ParseUserSection(const char* pattern, uint32_t helpCode)
{
    // The section is reset before anything can return, so a help request or a bad word leaves the
    // default of all sections.
    userShow.section = kSecAll;
    if (IsHelpToken())
        return ShowHelp(helpCode, cursor);
    uint8_t code = 0;
    // The first token after the name must be one of the section words; anything else is reported
    // as unexpected.
    if (!SectionOf(Token(cursor), &code))
        return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
    userShow.section = code;
    ++cursor;
    // CTINUM with a pattern lists numbers instead of records. Nothing may follow it. A, ALL or a
    // wildcard pattern lists every user's numbers; any other name must match one row.
    if (code == kSecNumbers && pattern) {
        if (const CliResult r = ReportTrailingTokens(189)) return r;
        if (IsAllPattern(pattern) || UserPatternIsWildcard(pattern))
            return StartUserNumbersForAll();
        uint32_t row = 0;
        if (UserFindRowByName(pattern, &row) != 0)
            return ReportStoreResult(kNoUser, Token(userShow.wordPos));
        return StartUserNumbersForRow(row);
    }
    // Any section word other than CTINUM must be the last token unless a help request follows it.
    if (cursor >= tokenCount)
        return 0;
    if (IsHelpToken())
        return ShowHelp(helpCode, cursor);
    return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
}

CliResult CCliSession::ShowUser(const CliNode*) { return StartUserRecords(false); }

CliResult CCliSession::ShowUserExtended(const CliNode*) { return StartUserRecords(true); }

CliResult CCliSession::StartUserRecords(bool extended)
{
    userShow = CUserShowState{};
    userShow.extended = extended;
    // The token just before the cursor, or token 0, is where the name argument is read from. The
    // cursor steps back to it before ParseStringArg, and the same position is kept for later error
    // messages.
    const uint32_t wordPos = cursor > 0 ? cursor - 1 : 0;
    const uint32_t help = extended ? 198 : 196;
    cursor = wordPos;
    userShow.wordPos = wordPos;
    if (CliResult r = ParseStringArg(extended ? "USERE:" : "USER:", userShow.pattern, sizeof userShow.pattern, help,
                                     true, false))
        return r;
    if (!TabExists(kUserTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (cursor < tokenCount) {
        // Set before section parsing, so that a CTINUM section here starts the extended numbers
        // listing.
        if (extended)
            userShow.mode = kNumbersExtended;
        if (CliResult r = ParseUserSection(userShow.pattern, help))
            return r;
    }
    // Checked only after the section word, so a help request or bad section is reported before a
    // missing name.
    if (userShow.pattern[0] == '\0')
        return ReportMessage(kMsgUserNameExpected);
    CliAppendTableStatusLine(kUserTable, out, 2);
    CliAppendParamValueHeader(out, 20);
    const uint32_t used = TabRowCount(kUserTable);
    if (used == 0)
        return FinishCentred(out, "*** NO USER DEFINED ***");
    // A or ALL clears the pattern so every row passes. A wildcard keeps the pattern so
    // ShowUserNext matches each name. Any other name is resolved here to a single row, and its
    // pattern is cleared because that row is already chosen.
    if (IsAllPattern(userShow.pattern)) {
        userShow.pattern[0] = '\0';
        userShow.current = 0;
        userShow.last = static_cast<int32_t>(used);
    } else if (UserPatternIsWildcard(userShow.pattern)) {
        userShow.current = 0;
        userShow.last = static_cast<int32_t>(used);
    } else {
        uint32_t row = 0;
        if (UserFindRowByName(userShow.pattern, &row) != 0)
            return ReportStoreResult(kNoUser, Token(wordPos));
        userShow.current = userShow.last = static_cast<int32_t>(row);
        userShow.pattern[0] = '\0';
    }
    // found records whether any row passed, which picks the closing message. Step 1 begins with
    // the general pass.
    userShow.found = false;
    userShow.step = 1;
    // After the output length is set, MoreOutput hands control to ShowUserNext, which prints one
    // pass each time it is called.
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUserNext);
}

CliResult CCliSession::ShowUsersExtended(const CliNode*)
{
    userShow = CUserShowState{};
    userShow.extended = true;
    // With everyUser set, the listing ends normally even if no row passes, instead of printing NO
    // USER FOUND.
    userShow.everyUser = true;
    if (cursor < tokenCount) {
        if (IsHelpToken())
            return ShowHelp(197, cursor);
        // CTINUM here goes straight to the numbers listing for all users, before the table is
        // checked.
        if (TxtEqualNoCase(Token(cursor), "CTINUM")) {
            ++cursor;
            userShow.mode = kNumbersExtended;
            return StartUserNumbersForAll();
        }
        // With no pattern, ParseUserSection treats each section word alike and never starts a
        // numbers listing.
        if (CliResult r = ParseUserSection(nullptr, 197))
            return r;
    }
    if (!TabExists(kUserTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kUserTable, out, 2);
    CliAppendParamValueHeader(out, 20);
    const uint32_t used = TabRowCount(kUserTable);
    if (used == 0)
        return FinishCentred(out, "*** NO USER DEFINED ***");
    userShow.current = 0;
    userShow.last = static_cast<int32_t>(used);
    userShow.step = 1;
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowUserNext);
}

CliResult CCliSession::ShowUserNext(const CliNode*)
{
    const bool extended = userShow.extended;
    // Each call prints one pass for one user and returns. Step 1 prints the general part and LDAP
    // through MAIL. Step 2 prints IAX, SIP, VO and the end line. Step 3 moves on to the next row.
    while (userShow.current <= userShow.last) {
        cUserRecord u;
        bool passes = ReadUser(static_cast<uint32_t>(userShow.current), &u);
        // With a wildcard pattern, a row that reads correctly still has to match by name. Its raw
        // name field is copied and terminated first.
        if (passes && userShow.pattern[0] != '\0') {
            char name[sizeof u.user + 1];
            FieldText(u.user, name);
            passes = UserNameMatchesPattern(name, userShow.pattern);
        }
        // A row that fails, or whose two passes are done, resets step to 1 and advances without
        // printing.
        if (!passes || userShow.step == 3) {
            userShow.step = 1;
            ++userShow.current;
            continue;
        }
        userShow.found = true;
        const bool super = UserRowIsSuper(u);
        const uint8_t section = userShow.section;
        if (userShow.step == 1) {
            userShow.step = 2;
            // In the extended view kSecAll is passed, so the general part shows every CTI, address
            // book and OPC line whatever section word was given.
            UserShowGeneral(LoginModeOfPort(), u, extended ? static_cast<uint8_t>(kSecAll) : section, out, extended);
            // Super users skip all service sections and get only the general part and, on the
            // second pass, the end line.
            if (!super) {
                if (section == kSecAll || section == kSecLdap)
                    UserShowLdap(u, section, out, extended);
                if (section == kSecAll || section == kSecPpp)
                    UserShowPpp(u, section, out, extended);
                if (section == kSecAll || section == kSecFtp)
                    UserShowFtp(u, section, out, extended);
                if (section == kSecAll || section == kSecHttp)
                    UserShowHttp(u, section, out, extended);
                if (section == kSecAll || section == kSecMail)
                    UserShowMail(u, section, out, extended);
            }
        } else {
            userShow.step = 3;
            if (!super) {
                if (section == kSecAll || section == kSecIax)
                    UserShowIax(u, section, out, extended);
                if (section == kSecAll || section == kSecSip)
                    UserShowSip(u, section, out, extended);
                if (section == kSecAll || section == kSecVo)
                    UserShowVo(u, section, out, extended);
            }
            // Printed on the second pass for every shown user, super included, to close the
            // record.
            UserShowEndLine(out);
        }
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowUserNext);
    }
    // Only a run that showed no row and was not started for every user ends with the NO USER FOUND
    // message.
    if (userShow.found || userShow.everyUser)
        return FinishOutput(out);
    return FinishCentred(out, "*** NO USER FOUND ***");
}
