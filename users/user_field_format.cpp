// The text form of each field of a user row, as the user displays print
// it. The IAX settings other than the IAX flag have no displayed form;
// stored passwords are never written.
#include <cstring>
#include <iterator>

#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_values.h"
#include "common/values/list_name_lookup.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tables/group_table.h"
#include "cti/ports/cti_clusters.h"
#include "cti/sys/cti_sys_service.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

constexpr char kSecret[] = "********";
constexpr char kSharedHome[] = "/sys/user/sharedhome/home.html";

// The shared code sets shown in the user rows.
constexpr cCodeTableRow kDisplayNames[] = {
    {0, nullptr, "CG"}, {1, nullptr, "SG-CG"}, {2, nullptr, "ADDRBOOK-CG"}, {3, nullptr, "SG"},
    {4, nullptr, "NO"}, {5, nullptr, "ADDRBOOK"}, {6, nullptr, "USER"},
};
constexpr cCodeTableRow kCtipTypes[] = {
    {0, nullptr, "*"}, {1, nullptr, "USER"}, {3, "NET-PRIV", "NET-PRIVATE"}, {4, "NET-PUB", "NET-PUBLIC"},
    {255, nullptr, "SYS"},
};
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

template <size_t N>
void Text(cTextStream& out, const char (&field)[N]) {
    char copy[N + 1] = {};
    std::memcpy(copy, field, N);
    out.AppendText(copy);
}

template <typename T>
T Get(const cUserRecord& u, uint16_t paramId) {
    T value{};
    for (const CConfParamDesc& p : kUserParams)
        if (p.id == paramId) std::memcpy(&value, reinterpret_cast<const uint8_t*>(&u) + p.offset, sizeof value);
    return value;
}

void Padded(cTextStream& out, uint32_t address) { TxtAppendIPv4(out, address, 1); }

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

void Groups(cTextStream& out, const cUserRecord& u) {
    bool first = true;
    for (uint16_t id : u.group) {
        char name[40] = {};
        if (id == 0 || GroupGetNameById(id, name, sizeof name) != CFG_SUCCESS) continue;
        if (!first) out.AppendChar(',');
        out.AppendText(name);
        first = false;
    }
}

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

// Fields written by a name function of their own: parameter and function.
struct cNamed {
    uint16_t id;
    const char* (*name)(uint8_t);
};
const char* NoYes(uint8_t v) { return KwNoYesName(v); }
const char* NoYesSys(uint8_t v) { return KwNoYesSysName(v); }
const char* CtipType(uint8_t v) { return CodeLong(v, kCtipTypes); }
const char* DisplayName(uint8_t v) { return CodeLong(v, kDisplayNames); }
const char* ClipRule(uint8_t v) {
    const cKeywordRow* row = KwRowByKey(v, kClipRules, std::size(kClipRules));
    return row ? row->longKeyword : ".";
}
const char* BusyNochan(uint8_t v) { return KwLongName(v, kBusyNochans, std::size(kBusyNochans)); }
const char* SsPickup(uint8_t v) { return KwLongName(v, kSsPickups, std::size(kSsPickups)); }
const char* RgIn(uint8_t v) { return v == 0 || v == 1 || v == 255 ? KwDisableEnableSysName(v) : "UNKNOWN"; }
const char* AddrbookSync(uint8_t v) { return CtiAddrBookName(v); }
const char* CtiRole(uint8_t v) { return UserCtiRoleName(v); }

constexpr cNamed kNamed[] = {
    {4, NoYes}, {6, NoYes}, {13, NoYes}, {16, NoYes}, {20, NoYes}, {25, NoYes}, {69, NoYes}, {72, NoYes},
    {77, NoYes}, {83, NoYes}, {84, NoYes}, {89, NoYes}, {105, NoYes}, {107, NoYes}, {108, NoYes}, {111, NoYes},
    {113, NoYes}, {129, NoYes}, {130, NoYes}, {133, NoYes}, {134, NoYes}, {141, NoYes}, {144, NoYes},
    {169, NoYes}, {175, NoYes}, {88, NoYesSys}, {100, NoYesSys}, {120, NoYesSys}, {126, NoYesSys},
    {139, NoYesSys}, {19, UserCpLevelShortName}, {158, UserHttpLevelName}, {24, UserMailAuthName},
    {15, UserProtModeName}, {17, UserProtModeName}, {70, UserSipTypeName}, {68, UserSipOpcAutoanswerName},
    {82, UserFwdCgNumName}, {109, UserSipCpoSignallingName}, {98, UserSipDtmfModeName},
    {122, UserSipT38RedundName}, {94, UserSipRemoteNatName}, {95, UserSipLocalNatName},
    {102, UserSipBcTranspName}, {174, UserSipCdiHeaderName}, {172, DisplayName}, {127, UserOpcRoleName},
    {132, UserAddrbookNumberName}, {131, AddrbookSync}, {154, CtiRole}, {101, ClipRule}, {104, BusyNochan},
    {106, SsPickup}, {97, RgIn}, {110, CtipType},
};

