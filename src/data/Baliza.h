#pragma once
// TBaliza: one waypoint, a named position with a symbol, a label, an optional
// radius ring, font, link and attached files. It lives in the owning list of a
// waypoint set, a route or a track (its parent), or stands alone as a template or a
// scratch object. Its text forms (own waypoint file lines, OziExplorer record, GPX
// element, plug-in record) are in Baliza_texto.cpp, its drawing in
// Baliza_dibujo.cpp.

#include "base/Dstring.h"
#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <memory>

class IDC;
class IDCcoord;
class TContenedor;
class TDibIGyMask;
class TEscritorXML;
class TFontIG;
class TIconIG;
class TItemXML;
class TPointIG;
class TPolilineaCoords;
struct TRect;
struct TSizeIG;

// Display bits of a waypoint.
enum : uint8_t {
    Presenta_Nombre = 0x01,
    Presenta_Descripcion = 0x02,
    Presenta_Simbolo = 0x04,
    Presenta_Altitud = 0x08,
    Presenta_Link = 0x10,
    Presenta_Radio = 0x20,
    Presentacion_Interna = 0x27, // name, description, symbol and ring
};

// Label modes; 5 only while drawing, for a label centred on a point without mark.
enum : int32_t {
    Etiqueta_Defecto = 0,
    Etiqueta_Arriba = 1,
    Etiqueta_Abajo = 2,
    Etiqueta_Izquierda = 3,
    Etiqueta_Derecha = 4,
    Etiqueta_Centrada = 5,
};

// Altitude of a waypoint that has none; any altitude not above Altitud_Minima is none.
constexpr double Sin_Altitud = -9999.0;
constexpr double Altitud_Minima = -1000.0;
// An altitude read from a file: Sin_Altitud unless it is above Altitud_Minima (and
// within the altitudes readers accept, Altitud_En_Rango).
double Altitud_Leida(double metros);

// One waypoint as a map plug-in delivers it: WGS 84 degrees and three texts.
struct TRegistroPlugInBaliza {
    double longitud = 0, latitud = 0;
    DString nombre, descripcion, simbolo;
};

// A pixel or metre count as a whole number, held within +-1e9.
int Entero_Acotado(double v);

// The display bits of new waypoints: the setting "PresentationMode", or 0x27 while
// it is negative.
uint8_t Presentacion_Defecto();
// Display bits of an OziExplorer map display format and of a MapSource display text.
uint8_t Presentacion_de_Ozi(int formato);
uint8_t Presentacion_de_Texto(const char* texto);

class TBaliza : public TElementoGPS {
public:
    explicit TBaliza(TElementoGPS* padre);
    ~TBaliza() override;

