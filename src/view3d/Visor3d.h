#pragma once
// TVisor3D_ZarvoGPS: the OpenGL 3-D viewer of the document. It owns the camera with
// its drawing context, starts and stops OpenGL on a context of the host, paints
// the scene in its fixed order with its failure handling and frame timing, turns
// mouse, wheel and step commands into camera moves, keeps the camera clear of the
// ground and prepares the textures of its resources. Every window operation is a
// host operation that the frame implements.

#include "app/view/Servicio_fotos.h"
#include "base/Dstring.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "view3d/Idc_3d_coords.h"
#include "view3d/Volante.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDatos_ZarvoGPS;
class IDC_ZarvoGPS;
class TListaObjetosZ;
class TModeloVisor3D;
class TObjeto3D;
class TBaliza;
class TElementoGPS;
class TRuta;
class TSimulador;
class TDibIG;
class TVolGPS;
class TValCampo;
class TPitidosVario;
class TTempsUTC;
class TInterfazFlota;
class TInterfazMovil;
class TDatosPosTrack;
struct TEstadoJoystick;
struct TPolilinea3DExVol;
struct TParamsCapas3D;
struct TRect;

// The buttons and keys of a mouse or wheel event.
struct TBotonesRaton {
    bool alt = false, medio = false, shift = false, ctrl = false, derecho = false, izquierdo = false;
};

struct TPuntoRaton {
    int x = 0, y = 0;
    bool operator==(const TPuntoRaton&) const = default;
};

// The nearest object to a window point: its window distance (|dx| + |dy|, -1 when
// none), the element (a route, waypoint or track), the point's index in it and its
// position.
struct TObjetoCercano {
    int distancia = -1;
    TElementoGPS* elemento = nullptr;
    int indice = -1;
    TPuntoCoord coord;
};

// How the frame shows a command: style (0 plain, 1 check button), checked,
// visible, enabled.
struct TEstadoComanda3D {
    int estilo = 1;
    bool marcado = false, visible = true, habilitado = true;
};

// The last frame durations: the end ticks of up to ten frames.
struct TTiemposPintado {
    uint32_t ultima = 0;
    uint32_t finales[10] = {};
    int32_t indice = 0, cuenta = 0;
    void Registra(uint32_t t0, uint32_t t1);
    uint32_t Media();
};

class TVisor3D_ZarvoGPS {
public:
    TVisor3D_ZarvoGPS();
    virtual ~TVisor3D_ZarvoGPS();
    TVisor3D_ZarvoGPS(const TVisor3D_ZarvoGPS&) = delete;
    TVisor3D_ZarvoGPS& operator=(const TVisor3D_ZarvoGPS&) = delete;

    // --- Host operations ---
    virtual void Inicia_Bucle() = 0;
    virtual void Actualiza_Botones() = 0;
    virtual void Pide_Repintado() = 0;
    virtual void Reinicia_3D(int modo, bool pon_vista) = 0;
    virtual void Recoloca() = 0;
    virtual void Caption_Cambiado() = 0;
    virtual void Estado_Cambiado() = 0;
    virtual void Pon_Texto_Estado(const char* texto) = 0;
    virtual void Notifica_Capa_Regenerada(int codigo, int extra) = 0;
    // A yes/no question to the user; a host without one answers the default.
    virtual bool Pregunta(const char* /*texto*/, bool defecto) { return defecto; }
    // The replay cursor along the graph strip (pixels), -1 when there is none.
    virtual double Posicion_Grafica() { return -1; }
    // The simulator's shot hit the ground at a point.
    virtual void Impacto(const TPuntoCoord& /*c*/) {}
    // Runs a command of the document (the host's command path); the viewer then
    // shows its effect through Notifica_Capa_Regenerada, which comes after it.
    virtual void Comanda_Documento(int /*id*/) {}
    // The host's selected element, none when nothing is selected, and the selected
    // point's index in it (a route's waypoint, a track's point; -1 for none).
    virtual TElementoGPS* Seleccionado() { return nullptr; }
    virtual int Indice_Seleccionado() { return -1; }
    // Makes an element (null: none) and its point index the host's selection.
    virtual void Selecciona(TElementoGPS* /*elemento*/, int /*indice*/) {}
    // The host's editing tool (15: route editing).
    virtual int Herramienta_Documento() const { return 0; }
    // The viewer changed an element's data (a point moved or inserted).
    virtual void Datos_Cambiados(TElementoGPS* /*elemento*/) {}
    // Plays a sound of the program's sounds folder.
    virtual void Toca_Sonido(const char* /*nombre*/) {}
    // While recording: appends the frame just painted to the video (the host owns
    // the recorder).
    virtual void Graba_Fotograma() {}
    // The replay ended while recording: the host closes the video.
    virtual void Termina_Video() {}

