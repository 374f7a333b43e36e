/*
 * Maps a host error number to a fixed English text from a table of its own, so messages read alike
 * on every host. FileErrnoText scans the table once. Any number absent from it, 0 and negative
 * values included, gets the text of the row whose number is kFallback, so the result is never null
 * while that row exists.
 */
#include "common/os/file.h"

namespace {

struct ErrnoRow {
    int number;
    const char* text;
};

// Our own texts, so that an error prints the same on every host.
constexpr ErrnoRow kErrnoTexts[] = {
    {1, "Operation not permitted"},
    {2, "No such file or directory"},
    {3, "No such process"},
    {4, "Interrupted function call"},
    {5, "Input/output error"},
    {6, "No such device or address"},
    {7, "Arg list too long"},
    {8, "Exec format error"},
    {9, "Bad file descriptor"},
    {10, "No child processes"},
    {11, "Resource temporarily unavailable"},
    {12, "Not enough space"},
    {13, "Permission denied"},
    {14, "Bad address"},
    {15, "Block device required"},
    {16, "Device or resource busy"},
    {17, "File exists"},
    {18, "Improper link"},
    {19, "No such device"},
    {20, "Not a directory"},
    {21, "Is a directory"},
    {22, "Invalid argument"},
    {23, "Too many open files in system"},
    {24, "Too many open files"},
    {25, "Inappropriate I/O control operation"},
    {26, "Text file busy"},
    {27, "File too large"},
    {28, "No space left on device"},
    {29, "Invalid seek"},
    {30, "Read-only file system"},
    {31, "Too many links"},
    {32, "Broken pipe"},
    {33, "Domain error"},
    {34, "Result too large"},
    {35, "Resource deadlock avoided"},
    {36, "Filename too long"},
    {37, "No locks available"},
    {38, "Function not implemented"},
    {39, "Directory not empty"},
    {40, "Too many levels of symbolic links"},
    {75, "Value too large for defined data type"},
    {95, "Operation not supported"},
    {122, "Disk quota exceeded"},
};

// Must equal the number of a row in kErrnoTexts, or numbers missing from the table get null.
constexpr int kFallback = 14;

}  // namespace

const char* FileErrnoText(int error)
{
    const char* fallback = nullptr;
    for (const ErrnoRow& row : kErrnoTexts) {
        if (row.number == error)
            return row.text;
        // The fallback is picked up during the same pass, so a missed lookup needs no second scan;
        // a matched number returns before it matters.
        if (row.number == kFallback)
            fallback = row.text;
    }
    return fallback;
}
