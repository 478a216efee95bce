#pragma once
// The in-app review service: a request answers an error code and, without error, a ticket;
// a launch with that ticket shows the store's review dialog and answers an error code. Both
// answer through the main-thread queue, never inside the call.
//
// The desktop has no store dialog: requests answer NoError, a launch records itself and
// opens the store page (when an opener is given). For tests the answers can be scripted,
// including never answering.
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class MainThreadQueue;
class UrlOpener;

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, InvalidRequest = 2, InternalError = 3 };

class Review {
 public:
  Review(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<UrlOpener> opener = nullptr, std::string storeLink = {});

  void RequestReviewFlow(std::function<void(ReviewErrorCode, int ticket)> done);
  void LaunchReviewFlow(int ticket, std::function<void(ReviewErrorCode)> done);

  // Scripted answers (tests): the codes to answer, or no answer at all.
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  bool answers = true;

  int requests() const { return requests_; }
  int launches() const { return launches_; }
  static std::string_view Name(ReviewErrorCode code);

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<UrlOpener> opener_;
  std::string storeLink_;
  int requests_ = 0, launches_ = 0, nextTicket_ = 1;
};

}  // namespace engine
