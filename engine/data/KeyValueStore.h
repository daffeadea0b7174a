#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored settings: typed values under text keys in one SQLite file.
//
// Every value is held in memory; Set and Delete change only memory until Save(), which commits all
// pending changes in one transaction. Several Set calls followed by one Save are therefore atomic:
// after a crash at any point the file holds the state of the last successful Save, whole.
// A store that was never opened works in memory only. A file that is not a database or fails the
// integrity check is moved aside as "<file>.corrupt-<timestamp>" and the store starts empty.
// A file that can be read but not written (a read-only folder or disk) is loaded read-only: the
// values are there, changes stay pending in memory and each Save tries to open it for writing
// again. A failed commit (a full disk) keeps its changes pending the same way. A file that was
// moved or deleted while open is noticed before the next commit, which then writes every value to
// a new file at the same path.
// Not thread-safe: use it from the main thread.
class KeyValueStore {
  public:
    // Something that happened to the file which the player should hear about.
    struct Notice {
        enum class Kind {
            CannotWrite,     // a save (or the open) could not write; once until a save succeeds
            MovedAside,      // the file was damaged and moved aside; the store started empty
            TableRecreated,  // the file had lost its settings table; the store started empty
            Recreated,       // the file was moved or deleted while open; all values written anew
        };
        Kind kind;
        std::string detail;  // the write problem or the moved file's path
    };

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Loads the file (created when missing, with its folder). On failure the store keeps working in
    // memory and Save() reports false. Opening again saves and closes the previous file first.
    // `vfs` names a registered SQLite VFS (tests simulate read-only and full disks with one).
    bool Open(const std::string& path, const char* vfs = nullptr);
    // Saves pending changes and closes the file; the store is then empty and in memory.
    void Close();
    bool isOpen() const { return db_ != nullptr || readOnly_; }
    // Loaded, but changes cannot be committed until the file can be written again.
    bool isReadOnly() const { return readOnly_; }
    // Why the last Save (or the open) could not write the file; empty after a good commit.
    const std::string& writeProblem() const { return writeProblem_; }
    const std::string& path() const { return path_; }
    // The notices gathered since the last call, oldest first.
    std::vector<Notice> TakeNotices();

    // A value stored with another type reads as the default.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool HasKey(const std::string& key) const;
    // Every key that starts with `prefix`, in key order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // Sets all of them; the next Save commits them together.
    void SetStrings(std::vector<std::pair<std::string, std::string>> values);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits every pending change in one transaction. False, with an error log, when the commit
    // fails; the changes then stay pending for the next Save. True in memory-only mode.
    // The values are bound straight from the store's own copies, so Save copies none of them.
    bool Save();
    bool hasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }

    // Local date and time as "20261231-235959": sorts as it happened; names copies put aside.
    static std::string Timestamp();

  private:
    using Value = std::variant<std::string, int, float>;

    bool OpenDatabase(const std::string& path);
    bool OpenReadOnly(const std::string& path, std::string& reason);
    // Opens the loaded file for writing again, keeping the values in memory.
    bool ReopenWritable();
    // Opens the file for writing (with `flags` added to read-write) and readies it; false, with
    // `writeProblem_` saying why and nothing left open, when it cannot be written.
    bool OpenForWriting(int flags);
    // The journal, the table and the statements of a file open for writing.
    int PrepareForWriting();
    bool LoadAll();
    // The file once held tables but no longer holds ours.
    bool TableLost();
    // An SQLite result code; SQLITE_OK when every statement is ready.
    int PrepareStatements();
    bool Commit();
    bool BindAndRun(sqlite3_stmt* statement, const std::string& key, const Value* value);
    void CloseDatabase();
    bool MoveAside(const std::string& path);
    // Loads a write-ahead-logged file from a private copy, for a folder where its index cannot
    // be made.
    bool LoadFromPrivateCopy(const std::string& path);
    // True when the open file is no longer the one at path_ (moved, deleted, replaced).
    bool FileHasMoved();
    // A new file at path_ (and its folder) that the next commit writes every value to.
    bool Recreate();
    // Marks every value for the next commit, over a cleared table.
    void RewriteAll();
    void AddNotice(Notice::Kind kind, std::string detail);
    void NoticeWriteProblem();
    void Put(const std::string& key, Value&& value);

    template <class T>
    T GetAs(const std::string& key, const T& defaultValue) const {
        const auto it = values_.find(key);
        const T* value = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }

    std::unordered_map<std::string, Value> values_;
    // Keys changed since the last Save, in key order: one still in values_ is written from there,
    // one no longer there is deleted.
    std::set<std::string, std::less<>> pending_;
    bool deleteAllPending_ = false;

    std::string path_;
    std::string vfs_;
    bool openFailed_ = false;
    bool readOnly_ = false;
    std::string writeProblem_;
    bool failureReported_ = false;
    bool writeProblemNoticed_ = false;
    bool recreatePending_ = false;
    std::vector<Notice> notices_;
    sqlite3* db_ = nullptr;
    // Prepared once per open file, finalised when it closes.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
