#pragma once
// A SQLite VFS over the system's default one that watches and slows the store's syncs, for the
// tests and benchmarks of the store's trip to the disk. Installed (once, as the default VFS of the
// process, before the store opens its file), it passes everything to the system's VFS, and:
// - xSync waits `delayMs` first (a slow disk), and while `held` is set (a disk that does not
//   answer yet; at most 20 s);
// - it counts the syncs, and those made in the thread that installed it (the GUI thread);
// - `logUnsynced` says whether a write to a write-ahead log ("-wal") has not been followed by a
//   sync of that log yet: a commit made since the last sync is not on the disk.
// Linked with the system's libsqlite3, the library Qt's SQLite driver uses.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace testsupport {

class SyncWatchVfs {
public:
    static std::atomic<int>& delayMs() { static std::atomic<int> value{0}; return value; }
    static std::atomic<bool>& held() { static std::atomic<bool> value{false}; return value; }
    static std::atomic<long>& syncs() { static std::atomic<long> value{0}; return value; }
    static std::atomic<long>& syncsInInstallingThread() { static std::atomic<long> value{0}; return value; }
    static std::atomic<bool>& logUnsynced() { static std::atomic<bool> value{false}; return value; }

    // Registers the VFS as the default one; true when it is (also when it already was).
    static bool install()
    {
        static const bool installed = [] {
            base() = sqlite3_vfs_find(nullptr);
            if (!base())
                return false;
            installingThread() = std::this_thread::get_id();
            static sqlite3_vfs vfs = *base();
            vfs.zName = "velmora_sync_watch";
            vfs.szOsFile = static_cast<int>(sizeof(File)) + base()->szOsFile;
            vfs.xOpen = &open;
            return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
        }();
        return installed;
    }

private:
    struct File {
        sqlite3_file file; // first: SQLite sees this
        bool log;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_vfs*& base() { static sqlite3_vfs* value = nullptr; return value; }
    static std::thread::id& installingThread() { static std::thread::id value; return value; }
    static File* self(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        File* own = self(file);
        own->file.pMethods = nullptr;
        const std::size_t length = name ? std::strlen(name) : 0;
        own->log = length > 4 && std::strcmp(name + length - 4, "-wal") == 0;
        const int rc = base()->xOpen(base(), name, own->real(), flags, outFlags);
        if (rc != SQLITE_OK || !own->real()->pMethods)
            return rc;
        static sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            return m;
        }();
        static bool filled = false;
        if (!filled) {
            methods = *own->real()->pMethods;
            methods.xClose = [](sqlite3_file* f) { return self(f)->real()->pMethods->xClose(self(f)->real()); };
            methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return self(f)->real()->pMethods->xRead(self(f)->real(), b, n, o);
            };
            methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                if (self(f)->log)
                    logUnsynced() = true;
                return self(f)->real()->pMethods->xWrite(self(f)->real(), b, n, o);
            };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
                return self(f)->real()->pMethods->xTruncate(self(f)->real(), s);
            };
            methods.xSync = &sync;
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
                return self(f)->real()->pMethods->xFileSize(self(f)->real(), s);
            };
            methods.xLock = [](sqlite3_file* f, int l) { return self(f)->real()->pMethods->xLock(self(f)->real(), l); };
            methods.xUnlock = [](sqlite3_file* f, int l) {
                return self(f)->real()->pMethods->xUnlock(self(f)->real(), l);
            };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return self(f)->real()->pMethods->xCheckReservedLock(self(f)->real(), r);
            };
            methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
                return self(f)->real()->pMethods->xFileControl(self(f)->real(), op, a);
            };
            methods.xSectorSize = [](sqlite3_file* f) {
                return self(f)->real()->pMethods->xSectorSize(self(f)->real());
            };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return self(f)->real()->pMethods->xDeviceCharacteristics(self(f)->real());
            };
            methods.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) {
                return self(f)->real()->pMethods->xShmMap(self(f)->real(), i, s, e, p);
            };
            methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                return self(f)->real()->pMethods->xShmLock(self(f)->real(), o, n, fl);
            };
            methods.xShmBarrier = [](sqlite3_file* f) { self(f)->real()->pMethods->xShmBarrier(self(f)->real()); };
            methods.xShmUnmap = [](sqlite3_file* f, int d) {
                return self(f)->real()->pMethods->xShmUnmap(self(f)->real(), d);
            };
            methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return self(f)->real()->pMethods->xFetch(self(f)->real(), o, n, p);
            };
            methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return self(f)->real()->pMethods->xUnfetch(self(f)->real(), o, p);
            };
            filled = true;
        }
        own->file.pMethods = &methods;
        return rc;
    }

    static int sync(sqlite3_file* f, int flags)
    {
        ++syncs();
        if (std::this_thread::get_id() == installingThread())
            ++syncsInInstallingThread();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (held() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (const int delay = delayMs())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        const bool wasLog = self(f)->log && logUnsynced().exchange(false);
        const int rc = self(f)->real()->pMethods->xSync(self(f)->real(), flags);
        if (rc != SQLITE_OK && wasLog)
            logUnsynced() = true;
        return rc;
    }
};

} // namespace testsupport
