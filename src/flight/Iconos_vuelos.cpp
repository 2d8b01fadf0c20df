/*
 * Finds, loads and draws the icon of a flight. TIconVuelo holds either an image of its own or a
 * flag that sends Icono_Actual to one of two default icons shared by the whole process. The
 * defaults are read when first drawn, and again after Reinicia. Every read goes through Lee, whose
 * false result moves the caller on to its next candidate file.
 */
#include "flight/Iconos_vuelos.h"

#include "base/Config_base.h"
#include "drawing/Idc.h"

#include "app/settings/Config.h"

namespace {

// Reads the file into the image; reader errors leave it empty.
bool Lee(TDibIGyMask& imagen, const char* fichero)
{
    // A null or empty name is an ordinary failure, so an unset setting simply leads to the next
    // candidate.
    if (!fichero || !*fichero) return false;
    DString error;
    try {
        return imagen.Lee_Fichero(fichero, error) && !imagen.Vacio();
    } catch (...) {
        // A reader that throws may leave part of an image; freeing it keeps Vacio() true, which
        // Carga_Si_Vacio relies on to try again.
        imagen.Libera();
        return false;
    }
}

DString En_Directorio(const DString& directorio, const char* nombre)
{
    TStringNomFitx f;
    f.Pon_Dir_Nombre(directorio.c_str(), nombre);
    return f;
}

} // namespace

DString Directorio_Iconos_Play()
{
    return Config_Base().IconsPlay.Valor();
}

void TIconDefecto::Carga_Si_Vacio()
{
    // The flag stops a nested call during the read from starting another. If every candidate
    // fails, the image stays empty and the next use tries the files again.
    if (cargando_ || !imagen_.Vacio()) return;
    cargando_ = true;
    if (!Lee(imagen_, Nombre_Configurado().c_str()) &&
        !Lee(imagen_, En_Directorio(Retorna_Directorio_Exe(), Nombre_Interno()).c_str()))
        Lee(imagen_, En_Directorio(Directorio_Iconos_Play(), Nombre_Interno()).c_str());
    cargando_ = false;
}

void TIconDefecto::Reinicia()
{
    imagen_.Libera();
    cargando_ = false;
}

DString TIconDefectoVolando::Nombre_Configurado() const
{
    return ConfigGPS ? ConfigGPS->Nom_Icono_Volando.Valor() : DString();
}

DString TIconDefectoCaido::Nombre_Configurado() const
{
    return ConfigGPS ? ConfigGPS->Nom_Icono_Parado.Valor() : DString();
}

TIconDefecto& Icono_Defecto_Volando()
{
    static TIconDefectoVolando icono;
    return icono;
}

TIconDefecto& Icono_Defecto_Caido()
{
    static TIconDefectoCaido icono;
    return icono;
}

void Reinicia_Iconos_Defecto()
{
    Icono_Defecto_Volando().Reinicia();
    Icono_Defecto_Caido().Reinicia();
}

void TIconVuelo::Carga(const char* fichero)
{
    imagen_.Libera();
    defecto_ = caido_ = false;
    fichero_ = fichero ? fichero : "";
    if (fichero_.Es_Vacia()) {
        Usa_Defecto();
        return;
    }
    // A relative "a.ico" is sought in the play-icons folder. A full path is tried as given and
    // then, by its file name alone, in that folder, which finds icons whose path came from
    // elsewhere.
    TStringNomFitx ruta = fichero_;
    if (!ruta.Es_Ruta_Completa()) ruta = En_Directorio(Directorio_Iconos_Play(), fichero_.c_str());
    if (Lee(imagen_, ruta.c_str())) return;
    if (Lee(imagen_, En_Directorio(Directorio_Iconos_Play(), ruta.Nombre().c_str()).c_str())) return;
    Usa_Defecto();
}

void TIconVuelo::Actualiza(const char* fichero)
{
    // The comparison is with the name last asked for, even if its file failed. A repeated call
    // therefore neither reads the disk again nor undoes a change to the landed icon.
    if (Compara_Sin_Mayusculas(fichero_.c_str(), fichero ? fichero : "") != 0) Carga(fichero);
}

void TIconVuelo::Usa_Defecto()
{
    imagen_.Libera();
    defecto_ = true;
}

void TIconVuelo::Caido()
{
    imagen_.Libera();
    defecto_ = false;
    caido_ = true;
}

TDibIGyMask& TIconVuelo::Icono_Actual()
{
    // Null means the flight's own image; the defaults are returned by reference, so flights share
    // one copy.
    TIconDefecto* defecto = defecto_ ? &Icono_Defecto_Volando() : caido_ ? &Icono_Defecto_Caido() : nullptr;
    if (!defecto) return imagen_;
    defecto->Carga_Si_Vacio();
    return defecto->Imagen();
}

void TIconVuelo::Dibuja(IDC& dc, const TPointIG& esquina)
{
    TDibIGyMask& icono = Icono_Actual();
    if (icono.Vacio()) return;
    const int w = icono.Retorna_Ancho(), h = icono.Retorna_Alto();
    // Source and target have the same size, so the icon is drawn unscaled with its top left at the
    // given corner.
    dc.Pinta_DibYMask(TRect(esquina.x, esquina.y, esquina.x + w, esquina.y + h), TRect(0, 0, w, h), icono);
}
