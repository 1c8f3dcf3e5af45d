/*
 * Checks how records of unknown items are fetched from the item server and kept. A first lookup
 * finds nothing and sends a request; when a usable reply arrives, its record answers later
 * lookups, its texts join the language strings, and it is written to a cache file in the temporary
 * folder. A later run reads that file and need not ask again, while a damaged file leads to a new
 * request.
 */
#include "game/remote/server_items.h"

#include "base/json.h"
#include "common/enc.h"
#include "common/mgr_lang.h"
#include "game/items/item_server.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::ElementsAre;

// Reads the cache file on construction, so building another one acts like a new run of the game.
class LoadedServerItems : public ServerItems {
public:
    explicit LoadedServerItems(Services& services) : ServerItems(services) { loadRemoteRec(); }
};

// The item server is the first base, so its url is known when the game is launched with it.
class ServerItemsTest : public WithItemServer, public GameTest {
protected:
    ServerItemsTest() : GameTest(LaunchOptions{.server = server.url}) {}

    Path cacheFile() { return app().platform.folders().temp / "remote_rec.jsn"; }

    inline static const std::string GHOST =
        R"({"id": "ghost", "category": "equipment", "style": "hat", "quality": 2, "max": 1,
            "lang": {"item.ghost.name": {"en": "Ghost Veil"}}})";
};

TEST_F(ServerItemsTest, KeepsOnlyTheRecordOfTheItemAskedFor) {
    // GHOST comes last because a kept record reaches the cache file, where the items of a
    // following turn would find it at once.
    const std::vector<std::pair<std::string, bool>> replies = {
        {R"({"error": "no such item"})", false},
        {R"({"id": "wraith", "category": "item"})", false},
        {"42", false},
        {R"(["ghost"])", false},
        {R"({"id": "ghost", "category": "item", "max": "lots"})", false},
        {"", false},
        {GHOST, true},
    };
    for (const auto& [reply, isKept] : replies) {
        LoadedServerItems items(app());
        server.answer("/get_item", reply);
        // The first lookup returns without waiting for the server; the answer shows in the next
        // lookup.
        EXPECT_EQ(items.findServerItem("ghost"), std::nullopt) << reply;
        untilRepliesArrive();
        const std::optional<ItemRecord> kept = items.findServerItem("ghost");
        EXPECT_EQ(kept.has_value(), isKept) << reply;
        if (kept) {
            EXPECT_EQ(kept->quality, 2);
            EXPECT_EQ(app().mgr_lang.getString("item.ghost.name"), "Ghost Veil");
        } else {
            EXPECT_FALSE(std::filesystem::exists(cacheFile())) << reply;
        }
        untilRepliesArrive();
    }
}

TEST_F(ServerItemsTest, ReadsTheRecordsKeptByAnEarlierRun) {
    {
        LoadedServerItems items(app());
        server.answer("/get_item", GHOST);
        items.findServerItem("ghost");
        untilRepliesArrive();
    }
    const std::string stored = readFile(cacheFile()).value();
    EXPECT_TRUE(stored.starts_with("nz"));
    EXPECT_TRUE(decodeJson(app().enc.fromNzText(stored))["items"]["ghost"].isRecord());

    // Counted before the second run, so a request from either lookup would show as one more.
    const std::size_t asked = server.paths().size();
    LoadedServerItems later(app());
    ASSERT_TRUE(later.findServerItem("ghost"));
    EXPECT_EQ(later.findServerItem("ghost")->id, "ghost");
    EXPECT_EQ(server.paths().size(), asked) << "nothing asked again";
}

TEST_F(ServerItemsTest, ADamagedCacheCountsAsEmpty) {
    // Three kinds of damage: broken text behind the nz prefix, JSON that is no record, and items
    // that are no record.
    for (const std::string& bytes :
         {std::string("nz\x01\x02{"), std::string("[1, 2]"), std::string(R"({"items": 3})")}) {
        ASSERT_TRUE(writeFileAtomically(cacheFile(), bytes));
        LoadedServerItems items(app());
        EXPECT_EQ(items.findServerItem("ghost"), std::nullopt);
    }
    untilRepliesArrive();
    EXPECT_THAT(server.paths(), ElementsAre("/get_item?id=ghost", "/get_item?id=ghost", "/get_item?id=ghost"));
}

}  // namespace
}  // namespace gm
