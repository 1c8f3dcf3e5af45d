/*
 * Chooses what a unit does next by collecting scored candidates and taking the best one it can
 * carry out. For each ready active skill the planner tries the cells the unit might stand on
 * against free cells or against units, and adds plain walks toward a target when the skill has
 * found nothing with a positive score. All candidates go into one list, whose order settles ties.
 * Whether a standing cell can be reached within the move is checked only at the end, against a
 * step map computed once from the unit's position.
 */
#include "battle/rules/planner.h"

#include <algorithm>
#include <map>

#include "battle/rules/board.h"
#include "battle/rules/targeting.h"
#include "game/data/game_data.h"

namespace gm {
namespace {

// Scores. Only their order matters, and the data is tuned to them.
constexpr double GROUND_SCORE = 50;
// This and the next score demote a candidate without removing it, so it can still win when nothing
// better can be carried out.
constexpr double FAILED_CONDITION_SCORE = -10000;
constexpr double UNWANTED_SCORE = -10000;
constexpr double COOLDOWN_WEIGHT = 10;
constexpr double HEAL_BONUS = 500;
constexpr double MISSING_HP_WEIGHT = 0.1;
constexpr double DISTANCE_WEIGHT = 2;
constexpr double BUFFED_PENALTY = 10;
constexpr double SAME_BUFF_PENALTY = 1000;
// Added for acting without moving. A move earns twice its straight distance instead, so it beats
// staying only beyond 10.5 cells.
constexpr double IN_RANGE_BONUS = 21;
constexpr double APPROACH_SCORE = 10;
/// A heal or buff is wasted on a unit with more than this share of its health.
constexpr double HEALTHY_SHARE = 0.8;
constexpr std::string_view WAKE_SKILL = "wake";

// A null skill marks a plain walk, and an empty moveTo means acting from the present cell. The
// skill pointer refers into the unit's own skill list.
struct Candidate {
    double score = 0;
    const SkillEntry* skill = nullptr;
    Cell targetPos;
    std::optional<Cell> moveTo;
};

/// The cells reachable by offsets within the range's bounding box, to skip offsets that cannot match.
struct Box {
    // High below low describes an empty box, so a skill without range cells matches nothing. The
    // box is only a quick filter; the exact offsets are still compared afterwards.
    Cell low{0, 0}, high{-1, -1};

    explicit Box(const std::vector<Cell>& offsets) {
        if (offsets.empty()) return;
        low = high = offsets.front();
        for (const Cell offset : offsets) {
            low = {std::min(low.x, offset.x), std::min(low.y, offset.y)};
            high = {std::max(high.x, offset.x), std::max(high.y, offset.y)};
        }
    }
    bool contains(Cell offset) const {
        return offset.x >= low.x && offset.x <= high.x && offset.y >= low.y && offset.y <= high.y;
    }
};

/// One planning. It caches searches, which are functions of the board alone, so the plan is the one that searching
/// afresh each time would give.
class Planner {
public:
    Planner(const Combatant& unit, const Board& board, const GameData& data)
        : unit_(unit), board_(board), data_(data), move_(effectiveMove()), steps_(board.stepsFrom(unit.pos)) {
        // A unit that has moved keeps the zero offset alone, so its own cell is the only place
        // left to stand.
        if (unit.isMoved) {
            moveOffsets_ = {Cell{0, 0}};
        } else {
            moveOffsets_ = board.moveOffsets(move_);
        }
    }

