// Help texts of the codes 301 to 441: the elements of each text in output
// order, read by the help engine (help_engine.cpp).
#include "cli/help_catalogue.h"

#include "cli/help_owners.h"
#include "cli/session.h"

namespace {

using Op = CliHelpOp;

constexpr CliHelpElement kText409[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpShowIpBan},
    {.op = Op::End},
};

constexpr CliHelpElement kText410[] = {
    {.op = Op::Line, .text = "D IPBAN [RES:]val                        Display IPBAN service configuration"},
    {.op = Op::Empty},
    {.op = Op::Line, .text = "RES:       Resource type [Telnet, Ssh, CtiSip, CtiIax, Smtp, Pop3,      <Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "Http, Ftp, CtiVo]"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPBAN service parameters:"},
    {.op = Op::List, .table = CliIpBanServiceParamTable},
    {.op = Op::End},
};

constexpr CliHelpElement kText411[] = {
    {.op = Op::HandOverIndex, .index = &CCliSession::HelpSetIpBan},
    {.op = Op::End},
};

constexpr CliHelpElement kText412[] = {
    {.op = Op::Line, .text = "S IPBAN [RES:]val par:val [par:val]      Set IPBAN service configuration"},
    {.op = Op::Empty},
    {.op = Op::Line, .text = "RES:       Resource type [Telnet, Ssh, CtiSip, CtiIax, Smtp, Pop3, Http <Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "Ftp, CtiVo]. Values can be joined using ',' (comma)."},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "IPBAN service parameters:"},
    {.op = Op::List, .table = CliIpBanServiceParamTable},
    {.op = Op::End},
};

}  // namespace

constexpr CliHelpText CliHelpTexts301[] = {
    {409, kText409},
    {410, kText410},
    {411, kText411},
    {412, kText412},
    {0, nullptr},
};
