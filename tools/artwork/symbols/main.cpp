// Writes the interface and game artwork libraries and the asset files into the install folder.
//
//   orvane_artwork_symbols [--data DIR]
#include "tools/artwork/symbols/Library.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace orvane::artwork;

namespace {

// Each entry pairs a document with the path it will be saved to. The program queues an entry, has
// a build function fill its document in place, and starts writing only once the whole list is
// built.
struct Output {
    std::string path;
    Document doc;
};

} // namespace

int main(int argc, char** argv) {
    std::string data = "data";
    for (int i = 1; i < argc; ++i) {
        // A trailing --data with no value fails the bound check and ends in the usage message with
        // exit code 2; if the option is repeated, the last directory wins.
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            data = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--data DIR]\n", argv[0]);
            return 2;
        }
    }

    std::vector<Output> outputs;
    outputs.push_back({data + "/artwork/interface/ui.json", Document()});
    // Fetch back() afresh after each push_back: growth can move the entries, leaving an earlier
    // reference dangling.
    buildInterface(outputs.back().doc);
    outputs.push_back({data + "/artwork/interface/effects.json", Document()});
    buildEffects(outputs.back().doc);
    outputs.push_back({data + "/artwork/game/tools.json", Document()});
    buildTools(outputs.back().doc);
    outputs.push_back({data + "/artwork/game/strips.json", Document()});
    buildStrips(outputs.back().doc);
    outputs.push_back({data + "/artwork/game/scene.json", Document()});
    buildScene(outputs.back().doc);
    outputs.push_back({data + "/AppLogo.json", Document("AppLogo")});
    buildAppLogo(outputs.back().doc);
    outputs.push_back({data + "/HomeScreen.json", Document("HomeScreen")});
    buildHomeScreen(outputs.back().doc);
    for (std::size_t i = 0; i < promoApps().size(); ++i) {
        outputs.push_back({data + "/" + promoApps()[i].file, Document("Promo")});
        // The same index picks the file name and the clip, keeping them paired.
        buildPromoClip(outputs.back().doc, static_cast<int>(i));
    }
    for (const Output& o : outputs) {
        o.doc.write(o.path);
        std::printf("wrote %s\n", o.path.c_str());
    }
    return 0;
}
