// The sound device and the facts of the machine.
#include <gmock/gmock.h>

#include <thread>

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/scratch_folder.h"

namespace gm {
namespace {

// Two calls on one folder must agree on the id, so it has to be stored there and not made anew on
// each start.
TEST(DeviceTest, TheIdIsKeptBesideTheSave) {
    const ScratchFolder mine, theirs;
    const std::string id = Device::desktop(mine.path()).id;
    EXPECT_EQ(Device::desktop(mine.path()).id, id);
    EXPECT_NE(Device::desktop(theirs.path()).id, id);
}

TEST(DeviceTest, OnlyAddressesReachTheOpener) {
    std::vector<std::string> opened;
    const Device device{.opener = [&](const std::string& url) { opened.push_back(url); }};
    // The first three must be dropped, even "--help:x" with its colon. The address passes
    // unaltered, down to the ";rm $x", so openURL neither escapes nor cuts it.
    for (const char* url : {"", "--help:x", "/bin/sh", "https://a.example/;rm $x", "mailto:a@b"}) device.openURL(url);
    EXPECT_THAT(opened, testing::ElementsAre("https://a.example/;rm $x", "mailto:a@b"));
}

TEST(FrameMeterTest, ShowsThePicturesDrawnInTheLastSecond) {
    const ScratchFolder home;
    VirtualClock clock;
    Platform platform(clock, Folders::inHome("res", home.path()), Device());
    platform.showFrameMeter();
    // 45 pictures at 33.3 ms take 1.5 seconds, so a meter that counted from the start would show
    // 45 and not 30.
    for (int picture = 0; picture < 45; ++picture) {
        clock.advance(1000.0 / 30);
        platform.step();
        platform.display().draw();
    }
    const auto& meter = dynamic_cast<const Text&>(*platform.display().systemLayer().children().at(0));
    EXPECT_THAT(meter.text(), testing::StartsWith("30 fps  "));
}

TEST(AudioTest, TheFirstGameHoldsTheMixerAndTheOthersAreSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto audio = openAudioDevice();
    // This second device is silent, as the first still holds the mixer. It reports success without
    // looking at the file, while the real one refuses a text file as music.
    EXPECT_TRUE(openAudioDevice()->playMusic("CMakeLists.txt"));
    EXPECT_FALSE(audio->playMusic("CMakeLists.txt"));
    EXPECT_TRUE(audio->playMusic("res/audio/bgm_tavern.mp3"));

    bool isComplete = false;
    EXPECT_EQ(audio->playSound(Owner::forever(), "res/audio/sfx_click.mp3", 0, [&] { isComplete = true; }), 2);
    // The sound plays in real time, so the loop sleeps between calls of advance() and gives up
    // after about 10 seconds.
    for (int frame = 0; frame < 1000 && !isComplete; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->advance();
    }
    EXPECT_TRUE(isComplete);
}

}  // namespace
}  // namespace gm
