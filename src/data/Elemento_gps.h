#pragma once
// TElementoGPS: the base of every data object (tracks and their points, routes,
// waypoints and their sets, charts, layers, elevation models, photos, the viewer):
// its file name, type code, hold counts, flag bits and parent, and the virtual
// operations through which views, lists, the data tree, scripts and transfers treat
// any element. Every operation has a default, so a subclass overrides only what
// concerns it. Operations that can fail on user data return false with a text.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <atomic>
#include <cstdint>

class IDC;
class IDCcoord;
class TCampos;
class TColorIG;
class TContenedor;
class TDibIGyMask;
class TFicheroULX;
class TMonitorProc;
class TPointIG;
class TProyeccion;
class TPuntoCoord;
class TRectCoord;
class TRectDouble;
class TThreadBlockElem;
class TValCampo;
class TVectorComandas;
struct TRect;

// Type codes of the element classes.
enum TipoElementoGPS : uint8_t {
    Tipo_Track = 0,
    Tipo_Ruta = 1,
    Tipo_Baliza = 2,
    Tipo_Balizas = 3,
    Tipo_Relieve = 6,
    Tipo_Polilinea = 7,
    Tipo_Mapa = 8,
    Tipo_Cjto_Polilineas = 9,
    Tipo_Zona_Mapa = 10,
    Tipo_Movil = 12,
    Tipo_Polar = 13,
    Tipo_Libro_Vuelos = 14,
    Tipo_Almanaque = 15,
    Tipo_Tramo_Track = 17,
    Tipo_Capa = 18,
    Tipo_Mapa_Vectorial = 20,
    Tipo_Indice_Mapas = 21,
    Tipo_Simulador = 22,
    Tipo_Dem = 23,
    Tipo_Visor = 24,
    Tipo_Cjto_Mapas = 25,
    Tipo_Vec_Vuelos = 26,
    Tipo_Vec_Balizas = 27,
    Tipo_Vec_Rutas = 28,
    Tipo_Relieves = 29,
    Tipo_Flota = 30,
    Tipo_Capas = 31,
    Tipo_Shape_DBF = 32,
    Tipo_Punto_Track = 33,
    Tipo_Cjto_Fotos = 34,
    Tipo_Fotos = 35,
    Tipo_Foto = 36,
    Tipo_Datos_Script = 39,
    Tipo_Nodo_Libro = 40,
    Tipo_Vuelo_Libro = 41,
    Tipo_GPS_Conectados = 42,
    Tipo_Auxiliar = 255,
};

// Bits of the flag byte.
enum : uint8_t {
    Flag_Nuevo = 0x01,                 // no saved file yet: saving asks for a name
    Flag_Guardar_Sin_Preguntar = 0x02, // saved to its own file on close without a question
    Flag_Visible = 0x04,
    Flag_Expandido = 0x08,    // its data-tree node is expanded
    Flag_Capa_De_Mapa = 0x10, // a layer made by a multi-layer map reader
    Flag_Modificado = 0x20,
};

// What an element's projected extent is asked into.
struct TExtensionProyectada {
    TRectCoord* rect = nullptr;
    TRectDouble* rect_proyectado = nullptr;
    TProyeccion* proyeccion = nullptr;
};

class TElementoGPS {
public:
    TElementoGPS(uint8_t tipo, TElementoGPS* padre);
    TElementoGPS(const TElementoGPS&) = delete;
    TElementoGPS& operator=(const TElementoGPS&) = delete;

