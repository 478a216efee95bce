/*
 * Fixes the numbers and texts of the enumerations the game shares. Beside each one an EnumMembers
 * table pairs its members with their names, and the templates in EnumText.h search that table to
 * turn a value into text and back. A new member therefore needs two edits, the enumerator and its
 * row: without the row EnumName prints the number and TryParseEnum does not know the name. The
 * operators at the end serve TypeUnlockSkin, the one enumeration whose values are combined.
 */
#pragma once
// The shared enumerations. Values and member names are binding: several are stored as
// numbers or as member names (EnumName / TryParseEnum in EnumText.h).
#include <cstdint>

#include "game/vocab/EnumText.h"

// The game-state machine's state ids.
enum class GameState : int32_t {
  // Zero is a real state here, so a value-initialised GameState means LOBBY, not "unset".
  LOBBY = 0,
  REVIVE = 1,
  IN_GAME = 2,
  END_GAME = 3,
};
// EnumName gives "IN_GAME" for IN_GAME, and TryParseEnum takes back "IN_GAME" or "2" but not
// "in_game". Numeric text is not checked against the table: "7" comes back as a GameState without
// a member, so callers reading stored numbers must handle unknown values.
template <>
struct EnumMembers<GameState> {
  // Lookup compares values or names row by row, so the order of rows has no effect as long as
  // neither repeats.
  static constexpr EnumMember<GameState> list[] = {
      {GameState::LOBBY, "LOBBY"},
      {GameState::REVIVE, "REVIVE"},
      {GameState::IN_GAME, "IN_GAME"},
      {GameState::END_GAME, "END_GAME"},
  };
};

// Kind of the current level (stored in the level record).
enum class LevelType : int32_t {
  // Zero is Bonus, not the ordinary level, so a zeroed record reads as a bonus level. Renumbering
  // would change the meaning of records already stored.
  Bonus = 0,
  Tutorial = 1,
  NormalLevel = 2,
};
template <>
struct EnumMembers<LevelType> {
  static constexpr EnumMember<LevelType> list[] = {
      {LevelType::Bonus, "Bonus"},
      {LevelType::Tutorial, "Tutorial"},
      {LevelType::NormalLevel, "NormalLevel"},
  };
};

// Outcome of a level.
enum class LevelResult : int32_t {
  // Zero means undecided, so a value-initialised result claims neither a win nor a loss.
  NotDecided = 0,
  Win = 1,
  Lose = 2,
};
template <>
struct EnumMembers<LevelResult> {
  static constexpr EnumMember<LevelResult> list[] = {
      {LevelResult::NotDecided, "NotDecided"},
      {LevelResult::Win, "Win"},
      {LevelResult::Lose, "Lose"},
  };
};

// The four kinds of unlockable items; member names are part of save keys.
enum class TypeEquipment : int32_t {
  // These numbers also match TypeTabShopCharacter, member for member.
  HAT = 0,
  SKIN = 1,
  PET = 2,
  SKILL = 3,
};
template <>
struct EnumMembers<TypeEquipment> {
  // Save keys take the text on the right, not the enumerator. Changing a text makes new keys miss
  // what was saved under the old ones; renaming only the enumerator does not.
  static constexpr EnumMember<TypeEquipment> list[] = {
      {TypeEquipment::HAT, "HAT"},
      {TypeEquipment::SKIN, "SKIN"},
      {TypeEquipment::PET, "PET"},
      {TypeEquipment::SKILL, "SKILL"},
  };
};

// Tabs of the character shop.
enum class TypeTabShopCharacter : int32_t {
  // Same names and numbers as TypeEquipment, but a separate type, so passing one for the other
  // needs a cast. Such a cast is right only while both lists stay in step.
  HAT = 0,
  SKIN = 1,
  PET = 2,
  SKILL = 3,
};
template <>
struct EnumMembers<TypeTabShopCharacter> {
  static constexpr EnumMember<TypeTabShopCharacter> list[] = {
      {TypeTabShopCharacter::HAT, "HAT"},
      {TypeTabShopCharacter::SKIN, "SKIN"},
      {TypeTabShopCharacter::PET, "PET"},
      {TypeTabShopCharacter::SKILL, "SKILL"},
  };
};

