/*
 * Hands the main window's installers two lambdas, for the picture viewer and the photos wizard,
 * plus a factory whose creators build the photo list, the media frame, the video wizard and the
 * recorder. The lambdas build their forms when they run, from the main form or document passed in
 * at that moment. The viewer is one shared window, the photos wizard lives for a single modal run,
 * the video wizard stays as a child of the main form, and the recorder belongs to whoever receives
 * the unique_ptr.
 */
#include "media/forms/Instala_media_forms.h"

#include "app/mainwindow/Formularios_fotos.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "data/Elemento_gps.h"
#include "media/Foto.h"
#include "media/Fotos.h"
#include "media/forms/Unit_form_visor_asociados.h"
#include "media/forms/Unit_form_wizard_fotos.h"
#include "media/forms/Unit_form_wizard_video.h"
#include "media/forms/Unit_frame_lista_fotos.h"
#include "media/forms/Unit_frame_media.h"
#include "tracks/Vol_gps.h"

#include <QDialog>
#include <QWidget>

namespace {

// The capture device recorded without a picture on screen.
class TGrabacion : public TGrabacionForm {
public:
    explicit TGrabacion(TDatos_ZarvoGPS* documento) : video_(documento) {}
    TVideoActual* Video() override { return &video_; }
    bool Inicia(DString& error) override { return video_.Inicia_Grabacion(error, false); }
    void Para() override { video_.Para_Grabacion(); }

private:
    TVideoZarvo video_;
};

} // namespace

void Instala_Media_Forms()
{
    Instala_Visor_Asociados([](QWidget* principal, TElementoGPS* elemento, const char* fichero) {
        // Without an element the attachments are null, and the viewer has just the file name to go
        // on.
        const TContenedor* adjuntos = elemento ? elemento->Retorna_Contenedor(-1) : nullptr;
        const QRect marco = principal ? principal->frameGeometry() : QRect();
        TForm_Visor_Asociados::Unico().Muestra(adjuntos, fichero, marco);
    });
    Instala_Wizard_Fotos([](QWidget* principal, TElementoGPS* track, TElementoGPS* fotos) {
        // The cast gives null for a null pointer as well as for another type, so without a GPS
        // track the wizard does not open.
        auto* vol = dynamic_cast<TVolGPS*>(track);
        if (!vol) return;
        TForm_wizard_fotos wizard(principal);
        if (auto* grupo = dynamic_cast<TFotos*>(fotos))
            wizard.Ejecuta_Grupo(vol, grupo);
        else if (auto* foto = dynamic_cast<TFoto*>(fotos))
            wizard.Ejecuta_Foto(vol, foto);
    });
    TFabricaMedia media;
    media.Lista_Fotos = [](QWidget* principal) { return new TFrame_Lista_Fotos(principal); };
    media.Media = [](QWidget* principal) { return new TFrame_Media(principal); };
    media.Wizard_Video = [](QWidget* principal, TVisor_ZarvoGPS* visor) {
        // Made once, a child of the main form; a visible wizard is left as it is.
        auto* wizard = dynamic_cast<TForm_Wizard_Video*>(
            principal->findChild<QDialog*>("TForm_Wizard_Video", Qt::FindDirectChildrenOnly));
        if (!wizard) {
            wizard = new TForm_Wizard_Video(principal);
            // The map is given once, on creation; later openings keep it and change just the visor
            // through Inicia.
            if (auto* f = dynamic_cast<TAForm_Pentaloc*>(principal); f && f->Frame_2D) wizard->Pon_Mapa(f->Frame_2D->PaintBox());
        }
        if (!wizard->isVisible()) wizard->Inicia(visor);
    };
    media.Grabador = [](TDatos_ZarvoGPS* documento) -> std::unique_ptr<TGrabacionForm> {
        return std::make_unique<TGrabacion>(documento);
    };
    Instala_Fabrica_Media(std::move(media));
}
