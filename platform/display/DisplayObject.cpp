#include "platform/display/DisplayObject.h"

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <vector>

namespace orvane {

namespace {

// A mask placed inside what it masks would mark its owner, which marks the mask again; the
// depth limit ends such a ring instead of recursing for ever.
int g_markDepth = 0;

bool axisAligned(const Matrix& m) {
    return (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0);
}

double normalizeDegrees(double degrees) {
    if (!std::isfinite(degrees))
        return 0;
    double r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    return r;
}

} // namespace

DisplayObject::DisplayObject()
    : m_context(DisplayContext::open()), m_selfStamp(m_context->nextStamp()), m_contentStamp(m_selfStamp),
      m_treeStamp(m_selfStamp) {}

DisplayObject::~DisplayObject() {
    if (listensForTicks())
        m_context->removeTickListener(this);
    if (m_mask && m_mask->m_maskOwner == this)
        m_mask->m_maskOwner = nullptr;
}

void DisplayObject::updateMatrix() {
    double tx = m_matrix.tx, ty = m_matrix.ty;
    m_matrix = Matrix::compose(tx, ty, m_scaleX, m_scaleY, m_rotation);
    markMoved();
}

void DisplayObject::setX(double x) {
    if (m_matrix.tx == x)
        return;
    m_matrix.tx = x;
    markMoved();
}

void DisplayObject::setY(double y) {
    if (m_matrix.ty == y)
        return;
    m_matrix.ty = y;
    markMoved();
}

void DisplayObject::setPosition(double x, double y) {
    if (m_matrix.tx == x && m_matrix.ty == y)
        return;
    m_matrix.tx = x;
    m_matrix.ty = y;
    markMoved();
}

void DisplayObject::setScaleX(double scale) {
    if (m_scaleX == scale)
        return;
    m_scaleX = scale;
    updateMatrix();
}

void DisplayObject::setScaleY(double scale) {
    if (m_scaleY == scale)
        return;
    m_scaleY = scale;
    updateMatrix();
}

void DisplayObject::setScale(double scale) {
    if (m_scaleX == scale && m_scaleY == scale)
        return;
    m_scaleX = m_scaleY = scale;
    updateMatrix();
}

void DisplayObject::setRotation(double degrees) {
    degrees = normalizeDegrees(degrees);
    if (m_rotation == degrees)
        return;
    m_rotation = degrees;
    updateMatrix();
}

void DisplayObject::setAlpha(double alpha) {
    alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    if (m_alpha == alpha)
        return;
    m_alpha = alpha;
    markMoved();
}

void DisplayObject::setVisible(bool visible) {
    if (m_visible == visible)
        return;
    m_visible = visible;
    markMoved();
}

void DisplayObject::setTransform(const Matrix& matrix) {
    if (m_matrix == matrix)
        return;
    m_matrix = matrix;
    // Scale and rotation as the matrix's axes show them; a mirrored x axis reads as negative scaleY,
    // the way artwork tools decompose a flip.
    m_scaleX = std::hypot(matrix.a, matrix.b);
    m_scaleY = std::hypot(matrix.c, matrix.d);
    if (matrix.determinant() < 0)
        m_scaleY = -m_scaleY;
    m_rotation = m_scaleX != 0 ? normalizeDegrees(std::atan2(matrix.b, matrix.a) * 180.0 / M_PI) : 0;
    markMoved();
}

Matrix DisplayObject::contentMatrix() const {
    if (!m_scrollRect)
        return m_matrix;
    return m_matrix * Matrix::translation(-m_scrollRect->x, -m_scrollRect->y);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentMatrix();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        m = p->contentMatrix() * m;
    return m;
}

Matrix DisplayObject::matrixTo(const DisplayObject* targetSpace) const {
    if (!targetSpace || (targetSpace->m_parent == nullptr && dynamic_cast<const Stage*>(targetSpace)))
        return concatenatedMatrix();
    if (targetSpace == this)
        return Matrix::identity();
    // A shortcut for the common cases: the target is this object's parent or an ancestor.
    Matrix m = contentMatrix();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) {
        if (p == targetSpace)
            return m;
        m = p->contentMatrix() * m;
    }
    return targetSpace->concatenatedMatrix().inverted() * m;
}

