#include "server/database.h"

#include <SQLiteCpp/Transaction.h>

#include "server/schema.h"

namespace gm {
namespace {

/// How long a reader waits for a checkpoint, or a writer of another process for the lock.
constexpr int BUSY_TIMEOUT_MS = 5000;

/// Ends the transaction that `begin` opened, unless it was committed.
class Transaction {
public:
    Transaction(SQLite::Database& db, const char* begin) : db_(db) { db_.exec(begin); }
    ~Transaction() {
        if (isOpen_) {
            try {
                db_.exec("ROLLBACK");
            } catch (const std::exception&) {
                // SQLite has already rolled back after an error that ends the transaction.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        db_.exec("COMMIT");
        isOpen_ = false;
    }

private:
    SQLite::Database& db_;
    bool isOpen_ = true;
};

}  // namespace

/// A connection taken from the pool for one operation, and given back afterwards.
class Database::Lease {
public:
    explicit Lease(Database& owner) : owner_(owner) {
        {
            const std::lock_guard lock(owner_.poolMutex_);
            if (!owner_.idle_.empty()) {
                connection_ = std::move(owner_.idle_.back());
                owner_.idle_.pop_back();
            }
        }
        if (!connection_) connection_ = owner_.open();
    }
    ~Lease() {
        const std::lock_guard lock(owner_.poolMutex_);
        owner_.idle_.push_back(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    SQLite::Database& operator*() { return *connection_; }

private:
    Database& owner_;
    std::unique_ptr<SQLite::Database> connection_;
};

Database::Database(Path file) : file_(std::move(file)) {
    auto first = open();
    // WAL lets readers go on while one writer commits; FULL makes each commit durable before it is confirmed.
    first->exec("PRAGMA journal_mode = WAL");
    Transaction transaction(*first, "BEGIN IMMEDIATE");
    createSchema(*first);
    transaction.commit();
    idle_.push_back(std::move(first));
}

Database::~Database() = default;

std::unique_ptr<SQLite::Database> Database::open() const {
    auto db = std::make_unique<SQLite::Database>(file_.string(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    db->setBusyTimeout(BUSY_TIMEOUT_MS);
    db->exec("PRAGMA synchronous = FULL");
    db->exec("PRAGMA foreign_keys = ON");
    return db;
}

void Database::read(const Work& work) {
    Lease lease(*this);
    Transaction transaction(*lease, "BEGIN");
    work(*lease);
    transaction.commit();
}

void Database::write(const Work& work) {
    Lease lease(*this);
    const std::lock_guard lock(writeMutex_);
    Transaction transaction(*lease, "BEGIN IMMEDIATE");
    work(*lease);
    transaction.commit();
}

}  // namespace gm
