/*
 * Holds the text as a list of single UTF-8 sequences with a caret index between them, and turns it
 * into rows, a scroll offset and drawn lines. Edits by key or typing pass through replace, then
 * moveCaret, then layOut, which rebuilds everything that is shown. Unfinished input from an input
 * method stays apart in composing_ and is merged only into shown_, so text() never contains it.
 * Rows, widths and places are all measured on shown_, which has to be rebuilt before breakRows,
 * and the rows before any caret place is asked for.
 */
#include "platform/controls/text_field.h"

#include <algorithm>
#include <cmath>

#include "base/utf8.h"
#include "platform/display/shapes.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double PADDING = 4;
constexpr double CARET_WIDTH = 1.5;
constexpr double BLINK_TIME = 530;
constexpr double UNDERLINE_RISE = 1;
constexpr char32_t DELETE_CODE = 0x7F;
constexpr const char* MASK = "•";
/// Far beyond any name or message: it only keeps a careless paste from stalling the game.
constexpr std::size_t MOST_LETTERS = 4000;

using Letters = std::vector<std::string>;

/// Cuts UTF-8 into its sequences, without control characters and stray bytes. Line breaks become blanks unless they are
/// kept.
Letters lettersOf(std::string_view text, bool keepsLineBreaks) {
    Letters letters;
    while (!text.empty()) {
        const Utf8Character next = firstCharacter(text);
        // This test comes before the one for control characters, which would drop both. A '\r' is
        // dropped there, so "a\r\nb" keeps a single break.
        if (next.code == '\n' || next.code == '\t') {
            letters.emplace_back(next.code == '\n' && keepsLineBreaks ? "\n" : " ");
        } else if (next.isValid && next.code >= ' ' && next.code != DELETE_CODE) {
            letters.emplace_back(text.substr(0, next.length));
        }
        // Dropped sequences are skipped as well, or the loop would stall on them.
        text.remove_prefix(next.length);
    }
    return letters;
}

std::string joined(const Letters& letters, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) text += letters[i];
    return text;
}

}  // namespace

TextField::TextField(Platform& platform, TextFieldOptions options)
    : Container(options.size), platform_(platform), options_(std::move(options)) {
    if (!options_.font) options_.font = platform_.systemFont();
    ruler_ = std::make_shared<Text>(" ", TextStyle{.font = options_.font, .size = options_.fontSize});
    rowHeight_ = ruler_->height();

    add<Rect>(size, options_.hasBackground ? palette::WHITE : palette::CLEAR);
    page_ = add<Group>();
    lines_ = page_->add<Group>();
    caretMark_ = page_->add<Rect>(Size{CARET_WIDTH, rowHeight_});
    caretMark_->anchorY = 0;
    // The colour is set on the page and not on each line, so setTextColor needs no new layout.
    page_->fill = options_.textColor;
    onTouch = [this](const TouchEvent& event) { return touch(event); };
    // Comes last because the layout uses the ruler, the page, its lines and the caret mark.
    setText(options_.text);
}

std::string TextField::text() const {
    return joined(letters_, 0, letters_.size());
}

void TextField::setText(std::string_view text) {
    letters_ = lettersOf(text, options_.isMultiLine);
    composing_.clear();
    moveCaret(letters_.size());
}

void TextField::setTextColor(Color color) {
    page_->fill = options_.textColor = color;
}

void TextField::focus() {
    platform_.keyboard().setFocus(this);
}

bool TextField::hasFocus() const {
    return platform_.keyboard().focus().get() == this;
}

Box TextField::caretBounds() const {
    return caretMark_->contentBounds();
}

void TextField::paint(Canvas& canvas) {
    // The caret is lit for the first 530 of every 1060 after it last moved: at 600 it is dark, at
    // 1100 lit again. Each move restarts the count, so the caret stays visible while the player
    // types.
    const bool isLit = std::fmod(platform_.clock().now() - caretMovedAt_, 2 * BLINK_TIME) < BLINK_TIME;
    caretMark_->isVisible = isLit && hasFocus();
    Container::paint(canvas);
}

void TextField::onRemoved() {
    onInput = nullptr;
}

void TextField::setFocused(bool isFocused) {
    // A change of focus drops unfinished input. Moving the caret to where it already is redraws
    // the text without it and restarts the blink.
    composing_.clear();
    moveCaret(caret_);
    report({.phase = isFocused ? InputPhase::Began : InputPhase::Ended});
}

