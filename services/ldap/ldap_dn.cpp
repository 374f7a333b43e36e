// Grants, names and distinguished names of the LDAP address books.
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "services/ldap/ldap_tables.h"
#include "services/srv_service.h"

namespace {

// Length limits: strnlen stops at kNameMax + 1 or kDnMax + 1, so an overlong input is detected
// without scanning all of it. kRdnValueMax bounds an RDN value after unescaping.
constexpr size_t kNameMax = 32;
constexpr size_t kDnMax = 128;
constexpr size_t kRdnValueMax = 64;
// kBooksDn is the base DN of shared books and, on its own, the DN of the root book "/". kUsersDn
// is the base DN of personal books, and kBookAttr starts the RDN of each book.
constexpr char kBooksDn[] = "dc=addressBooks";
constexpr char kUsersDn[] = "dc=users,dc=addressBooks";
constexpr char kBookAttr[] = "addressBook=";
// The characters a DN value escapes with a backslash.
constexpr char kSpecials[] = "\"+,;<=>\\";

// Each code is the OR of the bits from GrantBit (R=2, W=4, C=8, D=16). For example, 10 = 2|8 reads
// "r-c-". Bit 0 is never set, so only the even codes 0..30 appear. LdapGrantsText looks rows up by
// this code.
constexpr cCodeTableRow kGrantTexts[] = {
    {0, "----", "-----"},  {2, "r---", "-r---"},  {4, "-w--", "--w--"},  {6, "rw--", "-rw--"},
    {8, "--c-", "---c-"},  {10, "r-c-", "-r-c-"}, {12, "-wc-", "--wc-"}, {14, "rwc-", "-rwc-"},
    {16, "---d", "----d"}, {18, "r--d", "-r--d"}, {20, "-w-d", "--w-d"}, {22, "rw-d", "-rw-d"},
    {24, "--cd", "---cd"}, {26, "r-cd", "-r-cd"}, {28, "-wcd", "--wcd"}, {30, "rwcd", "-rwcd"},
};

// Indexed directly by result code, so the order of the entries fixes each code's text. Codes past
// the end get a fallback text in LdapBookResultText.
constexpr const char* kBookResults[] = {
    "No Error.",
    "Bad parameter.",
    "Address Book doesn't exist.",
    "Address Book already exists.",
    "Address Book contact doesn't exist.",
    "Address Book contact already exists.",
    "File doesn't exist.",
    "File cannot be opened.",
    "File read error.",
    "File write error.",
    "DB file unknown version.",
    "DB file converting error.",
    "Schema check error.",
    "Service out of resources.",
    "Service not available.",
    "Access denied.",
    "File parsing error.",
    "Data Base not loaded.",
    "Value too long.",
    "DNS error.",
    "TCP error.",
    "TCP closed.",
    "Unable to connect.",
    "LDAP protocol error.",
    "BAD auth.",
    "REFERRAL loop detected.",
    "Max referral hops reached.",
    "No search result found.",
    "Search operation timed out providing no contacts.",
    "Cancelled.",
    "Base DN not found.",
    "Account not found.",
    "Server not found.",
    "Invalid Value.",
    "Invalid/empty parameters list.",
};

// strchr also matches the terminating NUL of kSpecials, so the NUL test stops the end of a string
// from counting as special.
bool IsSpecial(char c) { return c != '\0' && std::strchr(kSpecials, c) != nullptr; }

// Maps a grant letter, in either case, to its mask bit. 0 tells the caller that the character is
// not a grant letter.
int GrantBit(char c) {
    switch (TxtToUpper(c)) {
    case 'R': return 2;
    case 'W': return 4;
    case 'C': return 8;
    case 'D': return 16;
    default: return 0;
    }
}

// Appends one byte to a bounded output; false when it does not fit with a NUL.
bool Put(char* output, uint32_t size, uint32_t& n, char c) {
    // Writing the byte at n and a NUL at n + 1 needs n + 2 <= size. Because the output ends with a
    // NUL after every successful call, a caller that stops early still holds a valid, truncated
    // string.
    if (n + 1 >= size) return false;
    output[n++] = c;
    output[n] = '\0';
    return true;
}

}  // namespace

