#pragma once

// Puts the benchmarks on Qt's offscreen platform unless QT_QPA_PLATFORM
// names another, and silences its warning for each window shown with
// fixed-size children, hundreds of times per benchmark. Called before the
// application object is made.
void useOffscreenPlatform();
