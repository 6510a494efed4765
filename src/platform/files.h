#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbika::platform {

class Flusher;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a write waits until the disk has the data.
enum class Durability { Flushed, Cached };

// Whether a text can stand as one file's name: not empty, not "." or "..", and without a separator.
bool IsPlainFileName(std::string_view name);

// The files under one folder. Paths are relative to it ("Saves/Crew.data", with or without a leading slash) or
// begin with the folder itself. A path that would leave it, like every other failure, throws FileError.
class Files {
public:
    explicit Files(std::string root, Durability durability = Durability::Flushed);

    const std::string& Root() const { return _root; }
    // Waits for any WriteBehind at or under the path, so that whoever opens it finds the newest bytes.
    std::string FullPath(std::string_view path) const;

    // Files
    bool Exists(std::string_view path) const;
    // Nothing when there is no such file.
    std::optional<std::string> Read(std::string_view path) const;
    // Creates missing folders. Whatever happens, the file holds either all of its old bytes or all of the new.
    void Write(std::string_view path, std::string_view bytes);
    // The same for what is written during play, for a group of files at once: the file joins the open group, and
    // whatever happens, every file of a group holds its new bytes or every one its old, once FinishInterruptedWrites
    // has run at the next start. The writing, the wait for the disk and the renaming happen in the background, and a
    // failure there is only logged, by ReportFailedWrites; a path that cannot be a file throws here. Without
    // durability the file is written here, and a full disk throws too. Tells the group's number.
    std::uint64_t WriteBehind(std::string_view path, std::string_view bytes);
    // Closes the open group, whose files then land after those of every group closed before.
    void CommitBehind();
    bool HasLanded(std::uint64_t group) const;
    // Whether a group that has landed left its files as they were, because one of them could not be written.
    bool HasFailed(std::uint64_t group) const;
    void ReportFailedWrites();
    // Closes the open group and waits until every group has landed.
    void FinishWrites();
    // At a start, before the folder is read: lands the group that a crash interrupted once its files were all on the
    // disk, and deletes the temporary twins under the folder that no such group names. Tells how many it renamed.
    size_t FinishInterruptedWrites(std::string_view folder);
    void Append(std::string_view path, std::string_view bytes);
    // Refuses to overwrite.
    void Copy(std::string_view from, std::string_view to);
    // Moves a file or a folder in one step, replacing a file of the new name.
    void Rename(std::string_view from, std::string_view to);
    // Tells whether there was such a file.
    bool Delete(std::string_view path);
    // Zero for a missing file.
    std::uint64_t Size(std::string_view path) const;
    // When a file or a folder was last written.
    std::int64_t ModifiedUtcTicks(std::string_view path) const;

    // Folders. Listings are sorted, relative to the listed folder, and empty when it is missing.
    bool FolderExists(std::string_view path) const;
    void CreateFolder(std::string_view path);
    // Deletes all that it holds too, and tells whether there was such a folder. The root itself is refused.
    bool DeleteFolder(std::string_view path);
    // Puts the folder `from` in the place of `to` in one step, and deletes what was there.
    void ReplaceFolder(std::string_view from, std::string_view to);
    std::vector<std::string> ListFiles(std::string_view folder) const;
    std::vector<std::string> ListFilesAtAnyDepth(std::string_view folder) const;
    std::vector<std::string> ListFolders(std::string_view folder) const;

private:
    std::string Locate(std::string_view path) const;

    std::string _root;
    Durability _durability;
    std::shared_ptr<Flusher> _flusher;
};

}  // namespace orbika::platform
