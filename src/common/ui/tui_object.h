// The display nodes that a layout is built of, and how screens find them.
#pragma once

#include <map>
#include <optional>

#include "common/ui/tui_record.h"
#include "platform/display/image.h"

namespace gm {

class AnimatedSprite;
class TuiButton;
class TuiInputText;
class TuiLabel;
class TuiObject;
class TuiPanel;
using TuiPtr = std::shared_ptr<TuiObject>;

enum class TuiPhase { Began, Moved, Ended, Cancelled, Tap, Scrolled, SpritePlayed };

/// What the one listener of a layout receives. Screens act on Ended, by the id.
struct TuiEvent {
    TuiPhase phase = TuiPhase::Ended;
    std::string id;
    TuiPtr target;
    TouchEvent touch;
    std::string name;  ///< SpritePlayed: the animation.

    static TuiEvent ofTouch(TuiObject& target, const TouchEvent& touch);
};

/// For a touchable node, true keeps the touch from what lies below.
using TuiListener = std::function<bool(const TuiEvent&)>;

/// A node with a layout size in which children are placed. A new one is an empty layout group whose origin is the
/// bottom-left corner of its box.
class TuiObject : public Group {
public:
    TuiKind tui_type = TuiKind::Group;
    std::string filename;
    std::optional<double> tag;
    TuiPos tui_pos;
    Point tui_anchor;
    std::optional<TuiSize> tui_size;
    double tui_content_width = 0, tui_content_height = 0;
    double orgX = 0, orgY = 0;               ///< Where the layout put the node.
    ImagePtr obj_bg;                         ///< The picture of a sprite node.
    NodePtr emitter;                         ///< The particles of an "ap" node.
    std::shared_ptr<AnimatedSprite> sprite;  ///< The animation of an "as" node.

    /// The first node of that id, this one included, or null. What was found is remembered, even once it is removed.
    TuiPtr tui_all(std::string_view wanted);

    // tui_all for nodes that must exist and be of that kind; they throw otherwise.
    TuiObject& node(std::string_view wanted);
    TuiLabel& label(std::string_view wanted);
    TuiButton& button(std::string_view wanted);
    TuiPanel& panel(std::string_view wanted);
    TuiInputText& inputText(std::string_view wanted);

    void tui_all_type(TuiKind kind, const std::function<void(TuiObject&)>& visit);
    /// Does not look below display objects without an id, such as a scroll view.
    void tui_begin_with(std::string_view prefix, const std::function<void(TuiObject&)>& visit);
    void tui_all_alltype(const std::function<void(Node&)>& visit);
    void forEachButton(const std::function<void(TuiButton&)>& visit);
    void tui_removeSelf() { removeSelf(); }

    /// The node that this one was built in; null for a root.
    TuiPtr parent_obj() const { return parentObject_.lock(); }
    /// The language key: the layout's name and the ids from "root" down, joined by dots.
    std::string get_full_id() const;

    Size layoutSize() const { return {tui_content_width, tui_content_height}; }
    /// What children size themselves by: the layout size, or the displayed size of a node without a layout width.
    Size tui_contentSize() const;
    void setSize(Size size);
    /// Where the origin lies in the box, in shares from its top-left corner.
    void setAnchor(Point origin) { origin_ = origin; }
    /// Puts the box's top-left corner there.
    void setPos(Point topLeft);
    Point getChildPos(const TuiPos& pos) const;
    /// The middle of the box in the node's own coordinates: where lists, icons and figures are put.
    Point boxCentre() const;

    void tui_updateLayout();
    void tui_updateReference();
    void tui_updateChildrenLayout();

    // For "as" nodes.
    void setAnimation(const std::string& name);
    /// Plays `tag` times, or endlessly, and reports SpritePlayed.
    void play();

protected:
    void onRemoved() override;
    /// Hands the event to the layout's listener, which may remove this node.
    bool report(const TuiEvent& event);

private:
    friend class LayoutLoader;

    bool isLayoutGroup() const;
    Size referenceSize() const;
    template <class Kind>
    Kind& require(std::string_view wanted, std::string_view kindName);

    Point origin_{0, 1};
    Size screenSize_;
    std::optional<Size> loadReference_;
    std::weak_ptr<TuiObject> parentObject_;
    std::shared_ptr<const TuiListener> listener_;
    std::string animationName_;
    std::map<std::string, TuiPtr, std::less<>> found_;
};

}  // namespace gm
