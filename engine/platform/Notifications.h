#pragma once
// Local notifications: channels, and notifications scheduled for a time, each with an id the
// service gives. Status answers -1 (no service), 0 (no such notification), 1 (scheduled) or
// 2 (delivered: its time has passed).
//
// The desktop form keeps the schedule in a file of the data folder (written whole, then
// renamed), gives ids from 1 and never the same one twice, also across runs, and when a
// notification falls due while the program runs shows it in the log (as plain text: markup
// is taken out, since desktop notification daemons read some). Without a file it keeps all
// in memory (tests).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;
};

struct Notification {
  std::string title, text, smallIcon, largeIcon, channel;
  int64_t fireTimeMs = 0;
};

class Notifications {
 public:
  using NowMs = std::function<int64_t()>;
  static constexpr size_t kMaxScheduled = 64;

  // `file` empty: memory only.
  explicit Notifications(std::filesystem::path file = {}, NowMs now = {});

  void RegisterChannel(const NotificationChannel& channel);
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // The new id, or 0 when the service is unavailable or full.
  int Send(const Notification& n);
  int Status(int id) const;
  // Replaces a scheduled notification's content and time, keeping its id.
  bool Update(int id, const Notification& n);
  void Cancel(int id);
  // Shows what fell due since the last call.
  void Poll();

  // Off: every call answers as a device without the service (Status -1).
  void SetAvailable(bool available) { available_ = available; }
  struct Entry {
    int id = 0;
    Notification n;
    bool shown = false;
  };
  const std::vector<Entry>& scheduled() const { return entries_; }
  const std::vector<std::string>& shown() const { return shownTexts_; }
  // Plain text: tags and entities taken out, control characters replaced.
  static std::string PlainText(const std::string& text);

 private:
  void Load();
  void Save();
  std::filesystem::path file_;
  NowMs now_;
  std::vector<NotificationChannel> channels_;
  std::vector<Entry> entries_;
  std::vector<std::string> shownTexts_;
  int nextId_ = 1;
  bool available_ = true;
};

}  // namespace engine
