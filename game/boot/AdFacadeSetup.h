#pragma once
// The ad facade of the main scene, with its mediation adapter on the engine's ad network when
// there is one (without one nothing ever loads): the account's units, revenue into analytics,
// the attribution events, and the cold start's app-open ad shown only over the splash or lobby.
namespace engine {
class Engine;
}
class AdManager;

class AdFacadeSetup {
 public:
  static AdManager* Build(engine::Engine& e);
};