// Numbers with the words of their special values.
struct cNumberForm {
    uint16_t id;
    uint32_t special1;
    const char* word1;
    uint32_t special2;
    const char* word2;
};
constexpr uint32_t kNoSpecial = 0xFFFFFFF0;
constexpr cNumberForm kNumbers[] = {
    {3, kNoSpecial, nullptr, kNoSpecial, nullptr},
    {145, kNoSpecial, nullptr, kNoSpecial, nullptr},
    {171, kNoSpecial, nullptr, kNoSpecial, nullptr},
    {114, 0, "#", kNoSpecial, nullptr},
    {135, 0, "#", kNoSpecial, nullptr},
    {119, 0, "NONE", kNoSpecial, nullptr},
    {21, 0xFFFFFFFF, "NOMAX", 0, "SYS"},
    {22, 0xFFFFFFFF, "NOMAX", 0, "SYS"},
    {23, 0, "SYS", kNoSpecial, nullptr},
    {155, 0xFFFF, "NOMAX", kNoSpecial, nullptr},
    {156, 0xFFFF, "NOMAX", kNoSpecial, nullptr},
    {157, 0xFFFF, "NOMAX", kNoSpecial, nullptr},
    {152, 0xFFFF, "SYS", kNoSpecial, nullptr},
    {159, 0, "NO", 0xFFFF, "SYS"},
    {160, 0, "NO", 0xFFFF, "SYS"},
    {87, 255, "SYS", kNoSpecial, nullptr},
    {121, 255, "SYS", kNoSpecial, nullptr},
    {123, 255, "SYS", kNoSpecial, nullptr},
    {74, 0, "DYNAMIC", kNoSpecial, nullptr},
};

bool FormatNumber(cTextStream& out, const cUserRecord& u, uint16_t id) {
    for (const cNumberForm& f : kNumbers) {
        if (f.id != id) continue;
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
        if (u.chatUser[0] == 0) {
            out.AppendText("SYS");
        } else {
            std::memcpy(text, u.chatUser + 1, sizeof u.chatUser - 1);
            out.AppendText(text);
        }
        break;
    case 140: LocPort(out, u.sipLocport); break;
    case 9:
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
    case 10:
        if (u.pppNeigh == 0)
            out.AppendText("#");
        else
            Padded(out, u.pppNeigh);
        break;
    case 11: Padded(out, u.pppMask); break;
    case 12:
        if (u.pppRoute[0] == 0 && u.pppRoute[1] == 0xFFFFFFFF)
            out.AppendText("#");
        else
            TxtAppendIPv4Prefix(out, u.pppRoute[0], u.pppRoute[1]);
        break;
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
    case 143:
        if (u.chatPwd[0] == 0)
            out.AppendText("SYS");
        else if (u.chatPwd[1] != 0)
            out.AppendText(kSecret);
        break;
    case 115:
        if (u.clus == 0)
            out.AppendText("#");
        else if (CtiClusGetName(u.clus, text, sizeof text) == 0)
            out.AppendText(text);
        break;
    default: break;
    }
}

}  // namespace

char* UserFieldFormat(const cUserRecord* row, uint16_t paramId, char* buffer, uint32_t capacity) {
    if (!buffer || capacity == 0) return buffer;
    buffer[0] = '\0';
    if (!row) return buffer;
    cTextStream out;
    out.Bind(buffer, capacity);
    for (const cNamed& n : kNamed) {
        if (n.id != paramId) continue;
        out.AppendText(n.name(Get<uint8_t>(*row, paramId)));
        out.Finish();
        return buffer;
    }
    if (!FormatNumber(out, *row, paramId)) FormatOther(out, *row, paramId);
    out.Finish();
    return buffer;
}
