#pragma once
// TDatosMovilMovingMap: one object that moves on the moving map (the own GPS of a
// reading port, or a fleet mobile named by its records' identifier). Every new
// position enters through Anyade, on the reading thread: the jump filter, the short
// track of the last eight positions with speed, course, turn and odometer, the wind
// and the live recorded track with its file.

#include "app/view/Servicio_tiempo_real.h"
#include "base/Dstring.h"
#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IDCcoord;
class TBaliza;
class TCampos;
class TDatos_ZarvoGPS;
class TTrackRutaBase;
class TDatosPosTrack;
class TDibIGyMask;
class TPointIG;

// What the drawing reads of the last accepted position, published under the hold.
struct TEstadoMovil {
    TPuntoCoord Posicion;
    TTempsUTC Hora;
    double Velocidad = 0;
    double Rumbo = 0;
    double Rumbo_Proa = -1;
    double Radio_Giro = 0;
    double Aceleracion_Tangencial = 0, Aceleracion_Lateral = 0;
    double Viento_Direccion = 0, Viento_Velocidad = 0;
    double Cuentakilometros = 0, Distancia_Parcial = 0;
    double Altitud_Maxima = 0, Velocidad_Maxima = 0;
    int Sentido_Giro = 0;
    // The device heading when it gives one, else the course.
    double Rumbo_Proa_Actual() const { return Rumbo_Proa >= 0 ? Rumbo_Proa : Rumbo; }
};

class TDatosMovilMovingMap : public TInterfazMovil {
public:
    static constexpr int Puntos_Track_Corto = 8;

    TDatosMovilMovingMap(TDatos_ZarvoGPS* documento, TElementoGPS* flota, const char* nombre);
    ~TDatosMovilMovingMap() override;

    // Restarts as a live object of the port, recording into the track (or none).
    void Inicializa(int puerto, TVolGPS* track);
    // Adds one position; true when it was taken as a new position.
    bool Anyade(bool forzar, const TDatosGPSActual& registro);

    // --- Live recording ---
    // Today's file name of the live track, in the live-tracks folder.
    TStringNomFitx Nombre_Track() const;
    // Attaches the live track (not owned; null detaches).
    void Pon_Track_Grabado(TVolGPS* track);
    // Switches recording on or off; with recording switched on the current position
    // starts a new section.
    void Conmuta_Grabacion(TVolGPS* track);
    // Writes the live track to its file now; false with the reason, which is also
    // warned once per track (recording goes on in memory).
    bool Guarda_Track(DString& error);
    bool Grabacion_Activa() const;
    // The sections of the live track: a new one starts at its last point; the one
    // that holds a point is deleted (the newest is first closed by a new one, so
    // that recording goes on); the newest takes the next colour of the colour
    // sequence, or a line one pixel wider (from none to 1, from 10 back to 1).
    void Nuevo_Tramo();
    void Borra_Tramo(int punto);
    void Borra_Ultimo_Tramo();
    void Cambia_Color_Tramo();
    void Cambia_Grosor_Tramo();

    // --- Recording a line for a vector map ---
    // Starts a recording track in the style of the live track, two units wider,
    // beginning with the current position, and answers null; while one records, the
    // recording ends and its track is handed over. Every new position after the start
    // joins the recording.
    std::unique_ptr<TVolGPS> Conmuta_Grabacion_Vectorial();
    // The recording track while it records (the mobile keeps it), or null.
    TVolGPS* Track_Grabacion_Vectorial();

    // --- What the display reads ---
    TPuntoCoord Posicion() const;
    // The newest record, copied under the element hold.
    TDatosGPSActual Datos_Copia();
    DString Texto_Linea2_Copia();
    bool Es_GPS_Propio() const { return Nombre_.Es_Vacia(); }
    const DString& Nombre() const { return Nombre_; }
    bool Esta_Activo() const { return Activo; }
    bool Tiene_Datos() const { return Tiene_Datos_; }
    void Para() { Activo = false; }
    // The short track's points and the live track's, for drawing (under the hold).
    void Copia_Track_Corto(std::vector<TPuntoCoord>& puntos);

