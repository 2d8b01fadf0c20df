// Drawing along the roads (sub-mode 4 of track editing): the current line of the
// edited set grows by the road route to a chosen position, or by one of the roads
// offered at its last point, followed on by itself while the way on is plain.

#include "maps/vector/Edicion_vectorial_visor.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Polilineas_util.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/vector/Edicion_track.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Polilineas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Submodo_Carretera = 4;
constexpr int Linea_Sin_Red = 199;
constexpr int Max_Adopciones = 20;
constexpr double Repetido_Metros = 0.05;

TPolilineaCoords* Linea_Actual(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    return c && c->Existe(c->linea_sel) ? &c->Polilinea(c->linea_sel) : nullptr;
}

// The line drawn along the roads, when the conditions hold and it has points.
TPolilineaCoords* Linea_Carretera(TVisor_ZarvoGPS& v)
{
    if (!v.Alternativas_Ruta || v.Modo_Raton != TVisor_ZarvoGPS::Modo_Edita_Track ||
        v.Modo_Edicion != Submodo_Carretera)
        return nullptr;
    TPolilineaCoords* p = Linea_Actual(v);
    return p && p->puntos.Num() > 0 ? p : nullptr;
}

void Selecciona_Ultimo(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    c->Selecciona(c->linea_sel, c->Polilinea(c->linea_sel).puntos.Num() - 1, *v.IDC_Vista);
}

// Appends the points, each without altitude taking the ground's; a point on the
// line's last (the network keeps its nodes a little rounded) is not repeated.
void Anyade_Puntos_Suelo(TVisor_ZarvoGPS& v, TPolilineaCoords& linea, const TPolilineaCoords& camino)
{
    for (int i = 0; i < camino.puntos.Num(); i++) {
        const TPuntoCoord& q = camino.puntos.Elem(i);
        const TPuntoCoord& ultimo = linea.puntos.Elem(linea.puntos.Num() - 1);
        if (q.Distancia(ultimo, 1) < Repetido_Metros) continue;
        double altitud = camino.Altitud(i);
        if (altitud < 1) {
            const double suelo = v.Altura(q, -1);
            if (suelo > 0) altitud = suelo;
        }
        linea.puntos.Nuevo() = q;
        if (altitud >= 1) linea.Pon_Altitud(linea.puntos.Num() - 1, altitud);
    }
    linea.Borra_Proyectados();
    linea.Calcula_Extremos();
    v.Poligonos_Editados->Marca_Modificado();
}

// The road route, made a track with the ground altitudes, continues the edited
// track; the edited set is built again from it.
void Anyade_Ruta_Track(TVisor_ZarvoGPS& v, TRuta& ruta)
{
    TVolGPS tramo(nullptr, TVolGPS::TSinColor{});
    v.Ruta_a_Track(&ruta, &tramo);
    for (int i = 0; i < tramo.Num(); i++)
        if (TPuntVol& q = tramo.Punto(i); q.Altitud_Suelo > 0) q.Pon_Altitudes(q.Altitud_Suelo);
    Editor_Track(v).Anyade_Track(tramo);
    v.Poligonos_Editados = &Editor_Track(v).Polilineas();
}

// The polyline set of the vector part of an open chart named "debugmap", or null.
TCjtoPolilineasCoords* Mapa_Depuracion(TVisor_ZarvoGPS& v)
{
    for (int i = 0; i < v.Cjto_Charts->Num(); i++) {
        TInterfazMapa* chart = v.Cjto_Charts->Chart(i);
        auto* mapa = chart ? dynamic_cast<TMapaVectorial*>(chart->Retorna_Mapa_Vectorial()) : nullptr;
        if (mapa && chart->fichero.Nombre_Sin_Ext().Compara_Sin_Mayusculas("debugmap") == 0) return &mapa->polilineas;
    }
    return nullptr;
}

// After an adopted road: the single way on, or at a bend the road that does not
// lead back to where the last one came from.
int Siguiente_Automatica(TInterfazAlternativasRuta& a, const TPuntoCoord& origen)
{
    if (a.Num() == 1 && a.Num_Enlaces() > 1) return 0;
    if (a.Num() != 2) return -1;
    TPuntoCoord e0, e1;
    int32_t nodo = -1;
    a.Extremo(0, e0, nodo);
    a.Extremo(1, e1, nodo);
    const double d0 = e0.Distancia(origen, 1), d1 = e1.Distancia(origen, 1);
    if (std::min(d0, d1) < 0.00001 && std::max(d0, d1) > 1) return d1 > d0 ? 1 : 0;
    return -1;
}

} // namespace

