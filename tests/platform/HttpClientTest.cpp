// The desktop HTTP client against real local servers: what counts as an answer, which
// redirects are followed, and that size, time and the offline switch bound every request.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/HttpUrl.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Network.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace hdtest {
namespace {

using engine::HttpOptions;
using engine::HttpResult;
using engine::RedirectPolicy;

// Runs the client against two local servers. The test thread sends a request, then drains the
// queue until the callback has stored a result. The routes set up here are the misbehaviours the
// tests ask for by path.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("{\"a\":1}", "application/json"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("not here", "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("{\"a\":2}", "application/json");
    });
    s.Get("/busy", [](const httplib::Request&, httplib::Response& r) {
      r.status = 503;
      r.set_header("Retry-After", "120");
    });
    // The target is a function called on each request, so a route can build it from the other
    // server's address and port.
    auto redirect = [&s](const std::string& from, std::function<std::string()> to) {
      s.Get(from, [to](const httplib::Request&, httplib::Response& r) { r.set_redirect(to(), 302); });
    };
    redirect("/hop", [] { return "/ok"; });
    redirect("/loop", [] { return "/loop"; });
    redirect("/away", [this] { return other.Url("/ok"); });
    redirect("/file", [] { return "file:///etc/passwd"; });
    redirect("/ftp", [] { return "ftp://127.0.0.1/x"; });
    // The port belongs to the other server, which speaks plain HTTP: the move to https is allowed
    // by the redirect rule, and the TLS handshake then fails.
    redirect("/secure", [this] { return "https://127.0.0.1:" + std::to_string(other.port()) + "/ok"; });
    // Only POST is registered for /form, so a redirect that turns into a GET finds no handler,
    // while a kept POST gets its body echoed.
    s.Post("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/form", 301); });
    other.server().Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("other", "text/plain"); });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(5000, 'x'), "text/plain"); });
    // Sends 5 blocks of 1000 bytes with no length announced, so the 4096 cap can be noticed only
    // by counting: 4000 bytes still fit, the fifth block does not.
    s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string block(1000, 'y');
        for (int i = 0; i < 5 && sink.is_writable(); ++i) sink.write(block.data(), block.size());
        sink.done();
        return true;
      });
    });
    s.Get("/truncated", [](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("abc", 3);
        return false;  // the connection closes with 997 bytes owed
      });
    });
    // 900 ms lies between the 0.3 s limit of the timeout test and the 2 s of Quick(), so the same
    // route can time out or answer.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(900));
      r.set_content("late", "text/plain");
    });
    // Twelve single bytes, 250 ms apart, make about 3 s at some 4 bytes a second: steady progress,
    // but very slow.
    s.Get("/trickle", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        for (int i = 0; i < 12 && sink.is_writable(); ++i) {
          sink.write("z", 1);
          std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        sink.done();
        return true;
      });
    });
    s.Post("/form", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, "text/plain"); });
  }

  // Sends one GET and waits (at most 5 s of wall time) for its answer.
  HttpResult Fetch(const std::string& url, HttpOptions options = Quick()) {
    std::optional<HttpResult> got;
    // The returned request handle is dropped at once and the answer is still expected: letting go
    // of it is not a cancel.
    client.Get(url, options, [&](const HttpResult& r) { got = r; });
    return Wait(got);
  }
  // Drains the queue between polls, since the callbacks that fill got are run from there. On a
  // timeout the failure is recorded and a default result returned, so the caller's checks go on
  // without reading an empty optional.
  HttpResult Wait(std::optional<HttpResult>& got) {
    EXPECT_TRUE(WaitFor([&] { return got.has_value(); }, [&] { queue->Drain(); })) << "no answer within 5 s";
    return got.value_or(HttpResult{});
  }
  // The 2 s total stays below the 5 s that Wait allows, so a request that times out still reports
  // back as a result. The 4096-byte cap is below the 5000 bytes of the big routes.
  static HttpOptions Quick() {
    HttpOptions o;
    o.connectTimeout = 1;
    o.totalTimeout = 2;
    o.maxBodyBytes = 4096;
    return o;
  }

  // Order matters: client is built from queue and network, so they come before it, and as the last
  // member it is destroyed first, while the servers still run.
  LocalHttpServer server, other;
  std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
  std::shared_ptr<engine::Network> network = std::make_shared<engine::Network>();
  engine::CurlHttpClient client{queue, network};
};

