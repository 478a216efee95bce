/*
 * Turns a requested address into one that may be launched, or into a reason for refusing it. Check
 * sends a market link through StorePage, which splits the query, decodes and validates its pairs
 * and builds the page address; rewritten or not, the address must then pass HttpUrl::Parse. Open
 * runs Check first, hands the parsed text to the subclass's Launch and records it only once that
 * succeeds.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpUrl.h"

namespace engine {

namespace {

constexpr char kMarket[] = "market://details?";

bool Word(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// "com.example.game": two or more dotted words, each starting with a letter.
bool PackageName(const std::string& s) {
  if (s.empty() || s.size() > 255) return false;
  size_t words = 0, start = 0;
  // Runs one step past the last character so that the end closes a word as a dot would:
  // "com.example" closes words at 3 and 11. An empty word ("a..b", or a trailing dot) gives i ==
  // start and is refused.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] != '.') {
      if (!Word(s[i])) return false;
      continue;
    }
    if (i == start || !((s[start] >= 'A' && s[start] <= 'Z') || (s[start] >= 'a' && s[start] <= 'z'))) return false;
    ++words;
    start = i + 1;
  }
  return words >= 2;
}

bool ParameterName(const std::string& s) {
  if (s.empty() || s.size() > 40) return false;
  for (char c : s)
    if (!Word(c)) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding ('+' is a space); false for a broken escape or a control character.
bool Decode(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '+') c = ' ';
    else if (c == '%') {
      if (i + 2 >= in.size()) return false;
      const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // Without the cast, bytes from 0x80 up (UTF-8 text) would compare as negative where char is
    // signed, and be refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    out += c;
  }
  return true;
}

// The store page for a store link's query, or false with the reason.
bool StorePage(const std::string& page, const std::string& query, std::string& address, std::string& why) {
  if (query.find('#') != std::string::npos) return why = "bad store link", false;
  std::string id, extra;
  bool haveId = false;
  size_t from = 0;
  // An empty query still makes one pass, skips its empty pair and is refused below for its empty
  // id.
  while (from <= query.size()) {
    const size_t end = std::min(query.find('&', from), query.size());
    const std::string pair = query.substr(from, end - from);
    from = end + 1;
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    std::string name, value;
    if (!Decode(pair.substr(0, eq), name) || !Decode(eq == std::string::npos ? "" : pair.substr(eq + 1), value))
      return why = "bad store link", false;
    if (name == "id") {
      if (haveId) return why = "a store link names its id twice", false;
      haveId = true;
      id = value;
    } else if (ParameterName(name)) {
      // The name needs no encoding, since ParameterName admits only letters, digits and '_'; a
      // decoded value may hold '&' or '#', so it is encoded again.
      extra += "&" + name + "=" + HttpClient::PercentEncode(value);
    } else {
      return why = "bad store link parameter", false;
    }
  }
  if (!PackageName(id)) return why = "bad store link id", false;
  address = page;
  const size_t at = address.find("{id}");
  if (at == std::string::npos) return why = "the store page has no {id}", false;
  address.replace(at, 4, id);
  if (extra.empty()) return true;
  // Parameters must come before a fragment to count as query: "/app?id={id}#top" with id a.b and
  // k=v becomes "/app?id=a.b&k=v#top". On a page without '?', the first '&' of extra becomes the
  // '?'.
  const size_t hash = address.find('#');
  const std::string fragment = hash == std::string::npos ? "" : address.substr(hash);
  address = address.substr(0, hash);
  if (address.find('?') == std::string::npos) extra[0] = '?';
  address += extra + fragment;
  return true;
}

}  // namespace

bool UrlOpener::Check(const std::string& url, std::string& launch, std::string& why) const {
  std::string address = url;
  if (address.rfind(kMarket, 0) == 0) {
    if (marketPage.empty()) return why = "store links are not mapped to a page", false;
    if (!StorePage(marketPage, address.substr(sizeof(kMarket) - 1), address, why)) return false;
  }
  HttpUrl parsed;
  if (!HttpUrl::Parse(address, parsed, why)) return false;
  launch = parsed.text;
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  std::string launch, why;
  if (!Check(url, launch, why)) {
    Log::Warning("Not opening \"" + url.substr(0, 200) + "\": " + why);
    return false;
  }
  if (!Launch(launch)) {
    Log::Warning("Could not open " + launch);
    return false;
  }
  opened_.push_back(launch);
  return true;
}

bool SystemUrlOpener::Launch(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

}  // namespace engine
