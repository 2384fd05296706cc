#include "app/Global.h"
#include "app/SoundManager.h"
#include "app/Utilities.h"

void Utilities::playAppBgMusic() {
    SoundManager& sound = SoundManager::getInstance();
    // Stopping first makes every call with the switch on restart the music from its beginning.
    sound.stopBG();
    if (Global::playAppBg == "true")
        sound.playBG("Sounds/Coloring pages.mp3");
}
