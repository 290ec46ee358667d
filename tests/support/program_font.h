#pragma once
// The application font the program sets (Inter, whose digits differ in
// width), for a test's lifetime; the tests' default face has even digits.
#include <QFont>
#include <QGuiApplication>

namespace lumox::test {

struct InterAsTheProgramSetsIt {
    QFont before = QGuiApplication::font();
    InterAsTheProgramSetsIt() {
        QFont face(QStringLiteral("Inter"));
        face.setStyleHint(QFont::SansSerif);
        QGuiApplication::setFont(face);
    }
    ~InterAsTheProgramSetsIt() { QGuiApplication::setFont(before); }
};

}  // namespace lumox::test