Point DisplayObject::localToGlobal(Point local) const {
    return concatenatedMatrix().map(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return concatenatedMatrix().inverted().map(global);
}

namespace {

// Bounds of an object's content mapped through m (m maps the object's content space).
Rect boundsThrough(const DisplayObject& object, const Matrix& m);

// The transform from the mask's content space to the masked object's content space. A mask on the
// same tree goes through the common root; one elsewhere sits in the masked object's parent space.
Matrix maskToOwner(const DisplayObject& owner, const DisplayObject& mask) {
    const DisplayObject* rootA = &owner;
    while (rootA->parent())
        rootA = rootA->parent();
    const DisplayObject* rootB = &mask;
    while (rootB->parent())
        rootB = rootB->parent();
    if (rootA == rootB && mask.parent())
        return owner.concatenatedMatrix().inverted() * mask.concatenatedMatrix();
    return owner.contentMatrix().inverted() * mask.contentMatrix();
}

Rect boundsThrough(const DisplayObject& object, const Matrix& m) {
    Rect r;
    if (object.scrollRect()) {
        r = m.mapRect(*object.scrollRect());
    } else {
        Rect own = object.contentBounds();
        if (!own.empty())
            r = m.mapRect(own);
        if (auto* container = dynamic_cast<const Container*>(&object)) {
            for (const auto& child : container->children()) {
                if (child->maskedObject())
                    continue; // a mask is not drawn as content
                Matrix cm = m * child->contentMatrix();
                if (axisAligned(cm)) {
                    Rect local = child->localBounds();
                    if (!local.empty())
                        r = r.united(cm.mapRect(local));
                } else {
                    r = r.united(boundsThrough(*child, cm));
                }
            }
        }
    }
    if (object.mask() && object.mask().get() != &object)
        r = r.intersected(boundsThrough(*object.mask(), m * maskToOwner(object, *object.mask())));
    return r;
}

} // namespace

Matrix DisplayObject::maskMatrix() const {
    return m_mask ? maskToOwner(*this, *m_mask) : Matrix::identity();
}

Rect DisplayObject::localBounds() const {
    if (m_boundsStamp != m_treeStamp) {
        m_boundsCache = boundsThrough(*this, Matrix::identity());
        m_boundsStamp = m_treeStamp;
    }
    return m_boundsCache;
}

Rect DisplayObject::bounds(const DisplayObject* targetSpace) const {
    Matrix m = targetSpace == this ? Matrix::identity() : matrixTo(targetSpace);
    if (axisAligned(m)) {
        Rect local = localBounds();
        return local.empty() ? Rect{m.tx, m.ty, 0, 0} : m.mapRect(local);
    }
    return boundsThrough(*this, m);
}

Rect DisplayObject::boundsInParent() const {
    Matrix m = contentMatrix();
    if (axisAligned(m)) {
        Rect local = localBounds();
        return local.empty() ? Rect{m.tx, m.ty, 0, 0} : m.mapRect(local);
    }
    return boundsThrough(*this, m);
}

double DisplayObject::width() const {
    return boundsInParent().width;
}

double DisplayObject::height() const {
    return boundsInParent().height;
}

namespace {

// New magnitude for one scale so that c*size*|scale| + s*otherSize*|otherScale| reaches target,
// keeping the sign.
double solveScale(double current, double target, double ownCos, double size, double otherSin,
                  double otherSize, double otherScale) {
    double magnitude = (target - otherSin * otherSize * std::abs(otherScale)) / (ownCos * size);
    magnitude = std::max(0.0, magnitude);
    return current < 0 ? -magnitude : magnitude;
}

} // namespace

// The bounds of the content in the parent are modelled as the content's box turned by the rotation:
// exact for any content when unrotated, and the dominant axis is the one scaled when turned.
void DisplayObject::setWidth(double width) {
    Rect local = localBounds();
    if (local.empty() || !std::isfinite(width))
        return;
    double r = m_rotation * M_PI / 180.0, c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    if (c >= s)
        setScaleX(solveScale(m_scaleX, width, c, local.width, s, local.height, m_scaleY));
    else
        setScaleY(solveScale(m_scaleY, width, s, local.height, c, local.width, m_scaleX));
}

void DisplayObject::setHeight(double height) {
    Rect local = localBounds();
    if (local.empty() || !std::isfinite(height))
        return;
    double r = m_rotation * M_PI / 180.0, c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    if (c >= s)
        setScaleY(solveScale(m_scaleY, height, c, local.height, s, local.width, m_scaleX));
    else
        setScaleX(solveScale(m_scaleX, height, s, local.width, c, local.height, m_scaleY));
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this)
        mask = nullptr;
    if (m_mask == mask)
        return;
    if (m_mask) {
        m_mask->m_maskOwner = nullptr;
        m_mask->markChanged();
    }
    if (mask) {
        if (mask->m_maskOwner && mask->m_maskOwner != this)
            mask->m_maskOwner->setMask(nullptr); // one mask masks one object
        mask->m_maskOwner = this;
    }
    m_mask = std::move(mask);
    if (m_mask)
        m_mask->markChanged();
    markChanged();
}

