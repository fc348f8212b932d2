/*
 * Keeps the player's consent choice in a JSON file and asks for it through a replaceable view.
 * RequestConsentInfoUpdate sets the status from the file, and LoadConsentForm wraps the current
 * view in a form that can be shown once. The player's answer is written to the file and moves the
 * status to Obtained. The view is shared by the whole process, the status belongs to one service.
 */
#include "services/consent.h"

#include <mutex>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/threads.h"

namespace services {

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

std::shared_ptr<IConsentService> IConsentService::MakeLocal() {
    return std::make_shared<LocalConsentService>();
}

namespace {
// Guards g_view, which SetView may replace while View reads it.
std::mutex g_viewMutex;
std::shared_ptr<IConsentView> g_view;

// One showing of the view; the player's answer ends it once.
class LocalForm : public IConsentForm {
  public:
    using Record = std::function<void(bool)>;
    LocalForm(std::shared_ptr<IConsentView> view, Record record)
        : view_(std::move(view)), record_(std::move(record)) {}
    void Show(FormErrorCallback onDismissed) override {
        // A second Show gets an error through the queue and does not reach the view; a new form
        // must be loaded to ask again.
        if (shown_) {
            engine::MainThread::Post([onDismissed] {
                onDismissed(FormError{LocalConsentService::kAlreadyShown,
                                      "The consent form was already shown"});
            });
            return;
        }
        shown_ = true;
        // The callback takes copies and a shared flag, not the form itself, so it still works if
        // the form is released while the view is open.
        auto record = record_;
        auto answered = std::make_shared<bool>(false);
        view_->Present([record, onDismissed, answered](bool agreed) {
            if (*answered) return;  // a view that reports twice counts once
            *answered = true;
            // Recorded before the dismissal is reported, so onDismissed already sees the new
            // choice and status.
            record(agreed);
            onDismissed(std::nullopt);
        });
    }

  private:
    std::shared_ptr<IConsentView> view_;
    Record record_;
    bool shown_ = false;
};
}  // namespace

void LocalConsentService::SetView(std::shared_ptr<IConsentView> view) {
    std::lock_guard lock(g_viewMutex);
    g_view = std::move(view);
}

std::shared_ptr<IConsentView> LocalConsentService::View() {
    std::lock_guard lock(g_viewMutex);
    // The default popup is made on first use; setting a null view brings it back on the next call.
    if (!g_view) g_view = std::make_shared<ConsentPopupView>();
    return g_view;
}

std::string LocalConsentService::ChoicePath() {
    return engine::Files::Join(
        engine::Files::Join(engine::Application::PersistentDataPath(), "services"), "consent.json");
}

// A missing file and one that does not parse both give no value, which leads to the player being
// asked.
std::optional<bool> LocalConsentService::RecordedChoice() {
    std::string text;
    if (!engine::Files::Read(ChoicePath(), text)) return std::nullopt;
    return ParseChoice(text);
}

std::optional<bool> LocalConsentService::ParseChoice(std::string_view text) {
    auto j = engine::JsonUtil::TryParse(text);
    if (!j) return std::nullopt;
    return engine::JsonUtil::Member<bool>(*j, "choice", ChoicePath());
}

void LocalConsentService::Record(bool agreed) {
    engine::Files::MakeDirs(
        engine::Files::Join(engine::Application::PersistentDataPath(), "services"));
    if (!engine::JsonUtil::WriteFileAtomic(ChoicePath(), engine::Json{{"choice", agreed}}))
        engine::Debug::LogWarning("The consent choice could not be kept; it will be asked again");
}

void LocalConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters&,
                                                   FormErrorCallback onUpdated) {
    // Tests whether a choice exists, not what it was: a recorded refusal also counts as Obtained.
    // The status is set at once, before the posted callback runs.
    status_ = RecordedChoice() ? ConsentStatus::Obtained : ConsentStatus::Required;
    engine::MainThread::Post([onUpdated] { onUpdated(std::nullopt); });
}

ConsentStatus LocalConsentService::GetConsentStatus() {
    return status_;
}

void LocalConsentService::LoadConsentForm(
    std::function<void(std::shared_ptr<IConsentForm>, std::optional<FormError>)> onLoaded) {
    auto view = View();
    if (!view || !view->CanPresent()) {
        engine::MainThread::Post([onLoaded] {
            onLoaded(nullptr, FormError{kNoView, "No consent view is available"});
        });
        return;
    }
    // Weak, so a form that is still open does not keep the service alive. The choice is written to
    // the file even then; only the status update is skipped.
    std::weak_ptr<LocalConsentService> self = weak_from_this();
    auto form = std::make_shared<LocalForm>(view, [self](bool agreed) {
        Record(agreed);
        if (auto s = self.lock()) s->status_ = ConsentStatus::Obtained;
    });
    engine::MainThread::Post([onLoaded, form] { onLoaded(form, std::nullopt); });
}

bool LocalConsentService::PrivacyOptionsRequired() {
    // There is something to change only once a choice, yes or no, has been recorded.
    return RecordedChoice().has_value();
}

void LocalConsentService::ShowPrivacyOptionsForm(FormErrorCallback onDismissed) {
    // Loads a new form for each call, so the one-showing limit does not get in the way, and the
    // new answer replaces the old one in the file.
    LoadConsentForm(
        [onDismissed](std::shared_ptr<IConsentForm> form, std::optional<FormError> err) {
            // Must come first, because form is null when an error is reported.
            if (err) {
                onDismissed(err);
                return;
            }
            form->Show(onDismissed);
        });
}

}  // namespace services
