// The portal gate list: an instant jump to the region's tavern or to any waystone of the region already reached.
#pragma once

#include "game/ui/screen.h"

namespace gm {

/// A jump costs nothing and meets no encounter.
class PopPortal : public Screen {
public:
    using Screen::Screen;

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

    /// Lists the destinations anew.
    void update() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;
    void jump(const std::string& mapId);

    std::shared_ptr<CustomList<std::string>> list_;
    bool isJumping_ = false;
};

}  // namespace gm
