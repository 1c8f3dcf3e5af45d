/*
 * Builds interface pieces from definition records, drags and flings nodes, counts down to a rating
 * prompt and logs memory use at intervals. CreateUIObjs() reads each record through checked
 * fields, hands it to the maker for its type and inserts the result into the group. DragAndFling
 * keeps the grip and the start of a touch between events, and a quick swipe becomes a series of
 * timed steps. The prompt keeps its countdown in the settings, and the memory check books itself
 * anew after each run.
 */
#include "common/extras/ui_tools.h"

#include <fmt/core.h>

#include <cmath>

#include "base/clock.h"
#include "base/fields.h"
#include "base/number.h"
#include "common/extras/device_facts.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/services.h"
#include "platform/dialogs.h"
#include "platform/memory_use.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr double FLING_LEAST_WAY = 50;
constexpr double FLING_MOST_TIME = 300;
constexpr double FLING_STEP_TIME = 10;
constexpr double FLING_SLOWING = 20;
constexpr double MEMORY_CHECK_TIME = 1000;
constexpr double BYTES_PER_KB = 1024;
constexpr double BYTES_PER_MB = 1048576;
// Where the countdown to the prompt starts, both at first and after the answer "later".
constexpr int PROMPT_COUNT = 5;
// Places in the alert's button list, counted from 1.
constexpr int BUTTON_RATE = 1, BUTTON_LATER = 2;

// Fills red, green, blue and alpha in that order. A shorter list leaves the other channels at
// ByteColor's defaults, and entries after the fourth are ignored. An entry that is no number takes
// the alpha held at that moment.
ByteColor colorOf(const Fields& fields, std::string_view name) {
    ByteColor color;
    double* channels[] = {&color.r, &color.g, &color.b, &color.a};
    int at = 0;
    for (const Value& channel : fields.optionalList(name)) {
        if (at < 4) *channels[at++] = channel.toNumber().value_or(color.a);
    }
    return color;
}

std::optional<Size> sizeOf(const Fields& fields, std::string_view width, std::string_view height) {
    // Half a size counts as none: a width without a height gives nothing.
    if (!fields.has(width) || !fields.has(height)) return std::nullopt;
    return Size{fields.number(width), fields.number(height)};
}

PieceAlign alignOf(const std::string& name) {
    if (name == "left") return PieceAlign::Left;
    if (name == "right") return PieceAlign::Right;
    // An unknown name is centred, not rejected.
    return name == "multiline" ? PieceAlign::Multiline : PieceAlign::Center;
}

/// Keeps a piece anchored to the top or the bottom of the screen where the screen begins.
double shifted(const Fields& fields, double y, double originY) {
    const std::string anchor = fields.text("anchorV", "");
    // With an originY of -44, a top piece at 10 goes to -34 and a bottom piece at 470 goes to 514;
    // other anchors leave y alone.
    return anchor == "top" ? y + originY : anchor == "bottom" ? y - originY : y;
}

NodePtr newButtonOf(Services& services, const Fields& fields, const std::string& text, double originY,
                    const std::function<bool(const ButtonEvent&)>& onEvent) {
    const auto image = [&](std::string_view name) -> ButtonImage {
        if (!fields.has(name)) return {};
        return fields.text(name);
    };
    return newButton(services, {.id = fields.text("id", ""),
                                .x = fields.number("x", 0),
                                .y = shifted(fields, fields.number("y", 0), originY),
                                .defaultImage = image("default"),
                                .over = image("over"),
                                .disabled = image("disabled"),
                                .imageSize = sizeOf(fields, "width", "height"),
                                .text = text,
                                .font = fields.text("font", ""),
                                .size = fields.number("size", DEFAULT_PIECE_TEXT_SIZE),
                                .textColor = colorOf(fields, "textColor"),
                                .offset = fields.number("offset", 0),
                                .textBox = sizeOf(fields, "textWidth", "textHeight"),
                                .onEvent = onEvent,
                                .enabled = fields.flag("enabled", true)});
}

