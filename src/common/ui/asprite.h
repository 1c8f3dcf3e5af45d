// Animated sprites: every picture of the game that moves.
#pragma once

#include "common/ui/sprite_data.h"

namespace gm {

class FrameTask;
class TaskEngine;
struct Services;

/// Plays one animation at a time in a drawing area centred on its position. Steps count from 1. Removing the sprite
/// stops it.
class AnimatedSprite : public Snapshot {
public:
    static constexpr int FOREVER = -1;
    static constexpr double TICKS_PER_SECOND = 24;

    AnimatedSprite(TaskEngine& tasks, SpriteDataPtr data, Size size);

    double timescale = 1;
    /// Called with the animation and the step before another step is shown.
    std::function<void(const std::string&, int)> onFrameChanged;

    /// False, changing nothing, for the current animation and for one that the data lacks.
    bool setAnimation(std::string_view name);
    bool isAnimationExists(std::string_view name) const { return data_->anim.contains(name); }
    const std::string& currentAniName() const { return animationName_; }

    /// onDone follows the last cycle, or every cycle of an endless play, and may remove the sprite. False, and no
    /// onDone, when there is no animation.
    bool play(int loop = FOREVER, std::function<void()> onDone = {});
    /// Shows the last step, without onDone.
    void stop();
    void pause();
    void resume();
    void clear();
    bool isPlaying() const { return isPlaying_; }
    /// Cycles finished since the last play.
    int played() const { return played_; }

    bool setFrame(int index, bool force = false);
    /// -1 when no step is on show.
    int currentFrame() const { return currentFrame_; }
    /// When the step ends, in milliseconds.
    double getFrameSpendTime(int index) const;
    int getFrameByTime(double milliseconds) const;

    // In seconds a cycle.
    double getOriginalSpendTime() const;
    double getActualSpendTime() const;
    void setTimeScaleBySpendTime(double seconds);
    void restoreTimeScale() { timescale = 1; }

    void setFillColor(BlendMode mode, Color color) { blendMode = mode, fill = color; }
    /// Picture effects are switched off.
    bool setEffect(std::string_view) { return false; }
    bool clearEffect() { return false; }

    /// Replacements show from the next step on. False when either module is not in the data.
    bool replaceModuleByName(std::string_view fromName, std::string_view toName);
    bool replaceModule(std::string_view fromId, std::string_view toId);
    bool isModuleExists(std::string_view name) const { return data_->moduleNames.contains(name); }

private:
    int stepCount() const { return animation_ ? static_cast<int>(animation_->size()) : 0; }
    double effectiveTimeScale() const;
    bool replace(const SpriteData::Index& index, std::string_view from, std::string_view to);
    void showPiece(std::size_t position, const SpriteData::Placement& placement, Point offset);
    void applyStepFlag(SpriteFlag flag);
    void advance(double elapsed);
    void endCycle(int loop, const std::function<void()>& onDone);
    void onRemoved() override { onFrameChanged = {}, playTask_ = {}; }

    TaskEngine& tasks_;
    SpriteDataPtr data_;
    GroupPtr frameGroup_;
    std::vector<ImagePtr> pieces_;
    std::map<std::size_t, std::size_t> replacements_;
    std::string animationName_;
    const SpriteData::Animation* animation_ = nullptr;
    std::shared_ptr<FrameTask> playTask_;
    int currentFrame_ = -1;
    int played_ = 0;
    int framesSinceRedraw_ = 0;
    bool isPlaying_ = false;
};
using AnimatedSpritePtr = std::shared_ptr<AnimatedSprite>;

class SpriteFactory {
public:
    static constexpr double DEFAULT_SIDE = 120;

    explicit SpriteFactory(Services& services) : services_(services) {}

    /// Reads each file once. Throws when it is missing or malformed.
    SpriteDataPtr newSpriteData(const std::string& path);
    /// Null without data.
    AnimatedSpritePtr newSprite(SpriteDataPtr data, double width = DEFAULT_SIDE, double height = DEFAULT_SIDE);

private:
    Services& services_;
    std::map<std::string, SpriteDataPtr> cache_;
};

}  // namespace gm
