/*
 * Runs a coordinate dialog without knowing its class: an installed function makes it, and
 * Pide_Coordenada() fills a request and executes it. The maker is kept in one pointer for the
 * whole program, so a later installation replaces the earlier one.
 */
#include "app/mainwindow/Pide_coordenada.h"

#include <memory>

namespace {

TCreaDialogoCoordenadas crea_dialogo = nullptr;

} // namespace

void Instala_Dialogo_Coordenadas(TCreaDialogoCoordenadas crea)
{
    crea_dialogo = crea;
}

bool Pide_Coordenada(TPuntoCoord& punto, const char* titulo, bool opcion1, bool opcion2, int opcion3, int opcion4,
                     const char* etiqueta, DString* texto, TVisor_ZarvoGPS* visor)
{
    // Owned here, so the dialog is deleted on every way out.
    std::unique_ptr<TDialogoCoordenadas> dialogo(crea_dialogo ? crea_dialogo() : nullptr);
    if (!dialogo) return false;
    TPeticionCoordenada peticion;
    peticion.titulo = titulo;
    peticion.opcion1 = opcion1;
    peticion.opcion2 = opcion2;
    peticion.opcion3 = opcion3;
    peticion.opcion4 = opcion4;
    if (etiqueta && texto) {
        peticion.etiqueta = etiqueta;
        peticion.texto = texto;
    }
    peticion.visor = visor;
    return dialogo->Ejecuta(punto, peticion);
}
