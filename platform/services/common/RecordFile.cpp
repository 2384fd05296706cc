#include "platform/services/common/RecordFile.h"

#include "platform/files/Files.h"

namespace orvane::services {

std::optional<nlohmann::json> RecordFile::read() const {
    auto text = files::readText(m_path);
    if (!text)
        return std::nullopt;
    auto record = nlohmann::json::parse(text.value(), nullptr, /*allow_exceptions=*/false);
    if (!record.is_object())
        return std::nullopt;
    return record;
}

Result<void> RecordFile::write(const nlohmann::json& record) const {
    return files::write(m_path, record.dump(2) + "\n");
}

} // namespace orvane::services
