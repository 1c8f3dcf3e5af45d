// A dimmed screen with a turning sign while something loads, above everything else.
#pragma once

#include "common/ui/asprite.h"

namespace gm {

class LoadingOverlay {
public:
    /// Plays "senary" of the common sprite data.
    LoadingOverlay(Services& services, SpriteDataPtr commonSprites)
        : services_(services), commonSprites_(std::move(commonSprites)) {}

    /// Nothing below takes a touch while it shows. Showing it again changes nothing.
    void show();
    void hide();
    bool isShown() const { return group_ != nullptr; }

private:
    Services& services_;
    SpriteDataPtr commonSprites_;
    GroupPtr group_;
    AnimatedSpritePtr sprite_;
};

}  // namespace gm
