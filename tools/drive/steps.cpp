/*
 * Reads a drive file line by line and turns each step into calls on a Driver. playSteps cuts off
 * the comment, playStep finds the step by its name in STEPS, and the step's function takes its
 * arguments from the same Words. Whatever fails on the way is an exception, to which playSteps
 * adds the file name and line number. The words are views into the text of the steps, which must
 * stay alive while they are played.
 */
#include "drive/steps.h"

#include <algorithm>

#include "base/error.h"
#include "base/json.h"
#include "base/number.h"
#include "common/mgr_settings.h"
#include "drive/battle_setup.h"
#include "drive/driver.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

// The carriage return lets files with Windows line ends play as well.
constexpr std::string_view BLANKS = " \t\r";

std::string_view trimmed(std::string_view text) {
    // For a text of nothing but blanks the search gives npos, which min turns into the full
    // length; the next line then computes npos + 1, which is 0, and returns an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

/// A "#" starts a comment at the start of a line, or with a blank on either side; "Player #2" is plain text.
std::string_view withoutComment(std::string_view line) {
    line = trimmed(line);
    return line.starts_with('#') ? "" : trimmed(line.substr(0, line.find(" # ")));
}

/// What is left of a step's line.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    bool isOver() const { return rest_.empty(); }
    bool startsWithNumber() const { return parseNumber(peek()).has_value(); }

    /// Takes the words when they come next.
    bool accept(std::string_view words) {
        // The words must end the line or be followed by a space, so "tap" fits "tap btnBuy" but
        // not "tapping".
        if (rest_ != words && !rest_.starts_with(std::string(words) + ' ')) return false;
        rest_ = trimmed(rest_.substr(words.size()));
        return true;
    }
    std::string_view word() {
        if (isOver()) fail("the step is cut short");
        const std::string_view next = peek();
        rest_ = trimmed(rest_.substr(next.size()));
        return next;
    }
    double number() {
        if (!startsWithNumber()) fail("expected a number, not \"{}\"", peek());
        return *parseNumber(word());
    }
    Point point() { return Point{number(), number()}; }  // Braces are evaluated in order.
    /// All that is left; "\n" in it stands for a line feed.
    std::string text() {
        // Emptying rest_ marks the step as fully read, so this must be the last thing a step
        // takes.
        std::string text(std::exchange(rest_, {}));
        for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, "\n");
        return text;
    }

private:
    std::string_view peek() const { return rest_.substr(0, rest_.find_first_of(BLANKS)); }

    // Has no blanks at either end: the caller passes a trimmed line, and each method that takes
    // something trims what is left. With a blank in front, peek would return an empty word.
    std::string_view rest_;
};

void expectEqual(std::string_view what, const std::string& actual, const std::string& expected) {
    if (actual != expected) fail("{} is \"{}\", not \"{}\"", what, actual, expected);
}

void tap(Driver& driver, Words& words) {
    // A number in front means a point on the screen, as in "tap 120 300"; anything else is a path.
    words.startsWithNumber() ? driver.tap(words.point()) : driver.tap(words.word());
}

void tapCell(Driver& driver, Words& words) {
    const Point cell = words.point();
    driver.tap(cellOnScreen(driver, {toInt(cell.x), toInt(cell.y)}));
}

void drag(Driver& driver, Words& words) {
    // Taken in a statement of its own, because the order in which the arguments of a call are
    // evaluated is not fixed and the two points could be swapped.
    const Point from = words.point();
    driver.drag(from, words.point());
}

void untilShown(Driver& driver, Words& words) {
    const std::string_view path = words.word();
    driver.until(fmt::format("\"{}\"", path), [&] { return driver.isShown(path); });
}

void expectText(Driver& driver, Words& words) {
    // The path has to be taken before words.text(), which swallows the rest of the line.
    const std::string_view path = words.word();
    expectEqual(path, driver.text(path), words.text());
}