// The /broken page is well-formed JSON on purpose: a caller that got its body could take it for
// data, so the body must come back empty.
TEST_F(HttpClientTest, OnlyA2xxIsAnAnswerAndAnErrorPageIsNeverData) {
  struct Case {
    const char* path;
    bool ok;
    int status;
    const char* body;
  } cases[] = {{"/ok", true, 200, "{\"a\":1}"}, {"/missing", false, 404, ""}, {"/broken", false, 500, ""}};
  for (const Case& c : cases) {
    HttpResult r = Fetch(server.Url(c.path));
    EXPECT_EQ(r.ok, c.ok) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.body, c.body) << c.path;
  }
  // A failed request still carries its Retry-After, read as a number of seconds.
  HttpResult busy = Fetch(server.Url("/busy"));
  EXPECT_EQ(busy.status, 503);
  EXPECT_DOUBLE_EQ(busy.retryAfter, 120);
  // Nobody listens on this port any more.
  int port = 0;
  {
    LocalHttpServer gone;
    port = gone.port();
  }
  // Status 0 means that no HTTP answer came at all; the reason is then in error.
  HttpResult refused = Fetch("http://127.0.0.1:" + std::to_string(port) + "/ok");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpClientTest, EachRedirectHopIsCheckedBeforeItIsAskedFor) {
  HttpResult hop = Fetch(server.Url("/hop"));
  EXPECT_TRUE(hop.ok);
  EXPECT_EQ(hop.finalUrl, server.Url("/ok"));
  HttpResult away = Fetch(server.Url("/away"));
  EXPECT_FALSE(away.ok) << "same host only by default";
  EXPECT_NE(away.error.find("another host"), std::string::npos) << away.error;
  // This policy frees the host but not the scheme: /file and /ftp are still refused with it below.
  HttpOptions any = Quick();
  any.redirects = RedirectPolicy::AnyHttpHost;
  EXPECT_EQ(Fetch(server.Url("/away"), any).body, "other");
  HttpOptions none = Quick();
  none.redirects = RedirectPolicy::None;
  EXPECT_FALSE(Fetch(server.Url("/hop"), none).ok);
  for (const char* path : {"/file", "/ftp"}) {
    HttpResult r = Fetch(server.Url(path), any);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_NE(r.error.find("not allowed"), std::string::npos) << path << ": " << r.error;
  }
  EXPECT_EQ(Fetch(server.Url("/loop")).error, "too many redirects");
  EXPECT_EQ(server.CountOnceSeen("/loop", 4), 4u) << "the first ask and three hops";
  // /away was fetched twice, first under the default policy and then with any host allowed. A
  // count of 1 shows that the first was stopped before the request went out.
  EXPECT_EQ(other.CountOnceSeen("/ok", 1), 1u) << "only the allowed cross-host hop reached the other server";
}

// Staying with the server: the same origin, or the same host moved up to https (a collector's
// forced upgrade); never down to http, never another host or port of the same scheme.
TEST(HttpUrl, ARedirectStaysWithItsServerOnlyOnTheSameHost) {
  struct Case {
    const char *from, *to;
    bool same;
  } cases[] = {
      {"http://a.example/x", "http://a.example/y", true},
      {"http://a.example/x", "https://a.example/x", true},
      {"http://a.example:8080/x", "https://a.example:8443/x", true},
      {"https://a.example/x", "http://a.example/x", false},
      {"http://a.example/x", "http://a.example:81/x", false},
      {"http://a.example/x", "https://b.example/x", false},
      {"http://a.example/x", "http://A.EXAMPLE/x", true},
  };
  for (const Case& c : cases) {
    engine::HttpUrl from, to;
    std::string why;
    ASSERT_TRUE(engine::HttpUrl::Parse(c.from, from, why)) << why;
    ASSERT_TRUE(engine::HttpUrl::Parse(c.to, to, why)) << why;
    // The check has a direction: the second and fourth rows are the same pair swapped, true going
    // up to https and false coming down.
    EXPECT_EQ(to.SameHostAs(from), c.same) << c.from << " -> " << c.to;
  }
}

TEST_F(HttpClientTest, ASameHostRedirectMayGoUpToHttpsAndAPostCanKeepItsBody) {
  // The https hop is asked for (the plain server there cannot speak TLS, so it fails there).
  HttpResult up = Fetch(server.Url("/secure"));
  EXPECT_FALSE(up.ok);
  // A policy refusal or a refused connection would also give ok == false, so the error text and
  // the final address together show that the https hop was really tried.
  EXPECT_EQ(up.error.find("refused"), std::string::npos) << up.error;
  EXPECT_EQ(up.finalUrl.rfind("https://127.0.0.1:", 0), 0u) << up.finalUrl;
  // A 301 to a POST: by default a GET (nothing there answers one), kept a POST when asked.
  auto post = [&](HttpOptions o) {
    std::optional<HttpResult> got;
    client.Post(server.Url("/moved"), "payload", "text/plain", o, [&](const HttpResult& r) { got = r; });
    return Wait(got);
  };
  EXPECT_FALSE(post(Quick()).ok);
  HttpOptions keep = Quick();
  keep.keepPostOnRedirect = true;
  HttpResult kept = post(keep);
  EXPECT_TRUE(kept.ok) << kept.error;
  // The echo proves that both the method and the body survived the 301.
  EXPECT_EQ(kept.body, "payload");
}

