// The video module: FFmpeg's encoders and decoders behind the program's video
// interfaces (platform/media/Codec_video.h), the one part of the program that links
// FFmpeg's libraries, loaded with the first video written or read.
#include "platform/media/Codec_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace media {

namespace {

// The first letter goes in the lowest byte, so the code reads in order when stored little-endian:
// "MJPG" gives 0x47504A4D.
constexpr uint32_t Fourcc(const char* t)
{
    return uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
           uint32_t(uint8_t(t[3])) << 24;
}

std::string Texto_Error_Av(int codigo)
{
    char t[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(codigo, t, sizeof t);
    return t;
}

// Errors come back as results; the libraries' own notices stay off the console.
void Silencia_Avisos()
{
    av_log_set_level(AV_LOG_ERROR);
}

// FFmpeg's free functions take the address of the pointer and null it; here that is the deleter's
// own copy.
struct Libera_Contexto {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct Libera_Frame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct Libera_Paquete {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct Libera_Sws {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// Uncompressed frames: the bitmap's rows bottom-up, padded to 4 bytes.
class TCodificadorRaw : public TCodificadorVideo {
public:
    TCodificadorRaw(int ancho, int alto) : ancho_(ancho), alto_(alto) {}
    uint32_t Handler() const override { return 0; }
    uint32_t Compresion() const override { return 0; }
    int Bits() const override { return 24; }
    std::vector<uint8_t> Datos_Extra() const override { return {}; }
    bool Codifica(const TFrameBGR& f, std::vector<TPaqueteVideo>& salida, std::string&) override
    {
        // Rounds the row up to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
        const size_t fila = size_t((ancho_ * 3 + 3) & ~3);
        TPaqueteVideo p;
        // Zero filling leaves the padding bytes at a defined value.
        p.datos.assign(fila * size_t(alto_), 0);
        for (int y = 0; y < alto_; y++) {
            // Row y of the stream counts from the bottom.
            const int origen = f.abajo_arriba ? y : alto_ - 1 - y;
            // Only the visible pixels are copied, since the source's row length may differ from
            // the stream's. The frame's own size is not consulted, so it must cover ancho_ by
            // alto_ pixels.
            std::memcpy(p.datos.data() + size_t(y) * fila, f.pixeles + ptrdiff_t(origen) * f.bytes_fila,
                        size_t(ancho_) * 3);
        }
        // One packet per frame, left marked as a key frame by default; nothing is held back, so
        // Vacia has nothing to give.
        salida.push_back(std::move(p));
        return true;
    }
    void Vacia(std::vector<TPaqueteVideo>&) override {}

private:
    int ancho_, alto_;
};

// An FFmpeg encoder that reuses one frame and one packet for the whole stream. Abre must succeed
// before any other call, as the rest use its context without checking it.
class TCodificadorAv : public TCodificadorVideo {
public:
    bool Abre(TCodecVideo codec, int ancho, int alto, int fps, double calidad, std::string& error)
    {
        AVCodecID id = AV_CODEC_ID_MJPEG;
        // Full chroma: the subsampled planes blur the edges of drawn pictures.
        AVPixelFormat formato = AV_PIX_FMT_YUVJ444P;
        handler_ = Fourcc("MJPG");
        if (codec == TCodecVideo::FFV1) {
            id = AV_CODEC_ID_FFV1;
            // FFV1 is lossless, and staying in BGR spares the rounding of a conversion to YUV.
            formato = AV_PIX_FMT_BGR0;
            handler_ = Fourcc("FFV1");
        } else if (codec == TCodecVideo::MPEG4) {
            id = AV_CODEC_ID_MPEG4;
            formato = AV_PIX_FMT_YUV420P;
            handler_ = Fourcc("FMP4");
        }
        const AVCodec* c = avcodec_find_encoder(id);
        if (!c) {
            error = std::string("No encoder for ") + Nombre_Codec_Video(codec);
            return false;
        }
        ctx_.reset(avcodec_alloc_context3(c));
        ctx_->width = ancho;
        ctx_->height = alto;
        ctx_->pix_fmt = formato;
        // One tick lasts one frame, so timestamps can simply count 0, 1, 2. A rate below 1 is
        // taken as 1.
        ctx_->time_base = AVRational{1, std::max(1, fps)};
        ctx_->framerate = AVRational{std::max(1, fps), 1};
        ctx_->codec_tag = handler_;
        if (codec != TCodecVideo::FFV1) {
            // Quality 1 gives the finest quantiser (2), quality 0 the coarsest (31).
            const double q = 2 + (1 - std::clamp(calidad, 0.0, 1.0)) * 29;
            ctx_->flags |= AV_CODEC_FLAG_QSCALE;
            ctx_->global_quality = int(std::lround(q * FF_QP2LAMBDA));
            // At most about one second between key frames, which bounds how far a reader must
            // decode after a seek.
            ctx_->gop_size = std::max(1, fps);
            // Without B-frames the packets come out in the order the frames went in.
            ctx_->max_b_frames = 0;
        }
        // The settings above must be in place by now, because the encoder reads them when it
        // opens.
        if (int r = avcodec_open2(ctx_.get(), c, nullptr); r < 0) {
            error = "Cannot open the encoder: " + Texto_Error_Av(r);
            return false;
        }
        frame_.reset(av_frame_alloc());
        frame_->format = formato;
        frame_->width = ancho;
        frame_->height = alto;
        // The buffer is sized from the format, width and height set just before.
        if (av_frame_get_buffer(frame_.get(), 0) < 0) {
            error = "Not enough memory for a frame";
            return false;
        }
        // Source and target sizes are equal, so only the pixel format changes. The source is fixed
        // as BGR24, and frames given to Codifica must have the size given here.
        sws_.reset(sws_getContext(ancho, alto, AV_PIX_FMT_BGR24, ancho, alto, formato,
                                  SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
        paquete_.reset(av_packet_alloc());
        return sws_ != nullptr;
    }

    uint32_t Handler() const override { return handler_; }
    uint32_t Compresion() const override { return handler_; }
    int Bits() const override { return 24; }
    std::vector<uint8_t> Datos_Extra() const override
    {
        // With no extra data the pointer is null and the size 0, which yields an empty vector.
        return {ctx_->extradata, ctx_->extradata + ctx_->extradata_size};
    }

    bool Codifica(const TFrameBGR& f, std::vector<TPaqueteVideo>& salida, std::string& error) override
    {
        // The encoder may still hold a reference to the buffer of the previous frame; this call
        // gives the frame a buffer of its own in that case, so the conversion does not overwrite
        // pixels in use.
        if (int r = av_frame_make_writable(frame_.get()); r < 0) {
            error = Texto_Error_Av(r);
            return false;
        }
        const uint8_t* origen[1] = {f.pixeles};
        int paso[1] = {f.bytes_fila};
        if (f.abajo_arriba) {
            // A bottom-up image is read from its last stored row with a negative step, which flips
            // it without a copy. With 3 rows of 16 bytes, reading starts at byte 32 and moves by
            // -16.
            origen[0] = f.pixeles + ptrdiff_t(f.alto - 1) * f.bytes_fila;
            paso[0] = -f.bytes_fila;
        }
        sws_scale(sws_.get(), origen, paso, 0, f.alto, frame_->data, frame_->linesize);
        // Timestamps must increase from frame to frame; the counter runs on for the life of the
        // encoder.
        frame_->pts = pts_++;
        if (int r = avcodec_send_frame(ctx_.get(), frame_.get()); r < 0) {
            error = "Encoding failed: " + Texto_Error_Av(r);
            return false;
        }
        Recoge(salida);
        return true;
    }

    void Vacia(std::vector<TPaqueteVideo>& salida) override
    {
        // A null frame tells the encoder that the stream has ended and makes it release what it
        // holds. It accepts no more frames afterwards, so this must be the last encoding call.
        avcodec_send_frame(ctx_.get(), nullptr);
        Recoge(salida);
    }

private:
    std::unique_ptr<AVCodecContext, Libera_Contexto> ctx_;
    std::unique_ptr<AVFrame, Libera_Frame> frame_;
    std::unique_ptr<AVPacket, Libera_Paquete> paquete_;
    std::unique_ptr<SwsContext, Libera_Sws> sws_;
    uint32_t handler_ = 0;
    int64_t pts_ = 0;

    void Recoge(std::vector<TPaqueteVideo>& salida)
    {
        // One frame may give no packet or several, so this reads until the encoder reports that it
        // needs input or has finished.
        while (avcodec_receive_packet(ctx_.get(), paquete_.get()) == 0) {
            TPaqueteVideo p;
            // The bytes are copied because the packet is released and reused in the next round.
            p.datos.assign(paquete_->data, paquete_->data + paquete_->size);
            p.clave = (paquete_->flags & AV_PKT_FLAG_KEY) != 0;
            salida.push_back(std::move(p));
            av_packet_unref(paquete_.get());
        }
    }
};

std::unique_ptr<TCodificadorVideo> Codificador(TCodecVideo codec, int ancho, int alto, int fps, double calidad,
                                               std::string& error)
{
    // Checked for all codecs before any size is multiplied or any buffer allocated.
    if (ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384) {
        error = "Bad image size";
        return nullptr;
    }
    // Raw frames need nothing from FFmpeg, so this path returns before touching it.
    if (codec == TCodecVideo::Raw) return std::make_unique<TCodificadorRaw>(ancho, alto);
    Silencia_Avisos();
    // MPEG-4's chroma planes need even sizes.
    if (codec == TCodecVideo::MPEG4 && (ancho % 2 || alto % 2)) {
        error = "The codec needs an even width and height";
        return nullptr;
    }
    auto c = std::make_unique<TCodificadorAv>();
    // On failure the half-built encoder is destroyed here, and its deleters free whatever Abre had
    // already created.
    if (!c->Abre(codec, ancho, alto, fps, calidad, error)) return nullptr;
    return c;
}

// --- Decoding ---

struct TEstado {
    // Owned, but freed by the destructor below, because avformat_close_input both closes the file
    // and frees the context.
    AVFormatContext* formato = nullptr;
    std::unique_ptr<AVCodecContext, Libera_Contexto> ctx;
    std::unique_ptr<AVFrame, Libera_Frame> frame;
    std::unique_ptr<AVPacket, Libera_Paquete> paquete;
    std::unique_ptr<SwsContext, Libera_Sws> sws;
    // Index of the video stream inside the container; packets of other streams are discarded by
    // it.
    int flujo = -1;
    bool audio = false;
    // Set once the file has no more packets and the decoder has been told to drain; Busca clears
    // it.
    bool fin_entrada = false;
    ~TEstado() { avformat_close_input(&formato); }
};

// A file's video stream; closed (e_ null) until Abre takes the file.
class TLectorFFmpeg : public TLectorVideo {
public:
    bool Abre(const std::string& fichero, std::string& error) override;
    bool Tiene_Audio() const override { return e_ && e_->audio; }
    double Fps() const override;
    int64_t Duracion_Ms() const override;
    bool Busca(int64_t ms, TImagenVideo& imagen) override;
    bool Siguiente(TImagenVideo& imagen) override;

private:
    bool Decodifica(TImagenVideo& imagen, int64_t desde_pts);
    std::unique_ptr<TEstado> e_;
};

// Builds the state in a local object and moves it into e_ only when everything has worked. A
// failure therefore leaves the reader closed, including when another file was open before, and
// frees the partial state.
bool TLectorFFmpeg::Abre(const std::string& fichero, std::string& error)
{
    e_.reset();
    Silencia_Avisos();
    auto e = std::make_unique<TEstado>();
    if (int r = avformat_open_input(&e->formato, fichero.c_str(), nullptr, nullptr); r < 0) {
        error = fichero + ": " + Texto_Error_Av(r);
        return false;
    }
    // Some containers say little about their streams in the header, so this reads ahead to fill in
    // sizes and rates.
    if (int r = avformat_find_stream_info(e->formato, nullptr); r < 0) {
        error = fichero + ": " + Texto_Error_Av(r);
        return false;
    }
    const AVCodec* codec = nullptr;
    e->flujo = av_find_best_stream(e->formato, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    // The stream may exist without a decoder for it; both cases are reported alike.
    if (e->flujo < 0 || !codec) {
        error = fichero + ": no video stream";
        return false;
    }
    // Only the presence of sound is noted; its packets are not decoded.
    e->audio = av_find_best_stream(e->formato, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    e->ctx.reset(avcodec_alloc_context3(codec));
    // The decoder needs the stream's size and codec data before it opens.
    avcodec_parameters_to_context(e->ctx.get(), e->formato->streams[e->flujo]->codecpar);
    if (int r = avcodec_open2(e->ctx.get(), codec, nullptr); r < 0 || e->ctx->width <= 0 || e->ctx->height <= 0) {
        error = fichero + ": cannot decode its video" + (r < 0 ? ": " + Texto_Error_Av(r) : std::string());
        return false;
    }
    e->frame.reset(av_frame_alloc());
    e->paquete.reset(av_packet_alloc());
    e_ = std::move(e);
    return true;
}


double TLectorFFmpeg::Fps() const
{
    if (!e_) return 25;
    AVStream* s = e_->formato->streams[e_->flujo];
    // The average rate is preferred and the container's base rate stands in for it. A rate of
    // 30000/1001 gives about 29.97.
    AVRational r = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    return r.num > 0 && r.den > 0 ? av_q2d(r) : 25;
}

int64_t TLectorFFmpeg::Duracion_Ms() const
{
    if (!e_) return 0;
    AVStream* s = e_->formato->streams[e_->flujo];
    // Stream durations count ticks of the time base: 180000 ticks of 1/90000 s are 2000 ms. The
    // container's duration, used otherwise, is in microseconds, hence the division by 1000.
    if (s->duration > 0) return av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
    return e_->formato->duration > 0 ? e_->formato->duration / 1000 : 0;
}

bool TLectorFFmpeg::Busca(int64_t ms, TImagenVideo& imagen)
{
    if (!e_) return false;
    AVStream* s = e_->formato->streams[e_->flujo];
    // Negative times count as 0. With a time base of 1/25, 2000 ms becomes tick 50.
    int64_t pts = av_rescale_q(std::max<int64_t>(0, ms), AVRational{1, 1000}, s->time_base);
    // Streams need not start at tick 0, so the time asked for is shifted to the stream's own
    // origin; Decodifica takes the same offset off again.
    if (s->start_time != AV_NOPTS_VALUE) pts += s->start_time;
    // Seeks to a key frame at or before the target, as decoding can only start from one;
    // Decodifica then discards the frames in between. If that fails, the fallback goes to the
    // start of the file by byte position.
    if (av_seek_frame(e_->formato, e_->flujo, pts, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(e_->formato, e_->flujo, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_BYTE);
    // Drops frames held from the old position and also ends a drain, so that a seek works after
    // the end of the file was reached. The flag must be cleared together with it.
    avcodec_flush_buffers(e_->ctx.get());
    e_->fin_entrada = false;
    return Decodifica(imagen, pts);
}

bool TLectorFFmpeg::Siguiente(TImagenVideo& imagen)
{
    // No timestamp as the limit means that the next decoded frame is accepted whatever its time.
    return e_ && Decodifica(imagen, AV_NOPTS_VALUE);
}

// Decodes up to the first frame whose time is at or after desde_pts.
bool TLectorFFmpeg::Decodifica(TImagenVideo& imagen, int64_t desde_pts)
{
    AVStream* s = e_->formato->streams[e_->flujo];
    AVCodecContext* c = e_->ctx.get();
    for (;;) {
        // Output is asked for before input is fed, since one packet may give several frames and
        // held frames must come out first.
        int r = avcodec_receive_frame(c, e_->frame.get());
        if (r == 0) {
            const int64_t pts = e_->frame->best_effort_timestamp;
            // After a seek to tick 50 that landed on a key frame at 40, frames 40 to 49 are
            // dropped here. A frame without a timestamp cannot be compared and is accepted.
            if (desde_pts != AV_NOPTS_VALUE && pts != AV_NOPTS_VALUE && pts < desde_pts) {
                av_frame_unref(e_->frame.get());
                continue;
            }
            const int w = e_->frame->width, h = e_->frame->height;
            // The cached context is reused while size and format stay the same, and otherwise
            // freed and replaced. Ownership is released first because the call may free the old
            // one, which the smart pointer would then free again.
            e_->sws.reset(sws_getCachedContext(e_->sws.release(), w, h, AVPixelFormat(e_->frame->format), w, h,
                                               AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr));
            if (!e_->sws) return false;
            imagen.ancho = w;
            imagen.alto = h;
            // Rows are packed at w * 3 bytes with no padding, unlike the 4-byte rows of the raw
            // encoder.
            imagen.pixeles.assign(size_t(w) * size_t(h) * 3, 0);
            uint8_t* destino[1] = {imagen.pixeles.data()};
            int paso[1] = {w * 3};
            sws_scale(e_->sws.get(), e_->frame->data, e_->frame->linesize, 0, h, destino, paso);
            int64_t inicio = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
            // Times count from the stream's start; a frame without a timestamp reports 0.
            imagen.ms = pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(pts - inicio, s->time_base, AVRational{1, 1000});
            av_frame_unref(e_->frame.get());
            return true;
        }
        if (r == AVERROR_EOF) return false;
        // With the input used up and the drain begun, anything but a frame means there is nothing
        // left; this keeps the loop from running on.
        if (e_->fin_entrada) return false;
        // The decoder wants more input.
        r = av_read_frame(e_->formato, e_->paquete.get());
        if (r < 0) {
            // A read error is treated like the end of the file. The null packet starts the drain,
            // and the next rounds collect the frames the decoder still holds.
            e_->fin_entrada = true;
            avcodec_send_packet(c, nullptr);
            continue;
        }
        if (e_->paquete->stream_index == e_->flujo) avcodec_send_packet(c, e_->paquete.get());
        // Releases the packet whether or not it was the video's, before the next read reuses it.
        av_packet_unref(e_->paquete.get());
    }
}

} // namespace

} // namespace media

// The module's entries (Codec_video.cpp looks them up by these names).
extern "C" __attribute__((visibility("default"))) media::TCodificadorVideo*
ZarvoVideo_Crea_Codificador(int codec, int ancho, int alto, int fps, double calidad, std::string* error)
{
    // The integer must be a TCodecVideo value. The caller owns the encoder returned, or gets null
    // with the reason in error, which must point to a string.
    return media::Codificador(media::TCodecVideo(codec), ancho, alto, fps, calidad, *error).release();
}

extern "C" __attribute__((visibility("default"))) media::TLectorVideo* ZarvoVideo_Crea_Lector()
{
    // The reader starts closed, needs Abre before it gives frames, and belongs to the caller.
    return new media::TLectorFFmpeg;
}
