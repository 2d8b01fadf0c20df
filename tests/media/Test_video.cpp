// The AVI writer's start, frames and close; the video wrapper's recording names,
// settings, overlay text and playback of a damaged file; the own GPS's live track
// split when a recording begins and ends.
#include "common/Documento_sin_vista.h"
#include "common/Entorno_config.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_tiempo_real.h"
#include "data/Contenedor.h"
#include "drawing/Dib_ig.h"
#include "media/Grabador_avi.h"
#include "media/Video_zarvo.h"
#include "platform/media/Codec_video.h"
#include "tracks/Punt_vol.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

ZARVO_ENTORNO_CONFIG();

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after the process id, so test processes running side by
// side keep apart. Tests within one process share the path, so each relies on the TearDown before
// it having deleted the folder.
class Video : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_video_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }
    std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }

    fs::path carpeta_;
};

// A bitmap of that size and depth filled with one colour.
void Bitmap(TDibIG& d, int ancho, int alto, int bits)
{
    // ASSERT_TRUE returns only from this helper, so after a failed Crea the calling test carries
    // on with a bitmap that was not filled.
    ASSERT_TRUE(d.Crea(ancho, alto, bits, 0, nullptr));
    d.Rellena(TColorIG(0xC87828));
}

TEST_F(Video, AviNamesOptionsCancelAndFramesOfAnotherSize)
{
    TGrabadorAVI avi;
    DString e;
    // A name without extension gets ".AVI"; one with an extension keeps it.
    ASSERT_TRUE(avi.Empieza(nullptr, Ruta("uno").c_str(), 32, 24, 10, e)) << e.c_str();
    EXPECT_EQ(std::string(avi.Fichero().c_str()), Ruta("uno.AVI"));
    avi.Cierra();
    ASSERT_TRUE(avi.Empieza(nullptr, Ruta("dos.avi").c_str(), 32, 24, 10, e));
    EXPECT_EQ(std::string(avi.Fichero().c_str()), Ruta("dos.avi"));

    // Bitmaps of 16 and 32 bits are converted; one pixel wider ends the recording,
    // and the file keeps what was written.
    for (int bits : {16, 24, 32}) {
        TDibIG d;
        Bitmap(d, 32, 24, bits);
        EXPECT_TRUE(avi.Anyade_Frame(d, e)) << bits << " " << e.c_str();
    }
    TDibIG ancho;
    Bitmap(ancho, 33, 24, 24);
    EXPECT_FALSE(avi.Anyade_Frame(ancho, e));
    EXPECT_EQ(e, "Error in image size");
    EXPECT_FALSE(avi.Abierto());
    media::TDecodificadorVideo leido;
    std::string error;
    // No Cierra is needed before reading: the refused frame has already closed the writer, as the
    // check on Abierto confirms.
    ASSERT_TRUE(leido.Abre(Ruta("dos.avi"), error)) << error;
    media::TImagenVideo img;
    int frames = 0;
    // Busca delivers the first frame and Siguiente the later ones, so the loop counts the first as
    // well: one frame for each of the 16, 24 and 32 bit bitmaps makes 3, and the 33 pixel wide one
    // adds nothing.
    for (bool hay = leido.Busca(0, img); hay; hay = leido.Siguiente(img)) frames++;
    EXPECT_EQ(frames, 3);

    // The codec chooser cancelled: the dialog's error, nothing open; a frame after
    // the failed start is refused without a message.
    e = "";
    EXPECT_FALSE(avi.Empieza([](TOpcionesAVI&) { return false; }, Ruta("tres.avi").c_str(), 32, 24, 10, e));
    EXPECT_EQ(e, "Error: AVISaveOptions");
    EXPECT_FALSE(avi.Abierto());
    TDibIG d;
    Bitmap(d, 32, 24, 24);
    // Emptied because it still holds the chooser's error, which would hide whether Anyade_Frame
    // writes a message of its own.
    e = "";
    EXPECT_FALSE(avi.Anyade_Frame(d, e));
    EXPECT_TRUE(e.Es_Vacia());
}

TEST_F(Video, RecordingNamesCountOnFromTheDaysFiles)
{
    for (const char* n : {"video-2007-09-05-1.avi", "video-2007-09-05-2.avi", "video-2007-09-06-1.avi"})
        std::ofstream(Ruta(n)) << "x";
    // Numbers 1 and 2 of 5 September are taken, so 3 comes next; the file of the 6th must not
    // count. A day without files starts at 1, and month and day are padded to two digits, 9 giving
    // 09.
    EXPECT_EQ(std::string(TVideoZarvo::Nombre_Grabacion(carpeta_.c_str(), 2007, 9, 5).c_str()),
              Ruta("video-2007-09-05-3.avi"));
    EXPECT_EQ(std::string(TVideoZarvo::Nombre_Grabacion(carpeta_.c_str(), 2007, 9, 7).c_str()),
              Ruta("video-2007-09-07-1.avi"));
}

