#pragma once
// TCapaPolilineas: one layer of a vector map, its style, zoom range and road class,
// with an optional tree of sub-layers. TCapasPolilineas: one level of a layer tree.
// TCapasPolilineasMain: the main tree of a polyline set or a fast vector map.
// TCapasPolilineasGlobal: the program-wide default layers by id, read once from
// "global_layers.vlay". The text and binary forms are in Capas_ficheros.cpp.

#include "base/Vectores_dg.h"
#include "data/Atributos_lineas.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <memory>

class TFicheroULX;
class TCapasPolilineas;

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

    // --- Stored forms ---
    // One layer line of the text form (the text after "LayerN="); false with fewer
    // than two fields.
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
    // `num_elementos` 0 in the whole tree.
    void Reinicia_Contadores();
    void Vacia() override;
    // A deep copy of the other tree's layers in place of these.
    void Copia_Capas(const TCapasPolilineas& otro);

    // --- Stored forms (Capas_ficheros.cpp) ---
    // The ".vlay" text file.
    bool Abre(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
    bool Guarda_Como(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
    void Escribe_Texto(TFicheroULX& f, int sangria) const;
    // False for a nesting deeper than the limit, with the error.
    bool Lee_Texto(TFicheroULX& f, const DString& carpeta, DString& error, int profundidad = 0);
    // The binary block; a version of 0 or less writes 15.
    void Escribe_Binario(TFicheroULX& f, int version) const;
    bool Lee_Binario(TFicheroULX& f, DString& error, const DString& carpeta, int profundidad = 0);

    VectorP<TCapaPolilineas> capas{50, 50, true};
    bool fija = false;
    // Base path of the symbol bitmaps of the layers.
    DString carpeta;

private:
    TCapaPolilineas* Busca_Activa(bool con_subcapas);
    void Quita_Activas();
};

class TCapasPolilineasMain : public TCapasPolilineas {
public:
    explicit TCapasPolilineasMain(TElementoGPS* padre) : TCapasPolilineas(padre, false) {}
};

class TCapasPolilineasGlobal : public TCapasPolilineas {
public:
    TCapasPolilineasGlobal() : TCapasPolilineas(nullptr, true) {}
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
