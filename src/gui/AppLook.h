#pragma once

// Gives the application its name, icon and look: the desktop's own style
// where the platform has one, Fusion where Qt would otherwise fall back to its
// plain Windows-like style (a bare X server, the offscreen platform).
void UseNativeLook();
