// What the set of charts answers: its charts by place, file and position, their
// resolutions and memory, the field values and commands of its data-tree node.

#include "maps/raster/Cjto_charts.h"

#include "app/settings/Config.h"
#include "base/Vector_comandas.h"
#include "coords/Punto_proy.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Submapas.h"

#include <algorithm>

namespace {

// Megabytes are decimal here: the 1100000 bytes below come out as 1.1.
constexpr double Bytes_Mb_Decimal = 1e6;
// The cache the ECW library keeps when it is not loaded.
constexpr double Cache_ECW_Sin_Libreria = 1100000;
constexpr int Icono_Charts = 2;

void Texto_Mb(TValCampo& v, double bytes)
{
    v.texto << bytes / Bytes_Mb_Decimal << " MB";
}

} // namespace

// Last means the end of charts, whatever the display order in orden says.
TMapa* TCjtoCharts::Retorna_Ultimo_Chart()
{
    return Hay_Charts() ? &charts[charts.Num() - 1] : nullptr;
}

// The first element of orden is the chart in front; null when there is none.
TMapa* TCjtoCharts::Retorna_Chart_Delante()
{
    return Hay_Charts() && orden.Num() > 0 ? &orden[orden.Primero()] : nullptr;
}

// An index out of range gives null: with three charts, 0 to 2 are answered, -1 and 3 are not.
TMapa* TCjtoCharts::Chart(int indice)
{
    return indice >= 0 && indice < charts.Num() ? &charts[indice] : nullptr;
}

TMapa* TCjtoCharts::Busca_Chart(const char* fichero)
{
    // A null fichero is replaced by empty text before comparing; with duplicates the first one in
    // charts wins.
    for (int i = charts.Primero(); i < charts.Num(); i++)
        if (Compara_Sin_Mayusculas(charts[i].fichero.c_str(), fichero ? fichero : "") == 0) return &charts[i];
    return nullptr;
}

// An empty set also counts as true; with two or more charts Es_Nuevo is not asked.
bool TCjtoCharts::Solo_Chart_Nuevo()
{
    if (charts.Num() == 0) return true;
    if (charts.Num() > 1) return false;
    return charts[charts.Primero()].Es_Nuevo();
}

double TCjtoCharts::Retorna_Pixels_Metro_Ultimo()
{
    return Hay_Charts() ? Retorna_Ultimo_Chart()->Retorna_Pixels_Metro() : 1.0;
}

double TCjtoCharts::Retorna_Max_Pixels_Metro()
{
    // Starting at -1 tells an empty set from a resolution of 0: charts of 0 and 2.5 give 2.5, a
    // single one of 0 gives 0, none gives 1.0.
    double maximo = -1;
    for (int i = charts.Primero(); i < charts.Num(); i++) maximo = std::max(maximo, charts[i].Retorna_Pixels_Metro());
    return maximo >= 0 ? maximo : 1.0;
}

int64_t TCjtoCharts::Memoria_Usada()
{
    int64_t bytes = 0;
    for (int i = charts.Primero(); i < charts.Num(); i++) bytes += charts[i].Memoria_Usada();
    return bytes;
}

// Searches orden front to back twice, first among the special charts and then among all. With an
// opaque chart in front of a translucent one, both holding c, the translucent one is returned.
TMapa* TCjtoCharts::Chart_En_Coord(const TPuntoCoord& c, TProyeccion* proyeccion)
{
    // A chart drawn over the others (translucent, with alpha or a transparent colour)
    // answers first wherever it lies in the display order.
    for (bool especiales : {true, false})
        for (int i = orden.Primero(); i < orden.Num(); i++) {
            TMapa& m = orden[i];
            bool especial = false, vectorial, alfa;
            double opacidad;
            // The second pass need not ask: a visible special chart holding c has already been
            // returned by the first.
            if (especiales) m.Modo_Transparencia(nullptr, especial, vectorial, alfa, opacidad);
            if (m.Tiene_Flag(Flag_Visible) && (!especiales || especial) && m.Contiene_Coord(c, proyeccion))
                return &m;
        }
    return nullptr;
}

