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
#include "tracks/Series_puntos.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Servicio_concurso.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IDC;
class IDCcoord;
class TBaliza;
class TColorIG;
class TColorVariableParams;
struct TRect;
class TFicheroULX;
class TPointIG;
class TItemXML;
class TEscritorXML;
class TListaTtramosVol;
class TRuta;
class TCampos;
class TValCampo;

class TVolGPS : public TTrackRutaBase {
public:
    explicit TVolGPS(TElementoGPS* padre);
    // A working track that no view shows (a buffer of points) takes no colour from
    // the cycle of the tracks the user opens.
    struct TSinColor {};
    TVolGPS(TElementoGPS* padre, TSinColor);
    ~TVolGPS() override;

    using TTrackRutaBase::Retorna_Val_Campo_Punto;

    // --- Construction and defaults ---
    // Header texts from the "_Default" settings; with solo_vacios only the texts the
    // track does not carry itself (a downloaded flight keeps its instrument's).
    void Pon_Datos_Defecto(bool solo_vacios = false);
    void Asigna_Color_Siguiente();

    // --- Names ---
    // A logbook flight: "FBK:" + the logbook's path + "|" + the id, or an extension
    // that starts with "FBK:", "FBK|", "MDB|" or "MDB:".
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
    // Derives the distances, totals, extremes, presence flags, markers and extent
    // from the points when a recalculation is due (Vol_gps_recalculo.cpp);
    // `analizar` adds the flight analysis (bearings, wind, airspeeds, sections),
    // which an open with option 2 leaves pending.
    void Recalculate(bool analizar = true);
    // Runs what an open with option 2 left pending (the recalculation's speed,
    // energy and slope totals, and the flight analysis); nothing when none is. The
    // field values that need it and saving in a format that writes its results ask
    // for it; a caller that reads anything else asks first.
    void Completa_Analisis();
    // The pending wind estimate alone, with the airspeeds it gives: what a
    // reduction keeps of the whole track's analysis.
    void Completa_Viento();
    // The pending third pass alone: the speed, stopped and climbing time, energy and
    // slope totals, which read the fixes only and none of the analysis' results.
    void Completa_Totales();
    bool Analisis_Pendiente() const { return analisis_pendiente_ || derivadas_pendientes_; }
    // While one lives on a thread, every track recalculated there leaves its
    // analysis pending, as an open with option 2 does: for readers that make and
    // recalculate the tracks of a file themselves.
    class TDiferirAnalisis {
    public:
        TDiferirAnalisis();
        ~TDiferirAnalisis();
        TDiferirAnalisis(const TDiferirAnalisis&) = delete;
        TDiferirAnalisis& operator=(const TDiferirAnalisis&) = delete;
    };
    // The flight's sections (transitions, thermals, segment sections), the
    // analysis completed first.
    TListaTtramosVol& Retorna_Tramos();

    // --- Point derivatives and totals (Vol_gps_recalculo.cpp) ---
    // Stored speed when above 0 and the stored speeds agree with the fixes, else
    // over a span of 1; 0 for no point.
    double Retorna_Velocidad(int i);
    // The speed at point i from the points `span` before and after it, m/s; ends of
    // one time (several fixes in one second) widen the span until their times differ.
    double Calcula_Velocidad(int i, int span) const;
    double Retorna_Vario(int i);
    double Calcula_Vario(int i, int span);
    // Over about 100 m each way, within [-2, 2].
    double Retorna_Pendiente(int c);
    // The slope between points k and j, span metres apart along the track.
    double Pendiente_Ventana(int k, int j, double span) const;
    double Retorna_Distancia_3D() const { return Distancia_3D; }
    double Retorna_Intervalo_Medio() const { return Intervalo_Medio; }
    double Retorna_Distancia_Media() const { return Distancia_Media; }
    // The totals below complete a pending third pass first (Completa_Totales).
    double Retorna_Velocidad_Maxima();
    double Retorna_Tiempo_Parado();
    double Retorna_Tiempo_Subiendo();
    double Retorna_Energia();
    double Retorna_Energia_Subiendo();
    double Retorna_Pendiente_Maxima();
    double Retorna_Pendiente_Minima();
    void Retorna_Altitudes_Extremas(int& maxima, int& minima) const;
    // Without `total` the stopped time is left out.
    double Velocidad_Media(bool total);
    bool Hay_Altitudes() override;
    bool Hay_Altitud_Extension() { return Hay_Altitudes() && Tiene_Extension; }
    // The colour of point i by the value ramp for field `campo`; the track's colour
    // where the point has no value.
    TColorIG Color_Por_Valor(int campo, int i);
    bool Hay_Tramos_Con_Nombre() override { return Hay_Tramos_Con_Nombre_ != 0; }
    double Retorna_Potencia(int i);
    double Potencia_Ascenso(int a, int b);
    // Signed: its sign follows the direction the track runs around the area.
    double Area_Encerrada();

