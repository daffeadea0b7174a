/*
 * Loads the rows of an SQLite table into a map, answers reads from that map and writes changed
 * keys back in one transaction. Opening classifies each attempt as usable, corrupt or failed; a
 * corrupt file is moved aside and tried once more, and a failed one is tried again for reading
 * alone. Setters record a key as pending, and Save repairs the connection where needed (read-only,
 * moved file, lost table) before Commit walks the pending keys. The handle may come and go while
 * the values stay in memory, so the flags, not the handle alone, tell a memory-only store from one
 * waiting to be reopened.
 */
#include "engine/data/KeyValueStore.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The value column has no declared type, so SQLite keeps each value in the form it was bound:
// text, integer or real. The type column tells LoadAll which alternative to read back, so the
// three tags below are part of the file format; with a tag changed, LoadAll would skip the rows
// stored under the old one.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kTypeString = "string";
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";

// Corrupt means the file may be moved aside and replaced by a new one; Failed leaves it where it
// is and leads to the read-only attempt. Sorting an error into the wrong case would therefore put
// a good file aside, or keep a damaged one in place.
enum class OpenResult { Ok, Corrupt, Failed };

bool IsCorruption(int code) {
    // Extended result codes keep the primary code in the low byte. SQLITE_CORRUPT_VTAB is 267, for
    // example, and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs fixed SQL (never built from keys or values).
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Finalises its statement on every way out of a scope, early returns included. A statement that
// failed to prepare stays null, and finalising null does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// True when the open file passes SQLite's quick check.
bool PassesQuickCheck(sqlite3* db) {
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
    const char* verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0)) : nullptr;
    return verdict && std::string_view(verdict) == "ok";
}

}  // namespace

// Fifteen characters and the terminator fit well within the buffer. The resolution is one second,
// so two calls can return the same text; MoveAside adds a number for that case.
std::string KeyValueStore::Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

KeyValueStore::~KeyValueStore() {
    Close();
}

bool KeyValueStore::Open(const std::string& path, const char* vfs) {
    // Closing first saves what the previous file still had pending and resets every flag, so a
    // failure of that file cannot leak into this one.
    Close();
    path_ = path;
    // Kept because later reopenings of the same path, from Save, have to go through the same VFS.
    // A null name selects SQLite's default.
    vfs_ = vfs ? vfs : "";

    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // A bare name such as "settings.db" has an empty parent and needs no folder. An error here is
    // not reported on its own, since opening the database then fails and gives the reason.
    if (!folder.empty()) fs::create_directories(folder, ec);

    return OpenDatabase(path);
}

