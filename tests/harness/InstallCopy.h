#pragma once

#include "tests/harness/AppHarness.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace orvane {

// A copy of the packaged install folder, so that a test can make a packaged file go missing or break it.
// Removed with the object.
struct InstallCopy {
    std::filesystem::path folder;

    InstallCopy() {
        namespace fs = std::filesystem;
        folder = fs::temp_directory_path() / ("orvane_install_copy_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::copy(HarnessOptions::defaultInstallFolder(), folder, fs::copy_options::recursive);
    }
    ~InstallCopy() { std::filesystem::remove_all(folder); }
    InstallCopy(const InstallCopy&) = delete;
    InstallCopy& operator=(const InstallCopy&) = delete;

    void remove(const std::string& name) const { std::filesystem::remove(folder / name); }
    void replace(const std::string& name, const std::string& content) const {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << content;
    }
};

} // namespace orvane
