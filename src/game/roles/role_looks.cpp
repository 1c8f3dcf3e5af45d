/*
 * Reads the module sets of each sex from data and later draws a random look from them. Parsing
 * rejects a sex without exactly LOOK_SETS sets and a body part without modules, and the draw
 * relies on both checks, since it looks up each part without testing again.
 */
#include "game/roles/role_looks.h"

#include <array>

#include "base/error.h"
#include "base/random.h"

namespace gm {
namespace {

/// The draws follow this order, so that one seed always gives one look.
constexpr std::array<std::string_view, 10> BODY_PARTS = {"head",  "body",  "face", "arm_1", "arm_2",
                                                         "arm_3", "waist", "leg",  "hair",  "shoulder"};
/// Every sex has this many sets; the draw does not depend on the data.
constexpr int LOOK_SETS = 3;

}  // namespace

RoleModel RoleLooks::getRandomModel(std::string_view sex, Random& random) const {
    const auto sets = bySex.find(sex);
    // Returns before the first draw, so a sex without sets leaves the random sequence untouched.
    if (sets == bySex.end() || sets->second.empty()) return {};
    // One set serves all the parts, so that they match. Draws count from 1: a 2 picks index 1.
    const VariantSet& set = sets->second.at(random.rand(LOOK_SETS) - 1);
    RoleModel model;
    for (const std::string_view part : BODY_PARTS) {
        const Names& modules = set.find(part)->second;
        model[std::string(part)] = modules.at(random.rand(static_cast<int>(modules.size())) - 1);
    }
    return model;
}

RoleLooks RoleLooks::parse(const Fields& fields) {
    RoleLooks looks{.plain = readNameMap(fields, "plain")};
    for (const auto& [sex, value] : fields.record()) {
        // This entry sits beside the sexes but holds a name map, already read above.
        if (sex == "plain") continue;
        std::vector<VariantSet>& sets = looks.bySex[sex];
        for (const Fields& set : fields.children(sex)) {
            VariantSet& variants = sets.emplace_back();
            for (const std::string_view part : BODY_PARTS) {
                Names modules = readNames(set, part);
                if (modules.empty()) set.reject(part, "holds no module");
                variants[std::string(part)] = std::move(modules);
            }
        }
        if (sets.size() != LOOK_SETS) fields.reject(sex, fmt::format("holds {} sets, not {}", sets.size(), LOOK_SETS));
    }
    return looks;
}

}  // namespace gm
