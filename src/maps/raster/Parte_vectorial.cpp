/*
 * Lets charts create vector parts without depending on the library that implements them. That
 * library installs two maker functions, and the create functions call through them, returning null
 * until then. The rest are the base class's answers for parts with no road network or with no use
 * for a calibration's layer block.
 */
#include "maps/raster/Parte_vectorial.h"

#include "base/Fichero_ulx.h"

namespace {
// Plain pointers with no lock, so install the makers before other threads create parts.
TCreaParteVectorial creador = nullptr;
TCreaParteVectorialVacia creador_vacia = nullptr;
} // namespace

void Instala_Creador_Parte_Vectorial(TCreaParteVectorial crea)
{
    creador = crea;
}

TParteVectorial* Crea_Parte_Vectorial(TElementoGPS* chart, const TStringNomFitx& fichero)
{
    return creador ? creador(chart, fichero) : nullptr;
}

void Instala_Creador_Parte_Vectorial_Vacia(TCreaParteVectorialVacia crea)
{
    creador_vacia = crea;
}

TParteVectorial* Crea_Parte_Vectorial_Vacia(TElementoGPS* chart, const TRectCoord& extension,
                                            const TProyeccion& proyeccion)
{
    return creador_vacia ? creador_vacia(chart, extension, proyeccion) : nullptr;
}

bool TParteVectorial::Calcula_Ruta(const TPuntoCoord&, double, const TPuntoCoord&, TRuta&, TMonitorProc*,
                                   DString& error, TCjtoPolilineasCoords*)
{
    error = "The map has no road network";
    return false;
}

// Returns -1 because 0 would mean that no route failed.
int TParteVectorial::Test_Routing(int, const TStringNomFitx&, TMonitorProc*, DString& error)
{
    error = "The map has no road network";
    return -1;
}

// Leaves the file just after the closing line. If reading starts inside the block, the first
// unmatched "</Layers>" takes the depth to -1 and ends it as well.
bool TParteVectorial::Lee_Capas_Calibracion(TFicheroULX& f, DString& error)
{
    // Nested blocks are sub-layers: the block ends at the "</Layers>" of its depth.
    int profundidad = 0;
    DString linea;
    while (f.Retorna_Posicion() < f.Longitud64()) {
        f.Lee_Linea(linea);
        if (linea == "<Layers>") profundidad++;
        if (linea == "</Layers>" && --profundidad <= 0) return true;
    }
    error = "The layer definitions have no end";
    return false;
}