    // --- Drawing (Pinta_movil.cpp), on the interface thread ---
    // The object onto the view: icon, label, tail and the auxiliary lines; false
    // when nothing was drawn.
    bool Pinta(IDCcoord& dc, bool seleccionado, bool etiqueta_propia);
    // The icon turned to the heading and the label at the screen point.
    bool Pinta_Icono(const TPointIG& p, IDCcoord& dc, double rumbo, double rotacion, bool seleccionado,
                     bool etiqueta_propia);
    // The recorded track's newest section (the own GPS only).
    void Pinta_Cola(IDCcoord& dc);
    void Carga_Icono();
    void Calcula_Bitmap_Girado(double rumbo, double rotacion);
    TEstadoMovil Estado_Copia();
    // With a display delay (Animacion_Retardada above 0.5 s) and a recorded track: the
    // values the request asks for, interpolated on the recorded track at the time (now
    // when null) less the delay; false otherwise.
    bool Datos_Retardados(TDatosPosTrack& datos, const TTempsUTC* hora = nullptr);
    // The published state with the delayed position, course and speed when a display
    // delay gives them.
    TEstadoMovil Estado_Retardado();
    TDibIGyMask* Icono_Actual() const { return Icono.get(); }
    double Angulo_Icono = 0;
    DString Nombre_Icono;
    DString Etiqueta;
    bool Girar_Icono = true;
    // Where the last paint put the object, in pixels, and whether it drew it.
    int32_t Pixel_X = 0, Pixel_Y = 0;
    bool Pintado = false;

    // --- Navigation (Navegacion_movil.cpp) ---
    // The target waypoint (not owned); with a route the leg that ends at it, or no
    // route when the route does not hold it.
    void Pon_Objetivo(TBaliza* baliza);
    // Follows the route or track (not owned) from the waypoint at `inicio`; a null
    // element ends the navigation. en_carretera marks a road route, re-routed while
    // the object moves. The object when it took the route, else null.
    TDatosMovilMovingMap* Pon_Ruta(TTrackRutaBase* ruta, int inicio, bool en_carretera = false);
    bool Ruta_En_Carretera();
    // On a road route and away from it for more than the seconds since it left it
    // (or since the last time this answered true): true, and the time starts again.
    bool Pide_Recalculo(double segundos);
    void Reinicia_Navegacion();
    void Avanza_Tramo(int pasos);
    bool Tiene_Navegacion();
    bool Puede_Retroceder();
    bool Puede_Avanzar();
    // The own Home waypoint at the current position becomes the target.
    void Pon_Home_Objetivo();
    // The state towards the target after a new position (Anyade calls it).
    void Actualiza_Navegacion();
    // The waypoint after the current leg is announced when the object is on the route.
    void Anuncia_Cercania(bool llegado);
    // Announces a waypoint on arrival, or on the approach when one of its attached
    // announcement distances is passed: the distance, then its manoeuvre's voices (a
    // road route), its sound attachment or the default alarm file, and "then" with the
    // next waypoint's when that one is less than 250 m further on. Only sound files play.
    void Avisa_Baliza(const TBaliza& baliza, bool llegado, double distancia);
    // Told of every announcement (the runners and tests print them).
    std::function<void(const TBaliza&, bool)> Observador_Avisos;
    // Told of every list of files handed to the sound thread.
    std::function<void(const std::vector<DString>&)> Observador_Voces;
    TTrackRutaBase* Ruta_Seguida();
    TBaliza* Objetivo_Actual();

