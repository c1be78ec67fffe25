#pragma once
// The advert service as the screens use it. On the phones an interstitial is kept loaded for the
// moments that show one (the pause menu, the death exit): every step of the game room asks for a
// load while the service reports "Not Ready" and none was asked for yet (global.adsLoaded); any other
// status, or the app being paused by the system, clears the flag. The desktop has no adverts.
void preload_advert();
