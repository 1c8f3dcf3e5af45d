/*
 * Sends the arena's requests and turns their replies into typed records. requestArena joins the
 * player's identity with the caller's values and hands the callback either a parsed ArenaReply or
 * nothing. ArenaReply::parse reads just the state and the message and keeps the whole body, from
 * which ArenaStanding::parse or ArenaFight::parse then takes the rest. Absent texts become empty
 * strings, while a wrong structure throws.
 */
#include "online/arena/arena_wire.h"

#include <climits>
#include <cmath>

#include "base/error.h"
#include "common/cfg.h"
#include "common/conn.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/server_text.h"
#include "game/app.h"
#include "online/server_list.h"

namespace gm {
namespace {

constexpr std::string_view INFO_KEY = "arena_info";
constexpr std::string_view OP_KEY = "arena_op";
/// Seeds beyond this are no whole numbers that a double carries exactly.
constexpr double LARGEST_SEED = 9'007'199'254'740'992.0;

std::optional<std::int64_t> readSeed(const Value& seed) {
    const std::optional<double> number = seed.toNumber();
    // 12.5 and 1e17 both give nothing. The range is checked before the cast because casting a
    // double that the integer type cannot hold is undefined.
    if (!number || std::floor(*number) != *number || std::abs(*number) > LARGEST_SEED) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

ArenaRecord readRecord(const Fields& fields) {
    // An `is_att_win` that gives no number compares unequal to 1, so such a fight counts as lost
    // by the attacker.
    return {.att_gc_id = fields.text("att_gc_id", ""),
            .att_gc_name = fields.text("att_gc_name", ""),
            .def_gc_name = fields.text("def_gc_name", ""),
            .createtime = fields.text("createtime", ""),
            .isAttackWon = fields["is_att_win"].toNumber() == 1.0};
}

/// The role records of a team, which must all be records; none when the field is missing.
List readTeam(const Fields& fields, std::string_view name) {
    if (!fields.has(name)) return {};
    // The children are built and dropped just for their check, which throws on an entry that is no
    // record; the caller gets the plain list.
    static_cast<void>(fields.children(name));
    return fields.list(name);
}

}  // namespace

ArenaReply ArenaReply::parse(Value body, const Language& lang) {
    if (!body.isRecord()) fail("the arena's reply is {}, not an object", body.kindName());
    ArenaReply reply;
    const std::optional<double> state = body["state"].toNumber();
    // A fraction is cut off, so 1.9 reads as 1. NaN and anything from INT_MAX upwards in size fail
    // the comparison and become 0, as an int could not hold them.
    reply.state = state && std::abs(*state) < INT_MAX ? static_cast<int>(*state) : 0;
    reply.msg = lang.pick(body["msg"]);
    if (reply.msg && reply.msg->empty()) reply.msg.reset();
    // Moved last, because the state and the message above are still read from it.
    reply.body = std::move(body);
    return reply;
}

ArenaOpponent ArenaOpponent::parse(const Value& row) {
    const Fields fields(row, "arena_list");
    return {.gc_id = fields["gc_id"],
            .gc_name = fields.text("gc_name", ""),
            .score = fields.text("score", ""),
            .country = fields.text("country", "")};
}

ArenaStanding ArenaStanding::parse(const ArenaReply& reply) {
    const Fields fields(reply.body, std::string(INFO_KEY));
    ArenaStanding standing;
    for (const Fields& record : fields.children("record")) standing.records.push_back(readRecord(record));
    const Fields info = fields.child("info");
    standing.field = MapPoint::parse(info.text("id", ""), info);
    if (!standing.field.bg.empty() && !isResourceName(standing.field.bg)) standing.field.bg.clear();
    standing.season = info.text("season", "");
    if (fields.has("team_info")) {
        const Fields teamInfo = fields.child("team_info");
        standing.score = teamInfo.text("score", "");
        standing.defence = readTeam(teamInfo, "team");
    }
    return standing;
}

// One reader serves both "challenge" and "restore": `opponent` and `team` may each be absent,
// which leaves their members empty.
ArenaFight ArenaFight::parse(const ArenaReply& reply) {
    const Fields fields(reply.body, std::string(OP_KEY));
    ArenaFight fight{.seed = readSeed(fields["seed"])};
    if (fields.has("opponent")) {
        const Fields opponent = fields.child("opponent");
        fight.opponentName = opponent.text("gc_name", "");
        fight.opponentTeam = readTeam(opponent, "team");
    }
    fight.team = readTeam(fields, "team");
    return fight;
}

void requestArena(App& app, Owner owner, const std::string& key, Record params, ArenaCallback onReply) {
    Record all{{"gc_id", app.mgr_plugin.getGCPlayerID()},
               {"gc_name", app.mgr_plugin.getGCPlayerName()},
               {"appid", app.cfg.productid()},
               {"ver", app.cfg.ver()}};
    for (const auto& [name, value] : params) all.set(name, value);
    // The callback below keeps this reference, so the language manager has to outlive the request.
    const Language& lang = app.mgr_lang;
    app.conn.request(std::move(owner), {.key = key,
                                        .method = key == INFO_KEY ? ConnMethod::GET : ConnMethod::POST,
                                        .params = std::move(all),
                                        // A reply that cannot be read throws here, and comes back as a failure.
                                        .event =
                                            [onReply = std::move(onReply), &lang](const ConnEvent& event) {
                                                // Progress events are no final answer; without this
                                                // return they would go on to the checks below and
                                                // could reach onReply early.
                                                if (event.ret == CONN_PROGRESS) return;
                                                if (event.isFailure() || !isSuccessStatus(event.status))
                                                    return onReply(std::nullopt);
                                                onReply(ArenaReply::parse(event.responseObj, lang));
                                            },
                                        .multi_process = key == OP_KEY});
}

}  // namespace gm
