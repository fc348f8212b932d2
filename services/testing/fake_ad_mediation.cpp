/*
 * A scripted ad service for tests: calls are recorded at once, and the resulting events are raised
 * later from the main-thread queue. ShowOutcome picks the sequence of events that follows a show.
 */
#include "services/testing/fake_ad_mediation.h"

#include "engine/threads.h"

namespace services::testing {

void FakeAdMediation::Init(const std::string& appKey, const std::string& adUnit) {
    ++InitCalls;
    AppKey = appKey;
    AdUnit = adUnit;
    engine::MainThread::Post([this] { OnInitializationCompleted.Raise(); });
}

void FakeAdMediation::RaiseAvailable() {
    // Set before the event so that a handler asking about availability already sees true.
    Available = true;
    OnRewardedVideoAdAvailable.Raise();
}

void FakeAdMediation::ShowRewardedVideo(const std::string& placement) {
    Shows.push_back(placement);
    // Takes effect during the call, before any event of this show.
    if (UnavailableAfterShow) Available = false;
    // Copied now, so changing ShowOutcome after the call affects only later shows.
    Outcome outcome = ShowOutcome;
    // The doubles live as long as the test that made them; notices come at the end of
    // the frame like the platform's.
    engine::MainThread::Post([this, outcome, placement] {
        switch (outcome) {
            // Raises nothing, leaving the events to the test.
            case Outcome::Manual: break;
            case Outcome::RewardThenClose:
                RaiseOpened();
                RaiseRewarded(placement);
                RaiseClosed();
                break;
            case Outcome::CloseWithoutReward:
                RaiseOpened();
                RaiseClosed();
                break;
            // The reward comes after the close, for callers that must not treat a close as the
            // final word.
            case Outcome::CloseThenReward:
                RaiseOpened();
                RaiseClosed();
                RaiseRewarded(placement);
                break;
            case Outcome::ShowFailed: RaiseShowFailed(520, "Show Fail - scripted"); break;
        }
    });
}

}  // namespace services::testing
