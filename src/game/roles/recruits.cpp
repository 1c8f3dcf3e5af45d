// Those for hire and the fallen: the candidate list, hero names and the graveyard.
#include <algorithm>

#include "base/number.h"
#include "base/random.h"
#include "game/data/game_data.h"
#include "game/roles/role_steps.h"
#include "game/roles/roster.h"
#include "game/save_game.h"

namespace gm {
namespace {

// Key in the save under which the current candidates are kept between visits.
constexpr std::string_view RECRUIT_LIST = "recruit_list";
constexpr std::string_view GRAVEYARD = "graveyard";
// The list is filled up to this number and no further.
constexpr std::size_t CANDIDATES = 3;

// First names are numbered from 1 up to these counts, with a separate range for each sex; last
// names share one.
constexpr int MALE_FIRST_NAMES = 77;
constexpr int FEMALE_FIRST_NAMES = 64;
constexpr int LAST_NAMES = 78;

/// A card "card_x" opens the career "c_x".
constexpr std::string_view CARD_PREFIX = "card_";
constexpr std::string_view CARD_CAREER_PREFIX = "c_";

/// "a|b", "1:a|2:b" or a list, as data fields are read.
Names namesOf(const Value& value) {
    // readNames works on a named field, so the bare value is wrapped in a record with a single
    // field.
    const Value holder = Record{{"names", value}};
    return readNames(Fields(holder, "save"), "names");
}

}  // namespace

// Only the first letter is kept: "female" becomes "f" and "male" becomes "m". Anything but "f"
// draws from the male range.
NameRecord Roster::genRandomName(std::string_view sex) {
    NameRecord name;
    name.sexual = std::string(sex.substr(0, 1));
    name.first = random_.rand(1, name.sexual == "f" ? FEMALE_FIRST_NAMES : MALE_FIRST_NAMES);
    name.last = random_.rand(1, LAST_NAMES);
    return name;
}

// Duplicates stay in: a career that is unlocked and also held as a card appears twice, which
// raises its chance in genRecruitList.
Names Roster::recruitableCareers() const {
    Names careers = namesOf(save_.get("unlocked_career"));
    for (const Value& entry : savedList(save_.get("bag"))) {
        const ItemKey key(entry["id"].toText());
        // Bound cards open no career.
        if (key.isBound() || !key.text().starts_with(CARD_PREFIX)) continue;
        careers.push_back(std::string(CARD_CAREER_PREFIX) + key.baseId().substr(CARD_PREFIX.size()));
    }
    return careers;
}

// Candidates already on the list stay. An empty list first takes from the graveyard: one random
// hero without a careerId, or up to three fallen of that career with one. New recruits fill the
// rest. The graves themselves are not changed here.
void Roster::genRecruitList(const std::optional<std::string>& careerId) {
    std::vector<RoleData> candidates = recruitList();
    const std::vector<RoleData> graves = graveyard();
    if (candidates.empty() && !careerId && !graves.empty()) candidates.push_back(random_.pick(graves));
    if (candidates.empty() && careerId) {
        for (const RoleData& fallen : graves) {
            if (fallen.id == *careerId && candidates.size() < CANDIDATES) candidates.push_back(fallen);
        }
    }

    // Careers that this version does not know, from a newer save, are not offered.
    Names pool;
    if (careerId) {
        // A career asked for by id need not be unlocked; it only has to exist in the career table.
        if (data_.careerData.contains(*careerId)) pool.push_back(*careerId);
    } else {
        // This filter also guarantees that the at() below finds each career drawn from the pool.
        std::ranges::copy_if(recruitableCareers(), std::back_inserter(pool),
                             [&](const std::string& id) { return data_.careerData.contains(id); });
    }
    // An empty pool leaves the list short. Chosen careers stay in the pool, so the same one can
    // come up again.
    while (!pool.empty() && candidates.size() < CANDIDATES) {
        const std::string& chosen = careerId ? pool.front() : random_.pick(pool);
        candidates.push_back(newRecruit(data_.careerData.at(chosen)));
    }
    writeRoles(RECRUIT_LIST, candidates);
}

RoleData Roster::newRecruit(const CareerRecord& career) {
    constexpr int MALE_ABOVE = 50;
    RoleData recruit = career;
    const int sexDraw = random_.rand(100);
    // 51 gives a man, 50 still a woman.
    recruit.sexual = sexDraw > MALE_ABOVE ? "male" : "female";
    // The look depends on the sex, so this has to follow the draw above. A career with a model of
    // its own keeps it.
    if (career.model.empty()) recruit.model = data_.roleLooks.getRandomModel(recruit.sexual, random_);
    recruit.name = genRandomName(recruit.sexual);
    recruit.career = career.id;
    const int savedLevel = save_.recruitLevel(career.id);
    recruit.level = savedLevel > 0 ? savedLevel : 1;
    // One point for each level above the first, as addExperience would have given: level 5 starts
    // with 4 unspent points.
    recruit.upgrade_point = recruit.level - 1;
    recruit.used_upgrade_point = 0;
    return recruit;
}

std::vector<RoleData> Roster::recruitList() const {
    return readRoles(RECRUIT_LIST);
}

// Leaves an empty list in the save, so the next genRecruitList starts anew.
void Roster::clearRecruitList() {
    save_.set(RECRUIT_LIST, List{});
}

std::vector<RoleData> Roster::graveyard() const {
    return readRoles(GRAVEYARD);
}

// Fallen roles without a serial match no sid and stay. An unknown sid changes nothing, though the
// list is still written back.
void Roster::removeFromGraveyard(int sid) {
    std::vector<RoleData> graves = graveyard();
    std::erase_if(graves, [&](const RoleData& fallen) { return fallen.sid == sid; });
    writeRoles(GRAVEYARD, graves);
}

}  // namespace gm
