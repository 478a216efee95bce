/*
 * Holds what the platform clients share: the check before asking, the single delivery of an
 * answer, and form encoding. A handle and its queued answer meet only in the shared state's two
 * flags.
 */
#include "engine/platform/HttpClient.h"

#include "engine/platform/HttpRequestState.h"
#include "engine/platform/HttpUrl.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Network.h"

namespace engine {

// Only sets a flag: the transfer is not stopped here, and the queued task drops the answer.
void HttpRequest::Cancel() {
  if (state_) state_->cancelled = true;
}

bool HttpRequest::pending() const { return state_ && !state_->cancelled && !state_->done; }

std::string RefuseBeforeAsking(const Network* network, const std::string& url, HttpUrl& out) {
  // A null network counts as online.
  if (network && network->offline()) return "offline";
  std::string why;
  if (!HttpUrl::Parse(url, out, why)) return "refused address: " + why;
  return {};
}

void PostHttpAnswer(MainThreadQueue& queue, std::shared_ptr<HttpRequestState> state, HttpCallback done, HttpResult result,
                    const ObjectHandle* owner) {
  auto task = [state = std::move(state), done = std::move(done), result = std::move(result)] {
    // Tested when the task runs, so a Cancel made after posting still counts.
    if (state->cancelled || state->done) return;
    // Set before the callback, which therefore sees pending() as false.
    state->done = true;
    if (done) done(result);
  };
  if (owner) queue.Post(std::move(task), *owner);
  else queue.Post(std::move(task));
}

HttpRequest HttpClient::PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                                 const HttpOptions& options, HttpCallback done, const Object* owner) {
  return Post(url, FormEncode(fields), "application/x-www-form-urlencoded", options, std::move(done), owner);
}

std::string HttpClient::PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so bytes above 127 index hex correctly: 0xC3 gives 12 and 3, written "%C3".
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Fields a="x y" and b="1&2" become "a=x%20y&b=1%262"; a space is "%20", not "+".
std::string HttpClient::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += PercentEncode(name) + "=" + PercentEncode(value);
  }
  return out;
}

}  // namespace engine
