#pragma once
// The audio output of the program's sounds: tones, silences and sound files (WAV,
// or Ogg Vorbis through libvorbisfile) played one after the other by the caller's
// thread. Two outputs: the sound device through Qt Multimedia, and a WAV file that
// receives everything played (tests and runs without a sound device).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace media {

// 16-bit signed samples, interleaved.
struct TPcm {
    int Frecuencia_Muestreo = 0;
    int Canales = 0;
    std::vector<int16_t> Muestras;
};

// A WAV file of PCM samples (8 or 16 bits); false with the reason.
bool Lee_WAV(const std::string& fichero, TPcm& pcm, std::string& error);
bool Lee_WAV_Memoria(const uint8_t* datos, size_t n, TPcm& pcm, std::string& error);
// An Ogg Vorbis file decoded whole.
bool Lee_Ogg(const std::string& fichero, TPcm& pcm, std::string& error);

class TSalidaAudio {
public:
    static constexpr int Muestreo = 22050;
    virtual ~TSalidaAudio() = default;
    // Blocks for the length of what it plays.
    virtual void Tono(double frecuencia, int ms) = 0;
    virtual void Silencio(int ms) = 0;
    // A WAV or Ogg file; false (nothing played) when it cannot be read.
    virtual bool Fichero(const std::string& fichero) = 0;
};

// The sound device; with none the output only waits for each length.
std::unique_ptr<TSalidaAudio> Crea_Salida_Dispositivo();
// Everything played goes into the WAV file (mono, 22050 Hz, 16 bits), written whole
// after each sound.
std::unique_ptr<TSalidaAudio> Crea_Salida_WAV(const std::string& fichero);

// The desktop's message beep, from any thread.
void Pitido_Mensaje();

} // namespace media
