// Result codes of the configuration store and their texts.
#pragma once

// A store result code, 0..412; 0 is success.
using CfgError = int;

// The codes the store's own code names.
enum CfgErrorCode : int {
    CFG_SUCCESS = 0,
    CFG_NOT_INITIALIZED = 1,
    CFG_MANDATORY_BLOCK_MISSING = 2,
    CFG_INVALID_FILE = 3,
    CFG_GENERAL_CREATE_ERROR = 4,
    CFG_INVALID_GENERAL_TYPE = 5,
    CFG_GENERAL_PRESENT = 6,
    CFG_GENERAL_NOT_PRESENT = 7,
    CFG_INVALID_PORT = 8,
    CFG_TABLE_CREATE_ERROR = 9,
    CFG_TABLE_NOT_PRESENT = 10,
    CFG_TABLE_PRESENT = 11,
    CFG_INVALID_INDEX = 12,
    CFG_INVALID_PARAM_ID = 13,
    CFG_INVALID_VALUE = 14,
    CFG_OUT_OF_RANGE = 15,
    CFG_INVALID_LENGTH = 16,
    CFG_INVALID_POINTER = 17,
    CFG_CONFLICTING_VALUE = 18,
    CFG_TABLE_FULL = 19,
    CFG_TABLE_EMPTY = 20,
    CFG_SET_WITH_CHANGES = 21,
    CFG_INVALID_PORT_TYPE = 22,
    CFG_INVALID_LIST_TYPE = 23,
    CFG_UNKNOWN_BLOCK_ID = 23,  // the answer for an id that no container or class takes
    CFG_LIST_MISSING = 31,
    CFG_READ_ONLY = 45,
    CFG_INVALID_RESOURCE_TYPE = 47,
    CFG_INVALID_RESOURCE_INDEX = 48,
    CFG_RESOURCE_NOT_PRESENT = 51,
    CFG_INVALID_HW_INDEX = 53,
    CFG_INVALID_HW_TYPE = 54,
    CFG_INVALID_FILE_VERSION = 398,
};

// The text of a code; "Unknown error code." for a value without a text.
const char* CfgErrorText(int code);
