/*
 * Checks the order in which SceneManager takes scenes and overlays through their steps. Every
 * scene is a NotingScene, which appends each step to one shared string, and a test compares that
 * string after a change, a wait or a tap. Hooks named after a step let a test ask for another
 * change, or throw, in the middle of a running one.
 */
#include "platform/scenes.h"

#include "base/error.h"
#include "platform/drawn_screen.h"

namespace gm {
namespace {

struct Scenes : testing::Test, DrawnScreen {
    /// Notes each of its steps, and runs the hook of that name, if any.
    struct NotingScene : Scene {
        NotingScene(Scenes& test, std::string name) : test(test), name(std::move(name)) {}

        void create() override {
            addRect(view(), {0, 0, 10, 10})->onTouch = [this](const TouchEvent& event) {
                if (event.phase == TouchPhase::Ended) note("touch");
                // The touch is left unconsumed, so it would go on to a scene below and be noted
                // there if an overlay were not modal.
                return false;
            };
            note("create");
        }
        void show(ScenePhase phase) override { note(phase == ScenePhase::Will ? "showing" : "shown"); }
        void hide(ScenePhase phase) override { note(phase == ScenePhase::Will ? "hiding" : "hidden"); }
        void destroy() override { note("destroy"); }

        void note(const std::string& step) {
            // The hook is taken out of the map before it runs, so it runs once and may set hooks
            // itself. It also runs before its step is noted, so whatever it causes stands ahead of
            // that step in the string.
            if (auto hook = test.hooks.extract(name + "." + step)) hook.mapped()();
            test.steps += name + "." + step + " ";
        }

        Scenes& test;
        std::string name;
    };

    Scenes() {
        for (const std::string name : {"a", "b", "p", "q"}) {
            scenes.add(name, [this, name](const std::any&) { return std::make_unique<NotingScene>(*this, name); });
        }
        scenes.gotoScene("a");
        // Drops the steps of showing "a", so each test starts with "a" on screen and nothing
        // noted.
        steps.clear();
    }
    std::string takeSteps() { return std::exchange(steps, ""); }

    const SceneOptions fade{SceneEffect::Fade, 300}, crossFade{SceneEffect::CrossFade, 300};
    SceneManager scenes{display, tweens};
    std::map<std::string, std::function<void()>> hooks;
    std::string steps;
};

TEST_F(Scenes, CrossFadeRunsItsStepsInOrderAndTakesNoTouches) {
    const Owner old = scenes.currentScene()->lifetime();
    scenes.gotoScene("b", crossFade);
    EXPECT_EQ(takeSteps(), "a.hiding b.create b.showing ");
    wait(150);
    // 150 of the 300 ms have passed, so the new scene is half opaque. The tap that follows falls
    // into the change and must leave no step.
    EXPECT_EQ(scenes.currentScene()->view().alpha, 0.5);
    tap({5, 5});
    wait(150);
    tap({5, 5});
    EXPECT_EQ(takeSteps(), "a.hidden a.destroy b.shown b.touch ");
    EXPECT_FALSE(old.isAlive());
}

TEST_F(Scenes, OverlayIsModalAndGivesWayToTheNext) {
    scenes.showOverlay("p", fade);
    scenes.showOverlay("q");
    tap({5, 5});
    // "p" was still fading in. Asking for "q" completes that at once and takes "p" away before "q"
    // is created, all without a wait.
    EXPECT_EQ(takeSteps(),
              "p.create p.showing p.shown p.hiding p.hidden p.destroy q.create q.showing q.shown q.touch ");
    scenes.hideOverlay(SceneEffect::Fade, 300);
    // 10 ms before the end the overlay still has its name, and still keeps the tap from the scene
    // below.
    wait(290);
    tap({5, 5});
    EXPECT_EQ(scenes.overlayName(), "q");
    wait(10);
    tap({5, 5});
    EXPECT_EQ(takeSteps(), "q.hiding q.hidden q.destroy a.touch ");
}

TEST_F(Scenes, HandlerGoesOnAfterReplacingItsOwnOverlay) {
    scenes.showOverlay("p");
    steps.clear();
    hooks["p.touch"] = [this] {
        scenes.gotoScene("b", crossFade);
        scenes.hideOverlay(SceneEffect::Fade, 300);
    };
    tap({5, 5});
    scenes.endFrame();
    // "p.touch" comes last although "p" is already destroyed by then: note() still reads the
    // scene's name after the hook, so the object must outlast its own destroy step.
    EXPECT_EQ(takeSteps(), "p.hiding p.hidden p.destroy a.hiding b.create b.showing p.touch ");
    EXPECT_TRUE(scenes.isChanging());
}

TEST_F(Scenes, ChangeAskedForInsideAStepFollowsTheRunningOne) {
    hooks["b.create"] = [this] { scenes.showOverlay("p"); };
    hooks["p.hidden"] = [this] { scenes.showOverlay("q"); };
    scenes.gotoScene("b", crossFade);
    // The overlay asked for in b.create waits for the scene change, whose 300 ms fade is cut
    // short: all steps are there with no wait.
    EXPECT_EQ(takeSteps(), "a.hiding b.create b.showing a.hidden a.destroy b.shown p.create p.showing p.shown ");
    scenes.hideOverlay(SceneEffect::Fade, 100);
    wait(100);
    EXPECT_EQ(takeSteps(), "p.hiding p.hidden p.destroy q.create q.showing q.shown ");

    hooks["q.destroy"] = [this] { scenes.gotoScene("a"); };
    scenes.clear();
    // The change asked for in q.destroy is dropped, for clear() leaves no scene behind, and "a" is
    // not created.
    EXPECT_EQ(takeSteps(), "q.hiding q.hidden q.destroy b.hiding b.hidden b.destroy ");
}

TEST_F(Scenes, FailedChangeKeepsTheOldScene) {
    EXPECT_THROW(scenes.gotoScene("nowhere"), Error);
    hooks["b.create"] = [] { fail("no layout"); };
    EXPECT_THROW(scenes.gotoScene("b"), Error);
    EXPECT_EQ(scenes.sceneName(), "a");
    // The throwing hook was used up by the failed attempt, so the same scene can now be created.
    scenes.gotoScene("b");
    EXPECT_EQ(scenes.sceneName(), "b");
}

}  // namespace
}  // namespace gm
