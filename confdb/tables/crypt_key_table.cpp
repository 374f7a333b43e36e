// Crypto keys: the table's defaults, value checks and loads, and the key
// services over it.
#include "confdb/tables/crypt_key_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/crypto/cipher.h"
#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

// Result codes local to this file: 29 for a description character that is not printable, 43 for a
// key character that is not graphic, and 44 when the cipher refuses to encrypt or decrypt.
constexpr CfgError kBadDescription = 29;
constexpr CfgError kBadKeyValue = 43;
constexpr CfgError kCipherFailure = 44;

constexpr uint8_t kRowUsed = 1;
// KeyPad's work block and Encipher's plain-text buffer have this size, the same as the stored key
// field.
constexpr uint32_t kPadRoom = kCryptKeyTextSize;

// These asserts tie the entry layout to the sizes the copies below rely on; changing either size
// without the other stops the build.
static_assert(sizeof(CCryptKeyEntry::key) == kCryptKeyTextSize);
static_assert(sizeof(CCryptKeyEntry::descr) == kCryptKeyDescSize);

// The use keys 0, 1 and 2 equal their row positions, which KeyIsValidUse relies on.
constexpr cKeywordRow kKeyUses[] = {
    {0, nullptr, "NONE", "NONE"},
    {1, nullptr, "ENCRYPT", "ENCRYPT"},
    {2, nullptr, "DECRYPT", "DECRYPT"},
};
// Returned by KeyUseByName for a name not found in kKeyUses.
constexpr uint8_t kUnknownUse = 255;

// Looked up again on every call, so each service sees the table the manager holds at that moment,
// or null.
CTabConfBlock* Keys() { return TabGet(kTabCryptKeys); }

CCryptKeyEntry* EntryAt(CTabConfBlock& table, uint32_t row) {
    // Reinterprets the raw row bytes as an entry; null when GetRow refuses the row.
    return reinterpret_cast<CCryptKeyEntry*>(table.GetRow(row));
}

// Row 0 holds the built-in key and is excluded from adding, setting and deleting. KeyCopy and the
// getters still accept it as a source.
bool IsKeyRow(uint32_t row) { return row > 0 && row < kCryptKeyRows; }

// A text given with a length: at most room - 1 characters up to its end.
template <size_t N>
void CopyBounded(char (&text)[N], const void* data, uint32_t length) {
    std::memset(text, 0, N);
    // Stops at the first NUL, at length, or at N - 1 bytes, whichever comes first, so text always
    // ends with a NUL. Example: length 5 with data "abcdefg" keeps "abcde". data must be readable
    // up to that bound.
    const size_t n = strnlen(static_cast<const char*>(data), std::min<size_t>(length, N - 1));
    std::memcpy(text, data, n);
}

// The checked key text padded and enciphered into a 33-byte field; the
// enciphered length out.
CfgError Encipher(const char* value, uint8_t (&key)[kCryptKeyTextSize], uint8_t* keyLength) {
    uint8_t padded[kPadRoom] = {};
    // Bounded at one more than the maximum, so an overlong value gives max + 1, which KeyPad then
    // rejects with CFG_INVALID_LENGTH. The memcpy never copies more than the maximum.
    uint32_t length = static_cast<uint32_t>(strnlen(value, kCryptKeyMaxLength + 1));
    std::memcpy(padded, value, std::min<uint32_t>(length, kCryptKeyMaxLength));
    // length comes back rounded up to 16, 24 or 32, and that rounded length is what the cipher
    // enciphers.
    const CfgError padResult = KeyPad(padded, &length);
    if (padResult != CFG_SUCCESS) return padResult;
    uint8_t stored[kCryptKeyTextSize] = {};
    // In/out: the room in stored going in, the enciphered byte count coming out.
    uint32_t size = sizeof stored;
    cCipher_Internal cipher;
    if (!cipher.EncryptPadded(padded, length, stored, &size)) return kCipherFailure;
    // key and keyLength are written only after encryption succeeds, so a failed call leaves the
    // caller's fields untouched.
    std::memcpy(key, stored, sizeof key);
    *keyLength = static_cast<uint8_t>(size);
    return CFG_SUCCESS;
}

void PutDescription(CCryptKeyEntry& entry, const char* text) {
    // Zeroed first so a shorter description leaves no bytes of the old one behind; at most
    // kCryptKeyDescMaxLength characters are copied.
    std::memset(entry.descr, 0, sizeof entry.descr);
    std::memcpy(entry.descr, text, strnlen(text, kCryptKeyDescMaxLength));
}

