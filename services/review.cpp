/*
 * Imitates the store's two-step review: a request hands out a numbered ticket, and a launch writes
 * that ticket to the log and a file. Both answers are posted, so they arrive after the call has
 * returned.
 */
#include "services/review.h"

#include "engine/log.h"
#include "engine/threads.h"
#include "engine/time.h"
#include "services/json_lines.h"

namespace services {

std::shared_ptr<IInAppReview> IInAppReview::MakeLocal() {
    return std::make_shared<LocalInAppReview>();
}

std::string LocalInAppReview::FilePath() {
    return ServiceFilePath("reviews.jsonl");
}

void LocalInAppReview::RequestReviewFlow(
    std::function<void(std::optional<ReviewInfo>, std::optional<std::string>)> done) {
    // The count belongs to this object and goes up first, so its first ticket is "local-review-1".
    ReviewInfo info{"local-review-" + std::to_string(++tickets_)};
    engine::MainThread::Post([done, info] { done(info, std::nullopt); });
}

void LocalInAppReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
    engine::Debug::Log("In-app review: the store's review sheet would open here (" + info.Ticket +
                       ")");
    // The record is written before `done` is posted, and the ticket is taken as given, without a
    // check that it was issued here.
    AppendJsonLine(FilePath(), engine::Json{{"time", engine::Time::RealtimePrecise()},
                                            {"ticket", info.Ticket}});
    engine::MainThread::Post([done] {
        if (done) done();
    });
}

}  // namespace services