    // --- Wind and sections (Vol_gps_viento.cpp, Vol_gps_tramos.cpp) ---
    // The wind estimate of every point, and airspeeds when the track has none.
    bool Calcula_Viento();
    // Rebuilds the sections: the flight analysis, or the segment split.
    void Analiza_Tramos();
    // One section per segment between points that carry segment data; sections
    // that start at the same point as before are kept.
    void Analiza_Segmentos();
    // Transitions and thermals of the range; negative ends: the whole track.
    void Analiza_Vuelo(int primero, int ultimo);

    // --- Times and the state at a time (Vol_gps_tiempos.cpp) ---
    TTempsUTC Retorna_Hora_Inicio() const;
    TTempsUTC Retorna_Hora_Final() const;
    TDifTemps Retorna_Duracion() const;
    TTempsLocal Retorna_Hora_Inicio_Local();
    TTempsLocal Retorna_Hora_Final_Local();
    // The offset (UTC minus local) in force at a UTC time: the track's own zone, or
    // the computer's zone rules for that date.
    TDifTemps Zona_Horaria_En(const TTemps& utc);
    TTempsLocal A_Hora_Local(const TTemps& utc);
    void Pon_Zona_Horaria(const TDifTemps& zona);
    TTempsLocal Hora_Local_Punto(int indice) override;
    int Busca_Punto_Distancia(double distancia) override;
    // The point range of a selection; a selection that encloses the track sets the
    // whole range and still answers false.
    bool Indices_Seleccion(const TSeleccionTrack& seleccion, int& primero, int& ultimo);
    bool Interpola_Punto_Tiempo(const TTempsUTC& hora, TDatosPosTrack& datos);
    // Gives the points a new local date, advancing a day at each midnight passed.
    void Pon_Fecha_Inicio(const TTemps& fecha);
    // Two points at the fixed position: a track that only holds a summary.
    void Crea_Resumen(const TTempsUTC& inicio, const TDifTemps& duracion);
    void Extension_Seleccion(TRectCoord& rect, const TSeleccionTrack& seleccion);
    // Bounds included.
    bool Punto_En_Seleccion(int i, const TSeleccionTrack& seleccion) const;
    // The nearest point from index `desde` on; -1 when it lies `maximo` metres away
    // or farther, or when there is none.
    int Busca_Punto_Cercano(int desde, const TPuntoCoord& posicion, double maximo) const;

    // --- Analysis of points (Vol_gps_analisis.cpp) ---
    // Negative ends: the whole track.
    double Desnivel_Acumulado(int primero, int ultimo, bool subida);
    void Cuenta_Giros(int primero, int ultimo, int& izquierda, int& derecha, bool& muestreo_fino);
    // The last outgoing leg Retorna_Giro measured in metres: the next point's
    // incoming leg, so that a walk over consecutive points measures each leg once.
    struct TPiernaPrevia {
        TPuntoCoord desde, hasta;
        vector2D metros{0, 0};
        bool hay = false;
    };
    double Retorna_Giro(int a, TPiernaPrevia* previa = nullptr);
    double Retorna_Rumbo_Punto(int a);
    double Retorna_Rumbo(int a);
    void Retorna_Velocidad_Vector(vector3D& v, int i);
    void Retorna_Aceleraciones(int a, double& radio, double& lateral, double& tangencial, bool ancha,
                               vector3D& aceleracion);
    double Retorna_Viento_Velocidad(int i);
    double Retorna_Viento_Direccion(int i);
    // 0: no glider polar reaches the tracks yet.
    double Velocidad_Polar(int i);
    double Retorna_Planeo(int i);
    double Retorna_Planeo_Tramo(int i, int span);
    double Retorna_Velocidad_Competicion(int a);
    double Retorna_PK(int i);
    void Pon_PK(int i, double km);

