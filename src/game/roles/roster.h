// The player's heroes: the team, the squad, those for hire and the fallen.
#pragma once

#include <functional>

#include "game/roles/role_data.h"

namespace gm {

class ItemCatalog;
class Random;
class SaveGame;
struct GameData;

/// Hands out copies, so nobody holds on to a save that may be replaced. To change a hero for good, use editRole.
class Roster {
public:
    /// `version` is stamped on heroes when they are hired or respecced.
    Roster(SaveGame& save, const GameData& data, ItemCatalog& items, Random& random, Value version)
        : save_(save), data_(data), items_(items), random_(random), version_(std::move(version)) {}

    static constexpr int getTeamMax() { return 14; }

    // The computed form

    std::vector<RoleData> getTeam();
    std::optional<RoleData> getRole(int sid);
    /// In a new random order on every call.
    std::vector<RoleData> getSquad();
    bool isInSquad(int sid);
    bool hasUpgradePoint();
    /// Completes a saved role. Skills that its career has gained since are offered to the hero with its serial.
    RoleData assetRoleData(RoleData role);
    std::optional<RoleData> getEnemyData(std::string_view careerId, int level);
    /// Whether better equipment waits in the bag: for the whole team, for one hero, for one of its slots. The hero
    /// lists show no such hint, so the answer is always no.
    bool compareEquipmentAll() const { return false; }
    bool compareEquipmentInBag(int /*teamPosition*/) const { return false; }
    bool compareEquipmentByStyle(int /*teamPosition*/, std::string_view /*slot*/) const { return false; }

    // The saved form. Every change asks for a save.

    std::vector<RoleData> getSavedTeam() const;
    std::optional<RoleData> getSavedRole(int sid) const;
    /// False, without calling back, when no hero has that serial.
    bool editRole(int sid, const std::function<void(RoleData&)>& change);
    /// Gives a role without a serial the next one and stamps it with the version. Returns the serial.
    int addToTeam(RoleData role);
    /// Every hero of that career leaves team and squad.
    void removeFromTeam(std::string_view careerId);
    /// Dismisses the hero, or buries one who died.
    void removeRole(int sid, bool died = false);
    /// Takes back all growth and returns the upgrade points.
    void respecRole(int sid);
    /// Adds experience, which may be 0, and levels the hero up; recruits of the career then start at the level
    /// reached. Returns the levels gained.
    int gainExperience(int sid, double exp);

    // Hiring. These leave asking for a save to the caller.

    NameRecord genRandomName(std::string_view sex);
    /// Fills the list up to three candidates: of that career, or of any that is open.
    void genRecruitList(const std::optional<std::string>& careerId = {});
    /// The unlocked careers, then one for each unbound card in the bag. A career may stand in it twice.
    Names recruitableCareers() const;
    std::vector<RoleData> recruitList() const;
    void clearRecruitList();
    std::vector<RoleData> graveyard() const;
    void removeFromGraveyard(int sid);

private:
    const std::vector<RoleData>& computedTeam();
    std::vector<RoleData> readRoles(std::string_view property) const;
    void writeRoles(std::string_view property, const std::vector<RoleData>& roles);
    /// editRole without asking for a save.
    bool changeRole(int sid, const std::function<void(RoleData&)>& change);
    void sortLearnableSkills(RoleData& role) const;
    void offerNewSkills(const RoleData& computed);
    void bury(RoleData hero);
    RoleData newRecruit(const CareerRecord& career);

    SaveGame& save_;
    const GameData& data_;
    ItemCatalog& items_;
    Random& random_;
    Value version_;
    std::vector<RoleData> teamCache_;
    Value cachedFrom_;  ///< The saved team that the cache was computed from; any difference makes it stale.
    bool hasCache_ = false;
};

}  // namespace gm
