#pragma once
// A registry of services by kind. A service is any object deriving from IService; it fills the
// slot of its kind only when it offers that kind's interface.
#include "game/ads/AdEnums.h"

class IService {
 public:
  virtual ~IService() = default;
};

class IServiceManager {
 public:
  virtual ~IServiceManager() = default;
  virtual void RegisterService(ServiceType type, IService* service) = 0;
  virtual void UnregisterService(ServiceType type, const IService* service) = 0;
};
