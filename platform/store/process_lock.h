#pragma once
// One program per store: an exclusive advisory lock on a file beside the store,
// held for the whole run. The operating system drops it when the process ends,
// however it ends (a crash, a kill, a power cut), so the file's content and age
// mean nothing: an empty file left by a kill, one carried from another computer
// or one left by a dead process never refuses a start. Only a live holder does.
#include <QString>

namespace store::detail {

class ProcessLock {
public:
    enum class Result { Taken, HeldElsewhere, Failed };

    ProcessLock() = default;
    ~ProcessLock() { release(); }
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Creates the file when missing (never truncates or writes it) and takes the
    // lock without waiting. A lock file the user may not write is locked all the
    // same: the lock needs only to open it. A second ProcessLock on the same file, in this process
    // or another, gets HeldElsewhere while this one holds it.
    Result take(const QString& path);
    void release();
    bool held() const;
    QString error() const { return error_; }  // why take() Failed

private:
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE
#else
    int fd_ = -1;
#endif
    QString error_;
};

}  // namespace store::detail
