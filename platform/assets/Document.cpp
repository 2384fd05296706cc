/*
 * Turns clip document bytes into shared, read-only content and builds display objects from it on
 * request. decode() parses the text, loads each picture, prepares faded copies and wraps the
 * result in a Document. Its make() and makeRoot() turn a name or the root into a symbol index for
 * build(), which picks the builder for that symbol's type. Builders reach nested symbols through
 * build() again, at once for button states and on demand for clip frames. Symbols refer to
 * pictures by index, so the decoded bitmaps must keep the order of the parsed list.
 */
#include "platform/assets/Document.h"

#include "platform/assets/ClipParser.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace orvane::assets {
namespace {

namespace fs = std::filesystem;
using ContentPtr = std::shared_ptr<const DecodedContent>;

// Declared ahead because the clip and button builders recurse into it. The recursion ends because
// parseClipData() refuses symbol cycles.
std::shared_ptr<DisplayObject> build(const ContentPtr& content, std::uint32_t index);

// Leaves alpha out: r 0x12, g 0x34, b 0x56 give 0x123456 with a zero top byte. Callers that need
// alpha pass it separately or use argbOf().
std::uint32_t rgbOf(Rgba c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}
// Opacity scales the alpha byte and leaves the colour channels unmultiplied. The product is
// rounded, so alpha 255 at opacity 0.5 goes from 127.5 to 128, which is 0x80 in the top byte.
std::uint32_t argbOf(Rgba c, double opacity = 1) {
    auto alpha = static_cast<std::uint32_t>(std::lround(c.a * opacity));
    return (alpha << 24) | rgbOf(c);
}

// A written matrix wins outright; position, scale and rotation are then ignored.
Matrix placementMatrix(const Placement& p) {
    return p.hasMatrix ? p.matrix : Matrix::compose(p.x, p.y, p.scaleX, p.scaleY, p.rotation);
}

// Copies the placements of every frame into a new Timeline, so the cost grows with the whole
// timeline although no child is built here. The orvane:: Frame and Placement belong to the display
// side, the unqualified ones to the document. Masks pass through as names, unlike in buildState(),
// which looks the sibling up itself.
std::shared_ptr<DisplayObject> buildClip(const ContentPtr& content, const ClipSymbol& clip) {
    Timeline timeline;
    timeline.mask = clip.mask;
    timeline.frames.reserve(clip.frames.size());
    for (const Frame& frame : clip.frames) {
        orvane::Frame out;
        out.label = frame.label;
        out.stop = frame.stop;
        out.children.reserve(frame.children.size());
        for (const Placement& p : frame.children) {
            orvane::Placement placement;
            placement.name = p.name;
            placement.id = p.id;
            // Children are made when their frame is first entered; the content outlives the Document.
            placement.make = [content, symbol = p.symbol] { return build(content, symbol); };
            placement.matrix = placementMatrix(p);
            placement.alpha = p.alpha;
            placement.visible = p.visible;
            placement.mask = p.mask;
            out.children.push_back(std::move(placement));
        }
        timeline.frames.push_back(std::move(out));
    }
    return std::make_shared<Clip>(std::move(timeline));
}

// Builds all children of one button state at once, in two passes. Masks wait for the second pass
// because a mask may name a sibling further down the list: when a is masked by b and b comes after
// a, b does not exist yet while a is being built.
std::shared_ptr<DisplayObject> buildState(const ContentPtr& content, const std::vector<Placement>& list) {
    auto state = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<DisplayObject>> children;
    children.reserve(list.size());
    for (const Placement& p : list) {
        auto child = build(content, p.symbol);
        if (p.hasMatrix) {
            child->setTransform(p.matrix);
        } else {
            // Set as given, so a negative scale reads back as written rather than as a turn.
            child->setPosition(p.x, p.y);
            child->setScaleX(p.scaleX);
            child->setScaleY(p.scaleY);
            child->setRotation(p.rotation);
        }
        child->setAlpha(p.alpha);
        child->setVisible(p.visible);
        child->setName(p.name);
        state->addChild(child);
        children.push_back(std::move(child));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].mask.empty())
            continue;
        // children[i] was made from list[i], so one index serves both. The first other child with
        // the wanted name is taken, so a child that shares its mask's name never masks itself.
        // Without a match the child stays unmasked and no error is raised.
        auto sibling = std::find_if(children.begin(), children.end(), [&](const auto& c) {
            return c != children[i] && c->name() == list[i].mask;
        });
        if (sibling != children.end())
            children[i]->setMask(*sibling);
    }
    return state;
}

