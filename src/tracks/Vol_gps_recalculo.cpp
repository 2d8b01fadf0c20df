// Recalculation of a track: accumulated distances, totals, extremes, presence flags,
// start and end markers and extent, and the point derivatives it uses (speed,
// vertical speed, slope, power) with the enclosed area.
#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Minimo_maximo.h"
#include "base/Warnings.h"
#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "data/Thread_block_elem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A leg this long or longer (1000 km) adds nothing to the total distance.
constexpr double Salto_Metros = 1e6;
constexpr double Velocidad_Imposible = 1000.0;
// Points without a time difference to their neighbours widen their speed span by
// at most this many points each way.
constexpr int Ensanche_Maximo = 10;
// Stored speeds are compared with the fixes' where these move at least this fast
// (m/s); at least this many such points compare their median ratio, which must lie
// within 1 / Razon_Admitida and Razon_Admitida. Fewer compare the fastest of each,
// with a margin in m/s.
constexpr double Velocidad_Comparable = 1.0;
constexpr size_t Muestras_Comparables = 10;
constexpr double Razon_Admitida = 2.0;
constexpr double Holgura_Velocidad = 5.0;
// Serves both as the shortest time in seconds and the shortest span in metres worth dividing by.
constexpr double Paso_Minimo = 0.001;
constexpr double Subida_Minima = 0.01;
constexpr double Ventana_Pendiente = 100.0;
constexpr double Pendiente_Limite = 2.0;
constexpr double Rumbo_Nulo = 0.0001;
constexpr int Campo_Viento_Velocidad = 8;
constexpr int Campo_Viento_Direccion = 9;
constexpr int Campo_Rumbo = 16;
constexpr int Campo_Pulso = 56;
constexpr int Campo_RPM = 94;
constexpr int Texto_Velocidad_Cadencia = 291;
constexpr int Unidad_Velocidad_Cadencia = 21;
constexpr int Aviso_Recalculo = 4001;

const TTempsUTC& Inicio_Horas_Reales()
{
    static const TTempsUTC t(1990, 1, 1, 0, 0, 0);
    return t;
}

// Time-weighted mean of the values above 1.
struct TMediaTemporal {
    double suma = 0, tiempo = 0;
    // Values up to 1 add neither to the sum nor to the time, so pauses do not lower the mean: 80
    // for 10 s, 0 for 50 s and 100 for 10 s give 1800 / 20 = 90.
    void Anyade(double v, double dt)
    {
        if (v > 1) {
            suma += v * dt;
            tiempo += dt;
        }
    }
    double Media() const { return tiempo > 1 ? suma / tiempo : 0; }
};

// The ends of the slope window of points asked in increasing order, when the
// distances never decrease: both ends then only move forward, where
// Retorna_Pendiente walks the whole window for each point.
class TVentanaPendiente {
public:
    // Keeps a reference, so the points must outlive it, and their distances must not change
    // between calls.
    explicit TVentanaPendiente(const VectorQ<TPuntVol>& puntos) : puntos_(puntos) {}
    // Retorna_Pendiente's window for point c (0 < c < n): its ends k and j and span.
    void Situa(int c, int& k, int& j, double& span)
    {
        const int n = puntos_.Num();
        // k becomes the nearest point at least 100 m behind, or 0, and j the nearest at least 100
        // m ahead, or the last. With a point every 40 m, c = 4 at 160 m gives k = 1 and j = 7, a
        // span of 240 m. Asking for a lower c later would give wrong ends, as they do not go back.
        const double dc = D(c);
        while (atras_ + 1 < c && dc - D(atras_ + 1) >= Ventana_Pendiente) atras_++;
        adelante_ = std::min(std::max(adelante_, c + 1), n - 1);
        while (adelante_ < n - 1 && D(adelante_) - dc < Ventana_Pendiente) adelante_++;
        k = atras_;
        j = adelante_;
        span = (dc - D(k)) + (D(j) - dc);
    }

private:
    double D(int i) const { return puntos_.Elem(i).Distancia; }
    const VectorQ<TPuntVol>& puntos_;
    int atras_ = 0, adelante_ = 0;
};

} // namespace

