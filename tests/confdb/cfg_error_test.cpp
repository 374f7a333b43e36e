/*
 * Checks that CfgErrorText returns the message of each listed code, and the fallback "Unknown
 * error code." for gaps such as 252, 408 and 413 and for negative or large codes.
 */
#include "confdb/cfg_error.h"

#include <gtest/gtest.h>

#include <string>

TEST(CfgErrorText, GivesTheTextOfEachCodeAndAFallbackForCodesWithoutOne) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "Successful operation."},
        {1, "Configuration Service not initialized."},
        {19, "The table is full."},
        {21, "Successful Set operation, but some conflicting values were changed."},
        {294, "Missing CSV file header line, i.e. \"NAME,OUTDIAL,NUMBER,EMAIL,TAG\"."},
        {398, "Invalid configuration file version."},
        {412, "User working directory creation error."},
        {252, "Unknown error code."},
        {408, "Unknown error code."},
        {413, "Unknown error code."},
        {-1, "Unknown error code."},
        {100000, "Unknown error code."},
    };
    // Wrapping the result in std::string compares the texts, not the pointers.
    for (const auto& c : cases) EXPECT_EQ(std::string(CfgErrorText(c.code)), c.text) << c.code;
}
