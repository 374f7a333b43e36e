// The command-line session: one object for the whole run. It takes every
// typed line, splits it into tokens, walks the keyword tree and runs the
// handler found. Every command handler of the program is a method of this
// class; each subsystem declares its handlers in a fragment of its own,
// included in the class body below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/command_state.h"
#include "cli/login_record.h"
#include "cli/messages.h"
#include "cli/param_printers.h"
#include "cli/tree/node.h"
#include "common/text/text_stream.h"
#include "confdb/cfg_error.h"

class CCpLogin;
struct CliHelpElement;
struct CliNumberedRows;
struct CliResParamSetter;
struct cUserRecord;
struct CPortRecordALARM;
struct cAlarmRule;
struct cTrfaIpTrap;
struct cTrfaCtiTrap;
struct cAlertRecord;
struct cPartyNumber;

// Codes a handler leaves for the front end with a result of 0.
enum CliRequest : uint32_t {
    CLI_REQ_NONE = 0,
    CLI_REQ_ANSWER_PENDING = 1,
    CLI_REQ_LOGIN_USER = 2,
    CLI_REQ_LOGIN_ADMIN = 3,
    CLI_REQ_LOGIN_SUPER = 4,
    CLI_REQ_LOGIN_NAMED = 5,
    CLI_REQ_LOGOUT = 6,
    CLI_REQ_EXIT = 7,
    CLI_REQ_TEXT_ENTRY = 27,
};

enum : CliResult {
    CLI_RESULT_REQUEST = 0,
    CLI_RESULT_DONE = 1,
    CLI_RESULT_WAIT_ANSWER = 2,
    CLI_RESULT_MORE_OUTPUT = 3,
};

inline constexpr uint32_t CLI_INPUT_SIZE = 5120;
inline constexpr uint32_t CLI_MAX_TOKENS = 60;
inline constexpr uint32_t CLI_TOKEN_SIZE = 301;
// Room kept free above the output of a pass.
inline constexpr uint32_t CLI_OUTPUT_RESERVE = 1024;

class CCliSession {
public:
    using Handler = CliHandler;

    CCliSession(uint32_t kind, CCpLogin* loginObject);
    ~CCliSession();
    CCliSession(const CCliSession&) = delete;
    CCliSession& operator=(const CCliSession&) = delete;

    void Reset();

    // One pass of a typed line (or of the armed continuation).
    CliResult ExecuteLine(char* buffer, uint32_t* length, uint32_t capacity, char* copy,
                          uint32_t copySize);
    CliResult RunPending(Handler handler);
    bool IsAnswerHandler() const;

    // Ends of a pass.
    CliResult WaitAnswer(Handler next);
    CliResult MoreOutput(Handler next);
    CliResult Done();
    CliResult FinishOutput(cTextStream& stream);
    CliResult FinishEmptyLine();
    CliResult FinishWithLine(cTextStream& stream, const char* text);
    CliResult FinishCentred(cTextStream& stream, const char* text);

    // Messages.
    CliResult ReportMessage(CliMessageCode code, const char* argument = nullptr);
    CliResult ReportBadCommand();
    CliResult ReportIdRequired(uint32_t resourceType);
    CliResult ReportUserMessage(const char* userName, CliMessageCode code, const char* text);
    // 0 when the row of the table is used; else the table's message for an
    // empty table or for a missing row.
    CliResult ReportRowMissing(uint32_t table, uint32_t row, CliMessageCode empty, CliMessageCode missing);

    // Store result codes.
    CliResult ReportStoreResult(uint32_t code, const char* value = nullptr);
    // ownText: the value is the program's own text (such as "PWD:<empty>"),
    // quoted as it is; a typed value is quoted without its secrets.
    CliResult AppendResultText(uint32_t code, const char* value = nullptr, bool ownText = false);
    void ReportListItemResult(uint32_t code, const char* value, const char* conflicting);
    CliResult ReportStaticRouteResult(uint32_t code, const char* value = nullptr);
    // One result line for the resource that owns a port block.
    CliResult ReportResResult(uint32_t code, uint16_t port, const char* value);
    CliResult ReportResTypeResult(uint16_t type, uint16_t number, uint32_t code, const char* value,
                                  uint8_t restart);
    CliResult ReportIpResult(uint32_t code, uint16_t ipNumber, const char* value);
    CliResult ReportResRemoteResult(uint32_t code, uint16_t port, uint16_t remote, const char* value);
    CliResult ReportUserResult(const char* userName, uint32_t code, const char* text, bool ownText = false);

