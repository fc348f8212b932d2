#pragma once
// A concurrent string map with per-key re-entrant locks. Plain reads and writes are
// safe from any thread; a read-change-write of one key holds that key's lock, so two
// threads updating one counter never lose an update. A thread that already holds a
// key may take it again (a nested update of the same key).
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

namespace sdk {

class LockMap {
  public:
    void Lock(const std::string& key);
    void Unlock(const std::string& key);
    bool IsLocked(const std::string& key) const;

  private:
    struct Owner {
        std::thread::id Thread;
        int Depth = 0;
    };
    mutable std::mutex m_;
    std::condition_variable freed_;
    std::unordered_map<std::string, Owner> owners_;
};

class VConcurrentDict {
  public:
    class KeyLock {
      public:
        KeyLock(LockMap& locks, std::string key) : locks_(&locks), key_(std::move(key)) {
            locks_->Lock(key_);
        }
        KeyLock(const KeyLock&) = delete;
        KeyLock& operator=(const KeyLock&) = delete;
        ~KeyLock() { locks_->Unlock(key_); }

      private:
        LockMap* locks_;
        std::string key_;
    };

    std::optional<std::string> TryGet(const std::string& key) const;
    void Set(const std::string& key, std::string value);
    bool Remove(const std::string& key);
    bool Contains(const std::string& key) const;
    size_t Size() const;
    void Clear();
    // A consistent copy of every entry (what a save writes).
    std::map<std::string, std::string> Snapshot() const;

    [[nodiscard]] std::unique_ptr<KeyLock> LockKey(const std::string& key) {
        return std::make_unique<KeyLock>(locks_, key);
    }

  private:
    mutable std::mutex m_;
    std::map<std::string, std::string> map_;
    LockMap locks_;
};

}  // namespace sdk
