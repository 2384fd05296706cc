#include "main/AppWiring.h"

#include "app/AppHooks.h"
#include "screens/SelectionScreen.h"
#include "screens/SplashScreen.h"

void wireApp() {
    AppHooks& hooks = AppHooks::get();
    hooks.showSplashScreen = &SplashScreen::show;
    hooks.showPageGrid = &SelectionScreen::show;
}
