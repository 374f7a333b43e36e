// The text form of each field of a user row, as the user displays print
// it. The IAX settings other than the IAX flag have no displayed form;
// stored passwords are never written.
#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_values.h"
#include "common/values/small_values.h"
#include "common/text/validators.h"
#include "confdb/conf_block.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tables/group_table.h"
#include "cti/ports/cti_clusters.h"
#include "cti/sys/cti_sys_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// This string is written in place of any stored password that is set; an unset password writes
// nothing.
constexpr char kSecret[] = "********";
// After a home URL of "SYS", this path is shown in parentheses.
constexpr char kSharedHome[] = "/sys/user/sharedhome/home.html";

// The shared code sets shown in the user rows.
constexpr cCodeTableRow kDisplayNames[] = {
    {0, nullptr, "CG"}, {1, nullptr, "SG-CG"}, {2, nullptr, "ADDRBOOK-CG"}, {3, nullptr, "SG"},
    {4, nullptr, "NO"}, {5, nullptr, "ADDRBOOK"}, {6, nullptr, "USER"},
};
// Code 2 has no row, and 255 stands for SYS. "NET-PRIV" and "NET-PUB" are short names, while the
// display shows the long ones.
constexpr cCodeTableRow kCtipTypes[] = {
    {0, nullptr, "*"}, {1, nullptr, "USER"}, {3, "NET-PRIV", "NET-PRIVATE"}, {4, "NET-PUB", "NET-PUBLIC"},
    {255, nullptr, "SYS"},
};
// 255 is SYS. ClipRule shows a key with no row as ".".
constexpr cKeywordRow kClipRules[] = {
    {0, nullptr, "PRIVATE", "PRIVATE"}, {1, nullptr, "PUBLIC", "PUBLIC"}, {255, nullptr, "SYS", "SYS"},
};
constexpr cKeywordRow kBusyNochans[] = {
    {0, nullptr, "NO", "NO"}, {1, nullptr, "IN", "IN"}, {2, nullptr, "OUT", "OUT"}, {3, nullptr, "BOTH", "BOTH"},
};
constexpr cKeywordRow kSsPickups[] = {
    {0, nullptr, "NO", "NO"}, {1, nullptr, "GROUPS", "GROUPS"}, {2, nullptr, "ANY", "ANY"},
};

template <size_t N>
const char* CodeLong(uint8_t code, const cCodeTableRow (&table)[N]) {
    return TxtCodeDescription(code, table, N);
}

// A fixed character field may fill all N bytes with no terminator. Copying it into N + 1 zeroed
// bytes gives AppendText a terminated string.
template <size_t N>
void Text(cTextStream& out, const char (&field)[N]) {
    char copy[N + 1] = {};
    std::memcpy(copy, field, N);
    out.AppendText(copy);
}

// The field is found by its descriptor offset in kUserParams and read with memcpy, so packed,
// unaligned fields are read byte by byte. An unknown id gives a zero value, and if the same id
// appears twice the last match wins. Exactly sizeof(T) bytes are read, so callers pick T to match
// the field width.
template <typename T>
T Get(const cUserRecord& u, uint16_t paramId) {
    T value{};
    for (const CConfParamDesc& p : kUserParams)
        if (p.id == paramId) std::memcpy(&value, reinterpret_cast<const uint8_t*>(&u) + p.offset, sizeof value);
    return value;
}

void Padded(cTextStream& out, uint32_t address) { TxtAppendIPv4(out, address, 1); }

// List id 0 is written as the caller's word (for example "*"). Any other id is written as the name
// from ListGetName when that call returns 0, and otherwise through ListAppendName.
void ListName(cTextStream& out, uint8_t listId, const char* zero) {
    if (listId == 0) {
        out.AppendText(zero);
        return;
    }
    char name[40] = {};
    if (ListGetName(listId, name, sizeof name) == 0)
        out.AppendText(name);
    else
        ListAppendName(listId, out);
}

// A set list reference takes precedence over pppRes. After that, 0xFFFD is shown as "ANY", 0xFFFE
// as "NONE", and any other value as a port owner.
void PppRes(cTextStream& out, const cUserRecord& u) {
    if (u.pppResList != 0) {
        char name[kListNameTextSize] = {};
        ListFormatName(u.pppResList, name, true);
        out.AppendText(name);
    } else if (u.pppRes == 0xFFFD) {
        out.AppendText("ANY");
    } else if (u.pppRes == 0xFFFE) {
        out.AppendText("NONE");
    } else {
        ResFormatPortOwner(out, u.pppRes);
    }
}

