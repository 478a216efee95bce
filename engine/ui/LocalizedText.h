#pragma once
// Keeps the key (and arguments) each label's text came from, so that a change of language
// writes every such label again, shown or hidden, at once. A label that code later set to
// something else (its text no longer what this wrote) is left alone. Held by the engine, not
// on the labels, so that localising a screen adds no objects to it.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/lang/TextArgs.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Text;

class LocalizedText : public EngineSystem {
 public:
  explicit LocalizedText(Engine&) {}

  // The key's text in the language in use onto `text`, remembered for the next change.
  static void Set(Text* text, std::string_view key, TextArgs args = {});
  // Every remembered label in the language in use (after Strings::SetLanguage).
  static void RelabelAll(Engine& e);
  // The key `text` shows; null when its text came from no key or code has written another since.
  static const std::string* KeyOf(Text* text);

 private:
  struct Entry {
    Ref<Text> text;
    std::string key;
    TextArgs args;
    std::string shown;
  };
  // Writes the label again; false when it is gone or shows something else now.
  static bool Relabel(Entry& entry);
  void Prune();

  std::unordered_map<const Text*, Entry> entries_;
  size_t pruneAt_ = 256;
};

}  // namespace engine::ui
