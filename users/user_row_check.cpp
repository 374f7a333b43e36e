// The check of a new value of a user row field before the table stores it:
// ranges and forms, what the built-in users may not have, values another
// user holds, and what follows a change (orders, port and cluster maps,
// list and cluster references, number registration, VO count, the fields
// that follow SIP-TYPE and SIP-HOST).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "common/os/paths.h"
#include "common/result_codes.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "cti/services/cti_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_internal.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace users {

namespace {

constexpr int kBadPort = 8;
constexpr int kBadPortType = 22;
constexpr int kReservedName = 104;
constexpr int kAdminNoEnable = 111;
constexpr int kGuestNoService = 113;
constexpr int kSuperNoService = 115;
constexpr int kGuestValue = 117;
constexpr int kAdminValue = 119;
constexpr int kSuperValue = 120;
constexpr int kIaxPortHost = 122;
constexpr int kSipPortHost = 123;
constexpr int kSipDomainType = 124;
constexpr int kSipLocPortType = 125;
constexpr int kSipLocPortUsed = 126;
constexpr int kSipLocPortRange = 127;
constexpr int kRealNameIsName = 197;
constexpr int kRealNameIsRealName = 198;
constexpr int kSipLocPortIsCtiSip = 383;
constexpr int kSipPermitHost = 397;
constexpr int kVoLimit = 407;

// SIP-TYPE values as this file compares them against sipType; the range table accepts 0..3 and 5
// for pSipType (id 70), and 4 has no name here.
constexpr uint8_t kPhone = 0, kLocalPeer = 1, kServer = 2, kRemotePeer = 3, kNni = 5;
// Port written into iaxPort when IAX-HOST becomes automatic; pIaxPort then accepts only this
// value.
constexpr uint16_t kIaxDefaultPort = 4569;
// Remote port set whenever SIP-HOST turns into a fixed name or address; pSipRemport must stay 0
// while the host is automatic.
constexpr uint16_t kSipDefaultPort = 5060;
constexpr uint32_t kPortType146 = 146;
constexpr uint16_t kIpResourceType = 721;
constexpr uint32_t kLcsGroupTable = 4164;
// First byte of SIP-LOCPORT: the port is chosen by the system, or the fixed port is held in the
// two bytes after it.
constexpr uint8_t kLocPortSys = 0, kLocPortFixed = 2;
constexpr uint8_t kDisplayNameUser = 6;
// List ids 1..kListSystem count as a list reference; 0 and any higher value hold no reference and
// are never added or released.
constexpr uint8_t kListSystem = 250;

// Parameters by id.
enum : uint16_t {
    // Ids count on from each given start, so pSipOpcAutoanswer = 68 gives pSip = 69, pSipType = 70
    // and pSipHost = 71; the range and NNI tables use these same numbers written as plain ids.
    pUsed = 1, pUser, pId, pAct, pGroup, pPpp, pPppRes, pPppResList, pPppAuth, pPppNeigh, pPppMask, pPppRoute,
    pFtp, pFtpHomedir, pFtpProt, pHttp, pHttpProt, pCpLevel = 19, pMail, pIax = 25, pIaxHost, pIaxSrcadd,
    pIaxPort, pIaxIpPermit, pIaxNumber, pIaxCgNum, pIaxContext = 33, pIaxRemUser = 41, pIaxRemPass,
    pIaxHtmlIn = 53, pIaxHtmlOut, pSipOpcAutoanswer = 68, pSip, pSipType, pSipHost, pSipRemport = 74,
    pSipSrcadd, pSipRccInverse, pSipRcc, pSipIpPermit, pSipNumber = 80, pSipCgNum, pSipChanFreq = 87,
    pSipRemReg = 89, pSipRemUser, pSipRemPass, pSipDomain, pSipRemoteNat = 94, pSipLocalNat, pSipExternalIp,
    pSipRgIn, pSipDtmfMode, pSipDiscAudio = 100, pSipClipRule, pSipSs = 105, pSipCpoSignalling = 109,
    pSipDisplayNameOld = 112, pSipBusyInuse, pCtip, pClus, pOpcMonitor, pRealName, pIaxLcsGroup, pSipLcsGroup,
    pSipUa = 124, pSipUaPermit, pOpcView = 128, pAddrbookSync = 131, pAddrbookNumber, pLdap, pLdapOwnAddrbook,
    pIaxAddrbookNum = 136, pSipAddrbookNum, pAddrbookOutdial, pAddrbookPubEditable, pSipLocport, pChat,
    pChatUser, pChatPwd, pVo, pVoChannels, pVoPsNum, pVoCbNum, pVoCbCgo, pVoChannelsCopy, pChatCopy,
    pHttpHomeUrl, pSipRemAuthUser = 153, pHttpLevel = 158, pSipQualify, pCtipCdiPermit = 161,
    pVoCdiPermit = 165, pSshIpPermit, pTelnetIpPermit, pSipRemPassTail, pSipPrack, pSipRemRegExpiry = 171,
    pSipDisplayName,
};

// Accepted values of the plain numeric fields: lo..hi, or one of the extra
// values (-1 none); any other value gives the code.
struct cRange {
    uint16_t id;
    uint32_t lo;
    uint32_t hi;
    // Entries below zero are unused slots; the others are compared after a cast to 32 bits, so
    // 0xFFFFFFFF (kAll32) can be listed as an accepted value.
    int64_t extra[3];
    // Result returned when the value fits neither the range nor any extra value.
    uint8_t code;
};
constexpr int64_t N = -1;  // no extra value
constexpr uint32_t kAll32 = 0xFFFFFFFF;
// CheckRange stops at the first entry with the id, and ids with no entry pass. Example: id 21
// accepts 100..250000, 0 or 0xFFFFFFFF; v = 50 matches none and returns 15, and v = 0 passes
// through the extra list. Id 70 (pSipType) accepts 0..3 or 5.
constexpr cRange kRanges[] = {
    {1, 0, 1, {N, N, N}, 14}, {4, 0, 1, {N, N, N}, 14}, {6, 0, 1, {N, N, N}, 14},
    {7, 0, 1999, {0xFFFE, 0xFFFD, N}, 14}, {8, 0, 250, {N, N, N}, 15}, {9, 1, 15, {N, N, N}, 15},
    {13, 0, 1, {N, N, N}, 14}, {15, 1, 3, {N, N, N}, 15}, {16, 0, 1, {N, N, N}, 14}, {17, 1, 3, {N, N, N}, 15},
    {19, 0, 2, {4, N, N}, 15}, {20, 0, 1, {N, N, N}, 15}, {21, 100, 250000, {0, kAll32, N}, 15},
    {22, 86400, 10368000, {0, kAll32, N}, 15}, {23, 10, 1000, {0, N, N}, 15}, {24, 0, 3, {N, N, N}, 15},
    {25, 0, 1, {N, N, N}, 14}, {32, 0, 1, {N, N, N}, 15}, {34, 0, 3, {N, N, N}, 15},
    {35, 1, 60, {0, 0xFFFF, N}, 15}, {36, 0, 1, {255, N, N}, 14}, {37, 20, 240, {255, N, N}, 15},
    {39, 0, 1, {255, N, N}, 14}, {40, 0, 1, {N, N, N}, 14}, {43, 0, 3, {N, N, N}, 15}, {47, 0, 2, {N, N, N}, 15},
    {48, 0, 2, {4, N, N}, 15}, {49, 0, 1, {255, N, N}, 14}, {50, 0, 3, {N, N, N}, 15},
    {51, 0, 1, {255, N, N}, 14}, {52, 0, 1, {255, N, N}, 14}, {55, 0, 1, {N, N, N}, 14},
    {56, 0, 1, {N, N, N}, 14}, {57, 0, 1, {255, N, N}, 14}, {58, 0, 1, {255, N, N}, 14},
    {59, 0, 3, {N, N, N}, 14}, {60, 0, 1, {N, N, N}, 14}, {61, 0, 2, {N, N, N}, 15}, {62, 0, 1, {N, N, N}, 14},
    {63, 0, 1, {N, N, N}, 14}, {64, 0, 1, {255, N, N}, 14}, {65, 0, 1, {255, N, N}, 15},
    {66, 1, 1, {3, 4, 255}, 15}, {67, 0, 1, {N, N, N}, 14}, {68, 0, 2, {N, N, N}, 15}, {69, 0, 1, {N, N, N}, 14},
    {70, 0, 3, {5, N, N}, 15}, {72, 0, 1, {N, N, N}, 14}, {77, 0, 1, {N, N, N}, 14}, {82, 0, 1, {N, N, N}, 15},
    {83, 0, 1, {N, N, N}, 14}, {84, 0, 1, {N, N, N}, 14}, {86, 1, 60, {0, 0xFFFF, N}, 15},
    {88, 0, 1, {255, N, N}, 14}, {89, 0, 1, {N, N, N}, 14}, {94, 0, 2, {N, N, N}, 14}, {95, 0, 1, {N, N, N}, 14},
    {97, 0, 1, {255, N, N}, 15}, {98, 0, 3, {N, N, N}, 14},
    {100, 0, 1, {255, N, N}, 14}, {101, 0, 1, {255, N, N}, 14}, {102, 0, 1, {N, N, N}, 14},
    {103, 0, 1, {N, N, N}, 14}, {104, 0, 3, {N, N, N}, 14}, {105, 0, 1, {N, N, N}, 14},
    {106, 0, 2, {N, N, N}, 15}, {107, 0, 1, {N, N, N}, 14}, {108, 0, 1, {N, N, N}, 14},
    {109, 0, 2, {255, N, N}, 15}, {110, 1, 1, {3, 4, 255}, 15}, {111, 0, 1, {N, N, N}, 14},
    {113, 0, 1, {N, N, N}, 14}, {114, 0, 600, {N, N, N}, 14}, {115, 0, 1000, {N, N, N}, 14},
    {116, 0, 31, {N, N, N}, 14}, {118, 0, 32, {N, N, N}, 15}, {119, 0, 32, {N, N, N}, 15},
    {120, 0, 1, {255, N, N}, 14}, {121, 1, 4, {255, N, N}, 15}, {122, 0, 2, {N, N, N}, 14},
    {123, 1, 4, {255, N, N}, 15}, {125, 0, 250, {N, N, N}, 15}, {126, 0, 1, {255, N, N}, 14},
    {127, 0, 1, {N, N, N}, 15}, {128, 0, 250, {255, N, N}, 15}, {129, 0, 1, {N, N, N}, 15},
    {130, 0, 1, {N, N, N}, 15}, {131, 0, 2, {254, 255, N}, 15}, {132, 0, 6, {N, N, N}, 15},
    {133, 0, 1, {N, N, N}, 15}, {134, 0, 1, {N, N, N}, 15}, {135, 0, 15, {N, N, N}, 15},
    {139, 0, 1, {255, N, N}, 15}, {141, 0, 1, {N, N, N}, 14}, {144, 0, 1, {N, N, N}, 14},
    {145, 1, 10, {N, N, N}, 15}, {152, 0, 10000, {0xFFFF, N, N}, 15}, {154, 0, 1, {N, N, N}, 15},
    {155, 0, 8000, {0xFFFF, N, N}, 15}, {156, 0, 8000, {0xFFFF, N, N}, 15}, {157, 0, 8000, {0xFFFF, N, N}, 15},
    {158, 0, 3, {N, N, N}, 15}, {159, 4, 300, {0, 0xFFFF, N}, 15}, {160, 60, 600, {0, 0xFFFF, N}, 15},
    {161, 0, 250, {N, N, N}, 15}, {162, 0, 250, {N, N, N}, 15}, {163, 0, 250, {N, N, N}, 15},
    {164, 0, 250, {N, N, N}, 15}, {165, 0, 250, {N, N, N}, 15}, {166, 0, 252, {N, N, N}, 15},
    {167, 0, 252, {N, N, N}, 15}, {169, 0, 1, {N, N, N}, 14}, {171, 30, 172800, {N, N, N}, 15},
    {172, 0, 6, {N, N, N}, 14}, {174, 0, 1, {N, N, N}, 14}, {175, 0, 1, {N, N, N}, 15},
};

// What a SIP NNI user must hold: the only value accepted, or a value
// refused (not), with 15.
struct cNniRule {
    uint16_t id;
    uint32_t value;
    // When true the listed value is the one refused and any other passes; when false the listed
    // value is the only one allowed.
    bool refused;
};
// These are the same values UserSipNniTypeChange writes when a row becomes NNI, such as
// pSipChanFreq 20, pSipRcc 1 and a nonzero qualify (id 159), so a row just switched to NNI already
// passes every rule. The rules apply only while the stored sipType is NNI.
constexpr cNniRule kNniRules[] = {
    {68, 0, false}, {74, 0, true}, {77, 1, false}, {87, 20, false}, {89, 0, false}, {94, 0, false},
    {95, 0, false}, {97, 1, false}, {98, 3, false}, {100, 0, false}, {101, 0, false}, {105, 0, false},
    {109, 0, false}, {113, 0, false}, {159, 0, true}, {169, 1, false},
};

// The list reference fields with the item types their lists may have.
struct cListField {
    uint16_t id;
    // Allowed item types, padded with 0; FieldRule counts up to the first 0, so the pSipUaPermit
    // entry yields the three types 20, 1 and 2.
    uint8_t types[7];
};
constexpr cListField kListFields[] = {
    {pPppResList, {11}}, {pSipUaPermit, {20, 1, 2}}, {pOpcView, {21}}, {161, {3, 23, 18, 4, 24, 1, 2}},
    {162, {3, 23, 18, 4, 24, 1, 2}}, {163, {3, 23, 18, 4, 24, 1, 2}}, {164, {3, 23, 18, 4, 24, 1, 2}},
    {165, {3, 23, 18, 4, 24, 1, 2}}, {pSshIpPermit, {8, 9, 1, 2}}, {pTelnetIpPermit, {8, 9, 1, 2}},
};
// Item types a list needs to be used as IAX-IP-PERMIT or SIP-IP-PERMIT.
constexpr uint8_t kPermitTypes[] = {8, 9, 1, 2};

// The state of one check: the table, the row, the new bytes of the field.
struct cCheck {
    CTabConfClass& table;
    uint32_t row;
    // Reference into the table's own row, so every write through it changes the stored row at
    // once, whether or not Store is called.
    cUserRecord& user;
    uint16_t id;
    // Besides holding the input, this buffer receives the number of the other row when a value
    // clashes with one (see PutOther and UserCheckPppAddresses).
    uint8_t* data;  // the caller's bytes
    // May be shorter than desc.length; only the first length bytes of the field are replaced.
    uint32_t length;
    const CConfParamDesc& desc;
    // Holds the stored field with the caller's bytes laid over its start, so a short write leaves
    // the rest of the field as it was.
    uint8_t value[256];  // the field with the new bytes over it
    // Filled only when the field is at most 4 bytes long; for longer fields it stays 0, and so do
    // the range, NNI and built-in checks that read it.
    uint32_t v;          // the value of a field of at most 4 bytes