bool KeyValueStore::OpenDatabase(const std::string& path) {
    // Makes one complete attempt: open, check, prepare, load. On any result but Ok it may leave
    // the handle open, so that the message can be read from it; the code below closes it before it
    // goes on.
    auto attempt = [&](std::string& reason) -> OpenResult {
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 vfs_.empty() ? nullptr : vfs_.c_str());
        if (rc != SQLITE_OK) {
            reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            return OpenResult::Failed;
        }
        sqlite3_extended_result_codes(db_, 1);
        // Waits up to 2000 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db_, 2000);
        // SQLite falls back to reading a file it may not write; we want to know that.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            reason = "the file is read-only";
            return OpenResult::Failed;
        }

        {
            // The inner scope finalises the check before PrepareForWriting runs. A statement still
            // in progress would hold a read transaction open, and SQLite refuses to switch to WAL
            // in that state.
            Statement check;
            rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
            if (rc == SQLITE_ROW) {
                const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
                if (!verdict || std::string_view(verdict) != "ok") {
                    // The check lists every problem; the first says enough.
                    reason = verdict ? std::string(verdict).substr(0, std::string_view(verdict).find('\n'))
                                     : "integrity check failed";
                    return OpenResult::Corrupt;
                }
            } else if (rc != SQLITE_DONE) {
                reason = sqlite3_errmsg(db_);
                return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
            }
        }

        // Must be asked before PrepareForWriting, which creates a missing table and would hide
        // that it was gone.
        const bool tableLost = TableLost();
        rc = PrepareForWriting();
        // Take a file whose kv table has no type column: CREATE TABLE IF NOT EXISTS succeeds,
        // preparing the upsert then fails with SQLITE_ERROR, and the file is treated as corrupt. A
        // busy or full disk error gives Failed instead, and the file stays in place.
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            // A database of some other layout is as unusable to us as a broken one.
            return (IsCorruption(rc) || (rc & 0xff) == SQLITE_ERROR) ? OpenResult::Corrupt
                                                                     : OpenResult::Failed;
        }
        if (!LoadAll()) {
            reason = sqlite3_errmsg(db_);
            return OpenResult::Corrupt;
        }
        if (tableLost) {
            Log::Errorf("[KeyValueStore] '{}' has lost its settings table; starting with empty settings.",
                        path);
            AddNotice(Notice::Kind::TableRecreated, path);
        }
        return OpenResult::Ok;
    };

    std::string reason;
    OpenResult result = attempt(reason);
    if (result == OpenResult::Corrupt) {
        CloseDatabase();
        Log::Errorf(
            "[KeyValueStore] '{}' is not a usable settings database ({}); starting with empty settings.",
            path, reason);
        // After the move nothing is left at the path, so the second attempt creates a new file.
        // There is no third attempt. If the move fails, the reason is kept, which lets the
        // read-only attempt below run on the file where it lies.
        if (MoveAside(path)) {
            reason.clear();
            result = attempt(reason);
        } else {
            result = OpenResult::Failed;
        }
    }
    if (result == OpenResult::Failed && !reason.empty()) {
        // Readable but not writable: load what is there rather than start from nothing.
        CloseDatabase();
        std::string readReason;
        if (OpenReadOnly(path, readReason)) {
            Log::Errorf(
                "[KeyValueStore] Cannot write '{}': {}; settings are loaded read-only and "
                "changes are kept until it can be written.",
                path, reason);
            readOnly_ = true;
            writeProblem_ = reason;
            NoticeWriteProblem();
            // False although the values are loaded: the result says whether changes can be
            // written, while isOpen() and isReadOnly() tell this state from a complete failure.
            return false;
        }
    }
    if (result != OpenResult::Ok) {
        if (!reason.empty()) {
            Log::Errorf("[KeyValueStore] Cannot open '{}': {}; settings will not be saved.", path, reason);
        }
        CloseDatabase();
        values_.clear();
        // From here on Save refuses at once, until Close clears the flag. Without it the null
        // handle would look like a store that was never opened, and Save would report success.
        openFailed_ = true;
        writeProblem_ = reason.empty() ? "the file cannot be opened" : reason;
        NoticeWriteProblem();
        return false;
    }
    return true;
}

bool KeyValueStore::TableLost() {
    // A file that ever held a table but holds ours no more: not a new file.
    Statement query;
    // SQLite raises schema_version with each change to the schema, and it is 0 in a new file. A
    // new file thus gives 0 > 0, which is false; one whose kv table was created and then dropped
    // has a version above 0 and no kv, which is true.
    const char* sql =
        "SELECT (SELECT schema_version FROM pragma_schema_version) > 0 AND NOT EXISTS "
        "(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv')";
    if (sqlite3_prepare_v2(db_, sql, -1, &query.stmt, nullptr) != SQLITE_OK) return false;
    return sqlite3_step(query.stmt) == SQLITE_ROW && sqlite3_column_int(query.stmt, 0) != 0;
}

