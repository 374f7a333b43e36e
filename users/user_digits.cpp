// The digit check of telephone numbers in number fields. Kept apart from the
// other user services so that a test may supply its own.
#include <cstring>

#include "users/user_service.h"

namespace {

constexpr size_t kMaxDigits = 20;

}  // namespace

bool UserIsValidNumberDigits(const char* text) {
    if (!text) return false;
    const size_t length = strlen(text);
    if (length > kMaxDigits) return false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] >= '0' && text[i] <= '9') continue;
        if (text[i] == '*' && i + 1 == length) continue;
        return false;
    }
    return true;
}
