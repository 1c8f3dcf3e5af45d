// The looks of the modular humanoid body.
#pragma once

#include "game/data/field_forms.h"

namespace gm {

class Random;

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