    // --- Field values (Vol_gps_campos.cpp) ---
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Retorna_Val_Campo_Punto(int id, int indice, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Campo_Editable(int id) override;
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;
    bool Rango_Campo(int id, double& minimo, double& maximo, bool unidades_base, int primero, int ultimo) override;
    void Retorna_Texto_Punto(DString& texto, int indice);
    void Texto_Campos_Punto(const TCampos& campos, int indice, DString& texto);


    // --- Small operations of segments and points ---
    // Copies the header data and the points first..last (all for a negative last)
    // into the other track.
    void Copia_Tramo(TVolGPS& destino, int primero, int ultimo) const;
    // The first point of the segment holding point i (its segment data begins it;
    // 0 when none does), and its last point (the number of points in the last segment).
    int Busca_Inicio_Tramo(int i) const;
    int Busca_Fin_Tramo(int i) const;
    // The nearest valid point from index `desde` on; -1 when none; the metres in `distancia`.
    int Busca_Punto_Cercano(const TPuntoCoord& posicion, int desde, double& distancia) const;
    // Drops the IGC security data: the track no longer matches a signature.
    void Anula_Firma_IGC();
    bool Tiene_Firma_IGC() const { return !Texto_G.Es_Vacia(); }

    // --- Opening and saving ---
    bool Abre_Fichero(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera,
                      bool diferir_analisis = false);
    bool Lee_TRK_Fichero(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera);
    // Through the safe write; a failed write keeps the modified mark.
    bool Guarda_TRK_Fichero(DString& error, TMonitorProc* monitor);
    bool Lee_TRK_Stream(TFicheroULX& fichero, DString& error, TMonitorProc* monitor);
    // The own text format into an open file; the track is expected empty. With the
    // header only, reading ends at the extent line.
    bool Lee_TRK(TFicheroULX& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera);
    // False, and the track still marked modified, when the file did not take it.
    bool Escribe_TRK(TFicheroULX& fichero, DString& error, TMonitorProc* monitor);
    // Names a track that a device has just delivered.
    void Pon_Nombre_Descarga(int numero_vuelo, const char* sufijo);
    // --- Joins (in Vol_gps_union.cpp) ---
    // 0 without flight data (times and altitudes), 1 with it and marked as a
    // flight, 2 with it and not marked.
    virtual int Estado_Vuelo() const;
    void Marca_Vuelo() { Vuelo_Marcado = 1; }

    // --- Drawing ---
    // An index range (negative: to the end) with the track's pens; mode 2 draws an
    // outline in the complement of the colour first.
    virtual void Pinta_Rango(int ancho_extra, IDCcoord& dc, int primero, int ultimo, const uint32_t* color,
                             bool guarda_pantalla, int modo, bool recorta);
    // The line and its marks; long tracks or `recorta` keep only legs that reach the
    // view and are 10 pixels or longer.
    virtual void Pinta_Polilinea(int ancho, IDCcoord& dc, bool marcas, int primero, int ultimo,
                                 const uint32_t* color, bool guarda_pantalla, bool extras, bool por_valor, int modo,
                                 bool recorta);
    // One segment of a live track from point `desde`, in polylines of about 1000
    // points; the first point after the segment, -1 at the end of the track.
    int Pinta_Segmento(int inicio_tramo, int desde, int ancho, IDCcoord& dc, const uint32_t* color,
                       bool guarda_pantalla);
    // The icons of the points' attachments at their last screen positions.
    void Pinta_Adjuntos(IDCcoord& dc, int primero, int ultimo);
    // Projects every point into the projection when the cached one differs.
    void Proyecta_Puntos(const TProyeccion* proyeccion);
    void Olvida_Pantalla();
    bool Retorna_Extension_Rango(TRectCoord& rect, int primero, int ultimo);
    // The selected range with the track's pens, and circles at its two ends.
    void Pinta_Seleccion(int ancho, IDCcoord& dc, const TSeleccionTrack& seleccion, const uint32_t* color);
    void Pinta_Extremos_Seleccion(IDCcoord& dc, const TSeleccionTrack& seleccion);

    // --- Own virtual operations ---
    virtual TDifTemps Retorna_Zona_Horaria();
    virtual DString Retorna_Piloto() { return Piloto; }

    // --- Element operations ---
    // The highlight of a point (mode bit 1) and of the whole track (bits 0, 2).
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    void Vacia() override;
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // Option 1 reads the header alone; option 2 the whole track, leaving the
    // flight analysis pending (Completa_Analisis).
    bool Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                 const char* parametro) override;
    // An OziExplorer or instrument file is saved as the own format beside it.
    TStringNomFitx Retorna_Nombre_Guardar() override;
    // The points' extent, or the stored one of a track without points.
    bool Calcula_Extension(TRectCoord& rect) override;
    // Format "WPT" writes the own text format, "TRK" reads it.
    bool GravaStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool LeeStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor) override;
    int Indice_Punto(TElementoGPS* sub) override;
    // Into another track: the header data and every point.
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    // The attached route, then the points that carry attachments.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    void Retorna_Subelementos(VectorP<TElementoGPS>& elementos) override;
    int Num_Hijos() override;
    bool Admite_Guardar() override;
    bool Es_Formato_Exportacion(const TStringNomFitx& nombre) override;
    // The property grid's groups and their fields.
    void Retorna_Campos(TCampos& campos) override;
    void Retorna_Campos_Resumen(TCampos& campos) override;
    // 0 without an IGC security record; 1 when it is the program's own, else 2.
    int Estado_Seguridad() override;
    // Mode 1 after an edit (a record of the program's own stays), mode 2 drops it.
    bool Anula_Seguridad(int modo) override;
    // Field 175 offers the line styles.
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    bool Admite_Visible() override;
    // The track, its points, their attachments and those of its segments.
    bool Contiene(TElementoGPS* elemento) override;
    void Marca_Modificado() override;
    void Deselecciona() override;
    int Modos_Arrastre(int modo) override;
    // Copies only: tracks, photos, waypoints and waypoint sets.
    bool Admite_Soltar(TElementoGPS* arrastrado, bool copia) override;
    void Mueve_a(const TPuntoCoord& posicion, int sub) override;
    // Rubber lines from the neighbours of point `sub` to the pointer.
    void Pinta_Arrastre(IDC& dc, const TPointIG& punto, int sub) override;
    // A new point after `anterior`.
    bool Inserta_Punto(const TPuntoCoord& posicion, int anterior, int siguiente, TElementoGPS* origen,
                       DString& error, int reservado) override;
    // A point is inserted by its time; a waypoint, or each of a set's, marks the
    // nearest point within its radius (400 m without one) and is deleted.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    int Comandas_Extra() override;
    TPuntoCoord* Retorna_Coord(int sub) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    // The context menu; flag bits 0 and 1 drop or add items; the attached files of
    // point `punto` (or of its segment) when it exists.
    bool Menu_Contextual(TVectorComandas& comandas, int flags, int punto);

    // --- The line of points ---
    int Num_Puntos() override { return Puntos.Num(); }
    bool Existe_Punto(int indice) override { return Puntos.Existe(indice); }
    bool Horas_No_Validas() override { return Sin_Hora != 0; }
    TTempsUTC Hora_Punto(int indice) override;
    // Bisects when the last recalculation found the times never decreasing, else
    // scans in index order.
    int Busca_Punto_Hora(const TTempsUTC& hora, bool cualquiera) override;
    double Distancia_Punto(int indice) override;
    double Retorna_Distancia_Total() override { return Distancia_Total; }
    // The name of the segment that starts at the point; empty when none starts there.
    const char* Nombre_Tramo_Punto(int indice) override;
    // One leg: the flat index is the sub-index of mark 0.
    bool Descompone_Indice(int indice, int& elemento, int& sub) override;
    bool Retorna_Val_Campo_Punto(int id, int elemento, int sub, TValCampo& valor, bool unidades_base,
                                 bool con_unidad) override;
    double Distancia_Entre_Balizas(int primera, int segunda) override;
    bool Punto_Mas_Cercano(int marca, const TPuntoCoord& posicion, TDatosBuscaPolilinea& datos) override;

    // --- Exchange formats: IGC and IGZ (Vol_gps_igc.cpp), GPX (Vol_gps_gpx.cpp),
    // OziExplorer PLT (Vol_gps_plt.cpp) ---
    // The open and save rows of these formats, by the file's extension; `reconocido`
    // is cleared (and nothing done) for any other extension.
    bool Abre_Intercambio(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera,
                          bool& reconocido);
    bool Guarda_Intercambio(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool& reconocido);
    bool Abre_IGC(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera);
    // With the header only, reading ends at the extent record, before the points.
    bool Lee_IGC(TFicheroULX& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera);
    // An IGC file held in a text; the text is kept to be written back unedited.
    bool Lee_IGC_Texto(const DString& texto, DString& error, TMonitorProc* monitor);
    // As a flight file the security record is written (an own one signed anew) and
    // an unedited foreign file is written back as it was read.
    bool Guarda_IGC(TFicheroULX& fichero, DString& error, bool vuelo, TMonitorProc* monitor);
    // Every record but the security record.
    bool Guarda_IGC_2(TFicheroULX& fichero, DString& error);
    // The track's file as IGC through the safe write.
    bool Guarda_IGC_Temporal(DString& error, bool vuelo, TMonitorProc* monitor);
    void Borra_Registros_IGC();
    // The file read is the program's own (its logger record is, or it has none):
    // its L records are the program's comments and segment names.
    bool Es_A_Propio(bool hay_a) const;
    // After an edit an own record is to be signed again and any other dropped.
    void Actualiza_Firma_Tras_Edicion();
    // The next IGC save signs the track with the program's own record, unless it
    // carries another logger's.
    void Marca_Firma_Propia();
    bool Es_Firma_Propia() const;
    // IGC file names: the short name of three base-36 date characters (UTC start),
    // the "Default_IGC_Name" identifier and the flight number's digit; the long
    // name "yyyy-mm-dd-ZVO-<identifier>-nn" of the local start date.
    void Nombre_Corto_IGC(DString& texto, int numero_vuelo);
    void Nombre_Largo_IGC(DString& texto, int numero);
    // The file name has the short form and its date characters are the local
    // start date's.
    bool Es_Nombre_Corto_IGC();
    bool Abre_GPX(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera);
    // One "trk" element of a read tree into the track.
    bool Lee_Trk_GPX(TItemXML& trk, DString& error);
    // The tracks of a GPX file whose root holds neither waypoints nor routes, one
    // recalculated track for each "trk" read (as Lee_Trk_GPX reads it), appended in
    // one streaming pass; false, and nothing appended, when the file cannot be read
    // or the pass does not take it or is cancelled: the tree then reads it, or stops
    // at the cancel. The monitor's progress counts the "trkpt" elements. Under a
    // TDiferirAnalisis the tracks leave the flight analysis pending.
    static bool Lee_Solo_Tracks_GPX(const TStringNomFitx& nombre, std::vector<std::unique_ptr<TVolGPS>>& tracks,
                                    TMonitorProc* monitor);
    bool Guarda_GPX(DString& error);
    // The track as one "trk" element, written as it goes.
    void Escribe_Trk_GPX(TEscritorXML& xml);
    bool Abre_PLT(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Guarda_PLT(DString& error);
    // --- Edits of the whole track (Vol_gps_edicion.cpp, Vol_gps_cambios.cpp) ---
    // Copies of the other's points first..last at the end or, before the first
    // point, at the start; reversed, the other's order is reversed first.
    void Inserta_Puntos_Track(const TVolGPS& origen, int primero, int ultimo, bool al_final, bool invertido);
    // Some point starts a piece more than 600 s after its predecessor.
    bool Tiene_Pausas() const;
    // Appends to the list new tracks made of pieces: mode 0 at pauses, 1 in pieces
    // of `tamanyo` points sharing their boundary point, 2 one per segment.
    void Divide(int modo, VectorP<TVolGPS>& lista, int tamanyo) const;
    // A new segment after point a: a copy of it starts the segment.
    void Parte_Tramo(int a);
    void Borra_Tramo(int i);
    void Quita_Inicios_Tramo(bool solo_cortos);
    // Points with impossible times or jumps, in ascending order.
    void Busca_Puntos_Erroneos(Vector<int32_t>& lista);
    void Quita_Puntos_Erroneos();
    using TTrackRutaBase::Borra_Punto;
    void Borra_Punto(int i, bool recalcula);
    void Borra_Primeros(int cuantos);
    void Borra_Desde(int a);
    void Borra_Seleccion(const TSeleccionTrack& seleccion);
    // The selected part copied into the destination, named after this track with
    // "_subtrack".
    bool Crea_Subtrack(TVolGPS& destino, const TSeleccionTrack& seleccion);
    // Air speed, heart rate and, with `altitudes`, altitudes from the other track's
    // state at each point's time.
    bool Une_Datos_Hora(TVolGPS& origen, bool altitudes);
    // Whether the two tracks, trimmed of their stationary ends, last alike; with
    // `aplica` b's times are shifted to start with a's.
    static bool Sincroniza(const TVolGPS& a, TVolGPS& b, bool aplica);
    // Removes the stationary points at the start and the end; with `solo_comprueba`
    // only tells whether there are any.
    bool Recorta_Parado(bool solo_comprueba);
    bool Tiene_Recorte() { return Recorta_Parado(true); }
    void Transforma(const vector3D& desplazamiento, double d_gps, double d_baro, double d_segundos);
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    void Pon_Datos_Logger(const char* serie, const char* sufijo, const char* texto, const char* piloto,
                          const char* fabricante);
    bool Lee_FugawiKK(const TStringNomFitx& nombre, DString& error);
    bool Vincula_Video_a_Track(const TStringNomFitx& video, const TTempsUTC& inicio, double duracion,
                               DString& error);
    void Invierte();
    void Asigna_Tiempos_Velocidad(const TTempsUTC& inicio, double velocidad);
    // GPS time to UTC by the leap seconds in force on each point's date.
    void Resta_Segundos_GPS();
    // Moves the points from a to the end into the other track.
    void Corta_Track(int a, TVolGPS& otro);
    void Interpola_Huecos();
    // The first point gets segment data with the track's style when it has none.
    void Crea_Datos_Tramo_Inicial();
    // When only the first point carries segment data, the track takes its style
    // and the data is deleted.
    void Absorbe_Datos_Tramo_Inicial();
    // The position of the first point with a valid fix.
    bool Primera_Posicion_Valida(TPuntoCoord& posicion) const;
    // Marks around the points' last screen positions; the count passed in.
    int Pinta_Marcas_Puntos(int cuantos, const int* indices, IDC& dc);
    // Selects the points whose screen position lies inside the rectangle.
    bool Selecciona_Puntos_Rect(const TRect& rect, IDC& dc);
    // Deletes the points whose flag is set; the others keep their order.
    void Quita_Puntos(const std::vector<char>& borrar);
    // Deletes the points from index a to the end.
    void Quita_Desde(int a);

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
    // Track files of the types map plug-ins declare.
    static bool Es_Formato_PlugIn(const TStringNomFitx& nombre);
    bool Abre_PlugIn(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // Not available yet: false with the text, nothing read or written.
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
    uint8_t Vuelo_Marcado = 0;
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
    // Another logger's L records before the first fix, each with CR LF, in file order:
    // written back, not shown as the comment.
    DString Registros_L_Otros;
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
    uint8_t Hay_Altitud_Baro = 0;
    uint8_t Hay_Altitud_GPS = 0;
    uint8_t Tiene_Extension = 0;
    uint8_t Hay_Altitud_Suelo = 0;
    double Altitud_Minima = 0;
    double Altitud_Maxima = 0;
    // The highest GPS and barometric altitudes (0 without them).
    double Altitud_Maxima_GPS = 0;
    double Altitud_Maxima_Baro = 0;
    double Vario_Maximo = 0;
    double Vario_Minimo = 0;
    uint8_t Hay_Tramos_Con_Nombre_ = 0;
    float RPM_Media = 0;
    float RPM_Maxima = 0;
    float Pulso_Medio = 0;
    float Pulso_Maximo = 0;
    uint8_t Recalcular = 1;
    // The point times never decrease (last recalculation).
    uint8_t Horas_Crecientes = 0;
    int32_t Tipo_Track_Ozi = -1;
    int32_t Estilo_Relleno_Ozi = -1;
    int32_t Color_Relleno_Ozi = 0;
    uint8_t Track_Vivo = 0;
    uint8_t Track_Vivo_Flota = 0;
    void* Movil = nullptr; // the moving object of a live log, not owned
    uint8_t Flag_Reservado_2 = 0;
    TTempsUTC Hora_Ultimo_Guardado;
    int32_t Puntos_Descartados = 0;
    std::function<void(TVolGPS&)> Aviso_Destruccion;
    // The colours of colouring by a field's value (setting "Colorear"), not owned;
    // none: the track's own colours.
    TColorVariableParams* Colores_Valor = nullptr;
    // The contest claim kept for the fields and what it was scored from
    // (Servicio_concurso.h).
    bool Hay_Claim = false;
    TClaimVuelo Claim;
    TFirmaClaim Origen_Claim{};

private:
    // Arrows, point marks, centripetal force and attachment icons over the line
    // drawn with width q and pixel factor k.
    void Pinta_Marcas(IDCcoord& dc, int primero, int ultimo, bool marcas, int q, int k);
    // The screen position of the point, kept in `Pantalla` when asked; false when
    // the view cannot place it.
    static bool Situa(IDCcoord& dc, TPuntVol& p, TPointIG& s, bool guarda_pantalla);
    // Gives the point nearest to the waypoint its icon and name; false when none
    // lies within reach.
    bool Marca_Con_Baliza(TBaliza& baliza);

    struct TTextoTRK {
        char tag;
        DString* texto;
        bool largo;
        int grupo;
    };
    using TTextosTRK = std::array<TTextoTRK, 16>;
    TTextosTRK Textos_TRK();
    void Escribe_Textos(TFicheroULX& fichero, int grupo);
    // A header text line of the own format, by its tag.
    void Lee_Texto(const DString& linea);
    bool Escribe_Lineas_TRK(TFicheroULX& fichero, TMonitorProc* monitor);
    void Anyade_Marcador(int i);

    // The points' times as seconds since 1970 (Series_puntos.h) while a
    // recalculation runs, empty otherwise.
    std::vector<double> Segundos_Recalculo;
    struct TSeriesRecalculo {
        explicit TSeriesRecalculo(TVolGPS& t);
        ~TSeriesRecalculo();
        TVolGPS& track;
    };
    bool Hay_Series() const;
    // TTemps::Diferencia of the times of points a and b.
    double Segundos_Entre_Puntos(int a, int b) const;
    double Segundos_Punto(int i) const;
    // Each point's bearing to the next while a recalculation runs, empty otherwise:
    // the wind estimate and the flight analysis both ask every point's.
    std::vector<double> rumbos_recalculo_;
    // Under the series: the third pass of a recalculation, and the flight
    // analysis (the wind estimate, the sections, or both).
    void Recalcula_Derivadas();
    // Whether the stored ground speeds agree with the speeds of the fixes, into
    // `velocidades_registradas_`.
    void Comprueba_Velocidades_Registradas();
    void Analiza_Recalculo(bool viento, bool tramos);
    // What Completa_Pendiente runs of what is pending: all of it, the wind estimate
    // alone, or the third pass alone.
    enum class TPartePendiente { Todo, Viento, Totales };
    void Completa_Pendiente(TPartePendiente parte);
    // The analysis results: private, so that every reader asks through the
    // accessors, which complete a pending analysis.
    std::unique_ptr<TListaTtramosVol> tramos_;
    double velocidad_maxima_ = 0;
    double pendiente_maxima_ = 0;
    double pendiente_minima_ = 0;
    double tiempo_parado_ = 0;
    double energia_ = 0;
    double energia_subiendo_ = 0;
    double tiempo_subiendo_ = 0;
    // While an open with option 2 runs: recalculations leave the third pass and
    // the analysis pending.
    uint8_t diferir_analisis_ = 0;
    bool Difiere_Analisis() const;
    // Before points are copied into another track: their airspeeds and wind go with
    // them. The analysis only fills in what the points imply, so a const source may
    // complete it.
    void Completa_Origen() const;
    uint8_t derivadas_pendientes_ = 0;
    uint8_t analisis_pendiente_ = 0;
    // A pending analysis is being completed: nothing defers.
    uint8_t completando_ = 0;
    uint8_t viento_pendiente_ = 0;
    // Whether the distances never decrease, for the pending third pass.
    uint8_t distancias_crecientes_ = 1;
    // The stored ground speeds are the fixes' (last recalculation): a column of
    // another unit or scale is not shown.
    uint8_t velocidades_registradas_ = 1;
};

// The first long IGC name of today with n = 1 to 98 and the default track
// extension that no file in the folder has, in `texto`, and false; true (the last
// name in `texto`) when all are taken.
bool Nombre_Archivo_Track_Libre(DString& texto, const char* carpeta);

// Squares of +-3 pixels around the screen points whose mask entry is set (all
// without a mask), in their colours or black; answers the count.
int Dibuja_Cuadrados_Puntos(IDC& dc, const TPointIG* puntos, int n, const bool* mascara, const TColorIG* colores);

// A GPS time as UTC, by the leap seconds in force on its date.
TTempsUTC Hora_GPS_a_UTC(const TTemps& gps);