// How a shop item is unlocked; a bit set, tested bit by bit.
enum class TypeUnlockSkin : int32_t {
  // Each member but NONE is a single bit, so sets add up without overlap: COIN with VIDEO is 4 + 8
  // = 12. A new member needs an unused bit, 1 or 16 and above; 6 would read as SPIN with COIN.
  NONE = 0,
  SPIN = 2,
  COIN = 4,
  VIDEO = 8,
};
template <>
struct EnumMembers<TypeUnlockSkin> {
  // Only single members have rows. The set 12 is written as "12" and parsed back from that number,
  // while a text such as "COIN|VIDEO" is not understood.
  static constexpr EnumMember<TypeUnlockSkin> list[] = {
      {TypeUnlockSkin::NONE, "NONE"},
      {TypeUnlockSkin::SPIN, "SPIN"},
      {TypeUnlockSkin::COIN, "COIN"},
      {TypeUnlockSkin::VIDEO, "VIDEO"},
  };
};

// Which wallet amount changed.
enum class TypeItem : int32_t {
  // There is no neutral member: zero already means Coin.
  Coin = 0,
  Key = 1,
};
template <>
struct EnumMembers<TypeItem> {
  static constexpr EnumMember<TypeItem> list[] = {
      {TypeItem::Coin, "Coin"},
      {TypeItem::Key, "Key"},
  };
};

// Where a reward popup was opened from.
enum class TypeDialogReward : int32_t {
  // END_GAME is 1 here but 3 in GameState, so neither the number nor the text tells which
  // enumeration it came from.
  LUCKY_WHEEL = 0,
  END_GAME = 1,
};
template <>
struct EnumMembers<TypeDialogReward> {
  static constexpr EnumMember<TypeDialogReward> list[] = {
      {TypeDialogReward::LUCKY_WHEEL, "LUCKY_WHEEL"},
      {TypeDialogReward::END_GAME, "END_GAME"},
  };
};

// Kind of a lucky-wheel or gift reward.
enum class TypeGift : int32_t {
  // HAT, SKIN and PET are 4, 5 and 6 here but 0, 1 and 2 in TypeEquipment. A direct cast would be
  // wrong: HAT would become 4, which no equipment kind has. Map them member by member.
  GOLD = 0,
  MINI_CEW = 1,
  X5_GOLD = 2,
  REMOVE_ADS = 3,
  HAT = 4,
  SKIN = 5,
  PET = 6,
};
template <>
struct EnumMembers<TypeGift> {
  // Parsing needs the exact spelling, so "MINI_CEW" has to stay as it is wherever that text has
  // been kept.
  static constexpr EnumMember<TypeGift> list[] = {
      {TypeGift::GOLD, "GOLD"},
      {TypeGift::MINI_CEW, "MINI_CEW"},
      {TypeGift::X5_GOLD, "X5_GOLD"},
      {TypeGift::REMOVE_ADS, "REMOVE_ADS"},
      {TypeGift::HAT, "HAT"},
      {TypeGift::SKIN, "SKIN"},
      {TypeGift::PET, "PET"},
  };
};

// Pickup sounds.
enum class TypeSoundIngame : int32_t {
  // Zero stands for no sound, so a value-initialised field selects none.
  NONE = 0,
  PICK_COIN = 1,
  COLLECT_SPEED = 2,
};
template <>
struct EnumMembers<TypeSoundIngame> {
  static constexpr EnumMember<TypeSoundIngame> list[] = {
      {TypeSoundIngame::NONE, "NONE"},
      {TypeSoundIngame::PICK_COIN, "PICK_COIN"},
      {TypeSoundIngame::COLLECT_SPEED, "COLLECT_SPEED"},
  };
};

// Gate kinds.
enum class TypeDoor : int32_t {
  // The numbers are written out, so a new kind can be added without shifting the others; the next
  // free one is 5.
  SECONDS = 0,
  MINUTES = 1,
  HOURS = 2,
  MONSTER = 3,
  FIRE_RATE = 4,
};
template <>
struct EnumMembers<TypeDoor> {
  static constexpr EnumMember<TypeDoor> list[] = {
      {TypeDoor::SECONDS, "SECONDS"},
      {TypeDoor::MINUTES, "MINUTES"},
      {TypeDoor::HOURS, "HOURS"},
      {TypeDoor::MONSTER, "MONSTER"},
      {TypeDoor::FIRE_RATE, "FIRE_RATE"},
  };
};

