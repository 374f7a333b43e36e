// A refused secret is quoted by its keyword only, whichever path refuses
// it; the output file's copy of a line masks the secret values.
#include <gtest/gtest.h>

#include <string>

#include "../convert/store_fixture.h"
#include "cli/secret_keywords.h"
#include "session_driver.h"
#include "confdb/resources/resource_list.h"

namespace {

// The login level for the commands run below.
constexpr uint8_t kSuper = 4;

// Quotes a line with secret values left out, into a buffer the size of one token.
std::string Quote(const char* text, bool keyLine = false)
{
    char out[CLI_TOKEN_SIZE];
    CliQuoteWithoutSecrets(text, keyLine, out, sizeof out);
    return out;
}

TEST(SecretQuotes, ValuesOfSecretKeywordsAreLeftOut)
{
    struct Case {
        const char* text;
        bool keyLine;
        const char* expected;
    };
    // PIN, PIN2, PASSWORD and PWDU keep only key and colon. VAL loses its value on a key line or
    // after a CRKEY token, and keeps it on its own. PINS, and PIN without a colon, are left whole.
    const Case cases[] = {
        {"PIN:12345678", false, "PIN:"},
        {"password:x", false, "password:"},
        {"PIN2:1234", false, "PIN2:"},
        {"PWDU:\"a b\"", false, "PWDU:"},
        {"S P RES:Opc-1 PASSWORD:x ENABLED:YES", false, "S P RES:Opc-1 PASSWORD: ENABLED:YES"},
        {"VAL:0123", false, "VAL:0123"},
        {"VAL:0123", true, "VAL:"},
        {"S CRKEY:3 VAL:0123", false, "S CRKEY:3 VAL:"},
        {"CRKEY:3", false, "CRKEY:3"},
        {"PINS:12", false, "PINS:12"},
        {"OPSTATE:DOWN", false, "OPSTATE:DOWN"},
        {"PIN", false, "PIN"},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Quote(c.text, c.keyLine), c.expected) << c.text;
}

TEST(SecretQuotes, MaskKeepsTheLengthAndTheQuotes)
{
    const std::string line = "S CRKEY:1 VAL:\"ab c\" PWD:xy DESCR:pwd";
    std::string out(line.size(), '\0');
    // Each character of a secret value becomes *, with quotes kept, so the line keeps its length.
    // DESCR keeps its value even when it reads like a keyword.
    CliMaskSecrets(line.data(), static_cast<uint32_t>(line.size()), out.data());
    EXPECT_EQ(out, "S CRKEY:1 VAL:\"****\" PWD:** DESCR:pwd");
}

class SecretRefusals : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Adds the resource named by the refusals, then runs a command adding a device, which must
        // report success.
        ASSERT_EQ(ResAdd(551, 1, 0), CFG_SUCCESS);  // Opc-1
        ASSERT_NE(Command("A DEV:QPRI-1").find("COMMAND EXECUTED"), std::string::npos);
    }

    // Runs a line through every continuation pass at level kSuper and joins the outputs.
    static std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        return text;
    }
};

TEST_F(SecretRefusals, QuoteTheKeywordOnly)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // Refusing a secret keyword quotes only PASSWORD:, PIN: or PIN2:, while other refusals quote
    // the key and value together.
    const Case cases[] = {
        {"S P RES:Opc-1 PASSWORD:x", "\r\n\r\nRES:Opc MISSING 'REM:xx'. CANNOT SET 'PASSWORD:'\r\n"},
        {"S CTIP:1 PIN:12345678", "\r\n\r\nCTIP:1, BAD PARAMETER 'PIN:'\r\n"},
        {"S CTIP:1 PIN2:12345678", "\r\n\r\nCTIP:1, BAD PARAMETER 'PIN2:'\r\n"},
        // Refusals that are not about a secret still quote the whole token.
        {"S P RES:Opc-1 ENABLED:YES", "\r\n\r\nRES:Opc MISSING 'REM:xx'. CANNOT SET 'ENABLED:YES'\r\n"},
        {"S CTIP:1 LOOP:PCM", "\r\n\r\nCTIP:1, BAD PARAMETER 'LOOP:PCM'\r\n"},
    };
    for (const Case& c : cases) {
        const std::string shown = Command(c.line);
        EXPECT_EQ(shown, c.expected) << c.line;
        EXPECT_EQ(shown.find("12345678"), std::string::npos) << c.line;
    }
}

TEST_F(SecretRefusals, NoMessageRepeatsATypedSecret)
{
    // Whatever answers these lines, the typed value is not in the answer.
    const char* lines[] = {
        "S P RES:Opc-1 REM:0 PASSWORD:Zq9Zq9Zq9Zq9Zq9Zq9Zq9Zq9Zq9Zq9Zq9Zq9",
        "S CTIP:1 PIN:Zq9Zq9",
        "S P RES:Cp-1 PWDU:Zq9Zq9 FOO:1",
        "S P RES:Cp-1 PWDS:Zq9Zq9 PWDS:Zq9Zq9",
        "XYZ PWD:Zq9Zq9",
        "S P RES:Opc-1 REM:9 PASSWORD:Zq9Zq9",
        "S CRKEY:1 VAL:Zq9Zq9",
    };
    // These lines fail in different ways. The typed marker Zq9 must appear in no answer, whichever
    // message is given.
    for (const char* line : lines) {
        const std::string shown = Command(line);
        EXPECT_EQ(shown.find("Zq9"), std::string::npos) << line << "\n" << shown;
    }
}

}  // namespace
