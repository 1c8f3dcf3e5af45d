// The role sprite: facing, appended sprites, animation sets, what it wears, and which files it reads.
#include <filesystem>

#include "base/file.h"
#include "base/random.h"
#include "game/mgr_game.h"
#include "game/ui/spr_role.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::AnyOf;
using testing::Eq;
using testing::HasSubstr;

class RoleSpriteTest : public GameTest {
protected:
    RoleSpritePtr knight() { return newRoleSprite(app(), app().mgr_game.careerData.at("c_knight")); }

    /// A worn item of that slot with these extra fields.
    void addItem(const std::string& id, const std::string& slot, Record extra) {
        Record record = {{"category", "equipment"}, {"style", slot}, {"genre", "sword"}, {"level_require", 1}};
        for (const auto& [name, value] : extra) record.set(name, value);
        const Value value(record);
        app().mgr_game.itemsData.add(ItemRecord::parse(id, Fields(value, "test: " + id)));
    }

    /// The screen with the role alone on it, as a picture file's bytes.
    std::string picture(const RoleSpritePtr& role) {
        // The scene is emptied first and the role stands at the centre at scale 3, so two pictures
        // differ only where the roles do.
        Group& scene = emptyScene();
        role->moveTo(app().display.centre());
        role->setScale(3);
        role->showPortrait();
        scene.insert(role);
        step();
        const Path file = app().platform.folders().temp / "role.png";
        shot(file);
        role->removeSelf();
        // A missing file gives empty bytes. Two such pictures would be equal, which the check that
        // the hat changes the picture would catch.
        return readFile(file).value_or("");
    }
};

/// On the screen, the sprite's own mirror and the role's together.
double screenFacing(const RoleSprite& role, const AnimatedSprite& sprite) {
    // Two mirrors cancel out, so the product is above 0 when the sprite is drawn unmirrored.
    return role.xScale * sprite.xScale;
}

TEST_F(RoleSpriteTest, TurningMirrorsTheWholeRoleOnceAndKeepsItsSize) {
    const RoleSpritePtr role = knight();
    role->setScale(0.9);
    struct Turn {
        Facing dir;
        double xScale;
    };
    // Repeating a direction must not flip the role back: from 0.9, Left gives -0.9 and a second
    // Left stays there, and Right returns to 0.9.
    for (const Turn& turn : {Turn{Facing::Left, -0.9}, Turn{Facing::Left, -0.9}, Turn{Facing::Right, 0.9},
                             Turn{Facing::Right, 0.9}, Turn{Facing::Left, -0.9}}) {
        role->setDir(turn.dir);
        EXPECT_DOUBLE_EQ(role->xScale, turn.xScale);
        EXPECT_DOUBLE_EQ(role->yScale, 0.9);
    }
}

TEST_F(RoleSpriteTest, ALockedSpriteFacesTheSameWayOnScreenWhateverTheRoleDoes) {
    const RoleSpritePtr role = knight();
    // One locked sprite is added while the role faces right and one while it faces left, because
    // the mirror has to be undone both when a sprite is appended and when the role turns.
    const auto before = role->appendSprite("icon_quest", {0, -40}, true);
    role->setDir(Facing::Left);
    const auto appendedWhileLeft = role->appendSprite("icon_quest_f", {0, -40}, true);
    const auto free = role->appendSprite("icon_quest_u", {0, -40}, false);
    for (const Facing dir : {Facing::Left, Facing::Right, Facing::Left, Facing::Right}) {
        role->setDir(dir);
        EXPECT_GT(screenFacing(*role, *before), 0);
        EXPECT_GT(screenFacing(*role, *appendedWhileLeft), 0);
        EXPECT_EQ(screenFacing(*role, *free) > 0, dir == Facing::Right);
    }
}

