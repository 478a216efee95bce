#pragma once
// A locale that answers what it was given.
#include <utility>

#include "engine/platform/LocaleSource.h"

namespace engine {

class FixedLocale : public LocaleSource {
 public:
  explicit FixedLocale(std::vector<std::string> languages) : languages_(std::move(languages)) {}
  std::vector<std::string> PreferredLanguages() const override { return languages_; }

 private:
  std::vector<std::string> languages_;
};

}  // namespace engine
