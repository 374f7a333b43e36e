// The program's modules and their version texts, as the version display
// lists them.
#pragma once

#include <cstdint>

struct cModuleVersion {
    int id;
    const char* name;
    const char* version;
    // Whether the module is part of the program; provided by the module.
    bool (*isPresent)(const cModuleVersion& row);
};

// The row of a module id; null for an id without one.
const cModuleVersion* ModVerFind(int id);
// Copy the module's name or version text into buffer, without a terminator,
// and set size to the count copied. False for a null pointer, an unknown id,
// a row without the text, or a size below the text's length.
bool ModVerName(int id, char* buffer, uint32_t* size);
bool ModVerText(int id, char* buffer, uint32_t* size);
// The answer of the module's presence hook; false without a row or hook.
bool ModVerIsPresent(int id);
