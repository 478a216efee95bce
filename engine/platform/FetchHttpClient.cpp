/*
 * Runs HTTP requests through the browser's fetch, with an integer id linking the C++ and
 * JavaScript sides. Submit stores the Job in inFlight_ and the client in Clients() under that id,
 * then starts the JavaScript half, which enforces the timeouts and the size cap. That half reports
 * to hd_fetch_done, which finds the client and calls Done to turn the raw answer into an
 * HttpResult, and Deliver posts it to the MainThreadQueue. The id leaves both tables before the
 * answer is posted, so a fetch answers at most once.
 */
#include "engine/platform/FetchHttpClient.h"

#include <emscripten.h>

#include <algorithm>
#include <fmt/format.h>

#include "engine/platform/HttpRequestState.h"
#include "engine/platform/HttpUrl.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

struct FetchHttpClient::Job {
  std::shared_ptr<HttpRequestState> state = std::make_shared<HttpRequestState>();
  std::string method = "GET";
  std::string body, contentType;
  HttpOptions options;
  HttpCallback done;
  ObjectHandle owner;
  bool owned = false;
  // Holds the text as given until Submit has it parsed; Done then compares the final address with
  // it.
  HttpUrl first;
};

namespace {

// Which client a fetch in flight belongs to: answers for a client that is gone are dropped.
std::unordered_map<int, FetchHttpClient*>& Clients() {
  static std::unordered_map<int, FetchHttpClient*> clients;
  return clients;
}
// Shared by all clients, because Clients() and Module.hdFetches are each one table for the whole
// program.
int g_nextId = 1;

// clang-format off
EM_JS(void, hd_fetch_start, (int id, const char* method, const char* url, const char* body, int bodyLen, const char* contentType,
                             double connectMs, double totalMs, double stallMs, double maxBytes, int follow), {
  const ctl = new AbortController();
  let why = "";
  const stop = (w) => { if (!why) { why = w; ctl.abort(); } };
  Module.hdFetches = Module.hdFetches || {};
  Module.hdFetches[id] = () => stop("cancelled");
  const total = setTimeout(() => stop("timed out"), totalMs);
  const connect = setTimeout(() => stop("timed out"), connectMs);
  let stall = 0;
  const init = { method: UTF8ToString(method), signal: ctl.signal, redirect: follow ? "follow" : "error", credentials: "omit", cache: "no-store" };
  if (init.method !== "GET") init.body = HEAPU8.slice(body, body + bodyLen);
  const type = UTF8ToString(contentType);
  if (type) init.headers = { "Content-Type": type };
  const text = (s) => { const n = lengthBytesUTF8(s) + 1; const p = _malloc(n); stringToUTF8(s, p, n); return p; };
  const finish = (status, finalUrl, bytes, retryAfter, error, overCap) => {
    clearTimeout(total); clearTimeout(connect); clearTimeout(stall);
    if (!Module.hdFetches[id]) return;  // the client went away
    delete Module.hdFetches[id];
    const n = bytes ? bytes.length : 0;
    const data = _malloc(Math.max(n, 1));
    if (n) HEAPU8.set(bytes, data);
    const u = text(finalUrl), e = text(error);
    _hd_fetch_done(id, status, u, data, n, retryAfter, e, why === "timed out" ? 1 : 0, overCap ? 1 : 0);
    _free(u); _free(e); _free(data);
  };
  (async () => {
    let resp;
    try {
      // The async function runs up to this await before hd_fetch_start returns, so the C strings
      // are read while they are still there. When `follow` is 0, a redirect makes fetch reject and
      // ends in the catch below.
      resp = await fetch(UTF8ToString(url), init);
    } catch (err) {
      // Status 0 and an empty address say that no response came. `why` is set if a timer stopped
      // the fetch; otherwise the browser's message is used.
      finish(0, "", null, -1, why || ("no answer: " + err.message), false);
      return;
    }
    clearTimeout(connect);
    let retry = -1;
    const ra = Number(resp.headers.get("Retry-After"));
    if (resp.headers.has("Retry-After") && isFinite(ra) && ra >= 0) retry = Math.min(ra, 86400);
    if (resp.status < 200 || resp.status >= 300) {
      // The body of a non-2xx answer is not read. Aborting directly rather than through stop
      // leaves `why` empty, so this does not count as a timeout, and the empty error lets Done
      // write, say, "HTTP 404".
      ctl.abort();
      finish(resp.status, resp.url, null, retry, "", false);
      return;
    }
    if (Number(resp.headers.get("Content-Length")) > maxBytes) {
      // A missing Content-Length counts as 0 and gets past this test; the loop below then does the
      // counting.
      ctl.abort();
      finish(resp.status, resp.url, null, retry, "", true);
      return;
    }
    const parts = [];
    let size = 0;
    const arm = () => { clearTimeout(stall); stall = setTimeout(() => stop("timed out"), stallMs); };
    try {
      const reader = resp.body.getReader();
      // Each chunk restarts this timer: with lowSpeedSeconds 10, the body fails after 10 s without
      // a chunk, however small the chunks before it were.
      arm();
      for (;;) {
        const chunk = await reader.read();
        if (chunk.done) break;
        size += chunk.value.length;
        // With a cap of 1000, chunks of 600 and 500 make 1100, and nothing of the body is passed
        // on.
        if (size > maxBytes) {
          ctl.abort();
          finish(resp.status, resp.url, null, retry, "", true);
          return;
        }
        parts.push(chunk.value);
        arm();
      }
    } catch (err) {
      // The status is a 2xx here, so it is the error text that makes Done fail the request.
      finish(resp.status, resp.url, null, retry, why || ("no answer: " + err.message), false);
      return;
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    finish(resp.status, resp.url, all, retry, "", false);
  })();
});

// Deleting the entry is what silences the fetch: the abort makes its promise reject later, and
// `finish` then sees no entry and returns without calling hd_fetch_done.
EM_JS(void, hd_fetch_abort, (int id), {
  const f = Module.hdFetches && Module.hdFetches[id];
  if (f) { f(); delete Module.hdFetches[id]; }
});
// clang-format on

}  // namespace

FetchHttpClient::FetchHttpClient(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<const Network> network)
    : queue_(std::move(queue)), network_(std::move(network)) {}

FetchHttpClient::~FetchHttpClient() {
  for (auto& [id, job] : inFlight_) {
    hd_fetch_abort(id);
    Clients().erase(id);
  }
}

HttpRequest FetchHttpClient::Get(const std::string& url, const HttpOptions& options, HttpCallback done, const Object* owner) {
  auto job = std::make_unique<Job>();
  job->options = options;
  job->done = std::move(done);
  job->first.text = url;
  return Submit(std::move(job), owner);
}

HttpRequest FetchHttpClient::Post(const std::string& url, std::string body, const std::string& contentType, const HttpOptions& options,
                                  HttpCallback done, const Object* owner) {
  auto job = std::make_unique<Job>();
  job->method = "POST";
  job->body = std::move(body);
  job->contentType = contentType;
  job->options = options;
  job->done = std::move(done);
  job->first.text = url;
  return Submit(std::move(job), owner);
}

HttpRequest FetchHttpClient::Submit(std::unique_ptr<Job> job, const Object* owner) {
  if (owner) {
    job->owner = owner->handle();
    job->owned = true;
  }
  HttpRequest handle(job->state);
  HttpResult refused;
  // A copy, because the address is read from the same job->first that the call fills in.
  const std::string asked = job->first.text;
  refused.error = RefuseBeforeAsking(network_.get(), asked, job->first);
  if (!refused.error.empty()) {
    refused.finalUrl = asked;
    Deliver(*job, std::move(refused));
    return handle;
  }
  const HttpOptions& o = job->options;
  const int id = g_nextId++;
  Clients()[id] = this;
  // Moving the unique_ptr leaves the Job where it is, so `j` and `o` stay valid after the emplace.
  Job& j = *job;
  inFlight_.emplace(id, std::move(job));
  // The last argument is `follow`. It is 0 for a POST that must stay a POST, because fetch itself
  // turns one into a GET on a 301 or 302; such a redirect then fails instead of losing the body.
  // Under SameHost the browser follows, and Done judges the address where it ended.
  hd_fetch_start(id, j.method.c_str(), j.first.text.c_str(), j.body.data(), static_cast<int>(j.body.size()), j.contentType.c_str(),
                 std::max(0.0, o.connectTimeout) * 1000.0, std::max(0.0, o.totalTimeout) * 1000.0, std::max(0.0, o.lowSpeedSeconds) * 1000.0,
                 static_cast<double>(o.maxBodyBytes),
                 o.redirects == RedirectPolicy::None || (o.keepPostOnRedirect && j.method == "POST") ? 0 : 1);
  return handle;
}

void FetchHttpClient::Done(int id, int status, std::string finalUrl, std::string body, double retryAfter, std::string error, bool timedOut,
                           bool overCap) {
  auto it = inFlight_.find(id);
  if (it == inFlight_.end()) return;
  // Taken out of the table first, so that the Job lives until this method returns.
  std::unique_ptr<Job> job = std::move(it->second);
  inFlight_.erase(it);
  HttpResult result;
  result.status = status;
  result.finalUrl = finalUrl.empty() ? job->first.text : finalUrl;
  result.retryAfter = retryAfter;
  result.timedOut = timedOut;
  // A comparison of text, so an address the browser merely wrote differently also counts as moved
  // and goes through the redirect checks.
  const bool moved = !finalUrl.empty() && finalUrl != job->first.text;
  HttpUrl answered;
  std::string why;
  // The order matters: the redirect checks come before the status, so that a 200 from a refused
  // host does not hand over its body.
  if (!error.empty()) {
    result.error = error;
  } else if (overCap) {
    result.error = fmt::format("body over {} bytes", job->options.maxBodyBytes);
  } else if (moved && !HttpUrl::Parse(finalUrl, answered, why)) {
    result.error = "redirect refused: " + why;
  } else if (moved && job->options.redirects == RedirectPolicy::SameHost && !answered.SameHostAs(job->first)) {
    result.error = "redirect to another host refused: " + answered.host;
  } else if (status >= 200 && status < 300) {
    result.ok = true;
    result.body = std::move(body);
  } else {
    result.error = fmt::format("HTTP {}", status);
  }
  Deliver(*job, std::move(result));
}

void FetchHttpClient::Deliver(Job& job, HttpResult result) {
  PostHttpAnswer(*queue_, job.state, std::move(job.done), std::move(result), job.owned ? &job.owner : nullptr);
}

// Has the same signature as the function in CurlHttpClient.cpp, so a program can link only one of
// the two.
std::shared_ptr<HttpClient> MakePlatformHttpClient(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<const Network> network) {
  return std::make_shared<FetchHttpClient>(std::move(queue), std::move(network));
}

}  // namespace engine

// Called from JavaScript only, hence the C name and the attribute that keeps the linker from
// dropping it. The strings are copied because `finish` frees its buffers on return, and the body
// goes by length as it may contain zero bytes.
extern "C" EMSCRIPTEN_KEEPALIVE void hd_fetch_done(int id, int status, const char* finalUrl, const char* body, int bodyLen, double retryAfter,
                                                   const char* error, int timedOut, int overCap) {
  auto& clients = engine::Clients();
  auto it = clients.find(id);
  if (it == clients.end()) return;
  engine::FetchHttpClient* client = it->second;
  clients.erase(it);
  client->Done(id, status, finalUrl, std::string(body, static_cast<size_t>(bodyLen)), retryAfter, error, timedOut != 0, overCap != 0);
}
