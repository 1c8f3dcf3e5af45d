// The running game with a battlefield in an empty scene, and the events that the field sends.
#pragma once

#include "base/random.h"
#include "battle/field/battle_field.h"
#include "battle/mgr_battlefield.h"
#include "battle/unit/obj_role.h"
#include "game/mgr_game.h"
#include "platform/display/display.h"
#include "support/game_test.h"

namespace gm {

/// Tiles of a hand-made field.
enum FixtureTile { LAND = 1, TREE = 2, WATER = 3 };

class FieldTest : public GameTest {
protected:
    explicit FieldTest(LaunchOptions options = {}) : GameTest(std::move(options)) {}

    /// Heroes of these careers make up the squad, in this order of hiring. Returns their serials.
    std::vector<int> hireSquad(const std::vector<std::string>& careers, int level = 1) {
        GameManager& game = app().mgr_game;
        std::vector<int> sids;
        for (const std::string& careerId : careers) {
            RoleData hero = game.careerData.at(careerId);
            hero.career = hero.id;
            hero.level = level;
            hero.name = NameRecord{"m", 1, 1};
            sids.push_back(game.addToTeam(std::move(hero)));
        }
        game.setSquad(sids);
        return sids;
    }

    /// Land everywhere, nothing on it; the squad wants the bottom-left corner.
    static BattlefieldData plainField(int w, int h) {
        BattlefieldData bfd;
        bfd.w = w, bfd.h = h;
        bfd.itemWidth = bfd.itemHeight = 40;
        bfd.unit = {{.img = "bf_fell_land_1"}, {.img = "bf_fell_obstacle_1"}, {.img = "bf_fell_water_1"}};
        bfd.terrain_water = {WATER};
        bfd.terrain_obstacle = {TREE};
        bfd.map[0] = Grid<int>(w, h, LAND);
        bfd.map[1] = Grid<int>(w, h, BattlefieldData::NO_OBJECT);
        bfd.path = Grid<int>(w, h, 1);
        bfd.playerPositions = {1, h};
        return bfd;
    }

    static void block(BattlefieldData& bfd, Cell cell) {
        bfd.map[1][cell] = TREE;
        bfd.path[cell] = 0;
    }

    /// A field in the middle of the screen, initialised, whose events are recorded and answered by `reply`.
    BattleFieldPtr showField(BattlefieldData bfd) {
        field = newBattleField(
            app(), std::move(bfd),
            [this](const BattleFieldEvent& event) {
                events.push_back(event);
                return reply(event);
            },
            nullptr);
        layer = scene.add<Group>();
        layer->moveTo({app().display.contentSize().width / 2, app().display.contentSize().height / 4});
        layer->insert(field);
        field->init();
        return field;
    }

    /// The events of that kind so far.
    template <class Event>
    std::vector<Event> sent() const {
        std::vector<Event> found;
        for (const BattleFieldEvent& event : events) {
            if (const auto* wanted = std::get_if<Event>(&event)) found.push_back(*wanted);
        }
        return found;
    }

    /// A touch on the middle of a cell.
    void touchCell(Cell cell) { tap(field->localToContent(field->cellCentre(cell))); }

    std::vector<std::string> sids() const {
        std::vector<std::string> found;
        for (const UnitPtr& unit : field->roles) found.push_back(unit->sid);
        return found;
    }

    Group& scene = emptyScene();
    GroupPtr layer;
    BattleFieldPtr field;
    std::vector<BattleFieldEvent> events;
    std::function<bool(const BattleFieldEvent&)> reply = [](const BattleFieldEvent&) { return true; };
};

}  // namespace gm
