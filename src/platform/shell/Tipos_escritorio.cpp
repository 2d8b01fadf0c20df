/*
 * Registers a file type for the user by writing files below the XDG data folder and running the
 * desktop's own tools on them. Registration first checks its input, then writes the MIME package,
 * copies the icon, refreshes the MIME database, rewrites the program's desktop entry and makes
 * that entry the default. The first failing step ends it with an error text, and what earlier
 * steps wrote stays in place. The helpers escape text for the format it goes into, XML or desktop
 * entry.
 */
#include "platform/shell/Tipos_escritorio.h"

#include "platform/system/Carpetas_xdg.h"
#include "platform/system/Procesos.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Writes beside the target and renames over it, so a reader finds either the old file or the whole
// new one.
bool Escribe(const fs::path& ruta, const std::string& texto, std::string& error)
{
    const fs::path temporal = ruta.string() + ".tmp";
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f << texto;
        // Flushing pushes the buffered text out, so a full disk shows up here; a failed open does
        // too, as the stream is then already in error. The enclosing block closes the file before
        // the rename.
        if (!f.flush()) {
            error = "cannot write " + temporal.string();
            return false;
        }
    }
    std::error_code e;
    fs::rename(temporal, ruta, e);
    if (e) error = "cannot write " + ruta.string() + ": " + e.message();
    return !e;
}

// Runs a desktop tool; false with an error text naming it.
bool Herramienta(const std::vector<std::string>& args, std::string& error)
{
    int estado = 0;
    // args must not be empty: args[0] is both the program and the name in the error text.
    if (const int e = Ejecuta_Programa(args, estado)) {
        error = args[0] + " cannot be started: " + std::strerror(e);
        return false;
    }
    if (estado != 0) error = args[0] + " failed (status " + std::to_string(estado) + ")";
    return estado == 0;
}