// Each state is built on its own, so a symbol used in two states gives two separate objects. All
// four are made now rather than on first use, so a button costs the sum of its states.
std::shared_ptr<DisplayObject> buildButton(const ContentPtr& content, const ButtonSymbol& button) {
    return std::make_shared<Button>(buildState(content, button.up), buildState(content, button.over),
                                    buildState(content, button.down), buildState(content, button.hit));
}

GradientPaint gradientPaint(const GradientData& data, double opacity) {
    GradientPaint paint;
    paint.kind =
        data.kind == GradientData::Kind::Linear ? GradientPaint::Kind::Linear : GradientPaint::Kind::Radial;
    paint.x1 = data.coords[0];
    paint.y1 = data.coords[1];
    // Linear coords hold two points; radial ones hold a point and then a radius, so the fourth
    // value is read for linear gradients only.
    if (data.kind == GradientData::Kind::Linear) {
        paint.x2 = data.coords[2];
        paint.y2 = data.coords[3];
    } else {
        paint.r = data.coords[2];
    }
    // The path's opacity is folded into each stop: a stop alpha of 200 at opacity 0.5 becomes 100.
    for (const GradientStopData& stop : data.stops)
        paint.stops.push_back({stop.offset, argbOf(stop.color, opacity)});
    return paint;
}

// Replays the shape's paths into one Graphics. Path opacity has no call of its own: it is
// multiplied into the stroke alpha, the solid fill alpha and the gradient stops, and for a bitmap
// fill it selects pixels that were faded in advance.
std::shared_ptr<DisplayObject> buildShape(const ContentPtr& content, const ShapeSymbol& shape) {
    auto object = std::make_shared<Shape>();
    Graphics& g = object->graphics();
    for (const ShapePath& path : shape.paths) {
        // The line style goes first so that fill and stroke share one outline.
        if (path.stroke) {
            const StrokeData& s = *path.stroke;
            // Colour and alpha are passed apart, alpha as a fraction: a byte of 51 at opacity 0.5
            // gives 51 / 255 * 0.5 = 0.1.
            g.lineStyle(s.width, rgbOf(s.color), s.color.a / 255.0 * path.opacity, s.cap, s.join,
                        s.miterLimit);
        }
        if (path.fill) {
            if (auto* color = std::get_if<Rgba>(&*path.fill)) {
                g.beginFill(rgbOf(*color), color->a / 255.0 * path.opacity);
            } else if (auto* gradient = std::get_if<GradientData>(&*path.fill)) {
                g.beginGradientFill(gradientPaint(*gradient, path.opacity));
            } else if (auto* bitmap = std::get_if<BitmapFillData>(&*path.fill)) {
                // The opacity test and the key must match those in decode(), which fills
                // fadedBitmaps. Both sides read the same stored double, so exact comparison finds
                // the entry; for a key that decode() had not added, at() would throw.
                auto pixels = content->bitmaps[bitmap->bitmap];
                if (path.opacity < 1)
                    pixels = content->fadedBitmaps.at({bitmap->bitmap, path.opacity});
                g.beginBitmapFill(std::move(pixels), bitmap->matrix,
                                  bitmap->repeat ? Tiling::Repeat : Tiling::Single,
                                  bitmap->smooth ? Sampling::Smooth : Sampling::Nearest);
            }
            g.setFillRule(path.fillRule);
        }
        for (const PathSegment& segment : path.segments) {
            switch (segment.kind) {
            case PathSegment::Kind::Move:
                g.moveTo(segment.to.x, segment.to.y);
                break;
            case PathSegment::Kind::Line:
                g.lineTo(segment.to.x, segment.to.y);
                break;
            case PathSegment::Kind::Cubic:
                g.cubicCurveTo(segment.c1.x, segment.c1.y, segment.c2.x, segment.c2.y, segment.to.x,
                               segment.to.y);
                break;
            case PathSegment::Kind::Close:
                g.closePath();
                break;
            }
        }
        // One Graphics serves all the paths and each path sets just the styles it has, so both are
        // ended here before the next path begins.
        if (path.fill)
            g.endFill();
        if (path.stroke)
            g.noLine();
    }
    return object;
}