// ---- The class hooks ----

CfgError KeyRowDefaults(CTabConfClass& table, uint32_t row) {
    CCryptKeyEntry* entry = EntryAt(table, row);
    // A block whose record size differs from the entry layout is refused before the entry is
    // overwritten.
    if (!entry || table.GetRecordSize() != sizeof *entry) return CFG_INVALID_INDEX;
    *entry = CCryptKeyEntry{};
    // Row 0 is refilled with the built-in key and description and marked used; every other row is
    // left as an empty entry.
    if (row == 0) {
        uint32_t size = sizeof entry->key;
        // keyLength is set only when the default key was obtained, so a failed fetch leaves row 0
        // used with length 0.
        if (CryptGetDefaultKey(entry->key, &size) == 0) entry->keyLength = static_cast<uint8_t>(size);
        size = sizeof entry->descr;
        CryptGetDefaultKeyDesc(entry->descr, &size);
        entry->used = kRowUsed;
    }
    return CFG_SUCCESS;
}

// Keys are stored enciphered; the used byte and the length follow the key.
CfgError KeySetParamHook(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // Only key rows already in use can be changed; new keys go through KeyAdd.
    if (!IsKeyRow(row) || !table.IsRowUsed(row)) return CFG_INVALID_INDEX;
    CCryptKeyEntry* entry = EntryAt(table, row);
    if (!entry) return CFG_INVALID_INDEX;
    switch (paramId) {
    case kCryptKeyParamValue: {
        if (!data || !length) return CFG_INVALID_POINTER;
        // One byte beyond the field, so CopyBounded can keep kCryptKeyTextSize characters;
        // KeyCheckValue then applies the real length limits.
        char text[kCryptKeyTextSize + 1];
        CopyBounded(text, data, *length);
        CfgError r = KeyCheckValue(text);
        if (r != CFG_SUCCESS) return r;
        uint8_t keyLength = 0;
        uint8_t key[kCryptKeyTextSize];
        // Enciphered into a local buffer first, so the stored key changes only once the check and
        // the encryption have both succeeded.
        if ((r = Encipher(text, key, &keyLength)) != CFG_SUCCESS) return r;
        std::memcpy(entry->key, key, sizeof key);
        entry->keyLength = keyLength;
        break;
    }
    case kCryptKeyParamDesc: {
        if (!data || !length) return CFG_INVALID_POINTER;
        char text[kCryptKeyDescSize + 1];
        CopyBounded(text, data, *length);
        const CfgError r = KeyCheckDesc(text);
        if (r != CFG_SUCCESS) return r;
        PutDescription(*entry, text);
        break;
    }
    // Both are derived from the key and cannot be written directly.
    case kCryptKeyParamUsed:
    case kCryptKeyParamLength:
        return CFG_INVALID_VALUE;
    default:
        return CFG_INVALID_PARAM_ID;
    }
    // Reached only after a successful change; every error path returns before the notification.
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The stored table always covers rows 0..63; row 0 keeps the built-in key.
CfgError KeyLoadAllRows(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    // The image must be exactly the table's full size at the expected record size. Row 0's record
    // is in the image but skipped, so the built-in key in memory survives a load. Example: row 3
    // is read from offset 3 * recordSize.
    if (recordSize != table.GetRecordSize() || table.GetCapacity() != kCryptKeyRows || length != table.GetImageSize())
        return CFG_INVALID_LENGTH;
    for (uint32_t row = 1; row < kCryptKeyRows; ++row) {
        if (uint8_t* record = table.GetRow(row))
            std::memcpy(record, data + static_cast<size_t>(row) * recordSize, recordSize);
    }
    return CFG_SUCCESS;
}

// A reload leaves the table alone when every row equals its stored image.
CfgError KeyLoadAll(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize != table.GetRecordSize() || length != table.GetImageSize()) return CFG_INVALID_LENGTH;
    // Compares row by row and stops at the first difference; a row that GetRow refuses counts as
    // different. Any difference hands the whole image to the table's LoadAllRows.
    bool same = true;
    for (uint32_t row = 0; row < table.GetCapacity() && same; ++row) {
        const uint8_t* record = table.GetRow(row);
        same = record && std::memcmp(record, data + static_cast<size_t>(row) * recordSize, recordSize) == 0;
    }
    return same ? CFG_SUCCESS : table.LoadAllRows(recordSize, data, length);
}