std::string Escapa_XML(const std::string& t)
{
    std::string r;
    for (char c : t) {
        // One pass over the input, so the ampersand of an added entity is not escaped again.
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

// The Exec value of a program path: quoted as an argument ('"', '`', '$' and '\'
// escaped, '%' doubled), then escaped as a desktop-entry string ('\' doubled).
std::string Exec_Programa(const std::string& programa)
{
    // Example: /a$b becomes "/a\$b" in the first loop and "/a\\$b" in the second, quotes included.
    // A reader undoes the two layers in the opposite order.
    std::string argumento = "\"";
    for (char c : programa) {
        // strchr also finds the terminating zero of its list, hence the test of c first.
        if (c && std::strchr("\"`$\\", c)) argumento += '\\';
        argumento += c;
        if (c == '%') argumento += '%';
    }
    argumento += '"';
    std::string valor;
    for (char c : argumento) {
        if (c == '\\') valor += '\\';
        valor += c;
    }
    // %F stays outside the quotes and is not doubled, so it remains a field code that the desktop
    // replaces with the files.
    return valor + " %F";
}

// The types the entry already lists, from its MimeType line.
std::vector<std::string> Tipos_De_Entrada(const fs::path& entrada)
{
    // An entry that does not exist yet cannot be opened and gives an empty list.
    std::vector<std::string> tipos;
    std::ifstream f(entrada);
    for (std::string linea; std::getline(f, linea);) {
        if (linea.rfind("MimeType=", 0) != 0) continue;
        std::istringstream lista(linea.substr(std::strlen("MimeType=")));
        for (std::string t; std::getline(lista, t, ';');)
            if (!t.empty()) tipos.push_back(t);
    }
    return tipos;
}

bool Escribe_Entrada(const fs::path& entrada, const std::string& tipo, const std::string& programa,
                     std::string& error)
{
    // The whole entry is written anew and only its list of types survives, so other changes made
    // to it by hand are lost. With "a/x;" listed, adding b/y gives "a/x;b/y;"; adding a/x again
    // changes nothing.
    std::vector<std::string> tipos = Tipos_De_Entrada(entrada);
    if (std::find(tipos.begin(), tipos.end(), tipo) == tipos.end()) tipos.push_back(tipo);
    std::string texto = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=ZarvoGPS\n"
                        "Comment=Maps, GPS data and flights\n"
                        "Exec=" +
                        Exec_Programa(programa) +
                        "\n"
                        "Terminal=false\n"
                        // The installed program's icon: this entry hides the installed
                        // entry of the same name.
                        "Icon=zarvogps\n"
                        "Categories=Education;Geography;\n"
                        "MimeType=";
    for (const std::string& t : tipos) texto += t + ";";
    return Escribe(entrada, texto + "\n", error);
}

// Letters, digits and the few signs of MIME types and extensions.
bool Texto_Seguro(const std::string& t, const char* signos)
{
    // isalnum may accept more under some locales, so bytes from 0x80 up are excluded explicitly.
    for (unsigned char c : t)
        if (!(std::isalnum(c) && c < 0x80) && !(c && std::strchr(signos, c))) return false;
    return !t.empty();
}

} // namespace

bool Registra_Tipo_Escritorio(const TTipoEscritorio& tipo, const std::string& programa, std::string& error)
{
    // The size test protects the index after it: ".IGC" passes, "." and "IGC" do not. The texts
    // let through need no escaping in the XML, the file names or the MimeType list below.
    if (tipo.extension.size() < 2 || tipo.extension[0] != '.' || !Texto_Seguro(tipo.extension.substr(1), "") ||
        !Texto_Seguro(tipo.tipo_mime, "/.+-") || tipo.tipo_mime.find('/') == std::string::npos) {
        error = "not a file type: " + tipo.extension + " " + tipo.tipo_mime;
        return false;
    }
    // A line break would end the Exec line and turn the rest of the path into further lines of the
    // entry.
    if (programa.empty() || programa.find_first_of("\r\n") != std::string::npos) {
        error = "the program path cannot go into a desktop entry: " + programa;
        return false;
    }
    const fs::path datos = Carpeta_Base_XDG("XDG_DATA_HOME", "/.local/share");
    const fs::path mime = datos / "mime";
    const fs::path iconos = datos / "icons/hicolor/scalable/mimetypes";
    const fs::path aplicaciones = datos / "applications";
    std::error_code e;
    // The result in e is not examined; a folder that cannot be made shows as the failure of the
    // write into it.
    for (const fs::path& carpeta : {mime / "packages", iconos, aplicaciones}) fs::create_directories(carpeta, e);

    std::string nombre = tipo.tipo_mime;
    // "application/x-foo" becomes "application-x-foo". The package's icon element and the
    // installed SVG must share this name, or the theme lookup misses the icon.
    std::replace(nombre.begin(), nombre.end(), '/', '-');
    std::string patron = "*" + tipo.extension;
    // ".IGC" is registered as "*.igc".
    for (char& c : patron) c = char(std::tolower((unsigned char)c));
    const std::string paquete = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                "  <mime-type type=\"" +
                                tipo.tipo_mime + "\">\n    <comment>" + Escapa_XML(tipo.descripcion) +
                                "</comment>\n    <icon name=\"" + nombre + "\"/>\n    <glob pattern=\"" + patron +
                                "\"/>\n  </mime-type>\n</mime-info>\n";
    if (!Escribe(mime / "packages" / (nombre + ".xml"), paquete, error)) return false;

    // copy_file clears e on success, so an error left over from making the folders does not count
    // here.
    fs::copy_file(tipo.icono, iconos / (nombre + ".svg"), fs::copy_options::overwrite_existing, e);
    if (e) {
        error = "cannot install the icon " + tipo.icono + ": " + e.message();
        return false;
    }
    // The order matters: the database is rebuilt from the package just written, and the entry must
    // be in place before xdg-mime names it as the default.
    return Herramienta({"update-mime-database", mime.string()}, error) &&
           Escribe_Entrada(aplicaciones / Entrada_Escritorio, tipo.tipo_mime, programa, error) &&
           Herramienta({"xdg-mime", "default", Entrada_Escritorio, tipo.tipo_mime}, error);
}

} // namespace platform
