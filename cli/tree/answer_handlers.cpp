#include "cli/tree/answer_handlers.h"

#include <array>

#include "cli/session.h"

namespace {
// Each command that asks a question adds its answer handler here.
constexpr std::array<CliHandler, 4> kAnswerHandlers{
    &CCliSession::SaveBackup,
    &CCliSession::ConfReload,
    &CCliSession::Exit,
    &CCliSession::Logout,
};
}  // namespace

const std::span<const CliHandler> CliAnswerHandlers{kAnswerHandlers};
