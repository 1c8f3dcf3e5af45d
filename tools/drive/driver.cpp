/*
 * Runs a whole game inside one process and plays it through its display tree, its keyboard and a
 * clock that moves only here. Every wait ends up in step, which lets replies in, advances the
 * clock by one frame and then steps the platform. Paths are looked up afresh by findAll on each
 * try, so a tap or a wait follows nodes that appear, move or go away between frames. All access to
 * the game goes through app(), which throws between exit and the next start.
 */
#include "drive/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "application.h"
#include "base/error.h"
#include "base/number.h"
#include "drive/node_query.h"
#include "platform/controls/scroll_view.h"
#include "platform/display/display.h"
#include "platform/http.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/scenes.h"

namespace gm {
namespace {

/// A finger that rests this long before it lifts does not fling.
constexpr double REST_TIME = 150;

constexpr const char* EMPTY_SCENE = "scn_empty";

// Gives emptyScene a view with no children, to which a caller can add its own pieces.
class EmptyScene final : public Scene {
    void create() override {}
};

// Headless is forced whatever the caller asked; the other settings are filled in only where they
// were left open.
LaunchOptions withDefaults(LaunchOptions options, const Path& freshHome) {
    options.isHeadless = true;
    if (options.home.empty()) options.home = freshHome;
    if (!options.language) options.language = "en";
    if (!options.server) options.server = "";
    if (!options.seed) options.seed = 1;
    return options;
}

int framesIn(double time) {
    constexpr double SLACK = 1e-6;
    // The slack absorbs rounding in the division: a quotient of 3.0000000001 gives 3 frames, not
    // 4, while 3.1 still gives 4. A time of 0 gives no frame.
    return toInt(std::ceil(time / FRAME_TIME - SLACK));
}

/// A reply that comes within a frame of real time is delivered before the game's clock moves, so that a quick server
/// gives the same frames on every run.
void giveRepliesAFrame(HttpClient& http) {
    // The limit is in real time, so a slow server holds up a frame by about its own length at
    // most. With no request under way the loop ends at once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(FRAME_TIME);
    while (http.isBusy() && std::chrono::steady_clock::now() < end) {
        http.waitForNews(1);
        http.advance();
    }
}

}  // namespace

// scratch_ is declared before options_ and so already exists when its path is used here. The
// console callback holds `this`, which ties the options to this Driver.
Driver::Driver(LaunchOptions options) : options_(withDefaults(std::move(options), scratch_.path())) {
    if (!options_.console) options_.console = [this](std::string_view line) { (console_ += line) += '\n'; };
    start();
}

// Defined here because the header only declares Application, and unique_ptr needs the full type to
// delete it. No Exit event is sent, unlike in exit(). The members go in reverse order, so the game
// is gone before its scratch folder is deleted.
Driver::~Driver() = default;

App& Driver::app() {
    if (!application_) fail("the game has exited");
    return application_->app();
}

void Driver::start() {
    // The new clock is made from the old one's epoch seconds, so the date carries on over a
    // restart. It must be in place before the Application is built on it.
    clock_ = VirtualClock(clock_.epochSeconds());
    application_ = std::make_unique<Application>(clock_, options_);
    // Each new Application has its own scenes, so the empty one is registered again at every
    // start.
    app().scenes.add(EMPTY_SCENE, [](const std::any&) { return std::make_unique<EmptyScene>(); });
}

void Driver::exit() {
    // The event goes out while the game still exists, so that its listeners can act on it; only
    // then is the game destroyed.
    app().platform.onAppEvent.emit(AppEvent::Exit);
    application_.reset();
}

void Driver::restart() {
    // After an exit there is no game, and a second exit() would throw in app().
    if (application_) exit();
    start();
}

Group& Driver::emptyScene() {
    app().scenes.gotoScene(EMPTY_SCENE);
    return app().scenes.currentScene()->view();
}

void Driver::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        giveRepliesAFrame(app().platform.http());
        // The clock moves before the platform steps, so the game sees the new time within the same
        // frame.
        clock_.advance(FRAME_TIME);
        app().platform.step();
    }
}

void Driver::wait(double time) {
    step(framesIn(time));
}

// The condition is tested before the first step, so one that already holds costs no frame. With a
// patience of two frames it is tested three times, with a step between tests, and then the call
// fails.
void Driver::until(std::string_view what, const std::function<bool()>& isTrue, double patience) {
    for (int framesLeft = framesIn(patience); !isTrue(); --framesLeft) {
        if (framesLeft <= 0) {
            fail("waited in vain for {} (scene \"{}\", overlay \"{}\")", what, app().scenes.sceneName(),
                 app().scenes.overlayName());
        }
        step();
    }
}

void Driver::untilScene(std::string_view name, double patience) {
    const SceneManager& scenes = app().scenes;
    until(
        fmt::format("the scene \"{}\"", name), [&] { return scenes.sceneName() == name && !scenes.isChanging(); },
        patience);
}

void Driver::untilOverlay(std::string_view name, double patience) {
    const SceneManager& scenes = app().scenes;
    until(
        fmt::format("the overlay \"{}\"", name), [&] { return scenes.overlayName() == name && !scenes.isChanging(); },
        patience);
}