// Visibility is not looked at, so a hidden chart can still give the roads. A chart that holds c
// but has no routable part is passed over and the search goes on behind it.
TParteVectorial* TCjtoCharts::Mapa_Ruteable_En_Coord(const TPuntoCoord& c)
{
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (orden[i].Contiene_Coord(c, nullptr))
            if (TParteVectorial* parte = orden[i].Parte_Ruteable()) return parte;
    return nullptr;
}

bool TCjtoCharts::Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                               TMonitorProc* monitor, DString& error, TCjtoPolilineasCoords* depuracion)
{
    // The start alone picks the map; fin is not tested, and the whole route is left to that one
    // part.
    TParteVectorial* parte = Mapa_Ruteable_En_Coord(inicio);
    if (!parte) {
        error = "Map not found in start position";
        return false;
    }
    return parte->Calcula_Ruta(inicio, rumbo, fin, ruta, monitor, error, depuracion);
}

bool TCjtoCharts::Hay_Red_Carreteras()
{
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (orden[i].Parte_Ruteable()) return true;
    return false;
}

bool TCjtoCharts::Alternativas_Red(const TPuntoCoord& c, double radio2, TInterfazAlternativasRuta& alternativas,
                                   TPuntoCoord& ajustada)
{
    // A point on a map's border may fall just outside its extent while its roads lie
    // within the radius: the other routable charts are asked after those holding it.
    if (TParteVectorial* parte = Mapa_Ruteable_En_Coord(c))
        if (parte->Punto_Red_Cercano(c, radio2, ajustada, &alternativas)) return true;
    // The first chart to answer ends the search, even if a later one has a nearer road.
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (TParteVectorial* parte = orden[i].Parte_Ruteable())
            if (parte->Punto_Red_Cercano(c, radio2, ajustada, &alternativas)) return true;
    return false;
}

bool TCjtoCharts::Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int maximo,
                                   DString& mensaje)
{
    // The first nonzero answer ends the search, so charts further back are not asked.
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (orden[i].Busca_Geocode(consulta, resultados, 0, maximo, mensaje) != 0) return true;
    return false;
}

TColorIG TCjtoCharts::Retorna_Color_Coord(const TPuntoCoord& c, TProyeccion* proyeccion)
{
    TMapa* m = Chart_En_Coord(c, proyeccion);
    // White is the answer where no visible chart holds c, so the colour alone does not tell that
    // case from a white pixel.
    return m ? m->Color_en_Coord(c) : TColorIG(0xFFFFFF);
}

namespace {

// The display chart of a shown elevation model once it holds a coloured image.
void Inserta_Chart_Relieve(VectorP<TMapa>& lista, TInterfazRelieve& r)
{
    // A model without a chart and one whose chart is not a TMapa both give null here and add
    // nothing.
    auto* chart = dynamic_cast<TMapa*>(r.Chart());
    if (r.Tiene_Flag(Flag_Visible) && chart && chart->imagen_dibujada) lista.Inserta(chart);
}

} // namespace

// Fills the list front to back, the order Pinta relies on when it draws opaque charts from the
// start and translucent ones from the end. The charts still belong to the set, so the list must
// not delete them.
void TCjtoCharts::Lista_Pintado(VectorP<TMapa>& lista) const
{
    for (int i = orden.Primero(); i < orden.Num(); i++) {
        // Hiding a chart also leaves out its layers and the elevation models among its submapas.
        if (!orden[i].Tiene_Flag(Flag_Visible)) continue;
        // A multi-layer chart is painted as its chart layers, then its models.
        if (!orden[i].Tiene_Capas_Chart()) {
            lista.Inserta(&orden[i]);
        } else {
            const VectorP<TMapa>& capas = orden[i].submapas->mapas;
            for (int j = capas.Primero(); j < capas.Num(); j++) lista.Inserta(&capas[j]);
        }
        // Charts without chart layers come through here too, and their elevation models go right
        // behind them.
        if (!orden[i].submapas) continue;
        const VectorP<TElementoGPS>& otras = orden[i].submapas->elementos;
        for (int j = otras.Primero(); j < otras.Num(); j++)
            if (auto* r = dynamic_cast<TInterfazRelieve*>(&otras[j])) Inserta_Chart_Relieve(lista, *r);
    }
    // The elevation models shown as charts follow, behind every chart.
    for (int i = relieves_mostrados.Primero(); i < relieves_mostrados.Num(); i++)
        Inserta_Chart_Relieve(lista, relieves_mostrados[i]);
}

