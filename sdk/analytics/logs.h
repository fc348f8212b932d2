#pragma once
// The SDK's typed records. Each carries a common block of device, player and app
// facts, stamped when the record is made, then the fields of its own kind.
//
// Written for sending with the collector's naming rule: a sort key gets "$" after its
// name, the distribution key "$$", an all-key "$$$"; enumerations go as their numbers.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/analytics/enums.h"
#include "sdk/core/json_util.h"
#include "sdk/core/v_time.h"

namespace sdk {

enum class KeyKind { Plain, Sort, Dist, All };
std::string KeyName(const char* name, KeyKind kind);

class BasicLog {
  public:
    // `kindName` is the record kind's type name: its counter lives under it + "app_id".
    explicit BasicLog(const std::string& kindName);
    virtual ~BasicLog() = default;

    std::string uuid;
    std::string appVersion;
    std::string abTestingValue;
    std::string abTestingVariable;
    std::string accountId;
    std::string installVersion;
    std::string installDay;
    int retentionDay = 0;
    std::string deviceId;
    std::string gameId;
    std::string gameName;
    std::string platform;
    int level = 0;
    std::string sdkVersion = "2.3.0";
    int64_t clientCreateDate = 0;
    int inAppCount = 0;
    int adCount = 0;
    int apiId = 0;
    std::string advertisingId;
    std::string deviceOs, deviceName, deviceModel;
    int screenWidth = 0, screenHeight = 0;
    float screenDpi = 0;
    std::string deviceGpu, deviceCpu, language;
    // The attribution fields (appsflyer..., adjust...) are never set: written as null,
    // and their two flags as false.
    bool appsflyerIsFirstLaunch = false;
    bool appsflyerIsRetargeting = false;

    void WriteCommon(OrderedJson& j) const;
};

class BaseVelkorLog : public BasicLog {
  public:
    using BasicLog::BasicLog;
    int64_t CreatedTime() const { return clientCreateDate; }
    virtual std::string Event() const = 0;
    // Hands the record to the sender's queue.
    virtual void Send();
    // The record as the collector reads it.
    std::string ToJson() const;

  protected:
    virtual void WriteOwn(OrderedJson& j) const = 0;
};

class VActionLog : public BaseVelkorLog {
  public:
    explicit VActionLog(const std::string& actionName);
    std::string Event() const override { return "v_sdk_action_data"; }
    // Queued only while the remote switch for action records is on.
    void Send() override;

    std::string aFrom, aTo;
    int aTime = 0;
    int sessionId = 0;
    std::string sessionUid;

    // Process-wide: the action before this one and when it happened.
    static std::string LastAction();
    static int64_t LastActionTime();
    static void Reset();

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

class VAdLog : public BaseVelkorLog {
  public:
    VAdLog(AdType type, const std::string& adWhere, int currentLevel,
           std::optional<double> adLtv = std::nullopt);
    // With revenue fields.
    VAdLog(AdType type, const std::string& adWhere, int currentLevel,
           const std::string& adPrecision, const std::string& adCountry, double adRev,
           const std::string& adNetwork, const std::string& adMediation);
    std::string Event() const override { return "v_sdk_ads_data"; }

    AdType type = AdType::Banner;
    std::string adWhere;
    int currentLevel = 0;
    std::optional<std::string> adPrecision, adCountry, adNetwork, adMediation;
    double adRev = 0;
    int typeCount = 0;
    std::optional<double> adLtv;

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

class VFunnelLog : public BaseVelkorLog {
  public:
    VFunnelLog(const std::string& funnelName, const std::string& action, int priority,
               int currentLevel);
    std::string Event() const override { return "v_sdk_funnel_data"; }

    std::string funnelName, funnelDay;
    int priority = 0;
    std::string action;
    int currentLevel = 0;

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

class VLevelLog : public BaseVelkorLog {
  public:
    VLevelLog(int currentLevel, const std::string& difficulty, LevelStatus status,
              std::chrono::duration<double> duration, int wave);
    std::string Event() const override { return "v_sdk_level_data"; }
    // Replays, the highest level and the play and fail counts are settled here.
    void Send() override;

    int currentLevel = 0;
    std::string difficulty;
    LevelStatus status = LevelStatus::Fail;
    int duration = 0, wave = 0, failCount = 0, playCount = 0;

    std::string LevelId() const {
        return std::to_string(currentLevel) + "_Difficulty_" + difficulty;
    }

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

class VPropertyLog : public BaseVelkorLog {
  public:
    VPropertyLog(const std::string& pName, const std::string& pValue, int priority,
                 int currentLevel);
    std::string Event() const override { return "v_sdk_property_data"; }

    std::string pName, pValue;
    int priority = 0, currentLevel = 0;

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

class VResourceLog : public BaseVelkorLog {
  public:
    VResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId,
                 const std::string& currency, int64_t amount, int currentLevel);
    std::string Event() const override { return "v_sdk_resource_data"; }

    FlowType flowType = FlowType::Source;
    std::string itemType, currency, itemId;
    int64_t amount = 0;
    int currentLevel = 0;

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

class VRetentionLog : public BaseVelkorLog {
  public:
    VRetentionLog(int day, const VDate& date);
    std::string Event() const override { return "v_sdk_retention_data"; }

    int day = 0;
    std::string localDate;

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

class VSessionLog : public BaseVelkorLog {
  public:
    VSessionLog(const std::string& gameMode, std::chrono::duration<double> span, int currentLevel);
    std::string Event() const override { return "v_sdk_session_data"; }

    std::string gameMode;
    int sessionId = 0, sessionTime = 0, currentLevel = 0;
    int64_t modeTotalTime = 0;

  protected:
    void WriteOwn(OrderedJson& j) const override;
};

}  // namespace sdk
