/*
 * Runs scene and overlay changes one at a time from a queue, so that a change asked for by a
 * scene's handler waits for the current one. A change first completes any running transition,
 * builds the newcomer, and then blends or switches at once. Old scenes leave through hide and
 * destroy, lose their view, and wait in destroyed_ until endFrame() frees them.
 */
#include "platform/scenes.h"

#include <algorithm>

#include "base/error.h"
#include "platform/display/display.h"
#include "platform/tweens.h"

namespace gm {

SceneManager::SceneManager(Display& display, Tweens& tweens) : tweens_(tweens) {
    display.stage().insert(0, sceneLayer_);
    display.stage().insert(1, overlayLayer_);
}

// Only takes the layers off the stage. Scenes get their hide and destroy calls from clear(), which
// has to run earlier.
SceneManager::~SceneManager() {
    overlayLayer_->removeSelf();
    sceneLayer_->removeSelf();
}

void SceneManager::add(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> all;
    for (const auto& entry : factories_) all.push_back(entry.first);
    return all;
}

const SceneManager::Factory& SceneManager::factory(const std::string& name) const {
    const auto found = factories_.find(name);
    if (found == factories_.end()) fail("there is no scene named '{}'", name);
    return found->second;
}

void SceneManager::gotoScene(const std::string& name, SceneOptions options) {
    // Called only for its check: an unknown name throws here, before anything is queued.
    factory(name);
    request([this, name, options = std::move(options)] { changeScene(name, options); });
}

void SceneManager::showOverlay(const std::string& name, SceneOptions options) {
    factory(name);
    request([this, name, options = std::move(options)] { openOverlay(name, options); });
}

void SceneManager::hideOverlay(SceneEffect effect, double time) {
    request([this, effect, time] { closeOverlay(effect, time); });
}

// The outermost call runs the loop; a nested call only queues its change and returns.
void SceneManager::request(Step change) {
    requests_.push_back(std::move(change));
    if (isBusy_) return;

    // However the changes end, a scene that throws included, the manager is ready for the next one.
    struct Settle {
        SceneManager& manager;
        ~Settle() {
            manager.isBusy_ = false;
            manager.requests_.clear();
            manager.updateTouchability();
        }
    } const settle{*this};

    isBusy_ = true;
    while (!requests_.empty()) {
        // Moved out and popped before it runs, because the change may add to the queue or clear
        // it.
        const Step next = std::move(requests_.front());
        requests_.pop_front();
        next();
    }
}

void SceneManager::changeScene(const std::string& name, const SceneOptions& options) {
    completeTransition();
    // Built before anything is taken down, so a factory that throws leaves the overlay and the old
    // scene as they were.
    Entry newcomer{name, factory(name)(options.params)};
    dismiss(overlay_);
    // Empty unless an exception cut an earlier change short.
    discard(leaving_);
    if (scene_.scene) scene_.scene->hide(ScenePhase::Will);
    leaving_ = std::exchange(scene_, {});
    try {
        enter(scene_, std::move(newcomer), *sceneLayer_);
    } catch (...) {
        // enter() has already discarded the newcomer, so the old scene becomes current again.
        scene_ = std::exchange(leaving_, {});
        throw;
    }

    // In a cross-fade the old scene stays whole beneath the new one, so that the screen does not dim half-way.
    const auto blend = [this, throughBlack = options.effect == SceneEffect::Fade && leaving_.scene](double share) {
        // At a share of 0.25 the old scene has an alpha of 0.5 and the new one 0; at 0.5 both are
        // 0; at 0.75 the new one has 0.5. Without an old scene, the newcomer simply fades in.
        if (throughBlack) leaving_.scene->view().alpha = std::max(0.0, 1 - 2 * share);
        scene_.scene->view().alpha = throughBlack ? std::max(0.0, 2 * share - 1) : share;
    };
    beginTransition(options.effect, options.time, blend, [this] {
        retire(leaving_);
        scene_.scene->show(ScenePhase::Did);
    });
}

void SceneManager::openOverlay(const std::string& name, const SceneOptions& options) {
    completeTransition();
    Entry newcomer{name, factory(name)(options.params)};
    dismiss(overlay_);
    enter(overlay_, std::move(newcomer), *overlayLayer_);
    beginTransition(
        options.effect, options.time, [this](double share) { overlay_.scene->view().alpha = share; },
        [this] { overlay_.scene->show(ScenePhase::Did); });
}

void SceneManager::closeOverlay(SceneEffect effect, double time) {
    // Tested first, so that a call without an overlay leaves a running scene transition alone.
    if (!overlay_.scene) return;
    completeTransition();
    if (!overlay_.scene) return;  // It was fading out already.
    overlay_.scene->hide(ScenePhase::Will);
    beginTransition(
        effect, time, [this](double share) { overlay_.scene->view().alpha = 1 - share; }, [this] { retire(overlay_); });
}

void SceneManager::enter(Entry& slot, Entry newcomer, Group& layer) {
    slot = std::move(newcomer);
    layer.insert(slot.scene->view().handle<Group>());
    try {
        slot.scene->create();
        slot.scene->show(ScenePhase::Will);
    } catch (...) {
        // A newcomer that failed to open gets no hide or destroy calls.
        discard(slot);
        throw;
    }
}

void SceneManager::dismiss(Entry& entry) {
    if (entry.scene) entry.scene->hide(ScenePhase::Will);
    retire(entry);
}

// Expects that hide (Will) has been sent already; dismiss() sends both phases for a scene that
// leaves without a transition.
void SceneManager::retire(Entry& entry) {
    if (!entry.scene) return;
    entry.scene->hide(ScenePhase::Did);
    entry.scene->destroy();
    discard(entry);
}

void SceneManager::discard(Entry& entry) {
    if (!entry.scene) return;
    entry.scene->view().removeSelf();
    // Kept rather than freed, since one of the scene's own handlers may be on the stack.
    destroyed_.push_back(std::exchange(entry, {}).scene);
}

void SceneManager::beginTransition(SceneEffect effect, double time, std::function<void(double)> blend, Step finish) {
    // Leaves finishTransition_ unset and also keeps the division by time below from meeting 0.
    if (effect == SceneEffect::None || time <= 0) return finish();
    blend(0);
    finishTransition_ = [blend, finish = std::move(finish)] {
        // The last blend must come before finish(), which may retire the scene that the blend
        // touches.
        blend(1);
        finish();
    };
    const auto step = [blend = std::move(blend), time](double elapsed) {
        // With a time of 500, a late frame at 600 gives 1, not 1.2.
        blend(std::min(1.0, elapsed / time));
        return elapsed < time;
    };
    // Ends through the queue, so that changes asked for in show (Did) wait their turn and
    // touchability is updated.
    tweens_.everyFrame(*sceneLayer_, step, [this] { request([this] { completeTransition(); }); });
}

void SceneManager::completeTransition() {
    if (!finishTransition_) return;
    tweens_.cancel(*sceneLayer_);
    // Emptied before the call, so isChanging() is already false inside the finish and a second
    // completion does nothing.
    std::exchange(finishTransition_, nullptr)();
}

void SceneManager::updateTouchability() {
    overlayLayer_->takesTouches = !isChanging();
    sceneLayer_->takesTouches = !isChanging() && !overlay_.scene;
}

Scene* SceneManager::currentScene() const {
    return scene_.scene.get();
}

Scene* SceneManager::currentOverlay() const {
    return overlay_.scene.get();
}

const std::string& SceneManager::sceneName() const {
    return scene_.name;
}

const std::string& SceneManager::overlayName() const {
    return overlay_.name;
}

bool SceneManager::isChanging() const {
    return finishTransition_ != nullptr;
}

void SceneManager::endFrame() {
    // The list is swapped out first, so a scene destructor never meets destroyed_ half cleared.
    std::exchange(destroyed_, {}).clear();
}

void SceneManager::clear() {
    request([this] {
        completeTransition();
        dismiss(overlay_);
        dismiss(scene_);
        requests_.clear();  // Nothing that the leavers asked for may open.
    });
    endFrame();
}

}  // namespace gm
