/*
 * Checks that one picture asked for in several ways is loaded once, and that a sheet of named
 * frames uses the picture of the current language.
 */
#include "common/core_fixture.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "platform/platform.h"

namespace gm {
namespace {

using ResourcesTest = CoreFixture;

TEST_F(ResourcesTest, SheetsFollowTheLanguageAndPicturesLoadOnce) {
    putFile(ownResources / "title_en.png", *files.getResString("images/arrow_down.png"));
    // While the language is en, this sheet cuts its frames out of title_en.png. Names count frames
    // from 1, so logo is the 3 by 2 area.
    putFile(ownResources / "title_.jsn",
            R"({"options": {"frames": [{"x": 1, "y": 1, "width": 3, "height": 2}]}, "names": {"logo": 1}})");
    Platform platform(clock, folders, device);
    Language language(DataFiles(ownResources), settings, folders.temp, "en");
    Resources resources(DataFiles(ownResources), platform.display(), language, log);

    EXPECT_TRUE(resources.newImage("title_en.png"));
    EXPECT_TRUE(resources.newImage("", "title_en.png"));
    EXPECT_FALSE(resources.newImage("missing.png"));
    const ImagePtr logo = resources.newImage("title_.jsn", "logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 3);
    EXPECT_EQ(console, "title_en.png cached!\n");
    EXPECT_FALSE(resources.newImage("title_.jsn", "unknown"));

    settings.set("lang", "ja");
    language.init();
    // The sheet now asks for a picture of the new language, and none was put there.
    EXPECT_FALSE(resources.newImage("title_.jsn", "logo"));
}

}  // namespace
}  // namespace gm
