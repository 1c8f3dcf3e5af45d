// Particle emitters by name, of the types in "dat/particle.jsn".
//
// That file is a record from lower-case type name to type. Lengths are content units, times milliseconds, speeds per
// second, angles degrees clockwise from straight up. A field marked * takes a number or [low, high], drawn for each
// particle. Only imagePath is required.
//
//   imagePath     the picture, such as "res/images/fx_dust.png"
//   sheetRec      "width:8|height:8|numFrames:4" cuts it into frames; each particle keeps one at random
//   animationRec  "frames:1,2,3|time:300" plays frames instead; without a time, once over the particle's life
//   life *        1000
//   area          [width, height] of the box around the emitter in which particles are born; a point
//   direction *   [0, 360]
//   speed *       0
//   gravity       [x, y] added to the velocity each second
//   drag          0; the velocity falls to a third in about 1/drag seconds
//   sway          0; how far a particle swings sideways, there and back in swayTime (2000)
//   scale *       1; endScale (1) is a factor that it reaches at the end of the life
//   spin *        0 degrees a second
//   alpha         1; reached after fadeIn (0) and lost again over the last fadeOut (0)
//   color         [r, g, b] from 0 to 255, multiplying the picture; it turns into endColor, when given
//   blendMode     "normal" or "add"
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/value.h"
#include "platform/particles.h"

namespace gm {

class Platform;

/// An emitter is a node: its starter inserts it into a group. Removing that node is as good as deleting the emitter.
/// A type that does not exist gives an emitter that shows nothing.
class ParticleEmitters {
public:
    using FinishedCallback = std::function<void(const std::string& emitterName)>;

    ParticleEmitters(Platform& platform, Random& random);

    /// Registers the types; throws for a malformed one.
    void init(const Value& particleTypes);
    /// Null when there is no such type.
    ParticleTypePtr findType(const std::string& typeName) const;

    /// Throws `rate` particles a second (12 without one) until it is deleted. Returns the emitter's name.
    std::string newEmitter(const std::string& typeName, double x, double y, std::optional<double> rate = {});
    /// Throws `rate` particles at once (8 without one). When the last has gone it deletes itself, then calls back.
    std::string newOneShotEmitter(const std::string& typeName, double x, double y, std::optional<double> rate = {});
    std::string newOneShotEmitter(Owner owner, const std::string& typeName, double x, double y,
                                  std::optional<double> rate, FinishedCallback onFinished);
    /// Null when no emitter has that name.
    EmitterPtr getEmitter(const std::string& emitterName) const;
    void deleteEmitter(const std::string& emitterName);
    int count() const;

private:
    std::string drawName(int highest);
    void forgetRemoved();

    Platform& platform_;
    Random& random_;
    Lifetime lifetime_;
    std::map<std::string, ParticleTypePtr> types_;
    std::map<std::string, EmitterPtr> emitters_;
};

}  // namespace gm
