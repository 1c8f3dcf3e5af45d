/*
 * Builds a ranking scene from a layout, a scrolling list and a pager, with the RankingKind
 * supplying the names that differ between rankings. The pager drives the scene: it empties the
 * list, asks for the request's parameters and hands the elements of a page to showRows, and the
 * list calls newRow to turn an entry into a row. Presses go to the pager first. The list must
 * exist before the pager loads, because a load begins by clearing it.
 */
#include "online/ranking_scene.h"

#include <fmt/format.h>

#include "base/fields.h"
#include "common/mgr_plugin.h"
#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr double OWN_ROW_ALPHA = 0.8;
/// The headings stand this far above the list, and the names this far right of the ranks.
constexpr double HEADING_RISE = 24;
constexpr double NAME_INDENT = 32;

}  // namespace

void RankingScene::create() {
    loadLayout(kind_.layout);
    playerId_ = app.mgr_plugin.getGCPlayerID();
    list_ = addList<RankEntry>(tui().node("pnlList"), tui().node("layerList"),
                               {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](RankEntry& entry, const TuiListener& listener) { return newRow(entry, listener); };
    placeHeadings();
    pages_ = std::make_unique<ServerList>(
        app, tui(),
        ServerList::Options{.key = kind_.key,
                            .params =
                                [this] {
                                    return Record{{"gc_id", playerId_}, {"os", app.device.platformName}};
                                },
                            .clear = [this] { list_->clear(); },
                            .addRows = [this](const List& page) { showRows(page); },
                            .onLoad = [this](int page) { tui().label("lblTitle").setTextParams({page}); }});
    pages_->load(1);
}

void RankingScene::destroy() {
    // The pager goes first: its destructor aborts a running request, so no reply can reach a list
    // that is already taken down.
    pages_.reset();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
}

void RankingScene::placeHeadings() {
    const Size size = list_->viewSize();
    TuiObject& field = tui().node("layerField");
    // Measured from the list's centre: a view 300 high puts the headings at -150 - 24 = -174. The
    // point then passes through content coordinates into those of the field's parent.
    const Point top = list_->localToContent({0, -size.height / 2 - HEADING_RISE});
    if (const auto* parent = field.parent()) field.moveTo(parent->contentToLocal(top));
    field.node("lblRank").moveTo({-size.width / 2, 0});
    field.node("lblName").moveTo({-size.width / 2 + NAME_INDENT, 0});
    field.node("lblEarn").moveTo({size.width / 2, 0});
}

void RankingScene::showRows(const List& page) {
    std::vector<RankEntry> entries;
    for (std::size_t index = 0; index < page.size(); ++index) {
        // The label counts elements from 1, so the first is "market_rank[1]".
        const Fields fields(page[index], fmt::format("{}[{}]", kind_.key, index + 1));
        entries.push_back(RankEntry::parse(fields, kind_.scoreField));
    }
    // Rows are added only once the whole page is parsed, so an entry that throws leaves no
    // half-filled page.
    for (RankEntry& entry : entries) list_->add(std::move(entry));
}

TuiPtr RankingScene::newRow(const RankEntry& entry, const TuiListener& listener) {
    const TuiPtr row = app.mgr_tui.load(kind_.rowLayout, listener,
                                        {.reference = Size{list_->viewSize().width, ROW_HEIGHT}, .noCache = true});
    TuiObject& self = row->node("pnlSelf");
    // An entry without an id is never the player's own, even if the player's id is empty too.
    self.isVisible = !entry.gc_id.empty() && entry.gc_id == playerId_;
    self.alpha = OWN_ROW_ALPHA;
    row->label("lblRank").setText(entry.rank.toText());
    row->label("lblGCName").setText(entry.gc_name);
    row->label(kind_.scoreLabel).setText(formatNumber(entry.score));
    showFlag(app, row->node("layerFlag"), entry.country);
    return row;
}

void RankingScene::onPress(std::string_view id, TuiObject&) {
    if (pages_->onPress(id)) return;
    if (id == "btnClose") return gotoScene(app, backScene_, backParams_);
}

}  // namespace gm