    // --- Start, stop, paint ---
    void Inicializa(TDatos_ZarvoGPS* documento, const TRectCoord& area, bool embebido, double distancia_inicial);
    // False when OpenGL did not start (the viewer stays uninitialised).
    bool Inicia_3D(int modo, bool pon_vista, const TRect& r, gl::TContextoGL* ventana);
    bool Finaliza_3D(bool cerrando);
    void Redimensiona(const TRect& r);
    void Repintate(bool regenera, bool desde_timer);
    void Pinta_Todo(IDC_3D_Coords& dc);
    void Pide_Regeneracion();
    void Capa_Regenerada(int codigo);
    // Stops the terrain thread, which calls host operations: a host's destructor
    // calls it before its own part goes.
    void Para_Thread_Terreno();

    // --- Camera control ---
    void Raton_Pulsado(TPuntoRaton p, const TBotonesRaton& b);
    void Raton_Movido(TPuntoRaton p, const TBotonesRaton& b);
    void Raton_Soltado(TPuntoRaton p);
    void Rueda_Raton(int cantidad, const TBotonesRaton& b);
    int Modo_Arrastre(const TBotonesRaton& b) const;
    void Zoom(double cantidad, bool limita, bool repinta);
    void Gira_Camara(double a, double b);
    void Limita_Inclinacion();
    double Distancia_Minima() const;
    void Escala_Arrastre();
    void Desplaza_Centro(double dx, double dy);
    void Zoom_Mas();
    void Zoom_Menos();
    void Acerca(bool repetida);
    void Aleja(bool repetida);
    void Paso_Giro_Continuo();

    // --- Helpers ---
    bool Eleva_Sobre_Terreno(TPuntoCoord& c, double& altitud, double margen, double* altura);
    void Corrige_Camara_Suelo();
    void Pon_Centro_Camara(const TPuntoCoord& c, double altitud);
    void Ajusta_Planos_Corte();
    void Inclina(int signo, bool fino);
    void Gira(int signo, bool fino);
    void Sube_Altura();
    void Baja_Altura();
    double Retorna_Valor_Barra(int id) const;
    void Pon_Valor_Barra(int id, double valor);
    bool Esta_Congelado() const { return false; }
    // The viewer's commands; false for an id that is not the viewer's.
    bool Ejecuta_Comanda(int id, bool repetida);
    // The state of one of the viewer's commands; false (style 0) for another id,
    // which the general command state answers.
    bool Estado_Comanda(int id, TEstadoComanda3D& e) const;
    // Whether the followed object is one of the document's tracks.
    bool Sigue_Track() const;
    // View exchange: 0 none, 1 sending, 2 receiving.
    int modo_intercambio = 0;
    bool grabando = false;
    // Frames recorded into the running video, and its frame rate.
    int fotogramas_grabados = 0;
    int fps_grabacion = 0;
    bool Volante_Visible() const { return volante_.visible; }

