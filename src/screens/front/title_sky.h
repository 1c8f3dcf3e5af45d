// The title screen's sky: a turning beam, two rows of drifting clouds, and the sun, moon and star wheeling round.
#pragma once

#include <array>
#include <vector>

#include "platform/display/image.h"

namespace gm {

class Random;
class Resources;
class TuiObject;

/// Where the three bodies stand, frame by frame. The circle swells to its full radius, waits there, then shrinks
/// through its centre to the same radius on the far side, waits again, and swells back.
class SkyOrbit {
public:
    static constexpr int BODIES = 3;
    static constexpr double MAX_RADIUS = 100;

    void step();
    double radius() const { return radius_; }
    /// Degrees.
    double angle(int body) const { return angles_.at(body); }
    Point place(int body) const;

private:
    static constexpr double ANGLE_STEP = 2;
    static constexpr int WAIT_OUTSIDE = 200;  ///< Frames at the full radius before shrinking.
    static constexpr int WAIT_INSIDE = 100;   ///< Frames at or past the centre before swelling.

    double radius_ = 0;
    int direction_ = 1;
    int count_ = 0;
    std::array<double, BODIES> angles_ = {0, 120, 240};
};

/// Moves the layout's sky nodes once a frame: "sprRay", the clouds that it adds to "layerCloud", and "sprSun",
/// "sprMoon" and "sprStar" with the particles of the first three "apHoly" nodes.
class TitleSky {
public:
    static constexpr int CLOUDS_PER_ROW = 10;
    static constexpr int CLOUD_PICTURES = 4;

    TitleSky(TuiObject& layout, Resources& resources, Random& random, Size screen);

    void step();
    const SkyOrbit& orbit() const { return orbit_; }

private:
    static constexpr double RAY_TURN = 0.1;
    static constexpr double CLOUD_DRIFT = 0.1;
    static constexpr double ROW_OFFSET = 10;
    static constexpr double CLOUD_ALPHA = 0.75;

    void addClouds(TuiObject& layer, Resources& resources, Random& random);
    /// Row 0 drifts left and row 1 right; a cloud that has left the screen comes back at the other side.
    void drift(Node& cloud, double direction) const;

    Size screen_;
    NodePtr ray_;
    std::array<std::vector<ImagePtr>, 2> clouds_;
    std::array<NodePtr, SkyOrbit::BODIES> bodies_;
    std::array<NodePtr, SkyOrbit::BODIES> sparkles_;
    SkyOrbit orbit_;
};

}  // namespace gm
