#pragma once
// One running copy of the app per data folder: an exclusive advisory lock on a file in
// the folder, held while the FolderLock lives (the system drops it when the process
// ends, however it ends).
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Status { Held, InUse, Unusable };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Makes the folder when it is missing, checks that files can be made in it, and takes
    // the lock. On failure `reason` says why in a few words ("it is a file, not a folder",
    // the system's own reason such as "Permission denied").
    Status Take(const std::string& folder, std::string* reason = nullptr);
    bool Held() const { return fd_ >= 0; }
    void Release();

    static constexpr const char* kFileName = ".duoplay.lock";

private:
    int fd_ = -1;
};

}  // namespace engine
