/*
 * Writes the input as a settings file, with a write-ahead log beside it if the separator is
 * present, and runs a settings store on it. The store is read, changed, flushed, closed and opened
 * again, and a change that was reported written but is gone traps. Executions in one process share
 * a folder, which is cleared before and after each.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzHarnesses.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"

namespace Tollmere::Fuzz {

namespace {

namespace fs = std::filesystem;

// The length is given because the text holds zero bytes; without it the view would end after the
// first byte.
constexpr std::string_view kLogSeparator("\xFF\x00\xFF\x00", 4);

// In memory where there is a RAM disk: every execution writes and syncs the file.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        return base / ("tollmere-store-fuzz-" + std::to_string(getpid()));
    }();
    return folder;
}

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int StoreFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::error_code error;
    fs::remove_all(Folder(), error);
    fs::create_directories(Folder(), error);
    const fs::path file = Folder() / Platform::SettingsStore::kFileName;
    const std::size_t separator = input.find(kLogSeparator);
    // Without a separator the position is npos, and substr then takes the whole input.
    Write(file, input.substr(0, separator));
    if (separator != std::string_view::npos) {
        fs::path log = file;
        log += "-wal";
        Write(log, input.substr(separator + kLogSeparator.size()));
    }

    Platform::Log log;
    bool written = false;
    {
        auto store = Platform::SettingsStore::Open(Folder(), log);
        // Each key is read as every type, whatever its value holds.
        for (const auto& [key, value] : store->All()) {
            store->GetInt(key, 0);
            store->GetFloat(key, 0.0f);
            store->GetString(key, "");
            store->GetIntInRange(key, 0, 0, 99);
        }
        store->SetInt("money", 12);
        store->SetString("logOutTime", "2026-01-01 12:00:00");
        store->DeleteKey("currentLives");
        // The block's end closes this store before the second opening.
        written = store->Flush() && store->IsPersistent();
    }
    // What the first opening left must open again, and hold the change if it was written.
    auto again = Platform::SettingsStore::Open(Folder(), log);
    if (written && again->GetInt("money", 0) != 12) {
        __builtin_trap();
    }
    again.reset();
    fs::remove_all(Folder(), error);
    return 0;
}

}  // namespace Tollmere::Fuzz

TOLLMERE_FUZZ_ENTRY(StoreFile)
