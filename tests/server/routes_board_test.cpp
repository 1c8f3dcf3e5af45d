// The message board: posts, pictures, rewards and moderation.
#include "server/server_test.h"

namespace gm {
namespace {

const std::string ADMIN(TEST_ADMIN_KEY);

class BoardTest : public ServerTest {
protected:
    // Returns the whole answer, so that a test can look at the "1" of a stored post or at the
    // status of a refusal.
    Answer newPost(const std::string& gcId, const std::string& text, Params more = {}) {
        more.insert(more.end(), {{"gc_id", gcId}, {"usr", gcId + " name"}, {"text", text}, {"ver", "7"}});
        return post("/msgboard_new", more);
    }
    // The asker matters: the cid of a row depends on who reads the page.
    Value page(const std::string& asker = "Android_a") {
        return post("/msgboard_list", {{"page", "1"}, {"gc_id", asker}}).json();
    }
    Answer boardOp(const std::string& op, const std::string& gcId, const std::string& postId, Params more = {}) {
        more.insert(more.end(), {{"op", op}, {"gc_id", gcId}, {"msg_id", postId}});
        return post("/msgboard_op", more);
    }
    Answer uploadPicture(const std::string& gcId, const std::string& name, const std::string& bytes = "picture") {
        return upload("/upload_img", {{"appid", "1"}, {"gc_id", gcId}}, bytes, name);
    }
    // The newest post, as long as none has been moved up.
    std::string firstId() { return page().asList().at(0)["id"].toText(); }
};

TEST_F(BoardTest, APostHasEveryFieldAndNoneIsNull) {
    ASSERT_EQ(newPost("Android_a", "Hello\r\nmoor", {{"country", "aq"}}).body, "1");
    const List posts = page().asList();
    ASSERT_EQ(posts.size(), 1u);
    const Value& shown = posts[0];
    // An empty field has to come as an empty string and never be missing. The checks below tell
    // the two apart for img, item_id and cid.
    for (const std::string_view field : {"id", "usr_name", "gc_id", "cid", "text", "img", "item_id", "amount",
                                         "post_time", "ver", "always_top", "country"}) {
        EXPECT_FALSE(shown[field].isAbsent()) << field;
    }
    // The line break must come back as it was sent, with both of its characters.
    EXPECT_EQ(shown["text"], Value("Hello\r\nmoor"));
    EXPECT_EQ(shown["usr_name"], Value("Android_a name"));
    EXPECT_EQ(shown["img"], Value(""));
    EXPECT_EQ(shown["item_id"], Value(""));
    EXPECT_EQ(shown["cid"], Value(""));
    // Sent as "aq": the country is turned into capitals.
    EXPECT_EQ(shown["country"], Value("AQ"));
    EXPECT_EQ(shown["ver"], Value("7"));
    // Ordinary posts start at 100. Smaller numbers belong to posts that were moved up.
    EXPECT_GE(shown["always_top"].asNumber(), 100);
    EXPECT_EQ(post("/msgboard_list", {{"page", "2"}}).body, "[]");
}

TEST_F(BoardTest, APictureIsKeptUnderItsNameForGoodAndServedAsUploaded) {
    // The length is given because the bytes contain a zero, where a plain C string would end. Nine
    // bytes up to and including the zero and seven for "picture" make 16.
    const std::string bytes("\x89PNG\r\n\x1a\n\0picture", 16);
    ASSERT_EQ(uploadPicture("Android_a", "Android_a_1700000000.png", bytes).status, 200);
    EXPECT_EQ(get("/uploaded/Android_a_1700000000.png").body, bytes);
    // A name can be used once. The second upload is refused, even from the same player, and the
    // first bytes must still be served.
    EXPECT_EQ(uploadPicture("Android_a", "Android_a_1700000000.png", "other").status, 409);
    EXPECT_EQ(get("/uploaded/Android_a_1700000000.png").body, bytes);
    EXPECT_EQ(get("/uploaded/Android_a_1.png").status, 404);

    ASSERT_EQ(newPost("Android_a", "", {{"img", "Android_a_1700000000.png"}}).body, "1");
    EXPECT_EQ(page().asList().at(0)["img"], Value("Android_a_1700000000.png"));
    // A post may show only a picture of its own sender, and only one that was uploaded, so both of
    // these are refused. The page still has one post afterwards.
    EXPECT_EQ(newPost("Android_b", "mine now", {{"img", "Android_a_1700000000.png"}}).status, 400);
    EXPECT_EQ(newPost("Android_a", "", {{"img", "Android_a_2.png"}}).status, 400);
    EXPECT_EQ(page().asList().size(), 1u);
}

TEST_F(BoardTest, OnlyAPlainPngNameThatBeginsWithTheSendersIdIsTaken) {
    struct Case {
        std::string gcId, name;
        int status;
    };
    // A name that is malformed gets 400, and a well-formed one that is not the sender's gets 403.
    // Android_a1.png gets 403 although it begins with the letters of the id, because the
    // underscore after the id is missing. Without that rule Android_a could take names that belong
    // to a player called Android_a1.
    const std::vector<Case> cases = {
        {"Android_a", "Android_b_1.png", 403},
        {"Android_a", "settings.jsn", 400},
        {"Android_a", "remote_rec.jsn", 400},
        {"Android_a", "Android_a_1.jpg", 400},
        {"Android_a", "Android_a_1.png.jsn", 400},
        {"Android_a", "../Android_a_1.png", 400},
        {"Android_a", "Android_a_/../../x.png", 400},
        {"Android_a", "Android_a_1\\x.png", 400},
        {"Android_a", ".png", 400},
        {"Android_a", "", 400},
        {"Android_a", "Android_a" + std::string(200, 'x') + ".png", 400},
        {"Android_a", "Android_a1.png", 403},
        {"a/b:c", "a/b:c_1.png", 400},
        {"DEVELOPER", "DEVELOPER_1.png", 403},
    };
    for (const Case& c : cases) EXPECT_EQ(uploadPicture(c.gcId, c.name).status, c.status) << c.name;
    // Characters of an id that cannot stand in a file name become underscores, so a/b:c owns the
    // names that begin with a_b_c_. The same id written out with its slash was refused above.
    EXPECT_EQ(uploadPicture("a/b:c", "a_b_c_1.png").status, 200);
    EXPECT_EQ(uploadPicture("Android_a", "Android_a_2.png", "").status, 400);
    // One byte more than 4 MiB, the smallest picture that is too big. The next line checks that no
    // part of it was kept.
    EXPECT_EQ(uploadPicture("Android_a", "Android_a_3.png", std::string(4 * 1024 * 1024 + 1, 'p')).status, 413);
    EXPECT_EQ(get("/uploaded/Android_a_3.png").status, 404);
    // %2F is an encoded slash, so the name means a file one folder up. It must be answered like
    // any unknown picture.
    EXPECT_EQ(get("/uploaded/..%2Fgravenmoor.sqlite").status, 404);
}

TEST_F(BoardTest, ARewardNeedsTheAdministratorAndGivesEachPlayerOneUnitWhileUnitsLast) {
    // An item turns a post into a reward, which needs the key. A missing key and a wrong one are
    // refused alike, and neither may leave the post on the board without its item.
    EXPECT_EQ(newPost("Android_a", "free iron", {{"item_id", "iron"}, {"amount", "2"}}).status, 403);
    EXPECT_EQ(newPost("Android_a", "free iron", {{"item_id", "iron"}, {"amount", "2"}, {"admin_key", "x"}}).status,
              403);
    EXPECT_TRUE(page().asList().empty());
    ASSERT_EQ(newPost("DEVELOPER", "free iron", {{"item_id", "iron"}, {"amount", "2"}, {"admin_key", ADMIN}}).body,
              "1");
    const std::string id = firstId();
    EXPECT_EQ(page().asList().at(0)["gc_id"], Value("DEVELOPER"));
    EXPECT_EQ(page().asList().at(0)["amount"], Value(2));

    // The two units go to Android_a and Android_b, 2 to 1 to 0. The second press of Android_a is
    // refused while a unit is left, and Android_c because none is.
    EXPECT_EQ(boardOp("claim", "Android_a", id).body, "1");
    EXPECT_NE(boardOp("claim", "Android_a", id).body, "1");
    // A claimed reward shows the asker's own id as cid, and anybody else sees an empty one.
    EXPECT_EQ(page("Android_a").asList().at(0)["cid"], Value("Android_a"));
    EXPECT_EQ(page("Android_b").asList().at(0)["cid"], Value(""));
    EXPECT_EQ(boardOp("claim", "Android_b", id).body, "1");
    EXPECT_NE(boardOp("claim", "Android_c", id).body, "1");
    EXPECT_EQ(page().asList().at(0)["amount"], Value(0));
    EXPECT_EQ(page("Android_c").asList().at(0)["cid"], Value(""));

    ASSERT_EQ(newPost("Android_a", "no reward").body, "1");
    // A post that exists but has no reward gives 409, a post that does not exist 404.
    EXPECT_EQ(boardOp("claim", "Android_b", firstId()).status, 409);
    EXPECT_EQ(boardOp("claim", "Android_b", "999").status, 404);
}

TEST_F(BoardTest, ModerationNeedsTheAdministrator) {
    ASSERT_EQ(newPost("Android_a", "first").body, "1");
    ASSERT_EQ(newPost("Android_b", "second").body, "1");
    // The newest post stands first, so the older one is at index 1.
    const std::string first = page().asList().at(1)["id"].toText();
    // Each operation is tried without a key and with a wrong one. Afterwards the post must be in
    // its old place, neither deleted nor moved.
    for (const std::string op : {"del", "up", "down"}) {
        EXPECT_EQ(boardOp(op, "Android_a", first).status, 403) << op;
        EXPECT_EQ(boardOp(op, "Android_a", first, {{"admin_key", "wrong"}}).status, 403) << op;
    }
    EXPECT_EQ(page().asList().at(1)["text"], Value("first"));

    EXPECT_EQ(boardOp("up", "DEVELOPER", first, {{"admin_key", ADMIN}}).body, "1");
    EXPECT_EQ(page().asList().at(0)["text"], Value("first"));
    // Moving a post up puts its number below 100, and the page shows lower numbers first. Moving
    // it down brings back the order by age.
    EXPECT_LT(page().asList().at(0)["always_top"].asNumber(), 100);
    EXPECT_EQ(boardOp("down", "DEVELOPER", first, {{"admin_key", ADMIN}}).body, "1");
    EXPECT_EQ(page().asList().at(1)["text"], Value("first"));
    EXPECT_EQ(boardOp("del", "DEVELOPER", first, {{"admin_key", ADMIN}}).body, "1");
    EXPECT_EQ(page().asList().size(), 1u);
    // The post is already gone, so even the administrator gets 404.
    EXPECT_EQ(boardOp("del", "DEVELOPER", first, {{"admin_key", ADMIN}}).status, 404);
}

TEST_F(BoardTest, BadPostsAreRefusedWithAReasonAndPostNothing) {
    // The text may have 1000 characters, so 1001 is the first length refused. The two reward posts
    // carry the right key, so that only the bad item name or the missing amount can be the cause.
    const std::vector<std::pair<std::string, Answer>> answers = {
        {"empty", newPost("Android_a", "")},
        {"long", newPost("Android_a", std::string(1001, 'x'))},
        {"control", newPost("Android_a", "bell\a")},
        {"no id", newPost("", "hi")},
        {"developer", newPost("DEVELOPER", "hi")},
        {"banned", newPost("Android_banned", "hi")},
        {"bad key", newPost("DEVELOPER", "x", {{"item_id", "a b"}, {"amount", "1"}, {"admin_key", ADMIN}})},
        {"no amount", newPost("DEVELOPER", "x", {{"item_id", "iron"}, {"admin_key", ADMIN}})},
        {"no op", boardOp("", "Android_a", "1")},
        {"unknown op", boardOp("pin", "Android_a", "1")},
        {"no post", boardOp("claim", "Android_a", "")},
    };
    for (const auto& [name, answer] : answers) {
        EXPECT_GE(answer.status, 400) << name;
        EXPECT_LT(answer.status, 500) << name;
        EXPECT_FALSE(answer.body.empty()) << name;
    }
    // Shows that no request was refused and stored at the same time.
    EXPECT_TRUE(page().asList().empty());
}

class BoardWithoutAdministratorTest : public ServerTest {
protected:
    // Sets the data folder and nothing else, so this server has no administrator's key. The
    // options come from a function because the path is known only to the base fixture.
    BoardWithoutAdministratorTest() : ServerTest([](const Path& data) { return ServerOptions{.data = data}; }) {}
};

TEST_F(BoardWithoutAdministratorTest, WithoutAKeyNobodyModeratesOrRewards) {
    // An empty key must not match a key that was never set, though a plain comparison of the two
    // would find them equal.
    EXPECT_EQ(post("/msgboard_new", {{"gc_id", "DEVELOPER"}, {"text", "hi"}, {"admin_key", ""}}).status, 403);
    EXPECT_EQ(
        post("/msgboard_new", {{"gc_id", "Android_a"}, {"text", "x"}, {"item_id", "iron"}, {"amount", "1"}}).status,
        403);
    // Ordinary posts work without an administrator. This one also gives the deletion below
    // something to remove, and the last check finds it still there.
    ASSERT_EQ(post("/msgboard_new", {{"gc_id", "Android_a"}, {"text", "hi"}}).body, "1");
    EXPECT_EQ(post("/msgboard_op", {{"op", "del"}, {"gc_id", "Android_a"}, {"msg_id", "1"}, {"admin_key", ""}}).status,
              403);
    EXPECT_EQ(post("/msgboard_list", {{"page", "1"}}).json().asList().size(), 1u);
}

}  // namespace
}  // namespace gm
