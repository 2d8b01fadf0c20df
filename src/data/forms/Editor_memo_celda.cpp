#include "data/forms/Editor_memo_celda.h"

#include <QPlainTextEdit>

TEditorMemoCelda::TEditorMemoCelda() = default;
TEditorMemoCelda::~TEditorMemoCelda() = default;

void TEditorMemoCelda::Asigna(const QRect& celda, TPuntVol* punto, int campo)
{
    // The memo only prepares the note: nothing reacts to its changes.
    if (!memo_) memo_ = std::make_unique<QPlainTextEdit>();
    punto_ = punto;
    campo_ = campo;
    celda_ = celda;
    memo_->setGeometry(celda);
}