bool LdapIsValidGrants(uint32_t value) { return value == 0 || (value >= 2 && value <= 30); }

const char* LdapGrantsText(uint32_t value) {
    return TxtCodeShortName(static_cast<int32_t>(value), kGrantTexts, std::size(kGrantTexts));
}

// Edits start rather than replacing it. A sign applies only to the letter after it, and a letter
// with no sign adds its bit. For example, start 2 (r) with "+w-r" gives 2|4 = 6, then 6 & ~2 = 4.
// Empty text or an unknown letter fails, and *value is written only on success.
int LdapParseGrants(const char* text, uint8_t* value, uint8_t start) {
    if (!text || text[0] == '\0' || !value) return CFG_INVALID_VALUE;
    uint8_t grants = start;
    char sign = '\0';
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '+' || *p == '-') {
            // Two signs before a letter, such as "+-r", are rejected.
            if (sign != '\0') return CFG_INVALID_VALUE;
            sign = *p;
            continue;
        }
        const int bit = GrantBit(*p);
        if (bit == 0) return CFG_INVALID_VALUE;
        if (sign == '-')
            grants = static_cast<uint8_t>(grants & ~bit);
        else
            grants = static_cast<uint8_t>(grants | bit);
        sign = '\0';
    }
    *value = grants;
    return CFG_SUCCESS;
}

