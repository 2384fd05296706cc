#pragma once

#include "platform/assets/Document.h"
#include "platform/core/Result.h"
#include "platform/display/Forward.h"

#include <filesystem>
#include <future>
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
    ArtworkLibrary();

    // Reads and decodes every *.json file of folder, the files side by side on threads of their own;
    // bitmap paths resolve inside resourceFolder. `required` names the files that must be among them
    // ("pages.json"). A required file that is missing or no regular file, a file that fails to decode, a
    // document with a root, or a symbol name defined in two files (the error names both) fails the whole
    // library.
    static Result<ArtworkLibrary> load(const std::filesystem::path& folder,
                                       const std::filesystem::path& resourceFolder,
                                       std::vector<std::string> required = {});
    // The same reading, going on in the background: the library can be kept and published at once,
    // and its first use waits for what is still being read. A library that fails holds no symbol
    // (status() tells why).
    static ArtworkLibrary loadInBackground(const std::filesystem::path& folder,
                                           const std::filesystem::path& resourceFolder,
                                           std::vector<std::string> required = {});

    // A new instance of the symbol, or nullptr for a name the library does not hold. Main thread.
    std::shared_ptr<DisplayObject> make(std::string_view name) const;
    bool has(std::string_view name) const;
    // Every symbol name, sorted.
    std::vector<std::string> names() const;
    // Whether the library was read whole (waits for the reading).
    Result<void> status() const;
    // Whether the reading has ended, so that nothing waits for it any more.
    bool ready() const;

private:
    struct Contents {
        std::vector<Document> documents;
        std::map<std::string, std::size_t, std::less<>> documentOf; // symbol name -> index in documents
        std::string error;                                          // empty when read whole
    };
    const Contents& contents() const { return *m_contents.get(); }

    std::shared_future<std::shared_ptr<const Contents>> m_contents;
};

} // namespace orvane::assets
