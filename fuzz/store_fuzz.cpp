// A store file is whatever is left in private storage: an older version's, a half-restored backup, a
// hand-edited one. Whatever the store accepts must write back and read again as the same values.
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/store/Store.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path g_file;

// NaN is kept as null and reads back as NaN, which equals nothing.
bool same(const orvane::StoreValue& a, const orvane::StoreValue& b) {
    if (const double* x = std::get_if<double>(&a)) {
        const double* y = std::get_if<double>(&b);
        return y != nullptr && (*x == *y || (std::isnan(*x) && std::isnan(*y)));
    }
    return a == b;
}

bool sameValues(const orvane::Store& a, const orvane::Store& b) {
    if (a.keys() != b.keys())
        return false;
    for (const std::string& key : a.keys()) {
        if (!same(*a.get(key), *b.get(key)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const orvane::test::TempFolder folder("orvane-store-fuzz-"); // removed when the fuzzer exits
    g_file = folder / "fuzz.json";
    orvane::log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An unreadable file is kept aside under a new name; each input starts from an empty folder.
    std::filesystem::remove_all(g_file.parent_path());
    std::filesystem::create_directories(g_file.parent_path());
    // A plain write: the store's own atomic write, with its flush to disk, is what flush() exercises.
    std::ofstream(g_file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const orvane::Store read("fuzz", g_file);
    for (const std::string& key : read.keys()) {
        (void)read.text(key);
        (void)read.number(key);
        (void)read.boolean(key);
        (void)read.records(key);
        (void)read.textLists(key);
    }
    if (!read.flush())
        std::abort();
    const orvane::Store again("fuzz", g_file);
    if (!sameValues(read, again))
        std::abort();
    return 0;
}