    // --- Viewpoints (Visor3d_vistas.cpp) ---
    void Vista_Centro();
    void Cambia_Perspectiva();
    // Command 1304: in perspective nothing is followed any more; else perspective.
    void Quita_Seguimiento();
    void Punto_Vista_Central();
    void Punto_Vista_Simulador();
    // Flies to a waypoint and follows it (with mide, from the distance it is at).
    void Sigue_Movil(TBaliza& w, bool mide);
    // Command 455: follows the selected element when it is a waypoint.
    void Sigue_Baliza_Seleccionada();
    // The play tick's step towards a followed waypoint; false when none is followed.
    bool Paso_Baliza_Seguida();

    // --- Overlays, simulator buttons, status (Visor3d_superposiciones.cpp) ---
    void Pinta_Superposiciones(IDC_3D_Coords& dc);
    void Pinta_Brujula(IDC_3D_Coords& dc);
    void Pinta_Logo(IDC_3D_Coords& dc);
    void Pinta_Diana(IDC_3D_Coords& dc);
    void Pinta_Graficas(IDC_3D_Coords& dc);
    void Pinta_Nombre_Seguido(IDC_3D_Coords& dc);
    void Pinta_Aviso(IDC_3D_Coords& dc, const char* texto);
    // Command 1349: shows or hides the steering control at the window centre.
    void Muestra_Volante();
    // The steering control takes the mouse: it is shown and the simulator runs.
    bool Volante_Activo() const;
    TVolante& Volante() { return volante_; }
    void Boton_Simulador(int boton, bool pulsado);
    // The value of a status field; false for an id the view does not answer.
    bool Valor_Campo_3D(int id, TValCampo& v) const;
    void Actualiza_Estado();
    void Actualiza_Titulo();
    int Num_Triangulos() const;
    const DString& Texto_Estado() const { return texto_estado_; }
    const DString& Texto_Terreno() const { return texto_terreno_; }
    double Progreso_Terreno() const { return progreso_terreno_; }
    const DString& Titulo() const { return titulo_; }
    // The followed object, forgotten when it left the document.
    const TElementoGPS* Elemento_Seguido();
    // The simulator aims its laser (the target shows).
    bool apuntando = false;
    // Speed (m/s), altitude (m) and vertical speed (m/s) of the followed object.
    struct TValoresSeguido {
        double velocidad = 0, altitud = 0, vario = 0;
    } valores_seguido;
    // Paints the graph strip into a picture of the given size; empty without graphs.
    std::function<bool(TDibIG& dib, int ancho, int alto)> pinta_graficas;
    // The graph strip painted again, after the graphs opened, closed or changed.
    void Refresca_Graficas();

    // --- Scene resources ---
    void Carga_Texturas();
    void Aplica_Luces();
    // After the options dialog: restarts the view in that start mode (4 new
    // layers, 2 kept), or with 0 reloads the scene's resources.
    void Aplica_Opciones(int modo);
    // The texture statistics of the background, the models and the terrain, as text
    // lines for the terrain options page.
    void Datos_Texturas(DString& texto);

    // --- Models ---
    void Carga_Modelos_3D();
    void Pinta_Objetos_Z(IDC_3D_Coords& dc);
    void Pinta_Cajas(IDC_3D_Coords& dc);
    TListaObjetosZ& Objetos_Z() { return *objetos_z_; }
    // The built-in models: flying pilot, live mobile, waypoint, simulator, box, compass.
    enum TModeloVisor { Modelo_Volando, Modelo_Movil, Modelo_Waypoint, Modelo_Simulador, Modelo_Caja,
                        Modelo_Brujula, Num_Modelos };
    TObjeto3D& Modelo(TModeloVisor m) { return *modelos_[m]; }
    uint32_t Tiempo_Modelos() const { return tiempo_modelos_; }

    // The terrain altitude under a position (the terrain model's, the document's
    // before it is built); defecto where nothing is known.
    virtual double Altura_Terreno(const TPuntoCoord& c, double defecto);

