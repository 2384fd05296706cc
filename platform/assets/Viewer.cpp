/*
 * Builds one piece of artwork and puts it on the stage as the only content, apart from an optional
 * checkerboard behind it. showArtwork() picks one of two loaders by whether a symbol name was
 * given, and both hand back a display object or an error. Everything that can fail comes before
 * the stage is touched, so a failed request leaves the previous picture standing.
 */
#include "platform/assets/Viewer.h"

#include "platform/assets/ArtworkLibrary.h"
#include "platform/assets/Document.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"

#include <algorithm>

namespace orvane::assets {
namespace {

constexpr double kMarginFraction = 0.05;
constexpr int kCheckerSquare = 16;

// The first library that has the name wins, and the second is loaded only if the first lacks it. A
// missing folder is skipped, but a library that fails to load ends the search with its error.
Result<std::shared_ptr<DisplayObject>> makeFromLibraries(const std::string& name,
                                                         const std::filesystem::path& installFolder) {
    for (const char* folder : {"artwork/interface", "artwork/game"}) {
        std::filesystem::path path = installFolder / folder;
        if (!files::exists(path))
            continue;
        auto library = ArtworkLibrary::load(path, installFolder);
        if (!library)
            return library.error();
        if (auto object = library.value().make(name))
            return object;
    }
    return makeError("no symbol named '" + name + "' in the artwork libraries of '" + installFolder.string() +
                     "'");
}

Result<std::shared_ptr<DisplayObject>> makeFromFile(const std::filesystem::path& file) {
    auto bytes = files::readRegularFile(file);
    if (!bytes)
        return bytes.error();
    // A bare file name has an empty parent path, so "." stands in for it as the resource folder.
    auto document = decode(std::span<const std::uint8_t>(bytes.value()),
                           file.parent_path().empty() ? "." : file.parent_path());
    if (!document)
        return makeError(file.string() + ": " + document.error().message);
    auto root = document.value().makeRoot();
    if (!root)
        return makeError(file.string() + ": the document has no 'root'");
    return root;
}

std::shared_ptr<Shape> checkerboard(int width, int height) {
    auto board = std::make_shared<Shape>();
    Graphics& g = board->graphics();
    g.beginFill(0xffffff);
    g.drawRect(0, 0, width, height);
    g.endFill();
    g.beginFill(0xe4e4e4);
    for (int y = 0; y < height; y += kCheckerSquare) {
        // Odd rows start one square in: row 0 draws at x = 0, 32, 64 and row 1 at 16, 48, 80, and
        // the white base shows between them.
        for (int x = (y / kCheckerSquare % 2) * kCheckerSquare; x < width; x += 2 * kCheckerSquare)
            g.drawRect(x, y, kCheckerSquare, kCheckerSquare);
    }
    g.endFill();
    board->setMouseEnabled(false);
    return board;
}

} // namespace

Result<std::shared_ptr<DisplayObject>> showArtwork(Stage& stage, const ViewRequest& request,
                                                   const std::filesystem::path& installFolder) {
    auto made = request.symbol.empty() ? makeFromFile(request.file)
                                       : makeFromLibraries(request.symbol, installFolder);
    if (!made)
        return made.error();
    std::shared_ptr<DisplayObject> object = std::move(made).value();

    // Null for anything that is not a clip, which then counts as having one frame, so only frame 1
    // passes the check below.
    auto* clip = dynamic_cast<Clip*>(object.get());
    int frames = clip ? clip->totalFrames() : 1;
    if (request.frame < 1 || request.frame > frames)
        return makeError("frame " + std::to_string(request.frame) + " is outside 1.." +
                         std::to_string(frames));
    if (clip)
        clip->gotoAndStop(request.frame);

    stage.removeChildren();
    if (request.background == ViewBackground::Checkerboard) {
        stage.addChild(checkerboard(stage.stageWidth(), stage.stageHeight()));
    } else {
        stage.setColor(0xf0f0f0);
    }

    double width = stage.stageWidth(), height = stage.stageHeight();
    double margin = kMarginFraction * std::min(width, height);
    // Measured after the clip has moved to its frame, so that the fit is made for the picture that
    // will be shown.
    Rect bounds = object->localBounds();
    // Empty bounds keep scale 1, which also avoids dividing by a zero size.
    double scale = 1;
    if (!bounds.empty())
        scale = std::min((width - 2 * margin) / bounds.width, (height - 2 * margin) / bounds.height);
    double centreX = bounds.x + bounds.width / 2, centreY = bounds.y + bounds.height / 2;
    // Maps the centre of the bounds to the centre of the stage. On an 800 x 600 stage the margin
    // is 30, so bounds of 100 x 50 at (0, 0) get scale min(7.4, 10.8) = 7.4 and offset (30, 115).
    object->setTransform({scale, 0, 0, scale, width / 2 - centreX * scale, height / 2 - centreY * scale});
    stage.addChild(object);
    return object;
}

} // namespace orvane::assets
