#pragma once
// Starts the outside services once per run. At Start the dependency check opens the event
// queue; its answer comes back through the main-thread queue (never written from another
// thread), and a routine waits for it: Done starts analytics and the remote configuration,
// Error leaves analytics off for the run. Each frame it lets the analytics service send.
//
// IsLoadRemoteConfigSucces is set once the remote configuration is settled either way,
// including when the services could not start, so nothing waits on it for ever.
#include "engine/core/Routine.h"
#include "game/kit/Singleton.h"
#include "game/kit/SingletonAttribute.h"

enum class VerifyServices { Verifying = 0, Done = 1, Error = 2 };

class GameService : public Singleton<GameService> {
 public:
  static constexpr SingletonAttribute singletonAttribute{"GameService", true};
  static constexpr double kSessionTimeoutSeconds = 30 * 60;

  VerifyServices servicesReady = VerifyServices::Verifying;
  bool ServicesInitialized = false;
  bool IsLoadRemoteConfigSucces = false;

  // The live instance, without making one: the analytics facade reads it.
  static GameService* Active();

  void OnAwake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void InitData();
  void InitializeServices();

 private:
  engine::Routine WaitForServices();
};
