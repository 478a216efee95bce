/*
 * Turns the argument list into an AppOptions, or into no result plus a reason. Parsing goes left
 * to right and ends at the first failure; a flag either sets a field or takes the next argument as
 * its value, and a value flag given twice keeps the later one. Conflicts between flags are checked
 * after the last argument, so the order on the command line does not matter to them.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace app {

// The order of the tests is the precedence. Only a negative count means "not given", so --frames 0
// yields 0. A screenshot alone yields 30, and with --frames 90 it yields 90.
int AppOptions::FrameBudget() const {
  if (frames >= 0) return frames;
  if (!screenshot.empty()) return kScreenshotFrames;
  if (headless) return kHeadlessFrames;
  return -1;
}

namespace {
// Succeeds only when the whole string is the number: "60x" stops at the x and fails, though out
// then already holds 60. std::from_chars takes no leading space or plus sign, reports a number too
// large for T as an error, and refuses a minus sign for an unsigned T, which is why the seed needs
// no range check of its own.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error) {
  AppOptions o;
  // Lets each check report and leave in one statement; a null error just drops the reason.
  auto fail = [&](std::string why) -> std::optional<AppOptions> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value only on success, so the loop's own ++i lands on the next flag. In
    // "--data --status" the folder counts as missing instead of swallowing the flag. A single dash
    // passes, so "--frames -5" reaches the range check.
    auto value = [&](std::string& out) {
      // An empty name is no name: --data "" would quietly mean the player's own save folder.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--offline")
      o.offline = true;
    else if (a == "--status")
      o.status = true;
    else if (a == "--no-ads")
      o.ads = false;
    else if (a == "--test-scene")
      o.testScene = true;
    else if (a == "--events")
      o.events = true;
    else if (a == "--overlay")
      o.overlay = true;
    else if (a == "--run")
      o.run = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file name");
    } else if (a == "--data") {
      if (!value(o.dataDir)) return fail("--data needs a folder");
    } else if (a == "--ads") {
      if (!value(o.adsConfig)) return fail("--ads needs a configuration file");
    } else if (a == "--services") {
      if (!value(o.servicesFile)) return fail("--services needs a settings file");
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return fail("--assets needs a folder");
    } else if (a == "--frames") {
      // Negative counts are refused because -1 in this field stands for "no count given". The
      // number goes straight into o, which is discarded on failure.
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number >= 0");
    } else if (a == "--fps") {
      // Zero must stay out: the window loop divides 1.0 by this value to get its frame time.
      if (!value(v) || !ParseNumber(v, o.fps) || o.fps <= 0 || o.fps > 1000) return fail("--fps needs a number from 1 to 1000");
    } else if (a == "--window") {
      // A missing value and a value without an x both end as npos and share one message. "540x960"
      // splits at index 3; "540x" leaves an empty height and "540x960x2" leaves "960x2", and
      // ParseNumber refuses both.
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) || !ParseNumber(v.substr(x + 1), o.windowHeight) ||
          o.windowWidth < 200 || o.windowHeight < 200 || o.windowWidth > 8192 || o.windowHeight > 8192)
        return fail("--window needs a size WIDTHxHEIGHT, each 200 to 8192");
    } else if (a == "--autoplay") {
      // Zero is refused because it is the field's default, meaning no bot.
      if (!value(v) || !ParseNumber(v, o.autoplay) || o.autoplay < 1 || o.autoplay > 10000)
        return fail("--autoplay needs a number of levels from 1 to 10000");
    } else if (a == "--lang") {
      // A language tag ("de", "pt-BR", "pt_PT"); one the game does not have reads English.
      const bool tag = value(o.language) && o.language.size() <= 16 &&
                       o.language.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") == std::string::npos;
      if (!tag) return fail("--lang needs a language code such as de or pt-BR");
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number >= 0");
    } else {
      return fail("unknown option " + a);
    }
  }
  if (o.headless && !o.screenshot.empty()) return fail("--headless has no renderer; --screenshot needs one");
  if (o.autoplay > 0 && !o.headless) return fail("--autoplay runs with --headless");
  if (o.overlay && o.headless) return fail("--headless has no window; --overlay needs one");
  // Only a bot run refuses --run; with plain --headless it is accepted.
  if (o.run && o.autoplay > 0) return fail("--autoplay plays by itself; --run is for a window or a screenshot");
  return o;
}

// Written by hand, apart from the parser: a flag added to ParseAppOptions shows up here only when
// this text is extended too.
std::string AppUsage() {
  return "usage: hordedash [--headless] [--screenshot FILE] [--frames N] [--data DIR] [--assets DIR] [--seed S]\n"
         "                 [--offline] [--fps N] [--window WxH] [--status] [--test-scene] [--autoplay N (with --headless)]\n"
         "                 [--ads FILE | --no-ads] [--services FILE] [--events] [--overlay] [--run] [--lang CODE]\n"
         "  --lang CODE: this run's language (en, es, pt-BR, fr, de, ru), over the settings' choice\n"
         "  --ads FILE: how the local ad network fills, fails and plays (JSON); --no-ads: no ad network\n"
         "  --services FILE: where analytics, remote configuration and promotions go (JSON)\n"
         "  --window WxH: the window's size in pixels (and the screenshot's); the picture keeps 9:16 inside it\n"
         "  --overlay: the developer overlay (F1) open from the start; with --screenshot the shot is the window's,\n"
         "             overlay included (it needs a display: xvfb-run)\n"
         "  --run: press PLAY as soon as the lobby takes it (a run in the window or the screenshot)\n"
         "  --events: print the events waiting in the data folder's queue, one JSON line each\n"
         "  --assets DIR: the game's files (levels, fonts); default $HORDEDASH_ASSETS, else found beside the program\n";
}

}  // namespace app