// Direction of the final-battle approach.
enum class TypeEndgame : int32_t {
  // The values run from 0 to 2 without a gap, so a number in that range casts to a named member.
  GOAHEAD = 0,
  LEFT = 1,
  RIGHT = 2,
};
template <>
struct EnumMembers<TypeEndgame> {
  static constexpr EnumMember<TypeEndgame> list[] = {
      {TypeEndgame::GOAHEAD, "GOAHEAD"},
      {TypeEndgame::LEFT, "LEFT"},
      {TypeEndgame::RIGHT, "RIGHT"},
  };
};

// Visual theme of a level.
enum class TypeMap : int32_t {
  // Zero is FACTORY, so a level whose theme was never set looks the same as a factory level.
  FACTORY = 0,
  CITY = 1,
  HALLOWEEN = 2,
};
template <>
struct EnumMembers<TypeMap> {
  static constexpr EnumMember<TypeMap> list[] = {
      {TypeMap::FACTORY, "FACTORY"},
      {TypeMap::CITY, "CITY"},
      {TypeMap::HALLOWEEN, "HALLOWEEN"},
  };
};

// Road enemy kinds.
enum class TypeEnemy : int32_t {
  // NORMAL, SUIT_NORMAL and NORMAL_END are three separate kinds; a comparison with NORMAL does not
  // catch the other two.
  NORMAL = 0,
  NINJA = 1,
  SHOOTER = 2,
  SUIT_NORMAL = 3,
  NORMAL_END = 4,
  BIG = 5,
};
template <>
struct EnumMembers<TypeEnemy> {
  static constexpr EnumMember<TypeEnemy> list[] = {
      {TypeEnemy::NORMAL, "NORMAL"},
      {TypeEnemy::NINJA, "NINJA"},
      {TypeEnemy::SHOOTER, "SHOOTER"},
      {TypeEnemy::SUIT_NORMAL, "SUIT_NORMAL"},
      {TypeEnemy::NORMAL_END, "NORMAL_END"},
      {TypeEnemy::BIG, "BIG"},
  };
};

// Body skins; the skin bag draws its ids from these.
enum class Skin : int32_t {
  // The ids run from 0 to 14 without a gap. Removing one from the middle would leave an id that
  // has no name and prints as a bare number.
  SKIN_ROB = 0,
  SKIN_NOOB = 1,
  SKIN_NINJA = 2,
  SKIN_SPIDA = 3,
  SKIN_BADMON = 4,
  SKIN_CAPTAIN = 5,
  SKIN_IRON = 6,
  SKIN_DEAD_PULL = 7,
  SKIN_GOKU = 8,
  SKIN_JASON = 9,
  SKIN_SLENDERMAN = 10,
  SKIN_VENOM = 11,
  SKIN_MARIO = 12,
  SKIN_MABU = 13,
  SKIN_BIG6 = 14,
};
template <>
struct EnumMembers<Skin> {
  // SKIN_GOKU, SKIN_JASON, SKIN_VENOM and SKIN_CAPTAIN also occur in TypeSkinEnemy, so their text
  // alone does not say which list is meant.
  static constexpr EnumMember<Skin> list[] = {
      {Skin::SKIN_ROB, "SKIN_ROB"},
      {Skin::SKIN_NOOB, "SKIN_NOOB"},
      {Skin::SKIN_NINJA, "SKIN_NINJA"},
      {Skin::SKIN_SPIDA, "SKIN_SPIDA"},
      {Skin::SKIN_BADMON, "SKIN_BADMON"},
      {Skin::SKIN_CAPTAIN, "SKIN_CAPTAIN"},
      {Skin::SKIN_IRON, "SKIN_IRON"},
      {Skin::SKIN_DEAD_PULL, "SKIN_DEAD_PULL"},
      {Skin::SKIN_GOKU, "SKIN_GOKU"},
      {Skin::SKIN_JASON, "SKIN_JASON"},
      {Skin::SKIN_SLENDERMAN, "SKIN_SLENDERMAN"},
      {Skin::SKIN_VENOM, "SKIN_VENOM"},
      {Skin::SKIN_MARIO, "SKIN_MARIO"},
      {Skin::SKIN_MABU, "SKIN_MABU"},
      {Skin::SKIN_BIG6, "SKIN_BIG6"},
  };
};

