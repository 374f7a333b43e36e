/*
 * Runs "D CODE" lines for ISDN causes, SMS errors and X.25 causes through a new user-level
 * CliDriver per case and compares the whole output text, so headings, blank lines, column
 * alignment and wrapping must match byte for byte. Refused lines give a one-line message naming
 * the offending argument or the missing parameter form.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/session_driver.h"

namespace {

struct Case {
    const char* line;
    const char* output;
};

TEST(CodeCommands, DecodeLines)
{
    // ISDN and X.25 values are read as hex unless DEC is given ("81" shows as 0x81, 129), while
    // SMS values are decimal unless HEX comes before the value. X.25 without a kind decodes clear
    // causes, and a given kind is echoed as typed, e.g. "restart".
    const Case cases[] = {
        {"D CODE ISDN 81,90",
         "\r\n\r\nISDN CAUSE DECODE\r\n\r\n"
         "Location   : 0x81 (129) - LPN - Private network serving the local user\r\n"
         "Reason     : 0x90 (144) - Normal call clearing\r\n"},
        {"d code isdn dec 255,151",
         "\r\n\r\nISDN CAUSE DECODE\r\n\r\n"
         "Location   : 0xFF (255) - ZVK - ZVK internal code\r\n"
         "Reason     : 0x97 (151) - Unconditional disconnect timer expiry\r\n"},
        {"D CODE ISDN 86",
         "\r\n\r\nISDN CAUSE DECODE\r\n\r\n"
         "Location   : 0x86 (134) - N/A - Description not available\r\n"},
        {"D CODE SMS 332", "\r\n\r\nSMS ERROR DECODE\r\n\r\nError      : 0332 (0x014C) - Network Timeout\r\n"},
        {"D CODE SMS HEX 14C", "\r\n\r\nSMS ERROR DECODE\r\n\r\nError      : 0332 (0x014C) - Network Timeout\r\n"},
        {"D CODE SMS 14C HEX", "\r\n\r\nBAD PARAMETER '14C'\r\n"},
        {"D CODE X25 RESET 07",
         "\r\n\r\nX.25 RESET CAUSE DECODE\r\n\r\nCause      : 0x07 (  7) - RES NC - Network congestion\r\n"},
        {"D CODE X25 15",
         "\r\n\r\nX.25 CLEAR CAUSE DECODE\r\n\r\nCause      : 0x15 ( 21) - RPOA out of service\r\n"},
        {"D CODE X25 02",
         "\r\n\r\nX.25 CLEAR CAUSE DECODE\r\n\r\nCause      : 0x02 (  2) - N/A - Description not available\r\n"},
        {"D CODE X25 F0,A0",
         "\r\n\r\nX.25 CLEAR CAUSE DECODE\r\n\r\n"
         "Cause      : 0xF0 (240) - ZVK - ZVK internal code\r\n"
         "Diagnostic : 0xA0 (160) - No routing is satisfactory for the call\r\n"},
        // Descriptions longer than 52 columns go on after their last blank.
        {"D CODE X25 restart 0,29",
         "\r\n\r\nX.25 restart CAUSE DECODE\r\n\r\n"
         "Cause      : 0x00 (  0) - Originating from DTE\r\n"
         "Diagnostic : 0x29 ( 41) - Packet disallowed: restart with non-zero bits in \r\n"
         "                          the logical channel fields\r\n"},
    };
    for (const Case& c : cases) {
        // A fresh driver per line, so no state carries from one case to the next.
        CliDriver driver(CLI_USER);
        EXPECT_EQ(driver.Run(c.line).output, c.output) << c.line;
    }
}

TEST(CodeCommands, RefusedArguments)
{
    // ISDN and X.25 take at most two values and SMS one; a second value after a blank instead of a
    // comma, or a second radix or kind word, is an unexpected parameter, and a value over 255 such
    // as DEC 256 is invalid.
    const Case cases[] = {
        {"D CODE X25 100,1", "\r\n\r\nINVALID VALUE '100,1'\r\n"},
        {"D CODE ISDN RESET", "\r\n\r\nUNEXPECTED PARAMETER 'RESET'\r\n"},
        {"D CODE ISDN HEX 81 DEC", "\r\n\r\nUNEXPECTED PARAMETER 'DEC'\r\n"},
        {"D CODE X25 CLEAR RESET 1", "\r\n\r\nUNEXPECTED PARAMETER 'RESET'\r\n"},
        {"D CODE ISDN 81 90", "\r\n\r\nUNEXPECTED PARAMETER '90'\r\n"},
        {"D CODE SMS 300,301", "\r\n\r\nINVALID VALUE '300,301'\r\n"},
        {"D CODE ISDN 1,2,3", "\r\n\r\nINVALID VALUE '1,2,3'\r\n"},
        {"D CODE ISDN DEC 256", "\r\n\r\nINVALID VALUE '256'\r\n"},
        {"D CODE ISDN", "\r\n\r\nPARAMETER 'Location[,Reason]' EXPECTED \r\n"},
        {"D CODE X25 RESET", "\r\n\r\nPARAMETER 'Cause[,Diagnostics]' EXPECTED \r\n"},
        {"D CODE SMS HEX", "\r\n\r\nPARAMETER 'Error' EXPECTED \r\n"},
        {"D CODE ISDN 8G", "\r\n\r\nBAD PARAMETER '8G'\r\n"},
    };
    for (const Case& c : cases) {
        CliDriver driver(CLI_USER);
        EXPECT_EQ(driver.Run(c.line).output, c.output) << c.line;
    }
}

}  // namespace
