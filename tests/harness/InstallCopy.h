#pragma once

#include "tests/harness/AppHarness.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace orvane {

// A copy of the packaged install folder, so that a test can make a packaged file go missing or break it.
// Removed with the object.
struct InstallCopy {
    test::TempFolder temp;
    std::filesystem::path folder = temp / "install";

    InstallCopy() {
        std::filesystem::copy(HarnessOptions::defaultInstallFolder(), folder,
                              std::filesystem::copy_options::recursive);
    }
    InstallCopy(const InstallCopy&) = delete;
    InstallCopy& operator=(const InstallCopy&) = delete;

    void remove(const std::string& name) const { std::filesystem::remove(folder / name); }
    void replace(const std::string& name, const std::string& content) const {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << content;
    }
};

} // namespace orvane