NodePtr newLabelOf(Services& services, const Fields& fields, const std::string& text, double originY) {
    const List& bounds = fields.list("bounds");
    // Checked before the lambda below indexes the list without a check of its own. An entry that
    // is no number becomes 0.
    if (bounds.size() < 4) fields.reject("bounds", "must hold left, top, width and height");
    const auto number = [&](std::size_t at) { return bounds[at].toNumber().value_or(0); };
    return newLabel(services, {.bounds = Box{number(0), shifted(fields, number(1), originY), number(2), number(3)},
                               .text = text,
                               .font = fields.text("font", ""),
                               .size = fields.optionalNumber("size"),
                               .textColor = colorOf(fields, "textColor"),
                               .align = alignOf(fields.text("align", "center")),
                               .shadow = fields.flag("shadow"),
                               .shadowColor = colorOf(fields, "shadowColor")});
}

}  // namespace

void CreateUIObjs(Services& services, Group& group, const List& definitions,
                  std::function<bool(const ButtonEvent&)> onEvent) {
    const double originY = realScreen(services.display).y;
    // One for the whole call, so all buttons marked inDragParent in the same definitions share it.
    const auto dragParent = std::make_shared<DragParent>();
    const Value list = definitions;  // which the checked views of its records look into
    for (const Fields& fields : recordsOf(list, "interface definitions")) {
        std::string text = fields.text("text", "");
        // A text such as "UI.Close" is a key into the language table; other texts are shown as
        // written.
        if (text.starts_with("UI.")) text = services.mgr_lang.getString(text);
        const std::string type = fields.text("uiType");
        NodePtr piece;
        if (type == "button") {
            const auto button = newButtonOf(services, fields, text, originY, onEvent);
            // The cast is unchecked and relies on newButton() making an ImageButton.
            if (fields.flag("inDragParent")) std::static_pointer_cast<ImageButton>(button)->inDragParent = dragParent;
            piece = button;
        } else if (type == "label") {
            piece = newLabelOf(services, fields, text, originY);
        } else if (type == "displayobject") {
            piece = newDisplayObject(services, fields.text("filename"),
                                     {fields.number("x", 0), shifted(fields, fields.number("y", 0), originY)},
                                     sizeOf(fields, "width", "height"));
        } else {
            // The piece is still null here, so the lines below count on reject() not returning.
            // Pieces from earlier definitions are already in the group by then.
            fields.reject("uiType", "must be button, label or displayobject");
        }
        piece->id = fields.text("id", "");
        piece->isVisible = fields.flag("isVisible", true);
        group.insert(piece);
    }
}

bool isGrandFather(const Node* node, const Group& group) {
    // Begins at the parent, so a group is not its own ancestor, while a direct parent does count.
    // A null node gives false.
    for (const Group* parent = node ? node->parent() : nullptr; parent; parent = parent->parent()) {
        if (parent == &group) return true;
    }
    return false;
}

// Events come in content coordinates but a node's x and y are its parent's, so both must be
// brought together before they are subtracted. A node without a parent takes the finger as it is.
Point DragAndFling::fingerInParent(const Node& node, const TouchEvent& event) const {
    const Point finger{event.x, event.y};
    return node.parent() ? node.parent()->contentToLocal(finger) : finger;
}

