#include "main/AppWiring.h"

#include "app/AppHooks.h"
#include "game/Vantrel.h"
#include "screens/HomeScreen.h"
#include "screens/ParentalLock.h"
#include "screens/SelectionScreen.h"
#include "screens/SettingScreen.h"
#include "screens/SplashScreen.h"

void wireApp() {
    AppHooks& hooks = AppHooks::get();
    hooks.showSplashScreen = &SplashScreen::show;
    hooks.showPageGrid = &SelectionScreen::show;

    hooks.exitSplashScreen = &SplashScreen::exitApp;
    hooks.exitHomeScreen = &HomeScreen::exitApp;
    hooks.pageGridBuilt = &SelectionScreen::isBuilt;
    hooks.leavePageGrid = [] { SelectionScreen::removeAllStuff(); };
    hooks.leaveGame = [] {
        if (Vantrel::Instance)
            Vantrel::Instance->goback();
    };
    hooks.closeSettings = &SettingScreen::removeAllStuff;
    hooks.closeParentalLock = &ParentalLock::removeAllStuff;
}
