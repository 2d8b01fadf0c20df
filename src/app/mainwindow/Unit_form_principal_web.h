#pragma once
// The main window's handler of a script's map download: the entry of the
// direct-download text over the view, then its map opens.

class TAForm_Pentaloc;

void OnDownloadMap(TAForm_Pentaloc& f, const char* texto);
