/*
 * Guards a string map with one mutex held only for the length of a call, and keeps a separate
 * table of which thread owns which key for longer sequences. The two do not know each other: Set
 * and Remove never look at the key locks, so a read-change-write is exclusive only among callers
 * that all take the key's lock first.
 */
#include "sdk/core/v_concurrent_dict.h"

namespace sdk {

void LockMap::Lock(const std::string& key) {
    const auto me = std::this_thread::get_id();
    std::unique_lock lock(m_);
    for (;;) {
        auto it = owners_.find(key);
        if (it == owners_.end()) {
            owners_.emplace(key, Owner{me, 1});
            return;
        }
        if (it->second.Thread == me) {
            ++it->second.Depth;
            return;
        }
        // The wait gives up m_ while asleep, and the loop looks the key up again because a wake-up
        // may be spurious or concern another key.
        freed_.wait(lock);
    }
}

void LockMap::Unlock(const std::string& key) {
    std::lock_guard lock(m_);
    auto it = owners_.find(key);
    if (it == owners_.end() || it->second.Thread != std::this_thread::get_id()) return;
    if (--it->second.Depth == 0) {
        owners_.erase(it);
        // All waiters share one condition variable, so waking just one might pick a thread that
        // wants a different key.
        freed_.notify_all();
    }
}

bool LockMap::IsLocked(const std::string& key) const {
    std::lock_guard lock(m_);
    return owners_.count(key) > 0;
}

std::optional<std::string> VConcurrentDict::TryGet(const std::string& key) const {
    std::lock_guard lock(m_);
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    return it->second;
}

void VConcurrentDict::Set(const std::string& key, std::string value) {
    std::lock_guard lock(m_);
    map_[key] = std::move(value);
}

bool VConcurrentDict::Remove(const std::string& key) {
    std::lock_guard lock(m_);
    return map_.erase(key) > 0;
}

bool VConcurrentDict::Contains(const std::string& key) const {
    std::lock_guard lock(m_);
    return map_.count(key) > 0;
}

size_t VConcurrentDict::Size() const {
    std::lock_guard lock(m_);
    return map_.size();
}

void VConcurrentDict::Clear() {
    std::lock_guard lock(m_);
    map_.clear();
}

std::map<std::string, std::string> VConcurrentDict::Snapshot() const {
    std::lock_guard lock(m_);
    return map_;
}

}  // namespace sdk
