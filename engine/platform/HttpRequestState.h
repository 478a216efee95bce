#pragma once
// What a request's handle and the client that runs it share.
#include <atomic>

namespace engine {

struct HttpRequestState {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
};

}  // namespace engine
