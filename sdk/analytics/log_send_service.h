#pragma once
// Sending records to the collection service: single records to "/event-log-v2",
// batches to "/batch/event-log-v2" of the record host. Records wait in a bounded
// queue that is posted as one batch every 15 seconds from a background thread, and is
// parked in the data pool while the app is stopped.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json_util.h"
#include "sdk/core/v_singleton.h"

namespace sdk {

class BaseVelkorLog;
class RepeatAction;

class LogWrapper {
  public:
    virtual ~LogWrapper() = default;
    std::string data;

    virtual std::string URL() const = 0;
    // Posts now, on the calling thread (never the main thread). Throws when the post
    // failed: no host, no answer, an error status or an empty answer.
    virtual void Send() const;
    virtual void ValidateResponse(const std::string& text) const = 0;
    // The body posted: the wrapper's own fields.
    virtual OrderedJson ToJson() const = 0;

  protected:
    // Single records honour the remote "do not send" switch.
    virtual bool HonoursSendSwitch() const { return false; }
};

class DataWrapper : public LogWrapper {
  public:
    int64_t clientSendTime = 0;
    std::string event;
    std::string packageName;
    std::string platform;

    static DataWrapper From(const BaseVelkorLog& record);
    static std::optional<DataWrapper> FromJson(const Json& j);

    std::string URL() const override { return "/event-log-v2"; }
    void ValidateResponse(const std::string& text) const override;
    OrderedJson ToJson() const override;
    bool operator==(const DataWrapper& o) const {
        return data == o.data && clientSendTime == o.clientSendTime && event == o.event;
    }

  protected:
    bool HonoursSendSwitch() const override { return true; }
};

class BatchWrapper : public LogWrapper {
  public:
    explicit BatchWrapper(const std::vector<DataWrapper>& records);
    std::string URL() const override { return "/batch/event-log-v2"; }
    void ValidateResponse(const std::string& text) const override;
    OrderedJson ToJson() const override;
};

struct MessageProcessErrorInfo {
    std::string exception;
    std::string data;
};

struct BatchProcessResponse {
    int successCount = 0;
    int failCount = 0;
    std::vector<MessageProcessErrorInfo> errors;
    static std::optional<BatchProcessResponse> Parse(const std::string& text);
};

// A queue that drops its oldest entry when more than `max` wait before an add.
template <class T>
class VLimitQueue {
  public:
    explicit VLimitQueue(size_t max) : max_(max) {}
    void Enqueue(T item) {
        if (items_.size() > max_) items_.pop_front();
        items_.push_back(std::move(item));
    }
    // Adds without the limit (records brought back from the pool).
    void Append(T item) { items_.push_back(std::move(item)); }
    std::vector<T> Items() const { return {items_.begin(), items_.end()}; }
    std::vector<T> TakeAll() {
        std::vector<T> all(items_.begin(), items_.end());
        items_.clear();
        return all;
    }
    // Removes one equal entry for each given item that is still waiting.
    void RemoveEach(const std::vector<T>& gone) {
        for (const T& g : gone)
            for (auto it = items_.begin(); it != items_.end(); ++it)
                if (*it == g) {
                    items_.erase(it);
                    break;
                }
    }
    size_t Size() const { return items_.size(); }

  private:
    size_t max_;
    std::deque<T> items_;
};

class LogSendService {
  public:
    static inline const std::string CachedRequestList = "Request_Queue";
    static constexpr int64_t FlushIntervalMs = 15000;

    LogSendService();
    ~LogSendService();
    static LogSendService& Instance() { return VSingleton<LogSendService>::Instance(); }

    void Enqueue(DataWrapper record);
    // Posts what waits as one batch; on success exactly the posted records leave
    // the queue (and the pool, if a stop parked them meanwhile).
    void FlushQueue();
    std::vector<DataWrapper> Waiting() const;

  private:
    void OnGameStop();
    void Restore();

    mutable std::mutex m_;
    VLimitQueue<DataWrapper> waitingQueue{100};
    std::shared_ptr<RepeatAction> flushing;
    int stopHook_ = 0, continueHook_ = 0;
    // The data file may list records that are (again) in the queue.
    bool parkedOnDisk_ = false;
};

// Control characters removed (answers may end in "\r\n").
std::string RemoveControlCharacters(const std::string& text);

}  // namespace sdk