void Driver::untilRepliesArrive() {
    until("the server's replies", [this] { return !app().platform.http().isBusy(); });
}

std::vector<NodePtr> Driver::findAll(std::string_view path) {
    // This order decides which match counts as the first and what ":N" counts. A node that can be
    // reached from two roots is listed once, at its earlier place.
    std::vector<NodePtr> roots = {app().display.systemLayer().shared_from_this()};
    if (const Scene* overlay = app().scenes.currentOverlay()) roots.push_back(overlay->view().shared_from_this());
    roots.push_back(app().display.stage().shared_from_this());
    return findNodes(roots, path);
}

NodePtr Driver::node(std::string_view path) {
    const std::vector<NodePtr> matches = findAll(path);
    if (matches.empty()) fail("\"{}\" is not on the screen", path);
    return matches.front();
}

std::string Driver::text(std::string_view path) {
    const auto text = textOf(node(path));
    if (!text) fail("\"{}\" shows no text", path);
    return *text;
}

bool Driver::isEnabled(std::string_view path) {
    // The prefix is needed: inside the class the plain name finds the member, not the function of
    // node_query.
    return gm::isEnabled(node(path));
}

bool Driver::canTap(std::string_view path) {
    return tappable(path) != nullptr;
}

// Tries every match, not just the first, so a covered or disabled one does not hide a usable one
// further on. During a scene change nothing counts as tappable.
NodePtr Driver::tappable(std::string_view path) {
    if (app().scenes.isChanging()) return nullptr;
    for (const NodePtr& match : findAll(path)) {
        if (gm::isEnabled(match) && isReachedAt(app().display, match, match->contentBounds().centre())) return match;
    }
    return nullptr;
}

void Driver::scrollTowards(std::string_view path) {
    for (const NodePtr& match : findAll(path)) {
        ScrollView* view = scrollViewHiding(*match);
        if (!view || !gm::isEnabled(match)) continue;
        // A scroll view that is itself covered or off the screen is passed over, and the next
        // match is tried.
        if (!isReachedAt(app().display, view->shared_from_this(), view->contentBounds().centre())) continue;
        // The content is moved against the node's offset within the view. With the content at y
        // -100 and the node's middle at 300, the new position is -400.
        const Point offset = view->contentToLocal(match->contentBounds().centre());
        const Point position = view->contentPosition();
        return view->scrollToPosition({position.x - offset.x, position.y - offset.y});
    }
}

std::string Driver::whyNotTappable(std::string_view path) {
    // Must come first, since isEnabled goes through node(), which throws when nothing matches.
    if (!isShown(path)) return "is not on the screen";
    return isEnabled(path) ? "is covered, out of reach or deaf to touches" : "is disabled";
}

void Driver::tap(std::string_view path) {
    // Each frame looks for a target again and, failing that, asks for the scroll again, as the
    // layout may have changed meanwhile.
    for (int framesLeft = framesIn(TAP_PATIENCE); framesLeft > 0; --framesLeft) {
        if (const NodePtr target = tappable(path)) return tap(target->contentBounds().centre());
        scrollTowards(path);
        step();
    }
    fail("\"{}\" {} (scene \"{}\", overlay \"{}\")", path, whyNotTappable(path), app().scenes.sceneName(),
         app().scenes.overlayName());
}

void Driver::tap(Point at) {
    app().display.touch(TouchPhase::Began, at);
    // The touch is held for one frame, so the game runs once between press and lift. The step
    // after the lift lets its effects play out.
    step();
    app().display.touch(TouchPhase::Ended, at);
    step();
}

void Driver::drag(Point from, Point to, double time) {
    // Even a time of 0 gives one move. Over four frames from x 0 to 100 the finger passes 25, 50,
    // 75 and 100, so the last move lands on the target itself.
    const int frames = std::max(1, framesIn(time));
    app().display.touch(TouchPhase::Began, from);
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        const double share = static_cast<double>(frame) / frames;
        app().display.touch(TouchPhase::Moved, {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)});
    }
    wait(REST_TIME);
    app().display.touch(TouchPhase::Ended, to);
    step();
}

void Driver::type(std::string_view text) {
    Keyboard& keyboard = app().platform.keyboard();
    until(
        "a text field to take the keyboard", [&] { return keyboard.focus() != nullptr; }, TAP_PATIENCE);
    // "ab\ncd" types "ab", presses Enter and leaves "cd" for the call after the loop. No frame
    // passes between the pieces.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        keyboard.type(text.substr(0, end));
        keyboard.press(EditKey::Enter);
        text.remove_prefix(end + 1);
    }
    keyboard.type(text);
    step();
}

void Driver::shot(const Path& file) {
    // A bare file name has an empty parent path, which is no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (!app().display.capture(file)) fail("{}: cannot be written", file.string());
}

std::string Driver::tree() {
    return fmt::format("scene \"{}\", overlay \"{}\"\n", app().scenes.sceneName(), app().scenes.overlayName()) +
           describeTree(app().display.stage().shared_from_this()) +
           describeTree(app().display.systemLayer().shared_from_this());
}

}  // namespace gm