// Enemy skins.
enum class TypeSkinEnemy : int32_t {
  // Numbered independently of Skin: SKIN_GOKU is 3 here and 8 there, SKIN_CAPTAIN 11 here and 5
  // there. Never cast between the two. Going by name works only for the four that are spelled
  // alike; SKIN_IRON_MAN, for instance, is not found in Skin.
  SKIN_WORKER = 0,
  SKIN_DORA = 1,
  SKIN_MABUU = 2,
  SKIN_GOKU = 3,
  SKIN_DEADPOOL = 4,
  SKIN_VENOM = 5,
  SKIN_JASON = 6,
  SKIN_NINZA = 7,
  SKIN_BATMAN = 8,
  SKIN_SPIDER_MAN = 9,
  SKIN_IRON_MAN = 10,
  SKIN_CAPTAIN = 11,
  SKIN_POLICE = 12,
  SKIN_MASTER = 13,
  SKIN_SLENDER_MAN = 14,
  SKIN_ZOMBIE = 15,
};
template <>
struct EnumMembers<TypeSkinEnemy> {
  static constexpr EnumMember<TypeSkinEnemy> list[] = {
      {TypeSkinEnemy::SKIN_WORKER, "SKIN_WORKER"},
      {TypeSkinEnemy::SKIN_DORA, "SKIN_DORA"},
      {TypeSkinEnemy::SKIN_MABUU, "SKIN_MABUU"},
      {TypeSkinEnemy::SKIN_GOKU, "SKIN_GOKU"},
      {TypeSkinEnemy::SKIN_DEADPOOL, "SKIN_DEADPOOL"},
      {TypeSkinEnemy::SKIN_VENOM, "SKIN_VENOM"},
      {TypeSkinEnemy::SKIN_JASON, "SKIN_JASON"},
      {TypeSkinEnemy::SKIN_NINZA, "SKIN_NINZA"},
      {TypeSkinEnemy::SKIN_BATMAN, "SKIN_BATMAN"},
      {TypeSkinEnemy::SKIN_SPIDER_MAN, "SKIN_SPIDER_MAN"},
      {TypeSkinEnemy::SKIN_IRON_MAN, "SKIN_IRON_MAN"},
      {TypeSkinEnemy::SKIN_CAPTAIN, "SKIN_CAPTAIN"},
      {TypeSkinEnemy::SKIN_POLICE, "SKIN_POLICE"},
      {TypeSkinEnemy::SKIN_MASTER, "SKIN_MASTER"},
      {TypeSkinEnemy::SKIN_SLENDER_MAN, "SKIN_SLENDER_MAN"},
      {TypeSkinEnemy::SKIN_ZOMBIE, "SKIN_ZOMBIE"},
  };
};

// Named animation actions of a unit.
enum class CharacterAction : int32_t {
  // Several names are close but distinct: Jumping is 10, StartJump 11 and Jump 16; Victory is 2,
  // VictoryAction 13 and IsLoopVictory 14.
  Attack = 0,
  Tremble = 1,
  Victory = 2,
  Run = 3,
  Idle = 4,
  Die = 5,
  Action = 6,
  Skill = 7,
  Taunt = 8,
  TauntOption = 9,
  Jumping = 10,
  StartJump = 11,
  IsTauntAfterAttack = 12,
  VictoryAction = 13,
  IsLoopVictory = 14,
  RandomValue = 15,
  Jump = 16,
};
template <>
struct EnumMembers<CharacterAction> {
  // Names are in mixed case and matched exactly, so "attack" finds nothing where "Attack" does.
  static constexpr EnumMember<CharacterAction> list[] = {
      {CharacterAction::Attack, "Attack"},
      {CharacterAction::Tremble, "Tremble"},
      {CharacterAction::Victory, "Victory"},
      {CharacterAction::Run, "Run"},
      {CharacterAction::Idle, "Idle"},
      {CharacterAction::Die, "Die"},
      {CharacterAction::Action, "Action"},
      {CharacterAction::Skill, "Skill"},
      {CharacterAction::Taunt, "Taunt"},
      {CharacterAction::TauntOption, "TauntOption"},
      {CharacterAction::Jumping, "Jumping"},
      {CharacterAction::StartJump, "StartJump"},
      {CharacterAction::IsTauntAfterAttack, "IsTauntAfterAttack"},
      {CharacterAction::VictoryAction, "VictoryAction"},
      {CharacterAction::IsLoopVictory, "IsLoopVictory"},
      {CharacterAction::RandomValue, "RandomValue"},
      {CharacterAction::Jump, "Jump"},
  };
};

