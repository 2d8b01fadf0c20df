#pragma once
// A vector map out of a folder: every track file (TRK, IGC, PLT) becomes lines and
// every waypoint file (WPT) point objects of a polyline set.

class TCjtoPolilineasCoords;
class TMonitorProc;

// The files of the folder itself (not its subfolders), in name order; with a
// monitor, a counting pass first gives its total, then each file read advances it
// and shows its name. Files that do not open are skipped. At the end the set is in
// geographic degrees with its extent computed. False when cancelled or when the
// folder cannot be listed.
bool Carga_Carpeta_En_Polilineas(const char* carpeta, TCjtoPolilineasCoords& cjto, TMonitorProc* monitor,
                                 bool tracks, bool balizas);