// Runs when Recalcular is set: a pass for joins and segment data, one for distances and extremes,
// then the speeds, which need the distances of later points. Wind and segment analysis come last.
// In deferring mode the speeds and the analysis are left marked as pending for Completa_Pendiente.
void TVolGPS::Recalculate(bool analizar)
{
    if (!Recalcular) return;
    // The points are written (distances, joins, segment data, markers): writer hold.
    TThreadBlockElem hold(this, true);
    // Cleared before the work, so a nested call made while it runs returns at once.
    Recalcular = 0;
    const bool diferir = Difiere_Analisis();
    const TSeriesRecalculo series(*this);
    try {
        Proyeccion.Vacia();
        const int n = Puntos.Num();
        Distancia_Total = Distancia_3D = 0;
        Intervalo_Medio = -1.0;
        Distancia_Media = 0;
        velocidad_maxima_ = 0;
        Altitud_Maxima = Altitud_Maxima_Fija > 0 ? Altitud_Maxima_Fija : 0;
        Altitud_Minima = 10000.0;
        Altitud_Maxima_GPS = Altitud_Maxima_Baro = 0;
        Vario_Maximo = Vario_Minimo = 0;
        pendiente_maxima_ = pendiente_minima_ = 0;
        tiempo_parado_ = tiempo_subiendo_ = 0;
        energia_ = energia_subiendo_ = 0;
        RPM_Maxima = RPM_Media = Pulso_Maximo = Pulso_Medio = 0;
        Hay_Altitud_GPS = Hay_Altitud_Baro = Hay_Altitud_Suelo = 0;
        Tiene_Extension = 0;
        Sin_Hora = Hora_Unica = 0;
        Hay_Tramos_Con_Nombre_ = 0;
        Horas_Crecientes = 1;
        const bool con_rpm = Campos_Punto.Busca_Campo(Campo_RPM) >= 0;
        const bool con_pulso = Campos_Punto.Busca_Campo(Campo_Pulso) >= 0;
        const bool con_rumbo = Campos_Punto.Busca_Campo(Campo_Rumbo) >= 0;
        TRectCoord rect;
        // The markers of the previous run go first: they would pile up otherwise.
        balizas.Vacia();

        // First pass: joins and segment data.
        int unidos = 0, con_tramo = 0;
        for (int i = 0; i < n; i++) {
            const TPuntVol& p = Puntos.Elem(i);
            if (i > 0 && p.Conectado) unidos++;
            if (p.Datos_Tramo) con_tramo++;
        }
        // With no joined points there would be no legs, so every point is joined to the one
        // before.
        if (unidos == 0)
            for (int i = 0; i < n; i++) Puntos.Elem(i).Conectado = 1;
        // Segment data on nearly every point is a file's segment per point: dropped,
        // but for the names and attached files, which are the user's.
        if (con_tramo * 1.1 > n)
            for (int i = 0; i < n; i++) {
                // Of 1000 points, 910 with data are enough for this (910 * 1.1 = 1001), 909 are
                // not. d is a reference, so the point's own pointer is cleared after the delete.
                TDatosTramoTrack*& d = Puntos.Elem(i).Datos_Tramo;
                if (d && d->Nombre.Es_Vacia() && !d->Adjuntos) {
                    delete d;
                    d = nullptr;
                }
            }

        // Second pass: legs, distances, presence flags, extremes, markers.
        double tiempo_legs = 0, rumbo_min = 0, rumbo_max = 0;
        int legs = 0, sin_hora = 0;
        bool todos_validos = true, distancias_crecientes = true;
        TMediaTemporal rpm, pulso;
        // Each point's position on the sphere, kept for the next leg only.
        TPosicionEsfera esfera_previa{};
        for (int i = 0; i < n; i++) {
            TPuntVol& p = Puntos.Elem(i);
            const TPosicionEsfera esfera = Posicion_Esfera(p.Posicion);
            double largo = 0;
            if (i > 0 && p.Hora < Puntos.Elem(i - 1).Hora) Horas_Crecientes = 0;
            // A point not joined to the previous one starts a segment; the gap before it counts
            // neither as distance nor as time.
            const bool leg = i > 0 && p.Conectado;
            if (leg) {
                const TPuntVol& q = Puntos.Elem(i - 1);
                const double dt = Segundos_Entre_Puntos(i, i - 1);
                const double bruto = Distancia_Esfera(esfera_previa, esfera);
                largo = bruto < Salto_Metros ? bruto : 0;
                Distancia_Total += largo;
                const double dh = p.Retorna_Altitud() - q.Retorna_Altitud();
                Distancia_3D += std::sqrt(bruto * bruto + dh * dh);
                tiempo_legs += dt;
                legs++;
                // Needs no distances, so unlike the speeds it can be taken in this pass.
                const double v = Retorna_Vario(i);
                Vario_Minimo = std::min(Vario_Minimo, v);
                Vario_Maximo = std::max(Vario_Maximo, v);
                if (con_rpm) {
                    RPM_Maxima = std::max(RPM_Maxima, p.RPM());
                    rpm.Anyade(p.RPM(), dt);
                }
                if (con_pulso) {
                    Pulso_Maximo = std::max(Pulso_Maximo, float(p.Pulso()));
                    pulso.Anyade(p.Pulso(), dt);
                }
            }
            // Without distances in the file each point gets the running total. With them the
            // file's value stays, and a negative one is filled from the previous point: 500 m
            // before and a leg of 20 m give 520.
            if (!Distancias_Del_Fichero)
                p.Distancia = Float_Acotado(Distancia_Total);
            else if (p.Distancia < 0)
                p.Distancia = i == 0 ? 0.0f : Float_Acotado(Puntos.Elem(i - 1).Distancia + largo);
            // One step back, or a NaN, is enough to rule out TVentanaPendiente, whose ends only
            // move forward.
            if (i > 0 && !(p.Distancia >= Puntos.Elem(i - 1).Distancia)) distancias_crecientes = false;
            if (p.Altitud_GPS > 0) Hay_Altitud_GPS = 1;
            if (p.Altitud_Baro > 0) Hay_Altitud_Baro = 1;
            Altitud_Maxima_GPS = std::max(Altitud_Maxima_GPS, double(p.Altitud_GPS));
            Altitud_Maxima_Baro = std::max(Altitud_Maxima_Baro, double(p.Altitud_Baro));
            if (p.Altitud_Suelo >= 1) Hay_Altitud_Suelo = 1;
            if (con_rumbo && p.Rumbo > -0.5) {
                rumbo_min = std::min(rumbo_min, double(p.Rumbo));
                rumbo_max = std::max(rumbo_max, double(p.Rumbo));
            }
            rect.Anyadir_Punto(p.Posicion, 0, true);
            todos_validos = todos_validos && p.Valido();
            const double a = p.Retorna_Altitud();
            if (a >= 0) {
                Altitud_Maxima = std::max(Altitud_Maxima, a);
                Altitud_Minima = std::min(Altitud_Minima, a);
            }
            if (p.Hora < Inicio_Horas_Reales()) sin_hora++;
            if (p.Datos_Tramo && !p.Datos_Tramo->Nombre.Es_Vacia()) Hay_Tramos_Con_Nombre_ = 1;
            Anyade_Marcador(i);
            esfera_previa = esfera;
        }

        distancias_crecientes_ = distancias_crecientes;
        // The order matters: this check needs the distances set above, and the speeds in
        // Recalcula_Derivadas depend on its verdict.
        Comprueba_Velocidades_Registradas();
        if (diferir)
            derivadas_pendientes_ = 1;
        else
            Recalcula_Derivadas();

        // Both ends start at 0, so this holds when no point has a heading or all the headings are
        // zero. The points then go back to -1, the value for no heading.
        if (con_rumbo && std::fabs(rumbo_min) < Rumbo_Nulo && std::fabs(rumbo_max) < Rumbo_Nulo) {
            // A column of the file read stays, to be written back as it was.
            const int k = Campos_Punto.Busca_Campo(Campo_Rumbo);
            if (Campos_Punto.Elem(k).Columna_Leida == 0) Campos_Punto.Quita_Campo(k);
            for (int i = 0; i < n; i++) Puntos.Elem(i).Rumbo = -1.0f;
        }
        Tiene_Extension = rect.Es_Valido() && std::max(rect.Ancho_Metros(), rect.Alto_Metros()) > 1;
        if (legs > 0) {
            Intervalo_Medio = tiempo_legs / legs;
            Distancia_Media = Distancia_Total / legs;
        }
        // True when more than half of the points lack a time: 3 of 5 are enough, 2 of 4 are not.
        Sin_Hora = n / 2 < sin_hora;
        if (!Sin_Hora) {
            const double d = Retorna_Duracion().Segundos;
            Hora_Unica = d < 0.1 && d > -1 && n > 2;
        }
        if (con_rpm) RPM_Media = float(rpm.Media());
        if (con_pulso) Pulso_Medio = float(pulso.Media());
        // The extent takes the valid points: with all of them, the rectangle just made.
        if (Tiene_Extension && todos_validos)
            Extension = rect;
        else if (Tiene_Extension)
            Recalcula_Extension();
        if (analizar) analisis_pendiente_ = viento_pendiente_ = diferir;
        if (analizar && !diferir) Analiza_Recalculo(true, true);
        if (con_rpm)
            CamposRegistrados().Registra_Campo("TrkPnt:velcad", IdiomaVuelos.Texto(Texto_Velocidad_Cadencia),
                                               Unidad_Velocidad_Cadencia);
    } catch (...) {
        // The swap frees the memory as well, which clear() would not. The exception goes no
        // further: the caller sees a warning, not a failure.
        std::vector<double>().swap(rumbos_recalculo_);
        CallbackWarnings().Aviso(Aviso_Recalculo, "Exception in TVolGPS::Recalculate()", Aviso_Registro);
    }
}

