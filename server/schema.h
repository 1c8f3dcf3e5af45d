// The tables of the server's file.
#pragma once

#include <SQLiteCpp/Database.h>

namespace gm {

/// Creates whatever is missing; a file made by this version is left as it is.
void createSchema(SQLite::Database& db);

}  // namespace gm
