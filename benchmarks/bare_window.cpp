// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start benchmark: the least a Qt Widgets program does to
// show a window like the lesson's. It links Qt Widgets only and shows one
// window of the lesson window's client size with one label, in the lesson's
// font family and pixel size, so that it too sets up fontconfig, opens the
// same font file and renders glyphs; everything the lesson does beyond that is
// what the benchmark charges to it.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1001, 694);
    window.setWindowTitle(QStringLiteral("Epi- und Hypozykloide"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    window.setFont(font);
    auto *label = new QLabel(QStringLiteral("Epi- und Hypozykloide"), &window);
    label->setObjectName(QStringLiteral("drawingArea"));
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    window.show();
    return QApplication::exec();
}
