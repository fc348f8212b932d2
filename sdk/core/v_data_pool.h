#pragma once
// The SDK's persistent key-value pool: one JSON object of key -> JSON text of the
// value, kept in <data>/data/Sdk/Data.txt, read when the pool is first used and
// written when the app stops.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "sdk/core/json_util.h"
#include "sdk/core/v_concurrent_dict.h"
#include "sdk/core/v_file.h"
#include "sdk/core/v_services.h"
#include "sdk/core/v_singleton.h"

namespace sdk {

class VDataPool : public ITerminalService {
  public:
    static inline const std::string DataFile = "Sdk/Data";

    VDataPool();
    static VDataPool& Instance() { return VSingleton<VDataPool>::Instance(); }

    // The entries of a data file's `text` (key -> JSON text of the value; nulls left
    // out), or nullopt with `error` when it is no pool file.
    static std::optional<std::map<std::string, std::string>> ParseDataFile(std::string_view text,
                                                                           std::string* error);

    bool HasKey(const std::string& key) const { return cache.Contains(key); }

    // The stored value, or `def` when absent or not of kind T (nothing is stored).
    template <class T>
    T GetOrDefault(const std::string& key, T def) const {
        auto text = cache.TryGet(key);
        if (!text) return def;
        auto v = JsonUtil::FromJson<T>(*text);
        return v ? *v : def;
    }

    // The stored value; when absent or not of kind T, `valueIfAbsent` is stored and
    // returned.
    template <class T>
    T GetOrSet(const std::string& key, T valueIfAbsent) {
        auto lock = cache.LockKey(key);
        if (auto text = cache.TryGet(key))
            if (auto v = JsonUtil::FromJson<T>(*text)) return *v;
        cache.Set(key, JsonUtil::ToJson(valueIfAbsent));
        return valueIfAbsent;
    }

    // Under the key's lock: fn(has, value) with the stored value (or has = false and
    // T's default), the result stored; a nullopt result removes the key.
    template <class T, class F>
    std::optional<T> Compute(const std::string& key, F&& fn) {
        auto lock = cache.LockKey(key);
        std::optional<T> cur = Read<T>(key);
        std::optional<T> result = cur ? fn(true, *cur) : fn(false, T{});
        Store(key, result);
        return result;
    }
    // fn(value) only when a value of kind T is present.
    template <class T, class F>
    std::optional<T> ComputeIfPresent(const std::string& key, F&& fn) {
        auto lock = cache.LockKey(key);
        std::optional<T> cur = Read<T>(key);
        if (!cur) return std::nullopt;
        std::optional<T> result = fn(*cur);
        Store(key, result);
        return result;
    }
    // producer() only when no value of kind T is present; else the present value.
    template <class T, class F>
    std::optional<T> ComputeIfAbsent(const std::string& key, F&& producer) {
        auto lock = cache.LockKey(key);
        std::optional<T> cur = Read<T>(key);
        if (cur) return cur;
        std::optional<T> result = producer();
        Store(key, result);
        return result;
    }

    template <class T>
    void Save(const std::string& key, const T& value) {
        cache.Set(key, JsonUtil::ToJson(value));
    }
    void Delete(const std::string& key) { cache.Remove(key); }

    // Writes the whole pool to the data file: false when the write failed (the file
    // keeps its previous complete state).
    bool SaveData();
    void OnPostStop() override { Instance().SaveData(); }

    // The raw stored texts (what the file holds).
    std::map<std::string, std::string> Snapshot() const { return cache.Snapshot(); }
    std::optional<std::string> GetText(const std::string& key) const { return cache.TryGet(key); }
    void SetText(const std::string& key, std::string text) { cache.Set(key, std::move(text)); }

    VFile file{DataFile};
    VConcurrentDict cache;

  private:
    template <class T>
    std::optional<T> Read(const std::string& key) const {
        auto text = cache.TryGet(key);
        if (!text) return std::nullopt;
        return JsonUtil::FromJson<T>(*text);
    }
    template <class T>
    void Store(const std::string& key, const std::optional<T>& v) {
        if (v)
            cache.Set(key, JsonUtil::ToJson(*v));
        else
            cache.Remove(key);
    }
};

}  // namespace sdk
