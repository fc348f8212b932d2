#pragma once
// The store's in-app review: ask for a review ticket, then launch the review sheet with
// it. Answers arrive on the main thread, after the call returns.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

struct ReviewInfo {
    std::string Ticket;
};

class IInAppReview {
  public:
    virtual ~IInAppReview() = default;
    // `done` gets a ticket, or an error text.
    virtual void RequestReviewFlow(
        std::function<void(std::optional<ReviewInfo>, std::optional<std::string>)> done) = 0;
    // `done` is called once the review sheet has closed (or could not open).
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;

    static std::shared_ptr<IInAppReview> MakeLocal();
};

// The desktop stand-in: there is no store sheet, so a launch is noted in the log and
// appended to <data folder>/services/reviews.jsonl.
class LocalInAppReview : public IInAppReview {
  public:
    void RequestReviewFlow(
        std::function<void(std::optional<ReviewInfo>, std::optional<std::string>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;
    static std::string FilePath();

  private:
    int tickets_ = 0;
};

}  // namespace services
