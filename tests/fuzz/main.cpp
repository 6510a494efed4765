#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_target.h"
#include "platform/log.h"

// The main of every fuzz target. `--seeds FOLDER` writes the target's seeds there. In a fuzz build anything else goes
// to libFuzzer; otherwise the seeds and every file named, or found in a folder named, are read once each.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game warns of every damaged input, which here is nearly every input.
    static const orbika::LogSink quiet([](orbika::LogType, std::string_view) {});
    orbika::fuzz::FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

#ifdef ORBIKA_FUZZ
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t*, size_t));
#endif

namespace orbika::fuzz {

void Require(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "Fault: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

namespace {

int WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::vector<std::string> seeds = Seeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(folder / ("seed-" + std::to_string(i)), std::ios::binary) << seeds[i];
    }
    return 0;
}

// Reads the seeds and the files of the folders named, once each.
#ifndef ORBIKA_FUZZ
void Play(std::string_view bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

int PlayAll(int argc, char** argv) {
    size_t count = 0;
    for (const std::string& seed : Seeds()) Play(seed), ++count;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path place = argv[i];
        if (std::filesystem::is_directory(place)) {
            for (const auto& entry : std::filesystem::directory_iterator(place)) {
                if (entry.is_regular_file()) Play(ReadFile(entry.path())), ++count;
            }
        } else if (std::filesystem::exists(place)) {
            Play(ReadFile(place)), ++count;
        }
    }
    std::printf("%zu inputs read\n", count);
    return 0;
}
#endif

}  // namespace
}  // namespace orbika::fuzz

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--seeds") return orbika::fuzz::WriteSeeds(argv[2]);
#ifdef ORBIKA_FUZZ
    return LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput);
#else
    return orbika::fuzz::PlayAll(argc, argv);
#endif
}
