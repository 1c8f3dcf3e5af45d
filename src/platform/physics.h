// A 2D physics world: bodies of boxes and circles that follow their display nodes, and the contacts between them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/event_signal.h"
#include "platform/display/node.h"

class b2Body;

namespace gm {

class PhysicsWorld;

/// Static bodies stay where their node is put; dynamic ones fall, bounce and move their node.
enum class BodyType { Static, Dynamic };

/// One part of a body, in the units of the node's parent, relative to the node's position.
struct BodyShape {
    Box box;            ///< A rectangle; left out for a circle.
    double radius = 0;  ///< Above 0, a circle about the node's position.
    double density = 1;
    double friction = 0.2;
    double bounce = 0;
    bool isSensor = false;  ///< Reports contacts and stops nothing.

    static BodyShape rect(Box box) { return {.box = box}; }
    static BodyShape circle(double radius) { return {.radius = radius}; }
};

enum class ContactPhase { Began, Ended };

class PhysicsBody;
using BodyPtr = std::shared_ptr<PhysicsBody>;

/// What a body is told after a step: that it began or ended touching another.
struct Contact {
    ContactPhase phase = ContactPhase::Began;
    BodyPtr other;
};

/// Velocities are units a second, y downward, in the units of the node's parent.
class PhysicsBody : public std::enable_shared_from_this<PhysicsBody> {
public:
    PhysicsBody(PhysicsWorld& world, b2Body* body, std::weak_ptr<Node> node, std::string id);
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    /// Tells the other bodies what this one is.
    const std::string& id() const { return id_; }
    /// May remove this body, the other one, or anything else.
    std::function<void(const Contact&)> onCollision;

    Point velocity() const;
    void setVelocity(Point unitsPerSecond);
    /// 0 holds the body where it is against the world's gravity; 1 is the usual fall.
    void setGravityScale(double scale);

    /// Takes the body out of the world; harmless to repeat. The node stays.
    void remove();
    bool isRemoved() const { return body_ == nullptr; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_;
    b2Body* body_;
    std::weak_ptr<Node> node_;
    std::string id_;
    Point placedAt_;  ///< Where the world last put the node, or found it.
    double placedRotation_ = 0;
};

/// Steps of a sixtieth of a second follow the clock, once a frame while the world runs. Contacts are reported after
/// the step in which they arose, so a listener may remove bodies, nodes and the scene that owns the world. All nodes
/// of one world share a parent, whose units the world counts in; a body leaves the world with its node.
class PhysicsWorld {
public:
    static constexpr double STEP_TIME = 1000.0 / 60;  ///< Milliseconds.
    static constexpr double DEFAULT_SCALE = 30;       ///< Units a metre.
    static constexpr double DEFAULT_GRAVITY = 9.8;    ///< Metres a second squared, downward.

    PhysicsWorld(const Clock& clock, Signal<>& onFrame);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// For a world without bodies.
    void setScale(double unitsPerMetre);
    double scale() const { return scale_; }
    /// Metres a second squared, y downward.
    void setGravity(Point gravity);

    void start();
    void pause();
    bool isRunning() const { return isRunning_; }

    /// The body stands at the node's position and turns with it.
    BodyPtr addBody(const NodePtr& node, BodyType type, const std::vector<BodyShape>& shapes, std::string id = {});
    int bodyCount() const { return static_cast<int>(bodies_.size()); }

    /// One step of that many milliseconds, whether the world runs or not, with its contacts reported.
    void step(double time = STEP_TIME);

private:
    friend class PhysicsBody;
    struct Parts;
    struct Report {
        BodyPtr to;
        Contact contact;
    };

    void onFrame();
    void placeBodies();
    void placeNodes();
    void report();
    void dropBody(PhysicsBody& body);
    BodyPtr handleOf(b2Body* body) const;

    const Clock& clock_;
    std::unique_ptr<Parts> parts_;
    std::vector<BodyPtr> bodies_;
    std::vector<Report> reports_;
    double scale_ = DEFAULT_SCALE;
    double lastFrame_ = 0, owed_ = 0;
    bool isRunning_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Lifetime lifetime_;
};

}  // namespace gm
