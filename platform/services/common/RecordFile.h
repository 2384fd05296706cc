#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace orvane::services {

// A small JSON record that a desktop layer keeps in private storage (the consent status, the gallery
// permission). A missing or unreadable file reads as nothing, so a damaged record only means asking
// the user again.
class RecordFile {
public:
    explicit RecordFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // The stored object, or nothing when the file is missing, not JSON or not an object.
    std::optional<nlohmann::json> read() const;

    // Replaces the file atomically; creates missing folders.
    Result<void> write(const nlohmann::json& record) const;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace orvane::services
