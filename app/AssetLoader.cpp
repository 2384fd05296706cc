#include "app/AssetLoader.h"

#include "app/CallbackData.h"
#include "app/Utilities.h"
#include "platform/assets/Document.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <array>
#include <variant>

namespace {

using Decoded = std::variant<orvane::PixelBuffer, orvane::assets::Document>;

bool isPng(const orvane::Bytes& bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

// Runs on a worker: touches no display object. A file named ".png" is a picture or nothing: its bytes never
// reach the clip decoder.
orvane::Result<Decoded> decode(const orvane::Bytes& bytes, const std::filesystem::path& resourceFolder,
                               bool namedPng) {
    if (namedPng && !isPng(bytes))
        return orvane::makeError("not a PNG picture");
    if (isPng(bytes)) {
        auto picture = orvane::decodePng(bytes);
        if (!picture)
            return picture.error();
        return Decoded(std::move(picture).value());
    }
    auto document = orvane::assets::decode(std::span<const std::uint8_t>(bytes), resourceFolder);
    if (!document)
        return document.error();
    return Decoded(std::move(document).value());
}

void stopClips(orvane::DisplayObject& object) {
    if (auto* clip = dynamic_cast<orvane::Clip*>(&object))
        clip->stop();
    if (auto* container = dynamic_cast<orvane::Container*>(&object))
        for (const auto& child : container->children())
            stopClips(*child);
}

} // namespace

std::shared_ptr<orvane::Clip> AssetLoader::Notice::rootClip() const {
    return std::dynamic_pointer_cast<orvane::Clip>(content);
}

std::shared_ptr<orvane::Bitmap> AssetLoader::Notice::bitmap() const {
    return std::dynamic_pointer_cast<orvane::Bitmap>(content);
}

AssetLoader::AssetLoader() : m_loader(std::make_unique<Decoder>()) {}

AssetLoader::~AssetLoader() = default;

std::string AssetLoader::fileNameOf(std::string_view fileLocation) {
    const std::string name(fileLocation);
    if (std::filesystem::path(name).has_extension())
        return name;
    return name + ".json";
}

const std::shared_ptr<orvane::DisplayObject>& AssetLoader::content() const {
    static const std::shared_ptr<orvane::DisplayObject> none;
    return m_loader ? m_loader->content : none;
}

void AssetLoader::load(std::string_view fileLocation, SuccessFn successFn, FailureFn failureFn,
                       std::any callBackData) {
    const Utilities::File file = Utilities::getFileFromString(fileNameOf(fileLocation));
    m_successFn = std::move(successFn);
    m_failureFn = std::move(failureFn);
    m_callBackData = std::move(callBackData);
    if (!m_loader)
        return;

    // A file found in neither place reaches the failure callback as well, in a later frame like any outcome,
    // so that a screen waiting for a packaged file can tell that it will never come.
    const bool found = file.exists();
    if (!found)
        orvane::log::line("AssetLoader :: Find Not Found " + file.url());

    // The whole file is read here, in the calling frame; only the decoding runs in the background.
    const orvane::Files& places = *orvane::Services::current().files;
    auto bytes = !found ? orvane::Result<orvane::Bytes>(orvane::makeError(
                              fileNameOf(fileLocation) + " is neither in the install folder " +
                              places.install.root().string() + " nor in private storage"))
                        : (file.inInstallFolder ? places.install : places.storage).readBytes(file.location);
    const bool namedPng = std::filesystem::path(file.location).extension() == ".png";
    auto work = [bytes = std::move(bytes), folder = file.folder, namedPng,
                 url = file.url()]() -> orvane::Result<Decoded> {
        if (!bytes)
            return bytes.error();
        auto decoded = decode(bytes.value(), folder, namedPng);
        if (!decoded)
            return orvane::makeError(url + ": " + decoded.error().message);
        return decoded;
    };
    m_loader->job = orvane::Services::current().runtime->workers().run(
        std::move(work), [this, found, url = file.url()](orvane::Result<Decoded> decoded) {
            if (!decoded) {
                // A file found nowhere has had its log line.
                fail(decoded.error().message, found);
                return;
            }
            if (auto* picture = std::get_if<orvane::PixelBuffer>(&decoded.value())) {
                complete(std::make_shared<orvane::Bitmap>(
                    std::make_shared<const orvane::PixelBuffer>(std::move(*picture))));
                return;
            }
            // Display objects belong to the main thread, so the root is made here, not on the worker.
            auto root = std::get<orvane::assets::Document>(decoded.value()).makeRoot();
            if (!root) {
                fail(url + ": the file has no root symbol");
                return;
            }
            complete(std::move(root));
        });
}

void AssetLoader::complete(std::shared_ptr<orvane::DisplayObject> content) {
    m_loader->content = std::move(content);
    // Both callbacks are let go before the call: a callback may hold the last reference to this loader.
    SuccessFn success = std::move(m_successFn);
    m_successFn = {};
    m_failureFn = {};
    if (!success)
        return;
    const std::any data = callbackDataTestsTrue(m_callBackData) ? m_callBackData : std::any{};
    const Notice notice{m_loader->content};
    success(notice, data);
}

void AssetLoader::fail(std::string text, bool logLine) {
    if (logLine)
        orvane::log::line("Error Loading " + text);
    FailureFn failure = std::move(m_failureFn);
    m_successFn = {};
    m_failureFn = {};
    if (failure)
        failure(FailureNotice{std::move(text)});
}

void AssetLoader::unloadLoader() {
    if (m_loader && m_loader->content)
        stopClips(*m_loader->content);
    m_successFn = {};
    m_failureFn = {};
    m_callBackData = std::any{};
    // Dropping the decoder drops its job, so a later completion or failure calls nothing.
    m_loader.reset();
}
