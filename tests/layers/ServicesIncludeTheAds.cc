// Must not compile: the services sit below the ads, which report through them.
#include "game/services/AnalyticsRevenueAds.h"
#include "game/ads/MaxMediationController.h"
