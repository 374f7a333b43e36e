// Numbered messages of the command language.
#pragma once

#include <cstdint>

using CliMessageCode = uint32_t;

// Codes the session itself reports; handlers may pass any code.
enum : CliMessageCode {
    CLI_MSG_SERVICE_NOT_PRESENT = 30,
    CLI_MSG_BAD_COMMAND = 37,
    CLI_MSG_COMMAND_EXECUTED = 42,
    CLI_MSG_COMMAND_ABORTED = 45,
    CLI_MSG_NOT_AVAILABLE = 47,
    CLI_MSG_ID_REQUIRED = 57,
    CLI_MSG_IP_ID_REQUIRED = 58,
    CLI_MSG_RIO_ID_REQUIRED = 59,
    CLI_MSG_RVS_ID_REQUIRED = 60,
    CLI_MSG_PARAMETER_EXPECTED = 76,
    CLI_MSG_INVALID_VALUE = 103,
    CLI_MSG_UNKNOWN_PARAMETER = 113,
    CLI_MSG_TOO_MANY_PARAMETERS = 149,
    CLI_MSG_PARAMETER_TOO_LONG = 150,
};

// How a catalogue text is written: in the standard frame (an empty line
// before, a line end after), as it stands, or as a family: an object text
// followed by the family's ending, in the standard frame.
enum class CliMsgForm : uint8_t {
    Standard,
    Whole,
    TableFull,
    TableEmpty,
    Exists,
    NotPresent,
    NotPresentOrInactive,
};

// One text of the catalogue; a second code may share it. "%s" marks where the
// argument goes; the text without argument, when given, replaces the text
// when no argument is passed.
struct CliMessageRow {
    uint16_t code;
    uint16_t alias;
    CliMsgForm form;
    const char* text;
    const char* textWithoutArgument;
};

// Row of a code, or null for a code without a text of its own.
const CliMessageRow* CliFindMessage(CliMessageCode code);