void DragAndFling::dragObject(Node& node, const TouchEvent& event) {
    const Point finger = fingerInParent(node, event);
    switch (event.phase) {
        case TouchPhase::Began:
            // The finger's distance from the node's origin, kept through the drag so that the node
            // does not jump to the finger.
            grip_ = Point{finger.x - node.x, finger.y - node.y};
            start_ = {event.x, event.y};
            startTime_ = clock_.now();
            // The steps of a fling are booked on this owner; renewing it lets go of those still
            // waiting, which would pull the node from under the new touch.
            fling_.renew();
            return;
        case TouchPhase::Moved:
            // A move without a beginning takes its grip here, so the first such move leaves the
            // node where it is.
            if (!grip_) grip_ = Point{finger.x - node.x, finger.y - node.y};
            node.moveTo({finger.x - grip_->x, finger.y - grip_->y});
            return;
        case TouchPhase::Ended: {
            const double way = std::abs(event.x - start_.x);
            // Either direction makes a swipe, but only the horizontal way sets the fling's length.
            // A straight upward swipe has a way of 0 and gets a single step.
            const bool isSwipe = way > FLING_LEAST_WAY || std::abs(event.y - start_.y) > FLING_LEAST_WAY;
            if (isSwipe && clock_.now() - startTime_ < FLING_MOST_TIME) fling(node, way, event.x < start_.x ? -1 : 1);
            return;
        }
        default: return;
    }
}

/// Glides on, a little slower each step, and drifts upward.
void DragAndFling::fling(Node& node, double way, double direction) {
    // All steps are booked at once. A way of 80 gives 81 steps, 10 apart: the first moves 80 / 20
    // = 4, the last 0, together 162 sideways and 81 up.
    for (int step = 0; step <= way; ++step) {
        // The steps hold the node weakly, so a waiting fling does not keep it alive. It may also
        // be removed while something else still owns it, hence the second test. The node must be
        // owned by a shared pointer.
        timers_.after(fling_, step * FLING_STEP_TIME, [weak = node.weak_from_this(), way, direction, step] {
            const NodePtr flung = weak.lock();
            if (!flung || flung->isRemoved()) return;
            flung->x += direction * (way - step) / FLING_SLOWING;
            flung->y -= 1;
        });
    }
}

bool reviewAlert(Services& services, int playerLevel) {
    Settings& settings = services.mgr_settings;
    if (playerLevel <= 1 || settings.getNumber("rated") == 1) return false;
    // The first call stores 5 and later ones count down, so the fifth shows the alert. Calls at
    // level 1 or below, or once rated, return earlier and do not count.
    const int count = settings.get("lcount").isAbsent() ? PROMPT_COUNT : settings.getInt("lcount") - 1;
    settings.set("lcount", count);
    services.log.debug("review Alert lCount = ", count);
    if (count > 1) return false;

    const Language& lang = services.mgr_lang;
    services.dialogs.showAlert(
        Owner::forever(),
        {.title = lang.getString("Rate.Title"),
         .message = lang.getString("Rate.Desc"),
         .buttons = {lang.getString("Rate.Button1"), lang.getString("Rate.Button2"), lang.getString("Rate.Button3")},
         .onAnswer = [&services](int button) {
             // Returns before "rated" is set, so the prompt comes back: the next calls store 4, 3,
             // 2 and 1, and the fourth asks again. Other answers end the prompts for good.
             if (button == BUTTON_LATER) return services.mgr_settings.set("lcount", PROMPT_COUNT);
             if (button == BUTTON_RATE) services.device.openURL(services.mgr_lang.getString("App.StoreURL"));
             services.mgr_settings.set("rated", 1);
         }});
    return true;
}

void startMemoryChecking(Timers& timers, const Log& log, const Display& display, Owner owner) {
    // The timer keeps references, so the timers, log and display must outlive the owner's timers.
    // The first report comes after one interval, not at once.
    timers.after(owner, MEMORY_CHECK_TIME, [&timers, &log, &display, owner] {
        // Comes before the measuring, so that the figure leaves out memory that could be given
        // back.
        releaseUnusedMemory();
        log.print(fmt::format("MEMORY = {:.3f} KB", static_cast<double>(heapBytesInUse()) / BYTES_PER_KB));
        log.print("TEXTURE = " + numberText(static_cast<double>(display.textureBytes()) / BYTES_PER_MB));
        // Each run books the next as its last step, under the same owner, which is what ends the
        // chain.
        startMemoryChecking(timers, log, display, owner);
    });
}

}  // namespace gm