// Stops at the first error and returns its code, so sqlite3_errmsg still describes that step. The
// table has to exist before the statements are prepared, because SQLite resolves table and column
// names while preparing.
int KeyValueStore::PrepareForWriting() {
    // WAL with full sync: a commit is durable once Save returns, and a torn write is never seen.
    int rc = Exec(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = Exec(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Exec(db_, kSchema);
    if (rc == SQLITE_OK) rc = PrepareStatements();
    return rc;
}

bool KeyValueStore::OpenReadOnly(const std::string& path, std::string& reason) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    // A WAL file's index needs a writable folder; without one the file and its log are read from a
    // private copy, and as a last resort the file is read as it stands (immutable), which a folder
    // nobody may write to guarantees anyway.
    std::string uri = "file:";
    // In a URI '?' starts the parameters, '#' the fragment and '%' an escape, so these are encoded
    // when they belong to the path: "50%.db" becomes "50%25.db". Unescaped, they would name
    // another file or cut off the immutable option.
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
    const std::pair<const char*, int> attempts[] = {
        {path.c_str(), SQLITE_OPEN_READONLY},
        {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : attempts) {
        // Read as it stands, a logged file would read only as far as its last checkpoint.
        if ((flags & SQLITE_OPEN_URI) && LoadFromPrivateCopy(path)) return true;
        const int rc = sqlite3_open_v2(name, &db_, flags, vfs);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            if (PassesQuickCheck(db_) && LoadAll()) return true;
        }
        // Read before closing, because the message belongs to the handle. SQLite usually hands out
        // a handle even when opening fails, so it has to be closed in that case too.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDatabase();
    }
    return false;
}

// Leaves values_ and the pending keys alone, so memory stays the newer state and the next commit
// brings the file up to it. Without SQLITE_OPEN_CREATE in the flags a missing file is an error
// rather than a new, empty database.
bool KeyValueStore::OpenForWriting(int flags) {
    CloseDatabase();
    const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | flags, vfs);
    // SQLite can report success after falling back to read-only access, so that case is turned
    // into an error here. The handle holds no message for it, hence the separate text below.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        rc = PrepareForWriting();
    }
    if (rc == SQLITE_OK) return true;
    writeProblem_ = (rc & 0xff) == SQLITE_READONLY ? std::string("the file is read-only")
                    : db_                          ? std::string(sqlite3_errmsg(db_))
                                                   : std::string(sqlite3_errstr(rc));
    // The values are in memory; the file is opened again when it can be written.
    CloseDatabase();
    return false;
}

bool KeyValueStore::ReopenWritable() {
    if (!OpenForWriting(0)) return false;
    readOnly_ = false;
    Log::Infof("[KeyValueStore] '{}' can be written again.", path_);
    return true;
}

