// The element operations of a track: writing into and reading from an open file,
// its points as sub-elements, copies, export formats, selection and dragging.

#include "tracks/Vol_gps.h"

#include "data/Campos.h"

#include <strings.h>

namespace {

bool Es_Formato(const char* formato, const char* nombre)
{
    return formato && strcasecmp(formato, nombre) == 0;
}

} // namespace

bool TVolGPS::GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor, int)
{
    // GPX and IGC records belong to their own file units.
    if (!Es_Formato(formato, "WPT")) return false;
    return Escribe_TRK(f, error, monitor);
}

bool TVolGPS::LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor)
{
    if (!Es_Formato(formato, "TRK")) return false;
    return Lee_TRK_Stream(f, error, monitor);
}

int TVolGPS::Indice_Punto(TElementoGPS* sub)
{
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Existe(i) && &Puntos.Elem(i) == sub) return i;
    return -1;
}

bool TVolGPS::Copia_En(int tipo, TElementoGPS* destino)
{
    if (tipo != Tipo_Track || !destino || destino->Tipo() != Tipo_Track) return false;
    Copia_Tramo(*static_cast<TVolGPS*>(destino), 0, -1);
    return true;
}

void TVolGPS::Retorna_Subelementos(VectorP<TElementoGPS>& elementos)
{
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Existe(i)) elementos.Inserta(&Puntos.Elem(i));
}

bool TVolGPS::Admite_Guardar()
{
    return !fichero.Es_Extension("DGN") && !fichero.Es_Extension("DXF") && !fichero.Es_Extension("SHP");
}

bool TVolGPS::Es_Formato_Exportacion(const TStringNomFitx& nombre)
{
    for (const char* e : {"DGN", "DXF", "SHP", "DWG", "CSV"})
        if (nombre.Es_Extension(e)) return true;
    return false;
}

void TVolGPS::Retorna_Campos_Resumen(TCampos& campos)
{
    campos.Anyadir_Campo(133);
}

bool TVolGPS::Admite_Visible()
{
    return true;
}

void TVolGPS::Deselecciona()
{
    for (int i = 0; i < Puntos.Num(); i++) Puntos.Elem(i).Flags_Validez &= uint8_t(~Validez_Seleccion);
}

int TVolGPS::Modos_Arrastre(int modo)
{
    return modo == 2 ? 2 : 0;
}

int TVolGPS::Comandas_Extra()
{
    return 15;
}

TPuntoCoord* TVolGPS::Retorna_Coord(int sub)
{
    return Puntos.Existe(sub) ? &Puntos.Elem(sub).Posicion : nullptr;
}
