#pragma once

#include "platform/assets/Document.h"
#include "platform/core/Result.h"
#include "platform/display/Forward.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::assets {

// The symbols of every library document (*.json, no root) of one folder, made by name. Read once;
// it never changes afterwards. Placements refer to symbols of their own document only, so each
// symbol is made by the document that defines it.
class ArtworkLibrary {
public:
    ArtworkLibrary() = default;

    // Reads and decodes every *.json file of folder; bitmap paths resolve inside resourceFolder.
    // A file that fails to decode, a document with a root, or a symbol name defined in two files
    // (the error names both) fails the whole library.
    static Result<ArtworkLibrary> load(const std::filesystem::path& folder,
                                       const std::filesystem::path& resourceFolder);

    // A new instance of the symbol, or nullptr for a name the library does not hold. Main thread.
    std::shared_ptr<DisplayObject> make(std::string_view name) const;
    bool has(std::string_view name) const;
    // Every symbol name, sorted.
    std::vector<std::string> names() const;

private:
    std::vector<Document> m_documents;
    std::map<std::string, std::size_t, std::less<>> m_documentOf; // symbol name -> index in m_documents
};

} // namespace orvane::assets
