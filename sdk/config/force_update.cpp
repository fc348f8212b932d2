#include "sdk/config/force_update.h"

#include <cctype>
#include <mutex>

#include "engine/application.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_builder.h"
#include "engine/ui.h"
#include "sdk/analytics/device_info_repo.h"
#include "sdk/config/velkor_config.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/velkor_main.h"

namespace sdk {

namespace {
std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = s.find('.', start);
        parts.push_back(
            s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::optional<long long> WholeNumber(const std::string& s) {
    std::string t = engine::Trim(s);
    if (t.empty() || t.size() > 18) return std::nullopt;
    long long v = 0;
    size_t i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        if (t.size() == 1) return std::nullopt;
        i = 1;
    }
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    return negative ? -v : v;
}

std::mutex g_mutex;
int g_hook = 0;
}  // namespace

int CompareVersions(const std::string& configured, const std::string& app) {
    auto a = SplitDots(configured);
    auto b = SplitDots(app);
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto x = WholeNumber(a[i]);
        auto y = WholeNumber(b[i]);
        if (!x || !y) return -1;
        if (*x != *y) return *x > *y ? 1 : -1;
    }
    return 0;
}

// ---- language asset --------------------------------------------------------------

std::optional<VelkorPopupForceUpdateLanguage> VelkorPopupForceUpdateLanguage::Load() {
    std::string text = engine::Resources::LoadText(ResourceName);
    if (text.empty()) return std::nullopt;
    return FromText(text);
}

std::optional<VelkorPopupForceUpdateLanguage> VelkorPopupForceUpdateLanguage::FromText(
    std::string_view text) {
    engine::Json j = engine::JsonUtil::ParseOr(text, engine::Json(), ResourceName);
    if (!j.is_object()) return std::nullopt;
    VelkorPopupForceUpdateLanguage lang;
    auto it = j.find("localizeInfos");
    if (it == j.end() || !it->is_array()) return std::nullopt;
    for (auto& e : *it)
        lang.localizeInfos.push_back({engine::JsonUtil::Get<std::string>(e, "Language", ""),
                                      engine::JsonUtil::Get<std::string>(e, "Cancel", ""),
                                      engine::JsonUtil::Get<std::string>(e, "Update", ""),
                                      engine::JsonUtil::Get<std::string>(e, "Title", "")});
    return lang;
}

const LocalizeInfo* VelkorPopupForceUpdateLanguage::Find(const std::string& language) const {
    for (auto& i : localizeInfos)
        if (i.Language == language) return &i;
    return nullptr;
}

// ---- the popup -------------------------------------------------------------------

void VelkorPopupForceUpdate::Show(bool withCancel) {
    if (auto* g = groupOkCancel.Get()) g->SetActive(withCancel);
    if (auto* g = groupOk.Get()) g->SetActive(!withCancel);
    gameObject()->SetActive(true);
}

void VelkorPopupForceUpdate::ApplyLanguage(const LocalizeInfo& info) {
    if (auto* t = textTitle.Get()) t->SetText(info.Title);
    if (auto* t = textUpdate.Get()) t->SetText(info.Update);
    if (auto* t = textUpdate1.Get()) t->SetText(info.Update);
    if (auto* t = textCancel.Get()) t->SetText(info.Cancel);
}

std::string VelkorPopupForceUpdate::StoreLink(const std::string& configured) {
    // The address comes from the network: only a store or https page is opened.
    bool plain = true;
    for (unsigned char c : configured)
        if (c <= 0x20 || c == 0x7F) plain = false;
    if (plain && (engine::StartsWith(configured, "market://") ||
                  (engine::StartsWith(configured, "https://") && configured.size() > 8)))
        return configured;
    if (!configured.empty())
        engine::Debug::LogWarning("VelkorPopupForceUpdate > store address refused: " + configured);
    return "market://details?id=" + VDeviceInfoRepo::PackageName();
}

void VelkorPopupForceUpdate::OnUpdateClicked() {
    engine::Application::OpenURL(StoreLink(storeUrl));
}

