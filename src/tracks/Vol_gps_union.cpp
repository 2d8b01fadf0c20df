#include "tracks/Vol_gps.h"

#include <algorithm>
#include <vector>

TTempsUTC TVolGPS::Retorna_Hora_Inicio() const
{
    if (Puntos.Num() == 0) return TTempsUTC();
    return Hora_Primer_Punto.Es_Valido() ? Hora_Primer_Punto : Punto(0).Hora;
}

TTempsUTC TVolGPS::Retorna_Hora_Final() const
{
    return Puntos.Num() == 0 ? TTempsUTC() : Punto(Puntos.Num() - 1).Hora;
}

// The flight mark lives in memory only: no track file stores it, and a copy of a
// stretch does not carry it.
int TVolGPS::Estado_Vuelo() const
{
    if (Sin_Hora || Puntos.Num() < 2) return 0;
    bool altitudes = false;
    for (int i = 0; i < Puntos.Num() && !altitudes; i++) altitudes = Punto(i).Tiene_Altitudes();
    if (!altitudes) return 0;
    return Vuelo_Marcado ? 1 : 2;
}

void TVolGPS::Crea_Datos_Tramo_Inicial()
{
    if (Puntos.Num() == 0 || Punto(0).Datos_Tramo) return;
    TDatosTramoTrack& d = Punto(0).Tramo();
    d.Color = Color;
    d.Ancho_Linea = static_cast<int16_t>(Ancho_Linea);
    d.Ancho_Linea_Metros = static_cast<float>(Ancho_Linea_Metros);
    d.Estilo_Linea = static_cast<int16_t>(Estilo_Linea);
}

void TVolGPS::Absorbe_Datos_Tramo_Inicial()
{
    if (Puntos.Num() == 0 || !Punto(0).Datos_Tramo) return;
    for (int i = 1; i < Puntos.Num(); i++)
        if (Punto(i).Datos_Tramo) return;
    TPuntVol& p = Punto(0);
    const TDatosTramoTrack& d = *p.Datos_Tramo;
    Color = d.Color;
    if (d.Ancho_Linea > 0) Ancho_Linea = d.Ancho_Linea;
    if (d.Ancho_Linea_Metros > 0) Ancho_Linea_Metros = d.Ancho_Linea_Metros;
    if (d.Estilo_Linea >= 0) Estilo_Linea = d.Estilo_Linea;
    delete p.Datos_Tramo;
    p.Datos_Tramo = nullptr;
}

void TVolGPS::Invierte()
{
    const int n = Puntos.Num();
    if (n < 2) return;
    std::vector<double> huecos(n - 1);
    for (int i = 1; i < n; i++)
        huecos[i - 1] = TTemps::Diferencia(Punto(i).Hora, Punto(i - 1).Hora).Segundos;
    const TTempsUTC inicio = Punto(0).Hora;
    if (!Punto(0).Datos_Tramo) Punto(0).Tramo().Color = Color;
    // Each segment's data moves from its first point to its last.
    int t = n - 1;
    for (int i = n - 1; i >= 0; i--) {
        TPuntVol& p = Punto(i);
        if (i < t && p.Datos_Tramo) {
            TPuntVol& q = Punto(t);
            delete q.Datos_Tramo;
            q.Datos_Tramo = p.Datos_Tramo;
            q.Conectado = 0;
            p.Datos_Tramo = nullptr;
            p.Conectado = 1;
            t = i - 1;
        }
    }
    Puntos.Invierte();
    Punto(0).Hora = inicio;
    for (int j = 1; j < n; j++) Punto(j).Hora = Punto(j - 1).Hora + TDifTemps(huecos[n - 1 - j]);
    Marca_Modificado();
    Recalculate();
}

void TVolGPS::Inserta_Puntos_Track(const TVolGPS& otro, int a, int b, bool al_final, bool invertido)
{
    const int n = otro.Num();
    if (n == 0) return;
    a = std::clamp(a, 0, n - 1);
    b = std::clamp(b, 0, n - 1);
    Crea_Datos_Tramo_Inicial();
    TVolGPS t(nullptr);
    otro.Copia_Tramo(t, 0, -1);
    if (invertido) t.Invierte();
    t.Crea_Datos_Tramo_Inicial();
    if (al_final) {
        for (int i = a; i <= b; i++) {
            auto* p = new TPuntVol(this, t.Punto(i));
            if (i == a) p->Conectado = 0;
            Anyadir_Punto(p, -1, false);
        }
    } else {
        if (Num() > 0) Punto(0).Conectado = 0;
        for (int i = a; i <= b; i++) Anyadir_Punto(new TPuntVol(this, t.Punto(i)), i - a, false);
    }
    Anula_Firma_IGC();
    Absorbe_Datos_Tramo_Inicial();
    Marca_Modificado();
    Recalculate();
}
