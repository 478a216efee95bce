/*
 * Looks up an engine's storage through a static reference, which Awake sets and a scene search
 * refills.
 */
#include "game/kit/PrefabStorage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

PrefabStorage* PrefabStorage::Instance(engine::Engine& engine) {
  // The engine comparison keeps a storage registered under another engine from being returned
  // here.
  if (PrefabStorage* p = instance.Get(); p && &p->engine() == &engine) return p;
  std::vector<PrefabStorage*> found;
  engine.FindObjectsOfType<PrefabStorage>(found);
  if (found.empty()) return nullptr;
  for (size_t i = 1; i < found.size(); ++i) {
    engine::Log::Warning("There shouldn't be more than one PrefabStorage!");
    engine.Destroy(found[i]);
  }
  instance = found[0];
  return found[0];
}

void PrefabStorage::Awake() { instance = this; }