    uint8_t* Field() { return reinterpret_cast<uint8_t*>(&user) + desc.offset; }
    // Compares the whole field, so unchanged bytes past the caller's length count as equal.
    bool Changed() { return std::memcmp(Field(), value, desc.length) != 0; }
    // Stores the new value at once.
    void Store() {
        std::memcpy(Field(), value, desc.length);
        // Tells the table which field of which row changed, after the bytes are already in place.
        table.OnParamChanged(row, id);
    }
    // The new value rewritten: back into the caller's bytes too.
    void Rewrite() { std::memcpy(data, value, std::min<uint32_t>(length, desc.length)); }
    template <typename T>
    T As() const {
        T t;
        std::memcpy(&t, value, sizeof t);
        return t;
    }
};

// Linear search of the parameter descriptions; nullptr makes UserRowSetChecked return kBadParam.
const CConfParamDesc* DescOf(uint16_t id) {
    for (const CConfParamDesc& p : kUserParams)
        if (p.id == id) return &p;
    return nullptr;
}

bool IsGuest(const cUserRecord& u) { return UserRowIsGuest(u); }
bool IsAdmin(const cUserRecord& u) { return UserRowIsAdmin(u); }
bool IsSuper(const cUserRecord& u) { return UserRowIsSuper(u); }

// Reports a clashing row back through the caller's bytes: all 4 bytes of the row when wide and
// there is room, otherwise its low 16 bits. Example: row 70000 written narrow arrives as 4464.
// With fewer than 2 bytes nothing is written.
void PutOther(uint8_t* data, uint32_t length, uint32_t row, bool wide) {
    if (wide && length >= 4) {
        std::memcpy(data, &row, 4);
    } else if (length >= 2) {
        const uint16_t r16 = static_cast<uint16_t>(row);
        std::memcpy(data, &r16, 2);
    }
}

int CheckRange(uint16_t id, uint32_t v) {
    for (const cRange& r : kRanges) {
        if (r.id != id) continue;
        if (v >= r.lo && v <= r.hi) return kOk;
        // A value outside lo..hi may still match one of the extra values; entries below zero are
        // skipped.
        for (int64_t e : r.extra)
            if (e >= 0 && v == static_cast<uint32_t>(e)) return kOk;
        return r.code;
    }
    return kOk;
}

int CheckNni(const cUserRecord& user, uint16_t id, uint32_t v) {
    // Only rows whose stored type is already NNI are held to the rules.
    if (user.sipType != kNni) return kOk;
    for (const cNniRule& r : kNniRules)
        if (r.id == id && (r.refused ? v == r.value : v != r.value)) return kOutOfRange;
    return kOk;
}

bool OneOf(uint8_t type, const uint8_t* types, size_t count) {
    // Type 0 never matches, because 0 also pads the item type tables.
    return type != 0 && std::find(types, types + count, type) != types + count;
}

// A new list takes a reference, then the old one gives its reference up.
int SwapListRef(uint8_t oldId, uint8_t newId, const uint8_t* types, size_t count) {
    if (oldId == newId) return kOk;
    const bool newIsList = newId >= 1 && newId <= kListSystem;
    if (newIsList) {
        uint8_t type = 0;
        // A failure here, for example for an id with no list behind it, is returned unchanged
        // before any reference moves.
        const int rc = ListGetItemType(newId, &type);
        if (rc != kOk) return rc;
        if (!OneOf(type, types, count)) return kBadListType;
        const int ref = ListAddRef(newId);
        if (ref != kOk) return ref;
    }
    if (oldId >= 1 && oldId <= kListSystem) {
        const int rc = ListRelease(oldId);
        if (rc != kOk) {
            // The old list keeps its reference, so the new one gives its own back.
            if (newIsList) ListRelease(newId);
            return rc;
        }
    }
    return kOk;
}

// ---- Built-in users ----

int BuiltInRule(const cUserRecord& u, uint16_t id, uint32_t v) {
    // Limits for the built-in guest, admin and super rows. The value is judged even when it equals
    // the stored one; for example, a guest gets kReadOnly for any write to pCpLevel.
    const bool guest = IsGuest(u), admin = IsAdmin(u), super = IsSuper(u);
    switch (id) {
    case pPpp:
    case pFtp:
    case pHttp:
    case pMail:
        if (v == 1 && guest) return kGuestNoService;
        if (v == 1 && super) return kSuperNoService;
        if (id == pHttp && v == 0 && admin) return kAdminValue;
        return kOk;
    case pCpLevel: return guest ? kReadOnly : kOk;
    case pIax:
    case pSip:
    case pLdap:
    case pChat:
    case pVo: return v == 1 && super ? kSuperNoService : kOk;
    // The unnamed ids 40, 55 and 83 follow the same guest rule as pLdapOwnAddrbook.
    case 40:
    case 55:
    case 83:
    case pLdapOwnAddrbook: return v == 1 && guest ? kGuestValue : kOk;
    case pSipRemReg: return v == 1 && guest ? kGuestValue : kOk;
    // A guest may only be a SIP phone.
    case pSipType: return guest && v != kPhone ? kGuestValue : kOk;
    case pCtip:
    case pClus: return v != 0 && super ? kSuperValue : kOk;
    case pAddrbookSync:
    case pAddrbookNumber:
        if (v != 0 && guest) return kGuestValue;
        return v != 0 && super ? kSuperValue : kOk;
    case pAddrbookPubEditable:
        if (v != 0 && guest) return kGuestValue;
        if (v != 0 && super) return kSuperValue;
        // Taken together: guest and super must keep 0, and admin must keep 1.
        return v != 1 && admin ? kAdminValue : kOk;
    case pHttpLevel:
        if (v == 0 && guest) return kGuestValue;
        // A guest may not use level 0, and admin is held to level 3.
        return v != 3 && admin ? kAdminValue : kOk;
    default: return kOk;
    }
}

// ---- Texts ----

bool AllIn(const char* text, size_t size, int lo, int hi) {
    // Checks up to the first NUL or size bytes; empty text passes.
    const size_t n = strnlen(text, size);
    for (size_t i = 0; i < n; ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        if (c < lo || c > hi) return false;
    }
    return true;
}

// Only letters, digits, '-' and '.' are allowed, with no check on their order; empty text passes.
bool HostNameChars(const char* text, size_t size) {
    const size_t n = strnlen(text, size);
    for (size_t i = 0; i < n; ++i)
        if (!ValIsAlnum(static_cast<unsigned char>(text[i])) && text[i] != '-' && text[i] != '.') return false;
    return true;
}

void LowerText(char* text, size_t size) {
    // Changes ASCII letters only, in place, up to the first NUL.
    for (size_t i = 0; i < size && text[i]; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
}

template <size_t S>
void PutText(char (&field)[S], const char* text) {
    // Zero-fills first and copies at most S-1 bytes, so the field is NUL-terminated even when the
    // text is longer.
    std::memset(field, 0, S);
    std::strncpy(field, text, S - 1);
}

// ---- SIP-HOST and the SIP fields that follow it ----

bool IsAllZero(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return std::all_of(b, b + n, [](uint8_t x) { return x == 0; });
}

// No list and the full range 0..0xFFFFFFFF.
bool PermitIsAll(const cIpRangeOrList& p) { return p.list == 0 && p.first == 0 && p.last == kAll32; }

void PermitToZero(cIpRangeOrList& permit) {
    // An all-zero permit holds no list, so there is nothing to release.
    if (IsAllZero(&permit, sizeof permit)) return;
    // The list reference is given back before the bytes are cleared; otherwise the list would keep
    // a count for a field that no longer names it.
    if (permit.list != 0) ListRelease(permit.list);
    std::memset(&permit, 0, sizeof permit);
}

void HostReset(cUserRecord& u, uint8_t type) {
    // Only a move to PHONE or LOCAL PEER undoes a fixed host, and only while its name is still
    // empty. The host then goes back to automatic, remport to 0 and an empty permit to all
    // addresses, which is the state pSipRemport and SIP-IP-PERMIT require while the host is
    // automatic.
    if ((type == kPhone || type == kLocalPeer) && u.sipHost.kind == cHostOrAddr::kHostName &&
        u.sipHost.name[0] == '\0') {
        u.sipHost.ClearAll();
        u.sipHost.kind = cHostOrAddr::kAuto;
        u.sipRemport = 0;
        if (IsAllZero(&u.sipIpPermit, sizeof u.sipIpPermit)) u.sipIpPermit.InitAll();
    }
}

void HostFix(cUserRecord& u) {
    // Prepares a row for a type that needs a fixed host: an automatic host becomes an empty host
    // name, remport gets the SIP default, and the permit is emptied with its list released, as
    // PermitRules requires once the host is not automatic.
    if (u.sipHost.kind == cHostOrAddr::kAuto) {
        u.sipHost.ClearAll();
        u.sipHost.kind = cHostOrAddr::kHostName;
    }
    if (u.sipRemport == 0) u.sipRemport = kSipDefaultPort;
    PermitToZero(u.sipIpPermit);
}

uint16_t LocPort(const cUserRecord& u) {
    uint16_t port = 0;
    // The port sits unaligned in bytes 1..2 after the kind byte, so it is copied out rather than
    // cast.
    std::memcpy(&port, u.sipLocport + 1, sizeof port);
    return port;
}

void SetLocPort(cUserRecord& u, uint8_t kind, uint16_t port) {
    u.sipLocport[0] = kind;
    std::memcpy(u.sipLocport + 1, &port, sizeof port);
}

// Another used row holds the fixed local port (SERVER users against every
// user, others against SERVER users).
bool LocPortTaken(CTabConfClass& table, uint32_t row, uint16_t port, bool server, uint32_t* other) {
    const uint32_t count = UserDomainOf(table)->count;
    for (uint32_t i = 0; i < count; ++i) {
        const cUserRecord& o = *UserRowAt(table, i);
        if (i == row || o.used != 1 || !RecKind2WordEquals(o.sipLocport, port)) continue;
        if (!server && o.sipType != kServer) continue;
        if (other) *other = i;
        return true;
    }
    return false;
}

}  // namespace

// Works on the row it is given and reads u.sipType as the old type, so it must run before the new
// type is stored. When the row enters SERVER, a new fixed port is looked for if the row used the
// system port, if another row holds its port, or if its port equals the CTI SIP port. If no free
// port is found, the error is returned before the row is changed.
int UserSipServerTypeChange(CTabConfClass& table, uint32_t row, cUserRecord& u, uint8_t type) {
    if (u.sipType == kServer && type != kServer) {
        u.sipDisplayName = u.sipDisplayNameOld = 0;
        SetLocPort(u, kLocPortSys, 0);
        HostReset(u, type);
    } else if (u.sipType != kServer && type == kServer) {
        uint16_t ctiSipPort = 0;
        // When the CTI SIP port cannot be read, the comparison with it is skipped.
        const bool haveCtiSip = CtiSipGetLocPort(&ctiSipPort) == kOk;
        if (u.sipLocport[0] == kLocPortSys || LocPortTaken(table, row, LocPort(u), true, nullptr) ||
            (haveCtiSip && LocPort(u) == ctiSipPort)) {
            uint16_t port = 0;
            const int rc = CtiSipFindFreeLocPort(&port, true);
            if (rc != kOk) return rc;
            SetLocPort(u, kLocPortFixed, port);
        }
        u.sipDisplayName = u.sipDisplayNameOld = kDisplayNameUser;
        HostFix(u);
    }
    return kOk;
}

int UserSipNniTypeChange(CTabConfClass&, uint32_t, cUserRecord& u, uint8_t type) {
    // Leaving NNI puts back the non-NNI settings; entering NNI fixes the host first and then
    // writes the values kNniRules demands.
    if (u.sipType == kNni && type != kNni) {
        u.sipBusyInuse = 0;
        u.sipCgNum.Init();
        u.sipCtipType = 255;
        u.sipRgIn = 255;
        u.sipCpoSignalling = 255;
        u.sipRccInverse = 0;
        u.sipRcc = 1;
        u.sipClipRule = 255;
        u.sipOpcAutoanswer = 1;
        u.sipSs = 0;
        u.sipChanFreq = 255;
        u.sipRemoteNat = 0;
        u.sipLocalNat = 0;
        u.sipQualify = 0;
        u.sipDtmfMode = 0;
        u.sipDiscAudio = 255;
        u.sipRemReg = 0;
        HostReset(u, type);
    } else if (u.sipType != kNni && type == kNni) {
        HostFix(u);
        u.sipBusyInuse = 0;
        u.sipCgNum.Init();
        PutText(u.sipCgNum.digits, "*");
        u.sipCtipType = 4;
        u.sipRgIn = 1;
        u.sipCpoSignalling = 0;
        u.sipRccInverse = 0;
        u.sipRcc = 1;
        u.sipClipRule = 0;
        u.sipPrack = 1;
        u.sipOpcAutoanswer = 0;
        u.sipSs = 0;
        u.sipChanFreq = 20;
        u.sipRemoteNat = 0;
        u.sipLocalNat = 0;
        // A nonzero qualify is kept; only 0, which the NNI rule for id 159 refuses, is replaced.
        if (u.sipQualify == 0) u.sipQualify = 0xFFFF;
        u.sipDtmfMode = 3;
        u.sipDiscAudio = 0;
        u.sipRemReg = 0;
    }
    return kOk;
}

int UserSipRemotePeerTypeChange(CTabConfClass&, uint32_t, cUserRecord& u, uint8_t type) {
    if (u.sipType == kRemotePeer && type != kRemotePeer) HostReset(u, type);
    if (u.sipType != kRemotePeer && type == kRemotePeer) HostFix(u);
    return kOk;
}

namespace {

// c.v is already limited by the range table to 0..3 or 5. The three helpers each compare the
// stored sipType, which still holds the old type, with the new one, so the type itself must be
// stored last.
int SipTypeChange(cCheck& c) {
    const uint8_t type = static_cast<uint8_t>(c.v);
    if (!c.Changed()) return kOk;
    // Only the local port step can fail; it runs on a copy before anything changes.
    cUserRecord copy = c.user;
    // Only this step can fail, so it runs on a copy; on failure the row is left as it was.
    int rc = UserSipServerTypeChange(c.table, c.row, copy, type);
    if (rc != kOk) return rc;
    c.user = copy;
    UserSipNniTypeChange(c.table, c.row, c.user, type);
    UserSipRemotePeerTypeChange(c.table, c.row, c.user, type);
    // PHONE and LOCAL PEER rows get domain "SYS" when they have none; SERVER, REMOTE PEER and NNI
    // lose "SYS", since DomainRules refuses it for them.
    if ((type == kPhone || type == kLocalPeer) && c.user.sipDomain[0] == '\0') PutText(c.user.sipDomain, "SYS");
    if ((type == kServer || type == kRemotePeer || type == kNni) && TxtEqualNoCase(c.user.sipDomain, "SYS"))
        std::memset(c.user.sipDomain, 0, sizeof c.user.sipDomain);
    c.Store();
    return kOk;
}

int SipHostRules(cCheck& c) {
    // The checks run in this order: automatic is refused for SERVER and NNI, any kind above
    // kHostName is refused, guests may only have automatic, and an unchanged host ends the check.
    cHostOrAddr host = c.As<cHostOrAddr>();
    if (host.kind == cHostOrAddr::kAuto && (c.user.sipType == kServer || c.user.sipType == kNni))
        return kOutOfRange;
    if (host.kind > cHostOrAddr::kHostName) return kBadValue;
    if (host.kind != cHostOrAddr::kAuto && IsGuest(c.user)) return kGuestValue;
    if (!c.Changed()) return kOk;
    if (host.kind == cHostOrAddr::kAuto) {
        // Switching to automatic needs remport 0 and a nonzero permit; an empty permit becomes all
        // addresses.
        c.user.sipRemport = 0;
        if (IsAllZero(&c.user.sipIpPermit, sizeof c.user.sipIpPermit)) c.user.sipIpPermit.InitAll();
    } else {
        if (host.kind == cHostOrAddr::kHostName) {
            // The name is cut at its last byte so it is always terminated, then checked and
            // lowercased. Example: "Gw-1.Lan" is stored as "gw-1.lan"; an empty name passes here.
            host.name[sizeof host.name - 1] = '\0';
            if (!HostNameChars(host.name, sizeof host.name)) return kBadValue;
            LowerText(host.name, sizeof host.name);
        } else if (host.address == 0 || !ValIsUnicastIPv4(host.address)) {
            return kOutOfRange;
        }
        // Any fixed host starts on the default port with an empty permit, which releases the
        // permit's list.
        c.user.sipRemport = kSipDefaultPort;
        PermitToZero(c.user.sipIpPermit);
    }
    // The normalised host goes into value, back to the caller and into the row.
    std::memcpy(c.value, &host, sizeof host);
    c.Rewrite();
    c.Store();
    return kOk;
}

int IaxHostRules(cCheck& c) {
    // Unlike SIP-HOST, an empty host name is refused here and the host is not stored. The
    // normalised value is only written back to the caller's bytes, while switching to automatic
    // resets iaxPort in the row directly.
    cHostOrAddr host = c.As<cHostOrAddr>();
    if (!c.Changed()) return kOk;
    if (host.kind == cHostOrAddr::kHostName) {
        host.name[sizeof host.name - 1] = '\0';
        if (host.name[0] == '\0' || !HostNameChars(host.name, sizeof host.name)) return kBadValue;
    } else if (host.kind == cHostOrAddr::kAddress) {
        if (host.address == 0 || !ValIsUnicastIPv4(host.address)) return kOutOfRange;
    } else if (host.kind != cHostOrAddr::kAuto) {
        return kBadValue;
    }
    if (host.kind != cHostOrAddr::kAuto && IsGuest(c.user)) return kGuestValue;
    if (host.kind == cHostOrAddr::kAuto) c.user.iaxPort = kIaxDefaultPort;
    if (host.kind == cHostOrAddr::kHostName) LowerText(host.name, sizeof host.name);
    std::memcpy(c.value, &host, sizeof host);
    c.Rewrite();
    return kOk;
}

// IAX-IP-PERMIT and SIP-IP-PERMIT: all addresses, all zero, an address or
// range, or a list of addresses or rules.
int PermitRules(cCheck& c, cIpRangeOrList& stored) {
    // For SIP-IP-PERMIT an automatic host needs a permit that is not all zero, and a fixed host
    // needs an all-zero permit, matching what HostReset and HostFix leave.
    const cIpRangeOrList permit = c.As<cIpRangeOrList>();
    if (!c.Changed()) return kOk;
    if (c.id == pSipIpPermit) {
        const bool zero = IsAllZero(&permit, sizeof permit);
        if (c.user.sipHost.kind == cHostOrAddr::kAuto ? zero : !zero) return kSipPermitHost;
    }
    // Only a permit that is neither all addresses nor all zero, and that names a list, takes a
    // list reference.
    const bool takesList = !PermitIsAll(permit) && !IsAllZero(&permit, sizeof permit) && permit.list != 0;
    if (!PermitIsAll(permit) && !IsAllZero(&permit, sizeof permit)) {
        if (!ValIsUnicastIPv4(permit.first) || !ValIsUnicastIPv4(permit.last)) return kOutOfRange;
        if (permit.list > kListSystem) return kOutOfRange;
        // A list and an address range cannot both be given. A range given backwards, such as
        // 10.0.0.9..10.0.0.1, is a conflict too.
        if (permit.list != 0 && (permit.first != 0 || permit.last != 0)) return kConflict;
        if (permit.list == 0 && permit.last < permit.first) return kConflict;
    }
    const uint8_t newList = takesList ? permit.list : 0;
    // Only the list reference moves here: the old list is released and the new one is held. The
    // permit bytes themselves are not stored by this function.
    const int rc = SwapListRef(stored.list, newList, kPermitTypes, std::size(kPermitTypes));
    if (rc != kOk) return rc;
    return kOk;
}

int NumberRules(cCheck& c, bool sip) {
    // TON and NPI must be valid. SIP digits may use wildcards but not '#' alone; IAX digits go
    // through UserIsValidNumberDigits. A number that is not "any" must be unique among SIP or IAX
    // numbers, and on a clash the other row goes back narrow to the caller.
    const cPartyNumber number = c.As<cPartyNumber>();
    if (!c.Changed()) return kOk;
    if (!KwIsValidTon(number.ton) || !KwIsValidNpi(number.npi)) return kBadValue;
    // One byte larger than the digits field and zeroed, so the copy is terminated even when the
    // field is full.
    char digits[sizeof number.digits + 1] = {};
    std::memcpy(digits, number.digits, sizeof number.digits);
    if (sip) {
        const int rc = UserCheckDigitsPattern(digits, false, true);
        if (rc != kOk) return rc;
    } else if (!UserIsValidNumberDigits(digits)) {
        return kBadValue;
    }
    if (!number.IsAny()) {
        uint32_t other = 0;
        const int rc = sip ? UserCheckSipNumberUnique(c.row, &number, &other)
                           : UserCheckIaxNumberUnique(c.row, &number, &other);
        if (rc == kDuplicated) PutOther(c.data, c.length, other, false);
        if (rc != kOk) return rc;
    }
    cPartyNumber& stored = sip ? c.user.sipNumber : c.user.iaxNumber;
    // The old number is removed from the register before the row changes and the new one added
    // after Store, so the register never holds two numbers for the row.
    if (!stored.IsAny()) sip ? UserSipNumberRemove(c.row) : UserIaxNumberRemove(c.row);
    c.Store();
    sip ? UserSipNumberAdd(c.row) : UserIaxNumberAdd(c.row);
    return kOk;
}

int ServiceSwitch(cCheck& c, bool sip) {
    if (!c.Changed()) return kOk;
    // For a guest, IAX switches are accepted without changing anything.
    if (!sip && IsGuest(c.user)) return kOk;
    const int readable = UserOpcInterfaceReadable(c.row);
    if (readable != kOk) return readable;
    // Registration happens while the service flag is on: the number is added after storing 1 and
    // removed before storing 0.
    if (c.v == 1) {
        c.Store();
        sip ? UserSipNumberAdd(c.row) : UserIaxNumberAdd(c.row);
    } else {
        sip ? UserSipNumberRemove(c.row) : UserIaxNumberRemove(c.row);
        c.Store();
    }
    // Each service change hands its own number to UserChooseOpcInterface (here 4 for SIP and 3 for
    // IAX; CTIP, CLUS and VO use 1, 2 and 5).
    return UserChooseOpcInterface(c.row, sip ? 4 : 3);
}

int CtipChange(cCheck& c) {
    if (!c.Changed()) return kOk;
    uint32_t other = 0;
    // A nonzero port already held by another row is refused, and that row is reported to the
    // caller. Example: row 3 asks for port 12 while row 7 holds it, so the caller's bytes get 7
    // and the result is kDuplicated.
    if (c.v != 0 && UserTablePortTaken(c.v, &other, c.row)) {
        PutOther(c.data, c.length, other, false);
        return kDuplicated;
    }
    const int readable = UserOpcInterfaceReadable(c.row);
    if (readable != kOk) return readable;
    // The old port's map entry is cleared before the field changes and the new one set after, so
    // the port map follows the field.
    if (c.user.ctip != 0) UserPortMapClear(c.row);
    c.user.ctip = static_cast<uint16_t>(c.v);
    if (c.v != 0) {
        UserPortMapSet(c.row);
        CtipPrefResetByPort(static_cast<uint16_t>(c.v));
    }
    c.table.OnParamChanged(c.row, c.id);
    return UserChooseOpcInterface(c.row, 1);
}

bool ClusterTaken(CTabConfClass& table, uint32_t cluster, uint32_t row, uint32_t* other) {
    // Finds the first other used row on the same cluster; other must not be null.
    for (uint32_t i = 0; i < UserDomainOf(table)->count; ++i) {
        const cUserRecord& o = *UserRowAt(table, i);
        if (i == row || o.used != 1 || o.clus != cluster) continue;
        *other = i;
        return true;
    }
    return false;
}

int ClusChange(cCheck& c) {
    if (!c.Changed()) return kOk;
    uint32_t other = 0;
    if (c.v != 0 && ClusterTaken(c.table, c.v, c.row, &other)) {
        PutOther(c.data, c.length, other, false);
        return kDuplicated;
    }
    const int readable = UserOpcInterfaceReadable(c.row);
    if (readable != kOk) return readable;
    // Same order as CtipChange: clear the old map entry, store the field, then set the new map
    // entry.
    if (c.user.clus != 0) UserClusMapClear(c.row);
    c.user.clus = static_cast<uint16_t>(c.v);
    if (c.v != 0) UserClusMapSet(c.row);
    c.table.OnParamChanged(c.row, c.id);
    return UserChooseOpcInterface(c.row, 2);
}

int VoChange(cCheck& c) {
    if (!c.Changed()) return kOk;
    cUserDomain& domain = *UserDomainOf(c.table);
    // The limit is checked only when VO is switched on for an active row; voCount counts rows for
    // which UserRowVoActive holds.
    if (c.v == 1 && UserRowIsActive(c.user) && domain.voCount >= kVoUserLimit) return kVoLimit;
    const int readable = UserOpcInterfaceReadable(c.row);
    if (readable != kOk) return readable;
    const bool was = UserRowVoActive(c.user);
    c.user.vo = static_cast<uint8_t>(c.v);
    c.user.voChannelsCopy = c.user.voChannels;
    c.table.OnParamChanged(c.row, c.id);
    // The count changes only when the row's VO state actually flips, and is never taken below
    // zero.
    const bool now = UserRowVoActive(c.user);
    if (now && !was) ++domain.voCount;
    if (!now && was && domain.voCount > 0) --domain.voCount;
    CtiVoSetRuntimeState();
    CtiVoRebuildNumberLists();
    return UserChooseOpcInterface(c.row, 5);
}

int RealNameRules(cCheck& c) {
    // The copy keeps sizeof-1 bytes of the field and ends with a zero, so the name is always
    // terminated.
    char name[sizeof c.user.realName] = {};
    std::memcpy(name, c.value, sizeof name - 1);
    if (std::strcmp(name, c.user.realName) == 0) return kOk;
    int rc = UserCheckRealName(name);
    if (rc != kOk) return rc;
    uint32_t other = 0;
    // A real name may not equal another row's user name or another row's real name; the clashing
    // row goes back wide, in all 4 bytes.
    if (UserFindRowByName(name, &other) == kOk && other != c.row) {
        PutOther(c.data, c.length, other, true);
        return kRealNameIsName;
    }
    if (UserFindByRealName(name, &other) == kOk && other != c.row) {
        PutOther(c.data, c.length, other, true);
        return kRealNameIsRealName;
    }
    c.Store();
    // Stored first, so the re-sort sees the new name.
    UserRealNamesResort(c.table);
    return kOk;
}

int LocPortRules(cCheck& c) {
    // Checks only, it does not store. The system kind is refused for SERVER. A fixed port must be
    // at least 1024, inside the CTI SIP range, not the CTI SIP port itself for a SERVER, and not
    // held by a row LocPortTaken counts. Example: with a range of 5070..5100, port 5065 gives
    // kSipLocPortRange.
    if (!c.Changed()) return kOk;
    const uint8_t kind = c.value[0];
    uint16_t port = 0;
    std::memcpy(&port, c.value + 1, sizeof port);
    const bool server = c.user.sipType == kServer;
    if (kind == kLocPortSys) return server ? kSipLocPortType : kOk;
    if (kind != kLocPortFixed) return kBadValue;
    if (port < 1024) return kOutOfRange;
    uint16_t first = 0, last = 0;
    const int rc = CtiSipGetLocPortRange(&first, &last);
    if (rc != kOk) return rc;
    if (port < first || port > last) return kSipLocPortRange;
    uint16_t ctiSipPort = 0;
    if (server && CtiSipGetLocPort(&ctiSipPort) == kOk && port == ctiSipPort) return kSipLocPortIsCtiSip;
    uint32_t other = 0;
    if (LocPortTaken(c.table, c.row, port, server, &other)) {
        PutOther(c.data, c.length, other, false);
        return kSipLocPortUsed;
    }
    return kOk;
}

int PppResRules(cCheck& c) {
    if (c.id == pPppRes) {
        // Values from 2000 up skip the port checks; the range table lets only 0xFFFE and 0xFFFD
        // through there. A value below 2000 must name an existing port of type kPortType146, and
        // choosing such a port gives up any resource list.
        if (c.v < 2000) {
            if (!PortExists(static_cast<uint16_t>(c.v))) return kBadPort;
            if (PortGetType(static_cast<uint16_t>(c.v)) != kPortType146) return kBadPortType;
        }
        if (c.v < 2000 && c.user.pppResList != 0) {
            const int rc = ListRelease(c.user.pppResList);
            if (rc != kOk) return rc;
            c.user.pppResList = 0;
        }
        return kOk;
    }
    const uint8_t types[] = {11};
    const int rc = SwapListRef(c.user.pppResList, static_cast<uint8_t>(c.v), types, 1);
    // Taking a new list replaces the single resource with 0xFFFE, a value pPppRes also accepts.
    if (rc == kOk && c.v != 0 && c.v != c.user.pppResList) c.user.pppRes = 0xFFFE;
    return rc;
}

int SrcAddrRules(cCheck& c) {
    const cSrcAddrSel sel = c.As<cSrcAddrSel>();
    // Judged even when unchanged. An address may be 0, 0xFFFFFFFF or a unicast address; an IP port
    // reference may be 0xFFFE or a valid resource number.
    if (sel.kind == cSrcAddrSel::kSys) return kOk;
    if (sel.kind == cSrcAddrSel::kAddress)
        return sel.address == 0 || sel.address == kAll32 || ValIsUnicastIPv4(sel.address) ? kOk : kOutOfRange;
    if (sel.kind == cSrcAddrSel::kIpPort)
        return sel.ipRes == 0xFFFE || ResIsValidNumber(kIpResourceType, sel.ipRes) ? kOk : kOutOfRange;
    return kOutOfRange;
}

int OutdialRules(cCheck& c) {
    // One byte larger than the field, so the text is terminated. Guest and super may only have
    // "NONE". Otherwise the value must be "NONE", "SYS" or up to 8 digits, so "123456789" gives
    // kBadLength.
    char text[sizeof c.user.addrbookOutdial + 1] = {};
    std::memcpy(text, c.value, sizeof c.user.addrbookOutdial);
    const bool none = TxtEqualNoCase(text, "NONE");
    if (!none && IsGuest(c.user)) return kGuestValue;
    if (!none && IsSuper(c.user)) return kSuperValue;
    if (!c.Changed()) return kOk;
    if (!*text) return kBadValue;
    if (none || TxtEqualNoCase(text, "SYS")) return kOk;
    if (std::strlen(text) > 8) return kBadLength;
    return ValIsDigits(text) ? kOk : kBadValue;
}

int HomeUrlRules(cCheck& c) {
    char text[sizeof c.user.httpHomeUrl] = {};
    std::memcpy(text, c.value, sizeof text - 1);
    // "SYS" in any case, and the shared home path, are both rewritten as "SYS" followed by zeros
    // and sent back to the caller; any other text needs bytes 32..255.
    if (TxtEqualNoCase(text, "SYS") || TxtEqualNoCase(text, "/sys/user/sharedhome/home.html")) {
        std::memset(c.value, 0, sizeof text);
        std::memcpy(c.value, "SYS", 3);
        c.Rewrite();
        return kOk;
    }
    return AllIn(text, sizeof text, 32, 255) ? kOk : kOutOfRange;
}

int DomainRules(cCheck& c) {
    char text[sizeof c.user.sipDomain] = {};
    std::memcpy(text, c.value, sizeof text - 1);
    // "SYS" in any case is refused for SERVER, REMOTE PEER and NNI and is otherwise written in
    // capitals. Any other domain must use host name characters and is lowercased in place.
    if (TxtEqualNoCase(text, "SYS")) {
        const uint8_t t = c.user.sipType;
        if (t == kServer || t == kRemotePeer || t == kNni) return kSipDomainType;
        std::memcpy(c.value, "SYS", 3);
    } else {
        if (!HostNameChars(text, sizeof text)) return kBadValue;
        LowerText(reinterpret_cast<char*>(c.value), sizeof text);
    }
    c.Rewrite();
    return kOk;
}

int GroupRules(cCheck& c) {
    // Ten 16-bit group numbers, each at most 251; an entry of 0 passes.
    for (uint32_t i = 0; i < 10; ++i) {
        uint16_t g = 0;
        std::memcpy(&g, c.value + 2 * i, sizeof g);
        if (g > 251) return kOutOfRange;
    }
    return kOk;
}

int PppRouteRules(cCheck& c) {
    uint32_t route[2];
    std::memcpy(route, c.value, sizeof route);
    if (route[0] != 0 && !ValIsUnicastIPv4(route[0])) return kOutOfRange;
    if (route[1] != 0 && (!ValIsContiguousMask(route[1]) || (route[1] & 0xFF000000u) != 0xFF000000u))
        return kOutOfRange;
    if ((route[0] & ~route[1]) != 0) return kConflict;
    return kOk;
}

int HtmlRules(cCheck& c) {
    const cMailAddrSel sel = c.As<cMailAddrSel>();
    // Mode 1 text must use bytes 32..255.
    if (sel.mode == cMailAddrSel::kSys) return kOk;
    if (sel.mode != 1) return kBadValue;
    return AllIn(sel.text, sizeof sel.text, 32, 255) ? kOk : kBadValue;
}

int FieldRule(cCheck& c) {
    cUserRecord& u = c.user;
    // A NUL-terminated copy of at most 255 bytes of the field, for the text rules.
    char text[256] = {};
    std::memcpy(text, c.value, std::min<size_t>(c.desc.length, sizeof text - 1));
    switch (c.id) {
    case pUsed:
        // Clearing a used row resets it to defaults in place.
        if (c.v == 0 && u.used == 1) UserRowSetDefaults(u);
        return kOk;
    case pUser:
    case pId: return kBadParam;
    case pAct:
        if (!c.Changed()) return kOk;
        // Admin cannot be switched on while its password is empty.
        if (c.v == 1 && IsAdmin(u) && UserPrefPasswordIsEmpty(u.id)) return kAdminNoEnable;
        return c.v == 1 ? UserActivateRow(c.row) : UserDeactivateRow(c.row);
    case pGroup: return GroupRules(c);
    case pPppRes:
    case pPppResList: return PppResRules(c);
    case pPppNeigh:
        if (c.v != 0 && !ValIsUnicastIPv4(c.v)) return kOutOfRange;
        // Neighbour, mask and route changes are checked against every other used row's PPP
        // networks through UserCheckPppAddresses.
        return c.Changed() ? UserCheckPppAddresses(c.row, c.id, c.data) : kOk;
    case pPppMask: return c.Changed() ? UserCheckPppAddresses(c.row, c.id, c.data) : kOk;
    case pPppRoute: {
        const int rc = PppRouteRules(c);
        if (rc != kOk) return rc;
        return c.Changed() ? UserCheckPppAddresses(c.row, c.id, c.data) : kOk;
    }
    case pFtpHomedir: return UserIsValidHomeDir(text) ? kOk : kBadValue;
    case pIax: return ServiceSwitch(c, false);
    case pSip: return ServiceSwitch(c, true);
    case pIaxHost: return IaxHostRules(c);
    case pIaxSrcadd:
    case pSipSrcadd: return SrcAddrRules(c);
    case pIaxPort:
        if (IsGuest(u) && c.v != kIaxDefaultPort) return kGuestValue;
        // A guest must keep the default port, and so must a row whose IAX host is automatic.
        return u.iaxHost.kind == cHostOrAddr::kAuto && c.v != kIaxDefaultPort ? kIaxPortHost : kOk;
    case pIaxIpPermit: return PermitRules(c, u.iaxIpPermit);
    case pSipIpPermit: return PermitRules(c, u.sipIpPermit);
    case pIaxNumber: return NumberRules(c, false);
    case pSipNumber: return NumberRules(c, true);
    case pIaxCgNum:
    case pSipCgNum: {
        if (!c.Changed()) return kOk;
        const cPartyNumberFull number = c.As<cPartyNumberFull>();
        const int rc = UserCheckCallingNumber(&number, c.id == pSipCgNum);
        if (rc != kOk) return rc;
        // An NNI calling number must be "any" in every code and exactly "*", which is what
        // UserSipNniTypeChange writes.
        if (c.id == pSipCgNum && u.sipType == kNni && !(number.IsAnyCodes() && std::strcmp(number.digits, "*") == 0))
            return kOutOfRange;
        return kOk;
    }
    case pIaxContext: return UserCheckContext(text);
    case pIaxRemUser:
    case pSipRemUser:
        if (!AllIn(text, c.desc.length, 33, 126)) return kBadValue;
        // "A" and "ALL", in any case, are reserved; the bytes must be printable and not spaces.
        return TxtEqualNoCase(text, "A") || TxtEqualNoCase(text, "ALL") ? kReservedName : kOk;
    case pIaxRemPass:
    case pSipRemPass:
    case pSipRemPassTail: return c.value[0] <= 32 ? kOk : kBadLength;
    case pIaxHtmlIn:
    case pIaxHtmlOut: return HtmlRules(c);
    case pSipType: return SipTypeChange(c);
    case pSipHost: return SipHostRules(c);
    case pSipRemport:
        if (IsGuest(u) && c.v != kSipDefaultPort) return kGuestValue;
        // A guest must keep the default port; an automatic host needs remport 0.
        return u.sipHost.kind == cHostOrAddr::kAuto && c.v != 0 ? kSipPortHost : kOk;
    case pSipRcc:
        if (!c.Changed()) return kOk;
        // The inverse flag is kept as the opposite of RCC.
        u.sipRccInverse = c.v == 0 ? 1 : 0;
        c.Store();
        return kOk;
    case pSipChanFreq:
    case 38:
        // The unnamed id 38 shares this rule: 255, or 20..90 in steps of 10, so 45 gives
        // kOutOfRange.
        return c.v == 255 || (c.v >= 20 && c.v <= 90 && c.v % 10 == 0) ? kOk : kOutOfRange;
    case pSipDomain: return DomainRules(c);
    case pSipExternalIp:
        // 0, 0xFFFFFFFE, 0xFFFFFFFF or a unicast address.
        return c.v == 0 || c.v >= 0xFFFFFFFE || ValIsUnicastIPv4(c.v) ? kOk : kOutOfRange;
    case pCtip: return CtipChange(c);
    case pClus: return ClusChange(c);
    case pRealName: return RealNameRules(c);
    case pIaxLcsGroup:
    // 0 means none; any other value must name an existing row in table kLcsGroupTable.
    case pSipLcsGroup: return c.v == 0 || TabRowExists(kLcsGroupTable, c.v) ? kOk : kNoRecord;
    case pSipUa:
        // "SYS" is refused, and the text may have at most 32 characters from 32..126.
        if (TxtEqualNoCase(text, "SYS")) return kOutOfRange;
        if (strnlen(text, c.desc.length) > 32) return kBadLength;
        return AllIn(text, c.desc.length, 32, 126) ? kOk : kBadValue;
    case pIaxAddrbookNum:
    case pSipAddrbookNum: {
        if (!c.Changed()) return kOk;
        const cPartyNumber number = c.As<cPartyNumber>();
        return UserCheckNumberText(&number);
    }
    case pAddrbookOutdial: return OutdialRules(c);
    case pSipLocport: return LocPortRules(c);
    case pChat:
        if (!c.Changed()) return kOk;
        // The copy field follows each stored change.
        u.chatCopy = static_cast<uint8_t>(c.v);
        c.Store();
        return kOk;
    case pChatUser:
        // A first byte of 0 means no chat user; 1 is followed by up to 33 printable non-space
        // bytes.
        if (!c.Changed() || c.value[0] == 0) return kOk;
        if (c.value[0] != 1) return kBadValue;
        return AllIn(reinterpret_cast<const char*>(c.value + 1), 33, 33, 126) ? kOk : kOutOfRange;
    case pChatPwd:
        if (!c.Changed() || c.value[0] == 0) return kOk;
        if (c.value[0] != 1) return kBadValue;
        return c.value[1] <= 32 ? kOk : kBadLength;
    case pVo: return VoChange(c);
    case pVoChannels:
        if (!c.Changed()) return kOk;
        u.voChannelsCopy = static_cast<uint8_t>(c.v);
        c.Store();
        return kOk;
    case pVoPsNum:
    case pVoCbNum: return UserVoNumberIsValid(c.value) ? kOk : kBadValue;
    case pVoCbCgo: return UserVoCgoIsValid(c.value) ? kOk : kBadValue;
    // Copy fields are read-only; a value in range gives kReadOnly and one outside it gives a range
    // error.
    case pVoChannelsCopy: return c.v <= 10 ? kReadOnly : kOutOfRange;
    case pChatCopy: return c.v <= 1 ? kReadOnly : kBadValue;
    case pHttpHomeUrl: return HomeUrlRules(c);
    case pSipRemAuthUser:
        if (!AllIn(text, c.desc.length, 33, 126)) return kBadValue;
        return TxtEqualNoCase(text, "A") || TxtEqualNoCase(text, "ALL") || TxtEqualNoCase(text, "AUTO")
                   ? kReservedName
                   : kOk;
    case pSipDisplayName:
        // The user display name is kept for SERVER rows, which UserSipServerTypeChange sets and
        // clears.
        if (c.v == kDisplayNameUser && u.sipType != kServer) return kOutOfRange;
        if (!c.Changed()) return kOk;
        // The old display name follows each stored change.
        u.sipDisplayNameOld = static_cast<uint8_t>(c.v);
        c.Store();
        return kOk;
    default: break;
    }
    // Remaining list reference fields. An id outside 1..kListSystem counts as no list; for
    // example, pOpcView accepts 255, which takes no reference.
    for (const cListField& f : kListFields) {
        if (f.id != c.id) continue;
        const uint8_t* stored = c.Field();
        const size_t types = static_cast<size_t>(std::find(f.types, std::end(f.types), 0) - f.types);
        const auto holds = [&](uint32_t id) { return id >= 1 && id <= kListSystem; };
        const uint8_t oldId = holds(*stored) ? *stored : 0;
        const uint8_t newId = holds(c.v) ? static_cast<uint8_t>(c.v) : 0;
        return SwapListRef(oldId, newId, f.types, types);
    }
    return kOk;
}

}  // namespace

// The REAL-NAME order after one row's name changed.
void UserRealNamesResort(CTabConfClass& table) {
    // Sorts the first count entries of realNames by real name. The stable sort keeps equal names
    // in their previous order; with fewer than 2 rows there is nothing to do.
    cUserDomain* domain = UserDomainOf(table);
    if (!domain || domain->count < 2) return;
    std::stable_sort(domain->realNames.begin(), domain->realNames.begin() + domain->count,
                     [](uint8_t* a, uint8_t* b) {
                         return UserNameCompare(reinterpret_cast<cUserRecord*>(a)->realName,
                                                reinterpret_cast<cUserRecord*>(b)->realName) < 0;
                     });
}

// The table argument is not used, since UserRowSetChecked looks up the user table itself, and
// *length is read but never written.
CfgError UserRowCheck(CTabConfClass&, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (!length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(UserRowSetChecked(row, paramId, data, *length));
}

}  // namespace users

using namespace users;

// Checks run in a fixed order: table, row, parameter, pointer and length, then range, NNI rules,
// built-in users and the field rule. The first result that is not kOk is returned.
int UserRowSetChecked(uint32_t row, uint16_t paramId, void* data, uint32_t length) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= table->GetCapacity() || !table->GetRow(row)) return kBadIndex;
    const CConfParamDesc* desc = DescOf(paramId);
    if (!desc) return kBadParam;
    if (!data) return kBadPointer;
    if (length > desc->length) return kBadLength;
    // For a field of up to 4 bytes, v is read after the overlay, so it reflects the new bytes on
    // top of the stored rest.
    cCheck c{*table, row, *UserRowAt(*table, row), paramId, static_cast<uint8_t*>(data), length, *desc, {}, 0};
    // Stops a field longer than the 256-byte value buffer before anything is copied into it.
    if (desc->length > sizeof c.value) return kBadLength;
    std::memcpy(c.value, c.Field(), desc->length);
    std::memcpy(c.value, data, length);
    if (desc->length <= 4) std::memcpy(&c.v, c.value, desc->length);
    int rc = CheckRange(paramId, c.v);
    if (rc == kOk) rc = CheckNni(c.user, paramId, c.v);
    if (rc == kOk) rc = BuiltInRule(c.user, paramId, c.v);
    if (rc == kOk) rc = FieldRule(c);
    return rc;
}

