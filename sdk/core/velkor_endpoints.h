#pragma once
// Where the SDK sends: the record host of the collection service and the host of the
// configuration service. Both are settings (set by the app, or from the environment
// as DUOPLAY_SDK_RECORD_HOST and DUOPLAY_SDK_CONFIG_HOST); unset, records stay queued
// and the configuration pull fails at once, so nothing leaves the device.
//
// Hosts must pass the engine's address rule (engine::Url::IsAllowed): https://, or
// plain http:// only on this machine, where tests run their collector.
#include <cstddef>
#include <string>

namespace sdk {

class VelkorEndpoints {
  public:
    static std::string RecordHost();
    static void SetRecordHost(std::string host);
    static std::string ConfigHost();
    static void SetConfigHost(std::string host);

    static double PostTimeoutSeconds();  // 60 unless set
    static void SetPostTimeoutSeconds(double s);
    static double ConfigTimeoutSeconds();  // 100 unless set
    static void SetConfigTimeoutSeconds(double s);
    // The largest answers taken: the collector's (a success text or a batch result;
    // 1 MiB unless set) and the configuration service's (4 MiB unless set). A longer
    // answer fails like an error status.
    static size_t PostMaxAnswerBytes();
    static void SetPostMaxAnswerBytes(size_t bytes);
    static size_t ConfigMaxAnswerBytes();
    static void SetConfigMaxAnswerBytes(size_t bytes);

    // The connectivity check's pages, by the interface language's first letters.
    static std::string NetCheckPage(const std::string& language);
    static void SetNetCheckPages(std::string fa, std::string zh, std::string other);

    // `path` on `host`, or empty when the host is unset or refused (refusals are
    // logged once per host).
    static std::string Url(const std::string& host, const std::string& path);
    static bool IsAcceptableHost(const std::string& host);

    static void Reset();
};

}  // namespace sdk
