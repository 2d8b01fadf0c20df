#pragma once
// Binds a memo editor to the track point whose note cell is being edited in the
// point table: it remembers the point, the field and the cell, and keeps a memo
// control made on first use without parent, so it never shows.

#include <QRect>
#include <memory>

class QPlainTextEdit;
class TPuntVol;

class TEditorMemoCelda {
public:
    TEditorMemoCelda();
    ~TEditorMemoCelda();
    TEditorMemoCelda(const TEditorMemoCelda&) = delete;
    TEditorMemoCelda& operator=(const TEditorMemoCelda&) = delete;

    // The cell (in the table's coordinates), the edited point and the field id
    // (97, the attachments note) before the point dialog opens.
    void Asigna(const QRect& celda, TPuntVol* punto, int campo);

    TPuntVol* Punto() const { return punto_; }
    int Campo() const { return campo_; }
    QRect Celda() const { return celda_; }
    // The memo, null until the first Asigna.
    QPlainTextEdit* Memo() const { return memo_.get(); }

private:
    TPuntVol* punto_ = nullptr;
    int campo_ = -1;
    QRect celda_;
    std::unique_ptr<QPlainTextEdit> memo_;
};
