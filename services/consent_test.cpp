// The local consent form: while no choice is kept the form is required and shows the
// in-app popup; the player's choice is kept in the data folder and ends the asking.
#include "services/consent.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/test_app.h"
#include "engine/ui.h"
#include "services/testing/fake_consent.h"

using namespace services;
using engine::testing::TestApp;

namespace {
// Runs the flow as the app's callers do: update, then load and show when required.
struct Flow {
    std::optional<std::optional<FormError>> updated, dismissed;
    std::optional<std::optional<FormError>> loadError;
    void Run(LocalConsentService& s) {
        s.RequestConsentInfoUpdate({}, [this, &s](std::optional<FormError> e) {
            updated = e;
            if (e || s.GetConsentStatus() != ConsentStatus::Required) return;
            s.LoadConsentForm(
                [this](std::shared_ptr<IConsentForm> form, std::optional<FormError> le) {
                    loadError = le;
                    if (form) form->Show([this](std::optional<FormError> de) { dismissed = de; });
                });
        });
    }
};
}  // namespace

TEST(LocalConsent, ThePopupAsksUntilAChoiceIsKept) {
    for (bool agree : {true, false}) {
        TestApp app;
        LocalConsentService::SetView(nullptr);  // the in-app popup
        auto service = std::make_shared<LocalConsentService>();
        Flow flow;
        flow.Run(*service);
        app.Step(3);
        EXPECT_EQ(service->GetConsentStatus(), ConsentStatus::Required);
        auto* button = app.Find<engine::Button>(std::string("ConsentPopup/Window/") +
                                                (agree ? "Agree" : "DoNotAgree"));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(flow.dismissed.has_value());
        button->Press();
        app.Step(2);
        ASSERT_TRUE(flow.dismissed.has_value());
        EXPECT_FALSE(flow.dismissed->has_value());  // closed without an error
        EXPECT_EQ(app.Find("ConsentPopup"), nullptr);
        EXPECT_EQ(service->RecordedChoice(), agree);
        EXPECT_EQ(service->GetConsentStatus(), ConsentStatus::Obtained);

        // The next launch asks no more.
        app.Restart();
        auto again = std::make_shared<LocalConsentService>();
        Flow second;
        second.Run(*again);
        app.Step(3);
        EXPECT_EQ(again->GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_EQ(app.Find("ConsentPopup"), nullptr);
        EXPECT_TRUE(again->PrivacyOptionsRequired());
    }
}

TEST(LocalConsent, AScriptedViewAnswersOnceAndAMissingViewIsALoadError) {
    TestApp app;
    auto view = std::make_shared<services::testing::ScriptedConsentView>();
    LocalConsentService::SetView(view);
    auto service = std::make_shared<LocalConsentService>();
    Flow flow;
    flow.Run(*service);
    app.Step(3);
    ASSERT_TRUE(view->HasPending());
    view->Choose(true);
    EXPECT_TRUE(flow.dismissed.has_value());
    EXPECT_EQ(service->RecordedChoice(), true);

    // A view that cannot present makes the form fail to load.
    struct Unavailable : IConsentView {
        bool CanPresent() override { return false; }
        void Present(std::function<void(bool)>) override {}
    };
    LocalConsentService::SetView(std::make_shared<Unavailable>());
    std::optional<FormError> error;
    service->LoadConsentForm([&](std::shared_ptr<IConsentForm> form, std::optional<FormError> e) {
        EXPECT_EQ(form, nullptr);
        error = e;
    });
    app.Step(2);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCode, LocalConsentService::kNoView);
    LocalConsentService::SetView(nullptr);
}
