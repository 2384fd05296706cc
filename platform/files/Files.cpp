/*
 * Reads, writes, lists and deletes files, and turns failures into Error values or log lines. A
 * write goes through a temporary file and a rename; a background deletion renames first and leaves
 * the unlinking to one worker thread. Both name their working files with the process id and a
 * counter, which lets a later write recognise and remove what a dead process left. Folder adds a
 * root and an access mode on top: it resolves each name inside the root, then hands the path to
 * the free functions.
 */
#include "platform/files/Files.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orvane::files {
namespace fs = std::filesystem;

namespace {

// Working files of writes and background deletions start with this, so listings can leave them out.
constexpr std::string_view kWorkPrefix = ".orvane-";

// The code is passed by value, so errno is taken at the call, before building the text can change
// it.
Error errorFor(std::string_view what, const fs::path& path, int code) {
    return makeError(std::string(what) + " " + path.string() + ": " + std::strerror(code));
}

Error errorFor(std::string_view what, const fs::path& path, const std::error_code& code) {
    return makeError(std::string(what) + " " + path.string() + ": " + code.message());
}

Error tooLarge(const fs::path& path, std::size_t maxBytes) {
    return makeError("cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
}

// The process id tells processes apart and the counter tells calls within one process apart: the
// third call in process 812 yields "812-3". workingFileOwner parses this form, so the two must
// change together.
std::string uniqueSuffix() {
    static std::atomic<std::uint64_t> counter{0};
    return std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return m_fd; }
    // Hands back the result so that write can report a failed close. The descriptor becomes -1
    // even after a failure, because a second close could hit a number that another thread has been
    // given since.
    int close() {
        int result = 0;
        if (m_fd >= 0) {
            result = ::close(m_fd);
        }
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// A temporary file that is unlinked unless the write commits it by renaming.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : m_path(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!m_committed) {
            ::unlink(m_path.c_str());
        }
    }

    const fs::path& path() const { return m_path; }
    void commit() { m_committed = true; }

private:
    fs::path m_path;
    bool m_committed = false;
};

BeforeRenameHook& beforeRenameHook() {
    static BeforeRenameHook hook;
    return hook;
}