// Counts what would be painted, not the charts in orden: one visible chart of three chart layers
// with one drawn elevation model gives 4.
int TCjtoCharts::Num_Charts_Visibles() const
{
    VectorP<TMapa> lista(5, 5, false);
    Lista_Pintado(lista);
    return lista.Num();
}

void TCjtoCharts::Nombre_Ultimo_Chart(DString& texto)
{
    texto = "";
    if (TMapa* m = Retorna_Ultimo_Chart()) m->Retorna_Nombre(texto);
}

int64_t TCjtoCharts::Memoria_Cache_Teselas()
{
    return Memoria_Cache_General();
}

int TCjtoCharts::Num_Mapas_Editables() const
{
    int n = 0;
    // Existe is asked before the element is used; each editable chart adds 1.
    for (int i = charts.Primero(); i < charts.Num(); i++) n += charts.Existe(i) && charts[i].Es_Vectorial_Editable();
    return n;
}

TMapa* TCjtoCharts::Primer_Mapa_Editable()
{
    for (int i = charts.Primero(); i < charts.Num(); i++)
        if (charts.Existe(i) && charts[i].Es_Vectorial_Editable()) return &charts[i];
    return nullptr;
}

// Hidden charts count too. Gira_Charts uses the answer to choose between its large and small
// turning thresholds.
bool TCjtoCharts::Hay_Bitmap() const
{
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (orden[i].Tiene_Bitmap()) return true;
    return false;
}

// --- The data-tree node ---

bool TCjtoCharts::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    // Both outputs are cleared first, so an id not handled here leaves no old value behind.
    v.texto = "";
    v.valor = 0;
    switch (id) {
    // Only the number is set; Formatea_Val_Campo after the switch receives it.
    case 2101: v.valor = charts.Num(); break;
    case 812:
        if (TMapa* m = Retorna_Ultimo_Chart()) v.texto = m->proyeccion.Nombre();
        break;
    // Returns at once with its text ready, without passing through Formatea_Val_Campo.
    case 807: Texto_Mb(v, double(Memoria_Usada())); return true;
    case 824: Texto_Mb(v, double(Memoria_Cache_Teselas())); break;
    // The own tiled raster files and the fast vector maps keep no cell cache yet.
    case 823:
    case 838: Texto_Mb(v, 0); break;
    case 829: Texto_Mb(v, Cache_ECW_Sin_Libreria); break;
    case 832: v.texto << int(ConfigGPS->Maximum_MegaRAM_Cache_Maps) << " MB"; break;
    // The parent node answers this field and its result is returned as it is; without a parent the
    // answer is false.
    case 831: return Retorna_Padre() && Retorna_Padre()->Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
    default: return false;
    }
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

void TCjtoCharts::Retorna_Campos(TCampos& campos)
{
    // Every id listed here needs its case in Retorna_Val_Campo_Global.
    for (int id : {2101, 812, 807, 831, 824, 838, 829, 832}) campos.Anyadir_Campo(id);
}

// The two cache sizes are taken from numero and ignore texto. Field 829 turns megabytes into
// bytes, so 50 is kept as 50000000 and numero must stay within 2147 to fit in 32 bits; field 832
// keeps megabytes, dropping decimals.
void TCjtoCharts::Asigna_Val_Campo_Texto(int id, const char* texto, double numero)
{
    if (id == 829)
        // Kept for the ECW library, which takes it when it is loaded.
        ConfigGPS->Max_ECW_Cache = int32_t(numero * 1000 * 1000);
    else if (id == 832)
        ConfigGPS->Maximum_MegaRAM_Cache_Maps = int32_t(numero);
    else
        TInterfazCjtoCharts::Asigna_Val_Campo_Texto(id, texto, numero);
}

TDibIGyMask* TCjtoCharts::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    // The icon is given by its index alone, with no file name and no image.
    indice = Icono_Charts;
    fichero_icono = "";
    return nullptr;
}

bool TCjtoCharts::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {151, 301, 302, 305, 303, 338}) comandas.Anyadir_Comanda(id);
    return true;
}
