/*
 * Shows the console as a list of rows whose last one is the input line. A key press goes through
 * processKey into text_, and showInput swaps the last row for the new text; enter hands the line
 * to submit, which runs it with this overlay as the output, after which a fresh input row is
 * added. The history lives in the game manager and outlasts the overlay, its last entry standing
 * for the open prompt, so create replays the rest. After destroy, isClosed_ keeps printing from
 * touching the list, while the history is still written.
 */
#include "screens/console/pop_console.h"

#include "common/mgr_res.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "screens/console/console_input.h"

namespace gm {
namespace {

/// The bar and the keyboard; the output has the rest of the height.
constexpr double CONTROLS_HEIGHT = 240;
constexpr double LINE_FONT_SIZE = 14;
constexpr double LINE_MARGIN = 8;
/// Room above and below a line: enough that the line resting at either end of the output, the prompt most of all,
/// clears the rim of the bezel that lies over it.
constexpr double LINE_GAP = 8;
constexpr double ITEM_ROW_HEIGHT = 44;
constexpr Color LINE_COLOUR = Color::fromBytes(191, 208, 115);
constexpr Color SHIFT_LIT = Color::fromBytes(245, 197, 66);
constexpr std::string_view KEY_PREFIX = "btn_";
constexpr std::string_view UPPER_CASE_PREFIX = "u_";
constexpr const char* PROMPT = ">";
constexpr const char* CURSOR = "_";

const std::vector<std::string> BANNER = {"Oskerfell System [version 1.1]", "Type [help] to get more informations."};

}  // namespace

void ConsoleOverlay::create() {
    loadLayout("pop_console.tui");
    showLowercase();
    text_.clear();
    const Size content = app.display.contentSize();
    list_ =
        tui()
            .node("layerOutput")
            .add<CustomList<Row>>(app, CustomListOptions{.size = {content.width, content.height - CONTROLS_HEIGHT}});
    list_->moveTo(tui().node("layerOutput").boxCentre());
    list_->onItemCreate = [this](Row& row, const TuiListener& listener) { return newRow(row, listener); };

    std::vector<ConsoleEntry>& history = app.mgr_game.consoleHistory;
    if (history.empty()) {
        for (const std::string& line : BANNER) add(line, false);
        add(std::string(PROMPT) + CURSOR, false);
        return;
    }
    // The last entry is the prompt left open, so it is skipped and drawn anew below. Replaying
    // passes true: recording would double the history and, as entry refers into that vector, could
    // leave the reference dangling.
    for (std::size_t at = 0; at + 1 < history.size(); ++at) {
        const ConsoleEntry& entry = history[at];
        entry.imagefn.empty() ? add(entry.text, true) : addImage(entry.imagefn, true);
    }
    add(std::string(PROMPT) + CURSOR, true);
}

void ConsoleOverlay::destroy() {
    isClosed_ = true;
    if (list_) list_->uninit();
}

bool ConsoleOverlay::onLayoutEvent(const TuiEvent& event) {
    const std::string_view id = event.id;
    if (event.phase == TuiPhase::Began && id.starts_with(KEY_PREFIX)) {
        processKey(id.substr(KEY_PREFIX.size()));
    } else if (event.phase == TuiPhase::Ended) {
        if (id == "btnClose") closeOverlay(app);
        if (id == "btnHistory") recallCommand();
    }
    return true;
}

void ConsoleOverlay::processKey(std::string_view key) {
    jumpToEnd();
    if (key == "shift") currentCase_ == LOWER_CASE ? showUppercase() : showLowercase();
    text_ = pressKey(std::move(text_), key);
    showInput();
    if (key != "enter") return;

    submit(text_);
    // Recorded even when the command has taken the console away, so that the next opening has its prompt.
    add("", false);
    // Replaces the empty row just added with the prompt and cursor; the empty history entry stays
    // until the next submit writes over it.
    showInput();
}

void ConsoleOverlay::submit(const std::string& input) {
    const std::string shown = maskGmWord(input);
    GameManager& game = app.mgr_game;
    // The last entry is the prompt's place and is overwritten below; back() needs one to exist.
    if (game.consoleHistory.empty()) game.consoleHistory.push_back({});
    game.consoleHistory.back() = {PROMPT + shown, ""};
    // The masked line is stored here too, so recalling a gm line brings back the stars and not the
    // word.
    game.cmdHistoryList.push_back(shown);
    idxCommand_ = game.cmdHistoryList.size() - 1;
    setLastLabel(PROMPT + shown);
    runConsoleLine(app, *this, input);
    // When processKey calls, input refers to text_ itself, so it is emptied only after the command
    // has run.
    text_.clear();
}

void ConsoleOverlay::showCase(int keyCase) {
    currentCase_ = keyCase;
    const bool isUpper = keyCase == UPPER_CASE;
    // Ids lose "btn_" first: "btn_q" gives q and "btn_u_q" gives u_q, told apart by length. Digits
    // and the other marks match neither test and are left as they are, while "underline" and "sub"
    // take turns.
    tui().tui_begin_with(KEY_PREFIX, [&](TuiObject& key) {
        const std::string_view name = std::string_view(key.id).substr(KEY_PREFIX.size());
        const bool isLetter = name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
        const bool isUpperLetter = name.size() == 3 && name.starts_with(UPPER_CASE_PREFIX);
        if (isLetter || name == "underline") key.isVisible = !isUpper;
        if (isUpperLetter || name == "sub") key.isVisible = isUpper;
    });
    // The shift key's arrow glows while the capitals show.
    tui().node("btn_shift").node("sprGlyph").fill = isUpper ? SHIFT_LIT : Color{};
}

/// Each press offers the command before the one it offered last, from the newest round to the oldest.
void ConsoleOverlay::recallCommand() {
    const std::vector<std::string>& commands = app.mgr_game.cmdHistoryList;
    if (commands.empty()) return;
    // A reference into idxCommand_, so the last line of the method moves the stored place. With
    // three commands, presses after a submit offer 2, 1, 0 and then 2 again; the min keeps an
    // index left from a longer list in range.
    std::size_t& at = idxCommand_ ? *idxCommand_ : idxCommand_.emplace(commands.size() - 1);
    at = std::min(at, commands.size() - 1);
    text_ = commands[at];
    showInput();
    at = at == 0 ? commands.size() - 1 : at - 1;
}

void ConsoleOverlay::showInput() {
    setLastLabel(PROMPT + maskGmWord(text_) + CURSOR);
}

void ConsoleOverlay::setLastLabel(const std::string& text) {
    if (isClosed_) return;
    // Rows count from 1 here, so count() is the last one's place. After a clear there is none to
    // remove and the text is simply added.
    if (list_->count() > 0) list_->removeItem(list_->count());
    addRow({.text = text});
}

void ConsoleOverlay::add(const std::string& text, bool noHistory) {
    if (!noHistory) app.mgr_game.consoleHistory.push_back({text, ""});
    addRow({.text = text});
}

void ConsoleOverlay::addImage(const std::string& path, bool noHistory) {
    if (!noHistory) app.mgr_game.consoleHistory.push_back({"", path});
    addRow({.imagefn = path});
}

void ConsoleOverlay::addItem(const std::string& itemId, bool hideItemId) {
    addRow({.itemId = itemId, .hideItemId = hideItemId});
}

void ConsoleOverlay::clear() {
    app.mgr_game.consoleHistory.clear();
    if (isClosed_) return;
    list_->clear();
}

void ConsoleOverlay::addRow(Row row) {
    if (isClosed_) return;
    list_->add(std::move(row));
    jumpToEnd();
}

/// Past the end, which the scroll view holds to the last row; a jump, as a terminal has it.
void ConsoleOverlay::jumpToEnd() {
    if (isClosed_) return;
    list_->scrollView().scrollToPosition({0, -list_->scrollView().scrollSize().height});
}

TuiPtr ConsoleOverlay::newRow(const Row& row, const TuiListener& listener) {
    if (!row.itemId.empty()) return newItemRow(row, listener);
    if (!row.imagefn.empty()) return newImageRow(row.imagefn);
    return newTextRow(row.text);
}

/// Long lines wrap within the width, and the row grows with them.
TuiPtr ConsoleOverlay::newTextRow(const std::string& text) const {
    const double width = list_->viewSize().width;
    auto row = std::make_shared<TuiObject>();
    row->id = "lblLine";
    // An empty line is as high as any other.
    const auto line = row->add<Text>(text.empty() ? " " : text, TextStyle{.font = app.mgr_tui.font(),
                                                                          .size = LINE_FONT_SIZE,
                                                                          .width = width - 2 * LINE_MARGIN,
                                                                          .align = TextAlign::Left});
    line->fill = LINE_COLOUR;
    line->anchorX = 0;
    // Coordinates start at the row's centre: at a width of 320 the line begins at -152 and wraps
    // at 304, which leaves 8 on both sides.
    line->moveTo({-width / 2 + LINE_MARGIN, 0});
    row->setSize({width, line->height() + LINE_GAP});
    return row;
}

TuiPtr ConsoleOverlay::newImageRow(const std::string& path) const {
    auto row = std::make_shared<TuiObject>();
    const ImagePtr image = app.mgr_res.newImage(path);
    // A picture that cannot be loaded leaves an empty row rather than a null one.
    if (!image) return row;
    image->anchorX = 0;
    image->moveTo({-list_->viewSize().width / 2 + LINE_MARGIN, 0});
    row->insert(image);
    row->setSize({list_->viewSize().width, image->height() + LINE_GAP});
    return row;
}

TuiPtr ConsoleOverlay::newItemRow(const Row& row, const TuiListener& listener) {
    GameManager& game = app.mgr_game;
    const TuiPtr layout = loadRow("item_test_item.tui", listener, *list_, ITEM_ROW_HEIGHT);
    // The id must be one that the tables know, as item is read below without a test for null;
    // listItems passes ids taken from itemsData.
    const ItemPtr item = game.getItemData(ItemKey(row.itemId));
    TuiLabel& name = layout->label("lblItemName");
    name.setColor(itemQualityColor(item->quality));
    // With the id hidden, lblItemId carries the item's name and lblItemName its level and kind,
    // the level in brackets as in "[5]"; style is used only when genre is empty.
    if (row.hideItemId) {
        layout->label("lblItemId").setText(game.getItemName(ItemKey(row.itemId)));
        const std::string& kind = item->genre.empty() ? item->style : item->genre;
        name.setText(fmt::format("[{}]{}", item->level_require, text("caption." + kind)));
    } else {
        layout->label("lblItemId").setText(row.itemId);
        name.setText(game.getItemName(ItemKey(row.itemId)));
    }
    layout->node("layerIcon").insert(game.newItemSprite(item->icon));
    return layout;
}

}  // namespace gm
