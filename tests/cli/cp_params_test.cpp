// The display and the setter of the control-port resource's parameters over a
// factory configuration.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>
#include <string>

#include "../convert/store_fixture.h"
#include "cli/cp_login.h"
#include "cli/login_commands.h"
#include "cli/session_driver.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"

namespace {

// Checks ShowCpParams and SetCpParams of control-port resource 1 over the factory configuration.
// SetUp finds the resource's port and builds the CCpLogin that sessions point at. Driver logs a
// session in at a level or as a user; Set splits a parameter line into tokens and runs the setter,
// and Show runs the plain or extended display, both returning the output text. SetMode writes the
// login mode straight into the port record and refreshes the login object, so a case can start in
// another mode without the setter's warnings, and Record reads the stored record back.
class CpParams : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // A skipped or failed base setup leaves no store to look the port up in.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(ResGetPortIndex(kCpResourceType, 1, &port), CFG_SUCCESS);
        // Sessions get only the raw pointer, so the fixture owns the login object for the whole
        // test.
        cp = std::make_unique<CCpLogin>(port);
    }

    // A session logged in at a level, or as a user when a name is given.
    std::unique_ptr<CliDriver> Driver(uint8_t level, const char* user = "")
    {
        auto d = std::make_unique<CliDriver>(level);
        d->session.cpLogin = cp.get();
        if (user[0] != '\0')
            d->session.SetUserLogin(cp->GetLoginMode(), level, user, 1, 240, 0);
        // An empty line binds the output buffer.
        d->Run("");
        return d;
    }

    // Runs the setter on the parameter tokens: blanks separate them outside
    // double quotes.
    CliPass Set(CliDriver& d, const std::string& params)
    {
        d.Run("");
        // Words start with one empty entry. A blank outside double quotes starts the next word,
        // and quotes are kept in the word, so DESCR:"front desk" stays one token.
        std::vector<std::string> words(1);
        bool quoted = false;
        for (char c : params) {
            if (c == ' ' && !quoted) {
                words.emplace_back();
                continue;
            }
            quoted ^= c == '"';
            words.back() += c;
        }
        d.session.tokenCount = 0;
        for (const std::string& word : words) {
            std::snprintf(d.session.tokens[d.session.tokenCount], CLI_TOKEN_SIZE, "%s", word.c_str());
            ++d.session.tokenCount;
        }
        d.session.cursor = 0;
        const int result = d.session.SetCpParams(kCpResourceType, 1);
        return {result, std::string(d.buffer.data(), d.length)};
    }

    std::string Show(CliDriver& d, bool extended = false)
    {
        d.Run("");
        // flag1 selects the extended display, which adds the stored X29A bytes in parentheses.
        d.session.state.flag1 = extended ? 1 : 0;
        EXPECT_FALSE(d.session.ShowCpParams(0, 0, kCpResourceType, 1));
        return std::string(d.buffer.data(), d.session.out.GetLength());
    }

    void SetMode(uint8_t mode)
    {
        uint32_t length = 1;
        // Parameter 13 is written directly with length 1, and Refresh makes the login object read
        // the new mode.
        ASSERT_EQ(PortSetParam(port, 13, &mode, &length), CFG_SUCCESS);
        cp->Refresh();
    }

    CPortRecordCP Record() const
    {
        CPortRecordCP record{};
        EXPECT_EQ(PortGetRecord(port, &record, sizeof record), CFG_SUCCESS);
        return record;
    }

    uint16_t port = kPortNone;
    std::unique_ptr<CCpLogin> cp;
};

const std::string kFactoryX29A = "02010102010302040006050C010D000E000F011008111812121302";

// Each display line is indented by seven spaces and ends with CRLF.
std::string Line(const std::string& text)
{
    return "       " + text + "\r\n";
}

TEST_F(CpParams, FactoryDisplay)
{
    auto d = Driver(CLI_USER);
    const std::string rule = Line(std::string(72, '-'));
    // Factory values in legacy mode: below a rule of 72 dashes, the three password lines are
    // present and empty.
    const std::string head = Line("LOG:NO                PI:MORVEK_ZVK:        sesnum:7      ps:512    ");
    EXPECT_EQ(Show(*d), head + Line("X29A:DFT") + Line("X29B:DFT") + rule + Line("LOGIN-MODE:LEGACY") +
                            Line("PWDU:") + Line("PWDA:") + Line("PWDS:"));
    const std::string extended = Show(*d, true);
    EXPECT_NE(extended.find(Line("X29A:DFT (" + kFactoryX29A + ")")), std::string::npos) << extended;
}

struct SetCase {
    const char* name;
    uint8_t level;
    const char* user;
    uint8_t mode;  // login mode before the line
    std::string params;
    int result;
    std::string output;
    uint8_t modeAfter;
};

class CpSetLines : public CpParams, public ::testing::WithParamInterface<SetCase> {};

const std::string kToUsers =
    "\r\nWARNING: LOGIN-MODE changed from LEGACY to USERS.\r\n"
    "WARNING: PWD of Morvek user 'super' has been cleared, please set new password.\r\n";
