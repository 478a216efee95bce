/*
 * Ties labels to the key and arguments their text is formatted from. Set stores an entry and
 * writes the text at once; RelabelAll formats the surviving entries again. Both go through
 * Relabel, which compares the label's text with shown to tell whether other code has written it
 * since.
 */
#include "engine/ui/LocalizedText.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/lang/Strings.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void LocalizedText::Set(Text* text, std::string_view key, TextArgs args) {
  if (!text) return;
  LocalizedText& self = text->engine().GetSystem<LocalizedText>();
  Entry& e = self.entries_[text];
  e.text = Ref<Text>(text);
  e.key = std::string(key);
  e.args = std::move(args);
  // Relabel refuses a label whose text differs from shown, so the first write needs this match.
  e.shown = text->text();  // taken over, whatever it showed
  Relabel(e);
  if (self.entries_.size() >= self.pruneAt_) self.Prune();
}

bool LocalizedText::Relabel(Entry& e) {
  Text* text = e.text.Get();
  if (!text || text->text() != e.shown) return false;
  e.shown = text->engine().GetSystem<Strings>().Format(e.key, e.args);
  text->SetText(e.shown);
  return true;
}

void LocalizedText::Prune() {
  // Labels that are gone (their screen unloaded) leave no entry behind.
  for (auto it = entries_.begin(); it != entries_.end();) it = it->second.text.Get() ? std::next(it) : entries_.erase(it);
  // With 300 survivors the next sweep waits for 600 entries; with 100 it waits for 256.
  pruneAt_ = std::max<size_t>(256, entries_.size() * 2);
}

void LocalizedText::RelabelAll(Engine& e) {
  LocalizedText& self = e.GetSystem<LocalizedText>();
  self.Prune();
  for (auto& [text, entry] : self.entries_) Relabel(entry);
}

const std::string* LocalizedText::KeyOf(Text* text) {
  if (!text) return nullptr;
  LocalizedText& self = text->engine().GetSystem<LocalizedText>();
  auto it = self.entries_.find(text);
  // Entries are keyed by address, which a new label can reuse, so the Ref must still lead to this
  // one.
  if (it == self.entries_.end() || it->second.text.Get() != text || text->text() != it->second.shown) return nullptr;
  return &it->second.key;
}

}  // namespace engine::ui
