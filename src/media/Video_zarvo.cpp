/*
 * Records a camera or synthetic source to an AVI file and plays video files back, both through one
 * current picture. Captured frames enter by a callback and decoded ones by a timer or a seek;
 * either way the overlay text is painted on the picture before it is handed to the display
 * callback. Settings have to be read before a capture opens, and changing the device drops the
 * open capture, so that the next preview or recording creates it again. Starting and stopping a
 * recording also splits the live track, so that the video hangs from its own segment.
 */
#include "media/Video_zarvo.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Config_base.h"
#include "base/Temps.h"
#include "data/Contenedor.h"
#include "data/Thread_block_elem.h"
#include "platform/media/Codec_video.h"
#include "tracks/Vol_gps.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The synthetic source's frame size.
constexpr int Ancho_Sintetico = 320;
constexpr int Alto_Sintetico = 240;
// Fast forward runs at this many times the speed.
constexpr double Ratio_Avance_Rapido = 4;

// A text setting read as one of its values (their index), else rewritten to the
// first value.
int Lee_Opcion(TstringConfig& item, std::initializer_list<const char*> valores, std::initializer_list<int> codigos)
{
    // Both lists are walked in step, so they need the same length and order: "aftercapture" in the
    // second place gives the second code, 2.
    const DString v = item.Valor();
    auto c = codigos.begin();
    for (const char* t : valores) {
        if (v == t) return *c;
        ++c;
    }
    item = *valores.begin();
    return *codigos.begin();
}

int Lee_Indice(TintConfig& item)
{
    // A negative index is corrected in the setting itself; there is no upper limit here, so a
    // caller that indexes a table has to clamp the result.
    if (item.Valor() < 0) item = 0;
    return item.Valor();
}

} // namespace

TVideoZarvo::TVideoZarvo(TDatos_ZarvoGPS* propietario) : propietario_(propietario)
{
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Muestra_Frame(true); });
    Configura();
}

TVideoZarvo::~TVideoZarvo()
{
    // The timer and the capture stop before the writer closes, because the frame callback writes
    // to it.
    reloj_.stop();
    if (captura_) captura_->Para();
    grabador_.Cierra();
}

void TVideoZarvo::Configura()
{
    configurando = true;
    modo_compresion_ = Lee_Opcion(ConfigGPS->Modo_compresion, {"onthefly", "aftercapture", "nocompress"}, {1, 2, 0});
    // The encoders the AVI writer offers, by the index of "Codec_video".
    static const media::TCodecVideo codecs[] = {media::TCodecVideo::MJPEG, media::TCodecVideo::FFV1,
                                                media::TCodecVideo::MPEG4};
    // An index past the table takes its last entry: 7 becomes 2, MPEG4.
    opciones_.codec = codecs[std::min(Lee_Indice(ConfigGPS->Codec_video), 2)];
    if (modo_compresion_ == 0) opciones_.codec = media::TCodecVideo::Raw;
    // Called only to turn a negative stored index into 0; the result is not used.
    Lee_Indice(ConfigGPS->Codec_audio);
    tipo_compresion_ = Lee_Opcion(ConfigGPS->Tipo_compresion, {"AudioVideo", "Video", "Audio"}, {2, 0, 1});
    // Kept from 1 to 120, as both the capture and the writer are started with this rate.
    fps_captura_ = std::clamp(ConfigGPS->Frame_rate.Valor(), 1, 120);
    opciones_.calidad = ConfigGPS->Calidad_video.Valor();
    Lee_Indice(ConfigGPS->Capturadora_Audio);
    // -1 is the synthetic source, kept; other negative devices become the first.
    int dispositivo = ConfigGPS->Capturadora_Video.Valor();
    if (dispositivo < media::Dispositivo_Sintetico) ConfigGPS->Capturadora_Video = dispositivo = 0;
    Pon_Capturadora(dispositivo, true);
    Pon_Texto_Overlay(texto_overlay.c_str());
    configurando = false;
}

void TVideoZarvo::Pon_Capturadora(int dispositivo, bool seleccionado)
{
    configurando = true;
    dispositivo_seleccionado = seleccionado;
    dispositivo_ = dispositivo;
    // Only the choice is stored here; the device is opened by the next Abre_Captura, which then
    // also picks up a changed frame rate.
    if (captura_) captura_->Para();
    captura_.reset();
    configurando = false;
}

