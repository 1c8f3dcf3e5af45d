#include "game/roles/role_looks.h"

#include <array>

#include "base/random.h"

namespace gm {
namespace {

/// The draws follow this order, so that one seed always gives one look.
constexpr std::array<std::string_view, 10> BODY_PARTS = {"head",  "body",  "face", "arm_1", "arm_2",
                                                         "arm_3", "waist", "leg",  "hair",  "shoulder"};
/// Every sex has this many sets; the draw does not depend on the data.
constexpr int VARIANT_SET_COUNT = 3;

}  // namespace

RoleModel RoleLooks::getRandomModel(std::string_view sex, Random& random) const {
    const auto sets = bySex.find(sex);
    if (sets == bySex.end() || sets->second.empty()) return {};
    const int drawn = random.rand(VARIANT_SET_COUNT);
    if (drawn > static_cast<int>(sets->second.size())) fail("role looks: {} has no variant set {}", sex, drawn);
    const VariantSet& set = sets->second[drawn - 1];

    RoleModel model;
    for (const std::string_view part : BODY_PARTS) {
        const auto modules = set.find(part);
        if (modules == set.end()) fail("role looks: set {} of {} has no {}", drawn, sex, part);
        model[std::string(part)] = random.pick(modules->second);
    }
    return model;
}

RoleLooks RoleLooks::parse(const Fields& fields) {
    RoleLooks looks;
    looks.plain = readNameMap(fields, "plain");
    for (const auto& [sex, sets] : fields.record()) {
        if (sex == "plain") continue;
        auto& variantSets = looks.bySex[sex];
        for (const Fields& set : fields.children(sex)) {
            VariantSet& variants = variantSets.emplace_back();
            for (const auto& [part, modules] : set.record()) variants[part] = readNames(set, part);
        }
    }
    for (const auto& [sex, sets] : looks.bySex) {
        if (static_cast<int>(sets.size()) != VARIANT_SET_COUNT) {
            fields.reject(sex, fmt::format("needs {} variant sets", VARIANT_SET_COUNT));
        }
        for (const VariantSet& set : sets) {
            for (const std::string_view part : BODY_PARTS) {
                const auto modules = set.find(part);
                if (modules == set.end() || modules->second.empty()) {
                    fields.reject(sex, fmt::format("a variant set has no modules for {}", part));
                }
            }
        }
    }
    return looks;
}

}  // namespace gm