// An empty text passes, and more than 20 characters gives kBadLength. "#" alone is allowed only
// when hashAllowed, otherwise the result is 37. Without wildcards none of "_?^" may appear.
int UserCheckDigitsPattern(const char* text, bool hashAllowed, bool wildcards) {
    if (!text) return kBadValue;
    const size_t n = strnlen(text, 22);
    if (n == 0) return kOk;
    if (n > 20) return kBadLength;
    if (std::strcmp(text, "#") == 0) return hashAllowed ? kOk : 37;
    if (!wildcards && std::strpbrk(text, "_?^")) return kOutOfRange;
    bool single = false;  // after '?' or '^'
    for (size_t i = 0; i < n; ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9' && !single) continue;
        if (ch == '*' || ch == '_') {
            if (i + 1 != n) return kOutOfRange;
            continue;
        }
        if (ch == '?' || ch == '^') {
            single = true;
            continue;
        }
        return kOutOfRange;
    }
    return kOk;
}

int UserCheckCallingNumber(const cPartyNumberFull* number, bool wildcards) {
    if (!number) return kBadValue;
    if (!KwIsValidTon(number->ton) || !KwIsValidNpi(number->npi) || !KwIsValidPresentation(number->presentation) ||
        !KwIsValidScreening(number->screening))
        return kBadValue;
    // A missing presentation needs screening "any".
    if (number->presentation == kNumCodeMissing && number->screening != kNumCodeAny) return kBadValue;
    char digits[sizeof number->digits + 1] = {};
    std::memcpy(digits, number->digits, sizeof number->digits);
    return UserCheckDigitsPattern(digits, true, wildcards);
}

