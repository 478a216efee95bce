/*
 * Sends each message to the live captures, then to a bounded history, and last to stderr if the
 * switch or its level allows. All of them share one state object, built on first use, so logging
 * also works from another file's static initialisers. Captures are held by raw address and leave
 * the list in their destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct LogState {
  bool enabled = true;
  std::vector<Log::Capture*> captures;
  std::vector<Log::Entry> recent;
};
LogState& State() {
  static LogState s;
  return s;
}
// At 200 entries the oldest is dropped before the next is added.
constexpr size_t kRecent = 200;
}  // namespace

void Log::Debug(std::string_view t) { Write(LogLevel::Debug, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  for (Capture* c : s.captures) c->entries_.push_back({level, std::string(text)});
  // The overlay's history keeps every line; the switch only silences printing.
  if (s.recent.size() >= kRecent) s.recent.erase(s.recent.begin());
  s.recent.push_back({level, std::string(text)});
  if (!s.enabled && level != LogLevel::Error) return;
  const char* tag = level == LogLevel::Debug ? "debug" : level == LogLevel::Warning ? "warning" : "error";
  // The view need not end in a null character, so the precision bounds what is printed.
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::enabled() { return State().enabled; }
const std::vector<Log::Entry>& Log::Recent() { return State().recent; }

Log::Capture::Capture() { State().captures.push_back(this); }
Log::Capture::~Capture() {
  auto& v = State().captures;
  // Removal is by address, so captures may end in any order, not just innermost first.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Log::Capture::Contains(std::string_view text) const {
  // An empty text matches any entry, so it is false only while nothing has been captured.
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text.find(text) != std::string::npos; });
}
bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.level == level && e.text.find(text) != std::string::npos; });
}
size_t Log::Capture::Count(LogLevel level) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine
