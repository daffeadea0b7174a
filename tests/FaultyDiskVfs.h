/*
 * Passes SQLite's file calls on to the default VFS and makes chosen ones fail according to one
 * shared State. Register copies the default VFS and swaps in its own open, delete and access
 * functions; Open then sets up a wrapper whose method table receives the later calls on that file.
 * The state is consulted at each call, so a test can switch a fault on while a database is open.
 * It is shared by the whole process and keeps its values between tests until someone resets them.
 */
#pragma once

// An SQLite VFS over the system's own that behaves like a disk going bad, for tests: read-only
// (files open for reading only, nothing can be created or written) or full (writes fail with
// SQLITE_FULL once a budget of bytes is spent). Tests run as root in CI, where chmod stops nothing,
// so the faults are made here instead of in the file system.
//
//     FaultyDiskVfs::Register();
//     FaultyDiskVfs::state().readOnly = true;
//     store.Open(path, FaultyDiskVfs::kName);

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

namespace test_support {

class FaultyDiskVfs {
  public:
    static constexpr const char* kName = "hv-faulty-disk";

    struct State {
        bool readOnly = false;
        int64_t writeBudget = -1;  // bytes that may still be written; -1: no limit
        // Counts refusals made by Write alone; refused opens, deletes and truncations don't show
        // here.
        int refusedWrites = 0;
    };
    static State& state() {
        static State s;
        return s;
    }

    // Has to run before a database is opened with kName; repeated calls return at once.
    static void Register() {
        static bool done = false;
        if (done) return;
        done = true;
        sqlite3_initialize();
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer after registration instead of copying the
        // struct.
        static sqlite3_vfs vfs;
        // Copying the whole struct keeps the members not replaced below, such as the path limit
        // and the sleep and time functions.
        vfs = *real;
        vfs.zName = kName;
        vfs.pAppData = real;
        // SQLite allocates this many bytes for each open file, so it must cover the wrapper and
        // the real VFS's own file object: 16 and 120 bytes would make 136.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = &Open;
        vfs.xDelete = &Delete;
        vfs.xAccess = &Access;
        // The 0 leaves the default VFS as it was, so only connections that ask for kName meet the
        // faults.
        sqlite3_vfs_register(&vfs, 0);
    }

  private:
    // What SQLite sees as its file. `base` must stay the first member, because the same pointer is
    // cast between sqlite3_file and File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // right after this struct, in the same allocation
    };

    static sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
    static sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
        // real open has succeeded.
        f->base.pMethods = nullptr;
        // Files requested for reading only pass through unchanged. A main database loses its write
        // and create flags, while a journal or other file gets SQLITE_CANTOPEN.
        if (state().readOnly && (flags & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))) {
            // As on a read-only mount: the database opens for reading, nothing new can be made.
            if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = Real(vfs)->xOpen(Real(vfs), name, f->real, flags, outFlags);
        // The table follows the real file's version, so SQLite is not offered calls the real file
        // lacks.
        if (rc == SQLITE_OK && f->real->pMethods) f->base.pMethods = Methods(f->real->pMethods->iVersion);
        return rc;
    }

    // Only read-only mode blocks deletion; a spent write budget doesn't, and deleting gives no
    // budget back.
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        if (state().readOnly) return SQLITE_IOERR_DELETE;
        return Real(vfs)->xDelete(Real(vfs), name, syncDir);
    }

    // Only the question "is it writable?" gets a changed answer; existence checks still report the
    // truth.
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        const int rc = Real(vfs)->xAccess(Real(vfs), name, flags, out);
        if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && state().readOnly) *out = 0;
        return rc;
    }

    // Closes the real file only; the memory holding both objects belongs to SQLite.
    static int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset);
    }
    // Read-only mode is tested first, so its refusals leave the budget untouched.
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        State& s = state();
        if (s.readOnly) {
            ++s.refusedWrites;
            return SQLITE_READONLY;
        }
        if (s.writeBudget >= 0) {
            // A write is refused whole, never cut short. With a budget of 100, a write of 200
            // fails and spends nothing, and a following write of 50 passes and leaves 50.
            if (amount > s.writeBudget) {
                ++s.refusedWrites;
                return SQLITE_FULL;
            }
            // Charged before the real write and whatever the offset, so overwriting existing bytes
            // costs as much as growing the file.
            s.writeBudget -= amount;
        }
        return RealOf(f)->pMethods->xWrite(RealOf(f), data, amount, offset);
    }
    // Refused in read-only mode without being counted; in full-disk mode it goes through and
    // refunds nothing.
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (state().readOnly) return SQLITE_READONLY;
        return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
    }
    // The shared-memory calls go straight to the real file, so neither fault affects them.
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
    }
    static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
        return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, p);
    }

    // Returns the method table for an interface version. The tables are static because an open
    // file keeps pointing at its table until it is closed; the first call builds all three.
    static const sqlite3_io_methods* Methods(int version) {
        static sqlite3_io_methods methods[3];
        static bool made = false;
        if (!made) {
            made = true;
            for (int v = 1; v <= 3; ++v) {
                sqlite3_io_methods& m = methods[v - 1];
                m = {v,
                     &Close,
                     &Read,
                     &Write,
                     &Truncate,
                     &Sync,
                     &FileSize,
                     &Lock,
                     &Unlock,
                     &CheckReservedLock,
                     &FileControl,
                     &SectorSize,
                     &DeviceCharacteristics,
                     nullptr,
                     nullptr,
                     nullptr,
                     nullptr,
                     nullptr,
                     nullptr};
                // The version tells SQLite which members exist: shared memory from 2,
                // memory-mapped fetches from 3. In a lower table they stay null and SQLite doesn't
                // call them.
                if (v >= 2) {
                    m.xShmMap = &ShmMap;
                    m.xShmLock = &ShmLock;
                    m.xShmBarrier = &ShmBarrier;
                    m.xShmUnmap = &ShmUnmap;
                }
                if (v >= 3) {
                    m.xFetch = &Fetch;
                    m.xUnfetch = &Unfetch;
                }
            }
        }
        // Versions outside 1..3 are brought into range before indexing: 0 uses the first table, 4
        // the third.
        return &methods[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
    }
};

}  // namespace test_support
