#pragma once

// Starts loading the fonts that the panel's header and starting screen draw with on a worker thread, so
// that the panel's first frame finds them loaded. Call once, early at launch, after the application
// object is made.
void preloadPanelFonts();
