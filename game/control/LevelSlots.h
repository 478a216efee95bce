#pragma once
// Where each kind of level starts in the build list, derived from the level files found:
// main scene 0, then the bonus, tutorial and normal levels. A kind with no files has start 0
// (not configured), which the level sequence skips.
struct LevelSlots {
  int bonusStartIndex = 1;
  int tutorialStartIndex = 3;
  int levelStartIndex = 4;

  static constexpr LevelSlots FromCounts(int bonus, int tutorial) {
    LevelSlots s;
    s.bonusStartIndex = bonus > 0 ? 1 : 0;
    s.tutorialStartIndex = tutorial > 0 ? 1 + bonus : 0;
    s.levelStartIndex = 1 + bonus + tutorial;
    return s;
  }
};
