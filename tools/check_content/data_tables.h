// The data tables as the content check reads them: each record by itself, so that one bad record hides no other.
#pragma once

#include "game/data/game_data.h"

namespace gm {

class Content;

/// Gives the files under res/.
GameData::Reader readerOf(Content& content);
/// Reports every record that does not parse, and keeps the others.
GameData loadEachRecord(Content& content);

}  // namespace gm
