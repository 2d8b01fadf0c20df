#pragma once
// TVolGPS: a track or flight. It owns its points (TPuntVol) and carries the header
// of a flight (pilot, glider, sites, competition data, comment), its drawing
// attributes, its time zone, the layout of its extra point fields, the kept texts
// of an IGC file, summary values entered by hand and the derived data that
// recalculation fills. Files are in Vol_gps_ficheros.cpp, the element operations
// in Vol_gps_elemento.cpp, the drawing in Vol_gps_dibujo.cpp.

#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "data/Track_ruta_base.h"
#include "tracks/Punt_vol.h"

#include <cstdint>
#include <functional>
#include <memory>

class IDCcoord;
class TColorVariableParams;
class TFicheroULX;
class TRuta;

class TVolGPS : public TTrackRutaBase {
public:
    explicit TVolGPS(TElementoGPS* padre);
    ~TVolGPS() override;

    using TTrackRutaBase::Retorna_Val_Campo_Punto;

    // --- Construction and defaults ---
    // Header texts from the "_Default" settings.
    void Pon_Datos_Defecto();
    void Asigna_Color_Siguiente();

    // --- Names ---
    // A logbook flight: the extension starts with "FBK:", "FBK|", "MDB|" or "MDB:".
    bool Es_Vuelo_Libro() const;
    void Renombra_Si_Libro();

    // --- Points ---
    int Num() const { return Puntos.Num(); }
    TPuntVol& Punto(int i) const { return Puntos.Elem(i); }
    // Inserts (negative index: appends); with `actualiza` the extent is recomputed
    // and the track marked modified.
    int Anyadir_Punto(TPuntVol* punto, int indice, bool actualiza);
    // The append of device downloads and readers other threads may watch.
    bool Anyadir_Punto_Bloqueado(TPuntVol* punto, bool sin_efecto, bool recalcula);
    // Inserts by time, keeping distances, segment flags and stopped time; -1 for a
    // duplicate of an existing point.
    int Anyadir_Punto_Vivo(TPuntVol* punto, double maximo_hueco);
    void Recalcula_Extension();
    // Only the extent here: the full recalculation belongs to the track statistics.
    void Recalculate();

    // --- Small operations of segments and points ---
    // Copies the header data and the points first..last (all for a negative last)
    // into the other track.
    void Copia_Tramo(TVolGPS& destino, int primero, int ultimo) const;
    // The first point of the piece holding point i, and its last point.
    int Busca_Inicio_Tramo(int i) const;
    int Busca_Fin_Tramo(int i) const;
    // The nearest valid point from index `desde` on; -1 when none; the metres in `distancia`.
    int Busca_Punto_Cercano(const TPuntoCoord& posicion, int desde, double& distancia) const;
    // Drops the IGC security data: the track no longer matches a signature.
    void Anula_Firma_IGC();
    bool Tiene_Firma_IGC() const { return !Texto_G.Es_Vacia(); }

    // --- Drawing ---
    // Projects every point into the projection when the cached one differs.
    void Proyecta_Puntos(const TProyeccion* proyeccion);
    void Olvida_Pantalla();
    bool Retorna_Extension_Rango(TRectCoord& rect, int primero, int ultimo);

    // --- Own virtual operations ---
    virtual TDifTemps Retorna_Zona_Horaria();
    virtual DString Retorna_Piloto() { return Piloto; }

    // --- Element operations ---
    void Vacia() override;
    void Marca_Modificado() override;

    // --- The line of points ---
    int Num_Puntos() override { return Puntos.Num(); }
    bool Existe_Punto(int indice) override { return Puntos.Existe(indice); }
    bool Horas_No_Validas() override { return Sin_Hora != 0; }
    TTempsUTC Hora_Punto(int indice) override;
    // Binary search over the points in time order.
    int Busca_Punto_Hora(const TTempsUTC& hora, bool cualquiera) override;
    double Distancia_Punto(int indice) override;
    double Retorna_Distancia_Total() override { return Distancia_Total; }
    bool Punto_Mas_Cercano(int marca, const TPuntoCoord& posicion, TDatosBuscaPolilinea& datos) override;

