/*
 * Defines one emitter type, spark, from JSON and follows its emitters through the game's frames.
 * Creating an emitter yields a name; show looks the node up by that name and inserts it into the
 * scene, and wait or step then lets its particles appear, move and vanish. Errors in a definition
 * surface in define itself.
 */
#include "common/ui/aparticle.h"

#include "base/error.h"
#include "base/json.h"
#include "support/game_test.h"

namespace gm {
namespace {

class ParticleTest : public GameTest {
protected:
    // The fields follow a comma, so at least one is needed for valid JSON.
    void define(const std::string& fields) {
        emitters.init(decodeJson(R"({"spark": {"imagePath": "res/images/pnl_white.png", )" + fields + "}}"));
    }
    EmitterPtr show(const std::string& name) {
        const EmitterPtr emitter = emitters.getEmitter(name);
        scene.insert(emitter);
        return emitter;
    }

    Group& scene = emptyScene();
    ParticleEmitters& emitters = app().aparticle;
};

TEST_F(ParticleTest, ReadsSheetAndAnimationOrNamesTheBadField) {
    define(R"("sheetRec": "width:2|height:2|numFrames:4", "animationRec": "frames:3,1|time:300")");
    const ParticleTypePtr type = emitters.findType("spark");
    EXPECT_EQ(type->sheet->frames.size(), 4);
    EXPECT_EQ(type->frames, (std::vector{3, 1}));
    EXPECT_EQ(type->animationTime, 300);

    for (const std::string field : {R"("sheetRec": "width:999|height:2|numFrames:4")", R"("animationRec": "frames:2")",
                                    R"("life": 0)", R"("speed": [1])", R"("blendMode": "glow")"}) {
        // Cuts the key out of the fragment, such as life out of "life": 0; the message must name
        // it after spark.
        const std::string name = field.substr(1, field.find('"', 1) - 1);
        EXPECT_THAT([&] { define(field); },
                    ::testing::ThrowsMessage<Error>(::testing::ContainsRegex("spark.*" + name)));
    }
}

TEST_F(ParticleTest, AOneShotFliesThenDeletesItselfAndReportsOnce) {
    define(R"("life": 1000, "direction": 90, "speed": 100)");
    int reports = 0;
    const std::string name =
        emitters.newOneShotEmitter(scene.lifetime(), "spark", 0, 0, {}, [&](const std::string& finished) {
            ++reports;
            // By the time of the report the name no longer finds the emitter.
            EXPECT_EQ(emitters.getEmitter(finished), nullptr);
        });
    const EmitterPtr emitter = show(name);
    wait(500);
    ASSERT_EQ(emitter->children().size(), 8);
    // At a speed of 100 a second, half a second makes 50, and direction 90 points along x.
    EXPECT_NEAR(emitter->children()[0]->x, 50, 0.01);
    EXPECT_EQ(reports, 0);
    wait(2000);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(scene.children().empty());
}

TEST_F(ParticleTest, AnUnknownTypeStillReportsSoThatNobodyWaitsForEver) {
    bool isFinished = false;
    emitters.newOneShotEmitter(scene.lifetime(), "none", 0, 0, 16, [&](const std::string&) { isFinished = true; });
    // The report waits for the next frame, so the caller has its emitter's name before the
    // callback runs.
    EXPECT_FALSE(isFinished);
    step();
    EXPECT_TRUE(isFinished);
}

TEST_F(ParticleTest, ALoopKeepsItsRateLeavesTheGamesDrawsAloneAndGoesWithItsNode) {
    define(R"("life": 2000)");
    const EmitterPtr emitter = show(emitters.newEmitter("spark", 0, 0));
    // A copy of the generator repeats the same draws, so equal numbers five seconds later show
    // that the particles took none from the game's own.
    Random untouched = app().random;
    wait(5000);
    // Particles live for 2 s, so 24 alive at once means about 12 born each second.
    EXPECT_NEAR(emitter->children().size(), 24, 1);
    EXPECT_EQ(app().random.real(), untouched.real());

    // There are only a thousand names, so removed emitters must give theirs back.
    for (int i = 0; i < 1100; ++i) {
        scene.removeChildren();
        show(emitters.newEmitter("spark", 0, 0, 0));
    }
    EXPECT_EQ(emitters.count(), 1);
}

}  // namespace
}  // namespace gm
