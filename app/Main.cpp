#include "app/Main.h"

#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/assets/ArtworkLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Services.h"

namespace {

// Display objects live in shared pointers. The holder is never released, so no display object outlives the
// runtime in a static destructor at exit; the instance is made anew after a reset.
std::shared_ptr<Main>& instance() {
    static auto* held = new std::shared_ptr<Main>();
    return *held;
}

} // namespace

Main& Main::getInstance() {
    if (!instance())
        instance().reset(new Main());
    return *instance();
}

void Main::resetState() {
    instance().reset();
}

void Main::AddLoadingScreen() {
    if (loadingScreen)
        return;
    const orvane::assets::ArtworkLibrary* artwork = orvane::Services::current().interfaceArtwork;
    loadingScreen = artwork ? artwork->make("LoadingScreen") : nullptr;
    if (!loadingScreen) {
        orvane::log::line("Main :: LoadingScreen artwork missing");
        return;
    }
    Global::_stage->addChild(loadingScreen);
    Utilities::scalingHeight(*loadingScreen, 1.02);
    Utilities::placing(*loadingScreen, Global::stageCenterX, Global::stageCenterY);
    orvane::log::line("AddLoadingScreen...");
}

void Main::RemoveLoadingScreen() {
    if (!loadingScreen)
        return;
    loadingScreen->removeFromParent();
    loadingScreen.reset();
    orvane::log::line("RemoveLoadingScreen...");
}
