// The pictures of the view and of the graphs over an element, for the hosts of scripts.
#include "script/Zarvoscript.h"

#include "app/view/Visor_zarvogps.h"
#include "coords/Punto_proy.h"
#include "drawing/Dibig_format.h"
#include "drawing/Imagen_ig.h"
#include "base/Idioma_zarvogps.h"
#include "graphs/Graficas_2005.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Vol_gps.h"

#include <QImage>

// Draws an element to a picture file, either as the map view over its extent or as a graph of its
// track. Each function first checks that the element suits it and that both sides measure at least
// one pixel, then renders in memory and saves. On failure they return false with a text in error,
// so nothing is thrown here for a wrong element.
bool Exporta_Vista_Elemento(TVisor_ZarvoGPS& visor, TElementoGPS& elemento, const char* fichero, int ancho, int alto,
                            DString& error)
{
    TRectCoord area;
    if (!elemento.Calcula_Extension(area) || !area.Es_Valido()) {
        error = "The object has no extent";
        return false;
    }
    if (ancho < 1 || alto < 1) {
        error = "Wrong picture size";
        return false;
    }
    TDibIGformat imagen;
    if (!visor.Exporta_Imagen_Ex(area, ancho, alto, imagen, error)) return false;
    imagen.Convierte_32_a_24();
    return imagen.Guarda(fichero, error);
}

bool Exporta_Grafica_Elemento(TVisor_ZarvoGPS& visor, TElementoGPS& elemento, const char* fichero, int ancho,
                              int alto, DString& error)
{
    // Graphs exist for TVolGPS only; the cast to any other element gives null.
    auto* vol = dynamic_cast<TVolGPS*>(&elemento);
    if (!vol) {
        error = "Error cast in EvCreateGraph";
        return false;
    }
    if (ancho < 1 || alto < 1) {
        error = "Wrong picture size";
        return false;
    }
    TGraficas_2005 grafica;
    // The chart gets its size before Activate, and the export is asked for the same one.
    grafica.Chart.Ancho = ancho;
    grafica.Chart.Alto = alto;
    TImagenIG imagen;
    // The order matters: the export needs an activated graph, and the last test guards the image
    // pointer used just below.
    if (!grafica.Activate(vol, &visor, nullptr, nullptr) || !grafica.Exporta_Imagen(ancho, alto, imagen) ||
        !imagen.bitmap.Imagen()) {
        error = "Error creating graph";
        return false;
    }
    // The file's extension chooses the format.
    if (!imagen.bitmap.Imagen()->Qimage().save(QString::fromUtf8(fichero))) {
        error = IdiomaGPS.Error_Crear(fichero);
        return false;
    }
    return true;
}
