// The battle scene over a squad of four on the first region's moor: the title, a hero's choice, a move and an aim.
#include "battle/field/battle_field.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "drive/battle_setup.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::int64_t SEED = 11;
constexpr int LEVEL = 3;
const std::vector<std::string> SQUAD = {"c_knight", "c_ranger", "c_mage", "c_cleric"};

void begin(Driver& driver) {
    hireSquad(driver, SQUAD, LEVEL);
    openBattle(driver, "pt4", LEVEL, SEED);
}

/// A seasoned squad whose heroes have learnt their career's first `skills` skills, for the two rows of buttons.
void beginSeasoned(Driver& driver, std::size_t skills) {
    constexpr int SEASONED_LEVEL = 16;
    GameManager& game = driver.app().mgr_game;
    for (const int sid : hireSquad(driver, SQUAD, SEASONED_LEVEL)) {
        game.editRole(sid, [&](RoleData& hero) {
            const CareerRecord& career = game.careerData.at(hero.id);
            Names learnt = {career.skill.front().id};
            learnt.insert(learnt.end(), career.upgrade_skill.begin(), career.upgrade_skill.end());
            hero.skill.clear();
            for (std::size_t i = 0; i < std::min(skills, learnt.size()); ++i) hero.skill.push_back({.id = learnt[i]});
            hero.upgrade_skill.clear();
        });
    }
    openBattle(driver, "pt4", SEASONED_LEVEL, SEED);
}

/// Waits until a hero that the player plays has its buttons up.
UnitPtr heroTurn(Driver& driver) {
    driver.until("a hero's turn", [&] {
        BattleScene* scene = battleScene(driver);
        const UnitPtr actor = scene ? scene->actingRole() : nullptr;
        return actor && actor->style == Side::Player && actor->secondaryState.inState(PS_S_SELECTED);
    });
    driver.wait(300);
    return battleScene(driver)->actingRole();
}

/// The farthest cell that the hero may walk to.
Cell reachable(Driver& driver, const UnitPtr& hero) {
    BattleField& field = battleField(driver);
    const std::vector<Cell> offsets = moveRange(static_cast<int>(hero->getRoleValue("move")));
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset) {
        const Cell cell = hero->pos + *offset;
        if (field.isSelect(cell)) return cell;
    }
    fail("the hero can go nowhere");
}

/// The turn of a seasoned hero who knows the first `skills` of its career's skills.
std::function<void(Driver&)> seasonedTurn(std::size_t skills) {
    return [skills](Driver& driver) {
        beginSeasoned(driver, skills);
        heroTurn(driver);
    };
}

const GalleryPages PAGES = {
    {"scn_battle_title",
     [](Driver& driver) {
         begin(driver);
         driver.wait(900);
     },
     false},
    {"scn_battle_turn",
     [](Driver& driver) {
         begin(driver);
         heroTurn(driver);
     }},
    {"scn_battle_turn_four_skills", seasonedTurn(4)},
    {"scn_battle_turn_five_skills", seasonedTurn(5)},
    {"scn_battle_turn_all_skills", seasonedTurn(7)},
    {"scn_battle_move",
     [](Driver& driver) {
         begin(driver);
         const UnitPtr hero = heroTurn(driver);
         driver.tap(cellOnScreen(driver, reachable(driver, hero)));
     }},
    {"scn_battle_aim",
     [](Driver& driver) {
         begin(driver);
         heroTurn(driver);
         driver.tap("btnAction:1");
     }},
};

}  // namespace
}  // namespace gm
