/*
 * Fills and empties the registry's service slots, choosing the slot by ServiceType and ignoring
 * other kinds. The slots are borrowed pointers: nothing here deletes a service, so an owner has to
 * unregister it before destroying it.
 */
#include "game/ads/SdkManager.h"

namespace {
template <class I>
void Fill(I*& slot, IService* service) {
  if (!slot) slot = dynamic_cast<I*>(service);
}
template <class I>
void Empty(I*& slot, const IService* service) {
  // Compared as IService addresses, since with virtual bases an interface pointer can hold a
  // different address for the same object.
  if (slot && static_cast<const IService*>(slot) == service) slot = nullptr;
}
}  // namespace

SdkManager& SdkManager::Instance() {
  static SdkManager registry;
  return registry;
}

void SdkManager::RegisterService(ServiceType type, IService* service) {
  if (!service) return;
  switch (type) {
    case ServiceType::ADVERTISEMENT: Fill(AdsManager, service); break;
    case ServiceType::BUBBLE_ADVERTISEMENT: Fill(BubbleAdManager, service); break;
    case ServiceType::MORE_GAME: Fill(MoreGamesManager, service); break;
    default: break;
  }
}

void SdkManager::UnregisterService(ServiceType type, const IService* service) {
  switch (type) {
    case ServiceType::ADVERTISEMENT: Empty(AdsManager, service); break;
    case ServiceType::BUBBLE_ADVERTISEMENT: Empty(BubbleAdManager, service); break;
    case ServiceType::MORE_GAME: Empty(MoreGamesManager, service); break;
    default: break;
  }
}