// Built at compile time by an immediately invoked lambda. Hooks not set here keep their
// value-initialised state.
constexpr CTabClassHooks kCryptKeyHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = KeyRowDefaults;
    hooks.setParam = KeySetParamHook;
    hooks.loadAllRows = KeyLoadAllRows;
    hooks.loadAll = KeyLoadAll;
    return hooks;
}();

}  // namespace

// Registers a pointer to the static hooks, which last for the whole program.
void TabRegisterCryptKeyHooks() { TabRegisterClassHooks(kTabCryptKeys, &kCryptKeyHooks); }

CfgError KeyCheckValue(const char* text) {
    if (!text) return CFG_INVALID_POINTER;
    // Bounded at max + 1 so an overlong text is caught without reading its whole length. Lengths
    // outside min..max fail before any character is checked.
    const size_t length = strnlen(text, kCryptKeyMaxLength + 1);
    if (length < kCryptKeyMinLength || length > kCryptKeyMaxLength) return CFG_INVALID_LENGTH;
    // Every character must pass ValIsGraphic; the first one that does not gives kBadKeyValue.
    for (size_t i = 0; i < length; ++i)
        if (!ValIsGraphic(static_cast<unsigned char>(text[i]))) return kBadKeyValue;
    return CFG_SUCCESS;
}

CfgError KeyCheckDesc(const char* text) {
    if (!text) return CFG_INVALID_POINTER;
    // An empty description is accepted; only an over-long text or a character that is not
    // printable is refused.
    const size_t length = strnlen(text, kCryptKeyDescMaxLength + 1);
    if (length > kCryptKeyDescMaxLength) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < length; ++i)
        if (!ValIsPrintable(static_cast<unsigned char>(text[i]))) return kBadDescription;
    return CFG_SUCCESS;
}

CfgError KeyPad(uint8_t* text, uint32_t* length) {
    if (!text || !length) return CFG_INVALID_POINTER;
    // text must have room for the rounded length, not only for the key: a 10-byte key comes back
    // as 16 bytes.
    if (*length > kCryptKeyMaxLength) return CFG_INVALID_LENGTH;
    // Two filler characters of every three, then the key over the start.
    uint8_t block[kPadRoom] = {};
    char filler[kCryptFillerTextSize] = {};
    uint32_t count = sizeof filler;
    if (CryptGetFillerText(filler, &count) != 0) count = 0;
    // Keeps the first two of every three filler characters. Example with 9 of them: block[0..5]
    // gets filler 0, 1, 3, 4, 6 and 7. If the filler cannot be obtained, count is 0 and the
    // padding stays zero bytes.
    for (uint32_t k = 0; 3 * k < count && 2 * k < kCryptKeyMaxLength; ++k) {
        block[2 * k] = static_cast<uint8_t>(filler[3 * k]);
        if (3 * k + 1 < count) block[2 * k + 1] = static_cast<uint8_t>(filler[3 * k + 1]);
    }
    // The key overwrites the start of the block, so only the bytes after it, up to the rounded
    // length, come from the filler.
    std::memcpy(block, text, *length);
    uint32_t rounded = *length;
    // Rounds up to 16, 24 or 32: 10 gives 16, 20 gives 24 and 30 gives 32, while 16, 24 and 32
    // stay as they are.
    if (rounded < 16)
        rounded = 16;
    else if (rounded > 16 && rounded < 24)
        rounded = 24;
    else if (rounded > 24 && rounded < 32)
        rounded = 32;
    std::memcpy(text, block, rounded);
    *length = rounded;
    return CFG_SUCCESS;
}

CfgError KeyAdd(uint32_t row, const char* value, const char* description) {
    CTabConfBlock* table = Keys();
    // Checks run in this order: table, value pointer, row range, table full, row already used, key
    // text, then the optional description.
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!value) return CFG_INVALID_POINTER;
    if (!IsKeyRow(row)) return CFG_INVALID_INDEX;
    // Fullness is judged by the table's own count against kCryptKeyRows.
    if (table->GetRowCount() >= kCryptKeyRows) return CFG_TABLE_FULL;
    CCryptKeyEntry* entry = EntryAt(*table, row);
    if (!entry || table->IsRowUsed(row)) return CFG_INVALID_INDEX;
    CfgError r = KeyCheckValue(value);
    if (r == CFG_SUCCESS && description) r = KeyCheckDesc(description);
    if (r != CFG_SUCCESS) return r;
    *entry = CCryptKeyEntry{};
    if ((r = Encipher(value, entry->key, &entry->keyLength)) != CFG_SUCCESS) {
        *entry = CCryptKeyEntry{};
        return r;
    }
    // A null description leaves the field as the cleared entry had it.
    if (description) PutDescription(*entry, description);
    entry->used = kRowUsed;
    table->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError KeySetParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    CTabConfBlock* table = Keys();
    return table ? table->SetParam(row, paramId, data, length) : CFG_TABLE_NOT_PRESENT;
}

