#include "sdk/analytics/log_send_service.h"

#include "engine/log.h"
#include "sdk/analytics/device_info_repo.h"
#include "sdk/analytics/logs.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_action.h"
#include "sdk/core/v_data_pool.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/v_sdk_exception.h"
#include "sdk/core/velkor_endpoints.h"

namespace sdk {

namespace {
const char* kSuccessText = "Request processed successfully.";

std::string Dump(const OrderedJson& j) {
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::vector<DataWrapper> ReadList(const Json& j) {
    std::vector<DataWrapper> out;
    if (!j.is_array()) return out;
    for (auto& e : j)
        if (auto w = DataWrapper::FromJson(e)) out.push_back(std::move(*w));
    return out;
}

Json WriteList(const std::vector<DataWrapper>& list) {
    Json j = Json::array();
    for (auto& w : list) j.push_back(Json::parse(Dump(w.ToJson())));
    return j;
}
}  // namespace

std::string RemoveControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) continue;
        // C1 controls (U+0080..U+009F) are two bytes in UTF-8: C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < text.size()) {
            unsigned char n = static_cast<unsigned char>(text[i + 1]);
            if (n >= 0x80 && n <= 0x9F) {
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

// ---- posting ---------------------------------------------------------------------

void LogWrapper::Send() const {
    if (HonoursSendSwitch() && AnalyticConfigs::Instance()->vCoreAnalyticShouldNotSendLogToServer)
        return;
    std::string url = VelkorEndpoints::Url(VelkorEndpoints::RecordHost(), URL());
    if (url.empty()) throw VSdkException("The record host is not set");
    HttpRequest request;
    request.RequestType = "POST";
    request.URL = url;
    request.JsonBody = Dump(ToJson());
    request.Timeout = VelkorEndpoints::PostTimeoutSeconds();
    request.MaxAnswerBytes = VelkorEndpoints::PostMaxAnswerBytes();
    request.Invoke();
    if (request.Result.empty()) {
        if (auto e = request.Exception()) std::rethrow_exception(e);
        throw VSdkException("The collector gave an empty answer");
    }
    ValidateResponse(RemoveControlCharacters(request.Result));
}

DataWrapper DataWrapper::From(const BaseVelkorLog& record) {
    DataWrapper w;
    w.data = record.ToJson();
    w.clientSendTime = record.CreatedTime();
    w.event = record.Event();
    w.packageName = VDeviceInfoRepo::PackageName();
    w.platform = VDeviceInfoRepo::Platform();
    return w;
}

OrderedJson DataWrapper::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["data"] = data;
    j["clientSendTime"] = clientSendTime;
    j["event"] = event;
    j["packageName"] = packageName;
    j["platform"] = platform;
    return j;
}

std::optional<DataWrapper> DataWrapper::FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    DataWrapper w;
    w.data = engine::JsonUtil::Get<std::string>(j, "data", "");
    if (w.data.empty()) return std::nullopt;
    // A send time that does not fit is dropped (the record itself still goes).
    w.clientSendTime =
        engine::JsonUtil::Member<int64_t>(j, "clientSendTime", "A parked record").value_or(0);
    w.event = engine::JsonUtil::Get<std::string>(j, "event", "");
    w.packageName = engine::JsonUtil::Get<std::string>(j, "packageName", "");
    w.platform = engine::JsonUtil::Get<std::string>(j, "platform", "");
    return w;
}

void DataWrapper::ValidateResponse(const std::string& text) const {
    if (text == kSuccessText) return;
    engine::Debug::LogError(event + " has been sent failed with the response of: " + text);
}

BatchWrapper::BatchWrapper(const std::vector<DataWrapper>& records) {
    Json texts = Json::array();
    for (auto& r : records) texts.push_back(Dump(r.ToJson()));
    data = engine::JsonUtil::Dump(texts);
}

OrderedJson BatchWrapper::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["data"] = data;
    return j;
}

