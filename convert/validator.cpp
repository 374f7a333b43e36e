// The validator's step machine.
#include "convert/validator.h"

#include <cstring>

#include "convert/validation_phases.h"

namespace {

// Zero at program start; nothing to release at exit.
cCfgValidator g_validator{};

constexpr char kInProgress[] = "\r\n\r\nVALIDATION IN PROGRESS...\r\n";
constexpr char kTooMany[] = "*** TOO MANY MESSAGES ***\r\n";
constexpr char kFailed[] = "VALIDATION FAILED\r\n\r\n";
constexpr char kSucceeded[] = "VALIDATION SUCCESSFULLY EXECUTED\r\n\r\n";

// Appends a fixed line at *length, cut so that the text stays terminated
// within the capacity.
void AppendFixed(char* buffer, uint32_t* length, uint32_t capacity, const char* text)
{
    // Returns when nothing beyond the terminator fits. In counting mode the capacity is 0, so this
    // always returns. It also keeps capacity - 1 - *length below from wrapping around.
    if (*length + 1 >= capacity)
        return;
    uint32_t n = static_cast<uint32_t>(std::strlen(text));
    // The text is cut to the room left before the terminator. Example: capacity 10 and length 4
    // give room for 5 characters, and the terminator lands at index 9.
    if (n > capacity - 1 - *length)
        n = capacity - 1 - *length;
    std::memcpy(buffer + *length, text, n);
    *length += n;
    buffer[*length] = '\0';
}

}  // namespace

cCfgValidator& ChkGetValidator()
{
    return g_validator;
}

bool ChkIsRunning()
{
    return g_validator.running != 0;
}

void ChkValidateAbort()
{
    g_validator.running = 0;
    g_validator.done = 0;
}

void ChkResetWork()
{
    cCfgValidator& v = g_validator;
    v.tooMany = 0;
    v.done = 0;
    v.errorSeen = 0;
    for (uint32_t i = 0; i < kChkCursorCount; ++i)
        v.cursors[i] = 0;
    // The Ip cursor starts at 1, while every other cursor starts at 0.
    v.cursors[CHK_CUR_IP] = 1;
    for (uint32_t port = 0; port < kChkPortCount; ++port) {
        v.work[port] = {0, kChkNone, 0};
        for (uint32_t slot = 0; slot < kChkRefSlots; ++slot)
            v.refs[port][slot] = kChkNone;
    }
    std::memset(v.line, 0, sizeof(v.line));
}

int ChkValidateStep(char* buffer, uint32_t* length, uint32_t step, bool announce)
{
    cCfgValidator& v = g_validator;
    const bool text = buffer && length;
    if (text) {
        // The capacity is stored in the validator so that ChkAppendMessage can test each line
        // against it. Clearing the whole buffer lets copied lines, which carry no terminator, end
        // in zeros.
        v.capacity = *length;
        std::memset(buffer, 0, v.capacity);
        *length = 0;
    } else {
        v.capacity = 0;
    }

    if (step == 0) {
        if (v.running)
            return CHK_BUSY;
        v.running = 1;
        ChkResetWork();
        if (text && announce)
            AppendFixed(buffer, length, v.capacity, kInProgress);
        return CHK_CONTINUE;
    }

    if (!v.running)
        return CHK_OUT_OF_SEQUENCE;

    // A continuation runs the phases once. When ChkRunPhases reports 0, only the done flag is set
    // and CONTINUE is still returned, so the verdict comes on the next call. In counting mode the
    // count is a number of lines and is not reported.
    if (!v.done) {
        uint32_t count = 0;
        if (ChkRunPhases(text ? buffer : nullptr, &count) == 0)
            v.done = 1;
        if (text)
            *length = count;
        return CHK_CONTINUE;
    }

    // The final step.
    if (v.tooMany && text)
        AppendFixed(buffer, length, v.capacity, kTooMany);
    // Running is cleared before the verdict, so the next call may start a new validation.
    v.running = 0;
    v.done = 0;
    // errorSeen is set by any error builder during the phases, including in counting mode and for
    // lines that were dropped.
    if (v.errorSeen) {
        if (text && announce)
            AppendFixed(buffer, length, v.capacity, kFailed);
        return CHK_FAILED;
    }
    if (text && announce)
        AppendFixed(buffer, length, v.capacity, kSucceeded);
    return CHK_SUCCESS;
}
