/*
 * Lends render textures by exact descriptor; the pool keeps one pointer itself, so a higher use
 * count means a texture is on loan.
 */
#include "engine/drawing/texture_pool.h"

#include <algorithm>

namespace orbika {
namespace {

constexpr int kIdleFramesKept = 30;

}  // namespace

RenderTexturePtr TexturePool::Borrow(const RenderTextureDescriptor& descriptor) {
    for (Entry& entry : _entries) {
        if (entry.IsBorrowed() || entry.Texture->Descriptor() != descriptor) continue;
        // `EndFrame` does not see a loan that ended within the frame, so the count restarts here.
        entry.IdleFrames = 0;
        return entry.Texture;
    }
    _entries.push_back({std::make_shared<RenderTexture>(descriptor)});
    return _entries.back().Texture;
}

int TexturePool::BorrowedCount() const { return static_cast<int>(std::ranges::count_if(_entries, &Entry::IsBorrowed)); }

void TexturePool::EndFrame() {
    for (Entry& entry : _entries) entry.IdleFrames = entry.IsBorrowed() ? 0 : entry.IdleFrames + 1;
    // Goes at the 31st idle frame in a row.
    std::erase_if(_entries, [](const Entry& entry) { return entry.IdleFrames > kIdleFramesKept; });
}

}  // namespace orbika
