/*
 * Builds the bird game's scene and takes it through its three states. The first tap turns Ready
 * into Gaming, and the bird's death turns that into GameOver, after which taps do nothing. During
 * play the pillars scroll themselves, while a frame loop here sends the leftmost pair round to the
 * right and keeps the fruits in their gaps. The bird reports deaths and bites through callbacks,
 * which end the game or raise the score. The pieces share one stage, which must be built before
 * them.
 */
#include "flitter/pop_flitterbird.h"

#include "common/mgr_audio.h"
#include "common/mgr_settings.h"
#include "common/taskengine.h"
#include "common/transition_sp.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/platform.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr int PILLAR_PAIRS = 3;
constexpr double CLOUDS_Y = -300;
constexpr double BIRD_START_X = 0.25, BIRD_START_RISE = 100;
constexpr double CLOUD_SPEED = 2, BACKDROP_SPEED = 1;
constexpr double DIMMER_ALPHA = 0.1;
constexpr double FLASH_TIME = 200;
constexpr double SHAKE_STEP = 50;
// Offsets from the layout's own place. The last is zero, so the shake ends where the layout
// belongs.
constexpr std::array<Point, 5> SHAKE = {{{0, 0}, {-1, 0}, {1, -2}, {0, 2}, {0, 0}}};
/// Long enough to see the flash and the shake, and the bird come down.
constexpr double GAME_OVER_PAUSE = 1200;

const std::array<std::string, 3> BIRD_SHEETS = {"fw_images/sprBird1.png", "fw_images/sprBird2.png",
                                                "fw_images/sprBird3.png"};

}  // namespace

FlitterBirdOverlay::FlitterBirdOverlay(App& app) : Screen(app) {}

FlitterBirdOverlay::~FlitterBirdOverlay() = default;

void FlitterBirdOverlay::create() {
    loadLayout("pop_flitterbird.tui");
    TuiObject& layer = tui().node("layerGame");
    layer.setScale(flitter::LAYER_SCALE);
    world_ = std::make_unique<PhysicsWorld>(app.clock, app.platform.onFrame);
    world_->setScale(flitter::UNITS_A_METRE);
    // The world's own gravity: a flap lifts the bird some 70 units, a little over a third of the gap. Played through,
    // weaker gravity brings the bird down too slowly to the low gaps, and stronger leaves a flap too short for the
    // high.
    world_->start();
    const Size screen = app.display.contentSize();
    // The layer comes from the layout and the pieces keep references to this stage, so layout,
    // world, stage and pieces are made in that order. A screen of 360 by 640 gives an area of 720
    // by 1280.
    stage_ = std::make_unique<FlitterStage>(FlitterStage{
        app, *world_, layer, {screen.width / flitter::LAYER_SCALE, screen.height / flitter::LAYER_SCALE}, lifetime()});
    const Size area = stage_->area;

    bg_ = std::make_unique<Strip>(*stage_, "objBackdrop", "fw_images/bg.png", BACKDROP_SPEED, area.height / 2);
    clouds_ = std::make_unique<Strip>(*stage_, "objClouds", "fw_images/clouds.png", CLOUD_SPEED, area.height / 2);
    clouds_->group()->y = CLOUDS_Y;
    // Each fruit shares its index with the pillar pair whose gap it floats in; reset, loop and the
    // recycling rely on that.
    for (int i = 0; i < PILLAR_PAIRS; ++i) {
        pillars_.push_back(
            std::make_unique<Pillar>(*stage_, "fw_images/pillar.png", flitter::PILLAR_GAP, flitter::SCROLL_SPEED));
        fruits_.push_back(std::make_unique<Fruit>(*stage_, "fw_images/sprFruits.png"));
    }
    floor_ = std::make_unique<Floor>(*stage_, "fw_images/floor.png", flitter::SCROLL_SPEED);
    bird_ =
        std::make_unique<Bird>(*stage_, BIRD_SHEETS,
                               Bird::Callbacks{.onDeath = [this] { gameOver(); },
                                               .onEat = [this] { onEat(); },
                                               .eatFruit = [this](const PhysicsBody& body) { return eatFruit(body); }});
    // The clouds are started once, here: gameOver does not stop them, so they drift on behind a
    // finished game.
    clouds_->resume();
    // Gives the bird its body and first animation, which its frame task needs.
    reset();
    loop_ = app.te.every(lifetime(), 0, [this] { loop(); });
}

