// What drifts over the world map: faint cloud shadows and a flight of birds.
#pragma once

#include "common/ui/tui_object.h"

namespace gm {

class Random;
class Resources;

/// Each cloud, and the flight as one, fades in low on the map, drifts up past the middle and fades out, then starts
/// again somewhere else.
class MapAmbience {
public:
    static constexpr int CLOUDS = 10;

    /// The clouds go into the map, below the birds. Nothing drifts when the region has no birds.
    MapAmbience(Resources& resources, Random& random, TuiObject& map, TuiPtr birds);

    /// One step, once a frame.
    void tick();

private:
    enum class Phase { Finish, Start, End };
    struct Drifter {
        NodePtr node;
        Phase phase = Phase::Finish;
        double speed = 0;
    };

    /// Rises while fading in to full, up to the top, then keeps rising while fading out.
    static void rise(Drifter& drifter, double fullAlpha, double top);
    void tickCloud(Drifter& cloud);
    void tickBirds();
    /// A whole number from 1 to n, positive or negative.
    double signedRoll(int n);

    Random& random_;
    std::vector<Drifter> clouds_;
    std::optional<Drifter> birds_;
};

}  // namespace gm
