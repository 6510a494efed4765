#include "fuzz/fuzz_target.h"
#include "platform/files.h"
#include "platform/flusher.h"

// The note that a crash leaves while a frame's saves are renamed, which the next start follows.
namespace orbika::fuzz {

void FuzzOne(std::string_view bytes) {
    const std::optional<std::vector<platform::Landing>> landings = platform::ReadLandingNote(bytes);
    if (!landings) return;
    for (const auto& [twin, target] : *landings) {
        for (const std::string& path : {twin, target}) {
            Require(!path.starts_with('/') && !path.ends_with('/'), "a named path is relative");
            for (size_t start = 0, slash = 0; slash != std::string::npos; start = slash + 1) {
                slash = path.find('/', start);
                Require(platform::IsPlainFileName(path.substr(start, slash - start)), "a named path stays inside");
            }
        }
        Require(twin.size() > target.size() && twin.starts_with(target) && twin.ends_with(platform::kUnfinishedSuffix),
                "only a file's own twin takes its place");
    }
    Require(platform::ReadLandingNote(platform::WriteLandingNote(*landings)) == landings, "a note reads back the same");
}

std::vector<std::string> Seeds() {
    return {
        platform::WriteLandingNote({{"Saves/Wallet.data.unfinished", "Saves/Wallet.data"},
                                    {"Saves/Units/Drill 1.data.unfinished.unfinished", "Saves/Units/Drill 1.data"}}),
        platform::WriteLandingNote({}),
        platform::WriteLandingNote({{"a.unfinished", "a"}}).substr(0, 20),
    };
}

}  // namespace orbika::fuzz
