#pragma once
// The application binding of the script runner: a viewer without window and its
// document over the program data, the files given with --open opened into it, and
// the commands scripts run answered by the viewer as the main window's runner
// would: 554 opens a file, 503 closes every data set, 550 exports the view, and
// the rest go to the viewer's chain with the selected element. Message boxes take
// their default answer and are printed as "box TEXT"; so do the dialogs of the map
// import that opens a picture without calibration (the projection its file gives).

#include "Runner.h"

#include <memory>
#include <string>

class DString;
class TZarvoScript;

namespace script_runner {

class TEnlaceApp {
public:
    virtual ~TEnlaceApp() = default;
    virtual void Vincula(TZarvoScript& script) = 0;
    virtual void Imprime_Cajas() = 0;
};

// Takes --app, --open and --size out of the arguments; app stays null without --app.
// False with the error text (an option without --app, a file that does not open).
bool Saca_App(runner::Args& args, std::unique_ptr<TEnlaceApp>& app, std::string& error);

// The script of the one argument left (a file, or "-" for standard input), or false
// with the usage or reading error.
bool Script_De(const runner::Args& args, const char* uso, DString& texto, std::string& error);

} // namespace script_runner
