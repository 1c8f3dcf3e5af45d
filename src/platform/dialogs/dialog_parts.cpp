/*
 * Builds the parts of dialog windows out of filled rectangles and text, without any picture files.
 * Panels, corner plates and button faces all come from one slab routine, which stacks notched
 * rectangles from the outline inwards in the three tones of a material. Shapes lie around the
 * origin of their parent, so a finished piece is placed by moving one node. openModal hangs its
 * group in the display's system layer at once, while the make functions return loose nodes that
 * the caller has to insert.
 */
#include "platform/dialogs/dialog_parts.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double PIXEL = 2;  // One pixel of the game's art.
constexpr double FRAME_WIDTH = 5 * PIXEL;
constexpr double TITLE_SIZE = 19;
constexpr double BODY_SIZE = 15;

struct Material {
    Color shadow, body, light;
};
constexpr Material WOOD = {palette::DARK_WOOD, palette::WOOD, palette::LIGHT_WOOD};
constexpr Material IRON = {palette::DARK_STONE, palette::STONE, palette::LIGHT_STONE};
constexpr Material MOSS = {palette::DARK_GREEN, palette::GREEN, palette::LIGHT_GREEN};

// The margin goes off all four sides: 304 by 496 with a margin of 10 leaves 284 by 476.
Size inset(Size size, double margin) {
    return {size.width - 2 * margin, size.height - 2 * margin};
}

/// A rectangle without its corner pixels.
void addNotched(Group& parent, Size size, Color color, double y = 0) {
    // One rectangle is shorter and the other narrower by two art pixels, so together they leave
    // just the four corner squares bare. They overlap in the middle, where a translucent colour
    // would be laid on twice.
    parent.add<Rect>(Size{size.width, size.height - 2 * PIXEL}, color)->y = y;
    parent.add<Rect>(Size{size.width - 2 * PIXEL, size.height}, color)->y = y;
}

/// An outlined slab, lit from above.
void addSlab(Group& parent, Size size, const Material& material) {
    // Each layer covers the one before, so the order matters. For a slab 40 high, the face runs
    // from -18 to 18, the light part from -18 to 16 and the body from -16 to 16. That leaves a
    // light edge of 2 at the top and a shadow of 2 at the bottom.
    addNotched(parent, size, palette::INK);
    const Size face = inset(size, PIXEL);
    parent.add<Rect>(face, material.shadow);
    addNotched(parent, {face.width, face.height - PIXEL}, material.light, -PIXEL / 2);
    addNotched(parent, {face.width, face.height - 2 * PIXEL}, material.body);
}

void addCornerPlates(Group& parent, Size size) {
    constexpr double PLATE = 8 * PIXEL;
    // With plates 16 wide the span is 12 less than the panel, so each plate reaches one art pixel
    // beyond the panel's edge.
    const Size span = inset(size, PLATE / 2 - PIXEL);
    for (const double x : {-span.width / 2, span.width / 2}) {
        for (const double y : {-span.height / 2, span.height / 2}) {
            const auto plate = parent.add<Group>();
            plate->moveTo({x, y});
            addSlab(*plate, {PLATE, PLATE}, IRON);
            plate->add<Rect>(Size{2 * PIXEL, 2 * PIXEL}, palette::GOLD);
        }
    }
}

/// Sinks while the finger is on it.
class DrawnButton : public Group {
public:
    DrawnButton(Platform& platform, DialogButton button) : onRelease_(std::move(button.onRelease)) {
        id = std::move(button.id);
        const Size size = {button.width, DIALOG_BUTTON_HEIGHT};
        // This dark base stays one art pixel low while the face moves, so a pressed face sinks
        // onto it.
        addNotched(*this, size, palette::INK, PIXEL);
        face_ = add<Group>();
        addSlab(*face_, size, button.isPrimary ? MOSS : WOOD);
        const auto caption =
            face_->add<Text>(std::move(button.caption), TextStyle{.font = platform.systemFont(), .size = BODY_SIZE});
        caption->fill = palette::WHITE;
        // A long caption shrinks to fit between the margins and a short one keeps its size. The
        // lower limit of 1 avoids dividing by zero for an empty caption.
        caption->setScale(std::min(1.0, inset(size, FRAME_WIDTH).width / std::max(1.0, caption->width())));
        onTouch = [this](const TouchEvent& event) { return touch(event); };
    }

private:
    bool touch(const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) {
            isHeld_ = true;
            captureTouch();
        }
        // Worked out before the hold is dropped below, since the event that ends a touch must
        // still count as pressed. Sliding off the button raises the face, and sliding back sinks
        // it again.
        const bool isPressed = isHeld_ && contentBounds().contains({event.x, event.y});
        if (event.phase != TouchPhase::Began && event.phase != TouchPhase::Moved) isHeld_ = false;
        face_->y = isHeld_ && isPressed ? PIXEL : 0;
        // The callback runs last and no member is used after it, because it may close the window
        // that holds this button.
        if (isPressed && event.phase == TouchPhase::Ended) onRelease_();
        return true;
    }

    const std::function<void()> onRelease_;
    GroupPtr face_;
    bool isHeld_ = false;
};

}  // namespace

GroupPtr openModal(Platform& platform, std::string id, Color veil) {
    Display& display = platform.display();
    const auto modal = display.systemLayer().add<Group>();
    modal->id = std::move(id);
    modal->moveTo(display.centre());
    // The veil goes in first, so whatever the caller adds to the group is painted over it.
    modal->add<Rect>(display.contentSize(), veil)->onTouch = [](const TouchEvent&) { return true; };
    return modal;
}

GroupPtr makePanel(Size size) {
    const auto panel = std::make_shared<Group>();
    addSlab(*panel, size, WOOD);
    const Size page = inset(size, FRAME_WIDTH);
    panel->add<Rect>(page, palette::DARKEST_WOOD);
    panel->add<Rect>(inset(page, PIXEL), palette::SAND);
    // The parchment is moved down by one art pixel, so the sand shows 4 units deep above it, 2 at
    // the sides and none below.
    addNotched(*panel, inset(page, 2 * PIXEL), palette::PARCHMENT, PIXEL);
    addCornerPlates(*panel, size);
    return panel;
}

std::shared_ptr<Text> makeDialogText(Platform& platform, std::string text, DialogText kind) {
    const bool isTitle = kind == DialogText::Title;
    const auto node = std::make_shared<Text>(std::move(text), TextStyle{.font = platform.systemFont(),
                                                                        .size = isTitle ? TITLE_SIZE : BODY_SIZE,
                                                                        .width = DIALOG_INNER_WIDTH,
                                                                        .align = TextAlign::Center});
    // With the anchor at the top, y is the upper edge of the first line, however many lines the
    // text wraps to.
    node->anchorY = 0;
    node->fill = isTitle ? palette::DARK_RED : palette::DARKEST_WOOD;
    return node;
}

GroupPtr makeButton(Platform& platform, DialogButton button) {
    return std::make_shared<DrawnButton>(platform, std::move(button));
}

}  // namespace gm
