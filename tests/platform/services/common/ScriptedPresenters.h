#pragma once

#include "platform/services/common/Overlay.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvane::services::scripted {

// Stands in for a drawn overlay: counts how many are on screen, and keeps the callback that a tap on
// one of its buttons would run.
template <typename Answer> class ScriptedOverlays {
public:
    class Handle : public Overlay {
    public:
        explicit Handle(int& onScreen) : m_onScreen(onScreen) { ++m_onScreen; }
        ~Handle() override { --m_onScreen; }

    private:
        int& m_onScreen;
    };

    std::unique_ptr<Overlay> add(std::function<void(Answer)> onAnswer) {
        answers.push_back(std::move(onAnswer));
        return std::make_unique<Handle>(onScreen);
    }

    // The user taps the answer on the newest overlay.
    void tap(Answer answer) { answers.back()(answer); }

    int onScreen = 0;
    std::vector<std::function<void(Answer)>> answers;
};

} // namespace orvane::services::scripted
