// The consent overlay, its pages, and the nickname overlay.
#include <filesystem>
#include <fstream>

#include "common/cfg.h"
#include "common/mgr_lang.h"
#include "platform/device.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "screens/front/front_test.h"
#include "screens/front/pop_policy.h"

namespace gm {
namespace {

using testing::EndsWith;
using testing::StartsWith;

// Drives the consent and nickname overlays from the title screen and checks the addresses and the
// name that come out. The constructor swaps the device's opener for one that appends to opened, so
// a press on a link leaves an address to compare and starts no browser. openOver goes through
// toTitle, which stores consent first, so the policy overlay on screen is the one that the test
// opened. policyPageAddress is also called directly, both with the game's own resources and with a
// scratch folder.
class ConsentTest : public FrontTest {
protected:
    ConsentTest() {
        app().device.opener = [this](const std::string& url) { opened.push_back(url); };
    }
    void openOver(const std::string& overlay) {
        toTitle();
        openOverlay(app(), overlay);
        untilOverlay(overlay);
    }
    std::vector<std::string> opened;
};

TEST_F(ConsentTest, ThePolicyButtonsOpenThePagesThatShipWithTheGame) {
    openOver("pop_policy");
    tap("btnPrivacy");
    tap("btnPotocol");
    // Ends the test here if a press opened nothing, since the lines below index both addresses.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_THAT(opened[0], EndsWith("/policy/en/privacy.html"));
    EXPECT_THAT(opened[1], EndsWith("/policy/en/agreement.html"));
    for (const std::string& url : opened) {
        ASSERT_THAT(url, StartsWith("file:///"));
        EXPECT_TRUE(std::filesystem::exists(url.substr(std::string("file://").size()))) << url;
    }
    EXPECT_EQ(app().scenes.overlayName(), "pop_policy") << "only Yes leaves";
}

TEST_F(ConsentTest, TheTitlesMailButtonWritesToSupport) {
    toTitle();
    tap("btnEmail");
    EXPECT_THAT(opened, testing::ElementsAre("mailto:" + app().cfg.text("supportemail")));
}

TEST_F(ConsentTest, EveryLanguageHasBothPages) {
    const Path resources = app().platform.folders().resources;
    for (const char* language : {"en", "zh-Hans", "zh-Hant", "ja", "ko", "sp"}) {
        for (const char* page : {"policy/{lang}/privacy.html", "policy/{lang}/agreement.html"}) {
            const std::string url = policyPageAddress(page, language, resources);
            // A missing page falls back to English, so a language without its own page would give
            // /en/ here and fail.
            EXPECT_THAT(url, testing::HasSubstr(std::string("/") + language + "/")) << page;
        }
    }
}

TEST(PolicyPages, AddressesAreTheWebsOwnOrEscapedFilesWithAnEnglishFallback) {
    const ScratchFolder resources;
    std::filesystem::create_directories(resources.path() / "policy pages" / "en");
    // The temporary stream closes at the end of this statement, so the page is on disk before an
    // address is worked out. No ko page is written, which makes ko fall back to en.
    std::ofstream(resources.path() / "policy pages" / "en" / "privacy.html") << "<p>";
    const std::string root = "file://" + std::filesystem::absolute(resources.path()).string();
    const struct {
        const char* configured;
        const char* language;
        std::string address;
    } cases[] = {
        {"https://gravenmoor.example/privacy", "ko", "https://gravenmoor.example/privacy"},
        {"policy pages/{lang}/privacy.html", "ko", root + "/policy%20pages/en/privacy.html"},
        {"policy pages/{lang}/privacy.html", "en", root + "/policy%20pages/en/privacy.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(policyPageAddress(c.configured, c.language, resources.path()), c.address) << c.configured;
    }
}

TEST_F(ConsentTest, TheNicknameIsStoredAsTypedAndOnlyByOk) {
    const struct {
        const char* typed;
        const char* closeWith;
        const char* stored;
    } cases[] = {
        {"  Rowan of the Fen ", "btnOK", "  Rowan of the Fen "},
        {"Wren", "btnClose", ""},
        {"Ash\n", nullptr, "Ash"},  // Enter confirms as OK does
        {"", "btnOK", ""},
    };
    for (const auto& c : cases) {
        // Clears the name on every round; otherwise the one stored by the round before would let
        // Start pass without asking.
        toTitle(true, "");
        tap("btnStart");
        untilOverlay("pop_new_nickname");
        type(c.typed);
        // A null closeWith taps nothing: the newline in the typed text has to close the overlay by
        // itself.
        if (c.closeWith) tap(c.closeWith);
        untilOverlay("");
        EXPECT_EQ(game().getString("android_gc_name"), c.stored) << c.typed;
        EXPECT_EQ(app().scenes.sceneName(), "scn_mainmenu") << "the name alone enters nothing";
    }
    // An empty name asks again.
    tap("btnStart");
    untilOverlay("pop_new_nickname");
}

}  // namespace
}  // namespace gm
