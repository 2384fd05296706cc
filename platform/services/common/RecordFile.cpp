/*
 * Stores a flat JSON object of texts and reads it back. read() hands the file's bytes to parse();
 * a failure in either ends in one log line and an empty result, after an attempt to keep the
 * damaged file aside.
 */
#include "platform/services/common/RecordFile.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"

#include <nlohmann/json.hpp>

namespace orvane::services {

namespace {

// A record holds a few short texts; a larger file is not one.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// All or nothing: a single member that is not a text, as in {"a": "x", "b": 1}, fails the whole
// record.
Result<RecordFile::Record> parse(const Bytes& bytes) {
    const auto document = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded())
        return makeError("not JSON");
    if (!document.is_object())
        return makeError("not a JSON object");
    RecordFile::Record record;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string())
            return makeError("\"" + key + "\" is not a text");
        record.emplace(key, value.get<std::string>());
    }
    return record;
}

} // namespace

std::optional<RecordFile::Record> RecordFile::read() const {
    if (!files::exists(m_path))
        return std::nullopt;
    // Regular files only: a FIFO put in its place must not hang the start-up.
    auto bytes = files::readRegularFile(m_path, kMaxRecordBytes);
    // A failed read becomes a failed Result<Record>, so read and parse errors share the path
    // below.
    auto record = bytes ? parse(bytes.value()) : Result<Record>(bytes.error());
    if (record)
        return std::move(record).value();
    std::string line =
        "Record " + files::fileUrl(m_path) + " unreadable, taken as absent: " + record.error().message;
    // Keeping the file aside can fail too; that error joins the same log line and the record still
    // counts as absent.
    if (auto kept = files::keepAside(m_path))
        line += "; kept as " + files::fileUrl(kept.value());
    else
        line += "; " + kept.error().message;
    log::line(line);
    return std::nullopt;
}

Result<void> RecordFile::write(const Record& record) const {
    return files::write(m_path, nlohmann::json(record).dump(2) + "\n");
}

// The caller cannot tell a missing key from a stored empty text.
std::string RecordFile::textOf(const Record& record, std::string_view key) {
    const auto found = record.find(key);
    return found == record.end() ? std::string() : found->second;
}

} // namespace orvane::services
