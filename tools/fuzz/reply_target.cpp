// Server replies as the online screens read them. The body goes through the connection's decoding and then through
// every screen's reader, as each would take it: the market's pages and log, the rankings, the message board, the
// events and their careers and battlefields, the arena, and the launch report.
#include "base/error.h"
#include "base/json.h"
#include "battle/rules/generator.h"
#include "common/conn.h"
#include "common/mgr_lang.h"
#include "common/server_text.h"
#include "fuzz_world.h"
#include "game/remote/remote_state.h"
#include "online/arena/arena_battle.h"
#include "online/arena/arena_wire.h"
#include "online/board/msgboard_post.h"
#include "online/events/event_stage.h"
#include "online/market/market_records.h"

namespace gm {
namespace {

struct ReplyWorld : FuzzWorld {
    ReplyWorld() { lang.init(); }

    Language lang{files, settings, folders.temp, "en"};
};

/// As the connection decodes a body: blank, malformed, false and null are all absent.
Value decodeBody(std::string_view body) {
    try {
        Value reply = decodeJson(body);
        return reply == Value(false) ? Value() : reply;
    } catch (const std::exception&) {
        return {};
    }
}

/// A reader's refusal, which the screens show as a failed request.
template <class Read>
void attempt(Read read) {
    try {
        read();
    } catch (const Error&) {
    }
}

/// The rows of a paged list, as the shared list code hands them to the screen.
std::optional<List> pageRows(const Value& reply) {
    if (!reply.isTable()) return {};
    return reply.isList() ? reply.asList() : List();
}

/// As a row shows an item that a reply names: its record with the effects of the key, and its worth.
void describe(ReplyWorld& world, const ItemKey& key) {
    attempt([&] {
        (void)world.items.getItemData(key);
        (void)world.items.getItemScore(key);
    });
}

void readMarket(ReplyWorld& world, const List& rows, const Value& reply) {
    for (std::string_view view : {VIEW_LIST, VIEW_MY}) {
        attempt([&] {
            for (const MarketItem& item : listingsOf(rows, view)) {
                (void)item.priceValue();
                describe(world, item.item_id);
            }
        });
    }
    attempt([&] {
        for (const MarketLogEntry& entry : MarketLogReply::parse(reply).list) describe(world, entry.item_id);
    });
}

void readRanking(const List& rows) {
    for (std::string_view scoreField : {"coins_earn", "score"}) {
        attempt([&] {
            for (std::size_t index = 0; index < rows.size(); ++index) {
                const RankEntry entry = RankEntry::parse(Fields(rows[index], "ranking"), scoreField);
                (void)flagImage(entry.country);
            }
        });
    }
}

void readBoard(ReplyWorld& world, const List& rows) {
    attempt([&] {
        for (const MsgboardPost& post : parseMsgboardPage(rows)) {
            if (post.hasReward()) describe(world, ItemKey(post.item_id));
            (void)post.hasShowablePicture();
            (void)post.versionText();
            (void)post.rowLayout();
            (void)flagImage(post.country);
        }
    });
}

void readEvents(const Value& reply) {
    const std::optional<EventsPage> page = parseEventsPage(reply);
    if (!page) return;
    (void)pageTotal(page->count.toNumber().value_or(0), 8);
    for (const EventStage& event : page->list) {
        attempt([&] {
            const MapPoint recipe = eventRecipe(event);
            (void)canGenerate(recipe, event.level);
        });
    }
}

void readCareer(ReplyWorld& world, const Value& reply) {
    const ConnEvent event{.ret = CONN_OK, .status = 200, .responseObj = reply};
    (void)parseServerCareer(
        "fuzzed", event, [&](const std::string& sprite) { return world.files.fileExists("dat/" + sprite + ".jsn"); });
}

void readArena(ReplyWorld& world, const List& rows, const Value& reply) {
    attempt([&] {
        for (const Value& row : rows) (void)ArenaOpponent::parse(row);
    });
    attempt([&] {
        const ArenaReply arena = ArenaReply::parse(reply, world.lang);
        attempt([&] {
            const ArenaStanding standing = ArenaStanding::parse(arena);
            for (const ArenaRecord& record : standing.records) (void)record.isWonBy("fuzzed");
            for (const Value& record : standing.defence) attempt([&] { (void)arenaHero(record, world.data); });
            // Every fight of the season is fought on the field that the standing brings.
            (void)generateBattlefield(standing.field, 1, 1, world.data, world.items, world.random);
        });
        attempt([&] {
            const ArenaFight fight = ArenaFight::parse(arena);
            for (const Value& record : fight.opponentTeam) {
                attempt([&] { (void)arenaDefender(record, world.data, world.items); });
            }
            for (const Value& record : fight.team) attempt([&] { (void)arenaHero(record, world.data); });
        });
    });
}

void readLaunchReport(const Value& reply) {
    if (!reply.isRecord()) return;
    attempt([&] {
        const LaunchReply launch = LaunchReply::parse(Fields(reply, "remote_state"));
        (void)isOpenableAddress(launch.msg_url);
    });
}

}  // namespace

void fuzzReply(std::string_view input) {
    static ReplyWorld world;
    const Value reply = decodeBody(input);
    if (const std::optional<List> rows = pageRows(reply)) {
        readMarket(world, *rows, reply);
        readRanking(*rows);
        readBoard(world, *rows);
        readArena(world, *rows, reply);
    }
    readEvents(reply);
    readCareer(world, reply);
    readLaunchReport(reply);
}

}  // namespace gm
