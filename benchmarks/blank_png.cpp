// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the render benchmark: a bare program that starts Qt's GUI
// application on the offscreen platform, as "zykloide --render" does, and
// writes a white PNG of the given size, nothing drawn.
// Usage: bench_blank_png WIDTH HEIGHT FILE
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage image(std::atoi(argv[1]), std::atoi(argv[2]), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