/// A faint shade over the scene below, as the console opens the game.
void FlitterBirdOverlay::show(ScenePhase phase) {
    // The screen may be shown more than once; the shade is added only the first time.
    if (phase != ScenePhase::Will || dimmer_) return;
    dimmer_ = std::make_shared<Rect>(app.display.contentSize(), Color{0, 0, 0});
    dimmer_->alpha = DIMMER_ALPHA;
    dimmer_->moveTo(app.display.centre());
    view().insert(0, dimmer_);
}

void FlitterBirdOverlay::destroy() {
    if (loop_) loop_->stop();
    // The cast gives the list a single element type, without which the loop would not compile. The
    // null checks let this run even when create did not get as far as every piece.
    for (Strip* strip : {bg_.get(), clouds_.get(), static_cast<Strip*>(floor_.get())}) {
        if (strip) strip->uninit();
    }
    for (const auto& pillar : pillars_) pillar->uninit();
    for (const auto& fruit : fruits_) fruit->uninit();
    if (bird_) bird_->uninit();
}

void FlitterBirdOverlay::reset() {
    gameState_ = State::Ready;
    score_ = 0;
    setReadyVisible(true);
    setHudVisible(false);
    // The body must exist and the bird be in place before autoFly, which swings about the height
    // found on the next frame.
    bird_->reborn(birdStart());
    bird_->autoFly();
    bg_->resume();
    floor_->resume();
    for (int i = 0; i < PILLAR_PAIRS; ++i) {
        Pillar& pillar = *pillars_[i];
        pillar.stop();
        // The pairs wait beyond the right edge: with an area 720 wide they stand at 1040, 1360 and
        // 1680.
        pillar.group()->x = stage_->area.width + flitter::PILLAR_SPACING * (i + 1);
        pillar.randomPosY();
        fruits_[i]->reset();
        // Follows randomPosY, so that the fruit takes the gap's new height.
        fruits_[i]->image()->moveTo(pillar.group()->position());
    }
    // Pair 0 has just been placed leftmost, and loop finds the rightmost pair from this index.
    firstPillarIdx_ = 0;
    tui().label("lblScore").setTextParams({0});
}

void FlitterBirdOverlay::goPlay() {
    gameState_ = State::Gaming;
    setReadyVisible(false);
    setHudVisible(true);
    bird_->stopAutoFly();
}

void FlitterBirdOverlay::setReadyVisible(bool isVisible) {
    tui().node("layerReady").isVisible = isVisible;
}

void FlitterBirdOverlay::setHudVisible(bool isVisible) {
    tui().node("layerHud").isVisible = isVisible;
}

bool FlitterBirdOverlay::onLayoutEvent(const TuiEvent& event) {
    // Acts as the finger goes down, not on its release, so a flap answers at once.
    if (event.phase == TuiPhase::Began && event.id == "btnTap") onTap();
    return true;
}

void FlitterBirdOverlay::onTap() {
    if (gameState_ == State::GameOver) return;
    if (gameState_ == State::Ready) {
        // The tap that starts the game also flaps. goPlay switches gravity on first, and the
        // pillars begin to move only now.
        goPlay();
        bird_->flap();
        for (const auto& pillar : pillars_) pillar->resume();
        return;
    }
    bird_->flap();
}

