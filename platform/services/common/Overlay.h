#pragma once

namespace orvane::services {

// Something a desktop layer has drawn over the app (a form, a prompt); it leaves the screen when the
// handle is dropped.
class Overlay {
public:
    virtual ~Overlay() = default;
};

} // namespace orvane::services
