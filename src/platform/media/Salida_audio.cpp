/*
 * Reads WAV and Ogg Vorbis files into 16-bit samples and plays tones, silences and files through
 * one of two outputs. Both outputs share the file reader and the tone generator. The WAV output
 * turns each sound into mono samples at its fixed rate and appends them, while the device output
 * hands the samples to Qt in their own format and holds the calling thread until they have played.
 * WAV parsing works on a memory block, so the file reader only loads the bytes and passes them on.
 */
#include "platform/media/Salida_audio.h"

#include <QApplication>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QThread>

#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <thread>

namespace media {

namespace {

// Half of full scale, so a tone peaks at about 16383 and stays well inside 16 bits.
constexpr double Amplitud = 0.5 * 32767;

// Assembled byte by byte, so the little-endian value comes out right on any host and at any
// alignment.
uint32_t Lee32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Lee16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void Escribe32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; i++) s += char((v >> (8 * i)) & 0xFF);
}

void Escribe16(std::string& s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

// The samples as mono at the output's rate (channels averaged, nearest sample).
std::vector<int16_t> A_Mono(const TPcm& pcm, int muestreo)
{
    std::vector<int16_t> r;
    if (pcm.Canales <= 0 || pcm.Frecuencia_Muestreo <= 0) return r;
    const size_t marcos = pcm.Muestras.size() / size_t(pcm.Canales);
    // The length scales with the ratio of the rates: 44100 frames at 44100 Hz become 22050 at
    // 22050 Hz, taking frames 0, 2, 4 and so on. From 11025 Hz each frame is used twice.
    const size_t n = size_t(double(marcos) * muestreo / pcm.Frecuencia_Muestreo);
    r.reserve(n);
    for (size_t i = 0; i < n; i++) {
        // The limit to the last frame guards against rounding in the floating-point position.
        const size_t k = std::min(marcos - 1, size_t(double(i) * pcm.Frecuencia_Muestreo / muestreo));
        int suma = 0;
        for (int c = 0; c < pcm.Canales; c++) suma += pcm.Muestras[k * size_t(pcm.Canales) + size_t(c)];
        r.push_back(int16_t(suma / pcm.Canales));
    }
    return r;
}

void Anyade_Tono(std::vector<int16_t>& m, double frecuencia, int ms)
{
    // The product is taken in 64 bits so that long tones do not overflow; 1000 ms gives 22050
    // samples. The phase starts at zero with each tone.
    const size_t n = size_t(int64_t(ms) * TSalidaAudio::Muestreo / 1000);
    const double w = 2 * std::numbers::pi * frecuencia / TSalidaAudio::Muestreo;
    for (size_t i = 0; i < n; i++) m.push_back(int16_t(Amplitud * std::sin(w * double(i))));
}

bool Lee_Fichero_Sonido(const std::string& fichero, TPcm& pcm)
{
    std::string error;
    // Only the extension, in either case, chooses the decoder; anything but .ogg is tried as WAV.
    // The reason for a failure is dropped here, as the outputs only report false.
    const bool ogg = fichero.size() > 4 && strcasecmp(fichero.c_str() + fichero.size() - 4, ".ogg") == 0;
    return ogg ? Lee_Ogg(fichero, pcm, error) : Lee_WAV(fichero, pcm, error);
}

// The WAV file receives everything played: each sound is appended and the sizes
// of the header follow it, so the file is whole after every sound.
class TSalidaWAV : public TSalidaAudio {
public:
    explicit TSalidaWAV(std::string fichero) : fichero_(std::move(fichero))
    {
        std::string s = "RIFF";
        // The RIFF size counts what follows its own field: 36 bytes of header while there is no
        // sound yet.
        Escribe32(s, 36);
        s += "WAVEfmt ";
        Escribe32(s, 16);
        // Format 1 is plain PCM; the next field is the single channel.
        Escribe16(s, 1);
        Escribe16(s, 1);
        Escribe32(s, Muestreo);
        // Bytes per second: 22050 samples of 2 bytes.
        Escribe32(s, Muestreo * 2);
        Escribe16(s, 2);
        Escribe16(s, 16);
        s += "data";
        Escribe32(s, 0);
        // The temporary stream closes at the end of this statement, so the header is on disk
        // before Anyade reopens the file.
        std::ofstream(fichero_, std::ios::binary | std::ios::trunc).write(s.data(), std::streamsize(s.size()));
    }
    void Tono(double frecuencia, int ms) override
    {
        std::vector<int16_t> m;
        // A frequency of zero or less writes zero samples, which is how Silencio keeps its length
        // in the file.
        if (frecuencia > 0)
            Anyade_Tono(m, frecuencia, ms);
        else
            m.assign(size_t(int64_t(ms) * Muestreo / 1000), 0);
        Anyade(m);
    }
    void Silencio(int ms) override { Tono(0, ms); }
    bool Fichero(const std::string& fichero) override
    {
        TPcm pcm;
        if (!Lee_Fichero_Sonido(fichero, pcm)) return false;
        Anyade(A_Mono(pcm, Muestreo));
        return true;
    }

private:
    void Anyade(const std::vector<int16_t>& m)
    {
        std::string s;
        for (int16_t v : m) Escribe16(s, uint16_t(v));
        bytes_ += uint32_t(s.size());
        // Opening for both reading and writing keeps the existing contents; output mode alone
        // would truncate the file.
        std::fstream f(fichero_, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(0, std::ios::end);
        f.write(s.data(), std::streamsize(s.size()));
        std::string tam;
        Escribe32(tam, 36 + bytes_);
        // Offsets 4 and 40 are the RIFF and data sizes in the 44-byte header. After a first tone
        // of 1000 ms, bytes_ is 44100 and the two fields hold 44136 and 44100.
        f.seekp(4);
        f.write(tam.data(), 4);
        tam.clear();
        Escribe32(tam, bytes_);
        f.seekp(40);
        f.write(tam.data(), 4);
    }

    std::string fichero_;
    uint32_t bytes_ = 0;
};

// The sound device in pull mode from a buffer of the whole sound; the calling
// thread waits for its length.
class TSalidaDispositivo : public TSalidaAudio {
public:
    void Tono(double frecuencia, int ms) override
    {
        std::vector<int16_t> m;
        // With no frequency the samples stay empty, and Reproduce then only waits for the length.
        if (frecuencia > 0) Anyade_Tono(m, frecuencia, ms);
        Reproduce(m, Muestreo, 1, ms);
    }
    void Silencio(int ms) override { Espera(ms); }
    bool Fichero(const std::string& fichero) override
    {
        TPcm pcm;
        if (!Lee_Fichero_Sonido(fichero, pcm) || pcm.Canales <= 0) return false;
        // Length from frames, not samples: 88200 stereo samples at 44100 Hz are 44100 frames, or
        // 1000 ms.
        const int ms = int(int64_t(pcm.Muestras.size() / size_t(pcm.Canales)) * 1000 / pcm.Frecuencia_Muestreo);
        Reproduce(pcm.Muestras, pcm.Frecuencia_Muestreo, pcm.Canales, ms);
        return true;
    }

private:
    static void Espera(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    void Reproduce(const std::vector<int16_t>& m, int muestreo, int canales, int ms)
    {
        const QAudioDevice dispositivo = QMediaDevices::defaultAudioOutput();
        // Without samples, a device or a Qt application the wait still happens, so the caller's
        // timing stays the same.
        if (m.empty() || dispositivo.isNull() || !QCoreApplication::instance()) {
            Espera(ms);
            return;
        }
        QAudioFormat formato;
        formato.setSampleRate(muestreo);
        formato.setChannelCount(canales);
        formato.setSampleFormat(QAudioFormat::Int16);
        QByteArray bytes(reinterpret_cast<const char*>(m.data()), qsizetype(m.size() * 2));
        // The buffer refers to bytes and the sink reads from the buffer; declared in this order,
        // they are destroyed after the sink that uses them.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QAudioSink sink(dispositivo, formato);
        sink.start(&buffer);
        // The sink leaves the active state when the buffer runs out. The deadline, 200 ms past the
        // nominal length, ends the wait if that does not come.
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms + 200);
        while (sink.state() == QAudio::ActiveState && std::chrono::steady_clock::now() < fin) Espera(10);
        sink.stop();
    }
};

} // namespace

// Walks the chunks after the 12-byte RIFF header, remembers the format from "fmt " and returns at
// the first "data" chunk. Unknown chunks are skipped.
bool Lee_WAV_Memoria(const uint8_t* d, size_t n, TPcm& pcm, std::string& error)
{
    // The length is tested first, so an empty block is rejected before its pointer is read.
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    int bits = 0, formato = 0;
    pcm = TPcm{};
    for (size_t i = 12; i + 8 <= n;) {
        const uint32_t tam = Lee32(d + i + 4);
        const size_t inicio = i + 8;
        // A chunk that claims more than the block holds is cut to what is there, so a truncated
        // file still gives the samples it has.
        const size_t disponible = std::min<size_t>(tam, n - inicio);
        if (std::memcmp(d + i, "fmt ", 4) == 0 && disponible >= 16) {
            formato = Lee16(d + inicio);
            pcm.Canales = Lee16(d + inicio + 2);
            pcm.Frecuencia_Muestreo = int(Lee32(d + inicio + 4));
            bits = Lee16(d + inicio + 14);
        } else if (std::memcmp(d + i, "data", 4) == 0) {
            // The format starts at zero, so a data chunk that comes before "fmt " is refused here
            // too.
            if (formato != 1 || (bits != 8 && bits != 16) || pcm.Canales < 1 || pcm.Canales > 8 ||
                pcm.Frecuencia_Muestreo < 1000 || pcm.Frecuencia_Muestreo > 384000) {
                error = "unsupported WAV format";
                return false;
            }
            // 8-bit WAV samples are unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255
            // becomes 32512.
            if (bits == 16)
                for (size_t k = 0; k + 1 < disponible; k += 2) pcm.Muestras.push_back(int16_t(Lee16(d + inicio + k)));
            else
                for (size_t k = 0; k < disponible; k++) pcm.Muestras.push_back(int16_t((int(d[inicio + k]) - 128) << 8));
            // Drops an incomplete last frame: 7 stereo samples are cut to 6.
            pcm.Muestras.resize(pcm.Muestras.size() / size_t(pcm.Canales) * size_t(pcm.Canales));
            return true;
        }
        // Tested before moving on, so i cannot pass the end of the block.
        if (tam > n - inicio) break;
        // RIFF chunks are padded to an even length: a chunk of 5 bytes advances by 6 after its
        // header.
        i = inicio + tam + (tam & 1);
    }
    error = "WAV file without sound data";
    return false;
}

bool Lee_WAV(const std::string& fichero, TPcm& pcm, std::string& error)
{
    std::ifstream f(fichero, std::ios::binary);
    if (!f) {
        error = "cannot open " + fichero;
        return false;
    }
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Lee_WAV_Memoria(d.data(), d.size(), pcm, error);
}

bool Lee_Ogg(const std::string& fichero, TPcm& pcm, std::string& error)
{
    OggVorbis_File vf;
    if (ov_fopen(fichero.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file: " + fichero;
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    pcm = TPcm{};
    pcm.Frecuencia_Muestreo = info ? int(info->rate) : 0;
    pcm.Canales = info ? info->channels : 0;
    char buffer[4096];
    int seccion = 0;
    long leidos;
    // Asks for little-endian, 2-byte, signed samples, which matches Lee16. The loop ends on 0 at
    // the end of the stream or on a negative error code, told apart below.
    while ((leidos = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &seccion)) > 0)
        for (long i = 0; i + 1 < leidos; i += 2) pcm.Muestras.push_back(int16_t(Lee16(reinterpret_cast<uint8_t*>(buffer) + i)));
    ov_clear(&vf);
    // After an error pcm still holds what was decoded before it, so callers must go by the result.
    if (leidos < 0 || pcm.Canales <= 0) {
        error = "broken Ogg Vorbis stream: " + fichero;
        return false;
    }
    return true;
}

std::unique_ptr<TSalidaAudio> Crea_Salida_Dispositivo()
{
    return std::make_unique<TSalidaDispositivo>();
}

std::unique_ptr<TSalidaAudio> Crea_Salida_WAV(const std::string& fichero)
{
    return std::make_unique<TSalidaWAV>(fichero);
}

void Pitido_Mensaje()
{
    // The beep is queued to the application's own thread, since QApplication must not be used from
    // others. Without a QApplication nothing happens.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

} // namespace media