// Hands over the shared decoded pixels; smoothing and offset are set per instance.
std::shared_ptr<DisplayObject> buildBitmap(const ContentPtr& content, const BitmapSymbol& symbol) {
    auto bitmap = std::make_shared<Bitmap>(content->bitmaps[symbol.bitmap], symbol.smooth);
    bitmap->setOffset({symbol.x, symbol.y});
    return bitmap;
}

std::shared_ptr<DisplayObject> buildText(const TextSymbol& symbol) {
    auto field = std::make_shared<TextField>();
    field->setFont(symbol.font);
    field->setSize(symbol.size);
    field->setBold(symbol.bold);
    // The field reads a zero top byte as opaque, so a fully transparent colour keeps the least alpha.
    Rgba color = symbol.color;
    color.a = std::max<std::uint8_t>(color.a, 1);
    field->setColor(argbOf(color));
    field->setAlign(symbol.align);
    field->setWordWrap(true);
    field->setBox({symbol.box[0], symbol.box[1], symbol.box[2], symbol.box[3]});
    field->setText(symbol.text);
    return field;
}

// index must be below the symbol count, since operator[] does not check it. It comes from a
// placement, the names table or the root, all filled in by the parser.
std::shared_ptr<DisplayObject> build(const ContentPtr& content, std::uint32_t index) {
    const Symbol& symbol = content->data.symbols[index];
    // The last branch takes whatever type is left. A new kind of symbol body needs its own branch
    // above it, or it is handed to buildText(), which takes a TextSymbol.
    return std::visit(
        [&](const auto& body) -> std::shared_ptr<DisplayObject> {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, ClipSymbol>)
                return buildClip(content, body);
            else if constexpr (std::is_same_v<T, ButtonSymbol>)
                return buildButton(content, body);
            else if constexpr (std::is_same_v<T, ShapeSymbol>)
                return buildShape(content, body);
            else if constexpr (std::is_same_v<T, BitmapSymbol>)
                return buildBitmap(content, body);
            else
                return buildText(body);
        },
        symbol.body);
}

// Works on a copy because the source also serves unfaded fills and may sit in a BitmapCache that
// other documents use.
std::shared_ptr<const PixelBuffer> faded(const PixelBuffer& source, double opacity) {
    auto copy = std::make_shared<PixelBuffer>(source);
    std::uint32_t* pixels = copy->data();
    size_t count = static_cast<size_t>(copy->width()) * static_cast<size_t>(copy->height());
    // Premultiplied words: every channel scales with the alpha.
    for (size_t i = 0; i < count; ++i) {
        // Each of the four bytes is scaled and rounded separately: 0x80402010 at opacity 0.5
        // becomes 0x40201008. With an opacity from 0 to 1 a result fits its byte, so no channel
        // spills into the next.
        std::uint32_t p = pixels[i], out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            auto channel = static_cast<std::uint32_t>(std::lround(((p >> shift) & 0xff) * opacity));
            out |= channel << shift;
        }
        pixels[i] = out;
    }
    copy->touch();
    return copy;
}

