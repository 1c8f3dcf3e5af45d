// The world map: the region where the party stands, as points on a drawn landscape, and the walks between them.
#pragma once

#include "battle/rules/battlefield_data.h"
#include "common/ui/asprite.h"
#include "game/ui/screen.h"
#include "platform/tweens.h"
#include "screens/map/map_ambience.h"

namespace gm {

/// Idle, or Walking while the party is on its way, when every button is shut and the map cannot be dragged. Walking
/// ends with a change of scene, with the restore step, or in part with the tutorial's gate. It reads no parameters.
class MapScene : public Screen {
public:
    explicit MapScene(App& app) : Screen(app) {}

    void create() override;
    void hide(ScenePhase phase) override;
    void destroy() override;

    /// One tick of the clouds, the birds, the easing map and the rest-time label.
    void enterFrame();
    /// Builds the panel of the point; the panel's buttons report to the scene.
    void showInfoPanel(const std::string& pt, int level, const std::string& name);
    void extendMenu(bool isOpen);
    /// The coin header, the party's point and its neighbours, and the focus.
    void update() override;
    /// Builds the point's battlefield at once, so that Go opens the battle without delay, and shows its panel.
    void focus(const std::string& pt);

    bool isWalking() const { return squadMoving_; }
    const std::string& cursorPt() const { return cursorPt_; }

private:
    bool onLayoutEvent(const TuiEvent& event) override;
    void onPress(std::string_view id, TuiObject& node) override;

    // Points
    TuiPtr pointNode(std::string_view pt) const;
    /// Where the node stands in the coordinates of the moving map.
    Point placeOnMap(const TuiObject& node) const;
    void markPoints();
    void revealPoint(std::string_view pt);
    void selectPoint(TuiObject& button);
    void fillPanel(TuiObject& panel, const MapPoint& point, int level, const std::string& name);
    bool rests(const MapPoint& point) const;
    double restTimeOf(const MapPoint& point) const;
    void drag(const TuiEvent& event);
    /// The focus target, moved as little as needed to keep the party's point and the points it may walk to on the
    /// screen and clear of the panel, the coin header and the buttons around the map.
    Point keepReachable(Point target);
    void collectControls(Node& node, std::vector<Box>& boxes) const;

    // Walks, in map_walk.cpp
    void walkTo(bool isPass);
    void endWalk(bool isPass);
    void restore();
    void meetEncounter(const MapPoint& point);
    void bribe();
    void jumpThroughPortal();
    void goHome();

    std::string cursorPt_;
    std::optional<BattlefieldData> bfd_;
    TuiPtr pnlInfo_;
    bool squadMoving_ = false;
    bool isMapMoving_ = false;
    Point focusTarget_;
    Point dragStart_;
    std::optional<MapAmbience> ambience_;
    AnimatedSpritePtr asPlayer_;
    TweenHandle menuTween_, walkTween_;
};

}  // namespace gm
