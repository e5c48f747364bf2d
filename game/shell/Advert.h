#pragma once
// Asks the host to show an advertisement: passes the build's AD_UNIT_ID to
// the host's open-a-URL service. Nothing is awaited.
void RequestAdvert();