    // What the data fields read of the navigation, copied under the hold.
    struct TNavegacion {
        double Indice_Tramo = -1;
        double Distancia_Tramo = -1;
        double Distancia_Ruta = 0;
        double Distancia_Objetivo = -1;
        double Distancia_Final = -1;
        double Tiempo_Objetivo = -1, Tiempo_Final = -1;
        double Velocidad_Aproximacion = -1;
        double Rumbo_Objetivo = -1;
        int32_t Contador_Fuera = 0;
        TTempsUTC Hora_Fuera;
    };
    TNavegacion Navegacion_Copia();

    // --- Terrain forecast (Prevision_movil.cpp), on the interface thread ---
    struct TPrevision {
        // The ground altitude of each profile point, `Paso` metres apart from the
        // start along `Rumbo_Prevision`; empty without a forecast line.
        std::vector<double> Perfil;
        TPuntoCoord Inicio;
        double Paso = 100;
        double Rumbo_Prevision = -1;
        double Avance = -1;
        double Fineza_Prevision = 100;
        double Distancia_Alcance = -1, Distancia_Colision = -1, Distancia_Aviso = -1;
        bool Hay_Prevision = false;
        bool Activa = false;
        TPuntoCoord Punto_Colision;
        TTempsUTC Hora_Evaluacion, Hora_Prevision;
    };
    // A new forecast line when wanted, while not turning, at least 3 s after the last
    // one and after a course change of 20 degrees.
    void Comprueba_Prevision() override;
    // The terrain profile 12 km ahead along the course, from the document's
    // elevation models.
    void Calcula_Prevision();
    // Compares the glide path with the profile, at most every 10 s and only after a
    // new position.
    void Evalua_Prevision();
    // Asks for the forecast from now on; the glide ratio, the warning and the reach
    // distances of a usable one, else false.
    bool Consulta_Prevision(double& fineza, double& aviso, double& alcance) override;
    // The collision point of the last evaluation; false without one.
    bool Colision_Prevista(TPuntoCoord& punto, double& distancia);
    TPrevision Prevision;
    // Set by every new position, cleared by the evaluation.
    std::atomic<bool> Recalcular_Prevision{false};

    // --- Tracking upload (Envio_mlp_movil.cpp), on the interface thread ---
    // The own GPS's new position, after the recorded points since the last send, to
    // the position-sending worker when sending is on and the worker takes a batch.
    void Envia_Puntos_MLP() override;

    // --- Field values and properties (Campos_movil.cpp) ---
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    void Pon_Valor_Campo(int id, const char* texto, double numero);
    // Appends "ANAME*" and an "XID=VALUE*" item for each property that has a value.
    void Texto_Propiedades(DString& texto);
    // One received property "KEY....ID=VALUE" (the sender's key of seven characters first).
    void Aplica_Propiedad(const char* texto);
    // The properties that records brought (their text 6) since the last call, applied
    // on the interface thread, which reads and edits them; the reading thread only
    // queues them.
    static constexpr int Texto_Propiedad = 6;
    void Aplica_Propiedades_Recibidas();
    DString Texto_905, Texto_907, Texto_611, Texto_612;
    DString Fichero_Foto;
    std::unique_ptr<TDibIGyMask> Foto;
    // The sender's speed to fly, below 0 when it sent none.
    double Velocidad_Polar = -1, Velocidad_Aire_Punto = -1;
    // The sender's, else that of the recorded track's polar or the default polar;
    // below 0 without one.
    double Velocidad_Polar_Actual();
    // The short track's vertical speed at its newest point, m/s.
    double Vario_Actual();
    int32_t Contador = 0;

