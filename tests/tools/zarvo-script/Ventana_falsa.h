#pragma once
// A debugger window without Qt: the thread that made it stands for the
// user-interface thread and runs the calls the script thread hands it, in order,
// from Procesa. It records what a window would show.

#include "script/Zarvoscript_debug.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class TVentanaFalsa : public TVentanaDepurador {
public:
    void Sincroniza(const std::function<void()>& f) override
    {
        if (std::this_thread::get_id() == hilo_interfaz_) {
            f();
            return;
        }
        bool hecho = false;
        Posta([&] {
            f();
            std::lock_guard<std::mutex> l(m_);
            hecho = true;
            cv_.notify_all();
        });
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return hecho; });
    }
    void Posta(std::function<void()> f) override
    {
        std::lock_guard<std::mutex> l(m_);
        cola_.push_back(std::move(f));
        cv_.notify_all();
    }
    void Vincula(TZarvoScript&) override {}
    void Ejecuta(TZarvoScript& script, const char* texto, DString& error) override { script.Ejecuta(texto, error); }
    void Muestra_Pausa(int32_t inicio, int32_t fin) override
    {
        if (al_pausar) al_pausar(inicio, fin);
    }
    void Pon_Estado(int e) override { estado = e; }
    void Fin_Ejecucion(const DString& error) override
    {
        terminado = true;
        error_fin = error.c_str();
    }

    // Runs the posted calls until the condition holds or the time is over; false on timeout.
    bool Procesa(const std::function<bool()>& hasta, std::chrono::milliseconds limite = std::chrono::seconds(60))
    {
        const auto fin = std::chrono::steady_clock::now() + limite;
        while (!hasta()) {
            std::function<void()> f;
            {
                std::unique_lock<std::mutex> l(m_);
                if (!cv_.wait_until(l, fin, [&] { return !cola_.empty(); })) return hasta();
                f = std::move(cola_.front());
                cola_.pop_front();
            }
            f();
        }
        return true;
    }

    std::function<void(int32_t, int32_t)> al_pausar;
    int estado = 0;
    bool terminado = false;
    std::string error_fin;

private:
    std::thread::id hilo_interfaz_ = std::this_thread::get_id();
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> cola_;
};
