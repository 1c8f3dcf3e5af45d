/*
 * Runs PhysicsWorld on a virtual clock and checks how bodies, their nodes and contact listeners
 * affect one another. Each test adds bodies on nodes of one shared group, then moves time either
 * with frames(), which counts only once the world is started, or with step(), which works without
 * a start. Results are read from the nodes' positions and from what the onCollision listeners were
 * told. The last tests end bodies, nodes or the world from inside such a listener, and move a
 * static body by its node.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// A frame is as long as one step of the world, so frames(n) gives a running world the time for n
// steps.
constexpr double FRAME = PhysicsWorld::STEP_TIME;
constexpr double SCALE = 180;

struct Physics : testing::Test {
    Physics() { world->setScale(SCALE); }

    /// A node in the world's group, with a body.
    BodyPtr add(Point at, BodyType type, std::vector<BodyShape> shapes, std::string id = {}) {
        const GroupPtr node = group->add<Group>();
        // The node is placed first, because addBody is given no position of its own.
        node->moveTo(at);
        return world->addBody(node, type, shapes, std::move(id));
    }
    // The index is the order of the add() calls, as the group has no other children.
    std::shared_ptr<Node> nodeOf(int index) const { return group->children().at(index); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Time moves before the signal, so that a world which answers the signal finds a whole
            // step to catch up on.
            clock.advance(FRAME);
            onFrame.emit();
        }
    }

    VirtualClock clock;
    Signal<> onFrame;
    GroupPtr group = std::make_shared<Group>();
    // Declared last, so it is destroyed first, while the clock and the signal it was given still
    // exist. The pointer also lets a test destroy the world early.
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>(clock, onFrame);
};

TEST_F(Physics, ABodyFallsInUnitsOfTheScaleOnlyWhileTheWorldRunsAndItsGravityCounts) {
    const BodyPtr ball = add({100, 0}, BodyType::Dynamic, {BodyShape::circle(25)});
    const BodyPtr floating = add({300, 0}, BodyType::Dynamic, {BodyShape::circle(25)});
    floating->setGravityScale(0);
    frames(10);
    EXPECT_EQ(nodeOf(0)->y, 0) << "the world has not started";

    world->start();
    frames(60);
    EXPECT_NEAR(ball->velocity().y, PhysicsWorld::DEFAULT_GRAVITY * SCALE, 1);
    // After one second the fall is g/2 in units of the scale. A world that moves in steps ends
    // near that curve and not on it, hence the wider margin than for the velocity.
    EXPECT_NEAR(nodeOf(0)->y, PhysicsWorld::DEFAULT_GRAVITY * SCALE / 2, 20);
    EXPECT_EQ(nodeOf(1)->y, 0);

    world->pause();
    const double paused = nodeOf(0)->y;
    frames(10);
    EXPECT_EQ(nodeOf(0)->y, paused);
}

TEST_F(Physics, AVelocityMovesTheNodeAndAMovedNodeMovesItsBody) {
    world->setGravity({0, 0});
    const BodyPtr ball = add({0, 0}, BodyType::Dynamic, {BodyShape::circle(10)});
    ball->setVelocity({0, -600});
    for (int i = 0; i < 30; ++i) world->step();
    // 30 steps are half a second, and 600 units a second for that long make 300, upwards because y
    // grows downwards.
    EXPECT_NEAR(nodeOf(0)->y, -300, 0.1);
    EXPECT_NEAR(ball->velocity().y, -600, 0.1);

    nodeOf(0)->moveTo({50, 50});
    world->step();
    EXPECT_NEAR(nodeOf(0)->x, 50, 0.1);
    // The body is carried to the node's new place and keeps its velocity: one step of 1/60 second
    // at -600 takes y from 50 to 40.
    EXPECT_NEAR(nodeOf(0)->y, 40, 0.1);
}

struct Told {
    std::string to, phase, other;
    bool operator==(const Told&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Told& told) {
        return out << told.to << ' ' << told.phase << ' ' << told.other;
    }
};

TEST_F(Physics, ContactsAreToldToBothBodiesAfterTheStepAndASensorStopsNothing) {
    world->setGravity({0, 0});
    std::vector<Told> told;
    const auto listen = [&](const BodyPtr& body) {
        // The id is copied into the listener, since the parameter body is gone once listen
        // returns.
        body->onCollision = [&, name = body->id()](const Contact& contact) {
            told.push_back({name, contact.phase == ContactPhase::Began ? "began" : "ended", contact.other->id()});
        };
    };
    const BodyPtr bird = add({0, 0}, BodyType::Dynamic, {BodyShape::circle(25)}, "bird");
    // The sensor covers x from 50 to 150, so the bird of radius 25 enters it at about 25 and
    // leaves at about 175. The pillar begins at 360, which the bird meets at about 335.
    const BodyPtr fruit = add({100, 0}, BodyType::Static, {{.radius = 50, .isSensor = true}}, "fruit");
    const BodyPtr pillar = add({400, 0}, BodyType::Static, {BodyShape::rect({-40, -100, 80, 200})}, "pillar");
    listen(bird), listen(fruit), listen(pillar);
    bird->setVelocity({600, 0});

    // Three contact events, each told to both sides, make six entries. The limit of 120 steps ends
    // the loop when one fails to come.
    for (int steps = 0; told.size() < 6 && steps < 120; ++steps) world->step();
    // Which of the two hears of a contact first is Box2D's choice.
    std::vector<Told> toBird, toOthers;
    for (const Told& each : told) (each.to == "bird" ? toBird : toOthers).push_back(each);
    EXPECT_EQ(toBird,
              (std::vector<Told>{{"bird", "began", "fruit"}, {"bird", "ended", "fruit"}, {"bird", "began", "pillar"}}));
    EXPECT_EQ(toOthers,
              (std::vector<Told>{{"fruit", "began", "bird"}, {"fruit", "ended", "bird"}, {"pillar", "began", "bird"}}));
    EXPECT_LT(nodeOf(0)->x, 400 - 40) << "the pillar stops the bird, the fruit did not";
}

/// How a listener may end what it was told about.
struct Ending {
    const char* name;
    std::function<void(Physics&, const BodyPtr& self, const BodyPtr& other)> act;
    // How many of the three bodies the world still has. It is not compared when the world itself
    // is gone.
    int bodiesLeft;
    bool removesFloor;  ///< After which the floor hears nothing more.

    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class PhysicsEnding : public Physics, public testing::WithParamInterface<Ending> {};

TEST_P(PhysicsEnding, AListenerMayRemoveBodiesNodesOrTheWorld) {
    const Ending& ending = GetParam();
    world->setGravity({0, 0});
    const BodyPtr bird = add({0, 0}, BodyType::Dynamic, {BodyShape::circle(25)}, "bird");
    const BodyPtr floor = add({100, 0}, BodyType::Static, {BodyShape::rect({-10, -500, 20, 1000})}, "floor");
    // The bird flies away from this wall, so it stays out of every contact and shows that only the
    // intended bodies go.
    const BodyPtr other = add({-100, 0}, BodyType::Static, {BodyShape::rect({-10, -500, 20, 1000})}, "wall");
    int birdCalls = 0, floorCallsAfter = 0;
    bird->onCollision = [&](const Contact& contact) {
        ++birdCalls;
        ending.act(*this, bird, contact.other);
    };
    // Adds 0 while the bird has heard nothing and 1 afterwards, so a floor that is told first does
    // not count against the ending.
    floor->onCollision = [&](const Contact&) { floorCallsAfter += birdCalls; };
    bird->setVelocity({600, 0});
    world->start();
    // The bird reaches the floor after about 7 frames. The others go on emitting onFrame, even to
    // a world destroyed in between.
    frames(60);
    EXPECT_EQ(birdCalls, 1);
    EXPECT_TRUE(!ending.removesFloor || floorCallsAfter == 0);
    if (world) {
        EXPECT_EQ(world->bodyCount(), ending.bodiesLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PhysicsEnding,
    testing::Values(
        Ending{"SelfRemoved", [](Physics&, const BodyPtr& self, const BodyPtr&) { self->remove(); }, 2, false},
        Ending{"BothRemovedTwice",
               [](Physics&, const BodyPtr& self, const BodyPtr& other) {
                   // Each body is removed twice and in mixed order, so a repeated remove() must
                   // change nothing.
                   other->remove(), self->remove(), self->remove(), other->remove();
               },
               1, true},
        Ending{"NodesRemoved", [](Physics& test, const BodyPtr&, const BodyPtr&) { test.group->removeSelf(); }, 0,
               true},
        Ending{"WorldDestroyed", [](Physics& test, const BodyPtr&, const BodyPtr&) { test.world.reset(); }, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, AStaticBodyThatIsMovedIntoARestingOneTouchesIt) {
    world->setGravity({0, 0});
    const BodyPtr bird = add({0, 0}, BodyType::Dynamic, {BodyShape::circle(25)}, "bird");
    const BodyPtr pillar = add({300, 0}, BodyType::Static, {BodyShape::rect({-40, -100, 80, 200})}, "pillar");
    int began = 0;
    bird->onCollision = [&](const Contact& contact) { began += contact.phase == ContactPhase::Began; };
    world->start();
    frames(60);  // Long enough for a body to fall asleep, if it could.
    // The gap from the bird's edge at 25 to the pillar's at 260 is 235, so contact comes after
    // about 24 moves of 10, well within 40.
    for (int i = 0; i < 40 && began == 0; ++i) {
        nodeOf(1)->x -= 10;
        frames(1);
    }
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(pillar->velocity() == Point{});
}

}  // namespace
}  // namespace gm
