// Page templates with script blocks.
#include "script/Zarvoscript_html.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"

#include <string>

namespace {

constexpr std::string_view Marca_Inicio = "<@@@[", Marca_Fin = "]@@@>";

} // namespace

bool TZarvoScriptHtml::Ejecuta_Bloque(const DString& script, DString& error, DString& salida_bloque)
{
    if (OnRunBlock) return OnRunBlock(script, error, salida_bloque, 0);
    salida.Vacia();
    if (!Ejecuta(script.c_str(), error)) return false;
    salida_bloque = salida;
    return true;
}

bool TZarvoScriptHtml::Expande_Html(const char* plantilla, const char* prefijo, const char* salida_html,
                                    DString& error)
{
    DString leido;
    {
        TFicheroULX f;
        if (!f.Abre(plantilla, FITX_ULX_LECTURA | FITX_ULX_BINARIO) || !f.Lee_Todo(leido)) {
            error = IdiomaGPS.Error_Abrir(plantilla);
            return false;
        }
    }
    std::string pagina(leido.c_str(), size_t(leido.Longitud()));
    int bloques = 0;
    for (size_t inicio = pagina.find(Marca_Inicio); inicio != std::string::npos;
         inicio = pagina.find(Marca_Inicio)) {
        const size_t fin = pagina.find(Marca_Fin, inicio);
        if (fin == std::string::npos) break;
        if (++bloques > Max_Bloques) {
            error = "Too many script blocks in the page";
            return false;
        }
        const size_t cuerpo = inicio + Marca_Inicio.size();
        const std::string script = std::string(prefijo ? prefijo : "") + pagina.substr(cuerpo, fin - cuerpo);
        DString salida_bloque;
        if (!Ejecuta_Bloque(DString(script.c_str()), error, salida_bloque)) return false;
        pagina.replace(inicio, fin + Marca_Fin.size() - inicio, salida_bloque.c_str(), size_t(salida_bloque.Longitud()));
    }
    TFicheroULX f;
    if (!f.Abre(salida_html, FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) {
        error = "!!!!!!!!!!!!!!!!!";
        return false;
    }
    const bool escrito = f.Escribe(pagina.data(), int64_t(pagina.size()));
    if (!f.Cierra() || !escrito) {
        error = IdiomaGPS.Error_Crear(salida_html, f.Error());
        return false;
    }
    return true;
}
