// What the system is asked to open: http and https only, store links through the configured
// page, nothing that a shell or another handler could read as something else.
#include <gtest/gtest.h>

#include "engine/platform/HttpUrl.h"
#include "engine/platform/UrlOpener.h"

namespace hdtest {
namespace {

TEST(UrlOpener, OpensOnlyPlainWebAddressesAndMappedStoreLinks) {
  engine::RecordingUrlOpener opener;
  struct Case {
    const char* url;
    const char* launched;  // null: refused
  } cases[] = {
      {"https://example.com/p?a=1#f", "https://example.com/p?a=1#f"},
      {"http://example.com", "http://example.com/"},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"-x", nullptr},
      {"--help", nullptr},
      {"ftp://example.com/", nullptr},
      {"https://exa mple.com/", nullptr},
      {"https://example.com/\n", nullptr},
      {"market://details?id=com.qbx.horde.dash", nullptr},  // no store page set yet
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const size_t before = opener.opened().size();
    EXPECT_EQ(opener.Open(c.url), c.launched != nullptr) << c.url;
    if (c.launched) {
      ASSERT_EQ(opener.opened().size(), before + 1);
      EXPECT_EQ(opener.opened().back(), c.launched);
    } else {
      EXPECT_EQ(opener.opened().size(), before) << c.url;
    }
  }
  EXPECT_FALSE(opener.Open(std::string("https://example.com/") + std::string(3000, 'a')));
  // Short enough as given, but the host "1" is written out as "0.0.0.1": too long then.
  std::string grows = "http://1/";
  grows += std::string(engine::HttpUrl::kMaxLength - grows.size(), 'a');
  EXPECT_FALSE(opener.Open(grows)) << "too long as written out";

  opener.marketPage = "https://store.example/details?id={id}";
  EXPECT_TRUE(opener.Open("market://details?id=com.qbx.horde.dash"));
  EXPECT_EQ(opener.opened().back(), "https://store.example/details?id=com.qbx.horde.dash");
  EXPECT_FALSE(opener.Open("market://details?id=a&b=c")) << "an id cannot add to the page's query";
  EXPECT_FALSE(opener.Open("market://details?id="));
}

}  // namespace
}  // namespace hdtest
