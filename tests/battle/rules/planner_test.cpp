/*
 * Builds small battlefields in memory and checks which plan the battle AI picks: skill, aimed
 * cell, cell to walk to and score. The fixture's tests fill a list of units, whose first member
 * plans, and compare the result with hand-computed scores. The last test instead plays random
 * boards through both getAPlan and plainPlan, a slow reference that scores every candidate and
 * searches each path anew, and demands equal answers. The two must therefore agree even on how
 * ties are broken.
 */
#include "battle/rules/planner.h"

#include <gmock/gmock.h>

#include "base/random.h"
#include "battle/rules/targeting.h"
#include "rules_fixture.h"

namespace gm {
namespace {

// Offsets are written x#y and parted by bars; these are the cells above, left, right and below.
constexpr std::string_view NEIGHBOURS = "0#-1|-1#0|1#0|0#1";

class PlannerTest : public ::testing::Test {
protected:
    // Each skill opens another branch of the planner: a strike on a rival, a heal, a buff with a
    // condition of its own, a skill aimed at the ground, and a passive one that is never cast.
    PlannerTest() {
        addSkill(data,
                 fmt::format(R"({{"id": "jab", "style": "dmg", "cooldown": 2, "range": "{}", "target_range": "0#0",
                                       "aim_target_style": "enemy", "target_style": "enemy"}})",
                             NEIGHBOURS));
        addSkill(data, R"({"id": "mend", "style": "heal", "range": "0#0|1#0|2#0", "target_range": "0#0",
                           "aim_target_style": "friend", "target_style": "friend"})");
        addSkill(data, R"({"id": "wake", "style": "buff", "range": "0#0", "target_range": "0#0",
                           "aim_target_style": "friend", "target_style": "friend"})");
        addSkill(data, R"({"id": "lob", "style": "dmg", "range": "0#-2|0#2", "target_range": "0#0|1#0",
                           "aim_target_style": "blank", "target_style": "enemy|blank"})");
        addSkill(data, R"({"id": "aura", "is_passive": true, "buff": "stun:1"})");
        units.reserve(8);  // the tests hold on to the units that they add
    }

    /// The planning unit comes first.
    Combatant& add(Side side, Cell cell, std::vector<std::string> skills = {}, double move = 3) {
        // The sid comes from the units added so far, so the planning unit is "u0".
        units.push_back(standing(side, cell, fmt::format("u{}", units.size())));
        units.back().roleData.stats.set("move", move);
        for (std::string& skill : skills) units.back().roleData.skill.push_back({.id = std::move(skill)});
        return units.back();
    }
    std::optional<Plan> plan() {
        // The board is built anew on each call, so a test may change units between two calls. At
        // least one unit must have been added.
        const Board board(bfd, pointersTo(units));
        return getAPlan(units.front(), board, data);
    }

    GameData data;
    BattlefieldData bfd = openField(9, 9);
    std::vector<Combatant> units;
};

// The rival stands next to the unit, so only readiness can fail: jab is cooling down, aura is
// passive and the third id has no record. Afterwards jab has no cooldown but is switched off.
TEST_F(PlannerTest, WithoutAReadySkillThereIsNoPlan) {
    add(Side::Enemy, {5, 5}, {"jab", "aura", "unknown"});
    add(Side::Player, {5, 6});
    units[0].roleData.skill[0].cd = 1;
    EXPECT_FALSE(plan());
    units[0].roleData.skill[0] = {.id = "jab", .availabled = false};
    EXPECT_FALSE(plan());
}

TEST_F(PlannerTest, ARivalInRangeIsStruckFromWhereTheUnitStands) {
    Combatant& me = add(Side::Enemy, {5, 5}, {"jab"});
    Combatant& rival = add(Side::Player, {5, 6});
    rival.roleData.stats.set("hp", 40);
    me.threatChain[rival.sid] = 30;
    // threat 30, cooldown 2 x 10, missing health 60 x 0.1, one cell away x 2, in range 21
    EXPECT_THAT(plan(),
                testing::Optional(testing::AllOf(testing::Field(&Plan::score, 79), testing::Field(&Plan::skill, "jab"),
                                                 testing::Field(&Plan::targetPos, Cell{5, 6}),
                                                 testing::Field(&Plan::moveTo, std::nullopt))));
}

