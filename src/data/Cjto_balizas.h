#pragma once
// TBalizasBase: the owning waypoint list that waypoint sets, routes and tracks share,
// with its stored extent, searches by name and position and drops into the list.
// TBalizas: the waypoint set of one file, with its file formats
// (Cjto_balizas_ficheros.cpp), its own attachments, an optional database link, field
// values, the proximity test of the moving map and its drawing
// (Cjto_balizas_dibujo.cpp).

#include "base/Vectores_dg.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Elemento_gps.h"

#include <memory>

class IDCcoord;
class TContenedor;
class TEscritorXML;
class TFicheroULX;
class TItemXML;
class TPointIG;
struct TRect;

class TBalizasBase : public TElementoGPS {
public:
    TBalizasBase(uint8_t tipo, TElementoGPS* padre);
    ~TBalizasBase() override;

    // For "UPT" writes the Magellan file; any other extension: false, no error text.
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    // Every waypoint with its radius as margin; without waypoints the stored extent.
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;
    // The waypoints too: a saved list reports no change.
    void Marca_Guardado() override;

    int Primera_Baliza() const { return balizas.Primero(); }
    int Num_Balizas() const { return balizas.Num(); }
    bool Existe_Baliza(int i) const { return balizas.Existe(i); }
    TBaliza& Retorna_Baliza(int i) const { return balizas.Elem(i); }

    // Inserts with the vector's rule (negative index: append); the set becomes the
    // waypoint's parent; marks the set modified when asked. Returns the index used.
    int Anyadir_Baliza(TBaliza* baliza, int indice, bool marca);
    // Destroys the waypoint at the index; an index past the end does nothing.
    void Borra(int indice);
    void Copia_Balizas(const TBalizasBase& otro);
    bool Existe_Nombre(const TBaliza& baliza) const;
    int Indice_Baliza(const TBaliza* baliza) const;
    // Ignoring case; -1 when none.
    int Busca_Baliza_Nombre(const char* nombre) const;
    // By great-circle distance, the first of equals; -1 for an empty list.
    int Baliza_Mas_Cercana(const TPuntoCoord& posicion) const;
    // Swaps the waypoints of both sets; each waypoint gets its new set as parent.
    void Intercambia_Listas(TBalizasBase& otro);

    // Writes every waypoint as an element of that name.
    void Escribe_Elementos_GPX(TEscritorXML& xml, const char* hijo) const;
    // Reads the children of the element with that name ("wpt", "rtept", "Placemark").
    bool Lee_Elementos_GPX(TItemXML& elemento, const char* hijo, DString& error);
    // The first free "prefix" + three digits, from a counter all lists share; the
    // description becomes empty. No prefix: the setting "Default_Wpt_Name".
    void Nombre_Baliza_Defecto(TBaliza& baliza, const char* prefijo);
    // Writes the Magellan file to the set's file name.
    bool Escribe_UPT(DString& error) const;
    // A Magellan waypoint sentence for every waypoint.
    void Escribe_Sentencias_WPL(TFicheroULX& f) const;
    // Recomputes the stored extent from the waypoints.
    void Recalcula_Extension();

    TRectCoord extension;
    // The set came from a file without display settings: waypoints are written
    // without display, font and attachment lines.
    bool fichero_simple = false;
    VectorP<TBaliza> balizas{20, 10, true};
};

class TBalizas : public TBalizasBase {
public:
    explicit TBalizas(TElementoGPS* padre);
    ~TBalizas() override;

    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    TContenedor* Retorna_Contenedor(int sub) override;
    void Vacia() override;
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // Option 1: header only (the own file stops at its extent line).
    bool Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                 const char* parametro) override;
    bool GravaStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool LeeStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    bool Admite_Guardar() override;
    bool Es_Formato_Exportacion(const TStringNomFitx& nombre) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    bool Admite_Visible() override;
    void Nombre_Por_Defecto() override;
    bool Contiene(TElementoGPS* elemento) override;
    void Marca_Modificado() override;
    bool Esta_Modificado() override;
    int Modos_Arrastre(int modo) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    int Comandas_Extra() override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    // The waypoint icon set of the symbols folder, offered when a symbol is chosen.
    DString Retorna_Fichero_Simbolos() override;

    // Drawing: the whole set, and one page of the printed list (true while rows remain).
    void Pinta_Balizas(IDCcoord& dc, bool rapido);
    // The screen point of every waypoint (one per slot), y -10000 for those that are
    // hidden, outside the drawing rectangle or not convertible; the count of the others.
    int Puntos_Visibles(IDCcoord& dc, TPointIG* puntos);
    bool Pinta_Lista(IDC& dc, const TRect& pagina, int& indice);

    // A new waypoint with the default name at the position, appended and drawn.
    void Anyade_Baliza_En(IDCcoord& dc, const TPuntoCoord& posicion, const char* simbolo);
    void Ordena_Por_Nombre();
    void Ordena_Por_Campo(int id, bool ascendente);
    // Distances to the position (at most 200 waypoints), then sorted by them.
    void Calcula_Distancias(const TPuntoCoord& posicion);
    // The waypoint becomes a copy of the first with every name joined by ",".
    void Une_Nombres(TBaliza& baliza);
    // The nearest waypoint with attachments whose circle holds the position; null
    // when none or the set holds more than 2000 waypoints.
    TBaliza* Baliza_Proxima(const TPuntoCoord& posicion);
    bool Lee_Linea_Adjunto(const char* linea);

    // File formats.
    bool Abre_WPT(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera);
    bool Lee_WPT(TFicheroULX& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera);
    // Waypoint files of the types map plug-ins declare.
    static bool Es_Formato_PlugIn(const TStringNomFitx& nombre);
    bool Lee_PlugIn(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Guarda_WPT(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Escribe_WPT(TFicheroULX& fichero, DString& error, TMonitorProc* monitor);
    bool Lee_GPX(const TStringNomFitx& nombre, DString& error);
    void Simbolo_BMP_Hermano(const TStringNomFitx& nombre);
    bool Guarda_GPX(DString& error);
    bool Lee_LOC(const TStringNomFitx& nombre, DString& error);
    bool Lee_UPT(const TStringNomFitx& nombre, DString& error);
    bool Lee_GS(const TStringNomFitx& nombre, DString& error);

    // Set when the set was read from an OziExplorer file: it is not saved back as one.
    bool origen_ozi = false;
    std::unique_ptr<TContenedor> contenedor;

private:
    bool Lee_OziExplorer(TFicheroULX& fichero, const DString& primera, DString& error);
    void Ordena_Seleccion(bool (*antes)(const TBaliza&, const TBaliza&, const void*), const void* dato);
};

// The title of the file dialog that opens an element of that type; other types
// leave the text as it was.
void Titulo_Abrir_Elemento(const TElementoGPS& elemento, DString& texto);
