/*
 * Lets one process at a time use a storage folder, by holding an flock on a file inside it. The
 * lock lives as long as the descriptor, which belongs to one InstanceLock and passes on by move.
 * The kernel drops it when the process ends, even after a kill, so a lock file left behind blocks
 * nobody.
 */
#include "platform/files/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace orvane {

Result<InstanceLock> InstanceLock::acquire(const std::filesystem::path& storageFolder) {
    std::error_code error;
    std::filesystem::create_directories(storageFolder, error);
    if (error)
        return makeError("cannot make private storage " + storageFolder.string() + ": " + error.message());
    const std::filesystem::path file = storageFolder / kFileName;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return makeError("cannot lock private storage " + storageFolder.string() + ": " +
                         std::strerror(errno));
    // LOCK_NB makes a second run fail at once with EWOULDBLOCK instead of waiting for the first to
    // end.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int why = errno;
        ::close(descriptor);
        if (why == EWOULDBLOCK)
            return makeError("the app is already running on private storage " + storageFolder.string() +
                             " (one run at a time, or pass --storage DIR)");
        return makeError("cannot lock private storage " + storageFolder.string() + ": " + std::strerror(why));
    }
    return InstanceLock(descriptor);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        // Closing gives up the lock held so far before the other one is taken over.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace orvane
