#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::services {

// A small record that a desktop layer keeps in private storage (the consent status, the gallery
// permission): a JSON object whose members are all texts. A missing or damaged file reads as nothing, so a
// damaged record only means asking the user again.
class RecordFile {
public:
    using Record = std::map<std::string, std::string, std::less<>>;

    explicit RecordFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // The stored record, or nothing when the file is missing or damaged. A damaged file (unreadable, not
    // JSON, or holding anything but an object of texts) is kept aside as "<file>.unreadable-N" with a log
    // line, so that the next write does not destroy it.
    std::optional<Record> read() const;

    // Replaces the file atomically; creates missing folders.
    Result<void> write(const Record& record) const;

    const std::filesystem::path& path() const { return m_path; }

    // The text under `key`, empty when the record has none.
    static std::string textOf(const Record& record, std::string_view key);

private:
    std::filesystem::path m_path;
};

} // namespace orvane::services
