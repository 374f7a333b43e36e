// Replays a fuzz target's corpus as regression tests: every file of the
// folders named on the command line is one test case that hands the file's
// bytes to the target once (by its absolute path: a target may change folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

class ReplayCase : public ::testing::Test {
public:
    explicit ReplayCase(std::string path) : m_path(std::move(path)) {}
    void TestBody() override {
        std::ifstream in(m_path, std::ios::binary);
        ASSERT_TRUE(in) << m_path;
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    }

private:
    std::string m_path;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i], ec))
            if (entry.is_regular_file()) files.push_back(std::filesystem::absolute(entry.path()));
        if (ec) {
            std::fprintf(stderr, "cannot read the corpus folder %s\n", argv[i]);
            return 1;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "no corpus files\n");
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string path = file.string();
        ::testing::RegisterTest("Corpus", file.filename().string().c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [path]() -> ::testing::Test* { return new ReplayCase(path); });
    }
    return RUN_ALL_TESTS();
}
