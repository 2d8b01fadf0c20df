#pragma once
// The viewer's commands on one segment of a track, the one under the context menu's
// click or the section element it was opened on.

struct TComandaComun;
class TVisor_ZarvoGPS_Comun;

// 768: a new segment starts at the point nearest the click.
void Parte_Tramo_Cursor(TVisor_ZarvoGPS_Comun& v, const TComandaComun& c);
// 769: the segment is deleted after a question.
void Borra_Tramo_Cursor(TVisor_ZarvoGPS_Comun& v, const TComandaComun& c);
// 788: the segment is saved as a new track under a name the user chooses.
void Guarda_Tramo_Como(TVisor_ZarvoGPS_Comun& v, const TComandaComun& c);
