/*
 * Feeds polylines from a chart held in memory or a table read from disk into the fast map writer,
 * one source and one pass at a time. Transfiere_Elemento_Lista fixes the item's first identifier
 * and picks the route; both routes reduce a polyline to the pass's tolerance, hand it to the
 * writer and note layers the writer lacks. The pass object carries the writer, the level and row
 * range and the exclusions, and gathers the orphans and statistics.
 */
#include "maps/production/Listas_mpvf.h"

#include "base/Monitor_proc.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"
#include "maps/production/Datos_f2.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Preparacion_multinet.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Shapes_dbf.h"

#include <algorithm>
#include <filesystem>

DString TMapaListaParaMPVF::Nombre() const
{
    return mapa ? nombre_mapa : DString(std::filesystem::path(fichero).filename().string());
}

TMapaListaParaMPVF& TListaMapaListaParaMPVF::Anyade_Archivo(const std::string& fichero, int filtro, int maximo)
{
    // Each item has its own allocation, so the reference returned here stays valid when the vector
    // grows and the caller can still set primer_id, camiones or velocidades on it.
    items.push_back(std::make_unique<TMapaListaParaMPVF>());
    TMapaListaParaMPVF& i = *items.back();
    i.fichero = fichero;
    i.filtro_capa = filtro;
    i.nivel_maximo = maximo;
    return i;
}

TMapaListaParaMPVF& TListaMapaListaParaMPVF::Anyade_Mapa(TCjtoPolilineasCoords& mapa, const DString& nombre)
{
    items.push_back(std::make_unique<TMapaListaParaMPVF>());
    items.back()->mapa = &mapa;
    items.back()->nombre_mapa = nombre;
    return *items.back();
}

void TListaCapas::Anyade(int id)
{
    if (!Contiene(id)) ids.push_back(id);
}

bool TListaCapas::Contiene(int id) const
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void TStatsCapaLevels::Suma(int id, const TCapaPolilineas* capa, int puntos)
{
    auto i = std::find_if(capas.begin(), capas.end(), [id](const TStatUnaCapa& c) { return c.id == id; });
    if (i == capas.end()) {
        // The name is taken at the layer's first polyline only; a null layer leaves it empty for
        // good. push_back invalidates the iterator, so it is set again.
        capas.push_back({id, capa ? capa->nombre : DString()});
        i = capas.end() - 1;
    }
    i->polilineas++;
    i->puntos += puntos;
}

void TStatsCapaLevels::Texto(DString& texto) const
{
    for (const TStatUnaCapa& c : capas) {
        DString linea;
        linea.Formatea("   capa=%d   nv=%d  np=%d    (", int(c.id), int(c.polilineas), int(c.puntos));
        texto += linea + c.nombre + ")\r\n";
    }
}

namespace {

// The reduction to the pass's tolerance: false when the polyline is too short or
// vanishes (`de_tabla`: a table polyline, which may vanish; a chart's keeps what is left).
bool Reduce(const TPasoTransferencia& paso, TPolilineaCoords& p, bool de_tabla)
{
    if (paso.tolerancia <= 0 || p.puntos.Num() < 2) return true;
    if (p.longitud < 1.0) p.Calcula_Longitud();
    if (!(p.longitud > paso.tolerancia)) return false;
    const double t2 = paso.tolerancia * paso.tolerancia;
    const bool vacia = p.Simplifica(paso.proyeccion, paso.tolerancia, de_tabla ? 20 * t2 : t2);
    return !(de_tabla && vacia);
}

void Entrega(TPasoTransferencia& paso, TCjtoPolilineasCoords& cjto, TPolilineaCoords& p, int32_t id,
             const TDatosExtraPolilinea* extra)
{
    // Levels that took the polyline; however many they are, the statistics count it once, with the
    // points left after the reduction.
    const int tomados = paso.escritor.Anyade_Polilinea(cjto, p, id, paso.primer_nivel, paso.ultimo_nivel,
                                                       paso.primera_fila, paso.ultima_fila, extra);
    if (tomados > 0 && paso.estadisticas) paso.estadisticas->Suma(p.id_capa, p.capa, p.puntos.Num());
}

// A layer the map being written does not define.
void Mira_Huerfana(TPasoTransferencia& paso, const TPolilineaCoords& p)
{
    if (!paso.escritor.capas.Busca_Capa(p.id_capa)) paso.huerfanas.Anyade(p.id_capa);
}

void Transfiere_Mapa(TPasoTransferencia& paso, TCjtoPolilineasCoords& cjto, int32_t& id)
{
    if (paso.monitor) paso.monitor->Pon_Total(cjto.Num_Polilineas());
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (paso.monitor) paso.monitor->Avanza();
        if (!cjto.Existe(i)) continue;
        TPolilineaCoords& p = cjto.Polilinea(i);
        if (paso.excluidas.Contiene(p.id_capa)) continue;
        // Reduce works on the chart's own polyline, so a pass with a coarser tolerance must come
        // after the finer ones: points removed here are gone for the next pass.
        const bool entra = Reduce(paso, p, false);
        if (paso.primer_nivel >= 2 && p.puntos.Num() >= 2) p.nombre = DString();
        if (entra) Entrega(paso, cjto, p, id, nullptr);
        Mira_Huerfana(paso, p);
        // A polyline dropped by Reduce still uses up its identifier, so passes with different
        // tolerances give a polyline the same one; missing and excluded ones use none.
        id++;
    }
}

