// The picture of the view over an element, for the hosts of scripts.
#include "script/Zarvoscript.h"

#include "app/view/Visor_zarvogps.h"
#include "coords/Punto_proy.h"
#include "drawing/Dibig_format.h"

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
