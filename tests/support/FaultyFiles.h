// An SQLite file layer over the real one that fails the way a troubled disk
// does, on real files: a full disk, a read-only file or folder, a file that
// cannot be read. Tests run as root, and root writes through permission bits,
// so these faults are made here, where the store meets its files.
#pragma once
#include <string>

namespace nvtest {

struct FileFaults {
    bool diskFull = false;        // writes and growth fail with "disk full"
    bool readOnlyFile = false;    // the store opens read-only
    bool readOnlyFolder = false;  // no file can be made or removed beside it
    bool unreadable = false;      // the store cannot be opened at all
};

// The faults in force; all off between tests.
FileFaults& fileFaults();
// The name to pass as StoreOptions::vfs (registered on first use).
const char* faultyVfs();

// Turns the faults off when it goes.
class FaultScope {
public:
    FaultScope() { fileFaults() = {}; }
    ~FaultScope() { fileFaults() = {}; }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;
};

}  // namespace nvtest