bool KeyValueStore::LoadFromPrivateCopy(const std::string& path) {
    std::error_code ec;
    const std::string wal = path + "-wal";
    // A missing or empty log holds nothing that the main file lacks, so no copy is needed. For a
    // missing file file_size returns its error value, not 0, and the test of ec catches it.
    if (fs::file_size(wal, ec) == 0 || ec) return false;
    std::string folder = (fs::temp_directory_path(ec) / "hv-store-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself and creates a folder that only this
    // user can enter, so the settings are not exposed to others in the temporary directory.
    if (ec || !mkdtemp(folder.data())) return false;
    const std::string copy = (fs::path(folder) / "store.sqlite").string();
    bool loaded = false;
    // The log is copied under the copy's own name plus "-wal", the name by which SQLite finds it;
    // under another name the commits held only in the log would be missing from the result.
    if (fs::copy_file(path, copy, ec) && fs::copy_file(wal, copy + "-wal", ec)) {
        // The copy is ours, on the temporary disk: SQLite may make its index there.
        if (sqlite3_open_v2(copy.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            loaded = PassesQuickCheck(db_) && LoadAll();
        }
        CloseDatabase();
    }
    fs::remove_all(folder, ec);
    if (loaded) Log::Infof("[KeyValueStore] Read '{}' and its log from a private copy.", path);
    return loaded;
}

bool KeyValueStore::FileHasMoved() {
    int moved = 0;
    // Asks the VFS whether the open file is still the one at its path. If the VFS does not answer
    // this, the existence of the path decides.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK) return moved != 0;
    std::error_code ec;
    return !fs::exists(path_, ec);
}

bool KeyValueStore::Recreate() {
    CloseDatabase();
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (!OpenForWriting(SQLITE_OPEN_CREATE)) return false;
    recreatePending_ = false;
    // The path may hold another file by now, so the commit clears the table before it writes the
    // values. This only marks the work; Save performs the commit right afterwards.
    RewriteAll();
    Log::Errorf("[KeyValueStore] '{}' was moved or deleted while open; every setting is written to a new "
                "file there.",
                path_);
    AddNotice(Notice::Kind::Recreated, path_);
    return true;
}

void KeyValueStore::RewriteAll() {
    // Clearing the table also covers deletions that were pending, so only the keys still in
    // values_ need to be listed.
    deleteAllPending_ = true;
    pending_.clear();
    for (const auto& entry : values_) pending_.insert(entry.first);
}

void KeyValueStore::AddNotice(Notice::Kind kind, std::string detail) {
    notices_.push_back({kind, std::move(detail)});
}

void KeyValueStore::NoticeWriteProblem() {
    // A disk that stays full would otherwise add a notice at every Save. A successful commit or
    // Close arms it again.
    if (writeProblemNoticed_) return;
    writeProblemNoticed_ = true;
    AddNotice(Notice::Kind::CannotWrite, writeProblem_);
}

std::vector<KeyValueStore::Notice> KeyValueStore::TakeNotices() {
    return std::exchange(notices_, {});
}

int KeyValueStore::PrepareStatements() {
    // BEGIN IMMEDIATE takes the write lock at the start, so a competing writer shows up there and
    // not halfway through the changes. If one statement fails to prepare, those before it stay set
    // until CloseDatabase finalises them.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM kv"},
    };
    for (const auto& [statement, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

bool KeyValueStore::LoadAll() {
    values_.clear();
    Statement select;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &select.stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(select.stmt, 0));
        // The length comes from SQLite and not from a terminator, so a key containing a NUL byte
        // is read whole. The blob is fetched before its size, the order SQLite advises, so that no
        // conversion falls between the two.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select.stmt, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
        const std::string_view type = typeText ? typeText : "";
        if (type == kTypeString) {
            // Raw bytes, so text with NULs or invalid UTF-8 comes back unchanged.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.stmt, 2));
            values_[std::move(key)] =
                std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(select.stmt, 2)));
        } else if (type == kTypeInt) {
            values_[std::move(key)] = static_cast<int>(sqlite3_column_int64(select.stmt, 2));
        } else if (type == kTypeFloat) {
            values_[std::move(key)] = static_cast<float>(sqlite3_column_double(select.stmt, 2));
        } else {
            // The row is left out of memory but stays in the file, because a normal commit touches
            // just the pending keys. DeleteAll or a full rewrite does remove it.
            Log::Warningf("[KeyValueStore] Skipping key '{}' of unknown type '{}'.", key, type);
        }
    }
    if (rc != SQLITE_DONE) {
        // An error midway discards the rows already read, so that a partial set is not taken for
        // the whole store.
        values_.clear();
        return false;
    }
    return true;
}

// The database must be closed before this is called. For "a.db" the new name is
// "a.db.corrupt-20261231-235959", and with "-1", "-2" and so on added while that name is taken.
bool KeyValueStore::MoveAside(const std::string& path) {
    const std::string stamp = Timestamp();
    std::string aside = path + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    if (ec && fs::exists(path)) {
        Log::Errorf("[KeyValueStore] Cannot move '{}' aside: {}", path, ec.message());
        return false;
    }
    // Keep the logs beside the moved file, under the names SQLite looks for.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code companionEc;
        if (fs::exists(path + suffix, companionEc)) fs::rename(path + suffix, aside + suffix, companionEc);
    }
    // The shared-memory file is only an index that SQLite rebuilds from the log, so it is removed
    // and not kept. Left behind, it would sit beside the new database as if it belonged to it.
    fs::remove(path + "-shm", ec);
    Log::Errorf("[KeyValueStore] Moved the damaged settings file to '{}'.", aside);
    AddNotice(Notice::Kind::MovedAside, aside);
    return true;
}

