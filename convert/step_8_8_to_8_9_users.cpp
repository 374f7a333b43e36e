// Conversion from release 8.8 to 8.9: the user and user preference tables.
// The name "super" becomes reserved: a user carrying it is renamed, the
// user "super" is added with a free id, the SIP local ports of the users
// are re-allotted in the SIP port's new range and the rows widen.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/crypto/password_digest.h"
#include "common/text/text_utils.h"
#include "convert/conv_step_tools.h"
#include "convert/step_8_8_to_8_9.h"

namespace conv89 {

namespace {

// Number of rows in both the USER and the USER_PREF tables; FreeUserId also takes it as the
// highest user id.
constexpr uint32_t kUsers = 1000;
// Old and new USER row sizes: rows widen by 9 bytes, and ConvertUserRow fills bytes up to 1589
// past the copied 1587.
constexpr uint32_t kOldUser = 1587;
constexpr uint32_t kNewUser = 1596;
// USER_PREF rows shrink from 900 to 882 bytes; kPrefMoves leaves some old bytes out.
constexpr uint32_t kOldPref = 900;
constexpr uint32_t kNewPref = 882;

constexpr uint32_t kNameAt = 1;
// A name field spans 33 bytes from its offset, e.g. USER name 1 to 33, just before the u16 id at
// 34; TextOf keeps at most 32 characters of it.
constexpr uint32_t kNameSize = 33;
constexpr uint32_t kIdAt = 34;
constexpr uint32_t kRealNameAt = 1072;
constexpr uint32_t kSipTypeAt = 757;
constexpr uint32_t kSipLocPortAt = 1213;
constexpr uint32_t kCpLevelAt = 212;
constexpr uint32_t kHttpLevelAt = 1534;
constexpr uint32_t kSipQualifyAt = 1535;
constexpr uint32_t kSipKeepaliveAt = 1537;
constexpr uint32_t kSshPermitAt = 1544;
constexpr uint32_t kTelnetPermitAt = 1545;
constexpr uint32_t kSipRccAt = 840;
constexpr uint32_t kSipDisplayNameAt = 1585;
constexpr uint32_t kRegExpiryAt = 1581;
constexpr uint32_t kOutdialAt = 1203;

// Levels and switches of the reserved user.
constexpr uint16_t kSuperOffFields[] = {36, 57, 78, 209, 213, 225, 756, 1154, 1155, 1216, 1362, 1285, 1152, 1212};

// SIP port fields.
constexpr uint32_t kSipLocPort = 17;
// Offsets inside the SIP port's record w.sip, not inside a user row.
constexpr uint32_t kSipRtpRange = 21;
constexpr uint32_t kSipSessions = 23;
constexpr uint32_t kSipLocPortBase = 400;
constexpr uint32_t kSipLocPortRange = 402;

// sizeof kSuper - 1 is the five characters, copied without the terminator into fields zeroed
// first.
const char kSuper[] = "super";

// A name field to check, with the printf formats for a rename (old and new text) and for a refusal
// (old text).
struct NameField {
    uint32_t at;
    const char* warning;
    const char* error;
};

// USER name and REAL-NAME are checked in this order for each row, which is also the order of their
// reports.
constexpr NameField kNameFields[] = {
    {kNameAt, "- Warning in conversion to v.8.9.0: no longer valid user name: '%s', renamed to '%s'.\r\n",
     "USERs, Found no longer valid name: '%s'.\r\nStarting from v.8.9.0 this name is reserved to the system.\r\n"
     "Plase fix the user name value.\r\nConversion to v.8.9.0 is not possible."},
    {kRealNameAt, "- Warning in conversion to v.8.9.0: no longer valid user REAL-NAME: '%s', changed to '%s'.\r\n",
     "USERs, Found no longer valid REAL-NAME: '%s'.\r\nStarting from v.8.9.0 this value is reserved to the system.\r\n"
     "Plase fix the user REAL-NAME value.\r\nConversion to v.8.9.0 is not possible."},
};

// Rows lie back to back in the old 1587-byte layout, e.g. row 2 starts at byte 3174; row must be
// below kUsers, as no bound is checked.
uint8_t* UserRow(std::vector<uint8_t>& users, uint32_t row) { return users.data() + size_t(row) * kOldUser; }

void TextOf(const uint8_t* field, char (&text)[kNameSize + 1])
{
    std::memset(text, 0, sizeof text);
    std::memcpy(text, field, kNameSize);
    // The 33 bytes are copied and then byte 32 is forced to zero, so the text has at most 32
    // characters even when the field is full.
    text[kNameSize - 1] = 0;
}

bool NameTaken(std::vector<uint8_t>& users, uint32_t self, const char* name)
{
    for (uint32_t row = 0; row < kUsers; ++row) {
        const uint8_t* user = UserRow(users, row);
        // The row being renamed and inactive rows never count, so a user's own fields never block
        // its new name.
        if (row == self || user[0] != 1)
            continue;
        char text[kNameSize + 1];
        // A candidate matching either the USER name or the REAL-NAME of another active user counts
        // as taken.
        for (uint32_t at : {kNameAt, kRealNameAt}) {
            TextOf(user + at, text);
            if (TxtCompareNoCase(text, name) == 0)
                return true;
        }
    }
    return false;
}

// "_" old "_" id (4 digits) ["_" n (2 digits)], cut to 32 characters.
bool NewName(std::vector<uint8_t>& users, uint32_t row, const char* old, char (&name)[kNameSize + 1])
{
    // The row's own u16 id is printed with at least four digits, e.g. id 7 and old "super" give
    // "_super_0007", then "_super_0007_01" if that is taken.
    const unsigned id = ConvU16(UserRow(users, row) + kIdAt);
    // At most 99 candidates are tried: n = 0 without suffix, then 1 to 98 with "_nn"; when all are
    // taken the function returns false.
    for (unsigned n = 0; n <= 98; ++n) {
        char candidate[96];
        if (n == 0)
            std::snprintf(candidate, sizeof candidate, "_%s_%04u", old, id);
        else
            std::snprintf(candidate, sizeof candidate, "_%s_%04u_%02u", old, id, n);
        // Cut to 32 characters before the check, so the name tested is exactly the one written.
        candidate[kNameSize - 1] = 0;
        if (!NameTaken(users, row, candidate)) {
            std::memset(name, 0, sizeof name);
            std::memcpy(name, candidate, std::strlen(candidate));
            return true;
        }
    }
    return false;
}

// Renames the reserved name in USER and REAL-NAME; false when one cannot be.
bool CheckReservedNames(cCfgConverter& conv, std::vector<uint8_t>& users)
{
    bool ok = true;
    for (uint32_t row = 0; row < kUsers; ++row) {
        uint8_t* user = UserRow(users, row);
        if (user[0] != 1)
            continue;
        for (const NameField& field : kNameFields) {
            char old[kNameSize + 1];
            TextOf(user + field.at, old);
            if (TxtCompareNoCase(old, kSuper) != 0)
                continue;
            char name[kNameSize + 1];
            // Set on every reserved name found, whether it can be renamed or not.
            conv.reported = 1;
            if (NewName(users, row, old, name)) {
                std::snprintf(conv.text, sizeof conv.text, field.warning, old, name);
                ConvWarn(conv, conv.text);
                // The rename is written into users at once, so NameTaken sees it for the rows
                // checked later and never hands the same new name to two users.
                std::memset(user + field.at, 0, kNameSize);
                std::memcpy(user + field.at, name, std::strlen(name));
            } else {
                std::snprintf(conv.text, sizeof conv.text, field.error, old);
                ConvError(conv, conv.text);
                // A failure does not stop the scan: every row and both fields are still checked,
                // so all errors are reported before the refusal.
                ok = false;
            }
        }
    }
    return ok;
}

// Marks the ids 1 to 1000 held by active rows and returns the lowest unmarked one, e.g. ids 1, 2
// and 4 give 3; ids out of range are ignored, and 0 means all 1000 are in use.
uint16_t FreeUserId(std::vector<uint8_t>& users)
{
    std::vector<bool> used(kUsers + 1, false);
    for (uint32_t row = 0; row < kUsers; ++row) {
        const uint8_t* user = UserRow(users, row);
        const uint16_t id = ConvU16(user + kIdAt);
        if (user[0] == 1 && id >= 1 && id <= kUsers)
            used[id] = true;
    }
    for (uint16_t id = 1; id <= kUsers; ++id)
        if (!used[id])
            return id;
    return 0;
}

void AddPort(std::vector<uint16_t>& ports, uint16_t port)
{
    // Keeps the list without duplicates and stops growing at kMaxSipPorts entries; a port past
    // that is not recorded.
    if (ports.size() < kMaxSipPorts && std::find(ports.begin(), ports.end(), port) == ports.end())
        ports.push_back(port);
}

// The SIP port's new settings and the users' local ports in its range.
void AllotSipPorts(std::vector<uint8_t>& users)
{
    Work& w = Current();
    uint8_t* sip = w.sip;
    sip[397] = 1;
    ConvPut16(sip + 398, 200);
    // Derived from the session count: twice it plus 50, e.g. 10 sessions give 70.
    ConvPut16(sip + kSipRtpRange, 2u * ConvU16(sip + kSipSessions) + 50);
    for (uint32_t at : {11u, 15u, 25u})
        ConvPut16(sip + at, 0);
    ConvPut16(sip + 404, 15);
    sip[406] = 0;
    sip[407] = 2;
    std::memset(sip + 408, 0, kSipSize - 408);

    w.sipPorts.clear();
    // A local port below 1024 becomes 5060; the result is the base of the users' range and the
    // first port in sipPorts.
    if (ConvU16(sip + kSipLocPort) < 1024)
        ConvPut16(sip + kSipLocPort, 5060);
    const uint16_t locPort = ConvU16(sip + kSipLocPort);
    ConvPut16(sip + kSipLocPortBase, locPort);
    ConvPut16(sip + kSipLocPortRange, 100);
    AddPort(w.sipPorts, locPort);

    const uint32_t base = locPort;
    std::vector<bool> needs(kUsers, false);
    uint32_t needed = 0;
    for (uint32_t row = 0; row < kUsers; ++row) {
        uint8_t* user = UserRow(users, row);
        if (user[0] != 1)
            continue;
        uint8_t* sel = user + kSipLocPortAt;
        const uint16_t port = ConvU16(sel + 1);
        // Both ends are included, e.g. base 5060 accepts 5060 to 5160.
        const bool inRange = port >= base && port <= base + 100;
        // For SIP type 2 a port is kept only if its selector is neither 0 nor 1, lies in range and
        // differs from the SIP port's own; otherwise the user is queued for a new port.
        if (user[kSipTypeAt] == 2) {
            if (sel[0] != 0 && sel[0] != 1 && inRange && port != locPort) {
                sel[0] = 2;
                AddPort(w.sipPorts, port);
            } else {
                needs[row] = true;
            }
        } else if (sel[0] == 0 || sel[0] == 1) {
            std::memset(sel, 0, 3);
        } else if (inRange) {
            sel[0] = 2;
            AddPort(w.sipPorts, port);
        } else {
            needs[row] = true;
        }
        needed += needs[row] ? 1 : 0;
    }
    uint32_t range = 100;
    // The range grows past 100 when kept and queued ports exceed it, e.g. 90 kept and 20 queued
    // give 110.
    if (w.sipPorts.size() + needed > range)
        range = static_cast<uint32_t>(w.sipPorts.size() + needed);
    ConvPut16(sip + kSipLocPortRange, range);
    // In row order, each queued user takes the lowest port from base that sipPorts does not hold
    // yet, which is then added so the next user skips it.
    for (uint32_t row = 0; row < kUsers && needed > 0; ++row) {
        if (!needs[row])
            continue;
        uint8_t* sel = UserRow(users, row) + kSipLocPortAt;
        for (uint32_t port = base; port < base + range && port <= 0xFFFF; ++port) {
            if (std::find(w.sipPorts.begin(), w.sipPorts.end(), port) != w.sipPorts.end())
                continue;
            sel[0] = 2;
            ConvPut16(sel + 1, port);
            AddPort(w.sipPorts, static_cast<uint16_t>(port));
            break;
        }
    }
}

void ConvertUserRow(const uint8_t* old, uint8_t* row)
{
    const Work& w = Current();
    std::memcpy(row, old, kOldUser);
    char name[kNameSize + 1];
    // The name is read before any edit, for the HTTP level below.
    TextOf(row + kNameAt, name);
    row[211] = 0;
    row[kCpLevelAt] = 0;
    row[kSshPermitAt] = 0;
    row[kTelnetPermitAt] = 0;
    // Only a user named "admin", in any case, gets level 3; every other row gets 0.
    row[kHttpLevelAt] = TxtCompareNoCase(name, "admin") == 0 ? 3 : 0;
    if (row[0] == 1) {
        // Byte 1052 is read here before it is cleared further down; a value of 1 gives keepalive
        // 0, any other gives 0xFFFF.
        ConvPut16(row + kSipKeepaliveAt, row[1052] != 1 ? 0xFFFF : 0);
        // 255 means take the SIP port's byte 395, or 0 without SIP; kSipRccAt then becomes 1
        // unless the result is 1.
        if (row[839] == 255)
            row[839] = w.sipPresent ? w.sip[395] : 0;
        row[kSipRccAt] = row[839] != 1 ? 1 : 0;
        // The same 255 rule takes the SIP port's byte 47, and the result is also copied to
        // kSipDisplayNameAt.
        if (row[1065] == 255)
            row[1065] = w.sipPresent ? w.sip[47] : 0;
        row[kSipDisplayNameAt] = row[1065];
    } else {
        ConvPut16(row + kSipQualifyAt, 0);
        ConvPut16(row + kSipKeepaliveAt, 0xFFFF);
        row[839] = 0;
        row[kSipRccAt] = 1;
        row[kSipDisplayNameAt] = 0;
    }
    row[1052] = 0;
    std::memset(row + 1539, 0, 5);
    std::memset(row + 1546, 0, 33);
    row[1579] = 1;
    row[1580] = 1;
    // The SIP port's u32 at 52 when present, else 120.
    ConvPut32(row + kRegExpiryAt, w.sipPresent ? ConvU32(w.sip + 52) : 120);
    row[1586] = 1;
    row[1587] = 0;
    row[1588] = 1;
    row[1589] = 1;
}

void MakeSuperUser(uint8_t* row, uint16_t id)
{
    // Written over an inactive row that ConvertUserRow has already converted, so bytes not set
    // here keep those values.
    row[0] = 1;
    ConvPut16(row + kIdAt, id);
    std::memset(row + kNameAt, 0, kNameSize);
    std::memcpy(row + kNameAt, kSuper, sizeof kSuper - 1);
    std::memset(row + kRealNameAt, 0, kNameSize);
    std::memcpy(row + kRealNameAt, kSuper, sizeof kSuper - 1);
    for (uint16_t at : kSuperOffFields)
        row[at] = 0;
    std::memset(row + kOutdialAt, 0, 9);
    // The 9-byte field is zeroed first and then gets the four characters without a terminator.
    std::memcpy(row + kOutdialAt, "NONE", 4);
    row[kHttpLevelAt] = 3;
    row[kCpLevelAt] = 4;
    row[kSshPermitAt] = 0;
    row[kTelnetPermitAt] = 0;
}

// ---- USER_PREF ----

struct Move {
    // to is the offset in the new row, from the one in the old row, size the byte count; text
    // copies stop at the first zero within size.
    uint16_t to;
    uint16_t from;
    uint16_t size;
    bool text;
};

// The first piece covers old bytes 36 to 356 and the next starts at 398, so old bytes 357 to 397
// are not carried over.
constexpr Move kPrefMoves[] = {
    {37, 36, 321, false},  {358, 398, 2, false},  {360, 400, 1, false},  {361, 401, 2, false},
    {363, 405, 2, false},  {365, 407, 11, false}, {376, 418, 12, false}, {388, 431, 8, false},
    {396, 439, 8, false},  {404, 447, 129, true}, {533, 576, 5, false},  {538, 677, 4, false},
    {542, 681, 21, true},  {563, 702, 21, true},  {584, 723, 12, false}, {596, 735, 129, true},
    {725, 864, 17, false},
};

void ConvertPrefRow(const uint8_t* old, uint8_t* row)
{
    // The active flag and the u16 id keep their places; ConvertUserPrefs relies on them for the
    // added row.
    std::memcpy(row, old, 3);
    cPasswordDigest pwd;
    pwd.Clear();
    // Inactive rows, and rows with old length 0, get the cleared digest; otherwise the 32 value
    // bytes at old 4 are copied.
    if (old[0] == 1 && old[3] != 0) {
        // A length past the 32 value bytes is cut to them.
        pwd.length = std::min<uint8_t>(old[3], 32);
        std::memcpy(pwd.value, old + 4, 32);
    }
    std::memcpy(row + 3, &pwd, sizeof pwd);
    for (const Move& m : kPrefMoves) {
        // A text piece copies only up to its first zero byte, so the rest of that field keeps what
        // row held before.
        const uint32_t size = m.text ? uint32_t(strnlen(reinterpret_cast<const char*>(old + m.from), m.size)) : m.size;
        std::memcpy(row + m.to, old + m.from, size);
    }
}

}  // namespace

int ConvertUsers(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    Work& w = Current();
    // The work buffer is resized and zeroed only when its size is wrong, so rows gathered by
    // earlier calls stay.
    if (w.users.size() != size_t(kOldUser) * kUsers)
        w.users.assign(size_t(kOldUser) * kUsers, 0);
    ConvTableWork table{w.users.data(), kOldUser, kUsers};
    ConvTableHead head{};
    int rc = ConvGatherRows(table, rl, data, dl, &head);
    // Until the gathered rows reach the last row, 999, the call returns rc without writing
    // anything; conversion and writing happen only on the call whose rows reach it.
    if (rc != CONV_SUCCESS || head.last != kUsers - 1)
        return rc;

    // Both checks run before refusing, so a reserved name and a missing free id are both reported.
    bool ok = CheckReservedNames(conv, w.users);
    w.superId = FreeUserId(w.users);
    if (w.superId == 0) {
        ConvError(conv, "USERs, Not Found free unique identifier for 'super' user.\r\n"
                        "Morvek user 'super' cannot be added.\r\nConversion to v.8.9.0 is not possible.");
        conv.reported = 1;
        ok = false;
    }
    if (!ok)
        return CONV_REFUSED;
    // User ports are reassigned only when the SIP port's record was found.
    if (w.sipPresent)
        AllotSipPorts(w.users);

    std::vector<uint8_t> rows(size_t(kNewUser) * kUsers, 0);
    bool added = false;
    for (uint32_t row = 0; row < kUsers; ++row) {
        uint8_t* neu = rows.data() + size_t(row) * kNewUser;
        ConvertUserRow(UserRow(w.users, row), neu);
        // The super user takes the first row still inactive after conversion, e.g. with rows 0 to
        // 4 active it goes into row 5.
        if (!added && neu[0] != 1) {
            MakeSuperUser(neu, w.superId);
            added = true;
        }
    }
    return ConvWriteTable(conv, out, id, head.active, rows.data(), kNewUser, kUsers);
}

int ConvertUserPrefs(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data,
                     uint32_t dl)
{
    // Local to this call; the super preference row goes into the first inactive row and only when
    // ConvertUsers has already set a nonzero superId.
    bool added = false;
    return ConvRebuildTable(conv, out, id, rl, data, dl, Current().prefs, kOldPref, kUsers, kNewPref, kUsers,
                            [&added](uint32_t, const uint8_t* old, uint8_t* row) {
                                ConvertPrefRow(old, row);
                                if (!added && row[0] != 1 && Current().superId != 0) {
                                    row[0] = 1;
                                    ConvPut16(row + 1, Current().superId);
                                    cPasswordDigest pwd;
                                    // The new row gets an initialised digest, where converted rows
                                    // get a copied or cleared one.
                                    pwd.Init();
                                    std::memcpy(row + 3, &pwd, sizeof pwd);
                                    added = true;
                                }
                                return int(CONV_SUCCESS);
                            });
}

}  // namespace conv89
