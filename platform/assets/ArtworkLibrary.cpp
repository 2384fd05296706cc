#include "platform/assets/ArtworkLibrary.h"

#include "platform/files/Files.h"

namespace orvane::assets {

Result<ArtworkLibrary> ArtworkLibrary::load(const std::filesystem::path& folder,
                                            const std::filesystem::path& resourceFolder) {
    auto entries = files::list(folder);
    if (!entries)
        return makeError("artwork library '" + folder.string() + "': " + entries.error().message);
    ArtworkLibrary library;
    std::vector<std::string> fileOf; // file name of each document, for the duplicate message
    BitmapCache bitmaps;
    for (const std::string& name : entries.value()) {
        std::filesystem::path path = folder / name;
        if (path.extension() != ".json" || !std::filesystem::is_regular_file(path))
            continue;
        auto bytes = files::readBytes(path);
        if (!bytes)
            return bytes.error();
        auto document = decode(std::span<const std::uint8_t>(bytes.value()), resourceFolder, &bitmaps);
        if (!document)
            return makeError(path.string() + ": " + document.error().message);
        if (document.value().hasRoot())
            return makeError(path.string() + ": a library document has no 'root'");
        std::size_t index = library.m_documents.size();
        for (const std::string& symbol : document.value().names()) {
            auto [it, added] = library.m_documentOf.emplace(symbol, index);
            if (!added)
                return makeError("symbol '" + symbol + "' is defined in both " + fileOf[it->second] +
                                 " and " + name);
        }
        library.m_documents.push_back(std::move(document).value());
        fileOf.push_back(name);
    }
    return library;
}

std::shared_ptr<DisplayObject> ArtworkLibrary::make(std::string_view name) const {
    auto found = m_documentOf.find(name);
    return found == m_documentOf.end() ? nullptr : m_documents[found->second].make(name);
}

bool ArtworkLibrary::has(std::string_view name) const {
    return m_documentOf.contains(name);
}

std::vector<std::string> ArtworkLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(m_documentOf.size());
    for (const auto& entry : m_documentOf)
        out.push_back(entry.first);
    return out;
}

} // namespace orvane::assets