// Gets one picture's pixels from the cache, from a file, or from PNG bytes held in the document.
// An empty src selects the embedded bytes, which skip both path resolving and the cache.
Result<std::shared_ptr<const PixelBuffer>> decodeBitmap(const BitmapSource& source,
                                                        const fs::path& resourceFolder, BitmapCache* cache) {
    // Declared outside the branch because bytes merely views it: the file's contents must stay
    // alive until decodePng() has read them.
    Bytes fileBytes;
    std::span<const std::uint8_t> bytes;
    fs::path resolved;
    if (source.src.empty()) {
        bytes = {reinterpret_cast<const std::uint8_t*>(source.png.data()), source.png.size()};
    } else {
        // Resolved before the cache is asked, so a cached picture must still lie inside this
        // document's folder, and different spellings of one path meet under one key.
        auto file = resolveResource(resourceFolder, source.src);
        if (!file)
            return file.error();
        resolved = std::move(file).value();
        if (cache) {
            if (auto hit = cache->find(resolved))
                return hit;
        }
        auto read = files::readRegularFile(resolved);
        if (!read)
            return makeError("bitmap '" + source.src + "': " + read.error().message);
        fileBytes = std::move(read).value();
        bytes = fileBytes;
    }
    auto pixels = decodePng(bytes);
    if (!pixels) {
        std::string what = source.src.empty() ? "embedded bitmap" : "bitmap '" + source.src + "'";
        return makeError(what + ": " + pixels.error().message +
                         " (bitmaps are limited to 8192 x 8192 pixels)");
    }
    std::shared_ptr<const PixelBuffer> shared = std::make_shared<PixelBuffer>(std::move(pixels).value());
    // Embedded pictures leave resolved empty and have no key to be kept under. The result of
    // keep() is returned rather than the local pixels, because another decoder may have stored the
    // same file first.
    if (cache && !resolved.empty())
        return cache->keep(resolved, std::move(shared));
    return shared;
}

} // namespace

// A null result means the file is not cached. The pointer is copied under the lock, so the
// caller's pixels stay alive after it is released.
std::shared_ptr<const PixelBuffer> BitmapCache::find(const fs::path& file) const {
    std::lock_guard lock(m_mutex);
    auto hit = m_pixels.find(file);
    return hit == m_pixels.end() ? nullptr : hit->second;
}

// The lock is not held between find() and keep(), so two decoders can both miss and decode the
// same file. emplace() leaves an existing entry as it is, so the later decoder takes the earlier
// pixels and drops its own.
std::shared_ptr<const PixelBuffer> BitmapCache::keep(const fs::path& file,
                                                     std::shared_ptr<const PixelBuffer> pixels) {
    std::lock_guard lock(m_mutex);
    return m_pixels.emplace(file, std::move(pixels)).first->second;
}

// content must not be null: the other members dereference it without a check.
Document::Document(std::shared_ptr<const DecodedContent> content) : m_content(std::move(content)) {}

std::shared_ptr<DisplayObject> Document::make(std::string_view name) const {
    auto found = m_content->data.names.find(name);
    if (found == m_content->data.names.end())
        return nullptr;
    return build(m_content, found->second);
}

std::shared_ptr<DisplayObject> Document::makeRoot() const {
    if (!m_content->data.root)
        return nullptr;
    return build(m_content, *m_content->data.root);
}

bool Document::has(std::string_view name) const {
    return m_content->data.names.contains(name);
}

std::vector<std::string> Document::names() const {
    std::vector<std::string> out;
    out.reserve(m_content->data.names.size());
    for (const auto& entry : m_content->data.names)
        out.push_back(entry.first);
    return out;
}

