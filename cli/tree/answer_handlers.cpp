/*
 * Lists the session handlers that take the next typed line as the answer to a question they asked,
 * and exposes them as a read-only span.
 */
#include "cli/tree/answer_handlers.h"

#include <array>

#include "cli/session.h"

namespace {
// Each command that asks a question adds its answer handler here.
constexpr std::array<CliHandler, 24> kAnswerHandlers{
    &CCliSession::SaveBackup,
    &CCliSession::ConfReload,
    &CCliSession::Exit,
    &CCliSession::Logout,
    &CCliSession::CmdClearResource,
    &CCliSession::AskDeleteDependents,
    &CCliSession::AskDeleteIpRouter,
    &CCliSession::AskDeleteCtiSystem,
    &CCliSession::CmdExchangeSubtype,
    &CCliSession::CmdAddDev,
    &CCliSession::CmdClearDev,
    &CCliSession::CmdExchangeDev,
    &CCliSession::CmdListDelete,
    &CCliSession::CmdListClear,
    &CCliSession::CmdListInit,
    &CCliSession::DeleteUser,
    &CCliSession::AskAdminEmptyPassword,
    &CCliSession::VpDeleteRightsAnswer,
    &CCliSession::CmdClearDisaService,
    &CCliSession::DisaServiceListSteps,
    &CCliSession::CmdSetDisaUser,
    &CCliSession::DeleteLdapBookAnswer,
    &CCliSession::AnswerCtiSipLocPorts,
    &CCliSession::ClearGroup,
};
}  // namespace

// The span views an array with static storage, so it stays valid for the whole run. Adding a
// handler also means raising the array size of 24.
const std::span<const CliHandler> CliAnswerHandlers{kAnswerHandlers};