Result<void> writeAll(int fd, std::span<const std::uint8_t> data, const fs::path& path) {
    std::size_t done = 0;
    // A write may take fewer bytes than asked: with 10 bytes and 6 taken, the next round sends 4
    // from offset 6. An interrupted call took nothing and is repeated with the same range. Empty
    // data skips the loop and leaves an empty file.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errorFor("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

void syncFolder(const fs::path& folder) {
    // Makes the rename itself durable; a failure here leaves a correct file, so it is not reported.
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

// The single worker that unlinks renamed files. Lives for the process; its destructor finishes the queue.
class BackgroundRemover {
public:
    static BackgroundRemover& instance() {
        static BackgroundRemover remover;
        return remover;
    }

    void enqueue(fs::path path) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(path));
            // Counts queued paths plus the one being removed. The queue is already empty while the
            // last removal runs, so waitIdle has to test this count instead.
            ++m_pending;
            // Started with the first path, under the lock, so two callers at once cannot both
            // create the worker.
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] { run(); });
            }
        }
        m_wake.notify_all();
    }

    void waitIdle() {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_pending == 0; });
    }

    ~BackgroundRemover() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        // The thread exists only if something was enqueued. The lock is released by now, as run
        // needs it to see m_stopping and finish.
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    BackgroundRemover() = default;

    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // An empty queue here means m_stopping woke the worker. With paths still queued it
            // goes on removing them, and leaves only once none remain.
            if (m_queue.empty()) {
                return;
            }
            fs::path path = std::move(m_queue.front());
            m_queue.pop_front();
            // Removal can be slow, so it runs unlocked and enqueue does not have to wait for it.
            // The lock is taken again before m_pending and the queue are touched. An error is
            // dropped: the hidden file stays until a later write of the same target by another
            // process clears it.
            lock.unlock();
            std::error_code error;
            fs::remove_all(path, error);
            lock.lock();
            if (--m_pending == 0) {
                m_idle.notify_all();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<fs::path> m_queue;
    std::size_t m_pending = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

// Reads an open descriptor to its end, failing once more than `maxBytes` came (a file that grows while read).
Result<Bytes> readAll(int fd, const fs::path& path, std::size_t maxBytes) {
    Bytes bytes;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errorFor("cannot read", path, errno);
        }
        if (n == 0) {
            return bytes;
        }
        // Tested before appending, so the result never grows past the limit. With a limit of 100
        // and 90 bytes held, 10 more fit and the next read finds the end; 20 more would make 110
        // and fail.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            return tooLarge(path, maxBytes);
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

// The process that made a working file, from its name ".orvane-tmp-PID-N-target" or
// ".orvane-del-PID-N-target"; 0 when the name is not one of `target`'s.
pid_t workingFileOwner(std::string_view name, std::string_view target) {
    if (!name.starts_with(kWorkPrefix)) {
        return 0;
    }
    name.remove_prefix(kWorkPrefix.size());
    if (!name.starts_with("tmp-") && !name.starts_with("del-")) {
        return 0;
    }
    name.remove_prefix(4);
    long pid = 0;
    auto [afterPid, pidError] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // from_chars accepts a minus sign, and kill treats zero and negative ids as process groups, so
    // only positive ids pass. The end test must precede the look at *afterPid.
    if (pidError != std::errc() || pid <= 0 || afterPid == name.data() + name.size() || *afterPid != '-') {
        return 0;
    }
    name.remove_prefix(static_cast<std::size_t>(afterPid - name.data()) + 1);
    // Only the first dash ends the counter, so the target may hold dashes itself. For
    // ".orvane-tmp-812-3-my-save.dat" the name is now "3-my-save.dat", and "my-save.dat" is
    // compared with the target.
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || name.substr(dash + 1) != target) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

// Removes the working files that a process killed in the middle of writing or deleting `target` left in
// `folder`. Those of running processes (this one included) are still in use and stay.
void removeLeftovers(const fs::path& folder, const std::string& target) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // Clearing up is optional: a folder that cannot be listed does not stop the write that called
    // this.
    if (error) {
        return;
    }
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        const pid_t owner = workingFileOwner(name, target);
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves that
        // it is gone; a refusal such as EPERM means that it runs under another user, so its file
        // stays. errno is read only after kill has failed.
        if (owner == 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        fs::remove_all(entry.path(), error);
    }
}

} // namespace

bool exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

Result<Bytes> readRegularFile(const fs::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        return errorFor("cannot open", path, errno);
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.get(), &status) != 0) {
        return errorFor("cannot read", path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return makeError("cannot read " + path.string() + ": not a regular file");
    }
    // Spares reading a file already known to be too large. readAll still counts, since the size
    // can change after this.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return tooLarge(path, maxBytes);
    }
    return readAll(fd.get(), path, maxBytes);
}

Result<std::string> readText(const fs::path& path, std::size_t maxBytes) {
    auto bytes = readRegularFile(path, maxBytes);
    if (!bytes) {
        return bytes.error();
    }
    return std::string(bytes.value().begin(), bytes.value().end());
}

Result<fs::path> keepAside(const fs::path& file) {
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        std::error_code error;
        // A rename would replace whatever has the new name, so the name must be free.
        // symlink_status does not follow links, so a dangling link counts as taken, and so does a
        // name whose status cannot be read. If "save.dat.unreadable-1" exists, "save.dat" becomes
        // "save.dat.unreadable-2".
        if (fs::symlink_status(aside, error).type() != fs::file_type::not_found) {
            continue;
        }
        fs::rename(file, aside, error);
        if (error) {
            return makeError("cannot keep it aside: " + error.message());
        }
        return aside;
    }
    return makeError("cannot keep it aside: too many earlier copies");
}

