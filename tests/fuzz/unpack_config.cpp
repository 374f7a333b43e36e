// Converts between configuration files and inputs of the configuration file
// fuzz target (their packed block records), to add a file to that target's
// corpus or to look at an input as the file the target loads:
//
//   fuzz_unpack_config FILE INPUT       a configuration file to an input
//   fuzz_unpack_config -p INPUT FILE    an input to the file the target loads
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_support.h"

int main(int argc, char** argv) {
    const bool pack = argc == 4 && std::strcmp(argv[1], "-p") == 0;
    if (argc != 3 && !pack) {
        std::fprintf(stderr, "usage: fuzz_unpack_config FILE INPUT | fuzz_unpack_config -p INPUT FILE\n");
        return 2;
    }
    const char* from = argv[argc - 2];
    const char* to = argv[argc - 1];
    std::ifstream in(from, std::ios::binary);
    const zvkfuzz::Bytes bytes(std::istreambuf_iterator<char>(in), {});
    const zvkfuzz::Bytes out =
        pack ? zvkfuzz::PackConfigFile(bytes.data(), bytes.size()) : zvkfuzz::UnpackConfigFile(bytes);
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "%s cannot be read\n", from);
        return 1;
    }
    if (out.empty() || !zvkfuzz::WriteFile(to, out.data(), out.size())) {
        std::fprintf(stderr, "%s: not a configuration file, or %s cannot be written\n", from, to);
        return 1;
    }
    return 0;
}
