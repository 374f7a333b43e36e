// Item types of the named lists, and the rules for list names and descriptions.
#include <iterator>

#include "common/text/keyword_table.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

namespace lists {
namespace {

// Codes, short names and long names of the item types, used by the keyword lookups below; codes 10
// and 15 have no entry.
constexpr cKeywordRow kItemTypeNames[] = {
    {1, nullptr, "RU", "Rules"},
    {2, nullptr, "MR", "Master Rules"},
    {3, nullptr, "IN", "ISDN Numbers"},
    {4, nullptr, "IS", "ISDN Sub Addresses"},
    {5, nullptr, "EC", "CTI Clusters"},
    {6, nullptr, "XN", "X25 NUAs"},
    {7, nullptr, "XU", "X25 UDFs"},
    {8, nullptr, "IP", "IP Addresses"},
    {9, nullptr, "IR", "IP Addresses Ranges"},
    {11, nullptr, "CR", "ZVK resources"},
    {12, nullptr, "TUP", "TCP/UDP ports ranges"},
    {13, nullptr, "IPT", "Internet Protocols"},
    {14, nullptr, "MAC", "MAC Addresses"},
    {16, nullptr, "ICMPT", "ICMP message Types"},
    {17, nullptr, "CLNUM", "CTI Clusters Numbers"},
    {18, nullptr, "INR", "ISDN Numbers Replacements"},
    {19, nullptr, "IN2T", "ISDN Numbers to Text"},
    {20, nullptr, "TXT", "Text"},
    {21, nullptr, "OPC", "OPC Unique User IDs"},
    {22, nullptr, "ICAUSE", "ISDN Cause codes"},
    {23, nullptr, "INN", "ISDN Numbers Normalized"},
    {24, nullptr, "INP", "ISDN Number/CD Pairs"},
    {25, nullptr, "TUPR", "TCP/UDP ports Replacements"},
};

// Stored value bytes in the list block and the text length limit per type.
struct cItemTypeSizes {
    uint8_t code;
    uint8_t minStored;
    uint8_t maxStored;
    uint16_t maxText;
};
// Rows are matched by code, not by position, and a type missing here is unknown to
// ListCheckItemType.
constexpr cItemTypeSizes kItemTypeSizes[] = {
    {1, 1, 41, 301},
    {2, 1, 41, 301},
    {3, 3, 33, 33},
    {4, 1, 20, 21},
    {5, 2, 2, 9},
    {6, 1, 15, 16},
    {7, 1, 12, 13},
    {8, 4, 4, 16},
    {9, 8, 8, 32},
    {11, 4, 4, 5},
    {12, 4, 4, 16},
    {13, 1, 1, 17},
    {14, 6, 6, 18},
    {16, 1, 1, 31},
    {17, 35, 35, 42},
    {18, 92, 92, 77},
    {19, 34, 162, 162},
    {20, 1, 129, 129},
    {21, 67, 67, 68},
    {22, 5, 5, 29},
    {23, 3, 23, 33},
    {24, 56, 56, 56},
    {25, 4, 4, 33},
};
// Only the row counts of the two tables are compared, not their codes.
static_assert(std::size(kItemTypeNames) == 23 && std::size(kItemTypeSizes) == 23);

// Linear search that gives null for codes not in the table, such as 0, 10 or 15.
const cItemTypeSizes* SizesOf(uint32_t itemType) {
    for (const cItemTypeSizes& row : kItemTypeSizes)
        if (row.code == itemType) return &row;
    return nullptr;
}

// ListCheckName refuses these words as names in any letter case.
constexpr const char* kReservedWords[] = {"A", "AND", "OR", "NOT", "NORM", "ANY", "NONE"};
// These names are checked only by ListIsReservedName; ListCheckName does not reject them.
constexpr const char* kReservedNames[] = {"PrivateIpAdd", "NumVoNet", "NumVoUser", "NumIax",
                                          "NumSip",       "NumClus",  "__Renamed_By_Sys"};

// The byte is widened unsigned, so characters above 127 fall outside every range and are refused.
bool IsNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

}  // namespace

// Characters are compared after FoldChar, and the result is true once the first string ends with
// every character equal so far. A null on either side gives false, even when both are null.
bool EqualNoCase(const char* a, const char* b) {
    if (!a || !b) return false;
    for (;; ++a, ++b) {
        if (FoldChar(*a) != FoldChar(*b)) return false;
        if (*a == 0) return true;
    }
}

// Either out pointer may be null; an unknown type gives false and writes nothing.
bool ListTypeStoredRange(uint32_t itemType, uint32_t* minBytes, uint32_t* maxBytes) {
    const cItemTypeSizes* sizes = SizesOf(itemType);
    if (!sizes) return false;
    if (minBytes) *minBytes = sizes->minStored;
    if (maxBytes) *maxBytes = sizes->maxStored;
    return true;
}

}  // namespace lists

