/*
 * Keeps named sets of typed values in memory, each backed by one JSON file. Construction reads the
 * file once through decode; after that, reads and changes work on m_values, and flush encodes the
 * whole map back, so changes that are not flushed are lost with the object. Stores keeps a shared
 * pointer to each store it opens, so flushAll still reaches a store whose other users have let go
 * of it.
 */
#include "platform/store/Store.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace orvane {
namespace {

using nlohmann::json;

// Each value is written as a one-member object naming its kind, so an empty list reads back as the kind it
// was stored as.
constexpr const char* kText = "text";
constexpr const char* kNumber = "number";
constexpr const char* kBool = "bool";
constexpr const char* kRecords = "records";
constexpr const char* kTextLists = "textLists";

json encode(const StoreValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // The inner braces make a name and value pair, which the library turns into an
                // object member: the text "a" becomes {"text":"a"}.
                return {{kText, v}};
            } else if constexpr (std::is_same_v<T, double>) {
                // JSON has no NaN or infinity; they are kept as null and read back as NaN.
                return {{kNumber, std::isfinite(v) ? json(v) : json(nullptr)}};
            } else if constexpr (std::is_same_v<T, bool>) {
                return {{kBool, v}};
            } else if constexpr (std::is_same_v<T, StoreRecords>) {
                return {{kRecords, v}};
            } else {
                // The one alternative left is StoreTextLists. A kind added to StoreValue needs a
                // branch of its own above, and a matching one in decode, or it would end up here.
                return {{kTextLists, v}};
            }
        },
        value);
}

// Throws nlohmann's exceptions on a value of the wrong shape; the caller turns them into "corrupt".
StoreValue decode(const json& entry) {
    // The size check also protects the step below, since begin() of an empty object has no member
    // to read.
    if (!entry.is_object() || entry.size() != 1) {
        throw std::invalid_argument("a value is not a one-member object");
    }
    const auto member = entry.begin();
    const std::string& kind = member.key();
    const json& content = member.value();
    if (kind == kText) {
        return content.get<std::string>();
    }
    if (kind == kNumber) {
        return content.is_null() ? std::numeric_limits<double>::quiet_NaN() : content.get<double>();
    }
    if (kind == kBool) {
        return content.get<bool>();
    }
    if (kind == kRecords) {
        return content.get<StoreRecords>();
    }
    if (kind == kTextLists) {
        return content.get<StoreTextLists>();
    }
    throw std::invalid_argument("unknown value kind \"" + kind + "\"");
}

// Gives a copy of the value, or nothing for a null pointer or another kind. Kinds are not
// converted: the number 1 read as a bool gives nothing.
template <typename T> std::optional<T> as(const StoreValue* value) {
    if (value != nullptr) {
        if (const T* typed = std::get_if<T>(value)) {
            return *typed;
        }
    }
    return std::nullopt;
}

// The name becomes part of a file name, so path separators are refused, and the ban on a leading
// dot rules out "." and "..". For example "scores-v2.a" passes, while "", ".x" and "a/b" fail.
bool validStoreName(std::string_view name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

Store::Store(std::string name, std::filesystem::path file)
    : m_name(std::move(name)), m_file(std::move(file)) {
    load();
}

void Store::load() {
    // A store that was never flushed has no file yet; that is a normal start, so nothing is
    // logged.
    if (!files::exists(m_file)) {
        return;
    }
    // The unreadable file goes aside under a name of its own, so that the first flush of the empty store
    // does not destroy what may still be recovered by hand.
    auto complain = [this](const std::string& why) {
        std::string line = "Store \"" + m_name + "\" unreadable, starting empty: " + why + " (" +
                           files::fileUrl(m_file) + ")";
        if (auto kept = files::keepAside(m_file)) {
            line += "; kept as " + files::fileUrl(kept.value());
        } else {
            line += "; " + kept.error().message;
        }
        log::line(line);
    };
    auto bytes = files::readRegularFile(m_file);
    if (!bytes) {
        complain(bytes.error().message);
        return;
    }
    try {
        const json document = json::parse(bytes.value());
        if (!document.is_object()) {
            complain("not a JSON object");
            return;
        }
        // Decoding goes into a local map first, so one bad entry leaves m_values empty rather than
        // half filled.
        std::map<std::string, StoreValue, std::less<>> values;
        for (const auto& [key, entry] : document.items()) {
            values.emplace(key, decode(entry));
        }
        m_values = std::move(values);
    } catch (const std::exception& e) {
        // Catches parse errors as well as the wrong shapes and unknown kinds that decode reports.
        complain(e.what());
    }
}

bool Store::has(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

// The pointer leads into the map itself: it stays valid while other keys come and go, shows a
// later set of the same key, and dangles once the key is removed.
const StoreValue* Store::get(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

std::optional<std::string> Store::text(std::string_view key) const {
    return as<std::string>(get(key));
}
std::optional<double> Store::number(std::string_view key) const {
    return as<double>(get(key));
}
std::optional<bool> Store::boolean(std::string_view key) const {
    return as<bool>(get(key));
}
std::optional<StoreRecords> Store::records(std::string_view key) const {
    return as<StoreRecords>(get(key));
}
std::optional<StoreTextLists> Store::textLists(std::string_view key) const {
    return as<StoreTextLists>(get(key));
}

void Store::set(std::string_view key, StoreValue value) {
    // The map's transparent comparison finds the key without building a string; one is made for a
    // new key alone.
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool Store::remove(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return false;
    }
    m_values.erase(it);
    return true;
}

// Keys come in sorted order and as copies, so a caller may remove entries while walking the list.
std::vector<std::string> Store::keys() const {
    std::vector<std::string> result;
    for (const auto& entry : m_values) {
        result.push_back(entry.first);
    }
    return result;
}

Result<void> Store::flush() const {
    // Starting from an object makes an empty store write {}; a default json value would write
    // null, which load rejects.
    json document = json::object();
    for (const auto& [key, value] : m_values) {
        document[key] = encode(value);
    }
    // Invalid UTF-8 in a text becomes U+FFFD instead of making the whole store unwritable.
    return files::write(m_file, document.dump(1, '\t', false, json::error_handler_t::replace));
}

Stores::Stores(std::filesystem::path storageFolder) : m_folder(std::move(storageFolder) / "stores") {}

Result<std::filesystem::path> Stores::fileOf(std::string_view name) const {
    if (!validStoreName(name)) {
        return makeError("invalid store name \"" + std::string(name) + "\"");
    }
    return m_folder / (std::string(name) + ".json");
}

void Stores::flushAll() const {
    for (const auto& [name, store] : m_open) {
        if (auto flushed = store->flush(); !flushed) {
            log::line("Store \"" + name + "\" not saved: " + flushed.error().message);
        }
    }
}

Result<std::shared_ptr<Store>> Stores::open(std::string_view name) {
    // Names already in the map passed the check in fileOf when first opened, so they skip it here.
    if (auto it = m_open.find(name); it != m_open.end()) {
        return it->second;
    }
    auto file = fileOf(name);
    if (!file) {
        return file.error();
    }
    auto store = std::make_shared<Store>(std::string(name), file.value());
    // Without this entry a second open would read the file again and miss changes not yet flushed.
    m_open.emplace(std::string(name), store);
    return store;
}

} // namespace orvane