// Third pass of a recalculation: speeds, stopped and climbing time, energy, slopes.
void TVolGPS::Recalcula_Derivadas()
{
    // Adds to totals that Recalculate has set to 0, so it must run once per recalculation; a
    // second run would double the times and energies.
    derivadas_pendientes_ = 0;
    const double parado = Config_Base().Stopped_Points_Speed.Valor();
    TVentanaPendiente ventana(Puntos);
    for (int i = 1; i < Puntos.Num(); i++) {
        if (!Puntos.Elem(i).Conectado) continue;
        const double dt = Segundos_Entre_Puntos(i, i - 1);
        const double s = Retorna_Velocidad(i);
        velocidad_maxima_ = std::max(velocidad_maxima_, s);
        if (s < parado) tiempo_parado_ += dt;
        // 200 W over 5 s add 1000 J; times that run backwards add 0 rather than taking energy
        // away.
        const double e = std::max(0.0, Retorna_Potencia(i) * dt);
        energia_ += e;
        if (Retorna_Vario(i) > Subida_Minima) {
            tiempo_subiendo_ += dt;
            energia_subiendo_ += e;
        }
        double pendiente;
        // The sliding window gives what Retorna_Pendiente would, without walking out from each
        // point; with distances that go back the full walk is needed.
        if (distancias_crecientes_) {
            int k, j;
            double span;
            ventana.Situa(i, k, j, span);
            pendiente = Pendiente_Ventana(k, j, span);
        } else {
            pendiente = Retorna_Pendiente(i);
        }
        pendiente_maxima_ = std::max(pendiente_maxima_, pendiente);
        pendiente_minima_ = std::min(pendiente_minima_, pendiente);
    }
}

