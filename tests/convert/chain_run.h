// The conversion chain run as the start-up runs it, for the conversion tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/os/file.h"
#include "convert/conv_framework.h"

// Runs the chain into a target made anew, as the start-up makes it; the
// target of a failed run is deleted, as the start-up deletes it.
inline int RunChainInto(cCfgConverter& conv, const std::string& source, const std::string& target, uint32_t step,
                        bool* flag, char* messages, uint32_t size)
{
    std::filesystem::remove(target);
    cFile out;
    if (out.Open(target.c_str(), kFileCreateNew) != 0)
        return CONV_OPEN_TARGET;
    const int rc = ConvRunFrom(conv, source.c_str(), out, step, flag, messages, size);
    if (rc != CONV_SUCCESS)
        std::filesystem::remove(target);
    return rc;
}
