// Column helpers of the user displays and setters: the user pattern test,
// the name column, the password-mark column and the end line of a record.
#pragma once

#include <cstdint>

class cTextStream;

// True when the text is not empty and begins or ends with '*'.
bool UserPatternIsWildcard(const char* text);
// A user name against a pattern of UserPatternIsWildcard (any case).
bool UserNameMatchesPattern(const char* name, const char* pattern);
// The name, then blanks up to width; a name of width characters or more is
// followed by a line break and width blanks. Nothing for a null name.
void UserListAppendName(cTextStream& stream, const char* name, uint32_t width);
// "***" for a stored password (noPassword false), three blanks without one;
// then width - 3 blanks when width is above 3.
void UserListAppendPwdMark(cTextStream& stream, bool noPassword, uint32_t width);
// 79 '-' and a line break: the end of one user's record.
void UserShowEndLine(cTextStream& stream);
