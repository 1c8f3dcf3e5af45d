/*
 * Turns clock time into fixed Box2D steps and keeps display nodes and bodies in agreement around
 * each step. A step copies the game's node changes into the world, lets Box2D advance, copies
 * dynamic bodies back to their nodes, and last tells the contact listeners. Lengths are divided by
 * the scale on the way into Box2D and multiplied by it on the way out. The world owns the handles,
 * and each Box2D body points back at its handle, so contacts can be traced to one. Listeners run
 * last because they may destroy the world itself.
 */
#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "base/error.h"

namespace gm {
namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
/// Frames that come late are caught up by at most this many steps, so that a stall does not turn into a sprint.
constexpr int MOST_STEPS_A_FRAME = 4;
/// The clock's thousandths of a frame do not add up exactly.
constexpr double STEP_SLACK = 1e-6;

double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double toDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

}  // namespace

/// Box2D tells of contacts inside its step, where nothing may change; they are written down to be told afterwards.
struct PhysicsWorld::Parts : b2ContactListener {
    explicit Parts(PhysicsWorld& owner) : owner(owner), world(b2Vec2(0, static_cast<float>(DEFAULT_GRAVITY))) {
        world.SetContactListener(this);
        // A resting body would stop noticing the static bodies that the game moves into it.
        world.SetAllowSleeping(false);
    }

    void BeginContact(b2Contact* contact) override { note(contact, ContactPhase::Began); }
    void EndContact(b2Contact* contact) override { note(contact, ContactPhase::Ended); }

    // Queues one report for each side of the contact. The reports hold strong pointers, so both
    // handles live until they are told, even if a body is dropped meanwhile.
    void note(b2Contact* contact, ContactPhase phase) {
        const BodyPtr a = owner.handleOf(contact->GetFixtureA()->GetBody());
        const BodyPtr b = owner.handleOf(contact->GetFixtureB()->GetBody());
        if (!a || !b) return;
        owner.reports_.push_back({a, {phase, b}});
        owner.reports_.push_back({b, {phase, a}});
    }

    PhysicsWorld& owner;
    b2World world;
};

PhysicsBody::PhysicsBody(PhysicsWorld& world, b2Body* body, std::weak_ptr<Node> node, std::string id)
    : world_(&world), body_(body), node_(std::move(node)), id_(std::move(id)) {}

Point PhysicsBody::velocity() const {
    // Tested before world_ is touched: the world's destructor nulls body_, so a handle that
    // outlives its world never follows the dangling pointer.
    if (!body_) return {};
    const b2Vec2 velocity = body_->GetLinearVelocity();
    // At a scale of 30, 2 metres a second become 60 units a second.
    return {velocity.x * world_->scale_, velocity.y * world_->scale_};
}

void PhysicsBody::setVelocity(Point unitsPerSecond) {
    if (!body_) return;
    const double scale = world_->scale_;
    body_->SetLinearVelocity(
        b2Vec2(static_cast<float>(unitsPerSecond.x / scale), static_cast<float>(unitsPerSecond.y / scale)));
}

void PhysicsBody::setGravityScale(double scale) {
    if (body_) body_->SetGravityScale(static_cast<float>(scale));
}

void PhysicsBody::remove() {
    if (body_) world_->dropBody(*this);
}

PhysicsWorld::PhysicsWorld(const Clock& clock, Signal<>& onFrame)
    : clock_(clock), parts_(std::make_unique<Parts>(*this)) {
    onFrame.listen(lifetime_, [this] { this->onFrame(); });
}

// Loops still on the stack in onFrame() or report() hold a copy of the flag and stop when it turns
// false. Handles that the game keeps are marked as removed.
PhysicsWorld::~PhysicsWorld() {
    *alive_ = false;
    parts_->world.SetContactListener(nullptr);
    for (const BodyPtr& body : bodies_) body->body_ = nullptr;
}

void PhysicsWorld::setScale(double unitsPerMetre) {
    // Positions and shapes already in Box2D were divided by the old scale and would no longer
    // match their nodes.
    if (!bodies_.empty()) fail("the physics world's scale cannot change while it holds bodies");
    if (unitsPerMetre <= 0) fail("the physics world's scale must be above 0, not {}", unitsPerMetre);
    scale_ = unitsPerMetre;
}

void PhysicsWorld::setGravity(Point gravity) {
    parts_->world.SetGravity(b2Vec2(static_cast<float>(gravity.x), static_cast<float>(gravity.y)));
}

void PhysicsWorld::start() {
    if (isRunning_) return;
    isRunning_ = true;
    // Time that passed before the start is not owed.
    lastFrame_ = clock_.now();
    owed_ = 0;
}

void PhysicsWorld::pause() {
    isRunning_ = false;
}

