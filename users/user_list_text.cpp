// Column operations shared by the user displays.
#include "users/user_list_text.h"

#include <cstring>

bool UserPatternIsWildcard(const char* text)
{
    if (!text || text[0] == '\0')
        return false;
    return text[0] == '*' || text[std::strlen(text) - 1] == '*';
}