void TextField::enter(std::string_view typed) {
    Letters letters = lettersOf(typed, options_.isMultiLine);
    if (options_.inputType == InputType::Number) {
        // Compares whole strings, which works because each letter is one sequence: a longer one
        // starts with a byte above '9'. Signs and decimal points go too.
        std::erase_if(letters, [](const std::string& letter) { return letter < "0" || letter > "9"; });
    }
    // With 3998 letters held, a paste of 5 keeps its first 2. The inner min keeps the unsigned
    // subtraction from wrapping when setText, which has no limit, has stored more than 4000.
    letters.resize(std::min(letters.size(), MOST_LETTERS - std::min(MOST_LETTERS, letters_.size())));
    composing_.clear();
    // Nothing is inserted or reported, but what was being composed has just gone and must vanish
    // from the screen.
    if (letters.empty()) return layOut();
    replace(caret_, caret_, letters);
}

void TextField::compose(std::string_view composing) {
    composing_ = lettersOf(composing, false);
    moveCaret(caret_);
}

void TextField::press(EditKey key) {
    // Aims at the middle of the row, as placeOf gives its top: Up from row 2 looks at 1.5 row
    // heights, which is row 1. positionNear clamps the row, so Up in the first row stays there.
    const auto onRow = [this](double rows) {
        const Point place = placeOf(caret_);
        return positionNear({place.x, place.y + (rows + 0.5) * rowHeight_});
    };
    const auto atRowEdge = [this](double x) { return positionNear({x, placeOf(caret_).y + rowHeight_ / 2}); };
    // The caret counts letters_, but the rows are cut from shown_. Only without composed input do
    // positions in the two agree, so it has to go before any key looks up a place.
    if (!composing_.empty()) compose("");
    switch (key) {
        // The position is unsigned, so stepping left of 0 would wrap round to the end. Right needs
        // no such test because moveCaret caps it.
        case EditKey::Left: return moveCaret(caret_ > 0 ? caret_ - 1 : 0);
        case EditKey::Right: return moveCaret(caret_ + 1);
        case EditKey::Up: return moveCaret(onRow(-1));
        case EditKey::Down: return moveCaret(onRow(1));
        case EditKey::Home: return moveCaret(atRowEdge(-HUGE_VAL));
        case EditKey::End: return moveCaret(atRowEdge(HUGE_VAL));
        case EditKey::Backspace:
            if (caret_ > 0) replace(caret_ - 1, caret_, {});
            return;
        case EditKey::Delete:
            if (caret_ < letters_.size()) replace(caret_, caret_ + 1, {});
            return;
        case EditKey::Enter:
            if (options_.isMultiLine) return enter("\n");
            return report({.phase = InputPhase::Submitted, .text = text()});
    }
}

void TextField::replace(std::size_t begin, std::size_t end, const Letters& letters) {
    letters_.erase(letters_.begin() + begin, letters_.begin() + end);
    letters_.insert(letters_.begin() + begin, letters.begin(), letters.end());
    moveCaret(begin + letters.size());
    // Reported last, so that the listener finds text and caret up to date. Backspace with the
    // caret at 3 removes index 2 and reports start position 3 with no new characters.
    report({InputPhase::Editing, text(), static_cast<int>(begin) + 1, joined(letters, 0, letters.size())});
}

void TextField::moveCaret(std::size_t position) {
    caret_ = std::min(position, letters_.size());
    caretMovedAt_ = platform_.clock().now();
    layOut();
}

bool TextField::touch(const TouchEvent& event) {
    if (event.phase != TouchPhase::Began) return true;
    // While something is being composed the caret stays, since a position in the rows would then
    // count the composed letters as well.
    if (composing_.empty()) moveCaret(positionNear(page_->contentToLocal({event.x, event.y})));
    focus();
    return true;
}

void TextField::report(const InputEvent& event) {
    // Calls a copy, so the listener may replace or clear onInput while it runs.
    if (const auto listener = onInput) listener(event);
}

void TextField::layOut() {
    shown_ = letters_;
    shown_.insert(shown_.begin() + caret_, composing_.begin(), composing_.end());
    // Masks after the merge, so composed letters are hidden too. One mask per letter keeps every
    // position valid.
    if (options_.isSecure) std::ranges::fill(shown_, MASK);
    breakRows();

    // The caret is drawn behind the composed letters, although caret_ still marks the place before
    // them.
    const Point caret = placeOf(caret_ + composing_.size());
    caretMark_->moveTo(caret);
    scrollToCaret(caret);

    lines_->removeChildren();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const double top = i * rowHeight_;
        // Rows outside the view get no Text. This needs the new scroll offset, hence the scrolling
        // before it.
        if (top + rowHeight_ + PADDING < scroll_.y || top > scroll_.y + size.height) continue;
        const auto line = lines_->add<Text>(joined(shown_, rows_[i].begin, rows_[i].end), ruler_->style());
        line->anchorX = line->anchorY = 0;
        line->y = top;
    }
    if (!composing_.empty()) {
        const Point start = placeOf(caret_);
        const double y = caret.y + rowHeight_ - UNDERLINE_RISE;
        // Underlines only the caret's row. When the composed run began on an earlier row, the line
        // starts at the left edge.
        lines_->add<Line>(std::vector<Point>{{start.y == caret.y ? start.x : 0, y}, {caret.x, y}});
    }
}

