#pragma once

#include "platform/display/Container.h"
#include "platform/time/Timers.h"

#include <memory>
#include <string>
#include <string_view>

// A short message that, after a delay, slides down from above the top edge of the stage, fades out over
// six seconds and removes itself. Make it with std::make_shared and let it run: it keeps itself alive until
// it is gone.
class Toast : public std::enable_shared_from_this<Toast> {
public:
    // Shows `_txt` centred between the stage x coordinates `_x1` and `_x2`, starting after `timerLength` ms.
    void showToast(const std::string& _txt, double _x1, double _x2, int timerLength);

    // Takes the clip off the stage and drops it; the toast does this itself when its fade ends.
    void removeAllStuff();

    // The text field (of the four "txtcjk", "txtarab", "txtthai", "txtrest") that shows a text on a device
    // whose first preferred language is `languageTag`.
    static std::string_view textFieldFor(std::string_view languageTag);

    // Hides the four text fields of `clip` and shows `text` in the one that suits the device's first
    // preferred language. Any clip that carries a message or a localised text uses this.
    static void setClipText(orvane::Container& clip, const std::string& text);

    std::shared_ptr<orvane::Container> m_ToastClip;
    orvane::Timer m_timer;

private:
    void slideIn();
};
