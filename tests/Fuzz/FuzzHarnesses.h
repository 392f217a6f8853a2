#pragma once

#include <cstddef>
#include <cstdint>

// The fuzzing harnesses, one per kind of outside input. Each takes one input and must return
// without a crash, a hang or a sanitizer report whatever the bytes are. The fuzzers (built by
// scripts/fuzz.sh) call them from libFuzzer's entry point; the replay test calls them on the kept
// corpus in every normal build.
namespace Tollmere::Fuzz {

// The bytes are driver input: lines, each handled through the real command registry by a driver
// on a fresh headless session.
int DriverLines(const std::uint8_t* data, std::size_t size);

// The bytes are a level layout file, read and checked as the content loader does.
int LevelFile(const std::uint8_t* data, std::size_t size);

// The bytes are a settings file (and, after a 0xFF 0x00 0xFF 0x00 separator, its write-ahead
// log): the store opens it, reads every key, writes a change and opens it again.
int StoreFile(const std::uint8_t* data, std::size_t size);

// The bytes are a recording file (or a soak's snapshot of a level): read as replay and a fresh
// level read them, written again and read back the same; a short window recording is played.
int RecordingFile(const std::uint8_t* data, std::size_t size);

}  // namespace Tollmere::Fuzz

// In a fuzzer build each harness file also defines libFuzzer's entry point for itself.
#ifdef TOLLMERE_FUZZER_ENTRY
#define TOLLMERE_FUZZ_ENTRY(harness)                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return Tollmere::Fuzz::harness(data, size);                                     \
    }
#else
#define TOLLMERE_FUZZ_ENTRY(harness)
#endif