void DisplayObject::setScrollRect(std::optional<Rect> rect) {
    if (m_scrollRect == rect)
        return;
    // A new offset of the same window moves the content like a new position does: what the children
    // draw stays the same, so the renderer can reuse their pictures.
    const bool scrolled =
        m_scrollRect && rect && m_scrollRect->width == rect->width && m_scrollRect->height == rect->height;
    m_scrollRect = rect;
    if (scrolled)
        markMoved();
    else
        markChanged();
}

void DisplayObject::setCacheAsBitmap(bool cache) {
    if (m_cacheAsBitmap == cache)
        return;
    m_cacheAsBitmap = cache;
    markChanged();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return const_cast<Stage*>(dynamic_cast<const Stage*>(root));
}

void DisplayObject::removeFromParent() {
    if (m_parent)
        m_parent->removeChild(*this);
}

void DisplayObject::markMoved() {
    if (g_markDepth > 4)
        return;
    ++g_markDepth;
    std::uint64_t stamp = m_context->nextStamp();
    m_selfStamp = stamp;
    markTreeChanged(stamp);
    --g_markDepth;
}

void DisplayObject::markChanged() {
    if (g_markDepth > 4)
        return;
    ++g_markDepth;
    std::uint64_t stamp = m_context->nextStamp();
    m_selfStamp = m_contentStamp = stamp;
    markTreeChanged(stamp);
    --g_markDepth;
}

void DisplayObject::markStructureChanged() {
    markTreeChanged(m_context->nextStamp());
}

void DisplayObject::markTreeChanged(std::uint64_t stamp) {
    for (DisplayObject* p = this; p; p = p->m_parent) {
        p->m_treeStamp = stamp;
        // What a mask covers changes with anything inside the mask.
        if (p->m_maskOwner && g_markDepth <= 4) {
            ++g_markDepth;
            p->m_maskOwner->markChanged();
            --g_markDepth;
        }
    }
}

void DisplayObject::tickListeningChanged(bool listens) {
    if (listens)
        m_context->addTickListener(this);
    else
        m_context->removeTickListener(this);
}

void DisplayObject::dispatchEvent(Event& event) {
    // The path is fixed before delivery starts; holding references keeps every object on it alive.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> path;
    for (DisplayObject* p = this; p; p = p->m_parent) {
        path.push_back(p);
        if (auto strong = p->weak_from_this().lock())
            keep.push_back(std::move(strong));
        if (!event.bubbles())
            break;
    }
    event.setTarget(this);
    auto* pointer = dynamic_cast<PointerEvent*>(&event);
    for (DisplayObject* current : path) {
        event.setCurrentTarget(current);
        if (pointer) {
            Point local = current->globalToLocal({pointer->stageX(), pointer->stageY()});
            pointer->setLocal(local.x, local.y);
        }
        current->deliver(event);
        if (event.propagationStopped())
            break;
    }
    event.setCurrentTarget(nullptr);
}

} // namespace orvane
