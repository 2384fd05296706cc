#include "platform/assets/ArtworkLibrary.h"

#include "platform/files/Files.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace orvane::assets {

namespace {

// Decoding a library document touches no display object, so the files decode side by side.
Result<Document> decodeFile(const std::filesystem::path& path, const std::filesystem::path& resourceFolder,
                            BitmapCache* bitmaps) {
    auto bytes = files::readRegularFile(path);
    if (!bytes)
        return bytes.error();
    auto document = decode(std::span<const std::uint8_t>(bytes.value()), resourceFolder, bitmaps);
    if (!document)
        return makeError(path.string() + ": " + document.error().message);
    if (document.value().hasRoot())
        return makeError(path.string() + ": a library document has no 'root'");
    return document;
}

} // namespace

ArtworkLibrary::ArtworkLibrary() {
    std::promise<std::shared_ptr<const Contents>> empty;
    empty.set_value(std::make_shared<const Contents>());
    m_contents = empty.get_future().share();
}

ArtworkLibrary ArtworkLibrary::loadInBackground(const std::filesystem::path& folder,
                                                const std::filesystem::path& resourceFolder,
                                                std::vector<std::string> required) {
    ArtworkLibrary library;
    // A thread of its own that nobody joins: an app that quits while its artwork is still being read
    // does not wait for it. The thread holds everything it uses.
    auto reading = std::make_shared<std::promise<std::shared_ptr<const Contents>>>();
    library.m_contents = reading->get_future().share();
    std::thread([reading, folder, resourceFolder, required = std::move(required)] {
        reading->set_value([&] {
            auto contents = std::make_shared<Contents>();
            auto entries = files::list(folder);
            if (!entries) {
                contents->error = "artwork library '" + folder.string() + "': " + entries.error().message;
                return std::shared_ptr<const Contents>(std::move(contents));
            }
            // The required files are read whatever is in their place, so that a missing one or a folder
            // there fails with its name; the other documents only when they are regular files.
            std::vector<std::string> names = required;
            for (const std::string& name : entries.value()) {
                const std::filesystem::path path = folder / name;
                if (path.extension() == ".json" && std::filesystem::is_regular_file(path) &&
                    std::find(required.begin(), required.end(), name) == required.end())
                    names.push_back(name);
            }
            // Shared by the decoders; it outlives them, as every one is joined below.
            auto bitmaps = std::make_shared<BitmapCache>();
            std::vector<std::future<Result<Document>>> decoding;
            for (const std::string& name : names)
                decoding.push_back(
                    std::async(std::launch::async, decodeFile, folder / name, resourceFolder, bitmaps.get()));
            // Joined in file order, so the first fault reported is the first file's.
            for (std::size_t i = 0; i < decoding.size(); ++i) {
                auto document = decoding[i].get();
                if (!contents->error.empty())
                    continue;
                if (!document) {
                    contents->error = document.error().message;
                    continue;
                }
                std::size_t index = contents->documents.size();
                for (const std::string& symbol : document.value().names()) {
                    auto [it, added] = contents->documentOf.emplace(symbol, index);
                    if (!added) {
                        contents->error = "symbol '" + symbol + "' is defined in both " + names[it->second] +
                                          " and " + names[i];
                        break;
                    }
                }
                contents->documents.push_back(std::move(document).value());
            }
            if (!contents->error.empty()) {
                contents->documents.clear();
                contents->documentOf.clear();
            }
            return std::shared_ptr<const Contents>(std::move(contents));
        }());
    }).detach();
    return library;
}

Result<ArtworkLibrary> ArtworkLibrary::load(const std::filesystem::path& folder,
                                            const std::filesystem::path& resourceFolder,
                                            std::vector<std::string> required) {
    ArtworkLibrary library = loadInBackground(folder, resourceFolder, std::move(required));
    if (auto read = library.status(); !read)
        return read.error();
    return library;
}

Result<void> ArtworkLibrary::status() const {
    if (!contents().error.empty())
        return makeError(contents().error);
    return {};
}

bool ArtworkLibrary::ready() const {
    return m_contents.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<DisplayObject> ArtworkLibrary::make(std::string_view name) const {
    const Contents& c = contents();
    auto found = c.documentOf.find(name);
    return found == c.documentOf.end() ? nullptr : c.documents[found->second].make(name);
}

bool ArtworkLibrary::has(std::string_view name) const {
    return contents().documentOf.contains(name);
}

std::vector<std::string> ArtworkLibrary::names() const {
    const Contents& c = contents();
    std::vector<std::string> out;
    out.reserve(c.documentOf.size());
    for (const auto& entry : c.documentOf)
        out.push_back(entry.first);
    return out;
}

} // namespace orvane::assets
