// The rows of the events grid: what an event shows, and what it fetches.
#include "base/clock.h"
#include "common/conn.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_res.h"
#include "common/server_text.h"
#include "common/text_utils.h"
#include "common/transfers.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "online/events/scn_events.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 252;
constexpr double PICTURE_SIZE = 56;
constexpr double CAREER_GAP = 18;
constexpr int CAREERS_A_LINE = 2;
constexpr double CAREER_ALPHA = 0.35;
constexpr double AWARD_GAP = 20;
constexpr const char* AWARD_ROW = "item_item_item2.tui";
/// Awards stand a line of text apart, so their icons show at half size.
constexpr double AWARD_ICON_SCALE = 0.5;
constexpr const char* BOUND_ICON = "icon_bound";

}  // namespace

TuiPtr EventsScene::onItemCreate(const EventStage& event, const TuiListener& listener) {
    // The grid has two cells to a line, and each row is laid out on the width of one.
    const TuiPtr row = app.mgr_tui.load("item_event_stage.tui", listener,
                                        {.reference = Size{list_->viewSize().width / 2, ROW_HEIGHT}});
    if (event.lang.isRecord()) {
        app.mgr_lang.extend(event.lang);
        app.mgr_lang.save();
    }
    const bool isOwn = event.cid == app.mgr_plugin.getGCPlayerID();
    row->node("sprCheck").isVisible = isOwn;
    row->node("btnBattle").isVisible = !isOwn;
    row->node("sprBG_Elite").isVisible = event.is_elite;
    row->node("sprElite").isVisible = event.is_elite;
    row->label("lblCompleted").setTextParams({event.completed_count});
    row->label("lblLevel").setTextParams({event.level});
    TuiLabel& price = row->label("lblPrice");
    TuiObject& coin = row->node("sprCoin");
    price.setText(event.price > 0 ? formatNumber(event.price) : text("caption.free"));
    coin.isVisible = event.price > 0;
    // Without its coin, "free" takes the coin's place.
    if (!coin.isVisible) price.x = coin.x - coin.width() / 2;
    row->node("asLabel_new").isVisible = !isOwn && event.isNew(static_cast<double>(app.clock.epochSeconds()));
    row->label("lblTitle").setText(event.title(app.mgr_lang.getLang()));
    showPicture(*row, event);
    showCareers(*row, event);
    showAwards(*row, event);
    fetchCareers(*row, event);
    return row;
}

void EventsScene::onItemAdded(TuiObject& row, int index) {
    // The grid puts a cell's middle on the middle or the edge of the list; it belongs in the middle of its half.
    const double width = list_->viewSize().width;
    row.x = index % 2 == 1 ? width / 4 : width * 3 / 4;
}

void EventsScene::onItemEvent(const EventStage& event, const TuiEvent& press) {
    if (press.phase != TuiPhase::Ended || press.target->tui_type != TuiKind::Button) return;
    click();
    // Either may rebuild the list, so the event is copied first.
    const EventStage chosen = event;
    if (press.id == "btnDetail" && !chosen.awards.empty()) return showDetail(chosen.awards.front().id);
    if (press.id == "btnBattle") return startBattle(chosen);
}

/// Only pictures on the web are fetched, and only under a cache name of their own.
void EventsScene::showPicture(TuiObject& row, const EventStage& event) {
    if (!isWebAddress(event.img) || remoteImageName(event.img).empty()) return;
    const auto insert = [](TuiObject& holder, const ImagePtr& picture) {
        if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
        picture->xScale = PICTURE_SIZE / picture->width();
        picture->yScale = PICTURE_SIZE / picture->height();
        holder.insert(picture);
    };
    TuiObject& holder = row.node("layerImg");
    const auto later = [this, &holder, insert, url = event.img](const std::string&) {
        if (!isClosed_) insert(holder, app.tinyutils.getRemoteImage(holder.lifetime(), url));
    };
    // The row's lifetime ends with the row, and with the scene.
    insert(holder, app.tinyutils.getRemoteImage(holder.lifetime(), event.img, later));
}

/// Two to a line, each at the place of its career in the list; a career that the table lacks leaves a gap.
void EventsScene::showCareers(TuiObject& row, const EventStage& event) {
    TuiObject& holder = row.node("layerCareer");
    for (std::size_t place = 0; place < event.career.size(); ++place) {
        const CareerRecord* career = app.mgr_game.careerData.find(event.career[place]);
        if (!career) continue;
        const auto icon = app.mgr_game.newItemSprite(career->small_icon);
        icon->alpha = CAREER_ALPHA;
        const std::size_t column = place % CAREERS_A_LINE;
        const std::size_t row = place / CAREERS_A_LINE;
        icon->moveTo({static_cast<double>(column) * CAREER_GAP, static_cast<double>(row) * CAREER_GAP});
        holder.insert(icon);
    }
}

void EventsScene::showAwards(TuiObject& row, const EventStage& event) {
    GameManager& game = app.mgr_game;
    TuiObject& holder = row.node("layerItems");
    double y = 0;
    for (const ItemAmount& award : event.awards) {
        const TuiPtr line = app.mgr_tui.load(AWARD_ROW, {});
        const ItemPtr item = game.getItemData(award.id);
        if (award.id.isBound()) {
            const auto mark = game.newItemSprite(BOUND_ICON);
            mark->setScale(AWARD_ICON_SCALE);
            line->node("layerBound").insert(mark);
        }
        const auto icon = game.newItemSprite(item->icon);
        icon->setScale(AWARD_ICON_SCALE);
        line->node("layerIcon").insert(icon);
        TuiLabel& name = line->label("lblName");
        const std::string itemName = game.getItemName(award.id);
        name.setText(item->level_require > 0 ? fmt::format("[{}] {}", item->level_require, itemName) : itemName);
        name.setColor(itemQualityColor(item->quality));
        line->label("lblAmount").setText("x" + std::to_string(award.amount));
        line->moveTo({0, y});
        holder.insert(line);
        y += AWARD_GAP;
    }
}

void EventsScene::fetchCareers(TuiObject& row, const EventStage& event) {
    bool isFetching = false;
    for (const std::string& id : event.bf_enemy) {
        if (app.mgr_game.careerData.contains(id)) continue;
        isFetching = true;
        // The title comes back once a career has arrived, as long as the row and the scene still show.
        auto restoreTitle = Owner(row.lifetime()).guard([this, &row, title = event.title(app.mgr_lang.getLang())] {
            if (!isClosed_) row.label("lblTitle").setText(title);
        });
        // A career is kept whatever has become of the scene: the table outlives it.
        app.conn.request(Owner::forever(), {.key = CAREER_REQUEST,
                                            .params = {{"id", id}},
                                            .event =
                                                [&app = app, id, restoreTitle](const ConnEvent& reply) mutable {
                                                    if (reply.ret == CONN_PROGRESS) return;
                                                    const auto hasSpriteData = [&app](const std::string& sprite) {
                                                        return app.mgr_res.fileExists("dat/" + sprite + ".jsn");
                                                    };
                                                    std::optional<CareerRecord> career =
                                                        parseServerCareer(id, reply, hasSpriteData);
                                                    if (!career) return;
                                                    app.mgr_game.careerData.add(std::move(*career));
                                                    restoreTitle();
                                                },
                                            .multi_process = true});
    }
    if (isFetching) row.label("lblTitle").setText(text("text.downloading"));
}

}  // namespace gm
