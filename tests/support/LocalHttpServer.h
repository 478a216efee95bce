#pragma once
// A real HTTP server on 127.0.0.1 and a free port, for the tests of everything that goes out
// over the network. Routes are scripted with httplib's own handlers (server().Get/Post);
// every request is recorded. The server stops, and its thread joins, in the destructor.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hdtest {

class LocalHttpServer {
 public:
  struct Seen {
    std::string method, path, query, body, contentType;
  };

  LocalHttpServer() {
    server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      std::lock_guard<std::mutex> lock(mutex_);
      std::string query;
      for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
      seen_.push_back({req.method, req.path, query, req.body, req.get_header_value("Content-Type")});
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    server_.stop();
    thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return server_; }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<Seen> seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  size_t count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const Seen& s : seen_) n += s.path == path;
    return n;
  }
  // The count once it reaches `atLeast`, or after a second. A request is recorded just after its
  // answer goes out, so a client can hold the answer a moment before the record is written.
  size_t CountOnceSeen(const std::string& path, size_t atLeast) const {
    for (int i = 0; i < 1000 && count(path) < atLeast; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return count(path);
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
};

}  // namespace hdtest