int UserCheckContext(const char* text) {
    if (!text) return kBadValue;
    // Up to 32 printable non-space characters; passing n+1 to AllIn covers the terminator, and
    // empty text passes.
    const size_t n = strnlen(text, 34);
    if (n > 32) return kBadLength;
    return AllIn(text, n + 1, 33, 126) ? kOk : kOutOfRange;
}

bool UserNetsOverlap(uint32_t a, uint32_t maskA, uint32_t b, uint32_t maskB) {
    if (a == 0 || b == 0) return false;
    return (a & maskA) == (b & maskB) || (a & maskB) == (b & maskB) || (a & maskA) == (b & maskA);
}

int UserCheckPppAddresses(uint32_t row, uint16_t paramId, void* data) {
    CTabConfClass* table = UserTable();
    if (!table) return kTableNotPresent;
    if (row >= table->GetCapacity() || !data) return kBadIndex;
    // The check runs on a copy holding the new value, so the stored row stays as it was.
    cUserRecord copy = *UserRowAt(*table, row);
    if (paramId == pPppNeigh) std::memcpy(&copy.pppNeigh, data, sizeof copy.pppNeigh);
    if (paramId == pPppMask) std::memcpy(&copy.pppMask, data, sizeof copy.pppMask);
    if (paramId == pPppRoute) std::memcpy(copy.pppRoute, data, sizeof copy.pppRoute);
    const uint32_t mask = copy.pppMask;
    // On a clash, the clashing row goes into the caller's buffer as 4 bytes.
    const auto conflict = [data](uint32_t other) {
        std::memcpy(data, &other, sizeof other);
        return kConflict;
    };
    // The row's own neighbour and route must not overlap; that clash reports the row itself.
    if (UserNetsOverlap(copy.pppNeigh, mask, copy.pppRoute[0], copy.pppRoute[1])) return conflict(row);
    const uint32_t count = UserDomainOf(*table)->count;
    for (uint32_t i = 0; i < count; ++i) {
        const cUserRecord& o = *UserRowAt(*table, i);
        if (i == row || o.used != 1) continue;
        // Another row's neighbour is compared under this row's mask.
        if (UserNetsOverlap(copy.pppNeigh, mask, o.pppNeigh, mask) ||
            UserNetsOverlap(copy.pppNeigh, mask, o.pppRoute[0], o.pppRoute[1]) ||
            UserNetsOverlap(copy.pppRoute[0], copy.pppRoute[1], o.pppNeigh, mask) ||
            UserNetsOverlap(copy.pppRoute[0], copy.pppRoute[1], o.pppRoute[0], o.pppRoute[1]))
            return conflict(i);
    }
    return kOk;
}
