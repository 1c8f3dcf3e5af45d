/*
 * Looks up items by id among stored server replies and asks the server for those it lacks. A reply
 * passes readReply both before keep stores it and when findServerItem takes it out again. Each
 * accepted reply rewrites the file that loadRemoteRec reads back.
 */
#include "game/remote/server_items.h"

#include "base/error.h"
#include "base/json.h"
#include "common/conn.h"
#include "common/enc.h"
#include "common/mgr_lang.h"
#include "common/services.h"
#include "platform/folders.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr std::string_view REMOTE_REC_FILE = "remote_rec.jsn";
constexpr std::string_view ITEMS = "items";

/// A reply counts only when it is the record of the item asked for, whole enough to be read.
std::optional<ItemRecord> readReply(const std::string& id, const Value& reply) {
    // The id is compared as text and must equal the one asked for, so a record of another item is
    // refused.
    if (!reply.isRecord() || reply["id"].toText() != id) return std::nullopt;
    try {
        return ItemRecord::parse(id, Fields(reply, fmt::format("{}: {}", REMOTE_REC_FILE, id)));
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<ItemRecord> ServerItems::findServerItem(const std::string& id) {
    if (const Value* reply = items_.find(id)) {
        // A stored reply that can't be read, perhaps from an altered file, is asked for again.
        if (std::optional<ItemRecord> item = readReply(id, *reply)) return item;
    }
    // Several requests for one id may run at once; each answer overwrites the same entry.
    services_.conn.request(lifetime_, {.key = "get_item",
                                       .method = ConnMethod::GET,
                                       .params = {{"id", id}},
                                       .event =
                                           [this, id](const ConnEvent& event) {
                                               if (event.ret == CONN_OK) keep(id, event.responseObj);
                                           },
                                       .multi_process = true});
    // The answer is not waited for; the caller has to ask again later to get the item.
    return std::nullopt;
}

void ServerItems::loadRemoteRec() {
    // Emptied first, so a missing file leaves no earlier items behind.
    items_ = {};
    const std::optional<std::string> stored = readFile(services_.platform.folders().temp / REMOTE_REC_FILE);
    if (!stored) return;
    try {
        const Value file = decodeJson(services_.enc.fromNzText(*stored));
        if (file[ITEMS].isRecord()) items_ = file[ITEMS].asRecord();
    } catch (const Error&) {
        items_ = {};
    }
}

void ServerItems::keep(const std::string& id, const Value& reply) {
    // Checked before anything changes, so a bad reply leaves the stored items and texts as they
    // were.
    if (!readReply(id, reply)) return;
    items_.set(id, reply);
    if (reply["lang"].isRecord()) {
        services_.mgr_lang.extend(reply["lang"]);
        services_.mgr_lang.save();
    }
    saveRemoteRec();
}

void ServerItems::saveRemoteRec() {
    const std::string text = encodeJson(Record{{std::string(ITEMS), items_}}, {.pretty = true});
    // The result of the write is dropped on purpose: if it fails, the items are still in memory.
    std::ignore =
        writeFileAtomically(services_.platform.folders().temp / REMOTE_REC_FILE, services_.enc.toNzText(text));
}

}  // namespace gm
