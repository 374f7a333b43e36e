// What both programs settle before anything else: the standard descriptors,
// the signals of failed writes and the owner's bits of the file mode mask.
#pragma once

// Opens each closed descriptor of 0, 1 and 2 on the null device, so that no
// file or pipe of the program takes those numbers (a closed standard input
// then reads as empty); makes a write to a reader that went away or past the
// file size limit fail with EPIPE or EFBIG instead of ending the program;
// and leaves the umask only the group's and others' bits, so that every file
// and folder the program makes can be read and written by its owner. Called
// first by main.
void OsStartProcess();
