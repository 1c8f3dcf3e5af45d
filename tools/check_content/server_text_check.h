// The texts that the server shows to players: its messages, the titles of its events, and the names and
// descriptions of the events' monsters and of its own items.
#pragma once

#include <vector>

#include "check_content/language_check.h"

namespace gm {

/// Every text of the server's content files that is written in several languages, named by its file under
/// "server/data/" and a key: a message's own, an event's id with ".title", or the key of a "lang" record.
std::vector<Translations> serverTexts(const Value& messages, const Value& events, const Value& items,
                                      const Value& careers);

}  // namespace gm
