/*
 * Fills the root element of a GPX 1.1 document. The work goes down a chain: the version that takes
 * an extent gets its limits in degrees and the present UTC time, then calls the version with
 * explicit values, which sets the root attributes and adds the metadata. Each call appends, so one
 * call per root is enough.
 */
#include "data/Cabecera_gpx.h"

#include "base/Dstring.h"
#include "base/Temps.h"
#include "base/Xml_ulx.h"
#include "coords/Punto_proy.h"

void Pon_Atributos_Raiz_GPX(TItemXML& raiz)
{
    raiz.Anyade_Hijo_Valor("xmlns", "http://www.topografix.com/GPX/1/1", true);
    raiz.Anyade_Hijo_Valor("creator", "ZarvoGPS", true);
    raiz.Anyade_Hijo_Valor("version", "1.1", true);
    raiz.Anyade_Hijo_Valor("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance", true);
    raiz.Anyade_Hijo_Valor("xsi:schemaLocation",
                           "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd",
                           true);
}

void Pon_Cabecera_GPX(TItemXML& raiz, const TTemps& t, double lon_min, double lat_min, double lon_max,
                      double lat_max)
{
    Pon_Atributos_Raiz_GPX(raiz);
    TItemXML* metadata = raiz.Nuevo_Hijo("metadata");
    TItemXML* link = metadata->Nuevo_Hijo("link");
    link->Anyade_Hijo_Valor("href", Direccion_Web_GPX, true);
    link->Anyade_Hijo_Valor("text", "ZarvoGPS", false);
    DString hora;
    // The seconds are cut, not rounded, so 59.9 is written as 59 and never as 60. The "Z" states
    // UTC, which the caller must supply.
    hora.Formatea("%04d-%02d-%02dT%02d:%02d:%02dZ", t.Anyo, t.Mes, t.Dia, t.Hora, t.Minuto, int(t.Segundos));
    metadata->Anyade_Hijo_Valor("time", hora.c_str(), false);
    TItemXML* bounds = metadata->Nuevo_Hijo("bounds");
    DString v;
    // The limits arrive as minimum then maximum, longitude first; naming each value here keeps
    // them from being swapped.
    const struct {
        const char* nombre;
        double valor;
    } limites[] = {{"maxlat", lat_max}, {"maxlon", lon_max}, {"minlat", lat_min}, {"minlon", lon_min}};
    for (const auto& l : limites) {
        v.Formatea("%.6f", l.valor);
        bounds->Anyade_Hijo_Valor(l.nombre, v.c_str(), true);
    }
}

void Pon_Cabecera_GPX(TItemXML& raiz, const TRectCoord& extension)
{
    double lon1, lat1, lon2, lat2;
    extension.Limites_Grados(lon1, lat1, lon2, lat2);
    TTempsUTC ahora;
    ahora.Ahora();
    Pon_Cabecera_GPX(raiz, ahora, lon1, lat1, lon2, lat2);
}
