#pragma once
// TForm_Script: the script editor window with its stepping debugger. The editor has a
// gutter of statement markers where breakpoints are set, the syntax tree of the text,
// the variables of a paused run and the highlight of the expression about to run.
// One window serves the whole program (Form_Script).

#include "script/Zarvoscript_debug.h"

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QWidget>

#include <chrono>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAForm_Pentaloc;
class TForm_Script;

// The gutter beside the editor: a blue dot at each statement start, red when its
// breakpoint is set; a click on a dot toggles it.
class TGutterScript : public QWidget {
public:
    explicit TGutterScript(TForm_Script& form);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TForm_Script& form_;
};

// Syntax colouring: keywords, numbers, texts and comments.
class TColoreadoScript : public QSyntaxHighlighter {
public:
    explicit TColoreadoScript(QTextDocument* documento);

protected:
    void highlightBlock(const QString& texto) override;
};

class TForm_Script : public QWidget, public TVentanaDepurador {
public:
    explicit TForm_Script(QWidget* padre = nullptr);
    ~TForm_Script() override;

    // Command 557: opens the file (when named) and shows the window; nothing while a run goes on.
    void Abre_Editor(const char* fichero, TAForm_Pentaloc* propietario);
    void Carga_Editor();
    // Controls state: 0 idle, 1 running, 2 paused.
    void Pon_Estado_Botones(int estado);
    int Estado() const { return estado_; }
    void Resalta_Texto(int32_t inicio, int32_t fin);
    void Lista_Variables();

    void BotRunClick();
    void SpeedStepClick();
    void BotPauseClick();
    void BotStopClick();
    void BotPlayClick();
    void BotAbrirClick();
    void BotGuardarClick();
    void BotGuardarComoClick();
    void BotNuevoClick();
    void BotVerArbolClick();
    void BotSyntaxHighClick();
    void TreeViewChange();
    void TimerMonitorProcTimer();

    // The gutter's markers: the vertical position of an offset in the editor.
    int Y_De_Offset(int32_t offset) const;

    TDatosScript documento;
    TDepuradorScript depurador{*this};
    QPlainTextEdit* RichEditCode;
    TGutterScript* PaintBoxBreakpoints;
    QTreeWidget* TreeView;
    QTreeWidget* ListViewVars;
    QLabel* LabelDescripcion2;
    QToolButton *BotRun, *SpeedStep, *BotPause, *BotStop, *BotPlay, *BotAbrir, *BotGuardar, *BotGuardarComo, *BotNuevo;

    // --- TVentanaDepurador ---
    void Sincroniza(const std::function<void()>& f) override;
    void Posta(std::function<void()> f) override;
    void Vincula(TZarvoScript& script) override;
    void Ejecuta(TZarvoScript& script, const char* texto, DString& error) override;
    void Muestra_Pausa(int32_t inicio, int32_t fin) override;
    void Pon_Estado(int estado) override { Pon_Estado_Botones(estado); }
    void Fin_Ejecucion(const DString& error) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Pon_Caption();
    void Texto_A_Documento();
    QToolButton* Boton(const char* texto, void (TForm_Script::*manejador)());
    void Anyade_Items(QTreeWidgetItem* padre, const TTokenCS& nodo);
    void Menu_Contextual(const QPoint& p);

    TAForm_Pentaloc* propietario_ = nullptr;
    std::unique_ptr<TTokenCS> arbol_;
    QPushButton *BotVerArbol, *BotSyntaxHigh, *BotClose;
    QWidget* PanelDerecha;
    QSplitter* Splitter1;
    QProgressBar* ProgressBarProceso;
    QTimer* TimerMonitorProc;
    TColoreadoScript* coloreado_;
    int estado_ = 0;
    bool cerrando_ = false;
    bool destruyendo_ = false;
    bool cargando_ = false;
    // The progress estimate of a long built-in: its start (unset: not started).
    std::chrono::steady_clock::time_point inicio_monitor_{};
};

// The program's one editor window, made on first use.
TForm_Script& Form_Script();
