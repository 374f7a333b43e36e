// Checks of appliance file names and directory paths.
//
// Appliance paths ("C:\APP\") are configuration values: they are checked and
// split as text here and never handed to the host.
#pragma once

// Bytes of 128 and above, and printable ASCII except " * / : < > ? \ |.
bool FileIsNameChar(char c);
// Fewer than 256 file-name characters (an empty text passes).
bool FileIsNameText(const char* text);
// A directory path ending in '\', without wildcards or empty components,
// with a drive letter when driveRequired is set.
bool FileIsDirPath(const char* path, bool driveRequired);