std::optional<BatchProcessResponse> BatchProcessResponse::Parse(const std::string& text) {
    auto j = engine::JsonUtil::TryParse(text);
    if (!j || !j->is_object()) return std::nullopt;
    BatchProcessResponse r;
    // Counts from the network that do not fit an int are dropped with a warning.
    r.successCount = engine::JsonUtil::Member<int>(*j, "successCount", "The batch answer").value_or(0);
    r.failCount = engine::JsonUtil::Member<int>(*j, "failCount", "The batch answer").value_or(0);
    auto it = j->find("errors");
    if (it != j->end() && it->is_array())
        for (auto& e : *it)
            r.errors.push_back({engine::JsonUtil::Get<std::string>(e, "exception", ""),
                                engine::JsonUtil::Get<std::string>(e, "data", "")});
    return r;
}

void BatchWrapper::ValidateResponse(const std::string& text) const {
    auto r = BatchProcessResponse::Parse(text);
    if (!r) throw VSdkException("The batch answer could not be read: " + text);
    for (auto& e : r->errors)
        engine::Debug::LogError(e.data +
                                " has been sent failed with the response of: " + e.exception);
}

// ---- the service -----------------------------------------------------------------

LogSendService::LogSendService() {
    stopHook_ = VGameObj::OnGameStop().Add([this] { OnGameStop(); });
    continueHook_ = VGameObj::OnGameContinue().Add([this] { Restore(); });
    Restore();
    flushing = std::make_shared<RepeatAction>(
        std::make_shared<UnitAction>([this] { FlushQueue(); }), FlushIntervalMs);
    flushing->Schedule();
}

LogSendService::~LogSendService() {
    if (flushing) flushing->Cancel();
    VGameObj::OnGameStop().Remove(stopHook_);
    VGameObj::OnGameContinue().Remove(continueHook_);
}

void LogSendService::Enqueue(DataWrapper record) {
    std::lock_guard l(m_);
    waitingQueue.Enqueue(std::move(record));
}

std::vector<DataWrapper> LogSendService::Waiting() const {
    std::lock_guard l(m_);
    return waitingQueue.Items();
}

void LogSendService::FlushQueue() {
    std::vector<DataWrapper> list;
    {
        std::lock_guard l(m_);
        list = waitingQueue.Items();
    }
    if (list.empty()) return;
    // Throws when the post failed: everything stays queued for the next flush.
    BatchWrapper(list).Send();
    // The queue may have changed during the post (new records, the size limit, a
    // stop that parked it in the pool): exactly the posted records go, wherever they
    // now wait, so none is lost and none is posted twice.
    std::lock_guard l(m_);
    waitingQueue.RemoveEach(list);
    auto& pool = VDataPool::Instance();
    pool.ComputeIfPresent<Json>(CachedRequestList, [&](const Json& stored) -> std::optional<Json> {
        VLimitQueue<DataWrapper> parked(SIZE_MAX);
        for (auto& w : ReadList(stored)) parked.Append(std::move(w));
        parked.RemoveEach(list);
        return WriteList(parked.Items());
    });
    // Records that a stop parked are still listed in the data file until it is saved
    // again: a kill before the next stop would send them all a second time at the
    // next launch. The file now loses what was just sent (one atomic write).
    if (parkedOnDisk_) {
        pool.SaveData();
        parkedOnDisk_ = pool.HasKey(CachedRequestList);
    }
}

void LogSendService::OnGameStop() {
    std::lock_guard l(m_);
    std::vector<DataWrapper> items = waitingQueue.TakeAll();
    parkedOnDisk_ = true;  // the stop hook saves the pool right after
    VDataPool::Instance().Compute<Json>(
        CachedRequestList, [&](bool has, const Json& stored) -> std::optional<Json> {
            std::vector<DataWrapper> all = has ? ReadList(stored) : std::vector<DataWrapper>{};
            all.insert(all.end(), items.begin(), items.end());
            return WriteList(all);
        });
}

void LogSendService::Restore() {
    std::lock_guard l(m_);
    auto& pool = VDataPool::Instance();
    if (!pool.HasKey(CachedRequestList)) return;
    Json stored = pool.GetOrDefault<Json>(CachedRequestList, Json::array());
    for (auto& w : ReadList(stored)) waitingQueue.Append(std::move(w));
    pool.Delete(CachedRequestList);
    parkedOnDisk_ = true;  // the file keeps listing them until the next save
}

}  // namespace sdk
