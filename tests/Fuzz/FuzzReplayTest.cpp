#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzHarnesses.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Fuzz {
namespace {

namespace fs = std::filesystem;

// The kept corpus of each fuzzer (its seeds and every input that once found a fault), replayed
// through the same harness the fuzzer runs, so a fault that was fixed stays fixed. No fuzzing
// happens here.
struct Corpus {
    const char* folder;
    int (*harness)(const std::uint8_t*, std::size_t);
};

void PrintTo(const Corpus& corpus, std::ostream* out) {
    *out << corpus.folder;
}

class FuzzReplay : public ::testing::TestWithParam<Corpus> {};

TEST_P(FuzzReplay, EveryKeptInputRunsCleanly) {
    const fs::path folder =
        fs::path(Testing::TestFixturesDir()).parent_path() / "Fuzz" / "corpus" / GetParam().folder;
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_GE(inputs.size(), 3u) << folder << " holds too few inputs to stand for its fuzzer";
    for (const fs::path& input : inputs) {
        std::ifstream stream(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(input.filename().string());
        EXPECT_EQ(GetParam().harness(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFuzzer, FuzzReplay,
                         ::testing::Values(Corpus{"driver", DriverLines}, Corpus{"level", LevelFile},
                                           Corpus{"store", StoreFile}, Corpus{"recording", RecordingFile}),
                         [](const ::testing::TestParamInfo<Corpus>& entry) {
                             return std::string(entry.param.folder);
                         });

}  // namespace
}  // namespace Tollmere::Fuzz
