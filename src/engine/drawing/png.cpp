#include "engine/drawing/png.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace orbika {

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
    for (size_t row = 0, last = picture.Height() - 1; row <= last; ++row) {
        std::copy_n(picture.Pixels().data() + (last - row) * rowBytes, rowBytes, rows + row * surface->pitch);
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error("Cannot write " + path + ": " + IMG_GetError());
    }
}

}  // namespace orbika
