#pragma once
// Installs the real-time forms the main form reaches: the live data-field panel and
// the frames of its pseudo-fields.
void Instala_Navigation_Forms();
