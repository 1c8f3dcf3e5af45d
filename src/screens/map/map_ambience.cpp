/*
 * Runs each cloud and the flight of birds as a small state machine that tick advances. In Finish a
 * drifter gets a new place and speed, in Start it rises and fades in until it is above its top,
 * and in End it goes on rising until it is invisible and returns to Finish. The constructor leaves
 * them all invisible and in Finish, so the first tick places them.
 */
#include "screens/map/map_ambience.h"

#include <algorithm>

#include "base/random.h"
#include "common/mgr_res.h"

namespace gm {
namespace {

constexpr int CLOUD_PICTURES = 3;
constexpr double CLOUD_SCALE = 1.5;
constexpr double CLOUD_ALPHA = 0.1;
constexpr double CLOUD_TOP = -200;
constexpr double BIRDS_TOP = -250;
constexpr double FADE_STEP = 0.01;
// A roll from 1 to 100 is above this for 51 to 100, an even chance.
constexpr int HALF_CHANCE = 50;

}  // namespace

MapAmbience::MapAmbience(Resources& resources, Random& random, TuiObject& map, TuiPtr birds) : random_(random) {
    if (!birds) return;
    birds->alpha = 0;
    birds_ = Drifter{birds};
    for (int i = 0; i < CLOUDS; ++i) {
        const ImagePtr cloud =
            resources.newImage("images/scene/map_cloud" + std::to_string(random_.rand(CLOUD_PICTURES)) + ".png");
        if (!cloud) continue;
        cloud->alpha = 0;
        // A negative scale mirrors the picture, so that few pictures give more shapes.
        cloud->xScale = random_.rand(100) > HALF_CHANCE ? -CLOUD_SCALE : CLOUD_SCALE;
        cloud->yScale = random_.rand(100) > HALF_CHANCE ? -CLOUD_SCALE : CLOUD_SCALE;
        // Below the birds, above the ground and the points.
        map.insert(map.children().size() - 1, cloud);
        clouds_.push_back({cloud});
    }
    map.insert(birds);
}

void MapAmbience::tick() {
    for (Drifter& cloud : clouds_) tickCloud(cloud);
    if (birds_) tickBirds();
}

double MapAmbience::signedRoll(int n) {
    const int size = random_.rand(n);
    return random_.rand(100) > HALF_CHANCE ? size : -size;
}

void MapAmbience::rise(Drifter& drifter, double fullAlpha, double top) {
    Node& node = *drifter.node;
    node.y -= drifter.speed;
    if (drifter.phase == Phase::Start) {
        // At 0.01 a step a cloud reaches its full 0.1 in about ten steps, the birds their 1.0 in
        // about a hundred.
        node.alpha = std::min(fullAlpha, node.alpha + FADE_STEP);
        // Upwards is towards smaller y, so the top is passed once y falls below it.
        if (node.y < top) drifter.phase = Phase::End;
    } else {
        node.alpha = std::max(0.0, node.alpha - FADE_STEP);
        if (node.alpha <= 0) drifter.phase = Phase::Finish;
    }
}

void MapAmbience::tickCloud(Drifter& cloud) {
    Node& node = *cloud.node;
    switch (cloud.phase) {
        case Phase::Finish:
            node.x = signedRoll(200);
            node.y = 100 + random_.rand(10, 200);
            node.alpha = 0;
            // This gives 0.06 to 0.15 a step. At 0.1, a cloud placed at y 200 needs about 4000
            // steps to reach the top at -200.
            cloud.speed = 0.05 + random_.rand(10) / 100.0;
            cloud.phase = Phase::Start;
            // Placing takes up the whole step; the rise starts with the next one.
            return;
        case Phase::Start:
        case Phase::End: return rise(cloud, CLOUD_ALPHA, CLOUD_TOP);
    }
}

void MapAmbience::tickBirds() {
    Drifter& flight = *birds_;
    Group& group = *flight.node->asGroup();
    switch (flight.phase) {
        case Phase::Finish:
            group.x = signedRoll(150);
            group.y = 250 + random_.rand(10, 200);
            flight.speed = 0.12 + random_.rand(10) / 100.0;
            flight.phase = Phase::Start;
            // The group carries the flight, and the birds only get new heights within it, from -50
            // to 50, so the formation differs each time round.
            for (const NodePtr& bird : group.children()) bird->y = signedRoll(50);
            return;
        case Phase::Start:
        case Phase::End: return rise(flight, 1.0, BIRDS_TOP);
    }
}

}  // namespace gm
