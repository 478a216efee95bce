#pragma once
// The process-wide service registry. Of the kinds it knows, three have a slot (advertising,
// bubble ads, more games); the first registration of a kind wins, and only the service a slot
// holds can empty it. clientKey, isSandbox and the two server addresses are kept for the
// services (settings, empty by default); this game reads none of them.
#include <string>

#include "game/ads/IAdsManager.h"
#include "game/ads/IServiceManager.h"

class SdkManager : public IServiceManager {
 public:
  // Created on first use; lives for the process.
  static SdkManager& Instance();

  static inline std::string clientKey;
  static inline bool isSandbox = true;
  static inline std::string serverUrl, sandboxServerUrl;

  IAdsManager* AdsManager = nullptr;
  IMoreGamesManager* MoreGamesManager = nullptr;
  IBubbleAdManager* BubbleAdManager = nullptr;

  void RegisterService(ServiceType type, IService* service) override;
  void UnregisterService(ServiceType type, const IService* service) override;
  void Init(std::string_view key, bool sandbox) {
    clientKey = key;
    isSandbox = sandbox;
  }
  bool IsSandbox() const { return isSandbox; }
  // The services' server for the mode Init chose.
  const std::string& GetServerUrl() const { return isSandbox ? sandboxServerUrl : serverUrl; }
};
