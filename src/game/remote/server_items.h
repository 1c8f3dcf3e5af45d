// Items that the server knows and this version's table does not.
#pragma once

#include "base/lifetime.h"
#include "game/data/item_record.h"

namespace gm {

struct Services;

/// Keeps the replies in a file of the temporary folder.
class ServerItems {
public:
    explicit ServerItems(Services& services) : services_(services) {}

    /// The record when it has arrived. Otherwise asks the server for it and gives nothing.
    std::optional<ItemRecord> findServerItem(const std::string& id);

protected:
    /// A damaged file counts as empty.
    void loadRemoteRec();

private:
    void keep(const std::string& id, const Value& reply);
    void saveRemoteRec();

    Services& services_;
    Record items_;
    Lifetime lifetime_;
};

}  // namespace gm
