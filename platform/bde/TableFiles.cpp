#include "platform/bde/TableFiles.h"

#include "platform/bde/PosixFile.h"
#include "platform/bde/Problem.h"
#include "platform/win/FileWrites.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bde {
namespace {

std::filesystem::path Sibling(const std::filesystem::path& table, const char* upper,
                              const char* lower) {
    const std::string extension = table.extension().string();
    const bool lowerCase = extension.size() > 1 && extension[1] >= 'a' && extension[1] <= 'z';
    std::filesystem::path sibling = table;
    sibling.replace_extension(lowerCase ? lower : upper);
    return sibling;
}

FileStamp StampFromStat(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec,
            std::int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec};
}

} // namespace

TableFiles::TableFiles(std::filesystem::path path)
    : table(std::move(path)), lock(Sibling(table, ".LCK", ".lck")),
      temporary(Sibling(table, ".$DB", ".$db")) {}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw SystemProblem("cannot examine the file");
    }
    return StampFromStat(st);
}

DbFile::DbFile(std::filesystem::path path) : path_(std::move(path)) {
    Open();
}

DbFile::~DbFile() {
    ::close(fd_);
}

void DbFile::Open() {
    int fd = OpenRetrying(path_.c_str(), O_RDWR);
    writable_ = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = OpenRetrying(path_.c_str(), O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw Problem(ErrorKind::TableMissing, "the table does not exist");
        throw SystemProblem("cannot open the file");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Problem(ErrorKind::Corrupt, "it is not a file");
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    device_ = static_cast<std::uint64_t>(st.st_dev);
    inode_ = static_cast<std::uint64_t>(st.st_ino);
}

void DbFile::FollowPath() {
    const auto there = StampOf(path_);
    if (!there)
        throw Problem(ErrorKind::TableMissing, "the table file has gone");
    if (there->inode != inode_ || there->device != device_)
        Open();
}

FileStamp DbFile::Stamp() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw SystemProblem("cannot examine the file");
    return StampFromStat(st);
}

std::string DbFile::ReadAt(std::uint64_t at, std::size_t count) const {
    return bde::ReadAt(fd_, at, count, "cannot read the file");
}

void DbFile::Apply(const LogRecord& record) {
    if (!writable_)
        throw Problem(ErrorKind::AccessDenied, "the table file is read-only");
    if (record.fileSize > MaxTableFileSize)
        throw Problem(ErrorKind::Corrupt, "a logged change is larger than any table");
    for (const LogRange& range : record.ranges)
        WriteAt(fd_, range.offset, range.bytes, "cannot write the table");
    if (Stamp().size != record.fileSize)
        Truncate(fd_, record.fileSize, "cannot write the table");
}

void DbFile::Sync() {
    if (writable_)
        SyncData(fd_, "cannot write the table to disk");
}

void ReplaceTableFile(const TableFiles& files, const std::string& bytes) {
    // Through the engine's own calls, so that a fault a test injects reaches the write.
    const bool replaced = win::ReplaceFile(files.table, files.temporary, [&bytes](int fd) {
        WriteAt(fd, 0, bytes, "cannot write the table");
        SyncAll(fd, "cannot write the table to disk");
        return true;
    });
    if (!replaced)
        throw SystemProblem("cannot replace the table file");
    win::SyncFolderOf(files.table); // the new table must outlast a crash
}

} // namespace bde
