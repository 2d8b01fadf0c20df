#pragma once
// TRuta: a route, the ordered waypoints a user plans, edits on the map, sends to
// devices and follows. Each leg may carry the geometry of its way (hung on the
// waypoint where it starts), the route may carry a road route with the distance,
// speed and time of every leg, and it may be an FAI triangle whose waypoints are
// cylinders. Its files are in Ruta_ficheros.cpp, its drawing and mouse editing in
// Ruta_dibujo.cpp.

#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Track_ruta_base.h"

#include <cstdint>
#include <memory>

class IDCcoord;
class TBalizas;
class TEscritorXML;
class TFicheroULX;
class TItemXML;
class TPointIG;
class TPolilineaCoords;
class TRutaOnRoad;
struct TCabeceraLineas;

// Route kinds.
enum : int32_t { Ruta_Normal = 0, Ruta_FAI = 1 };

class TRuta;

// The reader of claim files ("OLC"), which the contest scoring installs.
using TLectorRutaOLC = bool (*)(TRuta& ruta, const TStringNomFitx& nombre, DString& error);
void Instala_Lector_Ruta_OLC(TLectorRutaOLC lector);

class TRuta : public TTrackRutaBase {
public:
    // The parent is the route set, or none for routes built in memory.
    explicit TRuta(TElementoGPS* padre);
    ~TRuta() override;

    using TTrackRutaBase::Retorna_Val_Campo_Punto;

