// Every piece of the interface toolkit, in the skin.
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/ui/aparticle.h"
#include "common/ui/asprite.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_customlist.h"
#include "common/ui/ui_progressbar.h"
#include "common/ui/ui_talk.h"
#include "gallery/pages.h"

namespace gm {
namespace {

// The list holds bare career keys, and onItemCreate turns a key into a row. That callback keeps a
// reference to app, so app has to outlive the list.
void addCareerList(App& app, TuiObject& panel) {
    // Leaves 12 units over in each direction: a content area of 300 by 200 gives a list of 288 by
    // 188.
    const auto list = panel.add<CustomList<std::string>>(
        app, CustomListOptions{.size = {panel.tui_content_width - 12, panel.tui_content_height - 12},
                               .arrowfile = "images/arrow_down.png"});
    list->onItemCreate = [&app](const std::string& career, const TuiListener& listener) {
        const TuiPtr row = app.mgr_tui.load("ui_sampler_row.tui", listener);
        row->label("lblName").setText(app.mgr_lang.getString("career." + career));
        return row;
    };
    for (const char* career : {"c_knight", "c_ranger", "c_mage", "c_cleric"}) list->add(career);
}

void sampler(Driver& driver) {
    App& app = driver.app();
    // What the "ap" and "as" nodes of layouts play, as the game's start gives it to the loader.
    app.aparticle.init(app.mgr_res.readObjfromFile("dat/particle.jsn"));
    // Both sets of data go in before the load below, whose layout may hold nodes that play them.
    app.mgr_tui.setSpriteData(app.asprite.newSpriteData("dat/sprite_common.jsn"));
    const TuiPtr layout = app.mgr_tui.load("ui_sampler.tui");
    driver.emptyScene().insert(layout);
    layout->button("btnDisabled").setEnabled(false);
    // 140 of 220, about 64 percent, shows the bar neither empty nor full.
    ProgressBar(layout->node("pbExp")).setProgress(140, 220);
    addCareerList(app, layout->node("pnlList"));

    const auto bubble = layout->node("layerTalk").add<TalkBubble>(app, TalkOptions{});
    bubble->setText(app.mgr_lang.getString("quest.wolf_fang.name"));
    bubble->start(15);
}

// The page runs after this function has returned, so the lambda copies name and textKey;
// references would dangle. The name also picks the layout: "pop_msgbox" gives "pop_msgbox.tui".
GalleryPage messageBox(const std::string& name, const std::string& textKey) {
    return {name, [=](Driver& driver) {
                // Puts the whole sampler behind the box, and with it the particle and sprite data.
                sampler(driver);
                App& app = driver.app();
                app.mgr_msgbox.show(Owner::forever(), name + ".tui",
                                    {.msg = app.mgr_lang.getString(textKey), .onOk = [] {}, .onCancel = [] {}});
            }};
}

const GalleryPages PAGES = {
    {"toolkit", sampler},
    messageBox("pop_msgbox", "gallery.msgbox.question"),
    messageBox("pop_msgbox_coin", "gallery.msgbox.cost"),
    messageBox("pop_msgbox_remote", "gallery.msgbox.notice"),
};

}  // namespace
}  // namespace gm
