// What both programs settle before anything else: the time zone, the
// standard descriptors, the signals of failed writes, the owner's bits of the
// file mode mask and the handler of memory that runs out.
#pragma once

// Reads the time zone once, before any file is opened, so that no later
// lack of descriptors turns a local time into another (the C library would
// read its zone file at the first conversion and, failing, keep UTC for the
// run); opens each closed descriptor of 0, 1 and 2 on the null device, so
// that no file or pipe of the program takes those numbers (a closed standard
// input then reads as empty); makes a write to a reader that went away or past the
// file size limit fail with EPIPE or EFBIG instead of ending the program;
// and leaves the umask only the group's and others' bits, so that every file
// and folder the program makes can be read and written by its owner; and
// sends every allocation that fails to the fatal path (out_of_memory.h).
// Called first by main.
void OsStartProcess();
