// Work run in a copy of this process: the copy may change and destroy what it
// holds without touching the caller's state, and answers with a few bytes.
#pragma once

#include <cstddef>

// Runs work(context, answer, size) in a child process and copies the answer
// it gave into answer. The child writes nothing to the terminal or to the
// caller's files: its standard input, output and error are the null device,
// it ends without flushing or running exit handlers, a fatal error ends it
// without a word, and it ignores the terminal's signals, which the caller
// handles. Big blocks it allocates are new mappings of its own, never the
// caller's blocks kept for reuse. Returns 0; the
// host's error when the child could not be made; ENOMEM when the child ran
// out of memory; EINTR when it ended without giving its whole answer in any
// other way (killed, or crashed).
int OsRunInChild(void (*work)(void* context, void* answer, size_t size), void* context, void* answer,
                 size_t size);
