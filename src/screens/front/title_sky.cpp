/*
 * Animates the title sky one step at a time. The constructor looks up the layout's nodes and fills
 * the cloud layer; each step then turns the beam, drifts the clouds and advances the orbit, before
 * the bodies and their particles are moved to the orbit's new points. The orbit is plain
 * arithmetic and touches no node. Beam, bodies and particles that were not found are passed over.
 */
#include "screens/front/title_sky.h"

#include <cmath>
#include <numbers>

#include "base/random.h"
#include "common/mgr_res.h"
#include "common/ui/tui_object.h"

namespace gm {

void SkyOrbit::step() {
    // There is no lower bound, so that the bodies pass through the centre to the opposite side.
    radius_ = std::min(MAX_RADIUS, radius_ + direction_);
    // The angles grow without being wrapped at 360, which the sine and cosine in place do not
    // mind.
    for (double& angle : angles_) angle += ANGLE_STEP;
    if (radius_ >= MAX_RADIUS) {
        if (++count_ > WAIT_OUTSIDE) direction_ = -1, count_ = 0;
    } else if (radius_ <= 0) {
        // The count runs while the radius goes on shrinking: 0 is frame 1 and -100 is frame 101,
        // the first above WAIT_INSIDE. The two constants together thus set how far the bodies
        // swing to the far side.
        if (++count_ > WAIT_INSIDE) direction_ = 1, count_ = 0;
    }
}

// A negative radius puts the body opposite its angle: at 0 degrees and radius -100 it stands at
// (-100, 0).
Point SkyOrbit::place(int body) const {
    const double radians = angle(body) * std::numbers::pi / 180;
    return {radius_ * std::cos(radians), radius_ * std::sin(radians)};
}

TitleSky::TitleSky(TuiObject& layout, Resources& resources, Random& random, Size screen)
    : screen_(screen), ray_(layout.tui_all("sprRay")) {
    addClouds(layout.node("layerCloud"), resources, random);
    const std::array<const char*, SkyOrbit::BODIES> names = {"sprSun", "sprMoon", "sprStar"};
    for (int body = 0; body < SkyOrbit::BODIES; ++body) bodies_[body] = layout.tui_all(names[body]);
    int body = 0;
    layout.tui_begin_with("apHoly", [&](TuiObject& node) {
        // The order in which the nodes are visited decides which body each follows; those after
        // the third are ignored.
        if (body < SkyOrbit::BODIES) sparkles_[body++] = node.emitter;
    });
}

void TitleSky::addClouds(TuiObject& layer, Resources& resources, Random& random) {
    const int width = static_cast<int>(screen_.width);
    for (int row = 0; row < 2; ++row) {
        for (int index = 0; index < CLOUDS_PER_ROW; ++index) {
            const int picture = random.rand(CLOUD_PICTURES);
            ImagePtr cloud = resources.newImage("images/scene/cloud" + std::to_string(picture) + ".png");
            if (!cloud) continue;
            // Spreads the clouds up to one screen width either side of the layer's origin: a width
            // of 320 gives -320 to 320.
            const int x = random.rand(0, 2 * width) - width;
            cloud->moveTo({static_cast<double>(x), row == 0 ? -ROW_OFFSET : ROW_OFFSET});
            if (row == 1) cloud->xScale = -1;
            cloud->alpha = CLOUD_ALPHA;
            layer.insert(cloud);
            // The move empties the pointer, so it comes after the insert.
            clouds_[row].push_back(std::move(cloud));
        }
    }
}

void TitleSky::step() {
    if (ray_) ray_->rotation += RAY_TURN;
    for (const ImagePtr& cloud : clouds_[0]) drift(*cloud, -1);
    for (const ImagePtr& cloud : clouds_[1]) drift(*cloud, 1);
    orbit_.step();
    for (int body = 0; body < SkyOrbit::BODIES; ++body) {
        const Point place = orbit_.place(body);
        if (bodies_[body]) bodies_[body]->moveTo(place);
        if (sparkles_[body]) sparkles_[body]->moveTo(place);
    }
}

void TitleSky::drift(Node& cloud, double direction) const {
    cloud.x += direction * CLOUD_DRIFT;
    // The edge lies a whole cloud width beyond half the screen: with a screen of 320 and a cloud
    // of 100 it is 260, so a cloud reaching -260 on its way left starts again at 260.
    const double edge = screen_.width / 2 + cloud.width();
    if (direction < 0 && cloud.x <= -edge) cloud.x = edge;
    if (direction > 0 && cloud.x >= edge) cloud.x = -edge;
}

}  // namespace gm
