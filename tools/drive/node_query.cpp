/*
 * Finds nodes by path in the display tree and tells what they say, whether they are enabled and
 * whether a touch would reach them. findNodes takes a path one step at a time, the matches of one
 * step being the parents for the next. Invisible nodes are skipped together with all they hold,
 * both in searches and in the printed tree. The answers hold for the moment of the call, since
 * nothing is stored between calls.
 */
#include "drive/node_query.h"

#include <algorithm>

#include "base/error.h"
#include "base/number.h"
#include "platform/controls/push_button.h"
#include "platform/controls/scroll_view.h"
#include "platform/controls/text_field.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/display.h"

namespace gm {
namespace {

const std::vector<NodePtr>& childrenOf(const NodePtr& node) {
    // Gives nodes without children a list that outlives the call, as a reference is returned.
    static const std::vector<NodePtr> NONE;
    return node->asGroup() ? node->asGroup()->children() : NONE;
}

/// A match hides the matches inside it, so a layout's button and the control that it wraps count as one.
void collect(const NodePtr& parent, std::string_view id, std::vector<NodePtr>& matches) {
    // Only what lies below the parent is compared, never the parent itself. Roots may overlap, so
    // a node that was found before is not added again.
    for (const NodePtr& child : childrenOf(parent)) {
        if (!child->isVisible) continue;
        if (child->id != id) {
            collect(child, id, matches);
        } else if (std::ranges::find(matches, child) == matches.end()) {
            matches.push_back(child);
        }
    }
}

// "btnBuy:2" looks for "btnBuy" and keeps matches[1]. The count runs over the matches of all
// parents together, not anew for each parent.
std::vector<NodePtr> findStep(const std::vector<NodePtr>& parents, std::string_view step) {
    const std::size_t colon = step.find(':');
    std::vector<NodePtr> matches;
    for (const NodePtr& parent : parents) collect(parent, step.substr(0, colon), matches);
    if (colon == std::string_view::npos) return matches;

    const int number = toInt(parseNumber(step.substr(colon + 1)).value_or(0));
    if (number < 1) fail("\"{}\": expected a number from 1 after the colon", step);
    // Too few matches is an empty result, not an error, so that a caller can go on waiting for the
    // node to appear.
    if (number > std::ssize(matches)) return {};
    return {matches[number - 1]};
}

std::optional<std::string> ownTextOf(const Node& node) {
    if (const auto* text = dynamic_cast<const Text*>(&node)) return text->text();
    if (const auto* text = dynamic_cast<const BitmapText*>(&node)) return text->text();
    if (const auto* field = dynamic_cast<const TextField*>(&node)) return field->text();
    return std::nullopt;
}

// Walks up from `node`, which may be the ancestor itself. Running past the root leaves null, and
// so false.
bool holds(const Node& ancestor, const Node* node) {
    while (node && node != &ancestor) node = node->parent();
    return node != nullptr;
}

bool listens(const NodePtr& node) {
    return node->onTouch || std::ranges::any_of(childrenOf(node), listens);
}

void describe(const NodePtr& node, int depth, std::string& lines) {
    if (!node->isVisible) return;
    const auto text = ownTextOf(*node);
    // A control inside a wrapper with the same id gets no line of its own unless it has text.
    const bool repeatsParent = node->parent() && node->parent()->id == node->id;
    if (text || (!node->id.empty() && !repeatsParent)) {
        const Box box = node->contentBounds();
        // The depth grows only when a line is written, so nodes without a line do not indent their
        // children.
        lines += fmt::format("{:{}}{} [{:.0f} {:.0f} {:.0f}x{:.0f}]", "", 2 * depth++,
                             node->id.empty() ? "-" : node->id, box.x, box.y, box.width, box.height);
        if (text) lines += fmt::format(" \"{}\"", *text);
        lines += isEnabled(node) ? "\n" : " disabled\n";
    }
    if (text) return;
    for (const NodePtr& child : childrenOf(node)) describe(child, depth, lines);
}

}  // namespace

std::vector<NodePtr> findNodes(const std::vector<NodePtr>& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::vector<NodePtr> matches = findStep(roots, path.substr(0, slash));
    // For "layerList/btnBuy:2" the first step yields the lists, and the rest of the path is then
    // searched below them.
    return slash == std::string_view::npos ? matches : findNodes(matches, path.substr(slash + 1));
}

std::optional<std::string> textOf(const NodePtr& node) {
    if (auto text = ownTextOf(*node)) return text;
    for (const NodePtr& child : childrenOf(node)) {
        if (!child->isVisible) continue;
        if (auto text = textOf(child)) return text;
    }
    return std::nullopt;
}

bool isEnabled(const NodePtr& node) {
    if (const auto* button = dynamic_cast<const PushButton*>(node.get())) return button->isEnabled();
    // A button answers for itself. Any other node is disabled when a child with its own id, or
    // with none, is disabled; a child with another id has no say, so one disabled button does not
    // disable the list around it.
    const auto isDisabledControl = [&](const NodePtr& child) {
        return (child->id == node->id || child->id.empty()) && !isEnabled(child);
    };
    return std::ranges::none_of(childrenOf(node), isDisabledControl);
}

bool isReachedAt(Display& display, const NodePtr& node, Point at) {
    const Size screen = display.contentSize();
    if (!Box{0, 0, screen.width, screen.height}.contains(at)) return false;
    const std::vector<NodePtr> targets = display.touchTargets(at);
    if (targets.empty()) return false;
    // The first target is taken as the one that gets the touch. A node that listens must be that
    // target or hold it. A plain label does not listen, so there the target must be the label or
    // hold it, as a button holds its caption.
    return listens(node) ? holds(*node, targets.front().get()) : holds(*targets.front(), node.get());
}

ScrollView* scrollViewHiding(const Node& node) {
    const Point middle = node.contentBounds().centre();
    // Starts at the parent, so a scroll view is never its own answer. Views whose window already
    // contains the middle are passed over, which finds the outer one when scroll views are nested.
    for (Group* group = node.parent(); group; group = group->parent()) {
        auto* view = dynamic_cast<ScrollView*>(group);
        if (view && !view->contentBounds().contains(middle)) return view;
    }
    return nullptr;
}

std::string describeTree(const NodePtr& root) {
    std::string lines;
    describe(root, 0, lines);
    return lines;
}

}  // namespace gm
