#include "tracks/Lineas_texto.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"

bool Abre_Lectura_Texto(TFicheroULX& f, const TStringNomFitx& nombre, DString& error)
{
    if (f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return true;
    error = IdiomaGPS.Error_Abrir(nombre.c_str());
    return false;
}

bool Lee_Lineas_Texto(const TStringNomFitx& nombre, Vector<DString>& lineas, DString& error)
{
    TFicheroULX f;
    DString texto;
    if (!Abre_Lectura_Texto(f, nombre, error)) return false;
    if (!f.Lee_Todo(texto)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    f.Cierra();
    texto.Separa("\n", lineas, -1, true);
    // Lines that end in CR LF.
    for (int i = 0; i < lineas.Num(); i++)
        if (lineas.Elem(i).Ultimo_Caracter() == '\r') lineas.Elem(i).Borra_Caracteres('\r');
    return true;
}