void KeyValueStore::CloseDatabase() {
    // Statements are finalised before the connection is closed; with any left, sqlite3_close_v2
    // would keep the connection alive until the last one went. Every pointer ends up null, so a
    // second call does nothing.
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::Close() {
    // Must come before the resets below, since Save needs the path, the flags and the pending
    // keys. A read-only store may have no handle but still gets a last try at writing; a
    // memory-only store has nowhere to save to.
    if ((db_ || readOnly_) && hasPendingChanges() && !Save()) {
        Log::Errorf("[KeyValueStore] Unsaved settings lost when closing '{}'.", path_);
    }
    CloseDatabase();
    values_.clear();
    pending_.clear();
    deleteAllPending_ = false;
    openFailed_ = false;
    failureReported_ = false;
    writeProblemNoticed_ = false;
    recreatePending_ = false;
    notices_.clear();
    readOnly_ = false;
    writeProblem_.clear();
    path_.clear();
    vfs_.clear();
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetAs(key, defaultValue);
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    return GetAs(key, defaultValue);
}

// Types are not converted: after SetInt("volume", 5), GetFloat("volume", 1.0f) returns 1.0.
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    return GetAs(key, defaultValue);
}

// Looks at the key alone, so it can be true while a getter of another type still returns its
// default.
bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

std::vector<std::string> KeyValueStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& entry : values_)
        if (std::string_view(entry.first).starts_with(prefix)) keys.push_back(entry.first);
    // The map has no order of its own. Sorting compares characters, not numbers, so "item10" comes
    // before "item2".
    std::sort(keys.begin(), keys.end());
    return keys;
}

void KeyValueStore::Put(const std::string& key, Value&& value) {
    // The only copy the store keeps; Save binds it where it lies.
    values_.insert_or_assign(key, std::move(value));
    // Only the key is recorded, so setting it five times before a Save writes one row with the
    // last value. Setting a value equal to the old one marks the key as well.
    pending_.insert(key);
}

void KeyValueStore::SetString(const std::string& key, std::string value) {
    Put(key, Value(std::in_place_type<std::string>, std::move(value)));
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Put(key, Value(value));
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    Put(key, Value(value));
}

void KeyValueStore::SetStrings(std::vector<std::pair<std::string, std::string>> values) {
    // Values are moved out of the argument in list order, so the last entry wins when a key
    // appears twice.
    for (auto& [key, value] : values) Put(key, Value(std::in_place_type<std::string>, std::move(value)));
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // A key that was only set since the last Save is already pending.
    if (values_.erase(key) > 0) pending_.insert(key);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // Earlier changes are void once the table is to be cleared. Keys set afterwards become pending
    // again and are written after the clearing: DeleteAll, SetInt("a", 1) and Save leave just "a"
    // in the file.
    pending_.clear();
    deleteAllPending_ = true;
}

