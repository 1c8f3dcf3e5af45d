// The bot in battle: auto battle where the game offers it, else the planner's choice for each hero, made by touch.
#include <algorithm>

#include "base/error.h"
#include "battle/field/battle_field.h"
#include "battle/rules/planner.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "bot/bot.h"
#include "common/mgr_lang.h"
#include "drive/battle_setup.h"
#include "drive/node_query.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "platform/scenes.h"

namespace gm {
namespace {

/// A battle that has not ended after this much game time is taken for stuck.
constexpr double MOST_BATTLE_TIME = 3'600'000;
/// A battle that drags on this long is given up.
constexpr double LONG_BATTLE_TIME = 1'200'000;
constexpr int QUESTION_FRAMES = 60;
constexpr int ENDLESS_WAVES = 5;
constexpr double MOSTLY_HEALTHY = 0.85, HALF = 0.5;
constexpr int ACTION_FRAMES = 900;
constexpr double RESULT_TIME = 2'500;

Strength strengthOf(const BattleField& field, Side side) {
    Strength strength;
    for (const UnitPtr& unit : field.roles) {
        if (unit->style != side || unit->isAlly || !unit->isAvailabled()) continue;
        ++strength.standing;
        strength.health += std::max(0.0, unit->hp());
    }
    return strength;
}

int numberIn(std::string_view text) {
    const std::size_t digit = text.find_first_of("0123456789");
    return digit == std::string_view::npos ? 0 : std::stoi(std::string(text.substr(digit)));
}

}  // namespace

void Bot::fightHere(const std::string& pt) {
    BattleRecord record{.pt = pt,
                        .fieldLevel = numberIn(driver_.text("layerBottom/lblLevel")),
                        .squadLevel = level_,
                        .isBoss = knowledge_.isBoss(pt),
                        .attempt = ++tries_[pt]};
    const int coins = coinsShown();
    driver_.tap("layerBottom/btnGo");
    playAndRecord(record, coins);
}

void Bot::fightOnRoad(const std::string& pt) {
    // The road's foes come at the squad's level.
    BattleRecord record{.pt = pt, .fieldLevel = level_, .squadLevel = level_, .isOnRoad = true};
    const int coins = coinsShown();
    driver_.tap("btnFight");
    playAndRecord(record, coins);
}

void Bot::playAndRecord(BattleRecord record, int coinsBefore) {
    driver_.untilScene("scn_battle");
    const int heroes = squadSize_;
    record.isAuto = playBattle();
    record.rounds = lastRounds_;
    record.isEndless = knowledge_.isEndless(record.pt);
    // An endless battle has no winner: it is won once it has given the waves that the quests ask for.
    record.isWon = record.isEndless ? lastWaves_ >= ENDLESS_WAVES : lastWon_;
    tally_.battles.push_back(record);
    if (record.isWon && !record.isOnRoad && knowledge_.pointLevel(record.pt) > tally_.furthestLevel) {
        tally_.furthest = record.pt;
        tally_.furthestLevel = knowledge_.pointLevel(record.pt);
    }
    note("battle {} {} (level {}, squad {} x{}): {} in {} rounds{}", record.isOnRoad ? "on the road at" : "at",
         record.pt, record.fieldLevel, record.squadLevel, heroes, record.isWon ? "won" : "lost", record.rounds,
         record.isAuto ? ", auto" : "");
    tally_.coinsFromBattles += std::max(0, coinsShown() - coinsBefore);
}

/// Plays the battle that shows to its result and closes it. Returns whether it went on auto battle.
bool Bot::playBattle() {
    bool isAuto = false;
    const double start = driver_.clock().epochSeconds();
    std::optional<Strength> heroesAtStart, foesAtStart;
    bool hasRetreated = false;
    int& waves = lastWaves_;
    waves = 0;
    SceneManager& scenes = driver_.app().scenes;
    while (scenes.overlayName() != "pop_battle_end") {
        const double elapsed = (driver_.clock().epochSeconds() - start) * 1000;
        if (elapsed > MOST_BATTLE_TIME) fail("the battle at {} never ends", here_);
        BattleScene* scene = battleScene(driver_);
        if (!scene) fail("the battle went away without a result");
        if (!scenes.overlayName().empty() && !scenes.isChanging()) {
            if (scenes.overlayName() == "pop_endless_selection" && driver_.canTap("btnS1")) {
                // Each wave of an endless battle offers a choice: the first is taken.
                driver_.tap("btnS1");
                ++waves;
            } else if (driver_.canTap("btnClose")) {
                // A touch that landed on a unit shows its sheet.
                driver_.tap("btnClose");
            }
            driver_.step();
            continue;
        }
        if (driver_.canTap("btnOk")) {
            // The game offers auto battle on a field won before.
            driver_.tap("btnOk");
            isAuto = true;
            continue;
        }
        if (!heroesAtStart && scene->field().round >= 1) {
            heroesAtStart = strengthOf(scene->field(), Side::Player);
            foesAtStart = strengthOf(scene->field(), Side::Enemy);
        }
        // An endless battle is left once it has given what the quests ask of it, and a long one that the heroes are
        // not winning is given up; one they are winning is seen out a while longer.
        const bool isDragging =
            heroesAtStart && (waves >= ENDLESS_WAVES || elapsed > 2 * LONG_BATTLE_TIME ||
                              (elapsed > LONG_BATTLE_TIME && !isWinning(*heroesAtStart, *foesAtStart)));
        if (heroesAtStart && !hasRetreated && (isDragging || isLosing(*heroesAtStart, *foesAtStart))) {
            // Auto battle leaves no way out: it is switched off, and the way out waits for a hero's turn.
            if (driver_.canTap("btnAutoOff")) driver_.tap("btnAutoOff");
            if (driver_.canTap("btnRetreat")) {
                const Strength foes = strengthOf(scene->field(), Side::Enemy);
                note("retreat from {} in round {}, foes keeping {:.0f}%{}", here_, roundShown(),
                     100 * foes.health / std::max(1.0, foesAtStart->health), isDragging ? ", too long" : "");
                hasRetreated = true;
                driver_.tap("btnRetreat");
                for (int frame = 0; frame < QUESTION_FRAMES && !driver_.canTap("btnOk"); ++frame) driver_.step();
                if (!driver_.canTap("btnOk")) {
                    hasRetreated = false;
                    continue;
                }
                driver_.tap("btnOk");
                driver_.until("the way back", [&] {
                    return scenes.overlayName() == "pop_battle_end" ||
                           (scenes.sceneName() != "scn_battle" && !scenes.isChanging());
                });
                if (scenes.overlayName() == "pop_battle_end") break;
                lastWon_ = false;
                squadSize_ = 0;
                return isAuto;
            }
        }
        const UnitPtr actor = scene->actingRole();
        const bool waits = actor && actor->style == Side::Player && !actor->isAuto &&
                           actor->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT}) &&
                           driver_.isShown("layerBottom/btnAction");
        if (waits) {
            lastRounds_ = roundShown();
            playTurnByTouch();
            continue;
        }
        if (driver_.isShown("lblRound")) lastRounds_ = roundShown();
        driver_.step();
    }
    driver_.untilOverlay("pop_battle_end");
    lastWon_ = driver_.isShown("lblSpoils");
    if (BattleScene* scene = battleScene(driver_); scene && foesAtStart) {
        const Strength heroes = strengthOf(scene->field(), Side::Player),
                       foes = strengthOf(scene->field(), Side::Enemy);
        note("end: heroes standing {} of {}, foes keeping {:.0f}%", heroes.standing, heroesAtStart->standing,
             100 * foes.health / std::max(1.0, foesAtStart->health));
    }
    driver_.wait(RESULT_TIME);
    squadSize_ = 0;
    readLevels("lblLevel");
    driver_.tap("btnClose");
    driver_.until("the scene after the battle",
                  [&] { return scenes.sceneName() != "scn_battle" && !scenes.isChanging(); });
    return isAuto;
}

