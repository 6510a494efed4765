#include "platform/landing_note.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "platform/files.h"

namespace orbika::platform {
namespace {

constexpr std::string_view kNoteStart = "landing ";
constexpr std::string_view kDeletesStart = "deletes ";
constexpr std::string_view kFoldersStart = "folders ";
constexpr std::string_view kSumsStart = "sums ";
constexpr std::string_view kNoteEnd = "end ";

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return hash;
}

// A relative path of plain names.
bool IsInside(std::string_view path) {
    if (path.empty()) return false;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        if (!IsPlainFileName(path.substr(start, slash - start))) return false;
        if (slash == path.npos) return true;
        start = slash + 1;
    }
}

// Takes a decimal number and the character after it off the front of the text.
std::optional<size_t> TakeNumber(std::string_view& text, char after) {
    size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() || end == text.data() + text.size() || *end != after) return {};
    text.remove_prefix(end - text.data() + 1);
    return number;
}

std::optional<std::string> TakePath(std::string_view& text) {
    const std::optional<size_t> length = TakeNumber(text, ' ');
    if (!length || *length >= text.size() || text[*length] != '\n') return {};
    std::string path(text.substr(0, *length));
    text.remove_prefix(*length + 1);
    if (!IsInside(path)) return {};
    return path;
}

// A section of paths that are neither twins nor the note: a heading with its count, then the paths.
std::optional<std::vector<std::string>> TakeSection(std::string_view& text, std::string_view heading) {
    std::vector<std::string> paths;
    if (!text.starts_with(heading)) return paths;
    text.remove_prefix(heading.size());
    const std::optional<size_t> count = TakeNumber(text, '\n');
    // Each path takes at least four bytes, which bounds what a false count can ask for.
    if (!count || *count == 0 || *count > text.size() / 4) return {};
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> path = TakePath(text);
        // By the one test of a twin, as the paths below a folder named by nothing: a player's file of another name
        // that ends so, as a bare suffix or a twin's twin, is deleted with its folder as any file.
        if (!path || FileOfTwin("/" + *path, "")) return {};
        paths.push_back(std::move(*path));
    }
    return paths;
}

// The sums of the twins that the renames name, each as sixteen hexadecimal digits before the twin's path.
std::optional<std::map<std::string, std::uint64_t>> TakeSums(std::string_view& text,
                                                             const std::vector<Landing>& renames) {
    std::map<std::string, std::uint64_t> sums;
    if (!text.starts_with(kSumsStart)) return sums;
    text.remove_prefix(kSumsStart.size());
    const std::optional<size_t> count = TakeNumber(text, '\n');
    if (!count || *count == 0 || *count > renames.size()) return {};
    for (size_t i = 0; i < *count; ++i) {
        constexpr size_t kDigits = 16;
        std::uint64_t sum = 0;
        if (text.size() <= kDigits || text[kDigits] != ' ') return {};
        const auto [end, error] = std::from_chars(text.data(), text.data() + kDigits, sum, 16);
        if (error != std::errc() || end != text.data() + kDigits) return {};
        text.remove_prefix(kDigits + 1);
        std::optional<std::string> twin = TakePath(text);
        if (!twin || std::ranges::none_of(renames, [&](const Landing& rename) { return rename.first == *twin; }) ||
            !sums.emplace(std::move(*twin), sum).second) {
            return {};
        }
    }
    return sums;
}

void PutSection(std::string& note, std::string_view heading, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    note += fmt::format("{}{}\n", heading, paths.size());
    for (const std::string& path : paths) note += fmt::format("{} {}\n", path.size(), path);
}

}  // namespace

std::uint64_t SumOf(std::string_view bytes) { return Checksum(bytes); }

std::string TwinOf(std::string_view file) { return std::string(file) + std::string(kUnfinishedSuffix); }

std::string MarkOf(std::string_view folder) { return std::string(folder) + '/' + std::string(kLandingNoteName); }

std::optional<std::string> FileOfTwin(std::string_view twin, std::string_view folder) {
    if (!twin.ends_with(kUnfinishedSuffix)) return {};
    const std::string_view file = twin.substr(0, twin.size() - kUnfinishedSuffix.size());
    const std::size_t slash = file.rfind('/');
    const std::string_view name = file.substr(slash + 1);
    const bool isTheNote = name == kLandingNoteName && slash != file.npos && file.substr(0, slash) == folder;
    if (!IsPlainFileName(name) || (name.ends_with(kUnfinishedSuffix) && !isTheNote)) return {};
    return std::string(file);
}

bool IsLandable(std::string_view file, std::string_view folder) {
    return !FileOfTwin(file, folder) && FileOfTwin(TwinOf(file), folder) == file;
}

std::string WriteLandingNote(const LandingNote& landing) {
    std::string note = fmt::format("{}{}\n", kNoteStart, landing.Renames.size());
    for (const auto& [twin, target] : landing.Renames) {
        for (const std::string& path : {twin, target}) note += fmt::format("{} {}\n", path.size(), path);
    }
    PutSection(note, kDeletesStart, landing.Deletes);
    PutSection(note, kFoldersStart, landing.Folders);
    if (!landing.Sums.empty()) {
        note += fmt::format("{}{}\n", kSumsStart, landing.Sums.size());
        for (const auto& [twin, sum] : landing.Sums) note += fmt::format("{:016x} {} {}\n", sum, twin.size(), twin);
    }
    return note + fmt::format("{}{:016x}\n", kNoteEnd, Checksum(note));
}

std::optional<LandingNote> ReadLandingNote(std::string_view bytes) {
    const size_t endAt = bytes.rfind(kNoteEnd);
    if (endAt == bytes.npos || !bytes.starts_with(kNoteStart)) return {};
    const std::string_view body = bytes.substr(0, endAt);
    if (bytes.substr(endAt) != fmt::format("{}{:016x}\n", kNoteEnd, Checksum(body))) return {};

    std::string_view text = body.substr(kNoteStart.size());
    const std::optional<size_t> count = TakeNumber(text, '\n');
    // Each landing takes at least eight bytes, which bounds what a false count can ask for.
    if (!count || *count > text.size() / 8) return {};
    LandingNote note;
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> twin = TakePath(text);
        std::optional<std::string> target = twin ? TakePath(text) : std::nullopt;
        if (!target || *twin != TwinOf(*target)) return {};
        note.Renames.emplace_back(std::move(*twin), std::move(*target));
    }
    std::optional<std::vector<std::string>> deletes = TakeSection(text, kDeletesStart);
    std::optional<std::vector<std::string>> folders = deletes ? TakeSection(text, kFoldersStart) : std::nullopt;
    std::optional<std::map<std::string, std::uint64_t>> sums = folders ? TakeSums(text, note.Renames) : std::nullopt;
    if (!sums || !text.empty()) return {};
    note.Deletes = std::move(*deletes);
    note.Folders = std::move(*folders);
    note.Sums = std::move(*sums);
    return note;
}

}  // namespace orbika::platform
