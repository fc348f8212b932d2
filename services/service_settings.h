#pragma once
// Addresses, keys and ids of the outside services, with their defaults. A file
// "services/settings.json" in the data folder may override any of them:
//
//   { "MediationAppKey": "1a2b3c4d5", "ProbeUrl": "https://example.org/" }
#include <cstddef>
#include <string>
#include <string_view>

namespace services {

struct ServiceSettings {
    // The ad mediation account's application key (9 hexadecimal digits); the same
    // key starts the mediation service and its ad-quality monitor.
    std::string MediationAppKey = "1d0c7b3a5";
    // Unit ids of the second ad network; nothing is ever shown from them.
    std::string AdmobAppOpenId = "local-app-open";
    std::string AdmobBannerId = "local-banner";
    std::string AdmobNativeId = "local-native";
    std::string GoogleMobileAdsAppId = "local-mobile-ads-app";
    // The name reported as the mediation platform of each impression.
    std::string MediationName = "IronSource";

    // The local mediation stand-in: a rewarded video is ready this long after start
    // and after each show, and plays this long before its reward.
    double RewardedReadySeconds = 3;
    double RewardedVideoSeconds = 5;
    double ImpressionRevenue = 0.0125;

    // The connectivity probe: a reliably reachable public page, and how long it may
    // take before it counts as a failure.
    std::string ProbeUrl = "https://example.com/";
    double ProbeTimeoutSeconds = 10;
    // The largest page the probe takes (a public page; a longer one counts as a failure).
    size_t ProbeMaxAnswerBytes = 2u << 20;

    // Remote configuration: an https address answering one JSON object of keys and
    // values (empty: the data folder's services/remote_config.json, when present).
    std::string RemoteConfigUrl;
    double RemoteConfigTimeoutSeconds = 10;
    // The largest answer taken from that address; a longer one fails the fetch.
    size_t RemoteConfigMaxAnswerBytes = 1u << 20;

    // Pages the popups open: the app's store page, the maker's privacy policy and site.
    std::string StoreUrl = "market://details?id=com.duoplay.app";
    std::string PrivacyPolicyUrl = "https://example.com/duoplay/privacy";
    std::string WebsiteUrl = "https://example.com/duoplay";

    // The current values: the defaults, then the data folder's file when present
    // (read again when the data folder changes).
    static const ServiceSettings& Current();
    // Replaces the current values until the next Reset (tests, tools).
    static void Set(const ServiceSettings& settings);
    static void Reset();
    static std::string FilePath();
    // The values a settings file's `text` gives over the defaults; a value of the
    // wrong kind or range keeps its default, with a warning naming `where` and the key.
    static ServiceSettings FromText(std::string_view text, const std::string& where);
};

}  // namespace services
