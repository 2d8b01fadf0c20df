#pragma once
// A chart's editable vector map compacted into a fast vector map file: its
// polylines level by level, its layers, road networks and address index.

class DString;
class TMapa;
class TMonitorProc;
class TStringNomFitx;

// Writes the chart's editable vector map into the fast vector map file with the
// default level table of its extent and layers; the road networks and the address
// index go into the file. False with the error (a chart already compacted, one
// without an editable vector map, a failed write: no file is left and the map keeps
// its networks and index). The chart itself is left as it was.
bool Compacta_Vectorial(TMapa& chart, const TStringNomFitx& destino, DString& error, TMonitorProc* monitor);
