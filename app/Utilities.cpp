/*
 * Sizes display objects, takes children out of asset clips, draws random whole steps and looks up
 * the app's files. Both scaling methods turn a fraction of the stage into a length and share one
 * helper that keeps the proportions. A file lookup tries the install folder first and private
 * storage second, and its result records which of the two it describes.
 */
#include "app/Utilities.h"

#include "app/Global.h"
#include "platform/display/Container.h"
#include "platform/files/Files.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

std::mt19937& randomEngine() {
    // Built and seeded on the first call; seedRandom reseeds this same engine, so it affects the
    // later draws.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

enum class Side { Width, Height };

// Sets one side to `size` and the other in proportion. An object without that side has no aspect ratio to
// keep; it is left as it is.
void scaleKeepingAspect(orvane::DisplayObject& object, Side side, double size) {
    const bool byHeight = side == Side::Height;
    const double given = byHeight ? object.height() : object.width();
    if (given == 0)
        return;
    // Taken before either side changes. An object 200 wide and 100 high has the ratio 2, so a new
    // height of 50 gives a width of 100.
    const double ratio = (byHeight ? object.width() : object.height()) / given;
    if (byHeight) {
        object.setHeight(size);
        object.setWidth(object.height() * ratio);
    } else {
        object.setWidth(size);
        object.setHeight(object.width() * ratio);
    }
}

} // namespace

void Utilities::placing(orvane::DisplayObject& object, double x, double y) {
    object.setPosition(x, y);
}

void Utilities::scalingHeight(orvane::DisplayObject& object, double fraction) {
    scaleKeepingAspect(object, Side::Height, fraction * Global::_height);
}

void Utilities::scalingwidth(orvane::DisplayObject& object, double fraction) {
    scaleKeepingAspect(object, Side::Width, fraction * Global::_width);
}

std::shared_ptr<orvane::DisplayObject>
Utilities::getDisplayObjectFromAsset(orvane::Container& clip, std::string_view childName, double scaleFactor,
                                     const orvane::Listener& listener, orvane::Container* container) {
    auto child = clip.getChildPtrByName(childName);
    if (!child)
        return nullptr;
    // The default is NaN, and NaN != 0 is true, so it needs its own test.
    if (!std::isnan(scaleFactor) && scaleFactor != 0)
        scalingHeight(*child, scaleFactor);
    if (listener)
        child->addListener(orvane::EventType::Tap, listener);
    if (container)
        container->addChild(child);
    return child;
}

double Utilities::randomRange(double min, double max) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The distribution may round up to 1 itself, which would step past max.
    const double r = std::min(unit(randomEngine()), std::nextafter(1.0, 0.0));
    // For 1 to 3 the product lies in [0, 3), floor gives 0, 1 or 2, and adding min gives 1, 2 or
    // 3.
    return std::floor(r * (max - min + 1)) + min;
}

void Utilities::seedRandom(std::uint32_t seed) {
    randomEngine().seed(seed);
}

void Utilities::clean(orvane::Container& container) {
    while (container.numChildren() > 0)
        container.removeChildAt(0);
}

bool Utilities::File::exists() const {
    return !path.empty() && orvane::files::exists(path);
}

std::string Utilities::File::url() const {
    // A refused name has no path, so its address is put together from the folder and the name that
    // was asked for.
    if (!path.empty())
        return orvane::files::fileUrl(path);
    return orvane::Folder(folder, orvane::Folder::Access::ReadOnly).urlOf(location);
}

Utilities::File Utilities::getFileFromString(std::string_view location) {
    const orvane::Files& files = *orvane::Services::current().files;
    const auto lookup = [&](const orvane::Folder& folder, bool install) {
        File file;
        file.folder = folder.root();
        file.location = std::string(location);
        file.inInstallFolder = install;
        if (auto path = folder.pathOf(location))
            file.path = std::move(path).value();
        return file;
    };
    File installed = lookup(files.install, true);
    // A refused name leaves the path empty, which exists() answers with false, so the lookup then
    // goes on to storage.
    if (installed.exists())
        return installed;
    return lookup(files.storage, false);
}

void Utilities::installFileBroken(std::string reason) {
    orvane::Services::current().runtime->application().reportInstallFault(std::move(reason));
}