bool cannotOpenRegularFile(const fs::path& path) {
    std::error_code error;
    // The link itself is examined, so a symbolic link gives false like a folder or a missing path.
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return false;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // ENOENT means that the file vanished after the check above, so no unreadable file stands
    // there. Other errors, such as EACCES, give true.
    if (descriptor < 0)
        return errno != ENOENT;
    ::close(descriptor);
    return false;
}

Result<void> write(const fs::path& path, std::span<const std::uint8_t> data) {
    // A bare name such as "save.dat" has an empty parent, which could not be opened for
    // syncFolder; "." stands for the current folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return errorFor("cannot create folder", folder, error);
    }
    removeLeftovers(folder, path.filename().string());

    // O_EXCL with a name of our own instead of mkstemp, so the new file gets the usual umask-based mode.
    TemporaryFile temporary(
        folder / (std::string(kWorkPrefix) + "tmp-" + uniqueSuffix() + "-" + path.filename().string()));
    // Declared after temporary, so an early return closes the descriptor before the file is
    // unlinked.
    FileDescriptor fd(::open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        temporary.commit(); // nothing was created, so there is nothing to unlink
        return errorFor("cannot create", temporary.path(), errno);
    }
    if (auto written = writeAll(fd.get(), data, temporary.path()); !written) {
        return written.error();
    }
    // Has to come before the rename; otherwise a crash could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd.get()) != 0) {
        return errorFor("cannot flush", temporary.path(), errno);
    }
    // Closed by hand because some file systems report a write error only here, and the destructor
    // would drop it.
    if (fd.close() != 0) {
        return errorFor("cannot close", temporary.path(), errno);
    }
    if (auto& hook = beforeRenameHook()) {
        if (auto allowed = hook(temporary.path()); !allowed) {
            return allowed.error();
        }
    }
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) {
        return errorFor("cannot replace", path, errno);
    }
    // Only after the rename has succeeded: until then each early return must still unlink the
    // temporary file.
    temporary.commit();
    syncFolder(folder);
    return {};
}

Result<void> write(const fs::path& path, std::string_view text) {
    return write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<bool> remove(const fs::path& path) {
    std::error_code error;
    const bool removed = fs::remove(path, error);
    if (error) {
        return errorFor("cannot delete", path, error);
    }
    return removed;
}

void removeInBackground(const fs::path& path) {
    // Staying in the same folder keeps the rename within one file system. The name has the form
    // that workingFileOwner reads, for example ".orvane-del-812-4-save.dat", so a file left by a
    // killed process can be found later.
    const fs::path tombstone = path.parent_path() / (std::string(kWorkPrefix) + "del-" + uniqueSuffix() +
                                                     "-" + path.filename().string());
    // Once this succeeds the original path is free for a new file. There is no result to return,
    // so failures other than a missing file are logged.
    if (::rename(path.c_str(), tombstone.c_str()) != 0) {
        if (errno != ENOENT) {
            log::line("Cannot delete " + fileUrl(path) + ": " + std::strerror(errno));
        }
        return;
    }
    BackgroundRemover::instance().enqueue(tombstone);
}

void waitForBackgroundRemovals() {
    BackgroundRemover::instance().waitIdle();
}

Result<void> removeFolder(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        return errorFor("cannot delete folder", path, error);
    }
    return {};
}

Result<std::vector<std::string>> list(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        return errorFor("cannot list", folder, error);
    }
    std::vector<std::string> names;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(kWorkPrefix)) {
            names.push_back(std::move(name));
        }
    }
    // Directory order is unspecified, so sorting gives callers a stable result. It compares bytes:
    // "10" comes before "9", and "B" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string fileUrl(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return "file://" + (error ? path : absolute).lexically_normal().string();
}

