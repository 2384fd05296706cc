/*
 * Queues scripted input as backend events, derives time from a count of finished frames, and
 * writes pixel buffers to PNG files. The input methods only append to one script, which
 * pollEvents() hands over whole, so events keep the order of the calls.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/files/Files.h"
#include "platform/render/Png.h"

#include <cmath>

namespace orvane {

using Kind = BackendEvent::Kind;

void HeadlessBackend::press(double x, double y, int pointer) {
    m_script.push_back({Kind::PointerDown, x, y, pointer});
}
void HeadlessBackend::move(double x, double y, int pointer) {
    m_script.push_back({Kind::PointerMove, x, y, pointer});
}
void HeadlessBackend::release(double x, double y, int pointer) {
    m_script.push_back({Kind::PointerUp, x, y, pointer});
}

void HeadlessBackend::tap(double x, double y, int pointer) {
    press(x, y, pointer);
    release(x, y, pointer);
}

// The zeros fill the position and pointer fields that precede the key in the event.
void HeadlessBackend::key(Key key) {
    m_script.push_back({Kind::KeyDown, 0, 0, 0, key});
    m_script.push_back({Kind::KeyUp, 0, 0, 0, key});
}

void HeadlessBackend::activate() {
    m_script.push_back({Kind::Activate});
}
void HeadlessBackend::deactivate() {
    m_script.push_back({Kind::Deactivate});
}
void HeadlessBackend::close() {
    m_script.push_back({Kind::Quit});
}

std::int64_t HeadlessBackend::now() {
    // Computed from the tick total, so rounding never adds up: 60 ticks give exactly 1000 ms,
    // where adding a rounded 17 each time would give 1020.
    return std::llround(static_cast<double>(m_ticks) * 1000.0 / kFramesPerSecond);
}

void HeadlessBackend::pollEvents(std::vector<BackendEvent>& out) {
    // Appends, keeping what the caller already has in the list, then clears the script so that
    // each event is delivered once.
    out.insert(out.end(), m_script.begin(), m_script.end());
    m_script.clear();
}

Result<void> writePngFile(const PixelBuffer& pixels, const std::filesystem::path& path) {
    std::error_code error;
    // Made absolute first because a bare "shot.png" has no parent path to test; this way the
    // current folder is checked.
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    // A mistyped folder is an error, not a folder made on the quiet.
    if (error || !std::filesystem::is_directory(file.parent_path(), error))
        return makeError("cannot write " + path.string() + ": no folder " + file.parent_path().string());
    auto png = encodePng(pixels);
    if (!png)
        return png.error();
    if (auto written = files::write(file, png.value()); !written)
        return makeError("cannot write " + path.string() + ": " + written.error().message);
    return {};
}

} // namespace orvane