void VelkorPopupForceUpdate::OnCancelClicked() {
    gameObject()->SetActive(false);
}

engine::Prefab VelkorPopupForceUpdate::DefaultTemplate() {
    engine::Prefab p;
    p.Name = ResourceName;
    p.Build = [](engine::Transform*) -> engine::GameObject* {
        using engine::Color;
        engine::SceneMaker s;
        engine::Ui root = s.Canvas(ResourceName, 1000, 0.5f);
        auto* popup = root.Add<VelkorPopupForceUpdate>();
        s.Panel(root, "Dim", Color(0, 0, 0, 0.6f));
        engine::Ui window =
            s.Image(root, "Window", nullptr, {900, 620}, Color(0.16f, 0.17f, 0.21f, 1));
        engine::Ui title = s.Text(window, "Title", "A new version is available", 56);
        title.Pos(0, 170).Size(820, 200);
        engine::Ui ok = s.Empty(window, "GroupOk");
        ok.Size(900, 160).Pos(0, -180);
        engine::Ui update = s.Button(ok, "Update", "Update", {520, 140});
        engine::Ui both = s.Empty(window, "GroupOkCancel");
        both.Size(900, 160).Pos(0, -180);
        engine::Ui update1 = s.Button(both, "Update", "Update", {380, 140});
        update1.Pos(200, 0);
        engine::Ui cancel =
            s.Button(both, "Cancel", "Later", {380, 140}, Color(0.4f, 0.42f, 0.48f, 1));
        cancel.Pos(-200, 0);
        popup->groupOk = ok.Go();
        popup->groupOkCancel = both.Go();
        popup->textTitle = title.Get<engine::Text>();
        popup->textUpdate =
            update.Go()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        popup->textUpdate1 =
            update1.Go()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        popup->textCancel =
            cancel.Go()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        update.OnClick(popup, [popup] { popup->OnUpdateClicked(); });
        update1.OnClick(popup, [popup] { popup->OnUpdateClicked(); });
        cancel.OnClick(popup, [popup] { popup->OnCancelClicked(); });
        return root.Go();
    };
    return p;
}

// ---- the check -------------------------------------------------------------------

void CorePopupForceUpdate::Init() {
    std::lock_guard l(g_mutex);
    if (g_hook) return;
    g_hook =
        VelkorMain::OnInitComplete().Add([] { VGameObj::AddIfNotExist<CorePopupForceUpdate>(); });
}

void CorePopupForceUpdate::Reset() {
    std::lock_guard l(g_mutex);
    g_hook = 0;
}

void CorePopupForceUpdate::Awake() {
    StartCoroutine(Run());
}

engine::Routine CorePopupForceUpdate::Run() {
    co_await engine::NextFrame();
    auto config = VelkorConfig::Instance<ForceUpdateConfig>();
    const std::string app = VDeviceInfoRepo::AppVersion();
    bool force = CompareVersions(config->v_core_popupUpdate_minVersion_android, app) > 0;
    bool offer =
        !force && CompareVersions(config->v_core_popupUpdate_targetVersion_android, app) > 0;
    if (!force && !offer) co_return;
    auto language = VelkorPopupForceUpdateLanguage::Load();
    const engine::Prefab* popupTemplate =
        engine::Resources::LoadPrefab(VelkorPopupForceUpdate::ResourceName);
    if (!language || !popupTemplate) co_return;  // the popup needs both
    co_await engine::NextFrame();                // the template "loads"
    engine::GameObject* go = engine::Instantiate(*popupTemplate);
    if (!go) co_return;
    engine::DontDestroyOnLoad(go);
    auto* popup = go->GetComponent<VelkorPopupForceUpdate>();
    if (!popup) {
        engine::Destroy(go);
        co_return;
    }
    popup->storeUrl = config->v_core_popupUpdate_url_store_android;
    if (const LocalizeInfo* info = language->Find(VDeviceInfoRepo::Language()))
        popup->ApplyLanguage(*info);
    popup->Show(offer);
}

}  // namespace sdk