    // --- Terrain (Visor3d_terreno.cpp) ---
    // Builds the terrain: the quad layers (true) or the single-grid model.
    bool Crea_Modelo_3D(int modo);
    // The driver of the quad layers in the calling thread (command 1320).
    void Regenera_Todo();
    TModeloVisor3D& Modelo() { return *modelo_; }
    const TParamsCapas3D& Params_Capas() const { return *params_capas_; }
    // Forces the single-grid model whatever the settings say.
    bool fuerza_rejilla_unica = false;
    bool Regenerando() const { return regenerando_; }

    // --- Sky (Visor3d_fondo.cpp) ---
    void Calcula_Color_Cielo();
    TColorIG Color_Limpiar() const { return color_limpiar_; }

    // --- Tracks (Visor3d_tracks.cpp) ---
    // Builds the lines of a track anew, or extends them by the points added since.
    void Crea_Track_3D(TVolGPS& track, bool reconstruye);
    // Empties the lines and builds those of every visible track.
    void Recarga_Tracks_3D();
    // The time window (seconds since 1970) of a track's lines in this paint.
    void Intervalo_Track_3D(const TVolGPS& track, double& desde, double& hasta) const;
    void Pinta_Extras_Tracks(IDC_3D_Coords& dc);
    void Pinta_Tracks_3D(IDC_3D_Coords& dc);
    const std::vector<std::unique_ptr<TPolilinea3DExVol>>& Tracks_3D() const { return tracks_3d_; }
    // --- Replay (Visor3d_reproduccion.cpp) ---
    // The document's replay as the host runs it; without it the replay commands do
    // nothing.
    struct TEnlaceReproduccion {
        // Play or resume; false without flights.
        std::function<bool()> inicia;
        // Pause or resume.
        std::function<void()> pausa;
        std::function<void()> para;
        // Starts at that time with that track (its index in the document) followed.
        std::function<void(const TTempsUTC& hora, int track)> desde;
        // One step of that many milliseconds, or below 0 the time elapsed since the last.
        std::function<void(double ms)> paso;
        // 3 no replay, 1 playing, 2 paused, 4 and 5 fast.
        std::function<int()> estado;
        // The fast mode of state 4 (backwards) or 5 (forwards), started when stopped.
        std::function<void(int estado)> rapido;
        // The replay time of a track; false when it has none.
        std::function<bool(const TVolGPS& track, TTempsUTC& hora)> tiempo_track;
        // The index of the flight whose values the replay shows.
        std::function<int()> vuelo_seguido;
    } enlace_reproduccion;
    // The view plays the replay (its play tick steps it).
    bool reproduciendo = false;
    bool Hay_Reproduccion() const;
    // Command 1314: replays following the followed track, else the first one.
    void Sigue_Animacion();
    // Replays following track n of the document.
    void Sigue_Track(int n);
    // Commands 1312, 1311 and 1313.
    void Inicia_Animacion();
    void Para_Animacion();
    void Pausa_Animacion();
    // Commands 1355 and 1356: the replay in its fast mode of state 4 or 5.
    void Animacion_Rapida(int estado);
    // Command 761: replays from the track point nearest to the last press.
    void PlayHere3D();
    // The play tick's replay step; whether the view moved. It follows the replay's
    // clock whoever plays it.
    bool Paso_Reproduccion();
    // The replay changed outside the view (played, stopped, moved in the 2-D view):
    // the view follows it.
    void Sigue_Reproduccion();
    // The replay's clock moves (playing, rewinding, fast forwarding).
    bool Reproduccion_Avanza() const;
    TVolGPS* Track_Seguido() const;
    // The replayed pilots at their replay time, into the depth-ordered list.
    void Pinta_Sprites_3D(IDC_3D_Coords& dc);
    void Pinta_Sprite_3D(IDC_3D_Coords& dc, TVolGPS& track, const TTempsUTC& hora);
    // A pilot's or mobile's model lifted above the terrain, into the depth-ordered
    // list with its name label; false when it is not placed. The world position
    // goes to mundo.
    bool Coloca_Piloto(IDC_3D_Coords& dc, TObjeto3D& modelo, TPuntoCoord c, double altitud, double rumbo,
                       double inclinacion, const char* nombre, vector3D& mundo);
    // The replay as the play timer gives it: its time and, for a common start, the
    // time elapsed since it began (seconds).
    struct TReproduccion {
        bool activa = false;
        double tiempo = 0, transcurrido = 0;
        // The animator's state: 1 running, 2 paused, 3 stopped, 4 and 5 fast.
        int estado = 3;
    } reproduccion;
    // Real time as the fleet gives it: the current time and the current mobile's track.
    struct TTiempoReal {
        bool activo = false;
        double hora = 0;
        const TVolGPS* track_actual = nullptr;
    } tiempo_real;

