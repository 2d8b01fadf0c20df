/*
 * Turns a help book, the configured language and a topic number into the path of an HTML page, and
 * opens it through the desktop as a file URL. The books follow different naming schemes, so each
 * language maps to three strings, one per book. The opening functions get their path from
 * Pagina_A_Abrir, which looks on disk and falls back to English.
 */
#include "app/settings/Ayuda_zarvogps.h"

#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "platform/shell/Escritorio.h"

namespace {

struct TIdiomaAyuda {
    const char* codigo;   // of the general help
    const char* sufijo;   // of the context help
    const char* concurso; // of the competition help
};

constexpr TIdiomaAyuda Ayuda_Ingles = {"en", "_uk", "_uk"};

// A language can lack its own version of some books: number 4 gives "ZarvoHelp_de.chm" but
// "ZarvoHelp_uk.chm" and "zarvoHELP_Competition_uk.chm".
TIdiomaAyuda Idioma_Ayuda()
{
    switch (Config_Base().num_idioma.Valor()) {
    case 1:
    case 8:
        return {"es", "_es", "_es"};
    case 2:
        return {"fr", "_fr", "_uk"};
    case 3:
        return {"it", "_it", "_uk"};
    case 4:
        return {"de", "_uk", "_uk"};
    default:
        return Ayuda_Ingles;
    }
}

DString Fichero_Ayuda(TLibroAyuda libro, const TIdiomaAyuda& idioma)
{
    switch (libro) {
    case TLibroAyuda::General:
        return DString("ZarvoHelp_") + idioma.codigo + ".chm";
    case TLibroAyuda::Contexto:
        return DString("ZarvoHelp") + idioma.sufijo + ".chm";
    case TLibroAyuda::Concurso:
        // Leaves the switch for the return below, so the function has a value to return on every
        // path.
        break;
    }
    return DString("zarvoHELP_Competition") + idioma.concurso + ".chm";
}

bool Abre_Pagina(const DString& pagina, DString& error)
{
    std::string fallo;
    if (platform::Abre_Url(platform::Url_Fichero(pagina.c_str()), fallo)) return true;
    error = fallo.c_str();
    return false;
}

} // namespace

DString Fichero_Ayuda_General()
{
    return Fichero_Ayuda(TLibroAyuda::General, Idioma_Ayuda());
}

DString Fichero_Ayuda_Contexto()
{
    return Fichero_Ayuda(TLibroAyuda::Contexto, Idioma_Ayuda());
}

DString Fichero_Ayuda_Concurso()
{
    return Fichero_Ayuda(TLibroAyuda::Concurso, Idioma_Ayuda());
}

DString Pagina_Ayuda(const char* fichero, int contexto)
{
    TStringNomFitx carpeta(fichero);
    carpeta.Quita_Extension();
    DString pagina = Retorna_Directorio_Exe() + "/help/" + carpeta + "/";
    // "ZarvoHelp_es.chm" with topic 12 gives "help/ZarvoHelp_es/12.html" under the program folder;
    // topic 0 is a page like the others, and only negatives give the index.
    if (contexto < 0)
        pagina += "index.html";
    else
        pagina << contexto << ".html";
    return pagina;
}

DString Pagina_A_Abrir(TLibroAyuda libro, int contexto)
{
    const DString pagina = Pagina_Ayuda(Fichero_Ayuda(libro, Idioma_Ayuda()), contexto);
    // The test is on the single page, so one topic absent in Spanish opens in English while the
    // rest stay Spanish.
    if (TStringNomFitx(pagina).Existe()) return pagina;
    return Pagina_Ayuda(Fichero_Ayuda(libro, Ayuda_Ingles), contexto);
}

bool Abre_Ayuda_General(DString& error)
{
    return Abre_Pagina(Pagina_A_Abrir(TLibroAyuda::General, -1), error);
}

bool Abre_Ayuda(void*, int contexto, DString& error)
{
    return Abre_Pagina(Pagina_A_Abrir(TLibroAyuda::Contexto, contexto), error);
}

bool Abre_Ayuda_Concurso(void*, DString& error)
{
    return Abre_Pagina(Pagina_A_Abrir(TLibroAyuda::Concurso, -1), error);
}
