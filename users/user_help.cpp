// Help pages of the user commands.
#include <cstring>

#include "cli/session.h"
#include "users/user_command_text.h"
#include "users/user_param_tables.h"

namespace {

// Column width handed to ListParamTable for the preference parameter listing of help code 351.
constexpr uint32_t kListingWidth = 24;

// One find page: code is the help code it answers, and lines holds up to six pairs of left column
// and text, where the first null left column ends the page.
struct cUserHelpPage {
    uint32_t code;
    const char* lines[12];  // command and meaning pairs, then argument lines; null ends
};

// Pages without a parameter listing: pairs of left column and text.
constexpr cUserHelpPage kFindPages[] = {
    {200,
     {"F USER:val PPP [RES]", "Find an entry in the Users table appling the PPP search",
      "F USER:val FTP", "Find an entry in the Users table appling the FTP search",
      "F USER:val HTTP", "Find an entry in the Users table appling the HTTP search",
      "F USER:val MAIL", "Find an entry in the Users table appling the MAIL search",
      "F USER:val IAX", "Find an entry in the Users table appling the IAX search",
      "F USER:val SIP", "Find an entry in the Users table appling the SIP search"}},
    {201, {"F USER CTIP:val", "Find an active entry in the Users table to which the specified CTI port is assigned"}},
    {202,
     {"F USER CLUS:val", "Find an active entry in the Users table to which the specified CTI cluster is assigned"}},
};

}  // namespace

// Routes a help code: 199 goes to the set help, 351 prints its own heading and then lists the
// preference parameters, 200 to 202 are built from kFindPages, and every other code is left to
// ShowHelp.
CliResult CCliSession::ShowUserHelp(uint32_t code, uint32_t helpIndex)
{
    if (code == 199)
        return ShowUserSetHelp(helpIndex);
    if (code == 351) {
        out.Clear();
        out.AppendText("\r\n\r\n");
        CliAppendUserNameHelp(out, "S PREF USER:val par:val [par:val]", "Set preferences of the specified user",
                              "USER:val");
        out.AppendText("\r\n\r\nUser's preferences:\r\n\r\n");
        // The heading is committed before the listing starts, so it appears ahead of the parameter
        // table.
        CommitOutput();
        return ListParamTable(CliUserPrefParams, helpIndex, kListingWidth);
    }
    out.Clear();
    // The add, delete and clone pages are the catalogue's.
    if (code != 200 && code != 201 && code != 202)
        return ShowHelp(code, helpIndex);
    out.AppendText("\r\n\r\n");
    for (const cUserHelpPage& page : kFindPages) {
        if (page.code != code)
            continue;
        // The test i + 1 < 12 keeps the text index inside the array; page 200 fills all 12
        // entries, so i runs 0, 2 … 10 for six pairs, while page 201 stops at i = 2 on the null.
        for (uint32_t i = 0; i + 1 < 12 && page.lines[i]; i += 2)
            out.AppendTextWidth(page.lines[i], -30).AppendText(page.lines[i + 1]).AppendNewline();
    }
    // Only the search page gets the SIP-UA line and the argument legend after its pairs.
    if (code == 200) {
        out.AppendTextWidth("F USER:val SIP-UA:val", -30).AppendText("Check whether SIP-UA matches configured").AppendNewline();
        out.AppendSpaces(30).AppendText("SIP-UA-PERMIT. Spaces require double quotes").AppendNewline();
        out.AppendSpaces(30).AppendText("(E.g. SIP-UA:\"str1 str2\").").AppendNewline().AppendNewline();
        out.AppendTextWidth("USER:", -14).AppendText("User name.").AppendNewline();
        out.AppendTextWidth("RES:", -14).AppendText("IP resource over PPP [IP-xxx, ANY]").AppendNewline();
    }
    return FinishOutput(out);
}
