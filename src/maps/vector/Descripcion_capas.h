#pragma once
// The layer description of a shapes table (a ".PRT" text beside the DBF): which DBF
// fields carry a shape's name, layer, route number and one-way direction, how field
// values map to colours and symbols, and how each field is shown (hidden,
// conditional, read-only, chosen from a list), which fields record the date and area
// of a change, and whether the table is copied into memory. Fields are named in the
// file; once the table's fields are registered, the description answers by field id.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TValCampo;

// A role of a DBF field, with an optional table that translates its values.
class TRelacionDbfPolyZarvo {
public:
    class TTablaRels {
    public:
        DString clave, valor;
    };

    // Sets the field name and parses `tabla` ("key=value,..."), emptied first.
    void Asigna(const DString& campo, const DString& tabla);
    // The value of the first pair whose key is the text; else the text unchanged.
    void Traduce(DString& texto) const;
    bool Ligada() const { return id >= 0; }

    int32_t id = -1;
    DString campo;
    Vector<TTablaRels> tabla{0, 10};
};

class TItemListaCampoAuxDBF {
public:
    DString codigo;   // the text stored in the table
    DString etiqueta; // the text shown
};

// How one field is shown and edited.
class TDatoAuxCampoDBF {
public:
    int32_t id = -1;
    DString nombre;
    bool visible = true;
    int32_t id_condicion = -1;
    DString campo_condicion;
    DString valor_condicion;
    bool modificable = true;
    Vector<TItemListaCampoAuxDBF> lista{10, 10};
};

class TTipoValColor {
public:
    DString codigo;
    int32_t color = 0; // 0x00BBGGRR
};

class TTipoValIcono {
public:
    DString codigo;
    DString simbolo;
};

class TDatosAuxDBF {
public:
    // Reads a description into this object; false (nothing changed) when the file
    // cannot be opened.
    bool Lee_PRT(const DString& ruta);
    // Binds the id to every part of the description that names the field; true when
    // the field has settings of its own.
    bool Asigna_Id_Campo(const char* nombre, int32_t id);
    // The field has a value list: `tipo` becomes 20.
    bool Es_Lista(const char* nombre, int& tipo) const;
    int Busca_Campo(const char* nombre) const;
    int Busca_Campo_Id(int32_t id) const;
    // The visible flag; with settings also the condition's field id and value.
    bool Retorna_Visibilidad(int32_t id, int32_t& id_condicion, DString& valor_condicion) const;
    bool Es_Modificable(int32_t id) const;
    bool Tiene_Lista(int32_t id) const;
    // Appends one value per list entry (number = index, text = label); true when
    // that makes more than one value.
    bool Retorna_Valores(int32_t id, VectorP<TValCampo>& valores) const;
    // From the stored code (the value's text, or its number as an index) to the list
    // index and label.
    bool Valor_Lista(int32_t id, TValCampo& valor) const;
    void Codigo_Lista(int32_t id, int indice, DString& texto) const;
    bool Busca_Color(const DString& texto, int32_t& color, bool segundo) const;
    bool Busca_Icono(const DString& texto, DString& simbolo) const;
    int32_t Campo_Fecha() const { return id_fecha; }
    // A colour, second colour, symbol, one-way, name or layer is bound.
    bool Tiene_Estilos() const;

    int32_t id_color = -1;
    int32_t id_color_b = -1;
    int32_t id_icono = -1;
    int32_t id_fecha = -1;
    int32_t id_area = -1;
    TRelacionDbfPolyZarvo capa;
    TRelacionDbfPolyZarvo nombre;
    TRelacionDbfPolyZarvo num_ruta;
    TRelacionDbfPolyZarvo sentido;
    bool cache = false;
    Vector<TDatoAuxCampoDBF> campos{10, 10};
    Vector<TTipoValColor> colores{10, 10};
    Vector<TTipoValColor> colores_b{10, 10};
    Vector<TTipoValIcono> iconos{10, 10};
    DString campo_fecha;
    DString campo_area;
    DString campo_color;
    DString campo_color_b;
    DString campo_icono;

private:
    void Lee_Linea_Campo(const DString& seccion, const DString& propiedad, const DString& valor);
    TDatoAuxCampoDBF& Campo(const DString& nombre);
    const TDatoAuxCampoDBF* Campo_Id(int32_t id) const;
};
