/*
 * Decides whether script text may run: a file in a trusted folder passes silently, and for others
 * the user is asked. Permite_Ejecucion() relies on Ejecucion_Confiable() for the first test, and
 * the Always answer extends the configured list that this test reads, so the question is not
 * repeated for that folder.
 */
#include "app/mainwindow/Permiso_ejecucion.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Carpetas_confiables.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "platform/ui/Caja_mensaje.h"

namespace {

constexpr int Texto_Pregunta_Fichero = 611, Texto_Ejecutar = 612, Texto_Siempre = 613,
              Texto_Pregunta_Pagina = 614;
constexpr int Estilo_Pregunta = 48;

QString T(int linea)
{
    return Texto_Idioma(IdiomaGPS.Linea(linea));
}

} // namespace

bool Ejecucion_Confiable(const char* fichero)
{
    std::vector<std::string> entradas = Entradas_Lista(Config_Base().Local_Trusted_Folders.c_str());
    // Joined to the local copy at each call, so the program folder counts as trusted without being
    // stored in the configuration.
    entradas.push_back(Retorna_Directorio_Exe().Std() + "/");
    return En_Carpetas_Confiables(fichero, entradas);
}

bool Permite_Ejecucion(const char* fichero, TPermisoEjecucion que, QWidget* padre)
{
    if (Ejecucion_Confiable(fichero)) return true;
    DString texto;
    texto.Formatea(IdiomaGPS.Texto(que == TPermisoEjecucion::Fichero_Script ? Texto_Pregunta_Fichero
                                                                            : Texto_Pregunta_Pagina),
                   fichero ? fichero : "");
    // The answer follows the order of the buttons: 0 runs this once, 1 also stores the folder, and
    // any other value refuses.
    const int respuesta = ui::Caja_Opciones(texto.c_str(), IdiomaGPS.Texto(1), Estilo_Pregunta,
                                            {T(Texto_Ejecutar), T(Texto_Siempre), Texto_Cancelar()}, padre);
    if (respuesta == 1)
        Config_Base().Local_Trusted_Folders =
            Anyade_Carpeta_Lista(Config_Base().Local_Trusted_Folders.c_str(), fichero);
    return respuesta == 0 || respuesta == 1;
}
