// The media frame's picture fit, zoom steps and timed close; the photo list's
// columns and thumbnails; the video wizard's start time and its name field; photos
// dropped on a track.
#include "app/mainwindow/Formularios_fotos.h"
#include "app/settings/Config.h"
#include "media/forms/Unit_form_wizard_video.h"
#include "media/forms/Unit_frame_lista_fotos.h"
#include "media/forms/Unit_frame_media.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(FrameMedia, APictureIsFittedIntoThePanelAndZoomed)
{
    // 400 x 300 in a tall panel of 200 x 400: 200 x 150, centred vertically.
    EXPECT_EQ(TFrame_Media::Ajusta_Imagen(400, 300, 200, 400, 100), QRect(0, 125, 200, 150));
    // Smaller than the panel: its own size, centred.
    EXPECT_EQ(TFrame_Media::Ajusta_Imagen(100, 50, 400, 300, 100), QRect(150, 125, 100, 50));
    // Half the zoom halves each side about the centre.
    EXPECT_EQ(TFrame_Media::Ajusta_Imagen(400, 300, 200, 400, 50), QRect(50, 162, 100, 75));

    TFrame_Media f(nullptr);
    for (int i = 0; i < 10; i++) f.ZoomOUTClick();
    EXPECT_EQ(f.Zoom(), 50);
    for (int i = 0; i < 20; i++) f.ZoomOUTClick();
    EXPECT_EQ(f.Zoom(), TFrame_Media::Zoom_Minimo);
    f.TamRealClick();
    EXPECT_EQ(f.Zoom(), 100);
    for (int i = 0; i < 70; i++) f.ZoomINClick();
    EXPECT_EQ(f.Zoom(), TFrame_Media::Zoom_Maximo);
}

TEST(FrameMedia, APictureDuringAReplayClosesAfterItsSeconds)
{
    const fs::path foto = fs::temp_directory_path() / ("zarvo_media_" + std::to_string(::getpid()) + ".png");
    QImage(40, 30, QImage::Format_RGB888).save(QString::fromStdString(foto.string()));
    ConfigGPS->Visualizar_Fotos_tiempo = true;
    ConfigGPS->Segundos_Visualizar_Foto = 5;
    TFrame_Media f(nullptr);
    f.Muestra(0, nullptr, nullptr, foto.c_str(), 4);
    EXPECT_EQ(f.Imagen().size(), QSize(40, 30));
    EXPECT_TRUE(f.Timer->isActive());
    for (int i = 0; i < 5; i++) f.TimerTimer();
    EXPECT_EQ(f.Cuenta_Atras(), 0);
    EXPECT_TRUE(f.Timer->isActive()) << "five decrements, then the close";
    f.TimerTimer();
    EXPECT_FALSE(f.Timer->isActive());
    // Shown at ratio 0 (no replay) the picture stays.
    TFrame_Media quieto(nullptr);
    quieto.Muestra(0, nullptr, nullptr, foto.c_str(), 0);
    EXPECT_FALSE(quieto.Timer->isActive());
    // A missing file is reported and shows nothing.
    QString error;
    quieto.Muestra_Error = [&error](const QString& t) { error = t; };
    quieto.Muestra(0, nullptr, nullptr, (foto.string() + "x").c_str(), 0);
    EXPECT_EQ(error, "File not found");
    ConfigGPS->Visualizar_Fotos_tiempo = false;
    fs::remove(foto);
}

