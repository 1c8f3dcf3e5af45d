// The hero roster: one row a hero, where heroes are hired, inspected, dressed, levelled up, reset and dismissed.
#pragma once

#include "game/ui/scene_params.h"
#include "game/ui/screen.h"
#include "game/ui/spr_role.h"

namespace gm {

/// A row of the list: the recruit row, or a hero in its computed form.
struct RosterRow {
    bool isRecruit = false;
    RoleData hero;
};

/// From the tavern it is the whole roster; from the world map only the squad can be acted on, and nobody is hired
/// or dismissed.
class TeamScene : public Screen {
public:
    using Params = TeamParams;

    TeamScene(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

    /// Rebuilds the rows and the coin header; the hero overlays call it after they have changed a hero.
    void updateList() override;
    void update() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;
    void onRow(RosterRow& row, const TuiEvent& event);

    TuiPtr newRow(const RosterRow& row, const TuiListener& listener);
    void fillHero(TuiObject& layout, const RoleData& hero);
    void fillFigures(TuiObject& layout, const RoleData& hero);
    void greyOut(TuiObject& layout, RoleSprite& role);

    void respec(const RoleData& hero);
    void dismiss(const RoleData& hero);

    Params params_;
    std::shared_ptr<CustomList<RosterRow>> list_;
    std::vector<RoleSpritePtr> roles_;
    GroupPtr loopBG_;
};

}  // namespace gm
