// Work run in a copy of this process: the copy may change and destroy what it
// holds without touching the caller's state, and answers with a few bytes.
#pragma once

#include <cstddef>

// Runs work(context, answer, size) in a child process and copies the answer
// it gave into answer. The child writes nothing to the console or to the
// caller's files: it ends without flushing or running exit handlers, and it
// ignores the terminal's signals, which the caller handles. Returns 0; the
// host's error when the child could not be made; -1 when the child ended
// without giving its whole answer (it crashed or was killed).
int OsRunInChild(void (*work)(void* context, void* answer, size_t size), void* context, void* answer,
                 size_t size);