void TVolGPS::Analiza_Recalculo(bool viento, bool tramos)
{
    const int n = Puntos.Num();
    // The headings are worked out once for the analysis and dropped at the end. They are built in
    // a local vector, so rumbos_recalculo_ is never left half filled.
    std::vector<double> rumbos(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) rumbos[size_t(i)] = Retorna_Rumbo_Punto(i);
    rumbos_recalculo_ = std::move(rumbos);
    // Tracks with an IGC signature or with either wind field keep the wind they have.
    if (viento && !Tiene_Firma_IGC() && Campos_Punto.Busca_Campo(Campo_Viento_Velocidad) < 0 &&
        Campos_Punto.Busca_Campo(Campo_Viento_Direccion) < 0)
        Calcula_Viento();
    if (tramos) Analiza_Tramos();
    std::vector<double>().swap(rumbos_recalculo_);
}

void TVolGPS::Completa_Pendiente(TPartePendiente parte)
{
    const bool viento = viento_pendiente_ && parte != TPartePendiente::Totales;
    const bool tramos = analisis_pendiente_ && parte == TPartePendiente::Todo;
    const bool derivadas = derivadas_pendientes_ && parte != TPartePendiente::Viento;
    if (!viento && !tramos && !derivadas) return;
    // The flags drop before the work: a result read while it runs does not start
    // it again, and the recalculation below does not defer it once more.
    completando_ = 1;
    // Its destructor clears completando_ on every way out, the early return and exceptions
    // included.
    struct TFinCompletando {
        uint8_t& marca;
        ~TFinCompletando() { marca = 0; }
    } fin{completando_};
    if (viento) viento_pendiente_ = 0;
    if (tramos) analisis_pendiente_ = 0;
    // A recalculation that is due would make results worked out now stale, so it runs instead;
    // with completando_ set it does not defer.
    if (Recalcular) {
        Recalculate();
        return;
    }
    TThreadBlockElem hold(this, true);
    const TSeriesRecalculo series(*this);
    try {
        if (derivadas) Recalcula_Derivadas();
        if (viento || tramos) Analiza_Recalculo(viento, tramos);
    } catch (...) {
        std::vector<double>().swap(rumbos_recalculo_);
        CallbackWarnings().Aviso(Aviso_Recalculo, "Exception in TVolGPS::Completa_Pendiente()", Aviso_Registro);
    }
}

