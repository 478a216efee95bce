#include "engine/platform/HttpClient.h"

#include "engine/platform/HttpRequestState.h"

namespace engine {

void HttpRequest::Cancel() {
  if (state_) state_->cancelled = true;
}

bool HttpRequest::pending() const { return state_ && !state_->cancelled && !state_->done; }

HttpRequest HttpClient::PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                                 const HttpOptions& options, HttpCallback done, const Object* owner) {
  return Post(url, FormEncode(fields), "application/x-www-form-urlencoded", options, std::move(done), owner);
}

std::string HttpClient::PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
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

std::string HttpClient::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += PercentEncode(name) + "=" + PercentEncode(value);
  }
  return out;
}

}  // namespace engine