BodyPtr PhysicsWorld::addBody(const NodePtr& node, BodyType type, const std::vector<BodyShape>& shapes,
                              std::string id) {
    if (!node || node->isRemoved()) fail("a physics body needs a node that is on the screen");
    b2BodyDef definition;
    definition.type = type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
    definition.position.Set(static_cast<float>(node->x / scale_), static_cast<float>(node->y / scale_));
    definition.angle = static_cast<float>(toRadians(node->rotation));
    b2Body* body = parts_->world.CreateBody(&definition);
    for (const BodyShape& shape : shapes) {
        // Both shapes are declared outside the branches, because the fixture definition points at
        // one of them until CreateFixture has cloned it.
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fixture;
        if (shape.radius > 0) {
            circle.m_radius = static_cast<float>(shape.radius / scale_);
            fixture.shape = &circle;
        } else {
            const Point centre = shape.box.centre();
            // SetAsBox takes half sizes: a box 60 units wide at a scale of 30 gives a half width
            // of 1 metre.
            box.SetAsBox(static_cast<float>(shape.box.width / 2 / scale_),
                         static_cast<float>(shape.box.height / 2 / scale_),
                         b2Vec2(static_cast<float>(centre.x / scale_), static_cast<float>(centre.y / scale_)), 0);
            fixture.shape = &box;
        }
        fixture.density = static_cast<float>(shape.density);
        fixture.friction = static_cast<float>(shape.friction);
        fixture.restitution = static_cast<float>(shape.bounce);
        fixture.isSensor = shape.isSensor;
        body->CreateFixture(&fixture);
    }
    auto handle = std::make_shared<PhysicsBody>(*this, body, node, std::move(id));
    // Recorded so that the first placeBodies() does not take the starting place for a move by the
    // game.
    handle->placedAt_ = node->position();
    handle->placedRotation_ = node->rotation;
    // This pointer owns nothing. It stays valid because bodies_ holds the handle until the Box2D
    // body is destroyed.
    body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(handle.get());
    bodies_.push_back(handle);
    return handle;
}

void PhysicsWorld::onFrame() {
    const double now = clock_.now();
    if (!isRunning_) {
        lastFrame_ = now;
        return;
    }
    // After a stall of 100 ms only about 66.7 ms are owed, which makes four steps; the rest is
    // dropped.
    owed_ = std::min(owed_ + now - lastFrame_, MOST_STEPS_A_FRAME * STEP_TIME);
    lastFrame_ = now;
    // A copy on the stack, because a listener called from step() may destroy this world. The flag
    // is therefore tested before any member, and the debt is paid before the step.
    const std::shared_ptr<bool> alive = alive_;
    while (*alive && isRunning_ && owed_ >= STEP_TIME - STEP_SLACK) {
        owed_ -= STEP_TIME;
        step();
    }
}

void PhysicsWorld::step(double time) {
    placeBodies();
    // Box2D counts in seconds, so 16.67 ms become about 0.0167.
    parts_->world.Step(static_cast<float>(time / 1000), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    placeNodes();
    report();
}

/// What the game moved, the world moves too; a body whose node has gone leaves.
void PhysicsWorld::placeBodies() {
    // Walks a copy, since remove() erases from bodies_; the copy also keeps the handle alive
    // during the call.
    for (const BodyPtr& body : std::vector(bodies_)) {
        const NodePtr node = body->node_.lock();
        if (!node || node->isRemoved()) {
            body->remove();
            continue;
        }
        // An untouched node is skipped, so the body keeps Box2D's own position instead of one
        // rounded through the node. A moved node sets the transform but leaves the velocity alone.
        if (node->position() == body->placedAt_ && node->rotation == body->placedRotation_) continue;
        body->body_->SetTransform(b2Vec2(static_cast<float>(node->x / scale_), static_cast<float>(node->y / scale_)),
                                  static_cast<float>(toRadians(node->rotation)));
        body->placedAt_ = node->position();
        body->placedRotation_ = node->rotation;
    }
}

void PhysicsWorld::placeNodes() {
    for (const BodyPtr& body : bodies_) {
        const NodePtr node = body->node_.lock();
        if (!node || body->body_->GetType() != b2_dynamicBody) continue;
        const b2Vec2 position = body->body_->GetPosition();
        node->moveTo({position.x * scale_, position.y * scale_});
        node->rotation = toDegrees(body->body_->GetAngle());
        // Read back from the node, so that the next placeBodies() finds it unchanged unless the
        // game moves it.
        body->placedAt_ = node->position();
        body->placedRotation_ = node->rotation;
    }
}

/// Listeners may remove bodies, which Box2D answers with more ended contacts; those are told in the same round.
void PhysicsWorld::report() {
    const std::shared_ptr<bool> alive = alive_;
    for (std::size_t at = 0; *alive && at < reports_.size(); ++at) {
        // Copied, because a listener that removes a body can grow reports_ and move its elements.
        // The index also lets the loop reach reports added on the way.
        const Report report = reports_[at];
        if (report.to->isRemoved() || !report.to->onCollision) continue;
        // A copy, so that the listener may drop itself.
        const auto listener = report.to->onCollision;
        listener(report.contact);
    }
    if (*alive) reports_.clear();
}

void PhysicsWorld::dropBody(PhysicsBody& body) {
    if (parts_->world.IsLocked()) fail("a physics body cannot leave the world during a step");
    // Nulled before DestroyBody, whose ended contacts are queued at once: report() then skips this
    // body and tells only the other one. Outside a step, they wait for the next report().
    b2Body* removed = std::exchange(body.body_, nullptr);
    parts_->world.DestroyBody(removed);
    body.onCollision = {};
    // Comes last, since it may release the last owner of the handle, which DestroyBody still needs
    // for its ended contacts.
    std::erase_if(bodies_, [&](const BodyPtr& held) { return held.get() == &body; });
}

BodyPtr PhysicsWorld::handleOf(b2Body* body) const {
    auto* handle = reinterpret_cast<PhysicsBody*>(body->GetUserData().pointer);
    return handle ? handle->shared_from_this() : nullptr;
}

}  // namespace gm