TEST_F(PlannerTest, HealsGoToTheWoundedAndWakeWaitsForACooldown) {
    // Having moved, the healer cannot walk up to anybody instead.
    add(Side::Player, {2, 2}, {"mend"}).isMoved = true;
    Combatant& wounded = add(Side::Player, {3, 2});
    wounded.roleData.stats.set("hp", 50);
    // The heal earns 500, plus 5 for the missing half of the health, 2 for one cell of distance
    // and 21 for being in range.
    EXPECT_EQ(plan()->targetPos, (Cell{3, 2}));
    EXPECT_GT(plan()->score, 500);
    // Above 80 percent health a heal costs 10000 points. The candidate stays in the list, so a
    // plan still comes back, only with a very low score.
    wounded.roleData.stats.set("hp", 90);  // now nobody needs it
    EXPECT_LT(plan()->score, -9000);

    // The reference to the wounded unit must not be used from here on.
    units.clear();
    add(Side::Player, {2, 2}, {"wake", "jab"}).isMoved = true;
    units[0].roleData.stats.set("hp", 50);  // a buff too is wasted on the healthy
    EXPECT_LT(plan()->score, -9000);
    // Wake costs 10000 points unless a skill of its caster is cooling down. With jab at 2 the
    // penalty goes, leaving 5 for missing health and 21 for range.
    units[0].roleData.skill[1].cd = 2;
    EXPECT_EQ(plan()->skill, "wake");
    EXPECT_GT(plan()->score, 0);
}

TEST_F(PlannerTest, AUnitThatHasMovedOnlyCastsFromItsCell) {
    Combatant& me = add(Side::Enemy, {5, 5}, {"lob", "jab"});
    add(Side::Player, {5, 8});
    ASSERT_TRUE(plan());
    // Lob strikes only two rows away from its caster, and the rival is three rows off, so the unit
    // has to step first. Once it has moved, neither skill reaches (5, 8) from (5, 5).
    EXPECT_TRUE(plan()->moveTo);
    me.isMoved = true;
    EXPECT_FALSE(plan());
    add(Side::Player, {4, 5});
    EXPECT_THAT(plan(), testing::Optional(testing::Field(&Plan::skill, "jab")));
}

TEST_F(PlannerTest, AGroundSkillIsAimedAtAFreeCellBesideItsTarget) {
    add(Side::Enemy, {5, 2}, {"lob"});
    add(Side::Player, {6, 7});
    const std::optional<Plan> found = plan();
    ASSERT_TRUE(found);
    // Lob also strikes the cell right of its aim, so (6, 7) is hit by aiming there or at (5, 7).
    // For example, three steps lead to (5, 5), and an aim two rows down lands on (5, 7). Ground
    // skills score a flat 50.
    EXPECT_EQ(found->skill, "lob");
    EXPECT_DOUBLE_EQ(found->score, 50);
    ASSERT_TRUE(found->moveTo);
    EXPECT_EQ(found->targetPos - *found->moveTo, (Cell{0, 2}));
    EXPECT_THAT(found->targetPos, testing::AnyOf(Cell{6, 7}, Cell{5, 7}));
}

TEST_F(PlannerTest, AFarRivalIsApproachedAsFarAsTheMoveAllows) {
    add(Side::Enemy, {1, 1}, {"jab"}, 2);
    add(Side::Player, {9, 9});
    const std::optional<Plan> found = plan();
    ASSERT_TRUE(found);
    // An empty skill marks a plan that only walks.
    EXPECT_EQ(found->skill, "");
    ASSERT_TRUE(found->moveTo);
    EXPECT_EQ(gridDistance({1, 1}, *found->moveTo), 2);
    EXPECT_DOUBLE_EQ(found->score, 14);  // 10 + min(cells, move) x 2
}

TEST_F(PlannerTest, AWalkBlockedByAUnitIsDroppedAndWithNothingElseThereIsNoPlan) {
    // A corridor one cell wide, held by a friend at its second step.
    bfd = openField(7, 3,
                    "# # # # # # #"
                    ". . . . . . ."
                    "# # # # # # #");
    add(Side::Enemy, {1, 2}, {"jab"}, 3);
    add(Side::Player, {7, 2});
    add(Side::Enemy, {3, 2});
    // The walk would end on the friend's cell (3, 2), to which no path leads, so that candidate is
    // dropped. With the friend gone, three steps reach (4, 2).
    EXPECT_FALSE(plan());
    units.pop_back();
    EXPECT_EQ(plan()->moveTo, (Cell{4, 2}));
}

