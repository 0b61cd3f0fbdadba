#include "app/lesson_window.h"

#include "window/tfinter.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

namespace zyk {

int RunLessonWindow()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zykloide-64.png")));
    TFInter window;
    // Centred on the screen when first shown.
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return QApplication::exec();
}

} // namespace zyk