TEST_F(RoleSpriteTest, AppendedSpritesStackByTheirSideAndGoByName) {
    const RoleSpritePtr role = knight();
    // The last argument puts the sprite beneath the shadow and the body; without it sprites go on
    // top in the order they were added.
    const auto behind = role->appendSprite("icon_quest", {}, false, AnimatedSprite::FOREVER, true);
    const auto front = role->appendSprite("icon_quest", {});
    const auto other = role->appendSprite("icon_quest_f", {});
    const std::vector<NodePtr> layers = role->children();
    ASSERT_EQ(layers.size(), 5);
    EXPECT_EQ(layers[0], behind);
    EXPECT_EQ(layers[1], role->shadowSprite);
    EXPECT_EQ(layers[2], role->sprite);
    EXPECT_EQ(layers[4], other);

    // Takes both sprites of that name, in front and behind, and spares icon_quest_f, although its
    // name begins the same.
    role->deleteSprite("icon_quest");
    EXPECT_TRUE(behind->isRemoved());
    EXPECT_TRUE(front->isRemoved());
    EXPECT_FALSE(other->isRemoved());
    // clear takes the role's own body sprite along with the appended ones.
    role->clear();
    EXPECT_TRUE(other->isRemoved());
    EXPECT_TRUE(role->sprite->isRemoved());
}

TEST_F(RoleSpriteTest, AnAnimationSetPlaysOneOfItsVariants) {
    const RoleSpritePtr role = knight();
    role->ani["attack"] = {"thrust", "punch"};
    role->ani["hurt"] = {};
    std::set<std::string> played;
    // With even odds, twenty rounds would miss one of the two variants about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        // Going back to stand makes each attack a new change of animation, so a variant is picked
        // again.
        role->setAnimation("stand");
        role->setAnimation("attack");
        played.insert(role->sprite->currentAniName());
    }
    EXPECT_EQ(played, (std::set<std::string>{"thrust", "punch"}));
    // An empty set and a missing one both fall back to the animation named like the set itself.
    role->setAnimation("hurt");
    EXPECT_EQ(role->sprite->currentAniName(), "hurt");
    role->setAnimation("jump");
    EXPECT_EQ(role->sprite->currentAniName(), "jump");
}

TEST_F(RoleSpriteTest, AWeaponsAnimationsWinOnlyForCareersThatUseThem) {
    addItem("test_greatsword", "hand",
            {{"twohand", true}, {"ani_stand", "ready"}, {"ani_stand_one_hand", "ready_low"}, {"ani_attack", "whirl"}});
    // A weapon without poses for one hand leaves such a career its plain stand.
    addItem("test_maul", "hand", {{"twohand", true}, {"ani_stand", "ready"}, {"ani_attack", "whirl"}});
    struct Case {
        std::string weapon;
        bool allows, ignoresTwoHands;
        Names stand;
        std::string attack;
    };
    // Without permission the career keeps its own poses; with it the weapon's win, and a career
    // that ignores two hands takes the one-handed stand. For the maul that stand is an empty set,
    // and setAnimation then plays the animation called stand.
    for (const Case& each :
         {Case{"test_greatsword", false, false, {"stand"}, "attack"},
          Case{"test_greatsword", true, false, {"ready"}, "whirl"},
          Case{"test_greatsword", true, true, {"ready_low"}, "whirl"}, Case{"test_maul", true, true, {}, "whirl"}}) {
        RoleData role = app().mgr_game.careerData.at("c_knight");
        // Replaces the career's own sets with known ones, so the result shows which side won.
        role.ani = {{"stand", {"stand"}}, {"attack", {"attack"}}};
        role.allow_equipment_skill = each.allows;
        role.ignore_two_hand_equipment = each.ignoresTwoHands;
        role.equipment.set("hand", ItemKey(each.weapon));
        const RoleSpritePtr sprite = newRoleSprite(app(), role);
        const std::string shown =
            each.weapon + " " + std::to_string(each.allows) + std::to_string(each.ignoresTwoHands);
        EXPECT_EQ(sprite->ani["stand"], each.stand) << shown;
        EXPECT_EQ(sprite->ani["attack"], Names{each.attack}) << shown;
    }
}

