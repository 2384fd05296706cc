#pragma once

#include "platform/async/WorkerPool.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {
class Bitmap;
class Clip;
class DisplayObject;
} // namespace orvane

// Loads one file of the install folder or private storage into a display object: reads it whole inside
// load(), decodes it on a worker and calls back in a later frame. A PNG picture becomes a Bitmap; an asset
// file (a clip document with a root) becomes its root clip. A location without an extension names an asset
// file: "AppLogo" is the file "AppLogo.json". One object serves one load.
class AssetLoader {
public:
    // What a completed load hands the success callback.
    struct Notice {
        // The decoded content: the root clip of an asset file, or a Bitmap for a PNG picture.
        std::shared_ptr<orvane::DisplayObject> content;

        // The root clip of an asset file (its named children are reached from it), or null.
        std::shared_ptr<orvane::Clip> rootClip() const;
        // The picture of a PNG file, or null.
        std::shared_ptr<orvane::Bitmap> bitmap() const;
    };
    // What a failed load hands the failure callback.
    struct FailureNotice {
        // What went wrong.
        std::string text;
    };

    // A success callback taking the notice alone, or the notice and the callback data. The data is given
    // when it tests true (see callbackDataTestsTrue); otherwise a two-argument callback gets an empty value.
    class SuccessFn {
    public:
        SuccessFn() = default;
        SuccessFn(std::nullptr_t) {}
        template <typename F>
        requires std::invocable<F&, const Notice&, const std::any&> SuccessFn(F fn) : m_fn(std::move(fn)) {}
        template <typename F>
        requires(std::invocable<F&, const Notice&> && !std::invocable<F&, const Notice&, const std::any&>)
            SuccessFn(F fn)
            : m_fn([fn = std::move(fn)](const Notice& notice, const std::any&) mutable { fn(notice); }) {}

        explicit operator bool() const { return static_cast<bool>(m_fn); }
        void operator()(const Notice& notice, const std::any& data) const { m_fn(notice, data); }

    private:
        std::function<void(const Notice&, const std::any&)> m_fn;
    };
    using FailureFn = std::function<void(const FailureNotice&)>;

    AssetLoader();
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Starts loading `fileLocation` (install folder first, then private storage). The callbacks run in a
    // later frame, never inside load. A file found in neither place is logged and reaches the failure
    // callback. A failure's text names the file.
    void load(std::string_view fileLocation, SuccessFn successFn = {}, FailureFn failureFn = {},
              std::any callBackData = {});
    // Releases the decoded content (its clips stop) and drops the load: no callback runs afterwards.
    void unloadLoader();

    // The file name a location stands for: the location itself, or with ".json" added when it has no
    // extension.
    static std::string fileNameOf(std::string_view fileLocation);

    // The decoded content once the load has completed, else null.
    const std::shared_ptr<orvane::DisplayObject>& content() const;

    SuccessFn m_successFn;
    FailureFn m_failureFn;
    std::any m_callBackData;

    // The platform's decoder for this load: the background job and, after completion, its content.
    struct Decoder {
        orvane::Job job;
        std::shared_ptr<orvane::DisplayObject> content;
    };
    std::unique_ptr<Decoder> m_loader;

private:
    void complete(std::shared_ptr<orvane::DisplayObject> content);
    // Tells the failure callback; `logLine`: with the "Error Loading" line first.
    void fail(std::string text, bool logLine = true);
};
