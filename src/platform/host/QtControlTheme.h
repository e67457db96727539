#pragma once
// Controls drawn into the port with the window system's style, so they look native.

// Installs the style-drawn theme for every control drawn from now on.
void InstallQtControlTheme();