    // --- Logs, instrument, heart-rate and text files ---
    // The extensions these readers (or, saving, these writers) take; the dispatch
    // asks them after the other track formats.
    static bool Es_Formato_Registro(const TStringNomFitx& nombre, bool guardar);
    bool Abre_Registro(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Guarda_Registro(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // A raw NMEA log; lines that are no sentence are skipped and counted in a warning
    // left in `error`; false when no point was read.
    bool Abre_NMEA(const TStringNomFitx& nombre, DString& error);
    // A GGA log of the track; the track keeps its own file name.
    bool Guarda_NMEA(const TStringNomFitx& nombre, DString& error);
    bool Abre_LOG_Magellan(DString& error);
    bool Guarda_LOG_Magellan(DString& error);
    bool Abre_APRS(const TStringNomFitx& nombre, DString& error);
    bool Abre_CMP(const TStringNomFitx& nombre, DString& error);
    bool Abre_TXT(const TStringNomFitx& nombre, DString& error);
    bool Abre_HRM(const TStringNomFitx& nombre, DString& error);
    bool Abre_CSV(const TStringNomFitx& nombre, DString& error);
    // Not available yet: false with the text, nothing read or written.
    bool Abre_PlugIn(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Exporta_GIS(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // True when the new point has the last point's time and was merged into it (the
    // caller drops it); with another time the last point may take its altitude.
    bool Funde_Punto_Igual_Hora(const TPuntVol& nuevo);

    VectorQ<TPuntVol> Puntos;
    DString Nombre_Corto;
    DString Piloto;
    DString Texto_J;
    DString Piloto_Alternativo;
    TStringNomFitx Icono;
    TStringNomFitx Icono_3D;
    DString Texto_Auxiliar;
    uint32_t Color = 0;
    uint8_t Visible = 1;
    TDifTemps Zona_Horaria;
    uint8_t Hay_Zona_Horaria = 0;
    DString Despegue;
    DString Aterrizaje;
    int32_t Valor_Reservado_1 = -1;
    TDifTemps Intervalo_Reservado;
    uint8_t Flag_Reservado = 0;
    DString Copiloto;
    int32_t Valor_Reservado_2 = -1;
    DString Comentario;
    DString Serie_Logger;
    DString Fabricante_Logger;
    DString Texto_A;
    DString Sensor_Presion;
    uint8_t Firmado_IGC = 0;
    uint8_t Firma_Propia_IGC = 0;
    uint8_t Registros_B_Uniformes = 0;
    DString Tipo_Ala;
    DString Id_Ala;
    DString Id_Competicion;
    DString Clase_Competicion;
    double Masa = 80.0;
    double Coef_Resistencia = 0;
    uint8_t Sin_Hora = 0;
    uint8_t Hora_Unica = 0;
    uint8_t Datos_Originales = 1;
    uint8_t Solo_Resumen = 0;
    TTempsUTC Hora_Inicio;
    TTempsUTC Hora_Primer_Punto;
    TDifTemps Intervalo_Cabecera;
    int32_t Valor_Reservado_3 = 0;
    DString Texto_Archivo_IGC;
    DString Registro_A;
    DString Registros_H_Otros;
    DString Texto_IGC_1;
    DString Texto_IGC_2;
    DString Registro_I;
    DString Nombre_Polar;
    std::unique_ptr<TRuta> Ruta;
    DString Email;
    DString Id_Usuario;
    TCamposPuntVol Campos_Punto;
    DString Texto_G;
    DString Texto_Reservado;
    int32_t Ancho_Linea = 2;
    double Ancho_Linea_Metros = -1.0;
    int32_t Modo_Dibujo = 0;
    float Vario_Maximo_Fijo = 0;
    float Vario_Minimo_Fijo = 0;
    int32_t Altitud_Minima_Fija = 0;
    int32_t Altitud_Maxima_Fija = 0;
    double Distancia_Fija = 0;
    int32_t Resumen_Entero = 0;
    float Real_Reservado_1 = -1.0f;
    float Real_Reservado_2 = -1.0f;
    float Energia_Fija = -1.0f;
    uint8_t Distancias_Del_Fichero = 0;
    int32_t Numero_Vuelo_Aparato = 0;
    int32_t Estilo_Linea = 0;
    uint8_t Mostrar_Puntos = 0;
    int32_t Valor_Reservado_4 = -1;
    DString Nombre_Dispositivo;
    uint8_t Fin_Leido = 0;
    TProyeccion Proyeccion;
    TRectCoord Extension;
    // Derived data, filled by recalculation.
    double Intervalo_Medio = 0;
    double Distancia_Media = 0;
    double Distancia_Total = 0;
    double Distancia_3D = 0;
    double Velocidad_Maxima = 0;
    uint8_t Hay_Altitud_Baro = 0;
    uint8_t Hay_Altitud_GPS = 0;
    uint8_t Tiene_Extension = 0;
    uint8_t Hay_Altitud_Suelo = 0;
    double Altitud_Minima = 0;
    double Altitud_Maxima = 0;
    double Vario_Maximo = 0;
    double Vario_Minimo = 0;
    uint8_t Hay_Tramos_Con_Nombre = 0;
    double Pendiente_Maxima = 0;
    double Pendiente_Minima = 0;
    double Tiempo_Parado = 0;
    double Energia = 0;
    double Energia_Subiendo = 0;
    double Tiempo_Subiendo = 0;
    float RPM_Media = 0;
    float RPM_Maxima = 0;
    float Pulso_Medio = 0;
    float Pulso_Maximo = 0;
    uint8_t Recalcular = 1;
    int32_t Tipo_Track_Ozi = -1;
    int32_t Estilo_Relleno_Ozi = -1;
    int32_t Color_Relleno_Ozi = 0;
    uint8_t Track_Vivo = 0;
    uint8_t Track_Vivo_Flota = 0;
    void* Movil = nullptr; // the moving object of a live log, not owned
    uint8_t Flag_Reservado_2 = 0;
    TTempsUTC Hora_Ultimo_Guardado;
    int32_t Puntos_Descartados = 0;
    // Colouring by a field's value; none until a caller sets it.
    std::unique_ptr<TColorVariableParams> Color_Variable;
    std::function<void(TVolGPS&)> Aviso_Destruccion;

};
