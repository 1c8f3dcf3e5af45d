// The waves of an endless battle, and the choices offered between them.
#include <algorithm>

#include "base/random.h"
#include "battle/scene/commands/command_parts.h"
#include "game/mgr_game.h"

namespace gm::battle_commands {
namespace {

constexpr int MOST_WAVE_ENEMIES = 4;
constexpr double CHOICE_TURNS = 2;
constexpr double GIFT_TURNS = 3;
constexpr double HEAL_ONE = 50;
constexpr double HEAL_EACH = 20;

/// The first record of the field's point that covers the wave, in file order; null when there is none.
EndlessWave* waveRecord(BattleHost& host, int wave) {
    // It must be a reference: the function returns a pointer into this data, which would dangle if
    // a copy were searched. The pointer holds only as long as the point's list of records is left
    // alone.
    auto& endless = host.app().mgr_game.endlessData;
    const auto waves = endless.find(host.field().bfd.id);
    if (waves == endless.end()) return nullptr;
    // Both ends belong to the range, so a record with min 3 and max 5 covers waves 3, 4 and 5.
    const auto covering = std::ranges::find_if(
        waves->second, [&](const EndlessWave& record) { return record.min <= wave && wave <= record.max; });
    return covering == waves->second.end() ? nullptr : &*covering;
}

// Does nothing for a wave that no record covers. The optional coordinates are read once, so all
// enemies of the wave and the boss are created with the same ones.
void createEndlessEnemy(BattleHost& host, Call call) {
    const int wave = call.integer(1);
    const EndlessWave* record = waveRecord(host, wave);
    if (!record) return;
    const std::optional<int> x = call.optionalInteger(2), y = call.optionalInteger(3);
    const auto create = [&](const std::string& career) { spawned(host, host.field().createEnemy(career, x, y)); };
    // The number grows with the wave up to the cap: wave 2 makes two enemies, wave 7 makes four.
    // Each is drawn anew, so a career can come up twice, and the boss is made on top of that
    // number.
    for (int made = 0; made < std::min(MOST_WAVE_ENEMIES, wave); ++made) create(host.app().random.pick(record->enemy));
    if (!record->boss.empty()) create(record->boss);
}

// The record may be null and is passed on as such. The callback keeps a reference to the host, so
// the host must still exist when the choice is made.
void showEndlessSelection(BattleHost& host, Call call) {
    host.offerEndlessChoice(waveRecord(host, call.integer(1)),
                            [&host](const EndlessChoice& choice) { applyEndlessChoice(host, choice); });
}

// Each unit is entered as the source of its own buff, as no other unit stands behind a choice.
void giveEach(const std::vector<UnitPtr>& units, const std::string& buffId, double duration) {
    for (const UnitPtr& unit : units) unit->addBuff({.id = buffId, .from = unit, .duration = duration});
}

// The coordinates are drawn in two statements so that x takes its random number before y; as
// arguments of one function call their order would be unspecified.
void addGearAnywhere(BattleHost& host, std::string_view gearId) {
    BattleField& field = host.field();
    Random& random = host.app().random;
    Cell cell;
    cell.x = random.rand(1, field.bfd.w);
    cell.y = random.rand(1, field.bfd.h);
    field.addGear(gearId, cell);
}

}  // namespace

// Both lists are taken before the choice acts, so they hold the units standing at that moment. A
// name that matches no branch changes nothing, and a choice that finds no fitting unit is spent
// without effect.
void applyEndlessChoice(BattleHost& host, const EndlessChoice& choice) {
    const std::vector<UnitPtr> players = standing(host, Side::Player), enemies = standing(host, Side::Enemy);
    if (choice.name == "rescue") {
        // Only the first jailed unit in unit order is freed; the others stay jailed.
        const auto jailed = std::ranges::find_if(players, [](const UnitPtr& unit) { return unit->isBuffed("jailed"); });
        if (jailed != players.end()) (*jailed)->removeBuff("jailed");
    } else if (choice.name == "end") {
        host.finishBattle(true);
    } else if (choice.name == "createHeart") {
        addGearAnywhere(host, "heart");
    } else if (choice.name == "createChest") {
        addGearAnywhere(host, "dwarf_chest");
    } else if (choice.name == "stunOneEnemy") {
        // Enemies already stunned are skipped, so the choice goes to the first one that can still
        // lose turns by it.
        const auto free = std::ranges::find_if(enemies, [](const UnitPtr& unit) { return !unit->isBuffed("stun"); });
        if (free != enemies.end()) giveEach({*free}, "stun", CHOICE_TURNS);
    } else if (choice.name == "freezeAllEnemies") {
        giveEach(enemies, "frozen", CHOICE_TURNS);
    } else if (choice.name == "healTeammate") {
        // The first of the weakest, in unit order.
        const auto weakest = std::ranges::min_element(players, {}, [](const UnitPtr& unit) { return unit->hp(); });
        // With no player unit standing, min_element returns the end, which must not be
        // dereferenced.
        if (weakest != players.end()) (*weakest)->heal(HEAL_ONE);
    } else if (choice.name == "healAll") {
        for (const UnitPtr& unit : players) unit->heal(HEAL_EACH);
    } else if (choice.name == "getBuff") {
        // The choice's value names the buff, which lasts one turn longer than the stun and the
        // freeze above.
        giveEach(players, choice.value.toText(), GIFT_TURNS);
    }
}

Commands endlessCommands() {
    return {
        {"createEndlessEnemy", createEndlessEnemy},
        {"showEndlessSelection", showEndlessSelection},
    };
}

}  // namespace gm::battle_commands
