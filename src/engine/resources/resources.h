#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_id.h"

namespace orbika {
class SceneObject;
struct Template;
}  // namespace orbika

// The game's content by resource path, such as "Config/Modules/power-module": files under assets/, named without their
// extension, and things that code registers. Paths are looked up in an index, so none can reach outside the assets.
namespace orbika::Resources {

// Files. An empty extension means any.
struct File {
    std::string Path;
    std::string Name;
    std::string Extension;
};
std::optional<File> FindFile(std::string_view path, std::string_view extension = {});
// The files in a folder and below it, sorted by path.
std::vector<File> ListFiles(std::string_view folder, std::string_view extension = {});
std::string Read(const File& file);
// Where the file lies on the disk, as an absolute path; nothing for one that lives in memory.
std::optional<std::string> Location(const File& file);
std::optional<std::string> LoadText(std::string_view path, std::string_view extension = {});
// Adds or replaces a file in memory, or hides it; for tests.
void Override(std::string_view path, std::optional<std::string> content, std::string_view extension = "json");

// Templates. A missing one tests false.
void RegisterTemplate(std::string_view path, std::function<void(SceneObject& root)> build);
Template LoadTemplate(std::string_view path);
std::vector<Template> LoadTemplates(std::string_view folder);

// Objects of any other type, kept by type and path for as long as the world lasts.
void Store(TypeId type, std::string_view path, std::shared_ptr<void> object);
std::shared_ptr<void> Stored(TypeId type, std::string_view path);
// In the order they were first stored.
std::vector<std::string> StoredPaths(TypeId type, std::string_view folder);

template <class T>
void Register(std::string_view path, std::shared_ptr<T> object) {
    Store(TypeId::Of<T>(), path, std::const_pointer_cast<std::remove_const_t<T>>(std::move(object)));
}

template <class T>
std::shared_ptr<T> Find(std::string_view path) {
    return std::static_pointer_cast<T>(Stored(TypeId::Of<T>(), path));
}

// What `load` gave the first time that it gave anything for this path.
template <class T, class Loader>
std::shared_ptr<T> Cached(std::string_view path, Loader load) {
    std::shared_ptr<T> object = Find<T>(path);
    if (!object && (object = load())) Register<T>(path, object);
    return object;
}

}  // namespace orbika::Resources
