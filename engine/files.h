#pragma once
// Whole-file reads and writes. Writes that must survive a crash replace the file
// atomically (temporary file, fsync, rename, fsync of the folder) and go through one
// serial background writer so the frame never waits on the disk.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // The size of a regular file, or nullopt when `path` is missing or not a file.
    static std::optional<uint64_t> Size(const std::string& path);
    static bool Read(const std::string& path, std::string& out);
    // Replaces `path` atomically. When `backup` is given, the previous complete file
    // is kept under that name first. `error`, when given, receives the reason a write
    // failed.
    static bool WriteAtomic(const std::string& path, std::string_view content,
                            const std::string& backup = {}, std::string* error = nullptr);
    // Queues an atomic write on the background writer; a later write to the same path
    // that is still queued replaces it (the replaced write's `done` is never called).
    // `done`, when given, runs on the writer thread with whether the file was replaced.
    static void WriteAtomicAsync(const std::string& path, std::string content,
                                 const std::string& backup = {},
                                 std::function<void(bool)> done = {});
    // The same, for writers that report a failure's reason: `done` runs on the writer
    // thread with whether the file was replaced and, when not, why.
    using WriteReport = std::function<void(bool ok, const std::string& error)>;
    static void WriteAtomicAsyncReport(const std::string& path, std::string content,
                                       WriteReport done);
    // Waits until every queued write is on disk.
    static void FlushWrites();
    static bool MakeDirs(const std::string& path);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace engine
