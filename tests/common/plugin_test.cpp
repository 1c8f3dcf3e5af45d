#include "base/json.h"
#include "base/random.h"
#include "common/core_fixture.h"
#include "common/mgr_plugin.h"
#include "platform/platform.h"
#include "platform/plugin_library.h"
#include "platform/scenes.h"

namespace gm {
namespace {

using testing::ElementsAre;
using Text = const std::string&;

class RecordingLibrary : public PluginLibrary {
public:
    void init(Owner, Listener listener) override { send = std::move(listener); }
    void initChartboost(Text id, Text) override { started.push_back(id); }
    void initVungle(Text id, Text, Text) override { started.push_back(id); }
    void initPangle(Text id, Text) override { started.push_back(id); }
    void showChartboostInterstitial() override { shown.emplace_back("interstitial"); }
    void showChartboostRewarded() override { shown.emplace_back("rewarded"); }
    void showVungleAd(Text placement) override { shown.push_back(placement); }
    void showPangleInterstitial(Text placement) override { shown.push_back(placement); }
    void showPangleRewarded(Text placement) override { shown.push_back(placement); }

    Listener send;
    std::vector<std::string> started, shown;
};

class BlankScene : public Scene {
    void create() override {}
};

class PluginBridgeTest : public CoreFixture {
protected:
    PluginBridgeTest() {
        onFrame.listen(lifetime, [this] { platform.step(); });
    }

    Platform platform{clock, folders, device};
    RecordingLibrary library;
    Random random{1};
    PluginBridge bridge{library, device, platform.scenes(), platform.timers(), cfg, settings, log, random};
};

TEST(PluginEventTest, ReadsPairsAndBareItems) {
    EXPECT_EQ(encodeJson(parsePluginEvent("result:TRUE|b||false|7|c:x:y|").entries),
              R"({"result":true,"1":"b","2":7,"c":"x"})");
}

TEST_F(PluginBridgeTest, TheServersIdsComeFirstWhenTheyAreComplete) {
    settings.set("chartboost_id", "without a signature");
    settings.set("vungle_id", "sent");
    bridge.init();
    EXPECT_THAT(library.started, ElementsAre(cfg.text("chartboost_id"), "sent", cfg.text("pangle_appid")));
}

TEST_F(PluginBridgeTest, EveryThirdOpportunityShowsAnAdvert) {
    settings.set("ad", "pangle");
    settings.set("ad_interstitial", true);
    settings.set("ad_rewarded", true);
    settings.set("pangle_interstitial", "sent");
    EXPECT_FALSE(bridge.showADRewarded());
    bridge.init();
    for (std::size_t opportunity = 1; opportunity <= 6; ++opportunity) {
        bridge.showADInterstitial();
        EXPECT_EQ(library.shown.size(), opportunity / 3);
    }
    EXPECT_TRUE(bridge.showADRewarded());
    EXPECT_THAT(library.shown, ElementsAre("sent", "sent", cfg.text("pangle_rewarded")));
}

TEST_F(PluginBridgeTest, TheIntervalCountsWholeOpportunities) {
    settings.set("ad", "chartboost");
    settings.set("ad_interstitial", "true");
    bridge.init();
    for (const auto& [interval, shown] :
         std::vector<std::pair<Value, std::size_t>>{{1, 6}, {0, 6}, {"x", 6}, {"2.9", 3}}) {
        settings.set("ad_interstitial_interval", interval);
        library.shown.clear();
        for (int opportunity = 0; opportunity < 6; ++opportunity) bridge.showADInterstitial();
        EXPECT_EQ(library.shown.size(), shown) << interval.toText();
    }
}

TEST_F(PluginBridgeTest, TheSimulatorsRewardHasNoResult) {
    device.becomeSimulator();
    settings.set("ad_rewarded", 1);
    std::string heard;
    bridge.addListener(lifetime, [&](const PluginEvent& event) { heard += table2Str(event.entries); });
    bridge.init();
    EXPECT_FALSE(bridge.isAvailabled());
    EXPECT_TRUE(bridge.showADRewarded());
    run(110);
    EXPECT_EQ(heard, "phase:pangle|action:earnReward");
}

TEST_F(PluginBridgeTest, ListenersHearOnlyUnderTheirOwnScreen) {
    platform.scenes().add("shop", [](const std::any&) { return std::make_unique<BlankScene>(); });
    bridge.init();
    std::string heard;
    bridge.addListener(lifetime, [&](const PluginEvent&) { heard += 'a'; });
    platform.scenes().showOverlay("shop");
    int removed = 0;
    bridge.addListener(lifetime, [&](const PluginEvent&) {
        bridge.removeListener(removed);
        fail("a listener's failure is its own");
    });
    removed = bridge.addListener(lifetime, [&](const PluginEvent&) { heard += '!'; });
    bridge.addListener(lifetime, [&](const PluginEvent&) { heard += 'b'; });
    library.send("x");
    platform.scenes().hideOverlay();
    run(10);
    library.send("x");
    EXPECT_EQ(heard, "ba");
}

TEST_F(PluginBridgeTest, ThePlayerKeepsTheFirstIdExceptInGmMode) {
    bridge.setNicknameSource([] { return "Rowan"; });
    const auto identity = [&] { return bridge.getGCPlayerID() + ' ' + bridge.getGCPlayerName(); };
    device.id = "first";
    EXPECT_EQ(identity(), "Android_first Rowan");
    device.id = "second";
    EXPECT_EQ(identity(), "Android_first Rowan");
    settings.set("gm_mode", true);
    EXPECT_EQ(identity(), "DEVELOPER DEVELOPER");
    EXPECT_EQ(settings.getStr("gcid"), "Android_first");
    settings.set("fake_id", "");
    EXPECT_FALSE(bridge.isGameCenterAvailable());
}

}  // namespace
}  // namespace gm
