#pragma once
// The theme asset: the main texture of every enemy skin, three road material variants per
// map theme and the sky material of each theme. Create() paints them in code (the game has no
// image files): factory concrete with hazard edges, city asphalt with lane marks, Halloween
// cobbles in purple and orange; a smoky factory sky, a blue city sky, a night sky with a moon.
#include <array>
#include <map>
#include <memory>

#include "engine/core/Math.h"
#include "game/vocab/Enums.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

class DataTextureSkin {
 public:
  static constexpr int kRoadVariants = 3;

  std::map<TypeSkinEnemy, std::shared_ptr<engine::Texture>> dictTextureSkinEnemy;
  std::map<TypeMap, std::array<std::shared_ptr<engine::Material>, kRoadVariants>> dictMatRoad;
  std::map<TypeMap, std::shared_ptr<engine::Material>> dicMatSkybox;

  static std::shared_ptr<DataTextureSkin> Create();

  // Null when the table has no entry (or the variant is out of range).
  std::shared_ptr<engine::Material> RoadMaterial(TypeMap map, int variant) const;
  std::shared_ptr<engine::Material> SkyMaterial(TypeMap map) const;
  std::shared_ptr<engine::Texture> SkinTexture(TypeSkinEnemy skin) const;
  // The main texture of enemy skin `id` (0..15): a body colour with a belt and a face band.
  static std::shared_ptr<engine::Texture> PaintSkin(int id);
  // Its colours, for the pictures that show the look (the shop's cells).
  static engine::Color SkinBody(int id);
  static engine::Color SkinTrim(int id);
};
