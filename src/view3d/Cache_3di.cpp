/*
 * Keeps one entry for each name asked for, in a list searched in order and without regard to case.
 * A miss tries to read the model and stores the outcome, failure included.
 */
#include "view3d/Cache_3di.h"

#include "base/Ficheros_sistema.h"
#include "view3d/Carpetas_modelos.h"
#include "view3d/Objetos_3d.h"

TCache3DI::TCache3DI() = default;
TCache3DI::~TCache3DI() = default;

TCache3DI& Cache_3DI()
{
    static TCache3DI cache;
    return cache;
}

TObjeto3D* TCache3DI::Busca(const char* fichero)
{
    for (const TElemCache3DI& e : entradas_)
        if (Igual_Sin_Mayusculas(e.fichero.c_str(), fichero)) return e.fallido ? nullptr : e.modelo.get();
    TElemCache3DI e;
    e.fichero = fichero;
    e.modelo = std::make_unique<TObjeto3D>();
    DString mensaje;
    TStringNomFitx hallado;
    if (!e.modelo->Abre(fichero, mensaje) &&
        !(Busca_Modelo(fichero, hallado) && e.modelo->Abre(hallado.c_str(), mensaje))) {
        e.modelo.reset();
        e.fallido = true;
    }
    // Growing the vector moves the entries but not the models, so pointers already handed out stay
    // valid until Vacia.
    entradas_.push_back(std::move(e));
    return entradas_.back().modelo.get();
}

void TCache3DI::Vacia()
{
    entradas_.clear();
    // Forgotten as well, so that files added to the folders since are found.
    Olvida_Carpetas_Modelos();
}

void TCache3DI::Suma_Estadisticas_Texturas(TEstadisticaTexturas& e) const
{
    for (const TElemCache3DI& x : entradas_)
        if (x.modelo) x.modelo->Suma_Estadisticas_Texturas(e);
}
