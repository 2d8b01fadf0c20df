#include "script/Zarvoscript_debug.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"

#include <chrono>

bool TDatosScript::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc*)
{
    TFicheroULX f;
    DString leido;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) || !f.Lee_Todo(leido)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    texto = leido;
    Pon_Flag(Flag_Modificado, false);
    fichero = nombre;
    return true;
}

bool TDatosScript::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc*)
{
    if (!Guarda_Texto_Script(nombre, texto, error)) return false;
    Pon_Flag(Flag_Modificado, false);
    fichero = nombre;
    return true;
}

// --- Breakpoints ---

namespace {

void Visita_Sentencias(const TTokenCS& nodo, const std::function<void(const TTokenCS&)>& f)
{
    if (nodo.tipo == TK_Sentencia) f(nodo);
    for (int i = 0; i < nodo.Num_Hijos(); i++) Visita_Sentencias(nodo.Hijo(i), f);
}

} // namespace

void TDatosLineasBreakpoints::Actualiza_Breakpoints(const TTokenCS& arbol)
{
    std::lock_guard<std::mutex> l(m_);
    lineas_.clear();
    activos_ = 0;
    pulsado = -1;
    Visita_Sentencias(arbol, [this](const TTokenCS& s) {
        if (s.inicio < 0) return;
        while (lineas_.size() <= size_t(s.inicio)) lineas_.push_back(std::make_unique<TDatosLinea>());
        TDatosLinea& l = *lineas_[size_t(s.inicio)];
        if (!l.sentencia) l.sentencia = &s;
    });
}

bool TDatosLineasBreakpoints::Acierta(const TTokenCS& nodo) const
{
    std::lock_guard<std::mutex> l(m_);
    for (const auto& linea : lineas_)
        if (linea->sentencia && linea->breakpoint && nodo.inicio >= linea->sentencia->inicio &&
            nodo.inicio <= linea->sentencia->fin)
            return true;
    return false;
}

bool TDatosLineasBreakpoints::Alterna(int32_t offset)
{
    std::lock_guard<std::mutex> l(m_);
    if (offset < 0 || size_t(offset) >= lineas_.size() || !lineas_[size_t(offset)]->sentencia) return false;
    TDatosLinea& linea = *lineas_[size_t(offset)];
    const bool puesto = !linea.breakpoint;
    linea.breakpoint = puesto;
    activos_ += puesto ? 1 : -1;
    return true;
}

bool TDatosLineasBreakpoints::Tiene_Breakpoint(int32_t offset) const
{
    std::lock_guard<std::mutex> l(m_);
    return offset >= 0 && size_t(offset) < lineas_.size() && lineas_[size_t(offset)]->breakpoint;
}

std::vector<int32_t> TDatosLineasBreakpoints::Inicios() const
{
    std::lock_guard<std::mutex> l(m_);
    std::vector<int32_t> inicios;
    for (size_t i = 0; i < lineas_.size(); i++)
        if (lineas_[i]->sentencia) inicios.push_back(int32_t(i));
    return inicios;
}

void TDatosLineasBreakpoints::Recorre(const std::function<void(int32_t, TDatosLinea&)>& f)
{
    std::lock_guard<std::mutex> l(m_);
    for (size_t i = 0; i < lineas_.size(); i++)
        if (lineas_[i]->sentencia) f(int32_t(i), *lineas_[i]);
}

// --- The thread ---

TThreadZarvoScriptDebug::TThreadZarvoScriptDebug(TDepuradorScript& depurador, DString texto)
    : hilo_([&depurador, texto = std::move(texto)] { depurador.Cuerpo(texto); })
{
}

TThreadZarvoScriptDebug::~TThreadZarvoScriptDebug()
{
    Espera_Fin();
}

void TThreadZarvoScriptDebug::Espera_Fin()
{
    if (hilo_.joinable()) hilo_.join();
}

// --- The debugger ---

TDepuradorScript::~TDepuradorScript()
{
    *vivo_ = false;
    if (!hilo_) return;
    parada_ = true;
    pausa_ = true;
    Reanuda();
    if (script_) script_->monitor.Cancela();
    hilo_->Espera_Fin();
}

