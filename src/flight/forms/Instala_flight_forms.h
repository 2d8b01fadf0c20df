#pragma once
// Installs the contest forms in the main window (the score optimisation frame of
// command 766, which opens the claim form from its send button) and the track to
// route conversion whose legs follow the track.
void Instala_Flight_Forms();
