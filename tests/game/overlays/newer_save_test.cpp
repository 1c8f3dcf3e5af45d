// A save written by a newer version of the game: what this one does not know is played around and kept.
#include "common/mgr_settings.h"
#include "game/ui/scene_params.h"
#include "overlay_test.h"

namespace gm {
namespace {

class NewerSaveTest : public OverlayTest {
protected:
    /// A hero of a career that this version lacks, wearing an item that it lacks too, and a knight who carries a
    /// field of the newer version; a bag with an unknown item; a setting that this version never reads.
    void writeNewerSave() {
        const Value stranger = Record{{"id", "c_lancer"},
                                      {"sid", 1},
                                      {"level", 3},
                                      {"upgrade_point", 1},
                                      {"name", Record{{"sexual", "f"}, {"first", 2}, {"last", 5}}},
                                      {"main_att", "str"},
                                      {"str", 9},
                                      {"max_hp", 60},
                                      {"phy_dmg", 4},
                                      {"phy_dmg_max", 7},
                                      {"skill", List{"punch"}},
                                      {"upgrade", "hp:10|str:2|phy_dmg:2|phy_def:1"},
                                      {"available_genre", "spear|helm"},
                                      {"sprite", "sprite_lancer"},
                                      {"equipment", Record{{"hat", "star_helm"}, {"hand", "worn_sword"}}},
                                      {"mount", "grey_pony"},
                                      {"banners", List{"fen", 2}}};
        const Value knight = Record{{"id", "c_knight"}, {"sid", 2}, {"level", 2}, {"oath", Record{{"kept", true}}}};
        game().set("team", List{stranger, knight});
        game().set("role_serial", 2);
        game().set("bag", List{Record{{"id", "star_shard;glow"}, {"amount", 3}, {"found_at", "fen"}},
                               Record{{"id", "worn_shield"}, {"amount", 1}, {"mark", 7}}});
        app().mgr_settings.set("stables", Record{{"ponies", 2}});
        game().save();
    }

    void expectItIsAllKept() {
        const List team = game().get("team").asList();
        ASSERT_GE(team.size(), 2u);
        EXPECT_EQ(team[0]["id"], Value("c_lancer"));
        EXPECT_EQ(team[0]["mount"], Value("grey_pony"));
        EXPECT_EQ(team[0]["banners"], (Value(List{"fen", 2})));
        EXPECT_EQ(team[0]["equipment"]["hat"], Value("star_helm"));
        EXPECT_EQ(team[1]["oath"], (Value(Record{{"kept", true}})));
        bool hasShards = false;
        for (const Value& entry : game().get("bag").asList()) {
            if (entry["id"] != Value("star_shard;glow")) continue;
            hasShards = true;
            EXPECT_EQ(entry["amount"], Value(3));
            EXPECT_EQ(entry["found_at"], Value("fen"));
        }
        EXPECT_TRUE(hasShards);
        EXPECT_EQ(app().mgr_settings.get("stables"), (Value(Record{{"ponies", 2}})));
    }
};

TEST_F(NewerSaveTest, LoadsPlaysAndKeepsWhatItDoesNotKnow) {
    writeNewerSave();
    restart();
    ASSERT_EQ(game().getTeam().size(), 2u);
    EXPECT_EQ(game().getItemAmount(ItemKey("star_shard")), 3);

    // The stranger's sheet, gear and level-up all open, and a point is spent on her.
    open("pop_role_info", RoleInfoParams{game().getTeam().front()});
    EXPECT_EQ(text("lblName"), game().getRoleName(game().getTeam().front()));
    open("pop_role_equipment", RoleSidParams{1});
    tap("layerEquipHand/btnEquipment");
    wait(100);
    tap("btnRemove");
    wait(100);
    EXPECT_EQ(saved(1).equipment["hand"], ItemKey());
    tap("btnClose");
    untilOverlay("");
    open("pop_upgrade", RoleSidParams{1});
    tap("layerSection1/btnSelected");
    tap("btnConfirm");
    untilOverlay("");
    EXPECT_EQ(saved(1).used_upgrade_point, 1);

    // The knight takes the shield from the bag, and a ranger joins them.
    open("pop_role_equipment", RoleSidParams{2});
    tap("layerEquipOffhand/btnEquipment");
    wait(100);
    tap("listBag/btnEquip");
    wait(100);
    EXPECT_EQ(saved(2).equipment["offhand"], ItemKey("worn_shield"));
    tap("btnClose");
    untilOverlay("");
    open("pop_recruit");
    tap("layer_c_ranger/btnCareer");
    wait(1000);
    tap("layerHero1/btnSelect");
    untilOverlay("");
    EXPECT_EQ(game().getSavedTeam().size(), 3u);

    expectItIsAllKept();
    restart();
    expectItIsAllKept();
}

}  // namespace
}  // namespace gm