    // TInterfazMovil
    TVolGPS* Track() override { return Track_Grabado; }
    TBaliza* Baliza_Posicion() override { return Baliza_Posicion_.get(); }
    // The waypoint kept at the object's position, made on first use.
    TBaliza& Crea_Baliza_Posicion();
    void Olvida_Track() override { Track_Grabado = nullptr; }
    int Puerto() override { return Puerto_; }
    bool Retorna_Posicion(TPuntoCoord& posicion) override;
    void Retorna_Nombre(DString& texto) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    // The mobile's properties (282); a fleet mobile, which has a name, also offers
    // its position as the mark (286).
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    double Rumbo_Actual() override { return Estado_Retardado().Rumbo; }
    // Up to 0.1 m, or at 0.1 m/s or less, the position itself; at most 300 km ahead.
    bool Posicion_Adelantada(double metros, TPuntoCoord& posicion) override;
    bool Anyade_Registro(const TDatosGPSActual& registro) override { return Anyade(true, registro); }
    // Whether a position came after the last paint.
    bool Punto_Sin_Pintar() const { return Publicados_ != Pintados_; }

    // A track made for a mobile without a document is the mobile's own.
    void Adopta_Track(std::unique_ptr<TVolGPS> track);
    // The local day of a fleet mobile's logbook flight; a point of another day
    // stores it and switches to the flight of the point's day.
    void Comprueba_Dia(const TTemps& hora);
    TTempsLocal Dia_Track;
    std::unique_ptr<TVolGPS> Suelta_Track_Propio() { return std::move(track_propio_); }

    // The odometer setting into the objects' shared copy and back, on the
    // interface thread.
    static void Lee_Odometro_Total();
    static void Guarda_Odometro_Total();
    // The object's odometer into the shared copy (its reading thread stopped).
    void Publica_Odometro();
    // Resets of the accumulated values, asked on the interface thread: the published
    // values become 0 at once (and the odometer's setting with the odometer); the
    // thread that feeds the object zeroes its own at its next position or when it
    // stops, so the interface never waits for it.
    enum : unsigned {
        Reinicio_Distancia = 1,
        Reinicio_Odometro = 2,
        Reinicio_Altitud_Maxima = 4,
        Reinicio_Velocidad_Maxima = 8
    };
    void Pide_Reinicio(unsigned valores);

    // Reports of failed saves go here (the warnings sink of the program by default).
    static void Pon_Aviso(std::function<void(const DString&)> aviso);

    // Values after the last accepted position.
    std::atomic<int> Puerto_{0};
    std::atomic<bool> Activo{false};
    double Velocidad = 0;
    bool Parado = true;
    double Rumbo = 0;
    double Rumbo_Proa = -1;
    double Radio_Giro[3] = {0, 0, 0};
    int Sentido_Giro = 0;
    double Aceleracion_Tangencial = 0, Aceleracion_Lateral = 0;
    double Viento_Direccion = 0, Viento_Velocidad = 0;
    double Cuentakilometros = 0;
    double Distancia_Parcial = 0;
    double Altitud_Maxima = 0, Velocidad_Maxima = 0;
    TTempsUTC Hora_Ultimo_Movimiento;
    TTempsUTC Hora_Ultimo_Guardado;
    // Time of the last position sent to the tracking service.
    TTempsUTC Hora_Ultimo_Envio;
    TVolGPS* Track_Grabado = nullptr;
    TVolGPS Track_Corto{nullptr, TVolGPS::TSinColor{}};

private:
    bool Filtra_Punto(const TPuntVol& p);
    void Actualiza_Distancias();
    void Actualiza_Rumbo_Velocidad(const TDatosGPSActual& r);
    void Actualiza_Giro();
    // Recording of a new position into the live track; the insertion index or -1.
    int Graba_Punto(const TPuntVol& p);
    // The new position joins the recording for a vector map, when one runs.
    void Anyade_Punto_Grabacion_Vectorial(const TPuntVol& p);
    template <typename F>
    void Cambia_Ultimo_Tramo(F cambio);
    bool Punto_Duradero(const TPuntVol& p, double& hueco);
    void Publica_Estado();
    // The resets asked since the last call, on the thread that feeds the object.
    void Toma_Reinicios();
    void Pinta_Anillos(IDCcoord& dc, double f);
    void Pinta_Lineas_Proa(IDCcoord& dc, const TEstadoMovil& e, double f);
    void Pinta_Giro(IDCcoord& dc, const TEstadoMovil& e, double f);
    // The line to the target and the arrow along the next leg.
    void Pinta_Objetivo(IDCcoord& dc);
    void Pinta_Colision(IDCcoord& dc);
    void Pinta_Vectores(IDCcoord& dc, const TEstadoMovil& e);
    void Pinta_Viento(IDCcoord& dc, const TEstadoMovil& e);
    void Pinta_Etiqueta(IDCcoord& dc, bool seleccionado, bool etiqueta_propia, int alto_icono);

