/*
 * Hides the values of secret "key:value" tokens in a command line. ForEachKeyValue splits the line
 * into tokens and CliIsSecretKeyword judges each by its key. CliMaskSecrets overwrites those
 * values with '*', and CliQuoteWithoutSecrets copies the line without them. A line that holds a
 * CRKEY: token also counts VAL: as secret.
 */
#include "cli/secret_keywords.h"

#include <cstring>

#include "common/text/text_utils.h"

namespace {

// Key numbers and table ids (CRKEY:3, PSK:3) are not secrets.
constexpr const char* kSecretKeywords[] = {
    "PWD",       "PWDU",         "PWDA",         "PWDS",       "OPWD",       "PASSWORD",   "SERVER-PWD",
    "CHAT-PWD",  "XAUTH-PWD",    "SIP-REM-PASS", "IAX-REM-PASS", "PIN",      "PIN2",       "KEY",
    "REMKEY",    "LOCKEY",       "PWDKEY",       "PWDKEY-SRV", "MD5KEY",     "OMD5KEY",    "ENCKEY",
    "AUTHKEY",   "AUTH-DATA",    "PRI-SECRET",   "SEC-SECRET", "COMMUNITY",
};
// Secret only on a line that names CRKEY, which CliMaskSecrets and CliQuoteWithoutSecrets detect
// first.
constexpr const char kKeyValueKeyword[] = "VAL";
constexpr const char kKeyLineKeyword[] = "CRKEY";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameKeyword(const char* text, uint32_t length, const char* keyword)
{
    // Lengths must be equal, so "PWD" never matches "PWDU"; only the text is upper-cased, so the
    // keywords must be upper case.
    if (std::strlen(keyword) != length)
        return false;
    for (uint32_t i = 0; i < length; ++i)
        if (TxtToUpper(text[i]) != keyword[i])
            return false;
    return true;
}

// One "key:value" token after another: calls visit(keyStart, keyLength,
// valueStart, valueEnd) for each; values run to the next blank outside
// double quotes.
template <typename Visit>
void ForEachKeyValue(const char* line, uint32_t length, Visit visit)
{
    uint32_t i = 0;
    while (i < length) {
        while (i < length && IsBlank(line[i]))
            ++i;
        const uint32_t start = i;
        while (i < length && !IsBlank(line[i]) && line[i] != ':')
            ++i;
        // A token without a colon is skipped whole and never visited.
        if (i >= length || line[i] != ':') {
            while (i < length && !IsBlank(line[i]))
                ++i;
            continue;
        }
        const uint32_t keyLength = i - start;
        const uint32_t valueStart = ++i;
        bool quoted = false;
        // The value ends at a blank outside double quotes: in PWD:"a b" X:1 it is "a b" with its
        // quotes; an unclosed quote runs to the end.
        for (; i < length && (quoted || !IsBlank(line[i])); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
        }
        visit(start, keyLength, valueStart, i);
    }
}

}  // namespace

bool CliIsSecretKeyword(const char* keyword, uint32_t length, bool keyLine)
{
    if (!keyword)
        return false;
    if (keyLine && SameKeyword(keyword, length, kKeyValueKeyword))
        return true;
    for (const char* secret : kSecretKeywords) {
        if (SameKeyword(keyword, length, secret))
            return true;
    }
    return false;
}

bool CliNamesCryptKey(const char* text, uint32_t length)
{
    bool found = false;
    if (text) {
        ForEachKeyValue(text, length, [&](uint32_t key, uint32_t keyLength, uint32_t, uint32_t) {
            found = found || SameKeyword(text + key, keyLength, kKeyLineKeyword);
        });
    }
    return found;
}

void CliMaskSecrets(const char* line, uint32_t length, char* out)
{
    // out must hold length bytes and is not terminated here; its positions stay aligned with line.
    std::memcpy(out, line, length);
    const bool keyLine = CliNamesCryptKey(line, length);
    ForEachKeyValue(line, length, [&](uint32_t key, uint32_t keyLength, uint32_t from, uint32_t to) {
        if (!CliIsSecretKeyword(line + key, keyLength, keyLine))
            return;
        for (uint32_t i = from; i < to; ++i) {
            // Quotes and control characters are kept, so PWD:"ab" becomes PWD:"**".
            if (line[i] != '"' && static_cast<unsigned char>(line[i]) >= 0x20)
                out[i] = '*';
        }
    });
}

void CliQuoteWithoutSecrets(const char* text, bool keyLine, char* out, uint32_t outSize)
{
    if (!out || outSize == 0)
        return;
    // out is terminated even when text is null.
    out[0] = '\0';
    if (!text)
        return;
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
    keyLine = keyLine || CliNamesCryptKey(text, length);
    uint32_t written = 0;
    uint32_t copied = 0;  // text up to here is in out
    auto append = [&](uint32_t from, uint32_t to) {
        // Stops at outSize - 1 so the terminator always fits; longer text is cut.
        for (uint32_t i = from; i < to && written + 1 < outSize; ++i)
            out[written++] = text[i];
    };
    ForEachKeyValue(text, length, [&](uint32_t key, uint32_t keyLength, uint32_t from, uint32_t to) {
        if (!CliIsSecretKeyword(text + key, keyLength, keyLine))
            return;
        // The keyword and colon are kept and the value dropped: "PWD:abc X:1" gives "PWD: X:1".
        append(copied, from);
        copied = to;
    });
    append(copied, length);
    out[written] = '\0';
}