    std::optional<Plan> plan() {
        for (const SkillEntry& entry : unit_.roleData.skill) {
            if (entry.cd != 0 || !entry.availabled) continue;
            const SkillRecord* skill = data_.skillData.find(entry.id);
            if (!skill || skill->is_passive) continue;
            if (skill->aim_target_style.blank) {
                planGround(entry, *skill);
            } else {
                planOnUnits(entry, *skill);
            }
        }
        return choose();
    }

private:
    // The unit's own value comes first, then that of its career, then that of the record under its
    // id, and otherwise 0. The id is tried only if the career has no record, not if the record
    // lacks a move. The flat bonus is added before the percentage: 4 with +1 and +100 percent
    // gives 10.
    double effectiveMove() const {
        std::optional<double> move = unit_.roleData.stats.find("move");
        if (!move) {
            const CareerRecord* career = data_.careerData.find(unit_.roleData.career);
            if (!career) career = data_.careerData.find(unit_.roleData.id);
            move = career ? career->stats.find("move") : std::nullopt;
        }
        double value = move.value_or(0);
        if (const auto add = unit_.propertyAdds.value.find("move")) value += *add;
        if (const auto percent = unit_.propertyAdds.percent.find("move")) value *= (*percent + 100) / 100;
        return value;
    }

    // An empty sid proves nothing, since two units without one would otherwise pass for the same
    // unit.
    bool isSelf(const Combatant& other) const {
        return &other == &unit_ || (!unit_.sid.empty() && other.sid == unit_.sid);
    }

    // best belongs to the skill being planned, while candidates_ is shared by all skills. Ground
    // candidates leave best alone because they never lead to a walk.
    void add(Candidate candidate, double& best, bool isRecorded) {
        if (isRecorded) best = std::max(best, candidate.score);
        candidates_.push_back(candidate);
    }

    /// A skill aimed at a free cell, for which the unit must first move, since its own cell is taken by itself.
    void planGround(const SkillEntry& entry, const SkillRecord& skill) {
        const TargetStyle& struck = skill.target_style;
        double best = 0;
        for (const Cell moveOffset : moveOffsets_) {
            const Cell stand = unit_.pos + moveOffset;
            if (board_.isBlock(stand)) continue;
            for (const Cell aimOffset : skill.range) {
                const Cell aim = stand + aimOffset;
                if (board_.isBlock(aim)) continue;
                for (const Cell struckOffset : skill.target_range) {
                    const Cell cell = aim + struckOffset;
                    const Combatant* other = board_.unitAt(cell);
                    // An NPC belongs to neither side, so it counts as an enemy of everybody.
                    const bool isMatch = other ? (struck.friends && other->style == unit_.style) ||
                                                     (struck.enemies && other->style != unit_.style)
                                               : struck.enemies && board_.hasNpc(cell);
                    // Each struck cell that matches adds a candidate of the same score, so hitting
                    // three units is worth no more than hitting one. Ties fall to the candidate
                    // added last.
                    if (isMatch) add({GROUND_SCORE, &entry, aim, stand}, best, false);
                }
            }
        }
    }

    double baseScore(const SkillRecord& skill, const Combatant& target) const {
        double score = 0;
        if (target.style != unit_.style) {
            const auto threat = unit_.threatChain.find(target.sid);
            if (threat != unit_.threatChain.end()) score = threat->second;
        }
        // The failure replaces the threat, but the bonuses below still apply: a heal with cooldown
        // 3 ends at -10000 + 30 + 500 = -9470.
        if (!passesHpCondition(skill, target)) score = FAILED_CONDITION_SCORE;
        score += skill.cooldown * COOLDOWN_WEIGHT;
        if (skill.style == "heal") score += HEAL_BONUS;
        return score;
    }

    bool isAimable(const SkillRecord& skill, const Combatant& target) const {
        const TargetStyle& aim = skill.aim_target_style;
        return (aim.friends && target.style == unit_.style) || (aim.enemies && target.style != unit_.style);
    }