TEST_F(Video, UnknownModesAreRewrittenAndTheOverlayLosesItsTabs)
{
    struct Caso {
        const char* modo;
        int codigo;
        const char* guardado;
    };
    for (const Caso& c : {Caso{"xyz", 1, "onthefly"}, Caso{"nocompress", 0, "nocompress"},
                          Caso{"aftercapture", 2, "aftercapture"}}) {
        ConfigGPS->Modo_compresion = c.modo;
        ConfigGPS->Tipo_compresion = "abc";
        TVideoZarvo v(nullptr);
        EXPECT_EQ(v.Modo_Compresion(), c.codigo) << c.modo;
        // An unknown mode is not only read as code 1 but also written back to the settings as
        // onthefly, while the two known modes stay as they were. The type abc is likewise replaced
        // by AudioVideo, code 2.
        EXPECT_EQ(ConfigGPS->Modo_compresion.Valor(), c.guardado);
        EXPECT_EQ(v.Tipo_Compresion(), 2);
        EXPECT_EQ(ConfigGPS->Tipo_compresion.Valor(), "AudioVideo");
    }
    TVideoZarvo v(nullptr);
    v.Pon_Texto_Overlay("ALT\t1234\tm");
    EXPECT_EQ(v.texto_overlay, "ALT 1234 m");
}

TEST_F(Video, ADamagedFileLeavesThePlayerEmpty)
{
    std::ofstream(Ruta("roto.avi"), std::ios::binary) << "RIFF\x10\0\0\0AVI LIST garbage";
    TVideoZarvo v(nullptr);
    EXPECT_FALSE(v.Abre_Video(Ruta("roto.avi").c_str(), nullptr, 1));
    EXPECT_FALSE(v.Abre_Video(Ruta("no_existe.avi").c_str(), nullptr, 1));
    EXPECT_FALSE(v.Video_Abierto());
    EXPECT_FALSE(v.reproduciendo);
    v.Frame_Siguiente();
    v.Frame_Anterior();
    EXPECT_TRUE(v.Imagen_Actual().isNull());
}

// --- The own GPS's live track ---

class MovilPrueba : public TInterfazMovil {
public:
    MovilPrueba(const char* nombre, TVolGPS* track) : TInterfazMovil(nullptr), track_(track) { fichero = nombre; }
    TVolGPS* Track() override { return track_; }
    TBaliza* Baliza_Posicion() override { return nullptr; }

private:
    TVolGPS* track_;
};

class FlotaPrueba : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return true; }
    int Num_Moviles() override { return int(moviles.size()); }
    // Does no range check, so i must lie from 0 to Num_Moviles() - 1. The caller gets a plain
    // pointer; the vector keeps ownership.
    TInterfazMovil* Movil(int i) override { return moviles[size_t(i)].get(); }
    void Pinta(IDC_ZarvoGPS&) override {}
    std::vector<std::unique_ptr<MovilPrueba>> moviles;
};

void Puntos(TVolGPS& t, int n)
{
    // Each call starts again at 12:00:00 and longitude 2, one second and 0.0001 degrees per point,
    // so the two points added later repeat the first two times; the test relies on counts, not on
    // rising times.
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol;
        p->Posicion = TPuntoCoord(2 + i * 1e-4, 41);
        p->Hora = TTempsUTC(2007, 9, 5, 12, 0, i);
        t.Puntos.Anyadir(p);
    }
}

TEST_F(Video, ARecordingSplitsTheOwnLiveTrackAndAttachesTheVideo)
{
    ConfigGPS->Capturadora_Video = media::Dispositivo_Sintetico;
    ConfigGPS->Vuelos_moving_map = carpeta_.c_str();
    TDocumentoSinVista documento;
    auto* flota = new FlotaPrueba(&documento);
    documento.Flota.reset(flota);
    TVolGPS otro(nullptr), propio(nullptr);
    Puntos(otro, 5);
    Puntos(propio, 5);
    // A named mobile comes first: only the first without a name is the own GPS.
    flota->moviles.push_back(std::make_unique<MovilPrueba>("amigo", &otro));
    flota->moviles.push_back(std::make_unique<MovilPrueba>("", &propio));
    TVideoZarvo v(&documento);
    DString e;
    ASSERT_TRUE(v.Inicia_Grabacion(e, false)) << e.c_str();
    EXPECT_EQ(otro.Puntos.Num(), 5);
    // The start adds one point to the own track, at index 5 after the five existing ones. It opens
    // the new segment and carries the video as its single attachment; the named mobile's track
    // stays at 5.
    ASSERT_EQ(propio.Puntos.Num(), 6);
    TPuntVol& inicio = propio.Puntos.Elem(5);
    ASSERT_TRUE(inicio.Datos_Tramo && inicio.Datos_Tramo->Adjuntos);
    ASSERT_EQ(inicio.Datos_Tramo->Adjuntos->Num(), 1);
    EXPECT_EQ(inicio.Datos_Tramo->Adjuntos->Elem(0).tipo, Fitx_Video);
    EXPECT_STREQ(inicio.Datos_Tramo->Adjuntos->Elem(0).fichero.c_str(), v.fichero_grabacion.c_str());
    Puntos(propio, 2);
    v.Para_Grabacion();
    // 5 points, 1 from the start, 2 added during the recording and 1 from the stop make 9. The
    // last, at index 8, must carry no attachments, or the video would also belong to the segment
    // after it.
    EXPECT_EQ(propio.Puntos.Num(), 9) << "a new segment after the recording";
    EXPECT_FALSE(propio.Puntos.Elem(8).Datos_Tramo && propio.Puntos.Elem(8).Datos_Tramo->Adjuntos);
}

} // namespace
