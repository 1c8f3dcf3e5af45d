/*
 * Links nodes into a tree, maps positions through it and paints it. A group shares ownership of
 * its children, while parent_ is a plain pointer back, so the two must change together. Painting
 * passes from a group through the canvas to each child; a Container limits it to its window, and a
 * Snapshot may reuse a flattened picture.
 */
#include "platform/display/node.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "platform/display/canvas.h"
#include "platform/display/touch_router.h"

namespace gm {

Affine Node::toContent() const {
    // The right-hand mapping applies first, so a point goes through the node's own placement and
    // then outward to the root.
    return parent_ ? parent_->toContent() * placement() : placement();
}

Box Node::contentBounds() const {
    return toContent().apply(localBounds());
}

Point Node::localToContent(Point local) const {
    return toContent().apply(local);
}

Point Node::contentToLocal(Point content) const {
    return toContent().inverse().apply(content);
}

void Node::toFront() {
    // insert detaches the node first, so it changes place and is not listed twice.
    if (parent_) parent_->insert(shared_from_this());
}

void Node::toBack() {
    if (parent_) parent_->insert(0, shared_from_this());
}

void Node::detach() {
    if (!parent_) return;
    // Erasing may drop the last reference to this node, so parent_ is cleared beforehand and no
    // field is read afterwards.
    auto& siblings = std::exchange(parent_, nullptr)->children_;
    std::erase_if(siblings, [this](const NodePtr& sibling) { return sibling.get() == this; });
}

void Node::removeSelf() {
    if (isRemoved()) return;
    // Holds the node until the end, since detach may release the last other reference. A node
    // without a shared owner gives null here, where shared_from_this would throw.
    const NodePtr keepAlive = weak_from_this().lock();
    // Ended before the callbacks, so that a nested removeSelf returns at once and insert already
    // refuses this node.
    lifetime_.end();
    onRemoved();
    onTouch = nullptr;
    if (Group* group = asGroup()) group->removeChildren();
    detach();
}

void Node::captureTouch() {
    if (TouchRouter* router = TouchRouter::of(*this)) router->capture(*this);
}

void Node::releaseTouch() {
    if (TouchRouter* router = TouchRouter::of(*this)) router->release(*this);
}

Group::~Group() {
    // Children held elsewhere outlive the group and would keep a dangling pointer.
    for (const NodePtr& child : children_) child->parent_ = nullptr;
}

void Group::insert(const NodePtr& child) {
    insert(children_.size(), child);
}

void Group::insert(std::size_t index, const NodePtr& child) {
    if (!child || child->isRemoved()) return;
    if (isRemoved()) return child->removeSelf();
    // The walk starts at this group, so it also catches a group put into itself, before the tree
    // has changed.
    for (const Node* holder = this; holder; holder = holder->parent_) {
        if (holder == child.get()) fail("the group '{}' cannot be put inside itself", child->id);
    }
    NodePtr moved = child;  // The reference may point into the list that the child is about to leave.
    moved->detach();
    moved->parent_ = this;
    // The index counts in the list without the child: moving A to 1 in A, B, C gives B, A, C. The
    // limit is needed because detach may have shortened the list.
    const auto position = static_cast<std::ptrdiff_t>(std::min(index, children_.size()));
    children_.insert(children_.begin() + position, std::move(moved));
}

void Group::removeChildren() {
    // The list is emptied first, so callbacks that reach this group cannot disturb the loops. With
    // parent_ cleared, each child's detach has nothing to erase.
    const std::vector<NodePtr> leaving = std::exchange(children_, {});
    for (const NodePtr& child : leaving) child->parent_ = nullptr;
    for (const NodePtr& child : leaving) child->removeSelf();
}

Box Group::localBounds() const {
    // Starts with no box rather than an empty one, which would always draw the origin in.
    std::optional<Box> all;
    for (const NodePtr& child : children_) {
        if (!child->isVisible) continue;
        const Box own = child->localBounds();
        if (own.width == 0 && own.height == 0) continue;
        const Box placed = child->placement().apply(own);
        all = all ? boxAround(*all, placed) : placed;
    }
    return all.value_or(Box{});
}

void Group::paint(Canvas& canvas) {
    paintChildren(canvas);
}

void Group::paintChildren(Canvas& canvas) {
    for (const NodePtr& child : children_) canvas.drawNode(*child);
}

Box Container::coveredBox() const {
    constexpr double OVERHANG = 2;  // Strokes and outlines reach a little beyond a node's bounds.
    // Named with its class, because plain localBounds is the window here.
    const Box held = Group::localBounds();
    return overlapOf(localBounds(),
                     {held.x - OVERHANG, held.y - OVERHANG, held.width + 2 * OVERHANG, held.height + 2 * OVERHANG});
}

void Container::paint(Canvas& canvas) {
    if (!canvas.shows(localBounds())) return;
    // When turned, the children go into a picture of the covered box instead of under a clip.
    if (!canvas.isUpright()) return canvas.drawFlat(canvas.flatten(coveredBox(), [&] { paintChildren(canvas); }));
    const Canvas::Scope scope(canvas);
    canvas.clip(localBounds());
    paintChildren(canvas);
}

void Snapshot::paint(Canvas& canvas) {
    const bool needsPicture = canvas.isSeeThrough() || !canvas.isUpright();
    // Dropping the picture here means that the next time one is needed it is drawn from the
    // current children.
    if (!needsPicture || !canvas.shows(localBounds())) {
        invalidate();
        return Container::paint(canvas);
    }
    if (!picture_ || !canvas.suits(*picture_)) {
        picture_ = std::make_shared<FlatPicture>(canvas.flatten(coveredBox(), [&] { paintChildren(canvas); }));
    }
    canvas.drawFlat(*picture_);
}

}  // namespace gm
