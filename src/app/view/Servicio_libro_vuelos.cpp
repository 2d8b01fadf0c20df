/*
 * Keeps the installed maker functions of the logbook, the replay animator and the replay web page,
 * and answers with a closed logbook, an idle animator or an error text where a maker is null.
 */
#include "app/view/Servicio_libro_vuelos.h"

namespace {

class TLibroVuelosCerrado : public TInterfazLibroVuelos {
public:
    bool Abierto() override { return false; }
    TVolGPS* Busca_Vuelo(TElementoGPS*) override { return nullptr; }
    bool Carga_Track(const char*, TVolGPS&) override { return false; }
    bool Contiene(TElementoGPS*) override { return false; }
    bool Calcula_Extension(TRectCoord&) override { return false; }
    void Pinta(IDC_ZarvoGPS&) override {}
};

class TAnimadorParado : public TInterfazAnimador {
public:
    bool Activo() override { return false; }
    bool Retorna_Val_Campo_Global(int, TValCampo&, bool, bool) override { return false; }
};

// Replaced as a whole on installing, so a maker left null in the new table drops the earlier one.
TFabricaLibroVuelos fabrica_instalada;

} // namespace

void Instala_Fabrica_Libro_Vuelos(const TFabricaLibroVuelos& fabrica)
{
    fabrica_instalada = fabrica;
}

TInterfazLibroVuelos& Libro_Vuelos()
{
    static TLibroVuelosCerrado cerrado;
    // The maker is asked on every call and its result dereferenced, so it must not return null.
    if (fabrica_instalada.Libro_Vuelos) return *fabrica_instalada.Libro_Vuelos();
    return cerrado;
}

TInterfazAnimador* Crea_Animador()
{
    if (fabrica_instalada.Crea_Animador) return fabrica_instalada.Crea_Animador();
    return new TAnimadorParado();
}

bool Escribe_Pagina_Web(TVecVuelos& vuelos, IDC_ZarvoGPS& dc, const char* imagen, const char* pagina,
                        std::function<bool()> reemplazar, DString& error)
{
    if (fabrica_instalada.Escribe_Pagina_Web)
        return fabrica_instalada.Escribe_Pagina_Web(vuelos, dc, imagen, pagina, std::move(reemplazar), error);
    // Without a writer the reemplazar question is never asked and no page is written.
    error = "The replay web page is not available";
    return false;
}