/// The pair that has left at the left comes in again behind the rightmost one, at a new height.
void FlitterBirdOverlay::loop() {
    if (gameState_ != State::Gaming) return;
    Pillar& first = *pillars_[firstPillarIdx_];
    // The pairs form a ring, so the one before the first is the rightmost: with first at 1, last
    // is (1 + 2) % 3 = 0.
    const Pillar& last = *pillars_[(firstPillarIdx_ + PILLAR_PAIRS - 1) % PILLAR_PAIRS];
    // The position is the pair's centre, so by then its right edge is half a width beyond the left
    // side.
    if (first.group()->x <= -first.width()) {
        fruits_[firstPillarIdx_]->reset();
        firstPillarIdx_ = (firstPillarIdx_ + 1) % PILLAR_PAIRS;
        // The reference still means the pair that left, although the index has moved on. Pairs
        // scroll at one speed, so the spacing set here lasts.
        first.group()->x = last.group()->x + flitter::PILLAR_SPACING;
        first.randomPosY();
    }
    for (int i = 0; i < PILLAR_PAIRS; ++i) fruits_[i]->image()->moveTo(pillars_[i]->group()->position());
}

/// Told from a contact, after the physics step; the console comes after a pause, by which the bird lies still.
void FlitterBirdOverlay::gameOver() {
    bg_->stop();
    floor_->stop();
    // The fruits stop too, since they only follow the pillars.
    for (const auto& pillar : pillars_) pillar->stop();
    gameState_ = State::GameOver;
    flash();
    shake();
    keepScore();
    // Bound to the overlay's lifetime, so the console does not open from here once the overlay is
    // gone.
    app.timers.after(lifetime(), GAME_OVER_PAUSE, [this] { openOverlay(app, "pop_console"); });
}

void FlitterBirdOverlay::flash() {
    const auto cover = view().add<Rect>(app.display.contentSize(), Color{1, 1, 1});
    cover->moveTo(app.display.centre());
    // The cover lies over the whole screen and would otherwise catch the touches meant for what is
    // below it.
    cover->takesTouches = false;
    app.transitionSP.to(*cover, {{.time = FLASH_TIME, .alpha = 0}}, [cover] { cover->removeSelf(); });
}

void FlitterBirdOverlay::shake() {
    TuiObject& layout = tui();
    std::vector<ChainStep> steps;
    for (const Point offset : SHAKE) {
        // The targets are counted from the layout's origin, not from where it is now, so the steps
        // do not add up to a drift.
        steps.push_back({.time = SHAKE_STEP, .x = layout.orgX + offset.x, .y = layout.orgY + offset.y});
    }
    app.transitionSP.to(layout, std::move(steps));
}

/// The best only rises; the last game's score goes to the console, just above its prompt.
void FlitterBirdOverlay::keepScore() {
    Settings& settings = app.mgr_settings;
    settings.setInt("score", score_);
    // An equal score leaves the best as it is.
    if (settings.getInt("fw.bestscore") < score_) settings.setInt("fw.bestscore", score_);
    std::vector<ConsoleEntry>& history = app.mgr_game.consoleHistory;
    // The last entry is taken to be the prompt: with four entries the new one goes in at index 3.
    // An empty history has nothing to step back over, so the line simply becomes its first.
    const auto beforePrompt = history.empty() ? history.end() : history.end() - 1;
    history.insert(beforePrompt, {fmt::format("You got {} fruits!", score_), ""});
}

void FlitterBirdOverlay::onEat() {
    ++score_;
    tui().label("lblScore").setTextParams({score_});
    app.mgr_audio.playSound("fw_score");
}

bool FlitterBirdOverlay::eatFruit(const PhysicsBody& body) {
    for (const auto& fruit : fruits_) {
        // The contact knows only the body, so the fruit is found by the body's address. A body
        // that belongs to no fruit here counts as not eaten.
        if (fruit->body() == &body) return fruit->eaten();
    }
    return false;
}

Point FlitterBirdOverlay::birdStart() const {
    // An area of 720 by 1280 puts the bird at 180, 540, a little above the middle since y grows
    // downward.
    return {stage_->area.width * BIRD_START_X, stage_->area.height / 2 - BIRD_START_RISE};
}

}  // namespace gm