TEST(ListaFotos, ColumnsByTheFramesShapeAndThumbnailsShrinkToTheItem)
{
    struct Caso {
        int ancho, alto, columnas;
    };
    for (const Caso& c : {Caso{400, 800, 0}, Caso{1000, 300, 3}, Caso{320, 600, 0}, Caso{500, 300, 2}})
        EXPECT_EQ(TFrame_Lista_Fotos::Columnas(c.ancho, c.alto), c.columnas) << c.ancho << "x" << c.alto;
    // 160 x 120 in an item 140 high keeps its size (bottom 125 < 140).
    EXPECT_EQ(TFrame_Lista_Fotos::Rect_Miniatura(QRect(0, 0, 300, 140), 160, 120), QRect(10, 5, 160, 120));
    // Narrower than 260 pixels: steps of ten rows, the width in proportion.
    EXPECT_EQ(TFrame_Lista_Fotos::Rect_Miniatura(QRect(0, 0, 250, 140), 160, 120), QRect(10, 5, 146, 110));
    // Taller than the item: it shrinks until its bottom is inside.
    EXPECT_EQ(TFrame_Lista_Fotos::Rect_Miniatura(QRect(0, 140, 400, 140), 120, 160).bottom() < 280, true);
}

TEST(WizardVideo, TheStartIsThePointsTimeLessTheFramesWholeSeconds)
{
    const TTempsUTC punto(2007, 9, 5, 12, 0, 0);
    const TTempsUTC a = TForm_Wizard_Video::Inicio_Video(punto, 1258000000); // 125.8 s
    EXPECT_EQ(a.Hora, 11);
    EXPECT_EQ(a.Minuto, 57);
    EXPECT_EQ(int(a.Segundos), 55);
    // 9 minutes, beyond what a 32-bit count of 100 ns holds.
    const TTempsUTC b = TForm_Wizard_Video::Inicio_Video(punto, int64_t(540) * 10000000);
    EXPECT_EQ(TTemps::Diferencia(punto, b).Segundos, 540);
}

TEST(WizardVideo, AMissingNameEmptiesTheVideoAndOpensNothing)
{
    TForm_Wizard_Video w;
    w.Inicia(nullptr);
    w.ComencarClick();
    EXPECT_EQ(w.Pagina(), 2);
    EXPECT_FALSE(w.Seguir2->isEnabled()) << "no point chosen";
    w.Seguir2Click();
    EXPECT_EQ(w.Pagina(), 3);
    w.Nombre_Video->setText("/no/such/video.avi");
    w.NombreVideoEnter();
    EXPECT_TRUE(w.Fichero_Video().Es_Vacia());
    EXPECT_FALSE(w.Wrapper()->Video_Abierto());
    EXPECT_FALSE(w.Seguir3->isEnabled());
    // Finishing without a track point does nothing.
    w.AcabarClick();
    EXPECT_TRUE(w.isVisible());
    w.close();
}

} // namespace

namespace {

TEST(SueltaFotos, PhotosAndGroupsDroppedOnATrackRunTheWizard)
{
    std::vector<std::pair<TElementoGPS*, TElementoGPS*>> llamadas;
    Instala_Wizard_Fotos([&llamadas](QWidget*, TElementoGPS* t, TElementoGPS* f) { llamadas.push_back({t, f}); });
    TElementoGPS track(Tipo_Track, nullptr), foto(Tipo_Foto, nullptr), grupo(Tipo_Fotos, nullptr),
        balizas(Tipo_Balizas, nullptr);
    struct Caso {
        TElementoGPS* destino;
        TElementoGPS* soltado;
        bool wizard;
    };
    for (const Caso& c : {Caso{&track, &foto, true}, Caso{&track, &grupo, true}, Caso{&balizas, &foto, false},
                          Caso{&track, &balizas, false}}) {
        llamadas.clear();
        EXPECT_EQ(Suelta_Fotos_En_Track(nullptr, c.destino, c.soltado), c.wizard);
        EXPECT_EQ(llamadas.size(), c.wizard ? 1u : 0u);
        if (c.wizard) {
            EXPECT_EQ(llamadas[0], std::make_pair(c.destino, c.soltado));
        }
    }
    Instala_Wizard_Fotos({});
    EXPECT_FALSE(Suelta_Fotos_En_Track(nullptr, &track, &foto)) << "no wizard installed";
}

} // namespace