bool TVideoZarvo::Abre_Captura()
{
    if (captura_) return true;
    std::string error;
    captura_ = media::Crea_Captura(dispositivo_, Ancho_Sintetico, Alto_Sintetico, fps_captura_, error);
    if (!captura_) return false;
    captura_->Al_Frame = [this](const QImage& f) { Frame_Capturado(f); };
    // The device is open: its input as chosen.
    if (dispositivo_seleccionado && captura_->Num_Entradas() > 0) {
        // The input is set once per selection: clearing the flag keeps a later reopening from
        // setting it again.
        captura_->Pon_Entrada(Lee_Indice(ConfigGPS->Canal_capturadora_Audio));
        dispositivo_seleccionado = false;
    }
    return true;
}

void TVideoZarvo::Inicia_Preview()
{
    if (configurando || !Abre_Captura()) return;
    std::string error;
    if (!captura_->Activa()) captura_->Inicia(error);
    Pon_Texto_Overlay(texto_overlay.c_str());
}

void TVideoZarvo::Para_Preview()
{
    // A recording lives on the same capture, so closing the preview must not stop it.
    if (captura_ && !grabando) captura_->Para();
}

DString TVideoZarvo::Nombre_Grabacion(const char* carpeta, int anyo, int mes, int dia)
{
    DString nombre;
    // Takes the first free number of the day: with -1 and -2 present the name ends in -3.
    for (int n = 1;; n++) {
        nombre.Formatea("%s/video-%d-%02d-%02d-%d.avi", carpeta, anyo, mes, dia, n);
        if (!QFileInfo::exists(QString::fromUtf8(nombre.c_str()))) return nombre;
    }
}

bool TVideoZarvo::Inicia_Grabacion(DString& error, bool /*visible*/)
{
    if (configurando || !Abre_Captura()) return false;
    TTempsLocal hoy;
    hoy.Ahora();
    fichero_grabacion = Nombre_Grabacion(ConfigGPS->Vuelos_moving_map.Valor().c_str(), hoy.Anyo, hoy.Mes, hoy.Dia);
    Pon_Texto_Overlay(texto_overlay.c_str());
    // The writer starts on the first frame, which gives the size.
    grabando = true;
    std::string e;
    // The recording flag is already up, so the first frame delivered is recorded; a failed start
    // takes it down again before the track is touched.
    if (!captura_->Activa() && !captura_->Inicia(e)) {
        grabando = false;
        error = e.c_str();
        return false;
    }
    Notifica_Grabacion(true);
    return true;
}

void TVideoZarvo::Para_Grabacion()
{
    // Safe to repeat, and the frame callback relies on it after a write failure; the capture goes
    // on running for the preview.
    if (!grabando) return;
    grabando = false;
    grabador_.Cierra();
    Notifica_Grabacion(false);
}

void TVideoZarvo::Frame_Capturado(const QImage& frame)
{
    // QImage shares its pixels until written to, so painting the overlay gives this picture its
    // own copy and leaves the source's frame as it was.
    imagen_ = frame;
    Pinta_Overlay(imagen_);
    if (grabando) {
        DString error;
        // When the writer opens here the condition turns false and the next branch writes this
        // same frame, so the first one is not lost.
        if (!grabador_.Abierto() && grabador_.Num_Frames() == 0 &&
            !grabador_.Empieza(nullptr, fichero_grabacion.c_str(), imagen_.width(), imagen_.height(), fps_captura_,
                               error, opciones_)) {
            Para_Grabacion();
        } else if (grabador_.Abierto()) {
            // The writer takes blue first, hence the swap; the swapped image must outlive the call
            // below, which only gets a pointer to its pixels and the row length.
            const QImage bgr = imagen_.rgbSwapped();
            media::TFrameBGR f{bgr.constBits(), bgr.width(), bgr.height(), int(bgr.bytesPerLine()), false};
            // A failed frame closes the file with what was written.
            if (!grabador_.Anyade_Frame(f, error)) Para_Grabacion();
        }
    }
    if (Muestra) Muestra(imagen_);
}

