// The one list of parameter keywords whose values are secrets (passwords,
// keys, PINs, pre-shared secrets), and what is done with a secret value
// wherever a line or a token is shown again: the output file and the line
// history mask it, a refusal quotes the keyword alone.
#pragma once

#include <cstdint>

// True when the keyword (without its colon) names a secret. VAL is a secret
// only on a line that names a crypto key (CRKEY:n).
bool CliIsSecretKeyword(const char* keyword, uint32_t length, bool keyLine);

// True when the text holds a CRKEY:n token.
bool CliNamesCryptKey(const char* text, uint32_t length);

// Copy of a line with every character of a secret value (quotes and control
// characters aside) turned into '*'; out gets length bytes.
void CliMaskSecrets(const char* line, uint32_t length, char* out);

// Copy of a token or a line for a message: the value of every secret
// "keyword:value" is left out, so that "PIN:1234" becomes "PIN:". keyLine
// says that the command line names a crypto key. The copy is cut at outSize
// - 1 characters and terminated.
void CliQuoteWithoutSecrets(const char* text, bool keyLine, char* out, uint32_t outSize);
