// Toasts: one at a time in the order asked for, each 2400 ms, and the item form's wording and layout.
#include "common/mgr_lang.h"
#include "common/ui/ui_label.h"
#include "drive/node_query.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/controls/push_button.h"
#include "platform/display/display.h"
#include "platform/scenes.h"
#include "support/game_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives toasts through the running game and reads back what is on screen after time has been
// moved on with wait. The fixture's tests start from an empty scene and find labels by name, so
// they can count the toasts that are up at a given moment. The last test needs real screens
// instead: it starts a Driver for each size and overlay, collects titles and reachable buttons
// with keptOf, and only then raises a toast and compares the boxes.
class ToastsTest : public GameTest {
protected:
    /// Only toasts show, over a scene with nothing of its own.
    ToastsTest() { emptyScene(); }

    /// The texts of the toasts on screen, by label.
    std::vector<std::string> texts(std::string_view label) {
        std::vector<std::string> found;
        for (const NodePtr& node : findAll(label)) {
            // A node of that name that is not a TuiLabel is skipped. With no match the result is
            // empty, which is how a test sees that no toast is left.
            if (const auto* text = dynamic_cast<const TuiLabel*>(node.get())) found.push_back(text->getText());
        }
        return found;
    }
};

TEST_F(ToastsTest, QueuedToastsFollowOneAnotherInOrder) {
    GameManager& game = app().mgr_game;
    game.showtip("tip.error", {"first", ""});
    game.showtip("tip.error", {"second", ""});
    game.showtip("tip.error", {"third", ""});
    const auto shown = [&] { return texts("lblCaption"); };
    // The expected wording goes through the same language table as the toast, so a change of the
    // table's text does not break the test.
    const auto text = [&](const char* value) { return app().mgr_lang.getString("tip.error", {value, ""}); };

    // All three toasts are asked for before any time passes. The samples then fall at 100, 2500,
    // 4900 and 7300 ms, each 100 ms past a multiple of 2400, so each looks just after a change.
    wait(100);
    EXPECT_THAT(shown(), ElementsAre(text("first")));
    wait(2400);
    EXPECT_THAT(shown(), ElementsAre(text("second")));
    wait(2400);
    EXPECT_THAT(shown(), ElementsAre(text("third")));
    wait(2400);
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(ToastsTest, AServerTipNeitherWaitsNorHoldsTheQueue) {
    GameManager& game = app().mgr_game;
    game.showtip("tip.error", {"queued", ""});
    game.showServerTip("From the server");
    wait(100);
    // Two captions at once show that the tip did not wait for the queued toast. Both are gone at
    // 2500 ms, so neither was started after the other had ended.
    EXPECT_EQ(texts("lblCaption").size(), 2);
    wait(2400);
    EXPECT_THAT(texts("lblCaption"), IsEmpty());
}

TEST_F(ToastsTest, ALongTextWrapsInsideItsPanelBelowTheTopOfTheScreen) {
    app().mgr_game.showServerTip(std::string(40, 'a') + " " + std::string(40, 'b') + " " + std::string(40, 'c'));
    wait(400);
    const Box panel = node("pnlTip")->contentBounds(), text = node("lblCaption")->contentBounds();
    EXPECT_GT(panel.y, 0);
    EXPECT_GT(text.height, 40);
    EXPECT_GE(text.y, panel.y);
    EXPECT_LE(text.bottom(), panel.bottom());
}

TEST_F(ToastsTest, AnItemToastSaysWhatWasGainedOrLost) {
    struct Case {
        int amount;
        std::string suffix, layout;
    };
    // The amount picks the layout: a gain uses the first, a loss or zero the other. A gain of 1
    // adds no number, 3 adds " x3", and -2 adds " 2" without its sign.
    const std::vector<Case> cases = {{1, "", "obj_item_tip"},
                                     {3, " x3", "obj_item_tip"},
                                     {-2, " 2", "obj_item_lost_tip"},
                                     {0, " 0", "obj_item_lost_tip"}};
    GameManager& game = app().mgr_game;
    const std::string name = game.getItemName("coin");
    for (const Case& each : cases) {
        game.showtip(ItemTip{"coin", each.amount});
        wait(100);
        ASSERT_TRUE(isShown(each.layout)) << each.amount;
        EXPECT_THAT(texts("lblItem"), ElementsAre(testing::HasSubstr(name + each.suffix))) << each.amount;
        // Lets this toast run out, or the next case's toast would still be queued when its layout
        // is looked for after 100 ms.
        wait(2400);
    }
}

/// The buttons of the screen that a finger reaches now, and its titles.
std::vector<std::pair<std::string, Box>> keptOf(Driver& test, const NodePtr& node) {
    std::vector<std::pair<std::string, Box>> kept;
    // A hidden node hides all beneath it, so its children are not visited either.
    if (!node->isVisible) return kept;
    const bool isTitle = std::string_view(node->id).find("Title") != std::string_view::npos;
    if (isTitle || node->id == "pnlHeader") kept.emplace_back(node->id, node->contentBounds());
    if (dynamic_cast<const PushButton*>(node.get())) {
        // A layout's button wraps a control without a name of its own.
        const std::string name = node->id.empty() && node->parent() ? node->parent()->id : node->id;
        // The centre stands for the whole button. One that cannot be reached there is no loss if a
        // toast covers it, so it is left out.
        if (isReachedAt(test.app().display, node, node->contentBounds().centre()))
            kept.emplace_back(name, node->contentBounds());
        // The search ends at a button, so nothing inside it is listed separately.
        return kept;
    }
    if (const Group* group = node->asGroup()) {
        for (const NodePtr& child : group->children()) {
            for (auto& each : keptOf(test, child)) kept.push_back(std::move(each));
        }
    }
    return kept;
}

TEST(ToastsOverScreens, HideNoTitleAndNoButtonWithinReachOfTheScreenOnTop) {
    for (const Size size : {Size{360, 640}, Size{360, 720}, Size{360, 540}, Size{468, 624}}) {
        // The empty name stands for the tavern with no overlay on it.
        for (const char* overlay : {"pop_bag", "pop_settings", "pop_quest", ""}) {
            Driver test(LaunchOptions{.pixelSize = size});
            test.app().mgr_game.setPosition("pt1");
            gotoScene(test.app(), "scn_tavern");
            test.untilScene("scn_tavern");
            if (*overlay) {
                openOverlay(test.app(), overlay);
                test.untilOverlay(overlay);
            }
            test.wait(1000);
            const Scene* top = *overlay ? test.app().scenes.currentOverlay() : test.app().scenes.currentScene();
            // Collected before the toast goes up, since a toast lying over a button could
            // otherwise take it out of the list that the toast is checked against.
            const auto kept = keptOf(test, top->view().shared_from_this());
            // With an empty list the loop below would pass without comparing anything.
            ASSERT_FALSE(kept.empty()) << overlay;
            test.app().mgr_game.showtip("tip.no_enough_coin");
            test.wait(400);
            const Box toast = test.node("pnlTip")->contentBounds();
            EXPECT_GE(toast.y, 0) << size.height << overlay;
            for (const auto& [id, box] : kept) {
                EXPECT_TRUE(overlapOf(toast, box).isEmpty())
                    << size.width << "x" << size.height << " " << overlay << " " << id;
            }
        }
    }
}

}  // namespace
}  // namespace gm