// The ids are copied out of the packed row before the loop. Zero ids, and ids whose group name
// cannot be found, are skipped. The remaining names are joined by commas, so ids {3, 0, 7} give
// two names.
void Groups(cTextStream& out, const cUserRecord& u) {
    bool first = true;
    uint16_t ids[sizeof u.group / sizeof(uint16_t)];
    std::memcpy(ids, u.group, sizeof ids);  // packed row
    for (uint16_t id : ids) {
        char name[40] = {};
        if (id == 0 || GroupGetNameById(id, name, sizeof name) != CFG_SUCCESS) continue;
        if (!first) out.AppendChar(',');
        out.AppendText(name);
        first = false;
    }
}

// An all-zero permit is shown as "(SIP-HOST)". The full range 0 to 0xFFFFFFFF with no list is
// shown as "*". A list is shown by its name. One address is shown alone, and a range as
// "first:last".
void SipPermit(cTextStream& out, const cIpRangeOrList& p) {
    const uint8_t zero[sizeof p] = {};
    if (std::memcmp(&p, zero, sizeof p) == 0) {
        out.AppendText("(SIP-HOST)");
    } else if (p.list == 0 && p.first == 0 && p.last == 0xFFFFFFFF) {
        out.AppendText("*");
    } else if (p.list != 0) {
        ListName(out, p.list, "*");
    } else if (p.first == p.last) {
        Padded(out, p.first);
    } else {
        Padded(out, p.first);
        out.AppendChar(':');
        Padded(out, p.last);
    }
}

// An "any" number is shown as "SIP-NUMBER". Otherwise every 'N' in the formatted number is
// replaced by "SIP-NUMBER" and every other character is copied.
void AddrbookNum(cTextStream& out, const cPartyNumber& number) {
    if (number.IsAny()) {
        out.AppendText("SIP-NUMBER");
        return;
    }
    char text[64] = {};
    number.FormatBounded(text, sizeof text);
    for (const char* p = text; *p; ++p) {
        if (*p == 'N')
            out.AppendText("SIP-NUMBER");
        else
            out.AppendChar(*p);
    }
}

// Byte 0 is a flag and bytes 1 and 2 hold the port. A nonzero flag shows the port. Flag 0 shows
// "SYS", followed in parentheses by the system local port when CtiSipGetLocPort returns 0, for
// example "SYS (5060)".
void LocPort(cTextStream& out, const uint8_t* field) {
    uint16_t port = 0;
    std::memcpy(&port, field + 1, sizeof port);
    if (field[0] != 0) {
        out.AppendUInt(port);
        return;
    }
    out.AppendText("SYS");
    uint16_t sysPort = 0;
    if (CtiSipGetLocPort(&sysPort) == 0) out.AppendText(" (").AppendUInt(sysPort).AppendText(")");
}

// Coded fields: parameter, name function (none when not written) and parse.
struct cNamed {
    uint16_t id;
    // A null name means UserFieldFormat skips this row, so the id reaches FormatNumber and
    // FormatOther. Neither handles the IAX ids, so those ids give empty text.
    const char* (*name)(uint8_t);
    // Every parser in kNamed writes one byte, and UserFieldFormat likewise reads one byte for
    // every row.
    int (*parse)(const char*, uint8_t*);
};
const char* NoYes(uint8_t v) { return KwNoYesName(v); }
const char* NoYesSys(uint8_t v) { return KwNoYesSysName(v); }
const char* CtipType(uint8_t v) { return CodeLong(v, kCtipTypes); }
const char* DisplayName(uint8_t v) { return CodeLong(v, kDisplayNames); }
// A key with no row is shown as "." instead of a null name.
const char* ClipRule(uint8_t v) {
    const cKeywordRow* row = KwRowByKey(v, kClipRules, std::size(kClipRules));
    return row ? row->longKeyword : ".";
}
const char* BusyNochan(uint8_t v) { return KwLongName(v, kBusyNochans, std::size(kBusyNochans)); }
const char* SsPickup(uint8_t v) { return KwLongName(v, kSsPickups, std::size(kSsPickups)); }
// Only 0, 1 and 255 have words; any other value is shown as "UNKNOWN".
const char* RgIn(uint8_t v) { return v == 0 || v == 1 || v == 255 ? KwDisableEnableSysName(v) : "UNKNOWN"; }
const char* AddrbookSync(uint8_t v) { return CtiAddrBookName(v); }
const char* CtiRole(uint8_t v) { return UserCtiRoleName(v); }