/// A save key, then "/" and a field name or a list position (from 1) for each step into its tables.
Value savedAt(Driver& driver, std::string_view path) {
    const std::size_t keyEnd = std::min(path.find('/'), path.size());
    Value value = driver.app().mgr_settings.get(path.substr(0, keyEnd));
    // For "heroes/2/name" the key is "heroes", then come the steps "2" and "name". An absent value
    // ends the walk early and is the result.
    for (std::size_t at = keyEnd; at < path.size() && !value.isAbsent();) {
        const std::size_t end = std::min(path.find('/', at + 1), path.size());
        const std::string_view step = path.substr(at + 1, end - at - 1);
        const std::optional<double> position = parseNumber(step);
        // A number counts as a position only in a list, where 1 is the first entry; in a table it
        // is a field name. A position beyond the end gives an absent value.
        if (position && value.isList()) {
            const List& list = value.asList();
            const auto index = static_cast<std::size_t>(*position) - 1;
            value = *position >= 1 && index < list.size() ? list[index] : Value();
        } else {
            value = Value(value[step]);
        }
        at = end;
    }
    return value;
}

void expectSave(Driver& driver, Words& words) {
    const std::string_view path = words.word();
    const Value value = savedAt(driver, path);
    // Tables are compared as JSON text, character by character, so the expected text has to match
    // the encoder's spacing and order.
    expectEqual(path, value.isTable() ? encodeJson(value) : value.toText(), words.text());
}

/// The overlay alone over an empty scene; "hero N" hands it the hero with that serial.
void openAlone(Driver& driver, Words& words) {
    const std::string name(words.word());
    std::any params;
    // The parameters are read before the scene is changed, so a bad number fails with the game
    // untouched.
    if (words.accept("hero")) params = RoleSidParams{static_cast<int>(words.number())};
    driver.emptyScene();
    openOverlay(driver.app(), name, std::move(params));
    driver.untilOverlay(name);
}

void setSave(Driver& driver, Words& words) {
    // The key is a single word; the rest of the line is read as JSON.
    const std::string key(words.word());
    driver.app().mgr_settings.set(key, decodeJson(words.text()));
}

// `play` gets the words that follow the name and has to use them all up, or playStep fails.
struct Step {
    std::string_view name;
    void (*play)(Driver&, Words&);
};

// The first name that fits is taken, so "tap something" belongs above "tap".
constexpr Step STEPS[] = {
    {"tap cell", tapCell},
    {"tap", tap},
    {"drag", drag},
    {"type", [](Driver& driver, Words& words) { driver.type(words.text()); }},
    {"wait", [](Driver& driver, Words& words) { driver.wait(words.number()); }},
    {"until scene", [](Driver& driver, Words& words) { driver.untilScene(words.word()); }},
    {"until overlay", [](Driver& driver, Words& words) { driver.untilOverlay(words.word()); }},
    {"until no overlay", [](Driver& driver, Words&) { driver.untilOverlay(""); }},
    {"until shown", untilShown},
    {"expect text", expectText},
    {"expect save", expectSave},
    {"open", openAlone},
    {"save", setSave},
    {"restart", [](Driver& driver, Words&) { driver.restart(); }},
    {"shot", [](Driver& driver, Words& words) { driver.shot(words.text()); }},
    {"tree", [](Driver& driver, Words&) { fmt::print("{}", driver.tree()); }},
};

void playStep(Driver& driver, std::string_view line) {
    Words words(line);
    for (const Step& step : STEPS) {
        // accept removes the name only when it fits, so a failed try leaves the line whole for the
        // next step.
        if (!words.accept(step.name)) continue;
        step.play(driver, words);
        if (!words.isOver()) fail("\"{}\" is left over", words.text());
        return;
    }
    fail("there is no such step");
}

}  // namespace

void playSteps(Driver& driver, std::string_view steps, std::string_view name) {
    for (int number = 1; !steps.empty(); ++number) {
        // Covers the line feed, or ends at the last character when there is none. "ab\ncd" gives
        // 3, and then "cd" gives 2. The size is never 0 here, so the subtraction cannot wrap.
        const std::size_t end = std::min(steps.find('\n'), steps.size() - 1) + 1;
        const std::string_view line = withoutComment(steps.substr(0, steps.find('\n')));
        steps.remove_prefix(end);
        try {
            // Blank lines and comments are skipped but still counted, so the number in a message
            // is that of the line in the file.
            if (!line.empty()) playStep(driver, line);
        } catch (const std::exception& error) {
            fail("{}:{}: {}: {}", name, number, line, error.what());
        }
    }
}

}  // namespace gm
