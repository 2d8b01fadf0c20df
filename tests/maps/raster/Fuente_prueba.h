#pragma once
// A source viewer for the tiled viewers' tests: every pixel's colour follows from
// its position (red x, green y, blue the 256-pixel block), reads are counted and
// may be delayed, held until released, or fail with a label.

#include "base/Monitor_proc.h"
#include "drawing/Visor_grandes_bitmaps.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TFuentePrueba : public TVisorGrandesBitmaps {
public:
    TFuentePrueba(int32_t w, int32_t h)
    {
        w_ = w;
        h_ = h;
    }

    static TColorIG Color(int32_t x, int32_t y)
    {
        return Color_RGB(uint8_t(x), uint8_t(y), uint8_t(x / 256 + 7 * (y / 256)));
    }

    std::atomic<int> lecturas{0};
    std::atomic<int> retardo_ms{0};
    std::string fallo;
    // Cancelled by every read.
    std::atomic<TMonitorProc*> cancela{nullptr};
    // While set, reads wait until Suelta.
    void Retiene()
    {
        std::lock_guard<std::mutex> g(m_);
        retenida_ = true;
    }
    void Suelta()
    {
        {
            std::lock_guard<std::mutex> g(m_);
            retenida_ = false;
        }
        cv_.notify_all();
    }
    // Waits until a read has begun.
    void Espera_Comienzo()
    {
        while (comenzadas_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override
    {
        ancho = w_;
        alto = -h_;
        return true;
    }
    int32_t Bits_Pixel() override { return 24; }
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        comenzadas_++;
        {
            std::unique_lock<std::mutex> lk(m_);
            cv_.wait(lk, [this] { return !retenida_; });
        }
        if (retardo_ms) std::this_thread::sleep_for(std::chrono::milliseconds(retardo_ms));
        lecturas++;
        if (TMonitorProc* m = cancela) m->Cancela();
        if (!fallo.empty()) {
            p.error = fallo.c_str();
            return false;
        }
        if (p.destino->Vacio()) p.destino->Crea(d.right, -d.bottom, 24, 0, nullptr);
        const double sx = double(o.right + 1 - o.left) / d.Width(),
                     sy = double(o.bottom + 1 - o.top) / d.Height();
        for (int32_t y = d.top; y < d.bottom; y++)
            for (int32_t x = d.left; x < d.right; x++)
                p.destino->Pon_Pixel(x, y,
                                     Color(o.left + int32_t((x - d.left + 0.5) * sx),
                                           o.top + int32_t((y - d.top + 0.5) * sy)));
        p.resultado = 1;
        return true;
    }

private:
    int32_t w_, h_;
    std::mutex m_;
    std::condition_variable cv_;
    bool retenida_ = false;
    std::atomic<int> comenzadas_{0};
};
