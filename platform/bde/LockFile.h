#pragma once
// The lock file beside a table. Two bytes carry the locks, as open-file-description locks
// (F_OFD_SETLK): they belong to this descriptor, not to the process, so closing another
// descriptor of the file keeps them, and two Tables of one process conflict like two
// processes do. A process that dies loses them with its descriptors.
//
//   mode                         byte O   byte W
//   shared open (Open..Close)    read     -
//   read (one operation)         read     read
//   write (one change)           read     write
//   exclusive (Create)           write    write
//
// The rest of the file is the table's change count and redo log (RedoLog).

#include <cstdint>
#include <filesystem>

namespace bde {

class LockFile {
public:
    // Opens (creates) the lock file; throws Problem when it cannot.
    explicit LockFile(const std::filesystem::path& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Shared open lock, waiting out a Create under way. Held until the LockFile goes.
    void HoldOpen();
    // Exclusive lock without waiting; false when anyone holds the table open or is
    // changing it. Held until the LockFile goes.
    bool TryExclusive();

    // The read or write lock around one operation.
    class Guard {
    public:
        Guard(LockFile& file, bool write);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        LockFile& file_;
    };

    int Descriptor() const { return fd_; } // for the redo log

private:
    enum Byte : short { OpenByte = 0, WriteByte = 1 };
    bool SetLock(Byte byte, short type, bool wait);
    int fd_ = -1;
};

} // namespace bde