    // --- Element operations ---
    // All legs; modes 1 and 2 highlight, sub1 names the waypoint painted in full.
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    // The file name, then one leg (first index -k-1 for leg k) or the total distance.
    void Texto_Info(DString& texto, int sub1, int sub2, int reservado) override;
    // Destroys the waypoints and the road route; name, style and kind stay.
    void Vacia() override;
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // Option 1 reads an own route file only up to its extent line.
    bool Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                 const char* parametro) override;
    // Format tags "rte" (or none) and "gpx".
    bool GravaStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool LeeStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    // The waypoints and every leg geometry; false with neither waypoints nor stored extent.
    bool Calcula_Extension(TRectCoord& rect) override;
    int Indice_Punto(TElementoGPS* sub) override;
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    bool Admite_Visible() override;
    // Also gives a default file name and keeps start and finish of a four-point FAI
    // triangle on one spot.
    void Marca_Modificado() override;
    bool Esta_Modificado() override;
    int Modos_Arrastre(int modo) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    // A new waypoint (a copy of a dragged waypoint, or at the position) after the index.
    bool Inserta_Punto(const TPuntoCoord& posicion, int anterior, int siguiente, TElementoGPS* origen,
                       DString& error, int reservado) override;
    // A dropped route gives copies of its waypoints and is destroyed.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    int Comandas_Extra() override;
    // Bit 1 of `reservado`: asked by the data tree.
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    // Fields 1204 colour, 1205 line width, 1206 ground width, 1207 kind.
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;

    // --- The line of points: each waypoint, then the vertices of its leg geometry ---
    int Num_Puntos() override;
    bool Existe_Punto(int indice) override;
    bool Rango_Campo(int id, double& minimo, double& maximo, bool unidades_base, int primero, int ultimo) override;
    double Retorna_Distancia_Total() override;
    double Distancia_Punto(int indice) override;
    double Distancia_Punto_Tramo(int tramo, int vertice) override;
    const char* Nombre_Tramo_Punto(int indice) override;
    int Busca_Punto_Distancia(double distancia) override;
    bool Descompone_Indice(int indice, int& elemento, int& sub) override;
    bool Retorna_Val_Campo_Punto(int id, int elemento, int sub, TValCampo& valor, bool unidades_base,
                                 bool con_unidad) override;
    bool Hay_Altitudes() override;
    bool Tiene_Ruta_Carretera() override;
    // `distancia`: the metres still to go in leg `tramo`.
    bool Tiempo_Tramo(int tramo, double distancia, double& segundos_tramo, TDifTemps& tiempo) override;
    // Each leg the larger of its direct (or road) distance and its geometry's length.
    double Distancia_Entre_Balizas(int primera, int segunda) override;
    bool Tiene_Geometria() override;
    bool Tramo_Tiene_Geometria(int marca) override;
    bool Punto_Mas_Cercano(int marca, const TPuntoCoord& posicion, TDatosBuscaPolilinea& datos) override;

    // --- Own virtual operations ---
    // The values of waypoint i in the route: leg distance, bearing, number, glide ratio.
    virtual bool Retorna_Val_Campo_Baliza(int i, int id, TValCampo& valor, bool unidades_base, bool con_unidad);
    virtual void Invierte();
    virtual void Intercambia_Balizas(int p, int q);

    // --- Editing ---
    // Deletes waypoint i; the leg that ended there loses its geometry.
    void Borra_Baliza(int i);
    // The colour, copied into every leg geometry.
    void Asigna_Color(uint32_t color);
    // Azimuth in radians from waypoint i-1 to i; 0 for the first or past the end.
    double Rumbo_Tramo(int i) const;
    // Square metres of the closed polygon, positive when it runs clockwise.
    double Area() const;
    // The total distance less the cylinders (once at the ends, twice at a turnpoint).
    double Distancia_FAI();
    double Altura_Maxima() const;
    double Altura_Minima() const;
    // The sum of the climbs from waypoint to waypoint.
    double Desnivel_Acumulado() const;
    // Empties this route and takes the file name, number and copies of the
    // waypoints of the other (without leg geometries).
    void Copia(const TRuta& origen);
    void Anyade_Punto(const TPuntoCoord& posicion, const char* nombre);
    // A waypoint with an empty name gets the default route-waypoint name.
    void Nombra_Baliza(TBaliza& baliza);
    // A new waypoint of the route at the position: default name, route symbol.
    TBaliza* Nueva_Baliza(const TPuntoCoord& posicion);
    // Hangs the geometry (or none) on leg i: its start vertex, style, extent and length.
    void Asigna_Polilinea_Tramo(TPolilineaCoords* geometria, int i);
    // The terrain profile, made empty on the first call.
    TPolilineaCoords& Polilinea_Perfil();
    // Swaps the waypoint lists and the road routes of the two routes.
    void Intercambia(TRuta& otra);
    // Copies colour and widths into the style of every leg geometry.
    void Aplica_Estilo_Tramos();

    // --- Drawing and mouse editing ---
    void Pinta_Tramos(IDCcoord& dc, bool resaltada, int completa, int primera, int ultima, bool marcas);
    void Pinta_Flecha_Tramo(IDCcoord& dc, const TPointIG& p, const TPointIG& q);
    void Pinta_Goma(IDCcoord& dc, int indice, const TPointIG& raton, TBaliza* enganche, bool insertando,
                    bool moviendo);
    bool Edita_Punto(IDCcoord& dc, int64_t& indice, const TPuntoCoord& posicion, TBaliza* copia, bool moviendo);
    void Pinta_Seleccion(IDCcoord& dc, int i, TElementoGPS* alternativas);
    bool Busca_Tramo_Cercano(const TPuntoCoord& posicion, int& tramo, int& vertice, int& vertice_siguiente);
    bool Inserta_Punto_Tramo(const TPuntoCoord& posicion);

    // --- Files ---
    bool Abre_RTE(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_extension);
    bool Lee_RTE(TFicheroULX& fichero, DString& error, TMonitorProc* monitor, bool solo_extension);
    bool Lee_Ozi(TFicheroULX& fichero, const DString& primera, DString& error);
    bool Lee_Magellan(TFicheroULX& fichero, const DString& primera, DString& error);
    bool Graba_RTE(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Escribe_RTE(TFicheroULX& fichero, DString& error, TMonitorProc* monitor);
    bool Lee_GPX(const TStringNomFitx& nombre, DString& error);
    // The first "rte" element of a GPX root.
    bool Lee_Rutas_GPX(TItemXML& raiz, DString& error);
    bool Lee_Rte_GPX(TItemXML& rte, DString& error);
    bool Graba_GPX(DString& error);
    void Escribe_Rte_GPX(TEscritorXML& xml) const;
    // The Magellan route file of device transfers.
    static bool Escribe_Magellan(const TRuta& ruta, const TStringNomFitx& nombre, DString& error);
    // IGC task declaration: the first record with the declaration, then one record
    // per waypoint.
    bool Escribe_Registros_C(TFicheroULX& fichero, const TTemps& fecha_vuelo) const;
    void Lee_Registro_C(const char* linea, bool primero);
    // The file name part without folder and extension, as route files name a route.
    DString Nombre_Ruta() const;

    int32_t num_ruta = -1;
    int32_t ancho_linea = 1;
    float ancho_real = -1.0f;
    TTempsUTC fecha_declaracion;
    DString id_tarea;
    // Read from an OziExplorer route file: not saved back as one.
    uint8_t formato_ozi = 0;
    // The file of several routes this one was read from, until it is saved in a
    // file of its own: reopening that file gives the route back.
    TStringNomFitx fichero_origen;
    // Nonzero while the contest scoring finds the route a scored triangle.
    uint32_t triangulo_concurso = 0;
    std::unique_ptr<TPolilineaCoords> perfil;
    int32_t tipo_ruta = Ruta_Normal;
    // The last known position of the first waypoint.
    TPuntoCoord inicio_recordado;
    // The further routes of a file holding several, until the route set takes them.
    std::unique_ptr<VectorP<TRuta>> subrutas;
    std::unique_ptr<TRutaOnRoad> ruta_carretera;

private:
    // Metres of leg i as the distances count it.
    double Longitud_Tramo(int i);
    bool Altitud_Baliza(int i, double& altitud) const;
    // Some waypoint has an altitude.
    bool Alguna_Altitud() const;
    // Takes the routes read from a file: the first into this one, the others as
    // sub-routes; false with the text when none has waypoints.
    bool Toma_Rutas_Leidas(VectorP<TRuta>& leidas, DString& error);
    void Lee_Linea_R(const DString& linea);
    void Lee_Linea_P(const DString& linea, const TCabeceraLineas& cabecera, TBaliza& baliza);
};
