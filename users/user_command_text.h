// Texts shared by the user commands.
#pragma once

#include "common/text/text_stream.h"

// Two line ends, "USER:", the name, a blank, the text and a line end.
void CliAppendUserNotice(cTextStream& stream, const char* userName, const char* text);
// The delete warning of C USER:, with the question when ask is set; the
// stream's length.
uint32_t UserDeleteWarning(cTextStream& stream, const char* userName, bool ask);
// True when the token begins with the key (any case, the colon included).
bool UserTokenHasKey(const char* token, const char* key);
