// Writes the interface and game artwork libraries and the asset files into the install folder, and
// optionally draws previews of them.
//
//   orvane_artwork_symbols [--data DIR] [--preview DIR]
#include "tools/artwork/symbols/Library.h"
#include "tools/artwork/symbols/Preview.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace orvane::artwork;

namespace {

struct Output {
    std::string path;
    Document doc;
};

} // namespace

int main(int argc, char** argv) {
    std::string data = "data";
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            data = argv[++i];
        } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
            preview = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--data DIR] [--preview DIR]\n", argv[0]);
            return 2;
        }
    }

    std::vector<Output> outputs;
    outputs.push_back({data + "/artwork/interface/ui.json", Document()});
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
        buildPromoClip(outputs.back().doc, static_cast<int>(i));
    }
    for (const Output& o : outputs) {
        o.doc.write(o.path);
        std::printf("wrote %s\n", o.path.c_str());
    }
    if (preview.empty()) {
        return 0;
    }

    // Library previews. Pages and page tiles, by another engineer, share their names, so each library gets
    // its own preview.
    Preview lib(data);
    for (const char* doc : {"/artwork/interface/ui.json", "/artwork/interface/effects.json",
                            "/artwork/game/tools.json", "/artwork/game/strips.json", "/artwork/game/scene.json"}) {
        lib.load(data + doc);
    }
    Preview ui(data);
    for (const char* doc : {"/artwork/interface/ui.json", "/artwork/interface/tiles.json"}) {
        ui.load(data + doc);
    }
    Preview game(data);
    for (const char* doc : {"/artwork/game/tools.json", "/artwork/game/strips.json", "/artwork/game/scene.json",
                            "/artwork/game/pages.json"}) {
        game.load(data + doc);
    }
    lib.sheet({{"settingBtn", 1}, {"consentBtn", 1}, {"homeBtn", 1}, {"soundBtn", 1}, {"soundBtn", 2},
               {"supportBtn", 1}, {"ToastClip", 1}, {"Ads", 1}, {"TavroLogo", 1}, {"Frame", 1}, {"MaskFrame", 1},
               {"adFrame", 1}, {"MoreApp_1", 1}, {"MoreApp_2", 1}, {"MoreApp_3", 1}, {"MoreApp_4", 1},
               {"parentalLock", 1}, {"MoreAppsPanelBG", 1}, {"shapes", 1}, {"Particle", 1}, {"rocket", 1},
               {"transition_1", 20}, {"transition_1", 50}, {"LoadingScreen", 1}, {"_header", 1}, {"selectionBG", 1},
               {"settingsBG", 1}, {"cover", 1}},
              preview + "/interface.png");
    lib.sheet({{"OptionsPallete", 1}, {"tool_glitter", 1}, {"tool_pattern_glitter", 1}, {"tool_shape_glitter", 1},
               {"tool_eraser", 1}, {"tool_cleanAll", 1}, {"tool_undo", 1}, {"colorSelector", 1},
               {"TickMarkBtn", 1}, {"cameraButton", 1}, {"HomeBtn", 1}, {"permission", 1}, {"GlitterAnim", 10},
               {"bg", 1}, {"strip_glitter_5", 1}, {"strip_pattern_glitter_5", 1}, {"strip_shape_glitter_5", 1},
               {"tool_InnerColor_glitter", 20}},
              preview + "/game.png");
    game.gameScreen(preview + "/game-1280x720.png", 1280, 720);
    game.gameScreen(preview + "/game-1024x768.png", 1024, 768);
    game.gameScreen(preview + "/game-1600x720.png", 1600, 720);
    ui.gridScreen(preview + "/grid-1280x720.png", 1280, 720);
    lib.overlays(preview + "/overlays-1280x720.png", 1280, 720);

    Preview home(data);
    home.load(data + "/HomeScreen.json");
    home.load(data + "/artwork/interface/ui.json");
    home.homeScreen(preview + "/home-1280x720.png", 1280, 720);
    home.homeScreen(preview + "/home-1024x768.png", 1024, 768);

    Preview files(data);
    files.load(data + "/AppLogo.json");
    files.sheet({{"logo_Animation", 1}, {"logo_Animation", 20}, {"logo_Animation", 45}, {"logo_Animation", 90}},
                preview + "/applogo.png", 400, 4);
    for (std::size_t i = 0; i < promoApps().size(); ++i) {
        Preview promo(data);
        promo.load(data + "/" + promoApps()[i].file);
        promo.sheet({{"promo_Clip", 10}, {"promo_Clip", 40}, {"promo_Clip", 100}, {"promo_Close", 1}},
                    preview + "/promo-" + std::to_string(i + 1) + ".png", 400, 4);
    }
    std::printf("previews in %s\n", preview.c_str());
    return 0;
}