void TVideoZarvo::Pon_Texto_Overlay(const char* texto)
{
    texto_overlay = texto ? texto : "";
    std::string t = texto_overlay.c_str();
    std::replace(t.begin(), t.end(), '\t', ' ');
    texto_overlay = t.c_str();
}

// The overlay text in the waypoints' font and colour, with a shadow; without a
// text the frames are recorded as captured.
void TVideoZarvo::Pinta_Overlay(QImage& imagen) const
{
    if (texto_overlay.Es_Vacia()) return;
    const TLogFont lf = Config_Base().Balizas_Fuente.LogFont();
    QFont fuente(lf.lfFaceName[0] ? QString::fromLatin1(lf.lfFaceName) : QStringLiteral("DejaVu Sans"));
    // The sign of the height is dropped and 0 means 14: -20 gives 20 pixels, -5 is raised to 8.
    fuente.setPixelSize(std::max(8, std::abs(lf.lfHeight) ? std::abs(lf.lfHeight) : 14));
    const uint32_t c = uint32_t(Config_Base().Color.Valor());
    QPainter p(&imagen);
    p.setFont(fuente);
    const QRect zona(8, 8, imagen.width() - 16, imagen.height() - 16);
    const QString texto = QString::fromUtf8(texto_overlay.c_str());
    p.setPen(Qt::black);
    p.drawText(zona.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, texto);
    // Red is in the low byte: 0x0000FF paints pure red. Drawn last, the text covers its shadow.
    p.setPen(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    p.drawText(zona, Qt::AlignLeft | Qt::AlignTop, texto);
}

// --- Playback ---

bool TVideoZarvo::Abre_Video(const char* fichero, const double* inicio, double ratio)
{
    // The previous video is closed first, so after a failure none is open.
    Para_Video();
    auto video = std::make_unique<media::TDecodificadorVideo>();
    std::string error;
    if (!video->Abre(fichero, error)) return false;
    video_ = std::move(video);
    ratio_ = ratio;
    audio_ = ratio <= 1 && video_->Tiene_Audio();
    media::TImagenVideo img;
    // The start is in seconds, cut to whole milliseconds: 1.5 gives 15000000 / 10000 = 1500.
    const int64_t ms = inicio ? int64_t(*inicio * 10000000.0) / 10000 : 0;
    if (!video_->Busca(ms, img)) {
        video_.reset();
        return false;
    }
    Pon_Imagen(img);
    fin_alcanzado = false;
    reproduciendo = true;
    // Ratio 0 is the still frame at the start time.
    if (ratio > 0) Arranca_Reloj(ratio);
    return true;
}

void TVideoZarvo::Arranca_Reloj(double ratio)
{
    // At 25 frames per second, ratio 1 gives 40 ms and ratio 4 gives 10 ms; the minimum of 1
    // matters because a QTimer with interval 0 fires without pause.
    reloj_.start(std::max(1, int(std::lround(1000 / (Fps_Video() * ratio)))));
}

bool TVideoZarvo::Video_Abierto() const { return video_ && video_->Abierto(); }
double TVideoZarvo::Fps_Video() const { return video_ ? video_->Fps() : 25; }
int64_t TVideoZarvo::Duracion_Ms() const { return video_ ? video_->Duracion_Ms() : 0; }
// Rounded, since times are whole milliseconds: at 29.97 frames per second, 33 ms is 0.989 and
// counts as frame 1.
int64_t TVideoZarvo::Frame_Actual() const { return std::llround(double(imagen_ms_) * Fps_Video() / 1000); }

void TVideoZarvo::Muestra_Frame(bool avanza)
{
    if (!video_) return;
    media::TImagenVideo img;
    // At the end the last picture stays on show and only the state changes.
    if (avanza && !video_->Siguiente(img)) {
        reloj_.stop();
        reproduciendo = false;
        fin_alcanzado = true;
        return;
    }
    Pon_Imagen(img);
}

void TVideoZarvo::Pon_Imagen(const media::TImagenVideo& img)
{
    // The first QImage merely wraps the decoder's tightly packed rows; the conversion copies them,
    // so the picture stays valid once img is gone.
    imagen_ = QImage(img.pixeles.data(), img.ancho, img.alto, img.ancho * 3, QImage::Format_BGR888)
                  .convertToFormat(QImage::Format_RGB888);
    // Set before the progress callback, whose frame number is computed from it.
    imagen_ms_ = img.ms;
    Pinta_Overlay(imagen_);
    if (Muestra) Muestra(imagen_);
    if (Al_Progreso) Al_Progreso(Frame_Actual(), imagen_ms_);
}

void TVideoZarvo::Para_Video()
{
    reproduciendo = false;
    reloj_.stop();
    // Frees the decoder, unlike a pause, but the last picture remains and can still be saved.
    video_.reset();
}

void TVideoZarvo::Pausa_Video()
{
    reproduciendo = false;
    reloj_.stop();
}

void TVideoZarvo::Reproduce_Video()
{
    if (!video_) return;
    reproduciendo = true;
    // A video opened as a still has ratio 0, which would give no usable interval, so it plays at
    // normal speed.
    Arranca_Reloj(ratio_ > 0 ? ratio_ : 1);
}

void TVideoZarvo::Rebobina_Video()
{
    if (!video_) return;
    media::TImagenVideo img;
    if (!video_->Busca(0, img)) return;
    // The timer is left alone: a playing video goes on from the start, a paused one stays on the
    // first frame.
    fin_alcanzado = false;
    Pon_Imagen(img);
}

void TVideoZarvo::Avance_Rapido()
{
    if (!video_) return;
    reproduciendo = true;
    audio_ = false;
    // The opening ratio is not overwritten, so Reproduce_Video returns to it.
    Arranca_Reloj(Ratio_Avance_Rapido);
}

void TVideoZarvo::Frame_Siguiente()
{
    if (reproduciendo) Pausa_Video();
    Muestra_Frame(true);
}

void TVideoZarvo::Frame_Anterior()
{
    if (reproduciendo) Pausa_Video();
    if (!video_) return;
    // From frame 10 at 25 frames per second the target is 9, and the seek goes to 8.5 x 40 = 340
    // ms, between frames 8 and 9.
    const int64_t frame = Frame_Actual() - 1;
    if (frame < 0) return;
    media::TImagenVideo img;
    // Half a frame early, so that rounding of the stream's times finds that frame.
    if (!video_->Busca(std::max<int64_t>(0, std::llround((double(frame) - 0.5) * 1000 / Fps_Video())), img)) return;
    Pon_Imagen(img);
}

bool TVideoZarvo::Guarda_Frame(const char* fichero) const
{
    return !imagen_.isNull() && imagen_.save(QString::fromUtf8(fichero));
}

// --- The moving map's live track ---

// The own GPS's live track (the first mobile without a name) is split at its last
// point under the track's hold, as the real-time thread appends to it meanwhile; at
// the start the new segment carries the video.
void TVideoZarvo::Notifica_Grabacion(bool empieza)
{
    TInterfazFlota* flota = propietario_ ? propietario_->Flota.get() : nullptr;
    if (!flota) return;
    for (int i = 0; i < flota->Num_Moviles(); i++) {
        TInterfazMovil* m = flota->Movil(i);
        DString nombre;
        if (m) m->Retorna_Nombre(nombre);
        // Named mobiles are passed over; the first unnamed one ends the search, with or without a
        // track.
        if (!m || !nombre.Es_Vacia()) continue;
        TVolGPS* track = m->Track();
        if (!track) return;
        TThreadBlockElem bloqueo(track, true);
        const int n = track->Puntos.Num();
        if (n <= 0) return;
        track->Parte_Tramo(n - 1);
        // The file is attached only if the split added a point, whose segment data then belong to
        // the new segment.
        if (empieza && track->Puntos.Num() > n) {
            TDatosTramoTrack& datos = track->Puntos.Elem(track->Puntos.Num() - 1).Tramo();
            if (!datos.Adjuntos) datos.Adjuntos = new TContenedor(&track->Puntos.Elem(track->Puntos.Num() - 1));
            datos.Adjuntos->Anyadir_Fitx(fichero_grabacion.c_str(), Fitx_Video, "");
        }
        return;
    }
}