    /// The data's literal side "enemy", whoever plans.
    double enemyAdjustment(const SkillRecord& skill, const Combatant& target) const {
        if (target.style != Side::Enemy) return 0;
        double adjustment = 0;
        if (!target.buffs.empty()) adjustment -= BUFFED_PENALTY;
        for (const Buff& buff : target.buffs) {
            if (skill.buff.contains(buff.id)) adjustment -= SAME_BUFF_PENALTY;
        }
        // Steers skills that carry buffs toward healthy enemies. At 40 percent health this takes
        // off 60, far more than the 6 that planOnUnits() adds for the missing health.
        if (!skill.buff.empty()) adjustment -= 100 - target.hpPercent();
        return adjustment;
    }

    double penalty(const SkillRecord& skill, const Combatant& target) const {
        // The unit's side plays no part here. With a maximum of 100, a target at 85 is unwanted
        // and one at 75 is not.
        if ((skill.style == "heal" || skill.style == "buff") &&
            target.hp() > HEALTHY_SHARE * target.roleData.stats["max_hp"]) {
            return UNWANTED_SCORE;
        }
        // Waking is worth something only while at least one of the unit's skills is cooling down.
        if (skill.id == WAKE_SKILL) {
            const bool isCooling =
                std::ranges::any_of(unit_.roleData.skill, [](const SkillEntry& s) { return s.cd > 0; });
            return isCooling ? 0 : UNWANTED_SCORE;
        }
        return 0;
    }

    void planOnUnits(const SkillEntry& entry, const SkillRecord& skill) {
        const Box rangeBox(skill.range);
        double best = 0;
        for (const Combatant* target : board_.units()) {
            if (!target->isAvailabled() || target->unattackedFlag) continue;
            double score = baseScore(skill, *target);
            if (!isAimable(skill, *target)) continue;
            // Worked example without threat or buffs: cooldown 2, target at 50 percent health and
            // gridDistance 3 give 20 + 5 + 6 = 31. Acting from the present cell makes it 52; from
            // a cell two straight steps away it is 35.
            score += (100 - target->hpPercent()) * MISSING_HP_WEIGHT +
                     gridDistance(unit_.pos, target->pos) * DISTANCE_WEIGHT;
            score += enemyAdjustment(skill, *target);
            const double unwanted = penalty(skill, *target);

            for (const Cell offset : skill.range) {
                if (target->pos == unit_.pos + offset) {
                    add({score + IN_RANGE_BONUS + unwanted, &entry, target->pos, {}}, best, true);
                }
            }
            for (const Cell moveOffset : moveOffsets_) {
                const Cell stand = unit_.pos + moveOffset;
                if (!rangeBox.contains(target->pos - stand) || board_.isBlock(stand)) continue;
                for (const Cell offset : skill.range) {
                    if (target->pos != stand + offset) continue;
                    const double moveScore = score + unwanted + straightDistance(unit_.pos, stand) * DISTANCE_WEIGHT;
                    // A unit that targets itself takes its target along, so the aim becomes the
                    // cell it moves to.
                    add({moveScore, &entry, isSelf(*target) ? stand : target->pos, stand}, best, true);
                }
            }
            // best starts at 0, so this holds until the skill has a positive score. A walk raises
            // best as well, which stops further walks for later targets of the same skill.
            if ((candidates_.empty() || best <= 0) && !moveOffsets_.empty()) approach(*target, best);
        }
    }

    /// Walks toward the target, as far as the move allows, to cells around it.
    void approach(const Combatant& target, double& best) {
        for (const Cell offset : moveOffsets_) {
            const Cell goal = target.pos + offset;
            if (board_.isBlock(goal)) continue;
            if (const std::optional<std::pair<int, Cell>> walk = walkToward(goal)) {
                // The path length counts only up to the move: with move 4, a path of 9 cells
                // scores 10 + 8 = 18 and one of 3 cells scores 16. All longer paths tie.
                add({APPROACH_SCORE + std::min<double>(walk->first, move_) * DISTANCE_WEIGHT,
                     nullptr,
                     {},
                     walk->second},
                    best, true);
            }
        }
    }