    bool Valor_Campo(int id, TValCampo& v);
    bool Valor_Navegacion(int id, TValCampo& v, const TEstadoMovil& e);
    double Altura_Sobre_Objetivo();
    // Altitude of the newest short-track point.
    double Altitud_Actual();
    // The glide ratio of the record, else over the short track.
    double Fineza();
    bool Varios_Moviles();
    void Lee_Foto(const DString& fichero);
    void Pon_Propiedad(int id, const DString& valor);
    void Entrega_Propiedades();
    // The target's position while navigating, under the hold.
    bool Navega_Rutas(const TPuntoCoord& posicion, double& restante, TBaliza*& objetivo, bool& proyectado);
    // Adds "then" and the voices of the waypoint after this one when it is near.
    void Encadena_Siguiente(const TBaliza& baliza, bool habla, Vector<DString>& cola);

    DString Nombre_;
    DString Texto_Linea2;
    // Navigation, under the element hold.
    TTrackRutaBase* Ruta_ = nullptr;
    bool Ruta_Carretera_ = false;
    TBaliza* Objetivo_ = nullptr;
    std::unique_ptr<TBaliza> Objetivo_En_Ruta_, Baliza_Home_, Baliza_Posicion_;
    TNavegacion Nav_;
    double Distancia_Nav_Anterior = 0;
    TTempsUTC Hora_Nav_Anterior;
    bool Hay_Nav_Anterior = false;
    TDatosGPSActual Datos;
    TDatos_ZarvoGPS* documento_;
    std::unique_ptr<TVolGPS> track_propio_;
    std::atomic<bool> Tiene_Datos_{false};
    bool Hueco_Track = true;
    bool Calcular_Vectores = true;
    bool Hay_Sospechoso = false;
    TPuntVol Punto_Sospechoso;
    int Minuto_Ultima_Posicion = -1;
    double Odometro_Guardado = 0;
    std::atomic<unsigned> Reinicios_Pedidos_{0};
    bool Aviso_Guardado_Dado = false;
    TEstadoMovil Estado_;
    std::unique_ptr<TDibIGyMask> Icono;
    DString Icono_Cargado;
    bool Icono_Intentado = false;
    int Ultimo_Pintado_Cola = -1;
    std::atomic<uint32_t> Publicados_{0};
    uint32_t Pintados_ = 0;
    std::mutex propiedades_mutex_;
    // The recording for a vector map: made and handed over on the interface thread,
    // written by the reading thread; the pointer under the lock, the points under the
    // track's hold.
    std::mutex grabacion_vectorial_mutex_;
    std::unique_ptr<TVolGPS> grabacion_vectorial_;
    std::vector<DString> Propiedades_Recibidas_;
};

// The identifier as a bare name fit for a file name: no folder separators, no "..",
// no control characters.
DString Nombre_Fichero_Seguro(const DString& id);
// Plays the waypoint's sound attachment, or with `alarma_defecto` the default
// waypoint alarm when it has none; only sound files play.
void Suena_Baliza(const TBaliza& baliza, bool alarma_defecto);
// The waypoint's attached sound file; empty when none.
DString Sonido_Adjunto(const TBaliza& baliza);
// Course difference across north, in degrees within [0, 180].
double Diferencia_Rumbos_Grados(double a_rad, double b_rad);
