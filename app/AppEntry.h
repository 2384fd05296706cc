#pragma once

#include "platform/display/Clip.h"
#include "platform/events/Listener.h"

// The entry object: the root clip the program puts on the stage. On its first frame it runs the app's
// start-up sequence, once per run; from then on completions drive the app.
class AppEntry : public orvane::Clip {
public:
    AppEntry();

private:
    void startUp();

    orvane::Listener m_firstFrame;
};
