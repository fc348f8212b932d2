/*
 * Answers questions about files, reads them whole and replaces them in one step. A write goes to a
 * temporary name, is flushed, and is then renamed over the target, so the path holds either the
 * old content or the new. The asynchronous calls queue jobs for one background thread, which runs
 * the same WriteAtomic and so takes the same process-wide lock. FlushWrites waits until that queue
 * is empty and the job in hand has reported.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

bool Files::Exists(const std::string& path) {
    // With an error code the call reports a failure as false and does not throw.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<uint64_t> Files::Size(const std::string& path) {
    struct stat st {};
    // Only regular files have a size here; a directory or a missing path gives nullopt.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

// If the file cannot be opened, `out` keeps its old content. After a read error it holds what was
// read up to then, so check the result before using it.
bool Files::Read(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Flushes the directory that holds `file`, since a rename is a change to the directory and not to
// the file's data. A bare name such as "a.txt" has no parent part, so "." is opened.
static bool FsyncDir(const std::string& file) {
    std::string dir = fs::path(file).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

namespace {
// Writers of one process take turns: they share each path's temporary name (a fixed
// name, so a write cut short by a kill leaves one stray file, not one per attempt).
std::mutex g_atomicWrites;
// A process forked while another thread writes gets the lock free, not held forever.
const bool g_forkSafe = [] {
    ::pthread_atfork([] { g_atomicWrites.lock(); }, [] { g_atomicWrites.unlock(); },
                     [] { g_atomicWrites.unlock(); });
    // The value has no meaning of its own; running the initialiser at start-up is what registers
    // the handlers.
    return true;
}();
}  // namespace

bool Files::WriteAtomic(const std::string& path, std::string_view content,
                        const std::string& backup, std::string* error) {
    // Held until the function returns, because two writers of one path would otherwise truncate
    // and rename the same temporary file.
    std::lock_guard turn(g_atomicWrites);
    // Every failure is logged and, when asked, handed back.
    auto fail = [error](std::string why) {
        Debug::LogError(why);
        if (error) *error = std::move(why);
        return false;
    };
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Format("Could not write {0}: {1}", tmp, std::strerror(errno)));
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        // write may take fewer bytes than asked. If it takes 4 of 10, `p` moves on by 4 and the
        // loop comes back for the other 6. A signal before any byte is written gives EINTR, and
        // the same piece is tried again.
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            std::string why = Format("Could not write {0}: {1}", tmp, std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(std::move(why));
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = Format("Could not flush {0}: {1}", tmp, std::strerror(errno));
        ::unlink(tmp.c_str());
        return fail(std::move(why));
    }
    if (!backup.empty() && Exists(path)) {
        // Keep the last complete file: a hard link, then an atomic rename onto the
        // backup name, so `path` itself is never missing.
        std::string btmp = backup + ".tmp";
        ::unlink(btmp.c_str());
        // A backup that cannot be made does not stop the write; the new content still replaces the
        // file.
        if (::link(path.c_str(), btmp.c_str()) == 0) {
            ::rename(btmp.c_str(), backup.c_str());
        }
    }
    // The temporary file lies next to the target, so both are in one directory and the rename can
    // replace the old file in one step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = Format("Could not replace {0}: {1}", path, std::strerror(errno));
        ::unlink(tmp.c_str());
        return fail(std::move(why));
    }
    FsyncDir(path);
    return true;
}

namespace {
struct Job {
    std::string path, content, backup;
    Files::WriteReport done;
};
// Runs queued writes one at a time on a single thread. `m_` guards the queue and both flags, and
// is released while a job is written and reported.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        // Run leaves only when the queue is empty, so jobs still waiting at exit are written
        // before the join returns.
        if (t_.joinable()) t_.join();
    }
    void Push(Job j) {
        std::lock_guard l(m_);
        for (auto& q : queue_)
            if (q.path == j.path) {
                // The newer job takes over the whole entry, its backup and report included, and
                // keeps the older one's place. A job already being written has left the queue, so
                // a new one for its path is added behind it.
                q = std::move(j);  // coalesce: only the newest content matters
                return;
            }
        queue_.push_back(std::move(j));
        // Started by the first job, so a process without asynchronous writes has no extra thread.
        if (!t_.joinable()) t_ = std::thread([this] { Run(); });
        cv_.notify_all();
    }
    void Flush() {
        std::unique_lock l(m_);
        // An empty queue is not enough: the last job is taken out before it is written, and
        // `busy_` covers it until its report has returned.
        done_.wait(l, [this] { return queue_.empty() && !busy_; });
    }

private:
    void Run() {
        std::unique_lock l(m_);
        for (;;) {
            cv_.wait(l, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) {
                if (stop_) return;
                continue;
            }
            Job j = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            // Unlocked during the write so that Push need not wait for the disk. The report runs
            // on this thread, also without the lock, so it may queue another write.
            l.unlock();
            std::string error;
            bool ok = Files::WriteAtomic(j.path, j.content, j.backup, &error);
            if (j.done) j.done(ok, error);
            l.lock();
            busy_ = false;
            done_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_, done_;
    std::deque<Job> queue_;
    bool busy_ = false, stop_ = false;
    std::thread t_;
};
Writer& TheWriter() {
    static Writer w;
    return w;
}
}  // namespace

void Files::WriteAtomicAsync(const std::string& path, std::string content,
                             const std::string& backup, std::function<void(bool)> done) {
    WriteReport report;
    // Wrapped only when there is something to call. Wrapping an empty function would give a report
    // that looks set, and calling it would throw.
    if (done) report = [done = std::move(done)](bool ok, const std::string&) { done(ok); };
    TheWriter().Push({path, std::move(content), backup, std::move(report)});
}

void Files::WriteAtomicAsyncReport(const std::string& path, std::string content,
                                   WriteReport done) {
    TheWriter().Push({path, std::move(content), {}, std::move(done)});
}

void Files::FlushWrites() { TheWriter().Flush(); }

bool Files::MakeDirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error still counts as success when the directory is there after all.
    return !ec || fs::is_directory(path);
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string Files::Join(const std::string& a, const std::string& b) {
    // An empty `a` adds no slash, which would turn a relative `b` into an absolute path. "x" and
    // "x/" both join with "y" to "x/y".
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace engine
