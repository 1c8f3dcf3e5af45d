// The content files: a server does not start on content that the game could not use, and says where it is wrong.
#include "server/content.h"
#include "server/server_test.h"

namespace gm {
namespace {

// The path is relative, so the tests must run from the folder that holds server/data.
const Path SHIPPED = "server/data";

// The file must exist: the result of readFile is dereferenced without a check.
Value readContent(const Path& file) {
    return decodeJson(*readFile(file));
}

// One way to spoil one content file: the change edits the decoded JSON in place, and the strings
// are parts that must all occur in the same error message.
struct Breakage {
    std::string file;
    std::function<void(Value&)> change;
    std::vector<std::string> named;  ///< What the error must say.
};

TEST(ContentTest, TheShippedContentLoads) {
    const Content content(SHIPPED);
    // These are lower limits, so content may grow without a change here. The text check shows the
    // values filling the message in order, the name first and then the score.
    EXPECT_GE(content.events().size(), 9u);
    EXPECT_GE(content.houses().size(), 3u);
    EXPECT_FALSE(content.recipes("arena").isAbsent());
    EXPECT_EQ(content.text("arena.won", {"Moor", "20"})["en"], Value("You beat Moor! Arena score +20."));
}

TEST(ContentTest, BrokenContentIsRefusedNamingFileAndRecord) {
    // The return type is spelled out because a lambda would otherwise return a copy, and the edits
    // would never reach the content. The changes below capture this lambda by reference, so it
    // must outlive the list.
    const auto firstEvent = [](Value& events) -> Value& { return events.editList().at(0); };
    const std::vector<Breakage> breakages = {
        {"events.json",
         [&](Value& events) { firstEvent(events).editRecord().set("init_script", "wait:10"); },
         {"events.json", "ev_rat_cellar", "battlebegin"}},
        {"events.json",
         [&](Value& events) { firstEvent(events).editRecord().erase("title_ko"); },
         {"events.json", "ev_rat_cellar", "title_ko"}},
        {"events.json",
         [&](Value& events) { firstEvent(events).editRecord().set("auto_gen", false); },
         {"events.json", "ev_rat_cellar", "auto_gen"}},
        {"events.json",
         [&](Value& events) { events.editList().push_back(events.asList().at(0)); },
         {"events.json", "id of its own"}},
        {"arena_field.json", [](Value& field) { field.editRecord().erase("stage_size"); }, {"arena", "stage_size"}},
        {"houses.json",
         [](Value& houses) { houses.editList().at(0).editRecord().find("team")->editList().pop_back(); },
         {"houses.json", "house_moor_wardens", "five"}},
        {"texts.json",
         [](Value& texts) { texts.editRecord().find("arena.won")->editRecord().erase("sp"); },
         {"texts.json", "arena.won", "sp"}},
        {"recipes.json",
         [](Value& stores) {
             // The record stays well formed and only its amount is 0, so the refusal has to come
             // from the check of the value and name helm_2.
             stores.editRecord().find("arena")->editList().at(0).editRecord().set("material", "arena_badge:0");
         },
         {"recipes.json", "helm_2", "positive"}},
    };
    for (const Breakage& breakage : breakages) {
        ScratchFolder folder;
        // Each case spoils a fresh copy of the full content, so a single fault is present at a
        // time and the shipped files are never written.
        std::filesystem::copy(SHIPPED, folder.path(), std::filesystem::copy_options::recursive);
        Value content = readContent(folder.path() / breakage.file);
        breakage.change(content);
        putFile(folder.path() / breakage.file, encodeJson(content));
        try {
            const Content broken(folder.path());
            // Reached only if the constructor did not throw, which means that the spoiled content
            // was accepted.
            ADD_FAILURE() << breakage.file << " loaded";
        } catch (const Error& error) {
            // Every part is looked for, so an error that names the file but not the record or the
            // field still fails.
            for (const std::string& part : breakage.named) {
                EXPECT_THAT(error.what(), ::testing::HasSubstr(part)) << breakage.file;
            }
        }
    }
}

}  // namespace
}  // namespace gm
