// Questions about the display tree, asked the way a player would: of what can be seen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/node.h"

namespace gm {

class Display;
class ScrollView;

/// The visible nodes that a path such as "layerList/btnBuy:2" names below the roots, in the order of the roots and then
/// of the tree. Each id may lie at any depth below the one before it; ":N" keeps the N-th match.
std::vector<NodePtr> findNodes(const std::vector<NodePtr>& roots, std::string_view path);

/// What the node, or the first text inside it, says.
std::optional<std::string> textOf(const NodePtr& node);
/// False for a disabled button, and for a node that only wraps one.
bool isEnabled(const NodePtr& node);
/// Whether a touch at that place would go to the node, to something in it, or, when nothing in it listens, to a node
/// that holds it.
bool isReachedAt(Display& display, const NodePtr& node, Point at);
/// The nearest scroll view around the node that does not have the node's middle in its window.
ScrollView* scrollViewHiding(const Node& node);

/// A line for each visible node that has an id or a text: id, bounds, text, and whether it is disabled.
std::string describeTree(const NodePtr& root);

}  // namespace gm
