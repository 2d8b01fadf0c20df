#pragma once
// TFrame_Warnings: the docked list of the program's warnings, one line per warning
// with its code attached. Its menu removes a line, ignores a code from now on,
// marks a code to stop in the debugger, clears the list and copies a line.
#include "app/mainwindow/Frame_alojado.h"

#include <cstdint>

class QAction;
class QListWidget;
class QMenu;
class TCallbackWarningsZarvoGPS;

class TFrame_Warnings : public TFrameAlojado {
public:
    // The sink whose ignore and break lists the menu changes (the global one when
    // null).
    explicit TFrame_Warnings(QWidget* padre = nullptr, TCallbackWarningsZarvoGPS* sink = nullptr);

    int Ancho_Preferido() override { return 0; }
    int Alto_Preferido() override { return 150; }

    // Adds the text as the last line with its code and selects it.
    void Anyadir_Aviso(int32_t codigo, const char* texto);

    void MenuQuitarClick();
    void MenuIgnorarClick();
    void MenuDebugNextTimeClick();
    void MenuClearAllClick();
    void MenuCopyClick();
    // Before the menu opens: the break mark of the selected line's code.
    void ListBoxWarningsContextPopup();

    QListWidget* ListBoxWarnings = nullptr;
    QMenu* PopupMenuWarnings = nullptr;
    QAction* MenuQuitar = nullptr;
    QAction* MenuIgnorar = nullptr;
    QAction* MenuDebugNextTime = nullptr;
    QAction* MenuClearAll = nullptr;
    QAction* MenuCopy = nullptr;

private:
    TCallbackWarningsZarvoGPS& Sink() const;
    TCallbackWarningsZarvoGPS* sink_;
};
