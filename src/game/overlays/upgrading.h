// Spending a hero's upgrade point: what is offered, and what each choice gives.
#pragma once

#include "game/roles/role_data.h"

namespace gm {

class GameManager;
class Random;
struct GameData;

inline constexpr int STAT_OFFERS = 4;

struct UpgradeOffer {
    /// Drawn from the career's growth table; the same every time until a point is spent.
    std::vector<Amounts::Entry> stats;
    /// The next career skill, when the hero is ready for it.
    std::optional<std::string> skill;
};

/// Seeds the generator with the points the hero has spent, so that the offer repeats until one more is spent. The
/// hero is in its computed form.
UpgradeOffer upgradeOffer(const RoleData& hero, const GameData& data, Random& random);

/// One stat bonus, or the skill.
using UpgradeChoice = std::variant<Amounts::Entry, std::string>;

enum class UpgradeResult { Spent, NoPoint, NoEmblem };

/// Every point also adds one to the most hit points. A skill costs an emblem and replaces the skills that it names.
/// Unless the answer is Spent, nothing changes.
UpgradeResult spendUpgradePoint(GameManager& game, int sid, const UpgradeChoice& choice);

/// "Health +16", "Dodge +4%".
std::string upgradeCaption(std::string_view propertyText, const Amounts::Entry& bonus);

}  // namespace gm
