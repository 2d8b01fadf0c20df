// The chart as an element of the data tree: its children (the attached waypoints and
// track), what it contains and lists, what may be dropped onto it, its context menu,
// and the display-scale window, member paths and image source kind.

#include "maps/raster/Mapa.h"

#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Cjto_balizas.h"
#include "maps/raster/Submapas.h"
#include "tracks/Vol_gps.h"

#include <cstring>

namespace {

constexpr int Separador = 10;
// Captions of the context menu's submenus.
constexpr int Texto_Cerrar_Mapa = 52; // menu section
constexpr int Texto_Editar = 23;      // windows section
constexpr int Texto_Gps = 96;         // general section
constexpr int Texto_Orden = 91;       // maps section

// Scale limits at or below this are not set.
constexpr double Escala_Sin_Limite = 1e-6;

void Anyade(TVectorComandas& c, std::initializer_list<int> ids)
{
    for (int id : ids) c.Anyadir_Comanda(id);
}

// The submenu that moves the chart in the drawing order.
TVectorComandas* Submenu_Orden(bool al_frente, bool segundo)
{
    auto* orden = new TVectorComandas();
    if (al_frente) orden->Anyadir_Comanda(355);
    Anyade(*orden, {358, 357, Separador});
    if (!segundo) orden->Anyadir_Comanda(303);
    return orden;
}

} // namespace

void TMapa::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    // The layers of a multi-layer chart are its children.
    if (submapas) {
        for (int i = submapas->mapas.Primero(); i < submapas->mapas.Num(); i++) hijos.Inserta(&submapas->mapas[i]);
        for (int i = submapas->elementos.Primero(); i < submapas->elementos.Num(); i++)
            hijos.Inserta(&submapas->elementos[i]);
        return;
    }
    if (balizas && balizas->Num_Balizas() > balizas->Primera_Baliza()) hijos.Inserta(balizas.get());
    if (track && track->Puntos.Num() > track->Puntos.Primero()) hijos.Inserta(track.get());
    // The vector part's layer trees, whose menus hold the layer commands.
    if (vectorial) vectorial->Retorna_Hijos(hijos);
}

int TMapa::Num_Hijos()
{
    if (submapas) return int(!submapas->Vacio());
    const bool con_balizas = balizas && balizas->Num_Balizas() > balizas->Primera_Baliza();
    const bool con_track = track && track->Puntos.Num() > track->Puntos.Primero();
    return int(con_balizas) + int(con_track) + (vectorial ? vectorial->Num_Hijos() : 0);
}

bool TMapa::Admite_Guardar()
{
    for (const char* e : {"DGN", "DXF", "DWG", "SHP", "MP", "JPG", "PNG", "BMP"})
        if (fichero.Es_Extension(e)) return false;
    return true;
}

bool TMapa::Contiene(TElementoGPS* elemento)
{
    if (!elemento) return false;
    if (elemento == this || (balizas && balizas->Contiene(elemento)) || elemento == track.get()) return true;
    // The vector part's lines and layers, whose properties the grid shows.
    if (vectorial && (elemento == vectorial.get() || vectorial->Contiene(elemento))) return true;
    if (!submapas) return false;
    for (int i = submapas->mapas.Primero(); i < submapas->mapas.Num(); i++)
        if (submapas->mapas[i].Contiene(elemento)) return true;
    for (int i = submapas->elementos.Primero(); i < submapas->elementos.Num(); i++)
        if (&submapas->elementos[i] == elemento || submapas->elementos[i].Contiene(elemento)) return true;
    return false;
}

void TMapa::Retorna_Ficheros(Vector<DString>& ficheros)
{
    ficheros.Anyadir(fichero);
    if (!nombre_imagen.Es_Vacia()) ficheros.Anyadir(nombre_imagen);
    if (!submapas) return;
    for (int i = submapas->mapas.Primero(); i < submapas->mapas.Num(); i++)
        submapas->mapas[i].Retorna_Ficheros(ficheros);
    for (int i = submapas->elementos.Primero(); i < submapas->elementos.Num(); i++)
        submapas->elementos[i].Retorna_Ficheros(ficheros);
}

bool TMapa::Admite_Soltar(TElementoGPS* elemento, bool como_hijo)
{
    // Photo groups go into the sub-element list of multi-layer charts, which a
    // raster chart has not.
    if (!elemento || !como_hijo || Es_Nuevo()) return false;
    const int tipo = elemento->Tipo();
    return tipo == Tipo_Track || tipo == Tipo_Baliza || tipo == Tipo_Balizas;
}

