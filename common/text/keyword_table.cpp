/*
 * Looks up rows of constant keyword and code tables by value or by name, and turns the result into
 * a parse code or a display name. Every name function has the same shape: find the row by key,
 * then fall back to a fixed default when the row or its chosen field is missing. The two parse
 * functions use different result conventions: KwParse gives 0 or 14, while TxtCodeFromName gives 1
 * or 0.
 */
#include "common/text/keyword_table.h"

#include "common/text/text_utils.h"

namespace {

constexpr int kInvalidValue = 14;

// Supplies the default text both for a missing row and for a null field in a found row.
const char* OrDefault(const char* text, const char* fallback) { return text ? text : fallback; }

}  // namespace

const cKeywordRow* KwRowByKey(int32_t key, const cKeywordRow* table, uint32_t count)
{
    if (!table)
        return nullptr;
    // Linear scan, so with duplicate keys the first row wins.
    for (uint32_t i = 0; i < count; ++i)
        if (table[i].key == key)
            return &table[i];
    return nullptr;
}

const cKeywordRow* KwRowByName(const char* text, const cKeywordRow* table, uint32_t count)
{
    if (!table || !text)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        const cKeywordRow& row = table[i];
        // Within a row the letter, short and long keyword are tried in that order. The first row
        // with any match is returned, so "o" finds a row whose letter is "O".
        if (TxtEqualNoCase(row.letter, text) || TxtEqualNoCase(row.shortKeyword, text) ||
            TxtEqualNoCase(row.longKeyword, text))
            return &row;
    }
    return nullptr;
}

const char* KwShortName(int32_t key, const cKeywordRow* table, uint32_t count)
{
    const cKeywordRow* row = KwRowByKey(key, table, count);
    return OrDefault(row ? row->shortKeyword : nullptr, "Unk");
}

const char* KwLetter(int32_t key, const cKeywordRow* table, uint32_t count)
{
    const cKeywordRow* row = KwRowByKey(key, table, count);
    return OrDefault(row ? row->letter : nullptr, "?");
}

const char* KwLongName(int32_t key, const cKeywordRow* table, uint32_t count)
{
    const cKeywordRow* row = KwRowByKey(key, table, count);
    return OrDefault(row ? row->longKeyword : nullptr, "Unknown");
}

int KwParse(const char* text, int32_t* key, const cKeywordRow* table, uint32_t count)
{
    const cKeywordRow* row = KwRowByName(text, table, count);
    if (!row)
        return kInvalidValue;
    // A null key is allowed and only reports whether the text matches. On failure *key is not
    // written.
    if (key)
        *key = row->key;
    return 0;
}

const cCodeTableRow* TxtCodeRowByCode(int32_t code, const cCodeTableRow* table, uint32_t count)
{
    if (!table)
        return nullptr;
    // Only the low byte takes part, so 257 matches code 1 and -1 matches code 255.
    uint8_t low = static_cast<uint8_t>(code);
    for (uint32_t i = 0; i < count; ++i)
        if (table[i].code == low)
            return &table[i];
    return nullptr;
}

const cCodeTableRow* TxtCodeRowByName(const char* text, const cCodeTableRow* table, uint32_t count)
{
    if (!table || !text)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        if (TxtEqualNoCase(table[i].shortName, text) || TxtEqualNoCase(table[i].description, text))
            return &table[i];
    return nullptr;
}

const char* TxtCodeShortName(int32_t code, const cCodeTableRow* table, uint32_t count)
{
    const cCodeTableRow* row = TxtCodeRowByCode(code, table, count);
    return OrDefault(row ? row->shortName : nullptr, "NA");
}

const char* TxtCodeDescription(int32_t code, const cCodeTableRow* table, uint32_t count)
{
    const cCodeTableRow* row = TxtCodeRowByCode(code, table, count);
    return OrDefault(row ? row->description : nullptr, "UNKNOWN");
}

int TxtCodeFromName(const char* text, uint8_t* code, const cCodeTableRow* table, uint32_t count)
{
    const cCodeTableRow* row = TxtCodeRowByName(text, table, count);
    // Unlike KwParse, success is 1 and failure is 0. *code is written only on success.
    if (!row)
        return 0;
    if (code)
        *code = row->code;
    return 1;
}
