/*
 * Draws a keyboard on the stage and types into whichever input is current. Two layouts of keys are
 * drawn once, at construction, and afterwards just shown or hidden in turn. Each key's touch
 * handler leads to press, which changes the buffer or the keyboard's state, and the buffer is then
 * copied whole into the input. Tapping a registered area switches the input and slides the view
 * in; Enter slides it out.
 */
#include "common/ui/sim_keyboard.h"

#include <fmt/core.h>

#include <numeric>

#include "common/services.h"
#include "common/text_utils.h"
#include "platform/display/display.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/tweens.h"

namespace gm {
namespace {

constexpr double PADDING = 5;
constexpr double PANEL_TOP_SHARE = 0.6;
constexpr double KEYS_HEIGHT_SHARE = 0.4;
constexpr int ROWS = 4;
constexpr double KEY_CORNER_RADIUS = 3;
constexpr double SLIDE_TIME = 200;
constexpr double SMALL_LABEL = 12;
constexpr Color PANEL_COLOR = palette::STONE;
constexpr Color KEY_COLOR = palette::LIGHT_STONE;
constexpr Color SHIFTED_COLOR = palette::LIGHT_GREEN;
constexpr Color LABEL_COLOR = palette::INK;

using Key = SimulatorKeyboard::Key;
using enum SimulatorKeyboard::KeyType;
using enum SimulatorKeyboard::KeyAction;

// Each char becomes a key of its own, so the characters have to be ASCII. The arrows take several
// bytes and are therefore added through withKey.
std::vector<Key> inputKeys(std::string_view characters, double wp) {
    std::vector<Key> keys;
    for (const char c : characters) keys.push_back({.label = std::string(1, c), .wp = wp});
    return keys;
}

std::vector<Key> withKey(std::vector<Key> keys, Key key, bool atEnd = true) {
    keys.insert(atEnd ? keys.end() : keys.begin(), std::move(key));
    return keys;
}

// The widths add up to a full row when the mode key takes 24: 24 + 52 + 24 = 100.
std::vector<Key> bottomRow(Key modeKey) {
    return {std::move(modeKey),
            {.label = "space", .input = " ", .wp = 52, .size = SMALL_LABEL, .drawLowerCase = true},
            {.label = "enter",
             .intent = Special,
             .action = Enter,
             .input = "\n",
             .wp = 24,
             .size = SMALL_LABEL,
             .drawLowerCase = true}};
}

// Bytes outside a to z pass through unchanged, which leaves digits, signs and the arrows' UTF-8
// intact.
std::string toUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::string idOf(const Key& key) {
    switch (key.action) {
        case Alphas: return "key_alphas";
        case Symbols: return "key_symbols";
        case Shift: return "key_shift";
        case Backspace: return "key_backspace";
        case Enter: return "key_enter";
        case None: break;
    }
    const std::string typed = key.input.value_or(key.label);
    if (typed == " ") return "key_space";
    // Needs a key that types at least one character. A "?" gives "key_3F", and so would a capital
    // "A" give "key_41", since just small letters and digits count as plain.
    const unsigned char c = typed.front();
    const bool isPlain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return isPlain ? "key_" + typed : fmt::format("key_{:02X}", c);
}

}  // namespace

const SimulatorKeyboard::Layout& SimulatorKeyboard::alphaLayout() {
    static const Layout LAYOUT = {
        inputKeys("qwertyuiop", 10),
        inputKeys("asdfghjkl", 10),
        withKey(withKey(inputKeys("zxcvbnm", 10), {.label = "↑", .intent = Modifier, .action = Shift, .wp = 15}, false),
                {.label = "←", .intent = Special, .action = Backspace, .wp = 15}),
        bottomRow({.label = ".?123",
                   .intent = Control,
                   .action = Symbols,
                   .wp = 24,
                   .size = SMALL_LABEL,
                   .drawLowerCase = true}),
    };
    return LAYOUT;
}

const SimulatorKeyboard::Layout& SimulatorKeyboard::symbolLayout() {
    static const Layout LAYOUT = {
        inputKeys("1234567890", 10),
        inputKeys("-/:;()$&@\"", 10),
        withKey(inputKeys("#.,?!'", 14), {.label = "←", .intent = Special, .action = Backspace, .wp = 16}),
        bottomRow({.label = "ABC", .intent = Control, .action = Alphas, .wp = 24, .size = SMALL_LABEL}),
    };
    return LAYOUT;
}

SimulatorKeyboard::SimulatorKeyboard(Services& services, KeyboardOptions options)
    : services_(services), options_(std::move(options)), screen_(services.display.contentSize()) {
    // Comes before the layouts are drawn, because every key's label takes its font from the
    // options.
    if (!options_.font) options_.font = services.platform.systemFont();
    view_ = services.display.stage().add<Group>();
    // On a screen 480 high the panel starts at 278, which is 10 above the first row of keys, and
    // reaches the bottom.
    const double panelTop = PANEL_TOP_SHARE * screen_.height - 2 * PADDING;
    const auto panel = view_->add<Rect>(Size{screen_.width, screen_.height - panelTop}, PANEL_COLOR);
    panel->anchorX = panel->anchorY = 0;
    panel->y = panelTop;
    // Between the keys too, a touch is the keyboard's.
    panel->onTouch = [](const TouchEvent&) { return true; };
    alpha_ = drawLayout(alphaLayout());
    symbol_ = drawLayout(symbolLayout());
    symbol_->isVisible = false;
    // Half a screen lower, the panel of a screen 480 high starts at 518, out of sight. show brings
    // y back to 0.
    view_->y = screen_.height / 2;
    view_->alpha = 0;
    view_->isVisible = false;
}

SimulatorKeyboard::~SimulatorKeyboard() {
    // The stage has the view too, so without this the keys would stay there with handlers that
    // point to a destroyed keyboard.
    view_->removeSelf();
}

GroupPtr SimulatorKeyboard::drawLayout(const Layout& layout) {
    const GroupPtr group = view_->add<Group>();
    const double areaWidth = screen_.width - 2 * PADDING;
    // On a screen 480 high the rows share 192, so a key is 48 - 10 = 38 high, and the rows start
    // at 288, 331, 374 and 417.
    const double keyHeight = KEYS_HEIGHT_SHARE * screen_.height / ROWS - 2 * PADDING;
    const double firstTop = PANEL_TOP_SHARE * screen_.height;
    for (std::size_t row = 0; row < layout.size(); ++row) {
        // The gap is taken out of each key's share, so a row of 100 percent fits the area. On a
        // screen 320 wide a key of 10 percent is 31 - 10 = 21 wide; ten of them with nine gaps
        // take 300, and the row starts at 10. Shorter rows are centred the same way. A row must
        // have at least one key, as size() - 1 is unsigned.
        const auto widthOf = [&](const Key& key) { return areaWidth * key.wp / 100 - 2 * PADDING; };
        const double rowWidth = std::accumulate(layout[row].begin(), layout[row].end(), 0.0,
                                                [&](double sum, const Key& key) { return sum + widthOf(key); }) +
                                2 * PADDING * static_cast<double>(layout[row].size() - 1);
        double left = (screen_.width - rowWidth) / 2;
        const double top = firstTop + static_cast<double>(row) * (keyHeight + PADDING);
        for (const Key& key : layout[row]) {
            group->insert(drawKey(key, {left, top, widthOf(key), keyHeight}));
            left += widthOf(key) + 2 * PADDING;
        }
    }
    return group;
}

NodePtr SimulatorKeyboard::drawKey(const Key& key, Box place) {
    const auto group = std::make_shared<Group>();
    group->id = idOf(key);
    group->moveTo({place.x, place.y});
    const auto face = group->add<Rect>(Size{place.width, place.height}, KEY_COLOR, KEY_CORNER_RADIUS);
    face->anchorX = face->anchorY = 0;
    // Affects the drawing alone: the key shown as "Q" types "q" until shift is on.
    const std::string label = key.drawLowerCase ? toLower(key.label) : toUpper(key.label);
    const auto text = group->add<Text>(label, TextStyle{.font = options_.font, .size = key.size});
    text->fill = LABEL_COLOR;
    text->moveTo({place.width / 2, place.height / 2});
    // The handler is stored in the face, so it holds a plain pointer to it; a shared one would
    // keep the face alive through itself.
    face->onTouch = [this, key, face = face.get()](const TouchEvent& event) {
        if (event.phase == TouchPhase::Ended) press(key, *face);
        return true;
    };
    return group;
}

void SimulatorKeyboard::press(const Key& key, Rect& face) {
    switch (key.action) {
        case Alphas:
        case Symbols:
            alpha_->isVisible = key.action == Alphas;
            symbol_->isVisible = key.action == Symbols;
            return;
        case Shift:
            // Shift stays on until it is pressed again, not just for one letter.
            isShifted_ = !isShifted_;
            face.fill = isShifted_ ? SHIFTED_COLOR : KEY_COLOR;
            return;
        case Backspace:
            if (!buffer_.empty()) buffer_.pop_back();
            return copyToInput();
        // The key's "\n" is not typed, as this returns before the buffer is added to. onHide runs
        // before this last copy.
        case Enter: hide(); return copyToInput();
        case None: break;
    }
    const std::string typed = key.input.value_or(key.label);
    buffer_ += isShifted_ ? toUpper(typed) : toLower(typed);
    copyToInput();
}

void SimulatorKeyboard::copyToInput() {
    if (input_ && input_->setText) input_->setText(buffer_);
}

void SimulatorKeyboard::registerInput(Node& area, KeyboardInput input) {
    // The copy has to be made before the handler below takes the input by move.
    input_ = input;
    inputArea_ = &area;
    area.onTouch = [this, input = std::move(input), tapped = &area](const TouchEvent& event) {
        if (event.phase != TouchPhase::Ended) return true;
        // Another input gets what was typed for it. This one keeps what it shows, which may have been set since.
        if (input_ && inputArea_ != tapped) copyToInput();
        clearBuffer();
        input_ = input;
        inputArea_ = tapped;
        // An input without getText starts from an empty text, and the copy that follows shows it
        // as empty at once.
        buffer_ = input.getText ? input.getText() : "";
        copyToInput();
        show();
        return true;
    };
}

void SimulatorKeyboard::show() {
    isShown_ = true;
    view_->isVisible = view_->takesTouches = true;
    view_->toFront();
    // Stops a slide out that is still under way, which would end by making the view invisible.
    services_.tweens.cancel(*view_);
    services_.tweens.to(*view_, {.time = SLIDE_TIME, .y = 0, .alpha = 1, .onStart = options_.onShow});
}

// isShown turns false at once, while the view stays visible until the slide is over.
void SimulatorKeyboard::hide() {
    isShown_ = false;
    if (options_.onHide) options_.onHide();
    // A keyboard on its way out takes no more keys.
    view_->takesTouches = false;
    services_.tweens.cancel(*view_);
    services_.tweens.to(*view_,
                        {.time = SLIDE_TIME, .y = screen_.height / 2, .alpha = 0, .onComplete = [view = view_.get()] {
                             view->isVisible = false;
                         }});
}

}  // namespace gm
