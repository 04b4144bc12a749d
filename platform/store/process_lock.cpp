#include "store/process_lock.h"

#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace store::detail {

#ifdef _WIN32

ProcessLock::Result ProcessLock::take(const QString& path) {
    release();
    // Not inheritable (no security attributes): a program we start never holds it.
    const auto name = reinterpret_cast<const wchar_t*>(path.utf16());
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD code = h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    // A lock file left read-only (copied from a CD, marked by hand) is locked
    // through a read handle: the lock needs no right to write the file.
    if (h == INVALID_HANDLE_VALUE && code == ERROR_ACCESS_DENIED)
        h = CreateFileW(name, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = QStringLiteral("CreateFile failed (%1)").arg(code);
        return Result::Failed;
    }
    OVERLAPPED at = {};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        code = GetLastError();
        CloseHandle(h);
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_SHARING_VIOLATION) return Result::HeldElsewhere;
        error_ = QStringLiteral("LockFileEx failed (%1)").arg(code);
        return Result::Failed;
    }
    handle_ = h;
    return Result::Taken;
}

void ProcessLock::release() {
    if (!handle_) return;
    // Closing the handle drops the lock; the file stays, as it means nothing.
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

bool ProcessLock::held() const { return handle_ != nullptr; }

#else

ProcessLock::Result ProcessLock::take(const QString& path) {
    release();
    // O_CLOEXEC: a program we start (a viewer, a shell) never inherits the lock.
    const QByteArray name = QFile::encodeName(path);
    auto openAs = [&name](int flags) {
        int opened = -1;
        do {
            opened = ::open(name.constData(), flags | O_CLOEXEC, 0644);
        } while (opened < 0 && errno == EINTR);
        return opened;
    };
    int fd = openAs(O_RDWR | O_CREAT);
    if (fd < 0) {
        const int code = errno;
        // A lock file left read-only (or owned by another user) is locked through a
        // read-only descriptor: flock needs no right to write the file.
        if (code == EACCES || code == EPERM || code == EROFS) fd = openAs(O_RDONLY);
        if (fd < 0) {
            error_ = QString::fromLocal8Bit(std::strerror(code));
            return Result::Failed;
        }
    }
    // flock, not fcntl: its lock belongs to this open file, so a second open in the
    // same process is refused too, and closing some other descriptor of the file
    // (SQLite opens and closes its own) cannot drop it.
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) return Result::HeldElsewhere;
        error_ = QString::fromLocal8Bit(std::strerror(code));
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

void ProcessLock::release() {
    if (fd_ < 0) return;
    // Closing drops the lock; the file stays, as it means nothing.
    ::close(fd_);
    fd_ = -1;
}

bool ProcessLock::held() const { return fd_ >= 0; }

#endif

}  // namespace store::detail
