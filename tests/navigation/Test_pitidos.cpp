/*
 * Checks how a climb rate becomes a beep, which files count as sounds, and what the sound thread
 * writes while it is being driven. No test needs a sound device: tones go into a WAV sink in the
 * temporary directory and are read back as samples. Tables take the same route through a real
 * file, because the table loads from a file name. Sinks and the thread live in inner scopes, so
 * they are destroyed before their output is read.
 */
#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "navigation/Thread_pitidos.h"
#include "platform/media/Salida_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <chrono>
#include <unistd.h>

namespace {

// The process id in the name keeps test runs going on at the same time from overwriting each
// other's files.
std::filesystem::path Temporal(const char* nombre)
{
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + nombre);
}

TPitidosVario Tabla(const char* texto)
{
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the constructor reads it.
    const auto f = Temporal("variosound.dat");
    std::ofstream(f, std::ios::binary) << texto;
    TPitidosVario t(DString(f.c_str()));
    std::filesystem::remove(f);
    return t;
}

TEST(Vario, ToneByVerticalSpeed)
{
    // The malformed third line is dropped, which leaves four rows from five lines.
    const TPitidosVario t = Tabla("0.1,600,300,300\r\n1.0,800,200,200\r\nshort,line\r\n1.005,900,100,100\r\n2.005,1000,100,50\r\n");
    ASSERT_EQ(t.Filas.size(), 4u);
    const struct {
        double vario;
        int frecuencia, duracion, pausa;
    } casos[] = {
        {0.1, 0, 0, 0},         // silence at 0.1 m/s and below
        {-2.0, 0, 0, 0},
        {0.55, 700, 250, 250},  // halfway between the first two rows
        {1.0, 800, 200, 200},
        {1.003, 0, 0, 0},       // only the pair 0.005 apart holds it, and it is skipped
        {1.505, 950, 100, 75},
        {2.5, 0, 0, 0},         // above the table
    };
    for (const auto& c : casos) {
        // Left unset on purpose: Interpola must write all three, zeros included, when the answer
        // is silence.
        int f, d, p;
        t.Interpola(c.vario, f, d, p);
        EXPECT_EQ(f, c.frecuencia) << c.vario;
        EXPECT_EQ(d, c.duracion) << c.vario;
        EXPECT_EQ(p, c.pausa) << c.vario;
    }
}

TEST(Sonidos, OnlySoundFilesPlayAndStateSoundsFollowTheLanguage)
{
    // Case is ignored and the last extension decides, so "x.wav.bat" is refused.
    const std::pair<const char*, bool> ficheros[] = {
        {"alarm.wav", true}, {"ALARM.OGG", true}, {"alarm.exe", false}, {"alarm.sh", false}, {"alarm", false}, {"x.wav.bat", false}};
    for (const auto& [f, sonido] : ficheros) EXPECT_EQ(TThreadPitidos::Es_Fichero_Sonido(DString(f)), sonido) << f;
    const std::pair<int, const char*> idiomas[] = {{0, "conngps_en.wav"}, {1, "conngps_es.wav"}, {8, "conngps_es.wav"}, {3, "conngps_en.wav"}};
    for (const auto& [idioma, nombre] : idiomas) {
        Config_Base().num_idioma = idioma;
        EXPECT_EQ(std::string(TStringNomFitx(TThreadPitidos::Fichero_Estado(TThreadPitidos::Sonido_Conectado)).Nombre().c_str()), nombre);
    }
    // The language is shared by the whole process, so it goes back to 0 for later tests.
    Config_Base().num_idioma = 0;
    EXPECT_TRUE(TThreadPitidos::Fichero_Estado(9).Es_Vacia());
}

TEST(Sonidos, WavSinkRoundTrip)
{
    const auto f = Temporal("sink.wav");
    {
        auto wav = media::Crea_Salida_WAV(f.string());
        wav->Tono(1000, 100);
        wav->Silencio(50);
    }
    media::TPcm pcm;
    std::string error;
    ASSERT_TRUE(media::Lee_WAV(f.string(), pcm, error)) << error;
    EXPECT_EQ(pcm.Canales, 1);
    EXPECT_EQ(pcm.Frecuencia_Muestreo, media::TSalidaAudio::Muestreo);
    // 100 ms of tone plus 50 ms of silence make 150 ms on one channel.
    EXPECT_EQ(pcm.Muestras.size(), size_t(media::TSalidaAudio::Muestreo * 150 / 1000));
    EXPECT_EQ(pcm.Muestras.back(), 0);
    // A broken file is refused, not read past its end.
    const uint8_t roto[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0x7F, 1, 2};
    // The data chunk announces 0x7FFFFFFF bytes but two follow.
    EXPECT_FALSE(media::Lee_WAV_Memoria(roto, sizeof roto, pcm, error));
    std::filesystem::remove(f);
}

// Callers change the vario tone, queue sounds and stop the beep while the sound
// thread plays into the WAV sink (no desktop sound client): the thread test runs this
// under ThreadSanitizer.
TEST(Sonidos, ThreadPlaysWhileCallersChangeTheTone)
{
    const auto f = Temporal("hilo.wav"), sonido = Temporal("corto.wav");
    {
        auto wav = media::Crea_Salida_WAV(sonido.string());
        wav->Tono(440, 30);
    }
    {
        TThreadPitidos hilo;
        hilo.Pon_Salida(media::Crea_Salida_WAV(f.string()));
        for (int i = 0; i < 40; i++) {
            // Odd passes ask for 600 and even ones for 900, so the tone changes at each pass;
            // sounds are queued at 0, 10, 20 and 30, stops fall at 5, 15, 25 and 35.
            hilo.Pon_Pitido(i % 2 ? 600 : 900, 10, 5);
            if (i % 10 == 0) hilo.Reproduce_Sonido(DString(sonido.c_str()), false);
            if (i % 10 == 5) hilo.Para_Pitido();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        hilo.Para_Pitido();
    }
    media::TPcm pcm;
    std::string error;
    ASSERT_TRUE(media::Lee_WAV(f.string(), pcm, error)) << error;
    // Thread timing varies, so this is a lower bound: more than one playing of the 30 ms sound.
    EXPECT_GT(pcm.Muestras.size(), size_t(media::TSalidaAudio::Muestreo * 30 / 1000)) << "tones and the sound";
    std::filesystem::remove(f);
    std::filesystem::remove(sonido);
}

} // namespace

