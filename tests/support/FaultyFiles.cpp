/*
 * Registers an SQLite VFS that hands its calls to the default one, except where a flag in `faults`
 * makes it refuse with an SQLite code and an errno. xOpen places the real file right behind its
 * own FaultyFile and installs `methods`, whose functions step over to that inner file. The flags
 * are read at each call, so most faults can be switched on while a database is open, but
 * `unreadable` acts only at opening. faultyVfs() has to run first, as it finds the real VFS that
 * everything else calls. All state is global and has no lock.
 */
#include "support/FaultyFiles.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

namespace nvtest {

namespace {

FileFaults faults;
sqlite3_vfs* real = nullptr;
// The errno of the last injected fault, kept until fileFaults() is called again.
int injectedErrno = 0;

// SQLite allocates szOsFile bytes and knows them only as a sqlite3_file, so `base` must stay the
// first member for the cast in of() to hold. The real VFS's file fills the bytes after this
// struct.
struct FaultyFile {
    sqlite3_file base;
    // True for the database itself, false for its journal, WAL and temporary files.
    bool main;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* of(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f); }
sqlite3_file* in(sqlite3_file* f) { return of(f)->inner(); }

int fail(int rc, int err) {
    injectedErrno = err;
    return rc;
}

int xClose(sqlite3_file* f) { return in(f)->pMethods->xClose(in(f)); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return in(f)->pMethods->xRead(in(f), p, n, at); }
// A full disk stops writes to every file, the journal and WAL included, while a read-only file
// stops them for the main database only.
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (faults.diskFull) return fail(SQLITE_FULL, ENOSPC);
    if (faults.readOnlyFile && of(f)->main) return fail(SQLITE_READONLY, EBADF);
    return in(f)->pMethods->xWrite(in(f), p, n, at);
}
// Truncating can also lengthen a file, and only that needs space. With 8192 bytes now, a cut to
// 4096 still works on a full disk, but 12288 fails.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 now = 0;
    in(f)->pMethods->xFileSize(in(f), &now);
    if (faults.diskFull && size > now) return fail(SQLITE_FULL, ENOSPC);
    return in(f)->pMethods->xTruncate(in(f), size);
}
int xSync(sqlite3_file* f, int flags) { return in(f)->pMethods->xSync(in(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return in(f)->pMethods->xFileSize(in(f), size); }
int xLock(sqlite3_file* f, int l) { return in(f)->pMethods->xLock(in(f), l); }
int xUnlock(sqlite3_file* f, int l) { return in(f)->pMethods->xUnlock(in(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return in(f)->pMethods->xCheckReservedLock(in(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return in(f)->pMethods->xFileControl(in(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return in(f)->pMethods->xDeviceCharacteristics(in(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** pp) {
    if (faults.diskFull && extend) {
        // Growing the shared index takes space: only regions already there are handed out.
        const int rc = in(f)->pMethods->xShmMap(in(f), region, size, 0, pp);
        // Asked not to extend, the real layer answers SQLITE_OK with a null pointer for a region
        // that does not exist yet. That answer is turned into the disk-full error here; real
        // errors pass through.
        if (rc != SQLITE_OK || *pp) return rc;
        return fail(SQLITE_IOERR_SHMSIZE, ENOSPC);
    }
    if (faults.readOnlyFolder) return fail(SQLITE_READONLY_CANTINIT, EACCES);
    return in(f)->pMethods->xShmMap(in(f), region, size, extend, pp);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return in(f)->pMethods->xShmLock(in(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return in(f)->pMethods->xShmUnmap(in(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** pp) { return in(f)->pMethods->xFetch(in(f), at, n, pp); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return in(f)->pMethods->xUnfetch(in(f), at, p); }

// Filled by position, so the order must follow SQLite's struct. Version 3 is what makes SQLite
// look at xFetch and xUnfetch.
const sqlite3_io_methods methods = {3,           xClose,       xRead,         xWrite,    xTruncate,
                                    xSync,       xFileSize,    xLock,         xUnlock,   xCheckReservedLock,
                                    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                    xShmBarrier, xShmUnmap,    xFetch,        xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded.
    file->pMethods = nullptr;
    FaultyFile* f = of(file);
    f->main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (f->main && faults.unreadable) return fail(SQLITE_CANTOPEN, EACCES);
    // The open is downgraded, not refused. CREATE goes too, since SQLite allows it only together
    // with READWRITE.
    if (f->main && faults.readOnlyFile && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // Only a file that would have to be made is refused; one already there still opens. Temporary
    // files come with a null name and are let through.
    if (faults.readOnlyFolder && (flags & SQLITE_OPEN_CREATE) && name && access(name, F_OK) != 0)
        return fail(SQLITE_CANTOPEN, EACCES);
    const int rc = real->xOpen(real, name, f->inner(), flags, outFlags);
    if (rc == SQLITE_OK) file->pMethods = &methods;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int sync) {
    if (faults.readOnlyFolder) return fail(SQLITE_IOERR_DELETE, EACCES);
    return real->xDelete(real, name, sync);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* xDlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return real->xDlSym(real, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    // The real layer knows nothing of an injected fault, so the remembered errno goes first.
    if (injectedErrno) return injectedErrno;
    return real->xGetLastError(real, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }

}  // namespace

// Forgets the last injected errno at each call, so FaultScope, which comes through here at both
// ends, clears it along with the flags.
FileFaults& fileFaults() {
    injectedErrno = 0;
    return faults;
}

const char* faultyVfs() {
    // Static because SQLite keeps the pointer after registration; the lambda below fills it once,
    // on the first call.
    static sqlite3_vfs vfs{};
    static const bool registered = [] {
        real = sqlite3_vfs_find(nullptr);
        vfs.iVersion = 2;
        // Room for both structs in one allocation, which is what lets inner() find the real file
        // directly behind.
        vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = "nomvale-faulty";
        vfs.xOpen = xOpen;
        vfs.xDelete = xDelete;
        vfs.xAccess = xAccess;
        vfs.xFullPathname = xFullPathname;
        vfs.xDlOpen = xDlOpen;
        vfs.xDlError = xDlError;
        vfs.xDlSym = xDlSym;
        vfs.xDlClose = xDlClose;
        vfs.xRandomness = xRandomness;
        vfs.xSleep = xSleep;
        vfs.xCurrentTime = xCurrentTime;
        vfs.xGetLastError = xGetLastError;
        vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps this from becoming the default VFS, so only connections that ask for it by
        // name meet the faults.
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return registered ? vfs.zName : nullptr;
}

}  // namespace nvtest
