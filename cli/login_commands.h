// LOGIN, LOGOUT and EXIT, and the parameters of the control-port resource.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"
#include "common/text/text_stream.h"

// A level name (USER, ADMIN, ADMINISTRATOR, SUPER, SUPERUSER, any case):
// true with its level bit; false for NO and anything else.
bool CliParseLoginLevel(const char* text, uint8_t* level);
// Line end, "User 'name' logged at LEVEL level" or "Logged as LEVEL", line end.
void CliFormatLoginStatus(cTextStream& stream, const char* userName, const char* levelName);
// "User '<name>' already logged at <level> level" after two line ends.
void CliFormatAlreadyLogged(cTextStream& stream, const char* userName, const char* levelName);
// "INVALID LOGIN '<text>' VALUE" after two line ends (a null text reads as
// empty).
void CliFormatInvalidLogin(cTextStream& stream, const char* text);

// Parameter rows of the Cp resource type, ended by a null keyword.
extern const CliParamDesc CliCpParamTable[];