    // --- Live mobiles and the moving map (Visor3d_moviles.cpp) ---
    // A mobile's state at a time: position, altitude, course (radians from north) and
    // bank angle.
    struct TEstadoMovil3D {
        TPuntoCoord c;
        double altitud = 0, rumbo = 0, alabeo = 0;
    };
    // The fleet's mobiles at the current time, into the depth-ordered list, while
    // real time runs.
    void Pinta_Moviles_3D(IDC_3D_Coords& dc);
    TObjetoCercano Movil_Cercano(TPuntoRaton p);
    // The camera follows the fleet's current mobile (when real time runs), or follows
    // it from 1000 m behind.
    void Punto_Vista_MovingMap();
    void Punto_Vista_MovingMap_Desplazado();
    // The moving map moved: the tracks follow the fleet and the camera its mobile.
    void Actualiza_MovingMap();
    // The fleet's current mobile: the followed one, else the only one; null for none.
    TInterfazMovil* Movil_Actual() const;
    // The followed mobile (or the mobile whose track is followed), null for none.
    TInterfazMovil* Movil_Seguido() const;
    bool Estado_Movil(TInterfazMovil& m, double t, TEstadoMovil3D& e);
    // The play tick's step towards the followed mobile; false when none is followed.
    bool Paso_Movil_Seguido();
    // The play tick's joystick step while the simulator does not run; whether the
    // camera moved.
    bool Paso_Joystick(uint32_t ahora);
    // The joystick's state; false without one.
    virtual bool Lee_Joystick(TEstadoJoystick& e);

    // --- Waypoints, routes and picking (Visor3d_balizas.cpp) ---
    // Places the document's visible waypoints in the object list and draws its routes.
    void Pinta_Balizas_Rutas(IDC_3D_Coords& dc);
    // The document's photos as panels of their pictures, lifted above the terrain.
    void Pinta_Fotos_3D(IDC_3D_Coords& dc);
    // Every chart's vector part, in the order of the chart set, right after the
    // terrain: the zones shown in 3-D draw their lines and areas.
    void Pinta_Mapas_Vectoriales_3D(IDC_3D_Coords& dc);
    void Pinta_Foto_3D(IDC_3D_Coords& dc, const TFoto3D& f);
    // A model at a world position, turned and tilted with the camera as it asks, into
    // the depth-ordered list when it shows.
    void Coloca_Modelo(IDC_3D_Coords& dc, TObjeto3D& modelo, const vector3D& p, const vector3D* ancla,
                       const char* etiqueta);
    void Pinta_Baliza_3D(IDC_3D_Coords& dc, TBaliza& w);
    void Pinta_Ruta_3D(IDC_3D_Coords& dc, TRuta& r);
    // The nearest route point, waypoint or track point to a window point (pixels,
    // y down, of the last frame), whether or not in view.
    TObjetoCercano Busca_Punto_Ruta(TPuntoRaton p);
    TObjetoCercano Baliza_Cercana(TPuntoRaton p);
    // The visible photo nearest to a window point, at its panel's foot 10 m above
    // the terrain.
    TObjetoCercano Foto_Cercana(TPuntoRaton p);
    TObjetoCercano Punto_Track_Cercano(TPuntoRaton p);
    // What a click at the point picks: a route point, else a waypoint, else a live
    // mobile, else a track point within 20 pixels; distance -1 when nothing.
    TObjetoCercano Objeto_En_Punto(TPuntoRaton p);
    // Selects what lies under the last press: the object a click picks, else the
    // chart under the ground there; false when nothing was selected. The clicked
    // ground point becomes the found point.
    bool Selecciona_en_Punto();
    // The terrain point under a window point; false when the ray meets no ground.
    bool Punto_Terreno(TPuntoRaton p, TPuntoCoord& c);

