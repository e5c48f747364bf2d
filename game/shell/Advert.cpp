/*
 * Passes the advert id to the host's URL service, doing nothing when the platform has no host.
 */
#include "shell/Advert.h"

#include <engine/Platform.h>

#ifndef AD_UNIT_ID
#error "AD_UNIT_ID is a build setting"
#endif

void RequestAdvert() {
    if (eng::HostServices* host = eng::Platform::current().host) host->openURL(AD_UNIT_ID);
}
