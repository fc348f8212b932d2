/*
 * Take claims a folder by holding an exclusive flock on a file inside it, and Release or the
 * destructor gives it up. The order inside Take is folder, lock file, lock, and fd_ is set last,
 * so a Take that fails leaves the object holding nothing.
 */
#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    // Closing the descriptor drops the flock; the lock file itself stays on disk.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLock::Status FolderLock::Take(const std::string& folder, std::string* reason) {
    // A lock already held goes first, even if the new folder then proves unusable.
    Release();
    auto fail = [&](Status s, std::string why) {
        if (reason) *reason = std::move(why);
        return s;
    };
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return fail(Status::Unusable, "it is a file, not a folder");
    } else if (errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail(Status::Unusable, ec.message());
    } else {
        return fail(Status::Unusable, std::strerror(errno));
    }
    // Settings and records are replaced by writing a new file beside the old one and
    // renaming it over, so the folder itself must take new files.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return fail(Status::Unusable, std::strerror(errno));
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Status::Unusable, std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so the flock error is kept before it.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return fail(Status::InUse, "it is in use by another running copy");
        return fail(Status::Unusable, std::strerror(err));
    }
    fd_ = fd;
    return Status::Held;
}

}  // namespace engine
