#pragma once
// TThreadBlockElem: the scoped hold that a thread takes on an element while it
// writes it (writer hold) or reads it (reader hold). A writer waits until no other
// thread holds the element; a reader waits until no other thread writes it. Holds
// are re-entrant within a thread: a thread that already holds an element waits only
// for other threads. A wait is never cut short: past each interval (10 s) it
// reports warning 13001 (writer) or 13002 (reader) to the log and waits on.

#include <chrono>

class TElementoGPS;

class TThreadBlockElem {
public:
    static constexpr int Aviso_Escritor = 13001;
    static constexpr int Aviso_Lector = 13002;

    // A null element makes a hold that does nothing.
    TThreadBlockElem(TElementoGPS* elemento, bool escritor);
    virtual ~TThreadBlockElem();
    TThreadBlockElem(const TThreadBlockElem&) = delete;
    TThreadBlockElem& operator=(const TThreadBlockElem&) = delete;

    // The interval after which a wait is reported (tests shorten it).
    static void Pon_Intervalo_Aviso(std::chrono::milliseconds intervalo);
    static std::chrono::milliseconds Intervalo_Aviso();

private:
    TElementoGPS* elemento_;
    bool escritor_;
};