/// A hero has fallen while the foes keep most of their health, or half the squad while they keep half, or the heroes
/// keep less than half the share of health that the foes keep: a player saves the rest, for the fallen are lost for
/// good.
bool Bot::isLosing(const Strength& heroesAtStart, const Strength& foesAtStart) {
    BattleField& field = battleField(driver_);
    const Strength heroes = strengthOf(field, Side::Player), foes = strengthOf(field, Side::Enemy);
    if (foes.standing == 0 || heroes.standing >= heroesAtStart.standing) return false;
    const double foesLeft = foes.health / std::max(1.0, foesAtStart.health);
    const double heroesLeft = heroes.health / std::max(1.0, heroesAtStart.health);
    return foesLeft > MOSTLY_HEALTHY || (heroes.standing * 2 <= heroesAtStart.standing && foesLeft > HALF) ||
           heroesLeft < foesLeft * HALF;
}

/// The foes keep a smaller share of their health than the heroes keep of theirs.
bool Bot::isWinning(const Strength& heroesAtStart, const Strength& foesAtStart) {
    BattleField& field = battleField(driver_);
    const Strength heroes = strengthOf(field, Side::Player), foes = strengthOf(field, Side::Enemy);
    return foes.health / std::max(1.0, foesAtStart.health) < heroes.health / std::max(1.0, heroesAtStart.health);
}

