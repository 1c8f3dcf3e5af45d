// The server's one SQLite file, in WAL mode, shared by the request threads.
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/file.h"

namespace gm {

/// Every operation runs in one transaction of its own. Readers work side by side; writers take turns and begin
/// with BEGIN IMMEDIATE, so that what they read before they write cannot change under them.
class Database {
public:
    using Work = std::function<void(SQLite::Database&)>;

    /// Creates the file and its tables when they are missing.
    explicit Database(Path file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// A consistent view: one read transaction.
    void read(const Work& work);
    /// All of it or nothing: an exception rolls the transaction back and goes on to the caller.
    void write(const Work& work);

private:
    class Lease;

    std::unique_ptr<SQLite::Database> open() const;

    Path file_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<SQLite::Database>> idle_;
    /// SQLite lets one writer in at a time; waiting here is cheaper than its busy loop.
    std::mutex writeMutex_;
};

}  // namespace gm
