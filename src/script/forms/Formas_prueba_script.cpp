// What the runners make of the script editor: the window over the file given with
// --open, without a main window, and its debugger driven by actions. After each action
// it prints "state N", "span START END" while paused and the variables list.
#include "platform/ui/Registro_forms.h"
#include "script/forms/Unit_form_script.h"

#include <QCoreApplication>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>

namespace {

// Drives the script editor by named actions and prints its state after each one that succeeds.
// Accion presses the same handlers as the buttons, or waits for the debugger, then lets pending
// events run and calls Imprime. The waits turn the event loop themselves, because a run needs this
// thread to show its pauses and its end.
class TFormaScript : public ui::TForm_Creado {
public:
    explicit TFormaScript(TForm_Script* f) : ui::TForm_Creado(f), form_(*f) {}

    // Returns 1 when done, 0 on failure with the text in error, and -1 for a verb it does not
    // know.
    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        if (verbo == "run") form_.BotRunClick();
        else if (verbo == "step") form_.SpeedStepClick();
        else if (verbo == "pause") form_.BotPauseClick();
        else if (verbo == "stop") form_.BotStopClick();
        else if (verbo == "play") form_.BotPlayClick();
        else if (verbo == "tree") form_.BotVerArbolClick();
        else if (verbo == "close") {
            form_.close();
            // Closing during a run only asks it to stop, so the action waits until the run has
            // ended.
            if (!Espera([&] { return !form_.depurador.Ejecutando(); }, error)) return 0;
        } else if (verbo == "bp") {
            // The argument is the offset where a statement starts, not a line number.
            if (!form_.depurador.breakpoints.Alterna(std::atoi(arg.c_str()))) {
                error = "no statement starts at " + arg;
                return 0;
            }
            form_.PaintBoxBreakpoints->update();
        } else if (verbo == "wait-paused") {
            // A run that ends without pausing also satisfies the wait, which would otherwise last
            // until the time limit.
            if (!Espera([&] { return form_.Estado() == 2 || !form_.depurador.Ejecutando(); }, error)) return 0;
        } else if (verbo == "wait-idle") {
            if (!Espera([&] { return !form_.depurador.Ejecutando(); }, error)) return 0;
        } else {
            return -1;
        }
        // Calls the debugger has queued for the window are handled before its state is printed.
        QCoreApplication::processEvents();
        Imprime();
        return 1;
    }

private:
    bool Espera(const std::function<bool()>& hecho, std::string& error)
    {
        // A steady clock keeps the two minutes right if the system time is changed.
        const auto fin = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!hecho()) {
            if (std::chrono::steady_clock::now() > fin) {
                error = "timed out";
                return false;
            }
            // Returns after about 20 ms of events, so the condition is tested again often.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    void Imprime()
    {
        std::printf("state %d\n", form_.Estado());
        // The span has a meaning only in state 2, paused.
        if (form_.Estado() == 2) std::printf("span %d %d\n", form_.depurador.Inicio(), form_.depurador.Fin());
        for (int i = 0; i < form_.ListViewVars->topLevelItemCount(); i++) {
            const QTreeWidgetItem* it = form_.ListViewVars->topLevelItem(i);
            std::printf("var %s %s\n", it->text(0).toUtf8().constData(), it->text(1).toUtf8().constData());
        }
        // Output to a pipe is buffered, so it is flushed for the reader to see each action's
        // result at once.
        std::fflush(stdout);
    }

    TForm_Script& form_;
};

// Constructing this constant registers the form at start-up; the first open file, if there is one,
// is loaded into the editor.
const ui::TRegistro_Form registro("TForm_Script", [](const ui::TContexto_Form& c, std::string&) {
    auto* f = new TForm_Script;
    f->Abre_Editor(c.abiertos.empty() ? "" : c.abiertos[0].c_str(), nullptr);
    return std::make_unique<TFormaScript>(f);
});

} // namespace
