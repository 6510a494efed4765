#include "engine/drawing/png.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/folders.h"

namespace orbika {
namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

std::string FailureOf(const Texture& picture, const std::string& path) {
    try {
        SavePng(picture, path);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "none";
}

// A picture that does not fit, as on a full disk, fails with the reason and leaves neither a part of it nor the twin
// it was written to; one that the folder cannot take fails too; with room, the whole picture is there.
TEST(SavePngTest, APictureIsWrittenWholeOrFailsLeavingNothing) {
    const platform::TemporaryFolder folder;
    const std::string path = folder.Path() + "/shot.png";
    // Noise, which does not compress below the limit.
    uint32_t seed = 7;
    const auto noise = Texture::Painted({96, 96}, [&](Vec2) {
        seed = seed * 1664525 + 1013904223;
        return Color((seed >> 8 & 255) / 255.0f, (seed >> 16 & 255) / 255.0f, (seed >> 24) / 255.0f);
    });

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit limited = unlimited;
    limited.rlim_cur = 8 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::string tooLarge = FailureOf(*noise, path);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(tooLarge, "Cannot write " + path + ": File too large");
    EXPECT_TRUE(FilesIn(folder.Path()).empty());

    EXPECT_EQ(FailureOf(*noise, folder.Path() + "/none/shot.png"),
              "Cannot write " + folder.Path() + "/none/shot.png: No such file or directory");

    SavePng(*noise, path);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"shot.png"});
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(bytes.starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_TRUE(bytes.ends_with(std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12)));
    EXPECT_GT(bytes.size(), 8 * 1024);
}

}  // namespace
}  // namespace orbika
