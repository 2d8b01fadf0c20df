// Photo groups of the view: opening a group file, showing one photo, closing a group
// after the save question and reopening it from its file.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"

namespace {

// Lines of the general language section.
constexpr int Linea_Guardar_Cambios = 8;
constexpr int Linea_Fichero_Modificado = 52;
// The attached-files viewer shows a photo as an ordinary file.
constexpr int Modo_Foto = 0;

} // namespace

TElementoGPS* TVisor_ZarvoGPS::Abre_Fotos(const char* fichero, DString& error, const char* elegidas)
{
    TElementoGPS* grupo = Fabrica_Fotos().Crea_Fotos(Cjto_Fotos.get());
    if (!grupo)
        error = "Photo groups are not available";
    else if (Abre_Elemento(*grupo, fichero, error, -1, false, elegidas) && Cjto_Fotos->Anyade_Grupo(grupo)) {
        Actualiza_Vista(1, nullptr);
        return grupo;
    }
    Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
    delete grupo;
    return nullptr;
}

void TVisor_ZarvoGPS::Abre_Foto(TElementoGPS* foto)
{
    if (!foto || foto->Tipo() != Tipo_Foto || foto->fichero.Es_Vacia()) return;
    Muestra_Asociado(foto, foto->fichero.c_str(), Modo_Foto);
}

bool TVisor_ZarvoGPS::Pregunta_Guardar_Lista(VectorP<TElementoGPS>& lista)
{
    for (int i = lista.Num() - 1; i >= 0; i--) {
        DString texto = Formatea_Seguro(IdiomaGPS.Texto(Linea_Fichero_Modificado), {lista.Elem(i).fichero.c_str()});
        texto += " ";
        texto += IdiomaGPS.Texto(Linea_Guardar_Cambios);
        const int respuesta = Mensaje(texto.c_str(), Titulo_Mensajes(), Estilo_Si_No_Cancelar | Estilo_Pregunta, 0);
        if (respuesta == Respuesta_Cancelar) return false;
        if (respuesta != Respuesta_Si) lista.Quita(i);
    }
    return true;
}

bool TVisor_ZarvoGPS::Cierra_Fotos(TElementoGPS* grupo)
{
    if (!grupo || grupo->Tipo() != Tipo_Fotos) return false;
    VectorP<TElementoGPS> modificadas(10, 10, false);
    Cjto_Fotos->Anyade_Modificados(modificadas);
    if (modificadas.Num() > 0 && (!Pregunta_Guardar_Lista(modificadas) || !Guarda_Elementos(&modificadas)))
        return false;
    if (!Cjto_Fotos->Quita_Grupo(grupo)) return false;
    delete grupo;
    Pon_Objeto_Senyalado(nullptr);
    Pon_Objeto_Seleccionado(nullptr);
    // Whatever lists the group hears that it is gone.
    Cambio_Seleccion(nullptr);
    Actualiza_Vista(0, nullptr);
    return true;
}

void TVisor_ZarvoGPS::Recarga_Fotos(TElementoGPS* grupo)
{
    if (!grupo || grupo->Tipo() != Tipo_Fotos) return;
    const DString fichero = grupo->fichero;
    const bool cerrado = Cierra_Fotos(grupo);
    Actualiza_Vista(0, nullptr);
    if (!cerrado) return;
    DString error;
    Abre_Fotos(fichero.c_str(), error);
}
