// Track edits of points, times and segments as a whole: the video link, reversal,
// times from a speed, GPS time to UTC, cutting in two, filling gaps a device left,
// the track-wide drawing settings and the first segment, the upkeep of the IGC
// security record after edits, and the point marks and rectangle selection on the map.

#include "tracks/Vol_gps.h"

#include "coords/Punto_grados.h"
#include "data/Contenedor.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Rect4_ig.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Tipo_Adjunto_Video = 7;
constexpr double Velocidad_Minima = 0.0001;
constexpr uint8_t Validez_Altitud = 0x02;
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF;

// GPS time minus UTC from each date on (the leap seconds since 1980).
struct TSaltoGPS {
    int anyo, mes;
    int segundos;
};
constexpr TSaltoGPS Saltos_GPS[] = {
    {1981, 7, 1},  {1982, 7, 2},  {1983, 7, 3},  {1985, 7, 4},  {1988, 1, 5},  {1990, 1, 6},
    {1991, 1, 7},  {1992, 7, 8},  {1993, 7, 9},  {1994, 7, 10}, {1996, 1, 11}, {1997, 7, 12},
    {1999, 1, 13}, {2006, 1, 14}, {2009, 1, 15}, {2012, 7, 16}, {2015, 7, 17}, {2017, 1, 18},
};

int Segundos_GPS_UTC(const TTemps& t)
{
    int s = 0;
    for (const TSaltoGPS& salto : Saltos_GPS)
        if (t.Anyo > salto.anyo || (t.Anyo == salto.anyo && t.Mes >= salto.mes)) s = salto.segundos;
    return s;
}

} // namespace

// --- Video link ---

bool TVolGPS::Vincula_Video_a_Track(const TStringNomFitx& video, const TTempsUTC& inicio, double duracion,
                                    DString& error)
{
    const TTempsUTC fin = inicio + TDifTemps(duracion);
    const int s = Busca_Punto_Hora(inicio, false);
    const int e = Busca_Punto_Hora(fin, false);
    if (s <= 0 || e <= 0) {
        error = "TVolGPS::Vincula_Video_a_Track err1";
        return false;
    }
    int n = Puntos.Num();
    Parte_Tramo(s - 1);
    const int fin_nuevo = e + Puntos.Num() - n;
    Parte_Tramo(fin_nuevo - 1);
    // Where no segment could start (the first points, or a point that begins a piece)
    // the point itself takes the segment data that carries the video.
    TDatosTramoTrack& datos = Puntos.Elem(s).Tramo();
    if (!datos.Adjuntos) datos.Adjuntos = new TContenedor(&Puntos.Elem(s));
    datos.Adjuntos->Anyadir_Fitx(video.c_str(), Tipo_Adjunto_Video, "");
    Crea_Datos_Tramo_Inicial();
    Marca_Modificado();
    Recalculate();
    return true;
}

// --- Reversal ---

void TVolGPS::Invierte()
{
    const int n = Puntos.Num();
    if (n < 2) return;
    std::vector<double> huecos(n - 1);
    for (int i = 0; i + 1 < n; i++)
        huecos[i] = TTemps::Diferencia(Puntos.Elem(i + 1).Hora, Puntos.Elem(i).Hora).Segundos;
    const TTempsUTC inicio = Puntos.Elem(0).Hora;
    if (!Puntos.Elem(0).Datos_Tramo) Puntos.Elem(0).Tramo().Color = Color;
    // A break belongs to the leg before its point: once reversed, that leg ends at
    // the point before it.
    for (int i = 0; i + 1 < n; i++) Puntos.Elem(i).Conectado = Puntos.Elem(i + 1).Conectado;
    Puntos.Elem(n - 1).Conectado = 0;
    // Each segment's data moves to its last point, which begins it once reversed.
    int t = n - 1;
    for (int i = n - 1; i >= 0; i--) {
        TPuntVol& p = Puntos.Elem(i);
        if (i >= t || !p.Datos_Tramo) continue;
        TPuntVol& destino = Puntos.Elem(t);
        delete destino.Datos_Tramo;
        destino.Datos_Tramo = p.Datos_Tramo;
        destino.Conectado = 0;
        p.Datos_Tramo = nullptr;
        p.Conectado = 1;
        t = i - 1;
    }
    Puntos.Invierte();
    Puntos.Elem(0).Hora = inicio;
    for (int j = 1; j < n; j++) Puntos.Elem(j).Hora = TTempsUTC(Puntos.Elem(j - 1).Hora + huecos[n - 1 - j]);
    Marca_Modificado();
    Recalculate();
}

// --- Times ---

void TVolGPS::Asigna_Tiempos_Velocidad(const TTempsUTC& inicio, double velocidad)
{
    Anula_Firma_IGC();
    if (Puntos.Num() == 0 || velocidad < Velocidad_Minima) return;
    Puntos.Elem(0).Hora = inicio;
    for (int i = 1; i < Puntos.Num(); i++) {
        const TPuntVol& previo = Puntos.Elem(i - 1);
        const double d = std::max(0.0, previo.Posicion.Distancia(Puntos.Elem(i).Posicion, 1));
        Puntos.Elem(i).Hora = previo.Hora + TDifTemps(d / velocidad);
    }
    Marca_Modificado();
    Recalculate();
}

void TVolGPS::Resta_Segundos_GPS()
{
    for (int i = 0; i < Puntos.Num(); i++) {
        TTempsUTC& h = Puntos.Elem(i).Hora;
        if (!h.Es_Nulo()) h = Hora_GPS_a_UTC(h);
    }
}

