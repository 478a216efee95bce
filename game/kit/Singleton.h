#pragma once
// Base of scene objects of which one instance is wanted (T derives from Singleton<T>).
//
// Instance(engine) resolves on first use: the first live T in the loaded scenes wins and
// every other copy is destroyed at once; with none, the template at the resource path of
// T::singletonAttribute (if T has one) is instantiated and renamed after T. With the marker's
// IsDontDestroy the instance survives scene changes. Later reads return the stored instance
// until an object of type T is destroyed. None when there is no instance and none can be made.
//
// A copy that awakes while another T is alive (say in a scene loaded while the kept-alive
// instance exists) marks itself isDestroy and destroys its object. Subclasses that override
// Awake or OnDestroy call the base first; OnAwake runs after the duplicate check (also in a
// surplus copy, which can tell by isDestroy()).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/kit/SingletonAttribute.h"
#include "game/kit/TypeName.h"

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance(engine::Engine& engine) {
    if (_instantiated) {
      // A field load, unless the stored object died unseen or belongs to another world.
      T* inst = _instance.Get();
      if (inst && &inst->engine() == &engine) return inst;
    }
    return Resolve(engine);
  }
  static bool Instantiated() { return _instantiated; }

  void Awake() override {
    isDestroy_ = false;
    std::vector<T*> found;
    engine().template FindObjectsOfType<T>(found);
    if (found.size() > 1) {
      isDestroy_ = true;
      engine().Destroy(gameObject());
    }
    OnAwake();
  }
  void OnDestroy() override { _instantiated = false; }

  virtual void OnAwake() {}
  virtual void Init() {}
  // Set while this object is a surplus copy being removed.
  bool isDestroy() const { return isDestroy_; }

 protected:
  Singleton() = default;

 private:
  static constexpr const SingletonAttribute* Marker() {
    if constexpr (requires { T::singletonAttribute; })
      return &T::singletonAttribute;
    else
      return nullptr;
  }

  static void SetInstance(T* value) {
    _instance = engine::Ref<T>(value);
    _instantiated = value != nullptr;
  }

  static T* Resolve(engine::Engine& engine) {
    const SingletonAttribute* marker = Marker();
    std::vector<T*> found;
    engine.FindObjectsOfType<T>(found);
    T* inst = nullptr;
    if (!found.empty()) {
      inst = found[0];
      std::vector<engine::Ref<engine::GameObject>> surplus;
      for (size_t i = 1; i < found.size(); ++i) surplus.emplace_back(found[i]->gameObject());
      for (auto& r : surplus) {
        engine::GameObject* go = r.Get();
        // Never take the winner down with a copy that holds it.
        if (go && !inst->transform()->IsChildOf(go->transform())) engine.DestroyImmediate(go);
      }
    } else {
      if (!marker || marker->Name.empty()) return nullptr;
      const engine::Prefab* prefab = engine.resources().Load(marker->Name);
      if (!prefab) return nullptr;
      engine::GameObject* copy = engine.Instantiate(*prefab);
      if (!copy) return nullptr;
      inst = copy->GetComponent<T>();
      if (!inst) {
        // A template without a T would leave a stray copy behind.
        engine.DestroyImmediate(copy);
        return nullptr;
      }
      copy->SetName(TypeNameOf<T>());
    }
    if (marker && marker->IsDontDestroy) engine.scenes().DontDestroyOnLoad(inst->gameObject());
    SetInstance(inst);
    return inst;
  }

  static inline engine::Ref<T> _instance;
  static inline bool _instantiated = false;
  bool isDestroy_ = false;
};
