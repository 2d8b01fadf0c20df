#pragma once
// TListaProyecciones: the registry holding one template of every projection class in
// a fixed order, then the transverse Mercator definition files of the "projections"
// folder and the earth-centred projection. One global object, ListaProyecciones.

#include "coords/Proyecciones.h"

#include <string>

class TListaProyecciones {
public:
    TListaProyecciones() : lista_(20, 20) {}

    // Fills the registry; the definition files are read from the "projections"
    // folder of the program folder (or of the given one). Called once, after the
    // datum list is read.
    void Rellena();
    void Rellena(const std::string& carpeta_programa);
    void Vacia() { lista_.Vacia(); }

    int Num() const { return lista_.Num(); }
    DString Nombre(int i) const { return lista_.Elem(i).Nombre(); }
    int Tipo(int i) const { return lista_.Elem(i).tipo; }
    TProyeccionVirtual& Proyeccion(int i) const { return lista_.Elem(i); }
    bool Es_Sistema_Display(int i) const { return lista_.Elem(i).Es_Sistema_Display(); }
    bool Admite_Uso(int i, bool explicito) const { return lista_.Elem(i).Admite_Uso(explicito); }

    TProyeccionVirtual* Busca_Tipo(int tipo) const;
    // The projection of the display setting `Sistema`.
    TProyeccionVirtual* Proyeccion_Sistema() const;
    // By short or long name (case ignored) or by one whole entry of the other names
    // (case and accents ignored).
    TProyeccionVirtual* Busca_Nombre(const char* texto) const;

private:
    VectorP<TProyeccionVirtual> lista_;
};

extern TListaProyecciones ListaProyecciones;