// The text and code are passed straight to the lookup. The result is 0 on success and kBadValue
// otherwise.
template <size_t N>
int CodeParse(const char* text, uint8_t* code, const cCodeTableRow (&table)[N]) {
    return TxtCodeFromName(text, code, table, N) ? 0 : kBadValue;
}
// *code is written only when KwParse succeeds.
template <size_t N>
int KeywordParse(const char* text, uint8_t* code, const cKeywordRow (&table)[N]) {
    int32_t key = 0;
    if (KwParse(text, &key, table, N) != 0) return kBadValue;
    *code = static_cast<uint8_t>(key);
    return 0;
}
int ParseCtipType(const char* text, uint8_t* code) { return CodeParse(text, code, kCtipTypes); }
int ParseDisplayName(const char* text, uint8_t* code) { return CodeParse(text, code, kDisplayNames); }
int ParseClipRule(const char* text, uint8_t* code) { return KeywordParse(text, code, kClipRules); }
int ParseBusyNochan(const char* text, uint8_t* code) { return KeywordParse(text, code, kBusyNochans); }
int ParseSsPickup(const char* text, uint8_t* code) { return KeywordParse(text, code, kSsPickups); }

// Ids 15 and 17 share the protocol-mode name and parse. Rows that share a function share its
// codes, so the same byte decodes the same way for each of their fields.
constexpr cNamed kNamed[] = {
    {4, NoYes, KwParseNoYes}, {6, NoYes, KwParseNoYes}, {13, NoYes, KwParseNoYes}, {16, NoYes, KwParseNoYes},
    {20, NoYes, KwParseNoYes}, {25, NoYes, KwParseNoYes}, {69, NoYes, KwParseNoYes}, {72, NoYes, KwParseNoYes},
    {77, NoYes, KwParseNoYes}, {83, NoYes, KwParseNoYes}, {84, NoYes, KwParseNoYes}, {89, NoYes, KwParseNoYes},
    {105, NoYes, KwParseNoYes}, {107, NoYes, KwParseNoYes}, {108, NoYes, KwParseNoYes},
    {111, NoYes, KwParseNoYes}, {113, NoYes, KwParseNoYes}, {129, NoYes, KwParseNoYes},
    {130, NoYes, KwParseNoYes}, {133, NoYes, KwParseNoYes}, {134, NoYes, KwParseNoYes},
    {141, NoYes, KwParseNoYes}, {144, NoYes, KwParseNoYes}, {169, NoYes, KwParseNoYes},
    {175, NoYes, KwParseNoYes}, {88, NoYesSys, KwParseNoYesSys}, {100, NoYesSys, KwParseNoYesSys},
    {120, NoYesSys, KwParseNoYesSys}, {126, NoYesSys, KwParseNoYesSys}, {139, NoYesSys, KwParseNoYesSys},
    {19, UserCpLevelShortName, UserCpLevelParse}, {158, UserHttpLevelName, UserHttpLevelParse},
    {24, UserMailAuthName, UserMailAuthParse}, {15, UserProtModeName, UserProtModeParse},
    {17, UserProtModeName, UserProtModeParse}, {70, UserSipTypeName, UserSipTypeParse},
    {68, UserSipOpcAutoanswerName, UserSipOpcAutoanswerParse}, {82, UserFwdCgNumName, UserFwdCgNumParse},
    {109, UserSipCpoSignallingName, UserSipCpoSignallingParse}, {98, UserSipDtmfModeName, UserSipDtmfModeParse},
    {122, UserSipT38RedundName, UserSipT38RedundParse}, {94, UserSipRemoteNatName, UserSipRemoteNatParse},
    {95, UserSipLocalNatName, UserSipLocalNatParse}, {102, UserSipBcTranspName, UserSipBcTranspParse},
    {174, UserSipCdiHeaderName, UserSipCdiHeaderParse}, {172, DisplayName, ParseDisplayName},
    {127, UserOpcRoleName, UserOpcRoleParse}, {132, UserAddrbookNumberName, UserAddrbookNumberParse},
    {131, AddrbookSync, CtiParseAddrBookSel}, {154, CtiRole, UserCtiRoleParse}, {101, ClipRule, ParseClipRule},
    {104, BusyNochan, ParseBusyNochan}, {106, SsPickup, ParseSsPickup}, {97, RgIn, KwParseDisableEnableSys},
    {110, CtipType, ParseCtipType},
    // The IAX settings: read only.
    {40, nullptr, KwParseNoYes}, {55, nullptr, KwParseNoYes}, {56, nullptr, KwParseNoYes},
    {60, nullptr, KwParseNoYes}, {62, nullptr, KwParseNoYes}, {63, nullptr, KwParseNoYes},
    {67, nullptr, KwParseNoYes}, {36, nullptr, KwParseNoYesSys}, {39, nullptr, KwParseNoYesSys},
    {49, nullptr, KwParseNoYesSys}, {57, nullptr, KwParseNoYesSys}, {64, nullptr, KwParseNoYesSys},
    {32, nullptr, UserFwdCgNumParse}, {58, nullptr, ParseClipRule}, {59, nullptr, ParseBusyNochan},
    {61, nullptr, ParseSsPickup}, {65, nullptr, KwParseDisableEnableSys}, {66, nullptr, ParseCtipType},
    {34, nullptr, UserIaxAuthParse}, {43, nullptr, UserIaxAuthParse}, {47, nullptr, UserIaxTransferParse},
    {48, nullptr, UserIaxCpoStateParse}, {50, nullptr, UserIaxProvideNameParse},
};

