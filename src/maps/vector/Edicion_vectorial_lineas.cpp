// The commands on the edited set's current line and on the whole set: deleting it,
// reversing it (a track being edited is reversed itself), its place in the drawing
// order, a screw between two selected points and moving the set by its auxiliary
// vectors; and on layers: a new one, deleting one (asking first when it is in use)
// and taking one out of its tree.

#include "maps/vector/Edicion_vectorial_visor.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Undo_lineas.h"
#include "tracks/Vol_gps.h"

namespace {

// The screw: turns, points a turn and radius in metres.
constexpr int Vueltas_Tornillo = 10, Puntos_Vuelta_Tornillo = 8;
constexpr double Radio_Tornillo = 10;
// "Mapas" line of the question before a layer in use is deleted.
constexpr int Pregunta_Capa_En_Uso = 176;

TCapaPolilineas* Capa_En_Arbol(TElementoGPS* e)
{
    auto* capa = dynamic_cast<TCapaPolilineas*>(e);
    return capa && capa->Retorna_Padre() && capa->Retorna_Padre()->Tipo() == Tipo_Capas ? capa : nullptr;
}

// The vector map whose layers hold the layer, or null.
TMapaVectorialBase* Mapa_De_Capa(TCapaPolilineas& capa)
{
    return dynamic_cast<TMapaVectorialBase*>(TCapasPolilineas::Mapa_Vectorial(&capa));
}

// A layer is in use when it has sub-layers or a polyline of its set is in it; with
// no set behind its tree it counts as in use.
bool Capa_En_Uso(TCapaPolilineas& capa)
{
    TCjtoPolilineasCoords* c = capa.Conjunto_Propietario();
    if (!c || capa.Tiene_Subcapas()) return true;
    for (int i = 0; i < c->Num_Polilineas(); i++)
        if (c->Existe(i) && (capa.fija ? c->Polilinea(i).categoria : c->Polilinea(i).id_capa) == capa.id)
            return true;
    return false;
}

} // namespace

void TEdicionVectorialVisor::Invierte_Edicion(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c) return;
    if (TVolGPS* track = Track_Editado(v)) {
        // The edits go into the track first; editing starts again on it reversed.
        v.Acaba_Edicion_Track();
        track->Invierte();
        v.Empieza_Edicion_Track(track, 0);
        v.Actualiza_Vista(0, nullptr);
    } else if (c->Existe(c->linea_sel)) {
        Registra_Actual(v);
        c->Invierte_Seleccionada();
        v.Actualiza_Vista(0, c);
    }
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Cambia_Orden(TVisor_ZarvoGPS& v, bool atras)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c || !c->Existe(c->linea_sel)) return;
    TPolilineaCoords* p = &c->Polilinea(c->linea_sel);
    if (atras)
        c->Envia_Atras();
    else
        c->Envia_Delante();
    // The selection follows the line to its new place.
    c->linea_sel = c->Indice_Polilinea(p);
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Crea_Tornillo(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c || !c->Existe(c->linea_sel)) return;
    const int p = c->punto_sel, q = c->punto_fin;
    if (p < 0 || q <= p) return;
    TPolilineaCoords& linea = c->Polilinea(c->linea_sel);
    if (q >= linea.puntos.Num()) return;
    // The radius is metres whatever the set's plane (a set in degrees made it ten
    // degrees): the screw is drawn on a transverse Mercator at the line's centre.
    TPuntoCoord centro;
    linea.Calcula_Extremos();
    if (!linea.extremos.Centro(centro)) return;
    TProyeccion plano;
    plano.Set_TM(centro.longitud);
    if (!linea.Calcula_Proyectados(&plano, false)) return;
    Registra_Actual(v);
    linea.Crea_Tornillo(Vueltas_Tornillo, Radio_Tornillo, Puntos_Vuelta_Tornillo, p, q);
    linea.Borra_Proyectados();
    c->Selecciona(c->linea_sel, p, *v.IDC_Vista);
    c->Marca_Modificado();
    v.Actualiza_Vista(0, c);
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Desplaza_Matriz(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c) return;
    c->Desplaza_Vectores_Control();
    v.Actualiza_Vista(0, c);
    v.Repinta(&Modo_Repintado_Total);
    v.Actualiza_Cursor();
}

TElementoGPS* TEdicionVectorialVisor::Nueva_Capa(TVisor_ZarvoGPS&, TElementoGPS* e)
{
    TCapasPolilineas* arbol = dynamic_cast<TCapasPolilineas*>(e);
    if (auto* capa = dynamic_cast<TCapaPolilineas*>(e)) arbol = &capa->Subcapas();
    if (!arbol) return nullptr;
    TCapasPolilineas* raiz = TCapasPolilineas::Raiz(arbol);
    auto* nueva = new TCapaPolilineas(arbol, false);
    nueva->id = (raiz ? raiz : arbol)->Id_Libre();
    nueva->nombre = "New Layer";
    arbol->capas.Inserta(nueva);
    return nueva;
}

void TEdicionVectorialVisor::Quita_Capa(TVisor_ZarvoGPS& v, TElementoGPS* e)
{
    TCapaPolilineas* capa = Capa_En_Arbol(e);
    if (!capa) return;
    if (v.Seleccionado == capa) v.Pon_Objeto_Seleccionado(nullptr);
    // The set's polylines drop their links to it; their lines stay.
    if (TCjtoPolilineasCoords* c = capa->Conjunto_Propietario())
        c->Borra_Capa(*capa, false);
    else
        static_cast<TCapasPolilineas*>(capa->Retorna_Padre())->Quita_Capa_Nivel(capa);
    v.Actualiza_Vista(0, nullptr);
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Borra_Capa(TVisor_ZarvoGPS& v, TElementoGPS* e)
{
    TCapaPolilineas* capa = Capa_En_Arbol(e);
    TMapaVectorialBase* mapa = capa ? Mapa_De_Capa(*capa) : nullptr;
    if (!mapa || !mapa->Permite_Borrar_Capa()) return;
    const bool en_uso = Capa_En_Uso(*capa);
    if (en_uso && v.Mensaje(IdiomaMapas.Texto(Pregunta_Capa_En_Uso), IdiomaGPS.Texto(1),
                            Estilo_Si_No | Estilo_Pregunta, 0) != Respuesta_Si)
        return;
    TRelojTierra espera;
    if (v.Seleccionado == capa) v.Pon_Objeto_Seleccionado(nullptr);
    // The edited line may go with its layer.
    if (TCjtoPolilineasCoords* c = v.Poligonos_Editados; c && c == capa->Conjunto_Propietario())
        c->Fin_Edicion(*v.IDC_Vista);
    mapa->Borra_Capa(capa, en_uso);
    mapa->Marca_Modificado();
    v.Actualiza_Vista(0, nullptr);
    v.Repinta(&Modo_Repintado_Total);
}

TPolilineaCoords* TEdicionVectorialVisor::Linea_Editada(TVisor_ZarvoGPS& v, int& linea, int& vertice,
                                                        bool registra)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    linea = vertice = -1;
    if (!c || !c->Existe(c->linea_sel) || c->punto_sel < -1) return nullptr;
    if (registra) Registra_Actual(v);
    linea = c->linea_sel;
    vertice = c->punto_sel < 0 ? 0 : c->punto_sel;
    return &c->Polilinea(linea);
}