    // --- Editing (Visor3d_edicion.cpp) ---
    // Commands 1359 and 1360: the selected waypoint follows the mouse horizontally
    // or vertically until the button is released.
    void Inicia_Mover_Punto(bool vertical);
    // The dragged waypoint to where the mouse puts it; with confirma it stays there.
    void Mueve_Punto(TPuntoRaton p, bool confirma);
    // The dragged waypoint's marker: a sphere, its line and its distance or altitude.
    void Pinta_Marcas_Edicion(IDC_3D_Coords& dc);
    // A new point of the selected route on the ground under the window point, after
    // the selected one (the nearest waypoint within 20 pixels gives its data).
    void Inserta_Punto_Ruta(TPuntoRaton p);
    // In route editing the camera follows the selected route point.
    void Sigue_Punto_Ruta();
    // Command 867: the ground point under the last press, marked while a followed
    // waypoint is edited.
    void Marca_Punto_Pulsado();
    // The clicked ground point shows (a cross) while the flag is set.
    void Muestra_Punto_Pulsado(bool muestra);
    const TPuntoCoord& Punto_Pulsado() const { return punto_pulsado_; }
    // The last press (x below -999 once the mouse moved since).
    TPuntoRaton Pulsado() const { return pulsado_; }
    // The ground point the insertion fence runs to, while Ctrl picks it in route
    // editing.
    bool Hay_Punto_Picado() const { return picado_; }
    void Pinta_Punto_Pulsado(IDC_3D_Coords& dc);
    // 0 no waypoint moves, 1 horizontally, 2 vertically; where it is now.
    int Modo_Objeto() const { return modo_objeto_; }
    const TPuntoCoord& Punto_Movido() const { return punto_movido_; }
    double Altitud_Movida() const { return altitud_movida_; }

    // --- Simulator and play tick (Visor3d_simulador.cpp) ---
    // Switches the flight simulator on (at the camera, 50 km/h) or off.
    void Activa_Simulador();
    TSimulador& Simulador() { return *simulador_; }
    // One tick of the play timer; whether something moved.
    bool Timer_Play();
    // The simulator's step to time t (seconds since 1970).
    bool Paso_Simulador(double t);
    // Seconds since 1970 now (UTC).
    virtual double Hora_Actual() const;

    IDC_3D_Coords& Camara() { return camara_; }
    const IDC_3D_Coords& Camara() const { return camara_; }
    bool Inicializado() const { return inicializado_; }
    bool Fallo_Driver() const { return fallo_driver_; }
    const DString& Error_GL() const { return error_gl_; }
    const DString& Error_Repintado() const { return error_repintado_; }
    int Pintados() const { return pintados_; }
    int Pintados_Saltados() const { return saltados_; }
    uint32_t Tiempo_Medio() const { return tiempo_medio_; }
    uint32_t Tiempo_Ultimo() const { return tiempos_.ultima; }
    const TProyeccion& Proyeccion_Mundo() const { return proyeccion_; }
    // The world as a PROJ definition: the plane, and the altitude times the vertical
    // exaggeration.
    DString Texto_Proj() const;
    TDatos_ZarvoGPS* Documento() const { return documento_; }
    int Modo_Arrastre_Actual() const { return modo_arrastre_; }
    // The overlays' textures and whether the logo is the user's or the sponsor's.
    const TTexturaIG& Textura_Volante() const { return textura_volante_; }
    const TTexturaIG& Textura_Logo() const { return textura_logo_; }
    const TTexturaIG& Textura_Diana() const { return textura_diana_; }
    // The panorama of the sky band (background type 2).
    const TTexturaIG& Textura_Fondo() const { return textura_fondo_; }
    bool Hay_Logo() const { return hay_logo_; }
    // The terrain layers' outlines over the 2-D map (drawn after each of its paints
    // while the 3-D view is open).
    void Pinta_Zona_3D_en_2D(IDC_ZarvoGPS& dc);

