#pragma once
// The SDK's own update popup, shown after start-up when the app is older than the
// configured minimum version (update only) or target version (update or later).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace engine {
class Text;
}

namespace sdk {

// > 0 when `configured` is the higher version, 0 when equal, < 0 when lower. Parts are
// compared from the left, as many as the shorter version has; a part that is not a
// whole number makes the configured version the lower one.
int CompareVersions(const std::string& configured, const std::string& app);

struct LocalizeInfo {
    std::string Language, Cancel, Update, Title;
};

// The popup's texts per system language, a text asset of the app.
class VelkorPopupForceUpdateLanguage {
  public:
    static inline const char* ResourceName = "VelkorPopupForceUpdateLanguage";
    std::vector<LocalizeInfo> localizeInfos;
    static std::optional<VelkorPopupForceUpdateLanguage> Load();
    // The texts of the asset's `text`; nullopt when it holds no list of them.
    static std::optional<VelkorPopupForceUpdateLanguage> FromText(std::string_view text);
    const LocalizeInfo* Find(const std::string& language) const;
};

class VelkorPopupForceUpdate : public engine::Component {
  public:
    static inline const char* ResourceName = "VelkorPopupForceUpdate";

    engine::Ref<engine::GameObject> groupOkCancel;
    engine::Ref<engine::GameObject> groupOk;
    engine::Ref<engine::Text> textTitle, textUpdate, textUpdate1, textCancel;
    // The configured store address (may be empty).
    std::string storeUrl;

    void Show(bool withCancel);
    void ApplyLanguage(const LocalizeInfo& info);
    void OnUpdateClicked();
    void OnCancelClicked();
    // Where Update goes: the configured store address when it is a store or https
    // address, otherwise the store page of this app.
    static std::string StoreLink(const std::string& configured);

    // The template the SDK ships (an app may register its own under ResourceName).
    static engine::Prefab DefaultTemplate();
};

class CorePopupForceUpdate : public engine::Component {
  public:
    // Waits for the SDK's start-up, then checks the versions once.
    static void Init();
    void Awake() override;
    static void Reset();

  private:
    engine::Routine Run();
};

}  // namespace sdk