namespace {

// The deferring scopes alive on this thread.
thread_local int Ambitos_Diferidos = 0;

} // namespace

TVolGPS::TDiferirAnalisis::TDiferirAnalisis()
{
    // A count and not a flag, so nested scopes work: deferring ends when the outermost one goes.
    // It is per thread, so a scope must end on the thread that made it.
    Ambitos_Diferidos++;
}

TVolGPS::TDiferirAnalisis::~TDiferirAnalisis()
{
    Ambitos_Diferidos--;
}

// An open with option 2 or a deferring scope defers; an analysis still pending
// stays pending through an edit's recalculation, so that it runs once, when read.
bool TVolGPS::Difiere_Analisis() const
{
    return !completando_ && (diferir_analisis_ || Ambitos_Diferidos > 0 || Analisis_Pendiente());
}

void TVolGPS::Completa_Analisis()
{
    Completa_Pendiente(TPartePendiente::Todo);
}

void TVolGPS::Completa_Viento()
{
    Completa_Pendiente(TPartePendiente::Viento);
}

void TVolGPS::Completa_Totales()
{
    Completa_Pendiente(TPartePendiente::Totales);
}

void TVolGPS::Completa_Origen() const
{
    // Lets const code complete the analysis, so even reading through a const reference may write
    // to the track; the object itself must not be declared const.
    const_cast<TVolGPS*>(this)->Completa_Analisis();
}

TListaTtramosVol& TVolGPS::Retorna_Tramos()
{
    Completa_Analisis();
    return *tramos_;
}

// While the derivatives are deferred the totals are still 0; this getter and those below complete
// them first, so read the totals through them.
double TVolGPS::Retorna_Velocidad_Maxima()
{
    Completa_Totales();
    return velocidad_maxima_;
}

double TVolGPS::Retorna_Tiempo_Parado()
{
    Completa_Totales();
    return tiempo_parado_;
}

double TVolGPS::Retorna_Tiempo_Subiendo()
{
    Completa_Totales();
    return tiempo_subiendo_;
}

double TVolGPS::Retorna_Energia()
{
    Completa_Totales();
    return energia_;
}

double TVolGPS::Retorna_Energia_Subiendo()
{
    Completa_Totales();
    return energia_subiendo_;
}

double TVolGPS::Retorna_Pendiente_Maxima()
{
    Completa_Totales();
    return pendiente_maxima_;
}

double TVolGPS::Retorna_Pendiente_Minima()
{
    Completa_Totales();
    return pendiente_minima_;
}

// A marker for a point with a waypoint-mark attachment, and for the first and last
// point when they have no attachments.
void TVolGPS::Anyade_Marcador(int i)
{
    const TPuntVol& p = Puntos.Elem(i);
    const TFitxCont* marca = p.Adjuntos ? p.Adjuntos->Busca_Fitx_Tipo(Fitx_Icono_Dispositivo) : nullptr;
    if (!marca && (p.Adjuntos || (i != 0 && i != Puntos.Num() - 1))) return;
    auto* b = new TBaliza(this);
    if (marca) {
        b->nombre = marca->descripcion;
        b->simbolo = marca->fichero;
    }
    b->coord = p.Posicion;
    b->fecha = p.Hora;
    b->indice_track = i;
    Anyadir_Baliza(b, -1, false);
}

// --- Point derivatives ---

double TVolGPS::Retorna_Velocidad(int i)
{
    if (!Puntos.Existe(i)) return 0;
    const float v = Puntos.Elem(i).Velocidad;
    // The stored speed wins when it is above 0, below 1000 m/s and the check of recorded speeds
    // passed; otherwise the speed comes from the neighbouring points.
    return v > 0 && v < Velocidad_Imposible && velocidades_registradas_ ? v : Calcula_Velocidad(i, 1);
}

