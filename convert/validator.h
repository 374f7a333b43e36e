// The configuration validator: one global object driven as a resumable step
// machine. Every step hands back the messages produced since the previous
// one in the caller's buffer, so that a command can print a long report page
// by page. What the checks can correct they correct at once in the store and
// report as a warning; what they cannot they report as an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Results of a step; also the first five rows of the message catalogue.
enum ChkResult : int {
    CHK_SUCCESS = 0,          // final step, no error seen
    CHK_CONTINUE = 1,         // call again
    CHK_FAILED = 2,           // final step, at least one error
    CHK_BUSY = 3,             // a start while another validation runs
    CHK_OUT_OF_SEQUENCE = 4,  // a continuation while none runs
};

inline constexpr uint32_t kChkPortCount = 2000;
inline constexpr uint32_t kChkRefSlots = 32;
inline constexpr uint32_t kChkCursorCount = 8;
inline constexpr uint32_t kChkLineSize = 512;
inline constexpr uint16_t kChkNone = 0xFFFE;

// Positions at which the resumable phases continue.
enum ChkCursor : uint32_t {
    CHK_CUR_PORT = 0,
    CHK_CUR_MLM = 1,
    CHK_CUR_POECLI = 2,
    CHK_CUR_TYPE = 3,
    CHK_CUR_DSL = 4,
    CHK_CUR_DEVICE = 5,
    CHK_CUR_OTHER_DEVICE = 6,
    CHK_CUR_IP = 7,
};

// Per port index: how often a check visited the port, who claimed it first
// and under which link number.
struct cChkPortWork {
    uint8_t count;
    uint16_t claimant;
    uint16_t link;
};

struct cCfgValidator {
    uint32_t running;
    char line[kChkLineSize];
    uint32_t tooMany;
    uint32_t done;
    uint32_t capacity;
    uint32_t errorSeen;
    uint16_t refs[kChkPortCount][kChkRefSlots];
    cChkPortWork work[kChkPortCount];
    uint32_t cursors[kChkCursorCount];
};

// The one validator of the program.
cCfgValidator& ChkGetValidator();

// One step. buffer and length may both be null (counting); length holds the
// buffer's capacity on entry and the text length on return. step is 0 for
// the start and any other value for the later calls; announce asks for the
// framing lines.
int ChkValidateStep(char* buffer, uint32_t* length, uint32_t step, bool announce);

// True from a start step until the final step.
bool ChkIsRunning();
// Drops a validation that its caller gave up before the final step; the
// corrections already made stay in the store.
void ChkValidateAbort();

// Text of a catalogue row 0..111; rows 0..4 are the result texts.
const char* ChkMsgText(int code);

// Clears the flags, the cursors, the work records, the reference lists and
// the message line for a new validation.
void ChkResetWork();

// ---- Message builders ----
//
// Each builds one line (a prefix naming the subject, then the catalogue row
// with the arguments) and appends it to buffer at *count when it fits in the
// step's capacity; a line that does not fit is dropped and remembered. With
// no buffer the line is only counted (*count + 1). Error builders set the
// error flag first. The arguments are texts and integers; each "%s", "%u",
// "%lu", "%d" of the row takes the next one.

// One argument of a catalogue row.
struct ChkArg {
    const char* text = nullptr;
    int64_t number = 0;
    bool isText = false;

    ChkArg(const char* t) : text(t), isText(true) {}
    ChkArg(char* t) : text(t), isText(true) {}
    ChkArg(std::nullptr_t) : isText(true) {}
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    ChkArg(T n) : number(static_cast<int64_t>(n)) {}
};

// Builder kinds, in catalogue order.
enum class ChkMsgKind : uint8_t {
    DevError,
    ResError,
    ResWarning,
    TabError,
    IpError,
    IpWarning,
};

// The subject of a message: a hardware slot, a port index, an Ip resource
// number, or a table row with its table id and field name.
struct ChkSubject {
    uint32_t position;
    uint32_t tableId;
    const char* field;
};

bool ChkAppendMessage(ChkMsgKind kind, const ChkSubject& subject, char* buffer, uint32_t* count,
                      uint32_t index, const ChkArg* args, uint32_t argCount);

template <typename... A>
bool ChkDevError(uint32_t slot, char* buffer, uint32_t* count, uint32_t index, A... a)
{
    const ChkArg args[] = {ChkArg(a)..., ChkArg(0)};
    return ChkAppendMessage(ChkMsgKind::DevError, {slot, 0, nullptr}, buffer, count, index, args,
                            sizeof...(A));
}

template <typename... A>
bool ChkResError(uint32_t port, char* buffer, uint32_t* count, uint32_t index, A... a)
{
    const ChkArg args[] = {ChkArg(a)..., ChkArg(0)};
    return ChkAppendMessage(ChkMsgKind::ResError, {port, 0, nullptr}, buffer, count, index, args,
                            sizeof...(A));
}

template <typename... A>
bool ChkResWarning(uint32_t port, char* buffer, uint32_t* count, uint32_t index, A... a)
{
    const ChkArg args[] = {ChkArg(a)..., ChkArg(0)};
    return ChkAppendMessage(ChkMsgKind::ResWarning, {port, 0, nullptr}, buffer, count, index, args,
                            sizeof...(A));
}

// A Users row is named by the user's name, any other row by the table's
// short name, the field name and the row number.
template <typename... A>
bool ChkTabError(uint32_t tableId, const char* field, uint32_t row, char* buffer, uint32_t* count,
                 uint32_t index, A... a)
{
    const ChkArg args[] = {ChkArg(a)..., ChkArg(0)};
    return ChkAppendMessage(ChkMsgKind::TabError, {row, tableId, field}, buffer, count, index, args,
                            sizeof...(A));
}

template <typename... A>
bool ChkIpError(uint32_t ipNumber, char* buffer, uint32_t* count, uint32_t index, A... a)
{
    const ChkArg args[] = {ChkArg(a)..., ChkArg(0)};
    return ChkAppendMessage(ChkMsgKind::IpError, {ipNumber, 0, nullptr}, buffer, count, index, args,
                            sizeof...(A));
}

template <typename... A>
bool ChkIpWarning(uint32_t ipNumber, char* buffer, uint32_t* count, uint32_t index, A... a)
{
    const ChkArg args[] = {ChkArg(a)..., ChkArg(0)};
    return ChkAppendMessage(ChkMsgKind::IpWarning, {ipNumber, 0, nullptr}, buffer, count, index, args,
                            sizeof...(A));
}
