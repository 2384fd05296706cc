#pragma once

#include <filesystem>

namespace orvane::artwork::pages {

// Renders contact sheets of the written pages, tiles and textures from the files under `dataDir`
// into `outDir` (pages as the child first sees them, pages with every part painted, tiles,
// textures repeated 2x2 so seams show), pages in rows of ten from Vantrel_1. Returns 0 on success.
int writePreviews(const std::filesystem::path& dataDir, const std::filesystem::path& outDir);

} // namespace orvane::artwork::pages