// A column of the polyline's record as an integer; 0 when missing.
int64_t Entero(const TPolilineaCoords& p, const char* columna)
{
    const int id =
        CamposRegistrados().Busca_Campo_Nombre((DString(TShapesDBFParser::Prefijo_Campo) + columna).c_str());
    TValCampo v;
    return id >= 0 && p.datos_dbf && p.datos_dbf->Retorna_Val_Campo_Global(id, v, true, false)
               ? v.texto.A_Entero()
               : 0;
}

// A table's polylines are its records in order: record r takes the identifier
// first id + r, transferred or not. Each goes to the writer as it is read.
bool Transfiere_Tabla(TPasoTransferencia& paso, TMapaListaParaMPVF& item, int32_t& id, DString& error)
{
    TMapaVectorial mapa(nullptr);
    int32_t r = 0;
    mapa.polilineas.gancho_lectura = [&](TCjtoPolilineasCoords& cjto, TPolilineaCoords& p) {
        // Counted before any filter, so that the number also indexes camiones and velocidades: a
        // skipped record still advances it.
        const int32_t registro = r++;
        mapa.Lee_Registro(p, registro);
        if (item.filtro_capa != -1 && p.id_capa != item.filtro_capa) return;
        if (paso.excluidas.Contiene(p.id_capa) || !Reduce(paso, p, true)) return;
        // A record closed to trucks gets the kind's high bit and keeps the other seven: kind 3
        // becomes 0x83. Records beyond the end of the vector stay as read.
        if (item.camiones && size_t(registro) < item.camiones->size() &&
            (*item.camiones)[size_t(registro)] == 0)
            p.tipo = int8_t(uint8_t(p.tipo) | 0x80);
        TDatosExtraPolilinea extra;
        if (item.velocidades && size_t(registro) < item.velocidades->size())
            extra.a = (*item.velocidades)[size_t(registro)];
        extra.b = int32_t(Entero(p, "LANES"));
        extra.c = Entero(p, "FOW") == 10 || Entero(p, "PJ") == 1;
        extra.d = int32_t(Entero(p, "F_ELEV"));
        extra.e = int32_t(Entero(p, "T_ELEV"));
        Entrega(paso, cjto, p, item.primer_id + registro, &extra);
        Mira_Huerfana(paso, p);
    };
    if (!Abre_Tabla_IMP(item.fichero, mapa, paso.monitor, error)) return false;
    id = item.primer_id + r;
    return true;
}

} // namespace

bool Transfiere_Elemento_Lista(TPasoTransferencia& paso, TMapaListaParaMPVF& item, int32_t& siguiente, DString& error)
{
    // Kept in the item, so a second pass over it starts from the same identifier as the first.
    if (item.primer_id < 0) item.primer_id = siguiente;
    int32_t id = item.primer_id;
    if (item.mapa)
        Transfiere_Mapa(paso, *item.mapa, id);
    else if (!Transfiere_Tabla(paso, item, id, error))
        return false;
    // A repeated item restarts at its old first identifier, so the maximum keeps the counter from
    // going back: with 400 reached, an item ending at 150 leaves 400.
    siguiente = std::max(siguiente, id + 1);
    return true;
}