bool KeyValueStore::Save() {
    if (openFailed_) {
        if (!failureReported_) {
            Log::Errorf("[KeyValueStore] Settings not saved: '{}' could not be opened.", path_);
            failureReported_ = true;
        }
        return false;
    }
    // With nothing pending the file is not touched, so a moved or read-only file goes unnoticed
    // until there is a change to write.
    if (!hasPendingChanges()) return true;
    if (readOnly_ && !ReopenWritable()) {
        Log::Errorf("[KeyValueStore] Settings not saved: '{}' cannot be written ({}); changes kept.", path_,
                    writeProblem_);
        NoticeWriteProblem();
        return false;
    }
    // A commit into a file that is no longer at the path would be lost at exit.
    if (db_ && FileHasMoved()) recreatePending_ = true;
    // The flag outlives a failed attempt on purpose. That attempt leaves no handle, so the next
    // Save cannot ask FileHasMoved; without the flag it would reach the memory-only branch below
    // and drop the pending changes.
    if (recreatePending_ && !Recreate()) {
        Log::Errorf("[KeyValueStore] Settings not saved: '{}' cannot be made again ({}); changes kept.",
                    path_, writeProblem_);
        NoticeWriteProblem();
        return false;
    }
    // Only a memory-only store arrives here without a handle, the other cases having returned
    // above. Its changes count as saved because there is no file to write them to.
    if (!db_) {
        pending_.clear();
        deleteAllPending_ = false;
        return true;
    }
    // The reason is read before the rollback, which clears it.
    std::string problem;
    const auto commit = [&] {
        if (Commit()) return true;
        problem = sqlite3_errmsg(db_);
        // SQLite ends the transaction by itself after some errors, such as a full disk, and none
        // is open when BEGIN failed. A rollback is run only while one is still open.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        return false;
    };
    bool committed = commit();
    // The failed transaction is already over here, so the table can be created outside it. There
    // is one retry; if that fails too, the full rewrite stays pending for the next Save.
    if (!committed && TableLost() && Exec(db_, kSchema) == SQLITE_OK) {
        // Dropped while open: everything is written into the table made again.
        Log::Errorf("[KeyValueStore] '{}' lost its settings table while open; every setting is written "
                    "again.",
                    path_);
        AddNotice(Notice::Kind::TableRecreated, path_);
        RewriteAll();
        committed = commit();
    }
    if (!committed) {
        writeProblem_ = problem;
        Log::Errorf("[KeyValueStore] Saving '{}' failed: {}; changes kept for the next save.", path_,
                    writeProblem_);
        NoticeWriteProblem();
        return false;
    }
    // Cleared only after the commit succeeded, so each failure above leaves the changes to be
    // tried again.
    pending_.clear();
    deleteAllPending_ = false;
    writeProblem_.clear();
    writeProblemNoticed_ = false;
    return true;
}

bool KeyValueStore::BindAndRun(sqlite3_stmt* statement, const std::string& key, const Value* value) {
    // Bound as SQLITE_STATIC: key and value are the store's own and stay untouched until the
    // statement is reset below.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // A null value means the statement is the delete, whose only parameter is the key. The upsert
    // also takes the type tag and the value; a float widened to double comes back exactly when
    // LoadAll narrows it.
    if (value) {
        if (const auto* text = std::get_if<std::string>(value)) {
            sqlite3_bind_text(statement, 2, kTypeString, -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        } else if (const auto* number = std::get_if<int>(value)) {
            sqlite3_bind_text(statement, 2, kTypeInt, -1, SQLITE_STATIC);
            sqlite3_bind_int64(statement, 3, *number);
        } else {
            sqlite3_bind_text(statement, 2, kTypeFloat, -1, SQLITE_STATIC);
            sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(*value)));
        }
    }
    const int rc = sqlite3_step(statement);
    // The statement is reused for the next key, so it has to be reset, and its bindings are
    // cleared so that it keeps no pointers into the map.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::Commit() {
    const auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    if (!run(begin_)) return false;
    // Clearing comes before the keys; the other way round it would wipe the rows just written. An
    // early return leaves the transaction open, and Save, which calls this, rolls it back.
    if (deleteAllPending_ && !run(deleteAll_)) return false;
    for (const std::string& key : pending_) {
        const auto it = values_.find(key);
        const bool ok =
            it == values_.end() ? BindAndRun(delete_, key, nullptr) : BindAndRun(upsert_, key, &it->second);
        if (!ok) return false;
    }
    return run(commit_);
}

}  // namespace engine
