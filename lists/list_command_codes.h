// Message and help codes of the LIST commands (used only inside lists/).
#pragma once

#include "cli/messages.h"

namespace lists {

// Catalogue messages.
enum : CliMessageCode {
    // Catalogue message numbers handed to ReportMessage. ListAnswerStep repeats kMsgProceed after
    // an answer that is neither yes nor no.
    kMsgProceed = 1,
    kMsgBadValue = 40,
    kMsgUnexpected = 74,
    kMsgParameterExpected = 77,
    kMsgValueExpected = 78,
    kMsgInvalidValue = 103,
    kMsgNoLists = 166,
    kMsgListNotPresent = 168,
    kMsgBadConfiguration = 169,
    kMsgBadType = 171,
    kMsgNameLength = 172,
    kMsgInvalidName = 173,
    kMsgDescriptionLength = 174,
    kMsgListEmpty = 177,
    kMsgReadOnlyDelete = 178,
    kMsgReadOnlyItems = 179,
    kMsgReadOnlyDescription = 180,
    kMsgReadOnlyEditable = 181,
    kMsgItemTableFull = 182,
    kMsgNoItems = 183,
    kMsgBadItemValue = 186,
    kMsgOnlyNumberTypes = 187,
    kMsgClustersAbsent = 249,
    kMsgNoCluster = 251,
};

// Help codes.
enum : uint32_t {
    // Help codes passed to ShowHelp together with the position of the help token. There is one
    // code for each LIST command or display.
    kHelpCreate = 39,
    kHelpDelete = 40,
    kHelpDescription = 41,
    kHelpEditable = 42,
    kHelpReferences = 43,
    kHelpRename = 44,
    kHelpAddItems = 45,
    kHelpClearItems = 46,
    kHelpListClear = 47,
    kHelpShowLists = 48,
    kHelpShowList = 49,
    kHelpShowItems = 50,
    kHelpFind = 51,
    kHelpFindPrefix = 52,
    kHelpInit = 53,
};

// Table that must exist before CmdListCreate accepts the EC list type.
inline constexpr uint32_t kClusterTableId = 4146;

}  // namespace lists
