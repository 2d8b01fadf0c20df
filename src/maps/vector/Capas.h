#pragma once
// TCapaPolilineas: one layer of a vector map, its style, zoom range and road class,
// with an optional tree of sub-layers. TCapasPolilineas: one level of a layer tree.
// TCapasPolilineasMain: the main tree of a polyline set or a fast vector map.
// TCapasPolilineasGlobal: the program-wide default layers by id, read once from
// "global_layers.vlay". The text and binary forms are in Capas_ficheros.cpp.

#include "base/Vectores_dg.h"
#include "data/Atributos_lineas.h"
#include "data/Avisos_lectura.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <memory>

class TFicheroULX;
class TCapasPolilineas;
class TCjtoPolilineasCoords;

class TCapaPolilineas : public TElementoGPS {
public:
    TCapaPolilineas(TElementoGPS* padre, bool fija);
    ~TCapaPolilineas() override;

    void Retorna_Nombre(DString& texto) override;
    // The default name of an id from the language file; false when it has none.
    static bool Nombre_Defecto(int id, DString& texto);

    // Shown at a view of that many metres a pixel: visible, inside its zoom range and
    // inside that of the layer it is a sub-layer of.
    bool Visible_Escala(double metros_pixel);
    // The tree of sub-layers, made when absent.
    TCapasPolilineas& Subcapas();
    bool Tiene_Subcapas() const;
    // Id, name, style, active mark, scale limits, speed, icon and road class.
    void Copia_Estilo(const TCapaPolilineas& otra);
    // The style, then a deep copy of the sub-layers.
    void Copia(const TCapaPolilineas& otra);
    // Every descendant layer takes this style, keeping its name and id.
    void Impone_Propiedades();
    // Polylines linked to the descendant layers (not this one).
    int Num_Elementos_Subcapas() const;
    // The layer whose sub-layers hold this one, or null.
    TCapaPolilineas* Capa_Padre() const;
    // This layer or an enclosing one has the id.
    bool Pertenece_A_Capa(int id) const;
    TCjtoPolilineasCoords* Conjunto_Propietario() const;
    // False when hidden at that scale; else the layer's style into `atributos`.
    bool Aplica_Estilo(double metros_pixel, TAttrLines& atributos);

    // --- Element operations (Capas_elemento.cpp) ---
    void Retorna_Campos(TCampos& campos) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    // False for a field the layer does not have.
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;
    bool Campo_Editable(int id) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;
    void Marca_Modificado() override;
    int Modos_Arrastre(int modo) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    int Tipo_Hijos() override { return Tipo_Polilinea; }
    int Comandas_Extra() override { return fija ? 0 : 5; }
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    bool Admite_Visible() override { return true; }
    // The layer's stream: its owning set's polylines of this layer (the caller has
    // made the file binary).
    bool GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;

    // --- Stored forms ---
    // One layer line of the text form (the text after "LayerN="); false, and the
    // layer untouched, with fewer than two fields or a real field that is no number
    // or out of range.
    bool Lee_Linea_Texto(const DString& linea, const DString& carpeta);
    void Escribe_Linea_Texto(DString& linea) const;
    void Escribe_Binario(TFicheroULX& f, int version) const;
    // `profundidad`: nesting of the block that holds this record.
    bool Lee_Binario(TFicheroULX& f, int version, DString& error, const DString& carpeta, int profundidad);
    // The icon of `nombre_icono` from the symbol cache, under the base path when one
    // is given.
    void Carga_Icono(const DString& carpeta);

    int32_t id = 9000;
    bool activa = false;
    TAttrLines atributos;
    TAttrFont fuente;
    double escala_min = 0;
    double escala_max = 0;
    DString nombre;
    DString nombre_icono;
    float velocidad = 0;
    int8_t clase_routing = 0;
    bool fija = false;
    uint8_t mostrar_nombres = 1;
    int32_t tipo_global = -1;
    int32_t num_elementos = 0;
    std::unique_ptr<TCapasPolilineas> subcapas;
    bool ocultar_subcapas = true;
    uint64_t localizador = ~uint64_t(0);
    int32_t relleno_poligono = 0;

    // The layer is this one or lies under it.
    bool Contiene_Capa(const TCapaPolilineas* capa) const;

private:
    bool Pon_Campo(int id, const DString& texto, double numero);
};

class TCapasPolilineas : public TElementoGPS {
public:
    TCapasPolilineas(TElementoGPS* padre, bool fija);
    ~TCapasPolilineas() override;

