#pragma once
// The sections of a track: data elements (type 17) that name an index range of the
// track's points with the statistics of that range. Transitions (straight runs) and
// thermals (Termicas.h) come from the flight analysis, segment sections from the
// segment data of the points; the track owns them in its TListaTtramosVol, rebuilt
// at every recalculation.

#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"

#include <cstdint>

class IDCcoord;
class TBalizasBase;
class TVolGPS;

// Which analysis fills the section lists: thermals and transitions, or (clear)
// the segment sections.
constexpr bool Analisis_Vuelo = true;

// Kinds of section; only thermals take part in the list statistics.
enum : int32_t { Tramo_Termica = 0, Tramo_Recto = 1 };

class TTramoTrack : public TElementoGPS {
public:
    TTramoTrack(TVolGPS* vol, int32_t tipo);

    TTempsUTC Retorna_Hora_Inicio() const;
    TTempsUTC Retorna_Hora_Final() const;
    // -1 when the time lies before the section, 1 after it, 0 inside.
    int Compara_Hora(const TTempsUTC& hora) const;
    // Whether the parent holds both end points.
    bool Rango_Valido() const;

    // The 2-D marker of the section on the map.
    virtual void Pinta_Marca(IDCcoord& dc);

    // --- Element operations ---
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;

    int32_t Tipo_Tramo;
    TVolGPS* Vol;
    int32_t Indice_Inicio = -1;
    int32_t Indice_Final = -1;
    double Vel_Vertical_Media = 0;
    double Vario_Max = 0;
    double Vario_Min = 0;
    double Planeo = 0;
    TDifTemps Duracion;
    double Distancia_Recorrida = 0;
    double Distancia_Recta = 0;
    double Velocidad_Media = 0;
    double Desnivel = 0;
    double Fraccion_Giro_Negativo = 0;
    double Fraccion_Giro_Positivo = 0;
    double Ascenso_Acumulado = 0;
    double Descenso_Acumulado = 0;
    TPuntoCoord Pos_Inicio;
    TPuntoCoord Pos_Final;

protected:
    // The statistics a transition and a segment section share: ends, duration,
    // distances, altitude difference, mean speeds, glide ratio and vario extremes.
    void Calcula_Rango(int inicio, int final);
    // The rectangle spanned by the two end positions, in a solid black pen.
    void Pinta_Rectangulo(IDCcoord& dc);
    // The segment data of the first point, null when it has none.
    class TDatosTramoTrack* Datos_Tramo_Inicial() const;
};

// A straight run of a flight.
class TTransicion : public TTramoTrack {
public:
    TTransicion(TVolGPS* vol, int inicio, int final);

    void Pinta_Marca(IDCcoord& dc) override;
    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    double Planeo_Velocidades = 0;
};

// One segment of the track between two points that carry segment data.
class TTramoTrackVirn : public TTramoTrack {
public:
    explicit TTramoTrackVirn(TVolGPS* vol);

    // Sets the range and its statistics; also re-fills a reused section.
    void Asigna_Rango(int inicio, int final, int numero);

    void Retorna_Nombre(DString& texto) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    int Modos_Arrastre(int modo) override;
    int Comandas_Extra() override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    // A new track with the section's points, named after the parent's file and the
    // section; the caller owns it.
    TElementoGPS* Crea_Elemento_Derivado(const char* parametro) override;

    int32_t Numero_Tramo = 0;
};

class TListaTtramosVol : public VectorP<TTramoTrack> {
public:
    TListaTtramosVol(int capacidad = 20, int paso = 20) : VectorP<TTramoTrack>(capacidad, paso, true) {}

    int Num_Termicas() const;
    // Seconds.
    double Tiempo_Termicas() const;
    double Tiempo_Giro_Negativo() const;
    double Tiempo_Giro_Positivo() const;
    // Time-weighted mean radius of the thermals; 0 under one second of thermals.
    double Radio_Medio_Termicas() const;
    // The first section holding the point; -1 when none.
    int Busca_Tramo_Punto(int indice) const;
    // True, with the section's index, when one holds the time; else false with the
    // last section after the time (or the first before it) in `posicion`.
    bool Busca_Tramo_Hora(const TTempsUTC& hora, int& posicion, int& segundo) const;
    void Inicio_Tramo_Anterior(TTempsUTC& hora) const;
    void Inicio_Tramo_Siguiente(TTempsUTC& hora) const;
    // One waypoint "thN" per thermal at its start, with the first free numbers.
    void Crea_Balizas_Termicas(TBalizasBase& balizas) const;

private:
    void Inicio_Tramo_Vecino(TTempsUTC& hora, int paso) const;
};