void Bot::playTurnByTouch() {
    BattleScene& scene = *battleScene(driver_);
    BattleField& field = scene.field();
    const UnitPtr hero = scene.actingRole();
    const GameData& data = driver_.app().mgr_game;
    std::optional<Plan> plan = getAPlan(*hero, field.board(), data);
    const auto isChoosing = [&] {
        return !field.isOver() && scene.actingRole() == hero &&
               hero->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT, PS_S_ACTION_CHOOSE_TARGET});
    };
    if (plan && plan->moveTo && *plan->moveTo != hero->pos && !hero->isMoved) {
        const Cell goal = *plan->moveTo;
        tapCell(goal);
        tapCell(goal);
        if (!settle([&] { return !isChoosing() || hero->secondaryState.inState(PS_S_ACTION_SELECT); })) return;
        if (!isChoosing()) return;
        if (hero->pos != goal) plan = getAPlan(*hero, field.board(), data);
    }
    if (plan && !plan->skill.empty() && tapSkill(plan->skill)) {
        if (hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET)) tapCell(plan->targetPos);
        settle([&] { return !hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET); });
        if (!hero->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT})) {
            settle([&] { return !isChoosing(); });
            return;
        }
    }
    if (plan && !plan->skill.empty()) note("turn of {}: {} not cast", hero->roleData.career, plan->skill);
    if (hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET)) driver_.tap("btnCancelSkill");
    // Nothing worth doing: the turn ends on the last button.
    const std::vector<NodePtr> buttons = driver_.findAll("layerBottom/btnAction");
    if (buttons.empty()) return;
    driver_.tap(buttons.back()->contentBounds().centre());
    settle([&] { return !isChoosing(); });
}

/// Steps until the condition holds, for a while; false, leaving the battle's loop to look again, when an overlay
/// opened on the way or the time ran out.
bool Bot::settle(const std::function<bool()>& isDone) {
    const SceneManager& scenes = driver_.app().scenes;
    for (int frame = 0; frame < ACTION_FRAMES; ++frame) {
        if (isDone()) return true;
        if (!scenes.overlayName().empty()) return false;
        driver_.step();
    }
    return isDone();
}

void Bot::tapCell(Cell cell) {
    driver_.tap(cellOnScreen(driver_, cell));
}

/// The button whose name is the skill's; false when it is cooling down or missing.
bool Bot::tapSkill(const std::string& skillId) {
    const std::string name = driver_.app().mgr_lang.getString("skill." + skillId + ".name");
    for (const NodePtr& button : driver_.findAll("layerBottom/btnAction")) {
        Group* holder = button->parent();
        if (!holder || !gm::isEnabled(button)) continue;
        const std::vector<NodePtr> labels = findNodes({holder->shared_from_this()}, "lblName");
        if (labels.empty() || textOf(labels.front()) != name) continue;
        driver_.tap(button->contentBounds().centre());
        return true;
    }
    return false;
}

int Bot::roundShown() {
    const std::vector<NodePtr> labels = driver_.findAll("lblRound");
    return labels.empty() ? 0 : numberIn(textOf(labels.front()).value_or(""));
}

}  // namespace gm