/// The planner as written down, searching every path afresh: the cached one must choose the very same plan.
std::optional<Plan> plainPlan(const Combatant& me, const Board& board, const GameData& data) {
    struct Candidate {
        double score;
        std::string skill;
        Cell target;
        std::optional<Cell> moveTo;
    };
    std::vector<Candidate> candidates;
    const double m = me.getRoleValue("move");
    // A unit that has moved keeps the zero offset, so it can still cast from its own cell.
    const std::vector<Cell> moves = me.isMoved ? std::vector<Cell>{{0, 0}} : board.moveOffsets(m);
    for (const SkillEntry& entry : me.roleData.skill) {
        const SkillRecord* skill = data.skillData.find(entry.id);
        if (entry.cd != 0 || !entry.availabled || !skill || skill->is_passive) continue;
        // Best is kept per skill and starts at 0, so penalised candidates never raise it.
        double best = 0;
        const auto record = [&](Candidate candidate) {
            best = std::max(best, candidate.score);
            candidates.push_back(candidate);
        };
        // Ground skills try each standing cell, aim and struck offset, and count once for every
        // struck cell that holds a fitting unit. They ignore threat and health and never lead to a
        // mere approach.
        if (skill->aim_target_style.blank) {
            for (const Cell move : moves) {
                for (const Cell aim : skill->range) {
                    for (const Cell struck : skill->target_range) {
                        const Cell c = me.pos + move, a = c + aim, e = a + struck;
                        if (board.isBlock(c) || board.isBlock(a)) continue;
                        const Combatant* v = board.unitAt(e);
                        if ((v && skill->target_style.friends && v->style == me.style) ||
                            (skill->target_style.enemies && ((v && v->style != me.style) || board.hasNpc(e)))) {
                            candidates.push_back({50, entry.id, a, c});
                        }
                    }
                }
            }
            continue;
        }
        for (const Combatant* v : board.units()) {
            if (v->isDead || v->unattackedFlag) continue;
            double s = v->style != me.style && me.threatChain.contains(v->sid) ? me.threatChain.at(v->sid) : 0;
            // A failed health condition replaces the threat instead of adding to it, and the
            // bonuses below still count.
            if (!passesHpCondition(*skill, *v)) s = -10000;
            s += skill->cooldown * 10 + (skill->style == "heal" ? 500 : 0);
            if (!((skill->aim_target_style.friends && v->style == me.style) ||
                  (skill->aim_target_style.enemies && v->style != me.style))) {
                continue;
            }
            s += (100 - v->hpPercent()) * 0.1 + gridDistance(me.pos, v->pos) * 2;
            // These deductions depend on the target being on the Enemy side, not on who plans. For
            // a skill that brings a buff, a target at 40 percent health loses 60 points.
            if (v->style == Side::Enemy) {
                if (!v->buffs.empty()) s -= 10;
                for (const Buff& buff : v->buffs) s -= skill->buff.contains(buff.id) ? 1000 : 0;
                if (!skill->buff.empty()) s -= 100 - v->hpPercent();
            }
            double p = 0;
            if ((skill->style == "heal" || skill->style == "buff") && v->hp() > 0.8 * v->roleData.stats["max_hp"]) {
                p = -10000;
            } else if (skill->id == "wake") {
                p = std::ranges::any_of(me.roleData.skill, [](const SkillEntry& e) { return e.cd > 0; }) ? 0 : -10000;
            }
            // Casting from the spot earns 21, while a walk earns 2 per cell: even 10 cells give
            // only 20, so standing still wins.
            for (const Cell range : skill->range) {
                if (v->pos == me.pos + range) record({s + 21 + p, entry.id, v->pos, {}});
            }
            for (const Cell move : moves) {
                const Cell c = me.pos + move;
                for (const Cell range : skill->range) {
                    if (!board.isBlock(c) && v->pos == c + range) {
                        // A unit that targets itself takes the aim along to its new cell.
                        record({s + p + straightDistance(me.pos, c) * 2, entry.id, v == &me ? c : v->pos, c});
                    }
                }
            }
            // Walking up is considered only while this skill has no score above 0. The first
            // approach found scores above 0 itself, so later units in the board's order are
            // skipped.
            if (!(candidates.empty() || best <= 0) || moves.empty()) continue;
            for (const Cell move : moves) {
                const Cell g = v->pos + move;
                if (board.isBlock(g)) continue;
                std::optional<CellPath> path = board.createPath(me.pos, g);
                if (!path) path = board.createPath(me.pos, g, true);
                if (!path) continue;
                const int n = static_cast<int>(path->size());
                // The path runs from goal to start, so index n - 1 is the start and k counts steps
                // from there. With n = 6 and a move of 3, k ends at 3 and picks index 2. A blocked
                // cell ends the count early.
                int k = 1;
                while (!board.isBlock((*path)[n - k - 1]) && k < n - 1 && k <= m - 1) ++k;
                record({10 + std::min<double>(n, m) * 2, "", {}, (*path)[n - k - 1]});
            }
        }
    }
    // The sort is stable and read from the back, so among equal scores the candidate added last
    // wins.
    std::ranges::stable_sort(candidates, {}, &Candidate::score);
    for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
        if (c->moveTo) {
            const std::optional<CellPath> path = board.createPath(me.pos, *c->moveTo);
            // The path includes the starting cell, hence the 1: a move of 3 allows four cells.
            if (!path || path->size() > m + 1) continue;
        }
        return Plan{c->score, c->skill, c->target, c->moveTo};
    }
    return {};
}

