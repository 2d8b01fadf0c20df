// The logbook's statistics 1001 to 1010 over an interval and per period, and its
// year and month tree.

#include "flight/Libro_de_vuelo.h"

#include "data/Campos.h"
#include "flight/Basedatos_logbook.h"
#include "data/Catalogo_campos.h"
#include "graphs/Graficas_barras.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>

namespace {

// Take-offs up to this instant count in no bar.
const TTemps Inicio_Barras(1995, 1, 1, 1, 1, 1);

// How a new flight joins a running total. The running value starts from zero in
// Suma_Campo_Intervalo, so a minimum there can only be zero or less.
enum Combinacion { Suma, Mayor, Menor };

Combinacion Combinacion_Estadistica(int id)
{
    switch (id) {
    case 1002: case 1003: case 1007: return Mayor;
    case 1004: return Menor;
    default: return Suma;
    }
}

// These two gather a plain sum plus a weight, and the caller divides once at the end. 1006 weighs
// each flight as 1 (mean duration per flight); 1009 weighs by duration.
bool Es_Media(int id) { return id == 1006 || id == 1009; }

void Combina(double actual, double& nuevo, int id, double aporte)
{
    switch (Combinacion_Estadistica(id)) {
    case Mayor: nuevo = std::max(actual, aporte); break;
    case Menor: nuevo = std::min(actual, aporte); break;
    case Suma: nuevo = actual + aporte; break;
    }
}

// A field the track cannot give counts as 0, and so does a NaN or infinite one, which would
// otherwise spoil the whole sum. Values are asked for in base units, so that they can be added up.
double Valor_Track(TVolGPS& track, int campo)
{
    TValCampo v;
    if (!track.Retorna_Val_Campo_Global(campo, v, true, false)) return 0;
    return std::isfinite(v.valor) ? v.valor : 0;
}

TTemps Inicio_Mes(const TTemps& t)
{
    TTemps m = t;
    m.Inicio_Periodo(TTemps::Periodo_Mes);
    return m;
}

} // namespace

// Must stay in step with Acumula_Valor_Vuelo: a logbook opened with only these columns has no
// other values to add up. The take-off is in every list because the interval and period tests need
// it.
std::vector<TColumnaVuelos> TLibro_de_Vuelos::Columnas_Estadistica(int id)
{
    // What Acumula_Valor_Vuelo reads of each statistic.
    switch (id) {
    case 1002: return {Col_HoraDespegue, Col_altura_maxima};
    case 1003: return {Col_HoraDespegue, Col_max_vario};
    case 1004: return {Col_HoraDespegue, Col_min_vario};
    case 1005: case 1006: return {Col_HoraDespegue, Col_Duracion};
    case 1007: return {Col_HoraDespegue, Col_velocidad_maxima};
    case 1008: return {Col_HoraDespegue, Col_distancia_total};
    case 1009: return {Col_HoraDespegue, Col_distancia_total, Col_Duracion};
    case 1010: return {Col_HoraDespegue, Col_ascension_acumulada};
    default: return {Col_HoraDespegue};
    }
}

// `actual` is passed by value, so callers may hand the same variable as `actual` and `nuevo`. An
// unknown id leaves the running value as it was. `peso` is written for 1009 only; the caller must
// set it to 1 beforehand.
void TLibro_de_Vuelos::Acumula_Valor_Vuelo(double actual, double& nuevo, int id, const TCabeceraVol& vuelo,
                                           double& peso)
{
    nuevo = actual;
    double aporte = 0;
    switch (id) {
    case 1001: aporte = 1; break;
    case 1002: aporte = vuelo.Altura_Maxima; break;
    case 1003: aporte = vuelo.Vario_Maximo; break;
    case 1004: aporte = vuelo.Vario_Minimo; break;
    case 1005: case 1006: aporte = vuelo.Duracion; break;
    case 1007: aporte = vuelo.Velocidad_Maxima; break;
    case 1008: aporte = vuelo.Distancia_Total; break;
    // Distance and duration are summed apart, which gives a true overall speed: 90 in 3 and 10 in
    // 1 make 100 / 4 = 25, not the 20 that averaging 30 and 10 would give.
    case 1009:
        aporte = vuelo.Distancia_Total;
        peso = vuelo.Duracion;
        break;
    case 1010: aporte = vuelo.Ascension_Acumulada; break;
    default: return;
    }
    Combina(actual, nuevo, id, aporte);
}

void TLibro_de_Vuelos::Acumula_Valor_Track(double actual, double& nuevo, int id, TVolGPS& track, double& peso)
{
    // Pairs of statistic and track field. 1001 is missing on purpose: with no match the
    // contribution stays 1, which counts the track.
    static const std::pair<int, int> campos[] = {{1002, 119}, {1003, 104}, {1004, 105}, {1005, 108}, {1006, 108},
                                                 {1007, 126}, {1008, 112}, {1009, 112}, {1010, 124}};
    nuevo = actual;
    if (id < 1001 || id > 1010) return;
    double aporte = 1;
    for (const auto& [estadistica, campo] : campos)
        if (estadistica == id) aporte = Valor_Track(track, campo);
    if (id == 1009) peso = Valor_Track(track, 108);
    Combina(actual, nuevo, id, aporte);
}

