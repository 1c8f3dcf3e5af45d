// The bird game of the developer console: a bird kept up by taps flies past an endless row of stones, eating the
// fruit in their gaps, until it touches anything else. The score goes to the console, which then takes the game's
// place.
#pragma once

#include <memory>
#include <vector>

#include "flitter/bird.h"
#include "flitter/pillar.h"
#include "flitter/strip.h"
#include "game/ui/screen.h"

namespace gm {

class FlitterBirdOverlay : public Screen {
public:
    enum class State { Ready, Gaming, GameOver };

    explicit FlitterBirdOverlay(App& app);
    ~FlitterBirdOverlay() override;

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

    /// A new game, waiting for the first tap.
    void reset();
    void goPlay();
    void setReadyVisible(bool isVisible);
    void setHudVisible(bool isVisible);

    State gameState() const { return gameState_; }
    int score() const { return score_; }

private:
    bool onLayoutEvent(const TuiEvent& event) override;
    void onTap();
    void loop();
    void gameOver();
    void flash();
    void shake();
    void keepScore();
    void onEat();
    bool eatFruit(const PhysicsBody& body);
    Point birdStart() const;

    NodePtr dimmer_;
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<FlitterStage> stage_;
    std::unique_ptr<Strip> bg_, clouds_;
    std::unique_ptr<Floor> floor_;
    std::vector<std::unique_ptr<Pillar>> pillars_;
    std::vector<std::unique_ptr<Fruit>> fruits_;
    std::unique_ptr<Bird> bird_;
    std::shared_ptr<FrameTask> loop_;
    State gameState_ = State::Ready;
    int score_ = 0;
    int firstPillarIdx_ = 0;  ///< The pair furthest left, from 0.
};

}  // namespace gm
