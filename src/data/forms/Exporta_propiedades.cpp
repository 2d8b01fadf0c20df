// The popup's file actions of the property grid: the fields as a web page, and the
// element's file shown in the file manager.
#include "app/view/Pagina_web_tabla.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "base/Idioma_zarvogps.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "data/forms/Editores_propiedades.h"
#include "data/forms/Unit_frame_propiedades.h"
#include "drawing/Tdibigymask.h"
#include "platform/shell/Escritorio.h"
#include "platform/shell/gestor/Gestor_ficheros.h"

#include <filesystem>
#include <fstream>

namespace {

// The path is escaped because it lands in markup, where an ampersand in a folder name would be
// read as an entity.
std::string Imagen_Html(const std::string& ruta)
{
    return "<img border=\"0\" src=\"" + Escapa_HTML(ruta) + "\" width=\"32\" height=\"32\">";
}

// Appends one row for each existing field, then calls itself for the subfields with nivel + 1, so
// they follow their parent's row directly.
void Exporta_Filas_Web(TElementoGPS& e, const TCampos& campos, int nivel, std::string& html)
{
    for (int i = 0; i < campos.Num(); i++) {
        if (!campos.Existe(i)) continue;
        const TDatosCampo& d = campos.Elem(i);
        DString nombre;
        Retorna_Nombre_Campo(d.id, nombre);
        TValCampo v;
        e.Retorna_Val_Campo_Global(d.id, v, false, true);
        std::string valor;
        // Field 170 holds a model name without extension, and an empty one falls back to the
        // configured icon name. If the .bmp is missing, valor stays empty and the row is still
        // written.
        if (d.id == 170) {
            std::string modelo = v.texto.Es_Vacia() ? ConfigGPS->Nom_Icono_Volando_3D.Valor().Std() : v.texto.Std();
            modelo += ".bmp";
            std::error_code ec;
            if (std::filesystem::exists(modelo, ec)) valor = Imagen_Html(modelo);
        } else if (v.icono) {
            valor = Imagen_Html(v.icono->nombre.Std());
        } else {
            valor = Escapa_HTML(v.texto.Std());
        }
        html += "<tr><td>";
        // Each level indents by four non-breaking spaces, since a browser would collapse plain
        // ones; nivel 2 gives eight.
        for (int n = 0; n < nivel; n++) html += "&nbsp;&nbsp;&nbsp;&nbsp;";
        html += Escapa_HTML(nombre.Std()) + "</td><td>" + valor + "</td></tr>\n";
        if (d.Subcampos()) Exporta_Filas_Web(e, *d.Subcampos(), nivel + 1, html);
    }
}

} // namespace

// Without an element the page is still written, with an empty table, and counts as a success.
bool TFrame_Propiedades::Exporta_Web(const char* fichero, DString& error)
{
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Properties</title>\n"
                       "</head>\n<body>\n<table border=\"1\">\n<tr><th width=\"50%\"></th><th width=\"50%\"></th></tr>\n";
    if (elemento_) {
        TCampos campos;
        elemento_->Retorna_Campos(campos);
        Exporta_Filas_Web(*elemento_, campos, 0, html);
    }
    html += "</table>\n</body>\n</html>\n";
    std::ofstream f(fichero, std::ios::binary);
    f << html;
    // Closing flushes the buffer, so the test below covers a failed open, a failed write and a
    // failed final flush together.
    f.close();
    if (!f) {
        error.Formatea(IdiomaGPS.Texto(51), fichero);
        return false;
    }
    return true;
}

void TFrame_Propiedades::MenuExportWEBClick()
{
    TStringNomFitx nombre;
    // A false answer ends the action quietly, before a file is touched.
    if (!Pregunta_Nombre_Archivo(11, nombre, Guardar_Aviso, IdiomaMenu.Texto(Texto_Menu_Exporta_Web))) return;
    DString error;
    if (!Exporta_Web(nombre.c_str(), error)) {
        Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
        return;
    }
    std::string e;
    // The name is made absolute because a file URL cannot depend on the current folder.
    platform::Abre_Url(platform::Url_Fichero(std::filesystem::absolute(nombre.Std()).string()), e);
}

void TFrame_Propiedades::MenuViewExplorerClick()
{
    if (!elemento_) return;
    const std::string fichero = elemento_->fichero.Ruta_Sistema().Std();
    std::error_code ec;
    // An empty path has an empty parent, which is no directory, so an element without a file ends
    // here without a message.
    if (!std::filesystem::is_directory(std::filesystem::path(fichero).parent_path(), ec)) return;
    std::string error;
    if (!platform::Muestra_En_Gestor(fichero, error)) Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
}
