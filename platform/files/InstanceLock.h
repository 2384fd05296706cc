#pragma once

#include "platform/core/Result.h"

#include <filesystem>

namespace orvane {

// Keeps one program at a time on a private storage folder: two runs that paint the same page would each
// save only their own strokes over the other's. The lock is an advisory lock on a file in the folder,
// released by the system however the process ends, so a crashed run never leaves the folder locked.
class InstanceLock {
public:
    // Takes the lock of `storageFolder` (made when missing). An Error says the folder is in use by another
    // run, or why the lock could not be taken.
    static Result<InstanceLock> acquire(const std::filesystem::path& storageFolder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // The lock file's name inside the storage folder.
    static constexpr const char* kFileName = ".instance-lock";

private:
    explicit InstanceLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

} // namespace orvane
