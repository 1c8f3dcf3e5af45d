/*
 * Turns finger positions into calls to the listeners of nodes. touch() drives one gesture: begin()
 * resets the state, moves go through route(), and finish() ends the touch and may add a tap.
 * Without a capture, route() searches the tree afresh at the finger's position. Listeners may
 * change the tree or the capture while they run, so route() and finish() check again that a node
 * is reachable before going on. Wheel events climb from the top-most target through its parents.
 */
#include "platform/display/touch_router.h"

#include <cmath>

#include "platform/display/texture.h"

namespace gm {
namespace {

constexpr double TAP_TRAVEL = 8;

bool maskCovers(const Texture& mask, Point local) {
    // The mask is centred on the node's origin: for one of 100 by 60, the point (-50, -30) is its
    // corner. Its bounds count here, not its pixels.
    return mask.bounds().contains({local.x + mask.size().width / 2, local.y + mask.size().height / 2});
}

}  // namespace

TouchRouter* TouchRouter::of(Node& node) {
    Node* root = &node;
    while (root->parent()) root = root->parent();
    return dynamic_cast<TouchRouter*>(root);
}

bool TouchRouter::collect(const NodePtr& node, Point inParent, bool isUnseen, std::vector<NodePtr>& targets) {
    // A scale of zero flattens the node, so its placement could not be inverted below.
    if (!node->isVisible || !node->takesTouches || node->xScale == 0 || node->yScale == 0) return false;
    const Point local = node->placement().inverse().apply(inParent);
    if (node->mask && !maskCovers(*node->mask, local)) return false;
    isUnseen = isUnseen || node->alpha <= 0;

    bool isHit = false;
    if (const Group* group = node->asGroup()) {
        if (node->clipsChildren() && !node->localBounds().contains(local)) return false;
        const auto& children = group->children();
        // Later children lie on top, so they are searched first. The search goes on after a hit,
        // so listeners further down are listed too, and the group follows its children.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (collect(*child, local, isUnseen, targets)) isHit = true;
        }
    } else {
        isHit = (!isUnseen || node->isTouchableUnseen()) && node->localBounds().contains(local);
    }
    // A hit counts even without a listener here, so that a parent with one still hears of it.
    if (isHit && node->onTouch) targets.push_back(node);
    return isHit;
}

std::vector<NodePtr> TouchRouter::targets(Point at) {
    // Needs the router itself to be owned by a shared_ptr.
    std::vector<NodePtr> found;
    collect(shared_from_this(), at, false, found);
    return found;
}

bool TouchRouter::isReachable(const Node& node) const {
    // Stops at the first node that refuses touches or has no parent, so a detached node ends its
    // climb somewhere other than the router.
    const Node* link = &node;
    while (link->takesTouches && link->parent()) link = link->parent();
    return link == this;
}

void TouchRouter::touch(TouchPhase phase, Point at) {
    if (phase == TouchPhase::Began) return begin(at);
    if (!isDown_) return;
    finger_ = at;
    // A finger moved by (8, 0) can still tap; one moved by (6, 6), about 8.5 away, cannot, even if
    // it comes back.
    if (std::hypot(at.x - start_.x, at.y - start_.y) > TAP_TRAVEL) tapTargets_.clear();
    if (phase == TouchPhase::Moved) return route(phase);
    finish(phase);
}

void TouchRouter::begin(Point at) {
    if (isDown_) finish(TouchPhase::Cancelled);
    isDown_ = true;
    isCaptured_ = false;
    holder_.reset();
    tapTargets_.clear();
    start_ = finger_ = at;
    route(TouchPhase::Began);
}

void TouchRouter::finish(TouchPhase phase) {
    // Cleared before routing, so a listener that hears the end can no longer capture the touch.
    isDown_ = false;
    route(phase);
    // The list is taken out first, as a tap listener may start another touch and refill it.
    const auto tapped = std::exchange(tapTargets_, {});
    if (phase != TouchPhase::Ended) return;
    for (const auto& target : tapped) {
        const NodePtr node = target.lock();
        if (node && isReachable(*node) && offer(*node, TouchPhase::Tap)) return;
    }
}

void TouchRouter::route(TouchPhase phase) {
    if (isCaptured_) {
        const NodePtr holder = holder_.lock();
        if (!holder) return;
        if (!isReachable(*holder)) {
            // An unreachable holder hears one cancellation. isCaptured_ stays set, so the rest of
            // the touch goes to nobody.
            holder_.reset();
            phase = TouchPhase::Cancelled;
        }
        offer(*holder, phase);
        return;
    }
    for (const NodePtr& node : targets(finger_)) {
        if (!isReachable(*node)) continue;
        // Noted before the offer, so the node that consumes the touch can still be tapped, while
        // those beneath it are not noted.
        if (phase == TouchPhase::Began) tapTargets_.push_back(node);
        if (offer(*node, phase) || isCaptured_) return;
    }
}

bool TouchRouter::offer(Node& node, TouchPhase phase) {
    // A copy, because the listener may replace or clear node.onTouch while it is running.
    const TouchListener listener = node.onTouch;
    return listener && listener({phase, finger_.x, finger_.y, start_.x, start_.y});
}

void TouchRouter::capture(Node& node) {
    if (!isDown_) return;
    const NodePtr previous = holder_.lock();
    // The new holder is in place before the old one hears of the cancellation, so a release() from
    // the old one finds another holder and changes nothing. A first capture leaves the tap targets
    // alone.
    isCaptured_ = true;
    holder_ = node.weak_from_this();
    if (!previous || previous.get() == &node) return;
    tapTargets_.clear();
    offer(*previous, TouchPhase::Cancelled);
}

void TouchRouter::release(const Node& node) {
    if (holder_.lock().get() != &node) return;
    isCaptured_ = false;
    holder_.reset();
}

void TouchRouter::wheel(Point at, double notches) {
    const std::vector<NodePtr> found = targets(at);
    if (found.empty()) return;
    // The starting node was found through its touch listener, but its ancestors are asked whether
    // they have one or not.
    for (Node* node = found.front().get(); node; node = node->parent()) {
        if (node->onWheel(notches)) return;
    }
}

}  // namespace gm
