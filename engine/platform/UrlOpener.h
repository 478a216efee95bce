#pragma once
// Opens an address with the system (the browser). Only http and https addresses are opened;
// a "market://details?id=ID&k=v..." store link is turned into the configured store page
// (marketPage with "{id}" replaced by the id) or refused when none is set. The id must be a
// package name (dotted words of letters, digits and '_'), given once; the link's other
// parameters (a campaign's) are decoded and encoded again onto the page's query, so none can
// change the page's address or its id. Nothing goes through a shell. Check() is the whole
// rule; Open() checks, then launches.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // The page a store link opens, e.g. "https://store.example/app?id={id}"; empty refuses them.
  std::string marketPage;

  // The address to launch for `url`, or false with the reason.
  bool Check(const std::string& url, std::string& launch, std::string& why) const;
  // Checks and launches; false (and one log line) when refused or when the launch failed.
  bool Open(const std::string& url);
  // What was launched, in order (the desktop form keeps it too, for the status line).
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  virtual bool Launch(const std::string& address) = 0;

 private:
  std::vector<std::string> opened_;
};

// The desktop form: SDL's opener (xdg-open with an argument list on Linux).
class SystemUrlOpener : public UrlOpener {
 protected:
  bool Launch(const std::string& address) override;
};

// Headless runs and tests: records, never launches.
class RecordingUrlOpener : public UrlOpener {
 protected:
  bool Launch(const std::string&) override { return true; }
};

}  // namespace engine