TEST_F(HttpClientTest, SizeAndTimeBoundEveryRequest) {
  for (const char* path : {"/big", "/big-chunked"}) {
    HttpResult r = Fetch(server.Url(path));
    EXPECT_FALSE(r.ok) << path;
    // The part already received is dropped as well, so a caller never sees a cut-off body.
    EXPECT_EQ(r.error, "body over 4096 bytes") << path;
    EXPECT_TRUE(r.body.empty());
  }
  HttpOptions roomy = Quick();
  roomy.maxBodyBytes = 5000;
  EXPECT_EQ(Fetch(server.Url("/big"), roomy).body.size(), 5000u) << "a body exactly at the cap is whole";
  // A 200 whose body stops after 3 of the 1000 announced bytes counts as a failure.
  EXPECT_FALSE(Fetch(server.Url("/truncated")).ok);

  HttpOptions shortWait = Quick();
  shortWait.totalTimeout = 0.3;
  const auto t0 = std::chrono::steady_clock::now();
  HttpResult slow = Fetch(server.Url("/slow"), shortWait);
  EXPECT_TRUE(slow.timedOut);
  // 800 ms is less than the 900 ms the handler sleeps, so the client must have given up by itself
  // and not waited for the late answer.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(800));
  HttpOptions trickle = Quick();
  trickle.totalTimeout = 10;
  // The whole reply takes about 3 s and the total limit is 10 s, so only the low-speed limit can
  // end this request with timedOut set.
  trickle.lowSpeedSeconds = 1;
  HttpResult t = Fetch(server.Url("/trickle"), trickle);
  EXPECT_FALSE(t.ok);
  EXPECT_TRUE(t.timedOut) << t.error;
}

TEST_F(HttpClientTest, RefusedAddressesAndTheOfflineSwitchFailAtOnceWithoutAsking) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "-x", "http://user:pw@127.0.0.1/ok",
                          "http://127.0.0.1/a b"}) {
    // Refusals come back through the same callback as answers, so Fetch needs no special case;
    // rfind at position 0 checks how the error begins.
    HttpResult r = Fetch(url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_EQ(r.error.rfind("refused address", 0), 0u) << url << ": " << r.error;
  }
  network->SetOffline(true);
  HttpResult off = Fetch(server.Url("/ok"));
  EXPECT_EQ(off.error, "offline");
  // Of the addresses in this test only the offline one names this server, so an empty list shows
  // that the switch stopped the request before it was sent.
  EXPECT_TRUE(server.seen().empty());
}

TEST_F(HttpClientTest, AFormPostIsEncodedAndACancelledRequestNeverAnswers) {
  std::optional<HttpResult> got;
  client.PostForm(server.Url("/form"), {{"value", "1.5"}, {"name", "a b&c=d/é"}}, Quick(), [&](const HttpResult& r) { got = r; });
  HttpResult r = Wait(got);
  // Fields keep their order and a space becomes %20, not a plus sign. The é is encoded byte by
  // byte from UTF-8, giving %C3%A9.
  EXPECT_EQ(r.body, "value=1.5&name=a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(server.seen().back().contentType, "application/x-www-form-urlencoded");

  int answers = 0;
  engine::HttpRequest slow = client.Get(server.Url("/slow"), Quick(), [&](const HttpResult&) { ++answers; });
  EXPECT_TRUE(slow.pending());
  // Takes effect at once on this thread: pending() is false before the server has even finished
  // its 900 ms sleep.
  slow.Cancel();
  EXPECT_FALSE(slow.pending());
  std::optional<HttpResult> after;
  // A second request has to succeed, which shows that cancelling one leaves the client usable for
  // others.
  client.Get(server.Url("/ok"), Quick(), [&](const HttpResult& x) { after = x; });
  Wait(after);
  // Outlasts the 900 ms handler, so a late answer would be waiting in the queue by now, and the
  // Drain below would run its callback and raise the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  queue->Drain();
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace hdtest
