#include "app/mainwindow/Formularios_fotos.h"

#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

namespace {

TMuestraAsociado& Visor()
{
    static TMuestraAsociado visor;
    return visor;
}

} // namespace

void Instala_Visor_Asociados(TMuestraAsociado muestra)
{
    Visor() = std::move(muestra);
}

TWizardFotos& Wizard()
{
    static TWizardFotos wizard;
    return wizard;
}

void Instala_Wizard_Fotos(TWizardFotos wizard)
{
    Wizard() = std::move(wizard);
}

bool Muestra_Imagen_Asociada(QWidget* principal, TElementoGPS* elemento, const char* fichero)
{
    if (!Visor()) return false;
    Visor()(principal, elemento, fichero);
    return true;
}

namespace {

constexpr int Linea_Abrir_Fotos = 21;

// 2301: a photo folder chosen by the user opens as a photo group.
void Abre_Carpeta_Fotos(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    DString carpeta(ConfigGPS->Fotos.c_str());
    DString mensaje(IdiomaFotos.Texto(Linea_Abrir_Fotos));
    if (!Elige_Carpeta(IdiomaGPS.Texto(1), mensaje.Sin_Ampersand(), carpeta, Vector<DString>(1, 1), nullptr))
        return;
    ConfigGPS->Fotos = carpeta.c_str();
    DString error;
    v->Abre_Fotos(carpeta.c_str(), error);
}

// 2303: the selected track (else the first) and the first photo group in the wizard.
void Fotos_En_Track(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !Wizard() || v->Vuelos.Vuelos.Num() == 0 || v->Cjto_Fotos->Num_Hijos() == 0) return;
    TElementoGPS* track = v->Seleccionado;
    if (!track || track->Tipo() != Tipo_Track) track = &v->Vuelos.Vuelo(0);
    VectorP<TElementoGPS> grupos(10, 10, false);
    v->Cjto_Fotos->Retorna_Hijos(grupos);
    Wizard()(&f, track, &grupos.Elem(0));
    v->Actualiza_Vista(0, nullptr);
}

} // namespace

void Registra_Comandas_Fotos(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {2301}, Abre_Carpeta_Fotos);
    Registra<TAForm_Pentaloc>(t, {2303}, Fotos_En_Track);
}