// Mean speed between points i - s and i + s: 40 m in 4 s give 10 m/s. The ends are cut to the
// track; with an empty track both become -1 and the result is 0.
double TVolGPS::Calcula_Velocidad(int i, int s) const
{
    const int n = Puntos.Num();
    int lo = std::max(i - s, 0), hi = std::max(i + s, 0);
    if (lo >= n) lo = n - 1;
    if (hi >= n) hi = n - 1;
    if (lo == hi) return 0;
    double t = Segundos_Entre_Puntos(hi, lo);
    // Points that share a time stamp give no speed, so the span grows by one point each way until
    // some time passes.
    for (int k = 0; t < Paso_Minimo && k < Ensanche_Maximo && (lo > 0 || hi < n - 1); k++) {
        lo = std::max(lo - 1, 0);
        hi = std::min(hi + 1, n - 1);
        t = Segundos_Entre_Puntos(hi, lo);
    }
    if (t < Paso_Minimo) return 0;
    const TPuntVol& a = Puntos.Elem(lo);
    const TPuntVol& b = Puntos.Elem(hi);
    double d = double(b.Distancia) - a.Distancia;
    // When the distances run backwards or are missing on both points, the distance between the two
    // positions is used.
    if (d < 0 || (b.Distancia < -0.9 && a.Distancia < -0.9)) d = a.Posicion.Distancia(b.Posicion, 1);
    const double v = d / t;
    return v > Velocidad_Imposible ? 0 : v;
}

void TVolGPS::Comprueba_Velocidades_Registradas()
{
    velocidades_registradas_ = 1;
    std::vector<double> razones;
    double registrada_maxima = 0, calculada_maxima = 0;
    for (int i = 1; i + 1 < Puntos.Num(); i++) {
        const double v = Puntos.Elem(i).Velocidad;
        if (!(v > 0)) continue;
        const double c = Calcula_Velocidad(i, 1);
        registrada_maxima = std::max(registrada_maxima, v);
        calculada_maxima = std::max(calculada_maxima, c);
        if (c >= Velocidad_Comparable) razones.push_back(v / c);
    }
    if (razones.size() >= Muestras_Comparables) {
        auto medio = razones.begin() + std::ptrdiff_t(razones.size() / 2);
        std::nth_element(razones.begin(), medio, razones.end());
        // The median ignores a few wild points. Speeds stored in km/h as if they were m/s give a
        // ratio near 3.6 and are refused.
        velocidades_registradas_ = *medio > 1 / Razon_Admitida && *medio < Razon_Admitida;
    } else {
        // A stored maximum of 30 against 10 calculated is refused, since the limit is 10 * 2 + 5 =
        // 25.
        velocidades_registradas_ = registrada_maxima <= calculada_maxima * Razon_Admitida + Holgura_Velocidad;
    }
}

double TVolGPS::Retorna_Vario(int i)
{
    if (!Puntos.Existe(i)) return 0;
    const float v = Puntos.Elem(i).Vario;
    return v > -100 ? v : Calcula_Vario(i, 1);
}

double TVolGPS::Calcula_Vario(int i, int s)
{
    // At the end of the track the upper point falls back to i, but a missing lower point gives 0,
    // so with s = 4 the first four points have no vertical speed.
    const int alto = Puntos.Existe(i + s) ? i + s : i;
    const int bajo = i - s;
    if (!Puntos.Existe(alto) || !Puntos.Existe(bajo)) return 0;
    const TPuntVol& a = Puntos.Elem(alto);
    const TPuntVol& b = Puntos.Elem(bajo);
    const double ha = a.Retorna_Altitud(), hb = b.Retorna_Altitud();
    if (ha < -1000 || hb < -1000) return 0;
    const double t = Segundos_Entre_Puntos(alto, bajo);
    if (std::fabs(t) < Paso_Minimo) return 0;
    return (ha - hb) / t;
}

double TVolGPS::Retorna_Pendiente(int c)
{
    const int n = Puntos.Num();
    if (c <= 0 || c >= n) return 0;
    const double dc = Puntos.Elem(c).Distancia;
    int k = c, j = c;
    double b = 0, f = 0;
    while (k > 0 && b < Ventana_Pendiente) b = dc - Puntos.Elem(--k).Distancia;
    while (j < n - 1 && f < Ventana_Pendiente) f = Puntos.Elem(++j).Distancia - dc;
    return Pendiente_Ventana(k, j, b + f);
}

