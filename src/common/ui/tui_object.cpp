/*
 * Finds the nodes of a layout tree, sizes and places them, and passes their events to the layout's
 * listener. Searches and visits run depth first from the node they are called on, a parent before
 * its children. Layout depends on that order, since a child reads its parent's size and origin.
 * Events leave through report until the node is removed.
 */
#include "common/ui/tui_object.h"

#include "base/error.h"
#include "base/number.h"
#include "common/ui/asprite.h"
#include "common/ui/nine_slice.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "common/ui/ui_text.h"

namespace gm {
namespace {

/// Pre-order, over a copy of each list of children so that the visitor may change the tree. It returns whether to
/// go below the node.
void walk(Node& node, const std::function<bool(Node&)>& visit) {
    // The children are copied after the visit, so those the visitor adds to this node get their
    // turn, and the copied pointers keep a removed child alive for its own.
    if (!visit(node) || !node.asGroup()) return;
    for (const NodePtr& child : std::vector(node.asGroup()->children())) walk(*child, visit);
}

// A node with the right id that is no TuiObject is passed over, but the search still goes below
// it.
TuiObject* findById(Node& node, std::string_view id) {
    if (node.id == id) {
        if (auto* object = dynamic_cast<TuiObject*>(&node)) return object;
    }
    if (!node.asGroup()) return nullptr;
    for (const NodePtr& child : node.asGroup()->children()) {
        if (TuiObject* found = findById(*child, id)) return found;
    }
    return nullptr;
}

TuiPhase layoutPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return TuiPhase::Began;
        case TouchPhase::Moved: return TuiPhase::Moved;
        case TouchPhase::Ended: return TuiPhase::Ended;
        case TouchPhase::Tap: return TuiPhase::Tap;
        default: return TuiPhase::Cancelled;
    }
}

}  // namespace

TuiEvent TuiEvent::ofTouch(TuiObject& target, const TouchEvent& touch) {
    return {layoutPhase(touch.phase), target.id, target.handle<TuiObject>(), touch};
}

TuiPtr TuiObject::tui_all(std::string_view wanted) {
    if (const auto known = found_.find(wanted); known != found_.end()) return known->second;
    TuiObject* object = findById(*this, wanted);
    // A miss is not remembered, so a node added later can still be found.
    if (!object) return nullptr;
    // This node stays out of its own map, because a shared pointer to itself there would keep it
    // alive for good.
    if (object != this) found_.emplace(wanted, object->handle<TuiObject>());
    return object->handle<TuiObject>();
}

template <class Kind>
Kind& TuiObject::require(std::string_view wanted, std::string_view kindName) {
    // The shared pointer ends with this statement; the returned reference relies on the tree or
    // found_ to hold the node.
    auto* object = dynamic_cast<Kind*>(tui_all(wanted).get());
    if (!object) fail("{}.tui: {} has no {} \"{}\"", filename, id, kindName, wanted);
    return *object;
}

TuiObject& TuiObject::node(std::string_view wanted) {
    return require<TuiObject>(wanted, "node");
}
TuiLabel& TuiObject::label(std::string_view wanted) {
    return require<TuiLabel>(wanted, "label");
}
TuiButton& TuiObject::button(std::string_view wanted) {
    return require<TuiButton>(wanted, "button");
}
TuiPanel& TuiObject::panel(std::string_view wanted) {
    return require<TuiPanel>(wanted, "nine-slice box");
}
TuiInputText& TuiObject::inputText(std::string_view wanted) {
    return require<TuiInputText>(wanted, "text input");
}

void TuiObject::tui_all_type(TuiKind kind, const std::function<void(TuiObject&)>& visit) {
    tui_all_alltype([&](Node& node) {
        auto* object = dynamic_cast<TuiObject*>(&node);
        if (object && object->tui_type == kind) visit(*object);
    });
}

void TuiObject::tui_begin_with(std::string_view prefix, const std::function<void(TuiObject&)>& visit) {
    walk(*this, [&](Node& node) {
        if (node.id.empty()) return false;
        auto* object = dynamic_cast<TuiObject*>(&node);
        if (object && node.id.starts_with(prefix)) visit(*object);
        return true;
    });
}

void TuiObject::tui_all_alltype(const std::function<void(Node&)>& visit) {
    walk(*this, [&](Node& node) {
        visit(node);
        return true;
    });
}

void TuiObject::forEachButton(const std::function<void(TuiButton&)>& visit) {
    // The cast is unchecked: only a TuiButton may carry the kind Button.
    tui_all_type(TuiKind::Button, [&](TuiObject& node) { visit(static_cast<TuiButton&>(node)); });
}

std::string TuiObject::get_full_id() const {
    std::string key = id;
    // Node "ok" in "box" in "root" of layout "main" gives "main.root.box.ok". Stopping at "root"
    // leaves out the ids of any layout around it.
    for (TuiPtr above = parent_obj(); above; above = above->parent_obj()) {
        key.insert(0, above->id + ".");
        if (above->id == "root") break;
    }
    return filename + "." + key;
}

void TuiObject::setSize(Size size) {
    tui_content_width = size.width;
    tui_content_height = size.height;
}

void TuiObject::setPos(Point topLeft) {
    // With the origin at {0, 1} and a box of 100 by 40, a corner at (10, 20) puts the node at (10,
    // 60).
    moveTo({topLeft.x + tui_content_width * origin_.x, topLeft.y + tui_content_height * origin_.y});
}

Point TuiObject::getChildPos(const TuiPos& pos) const {
    const Point fromCorner = pos.resolve(layoutSize());
    // Turns a distance from the box's corner into one from the origin: in a centred box of 100 by
    // 40, (10, 10) becomes (-40, -10).
    return {fromCorner.x - tui_content_width * origin_.x, fromCorner.y - tui_content_height * origin_.y};
}

Point TuiObject::boxCentre() const {
    if (tui_type == TuiKind::Rect) return {tui_content_width / 2, -tui_content_height / 2};
    if (tui_type != TuiKind::Sprite && tui_type != TuiKind::Scale9Sprite) return getChildPos({50, 50, TUI_POS_PERCENT});
    // A picture hangs on its anchor, whose y counts upward: anchor (0, 0) on 100 by 40 gives (50,
    // -20).
    return {(0.5 - tui_anchor.x) * tui_content_width, (tui_anchor.y - 0.5) * tui_content_height};
}

bool TuiObject::isLayoutGroup() const {
    return tui_type != TuiKind::Sprite && tui_type != TuiKind::Label && tui_type != TuiKind::InputText;
}

Size TuiObject::tui_contentSize() const {
    return tui_content_width > 0 ? layoutSize() : Size{width(), height()};
}

Size TuiObject::referenceSize() const {
    if (loadReference_) return *loadReference_;
    const TuiPtr above = parent_obj();
    return above ? above->tui_contentSize() : screenSize_;
}

void TuiObject::tui_updateLayout() {
    tui_updateReference();
    // The size must be set before the position, because setPos computes with it. A group without a
    // size record becomes 0 by 0.
    if (isLayoutGroup()) setSize(tui_size.value_or(TuiSize{}).resolve(referenceSize()));
    if (tui_type == TuiKind::SpriteGroup || tui_type == TuiKind::Button || tui_type == TuiKind::Rect) {
        setAnchor({0.5, 0.5});
    }
    if (const TuiPtr above = parent_obj()) {
        moveTo(above->getChildPos(tui_pos));
    } else {
        // Without a parent, tui_pos is taken as the top-left corner and its mode is ignored.
        setPos({tui_pos.x, tui_pos.y});
    }
    orgX = x;
    orgY = y;
}

void TuiObject::tui_updateReference() {
    anchorX = tui_anchor.x;
    // The layout's anchor counts upward and the display's downward, so 0 becomes 1.
    anchorY = 1 - tui_anchor.y;
    if (tui_type != TuiKind::Sprite) return;
    obj_bg->anchorX = anchorX;
    obj_bg->anchorY = anchorY;
}

void TuiObject::tui_updateChildrenLayout() {
    tui_updateReference();
    tui_all_alltype([this](Node& node) {
        auto* object = dynamic_cast<TuiObject*>(&node);
        // This node keeps its own size and place; only nodes below it that have a parent object
        // are laid out again.
        if (object && object != this && object->parent_obj()) object->tui_updateLayout();
    });
}

void TuiObject::setAnimation(const std::string& name) {
    animationName_ = name;
    if (sprite) sprite->setAnimation(name);
}

void TuiObject::play() {
    if (!sprite) return;
    sprite->play(tag ? toInt(*tag) : AnimatedSprite::FOREVER, [this] {
        report({.phase = TuiPhase::SpritePlayed, .id = id, .target = handle<TuiObject>(), .name = animationName_});
    });
}

void TuiObject::onRemoved() {
    listener_.reset();
}

bool TuiObject::report(const TuiEvent& event) {
    // The copy keeps the listener alive during the call, since removing this node in it resets
    // listener_.
    const auto listener = listener_;
    return listener && (*listener)(event);
}

}  // namespace gm
