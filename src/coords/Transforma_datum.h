#pragma once
// Moves a geographic position between two datums of the datum list: through the NTv2
// grid when one side is WGS 84 and the other has a grid covering the point, else by
// the standard Molodensky formula. -1 names the working datum.

class TPuntoGrados;
class DString;
class TDatum;

bool Transforma_Grados_Datum(TPuntoGrados& punto, int datum_origen, int datum_destino, DString& error);

// The standard Molodensky shift (height 0) of a point from datum a to datum b.
bool Molodensky(TPuntoGrados& punto, const TDatum& a, const TDatum& b, DString& error);
