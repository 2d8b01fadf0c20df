/*
 * Finds the update key file and checks an installer's signature with it; an exception during the
 * check counts as a failed signature.
 */
#include "net/Verificador_exe.h"

#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "tracks/Claus_zarvo.h"
#include "tracks/Cripto_hash.h"

DString Fichero_Clave_Actualizacion()
{
    const DString nombre = Config_Base().Update_Key_File.Valor();
    // An empty setting stays empty; joined to the folder, it would name the program folder itself.
    if (nombre.Es_Vacia() || *nombre.c_str() == '/') return nombre;
    DString ruta = Retorna_Directorio_Exe();
    if (!ruta.Es_Vacia() && ruta.c_str()[ruta.Longitud() - 1] != '/') ruta += "/";
    return ruta + nombre.c_str();
}

bool Verifica_Instalador(const char* fichero, const char* fichero_clave)
{
    const DString clave = fichero_clave ? DString(fichero_clave) : Fichero_Clave_Actualizacion();
    const TClausZarvo_Publica claves(clave.c_str());
    try {
        return TCriptoHash(claves).Verifica_Fichero(fichero);
    } catch (...) {
        return false;
    }
}
