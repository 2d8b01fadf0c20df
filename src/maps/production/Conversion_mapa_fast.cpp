// Writing polyline sets into a fast vector map at once or by bands of rows.

#include "maps/production/Conversion_mapa_fast.h"

#include "base/Monitor_proc.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/vector/Polilineas.h"

#include <algorithm>

namespace {

// The latitudes of the rows of a level, a little wider; false when the rows cannot
// be carried back to positions.
bool Latitudes_Filas(const TMapaVectorialFastCreator& mapa, int nivel, int fila1, int fila2, float& lat1, float& lat2)
{
    const TNivelFastCreator& n = mapa.Nivel(nivel);
    const double h = (n.extension.top - n.extension.bottom) / n.filas;
    const TRectDouble tira(n.extension.left, n.extension.right, n.extension.bottom + (fila2 + 1.01) * h,
                           n.extension.bottom + (fila1 - 0.01) * h);
    TRectCoord r;
    if (!mapa.proyeccion.Proy_a_Rect(tira, r)) return false;
    double lon_a = 0, lat_a = 0, lon_b = 0, lat_b = 0;
    r.Limites_Grados(lon_a, lat_a, lon_b, lat_b);
    lat1 = float(std::min(lat_a, lat_b));
    lat2 = float(std::max(lat_a, lat_b));
    return true;
}

// Every polyline into the level (negative: all levels) within the row window; with
// a window, those whose extent lies outside its latitudes are not loaded.
void Anyade_Todas(TMapaVectorialFastCreator& mapa, const std::vector<TCjtoPolilineasCoords*>& cjtos, int nivel,
                  int fila1, int fila2)
{
    float lat1 = -1000, lat2 = 1000;
    if (nivel >= 0 && fila1 >= 0 && !Latitudes_Filas(mapa, nivel, fila1, fila2, lat1, lat2)) lat1 = -1000, lat2 = 1000;
    int32_t indice = 0;
    for (TCjtoPolilineasCoords* c : cjtos)
        for (int i = 0; i < c->Num_Polilineas(); i++, indice++) {
            if (!c->Existe(i)) continue;
            const TPolilineaCoords& p = c->Polilinea(i);
            if (p.extremos.Es_Valido() && (p.extremos.lat_max < lat1 || p.extremos.lat_min > lat2)) continue;
            mapa.Anyade_Polilinea(*c, p, p.id_externo >= 0 ? p.id_externo : indice, nivel, nivel, fila1, fila2,
                                  nullptr);
        }
}

} // namespace

double Escala_Minima_Capas(const std::vector<TCjtoPolilineasCoords*>& cjtos)
{
    double x = -1;
    for (const TCjtoPolilineasCoords* c : cjtos)
        for (int i = 0; i < c->capas.Num(); i++) {
            const double e = c->capas.Capa(i).escala_max;
            if (e > 0.001 && (x < 0 || e < x)) x = e;
        }
    return x;
}

bool Escribe_Cjtos_Fast(TMapaVectorialFastCreator& mapa, const std::vector<TCjtoPolilineasCoords*>& cjtos,
                        const char* fichero, const TRectCoord& extension, const TProyeccion& proyeccion,
                        TParamsCreateVect& parametros, int bandas, DString& error, TMonitorProc* monitor)
{
    for (TCjtoPolilineasCoords* c : cjtos)
        for (int k = 0; k < c->capas.Num(); k++)
            if (!mapa.capas.Busca_Capa(c->capas.Capa(k).id))
                mapa.capas.Anyade_Capa_Id(c->capas.Capa(k).id).Copia(c->capas.Capa(k));
    if (!mapa.Crea_Cabecera(fichero, extension, proyeccion, error, parametros)) return false;
    mapa.parametros = &parametros;
    Vector<int32_t> ids{50, 50};
    mapa.capas.Lista_Ids(ids);
    std::vector<int32_t> orden;
    for (int i = 0; i < ids.Num(); i++) orden.push_back(ids.Elem(i));
    if (bandas <= 1) {
        if (monitor) monitor->Texto = "Making levels";
        return mapa.Escribe_Cjtos(cjtos, orden, error);
    }
    // Level after level, each in bands of rows whose cells are freed once written.
    for (int i = 0; i < mapa.Num_Niveles(); i++) {
        const int filas = mapa.Nivel(i).filas, n = std::min(bandas, filas);
        for (int b = 0; b < n; b++) {
            if (monitor && monitor->Cancelado()) {
                error = "Cancelled";
                return false;
            }
            const int fila1 = b * filas / n, fila2 = (b + 1) * filas / n - 1;
            Anyade_Todas(mapa, cjtos, i, fila1, fila2);
            mapa.Ordena_Nivel(i, nullptr, fila1, fila2, orden);
            if (!mapa.Escribe_Nivel(i, nullptr, fila1, fila2, error)) return false;
        }
    }
    if (monitor) monitor->Texto = "Closing...";
    return mapa.Escribe_Mapa(nullptr, error);
}