bool TMapa::Anyade_Elemento(TElementoGPS* elemento, int parametro, DString& error)
{
    if (!elemento) return false;
    const int tipo = elemento->Tipo();
    if (tipo == Tipo_Baliza || tipo == Tipo_Balizas) {
        Crea_Balizas();
        const bool anyadido = balizas->Anyade_Elemento(elemento, parametro, error);
        if (anyadido) balizas->Gravate(error, nullptr);
        return anyadido;
    }
    auto* dado = tipo == Tipo_Track ? dynamic_cast<TVolGPS*>(elemento) : nullptr;
    if (!dado) return false;
    Crea_Track();
    // The copy replaces the chart's track only once its file is saved; otherwise the
    // dropped track stays where it was.
    auto copia = std::make_unique<TVolGPS>(this);
    dado->Copia_Tramo(*copia, 0, -1);
    copia->fichero = track->fichero;
    if (!copia->Gravate(error, nullptr)) return false;
    track = std::move(copia);
    delete dado;
    return true;
}

bool TMapa::Anyade_Comandas_Menu(TVectorComandas& comandas, int flags)
{
    const bool primero = flags & 1, segundo = flags & 2;
    comandas.Anyadir_Comanda(354);
    DString nombre;
    Nombre_Mostrado(nombre);
    const TElementoGPS* padre = Retorna_Padre();
    if (!nombre.Es_Vacia() && !(nombre == IdiomaMapas.Texto(143)) && !(padre && padre->Tipo() == Tipo_Mapa)) {
        DString titulo(IdiomaMenu.Texto(Texto_Cerrar_Mapa));
        titulo << "  (" << nombre << ")";
        comandas.Anyadir_Comanda(353, false, titulo.c_str());
        if (!fichero.Es_Extension("MPVF")) {
            if (Esta_Modificado()) comandas.Anyadir_Comanda(374);
            comandas.Anyadir_Comanda(363);
        }
        if (Tipo_Origen() == 3) comandas.Anyadir_Comanda(368);
    }
    comandas.Anyadir_Comanda(Separador);
    if (!primero) Anyade(comandas, {329, 339});
    if (segundo) comandas.Anyadir_Comanda(123);
    if (!primero) comandas.Anyadir_Comanda(356);
    comandas.Anyadir_Comanda(Separador);
    if (!primero) {
        auto* editar = new TVectorComandas();
        // A chart with vector data offers its vector tools instead of the merges.
        if (vectorial) Anyade(*editar, {362, 380, 385, 365});
        else Anyade(*editar, {359, 373, 365});
        comandas.Anyadir_Submenu(IdiomaWindows.Texto(Texto_Editar), editar);
        auto* gps = new TVectorComandas();
        gps->Anyadir_Comanda(360);
        comandas.Anyadir_Submenu(IdiomaGPS.Texto(Texto_Gps), gps);
    }
    comandas.Anyadir_Submenu(IdiomaMapas.Texto(Texto_Orden), Submenu_Orden(!primero, segundo));
    return true;
}

void TMapa::Crea_Balizas()
{
    if (balizas) return;
    balizas = std::make_unique<TBalizas>(this);
    balizas->fichero = fichero;
    balizas->fichero.Cambia_Extension("MMK");
}

void TMapa::Crea_Track()
{
    if (track) return;
    track = std::make_unique<TVolGPS>(this);
    track->fichero = fichero;
    track->fichero.Cambia_Extension("PLE");
}

TStringNomFitx TMapa::Ruta_Absoluta(const TStringNomFitx& ruta) const
{
    TStringNomFitx r(ruta);
    if (!r.Es_Ruta_Completa()) {
        r.Hace_Absoluto(fichero.c_str());
    } else if (!r.Existe()) {
        r = fichero;
        r.Cambia_Nombre(ruta.Nombre().c_str());
    }
    return r;
}

bool TMapa::Visible_Escala(double escala)
{
    if (!Tiene_Flag(Flag_Visible)) return false;
    if (zoom_minimo < -0.1 && zoom_maximo < -0.1) return true;
    if (zoom_maximo > Escala_Sin_Limite && zoom_maximo < escala) return false;
    return zoom_minimo <= Escala_Sin_Limite || zoom_minimo <= escala;
}

bool TMapa::Pon_Proyeccion_Texto(const char*)
{
    // Only a vector part takes a projection other than its calibration's, and the
    // chart then follows it; a raster chart keeps its own.
    return false;
}

int TMapa::Tipo_Origen()
{
    if (std::strncmp(nombre_imagen.c_str(), "http://", 7) == 0) return 3;
    return remoto ? 2 : 0;
}
