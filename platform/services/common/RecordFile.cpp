#include "platform/services/common/RecordFile.h"

#include "platform/files/Files.h"

namespace orvane::services {

std::optional<nlohmann::json> RecordFile::read() const {
    // Regular files only: a FIFO put in its place must not hang the start-up.
    auto bytes = files::readRegularFile(m_path);
    if (!bytes)
        return std::nullopt;
    auto record = nlohmann::json::parse(bytes.value(), nullptr, /*allow_exceptions=*/false);
    if (!record.is_object())
        return std::nullopt;
    return record;
}

Result<void> RecordFile::write(const nlohmann::json& record) const {
    return files::write(m_path, record.dump(2) + "\n");
}

} // namespace orvane::services