    // Keyword tree and access.
    static int MatchKeyword(const char* token, const char* keyword);
    bool IsAllowed(uint8_t mask) const;
    int CountAllowed(const CliNode* table, bool allowedOnly) const;
    bool IsHiddenNode(const CliNode* row) const;
    CliResult ReportNotAllowed(bool blankFirst);
    CliResult ReportUserNotAllowed(bool blankFirst);
    CliResult ReportNotAllowedForInterface(bool blankFirst);

    // Login record.
    const char* GetLoginLevelName() const;
    const char* GetLoginUserName() const { return login.GetUserName(); }
    void SetLevelLogin(uint8_t mode, uint8_t level, uint32_t a, uint32_t b);
    void SetUserLogin(uint8_t mode, uint8_t level, const char* userName, uint8_t flag, uint32_t a,
                      uint32_t b);

    // Output filter.
    CliResult SetupFilter();
    void FilterOutput();
    void ResetFilter() { state.ResetFilter(); }

    bool FindTokenFrom(uint32_t start, const char* text) const;

    // Token at a position; past the line it reads as the empty text.
    const char* Token(uint32_t position) const;
    // A token or a line as a message may quote it: the values of secret
    // parameters left out ("PIN:1234" gives "PIN:"). Returns buffer.
    const char* QuoteOf(const char* text, char* buffer, uint32_t size) const;

    // Command handlers: one fragment per subsystem, one line each.
#include "cli/session_handlers.inc"
#include "cli/param_listings.inc"
#include "cli/argument_parsers.inc"
#include "cli/param_setters.inc"
#include "hardware/session_handlers.inc"
#include "hardware/io/session_handlers.inc"
#include "convert/session_handlers.inc"
#include "cli/login_handlers.inc"
#include "cmd/system/session_handlers.inc"
#include "diag/session_handlers.inc"
#include "diag/trace_handlers.inc"
#include "services/session_handlers.inc"
#include "ip/routing/session_handlers.inc"
#include "ip/services/session_handlers.inc"
#include "cti/sys/session_handlers.inc"
#include "cti/ports/cluster_session_handlers.inc"
#include "lists/session_handlers.inc"
#include "users/user_command_handlers.inc"
#include "cti/ports/session_handlers.inc"
#include "cti/routing/session_handlers.inc"
#include "users/display_handlers.inc"
#include "cti/services/session_handlers.inc"
#include "cti/services/disa_session_handlers.inc"

    uint32_t inputCapacity = 0;
    char* inputCopy = nullptr;
    cTextStream out;
    char* outBuffer = nullptr;
    uint32_t* outLength = nullptr;
    uint32_t outCapacity = 0;
    char* tokens[CLI_MAX_TOKENS] = {};
    uint32_t tokenCount = 0;
    uint32_t cursor = 0;
    cLoginRecord login{};
    char requestedUser[33] = {};
    char userText[33] = {};
    char scratchA[512] = {};
    char scratchB[512] = {};
    char scratchC[512] = {};
    // The list text of the resource commands.
    char workText[822] = {};
    CliCommandState state{};
    uint32_t interfaceKind = 0;
    CCpLogin* cpLogin = nullptr;
    Handler continuation = nullptr;
    uint32_t request = CLI_REQ_NONE;

private:
    static int MatchResourceToken(const char* token, const char* keyword, size_t dash);
    uint32_t WriteOutputAt(uint32_t offset, const char* text, const char* value, uint32_t errorCode);
    CliResult ReportMappedMessage(CliMessageCode message, int argumentKind, const char* value);
    void NormaliseLine();
    bool FilterLineMatches(const char* line, uint32_t length, int32_t& window);
    CliResult Tokenise();
    char CommentChar() const;
    // Sets the output length to the stream's length (a pass that goes on).
    void SetOutputLength();
    void AppendRefusalStart(bool blankFirst);

    char* m_tokenStore = nullptr;
    char m_argument[301] = {};
};