// Numbers with the words of their special values: the word of value 1
// (with a second word read for it), of value 2, the code of a text that is
// no number, and of a number equal to a special value (0: accepted).
struct cNumberForm {
    uint16_t id;
    // This is the stored value that word1 stands for, or kNoSpecial when there is no word1.
    uint32_t special1;
    const char* word1;
    uint32_t special2;
    const char* word2;
    // This is a second word that is also read as special1 but is never written.
    const char* alias1;
    // This code is returned when the text is neither word nor number; for ids 159 and 160 it is
    // kOutOfRange instead of kBadValue.
    int badNumber;
    // A nonzero value refuses a typed number equal to a special value with this code. For ids 155
    // to 157, "65535" is refused and only "NOMAX" reaches 0xFFFF. A value of 0 accepts it, so for
    // id 21 a typed "0" is stored and shown back as "SYS".
    int specialNumber;
    // When false, FormatNumber writes nothing for the id but still claims it, so FormatOther is
    // not reached.
    bool written;
};
// This marks "no special value". Every row that has it has a null word, and the word is tested
// before the value, so this number is never matched.
constexpr uint32_t kNoSpecial = 0xFFFFFFF0;
// Examples: for id 21, "NOMAX" stores 0xFFFFFFFF and "SYS" stores 0. For id 114, both "#" and
// "NONE" store 0, which is shown as "#". For id 74, a typed "0" is refused with kBadValue because
// 0 means DYNAMIC.
constexpr cNumberForm kNumbers[] = {
    {3, kNoSpecial, nullptr, kNoSpecial, nullptr, nullptr, kBadValue, 0, true},
    {145, kNoSpecial, nullptr, kNoSpecial, nullptr, nullptr, kBadValue, 0, true},
    {171, kNoSpecial, nullptr, kNoSpecial, nullptr, nullptr, kBadValue, 0, true},
    {114, 0, "#", kNoSpecial, nullptr, "NONE", kBadValue, 0, true},
    {135, 0, "#", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {119, 0, "NONE", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {21, 0xFFFFFFFF, "NOMAX", 0, "SYS", nullptr, kBadValue, 0, true},
    {22, 0xFFFFFFFF, "NOMAX", 0, "SYS", nullptr, kBadValue, 0, true},
    {23, 0, "SYS", kNoSpecial, nullptr, nullptr, kBadValue, 0, true},
    {155, 0xFFFF, "NOMAX", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {156, 0xFFFF, "NOMAX", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {157, 0xFFFF, "NOMAX", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {152, 0xFFFF, "SYS", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {159, 0, "NO", 0xFFFF, "SYS", nullptr, kOutOfRange, 0, true},
    {160, 0, "NO", 0xFFFF, "SYS", nullptr, kOutOfRange, 0, true},
    {87, 255, "SYS", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {121, 255, "SYS", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {123, 255, "SYS", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, true},
    {74, 0, "DYNAMIC", kNoSpecial, nullptr, nullptr, kBadValue, kBadValue, true},
    {44, kNoSpecial, nullptr, kNoSpecial, nullptr, nullptr, kBadValue, 0, false},
    {45, kNoSpecial, nullptr, kNoSpecial, nullptr, nullptr, kBadValue, 0, false},
    {46, kNoSpecial, nullptr, kNoSpecial, nullptr, nullptr, kBadValue, 0, false},
    {118, 0, "NONE", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, false},
    {35, 0, "NO", 0xFFFF, "SYS", nullptr, kBadValue, kOutOfRange, false},
    {37, 255, "SYS", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, false},
    {38, 255, "SYS", kNoSpecial, nullptr, nullptr, kBadValue, kOutOfRange, false},
    {28, 0, "DYNAMIC", kNoSpecial, nullptr, nullptr, kBadValue, kBadValue, false},
};

// This returns true whenever the id has a row, written or not. UserParamLength picks the read
// width: 1, 2, or any other width read as 4 bytes. Matching words are written before digits, so
// the value 0 of id 23 is shown as "SYS".
bool FormatNumber(cTextStream& out, const cUserRecord& u, uint16_t id) {
    for (const cNumberForm& f : kNumbers) {
        if (f.id != id) continue;
        if (!f.written) return true;
        const uint16_t width = UserParamLength(id);
        const uint32_t v = width == 1 ? Get<uint8_t>(u, id) : width == 2 ? Get<uint16_t>(u, id) : Get<uint32_t>(u, id);
        if (f.word1 && v == f.special1)
            out.AppendText(f.word1);
        else if (f.word2 && v == f.special2)
            out.AppendText(f.word2);
        else
            out.AppendUInt(v);
        return true;
    }
    return false;
}

// Ids with no case write nothing. Text fields go through Text, so a field filled to its end is
// still terminated.
void FormatOther(cTextStream& out, const cUserRecord& u, uint16_t id) {
    char text[160] = {};
    switch (id) {
    case 2: Text(out, u.user); break;
    case 117: Text(out, u.realName); break;
    case 14: Text(out, u.ftpHomedir); break;
    case 90: Text(out, u.sipRemUser); break;
    case 92: Text(out, u.sipDomain); break;
    case 138: Text(out, u.addrbookOutdial); break;
    case 124:
        if (u.sipUa[0] == '\0')
            out.AppendText("SYS");
        else
            Text(out, u.sipUa);
        break;
    case 153:
        if (u.sipRemAuthUser[0] != '\0') {
            Text(out, u.sipRemAuthUser);
        } else {
            out.AppendText("AUTO (");
            Text(out, u.sipRemUser);
            out.AppendText(")");
        }
        break;
    case 151:
        Text(out, u.httpHomeUrl);
        if (TxtEqualNoCase(u.httpHomeUrl, "SYS")) out.AppendText(" (").AppendText(kSharedHome).AppendText(")");
        break;
    case 142:
        // Byte 0 of chatUser is a flag (0 for SYS) and the name starts at byte 1, which is the
        // layout that ParseOther writes for id 142.
        if (u.chatUser[0] == 0) {
            out.AppendText("SYS");
        } else {
            std::memcpy(text, u.chatUser + 1, sizeof u.chatUser - 1);
            out.AppendText(text);
        }
        break;
    case 140: LocPort(out, u.sipLocport); break;
    case 9:
        // 0 is shown as "NONE" and 15 as "ALL"; any other value lists its protocol names.
        if (u.pppAuth == 0) {
            out.AppendText("NONE");
        } else if (u.pppAuth == 15) {
            out.AppendText("ALL");
        } else {
            uint32_t length = sizeof text;
            KwAuthProtocolsText(u.pppAuth, text, &length);
            out.AppendText(text);
        }
        break;
    case 116: out.AppendText(UserOpcMonitorName(u.opcMonitor, text, sizeof text)); break;
    case 125: ListName(out, u.sipUaPermit, "*"); break;
    case 161: ListName(out, u.ctipCdiPermit, "*"); break;
    case 162: ListName(out, u.clusCdiPermit, "*"); break;
    case 164: ListName(out, u.sipCdiPermit, "*"); break;
    case 165: ListName(out, u.voCdiPermit, "*"); break;
    // 255 is shown as "*" and 0 as "NONE"; any other value is shown as a list name. This matches
    // ParseOther, where "*" gives 255 and "NONE" or "#" give 0.
    case 128:
        if (u.opcView == 255)
            out.AppendText("*");
        else
            ListName(out, u.opcView, "NONE");
        break;
    case 166: out.AppendText(UserSshPermitName(u.sshIpPermit, text, sizeof text)); break;
    case 167: out.AppendText(UserTelnetPermitName(u.telnetIpPermit, text, sizeof text)); break;
    case 7: PppRes(out, u); break;
    case 5: Groups(out, u); break;
    // A zero neighbour is shown as "#", which is also what ParseOther leaves for "#".
    case 10:
        if (u.pppNeigh == 0)
            out.AppendText("#");
        else
            Padded(out, u.pppNeigh);
        break;
    case 11: Padded(out, u.pppMask); break;
    // The pair {0, 0xFFFFFFFF} is the one ParseOther stores for "#".
    case 12:
        if (u.pppRoute[0] == 0 && u.pppRoute[1] == 0xFFFFFFFF)
            out.AppendText("#");
        else
            TxtAppendIPv4Prefix(out, u.pppRoute[0], u.pppRoute[1]);
        break;
    // 0, all ones and 0xFFFFFFFE are the R-ID, OUT-IP and SYS codes that ParseOther writes for id
    // 96; any other value is an address.
    case 96:
        if (u.sipExternalIp == 0)
            out.AppendText("R-ID");
        else if (u.sipExternalIp == 0xFFFFFFFF)
            out.AppendText("OUT-IP");
        else if (u.sipExternalIp == 0xFFFFFFFE)
            out.AppendText("SYS");
        else
            Padded(out, u.sipExternalIp);
        break;
    // DYNAMIC maps to kAuto. A host name is written as text and any other kind as an address, so
    // the empty name stored for empty input shows as empty text.
    case 71:
        if (u.sipHost.kind == cHostOrAddr::kAuto) {
            out.AppendText("DYNAMIC");
        } else if (u.sipHost.kind == cHostOrAddr::kHostName) {
            Text(out, u.sipHost.name);
        } else {
            Padded(out, u.sipHost.address);
        }
        break;
    case 75:
        FmtSrcAddrSel(u.sipSrcadd, text, sizeof text);
        out.AppendText(text);
        break;
    case 78: SipPermit(out, u.sipIpPermit); break;
    case 80: out.AppendText(u.sipNumber.FormatBounded(text, sizeof text)); break;
    case 81:
        if (u.sipCgNum.digits[0] == '\0')
            out.AppendText("AUTO");
        else
            out.AppendText(u.sipCgNum.FormatBounded(text, sizeof text));
        break;
    case 137: AddrbookNum(out, u.sipAddrbookNum); break;
    case 146: out.AppendText(UserVoNumberName(u.voPsNum, text, sizeof text)); break;
    case 147: out.AppendText(UserVoNumberName(u.voCbNum, text, sizeof text)); break;
    case 148: out.AppendText(UserVoCgoName(u.voCbCgo, text, sizeof text)); break;
    case 91:
        if (u.sipRemPass[0] != 0) out.AppendText(kSecret);
        break;
    case 168:
        if (u.sipRemPassTail[0] != 0) out.AppendText(kSecret);
        break;
    // Byte 0 of 0 is shown as "SYS". The secret mark appears only when byte 1 is also set; a
    // nonzero byte 0 with a zero byte 1 writes nothing.
    case 143:
        if (u.chatPwd[0] == 0)
            out.AppendText("SYS");
        else if (u.chatPwd[1] != 0)
            out.AppendText(kSecret);
        break;
    // Cluster 0 is shown as "#". A failed name lookup writes nothing.
    case 115:
        if (u.clus == 0)
            out.AppendText("#");
        else if (CtiClusGetName(u.clus, text, sizeof text) == 0)
            out.AppendText(text);
        break;
    default: break;
    }
}

// ---- Reading.

constexpr int kBadId = 13;
// Id 3 is refused as read-only. Ids 7 and 91 are refused with kBadValue before any parse.
constexpr uint16_t kId = 3;
constexpr uint16_t kPppRes = 7;
constexpr uint16_t kSipRemPass = 91;
// Ids with a descriptor but no text form to read.
constexpr uint16_t kNotRead[] = {1,  2,   8,   18,  51,  52,  73,  76,  79,  85,  86, 93,
                                 99, 103, 112, 149, 150, 168, 170, 173, 176, 177};

// The text is parsed into the type of the width and then widened. Any width other than 1, 2 or 4
// fails.
bool ParseWidth(const char* text, uint16_t width, uint32_t* v) {
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    bool ok = false;
    if (width == 1 && (ok = ValParseU8(text, &u8))) *v = u8;
    if (width == 2 && (ok = ValParseU16(text, &u16))) *v = u16;
    if (width == 4) ok = ValParseU32(text, v);
    return ok;
}

// The words are tried before the number, and alias1 only when word1 is set. A number equal to a
// special value is refused only when specialNumber is nonzero.
int ParseNumber(const cNumberForm& f, const char* text, uint8_t* field, uint16_t width) {
    uint32_t v = 0;
    if (f.word1 && (TxtEqualNoCase(text, f.word1) || TxtEqualNoCase(text, f.alias1))) {
        v = f.special1;
    } else if (f.word2 && TxtEqualNoCase(text, f.word2)) {
        v = f.special2;
    } else {
        if (!ParseWidth(text, width, &v)) return f.badNumber;
        if (f.specialNumber && ((f.word1 && v == f.special1) || (f.word2 && v == f.special2))) return f.specialNumber;
    }
    // Only the low width bytes of v are copied. For example, "SYS" for id 159 (width 2) gives
    // 0xFFFF, stored as bytes FF FF.
    std::memcpy(field, &v, width);  // little-endian records
    return 0;
}

// The text is copied without a terminator. The caller's field is already zeroed, so a shorter text
// ends in zeros, while a text of exactly maxLength fills the field to its last byte. Up to
// maxLength + 1 characters are read to detect overlength, which gives kBadLength.
int CopyText(const char* text, uint8_t* field, size_t maxLength) {
    const size_t length = strnlen(text, maxLength + 1);
    if (length > maxLength) return kBadLength;
    std::memcpy(field, text, length);
    return 0;
}

// Empty text gives kOutOfRange and more than 16 characters give kBadLength. The star word, matched
// exactly, stores starValue. Any other text is resolved by name, and the list type returned by the
// lookup is dropped.
int ParseListRef(const char* text, uint8_t* field, const char* star, uint8_t starValue) {
    if (!*text) return kOutOfRange;
    if (strnlen(text, 17) > 16) return kBadLength;
    if (std::strcmp(text, star) == 0) {
        *field = starValue;
        return 0;
    }
    uint8_t type = 0;
    return ListIdAndTypeByName(text, field, &type);
}

// The text holds up to 10 comma-separated group names of 1 to 32 characters, none containing '-'
// or '+'. An empty piece, as in ",A" or "A,,B", or an eleventh name gives kBadValue. A trailing
// comma ends the loop. Empty text stores all-zero ids, which clears the groups. Unused slots stay
// 0, and Groups skips them.
int ParseGroups(const char* text, uint8_t* field) {
    uint16_t ids[10] = {};
    uint32_t count = 0;
    const char* p = text;
    while (*p) {
        const char* end = std::strchr(p, ',');
        const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (length == 0 || length > 32 || count == std::size(ids)) return kBadValue;
        char name[33] = {};
        std::memcpy(name, p, length);
        if (std::strpbrk(name, "-+")) return kBadValue;
        const int rc = GroupGetIdByName(name, &ids[count++]);
        if (rc != CFG_SUCCESS) return rc;
        if (!end) break;
        p = end + 1;
    }
    std::memcpy(field, ids, sizeof ids);
    return 0;
}

// The field is a zeroed scratch buffer. A case that returns 0 without writing stores zeros, which
// is how SYS for ids 124, 142 and 140 and AUTO for id 153 are stored, and how FormatOther
// recognizes them.
int ParseOther(uint16_t id, const char* text, uint8_t* field) {
    uint32_t address = 0;
    switch (id) {
    case 117:
    case 90:
    case 41:
    case 33: return CopyText(text, field, 32);
    case 14: return CopyText(text, field, 128);
    case 92: return CopyText(text, field, 64);
    case 138: {
        if (!*text) return kOutOfRange;
        const int rc = CopyText(text, field, 8);
        // ASCII lowercase letters are raised to uppercase. The loop stops at the first zero, which
        // the zeroed field supplies after the text.
        for (uint8_t* c = field; rc == 0 && *c; ++c)
            if (*c >= 'a' && *c <= 'z') *c = static_cast<uint8_t>(*c - 'a' + 'A');
        return rc;
    }
    case 124:
        if (!*text) return kOutOfRange;
        if (TxtEqualNoCase(text, "SYS")) return 0;
        return CopyText(text, field, 32);
    case 153: return TxtEqualNoCase(text, "AUTO") ? 0 : CopyText(text, field, 32);
    case 151:
        if (strnlen(text, 129) > 128) return kBadLength;
        // "SYS" in any case is stored as uppercase "SYS", the form FormatOther compares against.
        return CopyText(TxtEqualNoCase(text, "SYS") ? "SYS" : text, field, 128);
    case 142:
        if (TxtEqualNoCase(text, "SYS")) return 0;
        field[0] = 1;
        return CopyText(text, field + 1, 32);
    case 53:
    case 54:
        if (strnlen(text, 129) > 128) return kBadLength;
        if (TxtEqualNoCase(text, "SYS")) {
            field[0] = cMailAddrSel::kSys;
            return 0;
        }
        // A flag byte comes first, and the address text starts at byte 1.
        field[0] = cMailAddrSel::kList;
        return CopyText(text, field + 1, 128);
    case 140: {
        if (TxtEqualNoCase(text, "SYS")) return 0;
        uint16_t port = 0;
        if (!ValParseU16(text, &port)) return kBadValue;
        if (port < 1024) return kOutOfRange;
        // Ports below 1024 are refused. Flag 2 marks a set port; LocPort treats any nonzero flag
        // as set.
        field[0] = 2;
        std::memcpy(field + 1, &port, sizeof port);
        return 0;
    }
    case 9: return KwParseAuthProtocols(text, field) == 0 ? 0 : kBadValue;
    case 116: return UserOpcMonitorParse(text, field);
    case 166: return UserSshPermitParse(text, field);
    case 167: return UserTelnetPermitParse(text, field);
    case 125:
    case 161:
    case 162:
    case 163:
    case 164:
    case 165: return ParseListRef(text, field, "*", 0);
    case 128:
        // "NONE" or "#" give 0, and "*" gives 255, which is distinct from the list ids.
        if (TxtEqualNoCase(text, "NONE") || std::strcmp(text, "#") == 0) return *field = 0, 0;
        return ParseListRef(text, field, "*", 255);
    case 5: return ParseGroups(text, field);
    case 10:
        // "#" leaves the field zero, which FormatOther shows as "#". Any other text falls through
        // to the address parse that id 11 also uses.
        if (std::strcmp(text, "#") == 0) return 0;
        [[fallthrough]];
    case 11:
        if (!ValParseIPv4(text, &address)) return kBadValue;
        std::memcpy(field, &address, sizeof address);
        return 0;
    case 12: {
        // "#" keeps the default pair {0, 0xFFFFFFFF}, which FormatOther shows as "#" again.
        uint32_t route[2] = {0, 0xFFFFFFFF};
        if (std::strcmp(text, "#") != 0 && ValParseIPv4Prefix(text, &route[0], &route[1]) != 2) return kBadValue;
        std::memcpy(field, route, sizeof route);
        return 0;
    }
    case 96:
        if (TxtEqualNoCase(text, "R-ID"))
            address = 0;
        else if (TxtEqualNoCase(text, "OUT-IP"))
            address = 0xFFFFFFFF;
        else if (TxtEqualNoCase(text, "SYS"))
            address = 0xFFFFFFFE;
        else if (!ValParseIPv4(text, &address))
            return kBadValue;
        std::memcpy(field, &address, sizeof address);
        return 0;
    case 71: {
        cHostOrAddr host{};
        // Empty text is stored as the host-name kind with an empty name. A name over 64 characters
        // gives kBadLength.
        if (!*text) {
            host.kind = cHostOrAddr::kHostName;
        } else if (TxtEqualNoCase(text, "DYNAMIC")) {
            host.kind = cHostOrAddr::kAuto;
        } else if (ValParseIPv4(text, &address)) {
            host.SetAddress(address);
        } else {
            if (strnlen(text, 65) > 64) return kBadLength;
            host.SetName(text);
        }
        std::memcpy(field, &host, sizeof host);
        return 0;
    }
    case 146:
    case 147: return UserVoNumberParse(text, field);
    case 148: return UserVoCgoParse(text, field);
    default: return kBadId;
    }
}

}  // namespace

// The checks run in a fixed order: a null text gives kBadValue, a null field or length gives
// kBadPointer, an unknown or unreadable id gives kBadId, a capacity in *length below the field
// width gives kBadLength, and then come the read-only and refused ids. The parse writes into
// zeroed scratch as wide as the whole record, so every field fits and unset bytes are zero. On
// success exactly width bytes are copied to field and *length is set to width; on failure field
// and *length are untouched.
int UserFieldParse(uint16_t paramId, const char* text, void* field, uint32_t* length) {
    if (!text) return kBadValue;
    if (!field || !length) return kBadPointer;
    if (!CfgFindParamDesc(kUserParams, std::size(kUserParams), paramId)) return kBadId;
    for (uint16_t id : kNotRead)
        if (id == paramId) return kBadId;
    const uint16_t width = UserParamLength(paramId);
    if (*length < width) return kBadLength;
    if (paramId == kId) return kReadOnly;
    if (paramId == kPppRes || paramId == kSipRemPass) return kBadValue;
    uint8_t value[sizeof(cUserRecord)] = {};
    int rc = kBadId;
    bool found = false;
    // Both tables are searched in full, and a kNumbers match overrides a kNamed one. ParseOther is
    // used only when neither table has the id.
    for (const cNamed& n : kNamed)
        if (n.id == paramId) {
            rc = n.parse(text, value);
            found = true;
        }
    for (const cNumberForm& f : kNumbers)
        if (f.id == paramId) {
            rc = ParseNumber(f, text, value, width);
            found = true;
        }
    if (!found) rc = ParseOther(paramId, text, value);
    if (rc != 0) return rc;
    std::memcpy(field, value, width);
    *length = width;
    return 0;
}

// A null row gives an empty string. A named code is read as one byte and shown through its name
// function. Otherwise the number forms are tried and then the other fields, and ids matched by
// none of these give empty text.
char* UserFieldFormat(const cUserRecord* row, uint16_t paramId, char* buffer, uint32_t capacity) {
    if (!buffer || capacity == 0) return buffer;
    buffer[0] = '\0';
    if (!row) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    for (const cNamed& n : kNamed) {
        if (n.id != paramId || !n.name) continue;
        out.AppendText(n.name(Get<uint8_t>(*row, paramId)));
        out.Finish();
        return buffer;
    }
    if (!FormatNumber(out, *row, paramId)) FormatOther(out, *row, paramId);
    out.Finish();
    return buffer;
}
