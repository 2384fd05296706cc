#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

using Bytes = std::vector<std::uint8_t>;

// Operations on absolute paths. Every failure comes back as an Error whose message names the path.
namespace files {

// True when something (file or folder) exists at the path.
bool exists(const std::filesystem::path& path);

// The most a whole-file read takes unless its caller asks for less: far above any file the app installs or
// writes, it keeps a file that someone else placed from taking the memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

// Reads a whole file only when it is a regular file of at most `maxBytes`: a FIFO, a device, a folder or a
// larger file is an Error at once, so that a file someone else placed can neither hang nor flood a read.
Result<Bytes> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);
Result<std::string> readText(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

// Renames a file that cannot be used to the first free name "<file>.unreadable-N" and yields that name, so
// that a fresh file can take its place while what it held can still be recovered by hand.
Result<std::filesystem::path> keepAside(const std::filesystem::path& file);

// True when a regular file stands at the path that this process cannot open for reading now (no
// permission, a failing disk): unlike a broken file, one that may well read again later.
bool cannotOpenRegularFile(const std::filesystem::path& path);

// Writes a whole file, creating missing folders. The old content is replaced atomically: the data goes to
// a temporary file in the same folder, is flushed to disk and renamed over the target, so a crash leaves
// either the old file or the new one, never a mix. The temporary file is removed when the write fails;
// those that a killed process left for the same file (writes and background deletions) go before it.
Result<void> write(const std::filesystem::path& path, std::span<const std::uint8_t> data);
Result<void> write(const std::filesystem::path& path, std::string_view text);

// Deletes a file. Yields true when a file was removed, false when there was none.
Result<bool> remove(const std::filesystem::path& path);

// Deletes a file without waiting. The path is renamed to a hidden name in the same folder at once, so a
// later write of the same path makes a new file that the deletion never touches; a worker thread then
// unlinks the renamed file. A missing path does nothing.
void removeInBackground(const std::filesystem::path& path);

// Blocks until every background deletion asked for so far has finished (tests, orderly shutdown).
void waitForBackgroundRemovals();

// Deletes a folder with all its content. A missing folder counts as done.
Result<void> removeFolder(const std::filesystem::path& path);

// The names in a folder, sorted; the hidden working files of writes and background deletions are left out.
Result<std::vector<std::string>> list(const std::filesystem::path& folder);

// "file://" followed by the absolute path, for log lines.
std::string fileUrl(const std::filesystem::path& path);

// Resolves a relative name that comes from outside input inside `folder`. Refuses an empty name, an
// absolute path, any ".." step, a NUL byte and a name that resolves to the folder itself.
Result<std::filesystem::path> resolveInside(const std::filesystem::path& folder,
                                            std::string_view relativeName);

// Test seam: runs after a write's data is on disk and before its rename. An Error fails the write.
using BeforeRenameHook = std::function<Result<void>(const std::filesystem::path& temporary)>;
void setBeforeRenameHook(BeforeRenameHook hook);

} // namespace files

// One root folder of the app (the install folder or private storage), addressed by relative names such as
// "com.Fernhollow.download/Vantrel_3.png". Every name goes through resolveInside, so none can leave the root.
class Folder {
public:
    enum class Access { ReadOnly, ReadWrite };

    Folder(std::filesystem::path root, Access access);

    const std::filesystem::path& root() const { return m_root; }
    Access access() const { return m_access; }

    // The absolute path of a name, or an Error for a refused name.
    Result<std::filesystem::path> pathOf(std::string_view name) const;

    bool exists(std::string_view name) const;
    // Reads regular files of at most files::kMaxReadBytes only (see files::readRegularFile).
    Result<Bytes> readBytes(std::string_view name) const;
    Result<std::string> readText(std::string_view name) const;
    Result<void> write(std::string_view name, std::span<const std::uint8_t> data) const;
    Result<void> write(std::string_view name, std::string_view text) const;
    Result<bool> remove(std::string_view name) const;
    void removeInBackground(std::string_view name) const;
    Result<void> removeFolder(std::string_view name) const;
    // Lists a folder inside the root; an empty name lists the root itself.
    Result<std::vector<std::string>> list(std::string_view name) const;

    // The file URL of a name for log lines (the refused names still give a readable text).
    std::string urlOf(std::string_view name) const;

private:
    Result<std::filesystem::path> writablePathOf(std::string_view name) const;

    std::filesystem::path m_root;
    Access m_access;
};

// The two places the app reads and writes.
struct Files {
    Folder install;
    Folder storage;

    Files(std::filesystem::path installFolder, std::filesystem::path storageFolder)
        : install(std::move(installFolder), Folder::Access::ReadOnly),
          storage(std::move(storageFolder), Folder::Access::ReadWrite) {}
};

} // namespace orvane
