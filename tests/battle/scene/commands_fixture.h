// A small open field with a stand-in for the battle scene, whose script runner carries the battle commands.
#pragma once

#include <fmt/format.h>

#include "battle/field/battle_field.h"
#include "battle/mgr_battlefield.h"
#include "battle/scene/battle_host.h"
#include "battle/unit/obj_role.h"
#include "game/mgr_game.h"
#include "game/script/mgr_script.h"
#include "support/game_test.h"

namespace gm {

/// Notes what the commands ask of the scene, and does only what a test needs of it.
class FakeHost : public BattleHost {
public:
    struct Push {
        UnitPtr unit;
        Cell cell;
        double time = 0;
    };

    // The commands get this object as a BattleHost, so whatever a script asks of the battle lands
    // in the overrides and records below.
    FakeHost(App& app, BattleField& field) : app_(app), field_(field), runner_(app) {
        runner_.install(battleCommandSet(), static_cast<BattleHost&>(*this));
    }

    App& app() override { return app_; }
    BattleField& field() override { return field_; }
    ScriptRunner& script() override { return runner_; }
    void battleBegin() override { ++begun; }
    // Only the first result counts: finishBattle(true) followed by finishBattle(false) leaves
    // results as {true}. isBattleOver reads the same list, so the battle is over from that first
    // call on.
    void finishBattle(bool isWin) override {
        if (!results.empty()) return;
        results.push_back(isWin);
    }
    // The request is only written down. The unit stays on its cell, so a test checks pushes and
    // not the unit's position.
    void pushUnit(const UnitPtr& unit, Cell terminalPos, double time) override {
        pushes.push_back({unit, terminalPos, time});
    }
    bool isAdjusting() const override { return false; }
    bool isBattleOver() const override { return !results.empty(); }
    void afterSpawn(const UnitPtr& unit) override { spawns.push_back(unit); }
    // The choice is left to the test, which calls applyChoice itself. A second offer adds to
    // offered but replaces the callback, so only the latest one can be answered.
    void offerEndlessChoice(EndlessWave* wave, std::function<void(const EndlessChoice&)> apply) override {
        offered.push_back(wave);
        applyChoice = std::move(apply);
    }
    void log(const std::string& text, std::optional<Color>) override { lines.push_back(text); }
    void showInfoPanel(const UnitPtr& unit) override { panelShows = unit; }
    void clearRoleList() override {}
    // Reports success for every id, so a command never learns here that a node is absent.
    bool setNodeText(std::string_view nodeId, const std::string& text) override {
        nodeTexts.emplace_back(nodeId, text);
        return true;
    }

    int begun = 0;
    std::vector<bool> results;
    std::vector<Push> pushes;
    std::vector<UnitPtr> spawns;
    std::vector<const EndlessWave*> offered;
    // Empty until a wave is offered; calling it before that throws std::bad_function_call.
    std::function<void(const EndlessChoice&)> applyChoice;
    std::vector<std::string> lines;
    UnitPtr panelShows;
    std::vector<std::pair<std::string, std::string>> nodeTexts;

private:
    App& app_;
    BattleField& field_;
    ScriptRunner runner_;
};

class CommandsTest : public GameTest {
protected:
    static constexpr int W = 7, H = 5;

    // The order matters: the field is put in the scene and initialised before the host is made,
    // because the host keeps a reference to it. The data is moved into the field, so later changes
    // must go through field->bfd.
    CommandsTest() {
        BattlefieldData bfd;
        bfd.w = W, bfd.h = H;
        bfd.itemWidth = bfd.itemHeight = 40;
        bfd.path = Grid<int>(W, H, 1);
        bfd.map = {Grid<int>(W, H, 0), Grid<int>(W, H, 0)};
        bfd.playerPositions = {1, 1};
        bfd.chestAmountMax = 1;
        field = newBattleField(app(), std::move(bfd));
        emptyScene().insert(field);
        field->init();
        host = std::make_unique<FakeHost>(app(), *field);
        // "mark" notes its parameter, so that tests see which blocks ran.
        host->script().define("mark", [this](const ScriptCall& call) { marks += call.text(1) + " "; });
    }
    ~CommandsTest() override { field->removeSelf(); }

    UnitPtr hero(Cell cell, std::string_view career = "c_knight", int level = 3) {
        // placePlayer is given no cell, so the wanted one is set here first; the check below
        // catches a hero who ended up elsewhere.
        field->bfd.playerPositions = cell;
        RoleData record = app().mgr_game.getEnemyData(career, level).value();
        const UnitPtr unit = field->placePlayer(std::move(record));
        EXPECT_EQ(unit->pos, cell);
        return unit;
    }
    UnitPtr enemy(Cell cell, std::string_view career = "m_rat", int level = 2) {
        return field->createEnemy(app().mgr_game.getEnemyData(career, level).value(), cell.x, cell.y, true);
    }

    /// Runs the script to its end, as the hook would, and returns what it marked.
    std::string run(std::string_view script, std::optional<HookContext> context = {}) {
        marks.clear();
        ScriptRunner& runner = host->script();
        runner.run(script, context ? std::any(*context) : std::any());
        // Commands may need several frames, so the game is stepped until the runner is idle. The
        // limit of 600 turns a script that never ends into a failed check instead of a hang.
        for (int frame = 0; frame < 600 && !runner.isIdle(); ++frame) step();
        EXPECT_TRUE(runner.isIdle()) << script;
        return marks;
    }
    const Value& variable(std::string_view name) { return host->script().get(name).value; }
    UnitPtr unitIn(std::string_view name) {
        // Units are kept in a variable's object and plain values in its value. The pointer form of
        // any_cast gives null on another type instead of throwing, so a variable holding a number
        // reads as no unit.
        const UnitPtr* unit = std::any_cast<UnitPtr>(&host->script().get(name).object);
        return unit ? *unit : nullptr;
    }

    /// How many lines have failed so far, each with the toast "tip.error".
    int failures() const {
        // Failures are counted by this heading in the console text. The count runs on through the
        // test, so compare it with an earlier count to judge a single script.
        constexpr std::string_view REPORT = "---------COMMAND Error----------";
        int count = 0;
        for (auto at = console().find(REPORT); at != std::string::npos; at = console().find(REPORT, at + 1)) ++count;
        return count;
    }

    // Declared before the host and so destroyed after it, since the host refers to it.
    BattleFieldPtr field;
    std::unique_ptr<FakeHost> host;
    std::string marks;
};

}  // namespace gm
