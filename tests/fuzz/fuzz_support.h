// What the fuzz targets share: a scratch folder of the process, file
// writing, and the sealing of packages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zvkfuzz {

using Bytes = std::vector<uint8_t>;

// Plugs the subsystems into the store, once per process, before a target
// first makes a store.
void PlugSubsystems();

// A folder of this process, made on first use and removed at exit.
const std::string& ScratchDir();
// Makes the scratch folder the current one, once per process (a target whose
// commands write files of the session's folder).
void EnterScratchDir();
// Writes the bytes as the whole file; false when it cannot.
bool WriteFile(const std::string& path, const uint8_t* data, size_t size);
// Removes a folder's contents and makes it again, empty.
void EmptyDir(const std::string& path);

// Seals a package as the package maker would: every block's data and head
// FCS, then the file length and the data part's FCS in the file header, so
// that mutated blocks reach the reader instead of stopping at a checksum.
// Lengths stay as they are (a length past the end is left for the reader).
void SealPackage(Bytes& package);

// Stops the process with a line on stderr: a fault the target looks for
// beyond what the sanitizers see.
[[noreturn]] void Finding(const char* what, int code);

}  // namespace zvkfuzz
