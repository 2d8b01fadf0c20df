#pragma once
// zarvo-ui dialog KIND: the kinds of dialog that the runner shows. Each source file
// registers its kinds with a static Tipo_Dialogo. Before a kind runs, the
// application object, the settings and the language file exist, and the options
// --png OUT and --press BUTTON are armed: once the dialog is up it is grabbed into
// OUT and the button (object name, or caption without "&", any case) is pressed.

#include "Runner.h"

#include <map>
#include <string>
#include <vector>

namespace zarvo_ui {

// The options of a kind: "--name value" pairs, bare flags, and the other words in order.
class Opciones_Dialogo {
public:
    bool Tiene(const std::string& nombre) const { return valores_.count(nombre) != 0; }
    std::string Valor(const std::string& nombre, const std::string& defecto = "") const;
    // The value as an integer; false when given and not one.
    bool Entero(const std::string& nombre, int& v) const;
    const std::vector<std::string>& Palabras() const { return palabras_; }

    // Reads the arguments; banderas lists the options that take no value. False
    // with the error on an option without its value.
    bool Lee(const runner::Args& args, const std::vector<std::string>& banderas, std::string& error);

private:
    std::map<std::string, std::string> valores_;
    std::vector<std::string> palabras_;
};

using Ejecutor = int (*)(const Opciones_Dialogo& opciones);

struct Tipo_Dialogo {
    // banderas: the kind's options without a value (besides them, every "--name"
    // takes the next word).
    Tipo_Dialogo(const char* nombre, const char* uso, std::vector<std::string> banderas, Ejecutor ejecutor);
};

// The application object, the settings and the language file, and the window
// dialogs installed; false with the error.
bool Prepara_Programa(std::string& error);

// "A,B,C" split at the commas (empty: none).
std::vector<std::string> Lista(const std::string& texto);

} // namespace zarvo_ui
