/*
 * Creates or names temporary files and lists them, so that whatever is still listed is deleted at
 * destruction. The public calls hold bloqueo_ for their whole run; the mutex is not recursive, so
 * they must not call one another, and Primer_Numero_Libre relies on its caller's lock. A new file
 * takes its number from the counter and a scan of the folder, and its random part from mkstemps.
 */
#include "base/Archivos_temporales.h"

#include "base/Config_base.h"
#include "base/Ficheros_sistema.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

TGestorArchivosTemporales GestorTemporales;

namespace {

// The extension without a leading dot and with no path separator, so that it can
// only name a file inside the temporary folder.
DString Extension_Segura(const char* extension)
{
    DString ext(extension ? extension : "");
    if (ext.Caracter(0) == '.') ext.Quita_Inicio(1);
    ext.Reemplaza_Caracter('/', '_');
    ext.Reemplaza_Caracter('\\', '_');
    return ext;
}

DString Con_Extension(const DString& nombre, const DString& ext)
{
    DString r(nombre);
    if (!ext.Es_Vacia()) r << "." << ext;
    return r;
}

} // namespace

TGestorArchivosTemporales::~TGestorArchivosTemporales()
{
    for (int i = archivos_.Num() - 1; i >= 0; i--)
        if (archivos_.Existe(i)) archivos_[i].Borra_Fichero();
    archivos_.Vacia();
}

int TGestorArchivosTemporales::Primer_Numero_Libre(const TStringNomFitx& carpeta, const DString& ext)
{
    // Numbers taken by "TEMP<n>.<ext>" or "TEMP<n>-<any>.<ext>" in the folder.
    std::set<long> usados;
    TStringNomFitx mascara;
    mascara.Pon_Dir_Nombre(carpeta, Con_Extension("TEMP*", ext));
    TIteradorFitx it(mascara);
    while (it.Siguiente()) {
        const std::string nombre = it.Nombre().Std();
        // The digits start at index 4, right after "TEMP". Names with no digits or more than nine
        // are passed over, which keeps stol and the int counter in range.
        size_t fin = 4;
        while (fin < nombre.size() && nombre[fin] >= '0' && nombre[fin] <= '9') fin++;
        if (fin == 4 || fin - 4 > 9) continue;
        const std::string resto = nombre.substr(fin);
        // What follows the digits must be the bare extension or "-", some text and the extension.
        // For "tmp", "TEMP12-ab3.tmp" leaves "-ab3.tmp" and marks 12 as used. Without an extension
        // the mask "-*" would also match names that have one, so a dot in the rest excludes them.
        const bool propio = Igual_Sin_Mayusculas(resto.c_str(), Con_Extension("", ext)) ||
                            (Coincide_Mascara(resto.c_str(), Con_Extension("-*", ext)) &&
                             (!ext.Es_Vacia() || resto.find('.') == std::string::npos));
        if (propio) usados.insert(std::stol(nombre.substr(4, fin - 4)));
    }
    int n = contador_;
    while (usados.count(n)) n++;
    return n;
}

TStringNomFitx TGestorArchivosTemporales::Nuevo_Archivo(const char* extension)
{
    std::lock_guard<std::mutex> l(bloqueo_);
    TConfigBase& config = Config_Base();
    // The setting is read only while the counter is still unset; a stored number below 1 starts
    // the count at 1.
    if (contador_ <= 0) contador_ = config.num_temp.Valor() > 0 ? config.num_temp.Valor() : 1;
    const TStringNomFitx carpeta(config.Temporal.Valor());
    const DString ext = Extension_Segura(extension);
    const int numero = Primer_Numero_Libre(carpeta, ext);
    contador_ = numero + 1;

    DString base("TEMP");
    base << numero;
    TStringNomFitx ruta;
    ruta.Pon_Dir_Nombre(carpeta, Con_Extension(base + "-XXXXXX", ext));
    std::string plantilla = ruta.Ruta_Sistema().Std();
    // mkstemps has to know how many characters follow the six X: for "tmp" that is 4, the dot
    // included.
    const int sufijo = ext.Es_Vacia() ? 0 : ext.Longitud() + 1;
    const int fd = ::mkstemps(plantilla.data(), sufijo);
    // mkstemps has already created the file and opened it. Only the name is wanted, so the
    // descriptor is closed and the empty file stays behind to hold that name.
    if (fd >= 0) {
        ::close(fd);
        ruta = plantilla.c_str();
    } else {
        ruta.Pon_Dir_Nombre(carpeta, Con_Extension(base, ext));
    }
    config.num_temp = contador_;
    archivos_.Anyadir(ruta);
    return ruta;
}

TStringNomFitx TGestorArchivosTemporales::Nombre_Temporal(const char* ruta)
{
    std::lock_guard<std::mutex> l(bloqueo_);
    // Only a file name goes into the temporary folder: never the folder itself or its parent.
    DString nombre = TStringNomFitx(ruta).Nombre();
    if (nombre.Es_Vacia() || nombre == "." || nombre == "..") nombre = "TEMP";
    TStringNomFitx r;
    r.Pon_Dir_Nombre(Config_Base().Temporal.Valor(), nombre);
    archivos_.Anyadir(r);
    return r;
}

void TGestorArchivosTemporales::Borra_Archivo(const char* ruta)
{
    std::lock_guard<std::mutex> l(bloqueo_);
    const TStringNomFitx buscada(ruta);
    // The search stops at the first entry equal to the path, and a path that was never registered
    // falls through without touching the disk.
    for (int i = 0; i < archivos_.Num(); i++) {
        if (!archivos_.Existe(i) || archivos_[i] != buscada) continue;
        // A file that stays keeps its name taken: later names move on.
        if (archivos_[i].Borra_Fichero()) contador_++;
        archivos_.Borra(i);
        return;
    }
}

void TGestorArchivosTemporales::Renombra_Archivo(const char* viejo, const char* nuevo)
{
    std::lock_guard<std::mutex> l(bloqueo_);
    const TStringNomFitx buscada(viejo);
    const TStringNomFitx destino(nuevo);
    for (int i = 0; i < archivos_.Num(); i++) {
        if (!archivos_.Existe(i) || archivos_[i] != buscada) continue;
        std::rename(buscada.Ruta_Sistema().c_str(), destino.Ruta_Sistema().c_str());
        archivos_[i] = destino;
        return;
    }
}
