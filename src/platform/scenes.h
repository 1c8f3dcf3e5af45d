// Named scenes, one at a time, and one modal overlay above them.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/node.h"

namespace gm {

class Display;
class Tweens;

/// Will comes before a scene's transition, Did after it.
enum class ScenePhase { Will, Did };
enum class SceneEffect { None, Fade, CrossFade };

/// A scene or an overlay. Every entry gets a new object, which receives create, show (Will, Did), hide (Will, Did)
/// and destroy. Its view is then removed, which ends its lifetime, and the object is freed at the end of that frame,
/// so a handler may go on after it has replaced its own scene.
class Scene {
public:
    virtual ~Scene() = default;

    virtual void create() = 0;
    virtual void show(ScenePhase) {}
    virtual void hide(ScenePhase) {}
    virtual void destroy() {}

    Group& view() const { return *view_; }
    const Lifetime& lifetime() const { return view_->lifetime(); }

private:
    GroupPtr view_ = std::make_shared<Group>();
};

struct SceneOptions {
    SceneEffect effect = SceneEffect::None;
    double time = 0;
    std::any params;
};

/// Changes take effect at once: create and show (Will) of the newcomer have run when the call returns, and whatever
/// transition was still running has been completed first. A change asked for from inside one of a scene's steps is
/// made right after the change that is running. Nothing takes touches while it fades in or out.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>(const std::any& params)>;

    SceneManager(Display& display, Tweens& tweens);
    ~SceneManager();

    void add(std::string name, Factory factory);
    std::vector<std::string> names() const;

    /// Takes the overlay down too. Throws for an unknown name.
    void gotoScene(const std::string& name, SceneOptions options = {});
    /// Takes the place of the overlay that shows, if any. Touches do not reach the scene below.
    void showOverlay(const std::string& name, SceneOptions options = {});
    void hideOverlay(SceneEffect effect = SceneEffect::None, double time = 0);

    /// The newcomer counts as current from its create on; an overlay stays current until it has faded out.
    Scene* currentScene() const;
    Scene* currentOverlay() const;
    /// "" when there is none.
    const std::string& sceneName() const;
    const std::string& overlayName() const;
    bool isChanging() const;

    /// Frees the scenes that were destroyed during the frame.
    void endFrame();
    /// Destroys overlay and scene at once, for shutting down while the services that they use still stand.
    void clear();

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Scene> scene;
    };
    using Step = std::function<void()>;

    const Factory& factory(const std::string& name) const;
    void request(Step change);
    void changeScene(const std::string& name, const SceneOptions& options);
    void openOverlay(const std::string& name, const SceneOptions& options);
    void closeOverlay(SceneEffect effect, double time);
    void enter(Entry& slot, Entry newcomer, Group& layer);
    void dismiss(Entry& entry);
    void retire(Entry& entry);
    void discard(Entry& entry);
    void beginTransition(SceneEffect effect, double time, std::function<void(double)> blend, Step finish);
    void completeTransition();
    void updateTouchability();

    Tweens& tweens_;
    GroupPtr sceneLayer_ = std::make_shared<Group>();
    GroupPtr overlayLayer_ = std::make_shared<Group>();
    std::map<std::string, Factory> factories_;
    Entry scene_, leaving_, overlay_;
    std::vector<std::unique_ptr<Scene>> destroyed_;
    std::deque<Step> requests_;
    bool isBusy_ = false;
    Step finishTransition_;  ///< Set while a transition runs.
};

}  // namespace gm