TEST_F(RoleSpriteTest, AHatShowsUnlessTheRoleOrThePlayerHidesIt) {
    GameManager& game = app().mgr_game;
    RoleData bare = game.careerData.at("c_knight");
    // Only the body is dressed, so the hat is the single difference between the two roles.
    bare.equipment = {};
    bare.equipment.set("body", "worn_plate");
    RoleData hatted = bare;
    hatted.equipment.set("hat", "worn_helm");
    // A saved hero that never had the field, as the portrait reads it from the save.
    Value saved = hatted.toValue();
    saved.editRecord().erase("helmet_visible");
    const RoleData fromSave = RoleData::parse(Fields(saved, "test"));

    game.set("helmet_visible", true);
    const std::string withoutHat = picture(newRoleSprite(app(), bare));
    const std::string withHat = picture(newRoleSprite(app(), hatted));
    // If the helm did not show, the comparisons below would prove nothing, so the test stops here.
    ASSERT_NE(withHat, withoutHat);
    // A record without the field counts as visible.
    EXPECT_EQ(picture(newRoleSprite(app(), fromSave)), withHat);
    hatted.helmet_visible = false;
    EXPECT_EQ(picture(newRoleSprite(app(), hatted)), withoutHat);
    // OptionOnly looks past the role's own flag to the player's option, which is still on.
    EXPECT_EQ(picture(newRoleSprite(app(), hatted, {.helmet = HelmetRule::OptionOnly})), withHat);

    game.set("helmet_visible", false);
    EXPECT_EQ(picture(newRoleSprite(app(), fromSave)), withoutHat);
    // Always shows the helm even with the player's option off.
    EXPECT_EQ(picture(newRoleSprite(app(), fromSave, {.helmet = HelmetRule::Always})), withHat);
}

TEST_F(RoleSpriteTest, OnlyAPlainNameReachesTheSpriteFiles) {
    RoleData wolf = app().mgr_game.careerData.at("c_knight");
    wolf.sprite = "sprite_wolf";
    // Shows that the record works with a plain name, so the refusals below come from the name
    // alone.
    EXPECT_NE(newRoleSprite(app(), wolf), nullptr);
    for (const char* name : {"../dat/sprite_wolf", "dat/sprite_wolf", "sprite_wolf.jsn", "sprite wolf", "", "/tmp/x",
                             "sprite_wolf\\x", "sprite_wolf%00"}) {
        wolf.sprite = name;
        try {
            newRoleSprite(app(), wolf);
            ADD_FAILURE() << "read a file for " << name;
        } catch (const std::exception& error) {
            // The message has to be the one about the data file, so that an unrelated error does
            // not pass for a refusal.
            EXPECT_THAT(error.what(), HasSubstr("no such sprite data file")) << name;
        }
    }
}

TEST_F(RoleSpriteTest, ARandomLookTakesEveryPartFromOneSet) {
    const RoleLooks& looks = app().mgr_game.roleLooks;
    for (const char* sex : {"male", "female"}) {
        app().random.seed(5);
        const RoleModel model = looks.getRandomModel(sex, app().random);
        app().random.seed(5);
        // Seeding again with 5 has to give the same model, so nothing but the generator passed in
        // may decide the choice.
        EXPECT_EQ(looks.getRandomModel(sex, app().random), model);
        ASSERT_EQ(model.size(), 10) << sex;
        // Sets can share parts, so a model may fit more than one; a mix of parts from different
        // sets would fit none.
        int matchingSets = 0;
        for (const RoleLooks::VariantSet& set : looks.bySex.at(sex)) {
            matchingSets +=
                std::ranges::all_of(model, [&](const auto& part) { return contains(set.at(part.first), part.second); });
        }
        EXPECT_GE(matchingSets, 1) << sex;
    }
    // An unknown sex gives an empty model and does not throw.
    EXPECT_TRUE(looks.getRandomModel("none", app().random).empty());
}

}  // namespace
}  // namespace gm
