// What the IKE table commands share: the table kinds and what differs
// between them.
#pragma once

#include <cstdint>

#include "cli/messages.h"

struct CliParamDesc;

enum : uint32_t { kIkeKindPsk = 0, kIkeKindCli = 1, kIkeKindHost = 2 };

inline constexpr char kIkeRule[] = "-------------------------------------------------------------------------------";

struct cIkeFamily {
    uint16_t table;
    const char* key;   // "CLI:"
    const char* keyE;  // "CLIE:"
    const char* title;
    const CliParamDesc* params;
    CliMessageCode full, empty, exists, notPresent;
    uint32_t helpAdd, helpClear, helpMove, helpSet, helpShow, helpShowList;
    const char* noDefined;
    const char* noShown;
};

const cIkeFamily& IkeFamilyOf(uint32_t kind);

extern const CliParamDesc CliIkeClientParamTable[];
extern const CliParamDesc CliIkePskParamTable[];
extern const CliParamDesc CliIkeHostParamTable[];