using namespace lists;

bool ListIsReservedName(const char* name) {
    for (const char* reserved : kReservedNames)
        if (EqualNoCase(name, reserved)) return true;
    return false;
}

// The length is measured up to kNameMax + 1 so that an over-long name is caught. After that,
// reserved words, characters other than letters, digits, underscore and hyphen, and a leading
// digit are each refused with kBadName.
int ListCheckName(const char* name) {
    if (!name) return 13;
    const size_t n = FieldLength(name, kNameMax + 1);
    if (n > kNameMax) return kBadNameLength;
    for (const char* word : kReservedWords)
        if (EqualNoCase(name, word)) return kBadName;
    for (size_t i = 0; i < n; ++i)
        if (!IsNameChar(name[i])) return kBadName;
    if (n > 0 && name[0] >= '0' && name[0] <= '9') return kBadName;
    return kOk;
}

// The general rules come first, then the type caps: EC names may have at most 6 characters and
// ICAUSE names at most 10.
int ListCheckNameForType(const char* name, uint32_t itemType) {
    const int rc = ListCheckName(name);
    if (rc != kOk) return rc;
    const size_t n = FieldLength(name, kNameMax + 1);
    if (itemType == kListItemEC && n > 6) return kBadNameLengthCluster;
    if (itemType == kListItemICAUSE && n > 10) return kBadNameLengthCause;
    return kOk;
}

// A null description is accepted. Otherwise every character must be printable ASCII from 32 to
// 126, so tabs and newlines are refused.
int ListCheckDescription(const char* text) {
    if (!text) return kOk;
    const size_t n = FieldLength(text, kDescriptionMax + 1);
    if (n > kDescriptionMax) return kBadDescriptionLength;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126) return kBadDescription;
    }
    return kOk;
}

// A type counts as known only when it has a row in kItemTypeSizes.
int ListCheckItemType(uint32_t itemType) { return SizesOf(itemType) ? kOk : kBadListType; }

const char* ListTypeShortName(uint32_t itemType) {
    return KwShortName(static_cast<int32_t>(itemType), kItemTypeNames, std::size(kItemTypeNames));
}

const char* ListTypeLongName(uint32_t itemType) {
    return KwLongName(static_cast<int32_t>(itemType), kItemTypeNames, std::size(kItemTypeNames));
}

// A failed parse or a null output gives kBadValue and leaves the output unchanged; the key is
// narrowed to 8 bits.
int ListTypeParse(const char* text, uint8_t* itemType) {
    int32_t key = 0;
    if (!itemType || KwParse(text, &key, kItemTypeNames, std::size(kItemTypeNames)) != kOk) return kBadValue;
    *itemType = static_cast<uint8_t>(key);
    return kOk;
}

// Unknown types give 0.
uint32_t ListTypeMaxTextLength(uint32_t itemType) {
    const cItemTypeSizes* sizes = SizesOf(itemType);
    return sizes ? sizes->maxText : 0;
}

// Every kind up to virtual is accepted, a wider range than ListCreate's, which starts at
// kListKindUser.
bool ListIsValidKind(uint32_t kind) { return kind <= kListKindVirtual; }

// Virtual lists count as system lists too.
bool ListIsSystemKind(uint32_t kind) { return kind == kListKindSystem || kind == kListKindVirtual; }
