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
}

// A store link's id goes onto the page only as a package name, once; its other parameters
// (a campaign's) follow on the page's query, decoded and encoded again.
TEST(UrlOpener, AStoreLinkKeepsItsCampaignAndCannotChangeThePage) {
  engine::RecordingUrlOpener opener;
  opener.marketPage = "https://store.example/details?id={id}";
  const std::string page = "https://store.example/details?id=";
  struct Case {
    const char* url;
    const char* launched;  // null: refused
  } cases[] = {
      {"market://details?id=com.qbx.horde.dash", "com.qbx.horde.dash"},
      {"market://details?id=com.other.game&c=com.casual.vorpa.trampler&af_adset=EndGame_SceneLevel&af_ad=Video",
       "com.other.game&c=com.casual.vorpa.trampler&af_adset=EndGame_SceneLevel&af_ad=Video"},
      {"market://details?c=x&id=com.a.b", "com.a.b&c=x"},
      {"market://details?id=com.a.b&c=a%26id%3Devil", "com.a.b&c=a%26id%3Devil"},  // stays one value
      {"market://details?id=com.a.b&c=two+words", "com.a.b&c=two%20words"},
      {"market://details?id=com.a.b&id=com.evil.app", nullptr},
      {"market://details?id=com.a%26b%3Dc", nullptr},
      {"market://details?id=a&b=c", nullptr},  // "a" is no package name
      {"market://details?id=com.a.b&c=%0a", nullptr},
      {"market://details?id=com.a.b&c=%zz", nullptr},
      {"market://details?id=com.a.b&c%3Dx=1", nullptr},
      {"market://details?id=com.a.b#x", nullptr},
      {"market://details?id=../evil", nullptr},
      {"market://details?id=", nullptr},
      {"market://details?c=x", nullptr},
  };
  for (const Case& c : cases) {
    const size_t before = opener.opened().size();
    EXPECT_EQ(opener.Open(c.url), c.launched != nullptr) << c.url;
    if (c.launched) {
      ASSERT_EQ(opener.opened().size(), before + 1) << c.url;
      EXPECT_EQ(opener.opened().back(), page + c.launched);
    }
  }
  // A page with its id in the path takes the campaign as its query, before its fragment.
  opener.marketPage = "https://store.example/apps/{id}#top";
  ASSERT_TRUE(opener.Open("market://details?id=com.a.b&c=x"));
  EXPECT_EQ(opener.opened().back(), "https://store.example/apps/com.a.b?c=x#top");
}

}  // namespace
}  // namespace hdtest