bool TLibro_de_Vuelos::Suma_Campo_Intervalo(int id, const TTemps& inicio, const TTemps& fin, double& valor,
                                            double& peso)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    valor = peso = 0;
    for (int i = 0; i < Vuelos.Num(); i++) {
        const TCabeceraVol& v = Vuelos.Elem(i);
        // The interval is half open, so a take-off exactly on a boundary belongs to the later of
        // two adjoining intervals and is not counted twice.
        if (v.Hora_Despegue < inicio || !(v.Hora_Despegue < fin)) continue;
        double p = 1;
        Acumula_Valor_Vuelo(valor, valor, id, v, p);
        peso += p;
    }
    // Without flights, or with a total duration near zero, the division is skipped and the plain
    // sum stays.
    if (Es_Media(id) && peso > 0.00001) valor /= peso;
    return true;
}

TTempsLocal TLibro_de_Vuelos::Primer_Despegue()
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    TTempsLocal primero;
    // Starting from the present means the result is not later than now, even when all take-offs
    // lie in the future.
    primero.Ahora();
    for (int i = 0; i < Vuelos.Num(); i++) {
        const TTempsLocal& t = Vuelos.Elem(i).Hora_Despegue;
        if (t.Es_Valido() && t < primero) primero = t;
    }
    return primero;
}

TTempsLocal TLibro_de_Vuelos::Ultimo_Despegue()
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    TTempsLocal ultimo;
    bool hay = false;
    for (int i = 0; i < Vuelos.Num(); i++) {
        const TTempsLocal& t = Vuelos.Elem(i).Hora_Despegue;
        // `hay` is updated only after this test, so the first valid take-off is accepted without
        // comparing it with the still unset `ultimo`.
        if (t.Es_Valido() && (!hay || ultimo < t)) ultimo = t;
        hay = hay || t.Es_Valido();
    }
    if (!hay) ultimo.Ahora();
    return ultimo;
}

void TLibro_de_Vuelos::Estadistica_Periodos(TValoresBarras& barras, const TDatosGraficasBarras& peticion,
                                            const std::vector<TVolGPS*>* tracks)
{
    // Held to the end, because the gathered entries point straight into the flights vector.
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    // The counted instants with their flight or track.
    struct TAporte {
        TTemps hora;
        const TCabeceraVol* vuelo;
        TVolGPS* track;
    };
    std::vector<TAporte> aportes;
    if (tracks) {
        for (TVolGPS* t : *tracks)
            if (t && t->Num() > 0) aportes.push_back({t->Retorna_Hora_Inicio_Local(), nullptr, t});
    } else {
        for (int i = 0; i < Vuelos.Num(); i++) aportes.push_back({Vuelos.Elem(i).Hora_Despegue, &Vuelos.Elem(i), nullptr});
    }
    // Done before the range is measured, so that a missing or absurd date cannot stretch the chart
    // over many empty periods. If nothing is left, `barras` is not touched.
    std::erase_if(aportes, [](const TAporte& a) { return !(a.hora > Inicio_Barras); });
    if (aportes.empty()) return;
    TTemps inicio = aportes[0].hora, fin = aportes[0].hora;
    for (const TAporte& a : aportes) TTemps::Amplia_Rango(inicio, fin, a.hora);
    if (peticion.Inicio.Es_Valido()) inicio = peticion.Inicio;
    if (peticion.Fin.Es_Valido()) fin = peticion.Fin;
    // A request whose end comes before its start shrinks to the single period of the start.
    if (fin < inicio) fin = inicio;

    const int periodo = peticion.Periodo;
    inicio.Inicio_Periodo(periodo);
    // The end moves to the start of the following period, so the period of the last take-off gets
    // its bar. By month, 15 January to 10 March gives 1 January and 1 April, hence three bars.
    fin.Siguiente_Periodo(periodo);
    fin.Inicio_Periodo(periodo);
    std::vector<TTemps> limites;
    for (TTemps t = inicio; t < fin; t.Siguiente_Periodo(periodo)) limites.push_back(t);
    const int n = int(limites.size());
    // The closing boundary makes n + 1 limits for n bars; the search below needs it to bound the
    // last bar.
    limites.push_back(fin);

    barras.Inicializa_Barras(peticion.Campo, n);
    barras.Titulo_X.clear();
    DString titulo, unidad;
    Retorna_Nombre_Campo(peticion.Campo, titulo);
    Retorna_Nombre_Unidad_Campo(peticion.Campo, unidad);
    if (unidad.Longitud() > 0) titulo << " [" << unidad << "]";
    barras.Titulo = titulo.Std();
    barras.Etiquetas.clear();
    barras.Textos_Valor.clear();
    for (int k = 0; k < n; k++) {
        DString etiqueta;
        limites[size_t(k)].Texto_Mes_Anyo(etiqueta, "-");
        barras.Etiquetas.push_back(etiqueta.Std());
    }

    for (const TAporte& a : aportes) {
        if (a.hora < limites.front() || !(a.hora < limites.back())) continue;
        // The last limit at or before the take-off. With limits on the first of January, February,
        // March and April, 10 February finds March at index 2, so k = 1. The test above keeps k
        // within 0 and n - 1.
        const size_t k = size_t(std::upper_bound(limites.begin(), limites.end(), a.hora) - limites.begin() - 1);
        double peso = 1;
        double& valor = barras.Valores[k];
        if (a.vuelo)
            Acumula_Valor_Vuelo(valor, valor, peticion.Campo, *a.vuelo, peso);
        else
            Acumula_Valor_Track(valor, valor, peticion.Campo, *a.track, peso);
        barras.Valores2[k] += peso;
    }
    // Only now are the sums complete; dividing earlier would mix means with sums. A bar without
    // weight keeps its value.
    if (Es_Media(peticion.Campo))
        for (int k = 0; k < n; k++)
            if (barras.Valores2[size_t(k)] > 0.001) barras.Valores[size_t(k)] /= barras.Valores2[size_t(k)];
    // From 50 bars on, Textos_Valor stays empty.
    if (n >= 50) return;
    for (int k = 0; k < n; k++) {
        TValCampo v;
        v.valor = barras.Valores[size_t(k)];
        Formatea_Val_Campo(peticion.Campo, v, false, false);
        barras.Textos_Valor.push_back(v.texto.Std());
    }
}

