#pragma once

#include "platform/assets/ClipData.h"
#include "platform/core/Result.h"
#include "platform/display/Forward.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::assets {

// A document's validated content with its pictures decoded. Immutable once made, so instances
// and threads can share it; display objects are never part of it.
struct DecodedContent {
    ClipData data;
    // One per ClipData::bitmaps entry.
    std::vector<std::shared_ptr<const PixelBuffer>> bitmaps;
    // Bitmap fills drawn with a path opacity below 1: the picture with its alpha scaled, keyed by
    // (bitmap index, opacity).
    std::map<std::pair<std::uint32_t, double>, std::shared_ptr<const PixelBuffer>> fadedBitmaps;
};

// A decoded clip document that makes display objects of its symbols.
//
// Threads: decode() does all the work that may take long (reading and validating the JSON,
// reading and decoding every PNG) and touches no display object, so an asynchronous loader runs
// it on a worker and hands the Document to the main thread. make() and makeRoot() build display
// objects and so belong to the main thread, like the objects they return. Pixel buffers are shared
// read-only between instances; display objects never are.
class Document {
public:
    explicit Document(std::shared_ptr<const DecodedContent> content);

    // A new instance of a named symbol, or nullptr for an unknown name.
    std::shared_ptr<DisplayObject> make(std::string_view name) const;
    // A new instance of the root symbol, or nullptr when the document has no root.
    std::shared_ptr<DisplayObject> makeRoot() const;
    bool has(std::string_view name) const;
    bool hasRoot() const { return m_content->data.root.has_value(); }
    // Names of the document's symbols, sorted.
    std::vector<std::string> names() const;

    const std::shared_ptr<const DecodedContent>& content() const { return m_content; }

private:
    std::shared_ptr<const DecodedContent> m_content;
};

// Picture files already decoded, by their resolved path, so documents that use the same file share
// its pixels. Documents decoding side by side may share one.
class BitmapCache {
public:
    std::shared_ptr<const PixelBuffer> find(const std::filesystem::path& file) const;
    // Keeps the pixels of a file; when another decoder kept that file's first, returns those.
    std::shared_ptr<const PixelBuffer> keep(const std::filesystem::path& file,
                                            std::shared_ptr<const PixelBuffer> pixels);

private:
    mutable std::mutex m_mutex;
    std::map<std::filesystem::path, std::shared_ptr<const PixelBuffer>> m_pixels;
};

// Decodes a clip document. Bitmap paths resolve inside resourceFolder and may not leave it, through
// ".." or a symbolic link alike. Fails with a message naming the fault (and the limit, if one was
// broken); never makes a display object, so it is safe on a worker thread.
Result<Document> decode(std::span<const std::uint8_t> bytes, const std::filesystem::path& resourceFolder,
                        BitmapCache* cache = nullptr);
Result<Document> decode(std::string_view text, const std::filesystem::path& resourceFolder,
                        BitmapCache* cache = nullptr);

// The descendant reached by a path of child names separated by '.' ("playMc.playBtn._inner"), or
// nullptr when a step is missing.
DisplayObject* findChild(DisplayObject& root, std::string_view path);

// The file a bitmap path names: inside resourceFolder after following links, or an Error.
Result<std::filesystem::path> resolveResource(const std::filesystem::path& resourceFolder,
                                              std::string_view path);

} // namespace orvane::assets