    bool ocupado = false;
    bool bucle = false;
    bool rotacion = false;
    bool simulador = false;
    // Drawing the scene: an object followed (only its presence counts here).
    const void* seguido = nullptr;
    int direccion_cabeceo = 1;
    int direccion_distancia = 1;
    double desplazamiento_cielo = 0;
    // The view-changed hook: after the camera changed by the mouse or the wheel.
    std::function<void()> vista_cambiada;
    // The terrain is drawn.
    bool pinta_suelo = true;

protected:
    void Aviso(int codigo, const DString& texto, int tipo);

private:
    bool Arranca_GL(gl::TContextoGL* ventana, const TRect& r);
    void Pinta_Fondo(IDC_3D_Coords& dc);
    void Pinta_Estrellas(IDC_3D_Coords& dc);
    // The Earth of the space view, textured with the world map's tiles, and its haze.
    void Pinta_Globo(IDC_3D_Coords& dc);
    void Compila_Globo(IDC_3D_Coords& dc);
    void Pinta_Atmosfera(IDC_3D_Coords& dc, double radio);
    // The world map's picture cut into the globe's tiles.
    void Carga_Mundo();
    void Prepara_Proyecciones();
    // The space view's vertical factor: terrain and tracks move to it.
    void Pon_Factor_Globo(double factor);
    double meridiano_ = 0;
    bool Fuera_De_Suelo(TPuntoCoord& c, double& altitud);
    void Carga_Textura_Interna(const char* nombre, TTexturaIG& t);
    void Carga_Fondo();
    void Pinta_Banda_Panorama(IDC_3D_Coords& dc, const double* xs, const double* curva, double p, double t,
                              double w);
    TObjeto3D* Modelo_Baliza(TBaliza& w);
    // The commands of settings and modes (Visor3d_comandas.cpp).
    bool Ejecuta_Comanda_Escena(int id);
    // Command 1306: the lights on or off.
    void Conmuta_Luces();
    // The window pixel of a waypoint lifted above the terrain.
    bool Pixel_Baliza(const TBaliza& w, vector2D& s);

