// The looks of the modular humanoid body.
#pragma once

#include <array>

#include "game/data/field_forms.h"

namespace gm {

class Random;

/// The parts of the humanoid body that a look fills, in the order in which a random look draws them.
inline constexpr std::array<std::string_view, 10> BODY_PARTS = {"head",  "body",  "face", "arm_1", "arm_2",
                                                                "arm_3", "waist", "leg",  "hair",  "shoulder"};
/// A random look draws among this many sets, whatever the data holds.
inline constexpr int LOOK_SETS = 3;

/// Body part to the module that is drawn in its place.
using RoleModel = NameMap;

struct RoleLooks {
    /// The modules to choose from, by body part. Those of one set go well together.
    using VariantSet = std::map<std::string, Names, std::less<>>;

    RoleModel plain;  ///< Undoes every replacement.
    std::map<std::string, std::vector<VariantSet>, std::less<>> bySex;

    /// Empty for a sex that has no sets.
    RoleModel getRandomModel(std::string_view sex, Random& random) const;

    static RoleLooks parse(const Fields& fields);
};

}  // namespace gm