TTempsUTC Hora_GPS_a_UTC(const TTemps& gps)
{
    // The table's dates are UTC: in the first seconds of a GPS date past a leap
    // second the UTC time still lies before it.
    int s = Segundos_GPS_UTC(gps);
    s = std::min(s, Segundos_GPS_UTC(TTemps(gps, TDifTemps(s))));
    return TTempsUTC(TTemps(gps, TDifTemps(s)));
}

// --- Cutting ---

void TVolGPS::Corta_Track(int a, TVolGPS& otro)
{
    if (a < 0) a = 0;
    Copia_Tramo(otro, a, -1);
    Quita_Desde(a);
    Marca_Modificado();
    Recalculate();
    otro.Recalculate();
    otro.Marca_Modificado();
}

// --- Gaps a device left ---

void TVolGPS::Interpola_Huecos()
{
    const int n = Puntos.Num();
    // The indices of the points whose bit is set, for positions or altitudes.
    auto validos = [&](uint8_t bit) {
        std::vector<int> v;
        for (int i = 0; i < n; i++)
            if (Puntos.Elem(i).Flags_Validez & bit) v.push_back(i);
        return v;
    };
    const std::vector<int> posiciones = validos(Validez_Posicion);
    if (posiciones.empty()) return;
    auto rellena = [&](const std::vector<int>& v, auto&& copia, auto&& interpola) {
        for (int i = 0; i < v.front(); i++) copia(i, v.front());
        for (size_t k = 1; k < v.size(); k++)
            for (int i = v[k - 1] + 1; i < v[k]; i++)
                interpola(i, v[k - 1], v[k], double(i - v[k - 1]) / (v[k] - v[k - 1]));
        for (int i = v.back() + 1; i < n; i++) copia(i, v.back());
    };
    rellena(
        posiciones, [&](int i, int p) { Puntos.Elem(i).Posicion = Puntos.Elem(p).Posicion; },
        [&](int i, int p, int q, double f) {
            TPuntoGrados a, b;
            Puntos.Elem(p).Posicion.Get_Grados(a);
            Puntos.Elem(q).Posicion.Get_Grados(b);
            TPuntoGrados g(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
            Puntos.Elem(i).Posicion.Set_Grados(g);
        });
    const std::vector<int> altitudes = validos(Validez_Altitud);
    if (!altitudes.empty())
        rellena(
            altitudes, [&](int i, int p) { Puntos.Elem(i).Altitud_GPS = float(Puntos.Elem(p).Retorna_Altitud()); },
            [&](int i, int p, int q, double f) {
                const double a = Puntos.Elem(p).Retorna_Altitud(), b = Puntos.Elem(q).Retorna_Altitud();
                Puntos.Elem(i).Altitud_GPS = float(a + f * (b - a));
            });
    Marca_Modificado();
    Recalculate();
}

// --- Track-wide settings and the first segment ---

void TVolGPS::Crea_Datos_Tramo_Inicial()
{
    if (Puntos.Num() == 0 || Puntos.Elem(0).Datos_Tramo) return;
    TDatosTramoTrack& d = Puntos.Elem(0).Tramo();
    d.Color = Color;
    d.Ancho_Linea = int16_t(Ancho_Linea);
    d.Ancho_Linea_Metros = float(Ancho_Linea_Metros);
    d.Estilo_Linea = int16_t(Estilo_Linea);
}

void TVolGPS::Absorbe_Datos_Tramo_Inicial()
{
    // Only a track whose first point carries the one segment data.
    if (Puntos.Num() == 0 || !Puntos.Elem(0).Datos_Tramo) return;
    for (int i = 1; i < Puntos.Num(); i++)
        if (Puntos.Elem(i).Datos_Tramo) return;
    TPuntVol& p = Puntos.Elem(0);
    const TDatosTramoTrack& d = *p.Datos_Tramo;
    Color = d.Color;
    if (d.Ancho_Linea > 0) Ancho_Linea = d.Ancho_Linea;
    if (d.Ancho_Linea_Metros > 0) Ancho_Linea_Metros = d.Ancho_Linea_Metros;
    if (d.Estilo_Linea >= 0) Estilo_Linea = d.Estilo_Linea;
    delete p.Datos_Tramo;
    p.Datos_Tramo = nullptr;
}

// --- Positions and the map ---

bool TVolGPS::Primera_Posicion_Valida(TPuntoCoord& posicion) const
{
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Elem(i).Valido()) {
            posicion = Puntos.Elem(i).Posicion;
            return true;
        }
    return false;
}

namespace {

void Cuadrado(IDC& dc, const int32_t* centro, int radio, TColorIG color)
{
    dc.SetPen(color, 1, 0);
    dc.SetBrush(color);
    dc.Rectangle(TRect(centro[0] - radio, centro[1] - radio, centro[0] + radio + 1, centro[1] + radio + 1));
}

} // namespace

int TVolGPS::Pinta_Marcas_Puntos(int cuantos, const int* indices, IDC& dc)
{
    if (cuantos <= 0) return 0;
    for (int k = 0; k < cuantos; k++) {
        if (!Puntos.Existe(indices[k])) continue;
        const int32_t* s = Puntos.Elem(indices[k]).Pantalla;
        Cuadrado(dc, s, 5, TColorIG(Negro));
        Cuadrado(dc, s, 2, TColorIG(Blanco));
    }
    return cuantos;
}

bool TVolGPS::Selecciona_Puntos_Rect(const TRect& r, IDC& dc)
{
    bool alguno = false;
    for (int i = 0; i < Puntos.Num(); i++) {
        TPuntVol& p = Puntos.Elem(i);
        const int x = p.Pantalla[0], y = p.Pantalla[1];
        if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
        p.Flags_Validez |= Validez_Seleccion;
        Cuadrado(dc, p.Pantalla, 2, TColorIG(Negro));
        alguno = true;
    }
    return alguno;
}
