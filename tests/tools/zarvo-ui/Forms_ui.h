#pragma once
// zarvo-ui list (no argument), shot NAME OUT.png and drive NAME ... ACTION...: the
// forms registered by class name, shown and driven on the current display.

namespace zarvo_ui {

// Prints the registered class names, one a line; returns the exit code.
int Lista_Forms();

} // namespace zarvo_ui
