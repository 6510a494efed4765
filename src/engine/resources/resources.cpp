/*
 * Resolves content paths through two structures reached by Global: an index of the asset files and
 * a store of registered objects. The index is filled once, when it is built, so a file put on the
 * disk afterwards stays unknown to it. FindFile and ListFiles hand out File values, and Read and
 * Location look those up in the index again. Templates have no store of their own and go through
 * Store and Stored like other registered types.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/world.h"
#include "engine/scene/template.h"
#include "platform/host.h"

namespace orbika::Resources {
namespace {

std::string LastName(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

// The character after the folder must be a slash, so "Config/Mod" does not take in
// "Config/Modules/a". An empty folder takes in every path.
bool IsInFolder(std::string_view path, std::string_view folder) {
    if (folder.ends_with('/')) folder.remove_suffix(1);
    return folder.empty() || (path.starts_with(folder) && path.substr(folder.size()).starts_with('/'));
}

// The asset files by path and extension, with the content of those that live in memory.
struct FileIndex {
    using Key = std::pair<std::string, std::string>;

    FileIndex() : Folder(CurrentHost().AssetsFolder()) {
        namespace fs = std::filesystem;
        std::error_code error;
        // A folder that cannot be opened gives an iterator already at its end, which leaves the
        // index empty instead of throwing.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder, error)) {
            if (!entry.is_regular_file() || !entry.path().has_extension()) continue;
            std::string_view name = entry.path().native();
            name.remove_prefix(Folder.size());
            if (name.starts_with('/')) name.remove_prefix(1);
            const size_t dot = name.rfind('.');
            // Naming the key is enough to add it, with no content, which marks a file to be read
            // from the disk. "Config/a.b.json" becomes the path "Config/a.b" with the extension
            // "json", as the last dot divides them.
            Files[Key(name.substr(0, dot), name.substr(dot + 1))];
        }
    }

    std::string Folder;
    std::map<Key, std::optional<std::string>> Files;
};

struct ObjectStore {
    // The pointers have lost their type, so Find may cast one back only because Register stored it
    // under the same TypeId.
    struct OfOneType {
        std::map<std::string, std::shared_ptr<void>, std::less<>> ByPath;
        std::vector<std::string> Order;
    };
    std::unordered_map<TypeId, OfOneType, TypeId::Hash> Types;
};

}  // namespace

std::optional<File> FindFile(std::string_view path, std::string_view extension) {
    const auto& files = Global<FileIndex>().Files;
    // An empty extension sorts before any other, so this lands on the path's first extension in
    // order: "json" where both "json" and "txt" exist.
    const auto found = files.lower_bound(FileIndex::Key(path, extension));
    if (found == files.end()) return std::nullopt;
    const auto& [foundPath, foundExtension] = found->first;
    // The bound may be the next key in order, of another path or extension, so both are compared.
    if (foundPath != path || (!extension.empty() && foundExtension != extension)) return std::nullopt;
    return File{foundPath, LastName(foundPath), foundExtension};
}

std::vector<File> ListFiles(std::string_view folder, std::string_view extension) {
    std::vector<File> files;
    for (const auto& [key, content] : Global<FileIndex>().Files) {
        if (IsInFolder(key.first, folder) && (extension.empty() || key.second == extension)) {
            files.push_back({key.first, LastName(key.first), key.second});
        }
    }
    return files;
}

std::string Read(const File& file) {
    const FileIndex& index = Global<FileIndex>();
    // Throws std::out_of_range for a file that the index does not hold, such as one hidden since
    // it was found.
    const std::optional<std::string>& inMemory = index.Files.at({file.Path, file.Extension});
    if (inMemory) return *inMemory;
    const std::string location = index.Folder + '/' + file.Path + '.' + file.Extension;
    std::ifstream stream(location, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + location);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::optional<std::string> Location(const File& file) {
    const FileIndex& index = Global<FileIndex>();
    const auto found = index.Files.find({file.Path, file.Extension});
    if (found == index.Files.end() || found->second) return std::nullopt;
    std::error_code error;
    const std::filesystem::path location =
        std::filesystem::absolute(index.Folder + '/' + file.Path + '.' + file.Extension, error);
    return error ? std::nullopt : std::optional(location.lexically_normal().string());
}

std::optional<std::string> LoadText(std::string_view path, std::string_view extension) {
    const std::optional<File> file = FindFile(path, extension);
    return file ? std::optional(Read(*file)) : std::nullopt;
}

// Only the index changes, never the disk. An empty string is still content, and makes an empty
// file; nullopt alone removes the entry.
void Override(std::string_view path, std::optional<std::string> content, std::string_view extension) {
    auto& files = Global<FileIndex>().Files;
    if (content) {
        files[FileIndex::Key(path, extension)] = std::move(content);
    } else {
        files.erase(FileIndex::Key(path, extension));
    }
}

void RegisterTemplate(std::string_view path, std::function<void(SceneObject&)> build) {
    Register(path, std::make_shared<Template>(Template{LastName(path), std::move(build)}));
}

Template LoadTemplate(std::string_view path) {
    const std::shared_ptr<Template> found = Find<Template>(path);
    // A missing template carries the whole path as its name, where a registered one carries the
    // last part alone.
    return found ? *found : Template{std::string(path)};
}

std::vector<Template> LoadTemplates(std::string_view folder) {
    std::vector<Template> templates;
    for (const std::string& path : StoredPaths(TypeId::Of<Template>(), folder)) templates.push_back(LoadTemplate(path));
    return templates;
}

void Store(TypeId type, std::string_view path, std::shared_ptr<void> object) {
    ObjectStore::OfOneType& store = Global<ObjectStore>().Types[type];
    // Storing again under a path replaces the object but keeps its first position, so Order holds
    // each path once.
    if (store.ByPath.insert_or_assign(std::string(path), std::move(object)).second) store.Order.emplace_back(path);
}

std::shared_ptr<void> Stored(TypeId type, std::string_view path) {
    const auto& objects = Global<ObjectStore>().Types[type].ByPath;
    const auto found = objects.find(path);
    return found == objects.end() ? nullptr : found->second;
}

std::vector<std::string> StoredPaths(TypeId type, std::string_view folder) {
    // A copy, so a caller may store more objects while it goes through the paths.
    std::vector<std::string> paths = Global<ObjectStore>().Types[type].Order;
    std::erase_if(paths, [&](const std::string& path) { return !IsInFolder(path, folder); });
    return paths;
}

}  // namespace orbika::Resources
