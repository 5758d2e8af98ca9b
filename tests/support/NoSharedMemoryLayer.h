#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kestrova::test {

// While it lives, files under `folder` behave as on a FUSE mount with direct_io, or some network
// file systems: a shared mapping of them fails (ENODEV), so SQLite takes the write-ahead log and
// fails at its first read with SQLITE_IOERR_SHMMAP. SQLite's own "unix-none" layer, which has no
// shared memory at all, refuses the log outright instead. Through SQLite's table of system calls
// of its unix layer, which QtSql's SQLite shares with this process.
class SharedMappingRefused {
public:
    explicit SharedMappingRefused(const QString &folder)
    {
        prefix() = QFile::encodeName(QDir(folder).canonicalPath()) + '/';
        unixLayer()->xSetSystemCall(unixLayer(), "mmap",
                                    reinterpret_cast<sqlite3_syscall_ptr>(&refusingMmap));
    }
    ~SharedMappingRefused() { unixLayer()->xSetSystemCall(unixLayer(), "mmap", nullptr); }
    SharedMappingRefused(const SharedMappingRefused &) = delete;
    SharedMappingRefused &operator=(const SharedMappingRefused &) = delete;

private:
    static sqlite3_vfs *unixLayer() { return sqlite3_vfs_find("unix"); }
    static QByteArray &prefix()
    {
        static QByteArray folder;
        return folder;
    }
    static void *refusingMmap(void *address, size_t length, int protection, int flags, int fd, off_t offset)
    {
        char path[4096] = {};
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t read = ::readlink(link.constData(), path, sizeof(path) - 1);
        if ((flags & MAP_SHARED) && read > 0 && QByteArray(path, int(read)).startsWith(prefix())) {
            errno = ENODEV;
            return MAP_FAILED;
        }
        return ::mmap(address, length, protection, flags, fd, offset);
    }
};

} // namespace kestrova::test
