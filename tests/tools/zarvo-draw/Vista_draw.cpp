#include "Vista_draw.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

TCarpetaPropia::TCarpetaPropia()
{
    char plantilla[] = "/tmp/zarvo-draw-XXXXXX";
    if (::mkdtemp(plantilla)) carpeta_ = plantilla;
    if (!carpeta_.empty()) ::setenv("ZARVOGPS_HOME", carpeta_.c_str(), 1);
}

TCarpetaPropia::~TCarpetaPropia()
{
    std::error_code e;
    if (!carpeta_.empty()) std::filesystem::remove_all(carpeta_, e);
}

bool Prepara_Proyeccion(const std::string& nombre, TProyeccion& proyeccion, std::string& error)
{
    DString e;
    if (Lista_Datums().Num_Datums() == 0 && !Lista_Datums().Lee(e)) {
        error = e.Std();
        return false;
    }
    static std::unique_ptr<TIdiomaDefGPS> idioma;
    if (!idioma) {
        idioma = std::make_unique<TIdiomaDefGPS>((Retorna_Directorio_Exe() + "/Idioma.DEF").c_str());
        if (!idioma->Inicializa(0, e, 0)) {
            error = e.Std();
            return false;
        }
    }
    if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    if (proyeccion.Set_Nombre(nombre.c_str()) && proyeccion.Calcula()) return true;
    error = "unknown projection " + nombre;
    return false;
}

void Ajusta_Rejilla(double km, double grados, int sistema)
{
    TConfigBase& c = Config_Base();
    c.Escala_Rejilla_UTM.Pon(km);
    c.Pinta_Rejilla_UTM.Pon(km > 0);
    c.Pinta_Labels_Rejilla_Proy.Pon(true);
    c.Escala_Rejilla_Grados.Pon(grados);
    c.Pinta_Rejilla_Grados.Pon(grados > 0);
    c.Pinta_Labels_Rejilla_Grad.Pon(true);
    c.Sistema.Pon(sistema);
    c.Vision_Nocturna.Pon(false);
    c.Map_Scale_Roler.Pon(true);
    c.PintarBrujula.Pon(2);
}