double TVolGPS::Pendiente_Ventana(int k, int j, double span) const
{
    if (span < Paso_Minimo) return 0;
    // 12 m up over 240 m give 0.05.
    const double p = (Puntos.Elem(j).Retorna_Altitud() - Puntos.Elem(k).Retorna_Altitud()) / span;
    return std::clamp(p, -Pendiente_Limite, Pendiente_Limite);
}

// --- Totals ---

void TVolGPS::Retorna_Altitudes_Extremas(int& maxima, int& minima) const
{
    maxima = Altitud_Maxima_Fija > 0 ? Altitud_Maxima_Fija : A_Entero(Altitud_Maxima);
    minima = Altitud_Minima_Fija > 0 ? Altitud_Minima_Fija : A_Entero(Altitud_Minima);
}

double TVolGPS::Velocidad_Media(bool total)
{
    double t = Retorna_Duracion().Segundos;
    // 36000 m in 4000 s give 9 m/s in total, and 10 m/s if 400 s of them were stopped.
    if (!total) t -= Retorna_Tiempo_Parado();
    return t > 1 ? Distancia_Total / t : 0;
}

bool TVolGPS::Hay_Altitudes()
{
    if (Hay_Altitud_GPS || Hay_Altitud_Baro) return true;
    if (Puntos.Num() == 0) return false;
    // The flags date from the last recalculation; looking at the last point catches altitudes that
    // came in later.
    const TPuntVol& p = Puntos.Elem(Puntos.Num() - 1);
    Hay_Altitud_GPS = p.Altitud_GPS > 0;
    Hay_Altitud_Baro = p.Altitud_Baro > 0;
    return Hay_Altitud_GPS || Hay_Altitud_Baro;
}

// --- Power and area ---

double TVolGPS::Retorna_Potencia(int i)
{
    if (Puntos.Existe(i) && std::fabs(Puntos.Elem(i).RPM()) < 0.1) return 0;
    const double v = Retorna_Velocidad(i);
    // Climb power plus drag: with mass 80, 0.5 m/s up, 5 m/s and a coefficient of 0.3, 392 + 37.5
    // = 429.5 W. The vertical speed spans four points each way, which evens out altitude steps.
    const double p = Calcula_Vario(i, 4) * Masa * 9.8 + v * v * v * Coef_Resistencia;
    return p < 0 ? 0 : p;
}

double TVolGPS::Potencia_Ascenso(int a, int b)
{
    if (!Puntos.Existe(a) || !Puntos.Existe(b)) return 0;
    const TPuntVol& p = Puntos.Elem(a);
    const TPuntVol& q = Puntos.Elem(b);
    const double t = Segundos_Entre_Puntos(b, a);
    if (t < 0.5) return 0;
    // Lifting power alone: 80 kg up 100 m in 600 s are 130.8 W; a descent gives a negative value.
    return Masa * (q.Retorna_Altitud() - p.Retorna_Altitud()) * 9.81 / t;
}

double TVolGPS::Area_Encerrada()
{
    const int n = Puntos.Num();
    if (n < 3) return 0;
    // Projected positions are reused when the track's projection is of type 0; otherwise a
    // transverse Mercator centred on the first point's longitude is made.
    const bool utm = !Proyeccion.No_Definida() && Proyeccion.Retorna_Tipo() == 0;
    TProyeccion tm;
    if (!utm) tm.Set_TM(Puntos.Elem(0).Posicion.longitud);
    auto xy = [&](int i) {
        const TPuntVol& p = Puntos.Elem(i);
        if (utm) return vector2D(p.Posicion_Proy);
        vector2D v(0, 0);
        tm.Coord_a_XY(p.Posicion, v, -1);
        return v;
    };
    double area = 0;
    // Starting from the last point closes the outline. Each step adds the trapezium under one
    // side, so the sign tells the direction: positive for clockwise, with y upwards.
    vector2D previo = xy(n - 1);
    for (int i = 0; i < n; i++) {
        const vector2D actual = xy(i);
        area += (actual.y + previo.y) / 2 * (actual.x - previo.x);
        previo = actual;
    }
    return area;
}
