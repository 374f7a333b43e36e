// Writes a configuration file in the input form of the configuration file
// fuzz target (its block records), to add it to that target's corpus:
//
//   fuzz_unpack_config FILE OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_support.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_unpack_config FILE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const zvkfuzz::Bytes file(std::istreambuf_iterator<char>(in), {});
    const zvkfuzz::Bytes input = zvkfuzz::UnpackConfigFile(file);
    if (input.empty() || !zvkfuzz::WriteFile(argv[2], input.data(), input.size())) {
        std::fprintf(stderr, "%s: not a configuration file, or %s cannot be written\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
