// A small open field in the running game, whose units the test places, with a host that notes what it is told.
#pragma once

#include "base/json.h"
#include "battle/field/battle_field.h"
#include "battle/mgr_battlefield.h"
#include "battle/unit/obj_role.h"
#include "game/mgr_game.h"
#include "support/game_test.h"

namespace gm {

class UnitFixture : public GameTest {
protected:
    static constexpr int W = 7, H = 3;
    static constexpr double CELL_SIZE = 40;

    UnitFixture() {
        BattlefieldData bfd;
        bfd.w = W, bfd.h = H;
        bfd.itemWidth = bfd.itemHeight = CELL_SIZE;
        bfd.path = Grid<int>(W, H, 1);
        bfd.map = {Grid<int>(W, H, 0), Grid<int>(W, H, 0)};
        bfd.playerPositions = {1, 2};
        field = newBattleField(app(), std::move(bfd), [this](const BattleFieldEvent& event) {
            events.push_back(event);
            return reply(event);
        });
        field->isScriptRunning = [this] { return isScriptRunning; };
        emptyScene().insert(field);
        field->init();
        field->enemy_weaken = 1;
    }
    ~UnitFixture() override { field->removeSelf(); }

    /// The host's answer; true unless a test says otherwise.
    std::function<bool(const BattleFieldEvent&)> reply = [](const BattleFieldEvent&) { return true; };
    bool isScriptRunning = false;

    void addSkill(std::string_view json) {
        const Value record = decodeJson(json);
        app().mgr_game.skillData.add(SkillRecord::parse(record["id"].asText(), Fields(record, "skill")));
    }
    void addBuff(std::string_view json) {
        const Value record = decodeJson(json);
        app().mgr_game.buffData.add(BuffRecord::parse(record["id"].asText(), Fields(record, "buff")));
    }

    /// A role of that career and level, knowing only those skills.
    RoleData role(std::string_view careerId, int level, const Names& skills) {
        RoleData record = app().mgr_game.getEnemyData(careerId, level).value();
        record.skill.clear();
        for (const std::string& skill : skills) record.skill.push_back({.id = skill});
        return record;
    }
    UnitPtr hero(Cell cell, RoleData record) {
        field->bfd.playerPositions = cell;
        UnitPtr unit = field->placePlayer(std::move(record));
        EXPECT_EQ(unit->pos, cell);
        return unit;
    }
    UnitPtr enemy(Cell cell, RoleData record) { return field->createEnemy(std::move(record), cell.x, cell.y, true); }

    /// The field's frames, as the host drives them.
    void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            field->enterFrame();
            step();
        }
    }
    /// Until the unit's secondary machine is in that state, or a few seconds have passed.
    void untilState(const UnitPtr& unit, SecondaryState state) {
        for (int frame = 0; frame < 600 && !unit->secondaryState.inState(state); ++frame) frames(1);
        ASSERT_TRUE(unit->secondaryState.inState(state))
            << "still in " << stateName(*unit->secondaryState.currentState());
    }
    /// Starts the unit's turn as the host does.
    void startTurn(const UnitPtr& unit) {
        unit->active();
        unit->secondaryState.switchState(unit->isAuto ? PS_S_AUTO_START : PS_S_SELECTED);
    }

    template <class Event>
    std::vector<Event> sent() const {
        std::vector<Event> found;
        for (const BattleFieldEvent& event : events) {
            if (const Event* wanted = std::get_if<Event>(&event)) found.push_back(*wanted);
        }
        return found;
    }
    template <class Event>
    int count() const {
        return static_cast<int>(sent<Event>().size());
    }

    std::vector<BattleFieldEvent> events;
    BattleFieldPtr field;
};

}  // namespace gm
