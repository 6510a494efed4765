/*
 * Reads each input as a landing note and returns early when none comes back. The renames, deletes
 * and folders of an accepted note must be relative paths of plain names, a rename must put a twin
 * onto its own target, and the note must stay equal after being written and read again.
 */
#include "fuzz/fuzz_target.h"
#include "platform/files.h"
#include "platform/flusher.h"

// The note that a crash leaves while a frame's saves are renamed and deleted, which the next start follows.
namespace orbika::fuzz {
namespace {

// Checks the pieces between slashes one by one: "Saves/a.data" gives "Saves", then "a.data", where
// find returns npos, substr clamps the huge count and the loop ends. An empty path is still
// checked once, as an empty name.
void RequireInside(const std::string& path) {
    Require(!path.starts_with('/') && !path.ends_with('/'), "a named path is relative");
    for (size_t start = 0, slash = 0; slash != std::string::npos; start = slash + 1) {
        slash = path.find('/', start);
        Require(platform::IsPlainFileName(path.substr(start, slash - start)), "a named path stays inside");
    }
}

}  // namespace

void FuzzOne(std::string_view bytes) {
    const std::optional<platform::LandingNote> note = platform::ReadLandingNote(bytes);
    if (!note) return;
    for (const auto& [twin, target] : note->Renames) {
        RequireInside(twin);
        RequireInside(target);
        Require(twin == platform::TwinOf(target), "only a file's own twin takes its place");
    }
    for (const std::vector<std::string>* paths : {&note->Deletes, &note->Folders}) {
        for (const std::string& path : *paths) {
            RequireInside(path);
            Require(!path.ends_with(platform::kUnfinishedSuffix), "neither a twin nor the note is deleted");
        }
    }
    // A rewrite that cannot be read gives an empty optional, which differs from the note and so
    // aborts too.
    Require(platform::ReadLandingNote(platform::WriteLandingNote(*note)) == note, "a note reads back the same");
}

std::vector<std::string> Seeds() {
    const std::string withDeletes = platform::WriteLandingNote({
        .Renames = {{"Saves/HardResetOwed.data.unfinished", "Saves/HardResetOwed.data"}},
        .Deletes = {"Saves/soft.data", "Saves/Boosters/a.data"},
        .Folders = {"Saves/Boosters"},
        .Sums = {{"Saves/HardResetOwed.data.unfinished", platform::SumOf("owed")}},
    });
    // Beside whole notes, one cut in half and one cut at 20 bytes start the fuzzer on notes that
    // break off.
    return {
        platform::WriteLandingNote({.Renames = {{"Saves/Wallet.data.unfinished", "Saves/Wallet.data"},
                                                {"Saves/Units/Drill 1.data.unfinished", "Saves/Units/Drill 1.data"}}}),
        platform::WriteLandingNote({}),
        platform::WriteLandingNote({.Deletes = {"Saves/a.data", "Saves/b.data"}}),
        withDeletes,
        withDeletes.substr(0, withDeletes.size() / 2),
        platform::WriteLandingNote({.Renames = {{"a.unfinished", "a"}}}).substr(0, 20),
    };
}

}  // namespace orbika::fuzz
