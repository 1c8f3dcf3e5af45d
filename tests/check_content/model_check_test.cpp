// The check of the models that dress a body.
#include "check_content/model_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

const std::string FILE = "dat/items.jsn";
const std::string BODY = "dat/sprite_body.jsn";

/// A body that draws a hat and a weapon, with a circlet and a sword to put in their place.
Body body() {
    // Only modules 0 and 1 are drawn, so hat and weapon are the slots that a model may fill. The
    // modules circlet_4 and sword_1 exist but no frame draws them, so they can be put into a slot
    // and cannot be one.
    return {.file = BODY, .modules = {{"hat", 0}, {"weapon", 1}, {"circlet_4", 2}, {"sword_1", 3}}, .drawn = {0, 1}};
}

struct Case {
    const char* name;
    Value model;
    std::vector<std::string> problems;

    friend void PrintTo(const Case& check, std::ostream* out) { *out << check.name; }
};

class ModelCheckTest : public testing::TestWithParam<Case> {};

TEST_P(ModelCheckTest, ReportsEachPartThatTheBodyCannotDraw) {
    Content content;
    const Value record = Record{{"model", GetParam().model}};
    checkModelField(content, {FILE, "crown", "model"}, Fields(record, FILE + ": crown"), body());
    EXPECT_THAT(content.problems(), testing::ElementsAreArray(GetParam().problems));
}

// A model may be text, with slot:module pairs parted by "|", or a table from slot to module. In
// the case of the unknown slot the problems come in the alphabetical order of the slots, circlet_4
// before hatt, although the text names hatt first. "hat:" has a slot and an empty module, while
// "circlet_4" without a colon has no slot name at all, and each gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelCheckTest,
    testing::Values(Case{"good as text", "hat:circlet_4|weapon:sword_1", {}},
                    Case{"good as a table", Record{{"hat", "circlet_4"}}, {}},
                    Case{"a misspelt module",
                         "hat:circlet_4X|weapon:sword_1",
                         {FILE + ": crown: model: no module circlet_4X in " + BODY}},
                    Case{"an unknown slot, and a module that no frame draws used as one",
                         "hatt:circlet_4|circlet_4:sword_1",
                         {FILE + ": crown: model: circlet_4 is no slot of " + BODY,
                          FILE + ": crown: model: hatt is no slot of " + BODY}},
                    Case{
                        "a slot with no module", "hat:|weapon:sword_1", {FILE + ": crown: model: hat names no module"}},
                    Case{"a module with no slot", "circlet_4", {FILE + ": crown: model: \"circlet_4\" has no name"}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace gm
