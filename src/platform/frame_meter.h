// The frame rate and the texture memory, in the top-left corner.
#pragma once

#include "platform/display/text.h"

namespace gm {

class Platform;

/// Counts the times it is drawn, so it shows what the player sees rather than how often the game steps.
class FrameMeter : public Text {
public:
    explicit FrameMeter(Platform& platform);

    void paint(Canvas& canvas) override;

private:
    Platform& platform_;
    double countedSince_;
    int frames_ = 0;
};

}  // namespace gm
