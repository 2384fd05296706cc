#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane {

// The kinds of value a store keeps: text, number, Boolean, a list of records (maps of text, such as the
// promotion entries under "Data") and a list of lists of text (such as "sets").
using StoreRecord = std::map<std::string, std::string>;
using StoreRecords = std::vector<StoreRecord>;
using StoreTextLists = std::vector<std::vector<std::string>>;
using StoreValue = std::variant<std::string, double, bool, StoreRecords, StoreTextLists>;

// A local key-value store kept as one JSON file. Changes live in memory until flush() writes the whole
// store atomically. Made by Stores::open.
class Store {
public:
    Store(std::string name, std::filesystem::path file);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& name() const { return m_name; }
    // The file that keeps the store.
    const std::filesystem::path& file() const { return m_file; }

    bool has(std::string_view key) const;
    // The value under a key, or null when the key is absent.
    const StoreValue* get(std::string_view key) const;
    // Typed reads: empty when the key is absent or holds a value of another kind.
    std::optional<std::string> text(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<StoreRecords> records(std::string_view key) const;
    std::optional<StoreTextLists> textLists(std::string_view key) const;

    void set(std::string_view key, StoreValue value);
    // Yields true when the key was there.
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;

    // Writes the store to its file, replacing the previous file atomically.
    Result<void> flush() const;

private:
    void load();

    std::string m_name;
    std::filesystem::path m_file;
    std::map<std::string, StoreValue, std::less<>> m_values;
};

// Opens stores by name, each kept as "<storage>/stores/<name>.json". Opening a name twice gives the same
// store, so every user of a name sees the same values.
class Stores {
public:
    explicit Stores(std::filesystem::path storageFolder);

    // The store of a name; read from its file on first open. A corrupt file reads as an empty store
    // (with a log line). Names are letters, digits, '.', '_' and '-', not starting with '.'.
    Result<std::shared_ptr<Store>> open(std::string_view name);

    // The file that keeps the store of a name, whether or not it exists.
    Result<std::filesystem::path> fileOf(std::string_view name) const;

    // Flushes every store opened so far (orderly shutdown); a failure is logged and the others still go.
    void flushAll() const;

private:
    std::filesystem::path m_folder;
    std::map<std::string, std::shared_ptr<Store>, std::less<>> m_open;
};

} // namespace orvane
