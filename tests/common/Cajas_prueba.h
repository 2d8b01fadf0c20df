#pragma once
// Closes the message boxes that open during a forms test, keeping their texts.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

struct TCajas {
    TCajas()
    {
        QObject::connect(&reloj, &QTimer::timeout, [this] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textos.push_back(caja->text().toStdString());
                caja->done(0);
            }
        });
        reloj.start(10);
    }
    QTimer reloj;
    std::vector<std::string> textos;
};
