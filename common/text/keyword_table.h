// Constant keyword and code tables and their lookups.
//
// A table is a constexpr array passed as a pointer and a row count; lookups
// scan in row order, so the first matching row wins. Names are compared
// without regard to case. Any text field of a row may be null: a lookup skips
// it, and a name function gives its default text for it.
#pragma once

#include <cstdint>

struct cKeywordRow {
    int32_t key;
    const char* letter;
    const char* shortKeyword;
    const char* longKeyword;
};

struct cCodeTableRow {
    uint8_t code;
    const char* shortName;
    const char* description;
};

const cKeywordRow* KwRowByKey(int32_t key, const cKeywordRow* table, uint32_t count);
// Tests the letter, the short and the long keyword of each row in turn.
const cKeywordRow* KwRowByName(const char* text, const cKeywordRow* table, uint32_t count);
const char* KwShortName(int32_t key, const cKeywordRow* table, uint32_t count);  // "Unk"
const char* KwLetter(int32_t key, const cKeywordRow* table, uint32_t count);     // "?"
const char* KwLongName(int32_t key, const cKeywordRow* table, uint32_t count);   // "Unknown"
// 0 and the key stored; 14 when no row matches.
int KwParse(const char* text, int32_t* key, const cKeywordRow* table, uint32_t count);

// Compares the low byte of code with the row codes.
const cCodeTableRow* TxtCodeRowByCode(int32_t code, const cCodeTableRow* table, uint32_t count);
const cCodeTableRow* TxtCodeRowByName(const char* text, const cCodeTableRow* table, uint32_t count);
const char* TxtCodeShortName(int32_t code, const cCodeTableRow* table, uint32_t count);    // "NA"
const char* TxtCodeDescription(int32_t code, const cCodeTableRow* table, uint32_t count);  // "UNKNOWN"
// 1 and the code stored when a row matches; 0 when none.
int TxtCodeFromName(const char* text, uint8_t* code, const cCodeTableRow* table, uint32_t count);
