#pragma once
// The value of one data field as an element answers it (TValCampo), and the field
// lists that tables, grids and settings keep (TCampos of TDatosCampo entries) with
// their text form "3,10:2,16,".

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TDibIGyMask;

class TValCampo {
public:
    TValCampo() = default;
    TValCampo(double v, const char* t, TDibIGyMask* i) : icono(i), valor(v), texto(t) {}

    double Valor() const { return valor; }
    // Truncated toward zero.
    int32_t Entero() const { return static_cast<int32_t>(valor); }

    TDibIGyMask* icono = nullptr; // symbol bitmap of an icon field, not owned
    void* dato = nullptr;         // object behind a structured value, not owned
    int32_t auxiliar = 0;
    double valor = 0; // base units until formatted
    DString texto;
    int32_t unidad = 0; // unit of valor after formatting; 0 = not converted
};

class TCampos;

class TDatosCampo {
public:
    explicit TDatosCampo(int32_t id_campo = 0) : id(id_campo) {}
    ~TDatosCampo();
    TDatosCampo(const TDatosCampo&) = delete;
    TDatosCampo& operator=(const TDatosCampo&) = delete;

    // Appends an id to the sub-list, creating it.
    TDatosCampo& Anyadir_Subcampo(int32_t id_campo);
    // The sub-list, created empty when missing.
    TCampos& Retorna_Subcampos();
    const TCampos* Subcampos() const { return subcampos_; }

    int32_t id;
    int32_t usuario1 = 0, usuario2 = 0; // for the list's user
    int32_t parametro = -1;             // -1 = none
    DString texto;

private:
    TCampos* subcampos_ = nullptr;
};

// An owning list of field entries; an id may appear more than once.
class TCampos : public VectorP<TDatosCampo> {
public:
    TCampos() : VectorP<TDatosCampo>(20, 10, true) {}

    // Appends an entry (parameter -1, empty text) and returns it.
    TDatosCampo& Anyadir_Campo(int32_t id);
    // Index of the first entry with the id, -1 when absent.
    int Busca_Campo(int32_t id) const;
    // Deletes the first entry with the id.
    void Borra_Campo(int32_t id);
    // Takes the entry at the index out of the list; the caller owns it (null outside).
    TDatosCampo* Quita_Indice(int indice);
    // Empties the list and appends the ids and texts of the source (parameters, user
    // integers and sub-lists are not copied).
    void Copia(const TCampos& origen);
    // Appends the entries of a text "id[:param],..." (empty parts skipped, non-numeric
    // ids read as 0, negative ids dropped); never fails.
    void Lee_Texto(const char* texto);
    // Appends the text form: each id, ":" and the parameter when above 0, and ",".
    void Retorna_Texto(DString& texto) const;
};
