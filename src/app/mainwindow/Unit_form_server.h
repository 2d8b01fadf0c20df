#pragma once
// TForm_Server: the server window, a small tool window over the main form that
// shows whether the program's automation server listens and where.

#include <QWidget>

#include <string>

class QLabel;

class TForm_Server : public QWidget {
public:
    explicit TForm_Server(QWidget* dueno = nullptr);
    // The socket the server listens on; empty: it does not run.
    void Pon_Estado(const std::string& socket);

    QLabel* LabelEstado = nullptr;
};