    TDatos_ZarvoGPS* documento_ = nullptr;
    IDC_3D_Coords camara_;
    TRectCoord area_;
    TProyeccion proyeccion_;
    TProyeccion proyeccion_vista_;
    // The earth-centred world of the space view.
    TProyeccion proyeccion_globo_;
    bool embebido_ = false;
    bool inicializado_ = false;
    bool cambio_tamanyo_ = false;
    bool fallo_driver_ = false;
    DString error_gl_;
    DString error_repintado_;
    TPuntoRaton ultimo_{}, pulsado_{};
    int modo_arrastre_ = 0;
    double escala_arrastre_ = 0;
    double distancia_minima_ = 50;
    double distancia_inicial_ = 500;
    TTiemposPintado tiempos_;
    uint32_t tiempo_medio_ = 0;
    int pintados_ = 0;
    int saltados_ = 0;
    TColorIG color_limpiar_ = 0, color_arriba_ = 0, color_abajo_ = 0;
    double altura_banda_ = 4, banda_espacio_ = -1, fraccion_espacio_ = 0;
    std::unique_ptr<TModeloVisor3D> modelo_;
    std::unique_ptr<TParamsCapas3D> params_capas_;
    bool regenerando_ = false;
    TDatosNiebla niebla_;
    TTexturaIG textura_volante_, textura_logo_, textura_diana_, textura_fondo_;
    // The panorama picture's size: its pixels address the band's texture.
    int32_t ancho_fondo_ = 0, alto_fondo_ = 0;
    bool hay_logo_ = false;
    TTexturaIG textura_graficas_;
    TVolante volante_;
    DString texto_estado_, texto_terreno_, titulo_;
    double progreso_terreno_ = 0;
    void Carga_Graficas();
    TPuntoCoord Posicion_Baliza(const TBaliza& w);
    // The globe's display list, made on first use.
    std::unique_ptr<TListaIG> lista_;
    TTexturaIG texturas_mundo_[8];
    int columnas_mundo_ = 0, filas_mundo_ = 0;
    bool mundo_cargado_ = false;
    std::unique_ptr<TObjeto3D> modelos_[Num_Modelos];
    // The photos' panels by file, made on first paint (they hold this context's textures).
    std::map<std::string, std::unique_ptr<TObjeto3D>> modelos_fotos_;
    TObjeto3D* Modelo_Foto(const TFoto3D& f);
    void Lee_Estado_Reproduccion();
    // The replay ended or stopped elsewhere: the view no longer plays it.
    void Fin_Reproduccion();
    // The flight whose replayed values the view shows: the followed track, else the
    // replay's followed flight when nothing is followed.
    TVolGPS* Track_Valores() const;
    // At the replay's clock: the values shown and the camera that flies with the
    // followed pilot.
    void Sigue_Reloj();
    // The vario's beep for a vertical speed, from the table read on first use.
    void Sonido_Vario(double vario);
    void Para_Sonido_Vario();
    std::unique_ptr<TPitidosVario> pitidos_vario_;
    bool vario_sonando_ = false;
    std::unique_ptr<TListaObjetosZ> objetos_z_;
    uint32_t tiempo_modelos_ = 0;
    std::vector<std::unique_ptr<TPolilinea3DExVol>> tracks_3d_;
    std::unique_ptr<TSimulador> simulador_;
    bool envia_simulado_ = false;
    uint32_t siguiente_pintado_ = 0;
    uint32_t ultimo_joystick_ = 0, busqueda_joystick_ = 0;
    TBaliza* arrastrado_ = nullptr;
    TPuntoCoord punto_movido_, punto_pulsado_, punto_picado_;
    bool picado_ = false;
    // The selected waypoint, or the selected route's waypoint at the selected index.
    TBaliza* Baliza_Seleccionada();
    void Pinta_Seleccion_Edicion(IDC_3D_Coords& dc);
    double altitud_movida_ = 0;
    int modo_objeto_ = 0;
    bool muestra_pulsado_ = false;
    // A world position back to a position and altitude (the flat world only).
    bool Mundo_a_Coord(const vector3D& p, TPuntoCoord& c, double& altitud) const;
    TInterfazFlota* Flota() const;
    void Envia_Posicion_Simulada();
};

// The command of a key code (virtual key plus 0x2000 Shift, 0x4000 Ctrl, 0x8000
// Alt) in the 3-D key list; -1 when the key is not bound.
int Comanda_Tecla_3D(int codigo);
// The key code of a command in the 3-D key list; 0 when it has none.
int Tecla_Comanda_3D(int id);
// Whether the viewer runs the command in this version (the camera steps).
bool Comanda_Visor_Construida(int id);

// The altitude of a track state: barometric or GPS as the settings choose, the one
// there is, else 0.
double Altitud_Estado(const TDatosPosTrack& d);

// The graph strip's picture (32 bits) made see-through: the chart's white
// background fully, its fill colour (128, 64, 0) half; the rest stays opaque.
void Transparencias_Graficas(TDibIG& dib);

// The system tick count in milliseconds.
uint32_t Tick_Sistema();
