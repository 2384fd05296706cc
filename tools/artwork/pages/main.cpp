// The generator of the colouring pages, their grid tiles and the palette textures.
//
//   orvane_artwork_pages pages ICONS_JSON DATA_DIR     pages.json and tiles.json from the OpenMoji icons
//   orvane_artwork_pages survey ICONS_JSON NAME...     part counts of candidate icons
//   orvane_artwork_pages textures DATA_DIR             Images/*.png

#include "tools/artwork/pages/PageArt.h"
#include "tools/artwork/pages/PageList.h"
#include "tools/artwork/pages/Textures.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using namespace orvane::artwork::pages;

namespace {

json readJson(const fs::path& file) {
    std::ifstream in(file);
    // A failed open is reported by file name here, while malformed text makes parse throw its own
    // error.
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the newlines as written on every platform. A failed open leaves the stream
    // failed, so the one check after the insert covers that too.
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

Icon loadIcon(const json& set, const std::string& name) {
    const json* entry = nullptr;
    if (set["icons"].contains(name))
        entry = &set["icons"][name];
    if (!entry)
        throw std::runtime_error("no icon " + name);
    // The size is looked up in the icon first, then in the whole set, then falls back to 16, so an
    // icon without its own width in a set of width 72 is 72 wide.
    double width = entry->value("width", set.value("width", 16.0));
    double height = entry->value("height", set.value("height", 16.0));
    return parseIcon(name, (*entry)["body"].get<std::string>(), width, height);
}

json document(json symbols) {
    // nlohmann reads a braced list of pairs that start with strings as an object, so this gives
    // three keys and not nested arrays.
    return {{"format", "orvane-clip"}, {"version", 1}, {"symbols", std::move(symbols)}};
}

// A black line of the icon's own width and ends along `data`.
IconElement closingLine(std::string_view data) {
    IconElement line;
    line.path = pathFromData(data);
    line.stroke = 0x000000u;
    line.strokeWidth = kIconLineWidth;
    line.cap = "round";
    line.join = "round";
    return line;
}

int runPages(const fs::path& iconsFile, const fs::path& dataDir) {
    json set = readJson(iconsFile);
    json pages = json::object(), tiles = json::object();
    // Numbers follow the order of kPageIcons from 1, so inserting or moving an entry there
    // renumbers the pages after it.
    int number = 1;
    for (const auto& entry : kPageIcons) {
        RegionOptions options;
        options.extra = entry.extra;
        options.opening = pathFromData(entry.opening);
        Icon icon = loadIcon(set, std::string(entry.icon));
        // The closing line has to join the icon before makePageArt runs, so that it is treated
        // like the icon's own lines.
        if (!entry.closing.empty())
            icon.elements.push_back(closingLine(entry.closing));
        PageArt art = makePageArt(icon, options);
        if (art.parts.size() < 2)
            throw std::runtime_error(std::string(entry.icon) + ": fewer than two parts");
        writePage(art, number, pages, tiles);
        std::cout << "Vantrel_" << number << " " << entry.icon << " parts " << art.parts.size() << "\n";
        ++number;
    }
    // Both files are written after the loop, so an icon that throws leaves the earlier files
    // untouched.
    writeText(dataDir / "artwork/game/pages.json", document(pages).dump(1) + "\n");
    writeText(dataDir / "artwork/interface/tiles.json", document(tiles).dump(1) + "\n");
    return 0;
}

int runSurvey(const fs::path& iconsFile, const std::vector<std::string>& names) {
    json set = readJson(iconsFile);
    for (const auto& name : names) {
        // Each name has its own try, so one bad icon is reported and the rest are still counted.
        // No RegionOptions are passed, so counts can differ from those of runPages for entries
        // with extra, opening or closing data.
        try {
            PageArt art = makePageArt(loadIcon(set, name));
            std::cout << name << " parts " << art.parts.size() << " lines " << art.lines.size() << "\n";
        } catch (const std::exception& e) {
            std::cout << name << " rejected: " << e.what() << "\n";
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "pages")
            return runPages(args[1], args[2]);
        if (args.size() >= 2 && args[0] == "survey")
            return runSurvey(args[1], {args.begin() + 2, args.end()});
        if (args.size() == 2 && args[0] == "textures")
            return writeTextures(fs::path(args[1]) / "Images");
    } catch (const std::exception& e) {
        std::cerr << "orvane_artwork_pages: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: orvane_artwork_pages pages ICONS_JSON DATA_DIR | survey ICONS_JSON NAME..."
                 " | textures DATA_DIR\n";
    // Exit code 2 sets wrong arguments apart from the 1 returned for an exception.
    return 2;
}
