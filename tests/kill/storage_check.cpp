// Checks a private storage folder the way the app will read it at its next start: every stored picture
// decodes, every store reads back, and no working file of an interrupted write or deletion is left.
// `orvane_storage_check [--after-kill] DIR`; with --after-kill the working files are let be, as the program
// clears them when it starts again. Prints each fault and exits with status 1 when there is one.
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "platform/store/Store.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const bool afterKill = argc == 3 && std::string(argv[1]) == "--after-kill";
    if (argc != 2 && !afterKill) {
        std::fprintf(stderr, "usage: orvane_storage_check [--after-kill] STORAGE_DIR\n");
        return 2;
    }
    const std::filesystem::path storage = argv[argc - 1];
    std::vector<std::string> faults;
    std::vector<std::string> complaints;
    orvane::log::setSink([&](std::string_view line) { complaints.emplace_back(line); });

    int pictures = 0, stores = 0;
    orvane::Stores opened(storage);
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(storage, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (!it->is_regular_file())
            continue;
        if (name.starts_with(".orvane-")) {
            if (!afterKill)
                faults.push_back("working file left: " + path.string());
        } else if (path.extension() == ".png") {
            ++pictures;
            auto bytes = orvane::files::readRegularFile(path);
            if (!bytes || !orvane::decodePng(bytes.value()))
                faults.push_back("picture does not decode: " + path.string());
        } else if (path.extension() == ".json" && path.parent_path() == storage / "stores") {
            ++stores;
            complaints.clear();
            // A store that cannot be read starts empty and says so.
            if (!opened.open(path.stem().string()) || !complaints.empty())
                faults.push_back("store does not read back: " + path.string());
        }
    }
    if (error)
        faults.push_back("cannot walk " + storage.string() + ": " + error.message());
    for (const std::string& fault : faults)
        std::printf("%s\n", fault.c_str());
    std::printf("%d pictures, %d stores, %zu faults\n", pictures, stores, faults.size());
    return faults.empty() ? 0 : 1;
}
