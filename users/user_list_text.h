// Column operations shared by the user displays.
#pragma once

// True when the text is not empty and its first or its last character is
// '*': a pattern over several users.
bool UserPatternIsWildcard(const char* text);
