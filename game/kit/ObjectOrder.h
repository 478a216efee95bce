#pragma once
// Contacts are ordered by the colliders' instance ids, so an object made ahead of time (at a
// level's load) and brought out later must take the ids a new object would have had then, or
// play would change.
namespace engine {
class GameObject;
}

class ObjectOrder {
 public:
  // Fresh instance ids for `go`, its transform and components, then its children's, in the
  // order a build makes them.
  static void AsIfMadeNow(engine::GameObject& go);
};
