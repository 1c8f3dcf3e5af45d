// The root of the display tree, which decides who hears of a touch.
#pragma once

#include "platform/display/node.h"

namespace gm {

/// An event is offered to the listeners under the finger, top-most first and every group after what it holds, until one
/// consumes it. A captured touch goes to its holder alone. A tap is offered only to those who heard its touch begin, so
/// it never lands on something that the release has just opened or uncovered.
class TouchRouter final : public Group {
public:
    /// Null for a node that is not on the screen.
    static TouchRouter* of(Node& node);

    void touch(TouchPhase phase, Point at);
    void wheel(Point at, double notches);
    std::vector<NodePtr> targets(Point at);

    void capture(Node& node);
    void release(const Node& node);

private:
    static bool collect(const NodePtr& node, Point inParent, bool isUnseen, std::vector<NodePtr>& targets);
    bool isReachable(const Node& node) const;
    void begin(Point at);
    void finish(TouchPhase phase);
    void route(TouchPhase phase);
    bool offer(Node& node, TouchPhase phase);

    bool isDown_ = false;
    Point start_, finger_;
    bool isCaptured_ = false;  ///< Stays set when the holder is gone: nobody inherits half a touch.
    std::weak_ptr<Node> holder_;
    std::vector<std::weak_ptr<Node>> tapTargets_;
};

}  // namespace gm