TEST(PlannerCacheTest, SearchingOnceGivesThePlanOfSearchingEveryTime) {
    const GameData& data = shippedData();
    Names skills;
    for (const SkillRecord& skill : data.skillData) {
        if (!skill.is_passive && !skill.range.empty()) skills.push_back(skill.id);
    }
    // The fixed seed makes a failing round repeatable.
    Random random(17);
    int plans = 0;
    for (int round = 0; round < 60; ++round) {
        BattlefieldData bfd = openField(random.rand(6, 14), random.rand(6, 14));
        for (int walls = random.rand(0, bfd.w * bfd.h / 4); walls > 0; --walls) {
            const int x = random.rand(1, bfd.w);
            const int y = random.rand(1, bfd.h);
            bfd.path[{x, y}] = 0;
        }
        std::vector<Combatant> units;
        units.reserve(12);
        for (int i = 0; i < 12; ++i) {
            const int x = random.rand(1, bfd.w);
            const int y = random.rand(1, bfd.h);
            Combatant& unit =
                units.emplace_back(standing(i % 2 ? Side::Enemy : Side::Player, {x, y}, fmt::format("u{}", i)));
            // Every third unit gets half a step more, which tests how fractional moves are
            // compared with path lengths.
            unit.roleData.stats.set("move", random.rand(1, 5) + (i % 3 ? 0.0 : 0.5));
            unit.roleData.stats.set("hp", random.rand(1, 100));
            unit.isMoved = random.rand(1, 6) == 1;
            unit.isDead = random.rand(1, 8) == 1;
            unit.unattackedFlag = random.rand(1, 10) == 1;
            if (random.rand(1, 3) == 1) unit.buffs.push_back({.id = "stun"});
            for (int s = random.rand(1, 4); s > 0; --s) {
                unit.roleData.skill.push_back({.id = random.pick(skills), .cd = random.rand(1, 4) == 1 ? 1 : 0});
            }
        }
        for (Combatant& unit : units) {
            for (const Combatant& rival : units) {
                if (rival.style != unit.style) unit.threatChain[rival.sid] = random.rand(0, 60);
            }
        }
        const Board board(bfd, pointersTo(units), {{1, 1}});
        for (const Combatant& unit : units) {
            const std::optional<Plan> expected = plainPlan(unit, board, data), found = getAPlan(unit, board, data);
            ASSERT_EQ(found.has_value(), expected.has_value()) << round << " " << unit.sid;
            if (!found) continue;
            ++plans;
            EXPECT_DOUBLE_EQ(found->score, expected->score) << round << " " << unit.sid;
            EXPECT_EQ(found->skill, expected->skill) << round << " " << unit.sid;
            EXPECT_EQ(found->targetPos, expected->targetPos) << round << " " << unit.sid;
            EXPECT_EQ(found->moveTo, expected->moveTo) << round << " " << unit.sid;
        }
    }
    // Of 720 units, more than 300 must have a plan, or the comparison would prove little.
    EXPECT_GT(plans, 300);
}

}  // namespace
}  // namespace gm
