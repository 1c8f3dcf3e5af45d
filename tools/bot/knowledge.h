// What a player who knows the game knows of it without playing: the data files and the maps' printed levels.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/game_data.h"

namespace gm {

struct App;

class Knowledge {
public:
    explicit Knowledge(App& app);

    const GameData& data() const { return data_; }

    /// The level printed beside the point on its region's map; 0 for a point without one.
    int pointLevel(const std::string& pt) const;
    /// A battle against a single foe.
    bool isBoss(const std::string& pt) const;
    /// A point whose foes come in waves without end.
    bool isEndless(const std::string& pt) const;
    /// The points next to it on the map, and beyond it for a portal.
    std::vector<std::string> neighbours(const std::string& pt) const;
    /// The taverns and stage points where the person stands, in the order of the map table.
    std::vector<std::string> placesOf(const std::string& npc) const;
    /// The battles that bring the quest's condition nearer.
    std::vector<std::string> pointsFor(const std::string& questId) const;
    /// The points that accepting the quest opens.
    std::vector<std::string> unlocksOf(const std::string& questId) const;
    /// The quest whose name the row of the quest log begins with.
    std::optional<std::string> questOfRow(const std::string& row) const;

private:
    std::vector<std::string> pointsWithEnemies(const std::vector<std::string>& careers) const;

    const GameData& data_;
    std::map<std::string, int> levels_;
    std::map<std::string, std::vector<std::string>> tavernPeople_;  ///< By tavern point.
    std::vector<std::pair<std::string, std::string>> questNames_;   ///< Longest first.
};

}  // namespace gm
