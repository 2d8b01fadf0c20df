/*
 * Tests a worker that fetches web addresses, against a small HTTP server run as a child process
 * for the whole suite. Pregunta_URL hands over an address and returns; Respuesta is later called
 * on the application's thread. That call needs a running event loop, which Espera turns by hand,
 * and the fixture records each answer in llegadas_.
 */
#include "net/Internet_thread_ask.h"

#include "base/Proceso_prueba.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TLlegada {
    bool recibido;
    std::string texto;
    bool en_ui;
};

class InternetThreadAsk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* v : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            unsetenv(v);
        // QCoreApplication keeps references to argc and argv for as long as it lives, so they must
        // be static.
        static int argc = 1;
        static char nombre[] = "test_net";
        static char* argv[] = {nombre, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        http_ = new Proceso_Prueba(
            {"/usr/bin/python3", std::string(ZARVO_SOURCE_DIR) + "/tests/net/Servidor_net_prueba.py"});
    }
    static void TearDownTestSuite()
    {
        delete http_;
        http_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so Url never builds an address
    // without a port.
    void SetUp() override { ASSERT_FALSE(http_->primera_linea.empty()) << "test HTTP server did not start"; }

    // The first line the server prints is its port.
    static std::string Url(const std::string& ruta) { return "http://127.0.0.1:" + http_->primera_linea + ruta; }

    TInternetThreadAsk::TRespuesta Anota()
    {
        return [this](bool r, const DString& t) {
            llegadas_.push_back({r, t.Std(), QThread::currentThread() == QCoreApplication::instance()->thread()});
        };
    }
    // Turns the event loop until n answers came or the time is over.
    void Espera(size_t n, int ms = 10000)
    {
        // Running out of time is no failure here; callers check the count. Asking for one answer
        // more than expected therefore proves that no extra one comes.
        QElapsedTimer reloj;
        reloj.start();
        while (llegadas_.size() < n && reloj.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    static Proceso_Prueba* http_;
    std::vector<TLlegada> llegadas_;
};

Proceso_Prueba* InternetThreadAsk::http_ = nullptr;

TEST_F(InternetThreadAsk, TheAnswerAndTheFailureComeOnTheUserInterfaceThread)
{
    TInternetThreadAsk ask;
    ask.Respuesta = Anota();
    ask.Pregunta_URL(Url("/text?t=RecentPCVersion=700").c_str());
    EXPECT_TRUE(ask.Ocupado()) << "busy from the request on";
    Espera(1);
    ASSERT_EQ(llegadas_.size(), 1u);
    EXPECT_TRUE(llegadas_[0].recibido);
    EXPECT_EQ(llegadas_[0].texto, "RecentPCVersion=700");
    EXPECT_TRUE(llegadas_[0].en_ui);
    EXPECT_FALSE(ask.Ocupado());

    // The same worker serves the next request; a server error is a failed answer.
    ask.Pregunta_URL(Url("/status?code=500").c_str());
    Espera(2);
    ASSERT_EQ(llegadas_.size(), 2u);
    EXPECT_FALSE(llegadas_[1].recibido);
    EXPECT_FALSE(llegadas_[1].texto.empty()) << "the error text";
    EXPECT_TRUE(llegadas_[1].en_ui);
}

TEST_F(InternetThreadAsk, AnEmptyAddressWakesTheWorkerAndAnswersNothing)
{
    TInternetThreadAsk ask;
    ask.Respuesta = Anota();
    ask.Pregunta_URL("");
    Espera(1, 500);
    EXPECT_TRUE(llegadas_.empty());
    EXPECT_FALSE(ask.Ocupado());
    ask.Pregunta_URL(Url("/text?t=after").c_str());
    Espera(1);
    ASSERT_EQ(llegadas_.size(), 1u);
    EXPECT_EQ(llegadas_[0].texto, "after");
}

TEST_F(InternetThreadAsk, TwoRequestsWhileBusyMakeOneMoreTransferWithTheLastAddressAndAnswer)
{
    TInternetThreadAsk ask;
    ask.Respuesta = Anota();
    // Keeps the worker busy for a while, so both following requests find it occupied.
    ask.Pregunta_URL(Url("/hang?s=1").c_str());
    // Let the worker take the first request before the next two arrive.
    QThread::msleep(300);
    int otras = 0;
    // Respuesta is set before each request and belongs to it. The third request replaces the
    // waiting second one together with its answer, so this counter must stay 0.
    ask.Respuesta = [&otras](bool, const DString&) { otras++; };
    ask.Pregunta_URL(Url("/text?t=second").c_str());
    ask.Respuesta = Anota();
    ask.Pregunta_URL(Url("/text?t=third").c_str());
    Espera(2);
    // Waits for a third answer that must not come.
    Espera(3, 1500);
    ASSERT_EQ(llegadas_.size(), 2u);
    EXPECT_EQ(llegadas_[1].texto, "third");
    EXPECT_EQ(otras, 0) << "the replaced answer never runs";
    EXPECT_FALSE(ask.Ocupado());
}

TEST_F(InternetThreadAsk, DestroyingTheOwnerDuringAHangingTransferEndsPromptlyAndDropsTheAnswer)
{
    auto ask = std::make_unique<TInternetThreadAsk>();
    ask->Respuesta = Anota();
    ask->Pregunta_URL(Url("/hang?s=30").c_str());
    QThread::msleep(300);
    const auto inicio = std::chrono::steady_clock::now();
    // The server would hold the transfer for 30 s, so ending within 1.5 s shows that destruction
    // interrupts it and does not wait.
    ask.reset();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_LT(s, 1.5);
    // Turns the loop once more, so an answer still queued would show up.
    Espera(1, 300);
    EXPECT_TRUE(llegadas_.empty());
}

} // namespace
