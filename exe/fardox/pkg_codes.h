// Result codes of the package maker: one number space for its three actions.
#pragma once

#include <cstdint>

enum : int32_t {
    // create
    kPkgOk = 0,
    kPkgCfgOpenFail = 1,
    kPkgPathConflict = 2,
    kPkgBadRecur = 3,
    kPkgBadFileName = 4,
    kPkgBadCfgFormat = 5,
    kPkgInvalidCfg = 6,
    kPkgOpenFail = 7,
    kPkgVersionEmpty = 8,
    kPkgWriteFail = 9,
    kPkgReadFail = 10,
    kPkgSrcNotFound = 11,
    kPkgSrcOpenFail = 12,
    kPkgSrcReadFail = 13,
    kPkgAborted = 14,
    // list, and the package checks of both list and extract
    kPkgListOk = 15,
    kPkgListOpenFail = 16,
    kPkgListReadFail = 17,
    kPkgListBadLength = 18,
    kPkgListBadDataLength = 19,
    kPkgListBadDataCrc = 20,
    kPkgListBadHeader = 21,
    kPkgListBadBlockHdrCrc = 22,
    kPkgListBadBlockDataCrc = 23,
    // extract
    kPkgExtractOk = 24,
    kPkgExtractOpenFail = 25,
    kPkgExtractReadFail = 26,
    kPkgExtractBadLength = 27,
    kPkgTargetOpenFail = 31,
    kPkgTargetWriteFail = 32,
    kPkgCodeCount = 35,
    // Internal: the user answered Quit; the program ends with exit code 0.
    kPkgQuit = 0x1000,
};

// Text of a result code; "Unknown Error" outside the table.
const char* PkgErrorText(int32_t code);
