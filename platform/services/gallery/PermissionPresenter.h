#pragma once

#include "platform/services/common/Overlay.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane::services {

// Draws the in-app permission prompt over the app.
class PermissionPresenter {
public:
    virtual ~PermissionPresenter() = default;

    // Shows the question with an allow and a refuse button; onAnswer runs with true for allow. The
    // prompt stays until the handle is dropped.
    virtual std::unique_ptr<Overlay> ask(const std::string& question, std::function<void(bool)> onAnswer) = 0;
};

} // namespace orvane::services