const std::string kTelnet = "WARNING: TELNET and SSH passwords have been cleared, please set new passwords.\r\n";

TEST_P(CpSetLines, ReportAndMode)
{
    const SetCase& c = GetParam();
    // The mode is written before the driver logs in, so a user login sees it.
    SetMode(c.mode);
    auto d = Driver(c.level, c.user);
    const CliPass p = Set(*d, c.params);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.output, c.output);
    // The setter must update both the stored record and the login object.
    EXPECT_EQ(Record().loginMode, c.modeAfter);
    EXPECT_EQ(cp->GetLoginMode(), c.modeAfter);
}

// Result 1 can come with a completed mode change, as in mode_to_users, while a user named Super
// may change the mode from an admin-level session and gets 0. A refusal stops the line, so PI:X
// after FOO:1 is not read. Password keywords exist only in legacy mode, so PWDA: after a switch to
// USERS is unknown. Naming a password when returning to legacy drops the warning about cleared
// PWDU/PWDA/PWDS. X29 values need an even count of hex digits, at most 128.
INSTANTIATE_TEST_SUITE_P(
    Cp, CpSetLines,
    ::testing::Values(
        SetCase{"values_stored", CLI_ADMIN, "", 0, "ps:1024 sesnum:8 LOG:ALL X29B:dft", 0, "", 0},
        SetCase{"unknown_keyword", CLI_ADMIN, "", 0, "FOO:1 PI:X", 1, "\r\nRES:Cp UNKNOWN PARAMETER 'FOO:1'\r\n", 0},
        SetCase{"store_refuses", CLI_ADMIN, "", 0, "sesnum:33", 1, "\r\nRES:Cp BAD VALUE 'sesnum:33'\r\n", 0},
        SetCase{"not_a_number", CLI_ADMIN, "", 0, "ps:big", 1, "\r\nRES:Cp BAD VALUE 'ps:big'\r\n", 0},
        SetCase{"prompt_too_long", CLI_ADMIN, "", 0, "PI:ABCDEFGHIJKLMNOPQ", 1,
                "\r\nRES:Cp BAD LENGTH 'PI:ABCDEFGHIJKLMNOPQ'\r\n", 0},
        SetCase{"x29_odd_length", CLI_ADMIN, "", 0, "X29A:012", 1, "\r\nRES:Cp BAD LENGTH 'X29A:012'\r\n", 0},
        SetCase{"x29_bad_digit", CLI_ADMIN, "", 0, "X29A:0G", 1, "\r\nRES:Cp BAD VALUE 'X29A:0G'\r\n", 0},
        SetCase{"x29_over_64_bytes", CLI_ADMIN, "", 0, "X29A:" + std::string(130, '0'), 1,
                "\r\nRES:Cp BAD LENGTH 'X29A:" + std::string(130, '0') + "'\r\n", 0},
        SetCase{"mode_refused_below_super", CLI_ADMIN, "", 0, "LOGIN-MODE:USERS", 1,
                "\r\n\r\nCOMMAND NOT ALLOWED FOR ADMINISTRATOR LOGIN LEVEL\r\n", 0},
        SetCase{"mode_refused_for_other_user", CLI_SUPER, "bob", 1, "LOGIN-MODE:LEGACY", 1,
                "\r\n\r\nCOMMAND NOT ALLOWED FOR USER 'bob' LOGGED AT SUPERUSER LEVEL\r\n", 1},
        SetCase{"mode_to_users", CLI_SUPER, "", 0, "login-mode:users", 1, kToUsers, 1},
        SetCase{"mode_by_user_super", CLI_ADMIN, "Super", 1, "LOGIN-MODE:RADIUS,USERS", 0, "", 3},
        SetCase{"bad_mode", CLI_SUPER, "", 0, "LOGIN-MODE:OPEN", 1, "\r\nRES:Cp BAD VALUE 'LOGIN-MODE:OPEN'\r\n", 0},
        SetCase{"mode_to_legacy", CLI_SUPER, "", 1, "LOGIN-MODE:LEGACY", 1,
                "\r\nWARNING: LOGIN-MODE changed from USERS to LEGACY.\r\n"
                "WARNING: PWDU/PWDA/PWDS passwords have been cleared, please set new passwords.\r\n" +
                    kTelnet,
                0},
        SetCase{"mode_to_legacy_with_password", CLI_SUPER, "", 1, "LOGIN-MODE:LEGACY PWDS:secret", 1,
                "\r\nWARNING: LOGIN-MODE changed from USERS to LEGACY.\r\n" + kTelnet, 0},
        SetCase{"password_outside_legacy", CLI_SUPER, "", 1, "PWDU:secret", 1,
                "\r\nRES:Cp UNKNOWN PARAMETER 'PWDU:'\r\n", 1},
        SetCase{"password_after_leaving_legacy", CLI_SUPER, "", 0, "LOGIN-MODE:USERS PWDA:secret", 1,
                "\r\nRES:Cp UNKNOWN PARAMETER 'PWDA:'\r\n" + kToUsers, 1},
        SetCase{"super_password_below_super", CLI_ADMIN, "", 0, "PWDA:a PWDS:b", 1,
                "\r\n\r\nCOMMAND NOT ALLOWED FOR ADMINISTRATOR LOGIN LEVEL\r\n", 0},
        SetCase{"password_at_user_level", CLI_USER, "", 0, "PWDU:a", 1,
                "\r\n\r\nCOMMAND NOT ALLOWED FOR USER LOGIN LEVEL\r\n", 0}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST_F(CpParams, StoredValuesReachTheLoginObjectAndTheDisplay)
{
    auto d = Driver(CLI_SUPER);
    // PI: is stored upper-cased and DESCR: without its quotes. The password checks succeed with
    // the case changed, and 128 hex digits fill X29A:.
    const CliPass p = Set(*d, "PI:zvk-1 DESCR:\"front desk\" PWDU:one PWDA:Two X29A:" + std::string(128, 'f'));
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.output, "");
    EXPECT_STREQ(cp->GetPiText(), "ZVK-1");
    EXPECT_TRUE(cp->CheckPwdu(kCpLoginLegacy, "ONE"));
    EXPECT_TRUE(cp->CheckPwda(kCpLoginLegacy, "two"));
    // PWDS: was not given, so it stays empty.
    EXPECT_TRUE(cp->IsPwdsEmpty());
    char description[80] = {};
    ASSERT_EQ(ResGetDescription(kCpResourceType, 1, description, sizeof description), CFG_SUCCESS);
    EXPECT_STREQ(description, "front desk");

    const std::string shown = Show(*d);
    EXPECT_NE(shown.find("PI:ZVK-1              sesnum:"), std::string::npos) << shown;
    EXPECT_NE(shown.find(Line("X29A:" + std::string(128, 'F'))), std::string::npos) << shown;
    // A super session sees the stored digests, a user session only stars.
    const std::string pwdu = shown.substr(shown.find("PWDU:"));
    // A super session sees PWDU as 64 lower-case hex characters after the five-character keyword.
    EXPECT_EQ(pwdu.find_first_not_of("0123456789abcdef", 5), 5u + 64u) << shown;
    EXPECT_NE(shown.find(Line("PWDS:")), std::string::npos) << shown;
    auto user = Driver(CLI_USER);
    const std::string masked = Show(*user);
    // A user session sees 16 stars for each stored password and a blank line for the empty PWDS.
    EXPECT_NE(masked.find(Line("PWDU:****************") + Line("PWDA:****************") + Line("PWDS:")),
              std::string::npos)
        << masked;
}

TEST_F(CpParams, BelowSuperEveryDigestIsMasked)
{
    auto super = Driver(CLI_SUPER);
    ASSERT_EQ(Set(*super, "PWDA:a PWDS:b").result, 0);
    auto admin = Driver(CLI_ADMIN);
    const std::string shown = Show(*admin);
    // PWDU was never set here, so at admin level only PWDA and PWDS show stars.
    EXPECT_NE(shown.find(Line("PWDU:") + Line("PWDA:****************") + Line("PWDS:****************")),
              std::string::npos)
        << shown;
}

TEST_F(CpParams, NoPasswordLinesOutsideLegacy)
{
    SetMode(kCpLoginUsers);
    auto d = Driver(CLI_SUPER);
    const std::string shown = Show(*d);
    // The display ends with the LOGIN-MODE line, 7 + 16 + 2 = 25 characters, and no password line
    // follows it.
    EXPECT_EQ(shown.substr(shown.size() - 25), Line("LOGIN-MODE:USERS")) << shown;
    EXPECT_EQ(shown.find("PWD"), std::string::npos) << shown;
}

TEST_F(CpParams, StopsAtTheFirstRefusal)
{
    auto d = Driver(CLI_ADMIN);
    // ps:1024 is stored before sesnum:99 is refused, and the later ps:2048 is never applied.
    EXPECT_EQ(Set(*d, "ps:1024 sesnum:99 ps:2048").output, "\r\nRES:Cp BAD VALUE 'sesnum:99'\r\n");
    EXPECT_EQ(Record().packetSize, 1024);
}

TEST_F(CpParams, DescriptionOfMoreThanEightyIsRefused)
{
    auto d = Driver(CLI_ADMIN);
    // One character more than eighty is refused as a bad length.
    const std::string token = "DESCR:" + std::string(81, 'd');
    EXPECT_EQ(Set(*d, token).output, "\r\nRES:Cp BAD LENGTH '" + token + "'\r\n");
}

TEST(CpParamTable, NoKeywordHidesALaterOne)
{
    // Separator rows are not checked themselves, but every other row is compared with all earlier
    // rows, separators included.
    for (const CliParamDesc* row = CliCpParamTable; row->keyword; ++row) {
        if (CliIsParamSeparator(*row))
            continue;
        for (const CliParamDesc* other = CliCpParamTable; other != row; ++other) {
            // No earlier keyword may be a prefix of this one.
            EXPECT_NE(std::strncmp(row->keyword, other->keyword, std::strlen(other->keyword)), 0)
                << row->keyword << " after " << other->keyword;
        }
    }
}

}  // namespace