void TDepuradorScript::Arranca(const char* texto)
{
    parada_ = false;
    espera_ = false;
    play_ = false;
    inicio_ = -1;
    fin_ = -1;
    {
        std::lock_guard<std::mutex> l(m_);
        senal_ = false;
    }
    script_ = std::make_unique<TZarvoScript>();
    ventana_.Vincula(*script_);
    // The commands and the settings refresh belong to the user-interface thread: the
    // relays carry each call there and wait for its answer.
    auto comanda = script_->OnExecCommand;
    if (comanda)
        script_->OnExecCommand = [this, comanda](void* emisor, int id, const char* param, int repite) {
            TElementoGPS* elemento = nullptr;
            ventana_.Sincroniza([&] { elemento = comanda(emisor, id, param, repite); });
            return elemento;
        };
    auto config = script_->OnConfigChanged;
    if (config)
        script_->OnConfigChanged = [this, config](const char* seccion, const char* clave) {
            ventana_.Sincroniza([&] { config(seccion, clave); });
        };
    script_->OnToken = this;
    hilo_ = std::make_unique<TThreadZarvoScriptDebug>(*this, DString(texto ? texto : ""));
    ventana_.Pon_Estado(1);
}

void TDepuradorScript::Reanuda()
{
    {
        std::lock_guard<std::mutex> l(m_);
        senal_ = true;
    }
    cv_.notify_all();
}

void TDepuradorScript::Espera_Senal()
{
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [this] { return senal_ || parada_.load(); });
    senal_ = false;
}

void TDepuradorScript::Cuerpo(const DString& texto)
{
    DString error;
    ventana_.Ejecuta(*script_, texto.c_str(), error);
    // A stop that cancelled a built-in ends the run like any other stop.
    if (parada_ && !error.Es_Vacia()) error = Error_Parada;
    error_ = error;
    std::weak_ptr<bool> vivo = vivo_;
    ventana_.Posta([this, vivo] {
        if (auto v = vivo.lock(); v && *v) Termina();
    });
}

void TDepuradorScript::Termina()
{
    hilo_.reset();
    inicio_ = -1;
    fin_ = -1;
    script_.reset();
    ventana_.Pon_Estado(0);
    ventana_.Fin_Ejecucion(error_);
}

void TDepuradorScript::OnToken(TZarvoScriptBase&, TTokenCS& nodo)
{
    inicio_ = nodo.inicio;
    fin_ = nodo.fin;
    if (parada_) throw TXErrorScript(Error_Parada, TXErrorScript::Sin_Lugar);
    if (breakpoints.Hay_Breakpoints() && breakpoints.Acierta(nodo)) pausa_ = true;
    if (pausa_) {
        // A resume pressed before this pause must not let it pass.
        {
            std::lock_guard<std::mutex> l(m_);
            senal_ = false;
        }
        ventana_.Sincroniza([&] { ventana_.Muestra_Pausa(nodo.inicio, nodo.fin); });
        espera_ = true;
        Espera_Senal();
        espera_ = false;
    } else if (play_) {
        ventana_.Sincroniza([&] { ventana_.Muestra_Pausa(nodo.inicio, nodo.fin); });
        espera_ = true;
        std::unique_lock<std::mutex> l(m_);
        cv_.wait_for(l, std::chrono::milliseconds(Ms_Play), [this] { return parada_.load(); });
        l.unlock();
        espera_ = false;
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (parada_) throw TXErrorScript(Error_Parada, TXErrorScript::Sin_Lugar);
}

void TDepuradorScript::Run(const char* texto)
{
    pausa_ = false;
    play_ = false;
    if (!hilo_) {
        Arranca(texto);
        return;
    }
    Reanuda();
    ventana_.Pon_Estado(1);
}

void TDepuradorScript::Step(const char* texto)
{
    pausa_ = true;
    if (!hilo_) {
        Arranca(texto);
        return;
    }
    Reanuda();
    ventana_.Pon_Estado(1);
}

void TDepuradorScript::Pause()
{
    pausa_ = true;
    play_ = false;
}

void TDepuradorScript::Stop()
{
    if (!hilo_) return;
    pausa_ = true;
    parada_ = true;
    // A paused or playing run wakes and raises the stop at once; a long built-in is
    // asked to give up through the monitor.
    Reanuda();
    if (script_) script_->monitor.Cancela();
}

void TDepuradorScript::Play(const char* texto)
{
    if (!hilo_) {
        pausa_ = false;
        Arranca(texto);
        return;
    }
    const bool antes = play_;
    play_ = !antes;
    pausa_ = antes;
    Reanuda();
    ventana_.Pon_Estado(1);
}
