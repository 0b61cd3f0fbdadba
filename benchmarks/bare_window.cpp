// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start benchmark: the least a Qt Widgets program does to
// show a window like the lesson's. It links Qt Widgets only and shows one
// window of the lesson window's client size with one label. It initialises the
// fonts of the lesson's form (Verdana at 11, 12 and 16 pixels, and the title's
// bold italic), so that it too sets up fontconfig, resolves the same fonts,
// opens the same font files and renders glyphs; everything the lesson does
// beyond that is what the benchmark charges to it.
#include <QApplication>
#include <QFontMetrics>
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
    for (const int pixels : {11, 16}) {
        QFont other = font;
        other.setPixelSize(pixels);
        QFontMetrics(other).height();
    }
    QFont title = font;
    title.setPixelSize(16);
    title.setBold(true);
    title.setItalic(true);
    QFontMetrics(title).height();
    auto *label = new QLabel(QStringLiteral("Epi- und Hypozykloide"), &window);
    label->setObjectName(QStringLiteral("drawingArea"));
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    window.show();
    return QApplication::exec();
}
