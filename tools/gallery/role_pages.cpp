// The modular hero: every animation, both sexes, the looks that recruits are given, and what each career wears.
#include <algorithm>
#include <map>

#include "base/random.h"
#include "common/mgr_lang.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_label.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/spr_role.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/palette.h"

namespace gm {
namespace {

/// Heroes are drawn larger than in the game, so that every art pixel can be checked, by a whole number of screen
/// pixels to the art pixel.
constexpr double ZOOM = 2, SMALL_ZOOM = 1.5;
/// The smallest cell that holds every frame at ZOOM: the raised plume above the caption, the hammer of "work" and the
/// blade of "die" within the sides. Smaller cells draw at SMALL_ZOOM, so that no figure reaches the heading or a
/// neighbouring cell.
constexpr Size ZOOMED_CELL = {150, 136};
constexpr double CAPTION_SIZE = 12;
constexpr int HEADING_HEIGHT = 28;
/// Where a bust's origin sits in its cell, as a share of the cell's height.
constexpr double PORTRAIT_TOP = 0.5;
constexpr std::array<std::string_view, 14> ANIMATIONS = {"stand", "move", "attack",  "block",   "hurt",
                                                         "die",   "jump", "work",    "fishing", "dig",
                                                         "stun",  "sit",  "victory", "portrait"};
constexpr std::array<std::string_view, 8> CAREERS = {"c_knight", "c_ranger",    "c_mage",   "c_cleric",
                                                     "c_rogue",  "c_berserker", "c_gunner", "c_shaman"};

/// A sheet of cells on a quiet ground, each with its caption under the figure.
class Sheet {
public:
    Sheet(Driver& driver, const std::string& heading, int columns, int rows, double zoom = ZOOM)
        : app_(driver.app()), scene_(driver.emptyScene()), columns_(columns), zoom_(zoom) {
        const Size screen = app_.display.contentSize();
        scene_.add<Rect>(screen, palette::DARK_STONE)->moveTo(app_.display.centre());
        caption(heading, {screen.width / 2, HEADING_HEIGHT / 2.0}, palette::PARCHMENT);
        cell_ = {screen.width / columns, (screen.height - HEADING_HEIGHT) / rows};
        if (cell_.width < ZOOMED_CELL.width || cell_.height < ZOOMED_CELL.height) zoom_ = std::min(zoom_, SMALL_ZOOM);
    }

    /// Puts the role in the next cell, feet near the bottom, and plays the animation.
    void add(const RoleSpritePtr& role, std::string_view animation, const std::string& label) {
        const int column = count_ % columns_, row = count_ / columns_;
        ++count_;
        const Point corner{column * cell_.width, HEADING_HEIGHT + row * cell_.height};
        scene_.add<Rect>(Size{cell_.width - 4, cell_.height - 4}, palette::STONE)
            ->moveTo({corner.x + cell_.width / 2, corner.y + cell_.height / 2});
        role->moveTo({corner.x + cell_.width / 2, corner.y + cell_.height - 2 * CAPTION_SIZE});
        role->setScale(zoom_);
        if (animation == "portrait") {
            // The bust hangs below its origin, as portrait frames expect.
            role->y = corner.y + cell_.height * PORTRAIT_TOP;
            role->showPortrait();
        } else {
            role->setAnimation(animation);
            role->play();
        }
        scene_.insert(role);
        caption(label, {corner.x + cell_.width / 2, corner.y + cell_.height - CAPTION_SIZE}, palette::WHITE);
    }

    App& app() { return app_; }

private:
    void caption(const std::string& text, Point at, Color color) {
        scene_
            .add<FontLabel>(text, TextStyle{.font = app_.mgr_tui.font(), .size = CAPTION_SIZE}, color, Point{0.5, 0.5})
            ->moveTo(at);
    }

    App& app_;
    Group& scene_;
    int columns_;
    double zoom_;
    Size cell_;
    int count_ = 0;
};

/// A career's hero with a look of the sex drawn from the fixed seed.
RoleData hero(App& app, std::string_view career, std::string_view sex) {
    RoleData role = app.mgr_game.careerData.at(career);
    role.model = app.mgr_game.roleLooks.getRandomModel(sex, app.random);
    return role;
}

void animations(Driver& driver, std::string_view career, std::string_view sex) {
    App& app = driver.app();
    Sheet sheet(driver, app.mgr_lang.getString("career." + std::string(career)) + ", " + std::string(sex), 3, 5);
    app.random.seed(7);
    const RoleData role = hero(app, career, sex);
    for (const std::string_view animation : ANIMATIONS) {
        sheet.add(newRoleSprite(app, role), animation, std::string(animation));
    }
}

/// What a career's first skills play for "attack", by the genre of the weapon that it starts with.
std::string_view signatureAttack(App& app, const RoleData& role) {
    static const std::map<std::string, std::string_view, std::less<>> BY_GENRE = {
        {"bow", "shoot"}, {"firelock", "fire"}, {"staff", "cast"}, {"dagger", "thrust"}, {"spear", "thrust"}};
    const ItemKey weapon = role.equipment["hand"];
    if (weapon.empty()) return "punch";
    const auto found = BY_GENRE.find(app.mgr_game.getItemData(weapon)->genre);
    return found == BY_GENRE.end() ? "attack" : found->second;
}

/// Each career in both sexes, standing or striking in its own way.
void careers(Driver& driver, std::string_view animation) {
    App& app = driver.app();
    Sheet sheet(driver, animation.empty() ? "Careers: their attacks" : "Careers: " + std::string(animation), 4, 4,
                SMALL_ZOOM);
    app.random.seed(3);
    for (const std::string_view sex : {"male", "female"}) {
        for (const std::string_view career : CAREERS) {
            const RoleData role = hero(app, career, sex);
            sheet.add(newRoleSprite(app, role), animation.empty() ? signatureAttack(app, role) : animation,
                      app.mgr_lang.getString("career." + std::string(career)));
        }
    }
}

void looks(Driver& driver) {
    Sheet sheet(driver, "Recruits' looks", 4, 4, SMALL_ZOOM);
    App& app = sheet.app();
    app.random.seed(11);
    for (const std::string_view sex : {"male", "female"}) {
        for (int i = 0; i < 8; ++i) {
            RoleData role = app.mgr_game.careerData.at("c_knight");
            role.equipment = {};
            role.model = app.mgr_game.roleLooks.getRandomModel(sex, app.random);
            sheet.add(newRoleSprite(app, role), "stand", std::string(sex));
        }
    }
}

const GalleryPages PAGES = {
    {"role_animations_male", [](Driver& driver) { animations(driver, "c_knight", "male"); }},
    {"role_animations_female", [](Driver& driver) { animations(driver, "c_ranger", "female"); }},
    {"role_careers_stand", [](Driver& driver) { careers(driver, "stand"); }},
    {"role_careers_attack", [](Driver& driver) { careers(driver, ""); }},
    {"role_looks", looks},
};

}  // namespace
}  // namespace gm
