/*
 * Answers review requests and launches through the main thread's queue, so callbacks run after the
 * call has returned; the outcome of a request is fixed when it is made.
 */
#pragma once
// A store review double: scripted request errors, recorded launches.
#include <optional>
#include <string>
#include <vector>

#include "engine/threads.h"
#include "services/review.h"

namespace services::testing {

class FakeInAppReview : public IInAppReview {
  public:
    std::optional<std::string> RequestError;  // set: the request fails with it
    int Requests = 0;
    std::vector<std::string> Launched;  // tickets
    int Finished = 0;

    void RequestReviewFlow(
        std::function<void(std::optional<ReviewInfo>, std::optional<std::string>)> done) override {
        ++Requests;
        auto err = RequestError;
        // Numbered by request, failed ones included: if the first fails, the second still gets
        // "ticket-2".
        std::string ticket = "ticket-" + std::to_string(Requests);
        engine::MainThread::Post([done, err, ticket] {
            if (err)
                done(std::nullopt, err);
            else
                done(ReviewInfo{ticket}, std::nullopt);
        });
    }
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override {
        Launched.push_back(info.Ticket);
        engine::MainThread::Post([this, done] {
            // Raised before the callback, so the callback already sees its own launch as finished.
            ++Finished;
            if (done) done();
        });
    }
};

}  // namespace services::testing
