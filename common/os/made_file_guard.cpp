#include "common/os/made_file_guard.h"

namespace {

// More than a run ever holds at once: a conversion's converted file and two
// step files, a save's temporary file.
constexpr int kSlots = 16;

struct cGuarded {
    const char* path = nullptr;
    const cFileId* id = nullptr;
};

cGuarded g_guarded[kSlots];

}  // namespace

void cMadeFileGuard::Guard(const char* path, const cFileId* id)
{
    Forget();
    if (!path || !id)
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!g_guarded[slot].path) {
            g_guarded[slot] = {path, id};
            m_slot = slot;
            return;
        }
    }
}

void cMadeFileGuard::Forget()
{
    if (m_slot >= 0)
        g_guarded[m_slot] = {};
    m_slot = -1;
}

void OsRemoveGuardedFiles()
{
    for (cGuarded& guarded : g_guarded) {
        if (guarded.path && guarded.id->known && guarded.path[0] != '\0')
            FileDeleteOwn(guarded.path, *guarded.id);
        guarded = {};
    }
}