    int Num() const { return capas.Num(); }
    TCapaPolilineas& Capa(int i) { return capas.Elem(i); }
    const TCapaPolilineas& Capa(int i) const { return capas.Elem(i); }
    // Depth first: a layer, its sub-layers, then the next layer.
    TCapaPolilineas* Busca_Capa(int id);
    // The id of the first layer of that exact name, or 0.
    int Busca_Capa_Nombre(const DString& nombre);
    // The first active layer's id; none: -1, or with `por_defecto` the first layer's
    // (0 for an empty tree).
    int Capa_Activa(bool por_defecto, bool con_subcapas);
    void Pon_Capa_Activa(TCapaPolilineas* capa);
    // The smallest id from 1 that no layer has.
    int Id_Libre();
    TCapaPolilineas& Anyade_Capa_Id(int id);
    // The id of the layer of that name, else a new layer's (an id below 0: the
    // level's count plus one). Null colours are left unset.
    int Anyade_Capa_Nombre(const DString& nombre, bool visible, double escala_max,
                           const uint32_t* color_linea, const uint32_t* color_relleno, float opacidad,
                           int id);
    // Deletes the layer when this level holds it; Quita_Capa looks in the
    // sub-layers too.
    bool Quita_Capa_Nivel(TCapaPolilineas* capa);
    bool Quita_Capa(TCapaPolilineas* capa);
    // Deletes, bottom-up, the layers without polylines and without sub-layers left.
    void Elimina_Vacias();
    // `num_elementos` 0 in the whole tree.
    void Reinicia_Contadores();
    // Every id, pre-order.
    void Lista_Ids(Vector<int32_t>& ids) const;
    void Vacia() override;
    // A deep copy of the other tree's layers in place of these.
    void Copia_Capas(const TCapasPolilineas& otro);

    // The top-level layer of the id: its style at that scale (true without one).
    bool Estilo_Capa(double metros_pixel, int id, TAttrLines& atributos);
    bool Capa_Visible(double metros_pixel, int id);
    // The outermost tree above the element through layers and trees.
    static TCapasPolilineas* Raiz(TElementoGPS* elemento);
    // The polyline set whose tree this is; null for other owners.
    TCjtoPolilineasCoords* Conjunto_Propietario() const;
    // The vector map above the element (or a chart's vector part); null when none.
    static TElementoGPS* Mapa_Vectorial(TElementoGPS* elemento);

    // --- Element operations (Capas_elemento.cpp) ---
    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return Num(); }
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;
    bool Contiene(TElementoGPS* elemento) override;
    int Modos_Arrastre(int modo) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    int Comandas_Extra() override { return 5; }
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    TStringNomFitx Retorna_Nombre_Guardar() override;
    bool GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor) override;

    // --- Stored forms (Capas_ficheros.cpp) ---
    // The ".vlay" text file.
    bool Abre(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
    bool Guarda_Como(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
    void Escribe_Texto(TFicheroULX& f, int sangria) const;
    // False for a nesting deeper than the limit, with the error. Layer lines with a
    // value that is no number or out of range are refused with a warning naming
    // their line; a text whose layers were all refused fails.
    bool Lee_Texto(TFicheroULX& f, const DString& carpeta, DString& error);
    // The binary block; a version of 0 or less writes 15.
    void Escribe_Binario(TFicheroULX& f, int version) const;
    bool Lee_Binario(TFicheroULX& f, DString& error, const DString& carpeta, int profundidad = 0);
    // What map readers call: the symbol pack beside the map registered, the block or
    // the text read, then the global layers loaded once.
    bool Lee_Binario_Mapa(TFicheroULX& f, DString& error, const DString& carpeta);
    bool Lee_Texto_Mapa(TFicheroULX& f, const DString& carpeta, DString& error);

    VectorP<TCapaPolilineas> capas{50, 50, true};
    bool fija = false;
    // Base path of the symbol bitmaps of the layers.
    DString carpeta;

private:
    // What a text read keeps over its nested trees: the line counted, the layers
    // read and the warnings.
    struct TLecturaTextoCapas {
        int64_t linea = 0;
        int leidas = 0;
        TAvisosLectura avisos;
    };
    bool Lee_Texto(TFicheroULX& f, const DString& carpeta, DString& error, TLecturaTextoCapas& lectura,
                   int profundidad);
    TCapaPolilineas* Busca_Activa(bool con_subcapas);
    void Quita_Activas();
};

class TCapasPolilineasMain : public TCapasPolilineas {
public:
    explicit TCapasPolilineasMain(TElementoGPS* padre) : TCapasPolilineas(padre, false) {}
};

class TCapasPolilineasGlobal : public TCapasPolilineas {
public:
    TCapasPolilineasGlobal() : TCapasPolilineas(nullptr, false) {}
    // Reads "global_layers.vlay" from the settings folder, else from the program
    // folder, once; a binary "global_layers.blay" there is tried first and, when it
    // cannot be read, the text file is read instead.
    bool Carga();
    // Writes "global_layers.vlay" into the settings folder.
    bool Guarda(DString& error);

    bool cargada = false;
    bool fallida = false;
};

// The program's one tree of default layers.
TCapasPolilineasGlobal& Capas_Globales();

// Nesting limit of layer blocks in both stored forms.
constexpr int Profundidad_Maxima_Capas = 32;
