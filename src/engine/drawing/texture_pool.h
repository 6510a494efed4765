#pragma once

#include <vector>

#include "engine/drawing/texture.h"

namespace orbika {

// Lends render textures, as `Global<TexturePool>()`. A texture is back in the pool when its last pointer is dropped,
// and still holds what was drawn into it.
class TexturePool {
public:
    RenderTexturePtr Borrow(const RenderTextureDescriptor& descriptor);
    int BorrowedCount() const;

    // Called after each drawn frame: frees textures that have lain idle, such as those of an earlier window size.
    void EndFrame();

private:
    struct Entry {
        RenderTexturePtr Texture;
        int IdleFrames = 0;

        bool IsBorrowed() const { return Texture.use_count() > 1; }
    };

    std::vector<Entry> _entries;
};

}  // namespace orbika