void TEdicionVectorialVisor::Actualiza_Alternativas(TVisor_ZarvoGPS& v)
{
    if (!v.Alternativas_Ruta) return;
    bool hay = false;
    if (TPolilineaCoords* p = Linea_Carretera(v)) {
        Selecciona_Ultimo(v);
        TPuntoCoord desde = p->puntos.Elem(p->puntos.Num() - 1);
        hay = v.Calcula_Alternativas(desde, false);
    }
    if (hay) return;
    if (v.Modo_Edicion == Submodo_Carretera) v.Modo_Edicion = 0;
    v.Alternativas_Ruta->Vacia();
    v.Muestra_Alternativas_Ruta(true);
}

void TEdicionVectorialVisor::Adopta_Alternativa(TVisor_ZarvoGPS& v, int indice)
{
    TPuntoCoord fin;
    bool adoptada = false;
    for (int vuelta = 0; vuelta < Max_Adopciones && indice >= 0; vuelta++) {
        TInterfazAlternativasRuta& a = *v.Alternativas_Ruta;
        TPolilineaCoords* p = Linea_Carretera(v);
        TPuntoCoord posicion, origen;
        DString nombre;
        TPolilineaCoords* carretera = nullptr;
        int32_t nodo = -1;
        if (!p || !a.Alternativa(indice, posicion, nombre, carretera) || !a.Extremo(indice, fin, nodo)) break;
        a.Origen(origen);
        Selecciona_Ultimo(v);
        Registra_Actual(v);
        if (carretera) Anyade_Puntos_Suelo(v, *p, *carretera);
        adoptada = true;
        v.Actualiza_Vista(0, v.Poligonos_Editados);
        Selecciona_Ultimo(v);
        TPuntoCoord desde = fin;
        if (!v.Calcula_Alternativas(desde, false)) break;
        indice = Siguiente_Automatica(a, origen);
    }
    if (adoptada) {
        v.Repinta(nullptr);
        v.Desplaza_Animado(fin, 1000);
    }
    v.Actualiza_Estado_Comandas();
}

bool TEdicionVectorialVisor::Anyade_Tramo_Carretera(TVisor_ZarvoGPS& v, const TPuntoCoord& destino)
{
    TPolilineaCoords* p = Linea_Actual(v);
    if (!p || p->puntos.Num() == 0) return false;
    TRuta ruta(nullptr);
    DString error;
    const TPuntoCoord inicio = p->puntos.Elem(p->puntos.Num() - 1);
    const bool hallada = v.Cjto_Charts->Calcula_Ruta(inicio, -1, destino, ruta, nullptr, error, Mapa_Depuracion(v));
    // A search that finds no road says so.
    if (!hallada) v.Mensaje(error.Es_Vacia() ? IdiomaMovingmap.Texto(129) : error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, 0);
    if (hallada) {
        Registra_Actual(v);
        if (v.Track_Editado()) {
            Anyade_Ruta_Track(v, ruta);
            p = Linea_Actual(v);
        } else {
            TPolilineaCoords camino;
            Convierte_Ruta_a_Polilinea(ruta, camino);
            Anyade_Puntos_Suelo(v, *p, camino);
        }
        v.Actualiza_Vista(0, v.Poligonos_Editados);
    }
    v.Repinta(nullptr);
    Selecciona_Ultimo(v);
    v.Desplaza_Animado(p->puntos.Elem(p->puntos.Num() - 1), 1000);
    Actualiza_Alternativas(v);
    v.Actualiza_Estado_Comandas();
    return hallada;
}

void TEdicionVectorialVisor::Conmuta_Dibujo_Carretera(TVisor_ZarvoGPS& v)
{
    if (v.Modo_Edicion == Submodo_Carretera || v.Cjto_Charts->Hay_Red_Carreteras()) {
        v.Modo_Edicion = v.Modo_Edicion == Submodo_Carretera ? 0 : Submodo_Carretera;
        Actualiza_Alternativas(v);
        v.Repinta(nullptr);
    } else {
        v.Mensaje(IdiomaMapas.Texto(Linea_Sin_Red), IdiomaGPS.Texto(1), Estilo_Error, 0);
    }
    v.Actualiza_Estado_Comandas();
}
