#pragma once
// Fields registered by name at run time (ids from 10000): the one registry of the
// program, TCamposRegistrados, with the "LXQM FIELD:" definition lines that IGC files
// carry; and the extra field values that a track point keeps in a small element of
// its own, TDatosExtraCampos.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <mutex>

class TCampos;

class TCampoRegistrado {
public:
    int32_t id = 0;
    DString nombre;   // the key, compared exactly ("Wpt:", "Trk:", "TrkPnt:" prefixes)
    DString etiqueta; // the long name shown
    int32_t tipo_unidad = 0;
    int32_t tipo_elemento = -1; // 33 "TrkPnt", 2 "Wpt", 0 "Trk", else -1
};

// Fields are never removed, so an id stays valid for the whole run. Every call takes
// the registry's lock.
class TCamposRegistrados {
public:
    static constexpr int32_t Primer_Id = 10000;
    static constexpr const char* Prefijo_Linea = "LXQM FIELD:";

    TCamposRegistrados() = default;
    TCamposRegistrados(const TCamposRegistrados&) = delete;
    TCamposRegistrados& operator=(const TCamposRegistrados&) = delete;

    // The id of the field of that name, registered now when new; registering a known
    // name with another kind changes its kind and keeps its label.
    int32_t Registra_Campo(const char* nombre, const char* etiqueta, int32_t tipo_unidad);
    int32_t Busca_Campo_Nombre(const char* nombre) const;
    // The name (not the label) of a registered id, null when none.
    const char* Nombre_Campo(int32_t id) const;
    // False (and nothing changed) for an id that is not registered.
    bool Etiqueta_Campo(int32_t id, DString& etiqueta) const;
    bool Tipo_Unidad_Campo(int32_t id, int& tipo) const;
    int Num_Campos() const;
    // Appends the ids registered for an element type, in registration order.
    void Anyade_Campos_Tipo(int32_t tipo_elemento, TCampos& campos) const;

    // "LXQM FIELD:" name "," long name "," kind; false and empty for an unknown id.
    bool Escribe_Linea_Campo(int32_t id, DString& texto) const;
    // Registers the field of a definition line: its name is the first part, its kind
    // the integer of the last part and its label everything between, commas
    // included; -1 when the line has fewer than three parts.
    int32_t Lee_Linea_Campo(const char* linea);

private:
    const TCampoRegistrado* Campo(int32_t id) const;

    mutable std::mutex bloqueo_;
    VectorP<TCampoRegistrado> campos_{10, 10, true};
};

// The registry of the program, made on first use.
TCamposRegistrados& CamposRegistrados();

class TDatoRegDEC {
public:
    int32_t id = 0;
    double numero = 0;
    DString texto;
};

// The values a track point keeps of fields it does not store itself: one record per
// field id. Its parent is the point.
class TDatosExtraCampos : public TElementoGPS {
public:
    explicit TDatosExtraCampos(TElementoGPS* punto) : TElementoGPS(Tipo_Auxiliar, punto) {}

    void Copia(const TDatosExtraCampos& otro);
    int Busca_Campo(int32_t id) const;
    int Num_Datos() const { return datos_.Num(); }

    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;

private:
    VectorP<TDatoRegDEC> datos_{2, 10, true};
};