Result<fs::path> resolveInside(const fs::path& folder, std::string_view relativeName) {
    if (relativeName.empty()) {
        return makeError("empty file name");
    }
    // The system calls take C strings, which end at the first NUL, so they would act on a shorter
    // name than the one checked here.
    if (relativeName.find('\0') != std::string_view::npos) {
        return makeError("file name holds a NUL byte");
    }
    const fs::path name(relativeName);
    if (name.is_absolute() || name.has_root_path()) {
        return makeError("absolute file name: " + std::string(relativeName));
    }
    bool hasStep = false;
    for (const auto& part : name) {
        // Refused even where the result would stay inside, as in "a/../b". The test must run
        // before lexically_normal, which folds such steps away.
        if (part == "..") {
            return makeError("file name leaves its folder: " + std::string(relativeName));
        }
        // A trailing slash yields an empty part and "." moves nowhere, so neither names a file.
        // "./" is therefore refused, while "./a.png" resolves to a.png in the folder.
        if (!part.empty() && part != ".") {
            hasStep = true;
        }
    }
    if (!hasStep) {
        return makeError("file name names no file: " + std::string(relativeName));
    }
    return (folder / name).lexically_normal();
}

void setBeforeRenameHook(BeforeRenameHook hook) {
    beforeRenameHook() = std::move(hook);
}

} // namespace orvane::files

namespace orvane {

Folder::Folder(std::filesystem::path root, Access access) : m_root(std::move(root)), m_access(access) {}

Result<std::filesystem::path> Folder::pathOf(std::string_view name) const {
    return files::resolveInside(m_root, name);
}

Result<std::filesystem::path> Folder::writablePathOf(std::string_view name) const {
    // The gate for each changing method of Folder; the reading ones call pathOf directly. A new
    // method that changes files must start here too.
    if (m_access == Access::ReadOnly) {
        return makeError("read-only folder " + m_root.string());
    }
    return pathOf(name);
}

bool Folder::exists(std::string_view name) const {
    auto path = pathOf(name);
    // A refused name counts as not existing, without an error.
    return path && files::exists(path.value());
}

Result<Bytes> Folder::readBytes(std::string_view name) const {
    auto path = pathOf(name);
    if (!path) {
        return path.error();
    }
    return files::readRegularFile(path.value());
}

Result<std::string> Folder::readText(std::string_view name) const {
    auto bytes = readBytes(name);
    if (!bytes) {
        return bytes.error();
    }
    return std::string(bytes.value().begin(), bytes.value().end());
}

Result<void> Folder::write(std::string_view name, std::span<const std::uint8_t> data) const {
    auto path = writablePathOf(name);
    if (!path) {
        return path.error();
    }
    return files::write(path.value(), data);
}

Result<void> Folder::write(std::string_view name, std::string_view text) const {
    return write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<bool> Folder::remove(std::string_view name) const {
    auto path = writablePathOf(name);
    if (!path) {
        return path.error();
    }
    return files::remove(path.value());
}

void Folder::removeInBackground(std::string_view name) const {
    auto path = writablePathOf(name);
    if (!path) {
        // Returns nothing to the caller, so a refused name or a read-only folder shows up only in
        // the log.
        log::line("Cannot delete " + urlOf(name) + ": " + path.error().message);
        return;
    }
    files::removeInBackground(path.value());
}

Result<void> Folder::removeFolder(std::string_view name) const {
    // resolveInside refuses names that mean the root itself, such as "" or ".", so this cannot
    // delete the whole root.
    auto path = writablePathOf(name);
    if (!path) {
        return path.error();
    }
    return files::removeFolder(path.value());
}

Result<std::vector<std::string>> Folder::list(std::string_view name) const {
    // Handled before pathOf, which would refuse an empty name.
    if (name.empty()) {
        return files::list(m_root);
    }
    auto path = pathOf(name);
    if (!path) {
        return path.error();
    }
    return files::list(path.value());
}

std::string Folder::urlOf(std::string_view name) const {
    auto path = pathOf(name);
    return files::fileUrl(path ? path.value() : m_root / std::string(name));
}

} // namespace orvane
