#pragma once
// What a request's handle and the client that runs it share, and the rules every client applies
// the same way before it asks and when it answers.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/HttpClient.h"

namespace engine {

class MainThreadQueue;
class Network;
struct HttpUrl;

struct HttpRequestState {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
};

// Why `url` is not asked for at all ("offline", "refused address: ..."), or empty with `out`
// parsed.
std::string RefuseBeforeAsking(const Network* network, const std::string& url, HttpUrl& out);

// Hands `result` to `done` on the main thread, once: never after a Cancel, and, with an owner,
// never after the owner is gone.
void PostHttpAnswer(MainThreadQueue& queue, std::shared_ptr<HttpRequestState> state, HttpCallback done, HttpResult result,
                    const ObjectHandle* owner);

}  // namespace engine
