/*
 * Fetches the bytes through the host's network, decodes them and reports either a picture or an
 * error text.
 */
#include "framework/utilities/texture_download.h"

#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/network/network.h"

namespace orbika::framework {

void WebRequestTextureWrapper::GetTextureAsync(const std::string& uri, Callback<TextureDownload> onDone) {
    // Both are captured by value, as the answer comes after this call has returned.
    CurrentHost().Network().Get(uri, [uri, onDone](const platform::HttpResponse& response) {
        if (!onDone) return;
        if (!response.Succeeded()) return onDone({{}, response.Error});
        const Sprite picture = Sprite::Decode(uri, response.Body);
        onDone({picture, picture ? "" : "The answer is not a picture."});
    });
}

}  // namespace orbika::framework
