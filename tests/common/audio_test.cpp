#include "platform/audio.h"

#include "common/core_fixture.h"
#include "common/mgr_audio.h"
#include "platform/platform.h"

namespace gm {
namespace {

using testing::ElementsAre;

class RecordingAudio : public Audio {
public:
    bool playMusic(const Path& file) override {
        played.push_back(file.stem());
        return true;
    }
    std::optional<int> playSound(Owner, const Path& file, int, std::function<void()>) override {
        played.push_back(file.stem());
        return 2;
    }

    std::vector<std::string> played;
};

class AudioManagerTest : public CoreFixture {
protected:
    AudioManagerTest() { manager.init(onAppEvent); }

    Signal<AppEvent> onAppEvent;
    // Stands before the manager, whose initialiser uses it.
    RecordingAudio audio;
    AudioManager manager{audio, files, cfg, settings, log, clock};
};

TEST_F(AudioManagerTest, ATrackStartsAgainOnlyAfterItStopped) {
    EXPECT_FALSE(manager.resumeMusic());
    manager.playMusic("mainmenu");
    manager.playMusic("mainmenu");
    manager.stopMusic();
    manager.playMusic("mainmenu");
    settings.set(SETTING_MUSIC, 0);
    // With music off neither track plays, but the later one is remembered: resumeMusic starts the
    // tavern, and coming back from Suspend starts it again.
    manager.playMusic("map");
    manager.playMusic("tavern");
    settings.set(SETTING_MUSIC, 1);
    manager.resumeMusic();
    onAppEvent.emit(AppEvent::Suspend);
    onAppEvent.emit(AppEvent::Resume);
    EXPECT_THAT(audio.played, ElementsAre("bgm_mainmenu", "bgm_mainmenu", "bgm_tavern", "bgm_tavern"));
}

TEST_F(AudioManagerTest, AnEffectIsDroppedWithin80MsOfItself) {
    settings.set(SETTING_SOUND, 0);
    EXPECT_FALSE(manager.playSound("click"));
    settings.set(SETTING_SOUND, 1);
    EXPECT_TRUE(manager.playSound("click"));
    // Exactly 80 ms later is still too soon. The refusal does not begin a new wait, so 10 ms more
    // are enough.
    run(80);
    EXPECT_FALSE(manager.playSound("click"));
    EXPECT_TRUE(manager.playSound("craft"));
    run(10);
    EXPECT_TRUE(manager.playSound("click"));
    EXPECT_FALSE(manager.playSound("no_such_sound"));
}

}  // namespace
}  // namespace gm