// --- Year and month tree ---

void TLibro_de_Vuelos::Actualiza_Anys_Meses()
{
    TTempsLocal ahora;
    ahora.Ahora();
    Actualiza_Anys_Meses(ahora);
}

void TLibro_de_Vuelos::Actualiza_Anys_Meses(const TTemps& ahora)
{
    // Primer_Despegue takes this lock again, which works because the mutex is recursive.
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    TTemps primero = Primer_Despegue();
    // Keeps the first month from falling after the month of `ahora`, so the tree has at least that
    // month, even for an empty logbook.
    if (ahora < primero) primero = ahora;
    TTemps cursor = Inicio_Mes(primero);
    TTemps ultimo = Inicio_Mes(ahora);
    // A take-off after the current month still gets its month.
    for (int i = 0; i < Vuelos.Num(); i++) {
        const TTemps& t = Vuelos.Elem(i).Hora_Despegue;
        if (t.Es_Valido() && ultimo < t) ultimo = Inicio_Mes(t);
    }
    // Finds the year or inserts it in its sorted place, as the binary searches require. Nodes are
    // held by unique_ptr, so an insertion does not move them and pointers already handed out stay
    // valid.
    auto anyo = [this](int a) -> TAnysLibroVol& {
        auto p = std::lower_bound(Anys.begin(), Anys.end(), a, [](const auto& n, int x) { return n->Anyo() < x; });
        if (p == Anys.end() || (*p)->Anyo() != a) p = Anys.insert(p, std::make_unique<TAnysLibroVol>(this, a));
        return **p;
    };
    for (; cursor <= ultimo; cursor.Siguiente_Periodo(TTemps::Periodo_Mes)) anyo(cursor.Anyo).Mes(cursor.Mes);
    // Every list is emptied, also those of months outside the current range, since they hold bare
    // pointers to flights that may have gone or moved since the last rebuild.
    for (auto& a : Anys)
        for (auto& m : a->Meses) m->Vuelos.clear();
    // One walk in logbook order; each flight goes to the month of its take-off.
    for (int i = 0; i < Vuelos.Num(); i++) {
        TCabeceraVol& v = Vuelos.Elem(i);
        if (!v.Hora_Despegue.Es_Valido()) continue;
        if (TMesesLibroVol* m = Busca_Mes(v.Hora_Despegue.Anyo, v.Hora_Despegue.Mes)) m->Vuelos.push_back(&v);
    }
}

// Neither rebuilds the tree nor locks: call Actualiza_Anys_Meses first for an up-to-date list. A
// year or month without a node gives null.
TMesesLibroVol* TLibro_de_Vuelos::Busca_Mes(int anyo, int mes)
{
    auto p = std::lower_bound(Anys.begin(), Anys.end(), anyo, [](const auto& n, int x) { return n->Anyo() < x; });
    if (p == Anys.end() || (*p)->Anyo() != anyo) return nullptr;
    for (auto& m : (*p)->Meses)
        if (m->Mismo_Mes(anyo, mes)) return m.get();
    return nullptr;
}

bool TLibro_de_Vuelos::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    double peso = 0;
    // An interval wide enough to stand for the whole logbook. Means come back already divided, so
    // the weight is dropped.
    Suma_Campo_Intervalo(id, TTemps(1992, 1, 1, 0, 0, 0), TTemps(2992, 1, 1, 0, 0, 0), valor.valor, peso);
    Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}

// The pointers handed out remain owned by Anys.
void TLibro_de_Vuelos::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    Actualiza_Anys_Meses();
    // The tree shows the years and months that hold flights; the empty ones are
    // there for the calendar and the statistics only.
    for (auto& a : Anys)
        if (a->Num_Hijos() > 0) hijos.Inserta(a.get());
}