// Walks one name per turn. For "playMc.playBtn" it finds playMc in root, drops seven characters
// including the dot, then returns playBtn. The result is also null when a step before the last is
// not a Container. The pointer does not own the child.
DisplayObject* findChild(DisplayObject& root, std::string_view path) {
    DisplayObject* current = &root;
    while (true) {
        auto* container = dynamic_cast<Container*>(current);
        if (!container)
            return nullptr;
        size_t dot = path.find('.');
        current = container->getChildByName(path.substr(0, dot));
        if (!current || dot == std::string_view::npos)
            return current;
        path.remove_prefix(dot + 1);
    }
}

// Checks the path's form first, without the file system, then compares where the folder and the
// file really are.
Result<fs::path> resolveResource(const fs::path& resourceFolder, std::string_view path) {
    if (auto check = checkResourcePath(path); !check)
        return check.error();
    std::error_code error;
    fs::path base = fs::canonical(resourceFolder, error);
    if (error)
        return makeError("resource folder '" + resourceFolder.string() + "' not found");
    // canonical() needs the file to exist, so a missing picture is reported here.
    fs::path file = fs::canonical(base / fs::path(std::string(path)), error);
    if (error)
        return makeError("bitmap '" + std::string(path) + "' not found in '" + base.string() + "'");
    // Links are followed by canonical(), so a link that points out of the folder is caught here.
    auto [inBase, inFile] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // Comparing step by step rather than as text keeps similar names apart: with the folder
    // /data/res, the file /data/res2/a.png differs at res2, so the base is not used up and the
    // path is refused.
    if (inBase != base.end())
        return makeError("bitmap path '" + std::string(path) + "' leads outside the resource folder");
    if (!fs::is_regular_file(file, error))
        return makeError("bitmap '" + std::string(path) + "' is not a file");
    return file;
}

Result<Document> decode(std::span<const std::uint8_t> bytes, const fs::path& resourceFolder,
                        BitmapCache* cache) {
    return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), resourceFolder,
                  cache);
}

// Stops at the first fault and returns its error, dropping what was loaded so far. The content is
// writable here until Document takes it as const.
Result<Document> decode(std::string_view text, const fs::path& resourceFolder, BitmapCache* cache) {
    auto parsed = parseClipData(text);
    if (!parsed)
        return parsed.error();
    auto content = std::make_shared<DecodedContent>();
    content->data = std::move(parsed).value();
    content->bitmaps.reserve(content->data.bitmaps.size());
    std::uint64_t totalPixels = 0;
    for (const BitmapSource& source : content->data.bitmaps) {
        auto pixels = decodeBitmap(source, resourceFolder, cache);
        if (!pixels)
            return pixels.error();
        // Checked after each picture: at most one picture's worth beyond the limit is ever held.
        totalPixels += static_cast<std::uint64_t>(pixels.value()->width()) * pixels.value()->height();
        // Every entry counts in full, even when the cache supplied it. One 8192 x 8192 picture
        // makes 67,108,864 pixels, exactly the limit, and passes; any further picture with a pixel
        // in it fails.
        if (totalPixels > limits::kDocumentPixels)
            return makeError("the document's bitmaps together exceed the limit of 8192 x 8192 pixels");
        content->bitmaps.push_back(std::move(pixels).value());
    }
    // Fading happens here so that buildShape() needs just a lookup and the content never changes
    // once shared. Each pair of bitmap and opacity is made once, however many paths use it.
    for (const Symbol& symbol : content->data.symbols) {
        auto* shape = std::get_if<ShapeSymbol>(&symbol.body);
        if (!shape)
            continue;
        for (const ShapePath& path : shape->paths) {
            auto* fill = path.fill ? std::get_if<BitmapFillData>(&*path.fill) : nullptr;
            if (!fill || path.opacity >= 1)
                continue;
            auto key = std::make_pair(fill->bitmap, path.opacity);
            if (!content->fadedBitmaps.contains(key))
                content->fadedBitmaps.emplace(key, faded(*content->bitmaps[fill->bitmap], path.opacity));
        }
    }
    return Document(std::move(content));
}

} // namespace orvane::assets