// Book names are 1..32 printable ASCII characters, space included. An empty name gives
// CFG_OUT_OF_RANGE and a too-long one gives CFG_INVALID_LENGTH.
int LdapCheckBookName(const char* name) {
    if (!name) return CFG_INVALID_VALUE;
    const size_t n = strnlen(name, kNameMax + 1);
    if (n == 0) return CFG_OUT_OF_RANGE;
    if (n > kNameMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (name[i] < 32 || name[i] > 126) return CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

// Unlike book names, empty and too-long names both give CFG_INVALID_LENGTH, space is not allowed,
// and "#", "A" or "ALL" in any case return the separate result 104.
int LdapCheckUserName(const char* name) {
    if (!name) return CFG_INVALID_VALUE;
    const size_t n = strnlen(name, kNameMax + 1);
    if (n == 0 || n > kNameMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (name[i] < 33 || name[i] > 126) return CFG_INVALID_VALUE;
    if (std::strcmp(name, "#") == 0 || TxtEqualNoCase(name, "A") || TxtEqualNoCase(name, "ALL")) return 104;
    return CFG_SUCCESS;
}

// Uses the same empty and length results as book names, with kDnMax, then leaves the syntax to
// SrvLdapCheckDn.
int LdapCheckBookDnText(const char* dn) {
    if (!dn) return CFG_INVALID_VALUE;
    const size_t n = strnlen(dn, kDnMax + 1);
    if (n == 0) return CFG_OUT_OF_RANGE;
    if (n > kDnMax) return CFG_INVALID_LENGTH;
    return SrvLdapCheckDn(dn, nullptr) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

bool LdapIsProtectedBook(const char* name) {
    return TxtEqualNoCase(name, "system") || TxtEqualNoCase(name, "contacts") || TxtEqualNoCase(name, "published");
}

// For example, "sales" gives "addressBook=sales,dc=addressBooks", or
// "addressBook=sales,dc=users,dc=addressBooks" when personal. "/" without personal gives just
// "dc=addressBooks". need counts the comma but not the NUL, hence need + 1. On failure the buffer
// is left untouched.
int LdapBuildBookDn(const char* name, bool personal, char* buffer, uint32_t size) {
    if (!name || !buffer) return CFG_INVALID_PARAM_ID;
    const bool root = !personal && std::strcmp(name, "/") == 0;
    const char* tail = personal ? kUsersDn : kBooksDn;
    const size_t need = root ? std::strlen(kBooksDn) : std::strlen(kBookAttr) + std::strlen(name) + 1 + std::strlen(tail);
    if (need + 1 > size) return CFG_INVALID_PARAM_ID;
    buffer[0] = '\0';
    if (!root) {
        std::strcat(buffer, kBookAttr);
        std::strcat(buffer, name);
        std::strcat(buffer, ",");
    }
    std::strcat(buffer, tail);
    return CFG_SUCCESS;
}

// Needs a valid three-component DN whose book RDN is followed by the users base, matched in any
// case. For example, "addressBook=bob,dc=users,dc=addressBooks" yields "bob". It returns true even
// when buffer is null or too small and then writes nothing, so it also serves as a plain test.
bool LdapPersonalBookName(const char* dn, char* buffer, uint32_t size) {
    uint32_t components = 0;
    if (!SrvLdapCheckDn(dn, &components) || components != 3) return false;
    const char* at = TxtFindNoCase(dn, kBookAttr);
    if (!at) return false;
    const char* name = at + std::strlen(kBookAttr);
    const char* end = TxtFindNoCase(name, ",dc=users,dc=addressBooks");
    if (!end || end == name) return false;
    const size_t n = static_cast<size_t>(end - name);
    if (buffer && n + 1 <= size) {
        std::memcpy(buffer, name, n);
        buffer[n] = '\0';
    }
    return true;
}

// Drops spaces in and around attribute names and after '=', removes escapes of non-special
// characters, writes ';' as ',' and trims spaces before separators and trailing separators. For
// example, " cn = a\b ;dc=x " becomes "cn=ab,dc=x". On overflow the output stops, truncated but
// NUL-terminated.
void LdapNormalizeDn(char* output, uint32_t size, const char* dn) {
    if (!output || size == 0) return;
    output[0] = '\0';
    if (!dn) return;
    uint32_t n = 0;
    enum { kName, kAfterName, kValueStart, kValue } state = kName;
    for (const char* p = dn; *p != '\0'; ++p) {
        const char c = *p;
        if (state == kName || state == kAfterName) {
            if (c == ' ') {
                if (n > 0 && output[n - 1] != ',' && state == kName) state = kAfterName;
                continue;
            }
            if (c == '=') state = kValueStart;
            if (!Put(output, size, n, c)) return;
            continue;
        }
        if (state == kValueStart && c == ' ') continue;
        state = kValue;
        // An escaped special keeps its backslash so the value keeps its meaning. Any other escaped
        // character is copied bare, and a backslash at the very end is copied as is.
        if (c == '\\') {
            const char next = p[1];
            if (IsSpecial(next)) {
                if (!Put(output, size, n, c) || !Put(output, size, n, next)) return;
                ++p;
            } else if (next != '\0') {
                if (!Put(output, size, n, next)) return;
                ++p;
            } else if (!Put(output, size, n, c)) {
                return;
            }
            continue;
        }
        // An unescaped separator ends the value, and the spaces written just before it are taken
        // back.
        if (c == ',' || c == ';') {
            while (n > 0 && output[n - 1] == ' ') output[--n] = '\0';
            if (!Put(output, size, n, ',')) return;
            state = kName;
            continue;
        }
        if (!Put(output, size, n, c)) return;
    }
    while (n > 0 && (output[n - 1] == ' ' || output[n - 1] == ',' || output[n - 1] == ';')) output[--n] = '\0';
}

// Scans only the value after the first '='. It returns the ',' or ';' ending the first RDN, or the
// terminating NUL if there is none. For example, "cn=a\,b,dc=x" gives the comma before "dc". It
// returns nullptr when there is no '=', an unescaped '"', '+', '<', '=' or '>' appears, or a
// backslash escapes a non-special character.
const char* LdapFindRdnEnd(const char* dn) {
    if (!dn) return nullptr;
    const char* p = std::strchr(dn, '=');
    if (!p) return nullptr;
    for (++p; *p != '\0'; ++p) {
        if (*p == '\\') {
            if (!IsSpecial(p[1])) return nullptr;
            ++p;
            continue;
        }
        if (*p == ',' || *p == ';') return p;
        if (std::strchr("\"+<=>", *p)) return nullptr;
    }
    return p;
}

// Copies the first RDN with its escapes kept, so "cn=a,dc=x" gives "cn=a". It fails when there is
// no valid RDN end or the RDN does not fit with a NUL.
bool LdapFirstRdn(char* buffer, uint32_t size, const char* dn) {
    const char* end = LdapFindRdnEnd(dn);
    if (!end || end == dn || !buffer) return false;
    const size_t n = static_cast<size_t>(end - dn);
    if (n + 1 > size) return false;
    std::memcpy(buffer, dn, n);
    buffer[n] = '\0';
    return true;
}

// An escape of a special is kept, so escaping twice does not double it. A backslash before any
// other character becomes an escaped backslash. For example, "a+b" gives "a\+b", "a\+b" stays the
// same, and "a\x" gives "a\\x". Returns false as soon as the output is full.
bool LdapEscapeDnValue(char* output, uint32_t size, const char* value) {
    if (!output || !value || size == 0) return false;
    output[0] = '\0';
    uint32_t n = 0;
    for (const char* p = value; *p != '\0'; ++p) {
        if (*p == '\\') {
            if (IsSpecial(p[1])) {
                if (!Put(output, size, n, '\\') || !Put(output, size, n, p[1])) return false;
                ++p;
            } else if (p[1] != '\0') {
                if (!Put(output, size, n, '\\') || !Put(output, size, n, '\\')) return false;
            } else if (!Put(output, size, n, '\\')) {
                return false;
            }
            continue;
        }
        if (IsSpecial(*p) && !Put(output, size, n, '\\')) return false;
        if (!Put(output, size, n, *p)) return false;
    }
    return true;
}

// Each backslash must come before a special, which is then copied alone. Any other escape, a
// trailing backslash or a full output fails.
bool LdapUnescapeDnValue(char* output, uint32_t size, const char* value) {
    if (!output || !value || size == 0) return false;
    output[0] = '\0';
    uint32_t n = 0;
    for (const char* p = value; *p != '\0'; ++p) {
        if (*p == '\\') {
            if (!IsSpecial(p[1])) return false;
            ++p;
        }
        if (!Put(output, size, n, *p)) return false;
    }
    return true;
}

// Reads a name of 1..32 characters, optionally surrounded by spaces, then '=', then the value up
// to the first unescaped ',' or ';'. For example, " cn = John Smith ,dc=x" gives "cn" and "John
// Smith". attribute needs kNameMax + 1 bytes and value needs kRdnValueMax + 1.
bool LdapParseFirstRdn(char* attribute, char* value, const char* dn) {
    if (!attribute || !value || !dn) return false;
    const char* p = dn;
    while (*p == ' ') ++p;
    const char* name = p;
    while (*p != '\0' && *p != ' ' && *p != '=') ++p;
    const size_t nameLength = static_cast<size_t>(p - name);
    if (nameLength == 0 || nameLength > kNameMax) return false;
    while (*p == ' ') ++p;
    if (*p != '=') return false;
    ++p;
    while (*p == ' ') ++p;
    if (*p == '\0') return false;
    const char* start = p;
    while (*p != '\0' && *p != ',' && *p != ';') {
        if (*p == '\\') {
            if (!IsSpecial(p[1])) return false;
            ++p;
        }
        ++p;
    }
    const bool atEnd = *p == '\0';
    const char* end = p;
    // Trailing blanks are cut; at the end of the text also separators.
    while (end > start && (end[-1] == ' ' || (atEnd && (end[-1] == ',' || end[-1] == ';'))) &&
           !(end - 1 > start && end[-2] == '\\'))
        --end;
    const size_t valueLength = static_cast<size_t>(end - start);
    if (valueLength == 0) return false;
    // Room for a value of kRdnValueMax characters with every one escaped, plus a NUL. Zero-filling
    // ends the copied span with a NUL.
    char raw[2 * kRdnValueMax + 2] = {};
    if (valueLength >= sizeof raw) return false;
    std::memcpy(raw, start, valueLength);
    // Unescaping into kRdnValueMax + 1 bytes is what limits the value to 64 characters.
    char unescaped[kRdnValueMax + 1];
    if (!LdapUnescapeDnValue(unescaped, sizeof unescaped, raw)) return false;
    // The outputs are written only after every check has passed.
    std::memcpy(attribute, name, nameLength);
    attribute[nameLength] = '\0';
    std::strcpy(value, unescaped);
    return true;
}

const char* LdapBookResultText(uint32_t code) {
    return code < std::size(kBookResults) ? kBookResults[code] : "Unknown error code.";
}