/// Unlike a label's wrapping this drops no blank at a break, because the caret can stand on either side of each.
void TextField::breakRows() {
    rows_.clear();
    const double room = size.width - 2 * PADDING;
    std::size_t begin = 0;
    std::size_t afterBlank = 0;
    // A single line skips the loop and gets just the row added at the end. That row is added even
    // for an empty text, so rows_ is never empty, which placeOf and positionNear rely on.
    for (std::size_t i = 0; options_.isMultiLine && i < shown_.size(); ++i) {
        if (shown_[i] == "\n") {
            rows_.push_back({begin, i});
            begin = i + 1;
        } else if (shown_[i] == " ") {
            afterBlank = i + 1;
        } else if (i > begin && widthOf(begin, i + 1) > room) {
            // Breaks behind the last blank of this row, or before the letter that overflows if
            // there is none. When "aa bb" overflows at its last letter, the rows are "aa " and
            // "bb". The test i > begin leaves at least one letter in each wrapped row.
            const std::size_t end = afterBlank > begin ? afterBlank : i;
            rows_.push_back({begin, end});
            begin = end;
        }
    }
    rows_.push_back({begin, shown_.size()});
}

void TextField::scrollToCaret(Point caret) {
    const Size room = {size.width - 2 * PADDING, size.height - 2 * PADDING};
    const Point corner = {-room.width / 2, -room.height / 2};
    if (options_.isMultiLine) {
        // Scrolls no further than the caret needs. With rows of 20, room for 50 and the caret at
        // 100, an offset of 0 becomes 70. The next line keeps a shortened text from leaving empty
        // space below it.
        scroll_.y = std::min(std::max(scroll_.y, caret.y + rowHeight_ - room.height), caret.y);
        scroll_.y = std::min(scroll_.y, std::max(0.0, rows_.size() * rowHeight_ - room.height));
        return page_->moveTo({corner.x, corner.y - scroll_.y});
    }
    const double spare = room.width - widthOf(0, shown_.size());
    if (spare >= 0) {
        const double shareBefore = options_.align == TextAlign::Left ? 0 : options_.align == TextAlign::Right ? 1 : 0.5;
        // A negative offset pushes the text right: 40 to spare gives -20 when centred.
        scroll_.x = -spare * shareBefore;
    } else {
        scroll_.x = std::clamp(std::min(std::max(scroll_.x, caret.x - room.width), caret.x), 0.0, -spare);
    }
    page_->moveTo({corner.x - scroll_.x, -rowHeight_ / 2});
}

double TextField::widthOf(std::size_t begin, std::size_t end) const {
    // A text's width leaves out blanks at its end, so the run is measured against a letter that follows it.
    ruler_->setText("|");
    const double stopWidth = ruler_->textWidth();
    ruler_->setText(joined(shown_, begin, end) + "|");
    return ruler_->textWidth() - stopWidth;
}

std::size_t TextField::rowOf(std::size_t position) const {
    // Finds the last row that begins at or before the position. For "ab\ncd" position 2, before
    // the break, is on row 0 and position 3 on row 1.
    std::size_t row = 0;
    while (row + 1 < rows_.size() && rows_[row + 1].begin <= position) ++row;
    return row;
}

Point TextField::placeOf(std::size_t position) const {
    const std::size_t row = rowOf(position);
    return {widthOf(rows_[row].begin, position), row * rowHeight_};
}

std::size_t TextField::positionNear(Point place) const {
    const auto index = static_cast<std::size_t>(std::clamp(place.y / rowHeight_, 0.0, rows_.size() - 1.0));
    const Row row = rows_[index];
    // The end of a wrapped row is the start of the next one.
    std::size_t low = row.begin;
    // At a wrap the row's end belongs to the next row, so the search stops one letter short;
    // otherwise End would jump down a row. Wrapped rows are never empty, so the subtraction cannot
    // wrap round.
    std::size_t high = rowOf(row.end) == index ? row.end : row.end - 1;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        // Finds the first letter whose centre is not left of the place. With letters 10 wide, 17
        // lies past the centres 5 and 15 but not 25, giving position 2. Infinite values run to
        // either end, as Home and End need.
        const double letterCentre = (widthOf(row.begin, middle) + widthOf(row.begin, middle + 1)) / 2;
        if (letterCentre < place.x) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace gm
