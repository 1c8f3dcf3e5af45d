// The running game with a battle scene open on a hand-made or generated field.
#pragma once

#include "battle/field/battle_field.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "drive/battle_setup.h"
#include "game/mgr_game.h"
#include "platform/scenes.h"
#include "support/game_test.h"

namespace gm {

class StandIn final : public Scene {
    void create() override {}
};

/// The scenes that a battle leads to, which this build may not have yet, as empty ones.
inline void addStandIns(App& app) {
    const std::vector<std::string> known = app.scenes.names();
    for (const char* name : {"scn_map", "scn_tavern", "scn_arena", "scn_ending"}) {
        if (std::ranges::find(known, name) != known.end()) continue;
        app.scenes.add(name, [](const std::any&) { return std::make_unique<StandIn>(); });
    }
}

class SceneTest : public GameTest {
protected:
    static constexpr const char* AFTER_BATTLE = "scn_empty";

    explicit SceneTest(LaunchOptions options = {}) : GameTest(std::move(options)) {}

    /// Land everywhere; the squad wants the bottom-left corner; the scripts start the rounds at once.
    static BattlefieldData plainField(int w, int h) {
        BattlefieldData bfd;
        bfd.w = w, bfd.h = h;
        bfd.itemWidth = bfd.itemHeight = 40;
        bfd.unit = {{.img = "bf_fell_land_1"}};
        bfd.map[0] = Grid<int>(w, h, 1);
        bfd.map[1] = Grid<int>(w, h, BattlefieldData::NO_OBJECT);
        bfd.path = Grid<int>(w, h, 1);
        bfd.playerPositions = {1, h};
        bfd.script.init = "battlebegin";
        return bfd;
    }

    /// An enemy of that career at the field's level, wanting that cell.
    void addEnemy(BattlefieldData& bfd, const std::string& careerId, Cell cell) {
        std::optional<RoleData> enemy = app().mgr_game.getEnemyData(careerId, bfd.level);
        ASSERT_TRUE(enemy) << careerId;
        bfd.enemies.push_back({std::move(*enemy), cell});
    }

    void open(BattleSceneParams params) {
        if (params.nextScene == "scn_map") params.nextScene = AFTER_BATTLE;
        addStandIns(app());
        gotoScene(app(), "scn_battle", std::move(params));
        untilScene("scn_battle");
    }
    void open(BattlefieldData bfd) { open(BattleSceneParams{.bfd = std::move(bfd)}); }

    BattleScene& scene() {
        BattleScene* shown = battleScene(*this);
        if (!shown) throw std::runtime_error("no battle shows");
        return *shown;
    }
    BattleField& field() { return scene().field(); }
    std::optional<BattleState> state() {
        BattleScene* shown = battleScene(*this);
        return shown ? shown->battleState() : std::nullopt;
    }
    UnitPtr actor() { return scene().actingRole(); }

    void untilState(BattleState wanted) {
        until(std::string(stateName(wanted)), [&] { return state() == wanted; });
    }
    /// A hero played by hand waits for the player, with its buttons up.
    UnitPtr untilHeroChooses() {
        until("a hero's choice", [&] {
            const UnitPtr unit = battleScene(*this) ? actor() : nullptr;
            return unit && unit->style == Side::Player && !unit->isAuto &&
                   unit->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT}) && isShown("btnAction");
        });
        return actor();
    }
    void tapCell(Cell cell) { tap(cellOnScreen(*this, cell)); }
    int buttonCount() { return static_cast<int>(findAll("layerBottom/btnAction").size()); }
};

}  // namespace gm
