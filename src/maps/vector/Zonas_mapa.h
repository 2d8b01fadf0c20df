#pragma once
// TZonaMapa: a vector map held wholly in memory (polylines with their layers, the
// projection, an outline, the extents and scale) and its own binary zone file
// ".zna" (".mpv" the same), read in versions 1 to 27 and written in 27. The road
// networks object belongs to the editable map; a plain zone has none.

#include "coords/Punto_proy.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "maps/vector/Polilineas.h"

#include <memory>
#include <vector>

class TFicheroULX;
class TRedesMapaMPV;

class TZonaMapa : public TMapaVectorialBase {
public:
    static constexpr int32_t Version_Actual = 27;

    explicit TZonaMapa(TElementoGPS* padre, uint8_t tipo = Tipo_Zona_Mapa);
    ~TZonaMapa() override;

    // --- Files (Zonas_mapa_fichero.cpp) ---
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Abre_Cabecera(const char* fichero, DString& error, TMonitorProc* monitor, TPolilineaCoords* contorno,
                       bool solo_cabecera) override;
    // By extension; `sistema` the file's point form (0 UTM, 1 degrees).
    bool Lee_Cabecera(const DString& nombre, DString& error, int& sistema, TMonitorProc* monitor);
    bool Abre_Fichero_ZNA(TFicheroULX& f, const DString& nombre, DString& error);
    bool Lee_Cabecera_ZNA(TFicheroULX& f, DString& error, int& sistema);
    // The whole file; a failed read leaves a new empty zone.
    bool Lee_ZNA(const DString& nombre, DString& error, TMonitorProc* monitor);
    bool Lee_Poligonos(TFicheroULX& f, DString& error, int sistema, TMonitorProc* monitor);
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Graba_Poligonos(TFicheroULX& f, int sistema, TMonitorProc* monitor, int version);
    // The polylines as a vector drawing in the projection and datum, saved by the
    // file's extension.
    bool Exporta_Dibujo(const DString& nombre, DString& error, TMonitorProc* monitor, TProyeccion& proyeccion,
                        int datum);
    // German text maps, GML and OpenAir airspaces (".dbx", ".gml", ".txt").
    static bool Es_Formato_Texto(const TStringNomFitx& nombre);
    // The header read (`cabecera`) reads a German text map's header and GML and
    // OpenAir files whole; the full read reads a German text map whole and the other
    // two unless the header read has just read that file.
    bool Lee_Formato_Texto(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool cabecera);
    bool Lee_DBX(const DString& nombre, DString& error, bool solo_cabecera, TMonitorProc* monitor);
    // Without `leer`, true at once.
    bool Lee_GML(const DString& nombre, DString& error, bool leer, TMonitorProc* monitor);
    bool Lee_Espacios_Aereos(const DString& nombre, DString& error, bool leer, TMonitorProc* monitor);
    // Points of the polylines shown at the scale value (all below 1e-9).
    int Num_Puntos(double valor);
    TStringNomFitx Retorna_Nombre_Guardar() override;

    // --- Element operations (Zonas_mapa.cpp) ---
    void Vacia() override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Campo_Editable(int id) override { return id == 805 || id == 812 || id == 819; }
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return 1; }
    bool Admite_Guardar() override;
    bool Es_Formato_Exportacion(const TStringNomFitx& nombre) override;
    bool Contiene(TElementoGPS* elemento) override;
    void Marca_Modificado() override;
    bool Esta_Modificado() override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    bool Retorna_Proyeccion(TProyeccion& destino) override;

    // --- Vector map operations ---
    using TParteVectorial::Pinta;
    void Pinta(IDCcoord& dc) override { polilineas.Pinta_Polilineas(dc); }
    TCapasPolilineas& Capas() override { return polilineas.capas; }
    TCapasPolilineas* Capas_Secundarias() override;
    double Escala() override;
    void Pon_Escala(double escala) override;
    bool Tiene_Escala() override { return escala_inversa > 1e-6; }
    TProyeccion& Proyeccion() override { return polilineas.proyeccion; }
    void Cambia_Proyeccion(TProyeccion& proyeccion) override;
    int64_t Memoria_Usada(bool recalcula) override;
    bool Vacio() override { return polilineas.Num_Polilineas() == 0; }
    bool Sin_Imagen() override { return true; }
    void Recalcula_Extremos(TMonitorProc* monitor) override;
    void Polilinea_Cercana(const TPuntoCoord& c, TSeleccionVectorial& seleccion, double tolerancia,
                           double escala) override;
    bool Visible_En_3D() override { return pinta_3d; }
    // With the 3-D display flag, every polyline's 3-D drawing.
    void Pinta_3D(IDC3D& dc) override;
    // Without an address index: the nearest line, else the polygon at the point, with
    // the line's kilometre post; the line named so that reaches the kilometre
    // (Zonas_mapa_direcciones.cpp).
    bool Coordenada_a_GeoCode(const TPuntoCoord& c, double tolerancia, TGeoCode& direccion, int opcion,
                              TProyeccion* proyeccion, double escala) override;
    int Busca_GeoCode(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int reservado, int maximo,
                      DString& mensaje) override;

    TCjtoPolilineasCoords polilineas;
    TRectCoord extension;
    double escala_inversa = 0;
    double escala_calculada = 0;
    TPolilineaCoords contorno;
    // Set by the editable map, which owns it.
    TRedesMapaMPV* redes = nullptr;
    int32_t memoria = 0;
    // Kept as read and written back unchanged.
    bool flag_llevado = true;
    std::vector<uint8_t> bloque_llevado;
    bool pinta_3d = false;

protected:
    // The end of a text format's read: the data on the working datum, the extents,
    // the projected points, and the polygons by area.
    void Termina_Lectura_Texto(TMonitorProc* monitor);
    // The road networks' section; a plain zone writes an empty one.
    void Graba_Redes(TFicheroULX& f);
    void Graba_Indice_Geocodes(TFicheroULX& f);
};
