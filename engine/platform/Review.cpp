/*
 * Imitates a two-step store review: a request yields a ticket, and a launch spends it on opening
 * the store link. Results are posted to the queue, so callbacks run when it is drained and not
 * inside the call.
 */
#include "engine/platform/Review.h"

#include <string>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

Review::Review(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<UrlOpener> opener, std::string storeLink)
    : queue_(std::move(queue)), opener_(std::move(opener)), storeLink_(std::move(storeLink)) {}

std::string_view Review::Name(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  return "InternalError";
}

// Without `answers` the request is counted but `done` is never called. An error carries ticket 0,
// which LaunchReviewFlow rejects.
void Review::RequestReviewFlow(std::function<void(ReviewErrorCode, int)> done) {
  ++requests_;
  if (!answers) return;
  const ReviewErrorCode code = requestError;
  const int ticket = code == ReviewErrorCode::NoError ? nextTicket_++ : 0;
  queue_->Post([done = std::move(done), code, ticket] { done(code, ticket); });
}

// Any positive ticket is accepted. With no opener or an empty link nothing opens, yet the code is
// still NoError.
void Review::LaunchReviewFlow(int ticket, std::function<void(ReviewErrorCode)> done) {
  ++launches_;
  if (!answers) return;
  ReviewErrorCode code = ticket > 0 ? launchError : ReviewErrorCode::InvalidRequest;
  if (code == ReviewErrorCode::NoError && opener_ && !storeLink_.empty()) opener_->Open(storeLink_);
  queue_->Post([done = std::move(done), code] { done(code); });
}

}  // namespace engine
