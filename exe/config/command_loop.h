// The command loop: login dialogue or session for each line, paged output,
// continuations and the requests of the commands.
#pragma once

// Returns 0 after an exit request.
int ConCommandLoop();