// Not read by the game; shared vocabulary.
enum class GameMode : int32_t {
  // NONE takes zero, so a value-initialised mode is neither HIDE nor SEEK.
  NONE = 0,
  HIDE = 1,
  SEEK = 2,
};
template <>
struct EnumMembers<GameMode> {
  static constexpr EnumMember<GameMode> list[] = {
      {GameMode::NONE, "NONE"},
      {GameMode::HIDE, "HIDE"},
      {GameMode::SEEK, "SEEK"},
  };
};

// Not read by the game; shared vocabulary.
enum class Layer : int32_t {
  // The numbers jump from 0 to 9, so a loop over 0 to 12 meets values without a member; EnumName
  // gives "5" for 5.
  Default = 0,
  Player = 9,
  BrokenPieces = 10,
  BreakableObject = 11,
  FOV = 12,
};
template <>
struct EnumMembers<Layer> {
  static constexpr EnumMember<Layer> list[] = {
      {Layer::Default, "Default"},
      {Layer::Player, "Player"},
      {Layer::BrokenPieces, "BrokenPieces"},
      {Layer::BreakableObject, "BreakableObject"},
      {Layer::FOV, "FOV"},
  };
};

// Not read by the game; shared vocabulary.
enum class CollectibleType : int32_t {
  // Key is 2 here but 1 in TypeItem, so the two are not interchangeable by number.
  Gold = 0,
  Speed = 1,
  Key = 2,
  Invisible = 3,
  ReduceDetectRange = 4,
  Stealth = 5,
  ScaleUp = 6,
};
template <>
struct EnumMembers<CollectibleType> {
  static constexpr EnumMember<CollectibleType> list[] = {
      {CollectibleType::Gold, "Gold"},
      {CollectibleType::Speed, "Speed"},
      {CollectibleType::Key, "Key"},
      {CollectibleType::Invisible, "Invisible"},
      {CollectibleType::ReduceDetectRange, "ReduceDetectRange"},
      {CollectibleType::Stealth, "Stealth"},
      {CollectibleType::ScaleUp, "ScaleUp"},
  };
};

// Not read by the game; shared vocabulary.
enum class CollectibleStackType : int32_t {
  // Zero is None, which makes it the state of a value-initialised field.
  None = 0,
  Amount = 1,
  EffectiveTime = 2,
};
template <>
struct EnumMembers<CollectibleStackType> {
  static constexpr EnumMember<CollectibleStackType> list[] = {
      {CollectibleStackType::None, "None"},
      {CollectibleStackType::Amount, "Amount"},
      {CollectibleStackType::EffectiveTime, "EffectiveTime"},
  };
};

