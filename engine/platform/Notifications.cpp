/*
 * Holds a schedule of notifications in memory and mirrors it to a JSON file. The constructor loads
 * the file, and each change to the entries writes it whole again. Nothing is shown by itself: Poll
 * has to be called to log what is due. A shown entry stays in the list, still answers Status, and
 * takes up room until Cancel removes it.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonLimits.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {
constexpr size_t kMaxFileBytes = 256 * 1024;
}

Notifications::Notifications(std::filesystem::path file, NowMs now) : file_(std::move(file)), now_(std::move(now)) {
  // An empty std::function throws when called, and Status and Poll call now_ unchecked.
  if (!now_) now_ = WallClockMs;
  Load();
}

// One pass with a flag for being inside a tag: "<b>Hi</b> &amp; you" gives "Hi  you", with both
// spaces kept. A '<' that is never closed drops the rest of the text.
std::string Notifications::PlainText(const std::string& text) {
  std::string out;
  bool tag = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (tag) {
      tag = c != '>';
      continue;
    }
    if (c == '<') {
      tag = true;
    } else if (c == '&' && text.find(';', i) != std::string::npos && text.find(';', i) - i <= 8) {
      // The ';' must stand at most 8 characters after the '&' ("&amp;" has it at 4); otherwise the
      // '&' is kept as ordinary text.
      i = text.find(';', i);  // an entity is dropped whole
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
      // and turn into spaces.
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// An id already registered is replaced in its place. Channels are not written to the file, so each
// run registers them again.
void Notifications::RegisterChannel(const NotificationChannel& channel) {
  for (NotificationChannel& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  channels_.push_back(channel);
}

int Notifications::Send(const Notification& n) {
  // Shown entries count towards the limit too. A refused call uses up no id.
  if (!available_ || entries_.size() >= kMaxScheduled) return 0;
  Entry e{nextId_++, n, false};
  entries_.push_back(e);
  Save();
  return e.id;
}

int Notifications::Status(int id) const {
  if (!available_) return -1;
  for (const Entry& e : entries_)
    if (e.id == id) return e.n.fireTimeMs > now_() ? 1 : 2;
  return 0;
}

bool Notifications::Update(int id, const Notification& n) {
  if (!available_) return false;
  for (Entry& e : entries_)
    if (e.id == id) {
      e.n = n;
      // Lets Poll show the entry again, even one already shown; a new time in the past makes it
      // due at the next call.
      e.shown = false;
      Save();
      return true;
    }
  return false;
}

void Notifications::Cancel(int id) {
  const size_t before = entries_.size();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }), entries_.end());
  if (entries_.size() != before) Save();
}

void Notifications::Poll() {
  if (!available_) return;
  const int64_t now = now_();
  bool changed = false;
  for (Entry& e : entries_)
    if (!e.shown && e.n.fireTimeMs <= now) {
      // Saved with the entry, so neither a later Poll nor the next run shows it twice.
      e.shown = true;
      changed = true;
      std::string line = PlainText(e.n.title) + ": " + PlainText(e.n.text);
      Log::Warning("Notification: " + line);
      shownTexts_.push_back(std::move(line));
    }
  if (changed) Save();
}

void Notifications::Load() {
  if (file_.empty()) return;
  std::string text, why;
  if (!JsonLimits::ReadFile(file_, kMaxFileBytes, text, why)) {
    // None yet is the usual case; something there that cannot be read is named.
    std::error_code ec;
    // symlink_status does not follow a link, so a link to nothing is reported too.
    if (std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) Log::Error(why + "; the schedule starts empty");
    return;
  }
  auto doc = JsonLimits::Parse(text, &why, kMaxFileBytes, 6);
  if (!doc || !doc->is_object()) {
    Log::Warning("Notification schedule " + file_.string() + " is unreadable; starting empty");
    return;
  }
  const nlohmann::json& j = *doc;
  // At least 1, because Send answers 0 for a refusal.
  if (j.contains("next_id") && j["next_id"].is_number_integer()) nextId_ = std::max(1, j["next_id"].get<int>());
  if (!j.contains("items") || !j["items"].is_array()) return;
  for (const nlohmann::json& item : j["items"]) {
    if (!item.is_object() || entries_.size() >= kMaxScheduled) continue;
    auto text = [&](const char* k) { return item.contains(k) && item[k].is_string() ? item[k].get<std::string>() : std::string(); };
    // Only the id and time are required: missing texts become empty and a missing shown flag
    // false. An unfit item is skipped alone, and the next Save leaves it out of the file.
    if (!item.contains("id") || !item["id"].is_number_integer() || !item.contains("fire_ms") || !item["fire_ms"].is_number_integer()) continue;
    Entry e;
    e.id = item["id"].get<int>();
    e.n = {text("title"), text("text"), text("small_icon"), text("large_icon"), text("channel"), item["fire_ms"].get<int64_t>()};
    e.shown = item.contains("shown") && item["shown"].is_boolean() && item["shown"].get<bool>();
    // Never hand out an id the file already holds.
    nextId_ = std::max(nextId_, e.id + 1);
    entries_.push_back(std::move(e));
  }
}

void Notifications::Save() {
  if (file_.empty()) return;
  nlohmann::json items = nlohmann::json::array();
  for (const Entry& e : entries_)
    items.push_back({{"id", e.id}, {"title", e.n.title}, {"text", e.n.text}, {"small_icon", e.n.smallIcon}, {"large_icon", e.n.largeIcon},
                     {"channel", e.n.channel}, {"fire_ms", e.n.fireTimeMs}, {"shown", e.shown}});
  nlohmann::json j{{"next_id", nextId_}, {"items", items}};
  std::string why;
  // With replace, invalid UTF-8 in a text becomes U+FFFD; the default handler would throw. After a
  // failed write the entries stay in memory, and the next Save writes them all again.
  if (!Files(file_.parent_path()).WriteAllBytes(file_, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), why))
    Log::Warning("Notification schedule not written: " + why);
}

}  // namespace engine
