// The display tree: nodes, groups and the touches they receive.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "platform/display/geometry.h"

namespace gm {

class Canvas;
class Group;
class Node;
class Texture;
struct FlatPicture;
using NodePtr = std::shared_ptr<Node>;
using GroupPtr = std::shared_ptr<Group>;

enum class BlendMode { Normal, Add, Multiply, Screen };

/// A Tap follows the Ended of a touch that hardly moved.
enum class TouchPhase { Began, Moved, Ended, Cancelled, Tap };

/// Positions are on the screen.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0, xStart = 0, yStart = 0;
};

/// Returns true to consume the event. Otherwise it goes on to what lies below within the node's group, then to the
/// group, and so on outward.
using TouchListener = std::function<bool(const TouchEvent&)>;

/// Anything on the screen. Nodes are shared handles: a removed node stays safe to use, but is never drawn or touched
/// again, and everything made out to its lifetime (tweens, timers, tasks) has stopped.
class Node : public std::enable_shared_from_this<Node> {
public:
    virtual ~Node() = default;

    std::string id;
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;  ///< Degrees, clockwise.
    double alpha = 1;
    /// The point of a picture, shape or text that sits on (x, y), in shares of its size. Plain groups ignore it.
    double anchorX = 0.5, anchorY = 0.5;
    bool isVisible = true;
    bool takesTouches = true;                 ///< When false, touches pass through the node and everything below it.
    bool isGrey = false;                      ///< Drawn without colour, with everything below it.
    BlendMode blendMode = BlendMode::Normal;  ///< Anything but Normal holds for everything below it too.
    Color fill;                               ///< Multiplies the node's colours, and those of everything below it.
    std::shared_ptr<Texture> mask;            ///< Centred on the origin; only its white shows the node.
    TouchListener onTouch;

    void moveTo(Point position) { x = position.x, y = position.y; }
    Point position() const { return {x, y}; }
    void setScale(double scale) { xScale = yScale = scale; }

    /// What the node covers, in its own coordinates: before its position, scale and rotation.
    virtual Box localBounds() const = 0;
    double width() const { return localBounds().width; }
    double height() const { return localBounds().height; }
    /// What the node covers on the screen.
    Box contentBounds() const;
    /// From the node's own coordinates to its parent's.
    Affine placement() const { return Affine::placement({x, y}, xScale, yScale, rotation); }
    Point localToContent(Point local) const;
    Point contentToLocal(Point content) const;

    Group* parent() const { return parent_; }
    virtual Group* asGroup() { return nullptr; }
    void toFront();
    void toBack();

    /// Takes the node and all below it off the screen for good and drops their listeners. Harmless to repeat.
    void removeSelf();
    bool isRemoved() const { return !lifetime_.isAlive(); }
    const Lifetime& lifetime() const { return lifetime_; }

    /// Sends the rest of the running touch to this node alone. The node that held it before is told Cancelled.
    void captureTouch();
    void releaseTouch();

    template <class T>
    std::shared_ptr<T> handle() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    /// Draws the node in its own coordinates; the canvas already carries its transform, opacity and tint.
    virtual void paint(Canvas& canvas) = 0;

protected:
    /// Called once by removeSelf, before the children go: the place to drop callbacks and release resources.
    virtual void onRemoved() {}
    /// Where a box of that size lies when the anchor is on the origin.
    Box anchoredBox(Size size) const {
        return {-anchorX * size.width, -anchorY * size.height, size.width, size.height};
    }

private:
    friend class Group;
    friend class TouchRouter;

    virtual bool isTouchableUnseen() const { return false; }
    virtual bool clipsChildren() const { return false; }
    /// Returns whether the node had a use for the mouse wheel.
    virtual bool onWheel(double /*notches*/) { return false; }

    Affine toContent() const;
    void detach();

    Group* parent_ = nullptr;
    Lifetime lifetime_;
};

/// Draws its children in order, later ones on top.
class Group : public Node {
public:
    ~Group() override;

    /// Moves the child here from wherever it was, on top or at a position counted from 0. A removed child is ignored;
    /// a child given to a removed group is removed.
    void insert(const NodePtr& child);
    void insert(std::size_t index, const NodePtr& child);

    /// Makes a node and inserts it on top.
    template <class T, class... Args>
    std::shared_ptr<T> add(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        insert(child);
        return child;
    }

    const std::vector<NodePtr>& children() const { return children_; }
    void removeChildren();

    Group* asGroup() override { return this; }
    Box localBounds() const override;
    void paint(Canvas& canvas) override;

protected:
    /// Draws the children in order, with nothing of this group's own: what every kind of group paints in the end.
    void paintChildren(Canvas& canvas);

private:
    friend class Node;
    std::vector<NodePtr> children_;
};

/// A group that shows, and lets be touched, only what lies in a window centred on its origin. Children wholly outside
/// the window cost no drawing.
class Container : public Group {
public:
    explicit Container(Size size) : size(size) {}

    Size size;

    Box localBounds() const override { return {-size.width / 2, -size.height / 2, size.width, size.height}; }
    void paint(Canvas& canvas) override;

protected:
    /// The part of the window that the children cover.
    Box coveredBox() const;

private:
    bool clipsChildren() const override { return true; }
};

/// A container that is drawn as one picture: opacity and tint apply to the whole, not to each overlapping piece.
/// Call invalidate after changing what it holds.
class Snapshot : public Container {
public:
    using Container::Container;

    void invalidate() { picture_.reset(); }
    void paint(Canvas& canvas) override;

protected:
    void onRemoved() override { invalidate(); }

private:
    std::shared_ptr<FlatPicture> picture_;  ///< Only while drawing the pieces one by one would look different.
};

}  // namespace gm