    // --- Virtual operations, in their slot order ---
    virtual ~TElementoGPS();
    // Modes: 4 the view's normal paint, 1 the selection highlight, 2 the highlight
    // under the pointer; the indices name a sub-item (-1 none).
    virtual void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones);
    virtual void Texto_Info(DString& texto, int sub1, int sub2, int reservado);
    virtual void Retorna_Nombre(DString& texto);
    virtual TContenedor* Retorna_Contenedor(int sub);
    virtual bool Crea_Contenedor();
    virtual void Vacia();
    virtual bool Gravate(DString& error, TMonitorProc* monitor);
    virtual bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    virtual bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    virtual bool Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                         const char* parametro);
    // Format tags "WPT", "GPX"; null: the element's own format.
    virtual bool GravaStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor,
                             int reservado);
    virtual bool LeeStream(TFicheroULX& fichero, const char* formato, DString& error, TMonitorProc* monitor);
    virtual bool Es_Vacio();
    virtual bool Valida(DString& error);
    virtual TStringNomFitx Retorna_Nombre_Guardar();
    virtual void Cambia_Datum(int datum_anterior, int datum_nuevo);
    virtual bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad);
    virtual bool Retorna_Val_Campo_Punto(int id, int sub, TValCampo& valor, bool unidades_base,
                                         bool con_unidad);
    virtual int Reservado_19();
    virtual int Reservado_20();
    virtual bool Calcula_Extension(TRectCoord& rect);
    virtual bool Calcula_Extension_Proyectada(TExtensionProyectada& extension);
    virtual int Indice_Punto(TElementoGPS* sub);
    virtual bool Copia_En(int tipo, TElementoGPS* destino);
    virtual void Retorna_Hijos(VectorP<TElementoGPS>& hijos);
    virtual void Retorna_Subelementos(VectorP<TElementoGPS>& elementos);
    virtual int Num_Hijos();
    virtual TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono);
    virtual bool Admite_Guardar();
    virtual bool Es_Formato_Exportacion(const TStringNomFitx& nombre);
    virtual void Retorna_Campos(TCampos& campos);
    virtual void Retorna_Campos_Resumen(TCampos& campos);
    virtual bool Campo_Editable(int id);
    virtual bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error);
    virtual int Estado_Seguridad();
    virtual bool Anula_Seguridad(int modo);
    virtual bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento);
    virtual bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores);
    virtual bool Tiene_Valores_Campo(int id);
    virtual int Retorna_Tipo_Campo(int id);
    virtual int Reservado_41();
    virtual bool Carga_Inmediata(const TStringNomFitx& imagen);
    virtual bool Admite_Visible();
    virtual void Nombre_Por_Defecto();
    virtual bool Contiene(TElementoGPS* elemento);
    virtual bool Polilinea_Modificada(TElementoGPS* polilinea);
    virtual bool Borra_Polilinea(TElementoGPS* polilinea);
    virtual void Retorna_Ficheros(Vector<DString>& ficheros);
    virtual void Marca_Modificado();
    virtual bool Esta_Modificado();
    virtual void Marca_Guardado();
    virtual void Deselecciona();
    // Mode 1 asks about dragging on the map view, 2 inside the data tree; the answer
    // has bit 0 for the map and bit 1 for the tree.
    virtual int Modos_Arrastre(int modo);
    virtual bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo);
    virtual void Mueve_a(const TPuntoCoord& posicion, int sub);
    virtual void Pinta_Arrastre(IDC& dc, const TPointIG& punto, int sub);
    virtual bool Inserta_Punto(const TPuntoCoord& posicion, int anterior, int siguiente, TElementoGPS* origen,
                               DString& error, int reservado);
    virtual bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error);
    virtual bool Quita_Hijo(TElementoGPS* hijo);
    virtual bool Busca_Punto_Pantalla(const TPointIG& punto, IDCcoord* vista, int& indice);
    virtual bool Borra_Punto(int indice);
    virtual int Tipo_Hijos();
    // Bits 0, 1, 2 add commands 1906, 1907, 1908 to the element's context menu.
    virtual int Comandas_Extra();
    virtual bool Admite_Predeterminado();
    virtual void Guarda_Predeterminado();
    virtual bool Carga(TMonitorProc* monitor);
    virtual bool Retorna_Proyeccion(TProyeccion& proyeccion);
    virtual TPuntoCoord* Retorna_Coord(int sub);
    virtual bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado);
    virtual bool Colores_Lista(int fila, TColorIG& color_texto, TColorIG& color_linea);
    // A new element owned by the caller, or null.
    virtual TElementoGPS* Crea_Elemento_Derivado(const char* parametro);
    virtual int Indice_Hijo(TElementoGPS* hijo);
    virtual DString Retorna_Fichero_Simbolos();
    virtual bool Pinta_Val_Campo(IDC& dc, const TRect& celda, TColorIG fondo, int id, const TValCampo* valor);
    virtual bool Campo_Con_Dibujo(int id);
    virtual int Reservado_76();
    virtual bool Esta_Cargado();
    virtual bool Recarga(DString& error, int opcion, const char* parametro);
    virtual void Libera_Datos();
    virtual void Asigna_Val_Campo_Texto(int id, const char* texto, double numero);

    // --- Plain members ---
    TElementoGPS* Retorna_Padre() const { return padre_; }
    void Pon_Padre(TElementoGPS* padre) { padre_ = padre; }
    uint8_t Tipo() const { return tipo_; }
    // The element itself or the nearest ancestor of that type; null when none.
    TElementoGPS* Busca_Padre_Tipo(int tipo);

    uint8_t Flags() const { return flags_.load(std::memory_order_relaxed); }
    bool Tiene_Flag(uint8_t flag) const { return (Flags() & flag) != 0; }
    // Sets or clears the bits without touching the others, whatever thread changes
    // other bits at the same time.
    void Pon_Flag(uint8_t flag, bool activo);

    // Hold counts (changed only by TThreadBlockElem under its lock).
    uint32_t Num_Escritores() const;
    uint32_t Num_Lectores() const;

    // Gives the element a numbered file name not used by any existing file, from a
    // pattern with "%d"; a counter kept across calls makes every name new. False
    // (and fichero unchanged) without "%d" or when 101 tries found no free name.
    static bool Asigna_Nombre_Libre(TElementoGPS& elemento, const char* patron);
    // For each field of the list: its short or long name, ": ", the value with its
    // unit and two blanks.
    static void Texto_Campos(TElementoGPS& elemento, DString& texto, const TCampos& campos, bool cortos);

    TStringNomFitx fichero;

private:
    friend class TThreadBlockElem;

    // The bytes last, so that a subclass's small members fill the space after them.
    TElementoGPS* padre_;
    // Guarded by the hold's lock; wider than a byte so that many holds never wrap.
    uint32_t nblw_ = 0;
    uint32_t nblr_ = 0;
    uint8_t tipo_;
    std::atomic<uint8_t> flags_{Flag_Visible};
};
