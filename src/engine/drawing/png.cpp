/*
 * Saves a texture as a PNG file. `SavePng` checks the picture and copies its rows upside down into
 * an SDL surface, `EncodePng` turns that into bytes in memory, and `WriteWhole` puts them on disk
 * under a second name before renaming. A failure at any of these steps throws.
 */
#include "engine/drawing/png.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace orbika {
namespace {

// The encoder does not check what its writes return, so it encodes into memory, and the file is written apart.
std::vector<uint8_t> EncodePng(SDL_Surface& surface) {
    std::vector<uint8_t> bytes;
    // `SDL_FreeRW` frees only the structure and does not call `close`.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)> sink(SDL_AllocRW(), &SDL_FreeRW);
    if (!sink) throw std::runtime_error(SDL_GetError());
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &bytes;
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // A lambda must capture nothing to become a C callback, so the vector comes through `data1`.
    // SDL expects the number of items, not bytes: 3 items of 4 bytes append 12 and return 3.
    sink->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        auto& out = *static_cast<std::vector<uint8_t>*>(context->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        out.insert(out.end(), from, from + size * count);
        return count;
    };
    sink->close = [](SDL_RWops*) { return 0; };
    // The 0 leaves the sink open, as its owner above frees it.
    if (IMG_SavePNG_RW(&surface, sink.get(), 0) != 0) throw std::runtime_error(IMG_GetError());
    return bytes;
}

// Through a twin, so that a write that fails or falls short leaves no damaged picture.
void WriteWhole(const std::vector<uint8_t>& bytes, const std::string& path) {
    const std::string twin = path + ".unfinished";
    // Takes the error as a value, because removing the twin may change `errno`.
    const auto fail = [&](int error) {
        std::error_code ignored;
        std::filesystem::remove(twin, ignored);
        throw std::runtime_error("Cannot write " + path + ": " + std::strerror(error));
    };
    std::FILE* file = std::fopen(twin.c_str(), "wb");
    if (!file) fail(errno);
    // Cleared so that a short write that sets no error is reported as `EIO` and not as some older
    // one.
    errno = 0;
    const bool isWritten = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Read before `fclose`, which may overwrite it.
    const int writeError = errno != 0 ? errno : EIO;
    const bool isClosed = std::fclose(file) == 0;
    if (!isWritten) fail(writeError);
    if (!isClosed) fail(errno);
    std::error_code renamed;
    // The twin lies in the target's own folder, and the rename replaces a picture already there.
    std::filesystem::rename(twin, path, renamed);
    if (renamed) fail(renamed.value());
}

}  // namespace

void SavePng(const Texture& picture, const std::string& path) {
    if (picture.Format() != PixelFormat::Rgba8 || picture.Pixels().empty()) {
        throw std::invalid_argument("Only RGBA pixels in main memory can be saved");
    }
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) throw std::runtime_error(SDL_GetError());

    const size_t rowBytes = static_cast<size_t>(picture.Width()) * BytesPerPixel(PixelFormat::Rgba8);
    auto* rows = static_cast<uint8_t*>(surface->pixels);
    // The last row comes first: with a height of 3, rows 0, 1, 2 are filled from 2, 1, 0.
    for (size_t row = 0, last = picture.Height() - 1; row <= last; ++row) {
        // The surface may pad its rows, so the target steps by `pitch` and the source by
        // `rowBytes`.
        std::copy_n(picture.Pixels().data() + (last - row) * rowBytes, rowBytes, rows + row * surface->pitch);
    }
    WriteWhole(EncodePng(*surface), path);
}

}  // namespace orbika
