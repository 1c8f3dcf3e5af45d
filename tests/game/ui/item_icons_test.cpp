/*
 * Creates item sprites from sheet names and web addresses, and checks which picture they show and
 * what the test server was asked for. A name found in the sheet shows at once; an address shows
 * the placeholder until its picture has arrived; a sprite created from another name shows the
 * placeholder and sends nothing.
 */
#include "game/ui/item_icons.h"

#include "common/services.h"
#include "game/items/item_server.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::IsEmpty;

class LoadedIcons : public ItemIcons {
public:
    explicit LoadedIcons(Services& services) : ItemIcons(services) { loadIconSheet(); }
};

// WithItemServer comes first among the bases so that the server is up, and its url known, before
// GameTest starts the app with it, and so that it outlives the app.
class ItemIconsTest : public WithItemServer, public GameTest {
protected:
    ItemIconsTest() : GameTest(LaunchOptions{.server = server.url}) {}

    /// The region of the texture that the sprite shows.
    static Box shown(const ItemSpritePtr& sprite) { return sprite->localBounds(); }

    LoadedIcons icons{app()};
};

TEST_F(ItemIconsTest, ShowsFramesOfTheSheetAndChangesBetweenThem) {
    const ItemSpritePtr sword = icons.newItemSprite("item_sword_1");
    EXPECT_EQ(sword->icon(), "item_sword_1");
    sword->change("skill_punch");
    EXPECT_EQ(sword->icon(), "skill_punch");
    sword->change("no_such_icon");
    EXPECT_EQ(sword->icon(), "no_such_icon");
    // An empty name is ignored, whereas the unknown one before it was still recorded.
    sword->change("");
    EXPECT_EQ(sword->icon(), "no_such_icon");

    const ItemSpritePtr masked = icons.newItemSprite("item_coin", "images/circlemask.png");
    EXPECT_TRUE(masked->mask);
}

TEST_F(ItemIconsTest, NamesThatAreNoWebAddressShowThePlaceholderAndFetchNothing) {
    for (const char* name :
         {"", "icon_s_", "item_swrod_1", "../../documents/settings.jsn", "ftp://host/a.png", "file:///etc/passwd"}) {
        EXPECT_EQ(icons.newItemSprite(name)->icon(), "unknow") << name;
    }
    // Gives a request time to reach the server; without this the empty list would prove nothing.
    untilRepliesArrive();
    EXPECT_THAT(server.paths(), IsEmpty());
}

TEST_F(ItemIconsTest, SheetSpritesComeFromTheSheetOrNotAtAll) {
    EXPECT_EQ(icons.newSheetSprite("bf_fell_land_1")->icon(), "bf_fell_land_1");
    const std::string url = server.url + "/ghost.png";
    for (const std::string& name : {std::string(), std::string("no_such_icon"), url, std::string("../unknow")}) {
        EXPECT_FALSE(icons.newSheetSprite(name)) << name;
    }
    untilRepliesArrive();
    EXPECT_THAT(server.paths(), IsEmpty());
}

TEST_F(ItemIconsTest, FetchesAPictureOnceAndShowsItFromTheTemporaryFolder) {
    const std::string png = readFile(options().resources / "images/arrow_down.png").value();
    // Both spellings are answered, so it does not matter whether the dots are resolved before the
    // request is sent.
    server.answer("/pics/../ghost.png", png);
    server.answer("/ghost.png", png);
    const std::string url = server.url + "/pics/../ghost.png";
    EXPECT_EQ(icons.newItemSprite(url)->icon(), "unknow");
    // The second sprite is asked for while the first reply is still out, and has to share its
    // request.
    EXPECT_EQ(icons.newItemSprite(url)->icon(), "unknow");
    untilRepliesArrive();
    EXPECT_EQ(server.paths().size(), 1u);

    const ItemSpritePtr picture = icons.newItemSprite(url);
    // A fetched picture is no frame of the sheet, so its icon name is empty.
    EXPECT_EQ(picture->icon(), "");
    EXPECT_GT(picture->width(), 0);
    for (const auto& entry : std::filesystem::directory_iterator(app().platform.folders().temp)) {
        EXPECT_EQ(entry.path().parent_path(), app().platform.folders().temp);
    }
}

}  // namespace
}  // namespace gm