// Not read by the game; shared vocabulary.
enum class TypeHat : int32_t {
  // HORN (7) and Horn (13) differ only in case, as do no other two members here. They stay apart
  // because lookup is case-sensitive; folding the case would make the second unreachable by name.
  EGG = 0,
  KUNG_FU = 1,
  DESTAP = 2,
  CORONA = 3,
  FLOWER = 4,
  BOX_HAT = 5,
  PULPO = 6,
  HORN = 7,
  AUDIFON = 8,
  Amoung_Us_Baby_2 = 9,
  Baloon_Hat = 10,
  Basic_Hat = 11,
  Gorrito_Hat = 12,
  Horn = 13,
  Kung_Fu_Hat = 14,
  Leaves_Hat = 15,
  Party_Hat = 16,
  Toilete_Paper_Hat = 17,
};
template <>
struct EnumMembers<TypeHat> {
  static constexpr EnumMember<TypeHat> list[] = {
      {TypeHat::EGG, "EGG"},
      {TypeHat::KUNG_FU, "KUNG_FU"},
      {TypeHat::DESTAP, "DESTAP"},
      {TypeHat::CORONA, "CORONA"},
      {TypeHat::FLOWER, "FLOWER"},
      {TypeHat::BOX_HAT, "BOX_HAT"},
      {TypeHat::PULPO, "PULPO"},
      {TypeHat::HORN, "HORN"},
      {TypeHat::AUDIFON, "AUDIFON"},
      {TypeHat::Amoung_Us_Baby_2, "Amoung_Us_Baby_2"},
      {TypeHat::Baloon_Hat, "Baloon_Hat"},
      {TypeHat::Basic_Hat, "Basic_Hat"},
      {TypeHat::Gorrito_Hat, "Gorrito_Hat"},
      {TypeHat::Horn, "Horn"},
      {TypeHat::Kung_Fu_Hat, "Kung_Fu_Hat"},
      {TypeHat::Leaves_Hat, "Leaves_Hat"},
      {TypeHat::Party_Hat, "Party_Hat"},
      {TypeHat::Toilete_Paper_Hat, "Toilete_Paper_Hat"},
  };
};

// Not read by the game; shared vocabulary.
enum class TypePet : int32_t {
  // The digit in the name is one more than the value: PET_1 is 0 and PET_6 is 5. The text "1"
  // therefore parses as PET_2.
  PET_1 = 0,
  PET_2 = 1,
  PET_3 = 2,
  PET_4 = 3,
  PET_5 = 4,
  PET_6 = 5,
};
template <>
struct EnumMembers<TypePet> {
  static constexpr EnumMember<TypePet> list[] = {
      {TypePet::PET_1, "PET_1"},
      {TypePet::PET_2, "PET_2"},
      {TypePet::PET_3, "PET_3"},
      {TypePet::PET_4, "PET_4"},
      {TypePet::PET_5, "PET_5"},
      {TypePet::PET_6, "PET_6"},
  };
};

// Not read by the game; shared vocabulary.
enum class Role : int32_t {
  // With a single member, a value-initialised Role is Assassin.
  Assassin = 0,
};
template <>
struct EnumMembers<Role> {
  static constexpr EnumMember<Role> list[] = {
      {Role::Assassin, "Assassin"},
  };
};

// Not read by the game; shared vocabulary.
enum class Skill : int32_t {
  // The type shares its name with CharacterAction::Skill; that one is scoped inside its
  // enumeration, so they do not clash.
  JUMP_AND_EAT = 0,
};
template <>
struct EnumMembers<Skill> {
  static constexpr EnumMember<Skill> list[] = {
      {Skill::JUMP_AND_EAT, "JUMP_AND_EAT"},
  };
};
// TypeUnlockSkin is a bit set: combine and test members bit by bit.
constexpr TypeUnlockSkin operator|(TypeUnlockSkin a, TypeUnlockSkin b) {
  // A scoped enumeration has no bit operators of its own, hence the casts. COIN | VIDEO gives 12,
  // a valid value though no member has it.
  return static_cast<TypeUnlockSkin>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr TypeUnlockSkin operator&(TypeUnlockSkin a, TypeUnlockSkin b) {
  // With the set 12, testing COIN gives 12 & 4 = 4, and testing SPIN gives 12 & 2 = 0, which is
  // NONE.
  return static_cast<TypeUnlockSkin>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Comparing with bit, not with zero, means a combined argument must be wholly present: for the set
// COIN, asking for COIN | VIDEO is false since 4 & 12 is 4, not 12. NONE is ruled out separately,
// because 0 == 0 would otherwise hold for every set.
constexpr bool HasFlag(TypeUnlockSkin set, TypeUnlockSkin bit) { return (set & bit) == bit && bit != TypeUnlockSkin::NONE; }
