// The XML logbook: the flights as "trk" elements of a GPX 1.1 document.

#include "flight/Libro_de_vuelo.h"

#include "base/Xml_ulx.h"
#include "data/Avisos_lectura.h"
#include "data/Gpx_documento.h"

// Writes the flights under one GPX root and reads them back, each flight handling its own element.
// Reading empties the list first, so a document that cannot be read leaves it empty. Both
// directions hold the lock on the flights throughout.
bool TLibro_de_Vuelos::Graba_XML(const TStringNomFitx& destino, DString& error)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    return Graba_Fichero_XML(
        destino.c_str(),
        [&](TEscritorXML& xml) {
            Abre_Raiz_GPX(xml);
            for (int i = 0; i < Vuelos.Num(); i++) Vuelos.Elem(i).Escribe_XML(xml);
            xml.Cierra();
        },
        error);
}

bool TLibro_de_Vuelos::Lee_XML(const TStringNomFitx& origen, DString& error)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    Vuelos.Vacia();
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("gpx");
    if (!Lee_Fichero_XML(estado, origen.c_str(), raiz, error)) return false;
    int id = 1;
    TAvisosLectura avisos;
    for (int i = 0; i < raiz.Num_Hijos(); i++) {
        TItemXML& trk = *raiz.Hijo(i);
        // Other elements, and tracks without children, are passed over and use up no id.
        if (!(trk.Nombre == "trk") || !trk.Tiene_Lista_Hijos()) continue;
        auto* v = new TCabeceraVol(this);
        v->Lee_XML(trk, error);
        // Set after Lee_XML, so the ids run 1, 2, 3 whatever the element held.
        v->Id = id++;
        v->Limita_Valores(avisos);
        Vuelos.Inserta(v, -1);
    }
    avisos.Escribe(error);
    return true;
}