CfgError KeyGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    CTabConfBlock* table = Keys();
    return table ? table->GetParam(row, paramId, buffer, length) : CFG_TABLE_NOT_PRESENT;
}

CfgError KeyDelete(uint32_t row) {
    CTabConfBlock* table = Keys();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!IsKeyRow(row) || !table->IsRowUsed(row)) return CFG_INVALID_INDEX;
    // The count check comes after the row check, so a free or out-of-range row reports
    // CFG_INVALID_INDEX first.
    if (table->GetRowCount() < 2) return CFG_TABLE_EMPTY;
    // Resetting the row to its defaults is how a key row is freed.
    table->SetRowDefaults(row);
    table->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError KeyCopy(uint32_t from, uint32_t to) {
    CTabConfBlock* table = Keys();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    // from may be 0, so the built-in key can be copied into a user row; to must be a key row.
    if (from >= kCryptKeyRows || !IsKeyRow(to)) return CFG_INVALID_INDEX;
    if (table->GetRowCount() < 2) return CFG_TABLE_EMPTY;
    const uint8_t* source = table->GetRow(from);
    uint8_t* target = table->GetRow(to);
    if (!source || !target || !table->IsRowUsed(from)) return CFG_INVALID_INDEX;
    // Taken first: a copy onto itself keeps the row.
    CCryptKeyEntry copy;
    std::memcpy(&copy, source, sizeof copy);
    table->SetRowDefaults(to);
    // The used byte and key length travel with the copy, so the target becomes a used row whatever
    // it held before.
    std::memcpy(target, &copy, sizeof copy);
    table->OnTableChanged();
    return CFG_SUCCESS;
}

CfgError KeyGetEntry(uint32_t row, uint8_t* buffer) {
    CTabConfBlock* table = Keys();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!buffer) return CFG_INVALID_POINTER;
    const uint8_t* record = row < kCryptKeyRows ? table->GetRow(row) : nullptr;
    if (!record || !table->IsRowUsed(row)) return CFG_INVALID_INDEX;
    // The whole stored entry is copied with the key still enciphered, so buffer must hold
    // sizeof(CCryptKeyEntry) bytes.
    std::memcpy(buffer, record, sizeof(CCryptKeyEntry));
    return CFG_SUCCESS;
}

CfgError KeyGetClearValue(uint32_t row, uint8_t* buffer, uint32_t* length) {
    CTabConfBlock* table = Keys();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!buffer || !length) return CFG_INVALID_POINTER;
    const CCryptKeyEntry* entry = row < kCryptKeyRows ? EntryAt(*table, row) : nullptr;
    if (!entry || !table->IsRowUsed(row)) return CFG_INVALID_INDEX;
    // Caps a stored length larger than the key field, so at most the key field is handed to the
    // cipher.
    const uint32_t stored = std::min<uint32_t>(entry->keyLength, sizeof entry->key);
    // buffer must hold kCryptKeyTextSize bytes; *length receives the size the cipher reports.
    uint32_t size = kCryptKeyTextSize;
    cCipher_Internal cipher;
    if (!cipher.DecryptPadded(entry->key, stored, buffer, &size)) return kCipherFailure;
    *length = size;
    return CFG_SUCCESS;
}

// Valid uses are 0, 1 and 2, the positions in kKeyUses.
bool KeyIsValidUse(uint32_t value) { return value < std::size(kKeyUses); }

uint8_t KeyUseByName(const char* text) {
    const cKeywordRow* row = KwRowByName(text, kKeyUses, std::size(kKeyUses));
    // A name not found in kKeyUses gives 255.
    return row ? static_cast<uint8_t>(row->key) : kUnknownUse;
}

const char* KeyUseName(uint32_t use) {
    return KwLongName(static_cast<int32_t>(use), kKeyUses, std::size(kKeyUses));
}
