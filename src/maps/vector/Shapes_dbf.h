#pragma once
// The attribute table of a shapefile layer or drawing: TShapesDBFParser opens a DBF
// with its layer description and makes every column a data field registered by name
// ("ShapesDBF::" + column); TDatosShapeDBF stands for one record and answers the
// element field interface from it, so that grids, scripts and styles read and edit
// a shape's attributes like any other field. Sets of elements are written as new
// tables the same way.

#include "data/Campos.h"
#include "data/Elemento_gps.h"
#include "data/Registro_atributos.h"

#include <memory>

class TDatosAuxDBF;
class TDatosShapeDBF;
class TLectorFormulas;
class TParserDBF;

class TShapesDBFParser : public TElementoGPS {
public:
    static constexpr const char* Prefijo_Campo = "ShapesDBF::";

    explicit TShapesDBFParser(TElementoGPS* padre = nullptr);
    ~TShapesDBFParser() override;

    // Opens a table and its description: `prt` when given, else "<name>.PRT", else
    // "default.PRT" beside the table.
    bool Abre(const DString& nombre, DString& error, TMonitorProc* monitor, const char* prt = nullptr);
    // Writes a new table with one record per element and one column per field entry.
    bool Guarda_DBF(const DString& nombre, const TCampos& lista, const VectorP<TElementoGPS>& elementos,
                    DString& error, TMonitorProc* monitor);
    void Cierra();

    int Num_Registros() const;
    // Column of a registered field id, -1 when none.
    int Indice_Campo(int id) const;
    bool Vincula_Registro(int registro, TDatosShapeDBF& shape);
    // Binds the shape to the record, appending one when it is past the end; the
    // record, or -1 without a table or for a negative record.
    int Asigna_Registro(TDatosShapeDBF& shape, int registro);
    bool Borra_Registro(int registro);
    // The table that edits go to: the first edit moves the table to a private
    // temporary copy of its file, so that the file opened changes only when the
    // map is saved; nullptr without a table.
    TParserDBF* Tabla_Escritura();
    // The file the table was opened from (not its working copy).
    const TStringNomFitx& Fichero_Tabla() const { return fichero_tabla_; }
    bool Tiene_Estilos() const;
    void Cache_To_Ram(TMonitorProc* monitor, int64_t limite);
    void Libera_Cache();
    void Ordena_Por_Campo(int id, TMonitorProc* monitor);
    // Every record whose column of the id holds the text; false when none.
    bool Busca_Registros(int id, const DString& texto, VectorP<TDatosShapeDBF>& resultado);

    TParserDBF* Tabla() const { return tabla_.get(); }
    const TDatosAuxDBF* Descripcion() const { return descripcion_.get(); }
    const TCampos& Campos() const { return campos_; }

    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

private:
    void Registra_Campos();

    std::unique_ptr<TDatosAuxDBF> descripcion_;
    TCampos campos_;
    std::unique_ptr<TParserDBF> tabla_;
    TStringNomFitx fichero_tabla_;
    TStringNomFitx copia_; // the working copy, empty until the first edit
};

class TDatosShapeDBF : public TRegistroAtributos {
public:
    explicit TDatosShapeDBF(TElementoGPS* padre = nullptr);
    ~TDatosShapeDBF() override;

    int Indice_Campo(int id) const;
    void Copia_Valores(TElementoGPS& otro) override;

    // Style answers; false without a reader, a description or the role bound.
    bool Retorna_Color(int32_t& color, bool segundo) const override;
    bool Retorna_Simbolo(DString& simbolo) const override;
    bool Retorna_Nombre_DBF(DString& nombre) const override;
    bool Retorna_Capa(int& capa) const override;
    bool Retorna_Sentido(int& sentido) const override;
    bool Retorna_Marca(bool& marca) const override;
    // Writes the change date and the area (m², stored in hectares) when bound.
    void Guarda_Cambios(double area) override;
    // The formula with each variable's value read from its column.
    double Evalua_Formula(TLectorFormulas& formula) const;

    void Vacia() override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;

    TShapesDBFParser* lector = nullptr; // not owned
    int32_t registro = 0;
    bool marca = true;

private:
    // The trimmed text of the record's column; empty when it cannot be read.
    DString Texto(int columna) const;
    DString Texto_Rol(int32_t id) const;
    // Writes the text into every column of the field id.
    void Escribe_Id(int32_t id, const DString& texto);
};
