#pragma once
// The application object of the windowed program and the user-interface thread:
// made once at start, before any window; work for that thread is handed to it here.

#include <functional>

class QApplication;

namespace ui {

// Makes the application object (once; later calls return the same one) and sets
// LC_NUMERIC to "C" right after, since Qt sets the locale from the environment and
// the settings write and read their numbers through printf and strtod.
QApplication& Crea_Aplicacion(int& argc, char** argv);

// True in the thread that made the application object (or, before it exists, in
// the thread that loaded the program).
bool Es_Hilo_Interfaz();

// Runs the function in the user-interface thread: at once when called there,
// otherwise queued to run there when its event loop next turns.
void En_Hilo_Interfaz(std::function<void()> funcion);
// Runs the function in the user-interface thread and waits for its end (at once
// when called there). The user-interface thread must not be waiting for the caller.
void En_Hilo_Interfaz_Espera(const std::function<void()>& funcion);

} // namespace ui