    // --- Element operations ---
    // Mode 4 draws the plain waypoint, 1 adds the target rings, 2 the red dot.
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    void Texto_Info(DString& texto, int sub1, int sub2, int reservado) override;
    void Retorna_Nombre(DString& texto) override;
    TContenedor* Retorna_Contenedor(int sub) override;
    bool Crea_Contenedor() override;
    void Vacia() override;
    // Formats "WPT" (or none) and "GPX".
    bool GravaStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool LeeStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor) override;
    bool Valida(DString& error) override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    int Reservado_19() override;
    bool Calcula_Extension(TRectCoord& rect) override;
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    bool Tiene_Valores_Campo(int id) override;
    int Modos_Arrastre(int modo) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    void Mueve_a(const TPuntoCoord& posicion, int sub) override;
    void Pinta_Arrastre(IDC& dc, const TPointIG& punto, int sub) override;
    // A dropped photo is attached; the answer is false, so the caller keeps the photo.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    int Comandas_Extra() override;
    bool Admite_Predeterminado() override;
    void Guarda_Predeterminado() override;
    TPuntoCoord* Retorna_Coord(int sub) override;
    // Bit 0 of `reservado`: asked by the map view; bit 1: asked by the data tree.
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // --- Own operations ---
    // Copies everything but the link, the database id, the road polyline and the
    // extra data; a copy of the attachments and of the own font.
    void Copia(const TBaliza& otra);
    // Takes the display settings of a template (and its description while this one
    // has none).
    void Copia_Presentacion(const TBaliza& plantilla);
    bool Mismo_Nombre(const TBaliza& otra) const { return nombre == otra.nombre; }
    bool Tiene_Altitud() const { return altitud > Altitud_Minima; }
    // Both coordinates are numbers.
    bool Posicion_Finita() const;
    // The position lies on the globe (readers refuse positions that do not).
    bool Posicion_En_Globo() const;
    // The altitude in the user's unit: whole above 10, else with one decimal.
    DString Texto_Altitud() const;
    void Borra_Polilinea_Tramo();
    // False while the display bits are the built-in ones (bits 6 and 7 ignored).
    bool Presentacion_Modificada() const;
    // The symbol image of the symbol name from the symbol cache (by its name, else as
    // a path beside the parent's file), kept in `icono`; false while it is not found,
    // and the next call looks again.
    bool Carga_Icono();
    // The device icon "iconGarmin<number>.ico" of the IconsPlay folder (the program
    // folder while that setting is empty); false, the icon released, when none loads.
    bool Carga_Icono_Garmin(TIconIG& icono) const;

    // Text forms. System 0 writes UTM, 1 degrees; datum -1 keeps the working datum.
    void Texto_WPT(DString& texto, int sistema, int datum, bool presentacion) const;
    bool Escribe_WPT(TFicheroULX& fichero, int sistema, int datum, bool presentacion) const;
    bool Lee_Linea_WPT(const char* linea, int datum, DString& error, int sistema);
    // A "w" (display) or "t" (font) line.
    void Lee_Linea_Presentacion(const char* linea);
    bool Lee_Linea_Marca(const char* linea, int datum, DString& error, int sistema);
    bool Lee_Linea_Adjunto(const char* linea);
    bool Lee_Linea_OziExplorer(const char* registro, int datum, DString& error);
    // Lines separated by CR LF: "W", "w" and "a" lines are read, others ignored; the
    // answer is that of the last "W" line (false without one).
    bool Lee_Texto_WPT(const char* texto, int datum, DString& error, int sistema);
    // Writes a "wpt" (or "rtept") element.
    void Escribe_GPX(TEscritorXML& xml, const char* elemento) const;
    // False, with nothing changed, when the position does not move to the working datum.
    bool Lee_Registro_PlugIn(const TRegistroPlugInBaliza& registro);

    // Drawing.
    // Hidden while its zoom limit is below 100 / the view's scale (pixels per unit).
    bool Visible_Escala(double escala) const;
    // The radius ring's radius in metres (0: no ring).
    double Radio_Dibujo() const;
    void Pinta_Baliza(IDCcoord& dc, bool con_nombre, bool con_descripcion, int flags, bool completo);
    // r only gates the ring (r > 1). Flags: 1 the target rings, 2 the red dot.
    void Pinta_En_Punto(IDCcoord& dc, const TPointIG& p, int r, bool con_nombre, bool con_descripcion,
                        int flags, bool completo);
    // The number of segments of the ring drawn, 0 when none is.
    int Pinta_Radio(IDCcoord& dc);
    // The symbol image centred on p, device symbols above 16 pixels at 16 x 16, times
    // the icon scale; false when there is no symbol name or image.
    bool Pinta_Simbolo(IDC& dc, const TPointIG& p);
    static TRect Rect_Etiqueta(int modo, const TSizeIG& tamano, const TPointIG& p, int hueco);
    // One row of the printed list: symbol, name, position and description.
    void Pinta_Fila_Lista(IDC& dc, const TPointIG& origen, int x_posicion, int x_descripcion);

    DString nombre;
    DString descripcion;
    // A GPX file's "desc" text, beside the description its "cmt" gives: written back.
    DString descripcion_gpx;
    TPuntoCoord coord;
    TPuntoUTM utm;
    // Universal time of the waypoint (from a GPX time or a track point); unset: none.
    TTemps fecha;
    int32_t icono_garmin = 18;
    DString simbolo;
    // The symbol image the cache holds for `simbolo`, not owned; null until found.
    TDibIGyMask* icono = nullptr;
    int32_t modo_etiqueta = Etiqueta_Defecto;
    float nivel_zoom = -1.0f;
    uint32_t color_fondo;
    uint32_t color_texto;
    bool texto_transparente;
    uint8_t presentacion;
    DString link;
    std::unique_ptr<TPolilineaCoords> polilinea_tramo;
    float radio = 0;
    // For a mark placed on a track: the index of its track point.
    int32_t indice_track = -1;
    std::unique_ptr<TContenedor> contenedor;
    std::unique_ptr<TFontIG> fuente;
    DString id_base_datos;
    // The record of a waypoint database: answers the field ids the waypoint does not.
    std::unique_ptr<TElementoGPS> datos_extra;
    float distancia = 0;
    float velocidad = -1.0f;
    // Metres; Sin_Altitud when none.
    double altitud = Sin_Altitud;

private:
    // The symbol name `icono` was found for: readers set `simbolo` directly, and a
    // changed name looks again.
    DString simbolo_icono_;

    // Symbol, device icon number, label, zoom limit, colours, display bits and radius.
    void Copia_Estilo(const TBaliza& otra);
    void Copia_Adjuntos(const TBaliza& otra);
    void Copia_Fuente(const TBaliza& otra);
};

// The name and the description as the list and picker dialogs sort them: accents
// removed, upper case.
DString Clave_Nombre(const TBaliza& baliza);
DString Clave_Descripcion(const TBaliza& baliza);
