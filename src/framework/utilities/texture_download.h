#pragma once

#include <string>

#include "engine/canvas/sprite.h"
#include "engine/core/callback.h"

namespace orbika::framework {

// A downloaded picture, or why there is none.
struct TextureDownload {
    Sprite Picture;
    std::string Error;
};

namespace WebRequestTextureWrapper {

// Downloads a PNG or JPEG picture. It answers once, in a later frame, and tries only once.
void GetTextureAsync(const std::string& uri, Callback<TextureDownload> onDone);

}  // namespace WebRequestTextureWrapper
}  // namespace orbika::framework
