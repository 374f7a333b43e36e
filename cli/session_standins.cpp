// Stand-ins of the session's help texts. The help knows only the codes of the
// save, validate, reload, login, logout and exit commands and answers "HELP
// NOT AVAILABLE" for every other code. Each is weak, so the session's own
// definition takes its place once it is linked.
#include <cstring>
#include <iterator>

#include "cli/cp_login.h"
#include "cli/session.h"

#define STANDIN [[gnu::weak]]

namespace {

// A summary line: the command in 29 columns, then each piece after a blank.
struct HelpSummary {
    uint32_t code;
    const char* command;
    const char* pieces[2];
};

constexpr HelpSummary kSummaries[] = {
    {21, "CONF VALIDATE", {"Current configuration validation", "is executed"}},
    {22, "VALIDATE", {"Current configuration validation", "is executed"}},
    {62, "LOGIN USER", {"Log-in as USER", nullptr}},
    {63, "LOGIN ADMIN", {"Log-in as ADMINISTRATOR", nullptr}},
    {64, "LOGIN SUPER", {"Log-in as SUPERUSER", nullptr}},
    {65, "LOGOUT", {"Log-out current session", nullptr}},
    {137, "CONF RELOAD [filename]", {"Reload configuration in memory from a file", nullptr}},
};

// The LOGIN line for a user name, by the login mode of the control port
// (modes 1 to 3); continuation lines start at the description column.
constexpr const char* kLoginByName[][2] = {
    {"Log-in by Morvek user name", nullptr},
    {"Log-in by RADIUS user name or", "by Morvek user 'super'"},
    {"Log-in by Morvek or RADIUS user name", nullptr},
};

// A syntax line: the command in 30 columns, then its description.
void AppendSyntax(cTextStream& s, const char* command, const char* description)
{
    s.AppendTextWidth(command, -30).AppendText(description).AppendNewline();
}

// The CONF SAVE and SAVE CONF lines of the kinds 17 to 20.
struct ConfSaveLines {
    const char* confSave;
    const char* saveConf;
    const char* description;
};

constexpr ConfSaveLines kConfSave[] = {
    {"CONF SAVE", "SAVE CONF", "Save current configuration"},
    {"CONF SAVE BACKUP", "SAVE CONF BACKUP", "Save current configuration as back-up"},
    {"CONF SAVE TEST", "SAVE CONF TEST", "Save current configuration as test"},
    {"CONF SAVE PREFERENCES", "SAVE CONF PREFERENCES", "Save current users preferences"},
};

void AppendConfSave(cTextStream& s, uint32_t kind)
{
    if (kind < 17 || kind > 20)
        return;
    const ConfSaveLines& l = kConfSave[kind - 17];
    s.AppendTextWidth(l.confSave, -30).AppendText(l.description).AppendNewline();
    s.AppendTextWidth(l.saveConf, -30).AppendText(l.description).AppendNewline();
}

void AppendSummary(cTextStream& s, uint32_t code)
{
    for (const HelpSummary& row : kSummaries) {
        if (row.code != code)
            continue;
        if (std::strlen(row.command) <= 28)
            s.AppendTextWidth(row.command, -29);
        else
            s.AppendText(row.command).AppendChar(' ');
        for (const char* piece : row.pieces) {
            if (!piece)
                break;
            s.AppendChar(' ').AppendText(piece);
        }
        s.AppendNewline();
        return;
    }
    s.AppendText("HELP NOT AVAILABLE").AppendNewline();
}

}  // namespace

STANDIN CliResult CCliSession::ShowHelp(uint32_t code, uint32_t)
{
    out.AppendText("\r\n\r\n");
    switch (code) {
    case 15:
    case 16:
        for (uint32_t kind = 17; kind <= 20; ++kind)
            AppendConfSave(out, kind);
        break;
    case 17:
    case 18:
    case 19:
    case 20:
        AppendConfSave(out, code);
        break;
    case 61: {
        AppendSyntax(out, "LOGIN", "Display current login");
        const uint8_t mode = cpLogin ? cpLogin->GetLoginMode() : 0;
        if (mode == 0) {
            for (uint32_t row : {64u, 63u, 62u})
                AppendSummary(out, row);
        } else if (mode <= std::size(kLoginByName)) {
            const auto& lines = kLoginByName[mode - 1];
            AppendSyntax(out, "LOGIN <username>", lines[0]);
            if (lines[1])
                AppendSyntax(out, "", lines[1]);
        }
        break;
    }
    case 66:
        AppendSyntax(out, "CLOSE/EXIT/QUIT", "Exit program");
        break;
    case 137:
        AppendSummary(out, code);
        out.AppendNewline();
        out.AppendTextWidth("filename", -11)
            .AppendTextWidth("Full name of the file, if missing DAVODIR.CFG", -56)
            .AppendText("<Optional>")
            .AppendNewline();
        break;
    default:
        AppendSummary(out, code);
        break;
    }
    return FinishOutput(out);
}

STANDIN CliResult CCliSession::ShowHelpAll(uint32_t code)
{
    return ShowHelp(code, tokenCount);
}