    /// The cells of the path to the goal, and where the unit stops on it: after its move, or before a unit in the way.
    std::optional<std::pair<int, Cell>> walkToward(Cell goal) {
        if (const std::optional<int> steps = steps_.stepsTo(goal)) {
            // No cell of a path around the units is taken, so only the length decides where the walk stops.
            const int cells = *steps + 1;
            // k counts the steps taken and is at least 1. With 9 cells and move 4 it stops at 4;
            // as paths list the goal first, the cell is path[9 - 4 - 1] = path[4], four steps from
            // the start at path[8].
            int k = 1;
            while (k < cells - 1 && k <= move_ - 1) ++k;
            if (k >= cells - 1) return std::pair{cells, goal};
            const CellPath& path = pathTo(goal, false);
            return std::pair{cells, path[cells - k - 1]};
        }
        // Reached only when units cut the goal off. This second map looks through them and is
        // built once, at the first such goal.
        if (!wallSteps_) wallSteps_.emplace(board_.stepsFrom(unit_.pos, true));
        if (!wallSteps_->reaches(goal)) return {};
        const CellPath& path = pathTo(goal, true);
        const int cells = static_cast<int>(path.size());
        // A path of one cell has no first step, and the index below would become negative.
        if (cells < 2) return std::pair{cells, goal};
        const auto stepCell = [&](int k) { return path[cells - k - 1]; };
        int k = 1;
        while (!board_.isBlock(stepCell(k)) && k < cells - 1 && k <= move_ - 1) ++k;
        // This cell is only a proposal; choose() drops it unless steps_, in which units block,
        // reaches it within the move.
        return std::pair{cells, stepCell(k)};
    }

    /// A path that is known to exist.
    const CellPath& pathTo(Cell goal, bool ignoreUnits) {
        std::map<Cell, CellPath>& known = paths_[ignoreUnits ? 1 : 0];
        const auto found = known.find(goal);
        if (found != known.end()) return found->second;
        std::optional<CellPath> path = board_.createPath(unit_.pos, goal, ignoreUnits);
        if (!path) fail("no path from {},{} to {},{}", unit_.pos.x, unit_.pos.y, goal.x, goal.y);
        // Entries of a std::map stay in place when others are added, so references handed out
        // earlier remain valid.
        return known.emplace(goal, std::move(*path)).first->second;
    }

    std::optional<Plan> choose() {
        // The sort is ascending and stable and is read from the back, so the highest score comes
        // first and, among equals, the candidate added last. The order of skills, units and
        // offsets therefore affects the plan.
        std::ranges::stable_sort(candidates_, {}, &Candidate::score);
        for (auto candidate = candidates_.rbegin(); candidate != candidates_.rend(); ++candidate) {
            // A shortest path is as long as the breadth-first count.
            if (candidate->moveTo && !steps_.reaches(*candidate->moveTo, move_)) continue;
            return Plan{.score = candidate->score,
                        .skill = candidate->skill ? candidate->skill->id : "",
                        .targetPos = candidate->targetPos,
                        .moveTo = candidate->moveTo};
        }
        return {};
    }

    // Members are initialised in the order declared here. move_ is computed from unit_ and data_,
    // so it must stay below both.
    const Combatant& unit_;
    const Board& board_;
    const GameData& data_;
    const double move_;
    std::vector<Cell> moveOffsets_;  ///< Empty when the unit cannot move.
    StepMap steps_;                  ///< From the unit, units blocking.
    std::optional<StepMap> wallSteps_;
    std::array<std::map<Cell, CellPath>, 2> paths_;  ///< By goal: around units, then through them.
    std::vector<Candidate> candidates_;
};

}  // namespace

// Each call uses a fresh planner, so its cached searches never outlast the board position they
// were made for. An empty result means that no candidate could be carried out.
std::optional<Plan> getAPlan(const Combatant& unit, const Board& board, const GameData& data) {
    return Planner(unit, board, data).plan();
}

}  // namespace gm
